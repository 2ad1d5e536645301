// A quantity typed into the quantity cell of every document grid, as the clerk types it: the cell
// shows it whole, the line's amount is its product, the database stores it, the stock moves by it
// and the print shows it, to its last decimal. A figure with more decimals than a quantity keeps
// is refused with the cell's message, never rounded.
#include "DocumentoFixture.h"

#include "QS_Func/QS_Stampa.h"
#include "app/NumberText.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "purchases/DlgDdtAcquisto.h"
#include "purchases/DlgFatturaAcqSer.h"
#include "sales_delivery/DlgDdtVendita.h"
#include "support/CelleTagliate.h"
#include "support/PdfLetto.h"

#include <QFile>

namespace {

// A grid of a document editor: its kind, line table and the column naming the document.
struct Griglia
{
    char kind; // P estimate, V sales invoice, C commission invoice, D sales delivery note, N credit
               // note, A purchase delivery note, S service purchase invoice
    const char* righe;
    const char* idDoc;
};

constexpr Griglia kGriglie[] = {{'P', "PREVENTIVIEL", "IDPREV"},  {'V', "FATTUREVEL", "IDFATTV"},
                                {'C', "FATTUREVPEL", "IDFATTV"},  {'D', "DDTVENEL", "IDDDTV"},
                                {'N', "NOTEACCREL", "IDNOTAACC"}, {'A', "DDTACQEL", "IDDDT"},
                                {'S', "FATTACQSEL", "IDFATTAS"}};

// What is typed into each line's quantity cell, at the price 12,75, and what follows.
struct Caso
{
    const char* digitato;
    double valore;      // stored
    const char* cella;  // shown
    const char* importo; // by hand: quantity x 12,75, at the cent
};
constexpr Caso kCasi[] = {
    {"12345,67", 12345.67, "12.345,67", "157.407,29"},     // 157.407,2925
    {"123456,78", 123456.78, "123.456,78", "1.574.073,95"}, // 1.574.073,945
    {"1.500", 1500, "1.500,0", "19.125,00"},                // a thousand five hundred
    {"0,125", 0.125, "0,125", "1,59"},                      // 1,59375
    {"2,5", 2.5, "2,5", "31,88"},                           // 31,875
};
// 12.345,67 + 123.456,78 + 1.500 + 0,125 + 2,5, by hand.
constexpr double kSomma = 137305.075;

class QuantitaDigitata : public DocumentoTest, public ::testing::WithParamInterface<Griglia>
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        const QString cl = cliente(QStringLiteral("Rossi"));
        alfa = cantiere(QStringLiteral("Alfa"), cl);
        beta = cantiere(QStringLiteral("Beta"), cl);
        exec(QStringLiteral("INSERT INTO CATFOR (NOME, FORART, FORSER) VALUES ('c', TRUE, TRUE)"));
        exec(QStringLiteral("INSERT INTO FORNITORI (NOME, PIVA, IDCAT) VALUES ('Edilmat', '0', %1)").arg(ultimo("CATFOR")));
        const QString idFor = ultimo("FORNITORI");
        // Sold, bought and credited at 12,75 (minimum 1), without a discount.
        exec(QStringLiteral("INSERT INTO ARTICOLI (COD, NOME, IDFOR, FORNITORE, PREZZOACQ, SCOACQ, PREZZO1, PREZZO3, IVA, "
                            "BARCODE, MISURA, VISIBILE) VALUES ('Q1', 'Ghiaia', %1, 'Edilmat', 12.75, 0, 1, 12.75, 22, "
                            "'801', 'KG', TRUE)")
                 .arg(idFor));
        art = ultimo("ARTICOLI");
        servizio(QStringLiteral("S1"), QStringLiteral("Scavo"), 12.75, 0);
    }

    // A new document of the grid's kind with one line of Q1 (S1) on each of the first rows.
    std::unique_ptr<EditorDocumento> Nuovo(int nRighe)
    {
        std::unique_ptr<EditorDocumento> d;
        switch (GetParam().kind) {
        case 'D': {
            auto n = std::make_unique<DlgDdtVendita>();
            Apri(*n);
            Scegli(*n, DlgDdtVendita::IDC_DA_CANTIERE, Voce(*n, DlgDdtVendita::IDC_DA_CANTIERE, QStringLiteral("Alfa")));
            Scegli(*n, DlgDdtVendita::IDC_CAUSALE_TIPO, Voce(*n, DlgDdtVendita::IDC_CAUSALE_TIPO, QStringLiteral("Vendita")));
            Scegli(*n, IDC_DOC_CANTIERE, Voce(*n, IDC_DOC_CANTIERE, QStringLiteral("Beta")));
            n->m_bSoloDaCantiere = 0;
            d = std::move(n);
            break;
        }
        case 'N': {
            // A note from an invoice whose lines are open for 200.000 each (at 12,75 plus 22 %).
            exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE) VALUES (%1, #2025/01/05#, "
                                "'7', 12750000, 2805000, 15555000)")
                     .arg(text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'Rossi'"))));
            const QString fatt = ultimo("FATTUREV");
            for (int r = 0; r < nRighe; ++r)
                exec(QStringLiteral("INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, MISURA, QUANTITA, PREZZO, "
                                    "SCONTO, IVA, TOTALE) VALUES (%1, %2, 1, 'Ghiaia', 'KG', 200000, 12.75, 0, 22, 3111000)")
                             .arg(fatt, art));
            auto n = std::make_unique<DlgNotaAccredito>();
            n->m_strIDFatturaReso = n->m_strIDFattura = fatt;
            n->m_strFattura = QStringLiteral("7");
            n->m_strCliente = QStringLiteral("Rossi");
            n->m_strIDCliente = text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'Rossi'"));
            Apri(*n);
            return n;
        }
        case 'A': {
            auto n = std::make_unique<DlgDdtAcquisto>();
            Apri(*n);
            Scegli(*n, DlgDdtAcquisto::IDC_FORNITORE, Voce(*n, DlgDdtAcquisto::IDC_FORNITORE, QStringLiteral("Edilmat")));
            Scrivi(*n, IDC_DOC_NUMERO, QStringLiteral("Q-1"));
            for (int r = 0; r < nRighe; ++r)
                Cella(*n, r, DlgDdtAcquisto::C_CANTIERE, QStringLiteral("Alfa"));
            d = std::move(n);
            break;
        }
        case 'S': {
            auto n = std::make_unique<DlgFatturaAcqSer>();
            Apri(*n);
            Scegli(*n, IDC_DOC_FORNITORE, Voce(*n, IDC_DOC_FORNITORE, QStringLiteral("Edilmat")));
            Scegli(*n, IDC_DOC_CANTIERE, Voce(*n, IDC_DOC_CANTIERE, QStringLiteral("Alfa")));
            d = std::move(n);
            break;
        }
        default:
            d = NuovoEditor(GetParam().kind);
            Apri(*d);
            ScegliCliente(*d, QStringLiteral("Rossi"));
        }
        for (int r = 0; r < nRighe; ++r)
            Riga(*d, r, GetParam().kind == 'S' ? QStringLiteral("S1") : QStringLiteral("Q1"));
        return d;
    }
    // The stored document opened again, as its archive opens it.
    std::unique_ptr<EditorDocumento> Riaperto(const QString& id)
    {
        std::unique_ptr<EditorDocumento> d;
        switch (GetParam().kind) {
        case 'D': d = std::make_unique<DlgDdtVendita>(); break;
        case 'N': d = std::make_unique<DlgNotaAccredito>(); break;
        case 'A': d = std::make_unique<DlgDdtAcquisto>(); break;
        case 'S': d = std::make_unique<DlgFatturaAcqSer>(); break;
        default: d = NuovoEditor(GetParam().kind);
        }
        d->m_strID = id;
        d->m_strIDCarica = id;
        Apri(*d);
        return d;
    }
    // The document printed into Pdf/quantita.pdf; its path.
    QString Stampato(EditorDocumento& d)
    {
        d.Motore().m_bPdf = 1;
        d.Motore().m_strNomePdf = QStringLiteral("quantita");
        if (GetParam().kind == 'C')
            static_cast<DlgFatturaVenProv&>(d).StampaFattura();
        else if (GetParam().kind == 'S')
            static_cast<DlgFatturaAcqSer&>(d).StampaDocumento();
        else
            d.OnBnClickedStampa();
        d.Motore().m_bPdf = 0;
        return prog() + QStringLiteral("Pdf/quantita.pdf");
    }
    double Magazzino(const char* colonna, const QString& sito) const
    {
        return cell(QStringLiteral("SELECT %1 FROM MAGAZZINIC WHERE IDCANT=%2 AND IDART=%3").arg(QLatin1String(colonna), sito, art))
            .toDouble();
    }
    QString alfa, beta, art;
};

} // namespace

TEST_P(QuantitaDigitata, TenutaStampataESpostataComeDigitata)
{
    const Griglia& g = GetParam();
    const int n = int(std::size(kCasi));
    auto d = Nuovo(n);
    ASSERT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    for (int r = 0; r < n; ++r) {
        SCOPED_TRACE(kCasi[r].digitato);
        Digita(*d, r, COL_QTA, QString::fromUtf8(kCasi[r].digitato));
        EXPECT_EQ(T(*d, r, COL_QTA), QString::fromUtf8(kCasi[r].cella));
        EXPECT_EQ(T(*d, r, COL_IMPORTO), QString::fromUtf8(kCasi[r].importo));
    }
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    // Every figure shown whole: the columns widen to it.
    EXPECT_EQ(CelleTagliate(*d->Griglia(), {COL_QTA, COL_PREZZO, COL_IMPORTO}), QStringList());

    // A fourth decimal other than 0 is refused whole; the cell and the amount stay as they were.
    Digita(*d, 3, COL_QTA, QStringLiteral("0,1255"));
    ASSERT_EQ(desk->boxTexts().size(), 1);
    EXPECT_EQ(desk->boxTexts().first(),
              QStringLiteral("ATTENZIONE! \n0,1255 in \"%1\" ha più di 3 decimali: una quantità si scrive con 3 decimali "
                             "al massimo (come 1.234,567).\nLa cella resta com'era.")
                  .arg(d->Griglia()->model()->headerData(COL_QTA, Qt::Horizontal).toString()));
    EXPECT_EQ(T(*d, 3, COL_QTA), QStringLiteral("0,125"));
    EXPECT_EQ(T(*d, 3, COL_IMPORTO), QStringLiteral("1,59"));
    // A zero after the third decimal is no decimal: "2,5000" is 2,5.
    Digita(*d, 4, COL_QTA, QStringLiteral("2,5000"));
    EXPECT_EQ(T(*d, 4, COL_QTA), QStringLiteral("2,5"));
    EXPECT_EQ(desk->boxTexts().size(), 1);

    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    const QString id = d->m_strIDCarica;
    d.reset();
    CDaoRecordset rs(theApp.m_pDB);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT QUANTITA FROM %1 WHERE %2=%3 ORDER BY ID")
                               .arg(QLatin1String(g.righe), QLatin1String(g.idDoc), id));
    for (int r = 0; r < n; ++r, rs.MoveNext()) {
        ASSERT_FALSE(rs.IsEOF()) << r;
        EXPECT_DOUBLE_EQ(rs.GetFieldValue(0).dblVal, kCasi[r].valore) << kCasi[r].digitato;
    }
    EXPECT_TRUE(rs.IsEOF());
    rs.Close();

    // The stock moves by the quantities as typed.
    if (g.kind == 'V') {
        EXPECT_DOUBLE_EQ(Magazzino("QSCARICO", QStringLiteral("1")), kSomma);
    }
    if (g.kind == 'D') {
        EXPECT_DOUBLE_EQ(Magazzino("QSCARICO", alfa), kSomma);
        EXPECT_DOUBLE_EQ(Magazzino("QCARICO", beta), kSomma);
        EXPECT_DOUBLE_EQ(Magazzino("QGIACE", beta), kSomma);
    }
    if (g.kind == 'A') {
        EXPECT_DOUBLE_EQ(Magazzino("QCARICO", alfa), kSomma);
        EXPECT_DOUBLE_EQ(Magazzino("QGIACE", alfa), kSomma);
    }

    // Opened again it shows what is stored, and prints it.
    auto r = Riaperto(id);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(T(*r, i, COL_QTA), QString::fromUtf8(kCasi[i].cella)) << kCasi[i].digitato;
        EXPECT_EQ(T(*r, i, COL_IMPORTO), QString::fromUtf8(kCasi[i].importo)) << kCasi[i].digitato;
    }
    if (g.kind == 'A') return; // a purchase delivery note is not printed
    if (!pdfletto::Disponibile()) GTEST_SKIP() << "poppler-utils not installed";
    const QString pdf = Stampato(*r);
    ASSERT_TRUE(QFile::exists(pdf));
    QStringList figure;
    for (const Caso& c : kCasi)
        figure << QString::fromUtf8(c.cella) << QString::fromUtf8(c.importo);
    EXPECT_EQ(pdfletto::Difetti(pdf, {figure.join(QLatin1Char(' '))}), QStringList());
    EXPECT_FALSE(pdfletto::Testo(pdf).contains(QStringLiteral("12.345,7 "))) << qPrintable(pdfletto::Testo(pdf));
}

INSTANTIATE_TEST_SUITE_P(Griglie, QuantitaDigitata, ::testing::ValuesIn(kGriglie),
                         [](const ::testing::TestParamInfo<Griglia>& i) { return std::string(1, i.param.kind); });

// An estimate's quantity of 1.500 and the stock beside it show whole (they showed "1.5…" and
// "100,…"): every figure column of the grid widens to its widest figure.
TEST_F(DocumentoTest, PreventivoCifreMaiTagliate)
{
    cliente(QStringLiteral("Rossi"));
    const QString a = articolo(QStringLiteral("Q1"), QStringLiteral("Ghiaia"), 12.75, 1);
    exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART, QGIACE) VALUES (1, %1, 100)").arg(a));
    DlgPreventivo d;
    Apri(d);
    ScegliCliente(d, QStringLiteral("Rossi"));
    Riga(d, 0, QStringLiteral("Q1"));
    Digita(d, 0, COL_QTA, QStringLiteral("1.500"));
    EXPECT_EQ(T(d, 0, COL_QTA), QStringLiteral("1.500,0"));
    EXPECT_EQ(T(d, 0, COL_DISPO), QStringLiteral("100,00"));
    EXPECT_EQ(T(d, 0, COL_IMPORTO), QStringLiteral("19.125,00"));
    EXPECT_EQ(CelleTagliate(*d.Griglia(), {COL_QTA, COL_PREZZO, COL_SCONTO, COL_IMPORTO, COL_IVA, COL_DISPO}),
              QStringList());
}
