// Pictures of the estimate archive, filled, and of the price-list choice at 1280x800, and the
// printed estimate as a PDF, for a look by eye; run with ZELMOR_SHOTS=folder.
#include "documents/DocumentoFixture.h"

#include "QS_Func/QS_Stampa.h"
#include "estimates/DlgArchivioPreventivi.h"
#include "estimates/DlgSceltaListino.h"
#include "platform/print/PainterDevice.h"

#include <QDir>

// Fills the test database with clients and estimates, grabs the two dialogs, then stores and
// prints one more estimate; that one comes after the grabs, so the archive picture holds only the
// 24 rows of the loop.
TEST_F(DocumentoTest, SchermateArchivioPreventivi)
{
    const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
    // Leaves the test before anything is stored or written, so a normal run costs only the
    // fixture's set-up.
    if (dir.isEmpty()) GTEST_SKIP() << "ZELMOR_SHOTS not set";
    // Saving a picture doesn't create missing folders.
    QDir().mkpath(dir);
    theApp.m_strNome = QStringLiteral("Edilizia Brambilla S.r.l.");
    const char* clienti[] = {"Condominio Le Rose", "Rossi Mario", "Bianchi Anna", "Impresa Verdi S.n.c."};
    QStringList ids;
    for (const char* c : clienti)
        ids << cliente(QString::fromUtf8(c));
    // With no WHERE it fills each client already stored, so it must follow the inserts.
    exec(QStringLiteral("UPDATE CLIENTI SET TELEFONO = '02 1234567', FAX = '02 7654321', PIVA = '01234567890', "
                        "CFISCALE = 'RSSMRA70A01F205X'"));
    const QString s = cantiere(QStringLiteral("Ristrutturazione via Manzoni 12"), ids[1]);
    const char* nomi[] = {"Bagno completo", "Impianto elettrico", "Tinteggiatura", "Rifacimento tetto", "Caldaia"};
    // The remainders vary the rows: i = 7 gives the fourth client, number 8/24, 25 March 2024,
    // 1812.5 net, 398.75 tax, 2211.25 in total, no discount, not confirmed.
    for (int i = 0; i < 24; ++i) {
        const double imp = 850.0 + 137.5 * i;
        // Each later arg() fills the lowest placeholder left, so the calls must keep the order of
        // the columns; numbers get a decimal point whatever the locale, as SQL needs.
        exec(QStringLiteral("INSERT INTO PREVENTIVI (IDCL, DATA, COD, IMPONIBILE, SCONTOU, IVA, TOTALE, CONF, NOME) "
                            "VALUES (%1, #%2#, '%3/24', %4, %5, %6, %7, %8, '%9')")
                 .arg(ids[i % 4], QDate(2024, 1, 8).addDays(11 * i).toString(QStringLiteral("yyyy/MM/dd")))
                 .arg(i + 1)
                 .arg(imp)
                 .arg(i % 5 == 0 ? 10 : 0)
                 .arg(imp * 0.22)
                 .arg(imp * 1.22)
                 .arg(i % 3 == 0 ? QStringLiteral("True") : QStringLiteral("False"))
                 .arg(QString::fromUtf8(nomi[i % 5])));
    }
    {
        DlgArchivioPreventivi a;
        a.InitDialog();
        a.resize(1280, 800);
        a.show();
        // Fired by hand between show() and the grab, as no event loop runs here to let the timer
        // elapse.
        a.FireTimer(DlgArchivioPreventivi::kTimerPrimo);
        a.grab().save(dir + QStringLiteral("/preventivi-archivio.png"));
    }
    {
        DlgSceltaListino d;
        d.InitDialog();
        d.show();
        d.grab().save(dir + QStringLiteral("/preventivi-scelta-listino.png"));
    }
    // A printed estimate: lines of both kinds, a "|" in a name, a description, three rates and a discount.
    const QString a1 = articolo(QStringLiteral("EL-001"), QStringLiteral("Quadro elettrico 24 moduli | IP65"), 148.5);
    const QString a2 = articolo(QStringLiteral("ID-010"), QStringLiteral("Collettore complanare 4 vie"), 86.9);
    const QString sv = servizio(QStringLiteral("MO-01"), QStringLiteral("Manodopera operaio specializzato"), 32, 0);
    exec(QStringLiteral("INSERT INTO PREVENTIVI (IDCL, IDCANT, DATA, COD, SCONTOU, IVASUP, NOME, PAGAMENTO, STAMPAD, [NOTE]) "
                        "VALUES (%1, %2, #2024/03/05#, '12/A', 10, 22, 'Bagno', 'Fine lavori', True, "
                        "'Prezzi validi 30 giorni.')")
             .arg(ids[1], s));
    const QString id = ultimo("PREVENTIVI");
    // %4 stands in all three rows, so one argument links them to the estimate; TIPO is 1 for
    // articles and 2 for the service.
    exec(QStringLiteral("INSERT INTO PREVENTIVIEL (IDART, IDPREV, QUANTITA, PREZZO, SCONTO, IVA, TIPO, NOME, MISURA, [NOTE]) "
                        "VALUES (%1, %4, 1, 148.5, 0, 22, 1, 'Quadro elettrico 24 moduli | IP65', 'PZ', 'con interruttori'), "
                        "(%2, %4, 2, 86.9, 5, 10, 1, 'Collettore complanare 4 vie', 'PZ', ''), "
                        "(%3, %4, 16, 32, 0, 4, 2, 'Manodopera operaio specializzato', 'ORE', '')")
             .arg(a1, a2, sv, id));
    DlgPreventivo d;
    // Both are set before opening, so that the dialog loads the stored estimate.
    d.m_strID = d.m_strIDCarica = id;
    Apri(d);
    d.Stampa().SetPrintDevice(PainterDevice::openPdf(dir + QStringLiteral("/preventivo.pdf"), false));
    // The name also matters to the layout: StampaPreventivoTest gets a receipt with "Cassa KUBE
    // 80".
    d.Stampa().m_strStampante = QStringLiteral("pdf");
    d.StampaPreventivo();
    // theApp outlives the test, and the next one must not inherit this firm's name.
    theApp.m_strNome.clear();
}
