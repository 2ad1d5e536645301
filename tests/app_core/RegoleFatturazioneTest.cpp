// The billing rules on their own, each against cases worked by hand.
#include "app/RegoleFatturazione.h"

#include <gtest/gtest.h>

namespace {

TEST(RegoleFatturazione, PrezzoMinimoGuardaIlNettoQualunqueCellaVengaPerUltima)
{
    using E = EsitoPrezzoMinimo;
    const struct
    {
        double P, S, M;
        E::Esito esito;
        double prezzo, sconto;
    } casi[] = {
        // 12,00 less 50 % is 6,00 against 10,00: the discount falls to 100 − 10 × 100 / 12 =
        // 16,666…, cut at 16,66 (net 10,0008).
        {12, 50, 10, E::ScontoSotto, 12, 16.66},
        // 23,59 less 150 %: 100 − 1.200 / 23,59 = 49,131… → 49,13.
        {23.59, 150, 12, E::ScontoSotto, 23.59, 49.13},
        // 20 less 40,1 % = 11,98 < 12: the discount that keeps 12 is 40.
        {20, 40.1, 12, E::ScontoSotto, 20, 40},
        // Exactly the minimum, and what rounds to it at the cent, pass.
        {20, 40, 12, E::Accettato, 20, 40},
        {10, 0, 10, E::Accettato, 10, 0},
        {9.999, 0, 10, E::Accettato, 9.999, 0},
        {12, 0, 10, E::Accettato, 12, 0},
        // The price itself below: the minimum and no discount, whatever the discount was.
        {9.99, 0, 10, E::PrezzoSotto, 10, 0},
        {8, 10, 10, E::PrezzoSotto, 10, 0},
        {0, 0, 10, E::PrezzoSotto, 10, 0},
        // No minimum (an item not found): a discount past 100 % still cannot make it pay back.
        {50, 150, 0, E::ScontoSotto, 50, 100},
        {50, 100, 0, E::Accettato, 50, 100},
    };
    for (const auto& c : casi) {
        const E e = GuardiaPrezzoMinimo(c.P, c.S, c.M);
        EXPECT_EQ(e.nEsito, c.esito) << c.P << " " << c.S << " " << c.M;
        EXPECT_DOUBLE_EQ(e.dPrezzo, c.prezzo) << c.P << " " << c.S << " " << c.M;
        EXPECT_DOUBLE_EQ(e.dSconto, c.sconto) << c.P << " " << c.S << " " << c.M;
    }
}

TEST(RegoleFatturazione, StessoNumeroDellAnno)
{
    const struct
    {
        const char *a, *b;
        bool stesso;
    } casi[] = {
        {"0001", "1", true},
        {"0001", "0001", true},
        {"0012", "12", true},
        {"0", "0000", true},
        {"0001", "0002", false},
        {"0010", "0001", false},
        {"A1", " a1 ", true},
        {"1/A", "1", false},
        {"", "", false},
        {"", "0001", false},
        {"100000000000000000001", "0100000000000000000001", true},
    };
    for (const auto& c : casi)
        EXPECT_EQ(StessoNumeroDocumento(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.stesso)
            << c.a << "|" << c.b;
}

TEST(RegoleFatturazione, ProssimoNumeroDellAnno)
{
    const struct
    {
        bool trovato;      // the year holds a document
        const char* ultimo; // the number of its newest one
        const char *primo, *formato, *atteso;
    } casi[] = {
        {false, "", "0001", "%04u", "0001"}, // the year's first document
        {false, "0041", "0001", "%04u", "0001"},
        {true, "0002", "0001", "%04u", "0003"},
        {true, "0099", "0001", "%04u", "0100"},
        {true, "12", "0001", "%04u", "0013"},
        {true, "9999", "0001", "%04u", "10000"},
        {true, "7/B", "0001", "%04u", ""},   // typed by hand: the user types the next one too
        {true, "", "0001", "%04u", ""},
        {false, "", "1", "%d", "1"},
        {true, "41", "1", "%d", "42"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ProssimoNumero(c.trovato, QString::fromLatin1(c.ultimo), QString::fromLatin1(c.primo), c.formato),
                  QString::fromLatin1(c.atteso))
            << c.trovato << " " << c.ultimo << " " << c.formato;
}

TEST(RegoleFatturazione, RigheDelPreventivoNonAncoraFatturate)
{
    const std::vector<qlonglong> righe = {10, 11, 12};
    const struct
    {
        std::vector<RigaGiaFatturata> fatturate;
        std::vector<qlonglong> restano;
        QStringList fatture;
    } casi[] = {
        {{}, {10, 11, 12}, {}},
        // Lines of other estimates do not count.
        {{{99, "0009"}}, {10, 11, 12}, {}},
        {{{11, "0001"}, {99, "0009"}}, {10, 12}, {"0001"}},
        // Every line billed, by two invoices: nothing left, each invoice named once.
        {{{10, "0001"}, {11, "0001"}, {12, "0002"}, {12, "0002"}}, {}, {"0001", "0002"}},
    };
    for (const auto& c : casi) {
        const SceltaDaFatturare s = RigheDaFatturare(righe, c.fatturate);
        EXPECT_EQ(s.righe, c.restano);
        EXPECT_EQ(s.fatture, c.fatture);
    }
}

TEST(RegoleFatturazione, ScontoDelCantiereNonAncoraPreso)
{
    const struct
    {
        double cantiere, presi, proposto;
    } casi[] = {
        {50, 0, 50}, {50, 20, 30}, {50, 19.999, 30}, {50, 50, 0},
        {50, 60, 0}, {0, 10, 0},   {-5, 0, 0},       {12.345, 0, 12.35},
    };
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(ScontoCantiereResiduo(c.cantiere, c.presi), c.proposto)
            << c.cantiere << " " << c.presi;
}

// An invoice's total below zero gives money back: that is a credit note's work.
TEST(RegoleFatturazione, TotaleDellaFatturaMaiNegativo)
{
    const struct
    {
        double totale;
        bool ammesso;
    } casi[] = {{390.40, true}, {0, true}, {-0.004, true}, {-0.01, false}, {-158.60, false}};
    for (const auto& c : casi)
        EXPECT_EQ(TotaleFatturaAmmesso(c.totale), c.ammesso) << c.totale;
}

TEST(RegoleFatturazione, QuantitaCheUnaRigaDelSALPuoAncoraFatturare)
{
    const struct
    {
        double quantita, perc, fatturata, resta;
    } casi[] = {
        // 16 h at 50 % = 8 h done; nothing billed: 8 h.
        {16, 50, 0, 8},
        // 8 h already on an invoice: nothing left; at 75 % (12 h done) 4 h.
        {16, 50, 8, 0},
        {16, 75, 8, 4},
        // 10 at 40 % = 4 done, 3 billed: 1; at 30 % the 3 billed are all that was done.
        {10, 40, 3, 1},
        {10, 30, 3, 0},
        // Not started: nothing, whatever was billed; billed in full twice: 16 h beyond.
        {10, 0, 0, 0},
        {16, 100, 32, -16},
        {16, 50, 16, -8},
        // 3 h at 33,33 % = 0,9999 h, an invoice line holds 1,000: billing it is not beyond.
        {3, 33.33, 0, 1},
        {3, 33.33, 1, 0},
        {10, 40, 3.9996, 0},
        // An estimate's article line is done in full: 5 of which 5 or 6 billed, 3 of which 0,333.
        {5, 100, 5, 0},
        {5, 100, 6, -1},
        {3, 100, 0.333, 2.667},
    };
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(QuantitaSALResidua(c.quantita, c.perc, c.fatturata), c.resta)
            << c.quantita << " " << c.perc << " " << c.fatturata;
}

} // namespace

TEST(RegoleFatturazione, PrezzoSottoIlMinimoDiceLaRegola)
{
    // 0,001 typed against a minimum of 12,5: the message names the minimum at the cent.
    EXPECT_EQ(MessaggioPrezzoSotto(QStringLiteral(" 0,001 "), 12.5),
              QStringLiteral("ATTENZIONE: prezzo non consentito\n0,001 è sotto il prezzo minimo di questa riga, 12,50 "
                             "(i prezzi si contano al centesimo): la riga prende il minimo."));
}

TEST(RegoleFatturazione, PrezzoPropostoECostoAlCentesimo)
{
    // A price stored below zero is proposed as 0; any other as stored.
    const struct
    {
        double stored, proposed;
    } prezzi[] = {{-6, 0}, {-38, 0}, {-0.01, 0}, {0, 0}, {12.5, 12.5}, {0.125, 0.125}};
    for (const auto& c : prezzi)
        EXPECT_DOUBLE_EQ(PrezzoProposto(c.stored), c.proposed) << c.stored;

    // The cost a profit takes off a line, worked by hand: quantity times the net unit cost,
    // rounded once at the cent (never the unit cost at the cent first).
    const struct
    {
        const char* caso;
        double P, S, Q;
        double riga;
    } costi[] = {
        {"cable at 0,58", 0.58, 0, 150, 87.00},
        {"labour 10,80 h at 24", 24, 0, 10.8, 259.20},
        // Invoice 0003's valves: 6,35 less 5 % = 6,0325 × 20 = 120,65 (6,03 × 20 gave 120,60).
        {"valves, price and discount", 6.35, 5, 20, 120.65},
        {"valves, the stored net cost", 6.0325, 0, 20, 120.65},
        // 0,66 less 12,5 % = 0,5775 × 150 = 86,625: 86,63 (0,58 × 150 gave 87,00).
        {"discount with decimals", 0.66, 12.5, 150, 86.63},
        // 7,35 less 33 % = 4,9245 × 3 = 14,7735: 14,77 (4,92 × 3 gave 14,76).
        {"7,35 less 33 %", 7.35, 33, 3, 14.77},
        // 1,234 × 3 = 3,702: 3,70 (1,23 × 3 gave 3,69).
        {"price with three decimals", 1.234, 0, 3, 3.70},
        {"no quantity", 5, 0, 0, 0},
    };
    for (const auto& c : costi)
        EXPECT_DOUBLE_EQ(CostoRiga(c.P, c.S, c.Q), c.riga) << c.caso;
}
