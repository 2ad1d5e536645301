// The totals of the three editors: the worked examples, the rate table, the cents, the sixth
// rate and the withholding that follows every change.
#include "DocumentoFixture.h"

#include "QS_Func/QS_DateCtrl.h"
#include "app/NumberText.h"

namespace {

// A typed line: amount and rate, kind and cost written into the grid as the loading does.
void Linea(EditorDocumento& d, const QString& importo, const QString& iva, const QString& tipo = QStringLiteral("1"))
{
    QS_ListCtrl* l = d.Griglia();
    const int r = l->GetItemCount() - 1;
    l->SetItemText(r, COL_ID, QStringLiteral("9"));
    l->SetItemText(r, COL_QTA, QStringLiteral("1"));
    l->SetItemText(r, COL_PREZZO, importo);
    l->SetItemText(r, COL_IMPORTO, importo);
    l->SetItemText(r, COL_IVA, iva);
    l->SetItemText(r, COL_TIPO, tipo);
    l->InsertItem(r + 1, QStringLiteral(" "));
}

QString Box(CDialog& d, int id)
{
    return d.GetDlgItemText(id);
}

} // namespace

TEST_F(DocumentoTest, TotaliPreventivo)
{
    DlgPreventivo d;
    Apri(d);
    // The blank grid.
    EXPECT_EQ(Box(d, IDC_DOC_IMPONIBILE), QStringLiteral("0,00"));
    EXPECT_EQ(Box(d, IDC_DOC_IVA), QStringLiteral("0,00"));
    EXPECT_EQ(Box(d, IDC_DOC_TOTALE), QStringLiteral("0,00"));
    Linea(d, QStringLiteral("100"), QStringLiteral("22"));
    Linea(d, QStringLiteral("50"), QStringLiteral("10"));
    for (const QString& rate : {QString(), QStringLiteral("0")}) {
        Scrivi(d, IDC_DOC_IVASUP, rate);
        Scrivi(d, IDC_DOC_SCONTOU, QStringLiteral("10"));
        EXPECT_EQ(Box(d, IDC_DOC_IVASUP), QStringLiteral("22,00")) << qPrintable(rate);
        EXPECT_EQ(Box(d, IDC_DOC_IMPONIBILE), QStringLiteral("140,00"));
        EXPECT_EQ(Box(d, IDC_DOC_IVA), QStringLiteral("24,80"));
        EXPECT_EQ(Box(d, IDC_DOC_TOTALE), QStringLiteral("164,80"));
        Scrivi(d, IDC_DOC_SCONTOU, QStringLiteral("0"));
    }
    Scrivi(d, IDC_DOC_SCONTOU, QStringLiteral("10"));
    ASSERT_EQ(d.m_nAliquote, 2);
    EXPECT_EQ(d.m_dAliquote[0], 22);
    EXPECT_EQ(d.m_dImponibiliIva[0], 100);
    EXPECT_EQ(d.m_dAliquote[1], 10);
    EXPECT_EQ(d.m_dImponibiliIva[1], 50);
    // The extra discount changes the document: Esc then asks.
    EXPECT_TRUE(d.Modificato());
}

TEST_F(DocumentoTest, ModificheDelPreventivoChiedono)
{
    for (int caso = 0; caso < 3; ++caso) {
        DlgPreventivo d;
        Apri(d);
        if (caso == 0) Scrivi(d, IDC_DOC_SCONTOU, QStringLiteral("5"));
        if (caso == 1) Scrivi(d, DlgPreventivo::IDC_PAGAMENTO, QStringLiteral("Fine lavori"));
        if (caso == 2) {
            // Another date in the box, then its word to the window.
            auto* data = d.GetDlgItemAs<QS_DateCtrl>(IDC_DOC_DATA);
            data->setDate(data->date().addDays(1));
            SendMessage(static_cast<MessageTarget*>(&d), WM_QS_DATECHANGE, WPARAM(IDC_DOC_DATA), 0);
        }
        EXPECT_TRUE(d.Modificato()) << caso;
    }
}

TEST_F(DocumentoTest, TotaliFatturaERitenuta)
{
    DlgFatturaVen d;
    Apri(d);
    Linea(d, QStringLiteral("100"), QStringLiteral("22"), QStringLiteral("1"));
    Linea(d, QStringLiteral("50"), QStringLiteral("10"), QStringLiteral("2"));
    Scrivi(d, DlgFatturaVen::IDC_RITACC, QStringLiteral("20"));
    Scrivi(d, IDC_DOC_SCONTOU, QStringLiteral("10"));
    Scrivi(d, IDC_DOC_SPESE, QStringLiteral("30"));
    EXPECT_EQ(Box(d, IDC_DOC_IVASUP), QStringLiteral("22,00"));
    EXPECT_EQ(Box(d, IDC_DOC_IMPONIBILE), QStringLiteral("170,00"));
    EXPECT_EQ(Box(d, IDC_DOC_IVA), QStringLiteral("31,40"));
    EXPECT_EQ(Box(d, IDC_DOC_TOTALE), QStringLiteral("201,40"));
    EXPECT_EQ(Box(d, DlgFatturaVen::IDC_MATERIALE), QStringLiteral("100,00"));
    EXPECT_EQ(Box(d, DlgFatturaVen::IDC_MANODOPERA), QStringLiteral("50,00"));
    // The withholding and the net follow the discount and expenses at once.
    EXPECT_EQ(Box(d, DlgFatturaVen::IDC_IMPORTO_RA), QStringLiteral("10,00"));
    EXPECT_EQ(Box(d, DlgFatturaVen::IDC_NETTO), QStringLiteral("191,40"));
    // Without a withholding the client pays the total.
    Scrivi(d, DlgFatturaVen::IDC_RITACC, QStringLiteral("0"));
    EXPECT_EQ(Box(d, DlgFatturaVen::IDC_IMPORTO_RA), QStringLiteral("0,00"));
    EXPECT_EQ(Box(d, DlgFatturaVen::IDC_NETTO), QStringLiteral("201,40"));
    // A rate box holding 0 stays 0: no VAT on discount and expenses.
    Scrivi(d, IDC_DOC_IVASUP, QStringLiteral("0"));
    EXPECT_EQ(Box(d, IDC_DOC_IVASUP), QStringLiteral("0,00"));
    EXPECT_EQ(Box(d, IDC_DOC_IVA), QStringLiteral("27,00"));
}

// "IVA Ulteriore %" shows one form, proposed or written: two decimals. The commission invoice's
// Enasarco rate, a rate box of the same make, keeps the decimals written (its print says "8,5%").
TEST_F(DocumentoTest, IvaUlterioreInUnaFormaSola)
{
    struct Caso
    {
        const char* nome;
        std::function<std::unique_ptr<EditorDocumento>()> crea;
    };
    const Caso casi[] = {
        {"preventivo", [] { return std::unique_ptr<EditorDocumento>(new DlgPreventivo); }},
        {"fattura", [] { return std::unique_ptr<EditorDocumento>(new DlgFatturaVen); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<EditorDocumento> d = c.crea();
        Apri(*d);
        Linea(*d, QStringLiteral("100"), QStringLiteral("22"));
        Scrivi(*d, IDC_DOC_SCONTOU, QStringLiteral("10"));
        EXPECT_EQ(Box(*d, IDC_DOC_IVASUP), QStringLiteral("22,00"));
        const std::pair<const char*, const char*> scritti[] = {{"10", "10,00"}, {"4,5", "4,50"}, {"22,00", "22,00"}};
        for (const auto& [scritto, mostrato] : scritti) {
            Scrivi(*d, IDC_DOC_IVASUP, QLatin1String(scritto));
            EXPECT_EQ(Box(*d, IDC_DOC_IVASUP), QLatin1String(mostrato));
        }
    }
    DlgFatturaVenProv p;
    Apri(p);
    Scrivi(p, IDC_DOC_SPESE, QStringLiteral("8,5"));
    EXPECT_EQ(Box(p, IDC_DOC_SPESE), QStringLiteral("8,5"));
}

TEST_F(DocumentoTest, FatturaSenzaIvaNonTassaSpese)
{
    DlgFatturaVen d;
    Apri(d);
    Linea(d, QStringLiteral("100"), QStringLiteral("0"));
    Scrivi(d, IDC_DOC_SPESE, QStringLiteral("30"));
    EXPECT_EQ(Box(d, IDC_DOC_IMPONIBILE), QStringLiteral("130,00"));
    EXPECT_EQ(Box(d, IDC_DOC_IVA), QStringLiteral("0,00"));
}

TEST_F(DocumentoTest, TotaliProvvigioni)
{
    DlgFatturaVenProv d;
    Apri(d);
    Linea(d, QStringLiteral("1000"), QStringLiteral("22"));
    Scrivi(d, IDC_DOC_SCONTOU, QStringLiteral("100"));
    Scrivi(d, DlgFatturaVenProv::IDC_RITACC, QStringLiteral("23"));
    Scrivi(d, IDC_DOC_SPESE, QStringLiteral("8,5"));
    // The discount's VAT at the lines' rate (22 %), not a fixed 20 %.
    EXPECT_EQ(Box(d, IDC_DOC_IMPONIBILE), QStringLiteral("900,00"));
    EXPECT_EQ(Box(d, IDC_DOC_IVA), QStringLiteral("198,00"));
    EXPECT_EQ(Box(d, DlgFatturaVenProv::IDC_IMPORTO_RA), QStringLiteral("103,50"));
    EXPECT_EQ(Box(d, DlgFatturaVenProv::IDC_IMPORTO_ENASARCO), QStringLiteral("76,50"));
    EXPECT_EQ(Box(d, DlgFatturaVenProv::IDC_NETTO), QStringLiteral("918,00"));
    d.Griglia()->SetItemText(0, COL_IVA, QStringLiteral("20"));
    d.CalcolaTotali();
    EXPECT_EQ(Box(d, IDC_DOC_IVA), QStringLiteral("180,00"));
    EXPECT_EQ(Box(d, IDC_DOC_TOTALE), QStringLiteral("1.080,00"));
    EXPECT_EQ(Box(d, DlgFatturaVenProv::IDC_NETTO), QStringLiteral("900,00"));
    // A rate of 0 writes 0,00 into its amount.
    Scrivi(d, DlgFatturaVenProv::IDC_RITACC, QStringLiteral("0"));
    Scrivi(d, IDC_DOC_SPESE, QStringLiteral("0"));
    EXPECT_EQ(Box(d, DlgFatturaVenProv::IDC_IMPORTO_RA), QStringLiteral("0,00"));
    EXPECT_EQ(Box(d, DlgFatturaVenProv::IDC_IMPORTO_ENASARCO), QStringLiteral("0,00"));
    EXPECT_EQ(Box(d, DlgFatturaVenProv::IDC_NETTO), QStringLiteral("1.080,00"));
}

TEST_F(DocumentoTest, CentesimiEAliquote)
{
    for (char k : {'P', 'V', 'C'}) {
        auto d = NuovoEditor(k);
        Apri(*d);
        // 12,25 at 22 %: 2,695 rounds up, and the total is the sum of the shown figures.
        Linea(*d, QStringLiteral("12,25"), QStringLiteral("22"));
        Linea(*d, QStringLiteral("10"), QStringLiteral("22,00"));
        d->CalcolaTotali();
        EXPECT_EQ(d->m_nAliquote, 1) << k;
        EXPECT_EQ(Box(*d, IDC_DOC_IVA), QStringLiteral("4,90")) << k;
        d->Griglia()->SetItemText(1, COL_IMPORTO, QString());
        d->CalcolaTotali();
        EXPECT_EQ(Box(*d, IDC_DOC_IVA), QStringLiteral("2,70")) << k;
        EXPECT_EQ(Box(*d, IDC_DOC_TOTALE), QStringLiteral("14,95")) << k;
    }
}

TEST_F(DocumentoTest, SestaAliquotaFuoriDaiTotaliESalvataggioRifiutato)
{
    DlgPreventivo d;
    Apri(d);
    for (const char* r : {"4", "5", "10", "20", "22", "21"})
        Linea(d, QStringLiteral("100"), QString::fromLatin1(r));
    d.CalcolaTotali();
    EXPECT_EQ(desk->boxTexts().count(QStringLiteral("Tropi %% sul IVA")), 1);
    EXPECT_EQ(d.RigaSenzaAliquota(), 5);
    EXPECT_EQ(Box(d, IDC_DOC_IMPONIBILE), QStringLiteral("500,00"));
    EXPECT_EQ(Box(d, IDC_DOC_IVA), QStringLiteral("61,00"));
    d.OnBnClickedOk();
    EXPECT_FALSE(d.IsEnded());
    EXPECT_TRUE(desk->boxTexts().last().contains(QStringLiteral("La riga 6")));
    // With a rate again the line counts and the document can be saved.
    Cella(d, 5, COL_IVA, QStringLiteral("22"));
    EXPECT_EQ(Box(d, IDC_DOC_IMPONIBILE), QStringLiteral("600,00"));
    EXPECT_EQ(T(d, 5, COL_TOTALE), QStringLiteral("122,00"));
    d.OnBnClickedOk();
    EXPECT_EQ(d.GetResult(), IDOK);
}
