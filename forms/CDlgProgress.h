// The outside-program runner window: runs a console program with its output read through a
// pipe and judges the run, or waits a few seconds for a file to appear. IDOK is success.
#pragma once

#include "platform/ui/Dialog.h"

#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

class CDlgProgress : public CDialog
{
public:
    // Control ids.
    enum : int { IDC_OUTPUT = 1000, IDC_PROGRESS = 1158, IDC_MESSAGGIO = 1159 };

    explicit CDlgProgress(QWidget* pParent = nullptr);

    // In: the program to run (used when longer than 1 character) and its arguments, passed to
    // it as they are, never through a shell.
    QString m_strComando;
    QStringList m_lstArgomenti;
    // In: the message shown; out: "***** OK *****" after a good run, else the last chunk of output.
    QString m_strMessaggio;
    // Out: the whole output (with m_bRitornaOutput set, the run is not judged by it).
    QString m_strOutput;
    // In: a file to wait for (used when not empty).
    QString m_strFileAtteso;
    BYTE m_bAvviato = 0;
    QPlainTextEdit* m_editOutput = nullptr;
    QProgressBar* m_progress = nullptr;
    BOOL m_bRitornaOutput = FALSE;

    void Go(const QString& programma, const QStringList& argomenti);
    void WaitForFile(const QString& path);

    // The command line as shown in messages: the program and its arguments, blank-separated.
    QString CommandLine() const;

    // A run succeeded when the program ended normally with code 0 and one of its output lines
    // is "Everything is Ok" (carriage returns ignored).
    static bool EsitoPositivo(int exitCode, const QByteArray& output);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    void SetBar(int pos);
    QLabel* m_labelMessaggio = nullptr;
};
