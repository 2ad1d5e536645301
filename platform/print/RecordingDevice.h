// A print device that draws nothing and records every call, with simple fixed metrics so
// that positions can be checked exactly: a text is as high as its font's character height
// and every character is half that wide.
#pragma once

#include "PrintDevice.h"

#include <QList>

class RecordingDevice : public PrintDevice
{
public:
    enum class Kind
    {
        StartDoc,
        StartPage,
        EndPage,
        EndDoc,
        Text,
        Line,
        Rectangle,
        Clip,
        Image
    };

    struct Op
    {
        Kind kind = Kind::Text;
        int page = 0; // pages started so far when the call came
        QRect rect;   // text: top-left and extent; line: from topLeft to bottomRight corner points
        QString text;
        PrintFont font; // text: the selected font
        COLORREF colour = 0;
        int penStyle = PS_SOLID;
        int penWidth = 0;
    };

    explicit RecordingDevice(int dpi = 600, QSize printable = QSize(4800, 6800),
                             QPoint offset = QPoint(80, 108));

    int dpiX() const override { return m_dpi; }
    int dpiY() const override { return m_dpi; }
    QSize printableSize() const override { return m_size; }
    QPoint printableOffset() const override { return m_offset; }
    bool canRotateText() const override { return m_canRotate; }

    bool startDoc(const QString& name) override;
    int startPage() override;
    void endPage() override;
    void endDoc() override;
    void selectFont(const PrintFont& font) override;
    QSize textExtent(const QString& text) override;
    void setTextColor(COLORREF colour) override;
    void textOut(int x, int y, const QString& text) override;
    void setPen(int style, int width, COLORREF colour) override;
    void line(int x1, int y1, int x2, int y2) override;
    void rectangle(const QRect& rect) override;
    void setClip(const QRect& rect) override;
    void stretchImage(const QRect& target, const QImage& image) override;

    // The metrics the device uses, for tests that work out positions.
    static int charWidth(const PrintFont& font);
    static int lineHeight(const PrintFont& font);

    QList<Op> ops;
    // Characters measured so far: the work of a layout, counted the same on any machine.
    qint64 measured = 0;
    bool m_canRotate = true;
    int pages = 0;

    // Recorded texts only, in order.
    QList<Op> texts() const;
    // The first recorded text equal to `text`, or nullptr.
    const Op* findText(const QString& text) const;

private:
    Op make(Kind kind) const;

    int m_dpi;
    QSize m_size;
    QPoint m_offset;
    PrintFont m_font;
    COLORREF m_textColour = 0;
    int m_penStyle = PS_SOLID;
    int m_penWidth = 0;
    COLORREF m_penColour = 0;
};
