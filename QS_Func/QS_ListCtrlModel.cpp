#include "QS_ListCtrlModel.h"

#include "GetColorByIndex.h"
#include "QS_ListCtrl.h"

#include <QBrush>

QS_ListRowData::QS_ListRowData(int nColumns, const QString& firstText)
    : m_arTexts(static_cast<size_t>(std::max(nColumns, 0))), m_arKeys(m_arTexts.size()),
      m_nColumns(std::max(nColumns, 0))
{
    if (!m_arTexts.empty()) SetText(0, firstText);
}

void QS_ListRowData::EnsureColours()
{
    if (m_arBkIndex.empty() && m_nColumns > 0) {
        m_arBkIndex.assign(size_t(m_nColumns), DEF_BACKGROUND);
        m_arTextIndex.assign(size_t(m_nColumns), DEF_TEXT);
    }
}

int QS_ListRowData::BkIndex(int nCol) const
{
    return m_arBkIndex.empty() ? DEF_BACKGROUND : m_arBkIndex[size_t(nCol)];
}

int QS_ListRowData::TextIndex(int nCol) const
{
    return m_arTextIndex.empty() ? DEF_TEXT : m_arTextIndex[size_t(nCol)];
}

QS_ListCtrlModel::QS_ListCtrlModel(QS_ListCtrl* list) : QAbstractTableModel(list), m_pList(list) {}

QS_ListCtrlModel::~QS_ListCtrlModel() = default;

int QS_ListCtrlModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int QS_ListCtrlModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

static Qt::Alignment AlignmentOf(int nFormat)
{
    if (nFormat & LVCFMT_CENTER) return Qt::AlignHCenter | Qt::AlignVCenter;
    if (nFormat & LVCFMT_RIGHT) return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QVariant QS_ListCtrlModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= int(m_columns.size()))
        return {};
    const QS_ListRowData& row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return size_t(index.column()) < row.m_arTexts.size() ? row.m_arTexts[size_t(index.column())]
                                                             : QString();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(AlignmentOf(m_columns[size_t(index.column())].format));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        COLORREF crBk = 0, crText = 0;
        m_pList->GetCellDrawColors(index.row(), index.column(), crBk, crText);
        return BrushOf(role == Qt::BackgroundRole ? crBk : crText);
    }
    case Qt::CheckStateRole:
        if (m_pList->m_bCheckboxes && index.column() == 0)
            return row.m_bChecked ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

void QS_ListCtrlModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const
{
    // A repaint asks for every role of a cell at once: its colours are worked out once.
    const bool bValid = index.isValid() && index.row() < int(m_rows.size()) && index.column() < int(m_columns.size());
    bool bColours = false;
    COLORREF crBk = 0, crText = 0;
    for (QModelRoleData& roleData : roleDataSpan) {
        const int role = roleData.role();
        if (bValid && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
            if (!bColours) {
                m_pList->GetCellDrawColors(index.row(), index.column(), crBk, crText);
                bColours = true;
            }
            roleData.setData(BrushOf(role == Qt::BackgroundRole ? crBk : crText));
        } else {
            roleData.setData(data(index, role));
        }
    }
}

QBrush QS_ListCtrlModel::BrushOf(COLORREF cr) const
{
    for (const auto& [colour, brush] : m_brushes)
        if (colour == cr) return brush;
    if (m_brushes.size() >= 32) m_brushes.clear(); // a few colours at a time, never a growing store
    m_brushes.emplace_back(cr, QBrush(QColorFromRef(cr)));
    return m_brushes.back().second;
}

QVariant QS_ListCtrlModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size())) return {};
    if (role == Qt::DisplayRole) return m_columns[size_t(section)].heading;
    if (role == Qt::TextAlignmentRole) return int(AlignmentOf(m_columns[size_t(section)].format));
    return {};
}

Qt::ItemFlags QS_ListCtrlModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_pList->m_bCheckboxes && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool QS_ListCtrlModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the tick box is changed through the view; texts go through the list.
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= int(m_rows.size())) return false;
    m_rows[size_t(index.row())].m_bChecked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

int QS_ListCtrlModel::InsertColumn(int nCol, const QString& heading, int nFormat)
{
    if (nCol < 0) return -1;
    nCol = std::min(nCol, int(m_columns.size()));
    beginInsertColumns(QModelIndex(), nCol, nCol);
    m_columns.insert(m_columns.begin() + nCol, Column{heading, nFormat});
    // The stores follow the list: the cells right of the new column move one place on.
    for (auto& row : m_rows) {
        const size_t at = std::min<size_t>(size_t(nCol), row.m_arTexts.size());
        row.m_arTexts.insert(row.m_arTexts.begin() + at, QString());
        row.m_arKeys.insert(row.m_arKeys.begin() + at, QS_ListCellKey{});
    }
    endInsertColumns();
    return nCol;
}

bool QS_ListCtrlModel::DeleteColumn(int nCol)
{
    if (nCol < 0 || nCol >= int(m_columns.size())) return false;
    beginRemoveColumns(QModelIndex(), nCol, nCol);
    m_columns.erase(m_columns.begin() + nCol);
    for (auto& row : m_rows) {
        if (size_t(nCol) < row.m_arTexts.size()) {
            row.m_arTexts.erase(row.m_arTexts.begin() + nCol);
            row.m_arKeys.erase(row.m_arKeys.begin() + nCol);
        }
    }
    endRemoveColumns();
    return true;
}

QString QS_ListCtrlModel::ColumnHeading(int nCol) const
{
    return nCol >= 0 && nCol < int(m_columns.size()) ? m_columns[size_t(nCol)].heading : QString();
}

int QS_ListCtrlModel::ColumnFormat(int nCol) const
{
    return nCol >= 0 && nCol < int(m_columns.size()) ? m_columns[size_t(nCol)].format : LVCFMT_LEFT;
}

int QS_ListCtrlModel::InsertRow(int nRow, const QString& firstText)
{
    if (nRow < 0 || m_columns.empty()) return -1;
    nRow = std::min(nRow, int(m_rows.size()));
    beginInsertRows(QModelIndex(), nRow, nRow);
    m_rows.insert(m_rows.begin() + nRow, QS_ListRowData(int(m_columns.size()), firstText));
    endInsertRows();
    return nRow;
}

bool QS_ListCtrlModel::RemoveRow(int nRow)
{
    if (nRow < 0 || nRow >= int(m_rows.size())) return false;
    beginRemoveRows(QModelIndex(), nRow, nRow);
    m_rows.erase(m_rows.begin() + nRow);
    endRemoveRows();
    return true;
}

void QS_ListCtrlModel::RemoveAllRows()
{
    if (m_rows.empty()) return;
    // Not a model reset: that would also forget the header's column widths.
    beginRemoveRows(QModelIndex(), 0, int(m_rows.size()) - 1);
    m_rows.clear();
    endRemoveRows();
}

QS_ListRowData* QS_ListCtrlModel::Row(int nRow)
{
    return nRow >= 0 && nRow < int(m_rows.size()) ? &m_rows[size_t(nRow)] : nullptr;
}

const QS_ListRowData* QS_ListCtrlModel::Row(int nRow) const
{
    return nRow >= 0 && nRow < int(m_rows.size()) ? &m_rows[size_t(nRow)] : nullptr;
}

void QS_ListCtrlModel::Reorder(const std::vector<int>& newOrder)
{
    if (newOrder.size() != m_rows.size()) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The rows move in place, cycle by cycle: no second store of every row.
    std::vector<int> newIndexOf(m_rows.size());
    for (size_t i = 0; i < newOrder.size(); ++i)
        newIndexOf[size_t(newOrder[i])] = int(i);
    std::vector<bool> placed(m_rows.size(), false);
    for (size_t start = 0; start < m_rows.size(); ++start) {
        if (placed[start]) continue;
        QS_ListRowData moving = std::move(m_rows[start]);
        size_t j = start;
        for (;;) {
            placed[j] = true;
            const size_t from = size_t(newOrder[j]);
            if (from == start) {
                m_rows[j] = std::move(moving);
                break;
            }
            m_rows[j] = std::move(m_rows[from]);
            j = from;
        }
    }
    // Selection and current index follow their rows.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& idx : from)
        to.append(index(newIndexOf[size_t(idx.row())], idx.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void QS_ListCtrlModel::CellChanged()
{
    if (m_bRepaintQueued) return;
    m_bRepaintQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bRepaintQueued = false;
            m_pList->viewport()->update();
        },
        Qt::QueuedConnection);
}
