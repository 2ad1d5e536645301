/*
 * Shows a progress window while an outside program runs or a file is awaited, then closes itself
 * with the result. OnInitDialog starts a short timer whose first tick calls Go or WaitForFile, the
 * program having precedence when both are given. Both do their work in the window's own thread and
 * finish with EndDialog. The caller therefore fills the input members before opening the dialog
 * and reads m_strMessaggio or m_strOutput after it has closed.
 */
#include "CDlgProgress.h"

#include "app/CLastErrorText.h"
#include "platform/shell/Desktop.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace {
constexpr UINT_PTR TIMER_AVVIO = 6;
constexpr int PEZZO = 64; // the output is read in chunks of this size
} // namespace

CDlgProgress::CDlgProgress(QWidget* pParent) : CDialog(pParent)
{
    SetWindowText(QStringLiteral("Attendere prego l’operazione potrebbe durare qualche minuto."));
    // Caption bar without system menu: the user has no way to close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_strHelpTopic = QStringLiteral("HIDD_DLG_PROGRESS.htm");

    QVBoxLayout* root = RootLayout();
    m_progress = Place(root, new QProgressBar, IDC_PROGRESS);
    m_progress->setTextVisible(false);
    m_progress->setMinimumSize(720, 40);
    m_progress->setStyleSheet(QStringLiteral("QProgressBar { background: rgb(0,0,0); border: none; }"
                                             "QProgressBar::chunk { background: rgb(0,255,0); }"));
    QHBoxLayout* row = NewRow();
    m_editOutput = Place(row, new QPlainTextEdit, IDC_OUTPUT);
    m_editOutput->setReadOnly(true);
    m_editOutput->hide();
    row->addStretch();
    m_labelMessaggio =
        static_cast<QLabel*>(AddControl(row, IDC_MESSAGGIO, CtrlKind::Static, QStringLiteral("Messaggio")));
    m_labelMessaggio->setAlignment(Qt::AlignCenter);
    row->addStretch();
    // Both buttons stay hidden: the end of the work closes the dialog, not the user.
    AddControl(row, IDOK, CtrlKind::Button, QStringLiteral("OK"))->hide();
    AddControl(row, IDCANCEL, CtrlKind::Button, QStringLiteral("Annulla"))->hide();
}

void CDlgProgress::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MESSAGGIO, m_strMessaggio);
}

BOOL CDlgProgress::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Cleared at each opening, so that the same object can be run again.
    m_bAvviato = 0;
    m_progress->setRange(0, 100);
    // The delay lets the dialog finish opening before the work takes over its thread.
    SetTimer(TIMER_AVVIO, 100);
    return TRUE;
}

void CDlgProgress::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_AVVIO) {
        // The timer is stopped and the flag set before the work starts, since Go can open a
        // message box that handles events, and a further tick there must not start the program
        // twice.
        KillTimer(TIMER_AVVIO);
        if (!m_bAvviato) {
            m_bAvviato = 1;
            if (m_strComando.length() > 1)
                Go(m_strComando, m_lstArgomenti);
            else if (!m_strFileAtteso.isEmpty())
                WaitForFile(m_strFileAtteso);
        }
    }
    CDialog::OnTimer(nIDEvent);
}

QString CDlgProgress::CommandLine() const
{
    QStringList parts{m_strComando};
    parts += m_lstArgomenti;
    return parts.join(QLatin1Char(' '));
}

bool CDlgProgress::EsitoPositivo(int exitCode, const QByteArray& output)
{
    if (exitCode != 0) return false;
    const QList<QByteArray> lines = output.split('\n');
    // The whole line must match. Output ending in "\r\n" leaves a "\r" after the split, removed
    // here from a copy of the line.
    for (QByteArray line : lines) {
        line.replace('\r', QByteArray());
        if (line == "Everything is Ok") return true;
    }
    return false;
}

void CDlgProgress::SetBar(int pos)
{
    m_progress->setValue(pos);
    // The bar is drawn at once because Go and WaitForFile hold the thread, and an ordinary update
    // would wait for the event loop.
    m_progress->repaint();
}

void CDlgProgress::Go(const QString& programma, const QStringList& argomenti)
{
    QProcess process;
    // Errors and normal output share one stream, so the last chunk, shown after a failed run, can
    // come from either.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The program ends with this one: an archiver left running after a crash would write its
    // archive after the next start had already tidied up.
    const pid_t padre = ::getpid();
    // This runs in the child between fork and exec, so it keeps to plain system calls. If the
    // parent died before prctl took effect no signal would come; the changed parent id reveals
    // that case and the child leaves by itself.
    process.setChildProcessModifier([padre] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != padre) ::_exit(127);
    });
    process.start(programma, argomenti);
    if (!process.waitForStarted()) {
        // A file counts as missing only if it is neither at the given path nor found through PATH.
        // One that exists but cannot be executed gets the other message.
        const bool manca =
            !QFileInfo::exists(programma) && QStandardPaths::findExecutable(programma).isEmpty();
        QString msg;
        if (manca) {
            msg = QStringLiteral("ATTENZIONE! Manca il file: \n\n  %1").arg(CommandLine());
        } else {
            const CLastErrorText err(EACCES);
            msg = QStringLiteral("ATTENZIONE! Il programma %1 non si può avviare: %2")
                      .arg(programma, err.Motivo());
        }
        AfxMessageBox(msg, MB_OK);
        EndDialog(IDCANCEL);
        return;
    }
    // With its input closed, a program that asks a question reads end of file instead of waiting
    // for an answer nobody can give.
    process.closeWriteChannel();

    m_editOutput->setPlainText(QStringLiteral("\n"));
    int pos = 1;
    SetBar(pos);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // Read until the program has ended and its output is drained: the verdict needs all of it.
    QByteArray output;
    QByteArray lastChunk;
    // Takes whatever has arrived, in pieces of at most PEZZO bytes: 150 waiting bytes come as 64,
    // 64 and 22, and the 22 are then lastChunk.
    auto drain = [&] {
        while (process.bytesAvailable() > 0) {
            const QByteArray chunk = process.read(PEZZO);
            if (chunk.isEmpty()) break;
            lastChunk = chunk;
            output += chunk;
            m_editOutput->moveCursor(QTextCursor::End);
            m_editOutput->insertPlainText(QString::fromLocal8Bit(chunk));
            // The amount of output is unknown, so the bar only shows activity: one step per chunk,
            // from 90 back to 0. The value 100 is left for the end.
            if (++pos > 90) pos = 0;
            SetBar(pos);
        }
    };
    while (process.state() != QProcess::NotRunning) {
        // The 60 ms limit brings the loop back to test the state even when the program prints
        // nothing.
        process.waitForReadyRead(60);
        drain();
    }
    process.waitForFinished(-1);
    // Collects what arrived between the last read and the program's end.
    drain();

    QApplication::restoreOverrideCursor();
    SetBar(100);

    // After a crash the exit code has no meaning, so -1 stands in and EsitoPositivo refuses the
    // run.
    const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    m_strOutput = QString::fromLocal8Bit(output);
    // In this mode the dialog returns IDOK even for a nonzero exit code or a crash, and the caller
    // has to judge m_strOutput. Only a program that could not be started still gives IDCANCEL.
    if (m_bRitornaOutput) {
        EndDialog(IDOK);
        return;
    }
    const bool ok = EsitoPositivo(exitCode, output);
    m_strMessaggio = ok ? QStringLiteral("***** OK *****") : QString::fromLocal8Bit(lastChunk);
    m_labelMessaggio->setText(m_strMessaggio);
    QThread::msleep(10);
    EndDialog(ok ? IDOK : IDCANCEL);
}

void CDlgProgress::WaitForFile(const QString& path)
{
    SetWindowText(m_strMessaggio);
    int pos = 1;
    SetBar(pos);
    bool trovato = false;
    // Up to 100 tries, 50 ms apart, make about five seconds. A file already there ends the wait at
    // once; only its existence is tested, not whether its writer has finished.
    for (int i = 0; i < 100; ++i) {
        if (QFileInfo::exists(path)) {
            trovato = true;
            break;
        }
        QThread::msleep(50);
        SetBar(++pos);
    }
    EndDialog(trovato ? IDOK : IDCANCEL);
}
