// A stored text written into a box comes back whole, as it was written, while the user has not
// changed the box: a box may keep line breaks its own way, and a text beyond any box's reach is
// shown by its first part only. Reading such a box untouched gives the stored text, so that a
// record saved untouched stores what it loaded.
#pragma once

#include <QString>

#include <optional>

class QWidget;

// The longest text a box shows whole. A longer one shows its first part and says so, at once,
// and the box stays read-only while it shows it: the whole text is kept as it was.
constexpr int kCaratteriInCasella = 30000;

namespace testointero {

// What a box shows of `testo`: the text itself, or its first part and a line that says how much
// of it is shown (*pTagliato true). bUnaRiga: a one-line box.
QString Mostrato(const QString& testo, bool bUnaRiga, bool* pTagliato);

// After the program wrote `testo` into `casella`, which now holds `letto` (its own text) and
// gives back `reso` when read: when `reso` is not `testo` (or the text was cut), the box
// remembers `testo` for as long as it holds `letto`.
void Ricorda(QWidget* casella, const QString& testo, const QString& letto, const QString& reso, bool bTagliato);

// The stored text the box was given, when it still holds what the program wrote (`letto` is its
// own text now); none otherwise.
std::optional<QString> Intero(const QWidget* casella, const QString& letto);

// True when `valore` is the text the program wrote into the box and the user has not changed
// the box since: a stored text, never the user's, which a length check lets through.
bool Intatto(const QWidget* casella, const QString& valore);

} // namespace testointero
