// The money rules of a site's stock and accounts, and the due date of a payment type, each
// against hand-worked figures.
#include "app/ContiMagazzino.h"
#include "app/RegoleFatturazione.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Linea
{
    double q, prezzo, sconto;
};

TEST(ContiMagazzino, PrezzoMedioPesatoSulleQuantita)
{
    struct Caso
    {
        const char* cosa;
        std::vector<Linea> linee;
        double atteso;
    } casi[] = {
        // 100 * 10 + 1 * (20 - 50 %) = 1.010 for 101 pieces.
        {"pesato", {{100, 10, 0}, {1, 20, 50}}, 10.0},
        // 6 * 9 + 4 * 12 = 102 for 10 pieces.
        {"sconto su una riga", {{6, 10, 10}, {4, 12, 0}}, 10.2},
        {"una riga", {{3, 0.0437, 0}}, 0.0437},
        // A return line takes its pieces back at its price: 10 * 5 - 2 * 5 = 40 for 8.
        {"reso", {{10, 5, 0}, {-2, 5, 0}}, 5.0},
        // Nothing weighs: the plain average of the net prices.
        {"quantita nulle", {{0, 4, 0}, {0, 6, 0}}, 5.0},
        {"nessuna riga", {}, 0.0},
    };
    for (const Caso& c : casi) {
        PrezzoMedioCarico m;
        for (const Linea& l : c.linee)
            m.Aggiungi(l.q, l.prezzo, l.sconto);
        EXPECT_NEAR(m.Prezzo(), c.atteso, 1e-9) << c.cosa;
        EXPECT_EQ(m.Vuoto(), c.linee.empty()) << c.cosa;
    }
}

TEST(ContiMagazzino, PrezzoNettoEValore)
{
    EXPECT_DOUBLE_EQ(PrezzoNetto(10, 10), 9);
    EXPECT_DOUBLE_EQ(PrezzoNetto(20, 50), 10);
    EXPECT_DOUBLE_EQ(PrezzoNetto(0.0437, 0), 0.0437);
    struct Caso
    {
        double q, prezzo, valore;
    } casi[] = {
        {10000, 0.0437, 437.00}, // the price keeps its decimals
        {101, 10, 1010.00},
        {3, 0.3333, 1.00},       // 0,9999 to the cent
        {7, 0.125, 0.88},        // 0,875 rounds up
        {-2, 1.5, -3.00},
        {0, 12.5, 0},
    };
    for (const Caso& c : casi)
        EXPECT_DOUBLE_EQ(CostoRiga(c.prezzo, 0, c.q), c.valore) << c.q << " x " << c.prezzo;
}

} // namespace
