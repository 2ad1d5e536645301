// A Desktop for tests: answers message boxes, modal dialogs, file and printer dialogs from a
// script, and records everything shown and launched instead of doing it.
//
//   ScriptedDesktop desk;                                  // installed while it lives
//   desk.answerBox("Sei sicuro", IDYES);                   // box whose text contains this
//   desk.onModal<DlgMesageConf>([](DlgMesageConf& d) {     // OnInitDialog has run, shown
//       QTest::mouseClick(d.GetDlgItem(7), Qt::LeftButton);  // the dialog ends itself: 7
//       return IDCANCEL;                                   // used only if it did not end
//   });
//   dlg.DoModal();
//   EXPECT_EQ(desk.boxes.size(), 1u);  EXPECT_EQ(desk.urls, QStringList{"https://..."});
#pragma once

#include "platform/shell/Desktop.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <typeindex>
#include <vector>

class ScriptedDesktop : public shell::Desktop
{
public:
    ScriptedDesktop();
    ~ScriptedDesktop() override;

    // ---- Script ----
    // An answer that presses Enter: the box's default button (MB_DEFBUTTON1..3), as a person
    // who confirms with the keyboard gets it.
    static constexpr int Enter = -1;
    // Answers the boxes whose text contains `text` (every time, or once when `once`).
    void answerBox(const QString& text, int answer, bool once = false);
    // Answer of a box no rule matches; default: the box's first button (IDOK or IDYES).
    void setDefaultBoxAnswer(int answer) { m_defaultBoxAnswer = answer; }
    // Runs `fn` with each box's text as the box shows, before it is answered: a test that looks at
    // the window behind the box.
    void onEveryBox(std::function<void(const QString&)> fn) { m_everyBox = std::move(fn); }

    // Runs `fn` on each modal run of a dialog of class D (or once). Before it, the dialog is
    // initialised (CDialog::InitDialog) and shown. DoModal gives the dialog's EndDialog value when
    // the dialog ended, else what `fn` returns.
    template <class D> void onModal(std::function<int(D&)> fn, bool once = false)
    {
        m_modalRules.push_back(
            {std::type_index(typeid(D)), once, [fn](QDialog& d) { return fn(static_cast<D&>(d)); }});
    }
    // Runs `fn` on every modal run, whatever the dialog's class, before the rules above (the dialog
    // initialised and shown): a test that walks the windows another window opens.
    void onEveryModal(std::function<void(QDialog&)> fn) { m_everyModal = std::move(fn); }
    // A dialog no rule matches: initialised and shown, then given this result (default IDCANCEL).
    void setDefaultModalResult(int result) { m_defaultModalResult = result; }

    // File dialogs: answers in order; an empty answer (or none left) is a cancel.
    void answerOpenFile(const QString& path) { m_openFiles << path; }
    void answerSaveFile(const QString& path) { m_saveFiles << path; }
    void answerDirectory(const QString& path) { m_directories << path; }
    // The printer dialog: confirmed with this printer name, or cancelled.
    void answerPrinter(bool confirm, const QString& printerName = QString());
    // Outside programs: the result of every run (default: started, exit code 0). With
    // runRealProcesses the real programs run instead (and are still recorded).
    void setProcessResult(const shell::ProcessResult& result) { m_processResult = result; }
    void setRunRealProcesses(bool real) { m_realProcesses = real; }
    // What openUrl/openPath/composeMail answer (default true).
    void setLaunchSucceeds(bool ok) { m_launchOk = ok; }

    // ---- What happened ----
    struct Box
    {
        QString text;
        QString caption;
        UINT type = 0;
        int answer = 0;
        int defaultAnswer = 0; // the button Enter presses
    };
    struct Modal
    {
        QString className;
        int result = 0;
    };
    struct Process
    {
        QString program;
        QStringList args;
        QString workingDir;
        bool responsive = false; // runProcessResponsive
    };
    std::vector<Box> boxes;
    std::vector<Modal> modals;
    QStringList urls;
    QStringList paths;
    std::vector<shell::MailRequest> mails;
    std::vector<Process> processes;
    QStringList helpTopics;
    QStringList fileDialogCaptions;
    int printerDialogs = 0;

    // Texts and types of the boxes shown, in order.
    QStringList boxTexts() const;
    QList<UINT> boxTypes() const;

    // ---- Desktop ----
    int messageBox(const QString& text, const QString& caption, UINT type) override;
    int runModal(QDialog& dialog) override;
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override;
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override;
    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) override;
    bool openUrl(const QString& url) override;
    bool openPath(const QString& path) override;
    bool composeMail(const shell::MailRequest& mail) override;
    shell::ProcessResult runProcess(const QString& program, const QStringList& args,
                                    const QString& workingDir, int timeoutMs = -1) override;
    shell::ProcessResult runProcessResponsive(const QString& program, const QStringList& args,
                                              const QString& workingDir = QString()) override;
    void showHelp(const QString& topic) override;
    bool choosePrinter(QPrinter& printer, QWidget* parent) override;

private:
    struct BoxRule
    {
        QString text;
        int answer;
        bool once;
    };
    struct ModalRule
    {
        std::type_index type;
        bool once;
        std::function<int(QDialog&)> fn;
    };
    std::vector<BoxRule> m_boxRules;
    std::vector<ModalRule> m_modalRules;
    std::function<void(QDialog&)> m_everyModal;
    std::function<void(const QString&)> m_everyBox;
    int m_defaultBoxAnswer = 0;
    int m_defaultModalResult = IDCANCEL;
    QStringList m_openFiles, m_saveFiles, m_directories;
    bool m_printerConfirm = false;
    QString m_printerName;
    shell::ProcessResult m_processResult;
    bool m_realProcesses = false;
    bool m_launchOk = true;
};
