// How every drop-down list of the program opens and takes a click: under its box (above it only
// where the screen has no room below), never over it, so that no entry lies under the pointer
// that opened it; and only a release that follows a press inside the list chooses, so the release
// of the click that opened the list chooses nothing, however long the button was held. The open
// list takes keys and the click that closes it as the closed box would (see ListaAperta).
#pragma once

class QComboBox;

namespace ui {

// Gives the box's drop-down both rules; once per box (its drop-down is made now if it was not).
void TendinaSottoCasella(QComboBox* pCombo);
// The open list of a header list takes keys and the click that closes it as the closed box
// would; once per box. Not for the grid's cell lists, which keep their own keys.
void ListaApertaComeChiusa(QComboBox* pCombo);

} // namespace ui
