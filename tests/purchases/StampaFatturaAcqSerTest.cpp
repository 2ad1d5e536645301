// The service purchase invoice's print layout on the recording device: the continued taxable
// amount on every page but the last, the price-less lines, the addressee block and the
// signature boxes.
#include "AcquistiFixture.h"

#include "QS_Func/QS_Stampa.h"
#include "platform/print/RecordingDevice.h"
#include "support/Inoltro.h"

namespace {

class StampaFatturaAcqSer : public AcquistiTest
{
protected:
    void SetUp() override
    {
        AcquistiTest::SetUp();
        fornitore(QStringLiteral("Impresa Pulizie"));
        servizio(QStringLiteral("S1"), QStringLiteral("Pulizia scale"), 100, 0);
    }
    // Prints the invoice with `righe` lines onto the recorder.
    void Stampa(int righe, bool bSoloPrezzo)
    {
        d = std::make_unique<DlgFatturaAcqSer>();
        Apri(*d);
        ScegliVoce(*d, IDC_DOC_FORNITORE, QStringLiteral("Impresa Pulizie"));
        for (int r = 0; r < righe; ++r)
            Riga(*d, r, QStringLiteral("S1"));
        d->m_bSoloPrezzoTotale = bSoloPrezzo ? 1 : 0;
        d->Stampa().SetPrintDevice(std::make_unique<Inoltro>(dev));
        d->Stampa().m_strStampante = QStringLiteral("qualunque");
        ASSERT_EQ(d->StampaDocumento(), 0);
    }
    QList<QPair<int, QString>> Testi(const QString& parte) const
    {
        QList<QPair<int, QString>> out;
        for (const RecordingDevice::Op& op : dev.texts())
            if (op.text.contains(parte)) out << qMakePair(op.page, op.text);
        return out;
    }
    RecordingDevice dev;
    std::unique_ptr<DlgFatturaAcqSer> d;
};

} // namespace

TEST_F(StampaFatturaAcqSer, PiuPagineConImponibileContinuato)
{
    Stampa(70, false);
    ASSERT_GE(dev.pages, 2);
    const auto continua = Testi(QStringLiteral("(continua...)"));
    ASSERT_EQ(continua.size(), dev.pages - 1);
    for (int p = 0; p < continua.size(); ++p)
        EXPECT_EQ(continua.at(p).first, p + 1);
    // The whole taxable amount, not a running subtotal, beside each continued line.
    EXPECT_EQ(Testi(QStringLiteral("7.000,00")).size(), dev.pages);
    const auto imponibile = Testi(QStringLiteral("Imponibile:"));
    ASSERT_FALSE(imponibile.isEmpty());
    EXPECT_EQ(imponibile.last().first, dev.pages);
    EXPECT_EQ(imponibile.last().second, QStringLiteral("Imponibile:"));
    EXPECT_FALSE(Testi(QStringLiteral("7.000,00 \u20AC")).isEmpty());
    EXPECT_EQ(Testi(QStringLiteral("FIRMA DELL'IMPRESA")).size(), dev.pages);
    EXPECT_EQ(Testi(QStringLiteral("FIRMA PER ACCETTAZIONE")).size(), dev.pages);
    EXPECT_EQ(Testi(QStringLiteral("Intestatario:")).size(), dev.pages);
    EXPECT_EQ(Testi(QStringLiteral("Pulizia scale")).size(), 70);
    EXPECT_FALSE(Testi(QStringLiteral("Tel:")).isEmpty());
    EXPECT_FALSE(Testi(QStringLiteral("Codice")).isEmpty());
}

TEST_F(StampaFatturaAcqSer, SoloPrezzoTotaleLasciaVuotiPrezzoScontoEImporto)
{
    Stampa(1, true);
    EXPECT_EQ(dev.pages, 1);
    EXPECT_FALSE(Testi(QStringLiteral("Pulizia scale")).isEmpty());
    // Only the taxable amount at the foot: the line shows no price and no amount.
    EXPECT_EQ(Testi(QStringLiteral("100,00")).size(), 1);
    EXPECT_TRUE(Testi(QStringLiteral("(continua...)")).isEmpty());
    // With prices: the line's price and amount too (the recorder keeps the first print).
    Stampa(1, false);
    EXPECT_EQ(Testi(QStringLiteral("100,00")).size(), 1 + 3);
}

TEST_F(StampaFatturaAcqSer, BarraNeiTestiRestaNellaSuaColonna)
{
    servizio(QStringLiteral("S9"), QStringLiteral("Pulizia | vetri"), 50, 0);
    d = std::make_unique<DlgFatturaAcqSer>();
    Apri(*d);
    ScegliVoce(*d, IDC_DOC_FORNITORE, QStringLiteral("Impresa Pulizie"));
    Riga(*d, 0, QStringLiteral("S9"));
    d->m_strIntestTelefono = QStringLiteral("02 1234|5");
    d->Stampa().SetPrintDevice(std::make_unique<Inoltro>(dev));
    d->Stampa().m_strStampante = QStringLiteral("qualunque");
    ASSERT_EQ(d->StampaDocumento(), 0);
    EXPECT_FALSE(Testi(QStringLiteral("Pulizia \u00A6 vetri")).isEmpty());
    EXPECT_FALSE(Testi(QStringLiteral("02 1234\u00A65")).isEmpty());
    EXPECT_TRUE(Testi(QStringLiteral(" vetri")).size() == Testi(QStringLiteral("Pulizia \u00A6 vetri")).size());
}
