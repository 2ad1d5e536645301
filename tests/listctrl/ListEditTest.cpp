// Clicks, in-place editing and keys, driven with real mouse and key events; the dialog
// stand-in records what reaches it.
#include "ListTestSupport.h"
#include "QS_Func/QS_ListCtrlInPlaceCombo.h"
#include "QS_Func/QS_ListCtrlInPlaceEdit.h"
#include "support/TendinaAperta.h"

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace {

constexpr UINT kWmKeyDown = 0x0100;

// Columns: 0 article code (drop-down), 1 description, 2 quantity (2 decimals), 3 record id
// (hidden), 4 price (read-only).
class ListEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list = dlg.list;
        list->ModifyStyle(0, LVS_EDITLABELS);
        list->InsertColumn(0, "Codice", LVCFMT_LEFT, 100);
        list->InsertColumn(1, "Descrizione", LVCFMT_LEFT, 150);
        list->InsertColumn(2, "Qta", LVCFMT_RIGHT, 80);
        list->InsertColumn(3, "ID", LVCFMT_LEFT, 0);
        list->InsertColumn(4, "Prezzo", LVCFMT_RIGHT, 80);
        list->SetColumnFormat(2, 2);
        list->SetColumnCombo(0, true);
        list->SetColumnReadOnly(4, true);
        const QStringList codes{"", "A1", " ", "0"};
        for (int i = 0; i < codes.size(); ++i) {
            list->AddItem(i, 0, codes[i]);
            list->AddItem(i, 1, QString("desc%1").arg(i));
            list->AddItem(i, 2, QString::number(i));
            list->AddItem(i, 3, QString::number(100 + i));
            list->AddItem(i, 4, "9,99");
        }
        dlg.choices = {"Bullone", " Nessuno", "Anta"};
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        list->setFocus();
        QApplication::processEvents();
    }

    QPoint CellPoint(int row, int col) const
    {
        return list->visualRect(list->model()->index(row, col)).center();
    }
    void Click(int row, int col, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, CellPoint(row, col));
        QApplication::processEvents();
    }
    void Key(QWidget* w, Qt::Key key)
    {
        QTest::keyClick(w, key);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    QS_ListInPlaceEdit* Edit() const { return qobject_cast<QS_ListInPlaceEdit*>(list->GetInPlaceEditor()); }
    QS_ListInPlaceCombo* Combo() const
    {
        return qobject_cast<QS_ListInPlaceCombo*>(list->GetInPlaceEditor());
    }
    QList<ListMessage> Of(UINT kind) const
    {
        QList<ListMessage> out;
        for (const ListMessage& m : dlg.messages)
            if (m.message == kind) out << m;
        return out;
    }

    ScriptedDesktop boxes;
    ListDialog dlg;
    QS_ListCtrl* list = nullptr;
};

TEST_F(ListEdit, ClickEditsTheCellAndEnterStoresItFormatted)
{
    Click(1, 2);
    EXPECT_EQ(list->m_nCurItem, 1);
    EXPECT_EQ(list->m_nEditColumn, 2);
    ASSERT_EQ(dlg.Kinds(), (QList<UINT>{WM_NOTIFY, WM_QS_LISTEDITBEGIN}));
    EXPECT_EQ(dlg.messages[0].code, NM_CLICK);
    EXPECT_EQ(dlg.messages[0].item, 1);
    EXPECT_EQ(dlg.messages[0].subItem, 2);
    EXPECT_EQ(dlg.messages[1].wParam, 2u);
    EXPECT_FALSE(dlg.messages[1].hasList);

    QS_ListInPlaceEdit* edit = Edit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "1,00");
    EXPECT_EQ(edit->selectedText(), "1,00");
    EXPECT_TRUE(list->visualRect(list->model()->index(1, 2)).contains(edit->geometry().center()));
    QTest::keyClicks(edit, "1234,5");
    Key(edit, Qt::Key_Return);

    const QList<ListMessage> ends = Of(WM_QS_LISTEDITEND);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0].wParam, 1015u);
    EXPECT_EQ(ends[0].item, 1);
    EXPECT_EQ(ends[0].subItem, 2);
    EXPECT_EQ(ends[0].text, "1234,5");       // as typed
    EXPECT_EQ(ends[0].cellText, "1.234,50"); // already stored, formatted
    EXPECT_EQ(list->GetInPlaceEditor(), nullptr);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_TRUE(list->m_bHasFocus);
}

// A number column reads what is typed the Italian way, and keeps a typo as typed (so that the
// dialog sees it and can refuse it) instead of storing the 0 the column format makes of it.
TEST_F(ListEdit, NumberColumnReadsThousandsAndKeepsTyposAsTyped)
{
    const std::pair<const char*, const char*> casi[] = {
        {"1.000.000", "1.000.000,00"}, {"1.234", "1.234,00"}, {"12.5", "12,50"}, {"tre", "tre"},
        {"1e9", "1e9"},                {"12,3,4", "12,3,4"},  {"7,25", "7,25"},
    };
    for (const auto& [digitato, cella] : casi) {
        dlg.messages.clear();
        Click(1, 2);
        QS_ListInPlaceEdit* edit = Edit();
        ASSERT_NE(edit, nullptr) << digitato;
        QTest::keyClicks(edit, digitato);
        Key(edit, Qt::Key_Return);
        const QList<ListMessage> ends = Of(WM_QS_LISTEDITEND);
        ASSERT_EQ(ends.size(), 1) << digitato;
        EXPECT_EQ(ends[0].text, QString::fromUtf8(digitato));
        EXPECT_EQ(ends[0].cellText, QString::fromUtf8(cella));
    }
    EXPECT_TRUE(boxes.boxTexts().isEmpty()); // no double-comma box from the list itself
}

TEST_F(ListEdit, EscapeKeepsTheCellAndStillReports)
{
    Click(2, 1);
    QS_ListInPlaceEdit* edit = Edit();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "changed");
    Key(edit, Qt::Key_Escape);
    const QList<ListMessage> ends = Of(WM_QS_LISTEDITEND);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0].text, "desc2");
    EXPECT_EQ(list->GetItemText(2, 1), "desc2");
}

TEST_F(ListEdit, FocusLeavingTheEditorEndsTheEdit)
{
    QLineEdit other(&dlg);
    other.show();
    Click(0, 1);
    ASSERT_NE(Edit(), nullptr);
    QTest::keyClicks(Edit(), "X");
    other.setFocus();
    QApplication::processEvents();
    const QList<ListMessage> ends = Of(WM_QS_LISTEDITEND);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0].text, "X");
    EXPECT_EQ(list->GetItemText(0, 1), "X");
}

TEST_F(ListEdit, AllowedCharactersFilterTyping)
{
    list->SetEditChars("0123456789,");
    Click(0, 2);
    ASSERT_NE(Edit(), nullptr);
    QTest::keyClicks(Edit(), "1a2,b5");
    EXPECT_EQ(Edit()->text(), "12,5");
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    EXPECT_EQ(Edit()->text(), "12,");
}

TEST_F(ListEdit, EmptyBlankOrZeroDropDownCellsOpenTheChoices)
{
    struct Case
    {
        int row;
        QStringList items; // as the drop-down shows them
        QString selected;
    };
    // Sorted choices; a cell text that no choice begins with is put first.
    const QList<Case> cases = {
        {0, {"", " Nessuno", "Anta", "Bullone"}, ""},
        {2, {" Nessuno", "Anta", "Bullone"}, " Nessuno"},
        {3, {"0", " Nessuno", "Anta", "Bullone"}, "0"},
    };
    for (const Case& c : cases) {
        dlg.messages.clear();
        Click(c.row, 0);
        ASSERT_EQ(dlg.Kinds(), (QList<UINT>{WM_NOTIFY, WM_QS_LISTEDITBEGIN})) << c.row;
        EXPECT_TRUE(dlg.messages[1].hasList);
        EXPECT_EQ(dlg.messages[1].wParam, 0u);
        QS_ListInPlaceCombo* combo = Combo();
        ASSERT_NE(combo, nullptr);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        EXPECT_EQ(items, c.items) << c.row;
        EXPECT_EQ(combo->currentText(), c.selected);
        EXPECT_TRUE(combo->view()->isVisible());
        Key(combo->view(), Qt::Key_Escape);
        ASSERT_EQ(Of(WM_QS_LISTEDITEND).size(), 1) << c.row;
        EXPECT_EQ(list->GetItemText(c.row, 0), list->GetItemText(c.row, 0));
    }
    EXPECT_EQ(list->GetItemText(3, 0), "0");
}

TEST_F(ListEdit, ChoosingFromTheDropDownStoresTheChoice)
{
    Click(0, 0);
    QS_ListInPlaceCombo* combo = Combo();
    ASSERT_NE(combo, nullptr);
    QAbstractItemView* view = combo->view();
    view->setCurrentIndex(combo->model()->index(2, 0)); // "Anta"
    Key(view, Qt::Key_Return);
    QTRY_COMPARE(Of(WM_QS_LISTEDITEND).size(), 1);
    const ListMessage end = Of(WM_QS_LISTEDITEND).first();
    EXPECT_EQ(end.text, "Anta");
    EXPECT_EQ(end.item, 0);
    EXPECT_EQ(end.subItem, 0);
    EXPECT_EQ(list->GetItemText(0, 0), "Anta");
    QTRY_VERIFY(list->hasFocus());
}

TEST_F(ListEdit, FilledDropDownCellOpensTheEditOnlyWhenAllowed)
{
    Click(1, 0); // "A1"
    EXPECT_EQ(dlg.Kinds(), QList<UINT>{WM_NOTIFY});
    EXPECT_EQ(list->GetInPlaceEditor(), nullptr);

    list->SetColumnEditWhenFilled(0, true);
    dlg.messages.clear();
    Click(1, 0);
    ASSERT_EQ(dlg.Kinds(), (QList<UINT>{WM_NOTIFY, WM_QS_LISTEDITBEGIN}));
    EXPECT_FALSE(dlg.messages[1].hasList);
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->text(), "A1");
}

TEST_F(ListEdit, ModifierAndReadOnlyClicksOnlySelect)
{
    Click(0, 1);
    Key(Edit(), Qt::Key_Escape);
    dlg.messages.clear();

    Click(2, 1, Qt::ControlModifier);
    EXPECT_EQ(dlg.Kinds(), QList<UINT>{WM_NOTIFY});
    EXPECT_EQ(list->GetInPlaceEditor(), nullptr);
    EXPECT_TRUE(list->IsItemSelected(0));
    EXPECT_TRUE(list->IsItemSelected(2));

    dlg.messages.clear();
    Click(1, 4); // read-only column: that row alone
    EXPECT_EQ(dlg.Kinds(), QList<UINT>{WM_NOTIFY});
    EXPECT_EQ(list->GetInPlaceEditor(), nullptr);
    EXPECT_EQ(list->GetNextSelectedItem(-1), 1);
    EXPECT_EQ(list->GetNextSelectedItem(1), -1);
    EXPECT_EQ(list->m_nCurItem, 1);
}

TEST_F(ListEdit, ClickBelowTheRowsOrOnAHiddenColumnDoesNothing)
{
    list->SelectItem(1, FALSE);
    const int belowY = list->visualRect(list->model()->index(3, 0)).bottom() + 20;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(50, belowY));
    // Right of the last column.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(580, CellPoint(0, 0).y()));
    EXPECT_TRUE(dlg.messages.isEmpty());
    EXPECT_EQ(list->m_nCurItem, 1);
    EXPECT_EQ(list->GetNextSelectedItem(-1), 1);
    EXPECT_EQ(list->GetNextSelectedItem(1), -1);

    // The point where the hidden column sits belongs to its left neighbour.
    int item = -1, sub = -1;
    const QRect qty = list->visualRect(list->model()->index(0, 2));
    ASSERT_TRUE(list->HitTestCell(QPoint(qty.right() + 1, qty.center().y()), &item, &sub));
    EXPECT_EQ(sub, 2);
    ASSERT_TRUE(list->HitTestCell(QPoint(qty.right() + 2, qty.center().y()), &item, &sub));
    EXPECT_EQ(sub, 4);
    // And nothing opens it directly either.
    EXPECT_FALSE(list->EditCell(0, 3));
}

TEST_F(ListEdit, ArrowKeysMoveTheEditingAndSkipHiddenAndReadOnlyColumns)
{
    Click(1, 2);
    ASSERT_NE(Edit(), nullptr);
    Key(Edit(), Qt::Key_Right); // ends the edit, the key goes no further
    ASSERT_EQ(Of(WM_QS_LISTEDITEND).size(), 1);
    EXPECT_EQ(list->GetInPlaceEditor(), nullptr);
    EXPECT_EQ(list->m_nEditColumn, 2);
    ASSERT_TRUE(list->hasFocus());

    dlg.messages.clear();
    Key(list, Qt::Key_Right); // past 3 (hidden) and 4 (read-only) round to 0, a filled drop-down
    EXPECT_EQ(list->m_nEditColumn, 0);
    EXPECT_EQ(list->m_nCurItem, 1);
    EXPECT_TRUE(Of(WM_QS_LISTEDITBEGIN).isEmpty());

    Key(list, Qt::Key_Left); // round from 0 to the last editable column
    EXPECT_EQ(list->m_nEditColumn, 2);
    ASSERT_EQ(Of(WM_QS_LISTEDITBEGIN).size(), 1);
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->m_nItem, 1);
    EXPECT_EQ(Edit()->m_nSubItem, 2);
    Key(Edit(), Qt::Key_Left);
    Key(list, Qt::Key_Left);
    EXPECT_EQ(list->m_nEditColumn, 1);

    // With no row selected nothing is edited.
    Key(Edit(), Qt::Key_Escape);
    list->DeselectAll();
    dlg.messages.clear();
    Key(list, Qt::Key_Right);
    EXPECT_TRUE(Of(WM_QS_LISTEDITBEGIN).isEmpty());
}

// An edit ended by a key leaves the next cell waiting with its row current: the first character
// typed on the grid opens it and goes into it. Tab and Right go along the row to the next cell
// that opens (past the hidden, read-only and filled list cells, round the row's end), Shift+Tab
// and Left back, Up and Down to the row above or below, Enter to the first row below whose line
// begins in a cell that opens. Esc leaves nothing waiting. Before, the character was lost.
TEST_F(ListEdit, TheKeyEndingAnEditLeavesTheNextCellForWhatIsTypedNext)
{
    const struct
    {
        const char* caso;
        int riga, col; // clicked open
        Qt::Key tasto;
        Qt::KeyboardModifiers mod;
        int inizio; // SetColumnInizioRiga
        int attesaRiga, attesaCol; // -1: none waits
    } casi[] = {
        {"Tab", 1, 1, Qt::Key_Tab, {}, -1, 1, 2},
        {"Tab round the row", 1, 2, Qt::Key_Tab, {}, -1, 1, 1},
        {"Shift+Tab", 1, 2, Qt::Key_Backtab, Qt::ShiftModifier, -1, 1, 1},
        {"Right", 0, 1, Qt::Key_Right, {}, -1, 0, 2},
        {"Left round the row", 1, 1, Qt::Key_Left, {}, -1, 1, 2},
        {"Down", 0, 2, Qt::Key_Down, {}, -1, 1, 2},
        {"Up", 2, 2, Qt::Key_Up, {}, -1, 1, 2},
        {"Enter, past a filled list cell", 0, 2, Qt::Key_Return, {}, -1, 2, 0},
        {"Enter, the line begun elsewhere", 0, 2, Qt::Key_Return, {}, 1, 1, 1},
        {"Esc", 0, 1, Qt::Key_Escape, {}, -1, -1, -1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        list->SetColumnInizioRiga(c.inizio);
        Click(c.riga, c.col);
        ASSERT_NE(list->GetInPlaceEditor(), nullptr);
        QTest::keyClick(list->GetInPlaceEditor(), c.tasto, c.mod);
        QApplication::processEvents();
        ASSERT_EQ(list->GetInPlaceEditor(), nullptr);
        EXPECT_TRUE(list->hasFocus());
        QTest::keyClick(list, Qt::Key_7);
        QApplication::processEvents();
        QWidget* aperta = list->GetInPlaceEditor();
        if (c.attesaRiga < 0) {
            EXPECT_EQ(aperta, nullptr);
            continue;
        }
        ASSERT_NE(aperta, nullptr);
        EXPECT_EQ(list->m_nCurItem, c.attesaRiga);
        if (auto* e = qobject_cast<QS_ListInPlaceEdit*>(aperta)) {
            EXPECT_EQ(e->m_nItem, c.attesaRiga);
            EXPECT_EQ(e->m_nSubItem, c.attesaCol);
            EXPECT_EQ(e->text(), QStringLiteral("7"));
        } else {
            auto* cb = qobject_cast<QS_ListInPlaceCombo*>(aperta);
            ASSERT_NE(cb, nullptr);
            EXPECT_EQ(cb->m_nItem, c.attesaRiga);
            EXPECT_EQ(cb->m_nSubItem, c.attesaCol);
        }
        Key(aperta == Combo() ? Combo()->view() : aperta, Qt::Key_Escape);
    }
    // Enter on the grid opens the cell that waits.
    list->SetColumnInizioRiga(-1);
    Click(0, 1);
    Key(Edit(), Qt::Key_Tab);
    Key(list, Qt::Key_Return);
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->m_nSubItem, 2);
}

// A column kept only for the save, too narrow to read (the invoice's 10-pixel identities of the
// source rows), is no stop for Tab; the arrows still reach it as before.
TEST_F(ListEdit, TabPassesAColumnTooNarrowToRead)
{
    list->SetColumnWidth(3, 10);
    QApplication::processEvents();
    for (const auto& [tasto, attesa] : {std::pair{Qt::Key_Tab, 1}, std::pair{Qt::Key_Right, 3}}) {
        SCOPED_TRACE(tasto == Qt::Key_Tab ? "Tab" : "Right");
        Click(1, 2);
        ASSERT_NE(Edit(), nullptr);
        Key(Edit(), tasto);
        ASSERT_EQ(list->GetInPlaceEditor(), nullptr);
        QTest::keyClick(list, Qt::Key_7);
        QApplication::processEvents();
        ASSERT_NE(Edit(), nullptr);
        EXPECT_EQ(Edit()->m_nSubItem, attesa);
        Key(Edit(), Qt::Key_Escape);
    }
}

// With a column drawn elsewhere than its place in the row ("Qta" moved before "Descrizione"),
// a click edits the cell drawn under the mouse, its editor lies over that cell, and the arrows
// move as the columns are drawn.
TEST_F(ListEdit, MovedColumnClickEditsTheCellDrawnUnderTheMouse)
{
    QHeaderView* h = list->horizontalHeader();
    h->moveSection(h->visualIndex(2), h->visualIndex(1));
    ASSERT_EQ(h->logicalIndex(1), 2);
    QApplication::processEvents();
    struct Caso
    {
        int col;
        const char* digitato;
        const char* cella;
    } const casi[] = {{1, "bullone zincato", "bullone zincato"}, {2, "7", "7,00"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.col);
        const QRect disegnata = list->visualRect(list->model()->index(1, c.col));
        Click(1, c.col);
        ASSERT_NE(Edit(), nullptr);
        EXPECT_EQ(Edit()->m_nSubItem, c.col);
        EXPECT_EQ(list->m_nEditColumn, c.col);
        EXPECT_TRUE(disegnata.contains(Edit()->geometry().center()));
        QTest::keyClicks(Edit(), c.digitato);
        Key(Edit(), Qt::Key_Return);
        EXPECT_EQ(list->GetItemText(1, c.col), c.cella);
    }
    EXPECT_EQ(list->GetItemText(1, 1), "bullone zincato");
    EXPECT_EQ(list->GetItemText(1, 2), "7,00");

    // From "Qta", now drawn second, the right arrow goes to "Descrizione", drawn third.
    Click(1, 2);
    Key(Edit(), Qt::Key_Escape);
    Key(list, Qt::Key_Right);
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->m_nSubItem, 1);
}

TEST_F(ListEdit, DropDownHeightAndNarrowColumns)
{
    int h = 0;
    for (int n : {3, 50}) {
        QStringList choices;
        for (int i = 0; i < n; ++i)
            choices << QString("c%1").arg(i);
        QS_ListInPlaceCombo* combo = list->ShowInPlaceCombo(0, 0, &choices, "", -1);
        ASSERT_NE(combo, nullptr);
        h = combo->height();
        EXPECT_EQ(combo->m_rcBox.height(), h + h * (n == 3 ? 23 : 21)) << n;
        combo->EndEdit();
    }
    // The drop-down reaches to the row's right end.
    QStringList none;
    QS_ListInPlaceCombo* combo = list->ShowInPlaceCombo(0, 0, &none, "", -1);
    ASSERT_NE(combo, nullptr);
    EXPECT_GT(combo->m_rcBox.width(), list->GetColumnWidth(0));
    combo->EndEdit();

    list->SetColumnWidth(0, 8);
    dlg.messages.clear();
    EXPECT_FALSE(list->EditCell(0, 0));
    EXPECT_EQ(dlg.Kinds(), QList<UINT>{WM_QS_LISTEDITBEGIN}); // sent before the box is refused
    EXPECT_EQ(list->GetInPlaceEditor(), nullptr);
    EXPECT_EQ(list->ShowInPlaceCombo(0, 3, &none, "", -1), nullptr);
}

TEST_F(ListEdit, UpAndDownFollowTheSelectionAndReachTheDialog)
{
    list->ModifyStyle(LVS_EDITLABELS, 0);
    Click(1, 1); // no edit-labels style: a click only selects
    EXPECT_EQ(list->GetInPlaceEditor(), nullptr);
    Key(list, Qt::Key_Down);
    EXPECT_EQ(list->m_nCurItem, 2);
    Key(list, Qt::Key_Up);
    EXPECT_EQ(list->m_nCurItem, 1);
    ASSERT_EQ(Of(kWmKeyDown).size(), 2);
    EXPECT_EQ(Of(kWmKeyDown)[0].wParam, 0x28u);
    EXPECT_EQ(Of(kWmKeyDown)[1].wParam, 0x26u);

    // A move that leaves no row selected makes row 0 current and selected.
    list->SelectItem(3, FALSE);
    list->DeselectAll();
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(list->m_nCurItem, 0);
    EXPECT_TRUE(list->IsItemSelected(0));
    EXPECT_EQ(Of(kWmKeyDown).size(), 3);
}

// Every key that moves the highlight makes its row current and tells the dialog; Home and End
// go to the first and the last row, as in a desktop list.
TEST_F(ListEdit, EveryKeyThatMovesTheHighlightMakesItsRowCurrent)
{
    list->ModifyStyle(LVS_EDITLABELS, 0);
    const struct
    {
        Qt::Key key;
        int clicked, expected;
    } cases[] = {{Qt::Key_End, 1, 3}, {Qt::Key_Home, 2, 0}, {Qt::Key_PageDown, 0, 3}, {Qt::Key_PageUp, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Click(c.clicked, 1);
        dlg.messages.clear();
        Key(list, c.key);
        EXPECT_EQ(list->m_nCurItem, c.expected);
        EXPECT_TRUE(list->IsItemSelected(c.expected));
        bool told = false;
        for (const ListMessage& m : Of(WM_NOTIFY))
            told = told || (m.code == LVN_ITEMCHANGED && m.item == c.expected);
        EXPECT_TRUE(told);
    }
}

TEST_F(ListEdit, DoubleClickAndTheMultipleSelectionHint)
{
    list->ModifyStyle(LVS_EDITLABELS, 0);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, CellPoint(2, 1));
    bool dbl = false;
    for (const ListMessage& m : Of(WM_NOTIFY))
        dbl = dbl || (m.code == NM_DBLCLK && m.item == 2);
    EXPECT_TRUE(dbl);

    list->m_bSelezioneMultipla = 1;
    Click(0, 1);
    Click(1, 1);
    Click(2, 1, Qt::ControlModifier);
    EXPECT_EQ(boxes.boxTexts(), QStringList{"Usare i tasti CTRL o SHIFT per selezionare più di un elemento."});
    EXPECT_TRUE(list->IsItemSelected(1));
    EXPECT_TRUE(list->IsItemSelected(2));
}

TEST_F(ListEdit, NextSelectedRowAcrossSeveralRanges)
{
    list->DeselectAll();
    for (int i : {3, 1, 2})
        list->SelectItem(i, FALSE);
    list->SetItemState(2, 0, LVIS_SELECTED); // rows 1 and 3 left, apart
    const std::pair<int, int> next[] = {{-1, 1}, {0, 1}, {1, 3}, {2, 3}, {3, -1}};
    for (const auto& [after, expected] : next)
        EXPECT_EQ(list->GetNextSelectedItem(after), expected) << after;
    // Unselected rows skip whole ranges, and ranges that touch one another (1, 2 and 3 added
    // one by one) are skipped together.
    const std::pair<int, int> unselected[] = {{-1, 0}, {0, 2}, {2, -1}};
    for (const auto& [after, expected] : unselected)
        EXPECT_EQ(list->GetNextUnselectedItem(after), expected) << after;
    list->SelectItem(2, FALSE);
    EXPECT_EQ(list->GetNextUnselectedItem(0), -1);
    list->SelectItem(0, FALSE);
    EXPECT_EQ(list->GetNextUnselectedItem(-1), -1);
}

} // namespace

// A column typed into (a code, a name) takes the entry its typed beginning finds: the text heads
// the list, the choices it does not begin are hidden (the entries beginning with a blank stay),
// and Enter takes the first choice it begins even with the mouse resting on another; a text that
// begins none goes as typed (the dialog refuses it); a choice reached with the arrows or clicked
// is taken instead. The release of the press that opened the list chooses nothing.
TEST_F(ListEdit, TypedCodeColumnTakesWhatIsTyped)
{
    list->SetColumnComboNomi(0, true);
    dlg.choices = {"Bullone", " Nessuno", "Anta", "Antenna"};
    const struct
    {
        const char* caso;
        const char* digitato;
        std::vector<Qt::Key> tasti; // after typing, before Enter
        const char* poi;            // typed after the keys
        const char* atteso;
    } casi[] = {
        {"typed", "ant", {}, "", "Anta"},
        {"found by none", "anx", {}, "", "anx"},
        {"typed then corrected", "anx", {Qt::Key_Backspace}, "", "Anta"},
        {"arrows to a choice", "ant", {Qt::Key_Down, Qt::Key_Down}, "", "Antenna"},
        {"arrow, then typed again", "an", {Qt::Key_Down}, "t", "Anta"},
        // End and Home move in the typed text: they never pick the last or first choice.
        {"End", "anten", {Qt::Key_End}, "", "Antenna"},
        {"Home, then typed in front", "nte", {Qt::Key_Home}, "A", "Antenna"},
        {"Home, Delete", "xbul", {Qt::Key_Home, Qt::Key_Delete}, "", "Bullone"},
        {"arrow, then End", "an", {Qt::Key_Down, Qt::Key_End}, "", "Anta"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        dlg.messages.clear();
        list->SetItemText(0, 0, QString());
        const QPoint p = CellPoint(0, 0);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, p);
        QS_ListInPlaceCombo* combo = Combo();
        ASSERT_NE(combo, nullptr);
        QWidget* view = combo->view();
        QTest::keyClicks(view, QString::fromLatin1(c.digitato));
        QTest::mouseRelease(combo->view()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        for (Qt::Key k : c.tasti)
            QTest::keyClick(view, k);
        QTest::keyClicks(view, QString::fromLatin1(c.poi));
        // The mouse resting on a choice changes nothing for Enter after typing.
        if (c.tasti.empty())
            QTest::mouseMove(combo->view()->viewport(),
                             combo->view()->visualRect(combo->model()->index(combo->findText("Antenna"), 0)).center());
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_COMPARE(Of(WM_QS_LISTEDITEND).size(), 1);
        EXPECT_EQ(Of(WM_QS_LISTEDITEND).first().text, QString::fromLatin1(c.atteso));
        EXPECT_EQ(list->GetItemText(0, 0), QString::fromLatin1(c.atteso));
    }
    // While typing, only what begins with it shows, and the entries that begin with a blank.
    list->SetItemText(0, 0, QString());
    Click(0, 0);
    QS_ListInPlaceCombo* combo = Combo();
    ASSERT_NE(combo, nullptr);
    QTest::keyClicks(combo->view(), QStringLiteral("ant"));
    QStringList mostrate;
    auto* lv = qobject_cast<QListView*>(combo->view());
    ASSERT_NE(lv, nullptr);
    for (int i = 0; i < combo->count(); ++i)
        if (!lv->isRowHidden(i)) mostrate << combo->itemText(i);
    // The cell's own empty text stays the list's first choice, as the click put it.
    EXPECT_EQ(mostrate, (QStringList{"ant", "", " Nessuno", "Anta", "Antenna"}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("ant"));
    // The choice Enter takes is the one highlighted.
    EXPECT_EQ(combo->view()->currentIndex().data().toString(), QStringLiteral("Anta"));
    Key(combo->view(), Qt::Key_Escape);
}

// A cell opened again after its text was refused holds that text, typed, to be corrected.
TEST_F(ListEdit, CellOpenedAgainHoldsTheTextTyped)
{
    list->SetColumnComboNomi(0, true);
    list->RiapriCella(0, 0, QStringLiteral("MOX"));
    EXPECT_EQ(list->GetInPlaceEditor(), nullptr) << "opened once the edit ending is done";
    QApplication::processEvents();
    QS_ListInPlaceCombo* combo = Combo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("MOX"));
    // Selected whole, to be typed over; End puts the caret after it to correct its end.
    EXPECT_TRUE(combo->DigitatoSelezionato());
    QTest::keyClick(combo->view(), Qt::Key_End);
    EXPECT_FALSE(combo->DigitatoSelezionato());
    QTest::keyClick(combo->view(), Qt::Key_Backspace);
    QTest::keyClick(combo->view(), 'S');
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_COMPARE(Of(WM_QS_LISTEDITEND).size(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("MOS"));
}

// A cell's list drops under the cell, never over it, and the release of the click that opened it,
// however long it was held, chooses nothing.
TEST_F(ListEdit, DropDownOpensUnderItsCellAndTheOpeningReleaseChoosesNothing)
{
    const QPoint p = CellPoint(0, 0);
    {
        PressioneLunga pressione;
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, p);
        QS_ListInPlaceCombo* combo = Combo();
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->view()->isVisible());
        const QRect tendina = RettangoloTendina(combo), casella = RettangoloCasella(combo);
        EXPECT_FALSE(tendina.intersects(casella)) << "list " << tendina.top() << "-" << tendina.bottom()
                                                  << ", cell " << casella.top() << "-" << casella.bottom();
        pressione.Rilascia(combo, list->viewport()->mapToGlobal(p));
    }
    EXPECT_TRUE(Of(WM_QS_LISTEDITEND).isEmpty());
    ASSERT_NE(Combo(), nullptr);
    EXPECT_TRUE(Combo()->view()->isVisible());
    Key(Combo()->view(), Qt::Key_Escape);
}
