// The commission-invoice archive: one fill at opening, any invoice deleted with its lines and
// no stock touched, new rows at the fill's count with their dates as typed.
#include "ArchiviFixture.h"

#include "sales_invoices/DlgArchivioFattureVenProv.h"
#include "sales_invoices/DlgFatturaVenProv.h"

using P = DlgArchivioFattureVenProv;

// Drives the commission-invoice archive through its command handlers, with real rows in FATTUREVP
// and FATTUREVPEL and a scripted invoice editor. Each test stores its invoices before InitDialog,
// since the list is filled there, then calls the commands and compares list, database and recorded
// messages. The row a command acts on is m_nCurItem, which the tests set or check around the
// calls.
class ArchivioFattureVenProvTest : public ArchiviFattureTest
{
};

TEST_F(ArchivioFattureVenProvTest, TabellaVuotaICommandiApronoUnaNuovaFattura)
{
    P dlg;
    dlg.InitDialog();
    EXPECT_EQ(dlg.Lista()->GetItemCount(), 0);
    EXPECT_EQ(dlg.GetDlgItem(P::IDC_TITOLO)->property("text").toString(),
              QStringLiteral("Archivio Fatture Vendita Provigionali"));
    QStringList titoli;
    // Both identities are joined after the bar, so a title ending in "|" proves the editor opened
    // with neither set. Cancelling leaves the list empty for the next command.
    desk->onModal<DlgFatturaVenProv>([&](DlgFatturaVenProv& f) {
        titoli << f.m_strTitolo + "|" + f.m_strID + f.m_strIDCarica;
        return IDCANCEL;
    });
    dlg.OnBnClickedModifica();
    dlg.OnBnClickedDuplica();
    dlg.OnBnClickedElimina();
    const QString nuova =
        QStringLiteral("Archivio FATTURE VENDITA PPROVIGIONALI -> FATTURA VENDITA -> Nuova|");
    EXPECT_EQ(titoli, (QStringList{nuova, nuova, nuova}));
    // Elimina on an empty list asks for no confirmation.
    EXPECT_TRUE(messaggi.isEmpty());
}

TEST_F(ArchivioFattureVenProvTest, OgniFatturaSiEliminaConLeRigheSenzaToccareIlMagazzino)
{
    const QString f1 = fattura(rossi, villa, {2024, 3, 1}, "1", 100, "FATTUREVP");
    // The name is not stored for this table; only the quantity, price, article and site are.
    riga(f1, "Provvigione marzo", 1, "FATTUREVPEL");
    const QString f2 = fattura(bianchi, "0", {2024, 3, 2}, "2", 50, "FATTUREVP");
    riga(f2, "Provvigione aprile", 1, "FATTUREVPEL");
    // An invoice without lines, which must be listed like the others.
    const QString f3 = fattura(rossi, villa, {2024, 3, 3}, "3", 70, "FATTUREVP");
    // No sales line accounts for the 5 unloaded, so a recomputation of the stock from the lines
    // would show up as a changed figure.
    exec(QStringLiteral(
             "INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QSCARICO, QGIACE) VALUES (%1, %2, 10, 5, 5)")
             .arg(villa, articolo));
    P dlg;
    dlg.InitDialog();
    QS_ListCtrl* l = dlg.Lista();
    ASSERT_EQ(colonna(l, P::ColId), (QStringList{f1, f2, f3}));
    EXPECT_EQ(l->GetItemText(0, P::ColCantiere), QStringLiteral("Villa Rossi"));
    EXPECT_EQ(l->GetItemText(1, P::ColCantiere), QStringLiteral("Non presente"));
    EXPECT_EQ(l->GetItemText(0, P::ColData), QStringLiteral("01/03/24"));
    EXPECT_EQ(l->m_nCurItem, 0);

    // Not the newest, and the first row: the new first row becomes current.
    l->m_nCurItem = 0;
    dlg.OnBnClickedElimina();
    EXPECT_EQ(messaggi.value(0),
              QStringLiteral("Sei sicuro di voler cancelare la Fattura VENDITA:\n\n 1 / Rossi Mario"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM FATTUREVP WHERE ID = " + f1), QStringLiteral("0"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM FATTUREVPEL WHERE IDFATTV = " + f1), QStringLiteral("0"));
    // The line left is the one of f2: the delete is limited to the invoice's own lines.
    EXPECT_EQ(text("SELECT COUNT(*) FROM FATTUREVPEL"), QStringLiteral("1"));
    EXPECT_EQ(cell("SELECT QSCARICO FROM MAGAZZINIC"), QVariant(5.0));
    ASSERT_EQ(colonna(l, P::ColId), (QStringList{f2, f3}));
    // The index stays 0 but now means f2, which must be selected as well as current.
    EXPECT_EQ(l->m_nCurItem, 0);
    EXPECT_TRUE(l->IsItemSelected(0));
    EXPECT_EQ(dlg.m_nRighe, 2);

    // A deletion not confirmed leaves the invoice.
    risposta = IDCANCEL;
    // Row 1 is now f3, the last one.
    l->m_nCurItem = 1;
    dlg.OnBnClickedElimina();
    EXPECT_EQ(l->GetItemCount(), 2);
    // Confirmations go to messaggi, so an entry here would be a plain message box, such as an
    // error.
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join('|'));
}

TEST_F(ArchivioFattureVenProvTest, DueNuoveFattureAllaStessaPosizioneConLeDateComeScritte)
{
    fattura(rossi, villa, {2024, 3, 1}, "1", 100, "FATTUREVP");
    fattura(rossi, villa, {2024, 3, 2}, "2", 100, "FATTUREVP");
    P dlg;
    dlg.InitDialog();
    int n = 0;
    // Switches the one editor handler from answering for a new invoice to answering for an edit.
    bool bModifica = false;
    desk->onModal<DlgFatturaVenProv>([&](DlgFatturaVenProv& f) {
        if (bModifica) {
            EXPECT_EQ(f.m_strTitolo,
                      QStringLiteral("Archivio FATTURE VENDITA PPROVIGIONALI -> FATTURA VENDITA -> "
                                     "MODIFICA -> Bianchi Srl"));
            f.m_strNote = QStringLiteral("rivista");
            return IDOK;
        }
        ++n;
        // Stands in for the editor's save: the row is really stored, and the members are left for
        // the archive to build its list row from. The first call gives number 11 dated 1/4/2024,
        // the second 12 dated 2/4/2024.
        f.m_strIDCarica = f.m_strID =
            fattura(bianchi, "0", {2024, 4, n}, QString::number(10 + n), 10, "FATTUREVP");
        f.m_strCliente = QStringLiteral("Bianchi Srl");
        f.m_strCodice = QString::number(10 + n);
        f.m_strData = QStringLiteral("%1/4/2024").arg(n);
        f.m_strDataScadenza = QStringLiteral("30/04/24");
        return IDOK;
    });
    dlg.OnBnClickedNuovo();
    dlg.OnBnClickedNuovo();
    QS_ListCtrl* l = dlg.Lista();
    // The fill listed two rows, so both new ones go in at index 2 and the second pushes the first
    // down: 12 comes before 11.
    EXPECT_EQ(colonna(l, P::ColNumero), (QStringList{"1", "2", "12", "11"}));
    // Filled rows show the date as dd/MM/yy, while new rows keep the editor's text unchanged.
    EXPECT_EQ(colonna(l, P::ColData), (QStringList{"01/03/24", "02/03/24", "2/4/2024", "1/4/2024"}));
    EXPECT_EQ(l->GetItemText(2, P::ColDataScadenza), QStringLiteral("30/04/24"));
    EXPECT_EQ(l->m_nCurItem, 2);

    // Modifica rewrites the current row from the editor.
    bModifica = true;
    // The current row is still number 12, whose client appears in the title the handler checks.
    dlg.OnBnClickedModifica();
    EXPECT_EQ(l->GetItemText(2, P::ColNote), QStringLiteral("rivista"));
}
