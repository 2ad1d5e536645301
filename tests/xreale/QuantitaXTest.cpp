// Quantities typed into the line grid of the three document editors as the X server delivers the
// keys: each kept and billed to its last decimal and shown whole in a column that widens to it;
// a fourth decimal refused with the cell's message.
#include "EditorDocumentoX.h"

#include "support/CelleTagliate.h"

using namespace xreale;

namespace {

class QuantitaX : public EditorDocumentoX
{
protected:
    // Sold at 12,75, minimum 1.
    void Articoli() override { articolo(QStringLiteral("Q1"), QStringLiteral("Ghiaia"), 12.75, 1); }
    void Scrivi(int r, int c, const QString& testo)
    {
        ClicCella(d->Griglia(), r, c);
        xreale::Digita(testo);
        Tasto(Qt::Key_Return);
    }
};

} // namespace

// Before, 12345,67 was kept and billed as 12.345,7 and 123456,78 as 123.457, without a word.
TEST_P(QuantitaX, TenuteAllUltimoDecimaleEMostrateIntere)
{
    struct Caso
    {
        const char* digitato;
        double valore;
        const char* cella;
        const char* importo; // by hand: quantity x 12,75 at the cent
    };
    const Caso casi[] = {{"12345,67", 12345.67, "12.345,67", "157.407,29"},    // 157.407,2925
                         {"123456,78", 123456.78, "123.456,78", "1.574.073,95"}, // 1.574.073,945
                         {"1.500", 1500, "1.500,0", "19.125,00"}};
    for (int r = 0; r < int(std::size(casi)); ++r) {
        SCOPED_TRACE(casi[r].digitato);
        Scrivi(r, COL_CODICE, QStringLiteral("Q1"));
        Scrivi(r, COL_QTA, QString::fromUtf8(casi[r].digitato));
        EXPECT_EQ(T(*d, r, COL_QTA), QString::fromUtf8(casi[r].cella));
        EXPECT_EQ(T(*d, r, COL_IMPORTO), QString::fromUtf8(casi[r].importo));
    }
    EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(CelleTagliate(*d->Griglia(), {COL_QTA, COL_PREZZO, COL_IMPORTO}), QStringList());

    // A fourth decimal: the cell's message, and the cell as it was.
    Scrivi(0, COL_QTA, QStringLiteral("0,1255"));
    ASSERT_EQ(desk->boxTexts().size(), 1);
    EXPECT_TRUE(desk->boxTexts().first().startsWith(QStringLiteral("ATTENZIONE! \n0,1255 in \"Q.tà\" ha più di 3 decimali")))
        << qPrintable(desk->boxTexts().first());
    EXPECT_EQ(T(*d, 0, COL_QTA), QStringLiteral("12.345,67"));

    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    CDaoRecordset rs(theApp.m_pDB);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT QUANTITA FROM %1 WHERE %2=%3 ORDER BY ID")
                               .arg(QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), d->m_strIDCarica));
    for (const Caso& c : casi) {
        ASSERT_FALSE(rs.IsEOF()) << c.digitato;
        EXPECT_DOUBLE_EQ(rs.GetFieldValue(0).dblVal, c.valore) << c.digitato;
        rs.MoveNext();
    }
}

INSTANTIATE_TEST_SUITE_P(Editori, QuantitaX, ::testing::ValuesIn(kTipiDocumento),
                         [](const auto& info) { return std::string(1, info.param.kind); });
