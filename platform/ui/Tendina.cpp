#include "Tendina.h"

#include "RicercaLista.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace ui {

namespace {

class TendinaSotto : public QObject
{
public:
    explicit TendinaSotto(QComboBox* pCombo) : QObject(pCombo), m_pCombo(pCombo)
    {
        QAbstractItemView* v = pCombo->view();
        m_pLista = v->viewport();
        m_pContenitore = v->window();
        m_pLista->installEventFilter(this);
        if (m_pContenitore != pCombo->window()) m_pContenitore->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched == m_pContenitore) {
                m_bPremuto = false;
                SottoLaCasella();
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched == m_pLista) m_bPremuto = true;
            break;
        case QEvent::MouseButtonRelease:
            // The release of the press that opened the list: over an entry it would choose it,
            // outside the list it would close it.
            if (!m_bPremuto && (watched == m_pLista || watched == m_pContenitore)) return true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void SottoLaCasella()
    {
        if (!m_pCombo || !m_pContenitore) return;
        const QRect casella(m_pCombo->mapToGlobal(QPoint(0, 0)), m_pCombo->size());
        QRect g = m_pContenitore->geometry();
        const QScreen* s = m_pCombo->screen();
        const QRect schermo = s ? s->availableGeometry() : QRect(casella.left(), casella.top(), 0, 1 << 20);
        const int sotto = schermo.bottom() - casella.bottom();
        const int sopra = casella.top() - schermo.top();
        int h = g.height();
        int top = 0;
        if (h <= sotto || sotto >= sopra) {
            h = std::max(1, std::min(h, sotto));
            top = casella.bottom() + 1;
        } else {
            h = std::min(h, sopra);
            top = casella.top() - h;
        }
        g.setTop(top);
        g.setHeight(h);
        m_pContenitore->setGeometry(g);
    }

    QPointer<QComboBox> m_pCombo;
    QPointer<QWidget> m_pLista;
    QPointer<QWidget> m_pContenitore;
    bool m_bPremuto = false;
};

// The open list takes keys and the click that closes it as the closed box would: a typed
// character or Backspace closes the list and the box's own search goes on with it, as in the
// closed box (in an editable list, its line, a first character typed in the open list replacing
// the line's text: ListaScrivibile.h). Tab and Shift+Tab take the highlighted entry and go on
// from the box, a press elsewhere in the window closes the list and reaches what it was made on.
class ListaAperta : public QObject
{
public:
    explicit ListaAperta(QComboBox* box) : QObject(box), m_pBox(box), m_pTendina(box->view()->window())
    {
        box->view()->installEventFilter(this);
        if (m_pTendina != box->window()) m_pTendina->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_pBox) return false;
        if (!m_pBox->view()->isVisible()) return TastoDopoLaChiusura(watched, event);
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            m_ultimoTasto = {k->timestamp(), k->key()};
        }
        if (watched == m_pBox->view() && event->type() == QEvent::KeyPress)
            return Tasto(static_cast<QKeyEvent*>(event));
        if (watched == m_pTendina && event->type() == QEvent::MouseButtonPress)
            return Clic(static_cast<QMouseEvent*>(event));
        return false;
    }

private:
    // The highlighted entry becomes the box's choice, as a choice made in the list.
    void ScegliEvidenziata()
    {
        const QModelIndex evidenziata = m_pBox->view()->currentIndex();
        if (!evidenziata.isValid()) return;
        // An editable list whose line was changed by hand takes the entry even when it is current.
        if (evidenziata.row() == m_pBox->currentIndex() &&
            (!m_pBox->isEditable() || m_pBox->currentText() == m_pBox->itemText(evidenziata.row())))
            return;
        m_pBox->setCurrentIndex(evidenziata.row());
        if (m_pBox->isEditable()) m_pBox->setEditText(m_pBox->itemText(evidenziata.row()));
        emit m_pBox->activated(evidenziata.row());
        emit m_pBox->textActivated(m_pBox->itemText(evidenziata.row()));
    }

    bool Tasto(QKeyEvent* event)
    {
        const bool bComando = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool bTab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
        const QString t = event->text();
        const bool bIndietro = !bComando && event->key() == Qt::Key_Backspace;
        const bool bCarattere = !bTab && !t.isEmpty() && t.at(0).isPrint();
        if (bComando || (!bTab && !bCarattere && !bIndietro)) return false;
        QPointer<QComboBox> box = m_pBox;
        box->hidePopup();
        if (bTab && box) ScegliEvidenziata();
        // The open list is searched from its first letter: in an editable list what is typed
        // there replaces the line.
        if (box && bCarattere && box->lineEdit()) box->lineEdit()->selectAll();
        // The key goes on to the closed box: a character chooses there, Tab moves on from it.
        if (box) {
            QKeyEvent tasto(QEvent::KeyPress, event->key(), event->modifiers(), t, event->isAutoRepeat());
            QCoreApplication::sendEvent(box, &tasto);
        }
        return true;
    }

    // The list held the keyboard while it was open, and a busy machine may close it (a first
    // letter typed) after the window system had already sent it the keys typed next: they were
    // typed for the box, and go there, not to the hidden list's own search.
    bool TastoDopoLaChiusura(QObject* watched, QEvent* event)
    {
        if (watched != m_pBox->view() && watched != m_pTendina) return false;
        // A release is of a key pressed before: it has nothing left to do.
        if (event->type() == QEvent::KeyRelease) return true;
        if (event->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        // The key the open list already met (Esc closes it before its press arrives): as before.
        if (std::pair{k->timestamp(), k->key()} == m_ultimoTasto) return false;
        QKeyEvent tasto(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
        QCoreApplication::sendEvent(m_pBox, &tasto);
        return true;
    }

    bool Clic(QMouseEvent* event)
    {
        const QPoint globale = event->globalPosition().toPoint();
        if (m_pTendina->rect().contains(m_pTendina->mapFromGlobal(globale))) return false;
        QWidget* bersaglio = QApplication::widgetAt(globale);
        // Closed here, and only here: the press is not made again behind the list's back.
        m_pTendina->setAttribute(Qt::WA_NoMouseReplay);
        QPointer<QComboBox> box = m_pBox;
        box->hidePopup();
        // A press on the box itself only closes the list.
        if (!box || !bersaglio || bersaglio == box || box->isAncestorOf(bersaglio) || bersaglio->window() != box->window())
            return true;
        QWindow* finestra = box->window()->windowHandle();
        if (!finestra) return true;
        const QPointF locale = finestra->mapFromGlobal(event->globalPosition());
        QMouseEvent pressione(QEvent::MouseButtonPress, locale, locale, event->globalPosition(), event->button(),
                              event->buttons(), event->modifiers(), event->pointingDevice());
        QCoreApplication::sendEvent(finestra, &pressione);
        return true;
    }

    QPointer<QComboBox> m_pBox;
    QPointer<QWidget> m_pTendina;
    std::pair<quint64, int> m_ultimoTasto; // the last key the open list met: its time and key
};

} // namespace

void TendinaSottoCasella(QComboBox* pCombo)
{
    static const char* const kInstallata = "zl_tendina_sotto";
    if (!pCombo || pCombo->property(kInstallata).toBool()) return;
    pCombo->setProperty(kInstallata, true);
    new TendinaSotto(pCombo);
}

void ListaApertaComeChiusa(QComboBox* pCombo)
{
    static const char* const kInstallata = "zl_lista_aperta";
    if (!pCombo || pCombo->property(kInstallata).toBool()) return;
    pCombo->setProperty(kInstallata, true);
    new ListaAperta(pCombo);
}

} // namespace ui
