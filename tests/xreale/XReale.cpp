#include "XReale.h"

#include "QS_Func/QS_ListCtrl.h"
#include "platform/shell/TastiDellaDomanda.h"
#include "platform/ui/Dialog.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QAction>
#include <QMenu>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

// X's headers last: their macros (None, KeyPress, FocusIn, Bool...) would clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace {

Display* g_dpy = nullptr; // our own connection, the one XTest speaks on
Atom g_atomSentinella = 0;
std::unique_ptr<QWidget> g_sentinella; // a window of the program that never shows
unsigned long g_numeroSentinella = 0;
unsigned long g_sentinellaVista = 0;
int g_altriEventi = 0;
// The innermost wait and the sentinel it waits for: a wait may run inside another (a click that
// opens a modal window whose walk waits in turn).
QEventLoop* g_attesa = nullptr;
unsigned long g_numeroAtteso = 0;
bool g_debug = false;

// Sees every X event Qt reads, in the order Qt handles them: the sentinel sent after the input
// tells that everything before it was handled.
class FiltroX : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t") return false;
        auto* ev = static_cast<xcb_generic_event_t*>(messaggio);
        if ((ev->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            auto* cm = reinterpret_cast<xcb_client_message_event_t*>(ev);
            if (cm->type == g_atomSentinella) {
                g_sentinellaVista = std::max<unsigned long>(g_sentinellaVista, cm->data.data32[0]);
                if (g_attesa && g_sentinellaVista >= g_numeroAtteso) g_attesa->quit();
                return true;
            }
        }
        ++g_altriEventi;
        if (g_debug) std::fprintf(stderr, "xreale: event %d\n", ev->response_type & 0x7f);
        return false;
    }
};
std::unique_ptr<FiltroX> g_filtro;

xcb_connection_t* ConnessioneQt()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// One pass: Qt's own requests reach the server, ours too, then the sentinel goes behind
// every event they gave rise to and the event loop runs until Qt handled it.
void UnGiro()
{
    if (xcb_connection_t* c = ConnessioneQt()) {
        xcb_flush(c);
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    XSync(g_dpy, False);

    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = Window(g_sentinella->winId());
    ev.xclient.message_type = g_atomSentinella;
    ev.xclient.format = 32;
    const unsigned long numero = ++g_numeroSentinella;
    ev.xclient.data.l[0] = long(numero);
    // An empty mask sends it to the client that made the window: the program.
    XSendEvent(g_dpy, ev.xclient.window, False, 0, &ev);
    XSync(g_dpy, False);

    if (g_sentinellaVista < numero) {
        QEventLoop attesa;
        QEventLoop* const fuori = g_attesa;
        const unsigned long numeroFuori = g_numeroAtteso;
        g_attesa = &attesa;
        g_numeroAtteso = numero;
        // Only a guard against a server that died: the sentinel always comes.
        QTimer guardia;
        guardia.setSingleShot(true);
        QObject::connect(&guardia, &QTimer::timeout, &attesa, &QEventLoop::quit);
        guardia.start(120000);
        attesa.exec();
        g_attesa = fuori;
        g_numeroAtteso = numeroFuori;
        // The wait this one ran inside may have had its sentinel meanwhile: it ends as soon as
        // this one returns to it.
        if (fuori && g_sentinellaVista >= numeroFuori) fuori->quit();
        if (g_sentinellaVista < numero) std::fprintf(stderr, "xreale: the X server did not answer in time\n");
    }
    // What the events posted in turn (queued signals, zero timers).
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

KeyCode Codice(KeySym ks)
{
    return XKeysymToKeycode(g_dpy, ks);
}

struct Chiave
{
    KeyCode codice = 0;
    int livello = 0; // 0 plain, 1 Shift, 2 AltGr, 3 Shift+AltGr
};

// The key and level that give the keysym on the loaded map: the lowest level first.
Chiave CercaChiave(KeySym ks)
{
    const KeyCode kc = Codice(ks);
    if (kc) {
        for (int lv = 0; lv < 4; ++lv)
            if (XkbKeycodeToKeysym(g_dpy, kc, 0, lv) == ks) return {kc, lv};
    }
    int min = 0, max = 0;
    XDisplayKeycodes(g_dpy, &min, &max);
    for (int lv = 0; lv < 4; ++lv)
        for (int k = min; k <= max; ++k)
            if (XkbKeycodeToKeysym(g_dpy, KeyCode(k), 0, lv) == ks) return {KeyCode(k), lv};
    return {};
}

KeySym KeysymDelCarattere(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u == u'\n') return XK_Return;
    if (u == u'\t') return XK_Tab;
    if (u == u'\b') return XK_BackSpace;
    if (u == u'\x1b') return XK_Escape;
    if (u == u' ') return XK_space;
    if (u == u'€') return XK_EuroSign;
    if ((u >= 0x20 && u <= 0x7e) || (u >= 0xa0 && u <= 0xff)) return KeySym(u);
    return KeySym(0x01000000 | u);
}

void Premi(KeyCode kc, bool giu)
{
    if (kc) XTestFakeKeyEvent(g_dpy, kc, giu ? True : False, CurrentTime);
}

// The modifiers held around one key, pressed in order and released in reverse.
void PremiCon(KeyCode kc, const std::vector<KeyCode>& mod)
{
    for (KeyCode m : mod) Premi(m, true);
    Premi(kc, true);
    Premi(kc, false);
    for (auto it = mod.rbegin(); it != mod.rend(); ++it) Premi(*it, false);
    XFlush(g_dpy);
}

std::vector<KeyCode> ModificatoriDelLivello(int livello)
{
    std::vector<KeyCode> mod;
    if (livello & 1) mod.push_back(Codice(XK_Shift_L));
    if (livello & 2) mod.push_back(Codice(XK_ISO_Level3_Shift));
    return mod;
}

KeySym KeysymDelTasto(Qt::Key k)
{
    switch (k) {
    case Qt::Key_Tab: return XK_Tab;
    case Qt::Key_Backtab: return XK_Tab;
    case Qt::Key_Return: return XK_Return;
    case Qt::Key_Enter: return XK_KP_Enter;
    case Qt::Key_Escape: return XK_Escape;
    case Qt::Key_End: return XK_End;
    case Qt::Key_Home: return XK_Home;
    case Qt::Key_PageDown: return XK_Next;
    case Qt::Key_PageUp: return XK_Prior;
    case Qt::Key_Up: return XK_Up;
    case Qt::Key_Down: return XK_Down;
    case Qt::Key_Left: return XK_Left;
    case Qt::Key_Right: return XK_Right;
    case Qt::Key_Backspace: return XK_BackSpace;
    case Qt::Key_Delete: return XK_Delete;
    case Qt::Key_Insert: return XK_Insert;
    case Qt::Key_Space: return XK_space;
    case Qt::Key_Print: return XK_Print;
    default: break;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return XK_F1 + (k - Qt::Key_F1);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return XK_a + (k - Qt::Key_A);
    if (k >= 0x20 && k <= 0xff) return KeysymDelCarattere(QChar(char16_t(k)).toLower());
    return NoSymbol;
}

QPoint PuntoSulloSchermo(QWidget* w, QPoint p)
{
    if (p == QPoint(-1, -1)) p = w->rect().center();
    QWidget* fin = w->window();
    const QPoint inFinestra = w->mapTo(fin, p);
    // The server's own answer: the window manager's frame and where it placed the window
    // count, whatever Qt has heard of them yet.
    int x = 0, y = 0;
    Window figlio = 0;
    XTranslateCoordinates(g_dpy, Window(fin->winId()), DefaultRootWindow(g_dpy), inFinestra.x(), inFinestra.y(), &x, &y,
                          &figlio);
    return {x, y};
}

// Whether what the server gives a click at the pointer is the window `finestra` (or a window
// inside it), and not another window over it.
bool SottoIlPuntatore(Window finestra)
{
    Window w = DefaultRootWindow(g_dpy);
    while (w) {
        if (w == finestra) return true;
        Window radice = 0, figlio = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned int tasti = 0;
        if (!XQueryPointer(g_dpy, w, &radice, &figlio, &rx, &ry, &wx, &wy, &tasti)) return false;
        w = figlio;
    }
    return false;
}

// The pointer over the widget. A window that has just closed may still be on the screen for a
// moment, in the window manager's frame (a busy machine draws it away later): the pointer waits
// until the widget's own window is what it is over, as a person waits to see it.
void Verso(QWidget* w, QPoint p)
{
    const QPoint g = PuntoSulloSchermo(w, p);
    XTestFakeMotionEvent(g_dpy, DefaultScreen(g_dpy), g.x(), g.y(), CurrentTime);
    XSync(g_dpy, False);
    const Window finestra = Window(w->window()->winId());
    const QDeadlineTimer scadenza(60000);
    while (!SottoIlPuntatore(finestra)) {
        if (scadenza.hasExpired()) {
            std::fprintf(stderr, "xreale: another window stays over the one to click\n");
            return;
        }
        xreale::Attendi();
        QEventLoop pausa;
        QTimer::singleShot(10, &pausa, &QEventLoop::quit);
        pausa.exec();
    }
}

void Pulsante(unsigned int n)
{
    XTestFakeButtonEvent(g_dpy, n, True, CurrentTime);
    XTestFakeButtonEvent(g_dpy, n, False, CurrentTime);
    XFlush(g_dpy);
}

// The interval Qt judges double clicks by, set for one of our clicks and put back after.
class IntervalloDoppioClic
{
public:
    explicit IntervalloDoppioClic(int ms) : m_prima(QGuiApplication::styleHints()->mouseDoubleClickInterval())
    {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(ms);
    }
    ~IntervalloDoppioClic() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_prima); }
    int prima() const { return m_prima; }

private:
    int m_prima;
};

// Asks the window manager to activate the window as a pager or a taskbar click does: such a
// request is never held back as focus stealing, which a program's own request, or a new window
// whose last input time is older than the last key sent, may be.
void ChiediAttivazione(QWidget* finestra)
{
    if (!finestra->windowHandle()) return;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = Window(finestra->windowHandle()->winId());
    ev.xclient.message_type = XInternAtom(g_dpy, "_NET_ACTIVE_WINDOW", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = 2; // source: a pager
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(g_dpy, DefaultRootWindow(g_dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    XSync(g_dpy, False);
}

} // namespace

namespace xreale {

bool Apri()
{
    g_debug = qEnvironmentVariableIsSet("ZELMOR_XREALE_DEBUG");
    g_dpy = XOpenDisplay(nullptr);
    if (!g_dpy) return false;
    int ev = 0, err = 0, maj = 0, min = 0;
    if (!XTestQueryExtension(g_dpy, &ev, &err, &maj, &min)) return false;
    g_atomSentinella = XInternAtom(g_dpy, "_ZELMOR_XREALE_ATTENDI", False);
    g_sentinella = std::make_unique<QWidget>();
    g_sentinella->setAttribute(Qt::WA_DontShowOnScreen);
    (void)g_sentinella->winId();
    g_filtro = std::make_unique<FiltroX>();
    qApp->installNativeEventFilter(g_filtro.get());
    Attendi();
    return true;
}

void Chiudi()
{
    if (g_filtro) qApp->removeNativeEventFilter(g_filtro.get());
    g_filtro.reset();
    g_sentinella.reset();
    if (g_dpy) XCloseDisplay(g_dpy);
    g_dpy = nullptr;
}

bool AttendiFinche(const std::function<bool()>& fatto, int ms)
{
    for (const QDeadlineTimer scadenza(ms); !fatto();) {
        if (scadenza.hasExpired()) return false;
        QEventLoop pausa;
        QTimer::singleShot(20, &pausa, &QEventLoop::quit);
        pausa.exec();
    }
    return true;
}

void Attendi()
{
    // Until a pass brings no event but the sentinel: what one event did (a list that opens, a
    // grab, a focus change) may bring more.
    for (int giro = 0; giro < 20; ++giro) {
        g_altriEventi = 0;
        UnGiro();
        if (g_debug) std::fprintf(stderr, "xreale: pass %d, %d events\n", giro, g_altriEventi);
        // The keys of a question that gave way go through the server again: not still yet.
        if (g_altriEventi == 0 && !shell::TastiInViaggio()) return;
    }
}

bool MostraAttiva(QWidget* finestra)
{
    finestra->show();
    finestra->raise();
    // Polled until the window manager has done its part; only the deadline decides a failure.
    const QDeadlineTimer scadenza(120000);
    QDeadlineTimer sollecito(1000);
    while (!scadenza.hasExpired()) {
        Attendi();
        if (finestra->isActiveWindow() && finestra->windowHandle() && finestra->windowHandle()->isExposed()) {
            Attendi();
            return true;
        }
        // Not active yet: asked again now and then, as a person clicks the window in the taskbar.
        if (sollecito.hasExpired()) {
            ChiediAttivazione(finestra);
            sollecito.setRemainingTime(2000);
        }
        QEventLoop pausa;
        QTimer::singleShot(10, &pausa, &QEventLoop::quit);
        pausa.exec();
    }
    return false;
}

void Digita(const QString& testo)
{
    for (const QChar ch : testo) {
        const KeySym ks = KeysymDelCarattere(ch);
        const Chiave c = CercaChiave(ks);
        if (!c.codice) {
            std::fprintf(stderr, "xreale: no key gives U+%04X on this map\n", unsigned(ch.unicode()));
            continue;
        }
        PremiCon(c.codice, ModificatoriDelLivello(c.livello));
        Attendi();
    }
}

void DigitaInUnFiato(const QString& testo)
{
    for (const QChar ch : testo) {
        const Chiave c = CercaChiave(KeysymDelCarattere(ch));
        if (c.codice) PremiCon(c.codice, ModificatoriDelLivello(c.livello));
    }
    XSync(g_dpy, False);
    Attendi();
}

void DigitaAlRitmo(const QString& testo, int ms)
{
    std::vector<std::pair<KeyCode, std::vector<KeyCode>>> tasti;
    for (const QChar ch : testo) {
        const Chiave c = CercaChiave(KeysymDelCarattere(ch));
        if (!c.codice) {
            std::fprintf(stderr, "xreale: no key gives U+%04X on this map\n", unsigned(ch.unicode()));
            continue;
        }
        tasti.emplace_back(c.codice, ModificatoriDelLivello(c.livello));
    }
    // Sent from a timer, so that a key reaches whatever loop runs then (a message box's too).
    size_t nProssimo = 0;
    QEventLoop fine;
    QTimer ritmo;
    QObject::connect(&ritmo, &QTimer::timeout, [&] {
        if (nProssimo < tasti.size()) {
            PremiCon(tasti[nProssimo].first, tasti[nProssimo].second);
            XSync(g_dpy, False);
            ++nProssimo;
        }
        if (nProssimo >= tasti.size()) {
            ritmo.stop();
            fine.quit();
        }
    });
    ritmo.start(ms);
    if (!tasti.empty()) fine.exec();
    Attendi();
}

namespace {
// The key and the modifiers held around it that give `k` with `m` on the loaded map; false when no
// key gives it.
bool ChiaveDelTasto(Qt::Key k, Qt::KeyboardModifiers m, KeyCode* codice, std::vector<KeyCode>* mod)
{
    const KeySym ks = KeysymDelTasto(k);
    const Chiave c = CercaChiave(ks);
    if (!c.codice) {
        std::fprintf(stderr, "xreale: no key for Qt key 0x%x\n", unsigned(k));
        return false;
    }
    if (m & Qt::ControlModifier) mod->push_back(Codice(XK_Control_L));
    if (m & Qt::AltModifier) mod->push_back(Codice(XK_Alt_L));
    if (m & Qt::MetaModifier) mod->push_back(Codice(XK_Super_L));
    if ((m & Qt::ShiftModifier) || k == Qt::Key_Backtab || (c.livello & 1)) mod->push_back(Codice(XK_Shift_L));
    if (c.livello & 2) mod->push_back(Codice(XK_ISO_Level3_Shift));
    *codice = c.codice;
    return true;
}
} // namespace

void Tasto(Qt::Key k, Qt::KeyboardModifiers m)
{
    KeyCode codice = 0;
    std::vector<KeyCode> mod;
    if (!ChiaveDelTasto(k, m, &codice, &mod)) return;
    PremiCon(codice, mod);
    Attendi();
}

std::vector<Gesto> GestiTesto(const QString& testo)
{
    std::vector<Gesto> gesti;
    for (const QChar ch : testo) {
        const Chiave c = CercaChiave(KeysymDelCarattere(ch));
        if (!c.codice) {
            std::fprintf(stderr, "xreale: no key gives U+%04X on this map\n", unsigned(ch.unicode()));
            continue;
        }
        gesti.push_back([codice = c.codice, mod = ModificatoriDelLivello(c.livello)] {
            PremiCon(codice, mod);
            XSync(g_dpy, False);
        });
    }
    return gesti;
}

Gesto GestoTasto(Qt::Key k, Qt::KeyboardModifiers m)
{
    KeyCode codice = 0;
    std::vector<KeyCode> mod;
    if (!ChiaveDelTasto(k, m, &codice, &mod)) return [] {};
    return [codice, mod] {
        PremiCon(codice, mod);
        XSync(g_dpy, False);
    };
}

Gesto GestoClic(QWidget* w)
{
    QPointer<QWidget> casella(w);
    return [casella] {
        if (!casella) return;
        const QPoint g = PuntoSulloSchermo(casella, QPoint(-1, -1));
        XTestFakeMotionEvent(g_dpy, DefaultScreen(g_dpy), g.x(), g.y(), CurrentTime);
        Pulsante(1);
        XSync(g_dpy, False);
    };
}

Gesto GestoClicCella(QS_ListCtrl* l, int riga, int colonna)
{
    QPointer<QS_ListCtrl> lista(l);
    return [lista, riga, colonna] {
        if (!lista) return;
        const QPoint g =
            PuntoSulloSchermo(lista->viewport(), lista->visualRect(lista->model()->index(riga, colonna)).center());
        XTestFakeMotionEvent(g_dpy, DefaultScreen(g_dpy), g.x(), g.y(), CurrentTime);
        Pulsante(1);
        XSync(g_dpy, False);
    };
}

void AlRitmo(const std::vector<Gesto>& gesti, int ms)
{
    // Played from a timer, so that a gesture reaches whatever loop runs then (a question's too).
    size_t nProssimo = 0;
    QEventLoop fine;
    QTimer ritmo;
    QObject::connect(&ritmo, &QTimer::timeout, [&] {
        if (nProssimo < gesti.size()) gesti[nProssimo++]();
        if (nProssimo >= gesti.size()) {
            ritmo.stop();
            fine.quit();
        }
    });
    ritmo.start(ms);
    if (!gesti.empty()) fine.exec();
    Attendi();
}

void TastoTastierino(QChar c)
{
    KeySym ks = NoSymbol;
    if (c.isDigit())
        ks = XK_KP_0 + KeySym(c.digitValue());
    else if (c == QLatin1Char('.') || c == QLatin1Char(','))
        ks = XK_KP_Decimal;
    const Chiave k = CercaChiave(ks);
    if (!k.codice) {
        std::fprintf(stderr, "xreale: no keypad key for '%c'\n", char(c.toLatin1()));
        return;
    }
    const unsigned int maskNum = XkbKeysymToModifiers(g_dpy, XK_Num_Lock);
    XkbStateRec stato{};
    XkbGetState(g_dpy, XkbUseCoreKbd, &stato);
    const bool eraAcceso = (stato.locked_mods & maskNum) != 0;
    const KeyCode numLock = Codice(XK_Num_Lock);
    if (!eraAcceso) PremiCon(numLock, {});
    PremiCon(k.codice, {});
    if (!eraAcceso) PremiCon(numLock, {});
    Attendi();
}

void Clic(QWidget* w, QPoint p)
{
    IntervalloDoppioClic mai(0);
    Verso(w, p);
    Attendi();
    Pulsante(1);
    Attendi();
}

void ChiudiDalGestore(QWidget* finestra)
{
    if (!finestra || !finestra->windowHandle()) return;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = Window(finestra->windowHandle()->winId());
    ev.xclient.message_type = XInternAtom(g_dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(XInternAtom(g_dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(g_dpy, ev.xclient.window, False, NoEventMask, &ev);
    XSync(g_dpy, False);
    Attendi();
}

void DoppioClic(QWidget* w, QPoint p)
{
    QElapsedTimer tempo;
    {
        IntervalloDoppioClic mai(0);
        Verso(w, p);
        Attendi();
        tempo.start();
        Pulsante(1);
        Attendi();
    }
    // The second press as a person's, however long the first one took to handle here.
    IntervalloDoppioClic entro(int(tempo.elapsed()) + QGuiApplication::styleHints()->mouseDoubleClickInterval());
    Pulsante(1);
    Attendi();
}

void ClicDestro(QWidget* w, QPoint p)
{
    IntervalloDoppioClic mai(0);
    Verso(w, p);
    Attendi();
    Pulsante(3);
    Attendi();
}

void Rotella(QWidget* w, int scatti)
{
    Verso(w, QPoint(-1, -1));
    Attendi();
    const unsigned int b = scatti > 0 ? 5 : 4;
    for (int i = 0; i < (scatti > 0 ? scatti : -scatti); ++i) {
        Pulsante(b);
        Attendi();
    }
}

void ClicCella(QS_ListCtrl* l, int riga, int colonna)
{
    Clic(l->viewport(), l->visualRect(l->model()->index(riga, colonna)).center());
}

void DoppioClicCella(QS_ListCtrl* l, int riga, int colonna)
{
    DoppioClic(l->viewport(), l->visualRect(l->model()->index(riga, colonna)).center());
}

void ClicCentrale(QWidget* w, QPoint p)
{
    IntervalloDoppioClic mai(0);
    Verso(w, p);
    Attendi();
    Pulsante(2);
    Attendi();
}

// The right click on `w`, then a click on the item of the menu it opens that shows the keys
// `tasti` after its text ("Incolla" shows Ctrl+V). False when no menu, or no such item, came.
bool ScegliDalMenu(QWidget* w, QKeySequence::StandardKey tasti)
{
    // The menu runs its own loop inside the right click: the item is clicked from there.
    struct Stato
    {
        int prove = 0;
        bool scelto = false;
        bool finito = false;
    };
    auto stato = std::make_shared<Stato>();
    std::shared_ptr<std::function<void()>> prova = std::make_shared<std::function<void()>>();
    const QString scorciatoia = QKeySequence(tasti).toString(QKeySequence::NativeText);
    *prova = [stato, prova, scorciatoia] {
        if (stato->finito) return;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) {
            if (++stato->prove < 500) QTimer::singleShot(10, *prova);
            return;
        }
        stato->finito = true;
        for (QAction* a : menu->actions()) {
            if (!a->text().endsWith(QLatin1Char('\t') + scorciatoia) || !a->isEnabled()) continue;
            stato->scelto = true;
            Clic(menu, menu->actionGeometry(a).center());
            return;
        }
        menu->close();
    };
    QTimer::singleShot(0, *prova);
    ClicDestro(w);
    Attendi();
    // A menu that does not hold the click (Qt's own, shown as a popup) is looked for a while.
    QElapsedTimer attesa;
    attesa.start();
    while (!stato->finito && attesa.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    Attendi();
    stato->finito = true;
    *prova = nullptr; // breaks the cycle of the lambda holding itself
    return stato->scelto;
}

int DesktopBoxVeri::messageBox(const QString& text, const QString& caption, UINT type)
{
    if (!bVeri) return ScriptedDesktop::messageBox(text, caption, type);
    const int risposta = shell::Desktop::messageBox(text, caption, type);
    boxes.push_back({text, caption, type, risposta, defaultBoxAnswer(type)});
    return risposta;
}

int DesktopBoxVeri::runModal(QDialog& dialog)
{
    const auto it = m_esegui.find(std::type_index(typeid(dialog)));
    auto* cd = dynamic_cast<CDialog*>(&dialog);
    if (it == m_esegui.end() || !cd) return ScriptedDesktop::runModal(dialog);
    const Scena scena = it->second;
    if (!scena.fn) {
        // Shown and left to the keys the scene is typing.
        const int r = shell::Desktop::runModal(dialog);
        modals.push_back({QString::fromLatin1(dialog.metaObject()->className()), r});
        return r;
    }
    QPointer<CDialog> d(cd);
    QTimer::singleShot(0, cd, [d, scena] {
        if (!d || !MostraAttiva(d)) {
            ADD_FAILURE() << "window not shown";
        } else {
            d->FireTimer(scena.timer);
            Attendi();
            if (QApplication::activePopupWidget()) Tasto(Qt::Key_Escape);
            scena.fn(*d);
        }
        if (d && !d->IsEnded()) d->EndDialog(IDCANCEL);
    });
    const int r = shell::Desktop::runModal(dialog);
    modals.push_back({QString::fromLatin1(dialog.metaObject()->className()), r});
    return r;
}

RispostaBox::RispostaBox(const QString& pulsante, std::function<void()> prima)
    : m_strPulsante(pulsante), m_prima(std::move(prima))
{
    QObject::connect(&m_guardia, &QTimer::timeout, [this] { Guarda(); });
    m_guardia.start(10);
}

RispostaBox::RispostaBox(Qt::Key tasto, std::function<void()> prima)
    : RispostaBox(QString(), std::move(prima))
{
    m_tasto = tasto;
}

bool RispostaBox::AttendiRisposta()
{
    const QDeadlineTimer scadenza(60000);
    while (!m_bRisposto && !scadenza.hasExpired()) {
        QEventLoop pausa;
        QTimer::singleShot(10, &pausa, &QEventLoop::quit);
        pausa.exec();
    }
    xreale::Attendi();
    // A clerk types on once the window is back in front: until the window manager has given a
    // window of the program the keyboard again, a key would reach none.
    const QDeadlineTimer ritorno(10000);
    while (m_bRisposto && !ritorno.hasExpired()) {
        QWidget* attiva = QApplication::activeWindow();
        if (attiva && !qobject_cast<QMessageBox*>(attiva) && attiva->isActiveWindow()) break;
        QEventLoop pausa;
        QTimer::singleShot(10, &pausa, &QEventLoop::quit);
        pausa.exec();
    }
    xreale::Attendi();
    return m_bRisposto;
}

void RispostaBox::Guarda()
{
    if (m_bRisposto || m_bInCorso) return;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
    // In sight: shown, given the keyboard by the window manager, drawn.
    if (!box || !box->isVisible() || !box->isActiveWindow() || !box->windowHandle() ||
        !box->windowHandle()->isExposed())
        return;
    m_bInCorso = true;
    m_guardia.stop();
    QPointer<QMessageBox> b(box);
    xreale::Attendi();
    if (b) m_strTesto = b->text();
    if (m_prima && b) m_prima();
    if (b && !b->isVisible()) {
        // A question that gave way to the keys typed at it: answered.
        m_bRisposto = true;
    } else if (b && !m_strPulsante.isEmpty()) {
        for (QAbstractButton* p : b->buttons())
            if (QString(p->text()).remove(QLatin1Char('&')) == m_strPulsante) {
                Clic(p);
                m_bRisposto = true;
                break;
            }
        if (!m_bRisposto)
            ADD_FAILURE() << "no button " << qPrintable(m_strPulsante) << " in " << qPrintable(m_strTesto);
    } else if (b) {
        // The box takes a key whose server time is after the one it was drawn at: a millisecond
        // passes first.
        QEventLoop pausa;
        QTimer::singleShot(2, &pausa, &QEventLoop::quit);
        pausa.exec();
        Tasto(m_tasto);
        m_bRisposto = true;
    }
    m_bInCorso = false;
    // A box gone by itself before the answer: the next one is answered.
    if (!m_bRisposto) m_guardia.start(10);
}

} // namespace xreale
