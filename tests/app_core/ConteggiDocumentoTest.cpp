#include "app/ConteggiDocumento.h"

#include <QDate>

#include <gtest/gtest.h>

#include <vector>

namespace {

QDate Data(const char* testo)
{
    return QDate::fromString(QString::fromLatin1(testo), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TEST(DueDate, DaysAndEndOfMonth)
{
    const struct
    {
        const char* data;
        const char* pagamento;
        const char* scadenza;
    } casi[] = {
        {"20/01/2026", "Bonifico 30gg f.m.", "28/02/2026"}, // 19/02, then the month's last day
        {"15/01/2026", "RB 60gg f.m.", "31/03/2026"},       // 16/03
        {"10/12/2025", "Bonifico 30gg f.m.", "31/01/2026"}, // into the next year
        {"15/03/2026", "Bonifico 30gg f.m.", "30/04/2026"},
        {"31/01/2026", "Bonifico 30GG F.M.", "31/03/2026"}, // 02/03 is not an end of month
        {"31/01/2026", "Bonifico 30gg", "02/03/2026"},      // plain days run over the short month
        {"15/03/2026", "Bonifico 30gg", "14/04/2026"},
        {"10/01/2026", "120gg", "10/05/2026"},
        {"10/01/2026", "5gg", "15/01/2026"},
        {"10/01/2026", "Bonifico 30 gg", "09/02/2026"},     // a blank before "gg": still 30 days
        {"10/01/2026", "Rimessa 5gg", "15/01/2026"},
        {"15/03/2026", "30 gg", "14/04/2026"},
        {"15/03/2026", "Bonifico 30/60gg", "14/05/2026"},   // 60: 16 to 31/03, 30 to 30/04, 14 more
        {"28/02/2026", "Rimessa 5gg f.m.", "31/03/2026"},   // 05/03, then the month's last day
        {"10/01/2026", "Rimessa diretta", "10/01/2026"},
        {"10/01/2026", "Contanti f.m.", "10/01/2026"},      // no "gg": the invoice date
        {"10/01/2026", "", "10/01/2026"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(DataScadenza(Data(c.data), QString::fromLatin1(c.pagamento)), Data(c.scadenza))
            << c.data << " " << c.pagamento;
}

TEST(DueDate, DaysOfAPaymentType)
{
    const struct
    {
        const char* pagamento;
        int giorni;
    } casi[] = {
        {"Rimessa 5gg", 5},
        {"30 gg", 30},
        {"120gg", 120},
        {"Rimessa diretta", 0},
        {"Bonifico 30/60gg", 60}, // the number before "gg": the last instalment
        {"Bonifico 30gg", 30},
        {"rb 30gg", 30},
        {"RB 60GG F.M.", 60},
        {"Bonifico 90  gg", 90},   // more than one blank
        {"Maggio 30gg", 30},      // the "gg" of a word has no number before it
        {"Bonifico gg", 0},
        {"gg 30", 0},             // a number after "gg" counts nothing
        {"30", 0},
        {"", 0},
        {"99999999999gg", 0},     // no count of days
    };
    for (const auto& c : casi)
        EXPECT_EQ(GiorniPagamento(QString::fromLatin1(c.pagamento)), c.giorni) << c.pagamento;
}

TEST(VatRows, DiscountNeverTakesARateBelowZero)
{
    using V = std::vector<double>;
    constexpr double kRipartita = -1; // this table's mark for the spread rows
    const struct
    {
        const char* caso;
        V aliquote, imponibili;
        double dD, dV;
        V attesi; // taxable amount per row, in the rows' order
    } casi[] = {
        {"discount within its rate", {22, 10}, {100, 50}, -10, 22, {90, 50}},
        {"discount equal to the lines", {22, 10}, {100, 40}, -140, 22, {0, 0}},
        {"excess onto the other rate", {22, 10}, {100, 40}, -120, 22, {0, 20}},
        {"excess by share of the lines", {22, 10, 4}, {100, 40, 60}, -150, 22, {0, 20, 30}},
        {"discount equal to three rates", {22, 10, 4}, {100, 40, 60}, -200, 22, {0, 0, 0}},
        {"chosen rate without lines", {22, 10}, {100, 40}, -14, 4, {90, 36}},
        {"shares rounded to add up", {22, 10, 4, 0}, {10, 10, 10, 10}, -10.10, 22, {0, 9.97, 9.96, 9.97}},
        {"expenses into their rate", {10}, {352}, 30, 10, {382}},
        {"expenses at a rate of their own", {22}, {100}, 5, 4, {100, 5}},
        {"nothing to fold", {22, 10}, {100.004, 40}, 0, 22, {100, 40}},
        // Spread (no rate of its own): 20,00 over 710,00 at 22 % and 100,00 at 10 %: 17,53 and
        // 2,47, whatever the order.
        {"discount by every rate's share", {22, 10}, {710, 100}, -20, kRipartita, {692.47, 97.53}},
        {"the same, other order", {10, 22}, {100, 710}, -20, kRipartita, {97.53, 692.47}},
        {"expenses by every rate's share", {22, 10}, {710, 100}, 8.10, kRipartita, {717.10, 101}},
        {"nothing to share by: as the first rate", {22, 10}, {0, 0}, 5, kRipartita, {5, 0}},
    };
    for (const auto& c : casi) {
        const std::vector<ImponibileIva> r = c.dV == kRipartita ? ImponibiliIvaRipartiti(c.aliquote, c.imponibili, c.dD)
                                                                : ImponibiliIva(c.aliquote, c.imponibili, c.dD, c.dV);
        ASSERT_EQ(r.size(), c.attesi.size()) << c.caso;
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_DOUBLE_EQ(r[i].dImponibile, c.attesi[i]) << c.caso << " row " << i;
            EXPECT_GE(r[i].dImponibile, 0) << c.caso;
        }
    }
}

TEST(VatRows, TotalsByHand)
{
    // 352,00 at 10 % with 30,00 of transport: 382,00 + 38,20.
    EXPECT_DOUBLE_EQ(TotaleDocumento({10}, {352}, 30, 10), 420.20);
    // 1,20 at 22 % less 0,20: 1,00 + 0,22.
    EXPECT_DOUBLE_EQ(TotaleDocumento({22}, {1.20}, -0.20, 22), 1.22);
    // 100,00 at 22 % and 40,00 at 10 % less 140,00: nothing left, no VAT below zero.
    EXPECT_DOUBLE_EQ(TotaleDocumento({22, 10}, {100, 40}, -140, 22), 0);
    // 100,00 at 22 % and 40,00 at 10 % less 120,00: 20,00 at 10 % = 2,00 of VAT.
    EXPECT_DOUBLE_EQ(TotaleDocumento({22, 10}, {100, 40}, -120, 22), 22.00);
    // Lines without VAT: the discount moves the taxable amount only.
    EXPECT_DOUBLE_EQ(TotaleDocumento({0}, {100}, -10, 22, false), 90);
}

// Every kind of document's totals by its rule, worked by hand.
TEST(DocumentTotals, EveryKindByItsRule)
{
    using V = std::vector<double>;
    const struct
    {
        const char* caso;
        const RegolaTotali& regola;
        V aliquote, imponibili;
        double sconto, spese;
        const char* box; // the extra-rate box as it reads
        double imponibile, iva, totale;
        double aliquota; // the rate the discount and expenses went at
        bool proposta;   // an empty box takes it
    } casi[] = {
        // Estimate: 100,00 at 22 % and 50,00 at 10 % less 10,00 at the first rate, an empty box:
        // 90,00 × 22 % = 19,80 + 5,00 = 24,80; 140,00 + 24,80. It has no expenses.
        {"estimate, empty box", kTotaliPreventivo, {22, 10}, {100, 50}, 10, 50, "", 140, 24.80, 164.80, 22, true},
        // A 0 in its box counts as empty.
        {"estimate, box 0", kTotaliPreventivo, {22, 10}, {100, 50}, 10, 0, "0", 140, 24.80, 164.80, 22, true},
        // The box's own rate 10: 50,00 − 10,00 = 40,00 × 10 % = 4,00 + 22,00.
        {"estimate, box 10", kTotaliPreventivo, {22, 10}, {100, 50}, 10, 0, "10", 140, 26, 166, 10, false},
        // Sales invoice: less 10,00 plus 5,00 of expenses, net −5,00 at 22 %: 95,00 × 22 % =
        // 20,90 + 5,00 = 25,90; 145,00 + 25,90.
        {"invoice, empty box", kTotaliFatturaVendita, {22, 10}, {100, 50}, 10, 5, "", 145, 25.90, 170.90, 22, true},
        // A box holding 0 keeps 0: no line at 0 %, so the net 5,00 comes off the lines by share,
        // 3,33 and 1,67: 96,67 × 22 % = 21,27 and 48,33 × 10 % = 4,83.
        {"invoice, box 0", kTotaliFatturaVendita, {22, 10}, {100, 50}, 10, 5, "0", 145, 26.10, 171.10, 0, false},
        // Lines without VAT: the expenses 20,00 at 22 % carry none either.
        {"invoice, lines without VAT", kTotaliFatturaVendita, {0}, {100}, 0, 20, "22", 120, 0, 120, 22, false},
        // Sales delivery note: 352,00 at 10 % with 30,00 of transport: 382,00 + 38,20.
        {"delivery note", kTotaliDdtVendita, {10}, {352}, 0, 30, "", 382, 38.20, 420.20, 10, true},
        {"delivery note, lines without VAT", kTotaliDdtVendita, {0}, {100}, 0, 20, "22", 120, 0, 120, 22, false},
        // Its empty box takes the first rate other than 0: 20,00 + 10,00 at 0 %, 20,00 at 22 % =
        // 4,40 with the costs' 2,20; the invoice takes the first rate, 0, and adds no VAT.
        {"delivery note, first rate 0", kTotaliDdtVendita, {0, 22}, {20, 20}, 0, 10, "", 50, 6.60, 56.60, 22, true},
        {"invoice, first rate 0", kTotaliFatturaVendita, {0, 22}, {20, 20}, 0, 10, "", 50, 4.40, 54.40, 0, true},
        // Commission invoice: 1.250,00 at 22 % and 70,00 at 10 % less 20,00 spread by share,
        // 20 × 1.250 / 1.320 = 18,94 and 1,06: 1.231,06 × 22 % = 270,83 and 68,94 × 10 % = 6,89,
        // VAT 277,72 (at the first line's rate: 1.230,00 × 22 % + 7,00 = 277,60), in either order.
        // Its "expenses" are the Enasarco rate, no amount.
        {"commission invoice", kTotaliFatturaProvvigioni, {22, 10}, {1250, 70}, 20, 4, "", 1300, 277.72, 1577.72, 0, false},
        {"commission invoice, other order", kTotaliFatturaProvvigioni, {10, 22}, {70, 1250}, 20, 4, "", 1300, 277.72, 1577.72, 0, false},
        // Credit note: discount 10 and expenses 5 both give back less, at the first rate 22:
        // 135,00, VAT 27,00 − 15 × 22 % = 23,70, total 158,70.
        {"credit note", kTotaliNotaAccredito, {22, 10}, {100, 50}, 10, 5, "", 135, 23.70, 158.70, 22, true},
        {"credit note, lines without VAT", kTotaliNotaAccredito, {0}, {100}, 10, 0, "22", 90, 0, 90, 22, false},
        // Purchase delivery note A-102: 190,00 at 22 % and 1.100,00 at 10 % less 20,00 spread
        // 2,95 and 17,05: 187,05 × 22 % = 41,15 and 1.082,95 × 10 % = 108,30; VAT 149,45
        // (the first rate would give 41,80 + 110,00 − 4,40 = 147,40).
        {"purchase note, discount", kTotaliDdtAcquisto, {22, 10}, {190, 1100}, 20, 0, "", 1270, 149.45, 1419.45, 0, false},
        // Costs 12,90 spread 1,90 and 11,00: 191,90 × 22 % = 42,22 and 1.111,00 × 10 % = 111,10.
        {"purchase note, costs", kTotaliDdtAcquisto, {22, 10}, {190, 1100}, 0, 12.90, "", 1302.90, 153.32, 1456.22, 0, false},
        // Service purchase invoice: 20,00 over 710,00 at 22 % and 100,00 at 10 %: 692,47 and
        // 97,53, VAT 152,34 + 9,75 = 162,09, in either order.
        {"service purchase invoice", kTotaliFatturaAcqServizi, {22, 10}, {710, 100}, 20, 0, "", 790, 162.09, 952.09, 0, false},
        {"service purchase invoice, other order", kTotaliFatturaAcqServizi, {10, 22}, {100, 710}, 20, 0, "", 790, 162.09, 952.09, 0, false},
    };
    for (const auto& c : casi) {
        ImportiDocumento d;
        d.aliquote = c.aliquote;
        d.imponibili = c.imponibili;
        d.dSconto = c.sconto;
        d.dSpese = c.spese;
        d.strAliquota = QString::fromLatin1(c.box);
        const TotaliDocumento t = CalcolaTotali(d, c.regola);
        EXPECT_DOUBLE_EQ(t.dImponibile, c.imponibile) << c.caso;
        EXPECT_DOUBLE_EQ(t.dIva, c.iva) << c.caso;
        EXPECT_DOUBLE_EQ(t.dTotale, c.totale) << c.caso;
        if (c.regola.nAliquota != RegolaTotali::Ripartita) {
            EXPECT_DOUBLE_EQ(t.dAliquota, c.aliquota) << c.caso;
        }
        EXPECT_EQ(t.bAliquotaProposta, c.proposta) << c.caso;
        // The rows the print shows add up to the VAT.
        double righe = 0;
        for (const ImponibileIva& r : t.righe)
            righe += IvaDellaRiga(r);
        EXPECT_NEAR(righe, c.iva, 1e-9) << c.caso;
    }
}

TEST(DocumentTotals, PurchaseInvoiceOfItsNotes)
{
    const struct
    {
        const char* caso;
        std::vector<ImponibileIva> righeNote; // every note's VAT rows
        double sconto;
        double imponibile, iva, totale;
    } casi[] = {
        // 1187/26 gathers B-201 (10 %: 1.178,22, 22 %: 911,76) and B-214 (10 %: 1.148,34, 4 %:
        // 2.446,32). The notes' VAT is 117,82 + 200,59 and 114,83 + 97,85 = 531,09; the
        // supplier's, 10 % on 2.326,56 = 232,66 + 200,59 + 97,85 = 531,10: 5.684,64 + 531,10.
        {"1187/26", {{10, 1178.22}, {22, 911.76}, {10, 1148.34}, {4, 2446.32}}, 0, 5684.64, 531.10, 6215.74},
        // FT-555 gathers A-102 (1.290,00 of lines less 20,00 spread: 187,05 at 22 %, 1.082,95 at
        // 10 %) and a note of 615,00 at 22 %: 802,05 × 22 % = 176,45 + 108,30 = 284,75.
        {"FT-555", {{22, 187.05}, {10, 1082.95}, {22, 615}}, 0, 1885.00, 284.75, 2169.75},
        // Its own discount 100,00 over the two rates: 42,55 and 57,45 (802,05 and 1.082,95 of
        // 1.885,00); 759,50 × 22 % = 167,09 + 1.025,50 × 10 % = 102,55.
        {"FT-555 less 100,00", {{22, 187.05}, {10, 1082.95}, {22, 615}}, 100, 1785.00, 269.64, 2054.64},
        {"no notes", {}, 0, 0, 0, 0},
    };
    for (const auto& c : casi) {
        const TotaliDocumento t = TotaliFatturaAcquisto(c.righeNote, c.sconto);
        EXPECT_DOUBLE_EQ(t.dImponibile, c.imponibile) << c.caso;
        EXPECT_DOUBLE_EQ(t.dIva, c.iva) << c.caso;
        EXPECT_DOUBLE_EQ(t.dTotale, c.totale) << c.caso;
    }
}

TEST(DocumentTotals, ExtraRateByTheRule)
{
    using V = std::vector<double>;
    const struct
    {
        const char* caso;
        const RegolaTotali& regola;
        V aliquote;
        const char* box;
        double aliquota;
    } casi[] = {
        {"estimate, empty box: the first line's", kTotaliPreventivo, {10, 22}, "", 10},
        {"estimate, 0 is empty", kTotaliPreventivo, {10, 22}, "0", 10},
        {"estimate, the box's", kTotaliPreventivo, {10, 22}, "22", 22},
        {"estimate without lines", kTotaliPreventivo, {}, "", 0},
        {"sales invoice, 0 stands", kTotaliFatturaVendita, {10, 22}, "0", 0},
        {"delivery note: the first other than 0", kTotaliDdtVendita, {0, 10, 22}, "", 10},
        {"commission invoice: spread", kTotaliFatturaProvvigioni, {4, 22}, "10", 0},
        {"purchase note: spread", kTotaliDdtAcquisto, {22, 10}, "22", 0},
    };
    for (const auto& c : casi) {
        ImportiDocumento d;
        d.aliquote = c.aliquote;
        d.imponibili = V(c.aliquote.size(), 100.0);
        d.strAliquota = QString::fromUtf8(c.box);
        EXPECT_DOUBLE_EQ(AliquotaUlteriore(d, c.regola), c.aliquota) << c.caso;
        // The totals take a discount at that rate.
        d.dSconto = 10;
        if (c.regola.nAliquota != RegolaTotali::Ripartita) {
            EXPECT_DOUBLE_EQ(CalcolaTotali(d, c.regola).dAliquota, c.aliquota) << c.caso;
        }
    }
}

TEST(DocumentTotals, SumOfAmountsShownAtTheCent)
{
    // Three rows of 10,333 show 10,33 each: 30,99, where the unrounded sum reads 31,00.
    double s = 0;
    for (int i = 0; i < 3; ++i)
        s = SommaAlCentesimo(s, 10.333);
    EXPECT_DOUBLE_EQ(s, 30.99);
}

TEST(Rounding, TotalDownToTheWholeEuro)
{
    using V = std::vector<double>;
    const struct
    {
        const char* caso;
        V aliquote, imponibili;
        double dS, dE, dV;
        double sconto, totale; // after one press, worked by hand
    } casi[] = {
        // 30,25 + 6,66 = 36,91; 29,51 + 6,49 = 36,00.
        {"36,91", {22}, {30.25}, 0, 0, 22, 0.74, 36.00},
        // 300,00 + 66,00 and 39,17 + 3,92 = 409,09; 299,93 + 65,98 + 39,17 + 3,92 = 409,00
        // (0,06 leaves 299,94 + 65,99: 409,02).
        {"409,09", {22, 10}, {300, 39.17}, 0, 0, 22, 0.07, 409.00},
        // 1.028,80 + 205,76 = 1.234,56; 1.028,33 + 205,67 = 1.234,00.
        {"1.234,56 at 20", {20}, {1028.80}, 0, 0, 20, 0.47, 1234.00},
        // A discount already there grows: 100,00 - 5,00 = 95,00 + 20,90 = 115,90; 95,00 - 0,74 =
        // 94,26 + 20,74 = 115,00.
        {"with a discount", {22}, {100}, 5, 0, 22, 5.74, 115.00},
        // Expenses count: 100,00 + 10,50 at 22 % = 110,50 + 24,31 = 134,81; less 0,66: 109,84 +
        // 24,16 = 134,00 (0,65 leaves 109,85 + 24,17: 134,02).
        {"with expenses", {22}, {100}, 0, 10.50, 22, 0.66, 134.00},
        // No cents: nothing changes.
        {"whole", {22}, {100}, 0, 0, 22, 0, 122.00},
        // 335,24 + 73,75 = 408,99 and 335,25 + 73,76 = 409,01: the cents skip 409,00, the total
        // lands on the nearest amount below.
        {"euro skipped", {22}, {335.32}, 0, 0, 22, 0.08, 408.99},
    };
    for (const auto& c : casi) {
        const double s = ScontoArrotondato(c.aliquote, c.imponibili, c.dS, c.dE, c.dV);
        EXPECT_NEAR(s, c.sconto, 1e-9) << c.caso;
        EXPECT_NEAR(TotaleDocumento(c.aliquote, c.imponibili, c.dE - s, c.dV), c.totale, 1e-9) << c.caso;
        // A second press changes nothing.
        EXPECT_NEAR(ScontoArrotondato(c.aliquote, c.imponibili, s, c.dE, c.dV), s, 1e-9) << c.caso;
    }
}

TEST(ExtraRate, StoredZeroIsNoChoice)
{
    const struct
    {
        const char *iva, *sconto, *spese, *box;
    } casi[] = {
        {"0", "0", "0", ""},       // saved with the box empty
        {"0", "", "", ""},
        {"10", "0", "0", "10"},    // a rate typed stays
        {"0", "5", "0", "0"},      // a 0 beside a discount was chosen
        {"0", "0", "30", "0"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(AliquotaUlterioreCaricata(QString::fromLatin1(c.iva), QString::fromLatin1(c.sconto),
                                            QString::fromLatin1(c.spese)),
                  QString::fromLatin1(c.box))
            << c.iva << " " << c.sconto << " " << c.spese;
}
