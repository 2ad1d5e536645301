/*
 * Paints the one known bitmap in code on its first request and hands out that same image
 * afterwards; other ids give a null image.
 */
#include "QS_StampaBitmap.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The firm's mark: a blue house with its door, drawn once.
QImage MakeLogo()
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(0, 0, 255);
    p.setPen(QPen(blue, 10));
    p.setBrush(Qt::NoBrush);
    // The 10-pixel pen straddles the edge, so the frame covers 3 to 197 and stays inside the
    // 200-pixel image.
    p.drawRoundedRect(QRectF(8, 8, 184, 184), 24, 24);
    QPainterPath roof;
    roof.moveTo(30, 100);
    roof.lineTo(100, 36);
    roof.lineTo(170, 100);
    roof.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPath(roof);
    p.drawRect(QRectF(50, 100, 100, 68));
    p.setBrush(Qt::white);
    // Ends at 168 (122 + 46), level with the wall's foot (100 + 68).
    p.drawRect(QRectF(88, 122, 26, 46));
    return image;
}

} // namespace

QImage QS_StampaBitmap(int resourceId)
{
    if (resourceId == 256) {
        static const QImage logo = MakeLogo();
        return logo;
    }
    return QImage();
}
