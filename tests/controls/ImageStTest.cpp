/*
 * Checks how a photo is fitted into its box, first as pure geometry through PlaceImage and then by
 * grabbing the painted pixels of a real widget. The painting case saves its own photo to a
 * temporary folder, so it needs no stored image.
 */
#include "ControlsTestSupport.h"
#include "QS_Func/QS_ImageSt.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ImageSt, PlacementKeepsTheAspectAndCentres)
{
    struct Case
    {
        QSize box, photo;
        QRectF drawn;
    };
    // The photo is scaled by the tighter side and centred, with fractions dropped. For 400x300 in
    // 200x100 the height limits: the width is 400*100/300 = 133, and the left edge is (200-133)/2
    // = 33.
    const Case cases[] = {
        {{200, 100}, {400, 300}, QRectF(33, 0, 133, 100)}, // landscape box, fits by height
        {{100, 200}, {300, 400}, QRectF(0, 33, 100, 133)}, // portrait box, fits by width
        {{100, 100}, {400, 300}, QRectF(0, 12, 100, 75)},  // square box, wide photo
        {{100, 100}, {300, 400}, QRectF(12, 0, 75, 100)},  // square box, tall photo
        {{200, 100}, {1000, 100}, QRectF(0, 40, 200, 20)}, // landscape box, very wide photo
        {{100, 200}, {100, 1000}, QRectF(40, 0, 20, 200)}, // portrait box, very tall photo
    };
    for (const Case& c : cases)
        EXPECT_EQ(QS_ImageSt::PlaceImage(QRect(QPoint(0, 0), c.box), c.photo), c.drawn)
            << c.box.width() << "x" << c.box.height() << " " << c.photo.width() << "x" << c.photo.height();
}

TEST(ImageSt, DrawsThePhotoScaledOnItsBackgroundAndNothingForAMissingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("foto.jpg"));
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(QColor(200, 0, 0));
    ASSERT_TRUE(photo.save(path, "JPG"));

    QWidget dlg;
    dlg.setAutoFillBackground(true);
    QPalette pal = dlg.palette();
    // White differs from the control's own background, so a white pixel later means the control
    // painted nothing there.
    pal.setColor(QPalette::Window, Qt::white);
    dlg.setPalette(pal);
    QS_ImageSt box(&dlg);
    box.setGeometry(0, 0, 200, 100);
    dlg.resize(200, 100);
    EXPECT_EQ(box.Init(), 1);
    box.SetImage(path);
    EXPECT_EQ(box.GetImagePath(), path);

    const QImage shot = dlg.grab().toImage();
    SaveShot(dlg, QStringLiteral("image"));
    const QColor bg(236, 233, 216);
    // Same sizes as the first placement case: the photo covers x from 33 to about 166, so 10 and
    // 190 fall in the bands and 100 inside it.
    EXPECT_EQ(shot.pixelColor(10, 50), bg);  // left band
    EXPECT_EQ(shot.pixelColor(190, 50), bg); // right band
    const QColor inside = shot.pixelColor(100, 50);
    // Limits instead of an exact colour, since JPEG compression may shift the red slightly.
    EXPECT_GT(inside.red(), 180);
    EXPECT_LT(inside.green(), 40);

    box.SetImage(dir.filePath(QStringLiteral("manca.jpg")));
    EXPECT_EQ(dlg.grab().toImage().pixelColor(100, 50), QColor(Qt::white));

    // Loads the good photo again, so that the white pixel below comes from ClearImage and not from
    // the missing file.
    box.SetImage(path);
    box.ClearImage();
    box.update();
    EXPECT_EQ(dlg.grab().toImage().pixelColor(100, 50), QColor(Qt::white));
}
