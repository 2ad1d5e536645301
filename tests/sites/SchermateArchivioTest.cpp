// Pictures of the site archive and the stock window, filled, and the stock list's print preview,
// for a look by eye; run with ZELMOR_SHOTS=folder.
#include "SitiTest.h"

#include "QS_Func/QS_ListCtrl.h"
#include "sites/DlgArchivioCantieri.h"
#include "sites/DlgMagazzino.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Builds its data with SQL, opens each window on it and saves what the window draws as a PNG. Six
// sites come first, each with a progress row, a payment and an invoice, and the first also with a
// photo; the archive window is grabbed and closed before the stock rows are added. The stock
// window then opens on that first site, and its printout is looked for among the files the
// scripted desktop recorded and the PDFs in the program folder. The one expectation is that the
// PDF stands in the output folder.
TEST_F(SitiTest, SchermateArchivioEMagazzino)
{
    const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "ZELMOR_SHOTS not set";
    QDir().mkpath(dir);
    exec(QStringLiteral("DELETE FROM CANTIERI"));
    const QString edil = cliente(QStringLiteral("Edilnord Costruzioni SRL"));
    const QString bianchi = cliente(QStringLiteral("Bianchi Giovanni"));
    const char* nomi[] = {"Villa Lodi", "Capannone Melegnano", "Condominio Via Verdi", "Bagno Bianchi",
                          "Negozio Corso Roma", "Tetto Casa Rossi"};
    QString primo;
    for (int i = 0; i < 6; ++i) {
        const QString id = cantiere(QString::fromLatin1(nomi[i]), i % 2 ? bianchi : edil);
        if (i == 0) primo = id;
        // Month and day come from the index, so each site has its own date: i = 0 gives 2009/01/10
        // and i = 5 gives 2009/06/15.
        exec(QStringLiteral("UPDATE CANTIERI SET CAP = '26900', CITTA = 'Lodi', PROV = 'LO', DATAA = #2009/0%1/1%2#, "
                            "[NOTE] = 'Ristrutturazione completa.' WHERE ID = %3")
                 .arg(i % 9 + 1)
                 .arg(i)
                 .arg(id));
        rigaSal(id, QStringLiteral("Opere murarie"), 120 + 40 * i, 10 + i, 5, 30 + 10 * i);
        exec(QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, TIPO, IMPORTO) VALUES (%1, 1, %2)").arg(id).arg(200 * i));
        // The total is the taxable amount plus 22%: i = 1 gives 300 and 366. For the first site i
        // = 0, so its invoice and its payment are both zero.
        exec(QStringLiteral("INSERT INTO FATTUREV (COD, IDCL, IDCANT, IMPONIBILE, TOTALE) VALUES ('%1', %2, %3, %4, %5)")
                 .arg(i)
                 .arg(edil, id)
                 .arg(300 * i)
                 .arg(366 * i));
    }
    foto(prog() + QStringLiteral("Imm/Cantieri/%1/000.jpg").arg(primo), QColor(30, 90, 160));
    {
        DlgArchivioCantieri a;
        a.InitDialog();
        a.resize(1280, 760);
        a.show();
        a.FireTimer(1);
        a.grab().save(dir + QStringLiteral("/sites-archivio.png"));
        a.EndDialog(IDCANCEL);
    }

    fornitore(QStringLiteral("Elettroforniture SpA"));
    const char* articoli[][3] = {{"EL-001", "Cavo unipolare 2,5 mmq (matassa 100 m)", "38.5"},
                                 {"EL-014", "Interruttore magnetotermico 16A", "12.4"},
                                 {"ID-220", "Tubo multistrato 20x2", "2.15"},
                                 {"ED-003", "Cemento Portland 25 kg", "6.8"},
                                 {"ED-017", "Mattone forato 8x25x25", "0.42"}};
    for (int i = 0; i < 5; ++i) {
        const QString idArt = articolo(QString::fromLatin1(articoli[i][0]), QString::fromUtf8(articoli[i][1]),
                                       QStringLiteral("Elettroforniture SpA"), 1, QStringLiteral("Materiale elettrico"), 1);
        exec(QStringLiteral("UPDATE ARTICOLI SET PREZZOACQ = %1, SCOACQ = 10, MISURA = 'pz' WHERE ID = %2")
                 .arg(QString::fromLatin1(articoli[i][2]), idArt));
        // The last quantity agrees with the three before it, first plus second minus third: for i
        // = 4 that is 4 + 60 - 20 = 44.
        exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE) VALUES "
                            "(%1, %2, %3, %4, %5, %6)")
                 .arg(primo, idArt)
                 .arg(i)
                 .arg(20 + 10 * i)
                 .arg(5 * i)
                 .arg(i + 20 + 10 * i - 5 * i));
    }
    DlgMagazzino m;
    m.m_strIDCantiere = primo;
    m.m_strCantiere = QStringLiteral("Villa Lodi");
    m.m_strIndirizzo = QStringLiteral(" Via Po 2 >> Lodi");
    m.m_strTitolo = QStringLiteral("<<Villa Lodi>>");
    m.InitDialog();
    m.resize(1280, 720);
    m.show();
    m.FireTimer(1);
    m.grab().save(dir + QStringLiteral("/sites-magazzino.png"));
    // Empties the desktop's record, so that both lists hold just what the print call opens.
    desk->paths.clear();
    desk->urls.clear();
    m.StampaMagazzino(TRUE);
    QStringList pdf = desk->paths + desk->urls;
    // The Pdf folder is searched as well, so a printout is found even when the desktop recorded no
    // request to open it.
    for (const QString& f : QDir(prog() + QStringLiteral("Pdf")).entryList({QStringLiteral("*.pdf")}))
        pdf << prog() + QStringLiteral("Pdf/") + f;
    for (const QString& p : pdf) {
        const QString f = p.startsWith(QStringLiteral("file://")) ? p.mid(7) : p;
        if (f.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            QFile::copy(f, dir + QStringLiteral("/sites-magazzino-stampa.pdf"));
    }
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/sites-magazzino-stampa.pdf"))) << qPrintable(pdf.join('|'));
    m.EndDialog(IDCANCEL);
}
