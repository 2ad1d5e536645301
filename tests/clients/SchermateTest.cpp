// Pictures of the windows at 1280x800 for a look by eye; run with ZELMOR_SHOTS=folder.
#include "ClientiFixture.h"

#include "clients_suppliers/DlgArchivioClienti.h"
#include "clients_suppliers/DlgCliente.h"

#include <QDir>
#include <QPixmap>

// Fills the database with six sample clients, then draws the archive window and the editor of the
// first client into two PNG files. Each client gets contact details and one invoice, and every
// second one a payment. The rows go in before either window is initialised, and nothing compares
// the pictures.
class SchermateTest : public ClientiTest
{
};

TEST_F(SchermateTest, ArchivioEdEditor)
{
    const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
    // The skip leaves the test body here, so a normal run creates no rows and opens no windows.
    if (dir.isEmpty()) GTEST_SKIP() << "ZELMOR_SHOTS not set";
    QDir().mkpath(dir);
    const char* nomi[] = {"ROSSI MARIO",       "BIANCHI COSTRUZIONI SRL", "IMPRESA EDILE VERDI",
                          "CONDOMINIO AURORA", "COMUNE DI LODI",          "FERRARI IMPIANTI SNC"};
    QString primo;
    int i = 0;
    for (const char* n : nomi) {
        // The index ends the number, giving eleven digits that differ per client while i stays
        // below 10.
        const QString id = cliente(QString::fromUtf8(n), i % 3 + 1, QStringLiteral("0123456789%1").arg(i));
        if (primo.isEmpty()) primo = id;
        exec(
            QStringLiteral(
                "UPDATE CLIENTI SET TELEFONO = '02/123456%1', EMAIL = 'info@esempio.it', MOBILE = "
                "'333/12345%1', WEB = 'www.esempio.it', PROV = 'MI', NOTE = 'Cliente dal 2019' WHERE ID = %2")
                .arg(i)
                .arg(id));
        exec(QStringLiteral(
                 "INSERT INTO FATTUREV (IDCL, COD, DATA, IMPONIBILE, IVA, TOTALE) VALUES (%1, '000%2', "
                 "#2024/02/01#, %3, %4, %5)")
                 .arg(id)
                 .arg(i)
                 .arg(1000 * (i + 1))
                 .arg(220 * (i + 1))
                 .arg(1220 * (i + 1)));
        // MAX(ID) finds the invoice just inserted, so this must follow that insert. Odd indexes
        // are paid in full: i = 1 gives 2000 + 440 = 2440 for both.
        if (i % 2)
            exec(QStringLiteral(
                     "INSERT INTO PAGAMENTI (IDCOL, DATA, IMPORTO, TIPO) VALUES ((SELECT MAX(ID) FROM "
                     "FATTUREV), #2024/03/01#, %1, 2)")
                     .arg(1220 * (i + 1)));
        ++i;
    }
    {
        DlgArchivioClienti a;
        a.m_strTitolo = QStringLiteral("Archivio Clienti");
        a.InitDialog();
        a.resize(1280, 800);
        a.show();
        // Timer 1 fills the list; firing it by hand puts the rows in before the grab.
        a.FireTimer(1);
        a.grab().save(dir + QStringLiteral("/clients-archivio.png"));
    }
    {
        DlgCliente d;
        d.m_strTitolo = QStringLiteral("Modifica -> ROSSI MARIO");
        d.m_strID = primo;
        d.InitDialog();
        d.show();
        d.grab().save(dir + QStringLiteral("/clients-cliente.png"));
    }
}
