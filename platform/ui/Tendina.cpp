#include "Tendina.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QVariant>

#include <algorithm>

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

} // namespace

void TendinaSottoCasella(QComboBox* pCombo)
{
    static const char* const kInstallata = "zl_tendina_sotto";
    if (!pCombo || pCombo->property(kInstallata).toBool()) return;
    pCombo->setProperty(kInstallata, true);
    new TendinaSotto(pCombo);
}

} // namespace ui
