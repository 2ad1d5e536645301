// The header of QS_ListCtrl: remembers the sort column and direction and draws the sorted
// column's heading with a small three-dimensional arrow.
#pragma once

#include "platform/shell/WinTypes.h"

#include <QHeaderView>
#include <QSet>

class QS_HeaderCtrl : public QHeaderView
{
    Q_OBJECT

public:
    explicit QS_HeaderCtrl(QWidget* parent = nullptr);

    int GetSortColumn() const { return m_nSortColumn; }
    void SetSortColumn(int nCol) { m_nSortColumn = nCol; }
    BOOL IsSortAscending() const { return m_bAscending; }
    void SetSortAscending(BOOL b) { m_bAscending = b; }
    int GetItemCount() const { return count(); }

    // The sort column's heading becomes owner-drawn (and stays so) and is repainted.
    void SetSortArrow();
    bool IsOwnerDrawn(int nCol) const { return m_ownerDrawn.contains(nCol); }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DrawItem(QPainter* painter, const QRect& rect, int nItem, bool bPressed) const;

    int m_nSortColumn = -1;
    BOOL m_bAscending = TRUE;
    QSet<int> m_ownerDrawn;
    int m_nPressed = -1;
};
