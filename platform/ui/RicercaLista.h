// What typing does in a list, for every kind of list (drop-down list, editable list, cell list):
// - the search is the whole text typed since the box was entered; Backspace takes its last
//   character off;
// - it looks at the text each entry shows (a list of columns shows its first drawn column, not a
//   code kept out of sight), and case, accents, apostrophes and the number of blanks between
//   words do not stop a match: "Societa" finds "Società", "Santanna" finds "Sant'Anna";
// - it finds the entry whose whole name it is, else the first entry that begins with it;
// - a character that makes it match nothing leaves the box on the last entry it found, and the
//   box says so (a beep, its text in red) until the search matches again;
// - a list's special entries (those that begin with a blank, " ***** Nuovo Cliente *****",
//   "  *** NO FILTRO ***", and the headings a window marks) are never found by typing: only a
//   click or the arrows choose them.
// In a drop-down list what typing finds is shown at once, but the window hears of it once, when
// the clerk settles it: Tab, Enter, leaving the box, or a command of the window (OK, F10, print)
// that reads it. The arrows and a click in the open list are a choice of their own and settle at
// once, as before; Esc puts back the entry the box had before the typing.
// An editable list, whose line takes any text, shows and settles its search as ListaScrivibile.h
// says.
#pragma once

#include <QString>
#include <Qt>

class QComboBox;
class QKeyEvent;
class QWidget;

namespace ui {

// The roles a list's model may answer for an entry: the text the entry shows, when it is not its
// own text (a list of columns), and whether the entry is a heading of the list.
constexpr int kRuoloTestoMostrato = Qt::UserRole + 0x52;
constexpr int kRuoloVoceSpeciale = Qt::UserRole + 0x53;

// `nVoce` is a heading of the list: typing never finds it.
void SegnaVoceSpeciale(QComboBox* pCombo, int nVoce);

// A text as the search compares it: case folded, accents and apostrophes dropped, each run of
// blanks one blank.
QString FormaDiRicerca(const QString& testo);

// The text entry `nVoce` shows.
QString TestoMostrato(const QComboBox* pCombo, int nVoce);
// Whether typing may find entry `nVoce`.
bool VoceCercabile(const QComboBox* pCombo, int nVoce);

// The entry, from `nDa` on, that the search `cercato` finds: the first whose whole shown name it
// is, else the first whose shown text begins with it; -1 if none (and for an empty search).
int PrimaVoceCheIniziaCon(const QComboBox* pCombo, const QString& cercato, int nDa = 0);
// How many entries from `nDa` on show the name of entry `nVoce` (the search's form of it).
int VociDelloStessoNome(const QComboBox* pCombo, int nVoce, int nDa = 0);

// The search of a box: the text typed so far and whether it still finds an entry.
struct RicercaDigitata
{
    QString cercato;
    // What is typed finds no entry: the box keeps the last entry it found.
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
// The list is pressed with the mouse: its search starts again.
void RicercaDaCapo(QComboBox* pCombo);
// The focus enters (`bEntra`) or leaves the box for `motivo`. Leaving it settles its choice,
// unless the focus only went to its own open list, a message box or another window for a while.
void FuocoDellaScelta(QComboBox* pCombo, bool bEntra, Qt::FocusReason motivo);

// Settles the choice typing made in `pCombo` (in whichever list holds one when null): the window
// hears of it now, if it differs from the entry the box had before the typing.
void ConcludiSceltaDigitata(QComboBox* pCombo = nullptr);
// A key pressed in `pDestinatario`, before any window handles it: in the window of a list whose
// choice typing made, Enter, Tab, an F key or a command key settle that choice; Esc puts back the
// entry the box had before it. (A key for a message box on top of it settles nothing.)
void SceltaAlTasto(const QKeyEvent* event, const QWidget* pDestinatario);

} // namespace ui
