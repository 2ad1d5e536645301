// A purchase invoice stored by an earlier version with its VAT a cent off what its notes give,
// opened through the real X server: saved untouched it keeps what it stored; saved after the
// clerk changed its note or its date, it stores the sums its notes give.
#include "FinestraAperta.h"

#include "purchases/DdtFixture.h"

#include "purchases/DlgFatturaAcquisto.h"

#include <functional>
#include <memory>

using namespace xreale;

namespace {

class FatturaAcquistoX : public DdtTest, public SenzaAiutiFuoriSchermo
{
protected:
    void TearDown() override
    {
        finestra.reset();
        Attendi();
        DdtTest::TearDown();
    }
    std::unique_ptr<CDialog> finestra;
};

} // namespace

TEST_F(FatturaAcquistoX, SommeDelleNoteRifatteQuandoSiSalvaUnaModifica)
{
    const QString forn = fornitore(QStringLiteral("Termoidraulica Rota"));
    exec(QStringLiteral("INSERT INTO FATTUREACQ (IDFOR, COD, DATA, NOTE) VALUES (%1, 'R-77', #2026/03/05#, 'Marzo')")
             .arg(forn));
    const QString id = ultimo("FATTUREACQ");
    // Two notes of the invoice: 1.000,00 at 22 % (VAT 220,00) and 421,48 at 10 % (VAT 42,148,
    // so 42,15): taxable 1.421,48, VAT 262,15, total 1.683,63.
    for (const auto& [cod, importo, aliquota] :
         {std::tuple{"B-1", 1000.0, 22}, std::tuple{"B-2", 421.48, 10}}) {
        exec(QStringLiteral("INSERT INTO DDTACQ (IDFOR, COD, DATA, IMPONIBILE, IVA, TOTALE, IDFATTURA) VALUES (%1, '%2', "
                            "#2026/03/02#, %3, 0, %3, %4)")
                 .arg(forn, QLatin1String(cod))
                 .arg(importo)
                 .arg(id));
        exec(QStringLiteral("INSERT INTO DDTACQEL (IDDDT, IDART, QUANTITA, IMPORTO, IVA) VALUES (%1, 0, 1, %2, %3)")
                 .arg(ultimo("DDTACQ"))
                 .arg(importo)
                 .arg(aliquota));
    }
    const struct
    {
        const char* caso;
        std::function<void(DlgFatturaAcquisto&)> cambia;
        const char *iva, *totale;
    } casi[] = {
        {"opened and saved untouched", {}, "262.14", "1683.62"},
        {"the note changed",
         [](DlgFatturaAcquisto& d) {
             Clic(d.GetDlgItem(DlgFatturaAcquisto::IDC_NOTE));
             Tasto(Qt::Key_End, Qt::ControlModifier);
             DigitaAlRitmo(QStringLiteral(" saldato"));
         },
         "262.15", "1683.63"},
        {"the date changed",
         [](DlgFatturaAcquisto& d) {
             Clic(d.GetDlgItem(DlgFatturaAcquisto::IDC_DATA));
             DigitaAlRitmo(QStringLiteral("06/03/2026"));
             Tasto(Qt::Key_Tab);
         },
         "262.15", "1683.63"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // As the earlier version stored it: the notes' VAT a cent short.
        exec(QStringLiteral("UPDATE FATTUREACQ SET IMPONIBILE = 1421.48, IVA = 262.14, TOTALE = 1683.62 WHERE ID = ") + id);
        auto nuova = std::make_unique<DlgFatturaAcquisto>();
        nuova->m_strTitolo = QStringLiteral("Modifica");
        nuova->m_strID = nuova->m_strIDCarica = id;
        DlgFatturaAcquisto* d = ApriFinestra(finestra, std::move(nuova));
        ASSERT_NE(d, nullptr);
        if (c.cambia) c.cambia(*d);
        Clic(d->GetDlgItem(IDOK));
        ASSERT_TRUE(d->IsEnded()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_EQ(text(QStringLiteral("SELECT IMPONIBILE FROM FATTUREACQ WHERE ID = ") + id), QStringLiteral("1421.48"));
        EXPECT_EQ(text(QStringLiteral("SELECT IVA FROM FATTUREACQ WHERE ID = ") + id), QString::fromLatin1(c.iva));
        EXPECT_EQ(text(QStringLiteral("SELECT TOTALE FROM FATTUREACQ WHERE ID = ") + id), QString::fromLatin1(c.totale));
        finestra.reset();
        Attendi();
    }
    EXPECT_EQ(text(QStringLiteral("SELECT NOTE FROM FATTUREACQ WHERE ID = ") + id), QStringLiteral("Marzo saldato"));
    EXPECT_EQ(text(QStringLiteral("SELECT YEAR(DATA) * 10000 + MONTH(DATA) * 100 + DAY(DATA) FROM FATTUREACQ WHERE ID = ") + id),
              QStringLiteral("20260306"));
}
