// F10, OK, preview, print and mail while a grid cell is still being typed: the cell is taken
// first, through the same checks as Enter, and a refused value stops the command with its box.
#include "DocumentoFixture.h"

#include <QFile>
#include <QProcess>

namespace {

// Drives the estimate window with a quantity still in the open cell editor and checks what a
// command does with it. Esegui registers a handler for the modal window, then DoModal runs it: the
// handler fills one line, types without Enter and fires the command under test. The tests then
// judge the outcome from the database, the message boxes, the preview PDF and the flag that
// records whether the window was still open.
class CellaAperta : public DocumentoTest
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        cliente(QStringLiteral("Rossi"));
        // Sale price 23,59, minimum 12.
        articolo(QStringLiteral("A1"), QStringLiteral("Cavo"), 23.59, 12);
    }
    // The estimate opened the way the archive opens it; with one line of A1 its quantity cell is
    // pressed open with the mouse, `digitato` typed into it, and `comando` run with the cell open.
    int Esegui(const QString& digitato, const std::function<void(DlgPreventivo&, QWidget*)>& comando)
    {
        desk->onModal<DlgPreventivo>(
            [&](DlgPreventivo& d) {
                // A pending timer 6 is run by hand first, so that it can't fire later in the
                // middle of the typing.
                if (d.IsTimerPending(6)) d.FireTimer(6);
                d.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
                ScegliCliente(d, QStringLiteral("Rossi"));
                Riga(d, 0, QStringLiteral("A1"));
                QS_ListCtrl* l = d.Griglia();
                // The click goes to the viewport because that is the widget receiving a Qt item
                // view's mouse events, and visualRect gives coordinates relative to it.
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(0, COL_QTA)).center());
                auto* e = qobject_cast<QS_ListInPlaceEdit*>(l->GetInPlaceEditor());
                // ASSERT macros need a void function and this lambda returns int, hence the
                // recorded failure and explicit return.
                if (!e) {
                    ADD_FAILURE() << "no cell editor";
                    return IDCANCEL;
                }
                QTest::keyClicks(e, digitato);
                comando(d, e);
                // Must be read before the handler returns, as IDCANCEL then closes a window the
                // command left open. When the command has already ended it, DoModal still gives
                // the command's IDOK.
                aperta = !d.IsEnded();
                return IDCANCEL;
            },
            true);
        DlgPreventivo d;
        return int(d.DoModal());
    }
    QString pdftotext(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // If the pdftotext tool can't be started, this expectation fails and the returned text is
        // empty.
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    bool aperta = false;
};

} // namespace

TEST_F(CellaAperta, SalvataggioPrendeLaCellaDigitata)
{
    const struct
    {
        const char* comando;
        std::function<void(DlgPreventivo&, QWidget*)> premi;
    } casi[] = {
        {"F10", [](DlgPreventivo&, QWidget* e) { QTest::keyClick(e, Qt::Key_F10); }},
        {"OK col mouse", [](DlgPreventivo& d, QWidget*) { QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.comando);
        // Fatal, because without a save there is no new record for the queries below to read.
        ASSERT_EQ(Esegui(QStringLiteral("5"), c.premi), IDOK);
        const QString id = ultimo("PREVENTIVI");
        const QString riga = QStringLiteral(" FROM PREVENTIVIEL WHERE IDPREV = ") + id;
        const QString testata = QStringLiteral(" FROM PREVENTIVI WHERE ID = ") + id;
        // 5 x 23,59 = 117,95, plus 22 %: 143,90.
        EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT QUANTITA") + riga).toDouble(), 5.0);
        EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT IMPONIBILE") + riga).toDouble(), 117.95);
        EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT IMPONIBILE") + testata).toDouble(), 117.95);
        // 117.95 x 1.22 is 143.899, so the stored total is the amount rounded to cents.
        EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT TOTALE") + testata).toDouble(), 143.90);
    }
}

TEST_F(CellaAperta, ValoreRifiutatoFermaSalvataggioEStampa)
{
    const struct
    {
        const char* comando;
        std::function<void(DlgPreventivo&, QWidget*)> premi;
    } casi[] = {
        {"F10", [](DlgPreventivo&, QWidget* e) { QTest::keyClick(e, Qt::Key_F10); }},
        {"OK col mouse", [](DlgPreventivo& d, QWidget*) { QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton); }},
        {"anteprima", [](DlgPreventivo& d, QWidget*) { QTest::mouseClick(d.GetDlgItem(IDC_DOC_ANTEPRIMA), Qt::LeftButton); }},
    };
    const QString anteprima = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
    for (const auto& c : casi) {
        SCOPED_TRACE(c.comando);
        // Boxes and preview file are cleared on each pass, so the single box and the missing file
        // below belong to this command alone.
        desk->boxes.clear();
        QFile::remove(anteprima);
        Esegui(QStringLiteral("tre"), c.premi);
        EXPECT_TRUE(aperta) << "the window stays open";
        ASSERT_EQ(desk->boxTexts().size(), 1) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_TRUE(desk->boxTexts()[0].contains(QStringLiteral("\"tre\" in \"Q.tà\" non è un numero")));
        // No pass may save, so the count stays 0 through the whole loop.
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM PREVENTIVI")), QStringLiteral("0"));
        EXPECT_FALSE(QFile::exists(anteprima));
    }
}

TEST_F(CellaAperta, AnteprimaStampaLaCellaDigitata)
{
    const QString anteprima = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
    // Removing an earlier preview makes the existence check below prove that this run wrote the
    // file.
    QFile::remove(anteprima);
    Esegui(QStringLiteral("5"),
           [](DlgPreventivo& d, QWidget*) { QTest::mouseClick(d.GetDlgItem(IDC_DOC_ANTEPRIMA), Qt::LeftButton); });
    ASSERT_TRUE(QFile::exists(anteprima));
    const QString testo = pdftotext(anteprima);
    // 5 x 23,59 = 117,95; with 22 %: 143,90.
    for (const char* s : {"117,95", "143,90"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(s))) << s << "\n" << testo.toStdString();
    // 23,59 x 1,22 is 28,7798, shown as 28,78: the total to expect if the print had used a
    // quantity of 1 and not the typed 5.
    EXPECT_FALSE(testo.contains(QStringLiteral("28,78"))) << testo.toStdString(); // one piece with VAT
}
