// The commission invoice typed as the office types it: its extra discount on lines at two rates
// goes over the rates by their share of the taxable amount, each rate's VAT at the cent.
#include "XReale.h"

#include "sales_invoices/FatturaFixture.h"

using namespace xreale;

namespace {

class ScontoProvvigioniX : public FatturaTest, public SenzaAiutiFuoriSchermo
{
protected:
    void SetUp() override
    {
        FatturaTest::SetUp();
        cliente(QStringLiteral("Rossi"));
        articolo(QStringLiteral("CALD24"), QStringLiteral("Caldaia a condensazione"), 1250, 0);
        const QString kit = articolo(QStringLiteral("KIT-FUMI"), QStringLiteral("Kit scarico fumi"), 70, 0);
        exec(QStringLiteral("UPDATE ARTICOLI SET IVA = 10 WHERE ID = ") + kit);
        d = std::make_unique<DlgFatturaVenProv>();
        d->InitDialog();
        ASSERT_TRUE(MostraAttiva(d.get()));
        d->FireTimer(6);
        ScegliCliente(*d, QStringLiteral("Rossi"));
        Attendi();
    }
    void TearDown() override
    {
        d.reset();
        Attendi();
        FatturaTest::TearDown();
    }
    // A click on the box, the figure typed over what it shows, Tab.
    void Batti(int id, const QString& testo)
    {
        Clic(d->GetDlgItem(id));
        xreale::Digita(testo);
        Tasto(Qt::Key_Tab);
    }
    std::unique_ptr<DlgFatturaVenProv> d;
};

} // namespace

// 1.250,00 at 22 % and 70,00 at 10 % less 20,00, by hand: the discount's shares 20 × 1.250 /
// 1.320 = 18,94 and 1,06; 1.231,06 × 22 % = 270,83 and 68,94 × 10 % = 6,89: VAT 277,72, total
// 1.577,72; the withholding 20 % of half the taxable amount, 130,00, and Enasarco 10 %, 130,00:
// net 1.317,72. (At the first line's rate the VAT was 1.230,00 × 22 % + 7,00 = 277,60.)
TEST_F(ScontoProvvigioniX, ScontoSulleDueAliquote)
{
    for (const auto& [riga, codice] : {std::pair{0, "CALD24"}, std::pair{1, "KIT-FUMI"}}) {
        ClicCella(d->Griglia(), riga, COL_CODICE);
        xreale::Digita(QLatin1String(codice));
        Tasto(Qt::Key_Return);
    }
    Batti(IDC_DOC_SCONTOU, QStringLiteral("20"));
    Batti(DlgFatturaVenProv::IDC_RITACC, QStringLiteral("20"));
    Batti(IDC_DOC_SPESE, QStringLiteral("10"));
    ASSERT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    const struct
    {
        int id;
        const char* cifra;
    } caselle[] = {
        {IDC_DOC_SCONTOU, "20,00"},
        {IDC_DOC_IMPONIBILE, "1.300,00"},
        {IDC_DOC_IVA, "277,72"},
        {IDC_DOC_TOTALE, "1.577,72"},
        {DlgFatturaVenProv::IDC_IMPORTO_RA, "130,00"},
        {DlgFatturaVenProv::IDC_IMPORTO_ENASARCO, "130,00"},
        {DlgFatturaVenProv::IDC_NETTO, "1.317,72"},
    };
    for (const auto& c : caselle)
        EXPECT_EQ(d->GetDlgItemText(c.id), QString::fromLatin1(c.cifra)) << c.id;

    Clic(d->GetDlgItem(IDOK));
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT IVA FROM FATTUREVP")).toDouble(), 277.72);
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT TOTALE FROM FATTUREVP")).toDouble(), 1577.72);
}
