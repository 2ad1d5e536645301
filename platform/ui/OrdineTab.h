// The Tab order of a window, one rule for every window that holds a box: Tab goes through the
// boxes in reading order (the order of the window's layouts: rows top to bottom, each row left to
// right, the boxes of a group together), then through the buttons that stand by themselves (a
// toolbar) left to right, and OK and Annulla come last. A button that sits beside a box ("Nuova"
// by a list, "..." by the client, "<< Salda" by the amount) is out of Tab, so that Tab goes from
// box to box and the space typed after it never presses it: the mouse and its own key (Alt with
// its letter) still do.
#pragma once

#include <vector>

class QWidget;

namespace ui {

// Sets the order of `finestra`'s focus chain by the rule above; `idOK` and `idAnnulla` are the
// ids of the buttons that come last. Returns the window's boxes and buttons in the order set
// (empty, and nothing changed, for a window with no box: a question of buttons alone).
std::vector<QWidget*> OrdinaTab(QWidget* finestra, int idOK, int idAnnulla);

// Whether `b` is a push button beside a box of its window, in the same row of its layout with
// nothing but buttons and fixed spaces between them.
bool PulsanteAccantoAUnaCasella(const QWidget* b);

} // namespace ui
