#include "QS_ListCtrl.h"

#include "GetColorByIndex.h"
#include "QS_ListCtrlHeader.h"
#include "QS_ListCtrlInPlaceCombo.h"
#include "QS_ListCtrlInPlaceEdit.h"
#include "QS_ListCtrlModel.h"
#include "QS_ListCtrlSort.h"
#include "app/NumberText.h"
#include "app/Quantita.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/KeyFilter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace {

// The current row is drawn in its own colours, not in the selection's.
class CurrentRowDelegate : public QStyledItemDelegate
{
public:
    explicit CurrentRowDelegate(QS_ListCtrl* list) : QStyledItemDelegate(list), m_pList(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.row() == m_pList->m_nCurItem) option->state &= ~QStyle::State_Selected;
        // Rows are selected whole; a frame around one cell would only mislead.
        option->state &= ~QStyle::State_HasFocus;
    }

private:
    QS_ListCtrl* m_pList;
};

// A figure with its own decimals (six at most, at least one), never cut to six significant
// digits as "%g" would (12.345,67 stays whole); the binary noise of a sum is dropped as every
// amount drops it (FormatPlain).
QString FormatOwnDecimals(double x)
{
    QString s = FormatNumber(FormatPlain(x, 6), -2);
    if (!s.contains(QLatin1Char(','))) s += QStringLiteral(",0");
    return s;
}

// A cell's text wider than any figure is no figure: it widens no column.
constexpr qsizetype kCaratteriCifra = 32;

// x with nDecimals decimals, rounded as every amount of the program is.
QString FormatFixed(double x, int nDecimals)
{
    return FormatPlain(x, nDecimals);
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The whole-number part at s[i]: "0", or digits without a leading zero, in groups of three
// after '.' when bGrouped. Advances i; -1 when the text has no such part there.
int IntegerPart(const QString& s, qsizetype& i, bool bGrouped, bool& bZero)
{
    const qsizetype n = s.size();
    bZero = false;
    if (i >= n || !IsDigit(s[i])) return -1;
    if (s[i] == QLatin1Char('0')) {
        ++i;
        bZero = true;
        return i < n && IsDigit(s[i]) ? -1 : 1;
    }
    int digits = 0;
    while (i < n && IsDigit(s[i]) && (!bGrouped || digits < 3)) {
        ++i;
        ++digits;
    }
    if (!bGrouped) return digits;
    while (i + 3 < n && s[i] == QLatin1Char('.') && IsDigit(s[i + 1]) && IsDigit(s[i + 2]) && IsDigit(s[i + 3])) {
        i += 4;
        digits += 3;
    }
    return i < n && IsDigit(s[i]) ? -1 : digits;
}

// Whether a text is already what the column's format makes of it, so that a number formatted
// on its way to the cell is stored as it comes instead of being read and written again. Only
// forms that reading and rewriting give back unchanged are recognised (few enough digits for
// the conversion to return them exactly); any other text takes the format's full road.
bool IsDisplayForm(const QString& s, int nFormat)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    const bool bNegative = n > 0 && s[0] == QLatin1Char('-');
    if (bNegative) ++i;
    bool bZero = false;
    if (nFormat == 0) {
        // A count: plain digits, as the whole-number conversion writes them.
        const int digits = IntegerPart(s, i, false, bZero);
        return digits > 0 && digits <= 9 && i == n && !(bNegative && bZero);
    }
    if (nFormat != -1 && nFormat < 1) return false;
    const int digits = IntegerPart(s, i, true, bZero);
    if (digits < 0 || i >= n || s[i] != QLatin1Char(',')) return false;
    const qsizetype fracStart = ++i;
    while (i < n && IsDigit(s[i]))
        ++i;
    const qsizetype fracDigits = i - fracStart;
    if (i != n || fracDigits == 0) return false;
    const QStringView frac = QStringView(s).mid(fracStart);
    const bool bFracZero = frac.count(QLatin1Char('0')) == fracDigits;
    if (bNegative && bZero && bFracZero) return false; // the format shows no sign on a zero
    // A quantity: its own decimals, at least two, six at most ("12,50", "0,125"), so a third or
    // later decimal is never a trailing 0.
    if (nFormat == 20)
        return fracDigits >= 2 && fracDigits <= 6 && digits + fracDigits <= 15 &&
               (fracDigits == 2 || !frac.endsWith(QLatin1Char('0')));
    if (nFormat > 0) return fracDigits == nFormat && digits + fracDigits <= 15;
    // Its own decimals, six at most, without a trailing 0 but for the one of a whole number.
    if (fracDigits > 6 || digits + fracDigits > 15) return false;
    return frac == QLatin1String("0") || !frac.endsWith(QLatin1Char('0'));
}

} // namespace

// The application's filter of an editing grid: a key the grid holds back goes no further now.
class TastiTraCelle : public QObject
{
public:
    explicit TastiTraCelle(QS_ListCtrl* list) : QObject(list), m_pList(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if ((t != QEvent::KeyPress && t != QEvent::KeyRelease) || !watched->isWidgetType()) return false;
        return m_pList->Trattieni(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    }

private:
    QS_ListCtrl* m_pList;
};

QS_ListCtrl::QS_ListCtrl(QWidget* parent) : QTableView(parent)
{
    m_pModel = new QS_ListCtrlModel(this);
    m_pHeader = new QS_HeaderCtrl(this);
    setHorizontalHeader(m_pHeader);
    setModel(m_pModel);
    setItemDelegate(new CurrentRowDelegate(this));

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTextElideMode(Qt::ElideRight);
    setFocusPolicy(Qt::StrongFocus);
    m_avanzamenti.fill(-1);

    // The area without rows.
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, QColor(236, 233, 216));
    viewport()->setPalette(pal);

    connect(m_pHeader, &QHeaderView::sectionClicked, this, &QS_ListCtrl::OnColumnClick);
    // The arrow navigation and the editors' keys come through PreTranslateMessage.
    KeyFilter::ensureInstalled();
}

QS_ListCtrl::~QS_ListCtrl()
{
    // An open editor must not report into a list that is going away.
    if (m_pCombo) m_pCombo->Detach();
    if (m_pEdit) m_pEdit->Detach();
}

// ---- Set-up ----

void QS_ListCtrl::SetGridLines(BOOL b)
{
    setShowGrid(b != FALSE);
}

void QS_ListCtrl::SetFullRowSelect(BOOL b)
{
    setSelectionBehavior(b ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void QS_ListCtrl::ModifyStyle(DWORD dwRemove, DWORD dwAdd)
{
    m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd;
    setSelectionMode((m_dwStyle & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
    // A grid typed into holds back the keys that come between two of its cells.
    if ((m_dwStyle & LVS_EDITLABELS) && !m_pRaccolta && qApp) {
        m_pRaccolta = new TastiTraCelle(this);
        qApp->installEventFilter(m_pRaccolta);
    }
}

// ---- Columns ----

int QS_ListCtrl::InsertColumn(int nCol, const QString& heading, int nFormat, int nWidth, int)
{
    const int n = m_pModel->InsertColumn(nCol, heading, nFormat);
    if (n < 0) return -1;
    m_realCache.clear();
    if (size_t(n) < m_larghezzaCifre.size()) m_larghezzaCifre.insert(m_larghezzaCifre.begin() + n, 0);
    SetColumnWidth(n, nWidth < 0 ? m_pHeader->defaultSectionSize() : nWidth);
    return n;
}

BOOL QS_ListCtrl::InsertColumns(const QString& text)
{
    for (const QString& segment : text.split(QLatin1Char(';'))) {
        const qsizetype firstComma = segment.indexOf(QLatin1Char(','));
        if (firstComma < 0) break;
        const QString heading = segment.left(firstComma);
        const qsizetype lastComma = segment.lastIndexOf(QLatin1Char(','));
        int nWidth = segment.mid(lastComma + 1).trimmed().toInt();
        if (nWidth <= 0) nWidth = 1;
        int nFormat = LVCFMT_LEFT;
        if (lastComma > firstComma) {
            const int code = segment.mid(firstComma + 1, lastComma - firstComma - 1).trimmed().toInt();
            nFormat = code == 1 ? LVCFMT_CENTER : (code == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT);
        }
        if (InsertColumn(GetColumnCount(), heading, nFormat, nWidth) < 0) return FALSE;
    }
    return TRUE;
}

BOOL QS_ListCtrl::DeleteColumn(int nCol)
{
    CloseInPlaceEditors();
    m_realCache.clear();
    if (nCol >= 0 && size_t(nCol) < m_larghezzaCifre.size()) m_larghezzaCifre.erase(m_larghezzaCifre.begin() + nCol);
    return m_pModel->DeleteColumn(nCol) ? TRUE : FALSE;
}

void QS_ListCtrl::DeleteAllColumns()
{
    while (GetColumnCount() > 0)
        DeleteColumn(0);
}

int QS_ListCtrl::GetColumnCount() const
{
    return m_pModel->columnCount();
}

BOOL QS_ListCtrl::SetColumnWidth(int nCol, int nWidth)
{
    if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
    // A column of width 0 carries data the user never sees.
    if (nWidth <= 0) {
        setColumnHidden(nCol, true);
    } else {
        setColumnHidden(nCol, false);
        // A figure column stays wide enough for the figures it already holds.
        if (size_t(nCol) < m_larghezzaCifre.size()) nWidth = std::max(nWidth, m_larghezzaCifre[size_t(nCol)]);
        m_pHeader->resizeSection(nCol, nWidth);
    }
    return TRUE;
}

int QS_ListCtrl::GetColumnWidth(int nCol) const
{
    if (nCol < 0 || nCol >= GetColumnCount() || isColumnHidden(nCol)) return 0;
    return m_pHeader->sectionSize(nCol);
}

void QS_ListCtrl::SetColumnFormat(int nCol, int nFormat)
{
    // First free slot; a later call for the same column is shadowed by the first.
    for (FormatSlot& slot : m_aFormats) {
        if (slot.nCol < 0) {
            slot.nCol = nCol;
            slot.nFormat = nFormat;
            // The format by column, read at every cell written.
            if (nCol >= 0) {
                if (size_t(nCol) >= m_formatOf.size()) m_formatOf.resize(size_t(nCol) + 1, -2);
                for (const FormatSlot& first : m_aFormats) {
                    if (first.nCol == nCol) {
                        m_formatOf[size_t(nCol)] = first.nFormat;
                        break;
                    }
                }
            }
            return;
        }
    }
}

int QS_ListCtrl::GetColumnFormat(int nCol) const
{
    return nCol >= 0 && size_t(nCol) < m_formatOf.size() ? m_formatOf[size_t(nCol)] : -2;
}

void QS_ListCtrl::SetColumnTipo(int nCol, TipoColonna tipo)
{
    if (nCol < 0) return;
    if (size_t(nCol) >= m_tipi.size()) m_tipi.resize(size_t(nCol) + 1, TipoColonna::Testo);
    m_tipi[size_t(nCol)] = tipo;
    // The figures already written count as well.
    for (int r = 0; r < GetItemCount(); ++r)
        AllargaPerCifra(nCol, m_pModel->Text(r, nCol));
}

TipoColonna QS_ListCtrl::GetColumnTipo(int nCol) const
{
    return nCol >= 0 && size_t(nCol) < m_tipi.size() ? m_tipi[size_t(nCol)] : TipoColonna::Testo;
}

bool QS_ListCtrl::IsFigureColumn(int nCol) const
{
    return GetColumnFormat(nCol) >= -1 || GetColumnTipo(nCol) != TipoColonna::Testo;
}

qreal QS_ListCtrl::LarghezzaTesto(QAnyStringView text) const
{
    // Advances added up: a figure's characters are not kerned, and the sum is never less than the
    // laid out text (the column never comes out a hair too narrow).
    auto avanzamento = [this](char16_t u) {
        if (u >= m_avanzamenti.size()) return QFontMetricsF(font()).horizontalAdvance(QChar(u));
        qreal& a = m_avanzamenti[u];
        if (a < 0) a = QFontMetricsF(font()).horizontalAdvance(QChar(u));
        return a;
    };
    qreal w = 0;
    text.visit([&](auto s) {
        using V = decltype(s);
        if constexpr (std::is_same_v<V, QLatin1StringView>) {
            for (char c : s)
                w += avanzamento(char16_t(uchar(c)));
        } else if constexpr (std::is_same_v<V, QStringView>) {
            for (QChar c : s)
                w += avanzamento(c.unicode());
        } else {
            for (QChar c : s.toString())
                w += avanzamento(c.unicode());
        }
    });
    return w;
}

void QS_ListCtrl::AllargaPerCifra(int nCol, QAnyStringView text)
{
    if (text.isEmpty() || text.size() > kCaratteriCifra || !IsFigureColumn(nCol)) return;
    // The text's margins inside its cell, as the style draws an item, and the grid line.
    if (m_nMargineCifre < 0) m_nMargineCifre = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    const int nServe = int(std::ceil(LarghezzaTesto(text))) + m_nMargineCifre;
    if (size_t(nCol) >= m_larghezzaCifre.size()) m_larghezzaCifre.resize(size_t(nCol) + 1, 0);
    if (nServe <= m_larghezzaCifre[size_t(nCol)]) return;
    m_larghezzaCifre[size_t(nCol)] = nServe;
    // A hidden column carries data the user never sees: it stays hidden.
    if (!isColumnHidden(nCol) && m_pHeader->sectionSize(nCol) < nServe) m_pHeader->resizeSection(nCol, nServe);
}

// ---- Rows and cells ----

QS_ListRowData* QS_ListCtrl::RowData(int nItem)
{
    return m_pModel->Row(nItem);
}

const QS_ListRowData* QS_ListCtrl::RowData(int nItem) const
{
    return m_pModel->Row(nItem);
}

QString QS_ListCtrl::FormatCellText(int nCol, const QString& text) const
{
    const int nFormat = GetColumnFormat(nCol);
    if (nFormat == -1) {
        const double x = StrToDouble(text);
        return std::isfinite(x) ? FormatOwnDecimals(x) : text;
    }
    if (nFormat == 20) {
        const int n = std::max(2, CountSignificantDecimals(text));
        return FormatNumber(FormatFixed(StrToDouble(text), n), -1);
    }
    if (nFormat > 0) return FormatNumber(FormatFixed(StrToDouble(text), nFormat), -1);
    if (nFormat == 0) return QString::number(StrToInt(text));
    return text;
}

QString QS_ListCtrl::AddItemForm(int nSubItem, QString text) const
{
    const int nFormat = GetColumnFormat(nSubItem);
    // A number already in the column's form (formatted on its way here) goes in as it is, read once.
    if (nFormat >= -1 && IsDisplayForm(text, nFormat)) return text;
    if (nFormat >= -1) text = FormatNumber(text, nFormat);
    if (text == QLatin1String("NULL")) text.clear();
    // The first cell goes in with its row as it is.
    if (nSubItem == 0) return text;
    // What the format gives back is not always in the column's final form (an empty or NULL
    // value shows as zero): the cell's own check finishes it.
    return nFormat < -1 || IsDisplayForm(text, nFormat) ? text : FormatCellText(nSubItem, text);
}

int QS_ListCtrl::AddItem(int nItem, int nSubItem, QString text)
{
    AddFormatted(nItem, nSubItem, AddItemForm(nSubItem, std::move(text)), false);
    return 0;
}

BOOL QS_ListCtrl::AddItemReal(int nItem, int nSubItem, double x)
{
    if (!std::isfinite(x) || nSubItem < 0) return FALSE;
    const int nFormat = GetColumnFormat(nSubItem);
    if (size_t(nSubItem) >= m_realCache.size()) m_realCache.resize(size_t(nSubItem) + 1);
    RealCache& cache = m_realCache[size_t(nSubItem)];
    // A column holds the same value row after row (zeros, a rate): its text is made once.
    if (!cache.bValid || cache.x != x || std::signbit(cache.x) != std::signbit(x) || cache.nFormat != nFormat)
        cache = {x, nFormat, *RealForm(nSubItem, x), true};
    AddFormatted(nItem, nSubItem, cache.text, false);
    return TRUE;
}

std::optional<QString> QS_ListCtrl::RealForm(int nSubItem, double x) const
{
    if (!std::isfinite(x) || nSubItem < 0) return std::nullopt;
    const int nFormat = GetColumnFormat(nSubItem);
    QString out;
    if (nFormat >= 1 && nFormat <= 6) out = FormatSixDecimals(x, nFormat, false);
    // Own decimals, at least two: the database text itself, read and written back unchanged.
    if (nFormat == 20 && nSubItem > 0) out = FormatSixDecimals(x, 2, true);
    if (out.isEmpty() || std::count_if(out.cbegin(), out.cend(), [](QChar c) { return c.isDigit(); }) > 15)
        out = AddItemForm(nSubItem, FormatSixDecimals(x, 2, true)); // the database text's way
    return out;
}

QS_ListFormedRow QS_ListCtrl::FormRow(const std::vector<QString>& texts)
{
    return QS_ListCtrlModel::Form(texts);
}

int QS_ListCtrl::AddFormedRow(int nItem, QS_ListFormedRow&& row)
{
    AddFormatted(nItem, 0, row.first, false);
    const int nRow = m_nInsertRedirect >= 0 ? m_nInsertRedirect : nItem;
    if (nRow < 0 || nRow >= GetItemCount()) return -1;
    for (int c = 1; c < GetColumnCount(); ++c)
        if (IsFigureColumn(c)) AllargaPerCifra(c, QS_ListCtrlModel::FormedText(row, c));
    m_pModel->Adopt(nRow, std::move(row));
    m_pModel->CellChanged();
    return nRow;
}

void QS_ListCtrl::AddFormatted(int nItem, int nSubItem, QString text, bool bCheck)
{
    if (nSubItem == 0) {
        const int r = InsertItem(nItem, text);
        m_nInsertRedirect = (r >= 0 && r != nItem) ? r : -1;
        return;
    }
    const int nRow = m_nInsertRedirect >= 0 ? m_nInsertRedirect : nItem;
    if (bCheck)
        SetItemText(nRow, nSubItem, text);
    else
        StoreText(nRow, nSubItem, std::move(text));
}

BOOL QS_ListCtrl::AddItemNumber(int nItem, int nSubItem, double x)
{
    const int nFormat = GetColumnFormat(nSubItem);
    if (nFormat < 1 || nFormat > 6 || !std::isfinite(x)) return FALSE;
    // The database's text of a real has six decimals ("%f"); AddItem rounds those digits half
    // up to the column's decimals, groups the thousands and shows no sign on a zero.
    QString out = FormatSixDecimals(x, nFormat, false);
    // Beyond fifteen digits the cell's own conversion decides the last ones: the text's way.
    if (std::count_if(out.cbegin(), out.cend(), [](QChar c) { return c.isDigit(); }) > 15) return FALSE;
    AddFormatted(nItem, nSubItem, std::move(out), false);
    return TRUE;
}

int QS_ListCtrl::AddItemBool(int nItem, int nSubItem, bool b)
{
    return AddItem(nItem, nSubItem, b ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

BOOL QS_ListCtrl::SetItemText(int nItem, int nSubItem, const QString& text)
{
    const int nFormat = GetColumnFormat(nSubItem);
    return StoreText(nItem, nSubItem,
                     nFormat < -1 || IsDisplayForm(text, nFormat) ? text : FormatCellText(nSubItem, text));
}

BOOL QS_ListCtrl::StoreText(int nItem, int nSubItem, QString text)
{
    if (nSubItem >= GetColumnCount() || !m_pModel->SetText(nItem, nSubItem, text)) return FALSE;
    AllargaPerCifra(nSubItem, text);
    m_pModel->CellChanged();
    return TRUE;
}

BOOL QS_ListCtrl::SetItemText(int nItem, int nSubItem, const char* text)
{
    return SetItemText(nItem, nSubItem, QString::fromUtf8(text ? text : ""));
}

BOOL QS_ListCtrl::SetItemText(int nItem, int nSubItem, bool b)
{
    return SetItemText(nItem, nSubItem, QString::number(b ? 1 : 0));
}

BOOL QS_ListCtrl::SetItemText(int nItem, int nSubItem, int n)
{
    return SetItemText(nItem, nSubItem, QString::number(n));
}

BOOL QS_ListCtrl::SetItemText(int nItem, int nSubItem, unsigned int n)
{
    return SetItemText(nItem, nSubItem, QString::number(n));
}

BOOL QS_ListCtrl::SetItemText(int nItem, int nSubItem, double x, int nDecimals)
{
    return SetItemText(nItem, nSubItem, FormatFixed(x, nDecimals));
}

QString QS_ListCtrl::GetItemText(int nItem, int nSubItem) const
{
    return m_pModel->Text(nItem, nSubItem);
}

bool QS_ListCtrl::GetItemValue(int nItem, int nSubItem, double& x) const
{
    if (nSubItem < 0 || nSubItem >= m_pModel->TextCount(nItem)) return false;
    const int nFormat = GetColumnFormat(nSubItem);
    if (nFormat < -1) return false;
    // Read when asked (a footer's sum), not at every cell written.
    const QString text = m_pModel->Text(nItem, nSubItem);
    const QS_ListCellKey key = QS_ListCellKeyOf(text);
    if (!key.bValueKnown || !IsDisplayForm(text, nFormat)) return false;
    x = key.value;
    return true;
}

bool QS_ListCtrl::GetItemBool(int nItem, int nSubItem) const
{
    const QString t = GetItemText(nItem, nSubItem);
    return t == QLatin1String("TRUE") || t == QLatin1String("true");
}

int QS_ListCtrl::InsertItem(UINT nMask, int nItem, const QString& text, UINT nState, UINT nStateMask, int,
                            LPARAM)
{
    if (nItem < 0) return -1;
    // A list with an automatic sort style puts the row where its first text belongs.
    if (m_dwStyle & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        const bool bAsc = m_dwStyle & LVS_SORTASCENDING;
        nItem = GetItemCount();
        for (int i = 0; i < GetItemCount(); ++i) {
            const int c = QString::compare(text, GetItemText(i, 0), Qt::CaseInsensitive);
            if (bAsc ? c < 0 : c > 0) {
                nItem = i;
                break;
            }
        }
    }
    const int n = m_pModel->InsertRow(nItem, (nMask & LVIF_TEXT) ? text : QString());
    if (n >= 0 && (nMask & LVIF_TEXT)) AllargaPerCifra(0, text);
    if (n >= 0 && (nMask & LVIF_STATE)) SetItemState(n, nState, nStateMask);
    return n;
}

int QS_ListCtrl::InsertItem(int nItem, const QString& text)
{
    return InsertItem(LVIF_TEXT, nItem, text, 0, 0, 0, 0);
}

int QS_ListCtrl::InsertItemTexts(int nItem, const QStringList& texts)
{
    const int n = InsertItem(nItem, texts.value(0));
    if (n < 0) return -1;
    for (int c = 1; c < GetColumnCount(); ++c)
        SetItemText(n, c, texts.value(c));
    return n;
}

int QS_ListCtrl::GetItemCount() const
{
    return m_pModel->RowCount();
}

BOOL QS_ListCtrl::DeleteItem(int nItem, BOOL bSelectNext, QS_ListDeleteFilter pfnFilter, void* pData)
{
    const QS_ListRowData* row = RowData(nItem);
    if (!row) return FALSE;
    if (pfnFilter && !pfnFilter(row->m_dwUserData, pData)) return FALSE;
    CloseInPlaceEditors();
    m_pModel->RemoveRow(nItem);
    if (bSelectNext) SelectItem(nItem, TRUE);
    return TRUE;
}

int QS_ListCtrl::DeleteWhere(const std::function<int()>& next, QS_ListDeleteFilter pfnFilter, void* pData)
{
    int nDeleted = 0;
    for (int i = next(); i >= 0 && DeleteItem(i, FALSE, pfnFilter, pData); i = next())
        ++nDeleted;
    return nDeleted;
}

int QS_ListCtrl::DeleteAllItems(QS_ListDeleteFilter pfnFilter, void* pData)
{
    if (!pfnFilter) {
        // Every row goes: one removal instead of thousands.
        const int n = GetItemCount();
        CloseInPlaceEditors();
        m_pModel->RemoveAllRows();
        return n;
    }
    return DeleteWhere([this] { return GetItemCount() > 0 ? 0 : -1; }, pfnFilter, pData);
}

int QS_ListCtrl::DeleteSelectedItems(QS_ListDeleteFilter pfnFilter, void* pData)
{
    return DeleteWhere([this] { return GetNextSelectedItem(-1); }, pfnFilter, pData);
}

int QS_ListCtrl::DeleteUnselectedItems(QS_ListDeleteFilter pfnFilter, void* pData)
{
    return DeleteWhere([this] { return GetNextUnselectedItem(-1); }, pfnFilter, pData);
}

BOOL QS_ListCtrl::SetItemUserData(int nItem, quintptr dwData)
{
    QS_ListRowData* row = RowData(nItem);
    if (!row) return FALSE;
    row->m_dwUserData = dwData;
    return TRUE;
}

quintptr QS_ListCtrl::GetItemUserData(int nItem) const
{
    const QS_ListRowData* row = RowData(nItem);
    return row ? row->m_dwUserData : 0;
}

BOOL QS_ListCtrl::SwapItems(int nItem1, int nItem2)
{
    QS_ListRowData* a = RowData(nItem1);
    QS_ListRowData* b = RowData(nItem2);
    if (!a || !b) return FALSE;
    if (nItem1 == nItem2) return TRUE;
    for (int c = 0; c < GetColumnCount(); ++c) {
        const QString t1 = GetItemText(nItem1, c), t2 = GetItemText(nItem2, c);
        SetItemText(nItem1, c, t2);
        SetItemText(nItem2, c, t1);
    }
    std::swap(a->m_dwUserData, b->m_dwUserData);
    std::swap(a->m_bChecked, b->m_bChecked);
    const BOOL s1 = IsItemSelected(nItem1), s2 = IsItemSelected(nItem2);
    SetItemState(nItem1, s2 ? LVIS_SELECTED : 0, LVIS_SELECTED);
    SetItemState(nItem2, s1 ? LVIS_SELECTED : 0, LVIS_SELECTED);
    return TRUE;
}

int QS_ListCtrl::MoveItemUp(int nItem, int nCount)
{
    for (int i = 0; i < nCount && nItem > 0 && SwapItems(nItem, nItem - 1); ++i)
        --nItem;
    return nItem;
}

int QS_ListCtrl::MoveItemDown(int nItem, int nCount)
{
    for (int i = 0; i < nCount && nItem + 1 < GetItemCount() && SwapItems(nItem, nItem + 1); ++i)
        ++nItem;
    return nItem;
}

int QS_ListCtrl::MoveItemTop(int nItem)
{
    return MoveItemUp(nItem, nItem);
}

int QS_ListCtrl::MoveItemBottom(int nItem)
{
    return MoveItemDown(nItem, GetItemCount());
}

int QS_ListCtrl::FindDuplicateItem(int nSubItem) const
{
    QHash<QString, int> counts;
    const int n = GetItemCount();
    for (int i = 0; i < n; ++i)
        ++counts[GetItemText(i, nSubItem)];
    for (int i = 0; i < n; ++i)
        if (counts.value(GetItemText(i, nSubItem)) > 1) return i;
    return -1;
}

// ---- Selection and current row ----

BOOL QS_ListCtrl::SelectItem(int nItem, BOOL bClamp)
{
    const int n = GetItemCount();
    if (nItem < 0 || nItem >= n) {
        if (!bClamp) return FALSE;
        nItem = nItem < 0 ? 0 : n - 1;
    }
    m_nCurItem = nItem;
    if (nItem < 0 || nItem >= n) return FALSE;
    selectionModel()->select(m_pModel->index(nItem, 0),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return TRUE;
}

BOOL QS_ListCtrl::DeselectItem(int nItem)
{
    if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
    selectionModel()->select(m_pModel->index(nItem, 0),
                             QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    if (nItem == m_nCurItem) m_nCurItem = -1;
    return TRUE;
}

BOOL QS_ListCtrl::DeselectAll()
{
    selectionModel()->clearSelection();
    m_nCurItem = -1;
    return TRUE;
}

int QS_ListCtrl::GetNextSelectedItem(int nAfter) const
{
    // From the selection's ranges: asking row by row copies the selection at every row.
    const int from = std::max(nAfter + 1, 0);
    int next = -1;
    for (const QItemSelectionRange& r : selectionModel()->selection()) {
        if (r.bottom() < from) continue;
        const int row = std::max(r.top(), from);
        if (next < 0 || row < next) next = row;
    }
    return next < GetItemCount() ? next : -1;
}

BOOL QS_ListCtrl::IsItemSelected(int nItem) const
{
    if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
    return selectionModel()->rowIntersectsSelection(nItem, QModelIndex()) ? TRUE : FALSE;
}

int QS_ListCtrl::GetSelectedCount() const
{
    std::vector<bool> rows(static_cast<size_t>(GetItemCount()), false);
    for (const QItemSelectionRange& r : selectionModel()->selection())
        for (int i = r.top(); i <= r.bottom(); ++i)
            rows[size_t(i)] = true;
    return int(std::count(rows.begin(), rows.end(), true));
}

void QS_ListCtrl::SelectAllItems()
{
    if (GetItemCount() > 0)
        selectionModel()->select(
            QItemSelection(m_pModel->index(0, 0), m_pModel->index(GetItemCount() - 1, GetColumnCount() - 1)),
            QItemSelectionModel::Select);
}

void QS_ListCtrl::InvertSelect()
{
    for (int i = 0; i < GetItemCount(); ++i)
        SetItemState(i, IsItemSelected(i) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
}

int QS_ListCtrl::GetUnselectedCount() const
{
    return GetItemCount() - GetSelectedCount();
}

int QS_ListCtrl::GetNextUnselectedItem(int nAfter) const
{
    // The selection is read once: asking row by row copies it at every row.
    const int n = GetItemCount();
    const QItemSelection sel = selectionModel()->selection();
    int i = std::max(nAfter + 1, 0);
    for (bool bCovered = true; bCovered && i < n;) {
        bCovered = false;
        for (const QItemSelectionRange& r : sel)
            if (r.isValid() && r.top() <= i && i <= r.bottom()) {
                i = r.bottom() + 1;
                bCovered = true;
            }
    }
    return i < n ? i : -1;
}

BOOL QS_ListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    if (nItem == -1) { // every row
        BOOL ok = TRUE;
        for (int i = 0; i < GetItemCount(); ++i)
            ok = SetItemState(i, nState, nMask) && ok;
        return ok;
    }
    if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
    const QModelIndex idx = m_pModel->index(nItem, 0);
    if (nMask & LVIS_SELECTED)
        selectionModel()->select(
            idx, ((nState & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                     QItemSelectionModel::Rows);
    if ((nMask & LVIS_FOCUSED) && (nState & LVIS_FOCUSED))
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    return TRUE;
}

UINT QS_ListCtrl::GetItemState(int nItem, UINT nMask) const
{
    if (nItem < 0 || nItem >= GetItemCount()) return 0;
    UINT state = 0;
    if (IsItemSelected(nItem)) state |= LVIS_SELECTED;
    if (selectionModel()->currentIndex().row() == nItem) state |= LVIS_FOCUSED;
    return state & nMask;
}

BOOL QS_ListCtrl::EnsureVisible(int nItem, BOOL)
{
    if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
    // Vertically only, as the platform list does.
    const int x = horizontalScrollBar()->value();
    scrollTo(m_pModel->index(nItem, 0), QAbstractItemView::EnsureVisible);
    horizontalScrollBar()->setValue(x);
    return TRUE;
}

// ---- Tick boxes ----

void QS_ListCtrl::SetCheckboxes(BOOL b)
{
    m_bCheckboxes = b != FALSE;
    viewport()->update();
}

BOOL QS_ListCtrl::GetCheck(int nItem) const
{
    const QS_ListRowData* row = RowData(nItem);
    return row && row->m_bChecked ? TRUE : FALSE;
}

BOOL QS_ListCtrl::SetCheck(int nItem, BOOL bCheck)
{
    QS_ListRowData* row = RowData(nItem);
    if (!row) return FALSE;
    row->m_bChecked = bCheck != FALSE;
    m_pModel->CellChanged();
    return TRUE;
}

void QS_ListCtrl::CheckAll()
{
    for (int i = 0; i < GetItemCount(); ++i)
        SetCheck(i, TRUE);
}

void QS_ListCtrl::UnCheckAll()
{
    for (int i = 0; i < GetItemCount(); ++i)
        SetCheck(i, FALSE);
}

void QS_ListCtrl::InvertCheck()
{
    for (int i = 0; i < GetItemCount(); ++i)
        SetCheck(i, !GetCheck(i));
}

int QS_ListCtrl::GetCheckedCount() const
{
    int n = 0;
    for (int i = 0; i < GetItemCount(); ++i)
        n += GetCheck(i) ? 1 : 0;
    return n;
}

int QS_ListCtrl::GetUncheckedCount() const
{
    return GetItemCount() - GetCheckedCount();
}

int QS_ListCtrl::GetNextCheckedItem(int nAfter) const
{
    for (int i = std::max(nAfter + 1, 0); i < GetItemCount(); ++i)
        if (GetCheck(i)) return i;
    return -1;
}

int QS_ListCtrl::GetNextUncheckedItem(int nAfter) const
{
    for (int i = std::max(nAfter + 1, 0); i < GetItemCount(); ++i)
        if (!GetCheck(i)) return i;
    return -1;
}

int QS_ListCtrl::DeleteCheckedItems(QS_ListDeleteFilter pfnFilter, void* pData)
{
    return DeleteWhere([this] { return GetNextCheckedItem(-1); }, pfnFilter, pData);
}

int QS_ListCtrl::DeleteUncheckedItems(QS_ListDeleteFilter pfnFilter, void* pData)
{
    return DeleteWhere([this] { return GetNextUncheckedItem(-1); }, pfnFilter, pData);
}

// ---- Colours ----

void QS_ListCtrl::SetCellBkColor(int nColorIndex, int nItem, int nCol)
{
    QS_ListRowData* row = RowData(nItem);
    if (row && nCol >= 0 && nCol < row->m_nColumns) {
        row->EnsureColours();
        row->m_pColours->bk[size_t(nCol)] = nColorIndex;
    }
}

void QS_ListCtrl::SetCellTextColor(int nColorIndex, int nItem, int nCol)
{
    QS_ListRowData* row = RowData(nItem);
    if (row && nCol >= 0 && nCol < row->m_nColumns) {
        row->EnsureColours();
        row->m_pColours->text[size_t(nCol)] = nColorIndex;
    }
}

BOOL QS_ListCtrl::SetRowBkColor(int nColorIndex, int nItem)
{
    QS_ListRowData* row = RowData(nItem);
    if (!row || GetColumnCount() == 0) return FALSE;
    row->EnsureColours();
    if (row->m_pColours) std::fill(row->m_pColours->bk.begin(), row->m_pColours->bk.end(), nColorIndex);
    return TRUE;
}

BOOL QS_ListCtrl::SetRowTextColor(int nColorIndex, int nItem)
{
    QS_ListRowData* row = RowData(nItem);
    if (!row || GetColumnCount() == 0) return FALSE;
    row->EnsureColours();
    if (row->m_pColours) std::fill(row->m_pColours->text.begin(), row->m_pColours->text.end(), nColorIndex);
    return TRUE;
}

void QS_ListCtrl::GetCellDrawColors(int nItem, int nCol, COLORREF& crBk, COLORREF& crText) const
{
    crBk = (nItem % 2) ? m_crOdd : m_crEven;
    const QS_ListRowData* row = RowData(nItem);
    int nBk = DEF_BACKGROUND, nText = DEF_TEXT;
    if (row && nCol >= 0 && nCol < row->m_nColumns) {
        nBk = row->BkIndex(nCol);
        nText = row->TextIndex(nCol);
    }
    // Pure white is the window colour of a standard desktop: keep the row stripes then.
    const COLORREF cellBk = GetColorByIndex(unsigned(nBk));
    if (cellBk != RGB(255, 255, 255)) crBk = cellBk;
    crText = GetColorByIndex(unsigned(nText));
    if (nItem == m_nCurItem) {
        crBk = RGB(0, 191, 255);
        crText = RGB(255, 255, 255);
    }
}

void QS_ListCtrl::Invalidate(BOOL)
{
    viewport()->update();
}

void QS_ListCtrl::ResetMarks()
{
    m_nMarkCount = 0;
    m_nLastMark = -1;
}

// ---- Sorting ----

void QS_ListCtrl::SortItems(int nColumn, BOOL bAscending)
{
    if (nColumn < 0 || nColumn >= GetColumnCount()) return;
    // An open editor stores its text before the rows move under it.
    CloseInPlaceEditors();

    SelectItem(m_nCurItem, FALSE);
    m_nCurItem = -1;
    m_pHeader->SetSortColumn(nColumn);
    m_pHeader->SetSortAscending(bAscending);
    m_pHeader->SetSortArrow();

    const int n = GetItemCount();
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order[size_t(i)] = i;
    const bool bAsc = bAscending != FALSE;
    // Each cell of the column read once, here rather than at every write.
    std::vector<QS_ListCellKey> cellKeys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        if (!m_pModel->IsTextEmpty(i, nColumn)) cellKeys[size_t(i)] = QS_ListCellKeyOf(m_pModel->Text(i, nColumn));
    auto cellKey = [&](int i) -> const QS_ListCellKey& { return cellKeys[size_t(i)]; };
    // A column of numbers (and empty cells) compares the values read once; any other column
    // goes through the full rule, text by text.
    bool bNumbers = true;
    for (int i = 0; i < n && bNumbers; ++i) {
        const QS_ListCellKey& k = cellKey(i);
        bNumbers = k.bEmpty || (k.bNumber && k.bValueKnown);
    }
    if (bNumbers) {
        // The values sit beside their row numbers, so the sort walks one array; a stable sort
        // gives the same order as the merge of the general rule (ties keep their order).
        struct NumberKey
        {
            double value;
            int row;
            bool bEmpty;
        };
        std::vector<NumberKey> keys(static_cast<size_t>(n));
        for (int i = 0; i < n && bNumbers; ++i) {
            const QS_ListCellKey& k = cellKey(i);
            keys[size_t(i)] = {k.value, i, k.bEmpty};
            bNumbers = k.bEmpty || !std::isnan(k.value); // a value unequal to itself has no place
        }
        if (bNumbers) {
            // Empty cells last either way.
            if (bAsc)
                std::stable_sort(keys.begin(), keys.end(), [](const NumberKey& a, const NumberKey& b) {
                    return a.bEmpty != b.bEmpty ? b.bEmpty : (!a.bEmpty && a.value < b.value);
                });
            else
                std::stable_sort(keys.begin(), keys.end(), [](const NumberKey& a, const NumberKey& b) {
                    return a.bEmpty != b.bEmpty ? b.bEmpty : (!a.bEmpty && a.value > b.value);
                });
            for (int i = 0; i < n; ++i)
                order[size_t(i)] = keys[size_t(i)].row;
        }
    }
    if (!bNumbers) {
        std::vector<QS_ListSortKey> keys;
        keys.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            if (nColumn < m_pModel->TextCount(i))
                keys.emplace_back(m_pModel->Text(i, nColumn), cellKeys[size_t(i)]);
            else
                keys.emplace_back(QString());
        }
        QS_ListMergeSort(
            order, [&](int a, int b) { return QS_ListCompareKeys(keys[size_t(a)], keys[size_t(b)], bAsc); });
    }
    m_pModel->Reorder(order);

    m_nCurItem = GetNextSelectedItem(-1);
}

void QS_ListCtrl::ReorderItems(const std::vector<int>& newOrder)
{
    m_pModel->Reorder(newOrder);
    m_nCurItem = GetNextSelectedItem(-1);
}

void QS_ListCtrl::Resort()
{
    if (m_pHeader->GetSortColumn() >= 0) SortItems(m_pHeader->GetSortColumn(), m_pHeader->IsSortAscending());
}

int QS_ListCtrl::GetSortColumn() const
{
    return m_pHeader->GetSortColumn();
}

BOOL QS_ListCtrl::IsSortAscending() const
{
    return m_pHeader->IsSortAscending();
}

void QS_ListCtrl::OnColumnClick(int nCol)
{
    const bool bSame = nCol == m_pHeader->GetSortColumn();
    SortItems(nCol, (bSame && m_pHeader->IsSortAscending()) ? FALSE : TRUE);
}

// ---- In-place editing ----

void QS_ListCtrl::SetColumnInList(std::vector<int>& list, int nCol, bool b)
{
    const auto it = std::find(list.begin(), list.end(), nCol);
    if (b && it == list.end())
        list.push_back(nCol);
    else if (!b && it != list.end())
        list.erase(it);
}

bool QS_ListCtrl::IsColumnInList(const std::vector<int>& list, int nCol)
{
    return std::find(list.begin(), list.end(), nCol) != list.end();
}

void QS_ListCtrl::SetColumnCombo(int nCol, bool b)
{
    SetColumnInList(m_arComboColumns, nCol, b);
}

void QS_ListCtrl::SetColumnComboNoSort(int nCol, bool b)
{
    SetColumnInList(m_arComboNoSortColumns, nCol, b);
}

void QS_ListCtrl::SetColumnEditWhenFilled(int nCol, bool b)
{
    SetColumnInList(m_arEditWhenFilledColumns, nCol, b);
}

void QS_ListCtrl::SetColumnReadOnly(int nCol, bool b)
{
    SetColumnInList(m_arReadOnlyColumns, nCol, b);
}

void QS_ListCtrl::SetColumnComboNomi(int nCol, bool b)
{
    SetColumnInList(m_arComboNomiColumns, nCol, b);
}

void QS_ListCtrl::SetColumnRiscriviPiena(int nCol, bool b)
{
    SetColumnInList(m_arRiscriviPienaColumns, nCol, b);
}

void QS_ListCtrl::SetColumnInizioRigaAnche(int nCol, bool b)
{
    SetColumnInList(m_arInizioRigaColumns, nCol, b);
}

void QS_ListCtrl::RiapriCella(int nItem, int nSubItem, const QString& digitato)
{
    // Queued: the editor that reported the text is still closing and gives the focus back to
    // the list when it is done.
    QPointer<QS_ListCtrl> self(this);
    // The cell is corrected where it was typed: no other cell waits, and what is typed on goes
    // into it once it is open again.
    ProssimaCella(-1, -1);
    QMetaObject::invokeMethod(
        this,
        [self, nItem, nSubItem, digitato] {
            if (!self) return;
            // What is typed meanwhile goes on now that the cell is open (or could not open).
            struct Poi
            {
                QS_ListCtrl* p;
                ~Poi()
                {
                    ++p->m_nTurnoRiproduzione;
                    p->RiproduciTasti();
                }
            } poi{self};
            if (nItem >= self->GetItemCount()) return;
            self->m_nCurItem = nItem;
            if (!self->ApriPerTesto(nItem, nSubItem)) return;
            // Selected whole: the correction replaces it, or the caret goes where it is wanted.
            if (self->m_pCombo) {
                self->m_pCombo->ImpostaDigitato(digitato);
                self->m_pCombo->SelezionaDigitato();
            } else if (self->m_pEdit) {
                self->m_pEdit->setText(digitato);
                self->m_pEdit->selectAll();
            }
        },
        Qt::QueuedConnection);
    TraDueCelle();
}

bool QS_ListCtrl::IsColumnEditable(int nCol) const
{
    // Hidden columns carry whole records: never an editor there.
    return !IsColumnInList(m_arReadOnlyColumns, nCol) && GetColumnWidth(nCol) > 0;
}

BOOL QS_ListCtrl::EditCell(int nItem, int nSubItem)
{
    const QString t = GetItemText(nItem, nSubItem);
    if (!(m_dwStyle & LVS_EDITLABELS)) return FALSE;
    if (nItem < 0 || nItem >= GetItemCount() || GetColumnWidth(nSubItem) <= 0) return FALSE;
    CloseInPlaceEditors();
    m_nEditColumn = nSubItem;
    m_nRigaProssima = m_nColonnaProssima = -1;
    m_bEscSullaCella = false;

    if (IsColumnInList(m_arComboColumns, nSubItem)) {
        if (t.isEmpty() || t == QLatin1String(" ") || t == QLatin1String("0")) {
            QStringList choices;
            SendMessage(parentWidget(), WM_QS_LISTEDITBEGIN, WPARAM(nSubItem),
                        reinterpret_cast<LPARAM>(&choices));
            QS_ListInPlaceCombo* combo = ShowInPlaceCombo(nItem, nSubItem, &choices, t, -1);
            if (!combo) return FALSE;
            if (combo->SelectString(t) < 0) {
                combo->insertItem(0, t);
                combo->SelectString(t);
            }
            combo->showPopup();
        } else if (IsColumnInList(m_arEditWhenFilledColumns, nSubItem)) {
            SendMessage(parentWidget(), WM_QS_LISTEDITBEGIN, WPARAM(nSubItem), 0);
            ShowInPlaceEdit(nItem, nSubItem, t);
        }
    } else if (!IsColumnInList(m_arReadOnlyColumns, nSubItem)) {
        SendMessage(parentWidget(), WM_QS_LISTEDITBEGIN, WPARAM(nSubItem), 0);
        ShowInPlaceEdit(nItem, nSubItem, t);
    }
    return TRUE;
}

bool QS_ListCtrl::HitTestCell(QPoint pt, int* pItem, int* pSubItem) const
{
    const int row = rowAt(pt.y());
    if (row < 0) return false;
    int x = -horizontalOffset();
    if (pt.x() < x) return false;
    // The columns in the order they are drawn, which a moved column makes differ from theirs.
    for (int v = 0; v < GetColumnCount(); ++v) {
        const int c = horizontalHeader()->logicalIndex(v);
        const int w = GetColumnWidth(c);
        // A border belongs to the column on its left; a column of width 0 is never hit.
        if (w > 0 && pt.x() <= x + w) {
            if (pItem) *pItem = row;
            if (pSubItem) *pSubItem = c;
            return true;
        }
        x += w;
    }
    return false;
}

void QS_ListCtrl::GetCellRect(int nItem, int nSubItem, QRect& rc)
{
    const int clientRight = viewport()->width();
    int totalWidth = 0;
    for (int c = 0; c < GetColumnCount(); ++c)
        totalWidth += GetColumnWidth(c);
    int left = -horizontalOffset();
    const int top = rowViewportPosition(nItem);
    const int bottom = top + rowHeight(nItem);
    const int right = std::min(left + totalWidth, clientRight);

    // The widths of the columns drawn left of it.
    int x = 0;
    const int nVisuale = horizontalHeader()->visualIndex(nSubItem);
    for (int v = 0; v < nVisuale && v < GetColumnCount(); ++v)
        x += GetColumnWidth(horizontalHeader()->logicalIndex(v));
    const int w = GetColumnWidth(nSubItem);

    int d = 0;
    if (left + x < 0 || left + x > clientRight)
        d = left + x;
    else if (left + x + w > clientRight)
        d = left + x + w - clientRight;
    if (d != 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + d);

    left = left + x - d;
    // A drop-down reaches from its cell to the right end of the row.
    const int newRight = IsColumnInList(m_arComboColumns, nSubItem) ? right : left + w;
    rc = QRect(left, top, newRight - left, bottom - top);
}

QS_ListInPlaceCombo* QS_ListCtrl::ShowInPlaceCombo(int nItem, int nSubItem, QStringList* pChoices,
                                                   QString text, int nSel)
{
    if (!EnsureVisible(nItem, TRUE)) return nullptr;
    if (nSubItem < 0 || nSubItem >= GetColumnCount() || GetColumnWidth(nSubItem) < 10) return nullptr;
    CloseInPlaceEditors();

    QRect rc;
    GetCellRect(nItem, nSubItem, rc);
    const int h = rc.height();
    const int n = pChoices ? int(pChoices->size()) : 0;
    QRect rcBox = rc;
    rcBox.setBottom(rc.bottom() + h * (n < 20 ? n + 20 : 21));

    const QStringList choices = pChoices ? *pChoices : QStringList();
    const bool bSorted = !IsColumnInList(m_arComboNoSortColumns, nSubItem);
    QString restore = text;
    if (nSel != -1 && nSel >= 0 && nSel < int(choices.size())) restore = choices.at(nSel);
    auto* combo = new QS_ListInPlaceCombo(this, nItem, nSubItem, choices, bSorted, restore);
    combo->m_bNomi = IsColumnInList(m_arComboNomiColumns, nSubItem);
    combo->m_rcBox = rcBox;
    combo->setFont(font());
    // The box itself covers the cell; its drop-down shows as many rows as that height allows.
    combo->setGeometry(rc.left(), rc.top(), rc.width(), h);
    combo->setMaxVisibleItems(rcBox.height() / std::max(h, 1) - 1);
    combo->show();
    combo->setFocus(Qt::OtherFocusReason);
    m_pCombo = combo;
    return combo;
}

QS_ListInPlaceEdit* QS_ListCtrl::ShowInPlaceEdit(int nItem, int nSubItem, QString text)
{
    CloseInPlaceEditors();
    QRect rc;
    GetCellRect(nItem, nSubItem, rc);
    auto* edit = new QS_ListInPlaceEdit(this, nItem, nSubItem, m_strEditChars, text);
    edit->setFont(font());
    edit->setGeometry(rc);
    SetWindowText(edit, text); // a text beyond the box's reach shown by its first part, kept whole
    edit->selectAll();
    edit->show();
    edit->setFocus(Qt::OtherFocusReason);
    m_pEdit = edit;
    return edit;
}

QWidget* QS_ListCtrl::GetInPlaceEditor() const
{
    if (m_pCombo && m_pCombo->isVisible()) return m_pCombo;
    if (m_pEdit && m_pEdit->isVisible()) return m_pEdit;
    return nullptr;
}

BOOL QS_ListCtrl::EndInPlaceEdit()
{
    if (!GetInPlaceEditor()) return FALSE;
    CloseInPlaceEditors();
    return TRUE;
}

void QS_ListCtrl::CloseInPlaceEditors()
{
    if (QPointer<QS_ListInPlaceCombo> combo = m_pCombo) {
        m_pCombo = nullptr;
        combo->EndEdit();
    }
    if (QPointer<QS_ListInPlaceEdit> edit = m_pEdit) {
        m_pEdit = nullptr;
        edit->EndEdit();
    }
}

void QS_ListCtrl::EndLabelEditFrom(QWidget* pEditor, int nItem, int nSubItem, const QString& text)
{
    NMLVDISPINFO info;
    info.hdr.hwndFrom = this;
    info.hdr.idFrom = UINT(GetDlgCtrlID(pEditor));
    info.hdr.code = LVN_ENDLABELEDIT;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = nItem;
    info.item.iSubItem = nSubItem;
    info.item.pszText = text;
    info.item.cchTextMax = int(text.size());
    OnEndLabelEdit(&info);
}

void QS_ListCtrl::OnEndLabelEdit(NMLVDISPINFO* pInfo)
{
    if (!pInfo) return;
    if (pInfo->item.iSubItem != m_nEditColumn) return;
    const int nItem = pInfo->item.iItem, nSubItem = pInfo->item.iSubItem;
    if (GetColumnTipo(nSubItem) == TipoColonna::Quantita) {
        // A quantity the cell cannot keep whole is refused, never rounded: the cell keeps what it
        // held, and the window hears the edit end with it, as after Esc.
        const QString rifiuto = RifiutoQuantita(pInfo->item.pszText, m_pModel->ColumnHeading(nSubItem).trimmed());
        if (!rifiuto.isEmpty()) {
            AfxMessageBox(rifiuto + QStringLiteral("\nLa cella resta com'era."), MB_OK | MB_ICONWARNING);
            pInfo->item.pszText = GetItemText(nItem, nSubItem);
            pInfo->item.cchTextMax = int(pInfo->item.pszText.size());
        }
    }
    const QString& text = pInfo->item.pszText;
    const int nFormat = GetColumnFormat(nSubItem);
    QString db;
    if (nFormat < -1 || text.isEmpty() || IsDisplayForm(text, nFormat)) {
        SetItemText(nItem, nSubItem, text);
    } else if (TypedNumberToDb(text, &db)) {
        // Typed the Italian way: 1.000.000 is a million, not 1.000 with two decimal points.
        SetItemText(nItem, nSubItem, nFormat == 0 ? QString(db).replace(QLatin1Char('.'), QLatin1Char(',')) : db);
    } else if (m_pModel->SetText(nItem, nSubItem, text)) {
        // Not a number: the cell keeps what was typed, so that the parent sees the typo (and
        // can refuse it) instead of a number the column format made of it.
        AllargaPerCifra(nSubItem, text);
        m_pModel->CellChanged();
    }
    // The key that ended the edit, for the window to choose the next cell by.
    m_nTastoDiFine = std::exchange(m_nTastoInArrivo, 0);
    m_nRigaProssima = m_nColonnaProssima = -1;
    m_bEscSullaCella = false;
    m_bProssimaScelta = false;
    QPointer<QS_ListCtrl> self(this);
    SendMessage(parentWidget(), WM_QS_LISTEDITEND, WPARAM(GetDlgCtrlID(this)),
                reinterpret_cast<LPARAM>(pInfo));
    if (!self) return;
    // Unless the window chose it, the cell the key goes on to, among the rows as the window
    // left them (a new line's row is there now); where the key finds none (Enter on the last
    // row), the cell itself waits.
    if (!m_bProssimaScelta && m_nTastoDiFine &&
        !CellaSeguente(m_nTastoDiFine, nItem, nSubItem, &m_nRigaProssima, &m_nColonnaProssima) &&
        CellaSiApre(nItem, nSubItem)) {
        m_nRigaProssima = nItem;
        m_nColonnaProssima = nSubItem;
    }
    m_nTastoDiFine = 0;
    // Its row becomes the current one, where the next character goes.
    if (m_nRigaProssima >= 0 && m_nRigaProssima < GetItemCount()) {
        m_nCurItem = m_nRigaProssima;
        const QModelIndex cella = m_pModel->index(m_nRigaProssima, m_nColonnaProssima);
        selectionModel()->setCurrentIndex(cella, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(cella);
    }
}

// ---- Typing from cell to cell ----

void QS_ListCtrl::ProssimaCella(int nItem, int nSubItem)
{
    const bool bValida = nItem >= 0 && nItem < GetItemCount() && nSubItem >= 0 && nSubItem < GetColumnCount();
    m_bProssimaScelta = true;
    m_nRigaProssima = bValida ? nItem : -1;
    m_nColonnaProssima = bValida ? nSubItem : -1;
}

bool QS_ListCtrl::CellaSiApre(int nItem, int nSubItem) const
{
    if (!(m_dwStyle & LVS_EDITLABELS) || nItem < 0 || nItem >= GetItemCount() || nSubItem < 0 ||
        nSubItem >= GetColumnCount() || !IsColumnEditable(nSubItem))
        return false;
    if (!IsColumnInList(m_arComboColumns, nSubItem)) return true;
    // A filled list cell opens only where it is edited as text; a list too narrow to show never.
    const QString t = GetItemText(nItem, nSubItem);
    if (t.isEmpty() || t == QLatin1String(" ") || t == QLatin1String("0")) return GetColumnWidth(nSubItem) >= 10;
    return IsColumnInList(m_arEditWhenFilledColumns, nSubItem);
}

int QS_ListCtrl::ColonnaAccanto(int nCol, int step) const
{
    const int nColumns = GetColumnCount();
    const QHeaderView* h = horizontalHeader();
    int v = nCol >= 0 && nCol < nColumns ? h->visualIndex(nCol) : nCol;
    v += step;
    if (v >= nColumns)
        v = 0;
    else if (v < 0)
        v = nColumns - 1;
    return h->logicalIndex(v);
}

namespace {
// Narrower than this a cell shows no figure a clerk could read.
constexpr int kLarghezzaLeggibile = 20;
} // namespace

bool QS_ListCtrl::CellaSeguente(int tasto, int nItem, int nSubItem, int* pItem, int* pSubItem) const
{
    const int nColumns = GetColumnCount();
    switch (tasto) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Right:
    case Qt::Key_Left: {
        // Along the row, as the arrows move, to the next cell that opens.
        const int step = tasto == Qt::Key_Tab || tasto == Qt::Key_Right ? 1 : -1;
        int c = nSubItem;
        for (int i = 0; i < nColumns; ++i) {
            c = ColonnaAccanto(c, step);
            if (c == nSubItem) break;
            // A column too narrow to read (an identity kept for the save) is no stop for Tab.
            const bool bTab = tasto == Qt::Key_Tab || tasto == Qt::Key_Backtab;
            if (bTab && GetColumnWidth(c) < kLarghezzaLeggibile) continue;
            if (CellaSiApre(nItem, c)) {
                *pItem = nItem;
                *pSubItem = c;
                return true;
            }
        }
        return false;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int r = nItem + (tasto == Qt::Key_Down ? 1 : -1);
        if (!CellaSiApre(r, nSubItem)) return false;
        *pItem = r;
        *pSubItem = nSubItem;
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The next line to type: the first row below whose line begins in a cell that opens.
        for (int r = nItem + 1; r < GetItemCount(); ++r) {
            int c = IsColumnInList(m_arInizioRigaColumns, nSubItem) ? nSubItem
                    : m_nColonnaInizioRiga >= 0                     ? m_nColonnaInizioRiga
                                                                    : horizontalHeader()->logicalIndex(0);
            // A column that never opens gives the line's first cell to the next that does.
            for (int i = 0; i < nColumns && !IsColumnEditable(c); ++i)
                c = ColonnaAccanto(c, 1);
            if (CellaSiApre(r, c)) {
                *pItem = r;
                *pSubItem = c;
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

bool QS_ListCtrl::ApriConTasto(QKeyEvent* event)
{
    if (m_nColonnaProssima < 0 || GetInPlaceEditor()) return false;
    const QString t = event->text();
    const bool bComando = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // A space opens nothing, as in every list.
    if (bComando || t.isEmpty() || !t.at(0).isPrint() || t.at(0).isSpace()) return false;
    if (!CellaPrendeTesto(m_nCurItem, m_nColonnaProssima) || !ApriPerTesto(m_nCurItem, m_nColonnaProssima))
        return false;
    if (m_pCombo && m_pCombo->isVisible()) m_pCombo->DigitaTasto(event);
    else if (m_pEdit && m_pEdit->isVisible()) m_pEdit->Digitato(event);
    return true;
}

bool QS_ListCtrl::CellaPrendeTesto(int nItem, int nSubItem) const
{
    if (CellaSiApre(nItem, nSubItem)) return true;
    return (m_dwStyle & LVS_EDITLABELS) && nItem >= 0 && nItem < GetItemCount() && nSubItem >= 0 &&
           nSubItem < GetColumnCount() && IsColumnEditable(nSubItem) && GetColumnWidth(nSubItem) >= 10 &&
           IsColumnInList(m_arComboColumns, nSubItem) && IsColumnInList(m_arRiscriviPienaColumns, nSubItem);
}

bool QS_ListCtrl::ApriPerTesto(int nItem, int nSubItem)
{
    if (!EditCell(nItem, nSubItem)) return false;
    if (GetInPlaceEditor()) return true;
    if (!CellaPrendeTesto(nItem, nSubItem)) return false;
    // A filled entry chosen again: its list opens with nothing typed yet, the entry kept for Esc.
    QStringList choices;
    SendMessage(parentWidget(), WM_QS_LISTEDITBEGIN, WPARAM(nSubItem), reinterpret_cast<LPARAM>(&choices));
    QS_ListInPlaceCombo* combo = ShowInPlaceCombo(nItem, nSubItem, &choices, GetItemText(nItem, nSubItem), -1);
    if (!combo) return false;
    combo->showPopup();
    return true;
}

void QS_ListCtrl::keyboardSearch(const QString& search)
{
    if (m_dwStyle & LVS_EDITLABELS) return;
    QTableView::keyboardSearch(search);
}

// ---- Events ----

void QS_ListCtrl::SendItemNotify(UINT code, int nItem, int nSubItem, QPoint pt)
{
    NMITEMACTIVATE nm;
    nm.hdr.hwndFrom = this;
    nm.hdr.idFrom = UINT(GetDlgCtrlID(this));
    nm.hdr.code = code;
    nm.iItem = nItem;
    nm.iSubItem = nSubItem;
    nm.ptAction = pt;
    SendMessage(parentWidget(), WM_NOTIFY, WPARAM(nm.hdr.idFrom), reinterpret_cast<LPARAM>(&nm));
}

void QS_ListCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (event->button() != Qt::LeftButton) {
        QTableView::mousePressEvent(event);
        if (event->button() == Qt::RightButton)
            SendItemNotify(NM_RCLICK, rowAt(pt.y()), columnAt(pt.x()), pt);
        return;
    }
    const bool bModifier = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    if (m_bSelezioneMultipla == 1 && !bModifier && !m_bMultiSelHintShown) {
        m_bMultiSelHintShown = true;
        AfxMessageBox(QStringLiteral("Usare i tasti CTRL o SHIFT per selezionare più di un elemento."));
    }

    int nItem = -1, nSubItem = -1;
    if (!HitTestCell(pt, &nItem, &nSubItem)) {
        event->accept(); // not even a selection change
        return;
    }
    m_nCurItem = nItem;
    if (IsColumnInList(m_arReadOnlyColumns, nSubItem)) {
        DeselectAll();
        SelectItem(nItem, FALSE);
        QTableView::mousePressEvent(event);
        SendItemNotify(NM_CLICK, nItem, nSubItem, pt);
        return;
    }
    QTableView::mousePressEvent(event);
    SendItemNotify(NM_CLICK, nItem, nSubItem, pt);
    if (bModifier) return;
    EditCell(nItem, nSubItem);
    // A filled cell that opened nothing waits for what is typed next.
    if (!GetInPlaceEditor() && nItem < GetItemCount() && CellaPrendeTesto(nItem, nSubItem)) {
        m_nRigaProssima = nItem;
        m_nColonnaProssima = nSubItem;
    }
    viewport()->update();
}

void QS_ListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QPoint pt = event->position().toPoint();
    int nItem = -1, nSubItem = -1;
    if (!HitTestCell(pt, &nItem, &nSubItem)) nItem = nSubItem = -1;
    SendItemNotify(NM_DBLCLK, nItem, nSubItem, pt);
}

BOOL QS_ListCtrl::PreTranslateMessage(MSG* pMsg)
{
    // Enter in an editing grid opens the cell that waits, and never leaves the grid for the
    // window's next box.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_RETURN) && (m_dwStyle & LVS_EDITLABELS) &&
        hasFocus() && !GetInPlaceEditor()) {
        if (CellaSiApre(m_nCurItem, m_nColonnaProssima)) EditCell(m_nCurItem, m_nColonnaProssima);
        return TRUE;
    }
    // Esc on the empty cell the grid has just left waiting (the next line's, after Enter) closes
    // that cell only: the window hears the next Esc.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_ESCAPE) && (m_dwStyle & LVS_EDITLABELS) &&
        hasFocus() && !GetInPlaceEditor() && m_nColonnaProssima >= 0 && !m_bEscSullaCella &&
        CellaSiApre(m_nCurItem, m_nColonnaProssima)) {
        // What is typed next still goes into it.
        m_bEscSullaCella = true;
        return TRUE;
    }
    if (pMsg->message != WM_KEYDOWN ||
        (pMsg->wParam != WPARAM(VK_LEFT) && pMsg->wParam != WPARAM(VK_RIGHT)) || !hasFocus())
        return FALSE;
    const int nColumns = GetColumnCount();
    m_nCurItem = GetNextSelectedItem(-1);
    // With no row selected there is nothing to edit.
    if (m_nCurItem < 0 || nColumns == 0) return FALSE;
    const int step = pMsg->wParam == WPARAM(VK_RIGHT) ? 1 : -1;
    // Right and left as the columns are drawn.
    const QHeaderView* h = horizontalHeader();
    int v = m_nEditColumn >= 0 && m_nEditColumn < nColumns ? h->visualIndex(m_nEditColumn) : m_nEditColumn;
    for (int i = 0; i < nColumns; ++i) {
        v += step;
        if (v >= nColumns)
            v = 0;
        else if (v < 0)
            v = nColumns - 1;
        m_nEditColumn = h->logicalIndex(v);
        if (IsColumnEditable(m_nEditColumn)) break;
    }
    EditCell(m_nCurItem, m_nEditColumn);
    // Once an editor holds the focus, moving the view under it would misplace it.
    return GetInPlaceEditor() ? TRUE : FALSE;
}

void QS_ListCtrl::keyPressEvent(QKeyEvent* event)
{
    // A key typed right after the click that opens a cell's list belongs to that list.
    if (m_pCombo && m_pCombo->isVisible() && m_pCombo->DigitaTasto(event)) return;
    if (ApriConTasto(event)) return;
    const int key = event->key();
    // A key moves from the current row, whatever made it current (a click, the window itself).
    if (m_nCurItem >= 0 && m_nCurItem < GetItemCount() && currentIndex().row() != m_nCurItem)
        selectionModel()->setCurrentIndex(m_pModel->index(m_nCurItem, std::max(currentIndex().column(), 0)),
                                          QItemSelectionModel::NoUpdate);
    const int nPrima = m_nCurItem;
    const int nRigaPrima = currentIndex().row();
    if ((key == Qt::Key_Home || key == Qt::Key_End) && GetItemCount() > 0) {
        // Home and End go to the first and the last row, as in every list of the desktop (the
        // table's own keep to the row); the column stays, typed letters look in it.
        const QModelIndex riga = m_pModel->index(key == Qt::Key_Home ? 0 : GetItemCount() - 1,
                                                 std::max(currentIndex().column(), 0));
        selectionModel()->setCurrentIndex(riga, selectionCommand(riga, event));
        scrollTo(riga);
        event->accept();
    } else {
        QTableView::keyPressEvent(event);
    }
    const bool bFrecce = key == Qt::Key_Up || key == Qt::Key_Down;
    const int nRiga = currentIndex().row();
    // Every key that moves the highlight (arrows, pages, Home, End, typed letters) makes that
    // row the one the window acts on.
    if (!bFrecce && nRiga == nRigaPrima) return;
    m_nCurItem = nRiga >= 0 && IsItemSelected(nRiga) ? nRiga : GetNextSelectedItem(-1);
    if (m_nCurItem < 0 && bFrecce) {
        m_nCurItem = 0;
        SelectItem(0, FALSE);
    }
    viewport()->repaint();
    if (bFrecce) SendMessage(parentWidget(), WM_KEYDOWN, WPARAM(key == Qt::Key_Up ? VK_UP : VK_DOWN), 0);
    if (m_nCurItem != nPrima) SendItemNotify(LVN_ITEMCHANGED, m_nCurItem, std::max(currentIndex().column(), 0), QPoint());
}

void QS_ListCtrl::focusInEvent(QFocusEvent* event)
{
    m_bHasFocus = TRUE;
    QTableView::focusInEvent(event);
    const bool bTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (!bTab || !(m_dwStyle & LVS_EDITLABELS) || GetInPlaceEditor() || m_nColonnaProssima >= 0) return;
    // The line to type is the first whose line begins in a cell that opens (the entry line), as
    // Enter finds it after the last line.
    int nRiga = -1, nColonna = -1;
    if (!CellaSeguente(Qt::Key_Return, -1, -1, &nRiga, &nColonna)) return;
    m_nCurItem = nRiga;
    m_nRigaProssima = nRiga;
    m_nColonnaProssima = nColonna;
    const QModelIndex cella = m_pModel->index(nRiga, nColonna);
    selectionModel()->setCurrentIndex(cella, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(cella);
}

// ---- Keys typed between two cells ----

void QS_ListCtrl::TieniChiusa(QS_ListInPlaceCombo* pCombo)
{
    if (m_pComboChiusa && m_pComboChiusa != pCombo) m_pComboChiusa->deleteLater();
    m_pComboChiusa = pCombo;
}

void QS_ListCtrl::TraDueCelle()
{
    m_bTraCelle = true;
    // Behind what is queued now; whoever ends the wait later queues its own turn after its work.
    RiproduzioneInCoda();
}

bool QS_ListCtrl::DellaGriglia(const QWidget* w, bool* pChiuso) const
{
    bool bChiuso = false;
    // Up through windows too: a cell list's drop-down is a window of its own.
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (p == this) {
            *pChiuso = bChiuso;
            return true;
        }
        if (auto* cb = qobject_cast<const QS_ListInPlaceCombo*>(p))
            bChiuso = bChiuso || cb->Finito();
        else if (auto* ed = qobject_cast<const QS_ListInPlaceEdit*>(p))
            bChiuso = bChiuso || ed->Finito();
    }
    return false;
}

bool QS_ListCtrl::Trattieni(QWidget* w, QKeyEvent* key)
{
    // The key given back from the queue, on its way.
    if (key == m_pTastoRiprodotto) return false;
    // Qt hands a key nobody took to each parent in turn: only its first sight is its delivery.
    if (key == m_pUltimoTasto && m_pUltimoDestinatario && w == m_pUltimoDestinatario->parentWidget()) {
        m_pUltimoDestinatario = w;
        return false;
    }
    m_pUltimoTasto = key;
    m_pUltimoDestinatario = w;
    bool bChiuso = false;
    if (!DellaGriglia(w, &bChiuso) || (!bChiuso && !m_bTraCelle && m_tastiInAttesa.empty())) return false;
    // A command (Ctrl, Alt) is the clerk's on purpose and runs as it comes; a release has
    // nothing to type.
    if (key->type() == QEvent::KeyRelease) return true;
    if (!bChiuso && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return false;
    m_tastiInAttesa.push_back({key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->nativeScanCode(),
                               key->nativeVirtualKey(), key->nativeModifiers(), key->timestamp()});
    if (!m_bTraCelle) RiproduzioneInCoda();
    return true;
}

void QS_ListCtrl::RiproduzioneInCoda()
{
    // Behind what the program has queued so far; an earlier call gives way to this one.
    const int nTurno = ++m_nTurnoRiproduzione;
    QMetaObject::invokeMethod(
        this,
        [this, nTurno] {
            if (nTurno == m_nTurnoRiproduzione) RiproduciTasti();
        },
        Qt::QueuedConnection);
}

void QS_ListCtrl::RiproduciTasti()
{
    QPointer<QS_ListCtrl> self(this);
    while (!m_tastiInAttesa.empty()) {
        // A message over the window, or another window active, waits for the clerk: the keys
        // wait for the window to have the keyboard again.
        QWidget* modale = QApplication::activeModalWidget();
        QWidget* dest = QApplication::activePopupWidget();
        if (dest && dest->focusWidget()) dest = dest->focusWidget();
        if (!dest) dest = QApplication::focusWidget();
        bool bChiuso = false;
        if ((modale && modale->window() != window()) || !dest ||
            (dest->window() != window() && !DellaGriglia(dest, &bChiuso))) {
            const int nTurno = m_nTurnoRiproduzione;
            QTimer::singleShot(20, this, [this, nTurno] {
                if (nTurno == m_nTurnoRiproduzione) RiproduciTasti();
            });
            return;
        }
        m_bTraCelle = false;
        const TastoInAttesa t = m_tastiInAttesa.front();
        m_tastiInAttesa.pop_front();
        QKeyEvent tasto(QEvent::KeyPress, t.nTasto, t.mods, t.nScan, t.nVirtuale, t.nModNativi, t.testo, t.bRipetuto);
        tasto.setTimestamp(t.nTempo);
        m_pTastoRiprodotto = &tasto;
        QCoreApplication::sendEvent(dest, &tasto);
        if (!self) return;
        m_pTastoRiprodotto = nullptr;
        // The key ended an edit, or opened a cell again: the rest waits for what that queued.
        if (m_bTraCelle) return;
    }
    m_bTraCelle = false;
}

void QS_ListCtrl::focusOutEvent(QFocusEvent* event)
{
    m_bHasFocus = FALSE;
    QTableView::focusOutEvent(event);
}

void QS_ListCtrl::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange) return;
    // Other characters' widths: every figure is measured again.
    m_avanzamenti.fill(-1);
    m_nMargineCifre = -1;
    m_larghezzaCifre.clear();
    for (int c = 0; c < GetColumnCount(); ++c) {
        if (!IsFigureColumn(c)) continue;
        for (int r = 0; r < GetItemCount(); ++r)
            AllargaPerCifra(c, m_pModel->Text(r, c));
    }
}
