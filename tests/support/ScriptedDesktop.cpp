/*
 * Stands in for the desktop while a test runs: each call the program makes is noted in a public
 * list or counter and answered from rules and queues the test filled beforehand. Rules for boxes
 * and dialogs are tried in the order they were added, and the first match wins; the file dialogs
 * take their answers from queues, one per call. Nothing here waits for a person, so a modal run
 * returns as soon as its scripted steps have run. Answers must therefore be set before the code
 * under test asks.
 */
#include "ScriptedDesktop.h"

#include "BoxPrendeFuoco.h"
#include "platform/ui/Dialog.h"

#include <QApplication>
#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <cxxabi.h>

namespace {

// Shared by the whole process, not held by one desktop, because a free function sets it; the
// destructor clears it so that the next test starts without it.
bool g_bBoxPrendeFuoco = false;

QString className(const QDialog& d)
{
    // typeid on a reference gives the object's real class, not QDialog. The demangled name is
    // allocated with malloc, hence the free; if demangling fails, the mangled name is recorded.
    const char* mangled = typeid(d).name();
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString out = QString::fromLatin1(status == 0 && name ? name : mangled);
    std::free(name);
    return out;
}

QString takeFirst(QStringList& list)
{
    return list.isEmpty() ? QString() : list.takeFirst();
}

} // namespace

ScriptedDesktop::ScriptedDesktop()
{
    m_processResult.started = true;
    m_processResult.exitCode = 0;
    shell::Desktop::install(this);
}

ScriptedDesktop::~ScriptedDesktop()
{
    shell::Desktop::install(nullptr);
    g_bBoxPrendeFuoco = false;
}

// With IDNO once and then IDYES for the same text, the first box gets IDNO and the later ones
// IDYES.
void ScriptedDesktop::answerBox(const QString& text, int answer, bool once)
{
    m_boxRules.push_back({text, answer, once});
}

void ScriptedDesktop::answerPrinter(bool confirm, const QString& printerName)
{
    m_printerConfirm = confirm;
    m_printerName = printerName;
}

QStringList ScriptedDesktop::boxTexts() const
{
    QStringList out;
    for (const Box& b : boxes)
        out << b.text;
    return out;
}

void BoxPrendonoIlFuoco(bool b)
{
    g_bBoxPrendeFuoco = b;
}

int ScriptedDesktop::messageBox(const QString& text, const QString& caption, UINT type)
{
    // Runs before the box is recorded, so the hook doesn't find it in `boxes` yet.
    if (m_everyBox) m_everyBox(text);
    int answer = 0;
    for (auto it = m_boxRules.begin(); it != m_boxRules.end(); ++it) {
        if (text.contains(it->text)) {
            answer = it->answer;
            if (it->once) m_boxRules.erase(it);
            break;
        }
    }
    // 0 means no answer so far: first the rule, then the test's default, then the box's first
    // button. Enter is resolved last, so it works from a rule and from the default alike: on a
    // Yes/No box whose second button is the default, Enter gives IDNO, while no answer at all
    // gives IDYES.
    if (answer == 0) answer = m_defaultBoxAnswer;
    const int defaultAnswer = shell::Desktop::defaultBoxAnswer(type);
    if (answer == 0) answer = shell::Desktop::boxAnswers(type).value(0);
    if (answer == Enter) answer = defaultAnswer;
    boxes.push_back({text, caption, type, answer, defaultAnswer});
    if (g_bBoxPrendeFuoco) {
        // A real window takes the activation and gives it back, so the window behind goes through
        // losing and regaining it. The QPointer covers a window destroyed meanwhile.
        QPointer<QWidget> finestra = QApplication::activeWindow();
        QWidget box;
        box.resize(200, 80);
        box.show();
        QApplication::setActiveWindow(&box);
        box.hide();
        if (finestra) QApplication::setActiveWindow(finestra);
    }
    return answer;
}

int ScriptedDesktop::runModal(QDialog& dialog)
{
    const QString name = className(dialog);
    auto* cd = dynamic_cast<CDialog*>(&dialog);
    if (cd) {
        cd->InitDialog();
        // A dialog that ends itself while initialising is recorded but never shown, and neither
        // hook nor rule runs for it.
        if (cd->IsEnded()) {
            modals.push_back({name, cd->GetResult()});
            return cd->GetResult();
        }
    }
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);

    if (m_everyModal) m_everyModal(dialog);
    int result = m_defaultModalResult;
    const std::type_index type(typeid(dialog));
    for (auto it = m_modalRules.begin(); it != m_modalRules.end(); ++it) {
        // Exact class only: a rule for a base class doesn't match a dialog derived from it.
        if (it->type == type) {
            // Copied because erasing the rule would destroy the function, and because `fn` may
            // itself add rules or open another dialog, which can move the vector's elements.
            std::function<int(QDialog&)> fn = it->fn;
            if (it->once) m_modalRules.erase(it);
            result = fn(dialog);
            break;
        }
    }
    // A dialog the script left open ends with the script's result, as DoModal returns it.
    if (cd && cd->IsEnded())
        result = cd->GetResult();
    else if (cd)
        cd->EndDialog(result);
    dialog.hide();
    // Recorded once the run is over, so a dialog opened from inside this one comes before it in
    // `modals`.
    modals.push_back({name, result});
    return result;
}

QString ScriptedDesktop::getOpenFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    fileDialogCaptions << caption;
    return takeFirst(m_openFiles);
}

QString ScriptedDesktop::getSaveFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    fileDialogCaptions << caption;
    return takeFirst(m_saveFiles);
}

QString ScriptedDesktop::getExistingDirectory(QWidget*, const QString& caption, const QString&)
{
    fileDialogCaptions << caption;
    return takeFirst(m_directories);
}

bool ScriptedDesktop::openUrl(const QString& url)
{
    // Recorded even when the launch is scripted to fail, as are paths and mails.
    urls << url;
    return m_launchOk;
}

bool ScriptedDesktop::openPath(const QString& path)
{
    paths << path;
    return m_launchOk;
}

bool ScriptedDesktop::composeMail(const shell::MailRequest& mail)
{
    mails.push_back(mail);
    return m_launchOk;
}

shell::ProcessResult ScriptedDesktop::runProcess(const QString& program, const QStringList& args,
                                                 const QString& workingDir, int timeoutMs)
{
    processes.push_back({program, args, workingDir, false});
    // The qualified call goes straight to the base class; an unqualified one would come back here
    // without end.
    if (m_realProcesses) return shell::Desktop::runProcess(program, args, workingDir, timeoutMs);
    return m_processResult;
}

shell::ProcessResult ScriptedDesktop::runProcessResponsive(const QString& program, const QStringList& args,
                                                           const QString& workingDir)
{
    processes.push_back({program, args, workingDir, true});
    if (m_realProcesses) return shell::Desktop::runProcessResponsive(program, args, workingDir);
    return m_processResult;
}

void ScriptedDesktop::showHelp(const QString& topic)
{
    helpTopics << topic;
}

bool ScriptedDesktop::choosePrinter(QPrinter& printer, QWidget*)
{
    ++printerDialogs;
    // The printer keeps the name it came with when the dialog is cancelled or the script gives no
    // name.
    if (m_printerConfirm && !m_printerName.isEmpty()) printer.setPrinterName(m_printerName);
    return m_printerConfirm;
}

// Same order as boxTexts(), so an index means the same box in both.
QList<UINT> ScriptedDesktop::boxTypes() const
{
    QList<UINT> types;
    for (const Box& b : boxes)
        types << b.type;
    return types;
}
