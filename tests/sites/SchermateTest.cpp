// Pictures of the site editor, the progress row editor and the hours calculator, filled, for
// a look by eye; run with ZELMOR_SHOTS=folder.
#include "FotoDiProva.h"
#include "SitiTest.h"

#include "sites/DlgCalcolatriceOre.h"
#include "sites/DlgCantiere.h"
#include "sites/DlgSAL_el.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTime>
#include <QTimeEdit>

// Prepares one site with photos, a document and a progress row, and grabs three dialogs in turn,
// each in its own block so that it is gone before the next opens. Rows are inserted before files,
// because the photo and document folders are named after the identities the database gives. Each
// dialog gets its fields before InitDialog and is grabbed once its content is in place. The
// pictures are not compared with anything; the one assertion is that the sample document can be
// created.
TEST_F(SitiTest, Schermate)
{
    const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "ZELMOR_SHOTS not set";
    QDir().mkpath(dir);
    const QString idCl = cliente(QStringLiteral("Edilnord Costruzioni SRL"));
    exec(QStringLiteral("UPDATE CLIENTI SET PROV = 'MI', REGIONE = 'Lombardia' WHERE ID = ") + idCl);
    cliente(QStringLiteral("Bianchi Giovanni"));
    const QString id = cantiere(QStringLiteral("Edilnord Costruzioni SRL - Villa Lodi"), idCl);
    exec(QStringLiteral("UPDATE CANTIERI SET CAP = '26900', PROV = 'LO', REGIONE = 'Lombardia', CITTA = 'Lodi', "
                        "[NOTE] = 'Ristrutturazione completa: impianto elettrico e idraulico, due bagni.' WHERE ID = ") +
         id);
    const char* testi[] = {"Facciata", "Scavo", "Bagno", "Quadro"};
    const QColor colori[][2] = {{QColor(30, 90, 160), QColor(120, 200, 240)},
                                {QColor(160, 60, 30), QColor(240, 180, 90)},
                                {QColor(40, 140, 60), QColor(160, 230, 150)},
                                {QColor(90, 40, 140), QColor(200, 160, 240)}};
    // The index is padded to three digits, giving 000.jpg to 003.jpg, each with its own pair of
    // colours and its own text.
    for (int i = 0; i < 4; ++i)
        Immagine(prog() + QStringLiteral("Imm/Cantieri/%1/%2.jpg").arg(id).arg(i, 3, 10, QLatin1Char('0')),
                 colori[i][0], colori[i][1], QString::fromLatin1(testi[i]));
    QDir().mkpath(prog() + QStringLiteral("Doc/Cantieri/") + id);
    // Opening for writing and closing at once leaves an empty file, enough for a document to exist
    // under that name.
    QFile doc(prog() + QStringLiteral("Doc/Cantieri/%1/progetto.pdf").arg(id));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    {
        DlgCantiere d;
        d.m_strTitolo = QStringLiteral("Modifica -> Villa Lodi");
        d.m_strID = id;
        d.InitDialog();
        // The timer is fired by hand, so the test need not wait for it before the picture.
        d.FireTimer(6);
        d.show();
        d.grab().save(dir + QStringLiteral("/sites-cantiere.png"));
        d.EndDialog(IDCANCEL);
    }
    const QString idSer = servizio(QStringLiteral("0001"), QStringLiteral("Posa in opera impianto elettrico"), 0, 1, 35);
    exec(QStringLiteral("UPDATE SERVIZI SET MISURA = 'ORE', COSTO = 25 WHERE ID = ") + idSer);
    servizio(QStringLiteral("0002"), QStringLiteral("Nolo piattaforma aerea"), 0, 2, 120);
    const QString riga = rigaSal(id, QStringLiteral("Posa in opera impianto elettrico - piano terra"), 35, 7.5, 5, 60,
                                 idSer);
    exec(QStringLiteral("UPDATE SAL SET COSTO = 25, [NOTE] = 'Tracce e canalizzazioni comprese.' WHERE ID = ") + riga);
    // The row's photo lies under both the site's and the row's identity, so it can only be written
    // after the row is inserted.
    Immagine(prog() + QStringLiteral("Imm/Cantieri/%1/SAL/%2/000.jpg").arg(id, riga), colori[3][0], colori[3][1],
             QStringLiteral("Tracce"));
    {
        DlgSAL_el d;
        d.m_strTitolo = QStringLiteral("Modifica EL -> Posa in opera");
        d.m_strIDCantiere = id;
        // Both identities name the same row, the one inserted above.
        d.m_strID = d.m_strIDCarica = riga;
        d.InitDialog();
        d.show();
        d.grab().save(dir + QStringLiteral("/sites-riga-sal.png"));
        d.EndDialog(IDCANCEL);
    }
    {
        DlgCalcolatriceOre d;
        d.InitDialog();
        // The four times make two spans, 8:00 to 12:00 and 13:30 to 17:00: 4 + 3.5 = 7.5 hours,
        // the same as the quantity of the progress row above.
        d.GetDlgItemAs<QTimeEdit>(1012)->setTime(QTime(8, 0));
        d.GetDlgItemAs<QTimeEdit>(1013)->setTime(QTime(12, 0));
        d.GetDlgItemAs<QTimeEdit>(1014)->setTime(QTime(13, 30));
        d.GetDlgItemAs<QTimeEdit>(1015)->setTime(QTime(17, 0));
        // The handler is called directly, before the grab, so that the picture is taken after the
        // calculation.
        d.OnBnClickedCalcola();
        d.show();
        d.grab().save(dir + QStringLiteral("/sites-calcolatrice.png"));
        d.EndDialog(IDCANCEL);
    }
}
