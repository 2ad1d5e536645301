// The money rules of collections and credits, each case worked by hand.
#include "app/Incassi.h"

#include <gtest/gtest.h>

TEST(Incassi, RitenutaDovutoPagataResiduoECredito)
{
    // Withholding: rate % of the labour, at the cent.
    struct Ritenuta
    {
        double manodopera, aliquota, attesa;
    };
    for (const Ritenuta& c : {Ritenuta{218.00, 4, 8.72},    // 218,00 × 4 % = 8,72
                              Ritenuta{729.40, 4, 29.18},   // 29,176 → 29,18
                              Ritenuta{33.33, 20, 6.67},    // 6,666 → 6,67
                              Ritenuta{500.00, 0, 0},       // no rate, no withholding
                              Ritenuta{500.00, -4, 0}})
        EXPECT_DOUBLE_EQ(RitenutaAcconto(c.manodopera, c.aliquota), c.attesa) << c.manodopera << " " << c.aliquota;

    // Due: 218,00 + 10 % = 239,80 less 8,72 = 231,08; 1.172,62 less 29,18 = 1.143,44.
    EXPECT_DOUBLE_EQ(ImportoDovuto(239.80, 8.72), 231.08);
    EXPECT_DOUBLE_EQ(ImportoDovuto(1172.62, 29.18), 1143.44);
    EXPECT_DOUBLE_EQ(ImportoDovuto(1220.00, 0), 1220.00);

    struct Resto
    {
        double a, b, atteso;
    };
    // Left to collect on a site's works: due less paid, never below zero.
    for (const Resto& c : {Resto{100, 0, 100}, Resto{100, 30, 70}, Resto{100, 150, 0}, Resto{231.08, 0, 231.08}})
        EXPECT_DOUBLE_EQ(ResiduoDaIncassare(c.a, c.b), c.atteso) << c.a << " " << c.b;
    // Still creditable: the invoice's total less the other notes, never below zero.
    for (const Resto& c : {Resto{176, 0, 176}, Resto{176, 100, 76}, Resto{176, 176, 0}, Resto{176, 352, 0}})
        EXPECT_DOUBLE_EQ(CreditoDisponibile(c.a, c.b), c.atteso) << c.a << " " << c.b;
}

// What an invoice still owes: its total (its net under a withholding) less its credit notes and
// its payments, at the cent; settled once something came and nothing is owed.
TEST(Incassi, DaIncassareEPagata)
{
    struct Caso
    {
        double totale, ritenuta, accreditato, pagato;
        double dovuto, daIncassare, residuo;
        bool pagata;
    };
    const Caso casi[] = {
        // 2.613,01 credited 33,89: 2.613,01 - 33,89 = 2.579,12 owed.
        {2613.01, 0, 33.89, 0, 2613.01, 2579.12, 2579.12, false},
        // 1.000,00 paid: 2.579,12 - 1.000,00 = 1.579,12.
        {2613.01, 0, 33.89, 1000.00, 2613.01, 1579.12, 1579.12, false},
        // 1.000,00 + 1.579,12 + the note: nothing owed, settled.
        {2613.01, 0, 33.89, 2579.12, 2613.01, 0, 0, true},
        // One cent short.
        {2613.01, 0, 33.89, 2579.11, 2613.01, 0.01, 0.01, false},
        // Credited in full, nothing paid: settled by the note alone.
        {176.00, 0, 176.00, 0, 176.00, 0, 0, true},
        // 953,59 with R.A. 35,66 paid at its net 917,93: 953,59 - 35,66 = 917,93, nothing owed.
        {953.59, 35.66, 0, 917.93, 917.93, 0, 0, true},
        // 408,43 with R.A. 13,10, 200,00 paid: 408,43 - 13,10 - 200,00 = 195,33.
        {408.43, 13.10, 0, 200.00, 395.33, 195.33, 195.33, false},
        // Invoiced 1.220,00, credited 244,00, paid 976,00: nothing owed.
        {1220, 0, 244, 976, 1220, 0, 0, true},
        {1220, 0, 0, 976, 1220, 244, 244, false},
        {1220, 0, 244, 0, 1220, 976, 976, false},
        // More came in than was due: owed below zero, nothing left to propose, settled.
        {100, 0, 0, 150, 100, -50, 0, true},
        // Equal at the cent.
        {0.3, 0, 0, 0.1 + 0.2, 0.3, 0, 0, true},
        // Nothing came: not settled, also at a total of zero.
        {0, 0, 0, 0, 0, 0, 0, false},
    };
    for (const Caso& c : casi) {
        const ContoFattura conto{c.totale, c.ritenuta, c.accreditato, c.pagato};
        const QString caso = QStringLiteral("%1 %2 %3 %4").arg(c.totale).arg(c.ritenuta).arg(c.accreditato).arg(c.pagato);
        EXPECT_DOUBLE_EQ(DovutoFattura(conto), c.dovuto) << qPrintable(caso);
        EXPECT_DOUBLE_EQ(DaIncassare(conto), c.daIncassare) << qPrintable(caso);
        EXPECT_DOUBLE_EQ(ResiduoDaIncassare(conto), c.residuo) << qPrintable(caso);
        EXPECT_EQ(FatturaPagata(conto), c.pagata) << qPrintable(caso);
    }
    // A credit note gives back its total less the withholding on the labour it credits, at the
    // invoice's rate: 1 h of labour, 42,00 + 9,24 VAT = 51,24, at 4 % gives back 51,24 - 1,68 = 49,56.
    struct Nota
    {
        double totale, ritenuta, accreditato, ritenutaAccreditata, pagato;
        double restituito, daIncassare;
        bool pagata;
    };
    for (const Nota& c : {// 942,74 with R.A. 37,34 paid at its net 905,40, the hour credited: 49,56 owed back.
                          Nota{942.74, 37.34, 51.24, 1.68, 905.40, 49.56, -49.56, true},
                          // 800,00 paid: 905,40 - 49,56 - 800,00 = 55,84.
                          Nota{942.74, 37.34, 51.24, 1.68, 800.00, 49.56, 55.84, false},
                          // Without a withholding a note gives back its total.
                          Nota{610.00, 0, 51.24, 0, 0, 51.24, 558.76, false}}) {
        const ContoFattura conto{c.totale, c.ritenuta, c.accreditato, c.pagato, c.ritenutaAccreditata};
        EXPECT_DOUBLE_EQ(RestituitoNote(conto), c.restituito) << c.pagato;
        EXPECT_DOUBLE_EQ(DaIncassare(conto), c.daIncassare) << c.pagato;
        EXPECT_EQ(FatturaPagata(conto), c.pagata) << c.pagato;
    }
    // Summed over the client's invoices, 4.581,19 owed less the note's 49,56: 4.531,63.
    EXPECT_DOUBLE_EQ(DaIncassare(ContoFattura{4618.53, 37.34, 51.24, 0, 1.68}), 4531.63);

    // It adds up: two invoices' sums owe what the two owe, 1.579,12 + 195,33 = 1.774,45.
    EXPECT_DOUBLE_EQ(DaIncassare(ContoFattura{2613.01 + 408.43, 13.10, 33.89, 1000 + 200}), 1774.45);
}

// The labour a withholding falls on, worked by hand: an invoice's service lines, or its
// "Servizi" lump line while it is split; a credit note's credited service and lump lines.
TEST(Incassi, ManodoperaDellaFatturaEDellaNota)
{
    using R = std::vector<RigaLavoro>;
    const struct
    {
        const char* caso;
        R righe;
        double fattura, nota;
    } casi[] = {
        // 259,20 + 55,50; the article line is no labour.
        {"service lines", R{{1, 150, 87.00}, {2, 10.8, 259.20}, {2, 2, 55.50}}, 314.70, 314.70},
        // Split: the lump "Servizi" 300,00 is what the client is billed for labour.
        {"split", R{{3, 1, 500}, {4, 1, 300}, {2, 10.8, 259.20}}, 300.00, 559.20},
        // Lump lines left at quantity 0: not split, the service lines count.
        {"split switched off", R{{3, 0, 0}, {4, 0, 0}, {2, 10.8, 259.20}}, 259.20, 259.20},
        // Each line at the cent, as shown: 3 × 10,33 = 30,99, not 31,00.
        {"at the cent", R{{2, 1, 10.333}, {2, 1, 10.333}, {2, 1, 10.333}}, 30.99, 30.99},
        {"materials only", R{{1, 2, 40}}, 0, 0},
    };
    for (const auto& c : casi) {
        EXPECT_DOUBLE_EQ(ManodoperaFattura(c.righe), c.fattura) << c.caso;
        EXPECT_DOUBLE_EQ(ManodoperaNota(c.righe), c.nota) << c.caso;
    }
}

// A commission invoice's withholding on half its taxable amount, its Enasarco share and the net.
TEST(Incassi, RitenutaEnasarcoENettoDelleProvvigioni)
{
    const struct
    {
        double imponibile, totale, ritenuta, enasarco;
        double attesaRitenuta, attesoEnasarco, netto;
    } casi[] = {
        // 500,00 × 20 % = 100,00; 1.000,00 × 8,5 % = 85,00; 1.220,00 - 185,00 = 1.035,00.
        {1000.00, 1220.00, 20, 8.5, 100.00, 85.00, 1035.00},
        // 401,655 × 23 % = 92,38; 803,31 × 8,5 % = 68,28; 980,04 - 160,66 = 819,38.
        {803.31, 980.04, 23, 8.5, 92.38, 68.28, 819.38},
        // 166,665 × 20 % = 33,333: 33,33.
        {333.33, 406.66, 20, 0, 33.33, 0, 373.33},
        // No rates: the net is the total.
        {500.00, 610.00, 0, 0, 0, 0, 610.00},
        {500.00, 610.00, -4, -1, 0, 0, 610.00},
    };
    for (const auto& c : casi) {
        const double A = RitenutaProvvigioni(c.imponibile, c.ritenuta);
        const double N = EnasarcoProvvigioni(c.imponibile, c.enasarco);
        EXPECT_DOUBLE_EQ(A, c.attesaRitenuta) << c.imponibile;
        EXPECT_DOUBLE_EQ(N, c.attesoEnasarco) << c.imponibile;
        EXPECT_DOUBLE_EQ(NettoProvvigioni(c.totale, A, N), c.netto) << c.imponibile;
    }
}
