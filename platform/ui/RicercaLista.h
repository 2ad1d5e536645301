// What typing does in a list, for every kind of list (drop-down list, editable list, cell list):
// - the search is the whole text typed since the box was entered; Backspace takes its last
//   character off;
// - it looks at the text each entry shows (a list of columns shows its first drawn column, not a
//   code kept out of sight), and case, accents, dots and apostrophes inside a word, and blanks at
//   the ends or doubled do not stop a match: "Societa" finds "Società", "Santanna" and "Sant Anna"
//   find "Sant'Anna", "Srl" finds "S.r.l.", "riba 60" finds "Ri.Ba. 60gg f.m.";
// - a typed blank ends a word: the entry's word must end there too (at a blank, a dot, an
//   apostrophe or the entry's end), and a typed letter never runs on past the end of the entry's
//   word into its next one: "Cliente prova 1 " finds neither "Cliente prova 01" nor "Cliente prova
//   10", "Rossi Marioi" not "Rossi Mario Impianti S.r.l.", "RossiMario" not "Rossi Mario";
// - it finds the entry whose whole name it is, else the first entry that begins with it: "Rossi
//   Mario " is Rossi Mario, not Rossi Mario Impianti S.r.l.;
// - a list to choose from settles only on an entry so found: a text that finds none is no entry,
//   and the box says so (a beep, the typed text in red) until Backspace brings it back to one (an
//   editable list keeps such a text as typed, as its line allows);
// - a list's special entries (those that begin with a blank, " ***** Nuovo Cliente *****",
//   "  *** NO FILTRO ***", and the headings a window marks) are never found by typing: only a
//   click or the arrows choose them.
// In a drop-down list the closed box shows the text as typed, the rest of the entry it finds
// selected after it, and the window hears of the entry once, when the clerk settles it: Tab,
// Enter, an F key, leaving the box, or a command of the window (OK, F10, print) that reads it. A
// typed text that finds no entry is settled by none of them: a message names the box and quotes
// the text (called a number, a code or a name, as the list's entries are: CosaMostraLaLista),
// the focus stays in the box with the text, and the key or the click does nothing.
// Where a command settles an entry and that changes other boxes or asks something, the command
// stops there, so that the clerk sees what changed before the next one. In the closed box the
// arrows (Up, Down, Page Up, Page Down, Home, End) move the choice in sight as typing does, to be
// settled the same way, and so does a notch of the wheel over the closed box that has the focus
// (one step up or down; over a box without it the wheel does nothing, PoliticaCasella.h); the
// arrows and a click in the open list are a choice of their own and settle at once. Esc with
// typing, arrows or the wheel pending only gives them up and puts back the entry the box had
// before.
// An editable list, whose line takes any text, shows and settles its search as ListaScrivibile.h
// says.
#pragma once

#include <QString>
#include <Qt>

#include <functional>

class QComboBox;
class QKeyEvent;
class QWheelEvent;
class QWidget;

namespace ui {

// The roles a list's model may answer for an entry: the text the entry shows, when it is not its
// own text (a list of columns), and whether the entry is a heading of the list.
constexpr int kRuoloTestoMostrato = Qt::UserRole + 0x52;
constexpr int kRuoloVoceSpeciale = Qt::UserRole + 0x53;

// `nVoce` is a heading of the list: typing never finds it.
void SegnaVoceSpeciale(QComboBox* pCombo, int nVoce);

// A text as the search compares it: case folded, accents dropped, its words parted by one break
// each (NomePiegato).
QString FormaDiRicerca(const QString& testo);
// How a search meets a name, both in the search's form: not at all, at the name's beginning, or
// as the whole name (what is left of the name is no letter).
enum class Confronto { Diverso, Inizio, Intero };
Confronto ConfrontaNome(const QString& formaVoce, const QString& formaCercata);
// The letters of a name in the search's form, its breaks left out: what any name a search finds
// begins with (a quick first sifting).
QString LettereDelNome(const QString& forma);
// What `voce`, an entry the search `digitato` found, shows after the typed text: the rest of its
// name, past what the typed text covers of its beginning (and past the blanks, dots and
// apostrophes there when the typed text ends in one). Empty when the search does not find `voce`.
QString RestoDelNome(const QString& voce, const QString& digitato);

// The text entry `nVoce` shows.
QString TestoMostrato(const QComboBox* pCombo, int nVoce);
// Whether typing may find entry `nVoce`.
bool VoceCercabile(const QComboBox* pCombo, int nVoce);

// What the list's entries are, the word of a message about a text typed into it: "numero" for a
// list of numbers (an invoice's), "codice" for a list of codes, else "nome". Read from the
// entries typing may find, so that every list says it of itself.
QString CosaMostraLaLista(const QComboBox* pCombo);

// The entry, from `nDa` on, that the search `cercato` finds: the first whose whole shown name it
// is, else the first whose shown text begins with it; -1 if none (and for an empty search).
int PrimaVoceCheIniziaCon(const QComboBox* pCombo, const QString& cercato, int nDa = 0);
// How many entries from `nDa` on show the name of entry `nVoce` (each the whole name of the other
// in the search's form).
int VociDelloStessoNome(const QComboBox* pCombo, int nVoce, int nDa = 0);

// The search of a box: the text typed so far and whether it still finds an entry.
struct RicercaDigitata
{
    QString cercato;
    // What is typed finds no entry.
    bool bNessuna = false;
    // After the character `ch`: the entry found, -1 when none (see bNessuna).
    int Avanza(const QComboBox* pCombo, const QString& ch, int nDa = 0);
    // After Backspace: the entry the shorter text finds, -1 when none or when nothing is left.
    int Indietro(const QComboBox* pCombo, int nDa = 0);
    void Azzera()
    {
        cercato.clear();
        bNessuna = false;
    }
};

// A box whose search matches nothing shows it: a beep now (unless `bSuona` is false), its text in
// red until `bNessuna` is false again.
void SegnalaRicerca(QWidget* pCasella, bool bNessuna, bool bSuona = true);
// Whether the box shows its search matching nothing.
bool RicercaSenzaEsito(const QWidget* pCasella);

// The typed search and the settled choice of a drop-down list (not editable), once per box.
void SceltaDigitata(QComboBox* pCombo);
// A key that reaches the box, before the box handles it: true when the search took it (a
// character, Backspace).
bool TastoDellaScelta(QComboBox* pCombo, QKeyEvent* event);
// A notch of the wheel that reaches the closed box (it has the focus the clerk gave it): the
// choice in sight moves as Up or Down moves it. True when the search took it.
bool RotellaDellaScelta(QComboBox* pCombo, const QWheelEvent* event);
// The list is pressed with the mouse: its search starts again (a text that found nothing is
// given up).
void RicercaDaCapo(QComboBox* pCombo);
// The focus enters (`bEntra`) or leaves the box for `motivo`. Leaving it settles its choice,
// unless the focus only went to its own open list, a message box or another window for a while.
// False when the leaving is refused (the typed text finds no entry): the focus is back in the
// box, and whoever watches the leaving ignores it.
bool FuocoDellaScelta(QComboBox* pCombo, bool bEntra, Qt::FocusReason motivo);

// Whether a key settles a list's typing: the moves on (Enter, Tab), the F keys but F4 (which
// opens the list), Print Screen, Alt with a key (a button's letter) but Alt+arrows (which open the
// list), and the commands with Ctrl; in an editable list's line (`bRigaScrivibile`) only Ctrl+Up
// and Ctrl+Down of those, since Ctrl with a letter edits the line.
bool TastoCheConcludeLista(const QKeyEvent* event, bool bRigaScrivibile);
// What a key does to a list's typing: Esc gives it up; Tab and Enter settle it and move on, the
// changes in sight; any other key that settles it is a command of the window.
enum class TastoLista { Nessuno, Annulla, Sposta, Comando };
TastoLista TastoDellaLista(const QKeyEvent* event, bool bRigaScrivibile);

// Settles the choice typing made in `pCombo` (in whichever list holds one when null): the window
// hears of it now, if it differs from the entry the box had before the typing. False when what
// settles it must not go on: the typed text finds no entry (refused, as above), or, for a command
// (`bComando`), hearing of the entry changed another box of the window or asked something.
bool ConcludiSceltaDigitata(QComboBox* pCombo = nullptr, bool bComando = true);
// Runs `concludi`, the settle of box `pCasella` inside a command (OK, F10, "Chiudi e SALVA", print):
// false when that changed another box of the box's window, showed a message box or opened a
// window, so that the command stops with the change in sight.
bool ConclusaSenzaEffetti(QWidget* pCasella, const std::function<void()>& concludi);
// Whether a list of `pFinestra` (an editable one too) holds typing not settled that finds another
// entry than the one the box had, or none: a change the window has not heard of yet.
bool SceltaInCorso(const QWidget* pFinestra);
// What the closed box shows: while the clerk types, the typed text and the rest of the entry it
// finds; else the entry's shown text.
QString TestoInVista(const QComboBox* pCombo);
// A key pressed in `pDestinatario`, before any window handles it: in the window of a list whose
// choice typing made, Enter, Tab, an F key or a command key settle that choice; Esc gives the
// typing up. True when the key is used up: Esc that gave typing up, a key that settles nothing
// because the text finds no entry, a command key whose settle changed other boxes. (A key for a
// message box on top of it settles nothing.)
bool SceltaAlTasto(const QKeyEvent* event, const QWidget* pDestinatario);

} // namespace ui
