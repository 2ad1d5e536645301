// The dialog base: data exchange, timers, messages, keys, notifications, help and the seam.
#include "platform/ui/Dialog.h"
#include "ScriptedDesktop.h"
#include "platform/dao/Dao.h"
#include "platform/shell/Desktop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A small form with one control of each kind and a record of what reached the handlers.
class FormDialog : public CDialog
{
public:
    FormDialog()
    {
        SetWindowText(QStringLiteral("Prova"));
        // Both F1 and the ID_HELP button must end up asking for this topic.
        m_strHelpTopic = QStringLiteral("HIDD_PROVA.htm");
        QGridLayout* g = NewGrid();
        AddControl(g, 0, 0, 1001, CtrlKind::Static, QStringLiteral("Nome && cognome:"));
        AddControl(g, 0, 1, 1017, CtrlKind::Edit);
        AddControl(g, 1, 1, 1018, CtrlKind::Edit);
        AddControl(g, 2, 1, 1019, CtrlKind::Edit);
        AddControl(g, 3, 1, 1032, CtrlKind::MultiEdit);
        AddControl(g, 4, 1, 1040, CtrlKind::CheckBox, QStringLiteral("Attivo"));
        // RadioGroup starts the group and the two Radio controls after it continue it. DDX_Radio
        // is given just the first id and exchanges the index in the group: 0 for 1050, 1 for 1051,
        // 2 for 1052.
        AddControl(g, 5, 0, 1050, CtrlKind::RadioGroup, QStringLiteral("Privato"));
        AddControl(g, 5, 1, 1051, CtrlKind::Radio, QStringLiteral("Ditta"));
        AddControl(g, 5, 2, 1052, CtrlKind::Radio, QStringLiteral("Ente"));
        // The cast relies on the combo kinds being made as QComboBox. The items must exist before
        // the first exchange, which selects among them.
        auto* list = static_cast<QComboBox*>(AddControl(g, 6, 1, 1060, CtrlKind::ComboList));
        list->addItems({QStringLiteral("Bonifico"), QStringLiteral("Contanti"), QStringLiteral("RiBa")});
        auto* edit = static_cast<QComboBox*>(AddControl(g, 7, 1, 1061, CtrlKind::ComboEdit));
        edit->addItems({QStringLiteral("Roma"), QStringLiteral("Milano")});
        QHBoxLayout* row = NewRow();
        AddControl(row, ID_HELP, CtrlKind::Button, QStringLiteral("?"));
        AddControl(row, 1100, CtrlKind::Button, QStringLiteral("&Stampa"));
        AddControl(row, IDOK, CtrlKind::Button, QStringLiteral("OK"));
        AddControl(row, IDCANCEL, CtrlKind::Button, QStringLiteral("Annulla"));

        // The command handlers below log the id and the notification code in hex, so 1017:300 is
        // EN_CHANGE from 1017, 100 is EN_SETFOCUS and 200 is EN_KILLFOCUS.
        MapClicked(1100, [this] { log << QStringLiteral("stampa"); });
        for (UINT code : {EN_CHANGE, EN_SETFOCUS, EN_KILLFOCUS})
            for (UINT id : {1017u, 1032u})
                MapCommand(id, code,
                           [this, id, code] { log << QStringLiteral("%1:%2").arg(id).arg(code, 0, 16); });
        MapMessage(WM_QS_PRINTPAGE, [this](WPARAM w, LPARAM l) {
            log << QStringLiteral("page %1 %2").arg(w).arg(l);
            return LRESULT(1);
        });
        // The answer of a notification goes out through r, not through a return value; the 7 is
        // what SendMessage gives back to the sender.
        MapNotify(1001, NM_QS_LABELCLICK, [this](NMHDR* h, LRESULT* r) {
            log << QStringLiteral("label %1").arg(h->idFrom);
            *r = 7;
        });
    }

    QString m_strNome, m_strNote, m_strPagamento, m_strCitta;
    // -1 stands for no option and no item selected, since 0 is already the first one.
    int m_nNumero = 0, m_bAttivo = 0, m_nTipo = -1, m_nPagamento = -1;
    double m_dPrezzo = 0;
    QStringList log;
    QList<MSG> keys; // every key message seen by PreTranslateMessage
    QList<UINT_PTR> timers;
    // When set, this replaces the base handling altogether: even if it returns FALSE, the base
    // class does not see the message. TRUE swallows the message.
    std::function<BOOL(MSG*)> preTranslate;
    // These wrappers let a test map handlers from outside the class, after the constructor has
    // mapped its own.
    void mapCancel(std::function<void()> fn) { MapClicked(IDCANCEL, std::move(fn)); }
    void mapClick(UINT id, std::function<void()> fn) { MapClicked(id, std::move(fn)); }
    void mapCommand(UINT id, UINT code, std::function<void()> fn) { MapCommand(id, code, std::move(fn)); }
    void mapMessage(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> fn) { MapMessage(msg, std::move(fn)); }
    bool timerFails = false;

protected:
    // The order counts. A control that fails ends the pass, so fields bound above it are already
    // stored and fields below it keep their old values. 1060 is bound twice, by text and by index,
    // so a caller that loads the form must set both fields to the same item.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, 1017, m_strNome);
        DDX_Text(pDX, 1018, m_nNumero);
        DDX_Text(pDX, 1019, m_dPrezzo);
        DDX_Text(pDX, 1032, m_strNote);
        DDX_Check(pDX, 1040, m_bAttivo);
        DDX_Radio(pDX, 1050, m_nTipo);
        DDX_CBString(pDX, 1060, m_strPagamento);
        DDX_CBIndex(pDX, 1060, m_nPagamento);
        DDX_CBString(pDX, 1061, m_strCitta);
    }
    void OnTimer(UINT_PTR id) override
    {
        // Thrown before the id is recorded, so a failing tick leaves the timers list as it was.
        if (timerFails) throw CDaoException(DAOERR_LOCKED, QStringLiteral("Database occupato"));
        timers << id;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Recorded before either handler decides, so swallowed messages are in the list too. A
        // copy is kept because pMsg belongs to the caller.
        keys << *pMsg;
        return preTranslate ? preTranslate(pMsg) : CDialog::PreTranslateMessage(pMsg);
    }
};

// Runs the dialog through the seam with `script` (shown, OnInitDialog done); gives DoModal's result.
int runScripted(ScriptedDesktop& desk, FormDialog& dlg, std::function<int(FormDialog&)> script)
{
    // If the script ends the dialog, that result stands: the Enter case returns 0 from its script
    // and still yields IDOK. If the dialog is still open, the script's return value becomes the
    // result, as with 99 in the key test.
    desk.onModal<FormDialog>(std::move(script), true);
    return int(dlg.DoModal());
}

template <class W> W* item(CDialog& d, int id)
{
    // Callers use the pointer without a check, so the id must name a control of type W.
    return d.GetDlgItemAs<W>(id);
}

} // namespace

TEST(DialogExchange, EveryBindingKindRoundTrips)
{
    ScriptedDesktop desk;
    FormDialog dlg;
    dlg.m_strNome = QStringLiteral("Rossi");
    dlg.m_nNumero = -42;
    dlg.m_dPrezzo = 1234.5;
    // The field holds \r\n while the Qt control holds a bare \n; the exchange converts on the way
    // in.
    dlg.m_strNote = QStringLiteral("riga 1\r\nriga 2");
    dlg.m_bAttivo = 1;
    dlg.m_nTipo = 2;
    // Case does not count in the match: "cont" finds "Contanti", item 1, the same item the index
    // below names.
    dlg.m_strPagamento = QStringLiteral("cont"); // a list selects the first item starting so
    dlg.m_nPagamento = 1;
    dlg.m_strCitta = QStringLiteral("Torino"); // an edit part takes any text
    // Loads the fields into the controls without running the dialog modally.
    dlg.InitDialog();

    EXPECT_EQ(dlg.GetDlgItemText(1017), QStringLiteral("Rossi"));
    EXPECT_EQ(dlg.GetDlgItemText(1018), QStringLiteral("-42"));
    EXPECT_EQ(dlg.GetDlgItemText(1019), QStringLiteral("1234.5"));
    EXPECT_EQ(item<QPlainTextEdit>(dlg, 1032)->toPlainText(), QStringLiteral("riga 1\nriga 2"));
    EXPECT_EQ(dlg.IsDlgButtonChecked(1040), 1u);
    // Index 2 counted from 1050 is 1052, so that button is on and the first one is off.
    EXPECT_EQ(dlg.IsDlgButtonChecked(1052), 1u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1050), 0u);
    EXPECT_EQ(item<QComboBox>(dlg, 1060)->currentIndex(), 1);
    EXPECT_EQ(item<QComboBox>(dlg, 1061)->currentText(), QStringLiteral("Torino"));
    EXPECT_EQ(dlg.GetDlgItemText(1001), QStringLiteral("Nome & cognome:"));

    // Change every control, read back.
    dlg.SetDlgItemText(1017, QStringLiteral("Bianchi"));
    // Spaces around a whole number are accepted and dropped.
    dlg.SetDlgItemText(1018, QStringLiteral(" 17 "));
    // A comma is read as the decimal separator, although 1234.5 was written out with a point.
    dlg.SetDlgItemText(1019, QStringLiteral("0,25"));
    dlg.SetDlgItemText(1032, QStringLiteral("a\nb"));
    dlg.CheckDlgButton(1040, 0);
    // A real click, so the group itself has to switch off 1052, which was on until now.
    item<QAbstractButton>(dlg, 1050)->click();
    item<QComboBox>(dlg, 1060)->setCurrentIndex(2);
    item<QComboBox>(dlg, 1061)->setEditText(QStringLiteral("Milano"));
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_strNome, QStringLiteral("Bianchi"));
    EXPECT_EQ(dlg.m_nNumero, 17);
    EXPECT_DOUBLE_EQ(dlg.m_dPrezzo, 0.25);
    // Written by the program and left untouched, the text comes back as it was written.
    EXPECT_EQ(dlg.m_strNote, QStringLiteral("a\nb"));
    EXPECT_EQ(dlg.m_bAttivo, 0);
    EXPECT_EQ(dlg.m_nTipo, 0);
    EXPECT_EQ(dlg.m_strPagamento, QStringLiteral("RiBa"));
    EXPECT_EQ(dlg.m_nPagamento, 2);
    EXPECT_EQ(dlg.m_strCitta, QStringLiteral("Milano"));

    // -1 clears every option and selection.
    dlg.m_nTipo = -1;
    dlg.m_nPagamento = -1;
    dlg.m_strPagamento.clear();
    dlg.UpdateData(FALSE);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1050) + dlg.IsDlgButtonChecked(1051) + dlg.IsDlgButtonChecked(1052), 0u);
    // Reading an empty selection must give -1 again, not 0, which would mean the first option or
    // item.
    dlg.UpdateData(TRUE);
    EXPECT_EQ(dlg.m_nTipo, -1);
    EXPECT_EQ(dlg.m_nPagamento, -1);
    EXPECT_TRUE(desk.boxes.empty());
}

TEST(DialogExchange, BadNumberStopsTheSaveWithAMessage)
{
    struct Case
    {
        int id;
        QString text;
        QString message;
    };
    // An empty number field is as wrong as letters in it: it is not read as 0. The two numeric
    // types have their own messages.
    for (const Case& c : {Case{1018, QStringLiteral("12a"), QStringLiteral("Immettere un numero intero.")},
                          Case{1018, QString(), QStringLiteral("Immettere un numero intero.")},
                          Case{1019, QStringLiteral("uno"), QStringLiteral("Immettere un numero.")}}) {
        ScriptedDesktop desk;
        FormDialog dlg;
        dlg.m_nNumero = 5;
        dlg.m_dPrezzo = 2;
        dlg.InitDialog();
        // 1017 is exchanged before both numeric controls, so this text reaches m_strNome although
        // the save fails.
        dlg.SetDlgItemText(1017, QStringLiteral("nuovo"));
        dlg.SetDlgItemText(c.id, c.text);
        // Set after the load, so the control is still empty. Had the pass gone on to 1032, the
        // field would now be empty as well.
        dlg.m_strNote = QStringLiteral("untouched");
        EXPECT_FALSE(dlg.UpdateData(TRUE)) << c.text.toStdString();
        ASSERT_EQ(desk.boxTexts(), QStringList{c.message});
        // When 1018 is the bad control its field is left alone; when 1019 is, 1018 still shows the
        // 5 that was loaded and gives it back.
        EXPECT_EQ(dlg.m_nNumero, 5);
        EXPECT_EQ(dlg.m_strNote, QStringLiteral("untouched")) << "the pass stops at the failing control";
        EXPECT_EQ(dlg.m_strNome, QStringLiteral("nuovo"));
        // OK with a bad number does not end the dialog.
        dlg.WindowProc(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_FALSE(dlg.IsEnded());
    }
}

TEST(DialogTimers, OneShotRestartKillAndFireOnDemand)
{
    FormDialog dlg;
    dlg.InitDialog();

    // Fired on demand, once: asked again it says it ran and does not run twice.
    dlg.SetTimer(1, 60000);
    EXPECT_TRUE(dlg.IsTimerPending(1));
    EXPECT_TRUE(dlg.FireTimer(1));
    EXPECT_FALSE(dlg.IsTimerPending(1));
    EXPECT_TRUE(dlg.FireTimer(1));
    EXPECT_EQ(dlg.timers, QList<UINT_PTR>{1});

    // Killed: never fires, and the test is told so.
    dlg.SetTimer(2, 10);
    EXPECT_TRUE(dlg.KillTimer(2));
    EXPECT_FALSE(dlg.KillTimer(2));
    QTest::qWait(40);
    EXPECT_EQ(dlg.timers, QList<UINT_PTR>{1});
    EXPECT_FALSE(dlg.FireTimer(2));
    EXPECT_FALSE(dlg.FireTimer(9)) << "never set";

    // Setting an id again restarts it: the first 100 ms are forgotten, however slowly the
    // machine gets there.
    dlg.SetTimer(3, 100);
    dlg.SetTimer(3, 600000);
    // Past the first 100 ms and far short of the new 600000, so a tick here could come just from
    // the setting that was replaced.
    QTest::qWait(250);
    EXPECT_EQ(dlg.timers.count(3), 0);
    dlg.SetTimer(3, 10);
    // The limit is generous for a slow machine; the wait ends as soon as the tick arrives.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.timers.count(3) == 1; }, 10000));
    // Run by itself: the test's own firing finds it done and does not run it again.
    EXPECT_TRUE(dlg.FireTimer(3));
    // Five intervals long: a repeating timer would have raised the count above 1.
    QTest::qWait(50);
    EXPECT_EQ(dlg.timers.count(3), 1) << "one-shot";
}

TEST(DialogMessages, CustomMessagesAndNotificationsAreAnsweredSynchronously)
{
    FormDialog dlg;
    dlg.InitDialog();
    // Sent from a control: it travels up to the dialog.
    EXPECT_EQ(SendMessage(static_cast<QObject*>(dlg.GetDlgItem(1017)), WM_QS_PRINTPAGE, 3, 1), 1);
    // The header lives on this stack and travels as a pointer in LPARAM. That works because the
    // handler has finished when SendMessage returns.
    NMHDR hdr{dlg.GetDlgItem(1001), 1001, NM_QS_LABELCLICK};
    EXPECT_EQ(SendMessage(static_cast<QObject*>(dlg.GetDlgItem(1001)), WM_NOTIFY, 1001, LPARAM(&hdr)), 7);
    // No event loop has run in between, so both entries being here shows that the messages were
    // answered within the call and not queued.
    EXPECT_EQ(dlg.log, (QStringList{QStringLiteral("page 3 1"), QStringLiteral("label 1001")}));
    // Nothing mapped: 0.
    EXPECT_EQ(SendMessage(static_cast<MessageTarget*>(&dlg), WM_QS_LISTEDITEND, 0, 0), 0);
}

TEST(DialogControls, ClicksChangesAndFocusReachTheHandlers)
{
    ScriptedDesktop desk;
    FormDialog dlg;
    // The text must not be empty, or loading it would change nothing and the check for a stray
    // EN_CHANGE would prove nothing.
    dlg.m_strNote = QStringLiteral("testo");
    runScripted(desk, dlg, [](FormDialog& d) {
        // Loading the multi-line text sent no EN_CHANGE.
        EXPECT_FALSE(d.log.contains(QStringLiteral("1032:300")));
        // Drops what opening the window logged, such as the first focus, so the list compared
        // below starts with the click.
        d.log.clear();
        QTest::mouseClick(d.GetDlgItem(1100), Qt::LeftButton);
        d.GotoDlgCtrl(d.GetDlgItem(1017));
        // Two characters give two EN_CHANGE entries, one for each keystroke.
        QTest::keyClicks(d.GetDlgItem(1017), QStringLiteral("ab"));
        d.GotoDlgCtrl(d.GetDlgItem(1032));
        QTest::keyClicks(d.GetDlgItem(1032), QStringLiteral("x"));
        EXPECT_EQ(d.GetFocus(), d.GetDlgItem(1032));
        // The expected list ends with the typed x: closing the dialog adds no 1032:200 to it.
        return IDCANCEL;
    });
    // The edit focused at opening loses the focus to the clicked button.
    EXPECT_EQ(dlg.log,
              (QStringList{QStringLiteral("1017:200"), QStringLiteral("stampa"), QStringLiteral("1017:100"),
                           QStringLiteral("1017:300"), QStringLiteral("1017:300"), QStringLiteral("1017:200"),
                           QStringLiteral("1032:100"), QStringLiteral("1032:300")}));
}

TEST(DialogKeys, PreTranslateSeesKeysFirstWithTheirModifiers)
{
    ScriptedDesktop desk;
    FormDialog dlg;
    const int r = runScripted(desk, dlg, [](FormDialog& d) {
        QWidget* edit = d.GetDlgItem(1017);
        d.GotoDlgCtrl(edit);
        // Swallowing a character keeps it from the edit.
        d.preTranslate = [](MSG* m) { return m->message == WM_CHAR && m->wParam == 'z'; };
        // Only the WM_CHAR of z is swallowed; its key down and key up pass. That alone must be
        // enough to keep the letter out of the text.
        QTest::keyClicks(edit, QStringLiteral("azb"));
        EXPECT_EQ(d.GetDlgItemText(1017), QStringLiteral("ab"));
        // The recorded list is emptied here so that it starts with F10, as the expected one does.
        d.keys.clear();
        d.preTranslate = nullptr;
        QTest::keyClick(edit, Qt::Key_F10);
        QTest::keyClick(edit, Qt::Key_Up, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // Only a release is sent for Print, so the expected list has a WM_KEYUP for VK_SNAPSHOT
        // and no WM_KEYDOWN.
        QTest::keyRelease(edit, Qt::Key_Print, Qt::ShiftModifier | Qt::ControlModifier);
        // Esc swallowed: the dialog stays.
        d.preTranslate = [](MSG* m) { return m->message == WM_KEYDOWN && m->wParam == VK_ESCAPE; };
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_FALSE(d.IsEnded());
        return 99;
    });
    EXPECT_EQ(r, 99);
    struct Seen
    {
        UINT message;
        WPARAM key;
    };
    std::vector<Seen> seen;
    // A key sent with modifiers also brings the presses and releases of Ctrl and Shift themselves.
    // They are left out so that just the keys under test are compared.
    for (const MSG& m : dlg.keys)
        if (m.wParam != VK_CONTROL && m.wParam != VK_SHIFT) seen.push_back({m.message, m.wParam});
    // F10 counts as a system key and comes as WM_SYSKEYDOWN and WM_SYSKEYUP. Ctrl+V gives the
    // control character 22, that is 'V' (86) less 64. No WM_CHAR follows the swallowed Esc.
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_SYSKEYDOWN, VK_F10}, {WM_SYSKEYUP, VK_F10}, {WM_KEYDOWN, VK_UP}, {WM_KEYUP, VK_UP},
        {WM_KEYDOWN, 'V'},       {WM_CHAR, 22},         {WM_KEYUP, 'V'},     {WM_KEYUP, VK_SNAPSHOT},
        {WM_KEYDOWN, VK_ESCAPE}, {WM_KEYUP, VK_ESCAPE}};
    // Must stop the test on a mismatch, since the loop below uses the same index in both lists.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].message, expected[i].first) << i;
        EXPECT_EQ(seen[i].key, expected[i].second) << i;
    }
    for (const MSG& m : dlg.keys)
        EXPECT_EQ(m.hwnd, dlg.GetDlgItem(1017));
}

TEST(DialogKeys, ModifiersAreReadWhileTheKeyIsHandled)
{
    ScriptedDesktop desk;
    FormDialog dlg;
    QStringList states;
    runScripted(desk, dlg, [&](FormDialog& d) {
        // GetKeyState is below 0 while the key is down. Each entry is Shift, then Ctrl, so 10
        // means Shift alone. Testing for VK_SNAPSHOT skips the releases of the modifiers
        // themselves.
        d.preTranslate = [&](MSG* m) {
            if (m->message == WM_KEYUP && m->wParam == VK_SNAPSHOT)
                states
                    << QStringLiteral("%1%2").arg(GetKeyState(VK_SHIFT) < 0).arg(GetKeyState(VK_CONTROL) < 0);
            return FALSE;
        };
        // The keys go to the dialog itself and not to a control, so this also covers keys that
        // arrive without an edit in between.
        for (Qt::KeyboardModifiers mods :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
              Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ShiftModifier | Qt::ControlModifier})
            QTest::keyRelease(&d, Qt::Key_Print, mods);
        return IDCANCEL;
    });
    EXPECT_EQ(states, (QStringList{QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("01"),
                                   QStringLiteral("11")}));
}

TEST(DialogKeys, StandardHandlingOfEnterEscAndF1)
{
    struct Case
    {
        // The focused control decides what Enter does: in the one-line edit it is OK, the
        // multi-line edit keeps it as text, and a button other than OK is pressed itself.
        int focusId;
        Qt::Key key;
        int expected; // DoModal result, 0: still open
    };
    for (const Case& c : {Case{1017, Qt::Key_Return, IDOK}, Case{1017, Qt::Key_Escape, IDCANCEL},
                          Case{1032, Qt::Key_Return, 0}, Case{1100, Qt::Key_Return, 0}}) {
        ScriptedDesktop desk;
        FormDialog dlg;
        const int r = runScripted(desk, dlg, [&](FormDialog& d) {
            d.GotoDlgCtrl(d.GetDlgItem(c.focusId));
            QTest::keyClick(d.GetDlgItem(c.focusId), c.key);
            // With 0 returned, any other result of DoModal can come just from the key.
            return 0;
        });
        EXPECT_EQ(r, c.expected) << c.focusId << " " << c.key;
        if (c.focusId == 1032) {
            // The Qt control holds one \n for the typed break; GetDlgItemText gives it out as
            // \r\n.
            EXPECT_EQ(dlg.GetDlgItemText(1032), QStringLiteral("\r\n")) << "the text took the line break";
        }
        if (c.focusId == 1100) {
            EXPECT_EQ(dlg.log.count(QStringLiteral("stampa")), 1) << "Enter on a button presses it";
        }
    }

    ScriptedDesktop desk;
    FormDialog dlg;
    runScripted(desk, dlg, [](FormDialog& d) {
        QTest::keyClick(d.GetDlgItem(1017), Qt::Key_F1);
        QTest::mouseClick(d.GetDlgItem(ID_HELP), Qt::LeftButton);
        return IDCANCEL;
    });
    EXPECT_EQ(desk.helpTopics,
              (QStringList{QStringLiteral("HIDD_PROVA.htm"), QStringLiteral("HIDD_PROVA.htm")}));
}

TEST(DialogClose, TheCloseBoxIsTheCancelCommand)
{
    ScriptedDesktop desk;
    {
        FormDialog dlg;
        EXPECT_EQ(runScripted(desk, dlg,
                              [](FormDialog& d) {
                                  // The script returns 0 after this, so the IDCANCEL expected from
                                  // DoModal comes from the close box.
                                  d.close();
                                  return 0;
                              }),
                  IDCANCEL);
    }
    // A window that maps button 2 gets its own handler for the close box too.
    FormDialog dlg;
    // This handler does not end the dialog, so the window must stay visible after close() and the
    // result is the script's own 5.
    dlg.mapCancel([&dlg] { dlg.log << QStringLiteral("question"); });
    EXPECT_EQ(runScripted(desk, dlg,
                          [](FormDialog& d) {
                              d.close();
                              EXPECT_TRUE(d.isVisible());
                              return 5;
                          }),
              5);
    EXPECT_EQ(dlg.log.count(QStringLiteral("question")), 1);
}

TEST(ControlText, StaticTextShowsDoubledAmpersandOnceAndGivesBackWhatWasSet)
{
    // "Rossi & Figli" and "Rossi && Figli" look the same on the label, so GetWindowText cannot
    // rebuild the text from label.text(): what was set has to be kept beside it.
    QLabel label;
    SetWindowText(&label, QStringLiteral("Fatturazione && Magazzino"));
    EXPECT_EQ(label.text(), QStringLiteral("Fatturazione & Magazzino"));
    EXPECT_EQ(GetWindowText(&label), QStringLiteral("Fatturazione && Magazzino"));
    // A name with a single '&' is shown as it is.
    SetWindowText(&label, QStringLiteral("Rossi & Figli"));
    EXPECT_EQ(label.text(), QStringLiteral("Rossi & Figli"));
    EXPECT_EQ(GetWindowText(&label), QStringLiteral("Rossi & Figli"));
}

TEST(ControlText, TypingWhileTheWindowWritesEveryBoxBackKeepsTheCaret)
{
    // As the editors do on every keystroke: read the boxes, recompute, write every box back.
    ScriptedDesktop desk;
    FormDialog dlg;
    dlg.m_strNome = QStringLiteral("Mittente");
    // A beginning of the item "Milano" on purpose: the edit part must keep the text as typed and
    // not complete it to the item.
    dlg.m_strCitta = QStringLiteral("Mila");
    // Each change rewrites all boxes, including the one being typed in, between one keystroke and
    // the next.
    const auto echo = [&dlg] {
        dlg.UpdateData(TRUE);
        dlg.UpdateData(FALSE);
    };
    dlg.mapCommand(1017, EN_CHANGE, echo);
    dlg.mapCommand(1032, EN_CHANGE, echo);
    dlg.mapCommand(1061, CBN_EDITCHANGE, echo);
    runScripted(desk, dlg, [](FormDialog& d) {
        auto* note = d.GetDlgItem(1032);
        d.GotoDlgCtrl(note);
        QTest::keyClicks(note, QStringLiteral("consegna al"));
        QTest::keyClick(note, Qt::Key_Return);
        QTest::keyClicks(note, QStringLiteral("mattino"));

        auto* nome = item<QLineEdit>(d, 1017);
        d.GotoDlgCtrl(nome);
        QTest::keyClick(nome, Qt::Key_Home);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(nome, Qt::Key_Right);
        // The caret stands after "Mit". If the write-back after X sent it to the end, Y would land
        // there and give "MitXtenteY" instead of "MitXYtente".
        QTest::keyClicks(nome, QStringLiteral("XY"));
        // A selection the user made survives a write-back as well.
        QTest::keyClick(nome, Qt::Key_End);
        QTest::keyClick(nome, Qt::Key_Left, Qt::ShiftModifier);
        // Writes the same text the box already holds, as the echo does, while the last letter is
        // selected.
        d.SetDlgItemText(1017, nome->text());
        EXPECT_EQ(nome->selectedText(), QStringLiteral("e"));

        // The combo's edit part has a caret of its own: after Home and one step right, XY must go
        // in behind the M and give "MXYila".
        QLineEdit* citta = item<QComboBox>(d, 1061)->lineEdit();
        d.GotoDlgCtrl(citta);
        QTest::keyClick(citta, Qt::Key_Home);
        QTest::keyClick(citta, Qt::Key_Right);
        QTest::keyClicks(citta, QStringLiteral("XY"));
        return IDOK;
    });
    EXPECT_EQ(dlg.m_strNote, QStringLiteral("consegna al\r\nmattino"));
    EXPECT_EQ(dlg.m_strNome, QStringLiteral("MitXYtente"));
    EXPECT_EQ(dlg.m_strCitta, QStringLiteral("MXYila"));
}

TEST(MessageBoxSeam, EnterPressesTheBoxDefaultButton)
{
    struct Case
    {
        UINT type;
        int enter; // the answer of Enter
    };
    // The default button is counted in the order of the box: with MB_YESNOCANCEL the second is No
    // and the third is Cancel. Without a default flag it is the first.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2, IDNO},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(shell::Desktop::defaultBoxAnswer(c.type), c.enter);

        // The real box: Enter where the focus is when it opens.
        shell::Desktop real;
        // Set up before the call because messageBox does not return until the box is answered; the
        // timer fires in the box's own event loop.
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            // Leaves just this lambda, not the test.
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        });
        EXPECT_EQ(real.messageBox(QStringLiteral("Sei sicuro?"), QStringLiteral("Zelmor"), c.type), c.enter);

        // The scripted box records the default; Enter takes it, a rule or the first button else.
        ScriptedDesktop desk;
        // The rule matches the text "Invio?" but not "Altro?", so the second box falls back to the
        // first button. With MB_YESNO and MB_DEFBUTTON2 the two answers are IDNO and IDYES.
        desk.answerBox(QStringLiteral("Invio"), ScriptedDesktop::Enter);
        EXPECT_EQ(AfxMessageBox(QStringLiteral("Invio?"), c.type), c.enter);
        EXPECT_EQ(AfxMessageBox(QStringLiteral("Altro?"), c.type), shell::Desktop::boxAnswers(c.type).front());
        ASSERT_EQ(desk.boxes.size(), 2u);
        // The default is recorded from the box type, whatever answer was given: both entries show
        // the same one.
        EXPECT_EQ(desk.boxes[0].defaultAnswer, c.enter);
        EXPECT_EQ(desk.boxes[1].defaultAnswer, c.enter);
    }
}

TEST(DialogErrors, ADatabaseErrorAHandlerLetsThroughIsShownAndTheWindowGoesOn)
{
    ScriptedDesktop desk;
    FormDialog dlg;
    dlg.InitDialog();
    // One failure is sent through three routes into the window: a button click, a message and a
    // timer. Each must end in one box and let nothing out to the caller.
    const auto fails = [] { throw CDaoException(DAOERR_LOCKED, QStringLiteral("Database occupato")); };
    dlg.mapClick(1100, fails);
    // The return 1 is not reached, so the 0 that SendMessage gives is the answer for a handler
    // that threw.
    dlg.mapMessage(WM_QS_PRINTPAGE, [fails](WPARAM, LPARAM) -> LRESULT { fails(); return 1; });

    item<QPushButton>(dlg, 1100)->click();                 // a click
    EXPECT_EQ(SendMessage(static_cast<MessageTarget*>(&dlg), WM_QS_PRINTPAGE, 1, 1), 0); // answered 0
    dlg.timerFails = true;
    dlg.SetTimer(7, 1);                                    // a timer
    // The click and the message have shown their boxes already; just the timer needs the event
    // loop to run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return desk.boxes.size() == 3; }, 1000));

    ASSERT_EQ(desk.boxes.size(), 3u);
    for (const auto& box : desk.boxes) {
        EXPECT_EQ(box.text, QStringLiteral("Database occupato"));
        // Only the icon bits are compared, so the check does not depend on the buttons of the box.
        EXPECT_EQ(box.type & MB_ICONMASK, UINT(MB_ICONWARNING));
    }
    // Still alive and answering.
    dlg.mapClick(1100, [&dlg] { dlg.log << QStringLiteral("ancora"); });
    item<QPushButton>(dlg, 1100)->click();
    EXPECT_TRUE(dlg.log.contains(QStringLiteral("ancora")));
}

namespace {

// A control's id is read back as set, follows a change, and goes with the control: a control made
// later (at the same address or not) has none until one is given.
TEST(DialogControls, IdsFollowTheirControls)
{
    FormDialog dlg;
    auto* ed = dlg.GetDlgItem(1017);
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(GetDlgCtrlID(ed), 1017);
    // 0 means no id, and a null control gives the same answer instead of failing.
    EXPECT_EQ(GetDlgCtrlID(nullptr), 0);
    SetDlgCtrlID(ed, 1099);
    EXPECT_EQ(GetDlgCtrlID(ed), 1099);
    // Lookup follows the change at once: the new id finds the control and the old one finds
    // nothing.
    EXPECT_EQ(dlg.GetDlgItem(1099), ed);
    EXPECT_EQ(dlg.GetDlgItem(1017), nullptr);
    // Memory just freed is often handed out again, so over 50 rounds a new label may well get the
    // address of a deleted one. An id that outlived its control would then show up as something
    // other than 0.
    for (int i = 0; i < 50; ++i) {
        auto* w = new QLabel;
        EXPECT_EQ(GetDlgCtrlID(w), 0);
        SetDlgCtrlID(w, 2000 + i);
        EXPECT_EQ(GetDlgCtrlID(w), 2000 + i);
        delete w;
    }
    // Owned and deleted by the dialog. Being its child does not give a control an id.
    EXPECT_EQ(GetDlgCtrlID(new QLabel(&dlg)), 0);
}

} // namespace
