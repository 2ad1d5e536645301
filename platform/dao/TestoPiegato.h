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
// the name's words kept apart: each run of blanks, dots and apostrophes between two letters is one
// break, " " when it holds a blank, "." when it holds only dots and apostrophes; the breaks
// before the first letter go, one after the last stays ("Rossi  Mario " is "rossi mario ",
// "D'Angelo" "d.angelo", "Ri.Ba. 60gg f.m." "ri.ba 60gg f.m."). The lists' search
// (platform/ui/RicercaLista.h) matches two names in this form.
QString NomePiegato(const QString& testo);
