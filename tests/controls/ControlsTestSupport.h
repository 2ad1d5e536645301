// Shared helpers of the control tests: a dialog stand-in that records its messages, a desktop
// that records instead of opening, and offscreen screenshots.
#pragma once

#include "platform/shell/Desktop.h"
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

// Records what the controls hand to the desktop and answers message boxes with IDOK.
class RecordingDesktop : public shell::Desktop
{
public:
    RecordingDesktop() { shell::Desktop::install(this); }
    ~RecordingDesktop() override { shell::Desktop::install(nullptr); }
    int messageBox(const QString& text, const QString&, UINT) override
    {
        boxes.append(text);
        return IDOK;
    }
    bool openUrl(const QString& url) override
    {
        urls.append(url);
        return true;
    }
    bool composeMail(const shell::MailRequest& mail) override
    {
        mails.append(mail.to);
        return true;
    }
    QStringList boxes;
    QStringList urls;
    QStringList mails;
};

// Saves a screenshot for a person to look at.
inline void SaveShot(QWidget& w, const QString& name)
{
    QDir().mkpath(QStringLiteral("/tmp/shots"));
    w.grab().save(QStringLiteral("/tmp/shots/controls-%1.png").arg(name));
}
