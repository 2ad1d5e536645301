// The minimum price holds on the net price whichever cell is typed last: a discount typed first
// and the price after it cannot bring a line below its article's minimum.
#include "DocumentoFixture.h"

#include <iterator>

namespace {

class PrezzoMinimoNetto : public DocumentoTest, public ::testing::WithParamInterface<TipoDocumento>
{
protected:
    // The sales invoice's cell editor does not keep the focus on the test desktop: there the
    // text is set and the edit ended as the keys would (as the other grid tests do).
    void Scrivi(EditorDocumento& d, int c, const QString& testo)
    {
        if (GetParam().kind == 'V')
            Cella(d, 0, c, testo);
        else
            Digita(d, 0, c, testo);
    }
};

} // namespace

TEST_P(PrezzoMinimoNetto, ScontoPrimaPrezzoDopo)
{
    cliente(QStringLiteral("Rossi"));
    // Sale price 20,00, minimum 10,00.
    articolo(QStringLiteral("A1"), QStringLiteral("Cavo"), 20, 10);
    auto d = NuovoEditor(GetParam().kind);
    Apri(*d);
    ScegliCliente(*d, QStringLiteral("Rossi"));
    Riga(*d, 0, QStringLiteral("A1"));
    const struct
    {
        int col;
        const char* digitato;
        const char *prezzo, *sconto, *importo, *box;
    } casi[] = {
        // 20 less 50 % is 10: the minimum itself.
        {COL_SCONTO, "50", "20,00", "50,00", "10,00", ""},
        // 12 less 50 % would be 6: the discount falls to 100 − 10 × 100 / 12 = 16,66 (net 10,0008).
        {COL_PREZZO, "12", "12,00", "16,66", "10,00", "ATTENZIONE: sconto non consentito"},
        // A price at the minimum under a discount: the discount goes (10 less 16,66 % = 8,33).
        {COL_PREZZO, "10", "10,00", "0,00", "10,00", "ATTENZIONE: sconto non consentito"},
        {COL_SCONTO, "10", "10,00", "0,00", "10,00", "ATTENZIONE: sconto non consentito"},
        {COL_PREZZO, "30", "30,00", "0,00", "30,00", ""},
        {COL_SCONTO, "60", "30,00", "60,00", "12,00", ""},
        // A price below the minimum: the minimum, no discount, and the message says which rule.
        {COL_PREZZO, "9,50", "10,00", "0,00", "10,00",
         "ATTENZIONE: prezzo non consentito\n9,50 è sotto il prezzo minimo di questa riga, 10,00 (i prezzi si contano "
         "al centesimo): la riga prende il minimo."},
        {COL_PREZZO, "0,001", "10,00", "0,00", "10,00",
         "ATTENZIONE: prezzo non consentito\n0,001 è sotto il prezzo minimo di questa riga, 10,00 (i prezzi si "
         "contano al centesimo): la riga prende il minimo."},
        {COL_SCONTO, "50", "10,00", "0,00", "10,00", "ATTENZIONE: sconto non consentito"},
        // 16 less 40 % is 9,60: the discount that keeps 10 is 37,5.
        {COL_PREZZO, "25", "25,00", "0,00", "25,00", ""},
        {COL_SCONTO, "40", "25,00", "40,00", "15,00", ""},
        {COL_PREZZO, "16", "16,00", "37,50", "10,00", "ATTENZIONE: sconto non consentito"},
    };
    for (const auto& c : casi) {
        const size_t prima = desk->boxes.size();
        Scrivi(*d, c.col, QString::fromUtf8(c.digitato));
        EXPECT_EQ(T(*d, 0, COL_PREZZO), QString::fromUtf8(c.prezzo)) << c.digitato;
        EXPECT_EQ(T(*d, 0, COL_SCONTO), QString::fromUtf8(c.sconto)) << c.digitato;
        EXPECT_EQ(T(*d, 0, COL_IMPORTO), QString::fromUtf8(c.importo)) << c.digitato;
        if (*c.box) {
            ASSERT_EQ(desk->boxes.size(), prima + 1) << c.digitato;
            EXPECT_EQ(desk->boxTexts().last(), QString::fromUtf8(c.box));
            // A warning, with its icon.
            EXPECT_EQ(desk->boxTypes().last() & MB_ICONMASK, UINT(MB_ICONWARNING)) << c.digitato;
        } else {
            EXPECT_EQ(desk->boxes.size(), prima) << c.digitato;
        }
    }
    // What is stored is the guarded line: 16,00 less 37,5 %, never below 10,00.
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK);
    EXPECT_EQ(
        text(QStringLiteral("SELECT PREZZO & '|' & SCONTO FROM %1 WHERE %2 = %3")
                 .arg(QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), d->m_strIDCarica)),
        QStringLiteral("16.0|37.5"));
}

TEST_P(PrezzoMinimoNetto, ListinoSottoZeroNonEntraNellaRiga)
{
    // An article stored with a discount past 100 % has list prices below zero: the line starts at
    // 0,00 instead, for the clerk to type the price.
    cliente(QStringLiteral("Rossi"));
    articolo(QStringLiteral("A1"), QStringLiteral("Caldaia"), -7.81, -7.81);
    auto d = NuovoEditor(GetParam().kind);
    Apri(*d);
    ScegliCliente(*d, QStringLiteral("Rossi"));
    Riga(*d, 0, QStringLiteral("A1"));
    EXPECT_EQ(T(*d, 0, COL_PREZZO), QStringLiteral("0,00"));
    EXPECT_EQ(T(*d, 0, COL_IMPORTO), QStringLiteral("0,00"));
}

INSTANTIATE_TEST_SUITE_P(Editori, PrezzoMinimoNetto, ::testing::Values(kTipiDocumento[0], kTipiDocumento[1]),
                         [](const auto& i) { return std::string(1, i.param.kind); });
