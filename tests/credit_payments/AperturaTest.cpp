// The windows that open the payment and credit-note windows: each sets the members those
// windows expect, with their values, and the windows act on them.
#include "CreditiFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "app/NumberText.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "credit_payments/DlgArchivioNoteAccredito.h"
#include "credit_payments/DlgArchivioPagamenti.h"
#include "credit_payments/DlgPagamento.h"
#include "sites/DlgSAL.h"

namespace {

// The site and its start date are set before InitDialog, and timer 1 is fired by hand in place of
// the event loop. A failed assert leaves only this helper, not the test that called it.
void ApriSAL(DlgSAL& dlg)
{
    dlg.m_strIDCantiere = QStringLiteral("12");
    dlg.m_strDataInizio = QStringLiteral("01/01/25");
    dlg.InitDialog();
    ASSERT_TRUE(dlg.FireTimer(1));
}

// Finds a row by the payment's identity, since its position may change when payments are added; -1
// when no row has it.
int RigaDi(const QS_ListCtrl* l, const QString& id)
{
    for (int i = 0; i < l->GetItemCount(); ++i)
        if (l->GetItemText(i, DlgSAL::PagId) == id) return i;
    return -1;
}

} // namespace

TEST_F(CreditiTest, AperturaDalSAL)
{
    // One unit at 1000, no discount, 100 percent done: the site is worth 1000. With the 300 paid
    // below, 700 is left to collect, the figures the new advance must show.
    exec(QStringLiteral("INSERT INTO SAL (IDCANTIERE, QUANTITA, PREZZO, SCONTO, SAL) VALUES (12, 1, 1000, 0, 100)"));
    const QString acc = pagamento(1, QStringLiteral("12"), 300);
    DlgSAL dlg;
    ApriSAL(dlg);
    QS_ListCtrl* p = dlg.ListaPagamenti();

    // New advance: its site, description and kind, and the site's figures at once.
    desk->onModal<DlgPagamento>([&](DlgPagamento& d) {
        EXPECT_EQ(d.m_strTitolo, QStringLiteral("Nuovo "));
        EXPECT_EQ(d.m_strIDCol, QStringLiteral("12"));
        EXPECT_EQ(d.m_strDescrizione, QStringLiteral("Pagamento per:"));
        EXPECT_EQ(d.m_strTipo, QStringLiteral("1"));
        EXPECT_EQ(d.m_strTipoPagamento, QStringLiteral("1"));
        EXPECT_EQ(StrToDouble(d.m_strPagato), 300.0);
        EXPECT_EQ(StrToDouble(d.m_strDaIncassare), 700.0);
        Scrivi(d, DlgPagamento::IDC_IMPORTO, QStringLiteral("200"));
        // The save happens here, inside the handler; the IDCANCEL returned afterwards does not
        // undo it, as the count of 2 below shows.
        d.OnBnClickedOk();
        return IDCANCEL;
    }, true);
    // The handler has to be registered before this call, which opens the window and runs it.
    dlg.OnBnClickedPagNuovo();
    EXPECT_EQ(desk->boxTexts(), QStringList());
    EXPECT_EQ(conta(QStringLiteral("PAGAMENTI WHERE TIPO = 1 AND IDCOL = 12")), QStringLiteral("2"));

    // Changed: the row's identity to load and to save over.
    p->m_nCurItem = RigaDi(p, acc);
    desk->onModal<DlgPagamento>([&](DlgPagamento& d) {
        EXPECT_TRUE(d.m_strTitolo.startsWith(QStringLiteral("Modifica -> ")));
        EXPECT_EQ(d.m_strID, acc);
        EXPECT_EQ(d.m_strTipo, QStringLiteral("1"));
        EXPECT_EQ(StrToDouble(d.m_strImporto), 300.0);
        // Nothing is written or confirmed in this window, so the row still holds 300 for the copy
        // that follows.
        return IDCANCEL;
    }, true);
    dlg.OnBnClickedPagModifica();

    // Copied: the row's values fill a new payment, which is added to the grid.
    p->m_nCurItem = RigaDi(p, acc);
    desk->onModal<DlgPagamento>([&](DlgPagamento& d) {
        EXPECT_TRUE(d.m_strTitolo.startsWith(QStringLiteral("Duplica -> ")));
        // Identity "0" marks a payment not yet saved; carrying over the identity of the copied row
        // would point the save at the original.
        EXPECT_EQ(d.m_strID, QStringLiteral("0"));
        EXPECT_EQ(StrToDouble(d.m_strImporto), 300.0);
        Scrivi(d, DlgPagamento::IDC_IMPORTO, QStringLiteral("100"));
        d.OnBnClickedOk();
        return IDCANCEL;
    }, true);
    // Taken just before the copy, so that only the copy's own row is measured.
    const int nPrima = p->GetItemCount();
    dlg.OnBnClickedPagDuplica();
    EXPECT_EQ(p->GetItemCount(), nPrima + 1);
    // The three are the first 300, the new 200 and the copy of 100; the change added none.
    EXPECT_EQ(conta(QStringLiteral("PAGAMENTI")), QStringLiteral("3"));
}

TEST_F(CreditiTest, AperturaDalArchivioClienti)
{
    pagamento(1, QStringLiteral("12"), 100);
    DlgArchivioClienti dlg;
    dlg.InitDialog();
    dlg.FireTimer(1);
    QS_ListCtrl* l = dlg.Lista();
    // Makes the fixture's client the current row, from which both archives below take their
    // client.
    for (int i = 0; i < l->GetItemCount(); ++i)
        if (l->GetItemText(i, 0) == m_idCliente) l->m_nCurItem = i;
    desk->onModal<DlgArchivioPagamenti>([&](DlgArchivioPagamenti& d) {
        EXPECT_EQ(d.m_strIDCliente, m_idCliente);
        EXPECT_EQ(d.m_strCliente, QStringLiteral("Rossi Mario"));
        EXPECT_EQ(d.m_strFiltroTipo, QStringLiteral("1"));
        EXPECT_EQ(d.m_bPreset, 1);
        // The list is filled by the timer, which the handler must fire itself before counting
        // rows.
        d.FireTimer(1);
        EXPECT_EQ(d.Lista()->GetItemCount(), 1);
        return IDCANCEL;
    }, true);
    dlg.OnCommand(DlgArchivioClienti::IDC_PAGAMENTI, BN_CLICKED);
    desk->onModal<DlgArchivioNoteAccredito>([&](DlgArchivioNoteAccredito& d) {
        EXPECT_EQ(d.m_strIDCliente, m_idCliente);
        EXPECT_EQ(d.m_strCliente, QStringLiteral("Rossi Mario"));
        // No timer is fired here: the client's name must already be in its box when the window
        // opens.
        EXPECT_EQ(d.GetDlgItemText(DlgArchivioNoteAccredito::IDC_CLIENTE), QStringLiteral("Rossi Mario"));
        return IDCANCEL;
    }, true);
    dlg.OnCommand(DlgArchivioClienti::IDC_NOTE_ACC, BN_CLICKED);
    // Checks inside a handler that never ran would pass unnoticed; this count proves that both
    // windows opened, and guards the two indexes below.
    ASSERT_EQ(desk->modals.size(), 2u);
    EXPECT_EQ(desk->modals[0].className, QStringLiteral("DlgArchivioPagamenti"));
    EXPECT_EQ(desk->modals[1].className, QStringLiteral("DlgArchivioNoteAccredito"));
}
