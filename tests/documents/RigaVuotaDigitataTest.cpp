// Numbers typed into the blank entry row before its article: kept through the lookup and
// counted, the discount held to the minimum price, shown, stored and printed alike.
#include "DocumentoFixture.h"

#include <QFile>
#include <QProcess>

namespace {

// Each run starts from an editor that is open with its client chosen and its first line still
// blank. The parameter gives the editor's kind and the names of its header table, its line table
// and the column linking the two, so one test body serves the whole list.
class RigaVuotaDigitata : public DocumentoTest, public ::testing::WithParamInterface<TipoDocumento>
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        cliente(QStringLiteral("Rossi"));
        articolo(QStringLiteral("A1"), QStringLiteral("Cavo"), 23.59, 12); // minimum 12
        articolo(QStringLiteral("B0"), QStringLiteral("Tassello"), 20, 0);  // no minimum
        d = NuovoEditor(GetParam().kind);
        Apri(*d);
        ScegliCliente(*d, QStringLiteral("Rossi"));
    }
    // Being a class member, this name hides any Scrivi declared in a base class or at file scope,
    // so unqualified calls in the tests take a row, a column and the text.
    void Scrivi(int r, int c, const QString& testo)
    {
        // The sales invoice's cell editor does not keep the focus on the test desktop.
        if (GetParam().kind == 'V')
            Cella(*d, r, c, testo);
        else
            Digita(*d, r, c, testo);
    }
    // Only builds the query; the caller runs it through cell(). It reads m_strIDCarica, so it is
    // meaningful after a successful OK and while d is still alive. Lines are ordered by ID and n
    // counts from 0: here 0 is the A1 line and 1 the B0 line.
    QString riga(const char* colonna, int n) const
    {
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3=%4 ORDER BY ID")
            .arg(QLatin1String(colonna), QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), d->m_strIDCarica) +
               QStringLiteral(" LIMIT 1 OFFSET %1").arg(n);
    }
    std::unique_ptr<EditorDocumento> d;
};

} // namespace

TEST_P(RigaVuotaDigitata, ScontoEQuantitaPrimaDelCodiceContano)
{
    const struct
    {
        const char* codice;
        const char* sconto;
        const char* quantita;
        const char* scontoCella;
        const char* quantitaCella;
        const char* importo; // worked by hand
        bool box;
    } casi[] = {
        // 100 % of 23,59 leaves 0 against a minimum of 12: the discount that keeps 12,
        // 100 - 12 x 100 / 23,59 = 49,13; 3 x 12,0001 = 36,00.
        {"A1", "100", "3", "49,13", "3,0", "36,00", true},
        // No minimum: 4 x (20 - 50 %) = 40,00.
        {"B0", "50", "4", "50,00", "4,0", "40,00", false},
    };
    int r = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        // Boxes pile up over the whole test, so each case counts from here and sees only its own.
        const size_t prima = desk->boxes.size();
        // The order matters: the row has no article yet, so there is no price or minimum to hold
        // the discount to. Riga then runs the lookup, which by itself would set a quantity of 1,0,
        // and must leave the typed 3 or 4 in place.
        Scrivi(r, COL_SCONTO, QString::fromLatin1(c.sconto));
        Scrivi(r, COL_QTA, QString::fromLatin1(c.quantita));
        Riga(*d, r, QString::fromLatin1(c.codice));
        EXPECT_EQ(T(*d, r, COL_SCONTO), QString::fromLatin1(c.scontoCella));
        EXPECT_EQ(T(*d, r, COL_QTA), QString::fromLatin1(c.quantitaCella));
        EXPECT_EQ(T(*d, r, COL_IMPORTO), QString::fromLatin1(c.importo));
        // Stops the test on a wrong count, because last() below needs a box to read. For B0 it
        // also proves that 50 % passes without a message.
        ASSERT_EQ(desk->boxes.size(), prima + (c.box ? 1 : 0)) << qPrintable(desk->boxTexts().join(" | "));
        if (c.box) {
            EXPECT_EQ(desk->boxTexts().last(), QStringLiteral("ATTENZIONE: sconto non consentito"));
        }
        // Filling a row adds a new blank one beneath it, and that is where the next case types.
        ++r;
    }
    // The two line amounts together, 36,00 + 40,00.
    EXPECT_EQ(d->m_strImponibile, QStringLiteral("76,00"));
    d->OnBnClickedOk();
    // The queries below use the saved document's ID, so a refused OK must end the test here.
    ASSERT_EQ(d->GetResult(), IDOK);
    EXPECT_DOUBLE_EQ(cell(riga("QUANTITA", 0)).toDouble(), 3);
    EXPECT_DOUBLE_EQ(cell(riga("SCONTO", 0)).toDouble(), 49.13);
    EXPECT_DOUBLE_EQ(cell(riga("TOTALE", 0)).toDouble(), 43.92); // 36,00 + 22 %
    EXPECT_DOUBLE_EQ(cell(riga("QUANTITA", 1)).toDouble(), 4);
    EXPECT_DOUBLE_EQ(cell(riga("TOTALE", 1)).toDouble(), 48.80); // 40,00 + 22 %
    // The header must hold the sum of the amounts after the cut discount, not of those at the
    // typed one.
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT IMPONIBILE FROM %1 WHERE ID=%2")
                              .arg(QLatin1String(GetParam().testata), d->m_strIDCarica))
                         .toDouble(),
                     76.00);
}

INSTANTIATE_TEST_SUITE_P(Editori, RigaVuotaDigitata, ::testing::ValuesIn(kTipiDocumento),
                         [](const auto& info) { return std::string(1, info.param.kind); });

// The estimate reopened prints what was shown and stored.
TEST_F(DocumentoTest, RigaVuotaDigitataStampataDopoRiapertura)
{
    cliente(QStringLiteral("Rossi"));
    articolo(QStringLiteral("A1"), QStringLiteral("Cavo"), 23.59, 12);
    QString id;
    {
        // The first editor lives only in this block. It is gone before the second one opens, so
        // what is printed can only come from the database.
        DlgPreventivo d;
        Apri(d);
        ScegliCliente(d, QStringLiteral("Rossi"));
        Digita(d, 0, COL_SCONTO, QStringLiteral("100"));
        Digita(d, 0, COL_QTA, QStringLiteral("3"));
        Riga(d, 0, QStringLiteral("A1"));
        d.OnBnClickedOk();
        ASSERT_EQ(d.GetResult(), IDOK);
        id = d.m_strIDCarica;
    }
    DlgPreventivo d;
    // Both IDs are set before Apri, so that the editor loads the stored estimate instead of
    // starting a new one.
    d.m_strID = d.m_strIDCarica = id;
    Apri(d);
    const QString pdf = prog() + QStringLiteral("Pdf/Anteprima Stampa by Zelmor.pdf");
    // A PDF left by an earlier run would satisfy the exists check, so it goes first.
    QFile::remove(pdf);
    d.OnBnClickedAnteprima();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when pdftotext cannot be started, so a missing tool fails the test instead of
    // skipping it.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString testo = QString::fromUtf8(p.readAllStandardOutput());
    // 36,00 taxable, 7,92 VAT, 43,92 total; never the full 3 x 23,59 = 70,77.
    for (const char* s : {"49,13", "36,00", "43,92"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(s))) << s << "\n" << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("70,77"))) << testo.toStdString();
}
