// The item model behind QS_ListCtrl: one text store per row, the column headings and
// alignments, and the colours each cell is drawn in. The list does all the writing; the model
// only answers the view.
#pragma once

#include "QS_ListCtrlSort.h"
#include "platform/shell/WinTypes.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QS_ListCtrl;

// The text store of one row: the texts as last set through the list, a user value and a
// palette index per cell for the background and for the text.
struct QS_ListRowData
{
    QS_ListRowData(int nColumns, const QString& firstText);

    std::vector<QString> m_arTexts;
    // The sort's reading of each text, kept beside it (same length).
    std::vector<QS_ListCellKey> m_arKeys;
    quintptr m_dwUserData = 0;
    bool m_bChecked = false; // tick box, shown only when the list has them
    int m_nColumns = 0;      // columns when the row was created: the colour arrays' length
    // Palette indexes per cell; allocated with the first colour set, defaults until then.
    std::vector<int> m_arBkIndex;
    std::vector<int> m_arTextIndex;

    // A cell's text and its sort key, written together.
    void SetText(size_t nCol, QString text)
    {
        m_arKeys[nCol] = QS_ListCellKeyOf(text);
        m_arTexts[nCol] = std::move(text);
    }

    void EnsureColours();
    int BkIndex(int nCol) const;
    int TextIndex(int nCol) const;
};

class QS_ListCtrlModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit QS_ListCtrlModel(QS_ListCtrl* list);
    ~QS_ListCtrlModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Columns.
    int InsertColumn(int nCol, const QString& heading, int nFormat);
    bool DeleteColumn(int nCol);
    QString ColumnHeading(int nCol) const;
    int ColumnFormat(int nCol) const; // LVCFMT_ alignment

    // Rows: the store is owned here and freed with its row.
    int InsertRow(int nRow, const QString& firstText);
    bool RemoveRow(int nRow);
    void RemoveAllRows();
    QS_ListRowData* Row(int nRow);
    const QS_ListRowData* Row(int nRow) const;
    int RowCount() const { return int(m_rows.size()); }

    // Rows in a new order: newOrder[i] is the old index of the row that goes to i.
    void Reorder(const std::vector<int>& newOrder);

    // A cell's text changed: one repaint when the program is back in the event loop, so
    // that thousands of writes while filling stay cheap.
    void CellChanged();

private:
    struct Column
    {
        QString heading;
        int format = 0;
    };

    // The brush of a colour, made once: a repaint asks two per cell.
    QBrush BrushOf(COLORREF cr) const;

    QS_ListCtrl* m_pList;
    mutable std::vector<std::pair<COLORREF, QBrush>> m_brushes;
    bool m_bRepaintQueued = false;
    std::vector<Column> m_columns;
    std::vector<QS_ListRowData> m_rows; // by value: one allocation less per row
};
