// The one seam through which the program waits for a person or leaves the program:
// message boxes, modal dialogs, file dialogs, URLs, files and folders, mail, outside
// programs and the help viewer. Production uses Qt and the desktop (xdg-open, xdg-email);
// tests install their own Desktop that answers from a script and records what was asked.
#pragma once

#include "WinTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QDialog;
class QPrinter;
class QWidget;

namespace shell {

struct MailRequest
{
    QString to; // one recipient address
    QString subject;
    QString body;
    QString attachment; // full path, empty for none
    QString fromName;   // originator, when the settings name one
    QString fromAddress;
};

struct ProcessResult
{
    bool started = false; // false: the program could not be run at all
    int exitCode = -1;
    QByteArray output;        // standard output and error, merged
    bool interrupted = false; // the program was asked to quit while waiting (runProcessResponsive)
};

class Desktop
{
public:
    virtual ~Desktop();

    // The Desktop in force: the one installed by a test, else the real one.
    static Desktop& instance();
    // Installs a replacement (not owned); nullptr puts the real one back.
    static void install(Desktop* desktop);

    // Shows a message box; `type` holds the MB_ button, icon and default-button flags. Returns
    // IDOK, IDYES, ...
    virtual int messageBox(const QString& text, const QString& caption, UINT type);
    // Runs a dialog modally (QDialog::exec) and returns its result code.
    virtual int runModal(QDialog& dialog);
    // The answers of a box's buttons, left to right, as `type` names them.
    static QList<int> boxAnswers(UINT type);
    // The answer of the button Enter presses (MB_DEFBUTTON2 on a Yes/No box: IDNO).
    static int defaultBoxAnswer(UINT type);

    virtual QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter);
    // A name to save under; the caller asks before it writes over an existing file.
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter);
    virtual QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);

    // Opens a URL (web page, skype:, tomtomhome:, file:) with the desktop's handler.
    virtual bool openUrl(const QString& url);
    // Opens a file or folder with the desktop's handler. False when it could not be handed on:
    // no opener, or no program of the desktop takes files of its kind.
    virtual bool openPath(const QString& path);
    // Opens the mail client's compose window. Returns false when no client could be started.
    virtual bool composeMail(const MailRequest& mail);
    // The mail client's arguments: subject, body and attachment options, then each recipient
    // of `to` as an argument of its own (never through a shell).
    static QStringList mailArguments(const MailRequest& mail);
    // Runs a program to its end (arguments passed as they are, never through a shell).
    virtual ProcessResult runProcess(const QString& program, const QStringList& args,
                                     const QString& workingDir, int timeoutMs = -1);
    // Runs a program to its end while the windows keep answering (events are processed
    // meanwhile); its output is not read. Stops waiting when the application is quitting.
    virtual ProcessResult runProcessResponsive(const QString& program, const QStringList& args,
                                               const QString& workingDir = QString());
    // Opens a help topic ("HIDD_ARCHIVI.htm") from the program folder's help pages.
    virtual void showHelp(const QString& topic);
    // The printer dialog for `printer`; true when the user confirmed (the printer is then set up).
    virtual bool choosePrinter(QPrinter& printer, QWidget* parent);
};

} // namespace shell

// The program's message box: the application title as caption, answered through the seam.
int AfxMessageBox(const QString& text, UINT type = MB_OK);

namespace shell {
// Opens a file the program wrote with the desktop's program for it; when there is none, says
// where the file is, so the user can reach it another way. False when it was not opened.
bool openWrittenFile(const QString& path);
} // namespace shell
