// The service purchase invoice's print layout on the recording device: the continued taxable
// amount on every page but the last, the price-less lines, the addressee block and the
// signature boxes.
#include "AcquistiFixture.h"

#include "QS_Func/QS_Stampa.h"
#include "platform/print/RecordingDevice.h"
#include "support/Inoltro.h"
#include "support/PdfLetto.h"
#include "support/StampaLunga.h"
#include "support/TempoDiCalcolo.h"
#include "support/TestoLungo.h"

#include <QFile>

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
    void TearDown() override
    {
        theApp.m_strNome.clear();
        theApp.m_strSPub.clear();
        AcquistiTest::TearDown();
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

// Every text of a stored service invoice 30,000 characters long, as another program may leave
// them (number, the supplier's name, the line's name; its code, unit and description 300), and
// the addressee block its caller may set, under a firm's name and an advertising text of a
// million: the PDF is written in seconds with at most one box; every text begins where it should,
// the line's texts go on whole over the pages, the texts of the page's head end with "…",
// nothing lies over another text.
TEST_F(StampaFatturaAcqSer, TestiDiOgniLunghezzaInPochiSecondi)
{
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    theApp.m_strNome = Lungo(QStringLiteral("ditta"), 1000000);
    theApp.m_strSPub = Lungo(QStringLiteral("pubblicita"), 1000000);
    const QString idFor = fornitore(Lungo(QStringLiteral("fornitore")));
    const QString ser =
        servizio(Lungo(QStringLiteral("codice"), 300), QStringLiteral("Pulizia vetri"), 50, 0);
    const QString id =
        fatturaServizi(Lungo(QStringLiteral("numero")), QStringLiteral("2026 3 2"), idFor, 100);
    const QString nome = Lungo(QStringLiteral("nome"));
    const QString misura = Lungo(QStringLiteral("misura"), 300);
    const QString descrizione = Lungo(QStringLiteral("descrizione"), 300);
    exec(QStringLiteral(
             "INSERT INTO FATTACQSEL (IDSER, IDFATTAS, QUANTITA, PREZZO, SCONTO, IMPORTO, IVA, TOTALE, NOME, "
             "MISURA, [NOTE]) VALUES (%1, %2, 2, 50, 0, 100, 22, 122, '%3', '%4', '%5')")
             .arg(ser, id, nome, misura, descrizione));

    d = std::make_unique<DlgFatturaAcqSer>();
    d->m_strID = d->m_strIDCarica = id;
    Apri(*d);
    ASSERT_EQ(d->Griglia()->GetItemText(0, COL_NOME), nome);
    d->m_bStampaDescrizione = 1;
    d->m_strIntestNome = Lungo(QStringLiteral("intestatario"));
    d->m_strIntestIndirizzo = Lungo(QStringLiteral("indirizzo"));
    d->m_strIntestTelefono = Lungo(QStringLiteral("telefono"));
    d->m_strIntestFax = Lungo(QStringLiteral("fax"));
    d->m_strIntestPIva = Lungo(QStringLiteral("piva"));
    d->m_strIntestCF = Lungo(QStringLiteral("cf"));
    const QString nomePdf = QStringLiteral("Fattura servizi lunghissima");
    const QList<pdfletto::Parola> parole = StampaLunga(
        *desk, prog() + QStringLiteral("Pdf/") + nomePdf + QStringLiteral(".pdf"),
        [&] {
            d->Stampa().m_bPdf = 1;
            d->Stampa().m_strNomePdf = nomePdf;
            EXPECT_EQ(d->StampaDocumento(), 0);
            d->Stampa().m_bPdf = 0;
        },
        nomePdf);
    const QStringList fissi{
        QStringLiteral("ditta"),        QStringLiteral("pubblicita"), QStringLiteral("numero"),
        QStringLiteral("intestatario"), QStringLiteral("indirizzo"),  QStringLiteral("telefono"),
        QStringLiteral("fax"),          QStringLiteral("piva"),       QStringLiteral("cf")};
    TestiLunghiAlLoroPosto(parole, fissi, {nome, descrizione});
    // The layout has no place for the supplier.
    EXPECT_EQ(pdfletto::Trova(parole, QStringLiteral("fornitore0")), nullptr);
}
