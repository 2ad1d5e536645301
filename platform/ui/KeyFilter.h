// Hands every key to the windows' PreTranslateMessage before the focused control sees it.
// One application-wide event filter: a key press becomes WM_KEYDOWN (WM_SYSKEYDOWN for F10 and
// with Alt held) followed by WM_CHAR, a release WM_KEYUP; each goes from the focused widget up to
// its window through every PreTranslateTarget, and TRUE from any of them swallows the key.
// F1 that nobody swallowed becomes WM_HELP to the window. A box made read-only leaves the Tab
// chain (a click still enters it), so Tab passes only the boxes the clerk can type in.
#pragma once

#include <QObject>
#include <Qt>

class QKeyEvent;
class QWidget;

class KeyFilter : public QObject
{
public:
    // Installs the filter on the application once (the dialog base does this).
    static void ensureInstalled();
    // Modifiers of the key being handled; false when no key is being handled.
    static bool currentModifiers(Qt::KeyboardModifiers* mods);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QWidget* receiver, QKeyEvent* key);
};
