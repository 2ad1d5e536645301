// A document's whole road through the real windows: a client and a site made in their editors,
// a confirmed estimate with a service and an article made from the progress statement, the
// service half done, a new invoice filled from the site and saved, its payment, and the paid
// invoice in the sales archive.
#include "documents/DocumentoFixture.h"

#include "QS_Func/GetColorByIndex.h"
#include "QS_Func/QS_DateCtrl.h"
#include "app/DbUtil.h"
#include "app/NumberText.h"
#include "clients_suppliers/DlgCliente.h"
#include "credit_payments/DlgPagamento.h"
#include "sales_invoices/DlgArchivioFattureVen.h"
#include "sites/DlgCantiere.h"
#include "sites/DlgSAL.h"
#include "sites/DlgSAL_el.h"

#include <QAbstractButton>
#include <QDir>
#include <QProcess>

namespace {

class PercorsoTest : public DocumentoTest
{
protected:
    static void Premi(CDialog& d, int id) { qobject_cast<QAbstractButton*>(d.GetDlgItem(id))->click(); }
    // With ZELMOR_SHOTS set, a picture of the window at this step of the road.
    static void Foto(QWidget& w, const char* nome)
    {
        const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        w.resize(1280, 800);
        w.grab().save(dir + QStringLiteral("/percorso-%1.png").arg(QLatin1String(nome)));
    }
};

} // namespace

TEST_F(PercorsoTest, DalClienteAllaFatturaPagata)
{
    std::vector<QString> scatole;
    desk->onModal<DlgMesage>([&](DlgMesage& d) {
        scatole.push_back(d.m_strMessaggio);
        return IDOK;
    });
    // The client and the site, in their editors.
    DlgCliente cliente;
    cliente.m_strTitolo = QStringLiteral("Nuovo");
    cliente.InitDialog();
    Scrivi(cliente, 1018, QStringLiteral("Rossi Mario"));
    Scrivi(cliente, 1023, QStringLiteral("0"));
    Scrivi(cliente, 1027, QStringLiteral("rossi@example.it"));
    cliente.OnBnClickedOk();
    ASSERT_EQ(cliente.GetResult(), IDOK);
    const QString idCliente = cliente.m_strID;
    ASSERT_FALSE(idCliente.isEmpty());

    DlgCantiere sito;
    sito.m_strTitolo = QStringLiteral("Nuovo");
    sito.m_strCliente = QStringLiteral("Rossi Mario");
    sito.m_strIDCliente = idCliente;
    sito.InitDialog();
    Scrivi(sito, 1070, QStringLiteral("Villa Rossi"));
    sito.OnBnClickedOk();
    ASSERT_EQ(sito.GetResult(), IDOK);
    const QString idCantiere = sito.m_strID;
    ASSERT_GT(idCantiere.toInt(), 1);

    const QString idServizio = servizio(QStringLiteral("POSA"), QStringLiteral("Posa pavimento"), 30, 0);
    const QString idArticolo = articolo(QStringLiteral("PIA"), QStringLiteral("Piastrella 30x30"), 20, 12);

    // The progress statement of the site: a new estimate, confirmed, with its two lines.
    DlgSAL sal;
    sal.m_strIDCantiere = idCantiere;
    sal.InitDialog();
    sal.show();
    ASSERT_TRUE(sal.FireTimer(1));
    QString idPreventivo;
    desk->onModal<DlgPreventivo>([&](DlgPreventivo& p) {
        EXPECT_EQ(p.m_strTitolo, QStringLiteral("-> Nuovo (SAL) "));
        EXPECT_EQ(p.m_bConfermato, 1);
        EXPECT_EQ(p.m_strIDCantiere, idCantiere);
        p.FireTimer(6);
        Riga(p, 0, QStringLiteral("PIA"));
        Cella(p, 0, COL_QTA, QStringLiteral("4"));
        Scegli(p, IDC_DOC_TIPO, 1); // services
        Riga(p, 1, QStringLiteral("POSA"));
        Cella(p, 1, COL_QTA, QStringLiteral("10"));
        Foto(p, "1-preventivo");
        p.OnBnClickedOk();
        idPreventivo = p.m_strID;
        return IDOK;
    });
    Premi(sal, DlgSAL::IDC_PREVENTIVO);
    ASSERT_FALSE(idPreventivo.isEmpty()) << qPrintable(desk->boxTexts().join('|'));
    EXPECT_EQ(text("SELECT CONF FROM PREVENTIVI WHERE ID = " + idPreventivo), QStringLiteral("1"));
    const QString idSal = text("SELECT ID FROM SAL WHERE IDCANTIERE = " + idCantiere);
    ASSERT_FALSE(idSal.isEmpty()) << "the confirmed estimate's service is in the progress statement";

    // Half the laying done, set on its progress row.
    QS_ListCtrl* l = sal.ListaSAL();
    int r = -1;
    for (int i = 0; i < l->GetItemCount(); ++i)
        if (l->GetItemText(i, DlgSAL::ColId) == idSal &&
            !IsNumber(l->GetItemText(i, DlgSAL::ColDataChiusura)))
            r = i;
    ASSERT_GE(r, 0);
    l->m_nCurItem = r;
    desk->onModal<DlgSAL_el>([&](DlgSAL_el& e) {
        Scrivi(e, 1110, QStringLiteral("50"));
        Foto(e, "2-riga-sal");
        e.OnBnClickedOk();
        return IDOK;
    });
    sal.OnBnClickedModifica();
    EXPECT_EQ(cell("SELECT SAL FROM SAL WHERE ID = " + idSal), QVariant(50.0));

    // A new invoice of the site: half the laying and the four tiles, saved.
    QString idFattura, totale;
    desk->onModal<DlgFatturaVen>(
        [&](DlgFatturaVen& f) {
            EXPECT_EQ(f.m_strTitolo, QStringLiteral("-> Nuova (SAL) "));
            f.FireTimer(6);
            QStringList righe;
            for (int i = 0; i < f.Griglia()->GetItemCount(); ++i)
                if (!T(f, i, COL_NOME).trimmed().isEmpty())
                    righe << T(f, i, COL_NOME) + "|" + T(f, i, COL_QTA);
            righe.sort();
            EXPECT_EQ(righe, (QStringList{"Piastrella 30x30|4,0", "Posa pavimento|5,0"}));
            Foto(f, "4-fattura");
            f.OnBnClickedOk();
            idFattura = f.m_strID;
            totale = f.m_strTotale;
            return IDOK;
        },
        true);
    Foto(sal, "3-sal");
    Premi(sal, DlgSAL::IDC_NUOVA_FATTURA);
    ASSERT_FALSE(idFattura.isEmpty());
    // 5 h x 30 + 4 x 20 = 230 taxable; the tiles' unload on the site's stock.
    EXPECT_EQ(cell("SELECT IMPONIBILE FROM FATTUREV WHERE ID = " + idFattura), QVariant(230.0));
    EXPECT_EQ(cell(QStringLiteral("SELECT QSCARICO FROM MAGAZZINIC WHERE IDCANT = %1 AND IDART = %2")
                       .arg(idCantiere, idArticolo)),
              QVariant(4.0));
    Q_UNUSED(idServizio);

    // The sales archive lists it unpaid; from it the invoice gets its payment.
    DlgArchivioFattureVen archivio;
    archivio.InitDialog();
    archivio.show();
    ASSERT_TRUE(archivio.FireTimer(DlgArchivioFattureVen::TimerPrimo));
    QS_ListCtrl* a = archivio.Lista();
    ASSERT_EQ(a->GetItemCount(), 1);
    a->DeselectAll();
    EXPECT_EQ(a->GetItemText(0, DlgArchivioFattureVen::ColCantiere), QStringLiteral("Villa Rossi"));
    COLORREF bk = 0, tx = 0;
    a->GetCellDrawColors(0, 1, bk, tx);
    EXPECT_EQ(tx, GetColorByIndex(10));

    const COleDateTime oggi = COleDateTime::GetCurrentTime();
    // The payment window proposes what is still open; its OK stores the payment.
    desk->onModal<DlgPagamento>([&](DlgPagamento& p) {
        EXPECT_EQ(p.m_strTipoPagamento, QStringLiteral("2"));
        EXPECT_EQ(p.m_strFattura, idFattura);
        EXPECT_EQ(StrToDouble(p.GetDlgItemText(DlgPagamento::IDC_IMPORTO)), StrToDouble(totale));
        Foto(p, "5-pagamento");
        p.OnBnClickedOk();
        return IDOK;
    });
    desk->onModal<DlgFatturaVen>([&](DlgFatturaVen& f) {
        EXPECT_EQ(f.m_strID, idFattura);
        f.FireTimer(6);
        Premi(f, DlgFatturaVen::IDC_NUOVO_PAGAMENTO);
        EXPECT_EQ(f.m_dtDataPagamento.Format("%d/%m/%y"), oggi.Format("%d/%m/%y"));
        EXPECT_TRUE(f.GetDlgItemAs<QS_DateCtrl>(DlgFatturaVen::IDC_DATA_PAGAMENTO)->m_bDataImpostata);
        Foto(f, "6-fattura-pagata");
        // The invoice mailed to the client: its PDF in "Pdf/", the mail request with it attached.
        f.OnBnClickedMail();
        f.OnBnClickedOk();
        return IDOK;
    });
    a->m_nCurItem = 0;
    archivio.OnBnClickedModifica();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM FATTUREV WHERE DATAPG = #%1# AND ID = %2")
                       .arg(oggi.Format("%Y/%m/%d"), idFattura)),
              QStringLiteral("1"));
    EXPECT_EQ(a->GetItemText(0, DlgArchivioFattureVen::ColDataPagamento), oggi.Format("%d/%m/%y"));
    a->DeselectAll();
    a->GetCellDrawColors(0, 1, bk, tx);
    EXPECT_EQ(tx, GetColorByIndex(15));
    Foto(archivio, "7-archivio");
    EXPECT_EQ(StrToDouble(theApp.DBGetFatturaVPagamenti(idFattura, "0")), StrToDouble(totale));
    EXPECT_EQ(text("SELECT TIPO FROM PAGAMENTI WHERE IDCOL = " + idFattura), QStringLiteral("2"));

    ASSERT_EQ(desk->mails.size(), 1u);
    EXPECT_EQ(desk->mails[0].to, QStringLiteral("rossi@example.it"));
    const QString pdf = prog() + QStringLiteral("Pdf/Fattura_0001__%1.pdf").arg(oggi.Format("%d_%m_%Y"));
    EXPECT_EQ(desk->mails[0].attachment, pdf);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString testo = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* t : {"Fattura N°: 0001", "Rossi Mario", "Posa pavimento", "Piastrella 30x30", "262,60"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(testo);

    // "Fatture pagate" lists it.
    archivio.m_strFiltroPagate = QStringLiteral("1");
    archivio.RiempiLista();
    EXPECT_EQ(a->GetItemCount(), 1);
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join('|'));
}
