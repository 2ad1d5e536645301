// Shared helpers of the control tests: a dialog stand-in that records its messages, a desktop
// that records instead of opening, and offscreen screenshots.
#pragma once

#include "support/ScriptedDesktop.h"
#include "platform/ui/Messages.h"

#include <QDir>
#include <QImage>
#include <QList>
#include <QWidget>
#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << "rgb(" << c.red() << "," << c.green() << "," << c.blue() << ")";
}

struct RecordedMessage
{
    UINT message;
    WPARAM wParam;
    UINT notifyCode; // WM_NOTIFY: the header's code
    UINT notifyId;
    QWidget* notifyFrom;
};

// The parent window of a control, as a dialog would be.
class MessageTargetWidget : public QWidget, public MessageTarget
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        RecordedMessage m{message, wParam, 0, 0, nullptr};
        if (message == WM_NOTIFY && lParam) {
            const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
            m.notifyCode = hdr->code;
            m.notifyId = hdr->idFrom;
            m.notifyFrom = hdr->hwndFrom;
        }
        messages.append(m);
        return 1;
    }
    QList<RecordedMessage> messages;
};

// Saves a screenshot for a person to look at.
inline void SaveShot(QWidget& w, const QString& name)
{
    QDir().mkpath(QStringLiteral("/tmp/shots"));
    w.grab().save(QStringLiteral("/tmp/shots/controls-%1.png").arg(name));
}
