/*
 * Keeps the rows of a list for Qt's views, the texts of a row packed into one memory block. A
 * block is not edited in place: one row at a time is opened into two vectors shared by the whole
 * model, changed there, and packed again when another row is opened or the rows are about to
 * shift. Reading therefore looks in the vectors for the open row and in the block for the others.
 * Rows added between BeginAppend and EndAppend stay unknown to the views until they are announced
 * together, and changes to rows or columns announce them first. Writing a text sends no signal;
 * CellChanged asks for the repaint.
 */
#include "QS_ListCtrlModel.h"

#include "GetColorByIndex.h"
#include "QS_ListCtrl.h"

#include <QBrush>

#include <algorithm>
#include <new>

// The head of a block; the end position of each cell and then the characters, without separators,
// follow it in the same allocation. A cell runs from the end of the one before it to its own:
// "AB", "" and "C" are stored as the ends 2, 2, 3 and the characters ABC.
struct QS_ListRowTexts
{
    quint32 nCells;
    bool bWide;     // UTF-16, else Latin-1
    bool bLongEnds; // ends as quint32, else quint16

    const uchar* Ends() const { return reinterpret_cast<const uchar*>(this + 1); }
    size_t EndsBytes() const { return size_t(nCells) * (bLongEnds ? 4 : 2); }
    const uchar* Chars() const { return Ends() + EndsBytes(); }
    // Column -1 ends at 0, so the first cell needs no case of its own. The upper bound is not
    // checked: the caller compares nCol with nCells.
    quint32 End(int nCol) const
    {
        if (nCol < 0) return 0;
        return bLongEnds ? reinterpret_cast<const quint32*>(Ends())[nCol]
                         : reinterpret_cast<const quint16*>(Ends())[nCol];
    }
    QString Text(int nCol) const
    {
        const quint32 from = End(nCol - 1), to = End(nCol);
        if (bWide) return QString(reinterpret_cast<const QChar*>(Chars()) + from, qsizetype(to - from));
        return QString::fromLatin1(reinterpret_cast<const char*>(Chars()) + from, qsizetype(to - from));
    }

    // The block of `ends.size()` cells over `chars`; none when every cell is empty.
    static QS_ListRowTexts* Make(const std::vector<char16_t>& chars, const std::vector<quint32>& ends)
    {
        // The ends never decrease, so the last one is the length of the whole row.
        const size_t total = ends.empty() ? 0 : ends.back();
        if (total == 0) return nullptr;
        // One character above 0xFF makes the whole row two bytes a character: "è" (0xE8) still
        // fits in one byte, "€" (0x20AC) does not.
        const bool bWide = std::any_of(chars.begin(), chars.begin() + qsizetype(total), [](char16_t c) { return c > 0xFF; });
        // The last end is the largest, so testing it covers the others: 65535 characters still
        // take 16-bit ends, 65536 take 32-bit ones.
        const bool bLong = total > 0xFFFF;
        const size_t endsBytes = ends.size() * (bLong ? 4 : 2);
        // The ends come before the characters because they need the stricter alignment; their size
        // is even in both forms, so UTF-16 characters after them are aligned too.
        void* mem = ::operator new(sizeof(QS_ListRowTexts) + endsBytes + total * (bWide ? 2 : 1));
        auto* p = new (mem) QS_ListRowTexts{quint32(ends.size()), bWide, bLong};
        uchar* e = reinterpret_cast<uchar*>(p + 1);
        if (bLong) {
            std::copy(ends.begin(), ends.end(), reinterpret_cast<quint32*>(e));
        } else {
            auto* e16 = reinterpret_cast<quint16*>(e);
            for (size_t i = 0; i < ends.size(); ++i)
                e16[i] = quint16(ends[i]);
        }
        uchar* c = e + endsBytes;
        if (bWide)
            std::copy(chars.begin(), chars.begin() + qsizetype(total), reinterpret_cast<char16_t*>(c));
        else
            for (size_t i = 0; i < total; ++i)
                c[i] = uchar(chars[i]);
        return p;
    }
};

// Pairs with the raw operator new in Make. The block holds only plain values, so no destructor has
// to run.
void QS_ListRowTextsFree::operator()(QS_ListRowTexts* p) const
{
    ::operator delete(p);
}

QS_ListRowData::QS_ListRowData(int nColumns) : m_nColumns(std::max(nColumns, 0)), m_nTexts(std::max(nColumns, 0)) {}

// The colour arrays are made on first need; until then the row reads as default colours. A row
// without columns gets none, so m_pColours can still be null afterwards.
void QS_ListRowData::EnsureColours()
{
    if (!m_pColours && m_nColumns > 0) {
        m_pColours = std::make_unique<Colours>();
        m_pColours->bk.assign(size_t(m_nColumns), DEF_BACKGROUND);
        m_pColours->text.assign(size_t(m_nColumns), DEF_TEXT);
    }
}

// nCol is not checked: once the row has colours, it must lie within their arrays.
int QS_ListRowData::BkIndex(int nCol) const
{
    return m_pColours ? m_pColours->bk[size_t(nCol)] : DEF_BACKGROUND;
}

int QS_ListRowData::TextIndex(int nCol) const
{
    return m_pColours ? m_pColours->text[size_t(nCol)] : DEF_TEXT;
}

// Makes nRow the row being edited, packing the one open before. nRow must exist. Asking for the
// row already open costs nothing, which keeps a fill cell after cell cheap.
void QS_ListCtrlModel::Open(int nRow)
{
    if (m_nOpen == nRow) return;
    Seal();
    QS_ListRowData& row = m_rows[size_t(nRow)];
    m_openEnds.assign(size_t(row.m_nTexts), 0);
    m_openChars.clear();
    if (const QS_ListRowTexts* t = row.m_pTexts.get()) {
        // An adopted block may have been formed with more or fewer cells than the row has; only
        // those both know are taken over.
        const quint32 n = std::min<quint32>(t->nCells, quint32(row.m_nTexts));
        for (quint32 i = 0; i < n; ++i)
            m_openEnds[i] = t->End(int(i));
        // Cells the block lacks start and end where its last one ends, so they are empty: ends 2,
        // 5 in a row of four become 2, 5, 5, 5.
        for (size_t i = n; i < m_openEnds.size(); ++i)
            m_openEnds[i] = n ? m_openEnds[n - 1] : 0;
        // With no cell taken over this is End(-1), which is 0.
        const quint32 total = t->End(int(n) - 1);
        m_openChars.resize(total);
        if (t->bWide) {
            const auto* c = reinterpret_cast<const char16_t*>(t->Chars());
            std::copy(c, c + total, m_openChars.begin());
        } else {
            const uchar* c = t->Chars();
            for (quint32 i = 0; i < total; ++i)
                m_openChars[i] = c[i];
        }
    }
    // From here the vectors hold the only copy, so a reader must compare the row with m_nOpen
    // before it looks at the block.
    row.m_pTexts.reset();
    m_nOpen = nRow;
}

// Packs the open row into a new block; a row whose cells are all empty ends with none. Needed
// before rows shift, because m_nOpen is a position and would then point at another row.
void QS_ListCtrlModel::Seal()
{
    if (m_nOpen < 0) return;
    m_rows[size_t(m_nOpen)].m_pTexts.reset(QS_ListRowTexts::Make(m_openChars, m_openEnds));
    m_nOpen = -1;
}

// Adjusts the position only, so the caller must erase the row as well. With row 5 open, removing
// row 3 makes it 4, removing row 5 leaves none open, and removing row 7 changes nothing.
void QS_ListCtrlModel::DropOpen(int nRow)
{
    // The open row goes (its texts with it) or moves up with the rows after the removed one.
    if (m_nOpen == nRow) m_nOpen = -1;
    else if (m_nOpen > nRow) --m_nOpen;
}

// The view points into m_openChars and holds only until the vectors next change.
QStringView QS_ListCtrlModel::OpenText(int nCol) const
{
    const quint32 from = nCol > 0 ? m_openEnds[size_t(nCol) - 1] : 0, to = m_openEnds[size_t(nCol)];
    return QStringView(m_openChars.data() + from, qsizetype(to - from));
}

QString QS_ListCtrlModel::Text(int nRow, int nCol) const
{
    if (nRow < 0 || nRow >= int(m_rows.size())) return QString();
    const QS_ListRowData& row = m_rows[size_t(nRow)];
    if (nCol < 0 || nCol >= row.m_nTexts) return QString();
    if (nRow == m_nOpen) return OpenText(nCol).toString();
    const QS_ListRowTexts* t = row.m_pTexts.get();
    return t && quint32(nCol) < t->nCells ? t->Text(nCol) : QString();
}

// Compares two ends instead of building the string.
bool QS_ListCtrlModel::IsTextEmpty(int nRow, int nCol) const
{
    if (nRow < 0 || nRow >= int(m_rows.size())) return true;
    const QS_ListRowData& row = m_rows[size_t(nRow)];
    if (nCol < 0 || nCol >= row.m_nTexts) return true;
    if (nRow == m_nOpen) return OpenText(nCol).isEmpty();
    const QS_ListRowTexts* t = row.m_pTexts.get();
    return !t || quint32(nCol) >= t->nCells || t->End(nCol) == t->End(nCol - 1);
}

int QS_ListCtrlModel::TextCount(int nRow) const
{
    return nRow >= 0 && nRow < int(m_rows.size()) ? m_rows[size_t(nRow)].m_nTexts : 0;
}

// Returns false, changing nothing, when the cell does not exist. The row stays open afterwards for
// the next cell.
bool QS_ListCtrlModel::SetText(int nRow, int nCol, const QString& text)
{
    if (nRow < 0 || nRow >= int(m_rows.size()) || nCol < 0 || nCol >= m_rows[size_t(nRow)].m_nTexts) return false;
    Open(nRow);
    const quint32 from = nCol > 0 ? m_openEnds[size_t(nCol) - 1] : 0, to = m_openEnds[size_t(nCol)];
    const qsizetype oldLen = qsizetype(to - from), newLen = text.size();
    // constData, not utf16: that would copy a literal ("TRUE") to end it with a zero.
    const auto* src = reinterpret_cast<const char16_t*>(text.constData());
    // Also true when the cells after this one are all empty. Filling a new row of three with "AB"
    // and then "C" takes the ends from 0, 0, 0 to 2, 2, 2 and then 2, 3, 3.
    if (to == m_openChars.size()) {
        // The last text written so far (a fill goes cell after cell): replaced at the end.
        m_openChars.resize(from);
        m_openChars.insert(m_openChars.end(), src, src + newLen);
    } else {
        // Texts follow this one, so a gap is opened or the excess cut before copying. Replacing
        // CDE by X in AB, CDE, F removes positions 3 and 4, writes X at 2 and turns the ends 2, 5,
        // 6 into 2, 3, 4.
        if (newLen > oldLen)
            m_openChars.insert(m_openChars.begin() + qsizetype(to), size_t(newLen - oldLen), u'\0');
        else if (newLen < oldLen)
            m_openChars.erase(m_openChars.begin() + qsizetype(from) + newLen, m_openChars.begin() + qsizetype(to));
        std::copy(src, src + newLen, m_openChars.begin() + qsizetype(from));
    }
    if (newLen != oldLen)
        for (size_t k = size_t(nCol); k < m_openEnds.size(); ++k)
            m_openEnds[k] = quint32(qsizetype(m_openEnds[k]) + newLen - oldLen);
    return true;
}

// Packs texts without touching the model's rows, so a row can be prepared before it is inserted.
// The first text is also kept apart as a string.
QS_ListFormedRow QS_ListCtrlModel::Form(const std::vector<QString>& texts)
{
    std::vector<char16_t> chars;
    std::vector<quint32> ends;
    ends.reserve(texts.size());
    for (const QString& t : texts) {
        const auto* src = reinterpret_cast<const char16_t*>(t.constData());
        chars.insert(chars.end(), src, src + t.size());
        ends.push_back(quint32(chars.size()));
    }
    QS_ListFormedRow row;
    if (!texts.empty()) row.first = texts.front();
    row.texts.reset(QS_ListRowTexts::Make(chars, ends));
    return row;
}

// Takes over the block without copying a character; it replaces the row's texts entirely. A row
// that does not exist leaves the formed row untouched.
void QS_ListCtrlModel::Adopt(int nRow, QS_ListFormedRow&& row)
{
    if (nRow < 0 || nRow >= int(m_rows.size())) return;
    // The row's open texts (its first cell, written as it was inserted) give way to the block.
    if (m_nOpen == nRow) m_nOpen = -1;
    // Had the row stayed open, the next Seal would write its old texts over this block.
    m_rows[size_t(nRow)].m_pTexts = std::move(row.texts);
}

// A view in the block's own encoding, without a copy; it holds only as long as the formed row
// keeps its block.
QAnyStringView QS_ListCtrlModel::FormedText(const QS_ListFormedRow& row, int nCol)
{
    const QS_ListRowTexts* t = row.texts.get();
    if (!t || nCol < 0 || quint32(nCol) >= t->nCells) return {};
    const quint32 from = t->End(nCol - 1), to = t->End(nCol);
    if (t->bWide) return QStringView(reinterpret_cast<const QChar*>(t->Chars()) + from, qsizetype(to - from));
    return QLatin1StringView(reinterpret_cast<const char*>(t->Chars()) + from, qsizetype(to - from));
}

QS_ListCtrlModel::QS_ListCtrlModel(QS_ListCtrl* list) : QAbstractTableModel(list), m_pList(list) {}

QS_ListCtrlModel::~QS_ListCtrlModel() = default;

// Leaves out the rows not yet announced: of 100 stored with 20 pending, the views see 80. A valid
// parent has no children, as in any table.
int QS_ListCtrlModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size() - m_nUnannounced);
}

void QS_ListCtrlModel::BeginAppend()
{
    ++m_nAppending;
}

// Begin and End may be nested: the outermost End announces, and one without a Begin does nothing.
void QS_ListCtrlModel::EndAppend()
{
    if (m_nAppending > 0 && --m_nAppending == 0) Announce();
}

void QS_ListCtrlModel::Announce()
{
    if (m_nUnannounced == 0) return;
    // Pending rows are always the last ones, so a count is enough to find them: 20 of 100 are rows
    // 80 to 99.
    const int first = int(m_rows.size() - m_nUnannounced);
    // The views ask the count between the two signals: the old one before, the new one after.
    beginInsertRows(QModelIndex(), first, int(m_rows.size()) - 1);
    m_nUnannounced = 0;
    endInsertRows();
}

int QS_ListCtrlModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Far wider than any column the lists show.
constexpr qsizetype kCaratteriInCella = 1000;

static Qt::Alignment AlignmentOf(int nFormat)
{
    // LVCFMT_LEFT has no bit to test, so left is what remains after the other two.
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
    case Qt::DisplayRole: {
        // A cell shows one line: of a text beyond any cell's width only its first part is laid
        // out, so that a row with a huge stored text is drawn at once.
        const QString t = Text(index.row(), index.column());
        if (t.size() <= kCaratteriInCella) return t;
        // A cut inside a surrogate pair would leave half a character: if the 1000th unit is the
        // first half of one, 999 are kept.
        return QStringView(t).left(kCaratteriInCella - (t.at(kCaratteriInCella - 1).isHighSurrogate() ? 1 : 0))
                   .toString() +
               QStringLiteral("…");
    }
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
            // Both colours come from one call, so whichever role is asked first pays for the
            // other.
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

// Returns a copy, so emptying the store later does not touch brushes already handed out.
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

// Qt::ItemIsEditable is not given, so the view opens no editor of its own over a cell.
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
    // A partly checked value counts as unticked.
    m_rows[size_t(index.row())].m_bChecked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

// Returns the place the column took: a position past the end appends it, a negative one is refused
// with -1.
int QS_ListCtrlModel::InsertColumn(int nCol, const QString& heading, int nFormat)
{
    if (nCol < 0) return -1;
    Announce();
    nCol = std::min(nCol, int(m_columns.size()));
    beginInsertColumns(QModelIndex(), nCol, nCol);
    m_columns.insert(m_columns.begin() + nCol, Column{heading, nFormat});
    // The stores follow the list: the cells right of the new column move one place on.
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const size_t at = std::min<size_t>(size_t(nCol), size_t(m_rows[r].m_nTexts));
        Open(int(r));
        // The new cell gets the end of the one before it and so is empty: ends 2, 5, 6 with a
        // column put in at 1 become 2, 2, 5, 6.
        m_openEnds.insert(m_openEnds.begin() + qsizetype(at), at ? m_openEnds[at - 1] : 0);
        // Must keep step with m_openEnds: Open sizes the ends by this count, and the range checks
        // rely on it.
        ++m_rows[r].m_nTexts;
    }
    // Opening a row packs the one before it, so after the loop only the last is still open.
    Seal();
    endInsertColumns();
    return nCol;
}

// Adding the columns together repacks each row once and signals the views once, instead of once a
// column.
void QS_ListCtrlModel::AppendColumns(const std::vector<std::pair<QString, int>>& columns)
{
    if (columns.empty()) return;
    Announce();
    const int first = int(m_columns.size());
    beginInsertColumns(QModelIndex(), first, first + int(columns.size()) - 1);
    for (const auto& [heading, format] : columns)
        m_columns.push_back(Column{heading, format});
    // Each row's store gains as many empty cells at its end.
    for (size_t r = 0; r < m_rows.size(); ++r) {
        Open(int(r));
        for (size_t k = 0; k < columns.size(); ++k) {
            m_openEnds.push_back(m_openEnds.empty() ? 0 : m_openEnds.back());
            ++m_rows[r].m_nTexts;
        }
    }
    Seal();
    endInsertColumns();
}

bool QS_ListCtrlModel::DeleteColumn(int nCol)
{
    if (nCol < 0 || nCol >= int(m_columns.size())) return false;
    Announce();
    beginRemoveColumns(QModelIndex(), nCol, nCol);
    m_columns.erase(m_columns.begin() + nCol);
    for (size_t r = 0; r < m_rows.size(); ++r) {
        if (nCol < m_rows[r].m_nTexts) {
            // Emptying the cell first takes its characters out and opens the row; its end can then
            // go without disturbing the others. Deleting column 1 from the ends 2, 5, 6 gives 2,
            // 2, 3 and then 2, 3. The count goes down last because SetText checks against it.
            SetText(int(r), nCol, QString());
            m_openEnds.erase(m_openEnds.begin() + nCol);
            --m_rows[r].m_nTexts;
        }
    }
    Seal();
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

// Returns the row's place, or -1 for a negative position or a list without columns, where a row
// would have no cell to hold its text.
int QS_ListCtrlModel::InsertRow(int nRow, const QString& firstText)
{
    if (nRow < 0 || m_columns.empty()) return -1;
    nRow = std::min(nRow, int(m_rows.size()));
    Seal();
    // While appending, a row at the end is stored silently and only counted as pending.
    if (m_nAppending > 0 && nRow == int(m_rows.size())) {
        m_rows.emplace_back(int(m_columns.size()));
        if (!firstText.isEmpty()) SetText(nRow, 0, firstText);
        ++m_nUnannounced;
        return nRow;
    }
    // A row added outside a batch, or before the end, would break the rule that pending rows are
    // the last ones, so those are announced first.
    Announce();
    beginInsertRows(QModelIndex(), nRow, nRow);
    m_rows.insert(m_rows.begin() + nRow, QS_ListRowData(int(m_columns.size())));
    // Written before endInsertRows, so that a view reading the row on that signal finds its text.
    if (!firstText.isEmpty()) SetText(nRow, 0, firstText);
    endInsertRows();
    return nRow;
}

bool QS_ListCtrlModel::RemoveRow(int nRow)
{
    if (nRow < 0 || nRow >= int(m_rows.size())) return false;
    Announce();
    beginRemoveRows(QModelIndex(), nRow, nRow);
    // The removed row's open texts are not packed; the next Open overwrites the vectors.
    DropOpen(nRow);
    m_rows.erase(m_rows.begin() + nRow);
    endRemoveRows();
    return true;
}

void QS_ListCtrlModel::RemoveAllRows()
{
    if (m_rows.empty()) return;
    // Even rows about to go are announced, since the range removed must match the count the views
    // know.
    Announce();
    // Not a model reset: that would also forget the header's column widths.
    beginRemoveRows(QModelIndex(), 0, int(m_rows.size()) - 1);
    m_nOpen = -1;
    m_rows.clear();
    endRemoveRows();
}

// Null when the row does not exist. Do not keep the pointer across inserting, removing or
// reordering rows, and read texts through Text, as an open row has no block.
QS_ListRowData* QS_ListCtrlModel::Row(int nRow)
{
    return nRow >= 0 && nRow < int(m_rows.size()) ? &m_rows[size_t(nRow)] : nullptr;
}

const QS_ListRowData* QS_ListCtrlModel::Row(int nRow) const
{
    return nRow >= 0 && nRow < int(m_rows.size()) ? &m_rows[size_t(nRow)] : nullptr;
}

// newOrder[i] is the present position of the row that goes to i. Only its length is checked: it
// must name each row exactly once.
void QS_ListCtrlModel::Reorder(const std::vector<int>& newOrder)
{
    if (newOrder.size() != m_rows.size()) return;
    Announce();
    Seal();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The rows move in place, cycle by cycle: no second store of every row.
    std::vector<int> newIndexOf(m_rows.size());
    // The inverse table, from old position to new, which the persistent indexes need below.
    for (size_t i = 0; i < newOrder.size(); ++i)
        newIndexOf[size_t(newOrder[i])] = int(i);
    std::vector<bool> placed(m_rows.size(), false);
    for (size_t start = 0; start < m_rows.size(); ++start) {
        if (placed[start]) continue;
        // Taking one row out leaves a hole that the rest of its cycle fills in turn. For the order
        // 2, 0, 1, row 0 is set aside, row 2 moves to 0, row 1 to 2, and the saved row to 1.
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
    // The two lists are matched by position, so `to` is built in the order of `from`.
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Many changes before the event loop runs again give one repaint request; the flag is cleared when
// the queued call runs, so later changes ask anew. With the model as its context, the call is
// dropped if the model goes first.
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
