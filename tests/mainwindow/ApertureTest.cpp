// The table of openings as the start-up leaves it: every entry registered, and the archives a
// site's stock window opens get the site and the article it gives.
#include "MainWindowFixture.h"

#include "forms/Aperture.h"
#include "purchases/DlgArchivioDdtAcquisti.h"
#include "sales_delivery/DlgArchivioDdtVendite.h"
#include "sales_invoices/DlgArchivioFattureVen.h"

TEST_F(MainWindowTest, LAvvioRegistraOgniAperturaDellaTabella)
{
    QStringList mancanti;
    // Counted apart from the missing names: a walk that visited no entry would leave mancanti
    // empty and pass the second check alone.
    int voci = 0;
    TabellaAperture().PerOgniVoce([&](const char* nome, bool registrata) {
        ++voci;
        if (!registrata) mancanti << QString::fromLatin1(nome);
    });
    // The table's size is fixed here, so adding or removing an opening means changing this number
    // too.
    EXPECT_EQ(voci, 15);
    EXPECT_TRUE(mancanti.isEmpty()) << qPrintable(mancanti.join(QLatin1Char(' ')));
}

TEST_F(MainWindowTest, GliArchiviDelCantiereRicevonoCantiereEArticolo)
{
    QStringList aperti;
    // The fields are read while the handler holds the dialog. This record has both the site's ID
    // and its name; the two below have only the name, so the "12" passed to them is not checked.
    desk->onModal<DlgArchivioDdtAcquisti>([&](DlgArchivioDdtAcquisti& d) {
        aperti << QStringList{"ddt acquisti", d.m_strIDCantiere, d.m_strCantiere, d.m_strFiltroArticolo}.join(
            '|');
        return IDCANCEL;
    });
    desk->onModal<DlgArchivioDdtVendite>([&](DlgArchivioDdtVendite& d) {
        aperti << QStringList{"ddt vendite", d.m_strFiltroCantiere, d.m_strFiltroArticolo}.join('|');
        return IDCANCEL;
    });
    desk->onModal<DlgArchivioFattureVen>([&](DlgArchivioFattureVen& d) {
        aperti << QStringList{"fatture", d.m_strFiltroCantiere, d.m_strFiltroArticolo}.join('|');
        return IDCANCEL;
    });
    Aperture& t = TabellaAperture();
    // The second pass gives no article: the filter must then be empty, not "Cavo" again.
    for (const QString& articolo : {QStringLiteral("Cavo"), QString()}) {
        t.ddtAcquistoDelCantiere(nullptr, QStringLiteral("12"), QStringLiteral("Villa Rossi"), articolo);
        t.ddtVenditaDelCantiere(nullptr, QStringLiteral("12"), QStringLiteral("Villa Rossi"), articolo);
        t.fattureVenditaDelCantiere(nullptr, QStringLiteral("12"), QStringLiteral("Villa Rossi"), articolo);
    }
    // One list checks values, order and number of openings: two passes of three give six records.
    // An empty article still leaves its separator, as in "fatture|Villa Rossi|".
    EXPECT_EQ(aperti, (QStringList{"ddt acquisti|12|Villa Rossi|Cavo", "ddt vendite|Villa Rossi|Cavo",
                                   "fatture|Villa Rossi|Cavo", "ddt acquisti|12|Villa Rossi|",
                                   "ddt vendite|Villa Rossi|", "fatture|Villa Rossi|"}));
}
