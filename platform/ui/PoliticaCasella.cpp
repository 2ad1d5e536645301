#include "PoliticaCasella.h"

#include "Casella.h"
#include "RicercaLista.h"
#include "Tendina.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>

#include <algorithm>

namespace ui {

namespace {

// The wheel over a box without the focus: left to what the box is in. Qt hands a wheel event
// nobody accepted to each parent in turn, up to the window.
class RotellaCasella : public QObject
{
public:
    static RotellaCasella& Una()
    {
        static RotellaCasella* s = new RotellaCasella;
        return *s;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w->hasFocus()) return false;
        event->ignore();
        return true;
    }
};

// A list's answer to the hand: the typed search of a list to choose from, the drop-down's rules
// given before it first opens, and the first-click selection of an editable list.
class ManoLista : public QObject
{
public:
    explicit ManoLista(QComboBox* pCombo) : QObject(pCombo), m_pCombo(pCombo) { pCombo->installEventFilter(this); }

    // The line of a list made editable: selected on the first click, as a line box.
    void Editabile()
    {
        if (QLineEdit* e = m_pCombo->lineEdit()) SelezioneAlClic(e);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            FuocoDellaScelta(m_pCombo, event->type() == QEvent::FocusIn, static_cast<QFocusEvent*>(event)->reason());
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            RicercaDaCapo(m_pCombo);
            TendinaSottoCasella(m_pCombo);
            ListaApertaComeChiusa(m_pCombo);
            return false;
        case QEvent::KeyPress:
            return Tasto(static_cast<QKeyEvent*>(event));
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
