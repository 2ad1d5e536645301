/*
 * Hands one mail request to the desktop's mail client and reports trouble in message boxes. Send
 * checks the recipient first, then the attachment, for which it may block the calling thread until
 * the file appears, and only then asks the desktop to compose. The yes or no it gets back becomes
 * a result code, which ResultMessage turns into text; an empty text counts as success.
 */
#include "QS_Mail.h"

#include "platform/shell/Desktop.h"
#include "platform/shell/Settings.h"

#include <QFileInfo>
#include <QThread>
#include <QWidget>

namespace {

constexpr int kSuccess = 0;
constexpr int kUserAbort = 1;
constexpr int kFailure = 2;

// The index is the result code, so an entry moved or dropped here gives wrong texts to the codes
// after it.
const char* const kResultTexts[27] = {
    "OK [0]",
    "Annulato dal utente [1]",
    "[2]Caricamento libreria MAPI falito \n\nProva a inviare nuovamente.",
    "MAPI login falito [3]",
    "Disco pieno [4]",
    "Memoria insuficiente [5]",
    "Access denied [6]",
    "-unknown- [7]",
    "Too many sessions [8]",
    "Too many files were specified [9]",
    "Too many recipients were specified [10]",
    "A specified attachment was not found [11]",
    "Attachment open failure [12]",
    "Attachment write failure [13]",
    "Unknown recipient [14]",
    "Bad recipient type [15]",
    "No messages [16]",
    "Invalid message [17]",
    "Text too large [18]",
    "Invalid session [19]",
    "Type not supported [20]",
    "A recipient was specified ambiguously [21]",
    "Message in use [22]",
    "Network failure [23]",
    "Invalid edit fields [24]",
    "Invalid recipients [25]",
    "Not supported [26]",
};

} // namespace

QString QS_Mail::ResultMessage(int code)
{
    if (code == kSuccess || code == kUserAbort) return QString();
    // Tested before the lookup, because a code such as -1 would read outside the table.
    if (code >= 26 || code < 0) return QStringLiteral("Send Mail failed to send message.");
    return QStringLiteral("Errore: \n%1").arg(QString::fromUtf8(kResultTexts[code]));
}

// The first loop looks before it sleeps, the second sleeps before it looks; a file that never
// appears costs about 5 + 4 = 9 seconds.
bool QS_Mail::WaitForAttachment(const QString& path)
{
    // The runner window's wait (up to 5 s), then ten more looks 400 ms apart.
    for (int i = 0; i < 100; ++i) {
        if (QFileInfo::exists(path)) return true;
        QThread::msleep(50);
    }
    for (int i = 0; i < 10; ++i) {
        QThread::msleep(400);
        if (QFileInfo::exists(path)) return true;
    }
    return false;
}

bool QS_Mail::Send(QWidget* pWnd)
{
    if (m_strTo.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire l'indirizzo mail prima di provare l'invio"), MB_OK);
        return false;
    }
    // The order of the tests matters: an empty path or a file already present skips the wait.
    if (!m_strAttachment.isEmpty() && !QFileInfo::exists(m_strAttachment) &&
        !WaitForAttachment(m_strAttachment)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE! si tenta di allegare un file inesistente \n\n%1")
                          .arg(m_strAttachment),
                      MB_OK);
        return false;
    }
    if (!pWnd) return false;

    // The plain copy is taken before the member gets its prefix.
    const QString address = m_strTo;
    m_strTo = QStringLiteral("SMTP:") + address;

    shell::MailRequest mail;
    // The desktop's mail client takes the plain address.
    mail.to = address;
    mail.subject = m_strSubject;
    mail.body = m_strBody;
    mail.attachment = m_strAttachment;
    mail.fromName =
        shell::Settings::getProfileString(QStringLiteral("Config"), QStringLiteral("MailMittenteNome"));
    mail.fromAddress =
        shell::Settings::getProfileString(QStringLiteral("Config"), QStringLiteral("MailMittenteIndirizzo"));

    // A refusal becomes code 2, so the box shows entry 2 of the table; the cancel code does not
    // arise here.
    const int result = shell::Desktop::instance().composeMail(mail) ? kSuccess : kFailure;
    const QString message = ResultMessage(result);
    if (message.isEmpty()) return true;
    AfxMessageBox(message, MB_OK);
    return false;
}
