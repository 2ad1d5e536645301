// Pictures of the catalogue windows at 1280x800 for a look by eye, and the printed list as a
// PDF; run with ZELMOR_SHOTS=folder.
#include "FotoDiProva.h"
#include "CatalogoFixture.h"

#include "QS_Func/QS_Stampa.h"
#include "catalogue/CartelleFoto.h"
#include "catalogue/DlgArchivioArticoli.h"
#include "catalogue/DlgArchivioServizi.h"
#include "catalogue/DlgArticolo.h"
#include "catalogue/DlgServizio.h"
#include "platform/print/PainterDevice.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

// Seeds articles, services, photos and stock, then opens the two archives and the two editors one
// after another and saves a picture of each. The rows and files come first because the windows are
// built from what is already stored. The ids of the first article and the first service are
// carried from the loops to the photo folders and on to the editors. Hardly anything is asserted,
// so a wrong layout shows only in the saved files.
TEST_F(CatalogoTest, Schermate)
{
    const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
    // An unset variable and an empty one both skip here, before a row or a file is written.
    if (dir.isEmpty()) GTEST_SKIP() << "ZELMOR_SHOTS not set";
    // Saving a picture does not create its folder, so the whole path is made first.
    QDir().mkpath(dir);
    const QString f1 = fornitore(QStringLiteral("ELETTROFORNITURE SPA"), QStringLiteral("https://www.ef.it/"));
    const QString f2 = fornitore(QStringLiteral("IDROTERMICA SRL"));
    const char* nomi[] = {"Cavo unipolare 1,5 mmq blu", "Interruttore magnetotermico 16A", "Tubo multistrato 20x2",
                          "Raccordo a pressare 20 mm", "Scatola di derivazione 100x100", "Presa schuko bianca",
                          "Valvola a sfera 3/4", "Collettore 4 vie"};
    QString primo;
    for (int i = 0; i < 8; ++i) {
        // True for 0, 2, 4, 5 and 6, false for 1, 3 and 7. The one flag picks supplier name,
        // supplier id, category name and category id, which must agree within a row.
        const bool el = i % 2 == 0 || i == 5;
        // The code is padded to three digits, ART001 to ART008, and the price climbs from 12.5 to
        // 35.25.
        const QString id = articolo(QStringLiteral("ART%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                                    QString::fromUtf8(nomi[i]), el ? "ELETTROFORNITURE SPA" : "IDROTERMICA SRL",
                                    (el ? f1 : f2).toInt(), el ? "Materiale elettrico" : "Materiale idraulico",
                                    el ? 1 : 2, 12.5 + i * 3.25);
        // The first arg fills %1 with a number that has a decimal point whatever the locale (6.75
        // for i = 1), as SQL needs. The second fills both places of %2, the supplier's code and
        // the WHERE.
        exec(QStringLiteral("UPDATE ARTICOLI SET NOTE = 'Confezione da 100 pezzi, certificato CE.', PREZZOACQ = %1, "
                            "LINK = 'https://www.ef.it/ART', RICARICO = 30, RICARING = 40, RICARTRE = 60, SCOACQ = 10, MISURA = 'PZ', "
                            "NGRUPPO = 'MERCE', IDGRUPPO = 1, CODICEF = 'EF-%2' WHERE ID = %2")
                 .arg(5 + i * 1.75)
                 .arg(id));
        if (primo.isEmpty()) primo = id;
    }
    // File names are appended with no separator, so the folder must come back ending in one.
    const QString cartella = CartelleFoto::Articoli().CartellaFoto(primo);
    Immagine(cartella + "000.jpg", QColor(30, 90, 160), QColor(120, 200, 240), QStringLiteral("Cavo"));
    Immagine(cartella + "001.jpg", QColor(160, 60, 30), QColor(240, 180, 90), QStringLiteral("Bobina"));
    Immagine(cartella + "002.jpg", QColor(40, 140, 60), QColor(160, 230, 150), QStringLiteral("Etichetta"));
    exec(QStringLiteral("INSERT INTO CANTIERI (NOME, IDCL, DATAA) VALUES ('Cantiere Lodi', 1, #2024/01/10#)"));
    // The site is given as a literal 1, not as an id read back, so a site with that id has to
    // exist.
    exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QGIACE) VALUES (1, %1, 42)").arg(primo));

    const char* servizi[] = {"Posa in opera impianto elettrico", "Manodopera operaio specializzato",
                             "Nolo piattaforma aerea", "Scavo a sezione obbligata"};
    QString primoServizio;
    for (int i = 0; i < 4; ++i) {
        // Suppliers alternate, and only the third service, the platform hire, goes in category 2.
        const QString id = servizio(QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')), QString::fromUtf8(servizi[i]),
                                    (i % 2 ? f2 : f1).toInt(), i == 2 ? 2 : 1, 35 + i * 10);
        exec(QStringLiteral("UPDATE SERVIZI SET NOTE = 'Prezzo orario, trasferta esclusa.', MISURA = 'ORE', "
                            "COSTO = 25 WHERE ID = %1")
                 .arg(id));
        if (primoServizio.isEmpty()) primoServizio = id;
    }
    const CartelleFoto s = CartelleFoto::Servizi();
    Immagine(s.CartellaFoto(primoServizio) + "000.jpg", QColor(200, 120, 20), QColor(250, 220, 120),
             QStringLiteral("Quadro"));
    Immagine(s.CartellaFoto(primoServizio) + "001.jpg", QColor(90, 40, 140), QColor(200, 160, 240),
             QStringLiteral("Posa"));
    QDir().mkpath(s.CartellaDocumenti(primoServizio));
    QFile doc(s.CartellaDocumenti(primoServizio) + QStringLiteral("scheda.pdf"));
    // Opening for writing creates the file; nothing is written, so it stays at zero bytes.
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();

    {
        DlgArchivioArticoli a;
        a.InitDialog();
        a.resize(1280, 800);
        a.show();
        // The timer is fired by hand so that the list is filled before the picture is taken.
        a.FireTimer(1);
        a.grab().save(dir + QStringLiteral("/catalogue-articoli.png"));
        // The PDF device has to be set before StampaLista, which prints the list of this same open
        // window.
        a.Stampa().SetPrintDevice(PainterDevice::openPdf(dir + QStringLiteral("/catalogue-lista.pdf"), false));
        a.StampaLista(FALSE);
    }
    {
        DlgArchivioServizi a;
        a.InitDialog();
        a.resize(1280, 800);
        a.show();
        a.FireTimer(1);
        a.grab().save(dir + QStringLiteral("/catalogue-servizi.png"));
    }
    {
        DlgArticolo d;
        d.m_strTitolo = QStringLiteral("Modifica -> Cavo");
        // The editor learns which article to load from these members, so they are set before
        // InitDialog.
        d.m_strID = d.m_strIDCarica = primo;
        d.InitDialog();
        d.show();
        d.grab().save(dir + QStringLiteral("/catalogue-articolo.png"));
        d.EndDialog(IDCANCEL);
    }
    {
        DlgServizio d;
        d.m_strTitolo = QStringLiteral("Modifica -> Posa");
        d.m_strID = primoServizio;
        d.InitDialog();
        d.show();
        d.grab().save(dir + QStringLiteral("/catalogue-servizio.png"));
        // Ends the editor as cancelled, without going through its OK handler.
        d.EndDialog(IDCANCEL);
    }
}
