/*
 * Appends an Op to ops for each document, page and drawing call, and answers measurements by plain
 * arithmetic on the font height. Selecting a font, colour or pen records nothing: the value is
 * stored, and make() copies it into the operations that follow. No order of calls is enforced.
 */
#include "RecordingDevice.h"

RecordingDevice::RecordingDevice(int dpi, QSize printable, QPoint offset)
    : m_dpi(dpi), m_size(printable), m_offset(offset)
{
}

// The colour set here is the text's; line and rectangle replace it with the pen's.
RecordingDevice::Op RecordingDevice::make(Kind kind) const
{
    Op op;
    op.kind = kind;
    op.page = pages;
    op.font = m_font;
    op.colour = m_textColour;
    op.penStyle = m_penStyle;
    op.penWidth = m_penWidth;
    return op;
}

bool RecordingDevice::startDoc(const QString& name)
{
    Op op = make(Kind::StartDoc);
    op.text = name;
    ops << op;
    return true;
}

int RecordingDevice::startPage()
{
    // Counted before recording, so the first StartPage carries page 1 and anything earlier page 0.
    ++pages;
    ops << make(Kind::StartPage);
    return 1;
}

void RecordingDevice::endPage()
{
    ops << make(Kind::EndPage);
}

void RecordingDevice::endDoc()
{
    ops << make(Kind::EndDoc);
}

void RecordingDevice::selectFont(const PrintFont& font)
{
    m_font = font;
}

int RecordingDevice::lineHeight(const PrintFont& font)
{
    return qMax(1, qAbs(font.height));
}

int RecordingDevice::charWidth(const PrintFont& font)
{
    // Integer half of the line height, at least 1: heights -40 and 41 both give 20.
    return qMax(1, lineHeight(font) / 2);
}

QSize RecordingDevice::textExtent(const QString& text)
{
    // textOut measures too, so a text of 5 characters measured and then drawn adds 10.
    measured += text.size();
    return QSize(int(text.size()) * charWidth(m_font), lineHeight(m_font));
}

void RecordingDevice::setTextColor(COLORREF colour)
{
    m_textColour = colour;
}

void RecordingDevice::textOut(int x, int y, const QString& text)
{
    Op op = make(Kind::Text);
    // The extent is unrotated, whatever the font's escapement.
    op.rect = QRect(QPoint(x, y), textExtent(text));
    op.text = text;
    ops << op;
}

void RecordingDevice::setPen(int style, int width, COLORREF colour)
{
    m_penStyle = style;
    m_penWidth = width;
    m_penColour = colour;
}

void RecordingDevice::line(int x1, int y1, int x2, int y2)
{
    Op op = make(Kind::Line);
    // Read the ends from the corners, not the size: x from 10 to 110 gives a QRect width of 101.
    op.rect = QRect(QPoint(x1, y1), QPoint(x2, y2));
    op.colour = m_penColour;
    ops << op;
}

void RecordingDevice::rectangle(const QRect& rect)
{
    Op op = make(Kind::Rectangle);
    op.rect = rect;
    op.colour = m_penColour;
    ops << op;
}

void RecordingDevice::setClip(const QRect& rect)
{
    Op op = make(Kind::Clip);
    // Removing the clip is recorded as well, with a null rectangle.
    op.rect = rect;
    ops << op;
}

void RecordingDevice::stretchImage(const QRect& target, const QImage& image)
{
    Op op = make(Kind::Image);
    op.rect = target;
    // Only the image's size is kept, as text such as "200x80".
    op.text = QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
    ops << op;
}

QList<RecordingDevice::Op> RecordingDevice::texts() const
{
    QList<Op> out;
    for (const Op& op : ops)
        if (op.kind == Kind::Text) out << op;
    return out;
}

// The pointer leads into ops and may dangle once another call is recorded; texts() returns copies
// instead.
const RecordingDevice::Op* RecordingDevice::findText(const QString& text) const
{
    for (const Op& op : ops)
        if (op.kind == Kind::Text && op.text == text) return &op;
    return nullptr;
}
