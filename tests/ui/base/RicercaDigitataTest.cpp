// The typed search of every list, and the one moment its window hears of the choice: the search is
// the whole text typed (Backspace takes a character off); case, accents, blanks, dots and
// apostrophes do not stop a match; the whole name wins over a longer one; a text that finds nothing is
// no entry, and the box says so; special entries and headings are never found. The window hears
// of what typing found when the clerk settles it (Tab, Enter, leaving the box), once; a text that
// finds nothing is settled by none of them; Esc puts back what the box had.
#include "ScriptedDesktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListaScrivibile.h"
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
        {"Villa Rosa Nx\b", "Villa Rosa Nuova", false},
        // A blank left at the end is set aside: the whole name.
        {"Villa Rosa Nx\b\b", "Villa Rosa", false},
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

// Blanks at the ends or doubled, dots and apostrophes inside a word are set aside as case and
// accents are, in a list to choose from and in an editable list alike, and what the box shows is
// the entry it takes. Before, "Rossi Mario " found Rossi Mario Impianti S.r.l. (a blank at the end
// began the longer name), and "Srl", "riba 60", "D Angelo" and "Edilizia Sant Anna" found nothing.
// A typed blank ends a word: the entry's word ends there too, and a letter never runs on into the
// entry's next word. Before, every blank was set aside: "Cliente prova 1 " found Cliente prova 10,
// "Rossi Mar " Rossi Marco, "Rossi Marioi" Rossi Mario Impianti S.r.l., "tub-2 " TUB-20.
TEST(RicercaDigitata, BlanchiPuntiEApostrofiAParte)
{
    const QStringList voci = {"Bonifico 30gg f.m.", "Bonifico 30gg", "Cliente prova 01", "Cliente prova 10",
                              "D'Angelo", "Edilizia Sant'Anna", "Materiale edile", "Ri.Ba. 30gg f.m.",
                              "Ri.Ba. 60gg f.m.", "Rossi Marco", "Rossi Mario Impianti S.r.l.", "Rossi Mario",
                              "Spoleto", "TUB-20"};
    QComboBox lista;
    lista.addItems(voci);
    QComboBox scrivibile;
    scrivibile.setEditable(true);
    scrivibile.addItems(voci);
    ui::ListaScrivibile(&scrivibile);
    struct Caso
    {
        const char* digitato;
        const char* trovato; // "" none
        const char* vista;   // what the box shows: the typed text, then the rest of the entry
    };
    const Caso casi[] = {
        {"Rossi Mario ", "Rossi Mario", "Rossi Mario "},
        {"Rossi Mario  ", "Rossi Mario", "Rossi Mario  "},
        {" rossi mario", "Rossi Mario", " rossi mario"},
        {" Rossi  Marco", "Rossi Marco", " Rossi  Marco"},
        {"Rossi Mario I", "Rossi Mario Impianti S.r.l.", "Rossi Mario Impianti S.r.l."},
        // A blank typed last stands for the one the name has there.
        {"Rossi Mario Impianti ", "Rossi Mario Impianti S.r.l.", "Rossi Mario Impianti S.r.l."},
        {"Rossi Mario Impianti Srl", "Rossi Mario Impianti S.r.l.", "Rossi Mario Impianti Srl"},
        {"rossi mario impianti s.r.l", "Rossi Mario Impianti S.r.l.", "rossi mario impianti s.r.l"},
        {"Rossi Mario Impianti S r l ", "Rossi Mario Impianti S.r.l.", "Rossi Mario Impianti S r l "},
        {"Rossi Mario Impianti S.", "Rossi Mario Impianti S.r.l.", "Rossi Mario Impianti S.r.l."},
        {"Bonifico 30gg ", "Bonifico 30gg", "Bonifico 30gg "},
        {"bonifico 30gg f", "Bonifico 30gg f.m.", "bonifico 30gg f.m."},
        {"Bonifico 30gg fm", "Bonifico 30gg f.m.", "Bonifico 30gg fm"},
        {"riba 60", "Ri.Ba. 60gg f.m.", "riba 60gg f.m."},
        {"Ri.Ba", "Ri.Ba. 30gg f.m.", "Ri.Ba. 30gg f.m."},
        {"Ri ", "Ri.Ba. 30gg f.m.", "Ri Ba. 30gg f.m."},
        {"D Angelo", "D'Angelo", "D Angelo"},
        {"Dangelo", "D'Angelo", "Dangelo"},
        {"D'Angelo ", "D'Angelo", "D'Angelo "},
        {"D'", "D'Angelo", "D'Angelo"},
        {"d ", "D'Angelo", "d Angelo"},
        {"Edilizia Sant Anna", "Edilizia Sant'Anna", "Edilizia Sant Anna"},
        {"Spoleto ", "Spoleto", "Spoleto "},
        // A word begun is found by its beginning, as long as no blank follows it.
        {"Cliente prova 1", "Cliente prova 10", "Cliente prova 10"},
        {"Rossi Mar", "Rossi Marco", "Rossi Marco"},
        {"tub-2", "TUB-20", "tub-20"},
        {"materiale e", "Materiale edile", "materiale edile"},
        // What differs in a letter or a figure is another name.
        {"Rossi Maria", "", "Rossi Maria"},
        {"riba 6x", "", "riba 6x"},
        {"Bonifico 30gg x", "", "Bonifico 30gg x"},
        {" ", "", " "},
        // A typed blank ends a word: the entry's word must end there too.
        {"Cliente prova 1 ", "", "Cliente prova 1 "},
        {"Cliente prova 1  ", "", "Cliente prova 1  "},
        {"Rossi Mar ", "", "Rossi Mar "},
        {"tub-2 ", "", "tub-2 "},
        {"materiale e ", "", "materiale e "},
        {"Bonifico 30g ", "", "Bonifico 30g "},
        // A letter never runs on past the end of the entry's word into its next word.
        {"Rossi Marioi", "", "Rossi Marioi"},
        {"RossiMario", "", "RossiMario"},
        {"Rossi Mario ImpiantiS", "", "Rossi Mario ImpiantiS"},
        {"Clienteprova 01", "", "Clienteprova 01"},
    };
    for (const Caso& c : casi) {
        const QString digitato = QString::fromUtf8(c.digitato);
        SCOPED_TRACE(c.digitato);
        ui::RicercaDigitata ricerca;
        int n = -1;
        for (const QChar ch : digitato)
            n = ricerca.Avanza(&lista, QString(ch));
        EXPECT_EQ(n < 0 ? QString() : lista.itemText(n), QString::fromUtf8(c.trovato));
        EXPECT_EQ(ricerca.bNessuna, !*c.trovato);
        EXPECT_EQ(n < 0 ? digitato : digitato + ui::RestoDelNome(lista.itemText(n), digitato),
                  QString::fromUtf8(c.vista));
        EXPECT_EQ(ui::TestoCompletato(&scrivibile, digitato), QString::fromUtf8(c.vista));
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

// Before, every list called the text it refused a name: 'Nome "1" non trovato in "Fattura".' for
// the list of an invoice's numbers. Now the word is what the list's entries are.
TEST(SceltaDigitata, IlRifiutoDiceCosaMostraLaLista)
{
    struct Caso
    {
        QStringList voci;
        const char* digitato;
        const char* cosa;
    };
    const Caso casi[] = {
        {{"  *** NO FILTRO ***", "0001", "0002/25", "12"}, "9", "numero"},
        {{"PIA-30", "TUB-20", "0003"}, "PIA-4", "codice"},
        {{"0001", "Rossi Mario"}, "Rossi Maria", "nome"},
        {{"Bonifico 30gg", "Ri.Ba. 60gg f.m."}, "Bonifico 45", "nome"},
        {{}, "Rossi", "nome"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        ScriptedDesktop desk;
        FinestraConLista d;
        d.lista->clear();
        d.lista->addItems(c.voci);
        ASSERT_TRUE(Mostra(d));
        Entra(d);
        QTest::keyClicks(d.lista, QString::fromUtf8(c.digitato));
        QTest::keyClick(d.lista, Qt::Key_Tab);
        const QString cosa = QString::fromUtf8(c.cosa);
        EXPECT_EQ(desk.boxTexts(), QStringList{QStringLiteral("%1 \"%2\" non trovato in \"Pagamento\".\nCorreggere il %3 "
                                                              "o sceglierlo dall'elenco.")
                                                   .arg(cosa.left(1).toUpper() + cosa.mid(1),
                                                        QString::fromUtf8(c.digitato), cosa)});
    }
}

// Before, each arrow in the closed list was a choice the window heard at once (a question per
// step where the choice asks one). Now the arrows move the choice in sight, as typing does, and the
// window hears of it once, when the clerk settles it; Esc puts back the entry the box had.
TEST(SceltaDigitata, LeFrecceSpostanoLaSceltaInVista)
{
    struct Caso
    {
        const char* nome;
        std::vector<Qt::Key> frecce;
        Qt::Key tasto;
        const char* mostrato; // after the arrows
        QStringList scelte;   // what the window heard, after the key
        const char* dopo;
    };
    // The box holds Villa Bellucci, the last entry but none of kVoci.
    const Caso casi[] = {
        {"Tab", {Qt::Key_Up, Qt::Key_Up}, Qt::Key_Tab, "Villa Rosa Nuova", {"Villa Rosa Nuova"}, "Villa Rosa Nuova"},
        {"Invio", {Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_Down}, Qt::Key_Return, "Villa Rosa", {"Villa Rosa"}, "Villa Rosa"},
        {"Home", {Qt::Key_Home}, Qt::Key_Tab, " ***** Nuovo Cliente *****", {" ***** Nuovo Cliente *****"},
         " ***** Nuovo Cliente *****"},
        {"back where it was", {Qt::Key_Up, Qt::Key_End}, Qt::Key_Tab, "Villa Bellucci", {}, "Villa Bellucci"},
        {"Esc", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, Qt::Key_Escape, "Tipo pagamento", {}, "Villa Bellucci"},
        // A text that found nothing goes: the arrows move on from the entry the box kept.
        {"after a text that found nothing", {}, Qt::Key_Tab, "Villa Rosa", {"Villa Rosa"}, "Villa Rosa"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        FinestraConLista d;
        ASSERT_TRUE(Mostra(d));
        QComboBox* l = d.lista;
        Entra(d);
        if (c.frecce.empty()) {
            QTest::keyClicks(l, QStringLiteral("Zanetti"));
            EXPECT_TRUE(ui::RicercaSenzaEsito(l));
            QTest::keyClick(l, Qt::Key_Up);
            EXPECT_FALSE(ui::RicercaSenzaEsito(l));
            EXPECT_EQ(ui::TestoInVista(l), QStringLiteral("Villa Rosa"));
        }
        for (const Qt::Key k : c.frecce)
            QTest::keyClick(l, k);
        EXPECT_EQ(l->currentText(), QString::fromUtf8(c.mostrato));
        EXPECT_TRUE(d.scelte.isEmpty()) << qPrintable(d.scelte.join(" | "));
        QTest::keyClick(l, c.tasto);
        QApplication::processEvents();
        EXPECT_EQ(d.scelte, c.scelte);
        EXPECT_EQ(l->currentText(), QString::fromUtf8(c.dopo));
    }
}
