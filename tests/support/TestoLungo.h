#pragma once

#include <QString>

// Words that differ (`radice`0 `radice`1 ...) up to `lunghezza` characters.
inline QString Lungo(const QString& radice, int lunghezza = 30000)
{
    QString s;
    s.reserve(lunghezza + 16);
    for (int i = 0; s.size() < lunghezza; ++i)
        s += radice + QString::number(i) + QLatin1Char(' ');
    s.truncate(lunghezza);
    return s;
}
