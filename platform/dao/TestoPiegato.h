// The form in which Like and the archives' text filters compare texts: case, accents and
// apostrophes aside ("Società" and "societa", "Sant'Anna" and "santanna" are one), every other
// character kept in its place, so that a wildcard, a figure or a blank means what it did.
#pragma once

#include <QString>

// `testo` in that form.
QString TestoPiegato(const QString& testo);

// Whether `testo` holds `cercato`, both in that form; an empty `cercato` is in every text.
bool ContienePiegato(const QString& testo, const QString& cercato);

// The form in which a list's search compares a typed name with its entries' names: as above, and
// blanks and dots aside too, wherever they are ("Rossi Mario " is "Rossi Mario", "Srl" is
// "S.r.l.", "D Angelo" and "Dangelo" are "D'Angelo", "riba 60" begins "Ri.Ba. 60gg f.m."). A
// name's letters and figures are all that tell two names apart.
QString NomePiegato(const QString& testo);
