// The code, name, barcode and site cells of the document grids as the clerk types into them on a
// real keyboard: Ctrl+A selects what was typed, visibly, and the next key (a capital with its
// Shift included) replaces it; a cell reopened after a refusal holds what was typed, selected,
// so that the correction replaces it.
#include "XReale.h"

#include "purchases/DdtFixture.h"

#include <QApplication>
#include <QImage>
#include <QPalette>

#include <memory>

using namespace xreale;

namespace {

class CelleX : public DdtTest, public SenzaAiutiFuoriSchermo
{
protected:
    void TearDown() override
    {
        finestra.reset();
        Attendi();
        DdtTest::TearDown();
    }
    // Opens the window as the office does and closes a list it may drop down at the opening, as
    // the clerk would.
    void Mostra(std::unique_ptr<EditorDocumento> d, UINT_PTR timer)
    {
        finestra = std::move(d);
        finestra->InitDialog();
        ASSERT_TRUE(MostraAttiva(finestra.get()));
        finestra->FireTimer(timer);
        Attendi();
        if (QApplication::activePopupWidget()) Tasto(Qt::Key_Escape);
    }
    QS_ListCtrl* Griglia() const { return finestra->Griglia(); }
    QString T(int r, int c) const { return finestra->Griglia()->GetItemText(r, c); }
    // Pixels of the open cell drawn in the selection's colour.
    int PixelSelezionati() const
    {
        QWidget* cella = Griglia()->GetInPlaceEditor();
        if (!cella) return 0;
        const QImage img = cella->grab().toImage();
        const QRgb sel = cella->palette().color(QPalette::Active, QPalette::Highlight).rgb();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) == (sel & 0xFFFFFF);
        return n;
    }
    std::unique_ptr<EditorDocumento> finestra;
};

} // namespace

TEST_F(CelleX, CtrlAEIlRifiutoFannoSostituireIlDigitato)
{
    articolo(QStringLiteral("CLD"), QStringLiteral("Caldaia 24 kW"), 500, 0, QString(), QString(),
             QStringLiteral("800111"));
    struct Caso
    {
        const char* nome;
        int col;
        const char* primo;
        bool bCtrlA; // else Enter, refused
        const char* secondo;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"codice, Ctrl+A", COL_CODICE, "MOXX", true, "CLD", ""},
        {"codice rifiutato", COL_CODICE, "MOXX", false, "CLD",
         "Codice \"MOXX\" non trovato tra gli articoli.\nCorreggere il codice o sceglierlo dall'elenco."},
        {"nome, Ctrl+A", COL_NOME, "Malta", true, "Caldaia 24 kW", ""},
        {"nome rifiutato", COL_NOME, "Malta", false, "Caldaia 24 kW",
         "Nome \"Malta\" non trovato tra gli articoli.\nCorreggere il nome o sceglierlo dall'elenco."},
        {"barcode, Ctrl+A", COL_BARCODE, "999", true, "800111", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        desk->boxes.clear();
        Mostra(NuovoEditor('V'), 6);
        ClicCella(Griglia(), 0, c.col);
        xreale::Digita(QString::fromUtf8(c.primo));
        if (c.bCtrlA) {
            Tasto(Qt::Key_A, Qt::ControlModifier);
            // The selection shows: the typed text on the selection's colour.
            EXPECT_GT(PixelSelezionati(), 100);
        } else {
            Tasto(Qt::Key_Return);
            EXPECT_EQ(desk->boxTexts(), QStringList{QString::fromUtf8(c.messaggio)});
            desk->boxes.clear();
            ASSERT_NE(Griglia()->GetInPlaceEditor(), nullptr) << "the cell is open again";
            EXPECT_GT(PixelSelezionati(), 100);
        }
        xreale::Digita(QString::fromUtf8(c.secondo));
        Tasto(Qt::Key_Return);
        EXPECT_EQ(T(0, COL_CODICE), QStringLiteral("CLD"));
        EXPECT_EQ(T(0, COL_NOME), QStringLiteral("Caldaia 24 kW"));
        // Nothing else is refused (a line without a client is told so: not this test's business).
        EXPECT_TRUE(desk->boxTexts().filter(QStringLiteral("non trovato")).isEmpty())
            << qPrintable(desk->boxTexts().join(" | "));
        finestra.reset();
        Attendi();
    }
}

TEST_F(CelleX, CantiereNonTrovatoRestaApertoConIlDigitato)
{
    const QString idFor = fornitore(QStringLiteral("Edilmat"));
    articoloDi(idFor, QStringLiteral("X1"), QStringLiteral("Cemento"));
    const QString idA = sito(QStringLiteral("Cantiere Alfa"));
    sito(QStringLiteral("Deposito"));
    Mostra(std::make_unique<DDT>(), 6);

    // A name with a slip finds no site: told as any name not found, and the cell stays open with it.
    ClicCella(Griglia(), 0, DDT::C_CANTIERE);
    xreale::Digita(QStringLiteral("Cantx"));
    Tasto(Qt::Key_Return);
    EXPECT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral(
                  "Nome \"Cantx\" non trovato tra i cantieri.\nCorreggere il nome o sceglierlo dall'elenco.")});
    auto* cella = qobject_cast<QComboBox*>(Griglia()->GetInPlaceEditor());
    ASSERT_NE(cella, nullptr) << "the cell is open again";
    EXPECT_EQ(cella->currentText(), QStringLiteral("Cantx"));
    EXPECT_EQ(T(0, DDT::C_CANTIERE), QString());

    // The beginning of the name typed over it is the site it begins.
    xreale::Digita(QStringLiteral("cant"));
    Tasto(Qt::Key_Return);
    EXPECT_EQ(T(0, DDT::C_CANTIERE), QStringLiteral("Cantiere Alfa"));
    EXPECT_EQ(T(0, DDT::C_IDCANTIERE), idA);
    EXPECT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(" | "));
}

// A site's name that finds none, settled by F10 or a click on OK while its cell is open: the
// same refusal as by Enter, the cell open again holding the name, nothing stored.
TEST_F(CelleX, CantiereNonTrovatoFermaF10EOk)
{
    const QString idFor = fornitore(QStringLiteral("Edilmat"));
    articoloDi(idFor, QStringLiteral("X1"), QStringLiteral("Cemento"));
    sito(QStringLiteral("Villa Bellucci"));
    Mostra(std::make_unique<DDT>(), 6);
    for (const bool bF10 : {true, false}) {
        SCOPED_TRACE(bF10 ? "F10" : "OK");
        desk->boxes.clear();
        ClicCella(Griglia(), 0, DDT::C_CANTIERE);
        DigitaAlRitmo(QStringLiteral("Vila Rosa"));
        if (bF10)
            Tasto(Qt::Key_F10);
        else
            Clic(finestra->GetDlgItem(IDOK));
        EXPECT_EQ(desk->boxTexts(),
                  QStringList{QStringLiteral(
                      "Nome \"Vila Rosa\" non trovato tra i cantieri.\nCorreggere il nome o sceglierlo dall'elenco.")});
        EXPECT_TRUE(finestra->isVisible());
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM DDTACQ")), QStringLiteral("0"));
        EXPECT_EQ(T(0, DDT::C_CANTIERE), QString());
        auto* cella = qobject_cast<QComboBox*>(Griglia()->GetInPlaceEditor());
        ASSERT_NE(cella, nullptr) << "the cell is open again";
        EXPECT_EQ(cella->currentText(), QStringLiteral("Vila Rosa"));
        Tasto(Qt::Key_Escape);
    }
}

// The purchase note typed along its lines at a clerk's pace: a code's beginning settled by Tab
// leaves the line's quantity waiting, by Enter the next line's code. Before, what followed the
// first Tab or Enter was lost.
TEST_F(CelleX, NotaDiAcquistoDigitataRigaDopoRiga)
{
    const QString idFor = fornitore(QStringLiteral("Edilmat"));
    const QString idCemento = articoloDi(idFor, QStringLiteral("X1"), QStringLiteral("Cemento"));
    const QString idSabbia = articoloDi(idFor, QStringLiteral("Y1"), QStringLiteral("Sabbia"));
    sito(QStringLiteral("Cantiere Alfa"));
    Mostra(std::make_unique<DDT>(), 6);
    Clic(finestra->GetDlgItem(DDT::IDC_FORNITORE));
    DigitaAlRitmo(QStringLiteral("Edilmat\n"));
    ClicCella(Griglia(), 0, DDT::C_CANTIERE);
    DigitaAlRitmo(QStringLiteral("Cantiere Alfa\n"));
    ClicCella(Griglia(), 0, DDT::C_CODICE);
    DigitaAlRitmo(QStringLiteral("x\t4\ny1\n"));
    EXPECT_EQ(T(0, DDT::C_IDART), idCemento);
    EXPECT_EQ(T(0, DDT::C_QTA), QStringLiteral("4,0"));
    EXPECT_EQ(T(1, DDT::C_IDART), idSabbia);
    EXPECT_EQ(T(1, DDT::C_QTA), QStringLiteral("1,0"));
    EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));
    Tasto(Qt::Key_F10);
    ASSERT_EQ(finestra->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM DDTACQEL")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT QUANTITA FROM DDTACQEL WHERE IDART = ") + idCemento), QStringLiteral("4"));
    EXPECT_EQ(text(QStringLiteral("SELECT QUANTITA FROM DDTACQEL WHERE IDART = ") + idSabbia), QStringLiteral("1"));
}
