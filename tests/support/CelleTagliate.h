// The cells of a list that the style would cut with an ellipsis: a cell's text measured in the
// list's font against its column's width, less the grid line and the margins the style draws an
// item's text within.
#pragma once

#include "QS_Func/QS_ListCtrl.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QStyle>

#include <initializer_list>

// One line per cut cell of the columns given (every shown column when none is given), as
// "riga 3 Q.tà '1.500,0' 39 > 32"; empty when every text shows whole.
inline QStringList CelleTagliate(const QS_ListCtrl& l, std::initializer_list<int> colonne = {})
{
    QStringList out;
    const QFontMetricsF fm(l.font());
    const int margine = 2 * (l.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &l) + 1) + 1;
    QList<int> cols(colonne);
    if (cols.isEmpty())
        for (int c = 0; c < l.GetColumnCount(); ++c)
            cols << c;
    for (int c : cols) {
        const int w = l.GetColumnWidth(c);
        if (w <= 0) continue;
        for (int r = 0; r < l.GetItemCount(); ++r) {
            const QString t = l.GetItemText(r, c);
            if (fm.horizontalAdvance(t) > w - margine)
                out << QStringLiteral("riga %1 %2 '%3' %4 > %5")
                           .arg(r)
                           .arg(l.model()->headerData(c, Qt::Horizontal).toString(), t)
                           .arg(fm.horizontalAdvance(t))
                           .arg(w - margine);
        }
    }
    return out;
}
