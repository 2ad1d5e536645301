// What the clerk typed or pasted, quoted in a message: whole when short, else its first
// characters and "…". A message box lays its text out whole: a quote of a huge paste would hold
// the program for minutes and open a box taller than the screen.
#pragma once

#include <QString>

// The characters of a text that a message quotes; the rest is counted or left out.
constexpr int kCaratteriMostrati = 40;

inline QString TestoCitato(const QString& testo)
{
    if (testo.size() <= kCaratteriMostrati) return testo;
    // A letter written as two halves is never cut between them.
    const qsizetype n = testo.at(kCaratteriMostrati - 1).isHighSurrogate() ? kCaratteriMostrati - 1 : kCaratteriMostrati;
    return testo.left(n) + QStringLiteral("…");
}
