// The company configuration window: saving back to INTESTA, the tax numbers and the declarant
// typed and printed, the keys, and a failed write that keeps the window open with what was typed.
#include "MainWindowFixture.h"

#include "QS_Func/QS_Stampa.h"
#include "certificates/DlgCertif.h"
#include "forms/DlgMesageConf.h"
#include "main/DlgConfig.h"
#include "sales_invoices/DlgFatturaVen.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <sqlite3.h>

namespace {

// Runs the configuration window against a real INTESTA row and compares three places that can
// differ: the fields on screen, the row in the database and the copy held in theApp. SetUp fills
// row 1 with known values, the tests change fields by control id and leave by different keys and
// buttons, and db() reads the row back. The last test follows the saved values into the printed
// PDFs. As in the other window tests, desk supplies the replies and records questions and message
// boxes.
class DlgConfigTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        theApp.m_pDB->Execute(
            QStringLiteral("UPDATE INTESTA SET NOME = 'Edil Rossi', PIVA = '01234567890', "
                           "CFISCALE = 'RSSMRA70A01F205X', EMAILINT = 'Gentile cliente' WHERE ID = 1"));
        // Execute changes only the table; this brings theApp's copy into line, which the tests
        // compare with the same starting values.
        theApp.DBGetIntesta();
    }

    // Reads one column of row 1 straight from the database, so neither the window nor theApp can
    // hide a write that did not happen. The column name goes into the SQL text as it is, so pass a
    // fixed name. A value that is not text comes back as a null QString, which compares equal to
    // an empty one.
    static QString db(const char* column)
    {
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset,
                QStringLiteral("SELECT %1 FROM INTESTA WHERE ID = 1").arg(QLatin1String(column)), 0);
        const COleVariant v = rs.GetFieldValue(0);
        return v.vt == VT_BSTR ? v.strVal : QString();
    }

    // Gives null when the id is missing or belongs to something other than a single-line field;
    // the callers use the result directly, so a multi-line field such as 1055 needs its own cast.
    static QLineEdit* edit(DlgConfig& d, int id) { return qobject_cast<QLineEdit*>(d.GetDlgItem(id)); }

    // Replaces a field's text as the office does: select it all and type over it.
    static void digita(DlgConfig& d, int id, const QString& testo)
    {
        // Real key events are used instead of setText, so a read-only field would refuse the text
        // and the test would notice. Delete clears the selection first, which leaves nothing of
        // the old value even when the new one is shorter.
        QLineEdit* e = edit(d, id);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, testo);
    }

    static QString pdfTesto(const QString& pdf)
    {
        QProcess p;
        // The final dash sends the text to standard output, where it is read below without a
        // temporary file.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // If pdftotext cannot start or takes more than 30 seconds the result is a null string, and
        // the callers' searches fail instead of the test hanging.
        if (!p.waitForFinished(30000)) return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

} // namespace

TEST_F(DlgConfigTest, SalvaScriveIlDatabaseSuOgniVia)
{
    using Salva = std::function<void(DlgConfig&)>;
    const std::pair<const char*, Salva> vie[] = {
        {"pulsante Salva", [](DlgConfig& d) { qobject_cast<QAbstractButton*>(d.GetDlgItem(IDOK))->click(); }},
        {"F10", [](DlgConfig& d) { QTest::keyClick(d.GetDlgItem(1019), Qt::Key_F10); }},
        {"Invio su Salva",
         [](DlgConfig& d) {
             // Return has to be given on the button itself: in a single-line field it only moves
             // on, as the next test shows.
             d.GetDlgItem(IDOK)->setFocus();
             QTest::keyClick(d.GetDlgItem(IDOK), Qt::Key_Return);
         }},
    };
    // The row survives from one round to the next, so each round saves another name, from "Nuova
    // Ragione 1" to "Nuova Ragione 3". With one fixed name, a later way that saved nothing would
    // still find the name left by the first.
    int n = 0;
    for (const auto& [nome, salva] : vie) {
        SCOPED_TRACE(nome);
        const QString ragione = QStringLiteral("Nuova Ragione %1").arg(++n);
        DlgConfig d;
        d.InitDialog();
        d.show();
        // These two fields are not edited in this test, so from the second round on this also
        // shows that the previous save wrote them back unchanged.
        EXPECT_EQ(edit(d, 1023)->text(), QStringLiteral("01234567890"));
        EXPECT_EQ(edit(d, 1043)->text(), QStringLiteral("RSSMRA70A01F205X"));
        EXPECT_FALSE(edit(d, 1018)->isReadOnly());

        edit(d, 1018)->setText(ragione);
        edit(d, 1019)->setText(QStringLiteral("Via dell'Olmo"));
        edit(d, 1026)->setText(QStringLiteral("IT60X0542811101000000123456"));
        qobject_cast<QPlainTextEdit*>(d.GetDlgItem(1055))->setPlainText(QStringLiteral("Riga uno\nRiga due"));
        salva(d);

        EXPECT_TRUE(d.IsEnded());
        EXPECT_EQ(d.GetResult(), IDOK);
        EXPECT_EQ(db("NOME"), ragione);
        EXPECT_EQ(db("ADDRESS"), QStringLiteral("Via dell'Olmo"));
        EXPECT_EQ(db("IBAN"), QStringLiteral("IT60X0542811101000000123456"));
        // A multi-line field keeps its lines as the stored texts have them: "\r\n" between.
        EXPECT_EQ(db("EMAILINT"), QStringLiteral("Riga uno\r\nRiga due"));
        EXPECT_EQ(db("PIVA"), QStringLiteral("01234567890"));
        EXPECT_EQ(db("CFISCALE"), QStringLiteral("RSSMRA70A01F205X"));
        EXPECT_EQ(theApp.m_strNome, ragione);
        EXPECT_EQ(theApp.m_strPIva, QStringLiteral("01234567890")); // reloaded from the row
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    }
}

TEST_F(DlgConfigTest, EsciEscEInvio)
{
    DlgConfig d;
    d.InitDialog();
    d.show();
    // QApplication::focusWidget() reports a control only in the active window, and the focus check
    // below depends on it.
    QApplication::setActiveWindow(&d);
    edit(d, 1018)->setText(QStringLiteral("Da non salvare"));

    // Esc is swallowed wherever the focus is.
    edit(d, 1018)->setFocus();
    QTest::keyClick(edit(d, 1018), Qt::Key_Escape);
    EXPECT_FALSE(d.IsEnded());

    // Enter in a single-line field moves on; in a multi-line field it adds a line.
    QTest::keyClick(edit(d, 1018), Qt::Key_Return);
    EXPECT_FALSE(d.IsEnded());
    EXPECT_NE(QApplication::focusWidget(), d.GetDlgItem(1018));
    auto* multi = qobject_cast<QPlainTextEdit*>(d.GetDlgItem(1055));
    multi->setFocus();
    // The cursor starts at the beginning of the text; without this move the new line would land
    // before "Gentile cliente".
    multi->moveCursor(QTextCursor::End);
    QTest::keyClick(multi, Qt::Key_Return);
    QTest::keyClicks(multi, QStringLiteral("Saluti"));
    EXPECT_EQ(multi->toPlainText(), QStringLiteral("Gentile cliente\nSaluti"));
    EXPECT_FALSE(d.IsEnded());

    // Esci asks before dropping what was typed; 7 leaves without saving.
    desk->onModal<DlgMesageConf>([](DlgMesageConf&) { return 7; }, true);
    qobject_cast<QAbstractButton*>(d.GetDlgItem(IDCANCEL))->click();
    // A count of one also proves that the Esc and Enter presses above raised no question of their
    // own.
    ASSERT_EQ(desk->modals.size(), 1u);
    EXPECT_EQ(desk->modals[0].className, QStringLiteral("DlgMesageConf"));
    EXPECT_TRUE(d.IsEnded());
    EXPECT_EQ(d.GetResult(), IDCANCEL);
    EXPECT_EQ(db("NOME"), QStringLiteral("Edil Rossi"));
    EXPECT_EQ(db("EMAILINT"), QStringLiteral("Gentile cliente"));
    EXPECT_EQ(theApp.m_strNome, QStringLiteral("Edil Rossi"));
    EXPECT_TRUE(desk->boxes.empty());
}

TEST_F(DlgConfigTest, ScritturaFallitaLasciaLaFinestraAperta)
{
    DlgConfig d;
    d.InitDialog();
    d.show();
    edit(d, 1018)->setText(QStringLiteral("Valore digitato"));
    edit(d, 1027)->setText(QStringLiteral("info@edilrossi.it"));
    // A damaged file: the table goes behind the program's back.
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), "DROP TABLE INTESTA", nullptr, nullptr, nullptr), SQLITE_OK);

    // The window still holds its values, but the save now meets a table that no longer exists.
    qobject_cast<QAbstractButton*>(d.GetDlgItem(IDOK))->click();
    ASSERT_EQ(desk->boxes.size(), 1u); // the engine's message
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(edit(d, 1018)->text(), QStringLiteral("Valore digitato"));
    EXPECT_EQ(edit(d, 1027)->text(), QStringLiteral("info@edilrossi.it"));
    // The typed name reaches theApp even though the write failed, so after a failed save
    // theApp.m_strNome does not tell what the database holds.
    EXPECT_EQ(theApp.m_strNome, QStringLiteral("Valore digitato"));
}

TEST_F(DlgConfigTest, EsciChiedeSoloConModificheEOgniRispostaFaLaSuaParte)
{
    // Nothing typed: Esci closes at once.
    {
        DlgConfig d;
        d.InitDialog();
        d.show();
        qobject_cast<QAbstractButton*>(d.GetDlgItem(IDCANCEL))->click();
        EXPECT_TRUE(d.IsEnded());
        EXPECT_TRUE(desk->modals.empty());
    }
    // 2 stays with what was typed; 1 saves it, as Salva does; Enter on Esci asks too.
    DlgConfig d;
    d.InitDialog();
    d.show();
    // setText leaves QLineEdit's own modified flag false, yet the question must still come, so the
    // window's test for changes cannot rest on that flag.
    edit(d, 1018)->setText(QStringLiteral("Edil Bianchi"));
    desk->onModal<DlgMesageConf>([](DlgMesageConf&) { return 2; }, true);
    qobject_cast<QAbstractButton*>(d.GetDlgItem(IDCANCEL))->click();
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(edit(d, 1018)->text(), QStringLiteral("Edil Bianchi"));
    // This reply takes over from the 2 given above for the next question.
    desk->onModal<DlgMesageConf>([](DlgMesageConf&) { return 1; }, true);
    d.GetDlgItem(IDCANCEL)->setFocus();
    QTest::keyClick(d.GetDlgItem(IDCANCEL), Qt::Key_Return);
    // The record is not cleared in between: one question came from the click answered with 2, the
    // other from Enter answered with 1.
    EXPECT_EQ(desk->modals.size(), 2u);
    EXPECT_TRUE(d.IsEnded());
    EXPECT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(db("NOME"), QStringLiteral("Edil Bianchi"));
}

TEST_F(DlgConfigTest, PartitaIvaEDichiaranteScrittiEStampati)
{
    {
        DlgConfig d;
        d.InitDialog();
        d.show();
        QApplication::setActiveWindow(&d);
        digita(d, DlgConfig::IDC_PIVA, QStringLiteral("09876543210"));
        digita(d, DlgConfig::IDC_CFISCALE, QStringLiteral("BNCMRA70A01F205X"));
        digita(d, DlgConfig::IDC_NOMET, QStringLiteral("Mario Bianchi"));
        digita(d, DlgConfig::IDC_SETTORE, QStringLiteral("impianti elettrici"));
        // F10 is pressed in the field typed last, so a value whose field has not yet lost the
        // focus must be saved too.
        QTest::keyClick(edit(d, DlgConfig::IDC_SETTORE), Qt::Key_F10);
        // Everything below reads what this save wrote, so the test stops here if the window did
        // not close.
        ASSERT_TRUE(d.IsEnded());
        EXPECT_EQ(d.GetResult(), IDOK);
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    }
    EXPECT_EQ(db("PIVA"), QStringLiteral("09876543210"));
    EXPECT_EQ(db("CFISCALE"), QStringLiteral("BNCMRA70A01F205X"));
    EXPECT_EQ(db("NOMET"), QStringLiteral("Mario Bianchi"));
    EXPECT_EQ(db("SETTORE"), QStringLiteral("impianti elettrici"));
    // A field nobody touched must come through the save with the value SetUp gave it.
    EXPECT_EQ(db("NOME"), QStringLiteral("Edil Rossi"));
    {
        // Shown again at the next opening.
        DlgConfig d;
        d.InitDialog();
        EXPECT_EQ(edit(d, DlgConfig::IDC_NOMET)->text(), QStringLiteral("Mario Bianchi"));
        EXPECT_EQ(edit(d, DlgConfig::IDC_PIVA)->text(), QStringLiteral("09876543210"));
    }

    // The invoice's letterhead carries the seller's numbers.
    {
        DlgFatturaVen f;
        f.InitDialog();
        f.show();
        f.FireTimer(6);
        // These two settings send the invoice to a PDF under the given name, which is read back
        // below from the Pdf folder.
        f.Stampa().m_bPdf = 1;
        f.Stampa().m_strNomePdf = QStringLiteral("Fattura_intestazione");
        ASSERT_EQ(f.StampaFattura(), 0);
    }
    const QString fattura = pdfTesto(prog() + QStringLiteral("Pdf/Fattura_intestazione.pdf"));
    EXPECT_TRUE(fattura.contains(QStringLiteral("P.I. 09876543210"))) << qPrintable(fattura);
    EXPECT_TRUE(fattura.contains(QStringLiteral("CF: BNCMRA70A01F205X"))) << qPrintable(fattura);

    // The declaration names the declarant, the sector and the VAT number.
    {
        DlgCertif c;
        c.InitDialog();
        c.OnBnClickedAnteprima();
    }
    QString dichiarazione = pdfTesto(prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf"));
    // The layout text breaks sentences over lines and pads them with spaces. Each run of white
    // space becomes one space, so "nel settore", a line break and "impianti" still match the
    // phrase searched for.
    dichiarazione.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    for (const char* atteso : {"Il sottoscritto Mario Bianchi, titolare o legale rappresentante",
                               "'Edil Rossi' operante nel settore impianti elettrici", "P. iva nr. 09876543210"})
        EXPECT_TRUE(dichiarazione.contains(QString::fromUtf8(atteso))) << atteso;
}
