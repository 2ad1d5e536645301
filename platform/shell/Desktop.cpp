#include "Desktop.h"
#include "ContaMessaggi.h"
#include "TastiDellaDomanda.h"

#include "ProgramFolder.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <bitset>
#include <deque>
#include <functional>
#include <vector>

namespace shell {

namespace {
Desktop*& installed()
{
    static Desktop* d = nullptr;
    return d;
}
// The keys pressed before a box was on the screen were typed for the window under it. None of
// them answers the box, and none is lost: they are taken out of the stream, and sent again to the
// window they were meant for once the box is gone, in the order typed. "Before" is by the X
// server's clock: a key the server addressed to another window (Qt would drop it, that window
// being blocked by the box), or to the box before the server time taken once the box was first
// drawn (the box had the keyboard but was not yet to be seen).
// A letter, figure, sign or editing key (Ctrl with a letter, Backspace, Delete, the arrows,
// Home, End) typed while the box is in sight goes the same way: a question that opens while the
// clerk is typing (a filter that finds nothing) would take his next keys as its answer. A box is
// answered by Enter, Esc, Space on the button Tab reached, or the mouse; its buttons' letters
// answer nothing (Alt with the letter still does).
// The keys go back to the box they were typed for: when the window has sent the focus elsewhere
// meanwhile (a refusal that puts the clerk into another list), they are not typed there.
// A question the clerk did not see (a letter typed at it, see TastiDiPrima) gives way: its keys,
// and the clicks on the window under it, go on to the window in order, wherever the keys before
// them took the focus; what the server delivers meanwhile follows them.
class RitornoTasti : public QAbstractNativeEventFilter
{
public:
    static RitornoTasti& Istanza()
    {
        static RitornoTasti* r = [] {
            auto* p = new RitornoTasti;
            qApp->installNativeEventFilter(p);
            return p;
        }();
        return *r;
    }
    // The keys sent back together share a batch, so that their sender can tell when all are home.
    uint64_t NuovoLotto() { return ++m_nLotto; }
    // `bInOrdine`: sent for the window, not a box; the keys and clicks the server delivers until
    // it is home were typed after it, and go behind it.
    void Attendi(const xcb_key_press_event_t& k, QWidget* pCasella, uint64_t nLotto, bool bInOrdine = false)
    {
        m_attesi.push_back({k, pCasella, nLotto, bInOrdine});
    }
    bool InViaggio(uint64_t nLotto) const
    {
        return std::any_of(m_attesi.begin(), m_attesi.end(), [&](const Atteso& a) { return a.nLotto == nLotto; });
    }
    // Keys or clicks of a question that gave way still on their way to the window.
    bool PerLaFinestra() const
    {
        return std::any_of(m_attesi.begin(), m_attesi.end(),
                           [](const Atteso& a) { return a.bInOrdine && !a.scadenza.hasExpired(); });
    }

    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override
    {
        if (m_attesi.empty() || tipo != "xcb_generic_event_t") return false;
        auto* ev = static_cast<xcb_generic_event_t*>(messaggio);
        const uint8_t t = ev->response_type & 0x7f;
        if (t != XCB_KEY_PRESS && t != XCB_KEY_RELEASE && t != XCB_BUTTON_PRESS && t != XCB_BUTTON_RELEASE)
            return false;
        auto* k = reinterpret_cast<xcb_key_press_event_t*>(ev);
        if (!(ev->response_type & 0x80)) {
            // Typed now: behind what is still on its way for the window (an event the server could
            // not deliver, its window gone, holds nothing back for long).
            m_attesi.erase(std::remove_if(m_attesi.begin(), m_attesi.end(),
                                          [](const Atteso& a) { return a.bInOrdine && a.scadenza.hasExpired(); }),
                           m_attesi.end());
            const bool bDietro = std::any_of(m_attesi.begin(), m_attesi.end(), [](const Atteso& a) { return a.bInOrdine; });
            if (!bDietro) return false;
            auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
            if (!x11 || !x11->connection()) return false;
            Rimanda(x11->connection(), *k);
            Attendi(*k, nullptr, m_nLotto, true);
            xcb_flush(x11->connection());
            return true;
        }
        for (auto it = m_attesi.begin(); it != m_attesi.end(); ++it) {
            if ((it->k.response_type & 0x7f) != t || it->k.detail != k->detail || it->k.time != k->time ||
                it->k.event != k->event)
                continue;
            const QPointer<QWidget> casella = it->casella;
            m_attesi.erase(it);
            // Typed for a box that no longer has its window's focus: not for the one that has.
            return casella && casella->window()->focusWidget() != casella;
        }
        return false;
    }

    // The event sent again to its window, as the server delivered it.
    static void Rimanda(xcb_connection_t* pConn, xcb_key_press_event_t k)
    {
        k.response_type &= 0x7f;
        uint32_t maschera = XCB_EVENT_MASK_KEY_PRESS;
        switch (k.response_type) {
        case XCB_KEY_RELEASE: maschera = XCB_EVENT_MASK_KEY_RELEASE; break;
        case XCB_BUTTON_PRESS: maschera = XCB_EVENT_MASK_BUTTON_PRESS; break;
        case XCB_BUTTON_RELEASE: maschera = XCB_EVENT_MASK_BUTTON_RELEASE; break;
        default: break;
        }
        xcb_send_event(pConn, 0, k.event, maschera, reinterpret_cast<const char*>(&k));
    }

private:
    struct Atteso
    {
        Atteso(const xcb_key_press_event_t& e, QWidget* c, uint64_t n, bool b)
            : k(e), casella(c), nLotto(n), bInOrdine(b), scadenza(2000)
        {
        }
        xcb_key_press_event_t k;
        QPointer<QWidget> casella;
        uint64_t nLotto;
        bool bInOrdine;
        QDeadlineTimer scadenza;
    };
    std::deque<Atteso> m_attesi;
    uint64_t m_nLotto = 0;
};

// The keys and clicks Qt has taken from the server but not yet handed to a window. Qt reads
// every event the server has ready before it hands out the first: a burst (a scanner, a clerk
// typing on through a click that opens a question) is already taken when the first of its events
// opens the question, past the question's own filter, and a window the question blocks would
// drop it. The question takes them from here. Recorded by the last of the native filters, so
// only what the others let through; one handed to a window, and the ones before it, are out of
// the way; when the program waits for the server, nothing is still to be handed.
class InArrivo : public QObject, public QAbstractNativeEventFilter
{
public:
    static InArrivo& Istanza()
    {
        static InArrivo* p = nullptr;
        if (!p) p = new InArrivo;
        return *p;
    }
    // Installed with the application, before any other native filter, so that it hears last.
    static void Installa()
    {
        InArrivo& a = Istanza();
        qApp->installNativeEventFilter(&a);
        qApp->installEventFilter(&a);
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(qApp->thread()))
            QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, &a,
                             [] { Istanza().m_inArrivo.clear(); });
    }

    // The events not yet handed out, in order.
    std::vector<xcb_key_press_event_t> Prendi()
    {
        std::vector<xcb_key_press_event_t> inArrivo(m_inArrivo.begin(), m_inArrivo.end());
        m_inArrivo.clear();
        return inArrivo;
    }
    // Held by a question, which sends them again once it is answered: Qt hands them to no window.
    void Trattieni(const std::vector<xcb_key_press_event_t>& presi)
    {
        m_presi.insert(m_presi.end(), presi.begin(), presi.end());
    }
    // The question is over: what it took is sent again, and goes through as it comes.
    void Rilascia(const std::vector<xcb_key_press_event_t>& presi)
    {
        for (const xcb_key_press_event_t& k : presi) {
            const auto it = std::find_if(m_presi.begin(), m_presi.end(),
                                         [&](const xcb_key_press_event_t& p) { return Stesso(p, k); });
            if (it != m_presi.end()) m_presi.erase(it);
        }
    }

    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t") return false;
        const auto* ev = static_cast<const xcb_generic_event_t*>(messaggio);
        const uint8_t t = ev->response_type & 0x7f;
        if (t != XCB_KEY_PRESS && t != XCB_KEY_RELEASE && t != XCB_BUTTON_PRESS && t != XCB_BUTTON_RELEASE)
            return false;
        m_inArrivo.push_back(*reinterpret_cast<const xcb_key_press_event_t*>(ev));
        // A program that never waits for the server still keeps only a short tail.
        if (m_inArrivo.size() > 512) m_inArrivo.pop_front();
        return false;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        uint8_t t = 0;
        uint8_t dettaglio = 0;
        ulong tempo = 0;
        int nStato = -1; // the modifiers, where Qt keeps them: Alt+N and the N of "Neri" in one millisecond
        switch (e->type()) {
        case QEvent::ShortcutOverride: // a key press, first offered to the shortcuts
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* k = static_cast<const QKeyEvent*>(e);
            t = e->type() == QEvent::KeyRelease ? XCB_KEY_RELEASE : XCB_KEY_PRESS;
            dettaglio = uint8_t(k->nativeScanCode());
            tempo = k->timestamp();
            nStato = int(k->nativeModifiers());
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            const auto* m = static_cast<const QMouseEvent*>(e);
            t = e->type() == QEvent::MouseButtonRelease ? XCB_BUTTON_RELEASE : XCB_BUTTON_PRESS;
            dettaglio = m->button() == Qt::LeftButton     ? 1
                        : m->button() == Qt::MiddleButton ? 2
                        : m->button() == Qt::RightButton  ? 3
                                                          : 0;
            tempo = m->timestamp();
            break;
        }
        default:
            return false;
        }
        // Handed to a window, or on from it to a widget (or only to the focus widget, as the
        // offer to the shortcuts).
        if (!e->spontaneous() || !(o->isWindowType() || o->isWidgetType())) return false;
        auto uguale = [&](const xcb_key_press_event_t& k) {
            return (k.response_type & 0x7f) == t && k.detail == dettaglio &&
                   k.time == xcb_timestamp_t(tempo) && (nStato < 0 || k.state == uint16_t(nStato));
        };
        // Taken by a question: Qt would drop it for the window the question blocks, and does so
        // wherever it was going, at each of its steps (a press is offered to the shortcuts first).
        if (std::any_of(m_presi.begin(), m_presi.end(), uguale)) return true;
        // Qt shows one event several times on its way (to the window, then the widget; a press
        // offered to the shortcuts, then pressed): only the first is handed out. Seen again, it
        // would match the next like it (the same key typed again in the same millisecond, as a
        // scanner does) and throw away everything before that one.
        if (m_bUltimo && uguale(m_ultimo)) return false;
        if (const auto it = std::find_if(m_inArrivo.begin(), m_inArrivo.end(), uguale);
            it != m_inArrivo.end()) {
            m_ultimo = *it;
            m_bUltimo = true;
            m_inArrivo.erase(m_inArrivo.begin(), it + 1);
        }
        return false;
    }

private:
    static bool Stesso(const xcb_key_press_event_t& a, const xcb_key_press_event_t& b)
    {
        return a.response_type == b.response_type && a.detail == b.detail && a.time == b.time &&
               a.event == b.event;
    }
    std::deque<xcb_key_press_event_t> m_inArrivo;
    xcb_key_press_event_t m_ultimo{}; // the last handed out
    bool m_bUltimo = false;
    std::vector<xcb_key_press_event_t> m_presi;
};

void InstallaInArrivo()
{
    InArrivo::Installa();
}

class TastiDiPrima : public QObject, public QAbstractNativeEventFilter
{
public:
    // `cedi`: the question's answer that changes nothing, given when it gives way.
    explicit TastiDiPrima(QWidget* pBox, bool bPrimaDellaRisposta = false, std::function<void()> cedi = {})
        : m_bPrimaDellaRisposta(bPrimaDellaRisposta), m_cedi(std::move(cedi))
    {
        // Only under X: the offscreen and other platforms send no native key events.
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection()) return;
        m_pConn = x11->connection();
        m_finestraBox = xcb_window_t(pBox->winId());
        if (QWidget* prima = QApplication::focusWidget()) {
            m_pFinestraPrima = prima->window();
            m_pCasella = prima;
        } else if (QWidget* attiva = QApplication::activeWindow(); attiva && attiva != pBox) {
            m_pFinestraPrima = attiva;
        }
        if (m_pFinestraPrima) m_finestraPrima = xcb_window_t(m_pFinestraPrima->winId());
        m_atomOra = Atomo("_ZELMOR_BOX_DISEGNATO");
        m_atomPassaggio = Atomo("_ZELMOR_BOX_CEDUTO");
        m_nLivello = QThread::currentThread()->loopLevel();
        LeggiTastiCarattere();
        // What Qt took from the server with the event that brought the question up, and has not
        // handed out yet, was typed before it.
        for (const xcb_key_press_event_t& k : InArrivo::Istanza().Prendi()) {
            const size_t nTenuti = m_tenuti.size();
            Tieni(k);
            if (m_tenuti.size() > nTenuti) m_presi.push_back(k);
        }
        InArrivo::Istanza().Trattieni(m_presi);
        qApp->installNativeEventFilter(this);
    }
    ~TastiDiPrima() override
    {
        if (!m_pConn) return;
        if (m_bCeduta) AttendiPassaggio();
        qApp->removeNativeEventFilter(this);
        InArrivo::Istanza().Rilascia(m_presi);
        RitornoTasti& ritorno = RitornoTasti::Istanza();
        const uint64_t nLotto = ritorno.NuovoLotto();
        bool bInviati = false;
        for (const xcb_key_press_event_t& k : m_tenuti) {
            const uint8_t t = k.response_type & 0x7f;
            // A click on the window under the question goes on only with the keys of a question
            // that gave way; else it goes nowhere, as a click on a window a question blocks.
            if ((t == XCB_BUTTON_PRESS || t == XCB_BUTTON_RELEASE) && !m_bCeduta) continue;
            RitornoTasti::Rimanda(m_pConn, k);
            ritorno.Attendi(k, !m_bCeduta && k.event == m_finestraPrima ? m_pCasella.data() : nullptr, nLotto, m_bCeduta);
            bInviati = true;
        }
        xcb_flush(m_pConn);
        // A question that gave way changes nothing: the window takes its keys as they come.
        if (!bInviati || !m_bPrimaDellaRisposta || m_bCeduta) return;
        // The keys were typed before the answer: they are in their box before the answer acts, so
        // that a save it runs takes them and a save that stops, sending the focus to the box it
        // wants, does not leave them with nowhere to go. The server sends them back at once; the
        // guard only keeps a lost one from holding the window.
        QTimer guardia;
        guardia.setSingleShot(true);
        guardia.start(2000);
        while (ritorno.InViaggio(nLotto) && guardia.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The last key is handed to its box once the pass that met it is over.
        QCoreApplication::processEvents();
    }

    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t") return false;
        const auto* ev = static_cast<const xcb_generic_event_t*>(messaggio);
        const uint8_t t = ev->response_type & 0x7f;
        if (t == XCB_EXPOSE && reinterpret_cast<const xcb_expose_event_t*>(ev)->window == m_finestraBox && !m_bDisegnata) {
            // Drawn as Qt handles this exposure: the server's time once that is done.
            m_bDisegnata = true;
            QTimer::singleShot(0, this, [this] { ChiediOra(); });
            return false;
        }
        if (t == XCB_PROPERTY_NOTIFY) {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(ev);
            if (p->atom == m_atomPassaggio && m_atomPassaggio && p->window == m_finestraSegno) {
                m_bPassato = true;
                return true;
            }
            if (p->window != m_finestraBox) return false;
            if (p->atom != m_atomOra || m_bVista) return false;
            m_bVista = true;
            m_tempoVista = p->time;
            return true;
        }
        if (t != XCB_BUTTON_PRESS && t != XCB_BUTTON_RELEASE && t != XCB_KEY_PRESS && t != XCB_KEY_RELEASE)
            return false;
        return Tieni(*reinterpret_cast<const xcb_key_press_event_t*>(ev));
    }

private:
    // A key or a click: whether the question holds it (to be sent again once it is answered)
    // rather than let it through.
    bool Tieni(xcb_key_press_event_t k)
    {
        const uint8_t t = k.response_type & 0x7f;
        if (t == XCB_BUTTON_PRESS || t == XCB_BUTTON_RELEASE) {
            // The clicks on the question answer it; those on the window under it are the clerk's
            // for that window, kept in their place among his keys. Until the question gives way
            // that window, blocked, also sees them as it sees any: for nothing.
            if (!m_cedi || (k.event == m_finestraBox && !m_bCeduta)) return false;
            m_tenuti.push_back(k);
            return m_bCeduta;
        }
        if (k.event == m_finestraBox) {
            if (m_bVista && k.time > m_tempoVista && !m_bCeduta) {
                if (t == XCB_KEY_PRESS && m_tab.test(k.detail)) m_bTab = true;
                // Space answers only once Tab has chosen a button: before, it is the clerk's
                // space between two words, and goes back with the letters.
                if (!Trattenuto(k) && !(m_spazio.test(k.detail) && !m_bTab && !Comando(k))) return false;
            }
            // Meant for the window that had the keyboard before the box.
            if (!m_finestraPrima) return true;
            k.event = m_finestraPrima;
        }
        m_tenuti.push_back(k);
        // A letter or a figure is for the window: the clerk did not see the question.
        if (t == XCB_KEY_PRESS && m_cedi && !m_bCeduta && m_carattere.test(k.detail) && !Comando(k)) Cedi();
        return true;
    }

    // The keys of the map that type a character (a letter, a figure, a sign, on the keypad too),
    // by their first two levels: Space, Enter, Tab, Esc and the arrows are not among them.
    void LeggiTastiCarattere()
    {
        const xcb_setup_t* setup = xcb_get_setup(m_pConn);
        const int nPrimo = setup->min_keycode;
        const int nTasti = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
            m_pConn, xcb_get_keyboard_mapping(m_pConn, setup->min_keycode, uint8_t(nTasti)), nullptr);
        if (!r) return;
        const xcb_keysym_t* ks = xcb_get_keyboard_mapping_keysyms(r);
        const int nPerTasto = r->keysyms_per_keycode;
        for (int t = 0; t < nTasti && nPerTasto > 0; ++t)
            for (int l = 0; l < std::min(nPerTasto, 2); ++l) {
                const xcb_keysym_t simbolo = ks[t * nPerTasto + l];
                if (SimboloCarattere(simbolo)) m_carattere.set(size_t(nPrimo + t));
                if (SimboloModifica(simbolo)) m_modifica.set(size_t(nPrimo + t));
                if (simbolo == 0x20) m_spazio.set(size_t(nPrimo + t));
                if (simbolo == 0xff09 /* Tab */ || simbolo == 0xfe20 /* ISO_Left_Tab */) m_tab.set(size_t(nPrimo + t));
            }
        free(r);
    }
    static bool SimboloCarattere(xcb_keysym_t s)
    {
        return (s > 0x20 && s < 0x7f) || (s >= 0xa0 && s <= 0x13ff) || s == 0x20ac /* EuroSign */ ||
               (s >= 0xfe50 && s <= 0xfe8f) /* dead accents */ || (s >= 0xffaa && s <= 0xffb9) /* keypad */ ||
               (s >= 0x1000100 && s <= 0x110ffff);
    }
    // The keys that edit a box's text: Backspace, Delete, Insert, the arrows, Home and End (the
    // keypad's too).
    static bool SimboloModifica(xcb_keysym_t s)
    {
        return s == 0xff08 /* BackSpace */ || s == 0xffff /* Delete */ || s == 0xff63 /* Insert */ ||
               (s >= 0xff50 && s <= 0xff57) /* Home, the arrows, End */ ||
               (s >= 0xff95 && s <= 0xff9f) /* the keypad's */;
    }
    // A key typed for a box: a character, or Ctrl with one (Ctrl+A, Ctrl+V), or a key that edits;
    // Alt or Super with it is a command (Alt with a button's letter answers).
    bool Trattenuto(const xcb_key_press_event_t& k) const
    {
        constexpr uint16_t kAltSuper = XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
        if (k.state & kAltSuper) return false;
        return m_carattere.test(k.detail) || m_modifica.test(k.detail);
    }
    static bool Comando(const xcb_key_press_event_t& k)
    {
        constexpr uint16_t kComandi = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
        return (k.state & kComandi) != 0;
    }

    xcb_atom_t Atomo(const QByteArray& nome) const
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(m_pConn, xcb_intern_atom(m_pConn, 0, uint16_t(nome.size()), nome.constData()), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        free(r);
        return a;
    }

    // The question gives way: from here every key and click is the window's. The keyboard goes to
    // the window as the question goes, so that the keys that follow do not wait for the window
    // manager (given while the question still blocks it, the window would hand it back).
    void Cedi()
    {
        m_bCeduta = true;
        Rispondi();
    }
    // The answer is given inside the question's own run: given before it (a key Qt had already
    // taken, met as the question was made), it would close a question not yet running, which
    // would then open and wait.
    void Rispondi()
    {
        QTimer::singleShot(0, this, [this] {
            if (QThread::currentThread()->loopLevel() <= m_nLivello) {
                QTimer::singleShot(5, this, [this] { Rispondi(); });
                return;
            }
            DaiLaTastiera();
            if (m_cedi) m_cedi();
        });
    }
    void DaiLaTastiera()
    {
        if (!m_finestraPrima) return;
        xcb_set_input_focus(m_pConn, XCB_INPUT_FOCUS_PARENT, m_finestraPrima, XCB_CURRENT_TIME);
        xcb_flush(m_pConn);
    }

    // Once the question is gone from the screen and the window has the keyboard, every key the
    // server sent before is held (a mark sent after them is back): what comes later follows them.
    void AttendiPassaggio()
    {
        const QDeadlineTimer scadenza(2000);
        while (!scadenza.hasExpired()) {
            xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(m_pConn, xcb_get_input_focus(m_pConn), nullptr);
            const xcb_window_t fuoco = f ? f->focus : 0;
            free(f);
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(m_pConn, xcb_get_window_attributes(m_pConn, m_finestraBox), nullptr);
            const bool bInVista = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            free(a);
            // The window has the keyboard for the server and for the program (which hands a key to
            // the window it holds active).
            const bool bAttiva = !m_pFinestraPrima || (m_pFinestraPrima->windowHandle() &&
                                                        QGuiApplication::focusWindow() == m_pFinestraPrima->windowHandle());
            if (!bInVista && (fuoco == m_finestraPrima || !m_finestraPrima) && bAttiva) break;
            // The window manager placed the question after it was answered: the keyboard back.
            if (fuoco == m_finestraBox || (!bInVista && fuoco != m_finestraPrima)) DaiLaTastiera();
            QEventLoop pausa;
            QTimer::singleShot(5, &pausa, &QEventLoop::quit);
            pausa.exec();
        }
        if (!m_atomPassaggio) return;
        // On the window, in sight: the question's own, withdrawn, no longer tells its changes.
        m_finestraSegno = m_finestraPrima ? m_finestraPrima : m_finestraBox;
        xcb_change_property(m_pConn, XCB_PROP_MODE_APPEND, m_finestraSegno, m_atomPassaggio, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(m_pConn);
        const QDeadlineTimer guardia(2000);
        while (!m_bPassato && !guardia.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }

    void ChiediOra()
    {
        if (!m_atomOra) {
            m_bVista = true; // no clock to go by: from now on the box takes its keys
            return;
        }
        // An empty append changes nothing, but the server tells its time in the notice.
        xcb_change_property(m_pConn, XCB_PROP_MODE_APPEND, m_finestraBox, m_atomOra, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(m_pConn);
    }

    xcb_connection_t* m_pConn = nullptr;
    xcb_window_t m_finestraBox = 0;
    xcb_window_t m_finestraPrima = 0;
    QPointer<QWidget> m_pCasella; // the box that had the focus before the box
    QPointer<QWidget> m_pFinestraPrima; // its window
    xcb_atom_t m_atomOra = 0;
    bool m_bDisegnata = false;
    bool m_bVista = false;
    xcb_timestamp_t m_tempoVista = 0;
    std::vector<xcb_key_press_event_t> m_tenuti;
    std::bitset<256> m_carattere;
    std::bitset<256> m_modifica;
    std::bitset<256> m_spazio;
    std::bitset<256> m_tab;
    bool m_bTab = false; // Tab pressed in the box in sight
    bool m_bPrimaDellaRisposta = false;
    std::function<void()> m_cedi;
    bool m_bCeduta = false;  // a letter typed: the question gave way
    xcb_atom_t m_atomPassaggio = 0;
    xcb_window_t m_finestraSegno = 0; // where the mark was sent
    bool m_bPassato = false; // the mark sent once the question was gone is back
    std::vector<xcb_key_press_event_t> m_presi; // taken from those Qt had not handed out yet
    int m_nLivello = 0;                         // the event loops running when the question was made
};

// A window that opens over another (an editor by "Nuovo", an archive, a picker) has the keyboard
// only once the window manager gives it: the keys typed meanwhile, right after the key that
// opened it, reach the window under it, which the new one blocks, and would be dropped. They were
// typed for the new window: held, and sent to it in order once it has the keyboard (what is typed
// later goes behind them). A window that closes before it had the keyboard gives them to the
// window it opened over.
int g_nTenutiPerLaNuova = 0; // keys held for windows still opening
constexpr char kDomanda[] = "zlDomanda";

class TastiPerLaNuova : public QObject, public QAbstractNativeEventFilter
{
public:
    // `bAlleSottoSeChiusa`: a window closed before it had the keyboard gives the keys to the one
    // it opened over (not so the desktop's own file window, which is no window of the program).
    explicit TastiPerLaNuova(QDialog* pNuova, bool bAlleSottoSeChiusa = true)
        : m_pNuova(pNuova), m_bAlleSottoSeChiusa(bAlleSottoSeChiusa)
    {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection() || pNuova->property(kDomanda).toBool()) return;
        m_pConn = x11->connection();
        // The windows it blocks: those it opens over, and the one active when it opens.
        if (QWidget* attiva = QApplication::activeWindow(); attiva && attiva != pNuova)
            if (const WId id = attiva->internalWinId()) m_sotto.insert(m_prima = xcb_window_t(id));
        for (QWidget* p = pNuova->parentWidget(); p; p = p->parentWidget())
            if (const WId id = p->window()->internalWinId()) {
                if (!m_prima) m_prima = xcb_window_t(id);
                m_sotto.insert(xcb_window_t(id));
            }
        // What Qt took from the server after the key that opened it.
        for (const xcb_key_press_event_t& k : InArrivo::Istanza().Prendi()) {
            const uint8_t t = k.response_type & 0x7f;
            if ((t != XCB_KEY_PRESS && t != XCB_KEY_RELEASE) || !Sotto(k)) continue;
            m_tenuti.push_back(k);
            m_presi.push_back(k);
            ++g_nTenutiPerLaNuova;
        }
        InArrivo::Istanza().Trattieni(m_presi);
        qApp->installNativeEventFilter(this);
        QObject::connect(&m_guardia, &QTimer::timeout, this, [this] { Guarda(); });
        m_guardia.start(10);
    }
    ~TastiPerLaNuova() override
    {
        if (!m_pConn) return;
        qApp->removeNativeEventFilter(this);
        // Closed before it had the keyboard: the keys go to the window it opened over, or nowhere,
        // as a window a modal one blocks drops them.
        if (!m_bAlleSottoSeChiusa) {
            g_nTenutiPerLaNuova -= int(m_tenuti.size());
            m_tenuti.clear();
        }
        Invia(false);
    }

    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t") return false;
        const auto* ev = static_cast<const xcb_generic_event_t*>(messaggio);
        const uint8_t t = ev->response_type & 0x7f;
        // Only what the server delivers: the keys a question or this holder sends again go through.
        if ((t != XCB_KEY_PRESS && t != XCB_KEY_RELEASE) || (ev->response_type & 0x80)) return false;
        const auto& k = *reinterpret_cast<const xcb_key_press_event_t*>(ev);
        const bool bNuova = m_pNuova && k.event == xcb_window_t(m_pNuova->internalWinId());
        // Once the new window is ready its own keys go their way; those that still reach the
        // window under it follow them there.
        if (m_bAttiva ? !Sotto(k) : !(Sotto(k) || bNuova)) return false;
        m_tenuti.push_back(k);
        ++g_nTenutiPerLaNuova;
        if (m_bAttiva || Pronta(bNuova)) Invia(true);
        return true;
    }

private:
    bool Sotto(const xcb_key_press_event_t& k) const { return m_sotto.contains(k.event); }
    void Guarda()
    {
        if (Pronta(false)) Invia(true);
    }
    // The new window has the keyboard, for the server (`bTastiera`: a key came to it) and for the
    // program, and is done opening: its first fill would write over what was typed (a window that
    // never says it is done is waited for two seconds at most).
    bool Pronta(bool bTastiera)
    {
        if (m_bAttiva) return true;
        if (!m_pNuova || !m_pNuova->isVisible() || !m_pNuova->isActiveWindow()) return false;
        if (m_pNuova->property(kInApertura).toBool() && !m_apertura.hasExpired()) return false;
        if (!bTastiera) {
            const WId id = m_pNuova->internalWinId();
            xcb_get_input_focus_reply_t* f =
                xcb_get_input_focus_reply(m_pConn, xcb_get_input_focus(m_pConn), nullptr);
            bTastiera = f && id && f->focus == xcb_window_t(id);
            free(f);
            if (!bTastiera) return false;
        }
        m_guardia.stop();
        m_bAttiva = true;
        return true;
    }
    // The keys held, in order: to the new window, or back to the window they reached.
    void Invia(bool bAllaNuova)
    {
        // Those Qt had taken go again as they are: Qt is long done with the first of them.
        InArrivo::Istanza().Rilascia(m_presi);
        m_presi.clear();
        if (m_tenuti.empty()) return;
        RitornoTasti& ritorno = RitornoTasti::Istanza();
        const uint64_t nLotto = ritorno.NuovoLotto();
        const xcb_window_t nuova = m_pNuova ? xcb_window_t(m_pNuova->internalWinId()) : 0;
        for (xcb_key_press_event_t k : m_tenuti) {
            if (bAllaNuova && nuova)
                k.event = nuova;
            else if (!bAllaNuova && m_prima)
                k.event = m_prima; // the window the closing one leaves the keyboard to
            RitornoTasti::Rimanda(m_pConn, k);
            ritorno.Attendi(k, nullptr, nLotto, true);
        }
        g_nTenutiPerLaNuova -= int(m_tenuti.size());
        m_tenuti.clear();
        xcb_flush(m_pConn);
    }

    QPointer<QDialog> m_pNuova;
    xcb_connection_t* m_pConn = nullptr;
    QSet<xcb_window_t> m_sotto;
    xcb_window_t m_prima = 0; // the window it opened over
    std::vector<xcb_key_press_event_t> m_tenuti;
    std::vector<xcb_key_press_event_t> m_presi;
    QTimer m_guardia;
    QDeadlineTimer m_apertura{2000};
    bool m_bAttiva = false;
    bool m_bAlleSottoSeChiusa = true;
};
} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallaInArrivo)

TastiDellaDomanda::TastiDellaDomanda(QWidget* pDomanda, bool bPrimaDellaRisposta, std::function<void()> cedi)
    : m_p(std::make_unique<TastiDiPrima>(pDomanda, bPrimaDellaRisposta, std::move(cedi)))
{
}

TastiDellaDomanda::~TastiDellaDomanda() = default;

void SegnaComeDomanda(QWidget* pDomanda)
{
    pDomanda->setProperty(kDomanda, true);
}

bool TastiInViaggio()
{
    return g_nTenutiPerLaNuova > 0 || RitornoTasti::Istanza().PerLaFinestra();
}

Desktop::~Desktop() = default;

Desktop& Desktop::instance()
{
    static Desktop real;
    return installed() ? *installed() : real;
}

void Desktop::install(Desktop* desktop)
{
    installed() = desktop;
}

int Desktop::messageBox(const QString& text, const QString& caption, UINT type)
{
    QMessageBox box;
    box.setWindowTitle(caption);
    box.setText(text);
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    const QList<int> answers = boxAnswers(type);
    const int defaultAnswer = defaultBoxAnswer(type);
    QPushButton* defaultButton = nullptr;
    QList<std::pair<QAbstractButton*, int>> buttons;
    for (int id : answers) {
        QMessageBox::StandardButton b = QMessageBox::Ok;
        switch (id) {
        case IDCANCEL:
            b = QMessageBox::Cancel;
            break;
        case IDYES:
            b = QMessageBox::Yes;
            break;
        case IDNO:
            b = QMessageBox::No;
            break;
        default:
            break;
        }
        QPushButton* button = box.addButton(b);
        buttons.append({button, id});
        if (id == defaultAnswer) defaultButton = button;
    }
    box.setDefaultButton(defaultButton);
    {
        // A question gives way to a letter typed at it with the answer that changes nothing (No, or
        // Cancel); a notice has nothing to give way with.
        std::function<void()> cedi;
        if (answers.size() > 1) cedi = [&box] { box.done(0); };
        TastiDiPrima prima(&box, false, std::move(cedi));
        box.exec();
    }
    for (const auto& [button, id] : buttons)
        if (box.clickedButton() == button) return id;
    return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
}

QList<int> Desktop::boxAnswers(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    default:
        return {IDOK};
    }
}

int Desktop::defaultBoxAnswer(UINT type)
{
    const QList<int> answers = boxAnswers(type);
    const int n = int((type & MB_DEFMASK) >> 8);
    return answers.value(n < answers.size() ? n : 0);
}

int Desktop::runModal(QDialog& dialog)
{
    TastiPerLaNuova tasti(&dialog);
    return dialog.exec();
}

namespace {

// The desktop's file window, as Qt's own functions run it (`dir` a folder, or a file chosen in
// its folder), run as the program runs its windows: the name typed on right after the click that
// opens it goes into it, not to the window under it.
QString SceltaDelFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                      QFileDialog::AcceptMode modo, QFileDialog::FileMode tipo,
                      QFileDialog::Options opzioni = {})
{
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(modo);
    dialog.setFileMode(tipo);
    dialog.setOptions(opzioni);
    const QFileInfo luogo(dir);
    if (dir.isEmpty() || luogo.isDir() || tipo == QFileDialog::Directory) {
        dialog.setDirectory(dir);
    } else {
        dialog.setDirectory(luogo.absolutePath());
        dialog.selectFile(luogo.fileName());
    }
    // A desktop whose theme gives its own file window never shows this one: the keys typed ahead
    // of it are then not the program's to give.
    TastiPerLaNuova tasti(&dialog, false);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace

QString Desktop::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter)
{
    return SceltaDelFile(parent, caption, dir, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString Desktop::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter)
{
    // The caller asks before it writes over a file: it knows the name it will really write (the
    // extension it adds), and the clerk is asked once.
    return SceltaDelFile(parent, caption, dir, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                         QFileDialog::DontConfirmOverwrite);
}

QString Desktop::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return SceltaDelFile(parent, caption, dir, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory,
                         QFileDialog::ShowDirsOnly);
}

bool Desktop::openUrl(const QString& url)
{
    // One argument to xdg-open, never a shell command line.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url});
}

bool Desktop::openPath(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.isFile()) {
        // xdg-open starts even when nothing will open the file, and says so only in its exit
        // code long after: the desktop's default for the file's kind is asked first.
        QProcess q;
        q.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QMimeDatabase().mimeTypeForFile(fi).name()});
        if (!q.waitForStarted(3000)) return false;
        if (q.waitForFinished(5000) && q.exitStatus() == QProcess::NormalExit &&
            q.readAllStandardOutput().trimmed().isEmpty())
            return false;
    }
    return QProcess::startDetached(QStringLiteral("xdg-open"), {fi.absoluteFilePath()});
}

QStringList Desktop::mailArguments(const MailRequest& mail)
{
    QStringList args;
    if (!mail.subject.isEmpty()) args << QStringLiteral("--subject") << mail.subject;
    if (!mail.body.isEmpty()) args << QStringLiteral("--body") << mail.body;
    if (!mail.attachment.isEmpty()) args << QStringLiteral("--attach") << mail.attachment;
    // Stored addresses may hold several, separated as people write them: one argument each. A
    // piece that starts with '-' would be read as an option of the mail client, so it is dropped.
    static const QRegularExpression separatori(QStringLiteral("[,;\\s]+"));
    for (const QString& a : mail.to.split(separatori, Qt::SkipEmptyParts))
        if (!a.startsWith(QLatin1Char('-'))) args << a;
    return args;
}

bool Desktop::composeMail(const MailRequest& mail)
{
    return QProcess::startDetached(QStringLiteral("xdg-email"), mailArguments(mail));
}

ProcessResult Desktop::runProcess(const QString& program, const QStringList& args, const QString& workingDir,
                                  int timeoutMs)
{
    ProcessResult result;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDir.isEmpty()) p.setWorkingDirectory(workingDir);
    p.start(program, args);
    if (!p.waitForStarted()) return result;
    result.started = true;
    p.closeWriteChannel();
    p.waitForFinished(timeoutMs);
    result.output = p.readAll();
    result.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return result;
}

ProcessResult Desktop::runProcessResponsive(const QString& program, const QStringList& args,
                                            const QString& workingDir)
{
    ProcessResult result;
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    if (!workingDir.isEmpty()) p->setWorkingDirectory(workingDir);
    p->start(program, args);
    if (!p->waitForStarted(-1)) {
        delete p;
        return result;
    }
    result.started = true;
    QEventLoop loop;
    bool quitting = false;
    QObject::connect(p, &QProcess::finished, &loop, &QEventLoop::quit);
    QMetaObject::Connection onQuit;
    if (QCoreApplication::instance()) {
        onQuit = QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, [&] {
            quitting = true;
            loop.quit();
        });
    }
    if (p->state() != QProcess::NotRunning) loop.exec();
    QObject::disconnect(onQuit);
    if (quitting && p->state() != QProcess::NotRunning) {
        // The program goes on by itself: its QProcess is left alive so that it is not killed.
        result.interrupted = true;
        return result;
    }
    result.exitCode = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    delete p;
    return result;
}

bool Desktop::choosePrinter(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    TastiPerLaNuova tasti(&dialog);
    return dialog.exec() == QDialog::Accepted;
}

void Desktop::showHelp(const QString& topic)
{
    openWrittenFile(programFolder() + QStringLiteral("help/") + topic);
}

bool openWrittenFile(const QString& path)
{
    if (Desktop::instance().openPath(path)) return true;
    AfxMessageBox(QStringLiteral("Nessun programma del sistema apre questo file.\n\nIl file si trova in:\n\n%1")
                      .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
                  MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace shell

namespace {
int g_nMessageBoxes = 0;
} // namespace

int AfxMessageBox(const QString& text, UINT type)
{
    ++g_nMessageBoxes;
    return shell::Desktop::instance().messageBox(text, shell::applicationTitle(), type);
}

int AfxMessageBoxCount()
{
    return g_nMessageBoxes;
}
