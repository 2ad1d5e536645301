// Pictures of the main window and of the configuration window, saved to /tmp/shots for a look,
// with the colours the eye checks first.
#include "MainWindowFixture.h"

#include "main/DlgArchivi.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "clients_suppliers/DlgArchivioFornitori.h"
#include "main/DlgConfig.h"

#include <QApplication>
#include <QImage>
#include <QProgressBar>
#include <QScreen>
#include <QTest>

namespace {

// Opens real dialogs one after another and checks their size, the place of some controls and a few
// painted colours. Both tests first call installa and make prog() the current folder, then build
// each dialog in a scope of its own, so one window is destroyed before the next opens. The first
// test passes its windows through salva and samples pixels from one returned image; the second
// runs three windows through one shared lambda that measures, fits, shows and checks them.
class SchermateTest : public MainWindowTest
{
protected:
    // Renders the widget itself, without the window frame, and returns the same image that goes to
    // disk, so pixel checks and the saved picture agree.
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
        // The image uses the dialog's coordinates, so the band's centre is mapped out of its own;
        // this matches image pixels at a device pixel ratio of 1.
        const QPoint centro = banda->mapTo(&dlg, QPoint(banda->width() / 2, banda->height() / 2));
        EXPECT_EQ(img.pixelColor(centro), QColor(176, 236, 240));
        // The title's gradient starts blue on the left.
        QWidget* titolo = dlg.GetDlgItem(1001);
        // One pixel in from the left and on the second row from the bottom: a title 30 high is
        // sampled at y = 28.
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

TEST_F(SchermateTest, LeFinestreStannoNelloSchermo)
{
    // Every window fits 1024x768 with its frame, and opens inside the screen's available area.
    // Under a real display (ZELMOR_SHOTS=name) the whole screen is saved to /tmp/shots too.
    installa(QStringLiteral("zlmrz.i"));
    QDir::setCurrent(prog());
    // Room left for the frame: 1016 by 734.
    const QSize piccolo(1024 - 8, 768 - 34);
    auto controlla = [&](CDialog& dlg, const char* nome, std::initializer_list<int> bottoni) {
        SCOPED_TRACE(nome);
        dlg.InitDialog();
        // Takes the larger value in each direction: a hint of 900x600 with a set minimum of
        // 1000x500 gives 1000x600.
        const QSize minimo = dlg.minimumSizeHint().expandedTo(dlg.minimumSize());
        EXPECT_LE(minimo.width(), piccolo.width());
        EXPECT_LE(minimo.height(), piccolo.height());
        dlg.FitToScreen();
        dlg.show();
        QApplication::processEvents();
        const QRect schermo = dlg.screen()->availableGeometry();
        EXPECT_TRUE(schermo.contains(dlg.geometry())) << dlg.geometry().width() << "x" << dlg.geometry().height();
        for (int id : bottoni) {
            QWidget* w = dlg.GetDlgItem(id);
            // A missing control ends only this lambda call, picture included; the test goes on
            // with the next window.
            ASSERT_NE(w, nullptr) << id;
            EXPECT_TRUE(dlg.rect().contains(QRect(w->mapTo(&dlg, QPoint(0, 0)), w->size()))) << id;
        }
        if (qEnvironmentVariableIsSet("ZELMOR_SHOTS")) {
            QDir().mkpath(QStringLiteral("/tmp/shots"));
            // Gives the display time to paint before the screen is grabbed.
            QTest::qWait(300);
            dlg.screen()->grabWindow(0).save(QStringLiteral("/tmp/shots/") + qEnvironmentVariable("ZELMOR_SHOTS") +
                                             QLatin1Char('-') + QString::fromLatin1(nome) + QStringLiteral(".png"));
        }
    };
    {
        DlgArchivi dlg;
        controlla(dlg, "principale", {IDCANCEL, 1163, 1016});
    }
    {
        DlgArchivioClienti dlg;
        dlg.m_strTitolo = QStringLiteral("Archivio Clienti");
        controlla(dlg, "clienti", {IDCANCEL, 1042, 1044, 1019, 1032, 1049});
    }
    {
        DlgArchivioFornitori dlg;
        dlg.m_strTitolo = QStringLiteral("Archivio Fornitori");
        controlla(dlg, "fornitori", {IDCANCEL, 1042, 1044, 1019, 1032, 1065});
    }
}
