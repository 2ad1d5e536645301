#include "OrdineTab.h"

#include "Messages.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// A box the clerk types or chooses in.
bool Casella(const QWidget* w)
{
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        return true;
    // The line inside a list or a date is its box's.
    return qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QComboBox*>(w->parentWidget()) &&
           !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
}

bool Pulsante(const QWidget* w)
{
    return qobject_cast<const QPushButton*>(w) != nullptr;
}

// A widget that only holds others (a group box): its boxes are taken in its own layout's order.
bool Contenitore(const QWidget* w)
{
    return w->layout() && w->focusPolicy() == Qt::NoFocus && !qobject_cast<const QAbstractButton*>(w);
}

void Raccogli(QLayout* l, std::vector<QWidget*>& out);

void RaccogliVoce(QLayoutItem* it, std::vector<QWidget*>& out)
{
    if (QWidget* w = it->widget()) {
        if (w->isWindow()) return;
        if (Contenitore(w))
            Raccogli(w->layout(), out);
        else
            out.push_back(w);
    } else if (QLayout* sub = it->layout()) {
        Raccogli(sub, out);
    }
}

// The items of a layout in reading order: a grid by rows, then columns; a row left to right.
std::vector<QLayoutItem*> VociInOrdine(QLayout* l)
{
    std::vector<QLayoutItem*> voci;
    if (auto* g = qobject_cast<QGridLayout*>(l)) {
        struct Cella
        {
            int r, c;
            QLayoutItem* it;
        };
        std::vector<Cella> celle;
        for (int i = 0; i < g->count(); ++i) {
            int r = 0, c = 0, rs = 0, cs = 0;
            g->getItemPosition(i, &r, &c, &rs, &cs);
            celle.push_back({r, c, g->itemAt(i)});
        }
        std::stable_sort(celle.begin(), celle.end(),
                         [](const Cella& a, const Cella& b) { return a.r != b.r ? a.r < b.r : a.c < b.c; });
        for (const Cella& c : celle)
            voci.push_back(c.it);
        return voci;
    }
    for (int i = 0; i < l->count(); ++i)
        voci.push_back(l->itemAt(i));
    if (auto* b = qobject_cast<QBoxLayout*>(l);
        b && (b->direction() == QBoxLayout::RightToLeft || b->direction() == QBoxLayout::BottomToTop))
        std::reverse(voci.begin(), voci.end());
    return voci;
}

void Raccogli(QLayout* l, std::vector<QWidget*>& out)
{
    for (QLayoutItem* it : VociInOrdine(l))
        RaccogliVoce(it, out);
}

// Whether the item holds a box, directly or in a layout of its own (not inside a group box).
bool TieneCasella(QLayoutItem* it)
{
    if (QWidget* w = it->widget()) return !w->isHidden() && Casella(w);
    if (QLayout* sub = it->layout()) {
        for (int i = 0; i < sub->count(); ++i)
            if (TieneCasella(sub->itemAt(i))) return true;
    }
    return false;
}

bool SoloPulsanti(QLayoutItem* it)
{
    if (QWidget* w = it->widget()) return Pulsante(w);
    return false;
}

// A space that pushes its neighbours apart: a row's stretch.
bool Distacco(QLayoutItem* it)
{
    return it->spacerItem() && (it->expandingDirections() & Qt::Horizontal);
}

// The layout that holds `w` among the layouts of `l`, and the item's index there.
QLayout* LayoutDi(QLayout* l, const QWidget* w, int* indice)
{
    if (!l) return nullptr;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (it->widget() == w) {
            *indice = i;
            return l;
        }
        if (QLayout* sub = it->layout())
            if (QLayout* trovato = LayoutDi(sub, w, indice)) return trovato;
    }
    return nullptr;
}

int IndiceDi(QLayout* l, const QLayout* figlio)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->itemAt(i)->layout() == figlio) return i;
    return -1;
}

// In the row of `l` that holds item `i`: whether a box stands beside it, with only buttons and
// fixed spaces between.
bool CasellaNellaRiga(QLayout* l, int i)
{
    if (auto* g = qobject_cast<QGridLayout*>(l)) {
        int r = 0, c = 0, rs = 0, cs = 0;
        g->getItemPosition(i, &r, &c, &rs, &cs);
        // The cells of the same row, by column, on each side.
        for (int verso : {-1, +1}) {
            for (int col = verso < 0 ? c - 1 : c + cs; col >= 0 && col < g->columnCount(); col += verso) {
                QLayoutItem* it = g->itemAtPosition(r, col);
                if (!it) break;
                if (TieneCasella(it)) return true;
                if (!SoloPulsanti(it)) break;
            }
        }
        return false;
    }
    auto* b = qobject_cast<QBoxLayout*>(l);
    if (!b || b->direction() == QBoxLayout::TopToBottom || b->direction() == QBoxLayout::BottomToTop) return false;
    for (int verso : {-1, +1}) {
        for (int k = i + verso; k >= 0 && k < b->count(); k += verso) {
            QLayoutItem* it = b->itemAt(k);
            if (TieneCasella(it)) return true;
            if (Distacco(it) || !(SoloPulsanti(it) || it->spacerItem())) break;
        }
    }
    return false;
}

} // namespace

bool PulsanteAccantoAUnaCasella(const QWidget* b)
{
    if (!Pulsante(b) || !b->parentWidget()) return false;
    int i = -1;
    QLayout* l = LayoutDi(b->parentWidget()->layout(), b, &i);
    // Up through the rows that hold it: a row of buttons set in a grid's row or in a wider row
    // stands beside what that row holds.
    while (l) {
        if (CasellaNellaRiga(l, i)) return true;
        auto* su = qobject_cast<QLayout*>(l->parent());
        if (!su) return false;
        // A button alone in a column of a row is not beside the row's boxes.
        if (auto* v = qobject_cast<QBoxLayout*>(l);
            v && (v->direction() == QBoxLayout::TopToBottom || v->direction() == QBoxLayout::BottomToTop))
            return false;
        // Only a row wholly of buttons goes on to the row it sits in.
        for (int k = 0; k < l->count(); ++k) {
            QLayoutItem* it = l->itemAt(k);
            if (!SoloPulsanti(it) && !it->spacerItem()) return false;
        }
        i = IndiceDi(su, l);
        l = su;
    }
    return false;
}

std::vector<QWidget*> OrdinaTab(QWidget* finestra, int idOK, int idAnnulla)
{
    std::vector<QWidget*> tutti;
    if (!finestra || !finestra->layout()) return {};
    Raccogli(finestra->layout(), tutti);

    std::vector<QWidget*> caselle, barra;
    QWidget* ok = nullptr;
    QWidget* annulla = nullptr;
    bool bCasella = false;
    for (QWidget* w : tutti) {
        if (w->window() != finestra) continue;
        if (Pulsante(w)) {
            const int id = GetDlgCtrlID(w);
            if (id == idOK)
                ok = w;
            else if (id == idAnnulla)
                annulla = w;
            else if (PulsanteAccantoAUnaCasella(w)) {
                w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
                caselle.push_back(w); // beside its box in the chain, out of Tab
            } else
                barra.push_back(w);
            continue;
        }
        if (Casella(w)) bCasella = true;
        if (w->focusPolicy() != Qt::NoFocus || Casella(w) || qobject_cast<QAbstractButton*>(w)) caselle.push_back(w);
    }
    if (!bCasella) return {};
    std::vector<QWidget*> ordine = caselle;
    ordine.insert(ordine.end(), barra.begin(), barra.end());
    if (ok) ordine.push_back(ok);
    if (annulla) ordine.push_back(annulla);
    for (size_t k = 1; k < ordine.size(); ++k)
        QWidget::setTabOrder(ordine[k - 1], ordine[k]);
    return ordine;
}

} // namespace ui
