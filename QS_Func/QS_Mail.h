// One e-mail request: the caller fills recipient, subject, body and attachment, and Send
// opens the mail client's compose window with them; the user reviews and sends.
#pragma once

#include <QString>

class QWidget;

class QS_Mail
{
public:
    // Send's outcome: true when the compose window opened or the user cancelled it.
    bool Send(QWidget* pWnd);

    // The message of a mail-client result code, as shown to the user; empty for the codes
    // that are not failures (0 sent, 1 cancelled by the user).
    static QString ResultMessage(int code);

    QString m_strTo;
    QString m_strBody;
    QString m_strAttachment;
    QString m_strSubject;

private:
    // Waits until the PDF printer has written the attachment; false when it never came.
    static bool WaitForAttachment(const QString& path);
};
