// The client archive's buttons that open another folder's window, in a program where no folder
// above registered its windows: nothing opens, the log names each missing opener, and the
// archive goes on. (A debug build stops on the first, as a start-up that forgot one should.)
#include "ClientiFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "forms/Aperture.h"
#include "support/LogRaccolto.h"

#include <QAbstractButton>

TEST_F(ClientiTest, UnaFinestraNonRegistrataNonSiApreEIlLogLaNomina)
{
    cliente(QStringLiteral("BIANCHI SPA"));
    DlgArchivioClienti dlg;
    dlg.m_strTitolo = QStringLiteral("Archivio Clienti");
    dlg.InitDialog();
    ASSERT_TRUE(dlg.FireTimer(1));
    dlg.Lista()->m_nCurItem = 0;
    const struct
    {
        int id;
        Aperture::PerCliente Aperture::*voce;
        const char* apertura;
    } bottoni[] = {
        {DlgArchivioClienti::IDC_CANTIERI, &Aperture::cantieriDelCliente, "cantieriDelCliente"},
        {DlgArchivioClienti::IDC_PREVENTIVI, &Aperture::preventiviDelCliente, "preventiviDelCliente"},
        {DlgArchivioClienti::IDC_FATTURE, &Aperture::fattureDelCliente, "fattureDelCliente"},
        {DlgArchivioClienti::IDC_NOTE_ACC, &Aperture::noteAccreditoDelCliente, "noteAccreditoDelCliente"},
        {DlgArchivioClienti::IDC_CERTIF, &Aperture::certificatiDelCliente, "certificatiDelCliente"},
        {DlgArchivioClienti::IDC_PAGAMENTI, &Aperture::pagamentiDelCliente, "pagamentiDelCliente"}};
#ifndef QT_NO_DEBUG
    EXPECT_DEATH(qobject_cast<QAbstractButton*>(dlg.GetDlgItem(bottoni[0].id))->click(), bottoni[0].apertura);
#else
    LogRaccolto raccolto;
    QStringList& log = raccolto.righe;
    for (const auto& b : bottoni) {
        SCOPED_TRACE(b.apertura);
        ASSERT_FALSE((TabellaAperture().*b.voce).Registrata());
        log.clear();
        qobject_cast<QAbstractButton*>(dlg.GetDlgItem(b.id))->click();
        const QStringList mancanti = log.filter(QStringLiteral("tabella delle aperture"));
        ASSERT_EQ(mancanti.size(), 1) << qPrintable(log.join(QLatin1Char('|')));
        EXPECT_TRUE(mancanti[0].endsWith(QLatin1String(b.apertura))) << qPrintable(mancanti[0]);
    }
    EXPECT_TRUE(desk->modals.empty());
    EXPECT_TRUE(desk->boxes.empty());
    // The archive is still there, on its row.
    EXPECT_EQ(dlg.Lista()->m_nCurItem, 0);
    EXPECT_FALSE(dlg.IsEnded());
#endif
}
