#include "QS_ComboBox.h"

#include "GetColorByIndex.h"

#include "platform/ui/LarghezzaTesto.h"
#include "platform/ui/PoliticaCasella.h"
#include "platform/ui/RicercaLista.h"
#include "platform/ui/Tendina.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QAbstractListModel>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <QtMath>

#include <algorithm>
#include <functional>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Beyond this many items the list's width is taken from its longest names only; below it every
// name is measured, as QComboBox does.
constexpr int kListaLunga = 500;
// How many of the longest names (by characters) are measured: the widest on screen is among them.
constexpr int kNomiMisurati = 64;
// From this many items on, the box measures its names itself, each name's width kept for the
// process: a window opened again measures only names it has not shown before.
constexpr int kListaMisurata = 32;

// A name's width in a font, as QFontMetrics::boundingRect gives it, measured once per process.
int LarghezzaNome(const QFontMetrics& fm, const QString& font, const QString& nome)
{
    static QHash<QString, QHash<QString, int>> s_larghezze;
    QHash<QString, int>& perFont = s_larghezze[font];
    // Bounded: names seen once in a long session are measured again rather than kept for ever.
    if (perFont.size() > 50000) perFont.clear();
    const auto it = perFont.constFind(nome);
    if (it != perFont.cend()) return *it;
    const int w = fm.boundingRect(nome).width();
    perFont.insert(nome, w);
    return w;
}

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

// The box's items. Display and edit text are one value, as in a standard item; Qt::UserRole is
// the window's item data; any other role a window sets is kept aside per item. Each of these, the
// record the box draws from and each column's texts sit in a vector of their own, made at the
// first item that needs it: a plain list of names holds its texts and nothing else.
class QS_ComboBox::Voci final : public QAbstractListModel
{
public:
    struct Segni
    {
        COLORREF crText = 0;
        int nSpare = -1;
        BOOL bBold = FALSE;
        int nUser = 0;
        bool operator==(const Segni&) const = default;
    };

    explicit Voci(QObject* parent) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        if (parent.isValid()) return 0;
        // Whoever counts the items wants them all: a waiting list is made first.
        if (m_riempi && m_nQuieto == 0) const_cast<Voci*>(this)->Riempi();
        return int(m_testi.size());
    }

    // The filler of a list that waits (empty when none does).
    std::function<void()> m_riempi;
    void Riempi() { std::exchange(m_riempi, nullptr)(); }
    // While the box paints, sizes itself or handles an event nobody made to choose, a count is
    // only a count: the item shown while the list waits is all there is.
    struct Quieto
    {
        explicit Quieto(Voci& v) : m_v(v) { ++m_v.m_nQuieto; }
        ~Quieto() { --m_v.m_nQuieto; }
        Quieto(const Quieto&) = delete;
        Quieto& operator=(const Quieto&) = delete;
        Voci& m_v;
    };
    int Righe() const { return int(m_testi.size()); }
    QString Testo(int nItem) const { return m_testi[size_t(nItem)].toString(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!Valido(index)) return QVariant();
        const size_t r = size_t(index.row());
        if (role == Qt::DisplayRole || role == Qt::EditRole) return m_testi[r];
        if (role == Qt::UserRole) return m_dati.empty() ? QVariant() : m_dati[r];
        if (role == ui::kRuoloTestoMostrato) {
            // What the row shows first: its first column drawn wide enough to be read.
            const int c = static_cast<const QS_ComboBox*>(QObject::parent())->ColonnaMostrata();
            if (c > 0) return TestoColonna(int(r), c);
        }
        return m_altri.empty() ? QVariant() : m_altri[r].value(role);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!Valido(index)) return false;
        const size_t r = size_t(index.row());
        QVariant* p = nullptr;
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            p = &m_testi[r];
        else if (role == Qt::UserRole)
            p = &Attiva(m_dati)[r];
        if (p) {
            if (p->metaType() == value.metaType() && *p == value) return true;
            *p = value;
        } else {
            QMap<int, QVariant>& altri = Attiva(m_altri)[r];
            const auto it = altri.constFind(role);
            if (it == altri.cend() ? !value.isValid() : (it->metaType() == value.metaType() && *it == value))
                return true;
            if (value.isValid())
                altri.insert(role, value);
            else
                altri.remove(role);
        }
        QList<int> ruoli{role};
        if (role == Qt::DisplayRole || role == Qt::EditRole) ruoli = {Qt::DisplayRole, Qt::EditRole};
        emit dataChanged(index, index, ruoli);
        return true;
    }

    QMap<int, QVariant> itemData(const QModelIndex& index) const override
    {
        if (!Valido(index)) return {};
        const size_t r = size_t(index.row());
        QMap<int, QVariant> m = m_altri.empty() ? QMap<int, QVariant>() : m_altri[r];
        if (m_testi[r].isValid()) m.insert(Qt::DisplayRole, m_testi[r]);
        if (!m_dati.empty() && m_dati[r].isValid()) m.insert(Qt::UserRole, m_dati[r]);
        return m;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // The flags of a standard item.
        if (!Valido(index)) return Qt::ItemIsDropEnabled;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
               Qt::ItemIsDropEnabled;
    }

    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        if (parent.isValid() || count < 1 || row < 0 || row > rowCount()) return false;
        beginInsertRows(QModelIndex(), row, row + count - 1);
        const auto vuoto = [](auto& v, int primo, int n) {
            using T = typename std::decay_t<decltype(v)>::value_type;
            Aggiungi(v, primo, n, [](int) { return T(); });
        };
        vuoto(m_testi, row, count);
        PerOgniAltro([&](auto& v) { vuoto(v, row, count); });
        endInsertRows();
        return true;
    }

    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        if (parent.isValid() || count < 1 || row < 0 || row + count > rowCount()) return false;
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        const auto togli = [&](auto& v) { v.erase(v.begin() + row, v.begin() + row + count); };
        togli(m_testi);
        PerOgniAltro(togli);
        // A vector emptied with the last item is made anew for the next item that needs it.
        endRemoveRows();
        return true;
    }

    // `n` whole items before `primo`, in one insertion.
    void Inserisci(int primo, int n, const QStringList& texts, int nColumn, const QStringList& columnTexts,
                   BOOL bBold, const QStringList& data)
    {
        // The vectors these items need are made before the items grow, so that they grow with them.
        if (nColumn > 0) CreaColonna(nColumn);
        const bool bDati = !m_dati.empty() || !data.isEmpty();
        const bool bSegni = !m_segni.empty() || bBold;
        if (bDati) Attiva(m_dati);
        if (bSegni) Attiva(m_segni);
        const bool bAltri = !m_altri.empty();
        beginInsertRows(QModelIndex(), primo, primo + n - 1);
        Aggiungi(m_testi, primo, n, [&](int k) { return QVariant(texts.at(k)); });
        if (bDati)
            Aggiungi(m_dati, primo, n, [&](int k) { return data.isEmpty() ? QVariant() : QVariant(data.value(k)); });
        if (bAltri) Aggiungi(m_altri, primo, n, [](int) { return QMap<int, QVariant>(); });
        if (bSegni) Aggiungi(m_segni, primo, n, [&](int) {
                Segni s;
                s.bBold = bBold;
                return s;
            });
        for (auto& [nColonna, testi] : m_colonne) {
            if (nColonna == nColumn)
                Aggiungi(testi, primo, n, [&](int k) { return columnTexts.value(k); });
            else
                Aggiungi(testi, primo, n, [](int) { return QString(); });
        }
        endInsertRows();
    }

    Segni LeggiSegni(int nItem) const { return m_segni.empty() ? Segni() : m_segni[size_t(nItem)]; }

    // Changes the item's record through `cambia`; the views hear of it only when it changed.
    template <typename Fn> void CambiaSegni(int nItem, Fn&& cambia)
    {
        Segni s = LeggiSegni(nItem);
        const Segni prima = s;
        cambia(s);
        if (s == prima) return;
        Attiva(m_segni)[size_t(nItem)] = s;
        Cambiato(nItem);
    }

    QString TestoColonna(int nItem, int nColumn) const
    {
        const auto it = m_colonne.find(nColumn);
        return it == m_colonne.end() ? QString() : it->second[size_t(nItem)];
    }

    void ImpostaColonna(int nItem, int nColumn, const QString& text)
    {
        QString& t = CreaColonna(nColumn)[size_t(nItem)];
        if (t == text && t.isNull() == text.isNull()) return;
        t = text;
        Cambiato(nItem);
    }

    // The length of the item's text as itemText gives it.
    qsizetype Lunghezza(int nItem) const
    {
        const QVariant& v = m_testi[size_t(nItem)];
        if (v.metaType() == QMetaType::fromType<QString>()) return static_cast<const QString*>(v.constData())->size();
        return v.toString().size();
    }

    const std::vector<QString>* Colonna(int nColumn) const
    {
        const auto it = m_colonne.find(nColumn);
        return it == m_colonne.end() ? nullptr : &it->second;
    }

private:
    // Puts `n` values made by `fai(k)` before `primo`: at the end (the usual fill) built in place.
    template <typename T, typename Fn> static void Aggiungi(std::vector<T>& v, int primo, int n, Fn&& fai)
    {
        if (size_t(primo) == v.size()) {
            if (v.capacity() < v.size() + size_t(n)) v.reserve(std::max(v.size() + size_t(n), 2 * v.capacity()));
            for (int k = 0; k < n; ++k)
                v.push_back(fai(k));
            return;
        }
        std::vector<T> nuovi;
        nuovi.reserve(size_t(n));
        for (int k = 0; k < n; ++k)
            nuovi.push_back(fai(k));
        v.insert(v.begin() + primo, std::make_move_iterator(nuovi.begin()), std::make_move_iterator(nuovi.end()));
    }

    // A vector kept only once an item needs it (empty: every item has the default value).
    template <typename T> std::vector<T>& Attiva(std::vector<T>& v)
    {
        if (v.empty()) v.resize(m_testi.size());
        return v;
    }

    template <typename Fn> void PerOgniAltro(Fn&& fn)
    {
        if (!m_dati.empty()) fn(m_dati);
        if (!m_altri.empty()) fn(m_altri);
        if (!m_segni.empty()) fn(m_segni);
        for (auto& [nColonna, testi] : m_colonne)
            fn(testi);
    }

    // (Not by rowCount: reading the item an index stands for makes no waiting list. QComboBox's
    // currentText reads the shown item so.)
    bool Valido(const QModelIndex& index) const
    {
        return index.isValid() && index.model() == this && index.row() >= 0 && index.row() < Righe() &&
               index.column() == 0;
    }

    std::vector<QString>& CreaColonna(int nColumn)
    {
        auto it = m_colonne.find(nColumn);
        if (it == m_colonne.end()) it = m_colonne.emplace(nColumn, std::vector<QString>(m_testi.size())).first;
        return it->second;
    }

    void Cambiato(int nItem)
    {
        const QModelIndex i = index(nItem, 0);
        emit dataChanged(i, i, {kRuoloRecord});
    }

    // The role named in the change of a record: no role the windows use.
    static constexpr int kRuoloRecord = Qt::UserRole + 0x51;

    int m_nQuieto = 0;
    std::vector<QVariant> m_testi;
    std::vector<QVariant> m_dati;
    std::vector<QMap<int, QVariant>> m_altri;
    std::vector<Segni> m_segni;
    std::map<int, std::vector<QString>> m_colonne;
};

QS_ComboBox::QS_ComboBox(QWidget* parent)
    : QComboBox(parent), m_aColWidth{200}, m_crBk(QColorFromRef(RGB(255, 255, 150)))
{
    // Replaces (and deletes) the standard model, while the box is still empty.
    m_pVoci = new Voci(this);
    setModel(m_pVoci);
    ui::PoliticaCasella(this);
    // The list's rows are drawn by DrawItem from its first opening (showPopup): making the list
    // now would cost every window each of its boxes' lists, most never opened.
}

void QS_ComboBox::showPopup()
{
    ui::TendinaSottoCasella(this);
    ui::ListaApertaComeChiusa(this);
    Riempi();
    if (!m_bDelegato) {
        setItemDelegate(new ColumnsDelegate(this));
        m_bDelegato = true;
    }
    QComboBox::showPopup();
}

void QS_ComboBox::InsertItems(int index, const QStringList& texts, int nColumn,
                              const QStringList& columnTexts, BOOL bBold, const QStringList& data)
{
    const int primo = std::clamp(index, 0, count());
    // The items are made whole before they join the model: one insertion, no change per item.
    const int n = int(std::min<qsizetype>(qsizetype(maxCount()) - primo, texts.size()));
    if (n <= 0) return;
    m_pVoci->Inserisci(primo, n, texts, nColumn, columnTexts, bBold, data);
}

void QS_ComboBox::RiempiAlBisogno(std::function<void()> riempi, const QString& testo, const QString& colonna1)
{
    clear();
    if (!riempi) return;
    m_pVoci->m_riempi = [this, riempi = std::move(riempi)] {
        {
            Voci::Quieto q(*m_pVoci);
            QComboBox::clear(); // the item shown while waiting
        }
        riempi();
    };
    MostraInAttesa(testo, colonna1);
}

void QS_ComboBox::MostraInAttesa(const QString& testo, const QString& colonna1)
{
    if (!InAttesa()) return;
    Voci::Quieto q(*m_pVoci);
    const bool bVuota = testo.isEmpty() && colonna1.isEmpty();
    if (bVuota ? m_pVoci->Righe() == 0
               : m_pVoci->Righe() == 1 && QComboBox::currentIndex() == 0 && m_pVoci->Testo(0) == testo &&
                     m_pVoci->TestoColonna(0, 1) == colonna1)
        return;
    QComboBox::clear();
    if (!bVuota) {
        m_pVoci->Inserisci(0, 1, {testo}, 1, {colonna1}, FALSE, {});
        setCurrentIndex(0);
    }
    update();
}

bool QS_ComboBox::InAttesa() const
{
    // (m_pVoci is made after QComboBox's constructor, which may already send events)
    return m_pVoci && m_pVoci->m_riempi;
}

void QS_ComboBox::Riempi()
{
    if (InAttesa()) m_pVoci->Riempi();
}

int QS_ComboBox::currentIndex() const
{
    (void)count(); // a waiting list is made by the count
    return QComboBox::currentIndex();
}

QString QS_ComboBox::currentText() const
{
    (void)count();
    return QComboBox::currentText();
}

QString QS_ComboBox::TestoCorrente(int nColumn) const
{
    const int i = QComboBox::currentIndex();
    if (i < 0 || i >= m_pVoci->Righe()) return QString();
    return nColumn == 0 ? m_pVoci->Testo(i) : m_pVoci->TestoColonna(i, nColumn);
}

void QS_ComboBox::clear()
{
    m_pVoci->m_riempi = nullptr;
    QComboBox::clear();
}

bool QS_ComboBox::event(QEvent* event)
{
    if (!InAttesa()) return QComboBox::event(event);
    switch (event->type()) {
    // The user turns to the box: the whole list, before the box handles the event.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::FocusIn:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        Riempi();
        return QComboBox::event(event);
    default:
        break;
    }
    Voci::Quieto q(*m_pVoci);
    return QComboBox::event(event);
}

void QS_ComboBox::SetItemText(int nItem, int nColumn, const QString& text)
{
    if (!IsItem(nItem)) return;
    m_pVoci->ImpostaColonna(nItem, nColumn, text);
    update();
}

QString QS_ComboBox::GetItemText(int nItem, int nColumn) const
{
    if (!IsItem(nItem)) return QString();
    if (nColumn == 0) return itemText(nItem);
    return m_pVoci->TestoColonna(nItem, nColumn);
}

void QS_ComboBox::SetItemTextColor(int nItem, COLORREF cr)
{
    if (!IsItem(nItem)) return;
    m_pVoci->CambiaSegni(nItem, [&](Voci::Segni& s) { s.crText = cr; });
    update();
}

void QS_ComboBox::SetItemBold(int nItem, BOOL bBold)
{
    if (!IsItem(nItem)) return;
    m_pVoci->CambiaSegni(nItem, [&](Voci::Segni& s) { s.bBold = bBold; });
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

int QS_ComboBox::ColonnaMostrata() const
{
    if (GetColumnCount() < 2) return 0;
    // A column of a pixel or two holds a code out of sight.
    constexpr int kLarghezzaLeggibile = 4;
    for (int c = 0; c < GetColumnCount(); ++c)
        if (m_aColWidth[size_t(c)] >= kLarghezzaLeggibile) return c;
    return 0;
}

void QS_ComboBox::SetBkColor(COLORREF cr)
{
    m_crBk = QColorFromRef(cr);
    update();
}

void QS_ComboBox::SetItemUserValue(int nItem, int nValue)
{
    if (!IsItem(nItem)) return;
    m_pVoci->CambiaSegni(nItem, [&](Voci::Segni& s) { s.nUser = nValue; });
}

int QS_ComboBox::GetItemUserValue(int nItem) const
{
    return IsItem(nItem) ? m_pVoci->LeggiSegni(nItem).nUser : 0;
}

void QS_ComboBox::SetItemSpareValue(int nItem, int nValue)
{
    if (!IsItem(nItem)) return;
    m_pVoci->CambiaSegni(nItem, [&](Voci::Segni& s) { s.nSpare = nValue; });
}

int QS_ComboBox::FindItemByColumnText(const QString& text) const
{
    (void)count(); // a waiting list is made by the count
    const std::vector<QString>* colonna = m_pVoci->Colonna(1);
    const QString nessuno;
    for (int i = 1; i < count(); ++i)
        if ((colonna ? (*colonna)[size_t(i)] : nessuno).toUpper().contains(text)) return i;
    return -1;
}

int QS_ComboBox::FindItemWithColumnText(int nColumn, const QString& text) const
{
    (void)count(); // a waiting list is made by the count
    if (nColumn == 0) {
        for (int i = 0; i < count(); ++i)
            if (itemText(i) == text) return i;
        return -1;
    }
    const std::vector<QString>* colonna = m_pVoci->Colonna(nColumn);
    if (!colonna) return count() > 0 && text.isEmpty() ? 0 : -1;
    const auto it = std::find(colonna->begin(), colonna->end(), text);
    return it == colonna->end() ? -1 : int(it - colonna->begin());
}

void QS_ComboBox::DrawItem(QPainter* painter, const QRect& rect, int nItem, bool bSelected) const
{
    DisegnaVoce(painter, rect, nItem, bSelected, false);
}

void QS_ComboBox::DisegnaVoce(QPainter* painter, const QRect& rect, int nItem, bool bSelected,
                              bool bCampo) const
{
    if (count() == 0 || !IsItem(nItem)) return;
    const Voci::Segni r = m_pVoci->LeggiSegni(nItem);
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
    } else if (bCampo) {
        // The closed box shows the entry's name alone, the width of the box: a code beside it is
        // for the open list.
        const int c = ColonnaMostrata();
        painter->drawText(textRect, flags, c == 0 ? itemText(nItem) : m_pVoci->TestoColonna(nItem, c));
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
            const QString s = i == 0 ? itemText(nItem) : m_pVoci->TestoColonna(nItem, i);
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
    // A list never opened is not showing (and is not made just to ask).
    DisegnaVoce(&painter, field, QComboBox::currentIndex(),
                hasFocus() && !(m_bDelegato && view()->isVisible()), true);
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
        // A list up to kListaLunga has every name measured, as QComboBox measures it; a longer one
        // its kNomiMisurati longest.
        std::vector<int> misurati;
        if (count() > kListaLunga) {
            std::vector<std::pair<qsizetype, int>> lunghezze;
            lunghezze.reserve(size_t(count()));
            for (int i = 0; i < count(); ++i)
                lunghezze.emplace_back(-m_pVoci->Lunghezza(i), i);
            const auto fine = lunghezze.begin() + std::min<qsizetype>(kNomiMisurati, qsizetype(lunghezze.size()));
            std::partial_sort(lunghezze.begin(), fine, lunghezze.end());
            for (auto it = lunghezze.begin(); it != fine; ++it)
                misurati.push_back(it->second);
        } else {
            for (int i = 0; i < count(); ++i)
                misurati.push_back(i);
        }
        const QString chiaveFont = font().key() + QLatin1Char('@') + QString::number(fm.fontDpi());
        for (const int i : misurati) {
            int w = LarghezzaNome(fm, chiaveFont, itemText(i));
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
        hint.misura = count() >= kListaMisurata &&
                              sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow && placeholderText().isEmpty()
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
    // An entry of any length (a name another program stored) never widens the window past its
    // screen: the box asks for so much, and the open list shows the rest.
    if (!InAttesa()) return ui::LarghezzaDelTesto(this, DaHint(m_hint, false), false);
    Voci::Quieto q(*m_pVoci);
    return ui::LarghezzaDelTesto(this, DaHint(m_hint, false), false);
}

QSize QS_ComboBox::minimumSizeHint() const
{
    if (!InAttesa()) return ui::LarghezzaDelTesto(this, DaHint(m_hintMinimo, true), true);
    Voci::Quieto q(*m_pVoci);
    return ui::LarghezzaDelTesto(this, DaHint(m_hintMinimo, true), true);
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
