// Each message dialog as it opens: it fits a 1280x800 screen, and with ZELMOR_SHOTS_DIR set
// its picture is written there (run under xvfb-run with QT_QPA_PLATFORM=xcb to look at it).
#include "ScriptedDesktop.h"
#include "forms/DlgMesage.h"
#include "forms/DlgMesageConf.h"
#include "forms/DlgModifica.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The dialog's type selects the handler, so one function serves all the dialogs here. The caller
// sets the texts and the form first, since the size is taken while the dialog is open inside
// DoModal.
template <class D> void shoot(D& dlg, const QString& name)
{
    ScriptedDesktop desk;
    desk.onModal<D>([&](D& d) {
        // Fits the dialog to its contents before measuring, so that a long message counts in full.
        d.adjustSize();
        const QSize size = d.frameGeometry().size();
        EXPECT_LE(size.width(), 1280) << name.toStdString();
        EXPECT_LE(size.height(), 800) << name.toStdString();
        // The upper bounds would also let through a dialog shrunk to almost nothing; this one does
        // not.
        EXPECT_GE(size.width(), 300) << name.toStdString();
        const QString dir = qEnvironmentVariable("ZELMOR_SHOTS_DIR");
        // With the variable unset the string is empty, and the test only measures.
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            d.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
        return IDCANCEL;
    });
    dlg.DoModal();
}

} // namespace

// Both forms of the two message dialogs are shown, then the editor. The names become file names,
// so they must differ or one picture would replace another.
TEST(Screens, MessageDialogsFitTheScreen)
{
    {
        DlgMesage dlg;
        dlg.m_strMessaggio = QStringLiteral("Sei sicuro di voler eliminare il cliente\nROSSI MARIO?");
        shoot(dlg, QStringLiteral("DlgMesage"));
    }
    {
        DlgMesage dlg;
        dlg.m_nTipo = 1;
        // Several lines with tabs, as a notice that lists documents needs more room than a short
        // question.
        dlg.m_strMessaggio =
            QStringLiteral("Impossibile eliminare il cliente, è usato da:\n\tPreventivo N° 12 - Del: "
                           "03/02/2024;\n\tFattura N° 7 - Del: 10/03/2024;\n");
        shoot(dlg, QStringLiteral("DlgMesage_avviso"));
    }
    {
        DlgMesageConf dlg;
        dlg.m_strMessaggio = QStringLiteral("Attenzione modifiche aportate!");
        shoot(dlg, QStringLiteral("DlgMesageConf"));
    }
    {
        DlgMesageConf dlg;
        dlg.m_nTipo = 1;
        dlg.m_strMessaggio =
            QStringLiteral("**********************************\n Sei sicuro di voler uscire dal \n   "
                           "programma?\n**********************************");
        shoot(dlg, QStringLiteral("DlgMesageConf_uscita"));
    }
    {
        DlgModifica dlg;
        dlg.m_strTitolo = QStringLiteral("Archivio FATTUREV -> Modifica Descrizione -> 12/2024");
        dlg.m_strTesto =
            QStringLiteral("Fornitura e posa di pavimento in gres porcellanato\r\nformato 60x60, "
                           "compresi collanti e stuccature.");
        shoot(dlg, QStringLiteral("DlgModifica"));
    }
}
