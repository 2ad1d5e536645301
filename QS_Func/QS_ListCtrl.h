// The report list of every archive window and document editor: columns with number formats,
// a text store per row, cell colours from the palette, a highlighted current row, header-click
// sorting with a sort arrow and in-place cell editing reported to the dialog.
#pragma once

#include "QS_Func/QS_ListCtrlModel.h"
#include "QS_Func/TipoColonna.h"
#include "platform/shell/WinTypes.h"
#include "platform/ui/Messages.h"

#include <QAnyStringView>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QS_HeaderCtrl;
class QS_ListCtrlModel;
class QS_ListInPlaceCombo;
class QS_ListInPlaceEdit;
struct QS_ListRowData;

// Column alignment of InsertColumn.
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;

// InsertItem's mask and the item states.
constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;

// Window styles of the list that change its behaviour (ModifyStyle).
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SORTASCENDING = 0x0010;
constexpr DWORD LVS_SORTDESCENDING = 0x0020;
constexpr DWORD LVS_EDITLABELS = 0x0200;

// Notification codes the list sends its dialog with WM_NOTIFY (lParam: NMITEMACTIVATE*).
constexpr UINT NM_CLICK = UINT(-2);
constexpr UINT NM_DBLCLK = UINT(-3);
constexpr UINT NM_RCLICK = UINT(-5);
// End of an in-place edit (lParam: NMLVDISPINFO*).
constexpr UINT LVN_ENDLABELEDIT = UINT(-176);
// A key made another row current (lParam: NMITEMACTIVATE*, iItem the new current row).
constexpr UINT LVN_ITEMCHANGED = UINT(-101);

struct NMITEMACTIVATE
{
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = -1;
    QPoint ptAction;
    UINT uKeyFlags = 0;
};

struct LVITEM
{
    UINT mask = 0;
    int iItem = -1;
    int iSubItem = -1;
    UINT state = 0;
    UINT stateMask = 0;
    QString pszText;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
};

// The record of the end of an in-place edit; WM_QS_LISTEDITEND carries a pointer to it.
struct NMLVDISPINFO
{
    NMHDR hdr;
    LVITEM item;
};

// Delete filter: nonzero allows deleting the row with that user value.
using QS_ListDeleteFilter = BOOL (*)(quintptr dwUserData, void* pData);

class QS_ListCtrl : public QTableView, public PreTranslateTarget
{
    Q_OBJECT

public:
    explicit QS_ListCtrl(QWidget* parent = nullptr);
    ~QS_ListCtrl() override;

    // ---- Set-up ----
    void SetGridLines(BOOL b);
    void SetFullRowSelect(BOOL b);
    // Only LVS_SINGLESEL, LVS_SORTASCENDING, LVS_SORTDESCENDING and LVS_EDITLABELS matter.
    void ModifyStyle(DWORD dwRemove, DWORD dwAdd);
    DWORD GetStyle() const { return m_dwStyle; }
    // Characters the in-place edit box accepts; empty accepts any.
    void SetEditChars(const QString& chars) { m_strEditChars = chars; }

    // ---- Columns ----
    int InsertColumn(int nCol, const QString& heading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL InsertColumns(const QString& text);
    BOOL DeleteColumn(int nCol);
    void DeleteAllColumns();
    int GetColumnCount() const;
    BOOL SetColumnWidth(int nCol, int nWidth);
    int GetColumnWidth(int nCol) const;
    void SetColumnFormat(int nCol, int nFormat);
    int GetColumnFormat(int nCol) const;
    // What the column's cells hold (TipoColonna.h). A figure column (one with a number format,
    // or declared to hold figures or quantities) is never cut: it widens to its widest figure.
    void SetColumnTipo(int nCol, TipoColonna tipo);
    TipoColonna GetColumnTipo(int nCol) const;
    bool IsFigureColumn(int nCol) const;
    QS_HeaderCtrl* GetHeaderCtrl() const { return m_pHeader; }

    // ---- Rows and cells ----
    int AddItem(int nItem, int nSubItem, QString text);
    // A number read from the database into a column whose format has fixed decimals: the text
    // AddItem makes of the database's text of it (six decimals, rounded half up to the
    // column's), written in one conversion. FALSE, with nothing written, for any other column
    // or a value that is not finite: the caller then goes the text's way.
    BOOL AddItemNumber(int nItem, int nSubItem, double x);
    // A real read from the database into any column: the cell AddItem makes of the text
    // VariantToStr(value, 2) gives (a column repeating a value formats it once). FALSE, with
    // nothing written, for a value that is not finite: the caller then goes the text's way.
    BOOL AddItemReal(int nItem, int nSubItem, double x);
    int AddItemBool(int nItem, int nSubItem, bool b);
    // Rows formed away from the list, by a thread that reads them while the list fills: the text
    // AddItem stores for `text` in column nSubItem; the one AddItemReal stores for x (none for a
    // value that is not finite). Neither touches the list.
    QString CellForm(int nSubItem, QString text) const { return AddItemForm(nSubItem, std::move(text)); }
    std::optional<QString> RealForm(int nSubItem, double x) const;
    // A row of such texts, one per column from the first, formed for AddFormedRow; and put in, as
    // AddItem would have put each text. The row's place; -1 when none.
    static QS_ListFormedRow FormRow(const std::vector<QString>& texts);
    int AddFormedRow(int nItem, QS_ListFormedRow&& row);
    BOOL SetItemText(int nItem, int nSubItem, const QString& text);
    BOOL SetItemText(int nItem, int nSubItem, const char* text);
    BOOL SetItemText(int nItem, int nSubItem, bool b);
    BOOL SetItemText(int nItem, int nSubItem, int n);
    BOOL SetItemText(int nItem, int nSubItem, unsigned int n);
    BOOL SetItemText(int nItem, int nSubItem, double x, int nDecimals);
    QString GetItemText(int nItem, int nSubItem) const;
    // The value of a cell that holds a number in its column's form, as read when the text was
    // written (a footer's sum converts nothing again); false for any other cell.
    bool GetItemValue(int nItem, int nSubItem, double& x) const;
    bool GetItemBool(int nItem, int nSubItem) const;
    int InsertItem(UINT nMask, int nItem, const QString& text, UINT nState, UINT nStateMask, int nImage,
                   LPARAM lParam);
    int InsertItem(int nItem, const QString& text);
    // A row with one text per column (missing texts empty).
    int InsertItemTexts(int nItem, const QStringList& texts);
    int GetItemCount() const;
    BOOL DeleteItem(int nItem, BOOL bSelectNext = FALSE, QS_ListDeleteFilter pfnFilter = nullptr,
                    void* pData = nullptr);
    int DeleteAllItems(QS_ListDeleteFilter pfnFilter = nullptr, void* pData = nullptr);
    int DeleteSelectedItems(QS_ListDeleteFilter pfnFilter = nullptr, void* pData = nullptr);
    int DeleteUnselectedItems(QS_ListDeleteFilter pfnFilter = nullptr, void* pData = nullptr);
    BOOL SetItemUserData(int nItem, quintptr dwData);
    quintptr GetItemUserData(int nItem) const;
    BOOL SwapItems(int nItem1, int nItem2);
    int MoveItemUp(int nItem, int nCount = 1);
    int MoveItemDown(int nItem, int nCount = 1);
    int MoveItemTop(int nItem);
    int MoveItemBottom(int nItem);
    int FindDuplicateItem(int nSubItem) const;

    // ---- Selection and current row ----
    BOOL SelectItem(int nItem, BOOL bClamp);
    BOOL DeselectItem(int nItem);
    BOOL DeselectAll();
    int GetNextSelectedItem(int nAfter = -1) const;
    BOOL IsItemSelected(int nItem) const;
    int GetSelectedCount() const;
    void SelectAllItems();
    void InvertSelect();
    int GetUnselectedCount() const;
    int GetNextUnselectedItem(int nAfter = -1) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK = TRUE);

    // ---- Tick boxes ----
    void SetCheckboxes(BOOL b);
    BOOL GetCheck(int nItem) const;
    BOOL SetCheck(int nItem, BOOL bCheck = TRUE);
    void CheckAll();
    void UnCheckAll();
    void InvertCheck();
    int GetCheckedCount() const;
    int GetUncheckedCount() const;
    int GetNextCheckedItem(int nAfter = -1) const;
    int GetNextUncheckedItem(int nAfter = -1) const;
    int DeleteCheckedItems(QS_ListDeleteFilter pfnFilter = nullptr, void* pData = nullptr);
    int DeleteUncheckedItems(QS_ListDeleteFilter pfnFilter = nullptr, void* pData = nullptr);

    // ---- Colours (palette indexes; shown at the next repaint) ----
    void SetCellBkColor(int nColorIndex, int nItem, int nCol);
    void SetCellTextColor(int nColorIndex, int nItem, int nCol);
    BOOL SetRowBkColor(int nColorIndex, int nItem);
    BOOL SetRowTextColor(int nColorIndex, int nItem);
    // The colours a cell is drawn in right now.
    void GetCellDrawColors(int nItem, int nCol, COLORREF& crBk, COLORREF& crText) const;
    void Invalidate(BOOL bErase = TRUE);

    void ResetMarks();

    // ---- Sorting ----
    void SortItems(int nColumn, BOOL bAscending);
    // The rows put in the order given (newOrder[i]: the row that goes to place i), with no sort
    // arrow: selection and current row follow their rows. An order of another length does nothing.
    void ReorderItems(const std::vector<int>& newOrder);
    void Resort();
    int GetSortColumn() const;
    BOOL IsSortAscending() const;

    // ---- In-place editing ----
    void SetColumnCombo(int nCol, bool b);
    void SetColumnComboNoSort(int nCol, bool b);
    void SetColumnEditWhenFilled(int nCol, bool b);
    void SetColumnReadOnly(int nCol, bool b);
    // A combo column typed into (a code, a barcode, a site, a note, an article's name): the typed
    // text heads the list and is searched as every list searches it (platform/ui/RicercaLista.h);
    // Enter or Tab takes the entry it finds, a code by its beginning as a name. A text that finds
    // nothing, or a name several entries show, goes to the dialog as typed, which says so.
    void SetColumnComboNomi(int nCol, bool b);
    // A filled combo column whose entry is chosen again by typing (a document line's code,
    // barcode and name): a click on a filled cell opens nothing, and leaves the cell waiting; the
    // first character typed opens its list over the entry with that character typed, and Esc
    // gives the entry back.
    void SetColumnRiscriviPiena(int nCol, bool b);
    // Opens the editor of the cell again, once the edit now ending is done, holding `digitato`
    // as typed: a text the dialog could not take is corrected where it was typed.
    void RiapriCella(int nItem, int nSubItem, const QString& digitato);
    BOOL EditCell(int nItem, int nSubItem);
    // Cell under a point of the list's client area (the viewport).
    bool HitTestCell(QPoint pt, int* pItem, int* pSubItem) const;
    void GetCellRect(int nItem, int nSubItem, QRect& rc);
    QS_ListInPlaceCombo* ShowInPlaceCombo(int nItem, int nSubItem, QStringList* pChoices, QString text,
                                          int nSel);
    QS_ListInPlaceEdit* ShowInPlaceEdit(int nItem, int nSubItem, QString text);
    // The editor open right now, if any.
    QWidget* GetInPlaceEditor() const;
    // Ends the open in-place edit as leaving the cell would: what was typed is stored and
    // reported with WM_QS_LISTEDITEND. FALSE when no editor was open.
    BOOL EndInPlaceEdit();
    // The in-place editors report the end of an edit here.
    void OnEndLabelEdit(NMLVDISPINFO* pInfo);
    // The end-of-edit record of an in-place editor over cell (nItem, nSubItem), handed to OnEndLabelEdit.
    void EndLabelEditFrom(QWidget* pEditor, int nItem, int nSubItem, const QString& text);

    // Left and Right move the in-place editing from cell to cell; Enter stays in an editing grid.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- Typing from cell to cell ----
    // An edit ended by Tab, Shift+Tab, Enter or an arrow leaves the next cell waiting: the
    // first character typed on the grid opens it and goes into it, and Enter opens it. Tab and
    // Right go to the next cell of the row that opens, Shift+Tab and Left to the one before,
    // Up and Down (from a box) to the same column of the row above or below, Enter to the first
    // row below whose line begins in a cell that opens, in the column set here (-1: the first
    // column as drawn).
    void SetColumnInizioRiga(int nCol) { m_nColonnaInizioRiga = nCol; }
    // A column where a line begins too (a barcode read after a barcode): Enter from its cell
    // goes on to the same column of the next line.
    void SetColumnInizioRigaAnche(int nCol, bool b);
    // While the window hears of an edit (WM_QS_LISTEDITEND): the key that ended it (Qt::Key_Tab,
    // Qt::Key_Backtab, Qt::Key_Return, an arrow), 0 when no key did (a click elsewhere, a
    // command, Esc).
    int TastoDiFine() const { return m_nTastoDiFine; }
    // The cell that waits for the next character, set by the window while it hears of the edit
    // (-1: none).
    void ProssimaCella(int nItem, int nSubItem);
    // Whether a click on the cell would open an editor.
    bool CellaSiApre(int nItem, int nSubItem) const;
    // An in-place editor ends its edit on `tasto` (before it reports the text).
    void FineSulTasto(int tasto) { m_nTastoInArrivo = tasto; }
    // A cell opens again once the program has done what it queued: the keys that come
    // meanwhile, at any speed, wait and then go, in order, where the focus is once it is done
    // (the cell opened again, the grid), never to the cell that closed.
    void TraDueCelle();
    // A cell list whose edit has ended stays, hidden, until the next one ends: the keys the
    // server had already sent its drop-down still come to it, and go on to the next cell (gone,
    // its drop-down would take them with it).
    void TieniChiusa(QS_ListInPlaceCombo* pCombo);

    // Read and written by the dialogs.
    int m_nCurItem = 0;
    int m_nEditColumn = -1;
    BOOL m_bHasFocus = FALSE;
    // 1: multiple selection; the first plain click explains Ctrl and Shift once.
    int m_bSelezioneMultipla = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Reached by Tab or Shift+Tab, the entry line's first cell waits for what is typed.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    // An editing grid's letters belong to its cells, never to the search of its rows.
    void keyboardSearch(const QString& search) override;

private:
    friend class QS_ListCtrlModel;

    struct FormatSlot
    {
        int nCol = -1;
        int nFormat = 0;
    };

    static void SetColumnInList(std::vector<int>& list, int nCol, bool b);
    static bool IsColumnInList(const std::vector<int>& list, int nCol);
    QString FormatCellText(int nCol, const QString& text) const;
    // The text AddItem stores for `text` in column nSubItem.
    QString AddItemForm(int nSubItem, QString text) const;
    // AddItem's formatted text into the row (redirected as InsertItem put it); with bCheck the
    // cell's own check looks at it again, else it is already in the column's final form.
    void AddFormatted(int nItem, int nSubItem, QString text, bool bCheck);
    // A text already in the column's form into a cell: no second look at it.
    BOOL StoreText(int nItem, int nSubItem, QString text);
    QS_ListRowData* RowData(int nItem);
    const QS_ListRowData* RowData(int nItem) const;
    void SendItemNotify(UINT code, int nItem, int nSubItem, QPoint pt);
    void OnColumnClick(int nCol);
    bool IsColumnEditable(int nCol) const;
    void CloseInPlaceEditors();
    int DeleteWhere(const std::function<int()>& next, QS_ListDeleteFilter pfnFilter, void* pData);
    // A text written into column nCol: a figure column it does not fit widens to show it whole.
    void AllargaPerCifra(int nCol, QAnyStringView text);
    // The width the text takes in the list's font, a character at a time (no text is laid out).
    qreal LarghezzaTesto(QAnyStringView text) const;

    QS_ListCtrlModel* m_pModel;
    QS_HeaderCtrl* m_pHeader;

    COLORREF m_crEven = RGB(240, 247, 249);
    COLORREF m_crOdd = RGB(229, 232, 239);
    std::vector<int> m_arComboColumns;
    std::vector<int> m_arEditWhenFilledColumns;
    std::vector<int> m_arComboNoSortColumns;
    std::vector<int> m_arReadOnlyColumns;
    std::vector<int> m_arComboNomiColumns;
    std::vector<int> m_arRiscriviPienaColumns;
    // Bookkeeping that nothing reads; ResetMarks clears it.
    int m_nMarkCount = 0;
    int m_nLastMark = -1;
    FormatSlot m_aFormats[30];
    // AddItemReal's last value and text per column.
    struct RealCache
    {
        double x = 0;
        int nFormat = 0;
        QString text;
        bool bValid = false;
    };
    std::vector<RealCache> m_realCache;
    std::vector<int> m_formatOf; // the slots' answer by column (-2: none)
    std::vector<TipoColonna> m_tipi;
    // By column: the width the widest figure written into it needs, margins included (0: none).
    std::vector<int> m_larghezzaCifre;
    // The advance of each Latin-1 character in the list's font (below 0: not measured yet).
    mutable std::array<qreal, 256> m_avanzamenti;
    int m_nMargineCifre = -1; // a figure's margins in its cell (below 0: not asked of the style yet)
    int m_nInsertRedirect = -1;
    QString m_strEditChars;
    DWORD m_dwStyle = 0;
    bool m_bCheckboxes = false;
    bool m_bMultiSelHintShown = false;
    // Typing from cell to cell.
    int m_nColonnaInizioRiga = -1;
    int m_nTastoInArrivo = 0;
    int m_nTastoDiFine = 0;
    int m_nRigaProssima = -1;
    int m_nColonnaProssima = -1;
    bool m_bProssimaScelta = false; // the window chose the next cell
    bool m_bEscSullaCella = false;  // Esc closed the waiting cell: the next Esc is the window's
    // The cell the key `tasto` goes on to from (nItem, nSubItem); false for none.
    bool CellaSeguente(int tasto, int nItem, int nSubItem, int* pItem, int* pSubItem) const;
    // The column next to nCol as drawn (step 1 right, -1 left; past an end, the other end).
    int ColonnaAccanto(int nCol, int step) const;
    // A character typed on the grid with no cell open: the waiting cell opens and takes it.
    bool ApriConTasto(QKeyEvent* event);
    // Whether a character typed on the grid opens cell (nItem, nSubItem): a cell that opens, or a
    // filled one of a column whose entry is chosen again by typing.
    bool CellaPrendeTesto(int nItem, int nSubItem) const;
    // Opens the cell as typing does: its editor, or its list over its filled entry.
    bool ApriPerTesto(int nItem, int nSubItem);
    QPointer<QS_ListInPlaceCombo> m_pCombo;
    QPointer<QS_ListInPlaceEdit> m_pEdit;
    std::vector<int> m_arInizioRigaColumns;

    // ---- Keys typed between two cells ----
    friend class TastiTraCelle;
    struct TastoInAttesa
    {
        int nTasto;
        Qt::KeyboardModifiers mods;
        QString testo;
        bool bRipetuto;
        quint32 nScan, nVirtuale, nModNativi;
        quint64 nTempo;
    };
    // Whether a key the application is about to deliver to `w` waits for the next cell: any key
    // for a cell's editor whose edit has ended (its drop-down still gets what the server sent
    // it), and while a cell is to open again, or keys already wait, every key for the grid and
    // its editors.
    bool Trattieni(QWidget* w, QKeyEvent* key);
    // The keys that wait, given in order to where the focus is, once the program has done what
    // it queued (a cell opened again after a refusal, the next cell's list).
    void RiproduciTasti();
    void RiproduzioneInCoda();
    // w inside this grid (its editors and their drop-downs too); *pChiuso when inside an editor
    // whose edit has ended.
    bool DellaGriglia(const QWidget* w, bool* pChiuso) const;
    std::deque<TastoInAttesa> m_tastiInAttesa;
    bool m_bTraCelle = false;
    int m_nTurnoRiproduzione = 0;
    const QKeyEvent* m_pTastoRiprodotto = nullptr;
    const QKeyEvent* m_pUltimoTasto = nullptr; // the key last seen, and where
    QPointer<QWidget> m_pUltimoDestinatario;
    QObject* m_pRaccolta = nullptr; // the application's filter that holds the keys back
    QPointer<QS_ListInPlaceCombo> m_pComboChiusa;
};
