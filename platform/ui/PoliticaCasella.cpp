#include "PoliticaCasella.h"

#include "Casella.h"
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
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) m_ricerca.Azzera();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_ricerca.Azzera();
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
        const QString t = event->text();
        const bool bCarattere = !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                                !t.isEmpty() && t.at(0).isPrint();
        if (!bCarattere) {
            // A modifier alone (Shift for a capital) breaks no search.
            if (k != Qt::Key_Shift && k != Qt::Key_AltGr && k != Qt::Key_Mode_switch && k != Qt::Key_CapsLock)
                m_ricerca.Azzera();
            return false;
        }
        const int nVoce = m_ricerca.Avanza(m_pCombo, m_pCombo->currentIndex(), t);
        if (nVoce >= 0 && nVoce != m_pCombo->currentIndex()) {
            // As a choice from the list: the window hears of it.
            QPointer<QComboBox> guardia(m_pCombo);
            m_pCombo->setCurrentIndex(nVoce);
            if (guardia) emit m_pCombo->activated(nVoce);
            if (guardia) emit m_pCombo->textActivated(m_pCombo->itemText(nVoce));
        }
        return true;
    }

    QComboBox* m_pCombo;
    RicercaDigitata m_ricerca;
};

} // namespace

int PrimaVoceCheIniziaCon(const QComboBox* pCombo, const QString& cercato, int nDa)
{
    if (cercato.isEmpty()) return -1;
    const int n = pCombo->count();
    for (int i = std::max(nDa, 0); i < n; ++i)
        if (pCombo->itemText(i).startsWith(cercato, Qt::CaseInsensitive)) return i;
    return -1;
}

int RicercaDigitata::Avanza(const QComboBox* pCombo, int nCorrente, const QString& ch)
{
    const QString prima = cercato;
    cercato += ch;
    int n = PrimaVoceCheIniziaCon(pCombo, cercato);
    if (n >= 0) return n;
    // The same letter again: the next entry that begins with it, round to the first.
    const bool bStessaLettera =
        !prima.isEmpty() && prima.size() == prima.count(ch, Qt::CaseInsensitive) && ch.size() == 1;
    cercato = ch;
    if (bStessaLettera) {
        cercato = prima;
        n = PrimaVoceCheIniziaCon(pCombo, ch, nCorrente + 1);
        if (n < 0) n = PrimaVoceCheIniziaCon(pCombo, ch);
        return n;
    }
    return PrimaVoceCheIniziaCon(pCombo, cercato);
}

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
        }
        mano->Editabile();
        return;
    }
    if (qobject_cast<QAbstractSpinBox*>(pCasella)) RotellaSoloColFuoco(pCasella);
}

} // namespace ui
