#include "RicercaLista.h"

#include "ListaScrivibile.h"

#include "Casella.h"
#include "ContaModali.h"
#include "Messages.h"
#include "PoliticaCasella.h"

#include "platform/dao/TestoPiegato.h"
#include "platform/shell/Citazione.h"
#include "platform/shell/ContaMessaggi.h"
#include "platform/shell/Desktop.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextEdit>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

namespace ui {

namespace {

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
    return NomePiegato(testo);
}

namespace {

bool Pausa(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('.');
}

} // namespace

Confronto ConfrontaNome(const QString& formaVoce, const QString& formaCercata)
{
    if (formaCercata.isEmpty()) return Confronto::Diverso;
    const qsizetype nVoce = formaVoce.size();
    qsizetype i = 0;
    for (const QChar c : formaCercata) {
        if (c == QLatin1Char(' ')) {
            // A typed blank ends a word: the name's word ends here too, or the name.
            if (i == nVoce) continue;
            if (!Pausa(formaVoce.at(i))) return Confronto::Diverso;
            ++i;
        } else if (c == QLatin1Char('.')) {
            // A typed dot or apostrophe stands for the name's break here, or for nothing.
            if (i < nVoce && Pausa(formaVoce.at(i))) ++i;
        } else {
            // A letter goes past a dot or an apostrophe inside the name's word ("Dangelo" is
            // "D'Angelo"), never past the blank that ends the word.
            if (i < nVoce && formaVoce.at(i) == QLatin1Char('.')) ++i;
            if (i == nVoce || formaVoce.at(i) != c) return Confronto::Diverso;
            ++i;
        }
    }
    return i == nVoce || (i + 1 == nVoce && Pausa(formaVoce.at(i))) ? Confronto::Intero : Confronto::Inizio;
}

QString LettereDelNome(const QString& forma)
{
    QString s = forma;
    s.removeIf(Pausa);
    return s;
}

QString RestoDelNome(const QString& voce, const QString& digitato)
{
    const QString forma = FormaDiRicerca(digitato);
    if (ConfrontaNome(FormaDiRicerca(voce), forma) == Confronto::Diverso) return QString();
    // The name read one character at a time (each folds apart from the others, a break to
    // nothing) until it holds the typed letters: a name of any length costs one pass.
    const QString lettere = LettereDelNome(forma);
    qsizetype nLette = 0;
    qsizetype k = 0;
    while (nLette < lettere.size() && k < voce.size()) {
        const qsizetype n = voce.at(k).isHighSurrogate() && k + 1 < voce.size() ? 2 : 1;
        nLette += FormaDiRicerca(voce.mid(k, n)).size();
        k += n;
    }
    // A blank, a dot or an apostrophe typed last stands for those the name has there: "Rossi
    // Mario " goes on "Impianti S.r.l.", not " Impianti S.r.l.".
    const auto aParte = [](QChar c) { return FormaDiRicerca(QString(c)).isEmpty(); };
    if (!digitato.isEmpty() && aParte(digitato.back()))
        while (k < voce.size() && aParte(voce.at(k)))
            ++k;
    // Nothing but what the search sets aside is no rest: "Srl" is the whole of "S.r.l.".
    const QString resto = voce.mid(k);
    return FormaDiRicerca(resto).isEmpty() ? QString() : resto;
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

QString CosaMostraLaLista(const QComboBox* pCombo)
{
    // A number: figures, perhaps parted by "/", "-" or "."; a code: one word with a figure in it
    // and no small letter ("PIA-30").
    const auto numero = [](const QString& t) {
        bool bCifra = false;
        for (const QChar c : t) {
            if (c.isDigit())
                bCifra = true;
            else if (c != QLatin1Char('/') && c != QLatin1Char('-') && c != QLatin1Char('.'))
                return false;
        }
        return bCifra;
    };
    const auto codice = [](const QString& t) {
        return std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); }) &&
               std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isSpace() || c.isLower(); });
    };
    bool bNumeri = true, bCodici = true, bVoci = false;
    for (int i = 0; pCombo && i < pCombo->count() && (bNumeri || bCodici); ++i) {
        if (!VoceCercabile(pCombo, i)) continue;
        const QString t = TestoMostrato(pCombo, i).trimmed();
        bVoci = true;
        bNumeri = bNumeri && numero(t);
        bCodici = bCodici && codice(t);
    }
    if (!bVoci) return QStringLiteral("nome");
    return bNumeri ? QStringLiteral("numero") : bCodici ? QStringLiteral("codice") : QStringLiteral("nome");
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
        const Confronto c = ConfrontaNome(t, f);
        if (c == Confronto::Intero) return i;
        if (nPrima < 0 && c == Confronto::Inizio) nPrima = i;
    }
    return nPrima;
}

int VociDelloStessoNome(const QComboBox* pCombo, int nVoce, int nDa)
{
    const QString f = FormaDiRicerca(TestoMostrato(pCombo, nVoce));
    int nStesso = 0;
    for (int i = std::max(nDa, 0); i < pCombo->count(); ++i) {
        const QString t = FormaDiRicerca(TestoMostrato(pCombo, i));
        if (ConfrontaNome(t, f) == Confronto::Intero && ConfrontaNome(f, t) == Confronto::Intero) ++nStesso;
    }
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

QColor Rosso()
{
    return QColor(190, 0, 0);
}

// The one list whose typing waits to be settled: the list the clerk is typing in.
QPointer<QComboBox>& InSospeso()
{
    static QPointer<QComboBox> s;
    return s;
}

// A refusal is on screen: the focus it moves and the keys it takes raise no other.
bool g_bRifiuto = false;

// What the boxes of window `pFinestra` hold, `pEscluso` aside: two looks differ when a box
// changed between them.
QStringList Istantanea(const QWidget* pFinestra, const QWidget* pEscluso)
{
    QStringList s;
    for (const QWidget* w : pFinestra->findChildren<QWidget*>()) {
        if (w == pEscluso || pEscluso->isAncestorOf(w) || w->window() != pFinestra) continue;
        if (auto* e = qobject_cast<const QLineEdit*>(w))
            s << e->text();
        else if (auto* pe = qobject_cast<const QPlainTextEdit*>(w))
            s << pe->toPlainText();
        else if (auto* te = qobject_cast<const QTextEdit*>(w))
            s << te->toPlainText();
        else if (auto* c = qobject_cast<const QComboBox*>(w))
            s << c->currentText(); // (QComboBox's own: a list that waits is not made for it)
        else if (auto* sb = qobject_cast<const QAbstractSpinBox*>(w))
            s << sb->text();
        else if (auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
            s << QString::number(b->isChecked());
    }
    return s;
}

// The closed box's field while the clerk types: the text as typed, then the rest of the entry it
// finds, selected, as a line box shows a completion; the typed text in red when it finds none.
class VistaDigitata : public QWidget
{
public:
    explicit VistaDigitata(QComboBox* pCombo) : QWidget(pCombo), m_pCombo(pCombo)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void Mostra(const QString& digitato, const QString& resto, bool bNessuna)
    {
        m_digitato = digitato;
        m_resto = resto;
        m_bNessuna = bNessuna;
        QStyleOptionComboBox opt;
        opt.initFrom(m_pCombo);
        opt.editable = false;
        opt.frame = m_pCombo->hasFrame();
        setGeometry(m_pCombo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField,
                                                      m_pCombo));
        setFont(m_pCombo->font());
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPalette& pal = m_pCombo->palette();
        p.fillRect(rect(), pal.color(QPalette::Active, QPalette::Base));
        const QFontMetrics fm(font());
        const int wDigitato = fm.horizontalAdvance(m_digitato);
        const int wResto = fm.horizontalAdvance(m_resto);
        // In a narrow box the end of what is typed stays in sight.
        const int x = std::min(2, width() - 2 - wDigitato);
        constexpr int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        p.setPen(m_bNessuna ? Rosso() : pal.color(QPalette::Active, QPalette::Text));
        p.drawText(QRect(x, 0, wDigitato + 1, height()), flags, m_digitato);
        if (m_resto.isEmpty()) return;
        const QRect resto(x + wDigitato, 0, wResto + 1, height());
        p.fillRect(resto.adjusted(0, 2, 0, -2), pal.color(QPalette::Active, QPalette::Highlight));
        p.setPen(pal.color(QPalette::Active, QPalette::HighlightedText));
        p.drawText(resto, flags, m_resto);
    }

private:
    QComboBox* m_pCombo;
    QString m_digitato, m_resto;
    bool m_bNessuna = false;
};

// How a settle went.
enum class Esito
{
    Nulla,     // nothing typed to settle, or the entry the box had
    Conclusa,  // the window heard of the entry
    Fermata,   // it heard, and that changed another box or asked something: a command stops
    Rifiutata, // the typed text finds no entry: said, the focus kept in the box
};

// What typing shows in a drop-down list, and the one moment the window hears of it.
class Scelta : public QObject
{
public:
    explicit Scelta(QComboBox* pCombo) : QObject(pCombo), m_pCombo(pCombo)
    {
        // Any choice the window heard of (the arrows, a click in the list, a settled search) or
        // an entry the program set ends what typing chose.
        connect(pCombo, &QComboBox::activated, this, [this] { Interrotta(); });
        connect(pCombo, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_bMia) Interrotta();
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
        // The arrows move the choice in sight as typing does: the window hears of it when the
        // clerk settles it, not at each step.
        if (!bComando) {
            const int n = VoceAllaFreccia(k);
            if (n != kNessunaFreccia) {
                // (What was typed goes: a text that found nothing, from the entry the box kept.)
                DaCapo();
                if (n >= 0) Mostra(n);
                return true;
            }
        }
        // A modifier alone (Shift for a capital, AltGr) breaks no search.
        if (k != Qt::Key_Shift && k != Qt::Key_AltGr && k != Qt::Key_Mode_switch && k != Qt::Key_CapsLock &&
            k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta)
            DaCapo();
        return false;
    }

    // A notch of the wheel over the closed box that has the focus: a step as Up (away from the
    // clerk) or Down is, the choice moved in sight, to be settled. The open list scrolls itself.
    bool Rotella(const QWheelEvent* event)
    {
        if (m_pCombo->view()->isVisible()) return false;
        const int y = event->angleDelta().y();
        if (y == 0) return true;
        const int n = VoceAllaFreccia(y > 0 ? Qt::Key_Up : Qt::Key_Down);
        DaCapo();
        if (n >= 0) Mostra(n);
        return true;
    }

    // The typed text finds no entry.
    bool Mancata() const { return !m_ricerca.cercato.isEmpty() && m_ricerca.bNessuna; }
    // Typing the window has not heard of: a text that finds no entry, or another entry found.
    bool Cambiata() const { return Mancata() || (m_bInSospeso && m_pCombo->currentIndex() != m_nPrima); }

    QString InVista() const
    {
        const int n = m_pCombo->currentIndex();
        const QString voce = n < 0 ? QString() : TestoMostrato(m_pCombo, n);
        if (m_ricerca.cercato.isEmpty()) return voce;
        return Mancata() ? m_ricerca.cercato : m_ricerca.cercato + RestoDelNome(voce, m_ricerca.cercato);
    }

    // The search starts again: a text that found nothing is given up, an entry found stays, to
    // be settled.
    void DaCapo()
    {
        m_ricerca.Azzera();
        SegnalaRicerca(m_pCombo, false);
        if (m_pVista) m_pVista->hide();
        if (m_bInSospeso && m_pCombo->currentIndex() == m_nPrima) Chiusa();
    }

    Esito Concludi(bool bComando)
    {
        if (Mancata()) {
            Rifiuta();
            return Esito::Rifiutata;
        }
        DaCapo();
        if (!m_bInSospeso) return Esito::Nulla;
        Chiusa();
        const int n = m_pCombo->currentIndex();
        if (n < 0 || n == m_nPrima) return Esito::Nulla;
        QPointer<QComboBox> guardia(m_pCombo);
        const auto senti = [&] {
            emit m_pCombo->activated(n);
            if (guardia) emit m_pCombo->textActivated(m_pCombo->itemText(n));
        };
        if (!bComando) {
            senti();
            return Esito::Conclusa;
        }
        return ConclusaSenzaEffetti(m_pCombo, senti) ? Esito::Conclusa : Esito::Fermata;
    }

    // Esc: the typing given up, the entry the box had put back. False when nothing was typed.
    bool Annulla()
    {
        if (!m_bInSospeso && m_ricerca.cercato.isEmpty()) return false;
        DaCapo();
        if (m_bInSospeso) {
            m_bMia = true;
            m_pCombo->setCurrentIndex(m_nPrima);
            m_bMia = false;
            Chiusa();
        }
        return true;
    }

    // Left with no word: an entry found is settled, a text that finds none given up.
    void Lascia()
    {
        if (Mancata())
            Annulla();
        else
            Concludi(false);
    }

    void Entrata()
    {
        // The focus sent back after a refusal: the typed text stays.
        if (!m_bRiporta) DaCapo();
    }

    bool Uscita(Qt::FocusReason motivo)
    {
        // The leaving was undone already (a refusal sent the focus back).
        if (m_pCombo->hasFocus()) return false;
        if (!Mancata()) {
            Concludi(false);
            return true;
        }
        // The clerk leaves by hand: refused, as OK is; the Cancel button only closes, losing
        // nothing stored, and a move the program makes gives the typing up.
        const bool bMano = motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason ||
                           motivo == Qt::MouseFocusReason || motivo == Qt::ShortcutFocusReason;
        const QWidget* verso = QApplication::focusWidget();
        if (!bMano || g_bRifiuto ||
            (verso && GetDlgCtrlID(verso) == IDCANCEL && qobject_cast<const QAbstractButton*>(verso))) {
            Annulla();
            return true;
        }
        Rifiuta();
        return false;
    }

protected:
    // A press in the window while the typed text finds no entry: on a box, a button or a grid it
    // would leave the box or run a command, so it is refused before it reaches them.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The release of a refused press mostly never comes here (the message box was on the
            // screen when the button went up): a new press does not wait for it any longer, or
            // the clerk's next click would lose its release, the button left drawn pressed.
            m_bRilascio = PressioneRifiutata(static_cast<QMouseEvent*>(event));
            if (!m_bRilascio) return false;
            Rifiuta();
            return true;
        case QEvent::MouseButtonRelease:
            // The release of a press refused.
            return std::exchange(m_bRilascio, false);
        default:
            return false;
        }
    }

private:
    static constexpr int kNessunaFreccia = -2;

    // The entry key `k` moves the closed list to, as the list itself moves (Up and Page Up one
    // entry back, Down and Page Down one on, Home and End to the ends, past entries not enabled);
    // -1 where it moves nowhere, kNessunaFreccia for another key.
    int VoceAllaFreccia(int k) const
    {
        int passo = 0, n = 0;
        const int nVoci = m_pCombo->count(); // (a list made when first needed is made by the count)
        switch (k) {
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            passo = -1;
            n = m_pCombo->currentIndex() - 1;
            break;
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            passo = 1;
            n = m_pCombo->currentIndex() + 1;
            break;
        case Qt::Key_Home:
            passo = 1;
            n = 0;
            break;
        case Qt::Key_End:
            passo = -1;
            n = nVoci - 1;
            break;
        default:
            return kNessunaFreccia;
        }
        const QAbstractItemModel* m = m_pCombo->model();
        for (; n >= 0 && n < nVoci; n += passo)
            if (m->flags(m->index(n, m_pCombo->modelColumn(), m_pCombo->rootModelIndex())) & Qt::ItemIsEnabled)
                return n == m_pCombo->currentIndex() ? -1 : n;
        return -1;
    }

    void Mostra(int n)
    {
        SegnalaRicerca(m_pCombo, m_ricerca.bNessuna);
        if (!m_bInSospeso) {
            m_nPrima = m_pCombo->currentIndex();
            m_bInSospeso = true;
            // Another list left unsettled (it lost the focus to no box) is settled first.
            if (InSospeso() && InSospeso() != m_pCombo)
                if (Scelta* altra = static_cast<Scelta*>(InSospeso()->property(kScelta).value<QObject*>()))
                    altra->Lascia();
            InSospeso() = m_pCombo;
            Sorveglia();
        }
        // A text that finds no entry is no entry: the box keeps the one it had, for whoever
        // reads it before the clerk corrects the text.
        const int voce = n >= 0 ? n : m_nPrima;
        if (voce != m_pCombo->currentIndex()) {
            m_bMia = true;
            m_pCombo->setCurrentIndex(voce);
            m_bMia = false;
        }
        if (m_ricerca.cercato.isEmpty()) {
            DaCapo();
            return;
        }
        if (!m_pVista) m_pVista = new VistaDigitata(m_pCombo);
        const QString voceMostrata = n >= 0 ? TestoMostrato(m_pCombo, n) : QString();
        m_pVista->Mostra(m_ricerca.cercato,
                         n >= 0 ? RestoDelNome(voceMostrata, m_ricerca.cercato) : QString(),
                         m_ricerca.bNessuna);
    }

    // The presses of the box's window pass here first, while the box is typed into.
    void Sorveglia()
    {
        QWindow* w = m_pCombo->window()->windowHandle();
        if (!w || w == m_pFinestraSorvegliata) return;
        if (m_pFinestraSorvegliata) m_pFinestraSorvegliata->removeEventFilter(this);
        m_pFinestraSorvegliata = w;
        w->installEventFilter(this);
    }

    bool PressioneRifiutata(const QMouseEvent* event) const
    {
        if (!Mancata() || g_bRifiuto || !m_pCombo->isVisible()) return false;
        QWidget* finestra = m_pCombo->window();
        QWidget* bersaglio = finestra->childAt(event->position().toPoint());
        if (!bersaglio || bersaglio == m_pCombo || m_pCombo->isAncestorOf(bersaglio)) return false;
        for (QWidget* p = bersaglio; p && p != finestra; p = p->parentWidget()) {
            if (!p->isEnabled()) return false;
            if (auto* b = qobject_cast<QAbstractButton*>(p)) return GetDlgCtrlID(b) != IDCANCEL;
            if (p->focusPolicy() & Qt::ClickFocus) return true;
        }
        return false;
    }

    // The typed text finds no entry: said, naming the box and quoting the text, and the focus
    // kept in the box with the text.
    void Rifiuta()
    {
        if (g_bRifiuto) return;
        const QString nome = NomeCasella(m_pCombo);
        const QString dove =
            nome.isEmpty() ? QStringLiteral("nell'elenco") : QStringLiteral("in \"%1\"").arg(nome);
        QPointer<QComboBox> guardia(m_pCombo);
        g_bRifiuto = true;
        const QString cosa = CosaMostraLaLista(m_pCombo);
        AfxMessageBox(QStringLiteral("%3 \"%1\" non trovato %2.\nCorreggere il %4 o sceglierlo dall'elenco.")
                          .arg(TestoCitato(m_ricerca.cercato), dove, cosa.left(1).toUpper() + cosa.mid(1), cosa),
                      MB_OK | MB_ICONWARNING);
        g_bRifiuto = false;
        if (!guardia || m_pCombo->hasFocus()) return;
        m_bRiporta = true;
        FuocoDalProgramma(m_pCombo, Qt::OtherFocusReason);
        m_bRiporta = false;
    }

    // The program or a choice of its own ended the typing.
    void Interrotta()
    {
        m_ricerca.Azzera();
        SegnalaRicerca(m_pCombo, false);
        if (m_pVista) m_pVista->hide();
        Chiusa();
    }

    void Chiusa()
    {
        m_bInSospeso = false;
        if (InSospeso() == m_pCombo) InSospeso() = nullptr;
    }

    QComboBox* m_pCombo;
    RicercaDigitata m_ricerca;
    QPointer<VistaDigitata> m_pVista;
    QPointer<QWindow> m_pFinestraSorvegliata;
    bool m_bInSospeso = false; // typed since the box was entered, not yet settled
    bool m_bMia = false;       // the entry is being shown by the search
    bool m_bRiporta = false;   // the focus is being sent back after a refusal
    bool m_bRilascio = false;  // a press was refused: its release goes too
    int m_nPrima = -1;         // the entry before the typing
};

Scelta* SceltaDi(const QComboBox* pCombo)
{
    return pCombo ? static_cast<Scelta*>(pCombo->property(kScelta).value<QObject*>()) : nullptr;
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
        for (QPalette::ColorRole r : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            p.setColor(r, Rosso());
        p.setColor(QPalette::Highlight, Rosso());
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

bool ConclusaSenzaEffetti(QWidget* pCasella, const std::function<void()>& concludi)
{
    QPointer<QWidget> guardia(pCasella);
    QPointer<QWidget> finestra = pCasella->window();
    const QStringList prima = Istantanea(finestra, pCasella);
    const int nBox = AfxMessageBoxCount();
    const int nModali = FinestreModaliAperte();
    concludi();
    return guardia && finestra && AfxMessageBoxCount() == nBox && FinestreModaliAperte() == nModali &&
           Istantanea(finestra, pCasella) == prima;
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

bool RotellaDellaScelta(QComboBox* pCombo, const QWheelEvent* event)
{
    Scelta* s = SceltaDi(pCombo);
    return s && !pCombo->isEditable() && s->Rotella(event);
}

void RicercaDaCapo(QComboBox* pCombo)
{
    if (Scelta* s = SceltaDi(pCombo)) s->DaCapo();
}

bool FuocoDellaScelta(QComboBox* pCombo, bool bEntra, Qt::FocusReason motivo)
{
    FuocoListaScrivibile(pCombo, bEntra, motivo);
    // The list opened, a message box or another window for a while: the same visit.
    if (motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason) return true;
    Scelta* s = SceltaDi(pCombo);
    if (!s) return true;
    if (bEntra) {
        s->Entrata();
        return true;
    }
    return s->Uscita(motivo);
}

bool ConcludiSceltaDigitata(QComboBox* pCombo, bool bComando)
{
    if (!ConcludiListaScrivibile(pCombo, bComando)) return false;
    if (!pCombo) pCombo = InSospeso();
    Scelta* s = SceltaDi(pCombo);
    if (!s) return true;
    const Esito e = s->Concludi(bComando);
    return e != Esito::Rifiutata && e != Esito::Fermata;
}

bool SceltaInCorso(const QWidget* pFinestra)
{
    if (ListaScrivibileInCorso(pFinestra)) return true;
    QComboBox* pCombo = InSospeso();
    const Scelta* s = SceltaDi(pCombo);
    return s && pFinestra && pCombo->window() == pFinestra->window() && s->Cambiata();
}

QString TestoInVista(const QComboBox* pCombo)
{
    if (const Scelta* s = SceltaDi(pCombo)) return s->InVista();
    const int n = pCombo ? pCombo->currentIndex() : -1;
    return n < 0 ? QString() : TestoMostrato(pCombo, n);
}

bool TastoCheConcludeLista(const QKeyEvent* event, bool bRigaScrivibile)
{
    const int k = event->key();
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Print:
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
    const bool bFreccia = k == Qt::Key_Up || k == Qt::Key_Down;
    if (mods & Qt::AltModifier) return !bFreccia;
    // In a line Ctrl with a letter edits it (paste, undo, select all); Ctrl+Up and Ctrl+Down move
    // the window's current line.
    if (bRigaScrivibile) return (mods & Qt::ControlModifier) && bFreccia;
    return mods & (Qt::ControlModifier | Qt::MetaModifier);
}

TastoLista TastoDellaLista(const QKeyEvent* event, bool bRigaScrivibile)
{
    const bool bModificatori = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int k = event->key();
    if (k == Qt::Key_Escape && !bModificatori) return TastoLista::Annulla;
    if (!TastoCheConcludeLista(event, bRigaScrivibile)) return TastoLista::Nessuno;
    const bool bSposta =
        !bModificatori && (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Return || k == Qt::Key_Enter);
    return bSposta ? TastoLista::Sposta : TastoLista::Comando;
}

bool SceltaAlTasto(const QKeyEvent* event, const QWidget* pDestinatario)
{
    if (ListaScrivibileAlTasto(event, pDestinatario)) return true;
    QComboBox* pCombo = InSospeso();
    Scelta* s = SceltaDi(pCombo);
    if (!s || !pDestinatario || g_bRifiuto) return false;
    // (The open list chooses for itself: Enter or Tab there is a choice heard at once.)
    if (pDestinatario->window() != pCombo->window()) return false;
    const TastoLista t = TastoDellaLista(event, false);
    if (t == TastoLista::Annulla) return s->Annulla();
    if (t == TastoLista::Nessuno) return false;
    const Esito e = s->Concludi(t == TastoLista::Comando);
    return e == Esito::Rifiutata || e == Esito::Fermata;
}

} // namespace ui
