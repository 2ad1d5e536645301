// The purchase delivery-note editor: number, supplier, duplicate warning, lines with their
// sites and amounts, totals, saving, loading and the stock of the sites.
#include "DdtFixture.h"

#include "QS_Func/GetColorByIndex.h"
#include "app/NumberText.h"
#include "catalogue/DlgArticolo.h"
#include "clients_suppliers/DlgArchivioFornitori.h"
#include "purchases/DlgFatturaAcquisto.h"
#include "sites/DlgArchivioCantieri.h"
#include "sites/DlgCantiere.h"
#include "support/TastieraItaliana.h"

#include <QComboBox>
#include <QTest>

#include <sqlite3.h>

namespace {

class Ddt : public DdtTest
{
protected:
    void SetUp() override
    {
        DdtTest::SetUp();
        idFor = fornitore(QStringLiteral("Edilmat"));
        idX = articoloDi(idFor, QStringLiteral("X1"), QStringLiteral("Cemento"), QStringLiteral("10"));
        idY = articoloDi(idFor, QStringLiteral("Y1"), QStringLiteral("Sabbia"), QStringLiteral("4.5"), QStringLiteral("10"),
                         QStringLiteral("10"));
        idA = sito(QStringLiteral("Cantiere A"), QStringLiteral("2026/01/01"));
        idB = sito(QStringLiteral("Cantiere B"), QStringLiteral("2026/02/01"));
    }
    // A new note of the supplier, opened.
    std::unique_ptr<DDT> Nuova()
    {
        auto d = std::make_unique<DDT>();
        Apri(*d);
        Scegli(*d, DDT::IDC_FORNITORE, Voce(*d, DDT::IDC_FORNITORE, QStringLiteral("Edilmat")));
        return d;
    }
    std::unique_ptr<DDT> Apertura(const QString& id, bool bCopia = false)
    {
        auto d = std::make_unique<DDT>();
        if (!bCopia) d->m_strID = id;
        d->m_strIDCarica = id;
        Apri(*d);
        return d;
    }
    static void Linea(DDT& d, int r, const QString& sito, const QString& cod, const QString& qta = QString())
    {
        if (!sito.isEmpty()) Cella(d, r, DDT::C_CANTIERE, sito);
        Cella(d, r, DDT::C_CODICE, cod);
        if (!qta.isEmpty()) Cella(d, r, DDT::C_QTA, qta);
    }
    int conta(const QString& sql) const { return text(sql).toInt(); }
    // The choices this window gives for cell (r, c).
    static QStringList Scelte(DDT& d, int r, int c)
    {
        QStringList l;
        d.Griglia()->m_nCurItem = r;
        d.OnListEditBegin(WPARAM(c), reinterpret_cast<LPARAM>(&l));
        return l;
    }
    QString idFor, idX, idY, idA, idB;
};

} // namespace

TEST_F(Ddt, NumeroProposto)
{
    {
        DDT d;
        Apri(d);
        EXPECT_EQ(d.m_strCodice, QStringLiteral("0001"));
        EXPECT_EQ(d.m_strScontoU, QStringLiteral("0"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("DDTAcquisto - "));
    }
    exec(QStringLiteral("INSERT INTO DDTACQ (ID, COD, NFORNITORE) VALUES (41, 'A/77', 'x')"));
    DDT d;
    Apri(d);
    EXPECT_EQ(d.m_strCodice, QStringLiteral("42"));
}

TEST_F(Ddt, DoppioneSoloPerUnaNotaNuova)
{
    const QString id = nota(idFor, QStringLiteral("77"), QStringLiteral("2026/03/01"), {{idA, idX, 1}});
    desk->answerBox(QStringLiteral("ATTENZIONE doppione!!!"), IDNO);
    auto d = Nuova();
    Scrivi(*d, IDC_DOC_NUMERO, QStringLiteral("77"));
    d->ControllaDoppione();
    ASSERT_EQ(desk->boxes.size(), 1u);
    EXPECT_EQ(testoBox(*desk, 0),
              QStringLiteral("ATTENZIONE doppione!!!\nDDT gia presente:\n\n Sei sicuro di volerlo inserire??? "));
    Scrivi(*d, IDC_DOC_NUMERO, QStringLiteral("78"));
    d->ControllaDoppione();
    EXPECT_EQ(desk->boxes.size(), 1u);
    // The stored note itself is never warned.
    auto m = Apertura(id);
    m->ControllaDoppione();
    EXPECT_EQ(desk->boxes.size(), 1u);
}

TEST_F(Ddt, FornitoreScelto)
{
    // A services supplier is not in the box: the picker adds it, and its own identity is kept
    // (another supplier of the same name exists).
    fornitore(QStringLiteral("Idraulica Bianchi"), false);
    const QString idServ = fornitore(QStringLiteral("Idraulica Bianchi"), false);
    desk->onModal<DlgArchivioFornitori>([&](DlgArchivioFornitori& a) {
        EXPECT_EQ(a.m_nSeleziona, 1);
        EXPECT_EQ(a.m_strTitolo, QStringLiteral("DDT Acquisto-> Seleziona Fornitore"));
        a.m_strSelNome = QStringLiteral("Idraulica Bianchi");
        a.m_strSelID = idServ;
        return IDOK;
    });
    DDT d;
    Apri(d);
    EXPECT_EQ(Voce(d, DDT::IDC_FORNITORE, QStringLiteral("Idraulica Bianchi")), -1);
    d.OnBnClickedSceltaFornitore();
    EXPECT_EQ(d.GetDlgItemAs<QComboBox>(DDT::IDC_FORNITORE)->currentText(), QStringLiteral("Idraulica Bianchi"));
    EXPECT_EQ(d.m_strIDFornitore, idServ);
    EXPECT_TRUE(d.Modificato());
    Linea(d, 0, QStringLiteral("Cantiere A"), QStringLiteral("X1"));
    d.OnBnClickedOk();
    ASSERT_EQ(d.GetResult(), IDOK);
    EXPECT_EQ(text("SELECT NFORNITORE FROM DDTACQ WHERE ID=" + d.m_strIDCarica), QStringLiteral("Idraulica Bianchi"));
    EXPECT_EQ(text("SELECT IDFOR FROM DDTACQ WHERE ID=" + d.m_strIDCarica), idServ);
    // Reopened, the name the box does not list is shown and saved again unchanged.
    auto r = Apertura(d.m_strIDCarica);
    Scrivi(*r, IDC_DOC_NOTE, QStringLiteral("n"));
    r->OnBnClickedOk();
    EXPECT_EQ(text("SELECT NFORNITORE FROM DDTACQ WHERE ID=" + d.m_strIDCarica), QStringLiteral("Idraulica Bianchi"));
}

TEST_F(Ddt, RigheSitiEImporti)
{
    auto d = Nuova();
    // Before any site: the notice, the code stays empty.
    Cella(*d, 0, DDT::C_CODICE, QStringLiteral("X1"));
    ASSERT_EQ(desk->boxes.size(), 1u);
    EXPECT_EQ(testoBox(*desk, 0), QStringLiteral("Selezionare prima un Cantiere"));
    EXPECT_EQ(T(*d, 0, DDT::C_CODICE), QString());
    // The site list: the two special entries, then the newest sites first.
    EXPECT_EQ(Scelte(*d, 0, DDT::C_CANTIERE).mid(0, 4),
              (QStringList{d->m_strNuovo, d->m_strSeleziona, QStringLiteral("Cantiere B"), QStringLiteral("Cantiere A")}));
    EXPECT_EQ(Scelte(*d, 0, DDT::C_CODICE), (QStringList{"X1", "Y1", d->m_strNuovo}));

    Linea(*d, 0, QStringLiteral("Cantiere A"), QStringLiteral("X1"));
    Linea(*d, 1, QString(), QStringLiteral("Y1"));
    Linea(*d, 2, QStringLiteral("Cantiere B"), QStringLiteral("X1"));
    Linea(*d, 3, QString(), QStringLiteral("X1"));
    struct Atteso
    {
        QString sito, id;
    };
    const Atteso siti[] = {{"Cantiere A", idA}, {"Cantiere A", idA}, {"Cantiere B", idB}, {"Cantiere B", idB}};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(T(*d, r, DDT::C_CANTIERE), siti[r].sito) << r;
        EXPECT_EQ(T(*d, r, DDT::C_IDCANTIERE), siti[r].id) << r;
        EXPECT_EQ(T(*d, r, DDT::C_QTA), QStringLiteral("1,0")) << r;
    }
    EXPECT_EQ(d->Griglia()->GetItemCount(), 5);
    // The article's values: discount and VAT, price with its decimals, group.
    EXPECT_EQ(T(*d, 1, DDT::C_SCONTO), QStringLiteral("10,00"));
    EXPECT_EQ(T(*d, 1, DDT::C_IVA), QStringLiteral("10,0"));
    EXPECT_EQ(T(*d, 1, DDT::C_PREZZO), QStringLiteral("4,50"));
    EXPECT_EQ(T(*d, 1, DDT::C_IMPORTO), QStringLiteral("4,05"));
    EXPECT_EQ(T(*d, 1, DDT::C_GRUPPO), QStringLiteral("Elettrico"));
    EXPECT_EQ(T(*d, 1, DDT::C_IDART), idY);

    // Price 10,5 at quantity 3, then a discount of 10.
    Cella(*d, 0, DDT::C_QTA, QStringLiteral("3"));
    Cella(*d, 0, DDT::C_PREZZO, QStringLiteral("10,5"));
    EXPECT_EQ(T(*d, 0, DDT::C_IMPORTO), QStringLiteral("31,50"));
    EXPECT_EQ(T(*d, 0, DDT::C_PREZZO), QStringLiteral("10,50"));
    Cella(*d, 0, DDT::C_SCONTO, QStringLiteral("10"));
    EXPECT_EQ(T(*d, 0, DDT::C_IMPORTO), QStringLiteral("28,35"));
    const QString totale = d->m_strTotale;
    // A quantity that is not a number changes nothing.
    Cella(*d, 0, DDT::C_QTA, QStringLiteral("tre"));
    EXPECT_EQ(T(*d, 0, DDT::C_IMPORTO), QStringLiteral("28,35"));
    EXPECT_EQ(d->m_strTotale, totale);

    // A site name that matches no site: told as any name not found, the row has no site.
    const int n = int(desk->boxes.size());
    d->Griglia()->SetItemText(4, DDT::C_CANTIERE, QString());
    Cella(*d, 4, DDT::C_CANTIERE, QStringLiteral("Cantiere Z"));
    ASSERT_EQ(int(desk->boxes.size()), n + 1);
    EXPECT_EQ(testoBox(*desk, n),
              QStringLiteral("Nome \"Cantiere Z\" non trovato tra i cantieri.\nCorreggere il nome o sceglierlo dall'elenco."));
    EXPECT_EQ(T(*d, 4, DDT::C_CANTIERE), QString());
    EXPECT_EQ(T(*d, 4, DDT::C_IDCANTIERE), QString());
}

TEST_F(Ddt, PrezzoSottoZeroPropostoAZero)
{
    // A copy stored with purchase price -6 before the catalogue refused it.
    articoloDi(idFor, QStringLiteral("N1"), QStringLiteral("Copia errata"), QStringLiteral("-6"));
    auto d = Nuova();
    Linea(*d, 0, QStringLiteral("Cantiere A"), QStringLiteral("N1"), QStringLiteral("2"));
    EXPECT_EQ(T(*d, 0, DDT::C_PREZZO), QStringLiteral("0,00"));
    EXPECT_EQ(T(*d, 0, DDT::C_IMPORTO), QStringLiteral("0,00"));
    EXPECT_EQ(d->m_strImponibile, QStringLiteral("0,00"));
    EXPECT_EQ(d->m_strTotale, QStringLiteral("0,00"));
}

TEST_F(Ddt, TotaliConScontoESpese)
{
    auto d = Nuova();
    Linea(*d, 0, QStringLiteral("Cantiere A"), QStringLiteral("X1"), QStringLiteral("100"));
    Cella(*d, 0, DDT::C_IVA, QStringLiteral("10"));
    EXPECT_EQ(T(*d, 0, DDT::C_IMPORTO), QStringLiteral("1.000,00"));
    Scrivi(*d, IDC_DOC_SCONTOU, QStringLiteral("100"));
    Scrivi(*d, IDC_DOC_SPESE, QStringLiteral("50"));
    EXPECT_EQ(d->m_strImponibile, QStringLiteral("950,00"));
    EXPECT_EQ(d->m_strIva, QStringLiteral("95,00"));
    EXPECT_EQ(d->m_strTotale, QStringLiteral("1.045,00"));
}

TEST_F(Ddt, SalvaRiapriEMagazzino)
{
    auto d = Nuova();
    Scrivi(*d, IDC_DOC_NUMERO, QStringLiteral("B-12"));
    Linea(*d, 0, QStringLiteral("Cantiere A"), QStringLiteral("X1"), QStringLiteral("10"));
    Linea(*d, 1, QString(), QStringLiteral("Y1"), QStringLiteral("2"));
    Linea(*d, 2, QStringLiteral("Cantiere B"), QStringLiteral("X1"), QStringLiteral("5"));
    Scrivi(*d, IDC_DOC_NOTE, QStringLiteral("consegna mattina"));
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK);
    const QString id = d->m_strIDCarica;
    EXPECT_EQ(conta("SELECT Count(*) FROM DDTACQEL WHERE IDDDT=" + id), 3);
    EXPECT_EQ(carico(idA, idX), 10);
    EXPECT_EQ(cell(QStringLiteral("SELECT QGIACE FROM MAGAZZINIC WHERE IDCANT=%1 AND IDART=%2").arg(idA, idX)).toDouble(), 10);
    EXPECT_EQ(carico(idB, idX), 5);
    EXPECT_EQ(carico(idA, idY), 2);
    MagazzinoCoerente();

    // Reopened: header and lines as saved; a quantity changed keeps QUANTITAR; a line moved
    // from A to B recomputes both sites.
    auto r = Apertura(id);
    EXPECT_EQ(r->m_strCodice, QStringLiteral("B-12"));
    EXPECT_EQ(r->m_strFornitore, QStringLiteral("Edilmat"));
    EXPECT_EQ(r->m_strNote, QStringLiteral("consegna mattina"));
    ASSERT_EQ(r->Griglia()->GetItemCount(), 4);
    EXPECT_EQ(T(*r, 2, DDT::C_CANTIERE), QStringLiteral("Cantiere B"));
    Cella(*r, 0, DDT::C_QTA, QStringLiteral("12"));
    r->Griglia()->SetItemText(1, DDT::C_CANTIERE, QStringLiteral("Cantiere B"));
    r->Griglia()->SetItemText(1, DDT::C_IDCANTIERE, idB);
    r->OnBnClickedOk();
    ASSERT_EQ(r->GetResult(), IDOK);
    EXPECT_EQ(text("SELECT QUANTITAR FROM DDTACQEL WHERE IDDDT=" + id + " AND QUANTITA=12"), QStringLiteral("10"));
    EXPECT_EQ(carico(idA, idX), 12);
    EXPECT_EQ(carico(idA, idY), 0);
    EXPECT_EQ(carico(idB, idY), 2);
    MagazzinoCoerente();

    // A removed line leaves only at the save.
    auto e = Apertura(id);
    e->Griglia()->m_nCurItem = 2;
    e->OnBnClickedEliminaRiga();
    EXPECT_EQ(conta("SELECT Count(*) FROM DDTACQEL WHERE IDDDT=" + id), 3);
    e->OnBnClickedOk();
    ASSERT_EQ(e->GetResult(), IDOK);
    EXPECT_EQ(conta("SELECT Count(*) FROM DDTACQEL WHERE IDDDT=" + id), 2);
    EXPECT_EQ(carico(idB, idX), 0);
    MagazzinoCoerente();

    // A copy: new rows for the header and every line, the template untouched.
    const QString prima = text("SELECT Count(*) FROM DDTACQEL WHERE IDDDT=" + id);
    auto c = Apertura(id, true);
    EXPECT_EQ(c->m_strCodice, QString::number(id.toInt() + 1));
    EXPECT_EQ(c->m_dtData.Format(QStringLiteral("%d/%m/%y")), COleDateTime::GetCurrentTime().Format(QStringLiteral("%d/%m/%y")));
    c->OnBnClickedOk();
    ASSERT_EQ(c->GetResult(), IDOK);
    EXPECT_NE(c->m_strIDCarica, id);
    EXPECT_EQ(text("SELECT Count(*) FROM DDTACQEL WHERE IDDDT=" + id), prima);
    EXPECT_EQ(text("SELECT Count(*) FROM DDTACQEL WHERE IDDDT=" + c->m_strIDCarica), prima);
    EXPECT_EQ(carico(idA, idX), 24);
    MagazzinoCoerente();
}

TEST_F(Ddt, ValoriErratiRifiutatiSenzaScrivere)
{
    auto d = Nuova();
    Linea(*d, 0, QStringLiteral("Cantiere A"), QStringLiteral("X1"), QStringLiteral("10"));
    struct Caso
    {
        const char* nome;
        std::function<void(DDT&)> guasta;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"sconto", [](DDT& x) { Scrivi(x, IDC_DOC_SCONTOU, QStringLiteral("abc")); }, "\"abc\" in \"Sconto ulteriore\""},
        {"spese", [](DDT& x) { Scrivi(x, IDC_DOC_SPESE, QStringLiteral("12a")); }, "\"12a\" in \"Sp Trasporto/varie\""},
        {"riga senza articolo", [](DDT& x) { x.Griglia()->SetItemText(1, DDT::C_NOME, QStringLiteral("Ghiaia")); },
         "La riga 2 (Ghiaia) non ha un articolo"},
    };
    for (const Caso& c : casi) {
        auto x = Nuova();
        Linea(*x, 0, QStringLiteral("Cantiere A"), QStringLiteral("X1"), QStringLiteral("10"));
        c.guasta(*x);
        const size_t n = desk->boxes.size();
        x->OnBnClickedOk();
        EXPECT_FALSE(x->IsEnded()) << c.nome;
        ASSERT_GT(desk->boxes.size(), n) << c.nome;
        EXPECT_TRUE(desk->boxes.back().text.contains(QString::fromUtf8(c.messaggio))) << qPrintable(desk->boxes.back().text);
        EXPECT_EQ(conta("SELECT Count(*) FROM DDTACQ"), 0) << c.nome;
        EXPECT_EQ(conta("SELECT Count(*) FROM MAGAZZINIC"), 0) << c.nome;
    }
    // A row with only a site is no line: the note saves without it.
    Cella(*d, 1, DDT::C_CANTIERE, QStringLiteral("Cantiere B"));
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK);
    EXPECT_EQ(conta("SELECT Count(*) FROM DDTACQEL"), 1);
}

// The stored quantity 3 retyped as "tre": the box, the cell and the amount as they were, and the
// save keeps 3 on the site. Other numbers typed the Italian way; the entry row never blocks.
TEST_F(Ddt, NumeriDigitatiNonToccanoIlMagazzino)
{
    auto d = Nuova();
    Linea(*d, 0, QStringLiteral("Cantiere A"), QStringLiteral("X1"));
    Digita(*d, 0, DDT::C_QTA, QStringLiteral("3"));
    EXPECT_EQ(T(*d, 0, DDT::C_IMPORTO), QStringLiteral("30,00"));
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK);
    const QString id = d->m_strIDCarica;
    EXPECT_EQ(carico(idA, idX), 3);

    auto r = Apertura(id);
    r->RecordInVista();
    VerificaDigitati(*r, 0, DDT::C_IMPORTO,
        {
            {DDT::C_QTA, "tre", "3,0", "30,00", "\"tre\" in \"Q.tà\" non è un numero"},
            {DDT::C_QTA, "", "3,0", "30,00", ""},
            {DDT::C_QTA, "1.000.000", "3,0", "30,00", "1.000.000 in \"Q.tà\" è fuori dai limiti"},
            {DDT::C_PREZZO, "abc", "10,00", "30,00", "\"abc\" in \"Prezzo\" non è un numero"},
            {DDT::C_SCONTO, "1e2", "0,00", "30,00", "\"1e2\" in \"Sc %\" non è un numero"},
        });
    EXPECT_FALSE(r->Modificato());
    // A double click selects the whole figure (10,00 never becomes 10,8); the keypad types the comma.
    VerificaDigitati(*r, 0, DDT::C_IMPORTO,
        {
            {DDT::C_PREZZO, "8", "8,00", "24,00", "", Apertura::DoppioClic},
            {DDT::C_QTA, "2.5", "2,5", "20,00", "", Apertura::Tastierino},
            {DDT::C_QTA, "3", "3,0", "24,00", "", Apertura::DoppioClic},
        });
    // The price keeps its own decimals, and the amount is the cells' product.
    Digita(*r, 0, DDT::C_PREZZO, QStringLiteral("1.000,125"));
    EXPECT_EQ(T(*r, 0, DDT::C_PREZZO), QStringLiteral("1.000,125"));
    EXPECT_EQ(T(*r, 0, DDT::C_IMPORTO), QStringLiteral("3.000,375"));
    // A quantity in the entry row waits there, with no amount, and is not saved.
    Digita(*r, 1, DDT::C_QTA, QStringLiteral("5"));
    EXPECT_EQ(T(*r, 1, DDT::C_IMPORTO), QString());
    const size_t prima = desk->boxes.size();
    r->OnBnClickedOk();
    ASSERT_EQ(r->GetResult(), IDOK);
    EXPECT_EQ(desk->boxes.size(), prima);
    EXPECT_EQ(conta("SELECT Count(*) FROM DDTACQEL WHERE IDDDT=" + id), 1);
    EXPECT_EQ(text("SELECT QUANTITA FROM DDTACQEL WHERE IDDDT=" + id), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(cell("SELECT PREZZO FROM DDTACQEL WHERE IDDDT=" + id).toDouble(), 1000.125);
    EXPECT_EQ(carico(idA, idX), 3);
    MagazzinoCoerente();
}

// A quantity and a discount typed into the entry row before its site and article stay there
// and count (the catalogue's 10 % gives way to the typed 20 %): shown, stored, loaded alike.
TEST_F(Ddt, QuantitaEScontoPrimaDellArticolo)
{
    auto d = Nuova();
    Digita(*d, 0, DDT::C_QTA, QStringLiteral("3"));
    Digita(*d, 0, DDT::C_SCONTO, QStringLiteral("20"));
    Linea(*d, 0, QStringLiteral("Cantiere A"), QStringLiteral("Y1"));
    EXPECT_EQ(T(*d, 0, DDT::C_QTA), QStringLiteral("3,0"));
    EXPECT_EQ(T(*d, 0, DDT::C_SCONTO), QStringLiteral("20,00"));
    EXPECT_EQ(T(*d, 0, DDT::C_IMPORTO), QStringLiteral("10,80")); // 3 x 4,50 less 20 %
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK);
    const QString id = d->m_strIDCarica;
    EXPECT_EQ(text("SELECT QUANTITA FROM DDTACQEL WHERE IDDDT=" + id), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(cell("SELECT SCONTO FROM DDTACQEL WHERE IDDDT=" + id).toDouble(), 20);
    EXPECT_EQ(carico(idA, idY), 3);
    auto r = Apertura(id);
    EXPECT_EQ(T(*r, 0, DDT::C_IMPORTO), QStringLiteral("10,80"));
}

TEST_F(Ddt, OrdineDelleColonne)
{
    // The load reads SELECT * by position: the tables keep this order.
    auto colonne = [](const char* t) {
        QStringList l;
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)));
        for (int i = 0; i < rs.GetFieldCount(); ++i)
            l << rs.GetFieldName(i);
        return l;
    };
    EXPECT_EQ(colonne("DDTACQ").join(','),
              QStringLiteral("ID,NFORNITORE,DATA,COD,CODEFATTURA,IMPONIBILE,SCONTOU,IVA,TOTALE,NOTE,SPESE,IDFOR,IDFATTURA"));
    EXPECT_EQ(colonne("DDTACQEL").join(','),
              QStringLiteral("ID,NOMECANT,CODARTD,NOMEART,MISURA,QUANTITA,PREZZO,SCONTO,IMPORTO,IVA,NGRUPPO,IDDDT,"
                             "IDCANTIERE,IDART,QUANTITAR,IDGRUPPO,SPESE,ANNO"));
    const QString id = nota(idFor, QStringLiteral("5"), QStringLiteral("2026/03/01"), {{idA, idY, 1}, {idA, idX, 4}});
    exec("UPDATE DDTACQEL SET MISURA='KG', SCONTO=5, NGRUPPO='G', IDGRUPPO=7, SPESE=3, QUANTITAR=9");
    auto d = std::make_unique<DDT>();
    d->m_strID = d->m_strIDCarica = id;
    d->m_strFiltroArticolo = QStringLiteral("cEm");
    Apri(*d);
    const QStringList attesi = {text("SELECT TOP 1 ID FROM DDTACQEL ORDER BY ID DESC"), "Cantiere A", "X1", "Cemento", "KG",
                                "4,0", "10,00", "5,00", "40,00", "22,0", "G", id, idA, idX, "9,00", "7", "3,00"};
    for (int c = 0; c < 17; ++c)
        EXPECT_EQ(T(*d, 1, c), attesi[c]) << c;
    // The line whose article name holds the archive's filter, in any case, is highlighted.
    COLORREF bk = 0, testo = 0, bk0 = 0;
    d->Griglia()->GetCellDrawColors(1, DDT::C_NOME, bk, testo);
    d->Griglia()->GetCellDrawColors(0, DDT::C_NOME, bk0, testo);
    EXPECT_EQ(bk, GetColorByIndex(12));
    EXPECT_NE(bk0, GetColorByIndex(12));
}

TEST_F(Ddt, TrentunesimaRimozioneRifiutataEChiusura)
{
    std::vector<DdtTest::Linea> linee(31, DdtTest::Linea{idA, idX, 1});
    const QString id = nota(idFor, QStringLiteral("9"), QStringLiteral("2026/03/01"), linee);
    auto d = Apertura(id);
    for (int i = 0; i < 31; ++i) {
        d->Griglia()->m_nCurItem = 0;
        d->OnBnClickedEliminaRiga();
    }
    ASSERT_EQ(desk->boxes.size(), 1u);
    EXPECT_TRUE(testoBox(*desk, 0).startsWith(QStringLiteral("Non si possono eliminare più di 30 righe.")));
    EXPECT_EQ(d->Griglia()->GetItemCount(), 2); // the refused line and the blank row
    int domande = 0;
    RispondiChiusura(*desk, domande, 1);
    d->OnBnClickedCancel();
    EXPECT_EQ(domande, 1);
    ASSERT_EQ(d->GetResult(), IDOK);
    EXPECT_EQ(conta("SELECT Count(*) FROM DDTACQEL WHERE IDDDT=" + id), 1);
    EXPECT_EQ(carico(idA, idX), 1);
    MagazzinoCoerente();

    // Closing right after opening asks nothing.
    auto e = Apertura(id);
    e->OnBnClickedCancel();
    EXPECT_EQ(domande, 1);
    EXPECT_EQ(e->GetResult(), IDCANCEL);
}

TEST_F(Ddt, CantieriEArticoliAlVolo)
{
    const QString idC = sito(QStringLiteral("Cantiere Nuovo"));
    const QString idZ = articoloDi(idFor, QStringLiteral("Z9"), QStringLiteral("Gesso"), QStringLiteral("3"));
    desk->onModal<DlgCantiere>([&](DlgCantiere& c) {
        EXPECT_EQ(c.m_strTitolo, QStringLiteral("DDTAquisto -> Cantiere -> Nuovo"));
        c.m_strID = idC;
        return IDOK;
    });
    desk->onModal<DlgArchivioCantieri>([&](DlgArchivioCantieri& a) {
        EXPECT_EQ(a.m_nSeleziona, 1);
        a.m_strSelID = idB;
        return IDOK;
    });
    desk->onModal<DlgArticolo>([&](DlgArticolo& a) {
        EXPECT_EQ(a.m_strTitolo, QStringLiteral("Archivio DDTAquisto -> Articolo -> Nuovo"));
        a.m_strID = idZ;
        return IDOK;
    });
    auto d = Nuova();
    Cella(*d, 0, DDT::C_CANTIERE, d->m_strNuovo);
    EXPECT_EQ(T(*d, 0, DDT::C_CANTIERE), QStringLiteral("Cantiere Nuovo"));
    EXPECT_EQ(T(*d, 0, DDT::C_IDCANTIERE), idC);
    Cella(*d, 0, DDT::C_NOME, d->m_strNuovo);
    EXPECT_EQ(T(*d, 0, DDT::C_NOME), QStringLiteral("Gesso"));
    EXPECT_EQ(T(*d, 0, DDT::C_IDART), idZ);
    Cella(*d, 1, DDT::C_CANTIERE, d->m_strSeleziona);
    Cella(*d, 1, DDT::C_CODICE, QStringLiteral("X1"));
    EXPECT_EQ(T(*d, 1, DDT::C_CANTIERE), QStringLiteral("Cantiere B"));
    EXPECT_EQ(T(*d, 1, DDT::C_IDCANTIERE), idB);
}

TEST_F(Ddt, UnaScritturaRifiutataAnnullaTuttoELaFinestraResta)
{
    const QString id = nota(idFor, QStringLiteral("5"), QStringLiteral("2026/03/01"), {{idA, idX, 4}});
    exec(QStringLiteral("INSERT INTO MAGAZZINIC (IDCANT, IDART) VALUES (%1, %2)").arg(idA, idX));
    theApp.DBUpdateMagazzinoQCarico(idA, idX);
    auto d = Apertura(id);
    Cella(*d, 0, DDT::C_QTA, QStringLiteral("9"));
    Linea(*d, 1, QStringLiteral("Cantiere B"), QStringLiteral("Y1"), QStringLiteral("3"));
    // A trigger is no Jet statement: straight to the engine.
    const QByteArray trigger = QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON DDTACQEL WHEN NEW.IDART = %1 BEGIN "
                                              "SELECT RAISE(ABORT, 'riga rifiutata'); END")
                                   .arg(idY)
                                   .toUtf8();
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), trigger.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    d->OnBnClickedOk();
    EXPECT_FALSE(d->IsEnded());
    ASSERT_FALSE(desk->boxes.empty());
    EXPECT_TRUE(desk->boxes.back().text.contains(QStringLiteral("non è stato salvato")));
    EXPECT_EQ(text("SELECT QUANTITA FROM DDTACQEL WHERE IDDDT=" + id), QStringLiteral("4"));
    EXPECT_EQ(carico(idA, idX), 4);
    EXPECT_EQ(T(*d, 1, DDT::C_ID).trimmed(), QString());
    // Once the statement is accepted the same window saves.
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(), "DROP TRIGGER rifiuta", nullptr, nullptr, nullptr), SQLITE_OK);
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK);
    EXPECT_EQ(carico(idA, idX), 9);
    EXPECT_EQ(carico(idB, idY), 3);
    MagazzinoCoerente();
}

TEST_F(Ddt, TastiDellEditor)
{
    {
        // F10 saves, as the OK's tip says (before, it did nothing).
        auto d = Nuova();
        d->show();
        EXPECT_TRUE(d->GetDlgItem(IDOK)->toolTip().contains(QStringLiteral("(F10)")));
        Linea(*d, 0, QStringLiteral("Cantiere A"), QStringLiteral("X1"));
        QTest::keyClick(d->Griglia(), Qt::Key_F10);
        ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
        EXPECT_EQ(conta("SELECT Count(*) FROM DDTACQEL WHERE IDDDT=" + d->m_strIDCarica), 1);
    }
    auto d = Nuova();
    d->show();
    // Enter on the focused close button asks before dropping the changes.
    int domande = 0;
    RispondiChiusura(*desk, domande, 7);
    QWidget* chiudi = d->GetDlgItem(IDCANCEL);
    chiudi->setFocus();
    QTest::keyClick(chiudi, Qt::Key_Return);
    EXPECT_EQ(domande, 1);
    EXPECT_EQ(d->GetResult(), IDCANCEL);
}

TEST_F(Ddt, OgniAliquotaContaSenzaTabellaESalva)
{
    // Six rates: the note has no VAT table, so every line counts and the note is saved.
    // 6 x 10,00; VAT 2,20 + 1,00 + 0,40 + 0,50 + 2,00 + 0 = 6,10.
    const char* aliquote[] = {"22", "10", "4", "5", "20", "0"};
    for (const char* a : aliquote)
        articoloDi(idFor, QStringLiteral("K%1").arg(QString::fromLatin1(a), 2, QLatin1Char('0')),
                   QStringLiteral("Aliquota %1").arg(QString::fromLatin1(a)), QStringLiteral("10"), QStringLiteral("0"),
                   QString::fromLatin1(a));
    auto d = Nuova();
    Digita(*d, 0, DDT::C_CANTIERE, QStringLiteral("Cantiere A"));
    int r = 0;
    for (const char* a : aliquote)
        Digita(*d, r++, DDT::C_CODICE, QStringLiteral("K%1").arg(QString::fromLatin1(a), 2, QLatin1Char('0')));
    ASSERT_EQ(T(*d, 5, DDT::C_NOME), QStringLiteral("Aliquota 0"));
    EXPECT_EQ(d->GetDlgItemText(IDC_DOC_IMPONIBILE), QStringLiteral("60,00"));
    EXPECT_EQ(d->GetDlgItemText(IDC_DOC_IVA), QStringLiteral("6,10"));
    EXPECT_EQ(d->GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("66,10"));
    EXPECT_TRUE(desk->boxTexts().filter(QStringLiteral("Tropi")).isEmpty());
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK);
    const QString id = d->m_strIDCarica;
    EXPECT_EQ(conta("SELECT Count(*) FROM DDTACQEL WHERE IDDDT=" + id), 6);
    EXPECT_EQ(text("SELECT IVA FROM DDTACQ WHERE ID=" + id), QStringLiteral("6.1"));
    EXPECT_EQ(text("SELECT TOTALE FROM DDTACQ WHERE ID=" + id), QStringLiteral("66.1"));
}

TEST_F(Ddt, ScontoOltreLaSuaAliquotaNonPortaLIvaSottoZero)
{
    // 100,00 at 22 % and 40,00 at 10 %, the discount spread over the rates: 120,00 is 85,71 and
    // 34,29, leaving 14,29 × 22 % = 3,14 and 5,71 × 10 % = 0,57; a discount equal to the lines
    // leaves nothing.
    articoloDi(idFor, QStringLiteral("Z1"), QStringLiteral("Posa"), QStringLiteral("40"), QStringLiteral("0"),
               QStringLiteral("10"));
    const struct
    {
        const char *sconto, *imponibile, *iva, *totale;
    } casi[] = {{"120", "20,00", "3,71", "23,71"}, {"140", "0,00", "0,00", "0,00"}};
    for (const auto& c : casi) {
        auto d = Nuova();
        Linea(*d, 0, QStringLiteral("Cantiere A"), QStringLiteral("X1"), QStringLiteral("10"));
        Linea(*d, 1, QStringLiteral("Cantiere A"), QStringLiteral("Z1"), QStringLiteral("1"));
        ASSERT_EQ(d->m_strImponibile, QStringLiteral("140,00"));
        Scrivi(*d, IDC_DOC_SCONTOU, QLatin1String(c.sconto));
        EXPECT_EQ(d->m_strImponibile, QLatin1String(c.imponibile)) << c.sconto;
        EXPECT_EQ(d->m_strIva, QLatin1String(c.iva)) << c.sconto;
        EXPECT_EQ(d->m_strTotale, QLatin1String(c.totale)) << c.sconto;
    }
}

TEST_F(Ddt, ScontoRipartitoNellaNotaNellaFatturaENellArchivio)
{
    // Note A-102: 190,00 at 22 % and 1.100,00 at 10 %, "Sconto ulteriore" 20,00 spread 2,95 and
    // 17,05: 187,05 × 22 % = 41,15 and 1.082,95 × 10 % = 108,30, VAT 149,45, total 1.419,45.
    // Note A-103: 615,00 at 22 % = 135,30, total 750,30. The invoice FT-555 gathering both:
    // 1.885,00 + 284,75 = 2.169,75, unpaid.
    articoloDi(idFor, QStringLiteral("T1"), QStringLiteral("Tegole"), QStringLiteral("110"), QStringLiteral("0"),
               QStringLiteral("10"));
    {
        auto d = Nuova();
        Scrivi(*d, IDC_DOC_NUMERO, QStringLiteral("A-102"));
        Linea(*d, 0, QStringLiteral("Cantiere A"), QStringLiteral("X1"), QStringLiteral("19"));
        Linea(*d, 1, QString(), QStringLiteral("T1"), QStringLiteral("10"));
        Scrivi(*d, IDC_DOC_SCONTOU, QStringLiteral("20"));
        EXPECT_EQ(d->GetDlgItemText(IDC_DOC_IMPONIBILE), QStringLiteral("1.270,00"));
        EXPECT_EQ(d->GetDlgItemText(IDC_DOC_IVA), QStringLiteral("149,45"));
        EXPECT_EQ(d->GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("1.419,45"));
        d->OnBnClickedOk();
        ASSERT_EQ(d->GetResult(), IDOK);
    }
    {
        auto d = Nuova();
        Scrivi(*d, IDC_DOC_NUMERO, QStringLiteral("A-103"));
        Linea(*d, 0, QStringLiteral("Cantiere A"), QStringLiteral("X1"), QStringLiteral("61,5"));
        EXPECT_EQ(d->GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("750,30"));
        d->OnBnClickedOk();
        ASSERT_EQ(d->GetResult(), IDOK);
    }
    EXPECT_EQ(text("SELECT IVA FROM DDTACQ WHERE COD='A-102'"), QStringLiteral("149.45"));
    {
        using FA = DlgFatturaAcquisto;
        FA f;
        f.InitDialog();
        f.show();
        Scegli(f, FA::IDC_FORNITORE, Voce(f, FA::IDC_FORNITORE, QStringLiteral("Edilmat")));
        QS_ListCtrl* l = f.Griglia();
        int r = 0;
        for (const char* cod : {"A-102", "A-103"}) {
            l->m_nCurItem = r;
            l->m_nEditColumn = FA::COL_COD;
            l->EndLabelEditFrom(nullptr, r, FA::COL_COD, QString::fromLatin1(cod));
            ++r;
        }
        Scrivi(f, FA::IDC_NUMERO, QStringLiteral("FT-555"));
        EXPECT_EQ(f.GetDlgItemText(FA::IDC_IMPONIBILE), QStringLiteral("1.885,00"));
        EXPECT_EQ(f.GetDlgItemText(FA::IDC_IVA), QStringLiteral("284,75"));
        EXPECT_EQ(f.GetDlgItemText(FA::IDC_TOTALE), QStringLiteral("2.169,75"));
        f.OnBnClickedOk();
        ASSERT_EQ(f.GetResult(), IDOK) << qPrintable(desk->boxTexts().join('|'));
    }
    using AF = DlgArchivioFornitori;
    AF a;
    a.m_strTitolo = QStringLiteral("Archivio Fornitori");
    a.InitDialog();
    ASSERT_TRUE(a.FireTimer(1));
    int riga = -1;
    for (int r = 0; r < a.Lista()->GetItemCount(); ++r)
        if (a.Lista()->GetItemText(r, AF::ColId) == idFor) riga = r;
    ASSERT_GE(riga, 0);
    EXPECT_EQ(a.Lista()->GetItemText(riga, AF::ColTotale), QStringLiteral("2.169,75"));
    EXPECT_EQ(a.Lista()->GetItemText(riga, AF::ColNonPagate), QStringLiteral("2.169,75"));
    EXPECT_EQ(a.GetDlgItemText(AF::IDC_TOT_FATTURE), QStringLiteral("2.169,75"));
    EXPECT_EQ(a.GetDlgItemText(AF::IDC_TOT_NON_PAGATE), QStringLiteral("2.169,75"));
}

// A code typed into the Codice cell pressed open fills the line only when an article has it: a
// code no article has is told by name and stays in the cell, open, to be corrected.
TEST_F(Ddt, NomeDigitatoRiempieSoloSeUnArticoloLoHa)
{
    // The supplier's "Sabbia" gets a namesake.
    articoloDi(idFor, QStringLiteral("S2"), QStringLiteral("Sabbia"), QStringLiteral("5"));
    auto d = Nuova();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    Cella(*d, 0, DDT::C_CANTIERE, QStringLiteral("Cantiere A"));
    QS_ListCtrl* l = d->Griglia();
    // Two articles are called "Sabbia": neither is taken by a guess.
    DigitaInCella(l, 0, DDT::C_NOME, QStringLiteral("Sabbia"));
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Il nome \"Sabbia\" è di 2 articoli: scegliere la riga "
                                                           "dall'elenco dei nomi.")});
    EXPECT_EQ(T(*d, 0, DDT::C_IDART), QString());
    ASSERT_NE(qobject_cast<QS_ListInPlaceCombo*>(l->GetInPlaceEditor()), nullptr);
    // Corrected to the one article of that name.
    desk->boxes.clear();
    CorreggiCella(6, QStringLiteral("Cemento"));
    EXPECT_EQ(T(*d, 0, DDT::C_IDART), idX);
    EXPECT_EQ(T(*d, 0, DDT::C_CODICE), QStringLiteral("X1"));
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
}

TEST_F(Ddt, CodiceDigitatoRiempieSoloSeUnArticoloLoHa)
{
    auto d = Nuova();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    Cella(*d, 0, DDT::C_CANTIERE, QStringLiteral("Cantiere A"));
    QS_ListCtrl* l = d->Griglia();
    // "XZ" begins no code: before, the list's own search filled the line with X1.
    DigitaInCella(l, 0, DDT::C_CODICE, QStringLiteral("XZ"));
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Codice \"XZ\" non trovato tra gli articoli.\n"
                                                           "Correggere il codice o sceglierlo dall'elenco.")});
    EXPECT_EQ(T(*d, 0, DDT::C_IDART), QString());
    EXPECT_EQ(T(*d, 0, DDT::C_NOME), QString());
    ASSERT_NE(qobject_cast<QS_ListInPlaceCombo*>(l->GetInPlaceEditor()), nullptr);
    // Ctrl+A selects the refused code, and the code typed replaces it.
    QTest::keyClick(DestinatarioTasti(), Qt::Key_A, Qt::ControlModifier);
    CorreggiCella(0, QStringLiteral("X1"));
    EXPECT_EQ(T(*d, 0, DDT::C_IDART), idX);
    EXPECT_EQ(T(*d, 0, DDT::C_NOME), QStringLiteral("Cemento"));
    EXPECT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(" | "));
}

// End and Home in the site, code and name cells move in what was typed and choose nothing:
// before, "Cantiere B" End Enter put the line on the list's last site, "X" End Enter brought the
// list's last code and "Sab" Home Enter its first entry. A name's beginning finds its article.
TEST_F(Ddt, FineEInizioNonScelgono)
{
    auto d = Nuova();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    QS_ListCtrl* l = d->Griglia();
    DigitaInCella(l, 0, DDT::C_CANTIERE, QStringLiteral("Cantiere B"), {Qt::Key_End});
    EXPECT_EQ(T(*d, 0, DDT::C_IDCANTIERE), idB);
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
    DigitaInCella(l, 0, DDT::C_CODICE, QStringLiteral("Q"), {Qt::Key_End});
    EXPECT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral("Codice \"Q\" non trovato tra gli articoli.\n"
                                         "Correggere il codice o sceglierlo dall'elenco.")});
    EXPECT_EQ(T(*d, 0, DDT::C_IDART), QString());
    // Corrected at its end: "X" begins the code X1 alone.
    QTest::keyClick(DestinatarioTasti(), Qt::Key_End); // the text comes back selected
    CorreggiCella(1, QStringLiteral("X"));
    EXPECT_EQ(T(*d, 0, DDT::C_IDART), idX);
    desk->boxes.clear();
    DigitaInCella(l, 1, DDT::C_NOME, QStringLiteral("Sab"), {Qt::Key_Home});
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(T(*d, 1, DDT::C_IDART), idY);
    EXPECT_EQ(T(*d, 1, DDT::C_NOME), QStringLiteral("Sabbia"));
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    const QString id = d->m_strIDCarica;
    EXPECT_EQ(conta("SELECT Count(*) FROM DDTACQEL WHERE IDDDT=" + id), 2);
    EXPECT_EQ(carico(idB, idX), 1);
}
