// Pictures of the two invoice archives, filled, at 1280x800 for a look by eye; run with
// ZELMOR_SHOTS=folder.
#include "ArchiviFixture.h"

#include "sales_invoices/DlgArchivioFattureVen.h"
#include "sales_invoices/DlgArchivioFattureVenProv.h"

#include <QDir>

TEST_F(ArchiviFattureTest, Schermate)
{
    // Without the variable the test skips before any row is written or window opened.
    const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "ZELMOR_SHOTS not set";
    // QPixmap::save creates no folders, so the path has to exist first.
    QDir().mkpath(dir);
    const QDate oggi = testenv::oggi();
    const QString clienti[] = {rossi, bianchi};
    // From i = 0, number 14 dated today for 180.0, to i = 13, number 1 dated 143 days back for
    // 1447.5.
    for (int i = 0; i < 14; ++i) {
        const double totale = 180.0 + 97.5 * i;
        // Odd rows pair bianchi with villa, even ones rossi with villaRossini; every third row has
        // "0" instead.
        const QString cantiere = i % 3 == 0 ? QStringLiteral("0") : (i % 2 ? villa : villaRossini);
        const QString id =
            fattura(clienti[i % 2], cantiere, oggi.addDays(-11 * i), QString::number(14 - i), totale);
        riga(id, i % 2 ? "Tubo rame 16 mm" : "Cavo FG7 3x2,5", 2 + i % 4);
        if (i % 3 == 1) pagamento(id, totale);
        if (i % 4 == 2) pagamento(id, totale / 2);
        fattura(clienti[i % 2], cantiere, oggi.addDays(-13 * i), QString::number(14 - i), totale / 10,
                "FATTUREVP");
    }
    {
        // The inner block destroys this dialog before the second archive is built.
        DlgArchivioFattureVen a;
        a.InitDialog();
        a.resize(1280, 800);
        a.show();
        // Fired by hand, since the test never waits for the timer before grabbing.
        a.FireTimer(DlgArchivioFattureVen::TimerPrimo);
        a.Lista()->DeselectAll();
        a.Lista()->SelectItem(1, FALSE);
        a.grab().save(dir + QStringLiteral("/fatture-archivio.png"));
    }
    DlgArchivioFattureVenProv p;
    p.InitDialog();
    p.resize(1280, 800);
    p.show();
    p.grab().save(dir + QStringLiteral("/fatture-prov-archivio.png"));
}
