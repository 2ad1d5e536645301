// Pictures of the supplier windows at 1280x800 for a look by eye; run with ZELMOR_SHOTS=folder.
#include "FornitoriFixture.h"

#include "clients_suppliers/DlgArchivioFornitori.h"
#include "clients_suppliers/DlgFornitore.h"

#include <QDir>
#include <QPixmap>

// Adds six suppliers with one invoice each, then saves a picture of the archive window and one of
// the first supplier's card.
TEST_F(FornitoriTest, SchermateArchivioEScheda)
{
    const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
    // The skip comes before the first insert, so a run without the variable writes no rows and no
    // pictures.
    if (dir.isEmpty()) GTEST_SKIP() << "ZELMOR_SHOTS not set";
    QDir().mkpath(dir);
    const char* nomi[] = {"EDILMAT FORNITURE SRL", "TERMOIDRAULICA LOMBARDA", "FERRAMENTA ROSSI",
                          "ELETTRO SERVICE SNC",   "CEMENTI PADANI SPA",      "POSATORI ASSOCIATI"};
    QString primo;
    int i = 0;
    for (const char* n : nomi) {
        const QString id = fornitore(QString::fromUtf8(n), i % 3 + 1, QString::number(i % 7 + 1));
        // The first identity is kept for the card opened below, whose title carries the first name
        // of the list.
        if (primo.isEmpty()) primo = id;
        exec(QStringLiteral(
                 "UPDATE FORNITORI SET ADDRESS = 'Via Emilia %1', CAP = '26900', PROV = 'LO', TELEFONO = "
                 "'0371/12345%1', MOBILE = '333/98765%1', EMAIL = 'ordini@fornitore%1.it', WEB = "
                 "'www.fornitore%1.it', PIVA = '0123456789%1', BANCA = 'Banca Popolare', IBAN = "
                 "'IT60X05428111010000001234%1', NOTE = 'Consegna entro 3 giorni' WHERE ID = %2")
                 .arg(i)
                 .arg(id));
        // Totals grow by 1250.5 a row, so i = 3 gives 5002. Odd rows get a payment date and even
        // rows Null; %4 stands without quotes because either one is already an SQL literal.
        exec(QStringLiteral("INSERT INTO FATTUREACQ (IDFOR, COD, DATA, TOTALE, DATAPG) VALUES (%1, '%2', "
                            "#2024/02/01#, %3, %4)")
                 .arg(id)
                 .arg(i)
                 .arg(1250.5 * (i + 1))
                 .arg(i % 2 ? QStringLiteral("#2024/03/01#") : QStringLiteral("Null")));
        ++i;
    }
    {
        DlgArchivioFornitori a;
        a.m_strTitolo = QStringLiteral("Archivio Fornitori");
        a.InitDialog();
        a.resize(1280, 800);
        a.show();
        // Timer 1 is fired by hand before the grab, so that what it does to the window is in the
        // picture.
        a.FireTimer(1);
        a.grab().save(dir + QStringLiteral("/suppliers-archivio.png"));
    }
    {
        DlgFornitore d;
        d.m_strTitolo = QStringLiteral("Modifica -> EDILMAT FORNITURE SRL");
        d.m_strID = primo;
        d.InitDialog();
        d.show();
        d.FireTimer(6);
        d.grab().save(dir + QStringLiteral("/suppliers-fornitore.png"));
    }
}
