// The typed search of every list, and the one moment its window hears of the choice: the search is
// the whole text typed (Backspace takes a character off); case, accents, apostrophes and doubled
// blanks do not stop a match; the whole name wins over a longer one; a text that finds nothing is
// no entry, and the box says so; special entries and headings are never found. The window hears
// of what typing found when the clerk settles it (Tab, Enter, leaving the box), once; a text that
// finds nothing is settled by none of them; Esc puts back what the box had.
#include "ScriptedDesktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/RicercaLista.h"

#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

const QStringList kVoci = {" ***** Nuovo Cliente *****",
                           "Anna Verdi",
                           "Bonifico 30/60gg",
                           "Bonifico 30gg",
                           "Bonifico 60gg",
                           "Cliente prova 01",
                           "Cliente prova 23",
                           "Città Nuova",
                           "Edilizia Sant'Anna S.r.l.",
                           "Fatture  NON pagate",
                           "Società Edile Nicolò",
                           "Tipo pagamento",
                           // Newest first, as the purchase note lists its sites.
                           "Villa Rosa Nuova",
                           "Villa Rosa",
                           "Villa Bellucci"};

} // namespace

TEST(RicercaDigitata, TrovaCioCheLImpiegatoScriveAncheConUnaSvista)
{
    QComboBox lista;
    lista.addItems(kVoci);
    ui::SegnaVoceSpeciale(&lista, int(kVoci.indexOf("Tipo pagamento")));
    struct Caso
    {
        const char* digitato; // '\b' is Backspace
        const char* mostrato; // the entry the whole text finds; "" none
        bool bNessuna;        // the text typed at the end finds nothing
    };
    const Caso casi[] = {
        // Before, "Edilizia Santanna" chose Anna Verdi: "n" found nothing and started again.
        {"Edilizia Santanna", "Edilizia Sant'Anna S.r.l.", false},
        // Before, the space after a character that found nothing chose " ***** Nuovo Cliente *****".
        {"Societa Edile", "Società Edile Nicolò", false},
        {"SOCIETÀ EDILE NICOLO", "Società Edile Nicolò", false},
        {"citta", "Città Nuova", false},
        {"cliente prova 2", "Cliente prova 23", false},
        // A wrong letter finds nothing, however many letters before it found an entry.
        {"Bonifico 45gg", "", true},
        {"Cliente prova 03", "", true},
        {"Bonifico 30", "Bonifico 30/60gg", false},
        {"Bonifico 30g", "Bonifico 30gg", false},
        {"bonifico 6", "Bonifico 60gg", false},
        // The whole name before the longer one that comes first; the longer one by its next word.
        {"Villa Rosa", "Villa Rosa", false},
        {"Villa Rosa N", "Villa Rosa Nuova", false},
        {"villa  rosa   nuova", "Villa Rosa Nuova", false},
        {"Fatture NON", "Fatture  NON pagate", false},
        // Backspace takes the wrong letter off, and the search goes on from there.
        {"Villa Rosx\ba", "Villa Rosa", false},
        {"Villa Rosa Nx\b\b", "Villa Rosa Nuova", false},
        {"Villa Rosa Nx\b\b\b", "Villa Rosa", false},
        {"Anna\b\b\b\b", "", false},
        // Special entries and headings are never found by typing.
        {" ", "", true},
        {" *", "", true},
        {"Tipo", "", true},
        {"x", "", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        int scelta = -1;
        ui::RicercaDigitata ricerca;
        for (const QChar ch : QString::fromUtf8(c.digitato))
            scelta = ch == QLatin1Char('\b') ? ricerca.Indietro(&lista) : ricerca.Avanza(&lista, QString(ch));
        EXPECT_EQ(scelta < 0 ? QString() : ui::TestoMostrato(&lista, scelta), QString::fromUtf8(c.mostrato));
        EXPECT_EQ(ricerca.bNessuna, c.bNessuna);
    }
}

namespace {

// A window with a list whose choice the window acts on, and a line box after it.
class FinestraConLista : public CDialog
{
public:
    FinestraConLista()
    {
        QGridLayout* g = NewGrid();
        AddControl(g, 0, 0, 1061, CtrlKind::Static, QStringLiteral("Pagamento:"));
        lista = static_cast<QComboBox*>(AddControl(g, 0, 1, 1060, CtrlKind::ComboList));
        lista->addItems(kVoci);
        lista->setCurrentIndex(int(kVoci.indexOf("Villa Bellucci")));
        AddControl(g, 1, 1, 1017, CtrlKind::Edit);
        MapCommand(1060, CBN_SELCHANGE, [this] { scelte << lista->currentText(); });
    }
    QComboBox* lista = nullptr;
    QStringList scelte;
};

// The box entered with Shift+Tab from the line box after it, clicked first.
void Entra(FinestraConLista& d)
{
    QWidget* riga = d.GetDlgItem(1017);
    QTest::mouseClick(riga, Qt::LeftButton);
    QTest::keyClick(riga, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(d.lista->hasFocus());
}

bool Mostra(FinestraConLista& d)
{
    d.InitDialog();
    d.show();
    QApplication::setActiveWindow(&d);
    return QTest::qWaitForWindowActive(&d);
}

} // namespace

TEST(SceltaDigitata, LaFinestraSenteLaSceltaQuandoLImpiegatoLaConclude)
{
    struct Caso
    {
        const char* nome;
        const char* digitato;  // '\b' is Backspace
        Qt::Key tasto;         // what settles (or gives up) the choice
        const char* mostrato;  // shown while typing, before the key
        QStringList scelte;    // what the window heard, after the key
        const char* dopo;      // what the box shows after the key
    };
    const Caso casi[] = {
        {"Tab", "Villa Rosa N", Qt::Key_Tab, "Villa Rosa Nuova", {"Villa Rosa Nuova"}, "Villa Rosa Nuova"},
        {"Invio", "Villa Rosa", Qt::Key_Return, "Villa Rosa", {"Villa Rosa"}, "Villa Rosa"},
        {"F10", "Anna", Qt::Key_F10, "Anna Verdi", {"Anna Verdi"}, "Anna Verdi"},
        // Typed away and back to the entry the box had: nothing to hear.
        {"di nuovo la stessa", "Cx\b\b\bVilla Bellucci", Qt::Key_Tab, "Villa Bellucci", {}, "Villa Bellucci"},
        // Esc gives the typing up.
        {"Esc", "Anna", Qt::Key_Escape, "Anna Verdi", {}, "Villa Bellucci"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        FinestraConLista d;
        ASSERT_TRUE(Mostra(d));
        QComboBox* l = d.lista;
        Entra(d);
        for (const QChar ch : QString::fromUtf8(c.digitato)) {
            if (ch == QLatin1Char('\b'))
                QTest::keyClick(l, Qt::Key_Backspace);
            else
                QTest::keyClicks(l, QString(ch));
        }
        EXPECT_EQ(l->currentText(), QString::fromUtf8(c.mostrato));
        EXPECT_TRUE(d.scelte.isEmpty()) << qPrintable(d.scelte.join(" | "));
        QTest::keyClick(l, c.tasto);
        QApplication::processEvents();
        EXPECT_EQ(d.scelte, c.scelte);
        EXPECT_EQ(l->currentText(), QString::fromUtf8(c.dopo));
    }
}

// Before, "Bonifico 65" + a click elsewhere settled Bonifico 60gg, the entry "6" had found.
TEST(SceltaDigitata, UnTestoCheNonTrovaNullaNonSiConclude)
{
    ScriptedDesktop desk;
    FinestraConLista d;
    ASSERT_TRUE(Mostra(d));
    QComboBox* l = d.lista;
    Entra(d);
    QTest::keyClicks(l, QStringLiteral("Bonifico 6"));
    EXPECT_EQ(ui::TestoInVista(l), QStringLiteral("Bonifico 60gg"));
    EXPECT_FALSE(ui::RicercaSenzaEsito(l));
    QTest::keyClicks(l, QStringLiteral("5"));
    // The text as typed, in red, and no entry: the box keeps the one it had.
    EXPECT_EQ(ui::TestoInVista(l), QStringLiteral("Bonifico 65"));
    EXPECT_TRUE(ui::RicercaSenzaEsito(l));
    EXPECT_EQ(l->currentText(), QStringLiteral("Villa Bellucci"));
    const QString rifiuto =
        QStringLiteral("Nome \"Bonifico 65\" non trovato in \"Pagamento\".\nCorreggere il nome o sceglierlo dall'elenco.");
    // A click on the line box, Tab and Enter settle nothing: said each time, the focus and the
    // text kept.
    QWidget* riga = d.GetDlgItem(1017);
    QTest::mouseClick(riga, Qt::LeftButton);
    QApplication::processEvents();
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Return})
        QTest::keyClick(QApplication::focusWidget(), k);
    EXPECT_EQ(desk.boxTexts(), QStringList(3, rifiuto));
    EXPECT_TRUE(l->hasFocus());
    EXPECT_TRUE(d.scelte.isEmpty()) << qPrintable(d.scelte.join(" | "));
    EXPECT_EQ(ui::TestoInVista(l), QStringLiteral("Bonifico 65"));
    // Backspace back to an entry: the click settles it.
    QTest::keyClick(l, Qt::Key_Backspace);
    EXPECT_FALSE(ui::RicercaSenzaEsito(l));
    EXPECT_EQ(ui::TestoInVista(l), QStringLiteral("Bonifico 60gg"));
    QTest::mouseClick(riga, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(riga->hasFocus());
    EXPECT_EQ(d.scelte, QStringList{"Bonifico 60gg"});
    EXPECT_EQ(desk.boxes.size(), 3u);
    // Esc gives a text that finds nothing up, and only that: the entry settled before is back.
    Entra(d);
    QTest::keyClicks(l, QStringLiteral("Zanetti"));
    EXPECT_TRUE(ui::RicercaSenzaEsito(l));
    QTest::keyClick(l, Qt::Key_Escape);
    EXPECT_FALSE(ui::RicercaSenzaEsito(l));
    EXPECT_EQ(ui::TestoInVista(l), QStringLiteral("Bonifico 60gg"));
    QTest::keyClick(l, Qt::Key_Tab);
    EXPECT_TRUE(riga->hasFocus());
    EXPECT_EQ(d.scelte, QStringList{"Bonifico 60gg"});
    EXPECT_EQ(desk.boxes.size(), 3u);
}
