// What every edit box of a window shares, whatever its kind: the name the window shows for it,
// and the stop at the length its column holds, which says what it left out.
#pragma once

#include "platform/shell/Citazione.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The name of a box as the window shows it: the text of the label before it, less its ':' (in a
// grid, for a box with nothing before it on its row, the label above it that names no box beside
// it); for a box with no label, alone in a titled group, the group's title.
QString NomeCasella(const QWidget* pCasella);

// The box holds at most nMax characters. A character typed or a text pasted beyond the stop is
// refused with a message naming the box and saying what was left out. A longer text the program
// writes into it (a stored one) is shown whole and stays as it is: nothing is ever cut unseen.
// Called again after each write of the box, it takes the box's text as the stored one until the
// user changes the box.
void LimitaCasella(QLineEdit* pCasella, int nMax);

// Whether `testo`, read from the box, may be saved: it fits the stop, or it is the stored text
// the user has not changed.
bool TestoNelloStop(const QLineEdit* pCasella, const QString& testo, int nMax);

// The refusal of a changed text longer than the box's stop.
QString MessaggioTestoTroppoLungo(const QString& nomeCasella, int nMax, int nCaratteri);

// Pastes the clipboard into the box; what its stop leaves out is told in a message. The box takes
// one line: the line breaks of the text are dropped, and its invisible characters (NUL and the
// other control characters, direction overrides and marks, zero widths) are taken away and
// said, so that what is stored, printed and exported is what the box shows. A text dropped on the
// box and the X selection pasted by the middle button go the same way (LimitaCasella).
void IncollaNellaCasella(QLineEdit* pCasella);

// A text pasted where the box keeps the clerk's typing itself (a grid's list of codes or names):
// one line, its invisible characters taken away, as far as nSpazio characters of the stop nStop;
// what was left out or taken away is told, naming the box. Gives the part that goes in.
QString TestoIncollato(QWidget* pCasella, QString testo, qsizetype nSpazio, int nStop);

// The same stop for a multi-line box: a text typed, pasted (keys, its menu, the middle button) or
// dropped goes in up to the stop and what it leaves out is told, so that a huge text never
// reaches the box whole (laying out a line of millions of characters would hold the program for
// minutes).
void LimitaTesto(QPlainTextEdit* pCasella, int nMax);
void IncollaNelTesto(QPlainTextEdit* pCasella, const QString& testo);

// Every text box has a stop from the moment it is made: what a box shows whole, unless its field
// sets a lower one (DDV_MaxChars). A stop already set stays.
void StopDellaCasella(QWidget* pCasella);

// The quiet time after which the characters typed past a box's stop are told, in one box.
constexpr int kPausaDigitazioneMs = 400;

// Characters typed past the box's stop of nMax, refused: a beep now, and what a burst of typing
// left out is told in one box once the typing pauses (a box opened at the first of them would
// take the typist's next keys as its answer).
void DigitatoOltreLoStop(QWidget* pCasella, int nMax, const QString& escluso);

// The message of a text cut at the box's stop: what was left out (its first characters when
// long), and how much.
QString MessaggioTestoTagliato(const QString& nomeCasella, int nMax, const QString& escluso, bool bIncollato);

// The first click of a visit into a line box whose text the clerk has not changed since entering it
// (what the program proposed, filled or loaded, or what Tab selected) selects that text whole,
// whatever brought the focus there, so that what is typed replaces it; once the clerk has typed,
// a click places the caret. A message box or a list taking the focus for a while ends no visit.
// Watched once, however often called.
void SelezioneAlClic(QLineEdit* pCasella);
// After a refusal: the box's text selected now if the box has the focus, else when the focus
// comes back to it (the message took it); until the clerk types, a click selects it too.
void SelezionaDopoRifiuto(QLineEdit* pCasella);

// `testo` is what the program proposed or filled in the box (a document's number, the C.A.P. of
// the town): while the box still holds it, the mouse press that brings the focus in selects it,
// so that what is typed replaces it. For a line box and a multi-line box.
void SegnaProposto(QWidget* pCasella, const QString& testo);
