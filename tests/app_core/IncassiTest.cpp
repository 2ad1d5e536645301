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

    struct Pagata
    {
        double pagato, dovuto;
        bool attesa;
    };
    for (const Pagata& c : {Pagata{231.08, 231.08, true},   // paid at the net
                            Pagata{231.07, 231.08, false},  // one cent short
                            Pagata{239.80, 231.08, true},   // the gross is more than due
                            Pagata{0.1 + 0.2, 0.3, true},   // equal at the cent
                            Pagata{0, 0, false}})           // no money came in
        EXPECT_EQ(FatturaPagata(c.pagato, c.dovuto), c.attesa) << c.pagato << " " << c.dovuto;

    struct Resto
    {
        double a, b, atteso;
    };
    // Left to collect: due less paid, never below zero.
    for (const Resto& c : {Resto{100, 0, 100}, Resto{100, 30, 70}, Resto{100, 150, 0}, Resto{231.08, 0, 231.08}})
        EXPECT_DOUBLE_EQ(ResiduoDaIncassare(c.a, c.b), c.atteso) << c.a << " " << c.b;
    // Still creditable: the invoice's total less the other notes, never below zero.
    for (const Resto& c : {Resto{176, 0, 176}, Resto{176, 100, 76}, Resto{176, 176, 0}, Resto{176, 352, 0}})
        EXPECT_DOUBLE_EQ(CreditoDisponibile(c.a, c.b), c.atteso) << c.a << " " << c.b;
}
