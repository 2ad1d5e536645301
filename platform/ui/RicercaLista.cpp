#include "RicercaLista.h"

#include "ListaScrivibile.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

bool Apostrofo(char16_t u)
{
    return u == u'\'' || u == u'`' || u == 0x2018 || u == 0x2019 || u == 0x00B4;
}

QVariant DatoVoce(const QComboBox* pCombo, int nVoce, int nRuolo)
{
    const QAbstractItemModel* m = pCombo->model();
    return m ? m->data(m->index(nVoce, pCombo->modelColumn(), pCombo->rootModelIndex()), nRuolo) : QVariant();
}

// The shown text of an entry typing may find, in the search's form; empty for any other entry.
QString FormaCercabile(const QComboBox* pCombo, int nVoce)
{
    const QString t = TestoMostrato(pCombo, nVoce);
    if (t.isEmpty() || t.at(0).isSpace() || DatoVoce(pCombo, nVoce, kRuoloVoceSpeciale).toBool()) return QString();
    return FormaDiRicerca(t);
}

} // namespace

void SegnaVoceSpeciale(QComboBox* pCombo, int nVoce)
{
    if (pCombo && nVoce >= 0 && nVoce < pCombo->count()) pCombo->setItemData(nVoce, true, kRuoloVoceSpeciale);
}

QString FormaDiRicerca(const QString& testo)
{
    QString s;
    s.reserve(testo.size());
    bool bSpazio = false;
    for (const QChar c : testo) {
        if (c.isSpace()) {
            if (!bSpazio) s += QLatin1Char(' ');
            bSpazio = true;
            continue;
        }
        bSpazio = false;
        const char16_t u = c.unicode();
        if (Apostrofo(u)) continue;
        if (u < 0x80) {
            s += QChar(u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u);
            continue;
        }
        // "à" is "a" and its accent: the accent goes.
        for (const QChar k : QString(c).normalized(QString::NormalizationForm_D))
            if (k.category() != QChar::Mark_NonSpacing && !Apostrofo(k.unicode())) s += k.toCaseFolded();
    }
    return s;
}

QString TestoMostrato(const QComboBox* pCombo, int nVoce)
{
    const QVariant mostrato = DatoVoce(pCombo, nVoce, kRuoloTestoMostrato);
    return mostrato.isValid() ? mostrato.toString() : pCombo->itemText(nVoce);
}

bool VoceCercabile(const QComboBox* pCombo, int nVoce)
{
    return !FormaCercabile(pCombo, nVoce).isEmpty();
}

int PrimaVoceCheIniziaCon(const QComboBox* pCombo, const QString& cercato, int nDa)
{
    const QString f = FormaDiRicerca(cercato);
    if (f.isEmpty()) return -1;
    int nPrima = -1;
    const int n = pCombo->count();
    for (int i = std::max(nDa, 0); i < n; ++i) {
        const QString t = FormaCercabile(pCombo, i);
        if (t.isEmpty()) continue;
        // The whole name wins over a longer one that begins with it ("Villa Rosa" before
        // "Villa Rosa Nuova", wherever the list has them).
        if (t == f) return i;
        if (nPrima < 0 && t.startsWith(f)) nPrima = i;
    }
    return nPrima;
}

int VociDelloStessoNome(const QComboBox* pCombo, int nVoce, int nDa)
{
    const QString f = FormaDiRicerca(TestoMostrato(pCombo, nVoce));
    int nStesso = 0;
    for (int i = std::max(nDa, 0); i < pCombo->count(); ++i)
        if (FormaDiRicerca(TestoMostrato(pCombo, i)) == f) ++nStesso;
    return nStesso;
}

int RicercaDigitata::Avanza(const QComboBox* pCombo, const QString& ch, int nDa)
{
    cercato += ch;
    const int n = PrimaVoceCheIniziaCon(pCombo, cercato, nDa);
    bNessuna = n < 0;
    return n;
}

int RicercaDigitata::Indietro(const QComboBox* pCombo, int nDa)
{
    cercato.chop(1);
    const int n = PrimaVoceCheIniziaCon(pCombo, cercato, nDa);
    bNessuna = n < 0 && !FormaDiRicerca(cercato).isEmpty();
    return n;
}

namespace {

constexpr const char* kNessuna = "zl_ricerca_nessuna";
constexpr const char* kPaletta = "zl_ricerca_paletta";
constexpr const char* kScelta = "zl_scelta_digitata";

// The one list whose typed choice waits to be settled: the list the clerk is typing in.
QPointer<QComboBox>& InSospeso()
{
    static QPointer<QComboBox> s;
    return s;
}

// What typing shows in a drop-down list, and the one moment the window hears of it.
class Scelta : public QObject
{
public:
    explicit Scelta(QComboBox* pCombo) : QObject(pCombo), m_pCombo(pCombo)
    {
        // Any choice the window heard of (the arrows, a click in the list, a settled search) or
        // an entry the program set ends what typing chose.
        connect(pCombo, &QComboBox::activated, this, [this] { Chiusa(); });
        connect(pCombo, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_bMia) Chiusa();
        });
    }

    bool Tasto(QKeyEvent* event)
    {
        const int k = event->key();
        const bool bComando = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const QString t = event->text();
        if (!bComando && k == Qt::Key_Backspace) {
            if (!m_ricerca.cercato.isEmpty()) Mostra(m_ricerca.Indietro(m_pCombo));
            return true;
        }
        if (!bComando && !t.isEmpty() && t.at(0).isPrint()) {
            Mostra(m_ricerca.Avanza(m_pCombo, t));
            return true;
        }
        // A modifier alone (Shift for a capital, AltGr) breaks no search.
        if (k != Qt::Key_Shift && k != Qt::Key_AltGr && k != Qt::Key_Mode_switch && k != Qt::Key_CapsLock &&
            k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta)
            DaCapo();
        return false;
    }

    void DaCapo()
    {
        m_ricerca.Azzera();
        SegnalaRicerca(m_pCombo, false);
    }

    void Concludi()
    {
        DaCapo();
        if (!m_bInSospeso) return;
        Chiusa();
        const int n = m_pCombo->currentIndex();
        if (n < 0 || n == m_nPrima) return;
        QPointer<QComboBox> guardia(m_pCombo);
        emit m_pCombo->activated(n);
        if (guardia) emit m_pCombo->textActivated(m_pCombo->itemText(n));
    }

    void Annulla()
    {
        DaCapo();
        if (!m_bInSospeso) return;
        m_bMia = true;
        m_pCombo->setCurrentIndex(m_nPrima);
        m_bMia = false;
        Chiusa();
    }

private:
    void Mostra(int n)
    {
        SegnalaRicerca(m_pCombo, m_ricerca.bNessuna);
        if (n < 0 || n == m_pCombo->currentIndex()) return;
        if (!m_bInSospeso) {
            m_nPrima = m_pCombo->currentIndex();
            m_bInSospeso = true;
        }
        // Another list left unsettled (it lost the focus to no box) is settled first.
        if (InSospeso() && InSospeso() != m_pCombo) ConcludiSceltaDigitata(InSospeso());
        InSospeso() = m_pCombo;
        m_bMia = true;
        m_pCombo->setCurrentIndex(n);
        m_bMia = false;
    }

    void Chiusa()
    {
        m_bInSospeso = false;
        if (InSospeso() == m_pCombo) InSospeso() = nullptr;
    }

    QComboBox* m_pCombo;
    RicercaDigitata m_ricerca;
    bool m_bInSospeso = false;
    bool m_bMia = false; // the entry is being shown by the search
    int m_nPrima = -1;   // the entry before the typing
};

Scelta* SceltaDi(const QComboBox* pCombo)
{
    return pCombo ? static_cast<Scelta*>(pCombo->property(kScelta).value<QObject*>()) : nullptr;
}

// Keys that settle a typed choice: the moves on (Enter, Tab), the F keys but F4 (which opens the
// list), and the commands with Ctrl or Alt but Alt+arrows (which open it).
bool TastoCheConclude(const QKeyEvent* event)
{
    const int k = event->key();
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Mode_switch:
    case Qt::Key_CapsLock:
    case Qt::Key_F4:
        return false;
    default:
        break;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F35) return true;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::AltModifier) && (k == Qt::Key_Up || k == Qt::Key_Down)) return false;
    return mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

void SegnalaRicerca(QWidget* pCasella, bool bNessuna, bool bSuona)
{
    if (!pCasella) return;
    if (bNessuna && bSuona) QApplication::beep();
    if (pCasella->property(kNessuna).toBool() == bNessuna) return;
    pCasella->setProperty(kNessuna, bNessuna);
    if (bNessuna) {
        // The box's own palette is kept to be put back; none when it had none of its own.
        pCasella->setProperty(kPaletta, pCasella->testAttribute(Qt::WA_SetPalette) ? QVariant::fromValue(pCasella->palette()) : QVariant());
        QPalette p = pCasella->palette();
        const QColor rosso(190, 0, 0);
        for (QPalette::ColorRole r : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            p.setColor(r, rosso);
        p.setColor(QPalette::Highlight, rosso);
        p.setColor(QPalette::HighlightedText, Qt::white);
        pCasella->setPalette(p);
    } else {
        const QVariant propria = pCasella->property(kPaletta);
        pCasella->setPalette(propria.isValid() ? propria.value<QPalette>() : QPalette());
        if (!propria.isValid()) pCasella->setAttribute(Qt::WA_SetPalette, false);
        pCasella->setProperty(kPaletta, QVariant());
    }
    pCasella->update();
}

bool RicercaSenzaEsito(const QWidget* pCasella)
{
    return pCasella && pCasella->property(kNessuna).toBool();
}

void SceltaDigitata(QComboBox* pCombo)
{
    if (!pCombo || SceltaDi(pCombo)) return;
    pCombo->setProperty(kScelta, QVariant::fromValue<QObject*>(new Scelta(pCombo)));
}

bool TastoDellaScelta(QComboBox* pCombo, QKeyEvent* event)
{
    Scelta* s = SceltaDi(pCombo);
    return s && s->Tasto(event);
}

void RicercaDaCapo(QComboBox* pCombo)
{
    if (Scelta* s = SceltaDi(pCombo)) s->DaCapo();
}

void FuocoDellaScelta(QComboBox* pCombo, bool bEntra, Qt::FocusReason motivo)
{
    FuocoListaScrivibile(pCombo, bEntra, motivo);
    // The list opened, a message box or another window for a while: the same visit.
    if (motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason) return;
    Scelta* s = SceltaDi(pCombo);
    if (!s) return;
    if (bEntra)
        s->DaCapo();
    else
        s->Concludi();
}

void ConcludiSceltaDigitata(QComboBox* pCombo)
{
    ConcludiListaScrivibile(pCombo);
    if (!pCombo) pCombo = InSospeso();
    if (Scelta* s = SceltaDi(pCombo)) s->Concludi();
}

void SceltaAlTasto(const QKeyEvent* event, const QWidget* pDestinatario)
{
    ListaScrivibileAlTasto(event, pDestinatario);
    QComboBox* pCombo = InSospeso();
    Scelta* s = SceltaDi(pCombo);
    if (!s || !pDestinatario) return;
    // (The open list chooses for itself: Enter or Tab there is a choice heard at once.)
    if (pDestinatario->window() != pCombo->window()) return;
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        s->Annulla();
    else if (TastoCheConclude(event))
        s->Concludi();
}

} // namespace ui
