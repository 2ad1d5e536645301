// Pictures of the two purchase-invoice editors and their archives, filled, for a look by eye;
// run with ZELMOR_SHOTS=folder.
#include "AcquistiFixture.h"

#include "purchases/DlgArchivioFattureAcqSer.h"
#include "purchases/DlgArchivioFattureAcquisto.h"

#include <QDir>

// Stores suppliers, sites, services, articles and delivery notes, then works through the goods and
// the service invoice editors as a user would, saving a PNG of each filled window. Both editors
// are confirmed before the two archives are opened and pictured, so that the archives have
// invoices to show. The test asserts nothing: its result is the four images. It runs only when
// ZELMOR_SHOTS names a folder and otherwise skips before touching the database.
TEST_F(AcquistiTest, SchermateFattureAcquisto)
{
    const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "ZELMOR_SHOTS not set";
    // QPixmap::save does not create folders, so the target has to exist before the first picture.
    QDir().mkpath(dir);
    const QString edil = fornitore(QStringLiteral("Edilmateriali Lombarda SpA"));
    const QString pul = fornitore(QStringLiteral("Pulizie Industriali Rapid Srl"));
    const QString cl = cliente(QStringLiteral("Condominio Le Rose"));
    cantiere(QStringLiteral("Ristrutturazione via Manzoni 12"), cl);
    cantiere(QStringLiteral("Capannone Zona Industriale"), cl);
    servizio(QStringLiteral("PU-01"), QStringLiteral("Pulizia fine cantiere (ore)"), 28, 0);
    servizio(QStringLiteral("TR-02"), QStringLiteral("Trasporto e smaltimento macerie"), 180, 0);
    servizio(QStringLiteral("NO-05"), QStringLiteral("Noleggio ponteggio (settimana)"), 350, 0);
    const QString art = articolo(QStringLiteral("ED-003"), QStringLiteral("Cemento Portland 25 kg"));
    const QString art2 = articolo(QStringLiteral("ED-017"), QStringLiteral("Mattone forato 8x25x25"));
    const QString n1 = ddt(edil, QStringLiteral("1021"), 1250, 275);
    const QString n2 = ddt(edil, QStringLiteral("1034"), 480.5, 105.71);
    ddt(edil, QStringLiteral("1047"), 96, 21.12);
    // The two lines of note 1021 add up to its taxable amount: 680 + 570 = 1250, with 22% VAT
    // giving 275. The two ids go in through one arg(n, a) call; the later arg calls then fill %3
    // and %4 in turn.
    for (auto [n, a, q, imp] : {std::tuple{n1, art, 100, 680.0}, std::tuple{n1, art2, 1500, 570.0},
                                std::tuple{n2, art, 50, 340.0}})
        exec(QStringLiteral("INSERT INTO DDTACQEL (IDDDT, IDART, QUANTITA, IMPORTO, IVA) VALUES (%1, %2, %3, %4, 22)")
                 .arg(n, a)
                 .arg(q)
                 .arg(imp));
    auto scatta = [&](CDialog& d, const char* nome) {
        d.resize(1280, 760);
        d.show();
        d.grab().save(dir + QLatin1Char('/') + QLatin1String(nome));
    };

    // The goods invoice with two notes; the first note's lines shown.
    DlgFatturaAcquisto f;
    f.m_strTitolo = QStringLiteral("Nuova");
    f.InitDialog();
    ScegliVoce(f, DlgFatturaAcquisto::IDC_FORNITORE, QStringLiteral("Edilmateriali Lombarda SpA"));
    // Ends a cell edit as if the note number had been typed in the code column; current row and
    // edit column are set first to match the cell being ended. Note 1047 stays out of the invoice.
    for (auto [r, cod] : {std::pair{0, "1021"}, std::pair{1, "1034"}}) {
        f.Griglia()->m_nCurItem = r;
        f.Griglia()->m_nEditColumn = DlgFatturaAcquisto::COL_COD;
        f.Griglia()->EndLabelEditFrom(nullptr, r, DlgFatturaAcquisto::COL_COD, QString::fromLatin1(cod));
    }
    f.MostraRigheDDT(0);
    f.m_strNote = QStringLiteral("Pagamento a 60 giorni fine mese.");
    f.m_strRifPag = QStringLiteral("Bonifico 12/04");
    // The note and payment reference were set on the members after InitDialog, so they must be
    // copied to the controls to appear in the picture.
    f.UpdateData(FALSE);
    scatta(f, "purchases-fattura-acquisto.png");
    f.OnBnClickedOk();

    // The service invoice charged to a site.
    DlgFatturaAcqSer s;
    s.m_strTitolo = QStringLiteral("Nuova");
    Apri(s);
    ScegliVoce(s, IDC_DOC_FORNITORE, QStringLiteral("Pulizie Industriali Rapid Srl"));
    ScegliVoce(s, IDC_DOC_CANTIERE, QStringLiteral("Ristrutturazione via Manzoni 12"));
    // Each row shows a different edit after its code is entered: 16 as quantity, 165 typed over
    // the stored price of 180, then quantity and discount together.
    Riga(s, 0, QStringLiteral("PU-01"));
    Cella(s, 0, COL_QTA, QStringLiteral("16"));
    Riga(s, 1, QStringLiteral("TR-02"));
    Cella(s, 1, COL_PREZZO, QStringLiteral("165"));
    Riga(s, 2, QStringLiteral("NO-05"));
    Cella(s, 2, COL_QTA, QStringLiteral("3"));
    Cella(s, 2, COL_SCONTO, QStringLiteral("10"));
    s.m_strNote = QStringLiteral("Fattura n. 2026/118 del fornitore.");
    // Copied before the discount is typed, so the copy from members to controls cannot overwrite
    // that input.
    s.UpdateData(FALSE);
    Scrivi(s, IDC_DOC_SCONTOU, QStringLiteral("20"));
    scatta(s, "purchases-fattura-servizi.png");
    s.OnBnClickedOk();
    fatturaServizi(QStringLiteral("0002"), QStringLiteral("2026 2 14"), pul, 840, QStringLiteral("2026 3 1"));

    {
        DlgArchivioFattureAcquisto a;
        a.InitDialog();
        scatta(a, "purchases-archivio-fatture-acquisto.png");
        a.EndDialog(IDCANCEL);
    }
    {
        DlgArchivioFattureAcqSer a;
        a.InitDialog();
        scatta(a, "purchases-archivio-fatture-servizi.png");
        a.EndDialog(IDCANCEL);
    }
}
