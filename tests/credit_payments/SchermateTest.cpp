// Pictures of the payment and credit-note windows at 1280x800 for a look by eye, and the printed
// credit note as a PDF; run with ZELMOR_SHOTS=folder.
#include "CreditiFixture.h"

#include "QS_Func/QS_Stampa.h"
#include "credit_payments/DlgArchivioNoteAccredito.h"
#include "credit_payments/DlgArchivioPagamenti.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "credit_payments/DlgPagamento.h"
#include "platform/print/PainterDevice.h"

#include <QDir>

// Fills a test database with one customer, a worksite, an invoice with four lines and three
// payments, then opens the payment and credit-note windows one after another and saves a picture
// of each. It checks nothing by itself: the result is judged by eye, and without the output folder
// it skips before touching the data. The order matters, since the credit note confirmed in the
// third window is the one that is printed to PDF afterwards and that the last archive window is
// opened on.
TEST_F(CreditiTest, Schermate)
{
    const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "ZELMOR_SHOTS not set";
    QDir().mkpath(dir);
    exec(QStringLiteral("UPDATE INTESTA SET NOMET = 'Mario Bianchi', NOME = 'Bianchi Costruzioni srl', "
                        "SETTORE = 'edilizia e impianti', ADDRESS = 'Via Garibaldi', NUMERO = '12', CITTA = 'Lecco', "
                        "PROV = 'LC', TELUFF = '0341 123456', PIVA = '01234567890' WHERE ID = 1"));
    exec(QStringLiteral("UPDATE CLIENTI SET TELEFONO = '02 555 1234', PIVA = '09876543210' WHERE ID = %1").arg(m_idCliente));
    exec(QStringLiteral("INSERT INTO SAL (IDCANTIERE, QUANTITA, PREZZO, SCONTO, SAL) VALUES (12, 1, 12000, 0, 60)"));
    const QString fatt = fattura(2440, QStringLiteral("7"), QStringLiteral("2025/01/05"));
    // Taxable 2000 plus 22 % tax (440) agrees with the 2440 passed to fattura() above.
    exec(QStringLiteral("UPDATE FATTUREV SET IMPONIBILE = 2000 WHERE ID = %1").arg(fatt));
    const char* righe[][5] = {{"Piastrelle gres 30x30", "mq", "40", "25", "22"},
                              {"Colla per piastrelle", "sacchi", "12", "9,5", "22"},
                              {"Posa pavimento", "mq", "40", "18", "10"},
                              {"Battiscopa in legno", "ml", "30", "6,2", "22"}};
    // The price is written with a decimal comma in the table but goes unquoted into the SQL, where
    // a comma would start another value: "9,5" must become 9.5.
    for (const auto& r : righe)
        exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, IVA) VALUES "
                            "(%1, 2, '%2', '%3', %4, %5, 0, %6)")
                 .arg(fatt, QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]),
                      QString::fromUtf8(r[3]).replace(QLatin1Char(','), QLatin1Char('.')), QString::fromUtf8(r[4])));
    // The first argument decides what the second one refers to: with 1 it is the worksite 12 used
    // in SAL above, with 2 it is the invoice ID.
    pagamento(1, QStringLiteral("12"), 3000, QStringLiteral("2025/01/02"), QStringLiteral("Acconto inizio lavori"));
    pagamento(2, fatt, 1000, QStringLiteral("2025/01/20"), QStringLiteral("Pagamento della fattura"));
    pagamento(1, QStringLiteral("12"), 1500, QStringLiteral("2025/02/10"), QStringLiteral("Secondo acconto"));

    {
        DlgPagamento d;
        d.m_strTitolo = QStringLiteral("Nuovo ");
        d.m_strIDCol = QStringLiteral("12");
        d.m_strDescrizione = QStringLiteral("Pagamento per: terzo acconto");
        d.m_strTipo = QStringLiteral("1");
        d.InitDialog();
        d.resize(640, 560);
        d.show();
        d.grab().save(dir + QStringLiteral("/pagamento.png"));
        d.EndDialog(IDCANCEL);
    }
    {
        DlgArchivioPagamenti a;
        a.InitDialog();
        a.resize(1280, 800);
        a.show();
        // The test runs no event loop between show() and grab(), so the timer is fired by hand to
        // have its work done before the picture.
        a.FireTimer(1);
        a.grab().save(dir + QStringLiteral("/archivio-pagamenti.png"));
    }
    {
        DlgNotaAccredito d;
        d.m_strTitolo = QStringLiteral("Reso da FatturaVendita -> 7");
        d.m_strIDFatturaReso = d.m_strIDFattura = fatt;
        d.m_strFattura = QStringLiteral("7");
        d.m_strCliente = QStringLiteral("Rossi Mario");
        d.m_strIDCliente = m_idCliente;
        d.m_strNote = QStringLiteral("Reso di materiale non utilizzato.");
        d.InitDialog();
        d.resize(1280, 800);
        d.show();
        d.grab().save(dir + QStringLiteral("/nota-accredito.png"));
        // Confirmed rather than cancelled, because the query below needs the stored note.
        d.OnBnClickedOk();
    }
    // The highest ID is the note just stored.
    const QString id = text(QStringLiteral("SELECT TOP 1 ID FROM NOTEACCR ORDER BY ID DESC"));
    {
        DlgNotaAccredito d;
        d.m_strID = d.m_strIDCarica = id;
        d.InitDialog();
        // The PDF device has to be in place before the print handler runs, as that is where the
        // pages are drawn.
        d.Motore().SetPrintDevice(PainterDevice::openPdf(dir + QStringLiteral("/nota-accredito.pdf"), false));
        d.OnBnClickedStampa();
        d.EndDialog(IDCANCEL);
    }
    DlgArchivioNoteAccredito a;
    a.InitDialog();
    a.resize(1280, 800);
    a.show();
    a.FireTimer(1);
    a.grab().save(dir + QStringLiteral("/archivio-note.png"));
}
