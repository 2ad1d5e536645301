// Numbers typed into the line grid of the three editors: a typo is refused and the cell keeps
// its value, the amount always follows what the cells show, Italian thousands are read as
// such, and the blank entry row never becomes a line.
#include "DocumentoFixture.h"

#include "app/NumberText.h"

#include <iterator>

namespace {

using Tipo = TipoDocumento;
constexpr auto& kTipi = kTipiDocumento;

class NumeriDigitati : public DocumentoTest, public ::testing::WithParamInterface<Tipo>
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
        d->RecordInVista();
    }
    QString righe() const
    {
        return QStringLiteral("SELECT Count(*) FROM %1 WHERE %2=%3")
            .arg(QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), d->m_strIDCarica);
    }
    QString riga(const char* colonna) const
    {
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3=%4")
            .arg(QLatin1String(colonna), QLatin1String(GetParam().righe), QLatin1String(GetParam().idDoc), d->m_strIDCarica);
    }
    // Typed into the cell editor. The sales invoice's cell editor does not keep the keyboard
    // focus on the test desktop, so there its text is set and the edit ended as the keys would.
    void Scrivi(int r, int c, const QString& testo)
    {
        if (GetParam().kind == 'V')
            Cella(*d, r, c, testo);
        else
            Digita(*d, r, c, testo);
    }
    std::unique_ptr<EditorDocumento> d;
};

} // namespace

TEST_P(NumeriDigitati, RifiutatiRestanoEdImportoSegueLeCelle)
{
    struct Caso
    {
        int col;
        const char* digitato;
        const char* cella;   // what the cell shows afterwards
        const char* importo; // 123,4 x 23,59 = 2.911,006; at 12: 1.480,80
        const char* box;     // a part of the box shown, "" for none
    };
    const Caso casi[] = {
        // Typos and what no amount column holds: the box, the cell as it was, nothing changed.
        {COL_QTA, "99999999999", "1,0", "23,59", "99999999999 in \"Q.tà\" è fuori dai limiti: da -999.999 a 999.999."},
        {COL_QTA, "12,3,4", "1,0", "23,59", "\"12,3,4\" in \"Q.tà\" non è un numero"},
        {COL_QTA, "1e9", "1,0", "23,59", "\"1e9\" in \"Q.tà\" non è un numero"},
        {COL_QTA, "tre", "1,0", "23,59", "\"tre\" in \"Q.tà\" non è un numero"},
        {COL_QTA, "", "1,0", "23,59", ""},
        {COL_PREZZO, "abc", "23,59", "23,59", "\"abc\" in \"Prezzo\" non è un numero"},
        {COL_PREZZO, "", "23,59", "23,59", ""},
        {COL_SCONTO, "dieci", "0,00", "23,59", "\"dieci\" in \"Sc %\" non è un numero"},
        {COL_IVA, "ventidue", "22,0", "23,59", "\"ventidue\" in \"IVA\" non è un numero"},
        // Accepted: the amount is the product of the cells as they show.
        {COL_QTA, "123,4", "123,4", "2.911,01", ""},
        {COL_PREZZO, "-10", "12,00", "1.480,80", "ATTENZIONE: prezzo non consentito"},
        {COL_PREZZO, "1.000.000", "1.000.000,00", "123.400.000,00", ""},
        {COL_PREZZO, "10000000", "1.000.000,00", "123.400.000,00", "fuori dai limiti: da -9.999.999,99 a 9.999.999,99"},
        {COL_PREZZO, "23.59", "23,59", "2.911,01", ""},
        // 150 % leaves less than the minimum: the discount that keeps it, 49,13 (net 12,0002).
        {COL_SCONTO, "150", "49,13", "1.480,83", "ATTENZIONE: sconto non consentito"},
        // A discount runs from 0: a negative one would raise the price unseen.
        {COL_SCONTO, "-5", "49,13", "1.480,83", "-5 in \"Sc %\" è troppo piccolo: il minimo è 0."},
        {COL_SCONTO, "", "0,00", "2.911,01", ""}, // no discount
    };
    for (size_t i = 0; i < std::size(casi); ++i) {
        const Caso& c = casi[i];
        const int prima = int(desk->boxes.size());
        Scrivi(0, c.col, QString::fromUtf8(c.digitato));
        ASSERT_EQ(d->Griglia()->GetInPlaceEditor(), nullptr) << c.digitato;
        EXPECT_EQ(T(*d, 0, c.col), QString::fromUtf8(c.cella)) << c.digitato;
        EXPECT_EQ(T(*d, 0, COL_IMPORTO), QString::fromUtf8(c.importo)) << c.digitato;
        const QString box = QString::fromUtf8(c.box);
        if (box.isEmpty()) {
            EXPECT_EQ(int(desk->boxes.size()), prima) << c.digitato;
        } else {
            ASSERT_EQ(int(desk->boxes.size()), prima + 1) << c.digitato;
            EXPECT_TRUE(desk->boxTexts().last().contains(box)) << qPrintable(desk->boxTexts().last());
        }
        // Nothing refused (the first nine) marks the document as changed.
        if (i == 8) {
            EXPECT_FALSE(d->Modificato());
        }
    }
    EXPECT_EQ(T(*d, 0, COL_TOTALE), QStringLiteral("3.551,43")); // 2.911,01 + 22 %

    // What is stored is what the cells show, and the header follows the same amount.
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK);
    EXPECT_EQ(text(righe()), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(cell(riga("QUANTITA")).toDouble(), 123.4);
    EXPECT_DOUBLE_EQ(cell(riga("PREZZO")).toDouble(), 23.59);
    EXPECT_DOUBLE_EQ(cell(riga("TOTALE")).toDouble(), 3551.43);
    EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT IMPONIBILE FROM %1 WHERE ID=%2")
                              .arg(QLatin1String(GetParam().testata), d->m_strIDCarica))
                         .toDouble(),
                     2911.01);
}

TEST_P(NumeriDigitati, RigaVuotaConLaSolaQuantitaNonBloccaENonSiSalva)
{
    // A quantity typed into the blank entry row (row 1) stays there, with no amount.
    Scrivi(1, COL_QTA, QStringLiteral("3"));
    EXPECT_EQ(T(*d, 1, COL_QTA), QStringLiteral("3,0"));
    EXPECT_EQ(T(*d, 1, COL_IMPORTO), QString());
    EXPECT_EQ(d->m_strImponibile, QStringLiteral("23,59"));
    // "Elimina riga" on it gives a fresh entry row back.
    d->Griglia()->DeselectAll();
    d->Griglia()->m_nCurItem = 1;
    d->Griglia()->SelectItem(1, TRUE);
    d->OnBnClickedEliminaRiga();
    ASSERT_EQ(d->Griglia()->GetItemCount(), 2);
    EXPECT_EQ(T(*d, 0, COL_NOME), QStringLiteral("Cavo"));
    EXPECT_EQ(T(*d, 1, COL_ID), QStringLiteral(" "));
    EXPECT_EQ(T(*d, 1, COL_NOME), QString());
    if (GetParam().kind != 'C') {
        EXPECT_EQ(T(*d, 1, COL_QTA), QStringLiteral("0,0"));
    }

    // Typed again, it never blocks the save and is not stored.
    Scrivi(1, COL_QTA, QStringLiteral("3"));
    const int prima = int(desk->boxes.size());
    d->OnBnClickedOk();
    EXPECT_EQ(int(desk->boxes.size()), prima) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    ASSERT_EQ(d->GetResult(), IDOK);
    EXPECT_EQ(text(righe()), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(cell(riga("QUANTITA")).toDouble(), 1);
}

// A figure cell opened by a double click selects the whole figure, what is typed replaces it;
// the keypad's decimal key types the decimal comma.
TEST_P(NumeriDigitati, DoppioClicSelezionaTuttaLaCifraEIlTastierinoScriveLaVirgola)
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
        EXPECT_TRUE(DigitaDopoDoppioClic(d->Griglia(), 0, c.col, QString::fromUtf8(c.digitato), c.bTastierino));
        EXPECT_EQ(T(*d, 0, c.col), QString::fromUtf8(c.cella));
        EXPECT_EQ(T(*d, 0, COL_IMPORTO), QString::fromUtf8(c.importo));
    }
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_DOUBLE_EQ(cell(riga("QUANTITA")).toDouble(), 1.235);
    EXPECT_DOUBLE_EQ(cell(riga("PREZZO")).toDouble(), 25.6);
}


INSTANTIATE_TEST_SUITE_P(Editori, NumeriDigitati, ::testing::ValuesIn(kTipi),
                         [](const ::testing::TestParamInfo<Tipo>& i) { return std::string(1, i.param.kind); });
