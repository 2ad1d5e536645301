// What typing does in an editable list (a list whose line takes any text: a town, a unit, a
// group, a commissioner), set once for the kind (PoliticaCasella), so that no window sets it:
// - what is typed is searched as in every list (RicercaLista.h: case, accents, blanks, dots and
//   apostrophes aside, the whole name before a longer one, headings never found), and
//   the entry found is shown in the line as typed with the rest of its name selected after it
//   (Qt's inline completion). Backspace after a typed letter shows the entry the shorter text
//   finds; Backspace over the selected rest takes it away;
// - the clerk settles the line as he leaves it: Tab, Enter, an F key, a command, a click
//   elsewhere. A line that reads as an entry's whole name (as typed, or completed) takes that
//   entry in its own spelling ("kg" is "KG", "Spoleto " is "Spoleto"); any other text stays as
//   typed, as these lists allow, without the blanks at its ends.
//   Where a command (OK, F10, "Chiudi e SALVA", print, a press on a button of the window) settles
//   it and that changes other boxes or asks something, the command stops there with the change
//   in sight, as in every list (RicercaLista.h); Tab and Enter settle it in sight;
// - the window hears of the settled text once (CBN_SELCHANGE), when it differs from what the box
//   held before the typing: the entry (the list's current entry), or a text no entry holds (no
//   current entry), so that the boxes a previous choice filled follow the entry or are emptied
//   (`TestoPrimaDellaScelta` gives what the box held before);
// - Esc gives the typing up, and only that: the line shows what it held before it; the next Esc
//   is the window's.
// Leaving a box the clerk did not type in tells the window nothing.
#pragma once

#include <QString>
#include <Qt>

class QComboBox;
class QKeyEvent;
class QWidget;

namespace ui {

// The kind's rules on `pCombo`, once; its completion put back if something took it away.
void ListaScrivibile(QComboBox* pCombo);

// Settles what was typed into `pCombo`, or into whichever editable list holds typing when null.
// A list that is not editable, or holds no typing, is left alone. False when the settle is a
// command's (`bComando`: OK, F10, "Chiudi e SALVA", print) and the window, hearing of it, changed
// another box or asked something: the command stops there, the change in sight.
bool ConcludiListaScrivibile(QComboBox* pCombo = nullptr, bool bComando = false);

// A key pressed in `pDestinatario`, before any window handles it: in the window of an editable
// list holding typing, Enter and Tab settle it and move on, an F key or a command key settle it
// as a command, Esc gives it up. True when the key is used up: Esc that gave typing up, a command
// key whose settle changed other boxes or asked something.
bool ListaScrivibileAlTasto(const QKeyEvent* event, const QWidget* pDestinatario);

// The focus leaves (`bEntra` false) `pCombo` for `motivo`: what was typed is settled, unless the
// focus only went to its own open list, a message box or another window for a while.
void FuocoListaScrivibile(QComboBox* pCombo, bool bEntra, Qt::FocusReason motivo);

// Whether an editable list of `pFinestra` holds typing not settled that reads otherwise than what
// the box held: a change the window has not heard of yet.
bool ListaScrivibileInCorso(const QWidget* pFinestra);

// Inside the window's handler of a settled text: what the box held before it. Empty elsewhere.
QString TestoPrimaDellaScelta(const QComboBox* pCombo);

// The text the line shows for `digitato` typed at its end: as typed, followed by the rest of the
// name of the entry the search finds (none: `digitato` itself).
QString TestoCompletato(const QComboBox* pCombo, const QString& digitato);

} // namespace ui
