// The drawing surface of the print engine: a printer page in device units (pixels of the
// printer), with the few operations the engine needs. Two kinds: QPainter on a QPrinter for
// real output, and a recording device with fixed metrics for tests.
#pragma once

#include "platform/shell/WinTypes.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// Pen styles of the engine's rules and boxes.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

// A font as the engine describes it: a negative height is the character height in device
// units (a positive one the cell height), the escapement is in tenths of a degree,
// counter-clockwise.
struct PrintFont
{
    QString face;
    int height = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    int escapement = 0;

    bool operator==(const PrintFont&) const = default;
};

class PrintDevice
{
public:
    virtual ~PrintDevice();

    // Resolution in dots per inch along each axis (LOGPIXELSX, LOGPIXELSY).
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    // Printable width and height (HORZRES, VERTRES) and the printable area's offset from the
    // paper's corner (PHYSICALOFFSETX/Y).
    virtual QSize printableSize() const = 0;
    virtual QPoint printableOffset() const = 0;
    virtual bool canRotateText() const { return true; }
    virtual bool canStretchImages() const { return true; }

    virtual bool startDoc(const QString& name) = 0;
    // > 0 on success, like the printer's own StartPage.
    virtual int startPage() = 0;
    virtual void endPage() = 0;
    virtual void endDoc() = 0;
    // What went wrong with the output (a file that could not be written); empty when nothing.
    virtual QString failure() const { return QString(); }

    virtual void selectFont(const PrintFont& font) = 0;
    // Extent of a text in the selected font; the height is the font's line height.
    virtual QSize textExtent(const QString& text) = 0;
    virtual void setTextColor(COLORREF colour) = 0;
    // Draws a text with its top at y (rotated by the font's escapement about (x, y)).
    virtual void textOut(int x, int y, const QString& text) = 0;

    // Width 0 is the thinnest line the device draws.
    virtual void setPen(int style, int width, COLORREF colour) = 0;
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    virtual void rectangle(const QRect& rect) = 0;

    // A null rectangle removes the clip.
    virtual void setClip(const QRect& rect) = 0;
    virtual void stretchImage(const QRect& target, const QImage& image) = 0;
};
