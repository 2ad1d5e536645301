#include "QS_Stampa.h"

#include "QS_RegString.h"
#include "QS_StampaBitmap.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/print/PainterDevice.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QPrinter>

namespace {

const QString kPdfKey = QStringLiteral("Software\\PDFCreator\\Program\\");
const QString kMissing = QStringLiteral("qs_error");
const QString kPdfPrinter = QStringLiteral("PdfCreator");

// 64-bit product, quotient rounded to the nearest integer (halves away from zero).
int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    const long long p = static_cast<long long>(a) * b;
    long long q = p / c;
    const long long rem = p % c;
    if (2 * (rem < 0 ? -rem : rem) >= (c < 0 ? -c : c)) q += ((p < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(q);
}

QString ReadPdfValue(const QString& name)
{
    QS_RegString value(kPdfKey + name, kMissing);
    return value;
}

void WritePdfValue(const QString& name, const QString& text)
{
    QS_RegString value(kPdfKey + name, kMissing);
    value = text;
}

QString PdfFolder()
{
    return shell::programFolder() + QStringLiteral("Pdf");
}

// Long texts already broken into lines in this print, by engine: a page's head and foot print
// the same texts on every page, and breaking them again would cost every page what the first
// one cost. Only the print's own thread prints; StartPrint and the engine's end forget them.
struct TestoSpezzato
{
    QString text;
    int fits = 0, limit = 0, maxLines = 0;
    bool separators = false;
    PrintFont font;
    QList<std::pair<QString, int>> lines;
};
constexpr qsizetype kTestoDaRicordare = 2000; // characters, shorter texts break at once
constexpr int kTestiRicordati = 32;
// Lines of a text or a row of a page's head, at most (a block of four lines prints whole).
constexpr int kHeadLines = 4;
QHash<const void*, QList<TestoSpezzato>>& TestiSpezzati()
{
    static QHash<const void*, QList<TestoSpezzato>> testi;
    return testi;
}

} // namespace

QS_Stampa::QS_Stampa()
{
    for (int& v : m_nVariant)
        v = -1;
}

QS_Stampa::~QS_Stampa()
{
    TestiSpezzati().remove(this);
    DeleteFonts();
    RestorePdfCreator();
}

void QS_Stampa::SetParentWindow(QObject* parent)
{
    m_pParent = parent;
    m_pTarget = nullptr;
}

void QS_Stampa::SetParentWindow(MessageTarget* target)
{
    m_pTarget = target;
    m_pParent = nullptr;
}

void QS_Stampa::SetPrintDevice(std::unique_ptr<PrintDevice> device)
{
    m_pTestDevice = std::move(device);
}

int QS_Stampa::ConvX(int v) const
{
    return m_pDC ? MulDiv(v, m_pDC->dpiX(), 114) : v;
}

int QS_Stampa::ConvY(int v) const
{
    return m_pDC ? MulDiv(v, m_pDC->dpiY(), 114) : v;
}

QSize QS_Stampa::Extent(const QString& text)
{
    return m_pDC ? m_pDC->textExtent(text) : QSize();
}

void QS_Stampa::SetPen(const Pen& pen)
{
    m_pen = pen;
    if (m_pDC) m_pDC->setPen(pen.style, pen.width, pen.colour);
}

LRESULT QS_Stampa::SendPage(int page, int start)
{
    if (start) m_nPageTableRows = 0;
    // What the page's head and foot print is no row of the page's table.
    ++m_nInPageCallback;
    LRESULT r = 0;
    if (m_pTarget)
        r = SendMessage(m_pTarget, WM_QS_PRINTPAGE, WPARAM(page), LPARAM(start));
    else if (m_pParent)
        r = SendMessage(m_pParent, WM_QS_PRINTPAGE, WPARAM(page), LPARAM(start));
    --m_nInPageCallback;
    return r;
}

void QS_Stampa::Message(const QString& text)
{
    AfxMessageBox(text, MB_OK);
}

void QS_Stampa::WarnOnce(const QString& text)
{
    if (m_bWarned) return;
    m_bWarned = true;
    Message(text);
}

int QS_Stampa::FixedPlaceLines(int lineHeight, int step, int tail)
{
    if (!InFixedPlace()) return 0;
    int end = m_szPage.height();
    if (m_bInPageEnd && !m_bInFooter) {
        // The window's foot ends where the page's own footer begins.
        end -= FooterNeed();
    } else if (!m_bInPageEnd && !m_bInFooter) {
        // A page's head keeps half the room above the foot for the page's own lines, and each
        // of its texts a few lines, so that the texts after a long one keep theirs.
        const int footTop = m_szPage.height() - m_nFooterHeight - m_nMarginBottom;
        end = m_nMarginTop + (footTop - m_nMarginTop) / 2;
        const int room = end - m_nY - lineHeight - tail;
        return room < 0 ? 1 : qMin(kHeadLines, 1 + room / qMax(1, step));
    }
    const int room = end - m_nY - lineHeight - tail;
    return room < 0 ? 1 : 1 + room / qMax(1, step);
}

// ---- Printer and PDF output ----

QString QS_Stampa::GetDefaultPrinterName()
{
    return PainterDevice::defaultPrinterName();
}

// Points the PDF printer's four settings at the Pdf folder. The PDF output is part of the
// program: settings never written take their defaults, without a question.
int QS_Stampa::OpenPdfPrinterSettings()
{
    if (ReadPdfValue(QStringLiteral("AutosaveDirectory")) == kMissing) {
        WritePdfValue(QStringLiteral("AutosaveDirectory"), PdfFolder());
        WritePdfValue(QStringLiteral("UseAutosave"), QStringLiteral("0"));
        WritePdfValue(QStringLiteral("AutosaveFilename"), QStringLiteral("Documento"));
        WritePdfValue(QStringLiteral("AutosaveStartStandardProgram"), QStringLiteral("1"));
        if (ReadPdfValue(QStringLiteral("AutosaveDirectory")) == kMissing) return -1;
    }

    if (!m_bPdfChanged) {
        m_strSavedDirectory = ReadPdfValue(QStringLiteral("AutosaveDirectory"));
        m_strSavedUseAutosave = ReadPdfValue(QStringLiteral("UseAutosave"));
        m_strSavedFilename = ReadPdfValue(QStringLiteral("AutosaveFilename"));
        m_strSavedStartStandard = ReadPdfValue(QStringLiteral("AutosaveStartStandardProgram"));
    }
    WritePdfValue(QStringLiteral("AutosaveDirectory"), PdfFolder());
    WritePdfValue(QStringLiteral("UseAutosave"), QStringLiteral("1"));
    if (m_bAnteprima) {
        WritePdfValue(QStringLiteral("AutosaveStartStandardProgram"), QStringLiteral("1"));
        WritePdfValue(QStringLiteral("AutosaveFilename"), QStringLiteral("Anteprima Stampa by Zelmor"));
    } else {
        // Removed first, so that whoever waits for the new file does not find the old one.
        QFile::remove(PdfFolder() + QLatin1Char('/') + m_strNomePdf + QStringLiteral(".pdf"));
        WritePdfValue(QStringLiteral("AutosaveStartStandardProgram"), QStringLiteral("0"));
        WritePdfValue(QStringLiteral("AutosaveFilename"), m_strNomePdf);
    }
    m_bPdfChanged = true;
    return 0;
}

std::unique_ptr<PrintDevice> QS_Stampa::CreatePrinterByName(const QString& name, int copies)
{
    if (name.compare(kPdfPrinter, Qt::CaseInsensitive) == 0) {
        // Our PDF printer writes where its settings say and opens the file when asked to.
        QString folder = ReadPdfValue(QStringLiteral("AutosaveDirectory"));
        QString file = ReadPdfValue(QStringLiteral("AutosaveFilename"));
        if (folder == kMissing || file == kMissing || file.isEmpty()) return nullptr;
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QDir().mkpath(folder);
        const bool open = ReadPdfValue(QStringLiteral("AutosaveStartStandardProgram")) == QLatin1String("1");
        return PainterDevice::openPdf(QDir(folder).filePath(file + QStringLiteral(".pdf")), open);
    }
    return PainterDevice::openPrinter(name, copies);
}

int QS_Stampa::SelectPrinter(const QString& printerName, int copies)
{
    QString name = printerName;
    if (!m_bAnteprima && !m_bPdf) {
        if (!m_strStampante.isEmpty()) name = m_strStampante;
    } else {
        if (OpenPdfPrinterSettings() < 0) return -1;
        name = kPdfPrinter;
    }

    std::unique_ptr<PrintDevice> device;
    if (!name.isEmpty() || m_bAnteprima) {
        device = m_pTestDevice ? std::move(m_pTestDevice) : CreatePrinterByName(name, copies);
        m_pDialogPrinter.reset();
        if (!device) {
            Message(QStringLiteral("ATTENZIONE! \n\nControllare la corretta installazione di PdfCreator."));
            return -1;
        }
        m_nCopies = copies;
    } else {
        // The printer of the dialog stays for the next call after a cancel, with the
        // choices made in it.
        if (!m_pDialogPrinter) m_pDialogPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (m_pTestDevice) {
            device = std::move(m_pTestDevice);
        } else {
            if (!shell::Desktop::instance().choosePrinter(*m_pDialogPrinter, nullptr)) return -1;
            m_pDialogPrinter->setResolution(600); // as the PDF output: the layouts use device units
            m_nCopies = m_pDialogPrinter->copyCount();
            m_strStampante = m_pDialogPrinter->printerName();
            device = std::make_unique<PainterDevice>(std::move(m_pDialogPrinter));
        }
        m_pDialogPrinter.reset();
    }

    m_pDC = std::move(device);
    if (!m_pDC) return -1;
    m_nPosKube = m_strStampante.isEmpty() ? -1 : int(m_strStampante.indexOf(QLatin1String("KUBE")));
    return 0;
}

void QS_Stampa::RestorePdfCreator()
{
    if (!m_bPdfChanged) return;
    // A value the user never had stays as the engine set it.
    const auto restore = [](const QString& name, const QString& saved) {
        if (saved != kMissing) WritePdfValue(name, saved);
    };
    restore(QStringLiteral("AutosaveFilename"), m_strSavedFilename);
    restore(QStringLiteral("AutosaveDirectory"), m_strSavedDirectory);
    restore(QStringLiteral("AutosaveStartStandardProgram"), m_strSavedStartStandard);
    restore(QStringLiteral("UseAutosave"), m_strSavedUseAutosave);
    m_bPdfChanged = false;
}

// ---- Document and page cycle ----

int QS_Stampa::StartPrint()
{
    TestiSpezzati().remove(this);
    m_strStampante.clear();
    m_table.padding = 10;
    m_table.hGrid = 1;
    m_table.vGrid = 1;
    m_table.penWidth = 0;
    m_table.placement = 1;

    m_nFontCount = 0;
    m_nMarginLeft = m_nMarginTop = m_nMarginRight = m_nMarginBottom = 0;
    m_bPageCallback = false;
    m_nPage = 0;
    m_nCurFont = -1;
    m_bNoBreak = false;
    m_nX = m_nY = 0;
    m_fittedWidths.clear();
    m_pageTable.clear();
    m_nPageTableRows = 0;
    m_nTopAfterHead = -1;
    m_bOutside = false;
    m_bWarned = false;
    for (int& v : m_nVariant)
        v = -1;
    for (auto& font : m_fonts)
        for (PrintFont& variant : font)
            variant = PrintFont();

    if (!m_pDC) return 0;
    // The application title is not in the string table: print jobs carry no name.
    m_pDC->startDoc(QString());
    m_szPage = m_pDC->printableSize();
    m_nFooterHeight = 0;

    const QString tnr = QStringLiteral("Times New Roman");
    m_nFontTNR6 = AddFont(tnr, 6, 8, FALSE, FALSE);
    m_nFontTNR8 = AddFont(tnr, 8, 10, FALSE, FALSE);
    m_nFontTNR10 = AddFont(tnr, 10, 12, FALSE, FALSE);
    m_nFontTNR12 = AddFont(tnr, 12, 32, FALSE, FALSE);
    m_nFontCooper = AddFont(QStringLiteral("Cooper Black"), 10, 12, FALSE, FALSE);
    m_nFontTNR8B = AddFont(tnr, 8, 10, FALSE, FALSE);
    m_nFontArial8 = AddFont(QStringLiteral("Arial"), 8, 10, FALSE, FALSE);
    m_nFontTNR4 = AddFont(tnr, 4, 8, FALSE, FALSE);
    m_crBlu = 0xFF0000;
    return 0;
}

int QS_Stampa::SetMargins(int top, int bottom, int left, int right)
{
    if (top != -1) m_nMarginTop = ConvY(top);
    if (bottom != -1) m_nMarginBottom = ConvY(bottom);
    if (left != -1) m_nMarginLeft = ConvX(left);
    if (right != -1) m_nMarginRight = ConvX(right);
    m_nY = m_nMarginTop;
    m_nX = m_nMarginLeft;
    return 0;
}

void QS_Stampa::SetLineSpacing(int n)
{
    m_nLineSpacing = n;
}

void QS_Stampa::SetFooterHeight(int h)
{
    m_nFooterHeight = h;
}

void QS_Stampa::EnablePageCallback(int)
{
    m_bPageCallback = true;
}

int QS_Stampa::StartPage()
{
    AddFont(QStringLiteral("Times New Roman"), 2, 4, FALSE, FALSE);
    if (!m_pDC || m_pDC->startPage() <= 0) return -1;
    m_bOutside = false;
    m_nY = m_nMarginTop;
    m_nX = m_nMarginLeft;
    m_table.padding = ConvX(m_table.padding);
    if (m_nPage == 0) {
        m_nPage = 1;
        if (m_bPageCallback) {
            m_nY = m_nMarginTop;
            if (SendPage(1, 1) == 0) return -1;
        }
        m_nTopAfterHead = m_nY;
    }
    return 0;
}

int QS_Stampa::NewPage()
{
    if (!m_pDC) return 0;
    if (m_bPageCallback) {
        m_bInPageEnd = true;
        SendPage(m_nPage, 0);
        m_bInPageEnd = false;
    }
    m_pDC->endPage();
    m_pDC->startPage();
    ++m_nPage;
    m_nPageTableRows = 0;
    m_bOutside = false;
    m_nY = m_nMarginTop;
    const int r = m_bPageCallback ? int(SendPage(m_nPage, 1)) : 0;
    m_nTopAfterHead = m_nY;
    return r;
}

void QS_Stampa::EndPage()
{
    m_bNoBreak = true;
    if (m_bPageCallback) {
        m_bInPageEnd = true;
        SendPage(m_nPage, 0);
        m_bInPageEnd = false;
    }
    m_bNoBreak = false;
    if (m_pDC) m_pDC->endPage();
}

void QS_Stampa::EndPrint()
{
    if (m_pDC) {
        m_pDC->endDoc();
        // One box for an output that could not be written, whichever step found it.
        if (!m_pDC->failure().isEmpty()) Message(m_pDC->failure());
    }
    m_pDC.reset();
    m_pDialogPrinter.reset();
    DeleteFonts();
}

void QS_Stampa::DeleteFonts()
{
    for (auto& font : m_fonts)
        for (PrintFont& variant : font)
            variant = PrintFont();
    m_nFontCount = 0;
}

// ---- Fonts ----

int QS_Stampa::AddFont(const QString& face, int size, int largeSize, BOOL underline, BOOL italic)
{
    if (m_nFontCount >= kMaxFonts) return -1;
    const int dpiY = m_pDC ? m_pDC->dpiY() : 72;
    const int index = m_nFontCount;
    for (int v = 0; v < 4; ++v) {
        PrintFont& f = m_fonts[index][v];
        f.face = face;
        f.height = -MulDiv(v < 2 ? size : largeSize, dpiY, 72);
        f.weight = (v % 2) ? FW_BOLD : FW_NORMAL;
        f.italic = italic;
        f.underline = underline;
        f.escapement = 0;
    }
    m_nVariant[index] = 0;
    ++m_nFontCount;
    SelectFont(index);
    return index;
}

void QS_Stampa::SelectFont(int font)
{
    if (font < 0 || font >= m_nFontCount || m_nVariant[font] < 0) return;
    m_nCurFont = font;
    if (m_pDC) m_pDC->selectFont(m_fonts[font][m_nVariant[font]]);
}

void QS_Stampa::SetFontFace(int font, int variant)
{
    if (font < 0) {
        Message(
            QStringLiteral("Attenzione: QS_Stampa::SetFontFace contiene un font NULL.\n La stampa non avra "
                           "caratteri particolari"));
        font = 0;
    }
    if (font >= m_nFontCount || variant < 0 || variant > 3) return;
    m_nVariant[font] = variant;
    SelectFont(font);
}

QSize QS_Stampa::GetCharSize()
{
    return Extent(QStringLiteral("A"));
}

COLORREF QS_Stampa::SetTextColor(COLORREF colour)
{
    const COLORREF previous = m_crText;
    m_crText = colour;
    if (m_pDC) m_pDC->setTextColor(colour);
    return previous;
}

int QS_Stampa::SetFontRotation(int font, int degrees)
{
    if (!m_pDC || !m_pDC->canRotateText() || font < 0 || font >= m_nFontCount) return -1;
    const int previous = m_fonts[font][2].escapement;
    for (int v = 0; v < 3; ++v)
        m_fonts[font][v].escapement = degrees * 10;
    SelectFont(font);
    return previous;
}

// ---- Text ----

bool QS_Stampa::Print(int font, const QString& text, int flags, int x, int indent)
{
    return PrintText(font, text, flags, x, indent) >= 0;
}

int QS_Stampa::BoxWidth(int flags, int x, int indent, int* pFull)
{
    // Text that goes on after the last one (x -1) has the room from there to the right margin.
    const bool dopo = x == -1 && (flags & 2) && !(flags & (1 | 4)) && m_nX < m_szPage.width() - m_nMarginRight;
    const int W = dopo ? m_szPage.width() - m_nMarginRight - m_nX
                       : m_szPage.width() - m_nMarginLeft - m_nMarginRight - ConvX(x);
    if (pFull) *pFull = W;
    return W - ConvX(indent);
}

int QS_Stampa::WidthWithin(QStringView text, int bound)
{
    // Never more than a few lines' worth at a time: a text of any length costs what the part
    // that reaches the bound costs, in time and in the memory its layout takes.
    qsizetype n = 512;
    while (text.size() > n) {
        const int w = Extent(text.left(n).toString()).width();
        if (w > bound) return w;
        n *= 4;
    }
    return Extent(text.toString()).width();
}

QList<QS_Stampa::TextLine> QS_Stampa::BreakLines(const QString& text, int fits, int limit, bool atSeparators,
                                                 int maxLines)
{
    const auto separator = [](QChar c) {
        return c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('_');
    };
    // The longest start of `word` narrower than the line, at least one character; with
    // atSeparators, up to the last separator inside it where there is one. The search looks no
    // further than the first start that no longer fits, so a word of any length costs what its
    // line costs.
    const auto cut = [&](QStringView word) {
        const qsizetype size = word.size();
        qsizetype hi = 1;
        while (hi < size && Extent(word.left(hi).toString()).width() < limit)
            hi = qMin(size, hi * 2);
        qsizetype lo = qMax<qsizetype>(1, hi / 2);
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (Extent(word.left(mid).toString()).width() < limit) lo = mid;
            else hi = mid - 1;
        }
        if (atSeparators)
            for (qsizetype k = lo; k > 1; --k)
                if (separator(word.at(k - 1))) return k;
        return lo;
    };
    const auto blank = [](QStringView rest) {
        for (const QChar c : rest)
            if (!c.isSpace()) return false;
        return true;
    };

    const auto rest = [&](qsizetype from) { return from < text.size() ? QStringView(text).mid(from) : QStringView(); };

    QList<TextLine> lines;
    const bool remember = text.size() > kTestoDaRicordare && m_pDC && m_nCurFont >= 0 && m_nVariant[m_nCurFont] >= 0;
    const PrintFont font = remember ? m_fonts[m_nCurFont][m_nVariant[m_nCurFont]] : PrintFont();
    if (remember)
        for (const TestoSpezzato& t : TestiSpezzati().value(this))
            if (t.fits == fits && t.limit == limit && t.maxLines == maxLines && t.separators == atSeparators &&
                t.font == font && t.text == text) {
                for (const auto& [s, w] : t.lines)
                    lines << TextLine{s, w};
                return lines;
            }
    const auto full = [&] { return maxLines > 0 && lines.size() >= maxLines; };
    bool more = false; // text left over once maxLines lines are taken
    const qsizetype n = text.size();
    for (qsizetype start = 0; start <= n;) {
        // One paragraph: up to the next line feed, its carriage returns set aside.
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = n;
        if (full()) {
            more = !blank(rest(start));
            break;
        }
        QString paragraph = text.mid(start, end - start);
        paragraph.remove(QLatin1Char('\r'));
        start = end + 1;
        const int pw = WidthWithin(paragraph, fits);
        if (pw <= fits) {
            lines << TextLine{paragraph, pw};
            continue;
        }
        // Word by word: a candidate line is measured, never the rest of the paragraph.
        TextLine line;
        const QStringView words(paragraph);
        qsizetype p = 0;
        const qsizetype pn = words.size();
        while (p < pn && !full()) {
            if (words.at(p) == QLatin1Char(' ')) {
                ++p;
                continue;
            }
            qsizetype e = paragraph.indexOf(QLatin1Char(' '), p);
            if (e < 0) e = pn;
            int ww = WidthWithin(words.mid(p, e - p), limit);
            if (!line.text.isEmpty()) {
                if (ww < limit) {
                    const QString candidate = line.text + QLatin1Char(' ') + words.mid(p, e - p).toString();
                    const int cw = Extent(candidate).width();
                    if (cw < limit) {
                        line = TextLine{candidate, cw};
                        p = e;
                        continue;
                    }
                }
                lines << line;
                line = TextLine();
                if (full()) break;
            }
            // A word wider than the line is cut where it stops fitting.
            while (ww >= limit && e - p > 1 && !full()) {
                const qsizetype k = cut(words.mid(p, e - p));
                const QString piece = paragraph.mid(p, k);
                lines << TextLine{piece, Extent(piece).width()};
                p += k;
                ww = WidthWithin(words.mid(p, e - p), limit);
            }
            if (full()) break;
            line = TextLine{paragraph.mid(p, e - p), ww};
            p = e;
        }
        if (full()) {
            more = !line.text.isEmpty() || !blank(words.mid(p)) || !blank(rest(start));
            break;
        }
        lines << line;
    }
    if (more && !lines.isEmpty()) {
        // The last line shown says that the text goes on: "…" after what still fits with it.
        const QString ellipsis(QChar(0x2026));
        TextLine& last = lines.last();
        QString t = last.text;
        while (!t.isEmpty() && Extent(t + ellipsis).width() >= limit)
            t.chop(1);
        t = t.trimmed() + ellipsis;
        last = TextLine{t, Extent(t).width()};
    }
    if (remember) {
        QList<TestoSpezzato>& testi = TestiSpezzati()[this];
        if (testi.size() >= kTestiRicordati) testi.removeFirst();
        TestoSpezzato t{text, fits, limit, maxLines, atSeparators, font, {}};
        for (const TextLine& l : lines)
            t.lines.append({l.text, l.width});
        testi << t;
    }
    return lines;
}

QStringList QS_Stampa::BreakText(const QString& text, int fits, int limit, int maxLines)
{
    QStringList out;
    for (const TextLine& l : BreakLines(text, fits, limit, false, maxLines))
        out << l.text;
    return out;
}

QStringList QS_Stampa::TextLines(int font, const QString& text, int flags, int x, int indent, int maxLines)
{
    if (!m_pDC) return {};
    SelectFont(font < 0 ? 0 : font);
    const int fits = BoxWidth(flags, x, indent, nullptr);
    const int s = qMax(1, Extent(QStringLiteral(" ")).width());
    return BreakText(text, fits, fits - m_nPicIndent - s, maxLines);
}

int QS_Stampa::TextHeight(int font, const QString& text, int flags, int x, int indent)
{
    const int lines = int(TextLines(font, text, flags, x, indent).size());
    return lines * (Extent(QStringLiteral("A")).height() + ConvY(m_nLineSpacing));
}

int QS_Stampa::PrintText(int font, const QString& text, int flags, int x, int indent)
{
    if (!m_pDC) return -1;
    int W = 0;
    const int fits = BoxWidth(flags, x, indent, &W);
    if (W < 0) {
        WarnOnce(QStringLiteral("Attenzione!! \nScrittura fuori area di disegno: \n\n%1 \n\n DimMaxPage=%2, "
                               "SpazioScrittura=%3")
                    .arg(QString(), QString::number(m_szPage.height()), QString::number(W)));
        return -1;
    }
    if (font == -1) {
        Message(QStringLiteral("Attenzione! \nManca il carattere di stampa: si stampa con il primo."));
        font = 0;
    }
    SelectFont(font);

    const int s = qMax(1, Extent(QStringLiteral(" ")).width());
    if (W / s < 1 && m_nPicBottom == 0 && (text.contains(QLatin1Char('\n')) || WidthWithin(text, fits) > fits)) {
        WarnOnce(QStringLiteral(
                    "Attenzione!! \nLa pagina di disegno non amette neanche un char interro: \n\n%1 \n\n "
                    "DimMaxPage=%2, DimDrawNow=%3\n Cambiare nelle preferenze di stampa la Carta")
                    .arg(QString(), QString::number(m_szPage.height()), QString::number(m_nY)));
        return -1;
    }

    // Every line of a font is as high as its "A": measured once, as each line's width was.
    const int h = Extent(QStringLiteral("A")).height();
    // Every line of the text, however many: a name, an address or a declared standard is
    // never cut short, but where its place on the page is fixed. The continuation lines keep
    // the first line's x.
    const QList<TextLine> lines =
        BreakLines(text, fits, fits - m_nPicIndent - s, false, FixedPlaceLines(h, h + ConvY(m_nLineSpacing)));
    int height = 0;
    int x0 = m_nMarginLeft;
    for (int line = 0; line < lines.size(); ++line) {
        const QString& chunk = lines.at(line).text;
        const int width = lines.at(line).width;
        // A centred line is centred in its box, which the right indent shortens.
        if (flags & 1)
            x0 = fits / 2 + m_nMarginLeft + ConvX(x) - width / 2;
        else if (flags & 4)
            x0 = W + m_nMarginLeft - width;
        else if ((flags & 2) && line == 0)
            x0 = x == -1 ? m_nX : m_nMarginLeft + ConvX(x);
        else if (line == 0)
            x0 = m_nMarginLeft;

        if (!InFixedPlace() && m_nY + h + ConvY(m_nLineSpacing) >
                               m_szPage.height() - m_nFooterHeight - m_nMarginBottom + ConvY(3))
            BreakPageInTable(font);
        if (m_nY > m_szPage.height()) {
            m_bOutside = true;
            WarnOnce(
                QStringLiteral("Attenzione!! \nScrittura fuori area di disegno: \n\n%1 \n\n DimMaxPage=%2, "
                               "DimDrawNow=%3")
                    .arg(chunk, QString::number(m_szPage.height()), QString::number(m_nY)));
            return -1;
        }
        if (!chunk.isEmpty()) {
            m_pDC->textOut(x0, m_nY, chunk);
            m_nX = x0 + width;
        }
        height += h;
        if (!(flags & 8) || line + 1 < lines.size()) {
            m_nY += h + ConvY(m_nLineSpacing);
            height += ConvY(m_nLineSpacing);
        }
        if (m_nPicBottom != 0 && m_nY > m_nPicBottom) {
            m_nPicBottom = 0;
            m_nX -= m_nPicIndent;
        }
    }
    return height;
}

int QS_Stampa::IndentAt(int xRight) const
{
    if (!m_pDC) return 0;
    const int W = m_szPage.width() - m_nMarginLeft - m_nMarginRight;
    return qMax(0, MulDiv(W, 114, m_pDC->dpiX()) - xRight);
}

void QS_Stampa::PrintBeside(int font, const QString& left, int x, const QString& right, int xRight)
{
    const int y0 = m_nY;
    const int page = m_nPage;
    PrintText(font, left, 2, x, IndentAt(xRight - kBesideGap));
    const int yLeft = m_nY;
    // A left block that broke the page leaves the right one to follow it on the new page.
    if (m_nPage == page) m_nY = y0;
    PrintText(font, right, 2, xRight);
    if (m_nPage == page) m_nY = qMax(m_nY, yLeft);
}

void QS_Stampa::PrintMultiLine(int font, const QString& text, int flags, int x, int indent)
{
    const int y0 = m_nY;
    PrintText(font, text, flags, x, indent);
    if (flags & 8) m_nY = y0;
}

bool QS_Stampa::NewLines(int font, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        if (!Print(font, QString(), 2, 0, 0)) return false;
    return true;
}

void QS_Stampa::DrawHLine(int penStyle, int x, int n, int advance, COLORREF colour)
{
    if (!m_pDC) return;
    const Pen previous = m_pen;
    SetPen(Pen{penStyle, 10, colour});
    const int x1 = m_nMarginLeft + ConvX(x);
    const int x2 = n <= 0 ? m_szPage.width() - m_nMarginRight : x1 + n * Extent(QStringLiteral("A")).width();
    m_pDC->line(x1, m_nY, x2, m_nY);
    if (advance == 2) m_nY += ConvY(m_nLineSpacing);
    SetPen(previous);
}

void QS_Stampa::PrintCheckBox(int x, bool checked, const QString& text, int flags)
{
    if (!m_pDC) return;
    const QSize a = Extent(QStringLiteral("A"));
    const int left = x == -1 ? m_nX : m_nMarginLeft + ConvX(x);
    const Pen previous = m_pen;
    SetPen(Pen{PS_SOLID, 0, 0});
    m_pDC->rectangle(QRect(left, m_nY, a.height(), a.height()));
    if (checked) {
        SetPen(Pen{PS_DASH, 0, 0});
        m_pDC->line(left, m_nY, left + a.height(), m_nY + a.height());
        m_pDC->line(left + a.height(), m_nY, left, m_nY + a.height());
    }
    SetPen(previous);
    m_nX = left + a.height() + a.width();
    if (!text.isEmpty()) Print(m_nCurFont, text, flags == 8 ? 2 + 8 : 2, -1, 0);
}

int QS_Stampa::PrintBitmap(int resourceId, int placement, const QSize& size, int xOffset)
{
    if (!m_pDC || !m_pDC->canStretchImages()) return -1;
    const QImage image = QS_StampaBitmap(resourceId);
    if (image.isNull()) return -1;
    const QSize target = size.isValid() ? QSize(ConvX(size.width()), ConvY(size.height()))
                                        : QSize(ConvX(image.width()), ConvY(image.height()));
    int left = m_nMarginLeft;
    if (placement == 1)
        left = m_nMarginLeft + (m_szPage.width() - m_nMarginLeft - m_nMarginRight - target.width()) / 2;
    else if (placement == 4)
        left = m_szPage.width() - m_nMarginRight - target.width();
    left += ConvX(xOffset);
    m_pDC->stretchImage(QRect(QPoint(left, m_nY), target), image);
    m_nPicIndent = target.width();
    m_nPicBottom = m_nY + target.height();
    m_nX = target.width() + image.width();
    return 0;
}

int QS_Stampa::GetLinesLeft()
{
    const int line = Extent(QStringLiteral("AAA")).height() + ConvY(m_nLineSpacing);
    return line > 0 ? (m_szPage.height() - m_nMarginBottom - m_nY) / line : 0;
}
