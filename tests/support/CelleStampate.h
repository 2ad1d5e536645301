// The table cells a print drew, walked by their column's kind: a figure prints whole on one
// line, a code's pieces join to the code and each one holding a separator ends after one.
#pragma once

#include "QS_Func/QS_Stampa.h"

#include <QStringList>

#include <algorithm>

namespace celle {

inline bool Separatore(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('_');
}

// One readable line per fault; empty when every cell is right.
inline QStringList Difetti(const QList<QS_Stampa::DrawnCell>& celle)
{
    QStringList out;
    for (const QS_Stampa::DrawnCell& c : celle) {
        if (c.kind == QS_Stampa::ColumnKind::Figure && c.lines != QStringList{c.text})
            out << QStringLiteral("figure '%1' printed as '%2'").arg(c.text, c.lines.join(QStringLiteral("' / '")));
        if (c.kind != QS_Stampa::ColumnKind::Code) continue;
        if (c.lines.join(QString()) != c.text)
            out << QStringLiteral("code '%1' printed as '%2'").arg(c.text, c.lines.join(QStringLiteral("' / '")));
        for (int i = 0; i + 1 < c.lines.size(); ++i) {
            const QString& p = c.lines.at(i);
            if (std::any_of(p.begin(), p.end(), Separatore) && !Separatore(p.back()))
                out << QStringLiteral("code '%1' broken after '%2'").arg(c.text, p);
        }
    }
    return out;
}

// The cells of that kind holding a text.
inline int Quante(const QList<QS_Stampa::DrawnCell>& celle, QS_Stampa::ColumnKind kind)
{
    int n = 0;
    for (const QS_Stampa::DrawnCell& c : celle)
        n += c.kind == kind && !c.text.trimmed().isEmpty() ? 1 : 0;
    return n;
}

} // namespace celle
