/*
 * Headings of columns that have been sorted by are painted here, the rest by Qt. SetSortArrow
 * enters the sort column in a set; paintSection looks each section up in it and hands the members
 * to DrawItem, which adds the arrow to the current sort column alone. The column and direction
 * setters repaint nothing, so they are called before SetSortArrow.
 */
#include "QS_ListCtrlHeader.h"

#include <QMouseEvent>
#include <QPainter>

QS_HeaderCtrl::QS_HeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(false);
    setHighlightSections(false);
    // Qt's own indicator stays off, since DrawItem draws the arrow.
    setSortIndicatorShown(false);
    setStretchLastSection(false);
    setSectionResizeMode(QHeaderView::Interactive);
    // Without this the style's minimum would keep a column from being narrowed to nothing.
    setMinimumSectionSize(0);
}

void QS_HeaderCtrl::SetSortArrow()
{
    if (m_nSortColumn >= 0) m_ownerDrawn.insert(m_nSortColumn);
    // The whole viewport, because the column sorted by before must lose its arrow too.
    viewport()->update();
}

void QS_HeaderCtrl::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!m_ownerDrawn.contains(logicalIndex)) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    DrawItem(painter, rect, logicalIndex, logicalIndex == m_nPressed);
}

void QS_HeaderCtrl::DrawItem(QPainter* painter, const QRect& rect, int nItem, bool bPressed) const
{
    // Edges as the item rectangle gives them: right and bottom exclusive.
    const int L = rect.left(), T = rect.top(), R = rect.right() + 1, B = rect.bottom() + 1;

    // The clip and pens set below must not reach the sections painted next.
    painter->save();
    painter->setClipRect(rect);
    painter->fillRect(rect, palette().button());
    // A divider on the right, so that neighbouring headings stay apart.
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(R - 1, T, R - 1, B - 1);
    painter->drawLine(L, B - 1, R - 1, B - 1);

    const QString text =
        model() ? model()->headerData(nItem, orientation(), Qt::DisplayRole).toString().left(255) : QString();
    const int align = model() ? model()->headerData(nItem, orientation(), Qt::TextAlignmentRole).toInt() : 0;
    int flags = Qt::TextSingleLine | Qt::AlignVCenter;
    if (align & Qt::AlignHCenter)
        flags |= Qt::AlignHCenter;
    else if (align & Qt::AlignRight)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;

    QRect rcText(QPoint(L, T), QPoint(R, B)); // exclusive corners, as above
    int left = L, top = T, right = R;
    if (bPressed) {
        left += 1;
        right += 1;
        top += 2;
    }
    // The margin is a quarter of the height. A sorted heading 100 wide and 20 high has off = 5:
    // its text runs from 5 to 80, and the arrow stands between about 83 and 95.
    const int off = (B - T) / 4;
    const bool bSorted = nItem == m_nSortColumn;
    if (bSorted) right -= 3 * off;
    left += off;
    right -= off;
    // A section too narrow for margins and arrow shows no text.
    if (left < right) {
        rcText = QRect(left, top, right - left, B - top);
        painter->setPen(palette().color(QPalette::ButtonText));
        painter->drawText(rcText, flags, fontMetrics().elidedText(text, Qt::ElideRight, rcText.width()));
    }

    if (bSorted) {
        const QPen penHighlight(palette().color(QPalette::Light), 1);
        const QPen penShadow(palette().color(QPalette::Dark), 1);
        // Ascending points up, descending down.
        if (m_bAscending) {
            painter->setPen(penHighlight);
            painter->drawLine(R - 2 * off, off, R - off, B - off - 1);
            painter->drawLine(R - off, B - off - 1, R - 3 * off - 2, B - off - 1);
            painter->setPen(penShadow);
            painter->drawLine(R - 3 * off - 1, B - off - 1, R - 2 * off, off - 1);
        } else {
            painter->setPen(penHighlight);
            painter->drawLine(R - off - 1, off, R - 2 * off - 1, B - off);
            painter->setPen(penShadow);
            painter->drawLine(R - 2 * off - 2, B - off, R - 3 * off - 1, off);
            painter->drawLine(R - 3 * off - 1, off, R - off - 1, off);
        }
    }
    painter->restore();
}

void QS_HeaderCtrl::mousePressEvent(QMouseEvent* event)
{
    // Set before the base handler, so a repaint it causes already finds the section pressed; past
    // the last section the index is -1, which matches none.
    if (event->button() == Qt::LeftButton) m_nPressed = logicalIndexAt(event->position().toPoint());
    QHeaderView::mousePressEvent(event);
}

void QS_HeaderCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    m_nPressed = -1;
    QHeaderView::mouseReleaseEvent(event);
}
