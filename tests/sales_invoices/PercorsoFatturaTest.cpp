// From the sales-invoice editor through the real windows: a payment saved by the payment
// editor settles the invoice, the payments archive lists exactly that invoice's payments, and
// the credit-note editor credits part of a line and reports its number back.
#include "credit_payments/CreditiFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "app/NumberText.h"
#include "credit_payments/DlgArchivioPagamenti.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "credit_payments/DlgPagamento.h"
#include "sales_invoices/DlgFatturaVen.h"

TEST_F(CreditiTest, DallaFatturaAPagamentoArchivioENota)
{
    const QString fatt = fattura(1220);
    exec(QStringLiteral("UPDATE FATTUREV SET IMPONIBILE = 1000, IVA = 220 WHERE ID = ") + fatt);
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, IVA, TOTALE, "
                        "IDCANT) VALUES (%1, 2, 'Posa', 'ore', 10, 100, 0, 22, 1220, 12)")
             .arg(fatt));
    pagamento(2, fatt, 220, QStringLiteral("2025/01/10"));
    DlgFatturaVen f;
    f.m_strID = f.m_strIDCarica = fatt;
    f.InitDialog();
    f.show();
    f.FireTimer(6);
    ASSERT_NE(f.m_dtDataPagamento.GetStatus(), COleDateTime::valid);

    // The payment window proposes what is still open and stores it itself.
    desk->onModal<DlgPagamento>([&](DlgPagamento& p) {
        EXPECT_EQ(p.m_strTipoPagamento, QStringLiteral("2"));
        EXPECT_EQ(p.m_strPagato, QStringLiteral("220,00"));
        EXPECT_EQ(StrToDouble(p.m_strImporto), 1000.0);
        EXPECT_EQ(p.GetDlgItemText(DlgPagamento::IDC_TITOLO), QStringLiteral("Fattura Vendita -> Acconti -> Nuovo "));
        p.OnBnClickedOk();
        return IDCANCEL;
    }, true);
    f.OnBnClickedNuovoPagamento();
    EXPECT_EQ(cell(QStringLiteral("SELECT Sum(IMPORTO) FROM PAGAMENTI WHERE TIPO = 2 AND IDCOL = ") + fatt).toDouble(),
              1220.0);
    EXPECT_EQ(f.m_dtDataPagamento.GetStatus(), COleDateTime::valid);

    // The payments archive of the invoice: its two payments, nothing else.
    pagamento(1, QStringLiteral("12"), 50);
    desk->onModal<DlgArchivioPagamenti>([&](DlgArchivioPagamenti& a) {
        a.FireTimer(1);
        EXPECT_EQ(a.Lista()->GetItemCount(), 2);
        EXPECT_EQ(a.m_strImportoTotale, QStringLiteral("1.220,00"));
        return IDCANCEL;
    }, true);
    f.OnBnClickedGestionePagamenti();

    // The credit note of the invoice: its line, 2 of the 10 hours credited.
    desk->onModal<DlgNotaAccredito>([&](DlgNotaAccredito& n) {
        EXPECT_EQ(n.m_strIDFattura, fatt);
        EXPECT_EQ(n.m_strCliente, QStringLiteral("Rossi Mario"));
        EXPECT_EQ(n.Griglia()->GetItemText(0, DlgNotaAccredito::ColNome), QStringLiteral("Posa"));
        NMLVDISPINFO info{};
        info.item.iItem = 0;
        info.item.iSubItem = DlgNotaAccredito::ColQta;
        info.item.pszText = QStringLiteral("2");
        n.Griglia()->m_nCurItem = 0;
        n.Griglia()->SetItemText(0, DlgNotaAccredito::ColQta, info.item.pszText);
        SendMessage(static_cast<MessageTarget*>(&n), WM_QS_LISTEDITEND, WPARAM(IDC_DOC_GRIGLIA), LPARAM(&info));
        n.OnBnClickedOk();
        return IDCANCEL;
    }, true);
    f.OnBnClickedNotaAccredito();
    EXPECT_EQ(cell(QStringLiteral("SELECT TOTALE FROM NOTEACCR WHERE IDFATT = ") + fatt).toDouble(), 244.0);
    EXPECT_TRUE(desk->boxTexts().contains(QStringLiteral("Nota accredito 0001 inserita corretamente.")))
        << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    f.EndDialog(IDCANCEL);
}
