// Input as the office gives it: real X events sent through XTest to the private X server this
// program starts (Xvfb, openbox, the Italian layout). Every call sends its events, then waits with
// Attendi() until the window is still. Nothing here sets a focus or a selection: a test clicks,
// tabs and types in the order a clerk does, then reads what the widgets show and what is stored.
//
// The verbs live in the namespace xreale: a test file brings them in (using namespace xreale) or
// names them xreale::Digita, ... . The offscreen fixtures have helpers of the same names (the
// document fixture's Digita, the catalogue fixture's Digita): a fixture here that derives from one
// of them derives from xreale::SenzaAiutiFuoriSchermo too, so that a call that names neither
// namespace nor class does not compile, instead of typing offscreen unseen.
#pragma once

#include "platform/ui/Messages.h"
#include "support/ScriptedDesktop.h"

#include <QKeySequence>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <Qt>

#include <functional>
#include <map>
#include <typeindex>
#include <vector>

class CDialog;
class QWidget;
class QS_ListCtrl;

namespace xreale {

// Shows the window and waits until the window manager made it the active window.
bool MostraAttiva(QWidget* finestra);

// Each character by its keysym on the Italian map, with Shift or AltGr as that map needs
// ("/" is Shift+7, "@" AltGr+ò, "É" Shift+É... as the map has them). "\n" is Return, "\t" Tab,
// "\x1b" Esc.
void Digita(const QString& testo);

// The same keys at a clerk's pace, one every `ms` milliseconds of real time, whatever the program
// is doing meanwhile: its timers run between two keys, and a message box that one key opens gets
// the keys that follow it, as it does in the office. Returns once the last key is handled; a box
// still open then must be answered by the test (a watcher of its own) before it returns.
void DigitaAlRitmo(const QString& testo, int ms = 90);

// The same keys sent to the server in one go, before the program handles any of them: a fast
// typist's keys queued up on a busy machine, each addressed to the window that had the keyboard
// when the server took it. Returns once all are handled.
void DigitaInUnFiato(const QString& testo);

// One key with modifiers: Tab, Backtab, Return, Enter (the keypad's), Escape, End, Home, PageDown,
// PageUp, Up, Down, Left, Right, Backspace, Delete, Insert, Space, Print, F1..F12, letters and digits
// (Ctrl+A as Tasto(Qt::Key_A, Qt::ControlModifier)). Shift+Tab is Tasto(Qt::Key_Tab, Qt::ShiftModifier).
void Tasto(Qt::Key k, Qt::KeyboardModifiers m = {});

// A keypad key with NumLock on: '0'..'9', and '.' or ',' for its decimal key. NumLock is left as
// it was.
void TastoTastierino(QChar c);

// The pointer to w's point p (default: its centre), then the left button pressed and released.
// The button waits until w's window is what the pointer is over (the frame of a window that has
// just closed may still cover it on a busy machine). A Clic never joins the click before it into
// a double click, however fast the test runs.
void Clic(QWidget* w, QPoint p = QPoint(-1, -1));
// Two clicks at the same place that Qt takes as a double click, however slow the machine is.
void DoppioClic(QWidget* w, QPoint p = QPoint(-1, -1));
void ClicDestro(QWidget* w, QPoint p = QPoint(-1, -1));
// The wheel turned over w's centre by `scatti` notches; positive turns it down (towards the end).
void Rotella(QWidget* w, int scatti);

// A click (or double click) on the cell as the grid draws it.
void ClicCella(QS_ListCtrl* l, int riga, int colonna);
void DoppioClicCella(QS_ListCtrl* l, int riga, int colonna);

// Waits until the X server handled every event sent and the program handled every event that
// came of them, with nothing left pending in its event loop.
void Attendi();
// Runs the program's events until `fatto` holds (looked at every 20 ms) or `ms` have passed:
// whether it holds.
bool AttendiFinche(const std::function<bool()>& fatto, int ms);

// Opened and closed by this program's main around the tests.
bool Apri();
void Chiudi();

// The offscreen helpers of the same names, refused in a fixture that derives from this: a call
// there is ambiguous unless it says which (xreale::Digita, DocumentoTest::Digita).
struct SenzaAiutiFuoriSchermo
{
    template <class... A> static void Digita(A&&...) = delete;
};
// The catalogue fixture's offscreen Digita(dialog, id, text), ambiguous where this namespace is
// brought in.
void Digita(CDialog& d, int id, const QString& testo) = delete;

// The window asked to close as the window manager asks it on Alt+F4 or a click on its close box
// (WM_DELETE_WINDOW).
void ChiudiDalGestore(QWidget* finestra);

// The pointer to w's point p (default: its centre), then the middle button pressed and released:
// the paste of the X selection, the text last selected anywhere on the desktop.
void ClicCentrale(QWidget* w, QPoint p = QPoint(-1, -1));

// The right click on `w`, then a click on the item of the menu it opens that shows the keys
// `tasti` after its text ("Incolla" shows Ctrl+V). False when no menu, or no such item, came.
bool ScegliDalMenu(QWidget* w, QKeySequence::StandardKey tasti);

// ---- A clerk who does not look at the screen ----
// Keys and clicks played at a clerk's pace, one every `ms` milliseconds of real time, none waiting
// for what the one before it brought up: a question that one of them opens meets the next ones as
// it meets a clerk who types on. Returns once the last is handled.
using Gesto = std::function<void()>;
// One gesture per character, as Digita types it.
std::vector<Gesto> GestiTesto(const QString& testo);
// One key with modifiers, as Tasto presses it.
Gesto GestoTasto(Qt::Key k, Qt::KeyboardModifiers m = {});
// A click at w's centre, or on the cell as the grid draws it, when the gesture is played.
Gesto GestoClic(QWidget* w);
Gesto GestoClicCella(QS_ListCtrl* l, int riga, int colonna);
void AlRitmo(const std::vector<Gesto>& gesti, int ms = 90);

// ---- The program's own message boxes ----
// A scene that must meet a message as the clerk does shows the program's own box (the one the
// office sees, with its hold on the keys typed before it was drawn) and answers it by hand.

// The script's desktop showing the program's own message boxes while bVeri; each box is still
// recorded in `boxes`, with the answer it was given.
class DesktopBoxVeri : public ScriptedDesktop
{
public:
    bool bVeri = true;
    int messageBox(const QString& text, const QString& caption, UINT type) override;
    // The desktop's own file window, shown and answered by what the scene types, instead of the
    // script's answers.
    bool bFileVeri = false;
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override
    {
        return bFileVeri ? shell::Desktop::getOpenFileName(parent, caption, dir, filter)
                         : ScriptedDesktop::getOpenFileName(parent, caption, dir, filter);
    }

    // A window of class D that the program runs modally (an archive's "Nuovo", "Modifica",
    // "Duplica") runs as in the office, in its own event loop with the window manager giving it the
    // keyboard; `scena` is played inside once it is in sight and its opening timer (`timer`) fired.
    // Windows of other classes go by the script.
    template <class D> void Esegui(std::function<void(D&)> scena, UINT_PTR timer = 6)
    {
        m_esegui[std::type_index(typeid(D))] = {[scena](QDialog& d) { scena(static_cast<D&>(d)); }, timer};
    }
    // A window of class D shown as in the office and left to what the scene types meanwhile (the
    // close question that opens while the clerk types on).
    template <class D> void Mostra() { m_esegui[std::type_index(typeid(D))] = {{}, 0}; }
    int runModal(QDialog& dialog) override;

private:
    struct Scena
    {
        std::function<void(QDialog&)> fn;
        UINT_PTR timer;
    };
    std::map<std::type_index, Scena> m_esegui;
};

// Answers the next message box the program shows, once it is in sight: by a click on the button
// whose text is `pulsante` ("OK", "Sì", "No"; the mnemonic's '&' aside), or by a key (Enter, Esc).
// A watcher timer looks for the box from the moment this is made, so that a box that a key, a
// click or a timer of the scene opens is answered inside that call. `prima` runs once the box is
// in sight, before the answer (keys typed at the box, say); a question that gave way to them is
// answered already.
class RispostaBox
{
public:
    explicit RispostaBox(const QString& pulsante, std::function<void()> prima = {});
    explicit RispostaBox(Qt::Key tasto, std::function<void()> prima = {});

    bool Risposto() const { return m_bRisposto; }
    // The text of the box answered.
    const QString& Testo() const { return m_strTesto; }
    // The program runs until the box is answered (a minute at most): for a box that opens later.
    bool AttendiRisposta();

private:
    void Guarda();

    QString m_strPulsante;
    Qt::Key m_tasto = Qt::Key_unknown;
    std::function<void()> m_prima;
    QTimer m_guardia;
    bool m_bRisposto = false;
    bool m_bInCorso = false;
    QString m_strTesto;
};
} // namespace xreale
