#include "PoliticaCasella.h"

#include "Casella.h"
#include "ListaScrivibile.h"
#include "RicercaLista.h"
#include "Tendina.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <QWheelEvent>

#include <algorithm>

namespace ui {

namespace {

// The program is sending the focus to a box (FuocoDalProgramma).
bool g_bFuocoDalProgramma = false;

// The clerk entered the box in this visit and it has the focus: the wheel may change it.
bool RotellaConcessa(const QWidget* pCasella)
{
    return pCasella->hasFocus() && pCasella->property("zl_rotella_visita").toBool();
}

// The wheel over a box the clerk has not entered in this visit (a click, a key, Tab), or without
// the focus: left to what the box is in. Qt hands a wheel event nobody accepted to each parent in
// turn, up to the window. A box the program gave the focus to (the window's first box, a box sent
// to after a message) is no visit of the clerk's: one notch over it would change it unseen.
class RotellaCasella : public QObject
{
public:
    static RotellaCasella& Una()
    {
        static RotellaCasella* s = new RotellaCasella;
        return *s;
    }

protected:
    // The focus went into the box's own open list (the list the click opened takes the keys):
    // the same visit, as when the focus goes to a message box for a while.
    static bool NellaSuaLista(const QWidget* pCasella)
    {
        const auto* c = qobject_cast<const QComboBox*>(pCasella);
        const QWidget* verso = QApplication::focusWidget();
        return c && verso && c->view() && (verso == c->view() || c->view()->isAncestorOf(verso));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = static_cast<QWidget*>(watched);
        // The line inside a date or an editable list takes the clicks for its box.
        QWidget* casella = w->property("zl_rotella").toBool() ? w : w->parentWidget();
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
            if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) return false;
            // A dialog being shown tells its focus box with a Tab focus-in of its own, before the
            // box has the focus.
            const bool bMano = !g_bFuocoDalProgramma && casella->hasFocus() &&
                               (r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason ||
                                r == Qt::ShortcutFocusReason);
            casella->setProperty("zl_rotella_visita", bMano);
            return false;
        }
        case QEvent::FocusOut: {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !NellaSuaLista(casella))
                casella->setProperty("zl_rotella_visita", false);
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            casella->setProperty("zl_rotella_visita", true);
            return false;
        case QEvent::Wheel:
            if (w != casella || RotellaConcessa(w)) return false;
            event->ignore();
            return true;
        default:
            return false;
        }
    }
};

// A list's answer to the hand: the typed search of a list to choose from, the drop-down's rules
// given before it first opens, and the first-click selection of an editable list.
class ManoLista : public QObject
{
public:
    explicit ManoLista(QComboBox* pCombo) : QObject(pCombo), m_pCombo(pCombo) { pCombo->installEventFilter(this); }

    // The line of a list made editable: selected on the first click, as a line box; searched and
    // settled as ListaScrivibile.h says.
    void Editabile()
    {
        if (QLineEdit* e = m_pCombo->lineEdit()) {
            SelezioneAlClic(e);
            ListaScrivibile(m_pCombo);
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // A leaving refused sent the focus back: nobody else hears of it.
            return !FuocoDellaScelta(m_pCombo, event->type() == QEvent::FocusIn,
                                     static_cast<QFocusEvent*>(event)->reason());
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            RicercaDaCapo(m_pCombo);
            TendinaSottoCasella(m_pCombo);
            ListaApertaComeChiusa(m_pCombo);
            return false;
        case QEvent::KeyPress:
            return Tasto(static_cast<QKeyEvent*>(event));
        case QEvent::Wheel:
            // In a list to choose from the wheel moves the choice in sight, as the arrows do, and
            // the window hears of it once, when the clerk settles it; over a box without the
            // focus it goes on to RotellaCasella, which leaves it to what the box is in.
            if (!RotellaConcessa(m_pCombo) || !RotellaDellaScelta(m_pCombo, static_cast<QWheelEvent*>(event)))
                return false;
            event->accept();
            return true;
        default:
            return false;
        }
    }

private:
    bool Tasto(QKeyEvent* event)
    {
        const int k = event->key();
        const Qt::KeyboardModifiers mods = event->modifiers();
        // The keys that open the list: its rules first.
        if (k == Qt::Key_F4 || ((mods & Qt::AltModifier) && (k == Qt::Key_Down || k == Qt::Key_Up))) {
            TendinaSottoCasella(m_pCombo);
            ListaApertaComeChiusa(m_pCombo);
        }
        if (m_pCombo->isEditable()) return false;
        return TastoDellaScelta(m_pCombo, event);
    }

    QComboBox* m_pCombo;
};

} // namespace

void RotellaSoloColFuoco(QWidget* pCasella)
{
    if (!pCasella || pCasella->property("zl_rotella").toBool()) return;
    pCasella->setProperty("zl_rotella", true);
    // The wheel gives it no focus either.
    if (pCasella->focusPolicy() == Qt::WheelFocus) pCasella->setFocusPolicy(Qt::StrongFocus);
    pCasella->installEventFilter(&RotellaCasella::Una());
    if (auto* a = qobject_cast<QAbstractSpinBox*>(pCasella))
        if (auto* e = a->findChild<QLineEdit*>()) e->installEventFilter(&RotellaCasella::Una());
    if (auto* c = qobject_cast<QComboBox*>(pCasella); c && c->lineEdit())
        c->lineEdit()->installEventFilter(&RotellaCasella::Una());
}

void FuocoDalProgramma(QWidget* pCasella, Qt::FocusReason r)
{
    if (!pCasella) return;
    const bool bPrima = g_bFuocoDalProgramma;
    g_bFuocoDalProgramma = true;
    pCasella->setFocus(r);
    g_bFuocoDalProgramma = bPrima;
}

QLineEdit* RigaDellaCasella(QWidget* pCasella)
{
    if (auto* e = qobject_cast<QLineEdit*>(pCasella)) return e;
    if (auto* c = qobject_cast<QComboBox*>(pCasella)) return c->lineEdit();
    return nullptr;
}

void PoliticaCasella(QWidget* pCasella)
{
    if (auto* c = qobject_cast<QComboBox*>(pCasella)) {
        RotellaSoloColFuoco(c);
        auto* mano = static_cast<ManoLista*>(c->property("zl_mano_lista").value<QObject*>());
        if (!mano) {
            mano = new ManoLista(c);
            c->setProperty("zl_mano_lista", QVariant::fromValue<QObject*>(mano));
            SceltaDigitata(c);
        }
        mano->Editabile();
        return;
    }
    if (qobject_cast<QAbstractSpinBox*>(pCasella)) RotellaSoloColFuoco(pCasella);
}

} // namespace ui
