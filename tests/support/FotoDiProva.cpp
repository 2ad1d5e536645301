/*
 * Paints a corner-to-corner gradient with centred white bold text in memory, then saves it as a
 * JPEG.
 */
#include "FotoDiProva.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

void Immagine(const QString& path, QColor a, QColor b, const QString& testo)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QImage img(640, 480, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 640, 480);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(img.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(48);
    f.setBold(true);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, testo);
    // The painter has to let go of the image before it is saved, so that all drawing is finished.
    p.end();
    img.save(path, "JPG");
}
