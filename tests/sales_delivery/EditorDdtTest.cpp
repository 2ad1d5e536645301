// The delivery-note editor: the yearly number and shipping defaults, the departure, reason and
// destination choices, the address blocks, the lines with their choices and guards, the totals.
#include "DdtFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "app/NumberText.h"
#include "sites/DlgCantiere.h"
#include "support/TastieraItaliana.h"

#include <QPlainTextEdit>
#include <QTest>

#include <QHeaderView>

namespace {

class EditorDdt : public DdtTest
{
protected:
    void SetUp() override
    {
        DdtTest::SetUp();
        cl = cliente(QStringLiteral("Rossi"));
        A = sito(QStringLiteral("Alfa"), cl);
        B = sito(QStringLiteral("Beta"), cl);
        C = sito(QStringLiteral("Gamma"), cl);
        x = articolo(QStringLiteral("X1"), QStringLiteral("Tubo rame"), 20, 12, QStringLiteral(""), QString(),
                     QStringLiteral("801"));
        y = articolo(QStringLiteral("Y1"), QStringLiteral("Raccordo"), 5, 0, QString(), QString(), QStringLiteral("802"));
        giacenza(A, x, 10);
        giacenza(A, y, 0);
    }
    QString cl, A, B, C, x, y;
};

} // namespace

TEST_F(EditorDdt, NumeroDellAnnoEDatiDiSpedizione)
{
    const QString anno = testenv::oggi().toString(QStringLiteral("yyyy-MM-dd"));
    struct Caso
    {
        QString ultimo; // last number of the year; "" none
        QString numero;
        bool bDati;
    };
    for (const Caso& k : {Caso{QString(), QStringLiteral("0001"), false}, Caso{QStringLiteral("0001"), QStringLiteral("0002"), true},
                          Caso{QStringLiteral("0009/B"), QString(), false}}) {
        SCOPED_TRACE(k.ultimo.toStdString());
        exec(QStringLiteral("DELETE FROM DDTVEN"));
        if (!k.ultimo.isEmpty()) nota(k.ultimo, A, B, 1, {}, anno);
        auto d = Editor();
        EXPECT_EQ(d->m_strCodice, k.numero);
        const QStringList dati = {d->m_strTrasporto, d->m_strAspetto, d->m_strCausale, d->m_strPorto,
                                  d->m_strNColli,    d->m_strPeso,    d->m_strDestinM};
        if (k.bDati) {
            // The weight in the form every stored figure is shown in.
            EXPECT_EQ(dati, (QStringList{"Mittente", "VISTA", "VENDITA", "Franco", "1", "0,00", "IDEM"}));
            EXPECT_EQ(d->GetDlgItemAs<QLineEdit>(DlgDdtVendita::IDC_PESO)->text(), QStringLiteral("0,00"));
        } else {
            EXPECT_EQ(dati.join(QString()), QString());
        }
        EXPECT_EQ(d->windowTitle(), QStringLiteral("DDTVendita - "));
    }
}

TEST_F(EditorDdt, DestinazioniPerCausale)
{
    const QString f1 = fornitore(QStringLiteral("Ferramenta Uno"));
    const QString f2 = fornitore(QStringLiteral("Idraulica Due"));
    // Three purchase lines of f1 delivered to Alfa: the return list names it once.
    exec(QStringLiteral("INSERT INTO DDTACQ (IDFOR, COD, DATA) VALUES (%1, 'A1', '2025-01-01')").arg(f1));
    const QString dA = ultimo("DDTACQ");
    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("INSERT INTO DDTACQEL (IDDDT, IDCANTIERE, IDART, QUANTITA) VALUES (%1, %2, %3, 1)").arg(dA, A, x));

    auto d = Editor();
    ScegliTesto(*d, DlgDdtVendita::IDC_CAUSALE_TIPO, QStringLiteral("Resa"));
    EXPECT_EQ(Etichetta(*d, DlgDdtVendita::IDC_LBL_A_CANTIERE), QStringLiteral("A Fornitore:"));
    EXPECT_TRUE(Voci(*d, IDC_DOC_CANTIERE).isEmpty()) << "no departure, no supplier";
    ScegliTesto(*d, DlgDdtVendita::IDC_DA_CANTIERE, QStringLiteral("Alfa"));
    EXPECT_EQ(Voci(*d, IDC_DOC_CANTIERE), QStringList{QStringLiteral("Ferramenta Uno")});
    ScegliTesto(*d, DlgDdtVendita::IDC_CAUSALE_TIPO, QStringLiteral("Riparazione"));
    EXPECT_EQ(Voci(*d, IDC_DOC_CANTIERE), (QStringList{"Ferramenta Uno", "Idraulica Due"}));
    ScegliTesto(*d, DlgDdtVendita::IDC_CAUSALE_TIPO, QStringLiteral("Vendita"));
    EXPECT_EQ(Etichetta(*d, DlgDdtVendita::IDC_LBL_A_CANTIERE), QStringLiteral("A Cantiere:"));
    EXPECT_EQ(d->m_strCausale, QStringLiteral("Vendita"));
    // Never the departure among the destinations, even when another site has its name.
    sito(QStringLiteral("Alfa"), cl);
    ScegliTesto(*d, DlgDdtVendita::IDC_DA_CANTIERE, QStringLiteral("Beta"));
    const QStringList siti = Voci(*d, IDC_DOC_CANTIERE);
    EXPECT_FALSE(siti.contains(QStringLiteral("Beta")));
    EXPECT_EQ(siti.count(QStringLiteral("Alfa")), 2);
    EXPECT_TRUE(siti.contains(QStringLiteral(" ***** Nuovo Cantiere *****")));

    // A stored repair shows its supplier and reason, whatever CAUSALE says.
    const QString id = nota(QStringLiteral("0007"), A, f2, 4, {{x, 1}});
    auto r = Editor(id);
    EXPECT_EQ(Etichetta(*r, DlgDdtVendita::IDC_LBL_A_CANTIERE), QStringLiteral("A Fornitore:"));
    EXPECT_EQ(r->GetDlgItemAs<QComboBox>(IDC_DOC_CANTIERE)->currentText(), QStringLiteral("Idraulica Due"));
    EXPECT_EQ(r->GetDlgItemAs<QComboBox>(DlgDdtVendita::IDC_CAUSALE_TIPO)->currentText(), QStringLiteral("Riparazione"));
    // The transport reason as stored.
    EXPECT_EQ(r->m_strCausale, QStringLiteral("VENDITA"));
    EXPECT_EQ(r->m_strIntestPIva, QStringLiteral("IT999"));
    EXPECT_EQ(r->m_strCantiereDa, QStringLiteral("Alfa"));
}

// At the opening the destination list is made from the departure list; it is the list a fresh
// read of the sites makes: the same names in the same order around the new-site entry, each with
// its own site, the stored destination chosen, the departure left out.
TEST_F(EditorDdt, DestinazioniAllAperturaComeRilette)
{
    const QString vecchio = sito(QStringLiteral(" (vecchio)"), cl); // before the new-site entry
    const QString delta = sito(QStringLiteral("delta"), cl);
    sito(QStringLiteral("ALFA"), cl);
    sito(QStringLiteral("beta"), cl);
    struct Elenco
    {
        QStringList testi, siti;
        int corrente;
        bool operator==(const Elenco&) const = default;
    };
    const auto elenco = [](DlgDdtVendita& d) {
        auto* c = d.GetDlgItemAs<QS_ComboBox>(IDC_DOC_CANTIERE);
        Elenco e{{}, {}, c->currentIndex()};
        for (int i = 0; i < c->count(); ++i) {
            e.testi << c->itemText(i);
            e.siti << c->GetItemText(i, 1);
        }
        return e;
    };
    struct Caso
    {
        QString a, nome;
    };
    for (const Caso& k : {Caso{delta, "delta"}, Caso{B, "Beta"}, Caso{vecchio, " (vecchio)"}}) {
        SCOPED_TRACE(k.nome.toStdString());
        auto d = Editor(nota(QStringLiteral("0003"), A, k.a, 1, {{x, 1}}));
        const Elenco aperto = elenco(*d);
        EXPECT_EQ(d->GetDlgItemAs<QComboBox>(IDC_DOC_CANTIERE)->currentText(), k.nome);
        EXPECT_FALSE(aperto.siti.contains(A));
        // The same reason chosen again reads the sites anew.
        ScegliTesto(*d, DlgDdtVendita::IDC_CAUSALE_TIPO, QStringLiteral("Vendita"));
        const Elenco riletto = elenco(*d);
        EXPECT_EQ(aperto.testi, riletto.testi);
        EXPECT_EQ(aperto.siti, riletto.siti);
        EXPECT_EQ(aperto.corrente, riletto.corrente);
        EXPECT_EQ(riletto.testi.indexOf(QStringLiteral(" ***** Nuovo Cantiere *****")), 1);
    }
}

TEST_F(EditorDdt, DestinazioneMerceEDestinatario)
{
    exec(QStringLiteral("UPDATE CLIENTI SET PIVA='IT123', CFISCALE='RSSMRA', CAP='20100', PROV='MI' WHERE ID=%1").arg(cl));
    auto d = Editor();
    Scrivi(*d, DlgDdtVendita::IDC_DESTINAZIONE, QStringLiteral("Cantiere di via Verdi"));
    desk->answerBox(QStringLiteral("Cambiare la destinazione merce?"), IDNO);
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
    ASSERT_TRUE(desk->boxTexts().contains(QStringLiteral("Cambiare la destinazione merce?")));
    // A question, asked with the question's icon.
    for (const ScriptedDesktop::Box& b : desk->boxes) {
        if (b.text == QLatin1String("Cambiare la destinazione merce?")) {
            EXPECT_EQ(b.type & MB_ICONMASK, UINT(MB_ICONQUESTION));
        }
    }
    EXPECT_EQ(d->m_strDestinM, QStringLiteral("Cantiere di via Verdi"));
    EXPECT_EQ(d->m_strDestinatario, QStringLiteral("Via Po 2 - 10100 - Torino(TO)"));
    // The recipient's tax data follow the destination chosen now, not only the opening.
    EXPECT_EQ(d->m_strIntestPIva, QStringLiteral("IT123"));
    EXPECT_EQ(d->m_strIntestCF, QStringLiteral("RSSMRA"));
    // The client's own postcode and province do not replace the destination's.
    EXPECT_EQ(d->m_strCapA + d->m_strProvA, QStringLiteral("10100TO"));
    EXPECT_TRUE(d->Modificato());
}

TEST_F(EditorDdt, NuovoCantiereDiDestinazione)
{
    // The site editor tells where it was opened from, and the site typed there becomes the
    // destination by its identity.
    QString titolo;
    desk->onModal<DlgCantiere>(
        [&](DlgCantiere& c) {
            titolo = c.windowTitle();
            QTest::keyClicks(c.GetDlgItem(1070), QStringLiteral("Delta"));
            QTest::mouseClick(c.GetDlgItem(IDOK), Qt::LeftButton);
            return IDCANCEL;
        },
        true);
    auto d = Editor();
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral(" ***** Nuovo Cantiere *****"));
    EXPECT_EQ(titolo, QStringLiteral("Cantiere - Archivio DDT Vendite-> DDT Vendita -> Nuovo Cantiere"));
    const QString delta = ultimo("CANTIERI");
    EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CANTIERI WHERE ID = ") + delta), QStringLiteral("Delta"));
    EXPECT_EQ(d->m_strIDCantiereA, delta);
    EXPECT_EQ(d->GetDlgItemAs<QComboBox>(IDC_DOC_CANTIERE)->currentText(), QStringLiteral("Delta"));
}

TEST_F(EditorDdt, ChiusuraSenzaModificheNonChiede)
{
    int domande = 0;
    RispondiChiusura(*desk, domande, 7);
    auto d = Editor();
    d->OnBnClickedCancel();
    EXPECT_EQ(domande, 0);
    auto e = Editor();
    Scrivi(*e, IDC_DOC_NOTE, QStringLiteral("consegna al mattino"));
    e->OnBnClickedCancel();
    EXPECT_EQ(domande, 1);
}

TEST_F(EditorDdt, RigheSceltePrezziETotali)
{
    auto d = Editor();
    // No departure: no cell editor, a message.
    EXPECT_TRUE(ScelteDdt(*d, 0, COL_CODICE).isEmpty());
    EXPECT_TRUE(desk->boxTexts().contains(QStringLiteral("Selezionare prima il cantiere di partenza merce.")));
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));

    // The stock filters: on hand only, then any stock row, then the whole catalogue.
    const QString sel = QStringLiteral(" ***** Seleziona Articolo *****");
    EXPECT_EQ(ScelteDdt(*d, 0, COL_CODICE), (QStringList{"X1", sel}));
    d->m_bSoloPresenti = 0;
    EXPECT_EQ(ScelteDdt(*d, 0, COL_CODICE), (QStringList{"X1", "Y1", sel}));
    d->m_bSoloDaCantiere = 0;
    articolo(QStringLiteral("Z1"), QStringLiteral("Valvola"));
    EXPECT_EQ(ScelteDdt(*d, 0, COL_CODICE).size(), 4);
    EXPECT_TRUE(ScelteDdt(*d, 0, COL_NOME).contains(QStringLiteral("Tubo rame|%1").arg(x)));

    // A choice fills the row from the catalogue.
    Cella(*d, 0, COL_NOME, QStringLiteral("Tubo rame|%1").arg(x));
    EXPECT_EQ(T(*d, 0, COL_NOME), QStringLiteral("Tubo rame"));
    EXPECT_EQ(StrToDouble(T(*d, 0, COL_QTA)), 1.0);
    EXPECT_EQ(StrToDouble(T(*d, 0, COL_PREZZO)), 20.0);
    EXPECT_EQ(StrToDouble(T(*d, 0, COL_IMPORTO)), 20.0);
    EXPECT_EQ(StrToDouble(T(*d, 0, COL_TOTALE)), 24.4);
    EXPECT_EQ(StrToDouble(T(*d, 0, COL_DISPO)), 10.0);
    EXPECT_EQ(d->Griglia()->GetItemCount(), 2);

    // The minimum price 12: 10 becomes 12 with no discount; 20 less 50 % becomes 40 %.
    Cella(*d, 0, COL_PREZZO, QStringLiteral("10"));
    EXPECT_EQ(StrToDouble(T(*d, 0, COL_PREZZO)), 12.0);
    EXPECT_EQ(StrToDouble(T(*d, 0, COL_SCONTO)), 0.0);
    Cella(*d, 0, COL_PREZZO, QStringLiteral("20"));
    Cella(*d, 0, COL_SCONTO, QStringLiteral("50"));
    EXPECT_EQ(StrToDouble(T(*d, 0, COL_SCONTO)), 40.0);
    EXPECT_EQ(StrToDouble(T(*d, 0, COL_IMPORTO)), 12.0);
    const QStringList box = desk->boxTexts();
    // The price's message goes on to name the minimum.
    EXPECT_FALSE(box.filter(QStringLiteral("ATTENZIONE: prezzo non consentito\n")).isEmpty());
    EXPECT_TRUE(box.contains(QStringLiteral("ATTENZIONE: sconto non consentito")));
    EXPECT_TRUE(d->Modificato());
}

// Typed numbers: a typo is refused and the cell keeps its value, thousands are read the Italian
// way, and a quantity in the blank entry row neither blocks the save nor is stored; the stock
// moves by what the cells show.
TEST_F(EditorDdt, NumeriDigitatiELaRigaVuota)
{
    auto d = Editor();
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
    Cella(*d, 0, COL_CODICE, QStringLiteral("X1")); // 20,00, minimum 12
    VerificaDigitati(*d, 0, COL_IMPORTO,
        {
            {COL_QTA, "tre", "1,0", "20,00", "\"tre\" in \"Q.tà\" non è un numero"},
            {COL_PREZZO, "1e3", "20,00", "20,00", "\"1e3\" in \"Prezzo\" non è un numero"},
            {COL_QTA, "1.500", "1.500,0", "30.000,00", ""},
            {COL_QTA, "5", "5,0", "100,00", "", Apertura::DoppioClic},
            {COL_QTA, "2.5", "2,5", "50,00", "", Apertura::Tastierino},
            {COL_QTA, "4", "4,0", "80,00", ""},
            {COL_SCONTO, "abc", "0,00", "80,00", "\"abc\" in \"Sc %\" non è un numero"},
        });
    Digita(*d, 1, COL_QTA, QStringLiteral("2"));
    EXPECT_EQ(T(*d, 1, COL_IMPORTO), QString());
    const size_t prima = desk->boxes.size();
    d->OnBnClickedOk();
    EXPECT_EQ(d->result(), IDOK);
    EXPECT_EQ(desk->boxes.size(), prima) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    const QString id = d->m_strIDCarica;
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM DDTVENEL WHERE IDDDTV=%1").arg(id)), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT QUANTITA FROM DDTVENEL WHERE IDDDTV=%1").arg(id)), QStringLiteral("4"));
    VerificaMagazzino();
}

TEST_F(EditorDdt, TotaliSpeseAliquotaEUtile)
{
    const QString z = articolo(QStringLiteral("Z0"), QStringLiteral("Esente"), 20, 0);
    exec(QStringLiteral("UPDATE ARTICOLI SET IVA=0 WHERE ID=%1").arg(z));
    auto d = Editor();
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
    d->m_bSoloDaCantiere = 0;
    Cella(*d, 0, COL_CODICE, QStringLiteral("Z0"));
    // Only rate 0: the costs add to the taxable amount and leave the VAT at 0.
    Scrivi(*d, IDC_DOC_SPESE, QStringLiteral("10"));
    EXPECT_EQ(d->m_strImponibile, QStringLiteral("30,00"));
    EXPECT_EQ(d->m_strIva, QStringLiteral("0,00"));
    // Rates 0 and 22 with the rate box emptied: it takes 22, and the costs bear 2,20 of VAT.
    Cella(*d, 1, COL_CODICE, QStringLiteral("X1"));
    Scrivi(*d, IDC_DOC_IVASUP, QString());
    EXPECT_EQ(d->m_strIvaSup, QStringLiteral("22,00"));
    EXPECT_EQ(d->m_strImponibile, QStringLiteral("50,00"));
    EXPECT_EQ(d->m_strIva, QStringLiteral("6,60")); // 4,40 + 2,20
    EXPECT_EQ(d->m_strTotale, QStringLiteral("56,60"));
    // Profit: 50 less the costs 9 + 9 of the two lines = 32, green; exactly 10 is red.
    EXPECT_DOUBLE_EQ(d->m_dUtile, 32.0);
    Scrivi(*d, IDC_DOC_SPESE, QStringLiteral("0"));
    Scrivi(*d, IDC_DOC_SCONTOU, QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(d->m_dUtile, 10.0);
    auto* u = d->GetDlgItemAs<QS_Label>(IDC_DOC_UTILE);
    EXPECT_EQ(u->GetTextColor(), RGB(255, 0, 0));
}

TEST_F(EditorDdt, PrezzoZeroSottoIlMinimo)
{
    // A sale price of 0 under a minimum of 12: a discount cannot help, the price guard acts.
    articolo(QStringLiteral("P0"), QStringLiteral("Senza prezzo"), 0, 12);
    auto d = Editor();
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
    d->m_bSoloDaCantiere = 0;
    Cella(*d, 0, COL_CODICE, QStringLiteral("P0"));
    Cella(*d, 0, COL_SCONTO, QStringLiteral("10"));
    EXPECT_EQ(StrToDouble(T(*d, 0, COL_PREZZO)), 12.0);
    EXPECT_EQ(StrToDouble(T(*d, 0, COL_SCONTO)), 0.0);
    EXPECT_EQ(StrToDouble(T(*d, 0, COL_IMPORTO)), 12.0);
    EXPECT_FALSE(desk->boxTexts().filter(QStringLiteral("ATTENZIONE: prezzo non consentito\n")).isEmpty());
}

TEST_F(EditorDdt, DescrizioneSubitoDopoNome)
{
    auto d = Editor();
    // The headings the user sees, left to right (hidden columns left out).
    QHeaderView* h = d->Griglia()->horizontalHeader();
    QStringList visibili;
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!h->isSectionHidden(c) && h->sectionSize(c) > 0)
            visibili << d->Griglia()->model()->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(visibili, (QStringList{"Barcode", "Codice", "Nome", "Descrizione", "U.M.", "Q.tà", "Prezzo", "Sc %",
                                     "Importo", "IVA", "Dispo", "Ordinamento"}));
    // The description still travels in its own cell: typed after the article, saved with the line.
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
    Digita(*d, 0, COL_CODICE, QStringLiteral("X1"));
    Digita(*d, 0, COL_DESCRIZIONE, QStringLiteral("consegna al piano"));
    EXPECT_EQ(T(*d, 0, COL_DESCRIZIONE), QStringLiteral("consegna al piano"));
}

TEST_F(EditorDdt, ScontoOltreLaSuaAliquotaNonPortaLIvaSottoZero)
{
    // 20,00 at 22 % and 20,00 at 10 %, the discount at 22 %: what 22 % cannot take goes onto 10 %.
    const QString z = articolo(QStringLiteral("Z0"), QStringLiteral("Ridotta"), 20, 0);
    exec(QStringLiteral("UPDATE ARTICOLI SET IVA=10 WHERE ID=%1").arg(z));
    const struct
    {
        const char *sconto, *imponibile, *iva, *totale;
    } casi[] = {{"30", "10,00", "1,00", "11,00"}, {"40", "0,00", "0,00", "0,00"}};
    for (const auto& c : casi) {
        auto d = Editor();
        Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
        d->m_bSoloDaCantiere = 0;
        Cella(*d, 0, COL_CODICE, QStringLiteral("X1"));
        Cella(*d, 1, COL_CODICE, QStringLiteral("Z0"));
        ASSERT_EQ(d->m_strImponibile, QStringLiteral("40,00"));
        Scrivi(*d, IDC_DOC_SCONTOU, QLatin1String(c.sconto));
        EXPECT_EQ(d->m_strIvaSup, QStringLiteral("22,00"));
        EXPECT_EQ(d->m_strImponibile, QLatin1String(c.imponibile)) << c.sconto;
        EXPECT_EQ(d->m_strIva, QLatin1String(c.iva)) << c.sconto;
        EXPECT_EQ(d->m_strTotale, QLatin1String(c.totale)) << c.sconto;
    }
}

// A press on a cell as it is drawn (Descrizione shown after Nome) edits that cell: typed and
// entered, that column takes the value and no other.
TEST_F(EditorDdt, ClickSullaCellaDisegnataModificaQuellaColonna)
{
    auto d = Editor();
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
    Cella(*d, 0, COL_CODICE, QStringLiteral("X1")); // 20,00, minimum 12
    const struct
    {
        int col;
        const char* digitato;
        const char* cella;
    } casi[] = {
        {COL_DESCRIZIONE, "al piano", "al piano"}, {COL_UM, "MT", "MT"}, {COL_QTA, "20", "20,0"},
        {COL_PREZZO, "25", "25,00"},               {COL_SCONTO, "10", "10,00"}, {COL_IVA, "10", "10,0"},
    };
    QS_ListCtrl* l = d->Griglia();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        if (!l->window()->isActiveWindow()) {
            l->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(l->window()));
        }
        QStringList prima;
        for (int k = 0; k < l->GetColumnCount(); ++k) prima << T(*d, 0, k);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(0, c.col)).center());
        auto* e = qobject_cast<QS_ListInPlaceEdit*>(l->GetInPlaceEditor());
        ASSERT_NE(e, nullptr);
        QTest::keyClicks(e, QString::fromUtf8(c.digitato));
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(T(*d, 0, c.col), QString::fromUtf8(c.cella));
        // Only the amounts that follow a number may change besides it.
        for (int k : {COL_BARCODE, COL_CODICE, COL_NOME, COL_DESCRIZIONE, COL_UM, COL_QTA, COL_PREZZO, COL_SCONTO, COL_IVA})
            if (k != c.col) {
                EXPECT_EQ(T(*d, 0, k), prima.at(k)) << "column " << k;
            }
    }
    EXPECT_EQ(T(*d, 0, COL_IMPORTO), QStringLiteral("450,00")); // 20 x 25 less 10 %
}

// A code typed into the Codice cell pressed open fills the line only when an article has it: a
// code no article has is told by name and stays in the cell, open, to be corrected.
TEST_F(EditorDdt, CodiceDigitatoRiempieSoloSeUnArticoloLoHa)
{
    auto d = Editor();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
    QS_ListCtrl* l = d->Griglia();
    // "XZ" begins no code: before, the list's own search filled the line with X1.
    DigitaInCella(l, 0, COL_CODICE, QStringLiteral("XZ"));
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Codice \"XZ\" non trovato tra gli articoli.\n"
                                                           "Correggere il codice o sceglierlo dall'elenco.")});
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), QString());
    ASSERT_NE(qobject_cast<QS_ListInPlaceCombo*>(l->GetInPlaceEditor()), nullptr);
    // Ctrl+A selects the refused code, and the code typed replaces it.
    QTest::keyClick(DestinatarioTasti(), Qt::Key_A, Qt::ControlModifier);
    CorreggiCella(0, QStringLiteral("X1"));
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), x);
    EXPECT_EQ(T(*d, 0, COL_NOME), QStringLiteral("Tubo rame"));
    EXPECT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(" | "));
}

// A barcode typed into the Barcode cell fills the line only when one article has it: "803",
// which no article has, was taken before as the nearest choice, 801.
TEST_F(EditorDdt, BarcodeDigitatoRiempieSoloSeUnArticoloLoHa)
{
    auto d = Editor();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
    QS_ListCtrl* l = d->Griglia();
    DigitaInCella(l, 0, COL_BARCODE, QStringLiteral("803"));
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Barcode \"803\" non trovato tra gli articoli.\n"
                                                           "Correggere il barcode o sceglierlo dall'elenco.")});
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), QString());
    ASSERT_NE(qobject_cast<QS_ListInPlaceCombo*>(l->GetInPlaceEditor()), nullptr);
    QTest::keyClick(DestinatarioTasti(), Qt::Key_End); // the text comes back selected
    CorreggiCella(1, QStringLiteral("2"));
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), y);
    EXPECT_EQ(T(*d, 0, COL_NOME), QStringLiteral("Raccordo"));
    EXPECT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(" | "));
}

// End and Home move in what was typed, they choose nothing: before, "X" End Enter put the list's
// last article (Y1) on the line, and "80" Home Enter its first barcode.
TEST_F(EditorDdt, FineEInizioNonScelgono)
{
    auto d = Editor();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
    QS_ListCtrl* l = d->Griglia();
    DigitaInCella(l, 0, COL_CODICE, QStringLiteral("Q"), {Qt::Key_End});
    EXPECT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral("Codice \"Q\" non trovato tra gli articoli.\n"
                                         "Correggere il codice o sceglierlo dall'elenco.")});
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), QString());
    QTest::keyClick(DestinatarioTasti(), Qt::Key_Escape);
    QApplication::processEvents();
    desk->boxes.clear();
    DigitaInCella(l, 0, COL_BARCODE, QStringLiteral("89"), {Qt::Key_Home});
    EXPECT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral("Barcode \"89\" non trovato tra gli articoli.\n"
                                         "Correggere il barcode o sceglierlo dall'elenco.")});
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), QString());
    // Corrected in the cell open again: End, then the last digits typed where End put it.
    QTest::keyClick(DestinatarioTasti(), Qt::Key_End);
    CorreggiCella(1, QStringLiteral("02"));
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), y);
    EXPECT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(" | "));
}

TEST_F(EditorDdt, NumeroEDestinazioneProposteSostituiteDaQuelloDigitato)
{
    // A note of this year before: the new one proposes 0002 and the goods destination (the
    // site's address once the site is chosen). A press into either and what is typed replaces
    // what was proposed; stored as typed.
    nota(QStringLiteral("0001"), A, B, 1, {}, testenv::oggi().toString(QStringLiteral("yyyy-MM-dd")));
    auto d = Editor();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
    Cella(*d, 0, COL_CODICE, QStringLiteral("X1"));
    auto* numero = d->GetDlgItemAs<QLineEdit>(IDC_DOC_NUMERO);
    ASSERT_EQ(numero->text(), QStringLiteral("0002"));
    // From another box, as after the lines.
    auto* trasporto = d->GetDlgItem(DlgDdtVendita::IDC_TRASPORTO);
    QTest::mouseClick(trasporto, Qt::LeftButton, {}, trasporto->rect().center());
    QTest::mouseClick(numero, Qt::LeftButton, {}, numero->rect().center());
    ASSERT_TRUE(numero->hasFocus());
    QTest::keyClicks(numero, QStringLiteral("0007"));
    EXPECT_EQ(numero->text(), QStringLiteral("0007"));
    auto* dest = d->GetDlgItemAs<QPlainTextEdit>(DlgDdtVendita::IDC_DESTINAZIONE);
    ASSERT_FALSE(dest->toPlainText().isEmpty());
    QTest::mouseClick(dest->viewport(), Qt::LeftButton, {}, dest->viewport()->rect().center());
    ASSERT_TRUE(dest->hasFocus());
    QTest::keyClicks(dest, QStringLiteral("Cantiere Beta"));
    EXPECT_EQ(dest->toPlainText(), QStringLiteral("Cantiere Beta"));
    d->OnBnClickedOk();
    ASSERT_EQ(d->result(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(text(QStringLiteral("SELECT COD FROM DDTVEN WHERE ID=%1").arg(d->m_strIDCarica)), QStringLiteral("0007"));
    EXPECT_EQ(text(QStringLiteral("SELECT DESTINM FROM DDTVEN WHERE ID=%1").arg(d->m_strIDCarica)),
              QStringLiteral("Cantiere Beta"));
}
