// The main window's document archives: estimates, sales invoices and the commission invoices
// behind the button that stays hidden, each opened with no presets.
#include "MainWindowFixture.h"

#include "estimates/DlgArchivioPreventivi.h"
#include "main/DlgArchivi.h"
#include "sales_invoices/DlgArchivioFattureVen.h"
#include "sales_invoices/DlgArchivioFattureVenProv.h"

#include <QAbstractButton>

TEST_F(MainWindowTest, ArchiviDeiDocumentiApertiSenzaPreimpostazioni)
{
    QStringList aperti;
    desk->onModal<DlgArchivioPreventivi>([&](DlgArchivioPreventivi& d) {
        aperti << QStringLiteral("Preventivi|") + d.m_strCliente;
        return IDCANCEL;
    });
    desk->onModal<DlgArchivioFattureVen>([&](DlgArchivioFattureVen& d) {
        aperti << QStringLiteral("Fatture|") + d.m_strIDCliente + d.m_strCliente + d.m_strFiltroCantiere +
                      d.m_strFiltroArticolo;
        return IDCANCEL;
    });
    desk->onModal<DlgArchivioFattureVenProv>([&](DlgArchivioFattureVenProv&) {
        aperti << QStringLiteral("Provvigioni|");
        return IDCANCEL;
    });
    DlgArchivi dlg;
    dlg.InitDialog();
    dlg.show();
    for (int id : {1023, 1021, 1031})
        qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id))->click();
    // Opened with nothing preset, the saved (empty) filters show "  *** NO FILTRO ***".
    aperti.replaceInStrings(ArchivioBase::NO_FILTRO, QString());
    EXPECT_EQ(aperti, (QStringList{QStringLiteral("Preventivi|"), QStringLiteral("Fatture|"),
                                   QStringLiteral("Provvigioni|")}));
    EXPECT_FALSE(dlg.GetDlgItem(1031)->isVisibleTo(&dlg));
}
