// The boxes of the windows clicked and typed into through the real X server: the first click into
// a box the clerk has not typed in selects what it holds, whatever brought the focus there; a
// refused figure stays selected for the correction and counts for nothing in the totals; a price
// below a line's minimum is refused naming the rule.
#include "XReale.h"

#include "QS_Func/QS_Edit.h"
#include "sales_delivery/DdtFixture.h"
#include "sales_invoices/DlgFatturaVen.h"
#include "support/BoxPrendeFuoco.h"

#include <QLineEdit>

using namespace xreale;

namespace {

class CaselleNumeriX : public DdtTest, public SenzaAiutiFuoriSchermo
{
protected:
    void SetUp() override
    {
        DdtTest::SetUp();
        // Boxes take the focus while they are up, as a real one does.
        BoxPrendonoIlFuoco(true);
        cliente(QStringLiteral("Rossi"));
        // Sale price 20,00, minimum 12,00, VAT 22 %.
        articolo(QStringLiteral("A1"), QStringLiteral("Cavo"), 20, 12);
    }
    void TearDown() override
    {
        for (auto& d : aperti) d.reset();
        Attendi();
        DdtTest::TearDown();
    }
    // A new sales invoice for Rossi with one line of 20,00 at 22 % (24,40), on screen and active.
    EditorDocumento& Fattura()
    {
        auto nuovo = NuovoEditor('V');
        EditorDocumento& d = *nuovo;
        aperti.push_back(std::move(nuovo));
        Apri(d);
        ScegliCliente(d, QStringLiteral("Rossi"));
        Riga(d, 0, QStringLiteral("A1"));
        EXPECT_TRUE(MostraAttiva(&d));
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("24,40"));
        return d;
    }
    QLineEdit* Casella(CDialog& d, int id) { return d.GetDlgItemAs<QLineEdit>(id); }

    std::vector<std::unique_ptr<CDialog>> aperti;
};

} // namespace

TEST_F(CaselleNumeriX, ClicInUnaCasellaEntrataColTabSelezionaLaCifra)
{
    EditorDocumento& d = Fattura();
    // From the withholding's rate on its right back to "Sconto ulteriore" (0,00, selected by the
    // Tab), then a click in its middle and 10: the discount is 10, not 100.
    xreale::Clic(Casella(d, DlgFatturaVen::IDC_RITACC));
    xreale::Tasto(Qt::Key_Tab, Qt::ShiftModifier);
    QLineEdit* sconto = Casella(d, IDC_DOC_SCONTOU);
    ASSERT_TRUE(sconto->hasFocus());
    xreale::Clic(sconto);
    EXPECT_EQ(sconto->selectedText(), sconto->text());
    xreale::Digita(QStringLiteral("10"));
    xreale::Tasto(Qt::Key_Tab);
    EXPECT_EQ(sconto->text(), QStringLiteral("10,00"));
    // 20,00 − 10,00 = 10,00 taxable, 2,20 VAT.
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("12,20"));
    // Typed in, the box places the caret where the next click lands.
    xreale::Clic(sconto);
    xreale::Digita(QStringLiteral("5"));
    xreale::Clic(sconto);
    EXPECT_FALSE(sconto->hasSelectedText());
}

TEST_F(CaselleNumeriX, ClicNellaCasellaCheHaIlFuocoAllAperturaSelezionaIlNumero)
{
    // The delivery note opens with the focus in its proposed number: a click into it, then the
    // number typed, stores the number typed.
    aperti.push_back(Editor());
    auto& d = static_cast<DlgDdtVendita&>(*aperti.back());
    ASSERT_TRUE(MostraAttiva(&d));
    QLineEdit* numero = Casella(d, IDC_DOC_NUMERO);
    ASSERT_EQ(numero->text(), QStringLiteral("0001"));
    xreale::Clic(numero);
    ASSERT_TRUE(numero->hasFocus());
    xreale::Digita(QStringLiteral("12"));
    EXPECT_EQ(numero->text(), QStringLiteral("12"));
}

TEST_F(CaselleNumeriX, CifraRifiutataRestaSelezionataEFuoriDaiTotali)
{
    EditorDocumento& d = Fattura();
    QLineEdit* spese = Casella(d, IDC_DOC_SPESE);
    xreale::Clic(spese);
    desk->boxes.clear();
    xreale::Digita(QStringLiteral("1e5"));
    xreale::Tasto(Qt::Key_Tab);
    ASSERT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral("ATTENZIONE! \n\"1e5\" in \"Sp Trasporto/varie\" non è un numero: scriverlo come "
                                         "1.234,56.")});
    EXPECT_TRUE(spese->hasFocus());
    EXPECT_EQ(spese->selectedText(), QStringLiteral("1e5"));
    // The refused figure is no 100.000 in the totals.
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("24,40"));
    xreale::Digita(QStringLiteral("15"));
    xreale::Tasto(Qt::Key_Tab);
    EXPECT_EQ(spese->text(), QStringLiteral("15,00"));
    // 20,00 + 15,00 = 35,00 taxable at 22 %: 7,70 VAT.
    EXPECT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("42,70"));
}

TEST_F(CaselleNumeriX, ColliRifiutatiSostituitiDallaCorrezione)
{
    aperti.push_back(Editor());
    auto& d = static_cast<DlgDdtVendita&>(*aperti.back());
    ASSERT_TRUE(MostraAttiva(&d));
    QLineEdit* colli = Casella(d, DlgDdtVendita::IDC_COLLI);
    xreale::Clic(colli);
    xreale::Tasto(Qt::Key_A, Qt::ControlModifier);
    desk->boxes.clear();
    xreale::Digita(QStringLiteral("1,5"));
    xreale::Tasto(Qt::Key_Tab);
    ASSERT_EQ(desk->boxes.size(), 1u);
    EXPECT_TRUE(colli->hasFocus());
    EXPECT_EQ(colli->selectedText(), QStringLiteral("1,5"));
    xreale::Digita(QStringLiteral("1.500"));
    EXPECT_EQ(colli->text(), QStringLiteral("1.500"));
}

TEST_F(CaselleNumeriX, PrezzoSottoIlMinimoDiceLaRegola)
{
    EditorDocumento& d = Fattura();
    desk->boxes.clear();
    xreale::ClicCella(d.Griglia(), 0, COL_PREZZO);
    ASSERT_NE(d.Griglia()->GetInPlaceEditor(), nullptr);
    xreale::Tasto(Qt::Key_A, Qt::ControlModifier);
    xreale::Digita(QStringLiteral("0,001"));
    xreale::Tasto(Qt::Key_Return);
    ASSERT_FALSE(desk->boxes.empty());
    // The message names the rule: the line's minimum, at the cent.
    const QString msg = desk->boxTexts().last();
    EXPECT_TRUE(msg.startsWith(QStringLiteral("ATTENZIONE: prezzo non consentito\n"))) << qPrintable(msg);
    EXPECT_TRUE(msg.contains(QStringLiteral("sotto il prezzo minimo di questa riga, 12,00 (i prezzi si contano al "
                                            "centesimo)")))
        << qPrintable(msg);
    EXPECT_EQ(T(d, 0, COL_PREZZO), QStringLiteral("12,00"));
}
