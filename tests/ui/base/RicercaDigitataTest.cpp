// The typed search of a list to choose from: what is typed, spaces and accents included, chooses
// the first entry that begins with it; a character that finds nothing starts the search again
// from itself; the same letter again steps through the entries that begin with it.
#include "platform/ui/PoliticaCasella.h"

#include <QComboBox>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

TEST(RicercaDigitata, SceglieLaPrimaVoceCheIniziaConIlDigitato)
{
    QComboBox lista;
    lista.addItems({"Alfa", "Cliente prova 01", "Cliente prova 02", "Cliente prova 23", "Città Nuova", "Rosa Srl",
                    "Rossi Forniture", "Villa Bellucci", "Villa Rosa"});
    struct Caso
    {
        const char* nome;
        std::vector<const char*> digitati; // each a search of its own, one character at a time
        int scelta;                        // the entry chosen at the end; -1 none
    };
    const Caso casi[] = {
        {"una lettera", {"c"}, 1},
        {"le parole dopo lo spazio", {"cliente prova 2"}, 3},
        {"la seconda parola", {"Villa R"}, 8},
        {"l'accento", {"Città"}, 4},
        {"la stessa lettera di nuovo", {"rr"}, 6},
        {"la stessa lettera, in giro", {"rrr"}, 5},
        {"un carattere che non trova riparte da sé", {"Cliente prova 01a"}, 0},
        {"nulla da trovare", {"x"}, -1},
        {"ricerca nuova dopo un'altra", {"Rosa", "Villa B"}, 7},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        int scelta = -1;
        for (const char* digitato : c.digitati) {
            ui::RicercaDigitata ricerca;
            for (const QChar ch : QString::fromUtf8(digitato)) {
                const int n = ricerca.Avanza(&lista, scelta, QString(ch));
                if (n >= 0) scelta = n;
            }
        }
        EXPECT_EQ(scelta, c.scelta);
    }
}
