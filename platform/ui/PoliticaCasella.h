// How each kind of box answers the hand, given once where the box is made (the dialog wires
// every control it places through PoliticaCasella; the QS_ controls call it themselves), so that
// no window sets any of it:
// - a list, date or number box changes by the wheel only while it has the focus the clerk gave
//   it (a click, a key, Tab); over it otherwise the wheel goes to what it is in (a window that
//   scrolls, or nothing); in a list to choose from a notch moves the choice in sight as the arrows
//   do, heard by the window when the clerk settles it (RicercaLista.h);
// - in a list to choose from (not editable), what is typed, spaces included, is searched as
//   platform/ui/RicercaLista.h says: the entry found is shown, and the window hears of it once
//   the clerk settles it; a space never opens the list;
// - in an editable list the first click of a visit selects the text still as it was on entry,
//   as in a line box; what is typed is searched the same way, the entry found completing the
//   line, and settled as platform/ui/ListaScrivibile.h says;
// - every drop-down list opens under its box, and takes keys and the click that closes it as
//   the closed box would (platform/ui/Tendina.h).
#pragma once

#include <Qt>

class QComboBox;
class QLineEdit;
class QWidget;

namespace ui {

// The policy of `pCasella`'s kind; once per box, however often called. A list made editable
// after this call gets the editable list's part when the clerk first turns to it.
void PoliticaCasella(QWidget* pCasella);

// The wheel changes the box only while it has the focus, and only once the clerk entered it in
// this visit (a click, a key, Tab).
void RotellaSoloColFuoco(QWidget* pCasella);

// The program, not the clerk, sends the focus to a box (`r` as the box is to take it: Tab selects
// a line's text): no visit of the clerk's for the wheel.
void FuocoDalProgramma(QWidget* pCasella, Qt::FocusReason r = Qt::TabFocusReason);

// The line of an editable list, or the box itself for a line box: what a refusal selects.
QLineEdit* RigaDellaCasella(QWidget* pCasella);

// The program sends the focus back to a line: its text selected. When the clerk was leaving it
// (what he left was refused, a proposal put back), that leaving, reaching the box afterwards, is
// void: the selection stays, and a click selects the text until the clerk types.
void TornaAllaCasella(QLineEdit* pCasella);


} // namespace ui
