#include "QS_ComboBox.h"

#include "GetColorByIndex.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <QtMath>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Beyond this many items the list's width is taken from its longest names only; below it every
// name is measured, as QComboBox does.
constexpr int kListaLunga = 500;
// How many of the longest names (by characters) are measured: the widest on screen is among them.
constexpr int kNomiMisurati = 64;

// Private item role: the item data roles stay free for the windows.
constexpr int kRecordRole = Qt::UserRole + 0x51;

class ColumnsDelegate : public QStyledItemDelegate
{
public:
    explicit ColumnsDelegate(QS_ComboBox* box) : QStyledItemDelegate(box), m_box(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_box->DrawItem(painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    }

private:
    QS_ComboBox* m_box;
};

} // namespace

QS_ComboBox::QS_ComboBox(QWidget* parent)
    : QComboBox(parent), m_aColWidth{200}, m_crBk(QColorFromRef(RGB(255, 255, 150)))
{
    setItemDelegate(new ColumnsDelegate(this));
}

QS_ComboBox::ItemRecord QS_ComboBox::Record(int nItem) const
{
    ItemRecord r;
    const QVariantList v = itemData(nItem, kRecordRole).toList();
    if (v.size() == 5) {
        r.crText = v[0].toUInt();
        r.nSpare = v[1].toInt();
        r.columns = v[2].value<QMap<int, QString>>();
        r.bBold = v[3].toInt();
        r.nUser = v[4].toInt();
    }
    return r;
}

QVariant QS_ComboBox::RecordData(const ItemRecord& r)
{
    return QVariantList{r.crText, r.nSpare, QVariant::fromValue(r.columns), r.bBold, r.nUser};
}

void QS_ComboBox::StoreRecord(int nItem, const ItemRecord& r)
{
    setItemData(nItem, RecordData(r), kRecordRole);
}

void QS_ComboBox::InsertItems(int index, const QStringList& texts, int nColumn,
                              const QStringList& columnTexts, BOOL bBold, const QStringList& data)
{
    const int primo = std::clamp(index, 0, count());
    auto* m = qobject_cast<QStandardItemModel*>(model());
    if (!m) {
        insertItems(primo, texts);
        for (int k = 0; k < texts.size() && primo + k < count(); ++k) {
            SetItemText(primo + k, nColumn, columnTexts.value(k));
            if (bBold) SetItemBold(primo + k, TRUE);
            if (!data.isEmpty()) setItemData(primo + k, data.value(k));
        }
        return;
    }
    // The items are made whole before they join the model: one insertion, no change per item.
    const int n = int(std::min<qsizetype>(qsizetype(maxCount()) - primo, texts.size()));
    if (n <= 0) return;
    QList<QStandardItem*> items;
    items.reserve(n);
    for (int k = 0; k < n; ++k) {
        auto* item = new QStandardItem(texts.at(k));
        ItemRecord r;
        r.columns[nColumn] = columnTexts.value(k);
        r.bBold = bBold;
        item->setData(RecordData(r), kRecordRole);
        if (!data.isEmpty()) item->setData(data.value(k), Qt::UserRole);
        items.append(item);
    }
    m->invisibleRootItem()->insertRows(primo, items);
}

void QS_ComboBox::SetItemText(int nItem, int nColumn, const QString& text)
{
    if (!IsItem(nItem)) return;
    ItemRecord r = Record(nItem);
    r.columns[nColumn] = text;
    StoreRecord(nItem, r);
    update();
}

QString QS_ComboBox::GetItemText(int nItem, int nColumn) const
{
    if (!IsItem(nItem)) return QString();
    if (nColumn == 0) return itemText(nItem);
    return Record(nItem).columns.value(nColumn);
}

void QS_ComboBox::SetItemTextColor(int nItem, COLORREF cr)
{
    if (!IsItem(nItem)) return;
    ItemRecord r = Record(nItem);
    r.crText = cr;
    StoreRecord(nItem, r);
    update();
}

void QS_ComboBox::SetItemBold(int nItem, BOOL bBold)
{
    if (!IsItem(nItem)) return;
    ItemRecord r = Record(nItem);
    r.bBold = bBold;
    StoreRecord(nItem, r);
    update();
}

void QS_ComboBox::SetColumnWidth(int nColumn, int nWidth)
{
    if (nColumn < 0 || nColumn >= GetColumnCount()) return;
    m_aColWidth[size_t(nColumn)] = nWidth;
    update();
}

void QS_ComboBox::SetColumnCount(int n)
{
    m_aColWidth.resize(size_t(std::max(n, 0)), 200);
    update();
}

int QS_ComboBox::GetColumnWidth(int nColumn) const
{
    return nColumn >= 0 && nColumn < GetColumnCount() ? m_aColWidth[size_t(nColumn)] : 0;
}

void QS_ComboBox::SetBkColor(COLORREF cr)
{
    m_crBk = QColorFromRef(cr);
    update();
}

void QS_ComboBox::SetItemUserValue(int nItem, int nValue)
{
    if (!IsItem(nItem)) return;
    ItemRecord r = Record(nItem);
    r.nUser = nValue;
    StoreRecord(nItem, r);
}

int QS_ComboBox::GetItemUserValue(int nItem) const
{
    return IsItem(nItem) ? Record(nItem).nUser : 0;
}

void QS_ComboBox::SetItemSpareValue(int nItem, int nValue)
{
    if (!IsItem(nItem)) return;
    ItemRecord r = Record(nItem);
    r.nSpare = nValue;
    StoreRecord(nItem, r);
}

int QS_ComboBox::FindItemByColumnText(const QString& text) const
{
    for (int i = 1; i < count(); ++i)
        if (Record(i).columns.value(1).toUpper().contains(text)) return i;
    return -1;
}

void QS_ComboBox::DrawItem(QPainter* painter, const QRect& rect, int nItem, bool bSelected) const
{
    if (count() == 0 || !IsItem(nItem)) return;
    const ItemRecord r = Record(nItem);
    painter->save();
    QColor text = palette().color(QPalette::Active, QPalette::Text);
    if (bSelected) {
        text = palette().color(QPalette::Active, QPalette::HighlightedText);
        painter->fillRect(rect, palette().color(QPalette::Active, QPalette::Highlight));
    } else {
        painter->fillRect(rect, m_crBk);
        if (r.crText != 0) text = QColorFromRef(r.crText);
    }
    const QRect textRect = rect.adjusted(1, 0, -1, 0);
    QFont f = font();
    if (r.bBold || bSelected) f.setBold(true);
    painter->setFont(f);
    painter->setPen(text);
    constexpr int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    if (GetColumnCount() < 2) {
        painter->drawText(textRect, flags, itemText(nItem));
    } else {
        // Room beyond the columns' widths goes to the widest column (the names), so a short
        // code column keeps its width instead of spreading into the middle of a wide box.
        int nTotale = 0;
        for (int w : m_aColWidth)
            nTotale += w;
        const int nExtra = std::max(0, textRect.width() - nTotale);
        const size_t nLarga = size_t(std::max_element(m_aColWidth.begin(), m_aColWidth.end()) - m_aColWidth.begin());
        int x = 0;
        for (int i = 0; i < GetColumnCount(); ++i) {
            const int w = m_aColWidth[size_t(i)] + (size_t(i) == nLarga ? nExtra : 0);
            const bool last = i == GetColumnCount() - 1;
            if (!last) {
                painter->setPen(QColor(192, 192, 192));
                const int lx = textRect.left() + x + w;
                painter->drawLine(lx, textRect.top(), lx, textRect.bottom());
                painter->setPen(text);
            }
            QRect col(textRect.left() + x + 1, textRect.top(), w - 1, textRect.height());
            if (last) col.setRight(textRect.right());
            x += w;
            const QString s = i == 0 ? itemText(nItem) : r.columns.value(i);
            if (!s.isEmpty()) painter->drawText(col, flags, s);
        }
    }
    painter->restore();
}

void QS_ComboBox::mousePressEvent(QMouseEvent* event)
{
    m_bClick = true;
    QComboBox::mousePressEvent(event);
    m_bClick = false;
    if (!view()->isVisible()) showPopup();
}

void QS_ComboBox::focusInEvent(QFocusEvent* event)
{
    // The focus alone opens nothing: a list left open at a window's opening or while tabbing
    // through holds the keyboard and takes the next click just to close. A click, Alt+Down or F4
    // opens it; a window drops a list down itself where it asks for a choice.
    QComboBox::focusInEvent(event);
}

void QS_ComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    DrawItem(&painter, field, currentIndex(), hasFocus() && !view()->isVisible());
}

QSize QS_ComboBox::MisuraListaLunga(bool bMinima) const
{
    // As QComboBox sizes its box: the widest text (with its icon), at least the minimum contents
    // length, one line high, then the style's frame and arrow around it.
    const QFontMetrics& fm = fontMetrics();
    const QSize icona = iconSize();
    QSize sh;
    bool bIcona = false;
    if (!bMinima || minimumContentsLength() == 0) {
        std::vector<std::pair<qsizetype, int>> lunghezze;
        lunghezze.reserve(size_t(count()));
        for (int i = 0; i < count(); ++i)
            lunghezze.emplace_back(-itemText(i).size(), i);
        const auto fine = lunghezze.begin() + std::min<qsizetype>(kNomiMisurati, qsizetype(lunghezze.size()));
        std::partial_sort(lunghezze.begin(), fine, lunghezze.end());
        for (auto it = lunghezze.begin(); it != fine; ++it) {
            const int i = it->second;
            int w = fm.boundingRect(itemText(i)).width();
            if (!itemIcon(i).isNull()) {
                bIcona = true;
                w += icona.width() + 4;
            }
            sh.setWidth(std::max(sh.width(), w));
        }
    }
    if (minimumContentsLength() > 0)
        sh.setWidth(std::max(sh.width(), minimumContentsLength() * fm.horizontalAdvance(QLatin1Char('X')) +
                                             (bIcona ? icona.width() + 4 : 0)));
    sh.setHeight(std::max(qCeil(QFontMetricsF(fm).height()), 14) + 2);
    if (bIcona) sh.setHeight(std::max(sh.height(), icona.height() + 2));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, sh, this);
}

QSize QS_ComboBox::DaHint(Hint& hint, bool bMinima) const
{
    if (hint.misura == Misura::DaDecidere)
        // Only the policy the program's boxes keep is measured here; any other is QComboBox's.
        hint.misura = count() > kListaLunga && sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow
                          ? Misura::ListaLunga
                          : Misura::ComeQComboBox;
    if (hint.misura == Misura::ComeQComboBox) return bMinima ? QComboBox::minimumSizeHint() : QComboBox::sizeHint();
    if (!hint.size.isValid()) hint.size = MisuraListaLunga(bMinima);
    return hint.size;
}

void QS_ComboBox::AzzeraHint()
{
    m_hint = m_hintMinimo = Hint();
}

QSize QS_ComboBox::sizeHint() const
{
    return DaHint(m_hint, false);
}

QSize QS_ComboBox::minimumSizeHint() const
{
    return DaHint(m_hintMinimo, true);
}

void QS_ComboBox::showEvent(QShowEvent* event)
{
    if (!m_bMostrato) {
        AzzeraHint();
        m_bMostrato = true;
    }
    QComboBox::showEvent(event);
}

void QS_ComboBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) AzzeraHint();
    QComboBox::changeEvent(event);
}
