// The real print device: QPainter on a QPrinter, either a printer of the system (CUPS) or
// a PDF file. A PDF may be opened in the desktop's viewer once the document ends.
#pragma once

#include "PrintDevice.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <memory>

class QPrinter;

class PainterDevice : public PrintDevice
{
public:
    explicit PainterDevice(std::unique_ptr<QPrinter> printer);
    ~PainterDevice() override;

    // A PDF file on A4 at 600 dpi; with openWhenDone the finished file opens in the viewer.
    // The file is written under a temporary name and takes its own only once complete, so a
    // failed output leaves neither a partial file nor an older one replaced.
    static std::unique_ptr<PainterDevice> openPdf(const QString& path, bool openWhenDone);
    // A printer of the system by name; nullptr when there is none of that name.
    static std::unique_ptr<PainterDevice> openPrinter(const QString& name, int copies);
    // The name of the system's default printer, empty when there is none.
    static QString defaultPrinterName();
    // The installed font that stands in for a face the documents name.
    static QStringList fontFamilies(const QString& face);

    QPrinter* printer() const { return m_printer.get(); }

    int dpiX() const override;
    int dpiY() const override;
    QSize printableSize() const override;
    QPoint printableOffset() const override;

    bool startDoc(const QString& name) override;
    int startPage() override;
    void endPage() override;
    void endDoc() override;
    QString failure() const override { return m_failure; }
    void selectFont(const PrintFont& font) override;
    QSize textExtent(const QString& text) override;
    void setTextColor(COLORREF colour) override;
    void textOut(int x, int y, const QString& text) override;
    void setPen(int style, int width, COLORREF colour) override;
    void line(int x1, int y1, int x2, int y2) override;
    void rectangle(const QRect& rect) override;
    void setClip(const QRect& rect) override;
    void stretchImage(const QRect& target, const QImage& image) override;

private:
    struct ResolvedFont
    {
        QFont font;
        QFontMetrics metrics;
        int escapement;
    };

    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    QString m_pdfPath;     // the PDF's own name; empty for a printer
    QString m_pdfTemp;     // where it is written until complete
    QString m_failure;
    bool m_openWhenDone = false;
    bool m_started = false;
    int m_pagesEnded = 0;
    QHash<QString, ResolvedFont*> m_fonts;
    ResolvedFont* m_font = nullptr;
    QColor m_textColour = Qt::black;
    QPen m_pen;
};
