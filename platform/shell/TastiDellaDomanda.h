// While it lives, a question the program asks (`pDomanda`, shown modally) takes only the keys
// meant for it: Enter, Esc, Space on the button Tab reached, Alt with a button's letter. The keys
// pressed before it was drawn, and the letters, figures, signs and editing keys typed at it, go
// back in order to the box they were typed for once it is answered, unless the window has sent
// the focus elsewhere meanwhile (under X; elsewhere it does nothing). The program's message box
// (shell::Desktop::messageBox) and its own questions hold the keys so.
// `bPrimaDellaRisposta`: the keys are back in their box before the question's answer is acted on
// (the close question, whose "Chiudi e SALVA" may stop and send the focus elsewhere). Without
// it they come back after (a refusal sends the focus to the box it wants, and what was typed at
// it goes nowhere).
// `cedi`: the question's answer that changes nothing ("Rimani nella finestra", No). A letter or a
// figure typed at the question, before it was drawn or in sight, shows the clerk did not see it:
// the question gives way with that answer, and that key, the keys after it and the clicks on the
// window under it that reach the program go on to the window in order, as typed. A notice passes none: it has nothing to
// give way with.
#pragma once

#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace shell {

class TastiDellaDomanda
{
public:
    explicit TastiDellaDomanda(QWidget* pDomanda, bool bPrimaDellaRisposta = false, std::function<void()> cedi = {});
    ~TastiDellaDomanda();
    TastiDellaDomanda(const TastiDellaDomanda&) = delete;
    TastiDellaDomanda& operator=(const TastiDellaDomanda&) = delete;

private:
    std::unique_ptr<QObject> m_p;
};

// A dialog that is a question, which holds its keys itself while it runs (TastiDellaDomanda): the
// keys typed ahead of it are not the ones a new window takes once it has the keyboard
// (shell::Desktop::runModal). Marked where the question is made.
void SegnaComeDomanda(QWidget* pDomanda);

// The property a window keeps true while its opening (the timers it set as it opened) still has
// work to do: the keys typed ahead of it wait for the end (platform/ui's CDialog sets it).
inline constexpr char kInApertura[] = "zlApertura";

// Whether the keys and clicks of a question that gave way, or the keys typed ahead of a window
// still opening, are still on their way to the window
// (under X, through the server): what waits for the window to be still waits for them too.
bool TastiInViaggio();

} // namespace shell
