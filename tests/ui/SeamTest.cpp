// The seam end to end: a window opens a second window and a message box, both answered by the
// test's script, and opens a web page, which is recorded instead of opened. Also the outside
// program runner that keeps the windows answering.
#include "ScriptedDesktop.h"
#include "forms/DlgMesage.h"
#include "app/ExecuteAndWait.h"

#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A window whose button 1100 asks through DlgMesage, then confirms with a box, then opens a page.
class DlgApriSito : public CDialog
{
public:
    DlgApriSito()
    {
        AddControl(RootLayout(), 1100, CtrlKind::Button, QStringLiteral("&Sito"));
        MapClicked(1100, [this] {
            DlgMesage dlg;
            dlg.m_strMessaggio = QStringLiteral("Aprire il sito della ditta?");
            if (dlg.DoModal() != IDOK) return;
            if (AfxMessageBox(QStringLiteral("Serve un collegamento a internet. Continuare?"), MB_YESNO) ==
                IDYES)
                shell::Desktop::instance().openUrl(QStringLiteral("https://www.example.it/"));
        });
    }
};

} // namespace

TEST(Seam, NestedDialogBoxAndUrlAreScriptedAndRecorded)
{
    struct Case
    {
        int dialogButton;
        int boxAnswer;
        QStringList urls;
        size_t boxes;
    };
    for (const Case& c : {Case{IDOK, IDYES, {QStringLiteral("https://www.example.it/")}, 1},
                          Case{IDOK, IDNO, {}, 1}, Case{IDCANCEL, IDYES, {}, 0}}) {
        ScriptedDesktop desk;
        desk.answerBox(QStringLiteral("collegamento a internet"), c.boxAnswer);
        desk.onModal<DlgMesage>([&](DlgMesage& d) {
            EXPECT_EQ(d.GetDlgItemText(1001), QStringLiteral("Aprire il sito della ditta?"));
            QTest::mouseClick(d.GetDlgItem(c.dialogButton), Qt::LeftButton);
            return -1;
        });
        desk.onModal<DlgApriSito>([](DlgApriSito& d) {
            QTest::mouseClick(d.GetDlgItem(1100), Qt::LeftButton);
            return IDOK;
        });
        DlgApriSito dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        ASSERT_EQ(desk.modals.size(), 2u);
        EXPECT_EQ(desk.modals[0].className, QStringLiteral("DlgMesage"));
        EXPECT_EQ(desk.modals[0].result, c.dialogButton);
        EXPECT_EQ(desk.boxes.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(desk.boxes[0].type, MB_YESNO);
            EXPECT_EQ(desk.boxes[0].caption, QStringLiteral("Zelmor"));
        }
        EXPECT_EQ(desk.urls, c.urls);
    }
}

TEST(ExecuteAndWaitForCompletion, ExitCodeWhileTheWindowsKeepAnswering)
{
    ScriptedDesktop desk;
    desk.setRunRealProcesses(true);
    bool answered = false;
    QTimer::singleShot(50, [&] { answered = true; });
    const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
    ASSERT_FALSE(sh.isEmpty());
    // The argument stays one argument: no shell reads the program's own arguments.
    EXPECT_EQ(ExecuteAndWaitForCompletion(sh, {QStringLiteral("-c"), QStringLiteral("sleep 0.3; exit 3")}),
              3u);
    EXPECT_TRUE(answered) << "events were processed while waiting";
    EXPECT_TRUE(desk.boxes.empty());
    ASSERT_EQ(desk.processes.size(), 1u);
    EXPECT_EQ(desk.processes[0].args.size(), 2);
}

TEST(ExecuteAndWaitForCompletion, AProgramThatCannotStartShowsTheBoxAndGivesZero)
{
    ScriptedDesktop desk;
    desk.setRunRealProcesses(true);
    EXPECT_EQ(ExecuteAndWaitForCompletion(QStringLiteral("/nonexistent/zelmor-program"), {}), 0u);
    EXPECT_EQ(desk.boxTexts(), QStringList{QStringLiteral(
                                   "Errore nell'esecuzione del programma \"/nonexistent/zelmor-program\".")});
    EXPECT_EQ(desk.boxes[0].type, MB_OK);
}
