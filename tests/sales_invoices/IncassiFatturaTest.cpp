// The invoice's money as its payments and credit notes see it: a payment recorded from the
// invoice writes its paid date at once, a withholding invoice is owed and paid at its net, and a
// line a credit note names keeps at least the quantity credited.
#include "FatturaFixture.h"

#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_ListCtrl.h"
#include "credit_payments/DlgPagamento.h"
#include "sales_invoices/DlgArchivioFattureVen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace {

void Premi(CDialog& d, int id)
{
    auto* b = qobject_cast<QAbstractButton*>(d.GetDlgItem(id));
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    QApplication::processEvents();
}

class IncassiFattura : public FatturaTest
{
protected:
    void SetUp() override
    {
        FatturaTest::SetUp();
        idCl = cliente(QStringLiteral("Rossi"));
    }
    static void ApriFattura(DlgFatturaVen& d, const QString& id)
    {
        d.m_strID = id;
        d.m_strIDCarica = id;
        Apri(d);
    }
    // Invoice 7 of 15/03/2026: one line of 3 "Cavo" at 20,00 and 22 %, 60,00 + 13,20.
    QString fatturaTreCavi()
    {
        const QString art = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
        exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDTPAG, IDCANT) VALUES "
                            "(%1, #2026/03/15#, '7', 60, 13.2, 73.2, 0, 0)")
                 .arg(idCl));
        const QString id = ultimo("FATTUREV");
        exec(QStringLiteral("INSERT INTO FATTUREVEL (IDARTSER, IDFATTV, QUANTITA, PREZZO, SCONTO, IVA, TOTALE, TIPO, "
                            "NOME, IDCANT) VALUES (%1, %2, 3, 20, 0, 22, 73.2, 1, 'Cavo', 1)")
                 .arg(art, id));
        return id;
    }
    QString idCl;
};

} // namespace

// Labour 218,00 at 10 %: 239,80, withholding 4 % = 8,72, "Netto a pagare" 231,08. The new payment
// is proposed at the net; once recorded the invoice is paid, stored so at once, and listed green.
TEST_F(IncassiFattura, RitenutaPagataAlNettoDalNuovoPagamento)
{
    exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDTPAG, IDCANT, RITACC) VALUES "
                        "(%1, #2026/03/15#, '8', 218, 21.8, 239.8, 0, 0, 4)")
             .arg(idCl));
    const QString id = ultimo("FATTUREV");
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDARTSER, IDFATTV, QUANTITA, PREZZO, SCONTO, IVA, TIPO, NOME, IDCANT) "
                        "VALUES (0, %1, 1, 218, 0, 10, 2, 'Posa', 1)")
             .arg(id));
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_FV4 = '2' WHERE ID = 1")); // "Fatture NON pagate"
    {
        DlgFatturaVen d;
        ApriFattura(d, id);
        ASSERT_EQ(d.GetDlgItemText(DlgFatturaVen::IDC_NETTO), QStringLiteral("231,08"));
        QString proposto;
        desk->onModal<DlgPagamento>([&](DlgPagamento& p) {
            proposto = p.GetDlgItemText(DlgPagamento::IDC_IMPORTO);
            Premi(p, IDOK);
            return IDOK;
        }, true);
        Premi(d, DlgFatturaVen::IDC_NUOVO_PAGAMENTO);
        EXPECT_EQ(proposto, QStringLiteral("231,08"));
        EXPECT_EQ(cell(QStringLiteral("SELECT IMPORTO FROM PAGAMENTI WHERE IDCOL = ") + id).toDouble(), 231.08);
        EXPECT_EQ(d.GetDlgItemAs<QS_DateCtrl>(DlgFatturaVen::IDC_DATA_PAGAMENTO)->m_bDataImpostata, 1);
        // Stored without saving the invoice again.
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM FATTUREV WHERE DATAPG Is Not Null AND ID = ") + id),
                  QStringLiteral("1"));
        d.RecordInVista();
    }
    {
        DlgArchivioFattureVen a;
        a.InitDialog();
        a.FireTimer(1);
        EXPECT_EQ(a.Lista()->GetItemCount(), 0);
    }
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_FV4 = '0' WHERE ID = 1"));
    DlgArchivioFattureVen a;
    a.InitDialog();
    a.FireTimer(1);
    ASSERT_EQ(a.Lista()->GetItemCount(), 1);
    a.Lista()->DeselectAll();
    COLORREF bk = 0, tx = 0;
    a.Lista()->GetCellDrawColors(0, 1, bk, tx);
    EXPECT_EQ(tx, GetColorByIndex(15)); // dark green: paid
}

// A line that a credit note names cannot be removed, nor its quantity cut below what was
// credited; the message names the note.
TEST_F(IncassiFattura, RigaAccreditataNonSiTogliENonScendeSottoIlCredito)
{
    const QString id = fatturaTreCavi();
    const QString riga = ultimo("FATTUREVEL");
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT, IMPONIBILE, IVA, TOTALE) VALUES ('0001', #2026/03/20#, "
                        "%1, 40, 8.8, 48.8)")
             .arg(id));
    exec(QStringLiteral("INSERT INTO NOTEACCREL (IDELFATT, QUANTITA, IDNOTAACC) VALUES (%1, 2, %2)")
             .arg(riga, ultimo("NOTEACCR")));
    DlgFatturaVen d;
    ApriFattura(d, id);
    QS_ListCtrl* l = d.Griglia();
    ASSERT_EQ(T(d, 0, COL_NOME), QStringLiteral("Cavo"));
    l->m_nCurItem = 0;
    l->SelectItem(0, TRUE);
    Premi(d, IDC_DOC_ELIMINA_RIGA);
    EXPECT_EQ(T(d, 0, COL_NOME), QStringLiteral("Cavo"));
    ASSERT_FALSE(desk->boxTexts().isEmpty());
    EXPECT_EQ(desk->boxTexts().last(), QStringLiteral("ATTENZIONE! \nLa riga \"Cavo\" è accreditata dalla nota di accredito "
                                                      "0001 del 20/03/26: \nimpossibile eliminarla."));
    VerificaDigitati(d, 0, COL_IMPORTO,
                     {{COL_QTA, "1", "3,0", "60,00", "è accreditata per 2 dalla nota di accredito 0001 del 20/03/26"},
                      {COL_QTA, "2", "2,0", "40,00", ""}});
    QTest::keyClick(l, Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_EQ(cell(QStringLiteral("SELECT QUANTITA FROM FATTUREVEL WHERE ID = ") + riga).toDouble(), 2.0);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM NOTEACCREL WHERE IDELFATT = ") + riga), QStringLiteral("1"));
}

// A split invoice whose "Materiale" line a credit note names keeps its split: switching it off
// would leave the credited line at quantity 0.
TEST_F(IncassiFattura, SuddivisioneAccreditataNonSiToglie)
{
    const QString id = fatturaTreCavi();
    for (int tipo : {3, 4})
        exec(QStringLiteral("INSERT INTO FATTUREVEL (IDARTSER, IDFATTV, QUANTITA, PREZZO, SCONTO, IVA, TOTALE, TIPO, "
                            "NOME, IDCANT, MISURA) VALUES (0, %1, 1, %2, 0, 22, %2, %3, '%4', 1, 'AC')")
                 .arg(id)
                 .arg(tipo == 3 ? 60 : 0)
                 .arg(tipo)
                 .arg(tipo == 3 ? QStringLiteral("Materiale") : QStringLiteral("Servizi")));
    const QString materiale = text(QStringLiteral("SELECT ID FROM FATTUREVEL WHERE TIPO = 3"));
    exec(QStringLiteral("INSERT INTO NOTEACCR (COD, DATA, IDFATT, IMPONIBILE, IVA, TOTALE) VALUES ('0002', #2026/03/21#, "
                        "%1, 60, 13.2, 73.2)")
             .arg(id));
    exec(QStringLiteral("INSERT INTO NOTEACCREL (IDELFATT, QUANTITA, IDNOTAACC) VALUES (%1, 1, %2)")
             .arg(materiale, ultimo("NOTEACCR")));
    DlgFatturaVen d;
    ApriFattura(d, id);
    ASSERT_EQ(d.m_bImportoSuddiviso, 1);
    ASSERT_EQ(T(d, 0, COL_NOME), QStringLiteral("Materiale"));
    Premi(d, DlgFatturaVen::IDC_IMPORTO_SUDDIVISO);
    ASSERT_FALSE(desk->boxTexts().isEmpty());
    EXPECT_TRUE(desk->boxTexts().last().contains(QStringLiteral("\"Materiale\" è accreditata per 1 dalla nota di accredito "
                                                                "0002 del 21/03/26")))
        << qPrintable(desk->boxTexts().last());
    EXPECT_EQ(d.m_bImportoSuddiviso, 1);
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(d.GetDlgItem(DlgFatturaVen::IDC_IMPORTO_SUDDIVISO))->isChecked());
    EXPECT_EQ(cell(QStringLiteral("SELECT QUANTITA FROM FATTUREVEL WHERE ID = ") + materiale).toDouble(), 1.0);
    EXPECT_EQ(T(d, 0, COL_NOME), QStringLiteral("Materiale"));
}
