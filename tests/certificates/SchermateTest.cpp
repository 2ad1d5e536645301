// Pictures of the certificate windows at 1280x800 for a look by eye, and the printed
// declaration (one copy and all five) as PDFs; run with ZELMOR_SHOTS=folder.
#include "CertificatiFixture.h"

#include "certificates/DlgArchivioCertificati.h"
#include "certificates/DlgCertif.h"
#include "QS_Func/QS_Stampa.h"
#include "platform/print/PainterDevice.h"

#include <QDir>

// Fills the firm's heading, a client and eight certificates with plausible data, then renders the
// editor, two prints and the archive to files. It checks nothing about the result, so a pass only
// means that the run got to its end. The rows must be in place before the dialogs are opened,
// because the windows load from the database.
TEST_F(CertificatiTest, Schermate)
{
    const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
    // The skip returns from the test, so an ordinary run touches neither the disk nor the tables.
    if (dir.isEmpty()) GTEST_SKIP() << "ZELMOR_SHOTS not set";
    QDir().mkpath(dir);
    exec(QStringLiteral("UPDATE INTESTA SET NOMET = 'Mario Bianchi', NOME = 'Bianchi Impianti srl', "
                        "SETTORE = 'impianti elettrici e termoidraulici', ADDRESS = 'Via Garibaldi', NUMERO = '12', "
                        "CITTA = 'Lecco', PROV = 'LC', TELUFF = '0341 123456', PIVA = '01234567890', "
                        "ALBOCAM = 'Lecco', ALBOPRO = 'Lecco' WHERE ID = 1"));
    exec(QStringLiteral("INSERT INTO CLIENTI (NOME, ADDRESS, CITTA, PROV) VALUES ('Rossi Mario', 'Via Roma 1', "
                        "'Lecco', 'LC')"));
    const char* nomi[] = {"Rossi Mario", "Condominio Le Betulle", "Verdi Luigi", "Panificio Colombo snc"};
    // The four names come round twice and the dates step back nine days at a time, from today for
    // number 1 to 63 days ago for number 8.
    for (int i = 0; i < 8; ++i)
        certif(QString::number(i + 1), QString::fromUtf8(nomi[i % 4]), testenv::oggi().addDays(-9 * i));
    // The lowest identity is the first row inserted, number 1, which the update below fills in.
    const QString id = text(QStringLiteral("SELECT TOP 1 ID FROM CERTIF ORDER BY ID"));
    exec(QStringLiteral(
             "UPDATE CERTIF SET NOMEPROP = 'Rossi Mario', PROPIND = 'Via Roma 1 - Lecco (LC) ', INVIA = 'Via Roma 1', "
             "INCOM = 'Lecco', INPROV = 'LC', INPIANO = '2', ININTER = '5', DESCRIMP = 'Impianto elettrico "
             "dell''appartamento: quadro generale, linee luce e prese, impianto di terra.', TIPOI1 = TRUE, "
             "TIPOU2 = TRUE, DICHIAR = 'CEI 64-8', DICHIAR1 = FALSE, DICHIAR2 = TRUE, DICHIAR3 = TRUE, "
             "DICHIAR4 = TRUE, ALLEG2 = TRUE, ALLEG3 = TRUE, ALLEG5 = TRUE, ALLEGF = 'Verbale delle verifiche "
             "strumentali', AVVERT = 'Far verificare l''impianto ogni cinque anni.\nNon manomettere il quadro.', "
             "RESPONT = 'Mario Bianchi', NOMEDIC = 'Mario Bianchi', POTENZAMAX = '4,5 kW' WHERE ID = %1")
             .arg(id));
    {
        DlgCertif d;
        d.m_strID = d.m_strIDCarica = id;
        d.InitDialog();
        d.resize(1280, 800);
        d.show();
        d.grab().save(dir + QStringLiteral("/certif-editor.png"));
        for (const auto& [copia, file] : {std::pair{"Copia per il Committente", "certif-una-copia.pdf"},
                                          std::pair{"***** tutte le copie *****", "certif-cinque-copie.pdf"}}) {
            d.m_strCopia = QString::fromUtf8(copia);
            // The print reads the form's boxes, so the chosen copy has to be put into them first.
            d.UpdateData(FALSE);
            // Each pass sets its own device, so the two prints go to separate files.
            d.Stampa().SetPrintDevice(PainterDevice::openPdf(dir + QLatin1Char('/') + QString::fromUtf8(file), false));
            d.OnBnClickedStampa();
        }
        d.EndDialog(IDCANCEL);
    }
    DlgArchivioCertificati a;
    a.InitDialog();
    a.resize(1280, 800);
    a.show();
    // Loads the list by hand before the picture is taken; without it the archive could be grabbed
    // empty.
    a.FireTimer(1);
    a.grab().save(dir + QStringLiteral("/certif-archivio.png"));
}
