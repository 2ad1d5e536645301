// What a sales or commission invoice save refuses before writing anything: a new invoice without
// a client or without a line, and a total below zero, which is a credit note's work.
#include "FatturaFixture.h"

#include "sales_invoices/DlgFatturaVenProv.h"

#include <QApplication>

namespace {

class FatturaRifiutata : public FatturaTest
{
protected:
    void SetUp() override
    {
        FatturaTest::SetUp();
        cliente(QStringLiteral("Rossi"));
        articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    }
    static QString fatture() { return text(QStringLiteral("SELECT Count(*) FROM FATTUREV")); }
    // The boxes shown so far that contain `testo`.
    int boxCon(const QString& testo) const { return int(desk->boxTexts().filter(testo).size()); }
};

} // namespace

// OK on a new invoice without a client, then without a line: nothing is stored and no number of
// the year is used up; with both, the invoice takes the first number.
TEST_F(FatturaRifiutata, NuovaSenzaClienteOSenzaRigheNonSalvata)
{
    DlgFatturaVen d;
    Apri(d);
    const QString numero = d.GetDlgItemText(IDC_DOC_NUMERO);
    d.OnBnClickedOk();
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(boxCon(QStringLiteral("Selezionare il cliente")), 1) << qPrintable(desk->boxTexts().join('|'));
    EXPECT_EQ(fatture(), QStringLiteral("0"));

    ScegliCliente(d, QStringLiteral("Rossi"));
    d.OnBnClickedOk();
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(boxCon(QStringLiteral("Inserire almeno una riga")), 1) << qPrintable(desk->boxTexts().join('|'));
    EXPECT_EQ(fatture(), QStringLiteral("0"));

    Riga(d, 0, QStringLiteral("A1"));
    d.OnBnClickedOk();
    EXPECT_TRUE(d.IsEnded());
    EXPECT_EQ(fatture(), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT COD FROM FATTUREV")), numero);
}

// A quantity of -5 of an article at 20,00 + 22 %: the total -122,00 is refused, naming it and
// the credit note; the sales and the commission invoice alike.
TEST_F(FatturaRifiutata, TotaleNegativoRifiutato)
{
    auto prova = [&](EditorDocumento& d, const char* tabella) {
        Apri(d);
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        ScegliCliente(d, QStringLiteral("Rossi"));
        Riga(d, 0, QStringLiteral("A1"));
        Cella(d, 0, COL_QTA, QStringLiteral("-5"));
        QApplication::processEvents();
        ASSERT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("-122,00")) << tabella;
        const int prima = boxCon(QStringLiteral("Nota di Accredito"));
        d.OnBnClickedOk();
        EXPECT_FALSE(d.IsEnded()) << tabella;
        EXPECT_EQ(boxCon(QStringLiteral("Il totale della fattura è -122,00")), prima + 1)
            << qPrintable(desk->boxTexts().join('|'));
        EXPECT_EQ(boxCon(QStringLiteral("Nota di Accredito")), prima + 1) << tabella;
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ") + QLatin1String(tabella)), QStringLiteral("0"));
        // A line may deduct while the invoice stays at or above zero.
        Cella(d, 0, COL_QTA, QStringLiteral("5"));
        d.OnBnClickedOk();
        EXPECT_TRUE(d.IsEnded()) << tabella;
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ") + QLatin1String(tabella)), QStringLiteral("1"));
    };
    {
        DlgFatturaVen d;
        prova(d, "FATTUREV");
    }
    {
        DlgFatturaVenProv d;
        prova(d, "FATTUREVP");
    }
}
