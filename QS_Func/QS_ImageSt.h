// Picture box: one photo scaled to fit the box with its aspect ratio kept, centred on a plain
// background.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

class QS_ImageSt : public QWidget
{
    Q_OBJECT

public:
    explicit QS_ImageSt(QWidget* parent = nullptr);

    // Loads the picture of the last given path; 1 (the control always has its window here).
    int Init();
    // Shows the file (a missing or unreadable file shows nothing) and repaints.
    void SetImage(const QString& path);
    QString GetImagePath() const { return m_strPath; }
    // No picture from the next repaint on.
    void ClearImage();

    // Where a picture of that size is drawn in a box: fitted, aspect kept, centred.
    static QRectF PlaceImage(const QRect& box, const QSize& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_strPath;
    QImage m_image;
};
