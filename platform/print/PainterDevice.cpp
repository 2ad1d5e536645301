/*
 * Draws the print engine's pages with a QPainter on a QPrinter that the device owns. The first
 * startPage after startDoc begins the painter, later ones ask the printer for a new page, and
 * endDoc ends the painter and, for a PDF, moves the finished temporary file to its own name. Font,
 * text colour and pen are kept in the device and applied at each drawing call. Drawing calls do
 * nothing while the painter is inactive.
 */
#include "PainterDevice.h"

#include "platform/shell/Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QColor toColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The key must cover each field of PrintFont, because the cached entry holds the font, its metrics
// and its escapement.
QString fontKey(const PrintFont& f)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(f.face)
        .arg(f.height)
        .arg(f.weight)
        .arg(int(f.italic))
        .arg(int(f.underline))
        .arg(f.escapement);
}

} // namespace

// m_pdfPath stays empty here, which marks a printer; openPdf fills it in afterwards.
PainterDevice::PainterDevice(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}

// The painter ends first, so that the output is closed before its temporary file is removed.
PainterDevice::~PainterDevice()
{
    if (m_painter.isActive()) m_painter.end();
    if (!m_pdfTemp.isEmpty()) QFile::remove(m_pdfTemp); // a document never ended
    qDeleteAll(m_fonts);
}

namespace {

// A PDF written to its end: not empty, closed by its end-of-file marker.
bool PdfCompleto(const QString& path)
{
    QFile f(path);
    // The size check also keeps the seek below from going before the start of the file.
    if (!f.open(QIODevice::ReadOnly) || f.size() < 64) return false;
    f.seek(f.size() - 32);
    // The marker may be followed by a line end, so it is looked for anywhere in the last 32 bytes.
    return f.read(32).contains("%%EOF");
}

} // namespace

std::unique_ptr<PainterDevice> PainterDevice::openPdf(const QString& path, bool openWhenDone)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Set explicitly, since the temporary name ends in .tmp and Qt picks PDF by itself only for a
    // .pdf name.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(600);
    // A4 with the few millimetres a printer cannot reach, so pages look as on paper.
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(4, 4, 4, 4),
                                       QPageLayout::Millimeter));
    const QFileInfo fi(path);
    // Same folder as the target, so the final rename stays on one file system: /a/x.pdf is written
    // as /a/.x.pdf.tmp.
    const QString temp = fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".tmp");
    printer->setOutputFileName(temp);
    auto device = std::make_unique<PainterDevice>(std::move(printer));
    device->m_pdfPath = fi.absoluteFilePath();
    device->m_pdfTemp = temp;
    device->m_openWhenDone = openWhenDone;
    return device;
}

std::unique_ptr<PainterDevice> PainterDevice::openPrinter(const QString& name, int copies)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Zero or negative counts print one copy.
    printer->setCopyCount(qMax(1, copies));
    // The layouts place their rows in device units: one resolution for printers and PDF.
    printer->setResolution(600);
    return std::make_unique<PainterDevice>(std::move(printer));
}

QString PainterDevice::defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

// The families are in order of preference, for QFont::setFamilies; a face not listed here is
// passed on under its own name.
QStringList PainterDevice::fontFamilies(const QString& face)
{
    // Metric-compatible stand-ins, so text wraps where the documents were laid out for.
    if (face.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman"),
                QStringLiteral("Nimbus Roman"), QStringLiteral("DejaVu Serif")};
    if (face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                QStringLiteral("DejaVu Sans")};
    if (face.compare(QLatin1String("Cooper Black"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("Cooper Black"), QStringLiteral("URW Bookman"), QStringLiteral("DejaVu Serif"),
                QStringLiteral("Liberation Serif")};
    return {face};
}

int PainterDevice::dpiX() const
{
    return m_printer->logicalDpiX();
}

int PainterDevice::dpiY() const
{
    return m_printer->logicalDpiY();
}

QSize PainterDevice::printableSize() const
{
    return QSize(m_printer->width(), m_printer->height());
}

QPoint PainterDevice::printableOffset() const
{
    // The paint rectangle is measured from the paper's corner: a 4 mm margin at 600 dpi gives
    // about 94 pixels.
    const QRect paint = m_printer->pageLayout().paintRectPixels(m_printer->resolution());
    return paint.topLeft();
}

// Nothing is opened yet, so an output that cannot be written shows up in startPage or endDoc.
bool PainterDevice::startDoc(const QString& name)
{
    m_printer->setDocName(name);
    m_started = false;
    m_pagesEnded = 0;
    return true;
}

int PainterDevice::startPage()
{
    if (!m_started) {
        // The painter opens the first page itself.
        if (!m_painter.begin(m_printer.get())) {
            // Only a PDF leaves a message for failure(); a printer that cannot begin is told by
            // the -1 alone.
            if (!m_pdfPath.isEmpty()) {
                QFile::remove(m_pdfTemp);
                m_failure = QStringLiteral("ATTENZIONE! \n\nImpossibile scrivere il file PDF:\n%1")
                                .arg(QDir::toNativeSeparators(m_pdfPath));
            }
            return -1;
        }
        m_started = true;
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        return 1;
    }
    // Without an ended page the drawing goes on with the page begin() opened.
    if (m_pagesEnded > 0 && !m_printer->newPage()) return -1;
    return 1;
}

void PainterDevice::endPage()
{
    // Only counted: the sheet changes at the next startPage, so no blank page follows the last
    // one.
    ++m_pagesEnded;
}

void PainterDevice::endDoc()
{
    // A document whose painter never began has nothing to close or move.
    if (!m_painter.isActive()) return;
    const bool ended = m_painter.end();
    m_started = false;
    // For a PDF the tests below run in order: the older file is removed only after the new one has
    // proved complete, and must go first because QFile::rename does not replace an existing file.
    if (m_pdfPath.isEmpty()) return;
    // A full or read-only disk shows only here: the engine writes the file as it closes it.
    if (!ended || !PdfCompleto(m_pdfTemp) ||
        (QFileInfo::exists(m_pdfPath) && !QFile::remove(m_pdfPath)) || !QFile::rename(m_pdfTemp, m_pdfPath)) {
        QFile::remove(m_pdfTemp);
        m_pdfTemp.clear();
        m_failure = QStringLiteral("ATTENZIONE! \n\nImpossibile scrivere il file PDF:\n%1")
                        .arg(QDir::toNativeSeparators(m_pdfPath));
        return;
    }
    // The temporary name no longer exists; cleared, it leaves the destructor nothing to remove.
    m_pdfTemp.clear();
    if (m_openWhenDone) shell::openWrittenFile(m_pdfPath);
}

// Resolves each distinct font once. Entries live on the heap and belong to m_fonts, so m_font
// stays valid as the hash grows.
void PainterDevice::selectFont(const PrintFont& f)
{
    const QString key = fontKey(f);
    ResolvedFont* r = m_fonts.value(key);
    if (!r) {
        QFont font;
        font.setFamilies(fontFamilies(f.face));
        // Both signs of the height give the same pixel size, and 0 becomes 1 because Qt refuses
        // sizes below 1.
        font.setPixelSize(qMax(1, qAbs(f.height)));
        const bool cooper = f.face.compare(QLatin1String("Cooper Black"), Qt::CaseInsensitive) == 0;
        // Cooper Black has only its heavy weight.
        font.setWeight(cooper || f.weight >= 600 ? QFont::Bold : QFont::Normal);
        font.setItalic(f.italic);
        font.setUnderline(f.underline);
        font.setKerning(false);
        font.setStyleStrategy(QFont::PreferOutline);
        // Metrics are taken for the printer, so measured widths are in the same pixels the text is
        // drawn in.
        r = new ResolvedFont{font, QFontMetrics(font, m_printer.get()), f.escapement};
        m_fonts.insert(key, r);
    }
    m_font = r;
}

QSize PainterDevice::textExtent(const QString& text)
{
    // With no font selected the size is invalid, -1 by -1.
    if (!m_font) return QSize();
    return QSize(m_font->metrics.horizontalAdvance(text), m_font->metrics.height());
}

void PainterDevice::setTextColor(COLORREF colour)
{
    m_textColour = toColor(colour);
}

void PainterDevice::textOut(int x, int y, const QString& text)
{
    if (!m_painter.isActive() || !m_font) return;
    m_painter.setFont(m_font->font);
    m_painter.setPen(m_textColour);
    if (m_font->escapement == 0) {
        // drawText wants the baseline while y is the top: with y = 100 and an ascent of 37 the
        // baseline is 137.
        m_painter.drawText(x, y + m_font->metrics.ascent(), text);
    } else {
        m_painter.save();
        m_painter.translate(x, y);
        // Escapement is counter-clockwise in tenths of a degree and Qt turns clockwise: 900
        // becomes -90 degrees.
        m_painter.rotate(-m_font->escapement / 10.0);
        m_painter.drawText(0, m_font->metrics.ascent(), text);
        m_painter.restore();
    }
}

void PainterDevice::setPen(int style, int width, COLORREF colour)
{
    QPen pen(toColor(colour));
    pen.setWidth(qMax(0, width));
    switch (style) {
    case PS_DASH:
        pen.setStyle(Qt::DashLine);
        break;
    case PS_DOT:
        pen.setStyle(Qt::DotLine);
        break;
    case PS_DASHDOT:
        pen.setStyle(Qt::DashDotLine);
        break;
    case PS_DASHDOTDOT:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    case PS_NULL:
        pen.setStyle(Qt::NoPen);
        break;
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    // Qt's default square cap would lengthen each line by half its width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    m_pen = pen;
}

void PainterDevice::line(int x1, int y1, int x2, int y2)
{
    if (!m_painter.isActive()) return;
    m_painter.setPen(m_pen);
    m_painter.drawLine(x1, y1, x2, y2);
}

void PainterDevice::rectangle(const QRect& rect)
{
    if (!m_painter.isActive()) return;
    // Set again each time, since textOut leaves the painter's pen in the text colour.
    m_painter.setPen(m_pen);
    m_painter.setBrush(Qt::NoBrush);
    // Qt's outline runs one pixel beyond the given width: x = 10 and width 100 must end at 109,
    // hence the -1.
    m_painter.drawRect(rect.x(), rect.y(), rect.width() - 1, rect.height() - 1);
}

// Before the first startPage the call is lost, not kept for later as fonts and pens are.
void PainterDevice::setClip(const QRect& rect)
{
    if (!m_painter.isActive()) return;
    if (rect.isNull())
        m_painter.setClipping(false);
    else
        m_painter.setClipRect(rect);
}

void PainterDevice::stretchImage(const QRect& target, const QImage& image)
{
    // The image is stretched to fill the target, whatever its proportions.
    if (m_painter.isActive()) m_painter.drawImage(target, image);
}
