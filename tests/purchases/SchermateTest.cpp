// Pictures of the purchase delivery-note editor and archive, filled, at 1280x800 for a look by
// eye; run with ZELMOR_SHOTS=folder.
#include "DdtFixture.h"

#include "purchases/DlgArchivioDdtAcquisti.h"

#include <QDir>

// Draws the delivery-note editor and then the archive, each into its own PNG, from suppliers,
// articles, sites and fourteen notes stored beforehand. The editor is filled cell by cell but
// cancelled, so the archive shows the stored notes and not the one typed here. Without
// ZELMOR_SHOTS the test skips before writing anything.
TEST_F(DdtTest, Schermate)
{
    const QString dir = qEnvironmentVariable("ZELMOR_SHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "ZELMOR_SHOTS not set";
    QDir().mkpath(dir);
    const QString f = fornitore(QStringLiteral("ELETTROFORNITURE SPA"));
    const QString f2 = fornitore(QStringLiteral("Edilmat Laterizi S.r.l."));
    const QString x = articoloDi(f, QStringLiteral("EL-001"), QStringLiteral("Quadro elettrico 24 moduli IP65"),
                                 QStringLiteral("96.5"), QStringLiteral("5"));
    articoloDi(f, QStringLiteral("EL-002"), QStringLiteral("Cavo FG16OR16 3G2,5 (al metro)"), QStringLiteral("1.15"));
    const QString y = articoloDi(f2, QStringLiteral("ED-100"), QStringLiteral("Blocco laterizio 25x30x19"), QStringLiteral("0.82"));
    const QString a = sito(QStringLiteral("Ristrutturazione via Manzoni 12"));
    const QString b = sito(QStringLiteral("Capannone Zona Industriale"), QStringLiteral("2026/02/01"));
    // Supplier and article hang on the same i % 3 test, so a note never carries the other
    // supplier's article. For i = 4: ELETTROFORNITURE, DDT 114/26, dated 2026/2/7, site b, 6
    // pieces of EL-001, amount 150 + 37.5 * 4 = 300. Days run from 3 to 16, valid in the three
    // months used.
    for (int i = 0; i < 14; ++i)
        nota(i % 3 ? f : f2, QStringLiteral("DDT %1/26").arg(110 + i), QStringLiteral("2026/%1/%2").arg(1 + i % 3).arg(3 + i),
             {{i % 2 ? a : b, i % 3 ? x : y, double(2 + i)}}, QStringLiteral("0"), 150 + 37.5 * i);
    {
        DDT d;
        d.m_strTitolo = QStringLiteral("Nuovo");
        Apri(d);
        // The supplier is chosen before the codes are typed, since EL-001 and EL-002 are stored as
        // its articles.
        Scegli(d, DDT::IDC_FORNITORE, Voce(d, DDT::IDC_FORNITORE, QStringLiteral("ELETTROFORNITURE SPA")));
        Scrivi(d, IDC_DOC_NUMERO, QStringLiteral("A/5264"));
        Cella(d, 0, DDT::C_CANTIERE, QStringLiteral("Ristrutturazione via Manzoni 12"));
        Cella(d, 0, DDT::C_CODICE, QStringLiteral("EL-001"));
        Cella(d, 1, DDT::C_CODICE, QStringLiteral("EL-002"));
        Cella(d, 1, DDT::C_QTA, QStringLiteral("150"));
        // EL-001 comes back for a second site, so the picture has one article on two rows with
        // different sites.
        Cella(d, 2, DDT::C_CANTIERE, QStringLiteral("Capannone Zona Industriale"));
        Cella(d, 2, DDT::C_CODICE, QStringLiteral("EL-001"));
        Cella(d, 2, DDT::C_QTA, QStringLiteral("2"));
        Scrivi(d, IDC_DOC_NOTE, QStringLiteral("Consegna in cantiere, scarico a cura del fornitore."));
        Scrivi(d, IDC_DOC_SPESE, QStringLiteral("35"));
        d.resize(1280, 800);
        d.show();
        d.grab().save(dir + QStringLiteral("/purchases-ddt-acquisto.png"));
        d.EndDialog(IDCANCEL);
    }
    {
        DlgArchivioDdtAcquisti ar;
        ar.InitDialog();
        // No event loop runs between InitDialog and the grab, so the timer is fired by hand;
        // otherwise its work would be absent from the picture.
        ar.FireTimer(DlgArchivioDdtAcquisti::kTimerPrimo);
        ar.resize(1280, 800);
        ar.show();
        ar.grab().save(dir + QStringLiteral("/purchases-archivio-ddt-acquisti.png"));
        ar.EndDialog(IDCANCEL);
    }
}
