// The supplier archive opens the purchase archives on its current supplier.
#include "suppliers/FornitoriFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "clients_suppliers/DlgArchivioFornitori.h"
#include "purchases/DlgArchivioDdtAcquisti.h"
#include "purchases/DlgArchivioFattureAcqSer.h"
#include "purchases/DlgArchivioFattureAcquisto.h"

TEST_F(FornitoriTest, BottoniAcquistiPassanoIlFornitoreCorrente)
{
    const QString id = fornitore(QStringLiteral("CEMENTI SPA"));
    DlgArchivioFornitori dlg;
    dlg.m_strTitolo = QStringLiteral("Archivio Fornitori");
    dlg.InitDialog();
    ASSERT_TRUE(dlg.FireTimer(1));
    QS_ListCtrl* l = dlg.Lista();
    for (int r = 0; r < l->GetItemCount(); ++r)
        if (l->GetItemText(r, DlgArchivioFornitori::ColId) == id) l->SelectItem(r, FALSE);
    ASSERT_EQ(l->GetItemText(l->m_nCurItem, DlgArchivioFornitori::ColId), id);
    QStringList visti;
    // The generic parameter lets one lambda serve the three archive classes, which all carry these
    // two members. It notes what the archive was given and cancels it.
    auto ricorda = [&visti](auto& d) {
        visti << d.m_strIDFornitore + QLatin1Char('|') + d.m_strFornitore;
        return IDCANCEL;
    };
    desk->onModal<DlgArchivioFattureAcquisto>(ricorda, true);
    desk->onModal<DlgArchivioFattureAcqSer>(ricorda, true);
    desk->onModal<DlgArchivioDdtAcquisti>(ricorda, true);
    // Each command must open its archive before OnCommand returns, leaving one entry in visti. The
    // three entries are equal, so the check proves that every archive gets the id and name of the
    // selected row, not which button opens which archive.
    for (int nID : {1214, 1216, 1215})
        dlg.OnCommand(nID, BN_CLICKED);
    const QString atteso = id + QStringLiteral("|CEMENTI SPA");
    EXPECT_EQ(visti, (QStringList{atteso, atteso, atteso}));
}
