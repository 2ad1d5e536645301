#include "QS_ImageSt.h"

#include <QImageReader>
#include <QPainter>

namespace {
const QColor kBackground(236, 233, 216);

// A photo is read by its content: a GIF kept under a ".jpg" name shows as well.
QImage Leggi(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}
} // namespace

QS_ImageSt::QS_ImageSt(QWidget* parent) : QWidget(parent) {}

int QS_ImageSt::Init()
{
    m_image = m_strPath.isEmpty() ? QImage() : Leggi(m_strPath);
    return 1;
}

void QS_ImageSt::SetImage(const QString& path)
{
    m_strPath = path;
    m_image = Leggi(path); // null when missing or undecodable: draws nothing
    update();
}

void QS_ImageSt::ClearImage()
{
    m_image = QImage();
}

QRectF QS_ImageSt::PlaceImage(const QRect& box, const QSize& picture)
{
    const int x = box.x(), y = box.y(), W = box.width(), H = box.height();
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0) return QRectF();
    // Whole pixels throughout, as the offsets are halved in integers.
    const auto fullHeight = [&] {
        const int fw = int(qint64(H) * w / h);
        return QRectF(x + (W - fw) / 2, y, fw, H);
    };
    const auto fullWidth = [&] {
        const int fh = int(qint64(W) * h / w);
        return QRectF(x, y + (H - fh) / 2, W, fh);
    };
    if (H < W) return qint64(H) * w / h <= W ? fullHeight() : fullWidth();
    if (H > W) return qint64(W) * h / w <= H ? fullWidth() : fullHeight();
    return w > h ? fullWidth() : fullHeight();
}

void QS_ImageSt::paintEvent(QPaintEvent*)
{
    if (m_image.isNull()) return;
    QPainter p(this);
    p.fillRect(rect(), kBackground);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(PlaceImage(rect(), m_image.size()), m_image, QRectF(m_image.rect()));
}
