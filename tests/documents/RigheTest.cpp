// The line grid of the three editors: the choices of a cell with their filters, the catalogue
// lookups, the recomputed amounts and the price and discount guards.
#include "DocumentoFixture.h"

#include "QS_Func/GetColorByIndex.h"
#include "catalogue/DlgArchivioArticoli.h"
#include "catalogue/DlgArchivioServizi.h"
#include "app/NumberText.h"
#include "forms/DlgModifica.h"

namespace {

class Righe : public DocumentoTest, public ::testing::WithParamInterface<char>
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        idCliente = cliente(QStringLiteral("Rossi"));
        idArt = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"), 20, 12, QStringLiteral("ELETTRO"),
                         QStringLiteral("Cavi"), QStringLiteral("8001"));
        idSer = servizio(QStringLiteral("S1"), QStringLiteral("Posa"), 100, 10);
        d = NuovoEditor(GetParam());
        Apri(*d);
        ScegliCliente(*d, QStringLiteral("Rossi"));
    }
    QString idCliente, idArt, idSer;
    std::unique_ptr<EditorDocumento> d;
};

} // namespace

TEST_P(Righe, RicercaPerCodiceBarcodeNomeEScelta)
{
    ScriptedDesktop& dk = *desk;
    dk.onModal<DlgArchivioArticoli>([this](DlgArchivioArticoli& a) {
        a.m_strSelID = idArt;
        return IDOK;
    });
    struct Caso
    {
        int colonna;
        QString testo;
    };
    const Caso casi[] = {{COL_CODICE, QStringLiteral("A1")},
                         {COL_BARCODE, QStringLiteral("8001")},
                         {COL_NOME, QStringLiteral("Cavo|") + idArt},
                         {COL_NOME, d->m_strSelArticolo}};
    int r = 0;
    for (const Caso& c : casi) {
        // The commission invoice hides its Barcode column: no lookup there.
        if (GetParam() == 'C' && c.colonna == COL_BARCODE) continue;
        const int prima = d->Griglia()->GetItemCount();
        Cella(*d, r, c.colonna, c.testo);
        EXPECT_EQ(T(*d, r, COL_CODICE), QStringLiteral("A1")) << c.colonna;
        EXPECT_EQ(T(*d, r, COL_NOME), QStringLiteral("Cavo"));
        EXPECT_EQ(T(*d, r, COL_UM), QStringLiteral("PZ"));
        EXPECT_EQ(T(*d, r, COL_QTA), QStringLiteral("1,0"));
        EXPECT_EQ(T(*d, r, COL_PREZZO), QStringLiteral("20,00"));
        EXPECT_EQ(T(*d, r, COL_IMPORTO), QStringLiteral("20,00"));
        EXPECT_EQ(T(*d, r, COL_IVA), QStringLiteral("22,0"));
        EXPECT_EQ(T(*d, r, COL_TOTALE), QStringLiteral("24,40"));
        EXPECT_EQ(T(*d, r, COL_IDARTSER), idArt);
        EXPECT_EQ(T(*d, r, COL_BARCODE), QStringLiteral("8001"));
        EXPECT_EQ(T(*d, r, COL_TIPO), QStringLiteral("1"));
        EXPECT_EQ(T(*d, r, COL_DESCRIZIONE), QStringLiteral("nota art"));
        // Purchase 10 less 10 %: the estimate keeps price and discount, the invoices the net
        // cost, each with its decimals.
        if (GetParam() == 'P') {
            EXPECT_EQ(T(*d, r, COL_COSTO), QStringLiteral("10,00"));
            EXPECT_EQ(T(*d, r, 16), QStringLiteral("10,00"));
        } else {
            EXPECT_EQ(T(*d, r, COL_COSTO), QStringLiteral("9,00"));
        }
        EXPECT_EQ(StrToDouble(T(*d, r, COL_DISPO)), 0.0);
        EXPECT_EQ(d->Griglia()->GetItemCount(), prima + 1);
        EXPECT_EQ(T(*d, r + 1, COL_ID), QStringLiteral(" "));
        COLORREF bk, tx;
        d->Griglia()->SelectItem(r + 1, FALSE);
        d->Griglia()->GetCellDrawColors(r, COL_NOME, bk, tx);
        if (GetParam() != 'C') {
            EXPECT_EQ(tx, GetColorByIndex(COLOR_ARTICOLO));
            EXPECT_EQ(bk, GetColorByIndex(LIGHTYELLOW));
            d->Griglia()->SelectItem(r, FALSE);
            d->Griglia()->GetCellDrawColors(r + 1, COL_NOME, bk, tx);
            EXPECT_EQ(bk, GetColorByIndex(BROWN));
            EXPECT_EQ(T(*d, r + 1, COL_QTA), QStringLiteral("0,0"));
        }
        ++r;
    }
    EXPECT_EQ(d->m_nRighe, GetParam() == 'C' ? 0 : 4);
    EXPECT_EQ(d->Griglia()->GetItemCount(), r + 1);
    EXPECT_TRUE(d->Modificato());
    EXPECT_TRUE(desk->boxTexts().isEmpty());
}

TEST_P(Righe, CelleInvariateSvuotateEScelteAnnullate)
{
    Riga(*d, 0, QStringLiteral("A1"));
    d->RecordInVista();
    // Unchanged, then cleared: nothing recomputed, no flag.
    Cella(*d, 0, COL_QTA, T(*d, 0, COL_QTA));
    Cella(*d, 0, COL_QTA, QString());
    EXPECT_EQ(T(*d, 0, COL_IMPORTO), QStringLiteral("20,00"));
    EXPECT_FALSE(d->Modificato());
    // A quantity recomputes the amount and its total.
    Cella(*d, 0, COL_QTA, QStringLiteral("3"));
    EXPECT_EQ(T(*d, 0, COL_IMPORTO), QStringLiteral("60,00"));
    EXPECT_EQ(T(*d, 0, COL_TOTALE), QStringLiteral("73,20"));
    EXPECT_TRUE(d->Modificato());
    // A cancelled picker leaves the cell empty.
    Cella(*d, 1, COL_NOME, d->m_strSelArticolo);
    EXPECT_EQ(T(*d, 1, COL_NOME), QString());
    EXPECT_EQ(d->Griglia()->GetItemCount(), 2);
}

TEST_P(Righe, GuardiaDelPrezzo)
{
    Riga(*d, 0, QStringLiteral("A1")); // minimum 12
    struct Caso
    {
        QString prezzo;
        QString atteso;
        bool rifiutato;
    };
    const Caso casi[] = {{QStringLiteral("11,99"), QStringLiteral("12,00"), true},
                         {QStringLiteral("12"), QStringLiteral("12,00"), false},
                         {QStringLiteral("12,01"), QStringLiteral("12,01"), false}};
    for (const Caso& c : casi) {
        const int prima = int(desk->boxes.size());
        Cella(*d, 0, COL_SCONTO, QStringLiteral("0"));
        Cella(*d, 0, COL_PREZZO, c.prezzo);
        EXPECT_EQ(T(*d, 0, COL_PREZZO), c.atteso) << qPrintable(c.prezzo);
        EXPECT_EQ(int(desk->boxes.size()) - prima, c.rifiutato ? 1 : 0) << qPrintable(c.prezzo);
        if (c.rifiutato) {
            EXPECT_TRUE(desk->boxTexts().last().startsWith(QStringLiteral("ATTENZIONE: prezzo non consentito\n")))
                << qPrintable(desk->boxTexts().last());
        }
    }
    // A discount below the minimum is cut to the one that keeps the minimum.
    Cella(*d, 0, COL_PREZZO, QStringLiteral("20"));
    Cella(*d, 0, COL_SCONTO, QStringLiteral("50"));
    EXPECT_EQ(desk->boxTexts().last(), QStringLiteral("ATTENZIONE: sconto non consentito"));
    EXPECT_EQ(T(*d, 0, COL_SCONTO), QStringLiteral("40,00"));
    EXPECT_EQ(T(*d, 0, COL_IMPORTO), QStringLiteral("12,00"));
}

TEST_P(Righe, ScontoMassimoDelServizio)
{
    exec(QStringLiteral("UPDATE SERVIZI SET COSTO = 35.125 WHERE ID = ") + idSer);
    Scegli(*d, IDC_DOC_TIPO, 1);
    EXPECT_EQ(d->m_nTipoFiltro, 2);
    Riga(*d, 0, QStringLiteral("S1"));
    EXPECT_EQ(T(*d, 0, COL_TIPO), QStringLiteral("2"));
    EXPECT_EQ(T(*d, 0, COL_IVA), QStringLiteral("10,0"));
    // Its card's cost with its decimals, as the line reads back once stored.
    EXPECT_EQ(T(*d, 0, COL_COSTO), QStringLiteral("35,125"));
    Cella(*d, 0, COL_SCONTO, QStringLiteral("10"));
    Cella(*d, 0, COL_SCONTO, QStringLiteral("12"));
    // The estimate allows the service's maximum discount; the invoices none.
    EXPECT_EQ(T(*d, 0, COL_SCONTO), GetParam() == 'P' ? QStringLiteral("10,00") : QStringLiteral("0,00"));
    EXPECT_EQ(T(*d, 0, COL_IMPORTO), GetParam() == 'P' ? QStringLiteral("90,00") : QStringLiteral("100,00"));
}

TEST_P(Righe, CentesimiDelleGuardie)
{
    // Price 3, minimum 1, quantity 100: the discount is cut so the amount stays at the minimum or above.
    articolo(QStringLiteral("A3"), QStringLiteral("Tassello"), 3, 1);
    Riga(*d, 0, QStringLiteral("A3"));
    Cella(*d, 0, COL_QTA, QStringLiteral("100"));
    Cella(*d, 0, COL_SCONTO, QStringLiteral("80"));
    EXPECT_EQ(T(*d, 0, COL_SCONTO), QStringLiteral("66,66"));
    EXPECT_GE(StrToDouble(T(*d, 0, COL_IMPORTO)), 100.0);
    // A price of 0 under a positive minimum: the price guard, no division by zero.
    articolo(QStringLiteral("A0"), QStringLiteral("Omaggio"), 0, 5);
    Riga(*d, 1, QStringLiteral("A0"));
    Cella(*d, 1, COL_SCONTO, QStringLiteral("10"));
    EXPECT_EQ(T(*d, 1, COL_PREZZO), QStringLiteral("5,00"));
    EXPECT_EQ(T(*d, 1, COL_SCONTO), QStringLiteral("0,00"));
    EXPECT_EQ(T(*d, 1, COL_IMPORTO), QStringLiteral("5,00"));
    if (GetParam() == 'P') {
        // A shown minimum typed back (33,33 less 15 % shows 28,33) is accepted.
        servizio(QStringLiteral("S2"), QStringLiteral("Scavo"), 33.33, 15);
        Scegli(*d, IDC_DOC_TIPO, 1);
        Riga(*d, 2, QStringLiteral("S2"));
        const int prima = int(desk->boxes.size());
        Cella(*d, 2, COL_PREZZO, QStringLiteral("28,33"));
        EXPECT_EQ(int(desk->boxes.size()), prima);
        EXPECT_EQ(T(*d, 2, COL_PREZZO), QStringLiteral("28,33"));
    }
}

TEST_P(Righe, ScelteEFiltri)
{
    articolo(QStringLiteral("B1"), QStringLiteral("Tubo"), 5, 1, QStringLiteral("IDRO"), QStringLiteral("Tubi"), "8002");
    articolo(QStringLiteral("C1"), QStringLiteral("Raccordo|grande"), 5, 1, QStringLiteral("L'IDRO"), QStringLiteral("Tubi"),
             "8003");
    const QString sa = d->m_strSelArticolo;
    const QString ss = d->m_strSelServizio;
    struct Caso
    {
        QString fornitore, categoria;
        QStringList codici;
    };
    const Caso casi[] = {{QString(), QString(), {"A1", "B1", "C1", sa}},
                         {QStringLiteral("IDRO"), QString(), {"B1", sa}},
                         {QString(), QStringLiteral("Tubi"), {"B1", "C1", sa}},
                         {QStringLiteral("IDRO"), QStringLiteral("Tubi"), {"B1", sa}},
                         {QStringLiteral("L'IDRO"), QStringLiteral("*** NO FILTRO ***"), {"C1", sa}}};
    for (const Caso& c : casi) {
        d->m_strFiltroFornitore = c.fornitore;
        d->m_strFiltroCategoria = c.categoria;
        EXPECT_EQ(Scelte(*d, 0, COL_CODICE), c.codici) << qPrintable(c.fornitore + "/" + c.categoria);
    }
    EXPECT_EQ(Scelte(*d, 0, COL_BARCODE), (QStringList{"8003", sa}));
    const QStringList nomi = Scelte(*d, 0, COL_NOME);
    ASSERT_EQ(nomi.size(), 2);
    // A name holding "|" keeps it: the identity follows the last bar.
    Cella(*d, 0, COL_NOME, nomi[0]);
    EXPECT_EQ(T(*d, 0, COL_CODICE), QStringLiteral("C1"));
    EXPECT_EQ(T(*d, 0, COL_NOME), QStringLiteral("Raccordo|grande"));
    // Services are never filtered; a filled line keeps its own kind whatever the type says.
    Scegli(*d, IDC_DOC_TIPO, 1);
    EXPECT_FALSE(d->GetDlgItem(IDC_DOC_FORNITORE)->isEnabled());
    EXPECT_EQ(Scelte(*d, 1, COL_CODICE), (QStringList{"S1", ss}));
    EXPECT_EQ(Scelte(*d, 1, COL_NOME), (QStringList{QStringLiteral("Posa|") + idSer, ss}));
    EXPECT_EQ(Scelte(*d, 0, COL_CODICE), (QStringList{"C1", sa}));
    // Typed text with a bar but no identity after it never reaches the lookup.
    Cella(*d, 1, COL_NOME, QStringLiteral("x|1 OR 1=1"));
    EXPECT_EQ(d->m_strSceltaID, QString());
    EXPECT_EQ(T(*d, 1, COL_CODICE), QString());
}

TEST_P(Righe, NomeLungoERinomina)
{
    Riga(*d, 0, QStringLiteral("A1"));
    if (GetParam() == 'C') return; // its filled names open no editor
    Cella(*d, 0, COL_NOME, QStringLiteral("Cavo rosso"));
    EXPECT_EQ(T(*d, 0, COL_NOME), QStringLiteral("Cavo rosso"));
    EXPECT_EQ(T(*d, 0, COL_QTA), QStringLiteral("1,0"));
    desk->answerBox(QStringLiteral("più grande di 255"), IDYES);
    desk->onModal<DlgModifica>([](DlgModifica& m) {
        EXPECT_TRUE(m.m_strTesto.startsWith(QStringLiteral("BBB\r\n")));
        return IDOK;
    });
    Cella(*d, 0, COL_NOME, QString(255, QLatin1Char('A')) + QStringLiteral("BBB"));
    EXPECT_EQ(T(*d, 0, COL_NOME), QString(255, QLatin1Char('A')));
    EXPECT_TRUE(T(*d, 0, COL_DESCRIZIONE).startsWith(QStringLiteral("BBB")));
    EXPECT_EQ(d->m_bStampaDescrizione, 1);
    // A question, with its icon.
    ASSERT_FALSE(desk->boxes.empty());
    EXPECT_EQ(desk->boxTypes().last() & MB_ICONMASK, UINT(MB_ICONQUESTION));
}

TEST_P(Righe, SelezionareIlCliente)
{
    auto e = NuovoEditor(GetParam());
    Apri(*e);
    Riga(*e, 0, QStringLiteral("A1"));
    EXPECT_EQ(desk->boxTexts().last(), QStringLiteral("Selezionare il cliente"));
}

// A line's cost for the profit keeps its purchase discount's decimals and is taken at the cent
// once, for the whole quantity; a price or cost stored below zero comes into the line as 0.
TEST_P(Righe, CostoAlCentesimoEPrezzoSottoZeroAZero)
{
    // A cable bought at 0,66 less 12,5 % costs 0,5775 a metre (not 1,00, not 0,66 less 13 %),
    // sold at 1,00.
    const QString cavo = articolo(QStringLiteral("CV"), QStringLiteral("Cavo 1,5"), 1, 0);
    exec(QStringLiteral("UPDATE ARTICOLI SET PREZZOACQ=0.66, SCOACQ=12.5 WHERE ID=") + cavo);
    const QString negativo = articolo(QStringLiteral("NG"), QStringLiteral("Copia errata"), -6, 0);
    exec(QStringLiteral("UPDATE ARTICOLI SET PREZZOACQ=-6, SCOACQ=0 WHERE ID=") + negativo);
    Cella(*d, 0, COL_CODICE, QStringLiteral("CV"));
    Cella(*d, 0, COL_QTA, QStringLiteral("150"));
    EXPECT_EQ(T(*d, 0, COL_IMPORTO), QStringLiteral("150,00"));
    // 150,00 less 150 × 0,5775 = 86,625, 86,63 (the metre at 0,58 gave 87,00).
    EXPECT_DOUBLE_EQ(d->m_dUtile, 63.37);
    Cella(*d, 1, COL_CODICE, QStringLiteral("NG"));
    EXPECT_EQ(T(*d, 1, COL_PREZZO), QStringLiteral("0,00"));
    EXPECT_EQ(T(*d, 1, COL_IMPORTO), QStringLiteral("0,00"));
    EXPECT_EQ(d->m_strImponibile, QStringLiteral("150,00"));
    // Its cost below zero adds no profit.
    EXPECT_DOUBLE_EQ(d->m_dUtile, 63.37);
}

INSTANTIATE_TEST_SUITE_P(Editori, Righe, ::testing::Values('P', 'V', 'C'),
                         [](const auto& i) { return std::string(1, i.param); });
