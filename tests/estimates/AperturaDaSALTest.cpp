// The progress statement window opens the real estimate and invoice editors with the site's
// presets: the site's estimate (confirmed first) or a new confirmed one, and a new invoice.
#include "sites/SALFixture.h"

#include "estimates/DlgPreventivo.h"
#include "sales_invoices/DlgFatturaVen.h"

#include <QAbstractButton>

namespace {

// What an editor was opened with, in one line.
template <class D> QString Presets(const D& d)
{
    return QStringList{d.m_strTitolo,    d.m_strID,       d.m_strIDCarica,   d.m_strCliente,
                       d.m_strIDCliente, d.m_strCantiere, d.m_strIDCantiere, QString::number(d.m_bDaSAL)}
        .join(QLatin1Char('|'));
}

} // namespace

TEST_F(SALTest, PreventivoOpensTheSiteEstimateConfirmedFirstOrANewConfirmedOne)
{
    DlgSAL dlg;
    apri(dlg);
    dlg.show();
    QStringList aperti;
    QList<int> confermati;
    // A stored estimate is loaded by the time the script runs: its own client and site show.
    desk->onModal<DlgPreventivo>([&](DlgPreventivo& p) {
        aperti << (p.m_strID.isEmpty()
                       ? Presets(p)
                       : QStringList{p.m_strTitolo, p.m_strID, p.m_strIDCarica, QString::number(p.m_bDaSAL)}
                             .join(QLatin1Char('|')));
        confermati << p.m_bConfermato;
        return IDCANCEL;
    });
    auto* bottone = qobject_cast<QAbstractButton*>(dlg.GetDlgItem(DlgSAL::IDC_PREVENTIVO));
    ASSERT_TRUE(bottone);

    // No estimate: a new one on the site's client and site, confirmed.
    bottone->click();
    // An unconfirmed estimate of the site, then a confirmed one: the confirmed one wins.
    lineaPreventivo(false);
    const QString nonConf = text(QStringLiteral("SELECT TOP 1 ID FROM PREVENTIVI ORDER BY ID DESC"));
    bottone->click();
    lineaPreventivo(true);
    const QString conf = text(QStringLiteral("SELECT TOP 1 ID FROM PREVENTIVI ORDER BY ID DESC"));
    bottone->click();

    ASSERT_EQ(aperti.size(), 3);
    EXPECT_EQ(aperti[0],
              QStringLiteral("-> Nuovo (SAL) |||Rossi Mario|%1|Villa Bianchi|12|1").arg(m_idCliente));
    EXPECT_EQ(confermati[0], 1);
    EXPECT_EQ(aperti[1], QStringLiteral("-> Modifica (SAL)|%1|%1|1").arg(nonConf));
    EXPECT_EQ(aperti[2], QStringLiteral("-> Modifica (SAL)|%1|%1|1").arg(conf));
    EXPECT_EQ(confermati[1], 0) << "an existing estimate keeps its own confirmation";

    // Editing an estimate line of the list opens its estimate from the progress statement too.
    dlg.CaricaSAL();
    const QString linea = text(QStringLiteral("SELECT ID FROM PREVENTIVIEL WHERE IDPREV = ") + conf);
    dlg.ListaSAL()->m_nCurItem = rigaDi(dlg, linea, true);
    dlg.OnBnClickedModifica();
    ASSERT_EQ(aperti.size(), 4);
    EXPECT_EQ(aperti[3], QStringLiteral("SAL -> Preventivo -> Modifica |%1|%1|1").arg(conf));
}

TEST_F(SALTest, NuovaFatturaOpensANewInvoiceOfTheSiteAndRefreshesPayments)
{
    DlgSAL dlg;
    apri(dlg);
    dlg.show();
    QString aperta;
    desk->onModal<DlgFatturaVen>([&](DlgFatturaVen& f) {
        aperta = Presets(f);
        // Saved by the editor: the payments list shows the new invoice once it closes.
        exec(QStringLiteral(
                 "INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT) VALUES (%1, "
                 "#2009/03/03#, '9/2009', 100, 22, 122, 12)")
                 .arg(m_idCliente));
        return IDOK;
    });
    ASSERT_EQ(dlg.ListaPagamenti()->GetItemCount(), 0);
    qobject_cast<QAbstractButton*>(dlg.GetDlgItem(DlgSAL::IDC_NUOVA_FATTURA))->click();
    EXPECT_EQ(aperta, QStringLiteral("-> Nuova (SAL) |||Rossi Mario|%1|Villa Bianchi|12|1").arg(m_idCliente));
    EXPECT_EQ(dlg.ListaPagamenti()->GetItemCount(), 1);
}
