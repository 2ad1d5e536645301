// Pictures of the main window and of the configuration window, saved to /tmp/shots for a look,
// with the colours the eye checks first.
#include "MainWindowFixture.h"

#include "main/DlgArchivi.h"
#include "main/DlgConfig.h"

#include <QImage>

namespace {

class SchermateTest : public MainWindowTest
{
protected:
    static QImage salva(QWidget& w, const QString& nome)
    {
        QDir().mkpath(QStringLiteral("/tmp/shots"));
        const QImage img = w.grab().toImage();
        img.save(QStringLiteral("/tmp/shots/") + nome + QStringLiteral(".png"));
        return img;
    }
};

} // namespace

TEST_F(SchermateTest, FinestraPrincipaleEConfigurazione)
{
    installa(QStringLiteral("zlmrz.i"));
    QDir::setCurrent(prog());
    {
        DlgArchivi dlg;
        dlg.InitDialog();
        dlg.show();
        EXPECT_LE(dlg.width(), 1280);
        EXPECT_LE(dlg.height(), 800);
        const QImage img = salva(dlg, QStringLiteral("DlgArchivi"));
        // The band behind the small buttons, between "Carica" and the help button.
        QWidget* banda = dlg.GetDlgItem(1004);
        const QPoint centro = banda->mapTo(&dlg, QPoint(banda->width() / 2, banda->height() / 2));
        EXPECT_EQ(img.pixelColor(centro), QColor(176, 236, 240));
        // The title's gradient starts blue on the left.
        QWidget* titolo = dlg.GetDlgItem(1001);
        const QColor sinistra = img.pixelColor(titolo->mapTo(&dlg, QPoint(1, titolo->height() - 2)));
        EXPECT_LT(sinistra.red(), 20);
        EXPECT_GT(sinistra.blue(), 200);
    }
    {
        DlgConfig dlg;
        dlg.InitDialog();
        dlg.show();
        dlg.adjustSize();
        EXPECT_LE(dlg.width(), 1280);
        EXPECT_LE(dlg.height(), 800);
        salva(dlg, QStringLiteral("DlgConfig"));
    }
    {
        CDlgProgress dlg;
        dlg.m_strMessaggio = QStringLiteral("Salvataggio dati in corso");
        dlg.InitDialog();
        dlg.show();
        dlg.m_progress->setValue(40);
        salva(dlg, QStringLiteral("CDlgProgress"));
    }
    EXPECT_TRUE(desk->boxes.empty());
}
