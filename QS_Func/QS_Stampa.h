// The program's print engine: documents of text lines, tables, letterhead and footer drawn
// straight onto a printer page. Positions given by callers are in 1/114 inch; positions read
// back (GetY, GetPageSize, GetMargins, GetCharSize) are device units. Page starts and ends
// reach the owning dialog as WM_QS_PRINTPAGE.
#pragma once

#include "QS_Mail.h"
#include "platform/print/PrintDevice.h"
#include "platform/shell/WinTypes.h"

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
    // The lines PrintText would print, for a caller that keeps a block on one page.
    QStringList TextLines(int font, const QString& text, int flags = 0, int x = 0, int indent = 0);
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

    // Tables. A cell's text breaks inside its column (at its line feeds, at blanks, and inside a
    // word wider than the column), each line aligned by itself; a row that would not end above
    // the foot starts on the next page, unless it is longer than a whole page.
    int SetTableColumns(int n, const int* widths, const int* aligns);
    void SetTableAlign(int placement);
    bool AddTableRecord(int font, const QString& row, int flags = 0, int x = 0);
    // The same row given cell by cell: a cell's text prints whole, a '|' in it included.
    bool AddTableRecord(int font, const QStringList& cells, int flags = 0, int x = 0);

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
        int padding = 10;
        int hGrid = 1;
        int vGrid = 1;
        int penWidth = 0;
        int placement = 1;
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
    // (lines narrower than limit) and a word wider than the line is cut.
    QStringList BreakText(const QString& text, int fits, int limit);
    // The lines of a table cell in a column `width` wide (device units): its line feeds kept,
    // broken at blanks, a word wider than the column broken inside it; an empty cell is one
    // empty line.
    QStringList CellLines(const QString& text, int width);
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
    TableSettings m_tableSaved;
    int m_nAligns[kMaxColumns] = {};
    int m_nFooterHeight = 0;
    Pen m_pen;
    COLORREF m_crText = 0;
    int m_nPicIndent = 0;
    int m_nPicBottom = 0;
};
