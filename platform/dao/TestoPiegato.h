// The form in which Like and the archives' text filters compare texts: case, accents and
// apostrophes aside ("Società" and "societa", "Sant'Anna" and "santanna" are one), every other
// character kept in its place, so that a wildcard, a figure or a blank means what it did.
#pragma once

#include <QString>

// `testo` in that form.
QString TestoPiegato(const QString& testo);

// Whether `testo` holds `cercato`, both in that form; an empty `cercato` is in every text.
bool ContienePiegato(const QString& testo, const QString& cercato);
