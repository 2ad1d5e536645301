// The item model behind QS_ListCtrl: one text store per row, the column headings and
// alignments, and the colours each cell is drawn in. The list does all the writing; the model
// only answers the view.
#pragma once

#include "QS_ListCtrlSort.h"
#include "platform/shell/WinTypes.h"

#include <QAbstractTableModel>
#include <QAnyStringView>
#include <QBrush>
#include <QString>
#include <QStringView>

#include <memory>
#include <utility>
#include <vector>

class QS_ListCtrl;

// The texts of one row in one allocation: where each cell's text ends, then the characters
// (Latin-1 when every one fits, else UTF-16). A QString is made only when a cell is read.
struct QS_ListRowTexts;
struct QS_ListRowTextsFree
{
    void operator()(QS_ListRowTexts* p) const;
};

// A row's texts made away from the list (QS_ListCtrl::FormRow), by a thread that reads rows while
// the list fills: put in whole by QS_ListCtrl::AddFormedRow.
struct QS_ListFormedRow
{
    QString first; // the first column's text, which inserts the row
    std::unique_ptr<QS_ListRowTexts, QS_ListRowTextsFree> texts;
};

// One row: its texts, a user value, its tick and the palette index per cell for the background
// and for the text (only on rows that were given a colour).
struct QS_ListRowData
{
    explicit QS_ListRowData(int nColumns);

    std::unique_ptr<QS_ListRowTexts, QS_ListRowTextsFree> m_pTexts; // none: every cell empty
    struct Colours
    {
        std::vector<int> bk;
        std::vector<int> text;
    };
    std::unique_ptr<Colours> m_pColours;
    quintptr m_dwUserData = 0;
    int m_nColumns = 0; // columns when the row was created: the colour arrays' length
    int m_nTexts = 0;   // cells (follows the columns inserted and deleted since)
    bool m_bChecked = false; // tick box, shown only when the list has them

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
    // Columns after the last, in one insertion: each a heading and an alignment.
    void AppendColumns(const std::vector<std::pair<QString, int>>& columns);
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
    // While a fill is open (they nest), rows added after the last are told to the views when the
    // outermost closes, in one insertion, instead of one each; any other change of the rows or
    // columns tells them first.
    void BeginAppend();
    void EndAppend();

    // A cell's text (empty outside the row); its length without making it.
    QString Text(int nRow, int nCol) const;
    bool IsTextEmpty(int nRow, int nCol) const;
    // Writes a cell of a row that has it; false otherwise.
    bool SetText(int nRow, int nCol, const QString& text);
    // Cells of a row (0 for no row).
    int TextCount(int nRow) const;
    // The block of texts of a row, one per cell (none when every one is empty); it touches no model.
    static QS_ListFormedRow Form(const std::vector<QString>& texts);
    // Every cell of a row that has them set at once from a formed row's block.
    void Adopt(int nRow, QS_ListFormedRow&& row);
    // A cell's text in a formed row's block, read in place (valid while the block lives).
    static QAnyStringView FormedText(const QS_ListFormedRow& row, int nCol);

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

    // The row being written keeps its texts here, one buffer reused from row to row, and gets
    // its own allocation of the exact size when another row is written or the rows change: a
    // fill writing cell after cell pays one allocation per row.
    void Open(int nRow);
    void Seal();
    // The rows added under BeginAppend, told to the views now.
    void Announce();
    void DropOpen(int nRow);
    QStringView OpenText(int nCol) const;

    QS_ListCtrl* m_pList;
    int m_nOpen = -1;
    std::vector<char16_t> m_openChars;
    std::vector<quint32> m_openEnds;
    mutable std::vector<std::pair<COLORREF, QBrush>> m_brushes;
    bool m_bRepaintQueued = false;
    int m_nAppending = 0;
    size_t m_nUnannounced = 0; // rows at the end the views do not know yet
    std::vector<Column> m_columns;
    std::vector<QS_ListRowData> m_rows; // by value: one allocation less per row
};
