// Pictures of the delivery-note editor and archive, filled, at 1280x800, and the transport
// document as a PDF, for a look by eye; run with ZELMOR_SHOTS=folder.
#include "DdtFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "sales_delivery/DlgArchivioDdtVendite.h"

#include <QDir>
#include <QFile>

// Seeds a firm, a client, sites, articles and stock with lifelike texts, fills one note through
// the dialog and leaves two pictures and a PDF in the folder named by ZELMOR_SHOTS. The note is
// pictured, then printed, then saved, and the archive is opened last so that it has that note and
// eight more to list. Nothing is compared: the test is skipped when the variable is not set.
TEST_F(DdtTest, Schermate)
{
    const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "ZELMOR_SHOTS not set";
    QDir().mkpath(dir);
    theApp.m_strNome = QStringLiteral("Edil Impianti Rossi s.r.l.");
    theApp.m_strSPub = QStringLiteral("Impianti elettrici, idraulici e ristrutturazioni chiavi in mano");
    const QString c = cliente(QStringLiteral("Edilizia Brambilla S.r.l."));
    exec(QStringLiteral("UPDATE CLIENTI SET PROV='MI', PIVA='01234567890', CFISCALE='BRMDLZ80A01F205X' WHERE ID=%1").arg(c));
    const QString da = sito(QStringLiteral("Magazzino centrale"), c, QStringLiteral("Via dell'Industria 4"));
    sito(QStringLiteral("Ristrutturazione via Manzoni 12"), c, QStringLiteral("Via Manzoni 12"));
    sito(QStringLiteral("Capannone Zona Industriale"), c, QStringLiteral("Strada Provinciale 11"));
    const QString a1 = articolo(QStringLiteral("EL-001"), QStringLiteral("Quadro elettrico 24 moduli IP65"), 148.5, 120);
    const QString a2 = articolo(QStringLiteral("EL-002"), QStringLiteral("Cavo FG16OR16 3G2,5 (al metro)"), 2.35, 1.5);
    const QString a3 = articolo(QStringLiteral("ID-010"), QStringLiteral("Collettore complanare 4 vie"), 86.9, 60);
    // Purchase prices at 60 % of PREZZO3 give the editor a cost to set against the selling price.
    exec(QStringLiteral("UPDATE ARTICOLI SET PREZZOACQ = PREZZO3 * 0.6, SCOACQ = 0"));
    giacenza(da, a1, 7);
    giacenza(da, a2, 250);
    giacenza(da, a3, 4);

    DlgDdtVendita d;
    d.m_strTitolo = QStringLiteral("Nuovo");
    Apri(d);
    Testata(d, QStringLiteral("Magazzino centrale"), QStringLiteral("Vendita"), QStringLiteral("Ristrutturazione via Manzoni 12"));
    Cella(d, 0, COL_CODICE, QStringLiteral("EL-001"));
    Cella(d, 1, COL_CODICE, QStringLiteral("EL-002"));
    Cella(d, 1, COL_QTA, QStringLiteral("120"));
    Cella(d, 2, COL_CODICE, QStringLiteral("ID-010"));
    Cella(d, 2, COL_SCONTO, QStringLiteral("5"));
    Scrivi(d, IDC_DOC_SPESE, QStringLiteral("25"));
    Scrivi(d, IDC_DOC_NOTE, QStringLiteral("Consegna al mattino, chiedere del capocantiere."));
    d.OnStnClickedUtile();
    d.resize(1280, 800);
    d.show();
    d.Griglia()->SelectItem(0, FALSE);
    d.grab().save(dir + QStringLiteral("/ddt-editor.png"));

    // The engine writes to a named PDF only while this flag is set, so it is put back after
    // printing.
    d.Motore().m_bPdf = 1;
    d.Motore().m_strNomePdf = QStringLiteral("ddt-stampa");
    d.Stampa();
    d.Motore().m_bPdf = 0;
    QFile::copy(prog() + QStringLiteral("Pdf/ddt-stampa.pdf"), dir + QStringLiteral("/ddt-stampa.pdf"));
    d.OnBnClickedOk();

    // The site added last, "Capannone Zona Industriale", is the destination of the archive's
    // notes.
    const QString b = ultimo("CANTIERI");
    // Numbers 0002 to 0009, dated 2 to 9 March; the date pattern has a fixed zero, so i must stay
    // a single digit.
    for (int i = 2; i <= 9; ++i)
        nota(QString::asprintf("%04d", i), da, b, 1, {{a1, 1}, {a2, double(i)}}, QStringLiteral("2025-03-0%1").arg(i));
    DlgArchivioDdtVendite a;
    a.InitDialog();
    // Runs the timer's work at once instead of waiting for it, so the list is ready for the
    // picture.
    a.FireTimer(1);
    a.resize(1280, 760);
    a.show();
    a.grab().save(dir + QStringLiteral("/ddt-archivio.png"));
    // theApp outlives the test, so its texts are emptied for the tests that follow.
    theApp.m_strNome.clear();
    theApp.m_strSPub.clear();
}
