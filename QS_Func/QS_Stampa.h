// The program's print engine: documents of text lines, tables, letterhead and footer drawn
// straight onto a printer page. Positions given by callers are in 1/114 inch; positions read
// back (GetY, GetPageSize, GetMargins, GetCharSize) are device units. Page starts and ends
// reach the owning dialog as WM_QS_PRINTPAGE.
#pragma once

#include "QS_Mail.h"
#include "platform/print/PrintDevice.h"
#include "platform/shell/WinTypes.h"

#include <QHash>
#include <QList>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class MessageTarget;
class QObject;
class QPrinter;

class QS_Stampa
{
public:
    QS_Stampa();
    ~QS_Stampa();
    QS_Stampa(const QS_Stampa&) = delete;
    QS_Stampa& operator=(const QS_Stampa&) = delete;

    // The dialog that receives the page messages (the first MessageTarget up from it).
    void SetParentWindow(QObject* parent);
    void SetParentWindow(MessageTarget* target);
    // Test seam: the next SelectPrinter opens this device instead of a printer.
    void SetPrintDevice(std::unique_ptr<PrintDevice> device);

    // Printer and PDF output.
    int SelectPrinter(const QString& printerName = QString(), int copies = 1);
    static QString GetDefaultPrinterName();
    void RestorePdfCreator();

    // Document and page cycle.
    int StartPrint();
    int SetMargins(int top, int bottom, int left, int right);
    void SetLineSpacing(int n);
    void SetFooterHeight(int h);
    void EnablePageCallback(int unused = 0);
    int StartPage();
    int NewPage();
    void EndPage();
    void EndPrint();

    // Fonts.
    int AddFont(const QString& face, int size, int largeSize, BOOL underline = FALSE, BOOL italic = FALSE);
    void SelectFont(int font);
    void SetFontFace(int font, int variant);
    int GetCurrentFont() const { return m_nCurFont; }
    QSize GetCharSize();
    // Extent of a text in the current font, device units.
    QSize GetTextSize(const QString& text) { return Extent(text); }
    COLORREF SetTextColor(COLORREF colour);
    int SetFontRotation(int font, int degrees);

    // Text and drawing.
    // Every text of a page goes through PrintText: word by word in its box, from x (1/114 inch;
    // -1 with flag 2: the current x) to the right margin less the right indent (1/114 inch), on
    // as many lines as it needs, a line feed starting a new one and a word wider than the box
    // cut where it stops fitting. Each line may break the page. Returns the height the lines
    // took (device units), -1 after an error message. Flags: 1 centred, 2 at x, 4 right-aligned,
    // 8 stay on the last line.
    int PrintText(int font, const QString& text, int flags = 0, int x = 0, int indent = 0);
    bool Print(int font, const QString& text, int flags = 0, int x = 0, int indent = 0);
    // The lines PrintText would print, for a caller that keeps a block on one page; with
    // maxLines above 0 at most that many, the last ending with "…" when the text goes on.
    QStringList TextLines(int font, const QString& text, int flags = 0, int x = 0, int indent = 0, int maxLines = 0);
    // The height PrintText would take for the text (device units), drawing nothing.
    int TextHeight(int font, const QString& text, int flags = 0, int x = 0, int indent = 0);
    // The right indent (1/114 inch) that ends a box at xRight (1/114 inch from the left margin),
    // for texts that stand beside another.
    int IndentAt(int xRight) const;
    // Two texts side by side from the same height, each on as many lines as it needs: `left` at
    // x in a box that ends short of xRight, `right` at xRight (1/114 inch); the page goes on
    // below the longer of the two.
    void PrintBeside(int font, const QString& left, int x, const QString& right, int xRight);
    // A text of several lines in a column; flag 8 returns to the starting height.
    void PrintMultiLine(int font, const QString& text, int flags = 0, int x = 0, int indent = 0);
    bool NewLines(int font, unsigned n);
    void DrawHLine(int penStyle, int x, int n, int advance, COLORREF colour);
    void PrintCheckBox(int x, bool checked, const QString& text, int flags = 0);
    // size in 1/114 inch; an empty size takes the bitmap's own pixels as that unit.
    int PrintBitmap(int resourceId, int placement, const QSize& size = QSize(), int xOffset = 0);

    // Positions and measures (device units).
    QSize GetPageSize() const { return m_szPage; }
    QMargins GetMargins() const
    {
        return QMargins(m_nMarginLeft, m_nMarginTop, m_nMarginRight, m_nMarginBottom);
    }
    int GetY() const { return m_nY; }
    void SetY(int y) { m_nY = y; }
    int GetX() const { return m_nX; }
    int GetLinesLeft();
    int GetPageNumber() const { return m_nPage; }

    // Tables. What a column holds decides how its cells break, in every print alike: a text
    // breaks at its line feeds and blanks, a code only inside itself; a word or code wider than
    // its column breaks after a "-", "/", "." or "_" where one falls in the line, and at the
    // last character that fits only where none does. A figure never breaks: the figure columns
    // take from the text columns the width their widest figure of the document needs, and a
    // figure wider even then is drawn smaller in its cell. A row that would not end above the
    // foot starts on the next page when this page already holds a row of its table and the row
    // fits under the next page's head; otherwise it starts here and goes on, page after page,
    // where each one ends. A code's pieces stay on one page: a row that fits under the next
    // page's head and whose codes would not end above the foot starts there; a row taller than
    // that starts where the last row ended, its codes going on with it.
    enum class ColumnKind
    {
        Text,
        Code,
        Figure
    };
    // Widths in 1/114 inch; aligns 1 centre, 2 left, 4 right; kinds Text where not given.
    int SetTableColumns(int n, const int* widths, const int* aligns, const ColumnKind* kinds = nullptr);
    void SetTableAlign(int placement);
    // A box of a page's foot or head has the lines its window keeps for it: the rows from here on
    // take at most n lines each, the last ending with "…" when a cell goes on (0, as
    // SetTableColumns sets it: every line a cell needs).
    void SetTableRowLines(int n);
    // Gives the figure columns of the table just declared the width the figures of `rows`
    // (cells in the font `font`) need, for the rest of the document: a print calls it before its
    // first page with every row it will print, so that every page's columns are alike.
    void FitTableFigures(int font, const QList<QStringList>& rows);
    bool AddTableRecord(int font, const QString& row, int flags = 0, int x = 0);
    // The same row given cell by cell: a cell's text prints whole, a '|' in it included.
    bool AddTableRecord(int font, const QStringList& cells, int flags = 0, int x = 0);
    // Every row in turn, each in the font's plain face: a page's header drawn between two rows
    // may have left another face selected.
    void AddTableRecords(int font, const QList<QStringList>& rows, int flags = 0, int x = 0);
    // For tests: every table cell drawn, with its column's kind and the lines it took.
    struct DrawnCell
    {
        ColumnKind kind = ColumnKind::Text;
        QString text;
        QStringList lines;
        int page = 0;
        bool smaller = false; // drawn in a smaller font to fit its column
    };
    QList<DrawnCell>* m_pDrawnCells = nullptr;
    // True when a text of this page could not be drawn inside it (the engine has said which).
    bool DrawnOutside() const { return m_bOutside; }
    // The one word of a print about a text outside its page: shown at the first time the print
    // meets one, never again until the next StartPrint, so that a long text or every page of a
    // document does not bring up a box each.
    void WarnOnce(const QString& text);

    // Letterhead and page footer.
    bool PrintLetterhead();
    void PrintFooter();
    void PrintCreditLine();

    // Output mode, set by the windows around their print routine.
    BYTE m_bAnteprima = 0;
    BYTE m_bPdf = 0;
    QString m_strNomePdf;
    QString m_strStampante;
    int m_nPosKube = 0;
    // The mail request of a window that mails what it prints (the PDF of m_strNomePdf).
    QS_Mail m_Mail;

    // Standard fonts made by StartPrint.
    int m_nFontTNR6 = -1;
    int m_nFontTNR8 = -1;
    int m_nFontTNR10 = -1;
    int m_nFontTNR12 = -1;
    int m_nFontCooper = -1;
    int m_nFontTNR8B = -1;
    int m_nFontArial8 = -1;
    int m_nFontTNR4 = -1;
    COLORREF m_crBlu = 0xFF0000;

private:
    static constexpr int kMaxFonts = 10;
    static constexpr int kMaxColumns = 20;
    static constexpr int kBesideGap = 10; // 1/114 inch between two texts side by side

    struct TableSettings
    {
        int count = 0;
        int widths[kMaxColumns] = {};
        int aligns[kMaxColumns] = {};
        ColumnKind kinds[kMaxColumns] = {};
        int padding = 10;
        int hGrid = 1;
        int vGrid = 1;
        int penWidth = 0;
        int placement = 1;
        int rowLines = 0; // most lines of a row, 0 for no limit
        // The columns as declared (device units) and kinds: the key under which the figure
        // columns' widths found for the document are kept.
        QList<int> declared;
    };
    // A line of a broken text and its width (device units).
    struct TextLine
    {
        QString text;
        int width = 0;
    };
    struct Pen
    {
        int style = PS_SOLID;
        int width = 0;
        COLORREF colour = 0;
    };

    int ConvX(int v) const;
    int ConvY(int v) const;
    QSize Extent(const QString& text);
    void SetPen(const Pen& pen);
    LRESULT SendPage(int page, int start);
    void Message(const QString& text);
    int OpenPdfPrinterSettings();
    std::unique_ptr<PrintDevice> CreatePrinterByName(const QString& name, int copies);
    int BoxWidth(int flags, int x, int indent, int* pFull);
    // The lines of a text: a paragraph that fits stays as it is, a longer one breaks at blanks
    // (lines narrower than limit) and a word wider than the line is cut where it stops fitting,
    // or with `atSeparators` after the last "-", "/", "." or "_" that fits. With maxLines above
    // 0 no more lines than that, the last one ending with "…" when the text goes on. The time
    // taken follows the length of the text (of the lines taken, with maxLines), whatever its
    // words: a candidate line is measured, never the rest of a paragraph.
    QList<TextLine> BreakLines(const QString& text, int fits, int limit, bool atSeparators = false,
                               int maxLines = 0);
    // The width of a text as far as it matters against `bound`: exact up to it, else the width
    // of a start that already passes it.
    int WidthWithin(QStringView text, int bound);
    QStringList BreakText(const QString& text, int fits, int limit, int maxLines = 0);
    // The lines of a table cell in column i: its line feeds kept, broken as the column's kind
    // says; an empty cell is one empty line.
    QList<TextLine> CellLines(const QString& text, int column, int maxLines = 0);
    // A page's head and foot (a page message, the letterhead, the footer) have their place on
    // the page: the page does not break under them, and a text or a row there takes no more
    // than the lines of `lineHeight` every `step` that end above where the place ends (at least
    // one), cut with "…". 0 outside them: a text goes on over the pages it needs.
    int FixedPlaceLines(int lineHeight, int step, int tail = 0);
    bool InFixedPlace() const { return m_bNoBreak || m_nInPageCallback > 0; }
    // The height PrintFooter takes below its y with every line of the advertising text it prints
    // above its rule (fewer where the page ends sooner), and those lines.
    int FooterNeed();
    QStringList FooterUpperLines() const;
    // Widens figure column i to `need` (device units) from the text columns, as far as they give.
    void WidenFigureColumn(int column, int need);
    // Draws a figure too wide for its column in the largest size of its font that fits.
    void DrawSmaller(int font, int x, int y, int width, int align, const QString& text);
    void BreakPageInTable(int font);
    // Where a table's row would start on the next page, under its head: as on the last page the
    // document began (a first page's head is seldom shorter than the next ones').
    int NextPageTop() const;
    void DeleteFonts();

    QObject* m_pParent = nullptr;
    MessageTarget* m_pTarget = nullptr;
    std::unique_ptr<PrintDevice> m_pTestDevice;

    int m_nPage = 0;
    int m_nY = 0;
    int m_nX = 0;
    std::unique_ptr<PrintDevice> m_pDC;
    QString m_strSavedFilename;
    QString m_strSavedDirectory;
    QString m_strSavedUseAutosave;
    QString m_strSavedStartStandard;
    bool m_bPdfChanged = false;
    bool m_bInPageEnd = false;
    int m_nFontCount = 0;
    int m_nCopies = 1;
    QSize m_szPage;
    PrintFont m_fonts[kMaxFonts][4];
    int m_nMarginLeft = 0;
    int m_nMarginTop = 0;
    int m_nMarginRight = 0;
    int m_nMarginBottom = 0;
    int m_nVariant[kMaxFonts];
    bool m_bPageCallback = false;
    int m_nLineSpacing = 0;
    std::unique_ptr<QPrinter> m_pDialogPrinter;
    bool m_bNoBreak = false;
    int m_nCurFont = -1;
    TableSettings m_table;
    // Widths of figure columns found for the document, by table declaration.
    QHash<QList<int>, QList<int>> m_fittedWidths;
    // Rows of the table (by declaration) printed on this page outside the page's head and foot.
    QList<int> m_pageTable;
    int m_nPageTableRows = 0;
    // Where the last page begun went on under its head (-1: none yet).
    int m_nTopAfterHead = -1;
    int m_nInPageCallback = 0;
    bool m_bOutside = false;
    bool m_bWarned = false;
    bool m_bInFooter = false;
    int m_nFooterHeight = 0;
    Pen m_pen;
    COLORREF m_crText = 0;
    int m_nPicIndent = 0;
    int m_nPicBottom = 0;
};
