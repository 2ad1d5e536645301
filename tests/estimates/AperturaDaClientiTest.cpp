// The client archive opens the estimate and the sales-invoice archives on its current client.
#include "clients/ClientiFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "estimates/DlgArchivioPreventivi.h"
#include "sales_invoices/DlgArchivioFattureVen.h"

#include <QAbstractButton>

TEST_F(ClientiTest, PreventiviEFattureApronoGliArchiviSulClienteCorrente)
{
    // A second client is in the archive, so that opening on some fixed client instead of the
    // current one could show up in the names compared below.
    cliente(QStringLiteral("BIANCHI SPA"));
    const QString idRossi = cliente(QStringLiteral("ROSSI SRL"));
    DlgArchivioClienti dlg;
    dlg.m_strTitolo = QStringLiteral("Archivio Clienti");
    dlg.InitDialog();
    ASSERT_TRUE(dlg.FireTimer(1));
    QS_ListCtrl* l = dlg.Lista();
    // The row is looked up by the id in column 0, because the test takes no order of the list for
    // granted.
    for (int i = 0; i < l->GetItemCount(); ++i)
        if (l->GetItemText(i, 0) == idRossi) l->m_nCurItem = i;

    QStringList aperti;
    // Each script notes the presets the archive was opened with and cancels it at once.
    desk->onModal<DlgArchivioPreventivi>([&](DlgArchivioPreventivi& d) {
        aperti << QStringLiteral("Preventivi|") + d.m_strCliente;
        return IDCANCEL;
    });
    desk->onModal<DlgArchivioFattureVen>([&](DlgArchivioFattureVen& d) {
        // The two filters are joined with nothing between them, so the expected text ending in
        // "ROSSI SRL|" proves that both are empty.
        aperti << QStringLiteral("Fatture|") + d.m_strIDCliente + QLatin1Char('|') + d.m_strCliente +
                      QLatin1Char('|') + d.m_strFiltroCantiere + d.m_strFiltroArticolo;
        return IDCANCEL;
    });
    for (int id : {int(DlgArchivioClienti::IDC_PREVENTIVI), int(DlgArchivioClienti::IDC_FATTURE)})
        qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id))->click();
    EXPECT_EQ(aperti, (QStringList{QStringLiteral("Preventivi|ROSSI SRL"),
                                   QStringLiteral("Fatture|%1|ROSSI SRL|").arg(idRossi)}));
}
