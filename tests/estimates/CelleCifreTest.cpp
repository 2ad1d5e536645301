// The figure cells of the three editors' grids opened as the office opens them: a double click
// selects the whole figure (what is typed replaces it), and the keypad's decimal key types the
// decimal comma. Then what is stored.
#include "DocumentoFixture.h"

#include "support/TastieraItaliana.h"

namespace {

class CelleCifre : public DocumentoTest, public ::testing::WithParamInterface<TipoDocumento>
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        cliente(QStringLiteral("Rossi"));
        // Sale price 23,59, minimum 12.
        articolo(QStringLiteral("A1"), QStringLiteral("Cavo"), 23.59, 12);
        d = NuovoEditor(GetParam().kind);
        Apri(*d);
        ScegliCliente(*d, QStringLiteral("Rossi"));
        Riga(*d, 0, QStringLiteral("A1"));
    }
    QString riga(const char* colonna) const
    {
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3=%4")
            .arg(QLatin1String(colonna), QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), d->m_strIDCarica);
    }
    std::unique_ptr<EditorDocumento> d;
};

} // namespace

TEST_P(CelleCifre, DoppioClicSelezionaTuttaLaCifraEIlTastierinoScriveLaVirgola)
{
    struct Caso
    {
        int col;
        bool bTastierino;
        const char* digitato;
        const char* cella;
        const char* importo; // by hand: quantity x 23,59 (the price 25 from the second row on)
    };
    const Caso casi[] = {
        {COL_QTA, false, "5", "5,0", "117,95"},           // 1,0 -> 5: 5 x 23,59
        {COL_PREZZO, false, "25", "25,00", "125,00"},      // 23,59 -> 25: 5 x 25
        {COL_QTA, true, "1.5", "1,5", "37,50"},            // keypad 1,5 x 25
        {COL_QTA, true, "1.235", "1,235", "30,88"},        // keypad 1,235 x 25 = 30,875 (never 1.235)
        {COL_PREZZO, true, "25.60", "25,60", "31,62"},     // 1,235 x 25,60 = 31,616
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        QWidget* e = DoppioClicCella(d->Griglia(), 0, c.col);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e, d->Griglia()->GetInPlaceEditor());
        auto* le = qobject_cast<QLineEdit*>(e);
        ASSERT_NE(le, nullptr);
        EXPECT_EQ(le->selectedText(), le->text());
        if (c.bTastierino)
            DigitaTastierino(e, QString::fromUtf8(c.digitato));
        else
            QTest::keyClicks(e, QString::fromUtf8(c.digitato));
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(T(*d, 0, c.col), QString::fromUtf8(c.cella));
        EXPECT_EQ(T(*d, 0, COL_IMPORTO), QString::fromUtf8(c.importo));
    }
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_DOUBLE_EQ(cell(riga("QUANTITA")).toDouble(), 1.235);
    EXPECT_DOUBLE_EQ(cell(riga("PREZZO")).toDouble(), 25.6);
}

INSTANTIATE_TEST_SUITE_P(Editori, CelleCifre, ::testing::ValuesIn(kTipiDocumento),
                         [](const ::testing::TestParamInfo<TipoDocumento>& i) { return std::string(1, i.param.kind); });
