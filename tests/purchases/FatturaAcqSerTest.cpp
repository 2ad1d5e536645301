// The service purchase invoice: the yearly number, the supplier and site, the service lines
// with their totals and removals, the one-transaction save with the header's site on every line,
// copies, and a refused header keeping the window open.
#include "AcquistiFixture.h"

#include "QS_Func/QS_ComboBox.h"
#include "clients_suppliers/DlgArchivioFornitori.h"
#include "catalogue/DlgArchivioServizi.h"
#include "support/TastieraItaliana.h"

#include <tuple>


namespace {

class FatturaAcqSer : public AcquistiTest
{
protected:
    void SetUp() override
    {
        AcquistiTest::SetUp();
        idFor = fornitore(QStringLiteral("Impresa Pulizie"));
        fornitore(QStringLiteral("Autotrasporti Neri"));
        idCl = cliente(QStringLiteral("Rossi"));
        idCant = cantiere(QStringLiteral("Villa Rossi"), idCl);
        idCant2 = cantiere(QStringLiteral("Capannone"), idCl);
        idSer = servizio(QStringLiteral("S1"), QStringLiteral("Pulizia"), 100, 10);
        idSer2 = servizio(QStringLiteral("S2"), QStringLiteral("Trasporto"), 50, 0);
    }
    std::unique_ptr<DlgFatturaAcqSer> Nuova(const QString& id = QString(), const QString& carica = QString())
    {
        auto d = std::make_unique<DlgFatturaAcqSer>();
        d->m_strID = id;
        d->m_strIDCarica = carica;
        Apri(*d);
        return d;
    }
    // A new invoice of the supplier on the site with the lines given by code.
    std::unique_ptr<DlgFatturaAcqSer> Compilata(std::initializer_list<const char*> codici)
    {
        auto d = Nuova();
        ScegliVoce(*d, IDC_DOC_FORNITORE, QStringLiteral("Impresa Pulizie"));
        ScegliVoce(*d, IDC_DOC_CANTIERE, QStringLiteral("Villa Rossi"));
        int r = 0;
        for (const char* c : codici)
            Riga(*d, r++, QString::fromLatin1(c));
        return d;
    }
    QString idFor, idCl, idCant, idCant2, idSer, idSer2;
};

} // namespace

TEST_F(FatturaAcqSer, NumeroAnnualeProposto)
{
    struct Caso
    {
        QStringList codici; // invoices of this year, in the order they were created
        QString atteso;
    };
    const Caso casi[] = {{{}, QStringLiteral("0001")},
                         {{QStringLiteral("0001")}, QStringLiteral("0002")},
                         {{QStringLiteral("0050"), QStringLiteral("0040")}, QStringLiteral("0041")},
                         {{QStringLiteral("12")}, QStringLiteral("0013")},
                         {{QStringLiteral("0012/A")}, QString()}};
    for (const Caso& c : casi) {
        exec(QStringLiteral("DELETE FROM FATTACQS"));
        // Another year's later invoice does not count.
        for (const QString& cod : c.codici)
            fatturaServizi(cod, anno() + QStringLiteral(" 1 15"));
        fatturaServizi(QStringLiteral("0099"), QStringLiteral("2001 5 5"));
        exec(QStringLiteral("UPDATE FATTACQS SET ID = ID + 1000 WHERE YEAR(DATA) = 2001"));
        auto d = Nuova();
        EXPECT_EQ(d->m_strCodice, c.atteso) << qPrintable(c.codici.join(QLatin1Char(',')));
        // A new invoice keeps its identity empty until it is stored.
        EXPECT_TRUE(d->m_strID.isEmpty());
        EXPECT_EQ(d->GetDlgItemAs<QLineEdit>(IDC_DOC_ID)->text(), QString());
        d->EndDialog(IDCANCEL);
    }
}

TEST_F(FatturaAcqSer, FornitoreRossoFinoAllaSceltaENumeroDopoIlFornitore)
{
    auto d = Nuova();
    auto* cb = d->GetDlgItemAs<QS_ComboBox>(IDC_DOC_FORNITORE);
    EXPECT_EQ(cb->currentIndex(), -1);
    d->GetDlgItem(IDC_DOC_NUMERO)->setFocus();
    d->OnCommand(IDC_DOC_NUMERO, EN_SETFOCUS);
    EXPECT_EQ(d->focusWidget(), d->GetDlgItem(IDC_DOC_FORNITORE));
    ScegliVoce(*d, IDC_DOC_FORNITORE, QStringLiteral("Impresa Pulizie"));
    EXPECT_EQ(d->m_strIDFornitore, idFor);
    EXPECT_EQ(d->m_strFornitore, QStringLiteral("Impresa Pulizie"));
    // The supplier chosen is a change to ask about at closing, as a site is.
    EXPECT_TRUE(d->Modificato());
    ScegliVoce(*d, IDC_DOC_CANTIERE, QStringLiteral("Villa Rossi"));
    EXPECT_EQ(d->m_strIDCantiere, idCant);
    EXPECT_EQ(d->m_strCantiere, QStringLiteral("Villa Rossi"));
    EXPECT_TRUE(d->Modificato());
    ScegliVoce(*d, IDC_DOC_CANTIERE, QString());
    EXPECT_TRUE(d->m_strIDCantiere.isEmpty());
}

TEST_F(FatturaAcqSer, RigheScelteRinominatePrezziLiberiETotali)
{
    auto d = Nuova();
    // Without a supplier every changed cell asks for one; the line is filled all the same.
    Riga(*d, 0, QStringLiteral("S1"));
    ASSERT_FALSE(desk->boxTexts().isEmpty());
    EXPECT_EQ(desk->boxTexts().last(), QStringLiteral("Selezionare il fornitore"));
    EXPECT_EQ(T(*d, 0, COL_NOME), QStringLiteral("Pulizia"));
    EXPECT_EQ(T(*d, 0, COL_TIPO), QStringLiteral("2"));
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), idSer);
    EXPECT_EQ(d->Griglia()->GetItemCount(), 2);
    EXPECT_EQ(T(*d, 1, COL_ID), QStringLiteral(" "));
    ScegliVoce(*d, IDC_DOC_FORNITORE, QStringLiteral("Impresa Pulizie"));
    const size_t box = desk->boxes.size();

    // The choices: services only, with the picker entry.
    const QStringList nomi = Scelte(*d, 1, COL_NOME);
    EXPECT_TRUE(nomi.contains(QStringLiteral("Pulizia|") + idSer));
    EXPECT_TRUE(nomi.contains(d->m_strSelServizio));
    // Barcodes: the services', as the grid asks the window.
    QStringList codici;
    d->Griglia()->m_nCurItem = 1;
    SendMessage(static_cast<QObject*>(d.get()), WM_QS_LISTEDITBEGIN, WPARAM(COL_BARCODE), reinterpret_cast<LPARAM>(&codici));
    EXPECT_EQ(codici, (QStringList{QStringLiteral("900"), QStringLiteral("900"), d->m_strSelServizio}));
    articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    EXPECT_FALSE(Scelte(*d, 1, COL_CODICE).contains(QStringLiteral("A1")));
    // By "name|id" and through the picker.
    Cella(*d, 1, COL_NOME, QStringLiteral("Trasporto|") + idSer2);
    EXPECT_EQ(T(*d, 1, COL_CODICE), QStringLiteral("S2"));
    desk->onModal<DlgArchivioServizi>([this](DlgArchivioServizi& a) {
        EXPECT_EQ(a.m_nSeleziona, 1);
        a.m_strSelID = idSer;
        return IDOK;
    });
    Cella(*d, 2, COL_NOME, d->m_strSelServizio);
    EXPECT_EQ(T(*d, 2, COL_IDARTSER), idSer);
    EXPECT_EQ(d->Griglia()->GetItemCount(), 4);

    // A rename keeps the service and its price.
    Cella(*d, 1, COL_NOME, QStringLiteral("Trasporto materiale al cantiere"));
    EXPECT_EQ(T(*d, 1, COL_NOME), QStringLiteral("Trasporto materiale al cantiere"));
    EXPECT_EQ(T(*d, 1, COL_IDARTSER), idSer2);
    EXPECT_EQ(T(*d, 1, COL_PREZZO), QStringLiteral("50,00"));

    // The supplier's own price and discount stay as typed, above or below the sale list.
    Cella(*d, 0, COL_PREZZO, QStringLiteral("120"));
    Cella(*d, 0, COL_SCONTO, QStringLiteral("30"));
    EXPECT_EQ(T(*d, 0, COL_PREZZO), QStringLiteral("120,00"));
    EXPECT_EQ(T(*d, 0, COL_SCONTO), QStringLiteral("30,00"));
    EXPECT_EQ(T(*d, 0, COL_IMPORTO), QStringLiteral("84,00"));
    Cella(*d, 1, COL_PREZZO, QStringLiteral("20"));
    EXPECT_EQ(T(*d, 1, COL_PREZZO), QStringLiteral("20,00"));
    EXPECT_EQ(desk->boxes.size(), box);

    // One line of 1.000 at 10 % with an extra discount of 100: the discount at the line's rate.
    d->OnBnClickedEliminaRiga();
    for (int r : {1, 0}) {
        d->Griglia()->m_nCurItem = r;
        d->OnBnClickedEliminaRiga();
    }
    ASSERT_EQ(T(*d, 0, COL_ID), QStringLiteral(" "));
    Riga(*d, 0, QStringLiteral("S1"));
    Cella(*d, 0, COL_QTA, QStringLiteral("10"));
    EXPECT_EQ(d->m_strImponibile, QStringLiteral("1.000,00"));
    Scrivi(*d, IDC_DOC_SCONTOU, QStringLiteral("100"));
    EXPECT_EQ(d->m_strImponibile, QStringLiteral("900,00"));
    EXPECT_EQ(d->m_strIva, QStringLiteral("90,00"));
    EXPECT_EQ(d->m_strTotale, QStringLiteral("990,00"));
}

TEST_F(FatturaAcqSer, SalvaRileggeSpostaIlCantiereEElimina)
{
    auto d = Compilata({"S1", "S2", "S1"});
    Cella(*d, 2, COL_QTA, QStringLiteral("3"));
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK);
    const QString id = d->m_strIDCarica;
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(id, ultimo("FATTACQS"));
    EXPECT_EQ(text(QStringLiteral("SELECT IDCANT FROM FATTACQS WHERE ID=") + id), idCant);
    EXPECT_EQ(text(QStringLiteral("SELECT IDFOR FROM FATTACQS WHERE ID=") + id), idFor);
    EXPECT_EQ(text(QStringLiteral("SELECT IMPONIBILE FROM FATTACQS WHERE ID=") + id), QStringLiteral("450"));
    EXPECT_EQ(text(QStringLiteral("SELECT DATASC FROM FATTACQS WHERE ID=") + id), QString());
    EXPECT_EQ(Conta(QStringLiteral("SELECT Count(*) FROM FATTACQSEL WHERE IDFATTAS=%1 AND IDCANT=%2").arg(id, idCant)), 3);

    // Reopened: a new site moves every line; a removed line goes, an added one comes.
    auto e = Nuova(id, id);
    EXPECT_EQ(e->m_strFornitore, QStringLiteral("Impresa Pulizie"));
    EXPECT_EQ(e->GetDlgItemAs<QComboBox>(IDC_DOC_CANTIERE)->currentText(), QStringLiteral("Villa Rossi"));
    EXPECT_EQ(e->m_strImponibile, QStringLiteral("450,00"));
    ASSERT_EQ(e->Griglia()->GetItemCount(), 4);
    EXPECT_EQ(T(*e, 0, COL_TIPO), QStringLiteral("2"));
    ScegliVoce(*e, IDC_DOC_CANTIERE, QStringLiteral("Capannone"));
    e->Griglia()->m_nCurItem = 1;
    const QString tolta = T(*e, 1, COL_ID);
    e->OnBnClickedEliminaRiga();
    Riga(*e, e->Griglia()->GetItemCount() - 1, QStringLiteral("S2"));
    e->OnBnClickedOk();
    ASSERT_EQ(e->GetResult(), IDOK);
    EXPECT_EQ(Conta(QStringLiteral("SELECT Count(*) FROM FATTACQSEL WHERE IDFATTAS=") + id), 3);
    EXPECT_EQ(Conta(QStringLiteral("SELECT Count(*) FROM FATTACQSEL WHERE IDCANT=") + idCant2), 3);
    EXPECT_EQ(Conta(QStringLiteral("SELECT Count(*) FROM FATTACQSEL WHERE ID=") + tolta), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT IDCANT FROM FATTACQS WHERE ID=") + id), idCant2);
}

// Typed numbers: a typo keeps the cell as it was, the amount follows the cells, thousands are
// read the Italian way, and a quantity in the blank entry row neither blocks nor is stored.
TEST_F(FatturaAcqSer, NumeriDigitatiELaRigaVuota)
{
    auto d = Compilata({"S1"}); // 100,00 a unit
    VerificaDigitati(*d, 0, COL_IMPORTO,
        {
            {COL_QTA, "tre", "1,0", "100,00", "\"tre\" in \"Q.tà\" non è un numero"},
            {COL_QTA, "2", "2,0", "200,00", "", Apertura::DoppioClic},
            {COL_QTA, "1.5", "1,5", "150,00", "", Apertura::Tastierino},
            {COL_QTA, "3", "3,0", "300,00", ""},
            {COL_SCONTO, "150", "0,00", "300,00", "150 in \"Sc %\" è fuori dai limiti: da 0 a 100."},
            {COL_PREZZO, "abc", "100,00", "300,00", "\"abc\" in \"Prezzo\" non è un numero"},
            {COL_PREZZO, "1.000", "1.000,00", "3.000,00", ""},
            {COL_SCONTO, "10", "10,00", "2.700,00", ""},
        });
    Digita(*d, 1, COL_QTA, QStringLiteral("5"));
    EXPECT_EQ(T(*d, 1, COL_IMPORTO), QString());
    EXPECT_EQ(d->m_strImponibile, QStringLiteral("2.700,00"));
    const size_t prima = desk->boxes.size();
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK);
    EXPECT_EQ(desk->boxes.size(), prima);
    const QString id = d->m_strIDCarica;
    EXPECT_EQ(Conta(QStringLiteral("SELECT Count(*) FROM FATTACQSEL WHERE IDFATTAS=") + id), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT QUANTITA FROM FATTACQSEL WHERE IDFATTAS=") + id), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("SELECT PREZZO FROM FATTACQSEL WHERE IDFATTAS=") + id), QStringLiteral("1000"));
    EXPECT_EQ(text(QStringLiteral("SELECT IMPONIBILE FROM FATTACQS WHERE ID=") + id), QStringLiteral("2700"));
}

TEST_F(FatturaAcqSer, ServizioSenzaCodiceSalvatoComeLeRigheSotto)
{
    const QString senza = servizio(QString(), QStringLiteral("Consulenza"), 80, 0);
    auto d = Compilata({});
    Cella(*d, 0, COL_NOME, QStringLiteral("Consulenza|") + senza);
    ASSERT_EQ(T(*d, 0, COL_IDARTSER), senza);
    EXPECT_EQ(T(*d, 0, COL_CODICE), QString());
    Riga(*d, 1, QStringLiteral("S2"));
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK);
    EXPECT_EQ(Conta(QStringLiteral("SELECT Count(*) FROM FATTACQSEL WHERE IDFATTAS=") + d->m_strIDCarica), 2);
    EXPECT_EQ(Conta(QStringLiteral("SELECT Count(*) FROM FATTACQSEL WHERE IDSER=") + senza), 1);

    // Reopened, the line without a code can be removed like any other.
    const QString id = d->m_strIDCarica;
    auto e = Nuova(id, id);
    int r = 0;
    while (r < e->Griglia()->GetItemCount() && T(*e, r, COL_IDARTSER) != senza)
        ++r;
    ASSERT_LT(r, e->Griglia()->GetItemCount());
    e->Griglia()->m_nCurItem = r;
    e->OnBnClickedEliminaRiga();
    e->OnBnClickedOk();
    ASSERT_EQ(e->GetResult(), IDOK);
    EXPECT_EQ(Conta(QStringLiteral("SELECT Count(*) FROM FATTACQSEL WHERE IDSER=") + senza), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT Count(*) FROM FATTACQSEL WHERE IDFATTAS=") + id), 1);
}

TEST_F(FatturaAcqSer, CopiaInUnAnnoSenzaFattureLeggeIlSuoModello)
{
    // Two invoices of an earlier year: the copy of the second must not read the first.
    fatturaServizi(QStringLiteral("0007"), QStringLiteral("2020 4 4"), idFor, 10);
    auto m = Compilata({"S2"});
    m->OnBnClickedOk();
    const QString modello = m->m_strIDCarica;
    exec(QStringLiteral("UPDATE FATTACQS SET DATA = '2020 5 5' WHERE ID=") + modello);
    ASSERT_NE(modello, QStringLiteral("1"));

    auto c = Nuova(QString(), modello);
    EXPECT_EQ(c->m_strCodice, QStringLiteral("0001"));
    EXPECT_TRUE(c->m_strID.isEmpty());
    EXPECT_TRUE(c->m_strIDCarica.isEmpty());
    EXPECT_EQ(c->m_strIDFornitore, idFor);
    EXPECT_EQ(c->m_strIDCantiere, idCant);
    EXPECT_EQ(c->m_strImponibile, QStringLiteral("50,00"));
    c->OnBnClickedOk();
    ASSERT_EQ(c->GetResult(), IDOK);
    const QString copia = c->m_strIDCarica;
    EXPECT_NE(copia, modello);
    EXPECT_EQ(text(QStringLiteral("SELECT COD FROM FATTACQS WHERE ID=") + copia), QStringLiteral("0001"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT Count(*) FROM FATTACQSEL WHERE IDFATTAS=") + copia), 1);
    EXPECT_EQ(Conta(QStringLiteral("SELECT Count(*) FROM FATTACQSEL WHERE IDFATTAS=") + modello), 1);
}

TEST_F(FatturaAcqSer, TestataRifiutataNonScriveNullaERestaAperta)
{
    auto d = Compilata({"S1", "S2"});
    Rifiuta(QStringLiteral("INSERT"), QStringLiteral("FATTACQS"));
    d->OnBnClickedOk();
    EXPECT_FALSE(d->IsEnded());
    EXPECT_TRUE(d->m_strIDCarica.isEmpty());
    ASSERT_FALSE(desk->boxes.empty());
    EXPECT_TRUE(desk->boxes.back().text.contains(QStringLiteral("istruzione rifiutata")));
    EXPECT_EQ(Conta(QStringLiteral("SELECT Count(*) FROM FATTACQSEL")), 0);
    EXPECT_EQ(T(*d, 0, COL_ID), QStringLiteral(" "));
    Accetta(QStringLiteral("INSERT"));
    d->OnBnClickedOk();
    EXPECT_EQ(d->GetResult(), IDOK);
    EXPECT_EQ(Conta(QStringLiteral("SELECT Count(*) FROM FATTACQSEL WHERE IDFATTAS=") + d->m_strIDCarica), 2);
}

TEST_F(FatturaAcqSer, TrentunesimaRimozioneRifiutata)
{
    auto d = Compilata({});
    for (int i = 0; i < 31; ++i)
        Riga(*d, i, QStringLiteral("S2"));
    d->OnBnClickedOk();
    auto e = Nuova(d->m_strIDCarica, d->m_strIDCarica);
    for (int i = 0; i < 30; ++i) {
        e->Griglia()->m_nCurItem = 0;
        e->OnBnClickedEliminaRiga();
    }
    EXPECT_TRUE(desk->boxTexts().isEmpty());
    e->Griglia()->m_nCurItem = 0;
    e->OnBnClickedEliminaRiga();
    ASSERT_FALSE(desk->boxTexts().isEmpty());
    EXPECT_TRUE(desk->boxTexts().last().startsWith(QStringLiteral("Non si possono eliminare più di 30 righe...")) ||
                desk->boxTexts().last().startsWith(QStringLiteral("Non si possono eliminare più di 30 righe. ")));
    EXPECT_EQ(e->Griglia()->GetItemCount(), 2);
}

TEST_F(FatturaAcqSer, OgniAliquotaContaSenzaTabellaESalva)
{
    // Six lines at six rates typed into the grid: no VAT table, every line counts and the invoice is saved.
    servizio(QStringLiteral("R10"), QStringLiteral("Nolo"), 10, 0);
    auto d = Nuova();
    ScegliVoce(*d, IDC_DOC_FORNITORE, QStringLiteral("Impresa Pulizie"));
    ScegliVoce(*d, IDC_DOC_CANTIERE, QStringLiteral("Villa Rossi"));
    const char* aliquote[] = {"22", "10", "4", "5", "20", "0"};
    for (int r = 0; r < 6; ++r) {
        Digita(*d, r, COL_CODICE, QStringLiteral("R10"));
        Digita(*d, r, COL_IVA, QString::fromLatin1(aliquote[r]));
    }
    EXPECT_EQ(d->GetDlgItemText(IDC_DOC_IMPONIBILE), QStringLiteral("60,00"));
    EXPECT_EQ(d->GetDlgItemText(IDC_DOC_IVA), QStringLiteral("6,10"));
    EXPECT_EQ(d->GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("66,10"));
    EXPECT_TRUE(desk->boxTexts().filter(QStringLiteral("Tropi")).isEmpty());
    d->OnBnClickedOk();
    ASSERT_TRUE(d->IsEnded());
    const QString id = text(QStringLiteral("SELECT TOP 1 ID FROM FATTACQS ORDER BY ID DESC"));
    EXPECT_EQ(text("SELECT Count(*) FROM FATTACQSEL WHERE IDFATTAS=" + id), QStringLiteral("6"));
    EXPECT_EQ(text("SELECT IVA FROM FATTACQS WHERE ID=" + id), QStringLiteral("6.1"));
}

TEST_F(FatturaAcqSer, ScontoOltreLaSuaAliquotaNonPortaLIvaSottoZero)
{
    // 100,00 at 10 % and 50,00 at 22 %, the discount by each rate's share: 120,00 takes 80,00 and
    // 40,00, leaving 20,00 (2,00 of VAT) and 10,00 (2,20); a discount equal to the lines leaves nothing.
    exec(QStringLiteral("UPDATE SERVIZI SET IVA = 22 WHERE ID = ") + idSer2);
    const struct
    {
        const char *sconto, *imponibile, *iva, *totale;
    } casi[] = {{"120", "30,00", "4,20", "34,20"}, {"150", "0,00", "0,00", "0,00"}};
    for (const auto& c : casi) {
        auto d = Compilata({"S1", "S2"});
        ASSERT_EQ(d->m_strImponibile, QStringLiteral("150,00"));
        Scrivi(*d, IDC_DOC_SCONTOU, QLatin1String(c.sconto));
        EXPECT_EQ(d->m_strImponibile, QLatin1String(c.imponibile)) << c.sconto;
        EXPECT_EQ(d->m_strIva, QLatin1String(c.iva)) << c.sconto;
        EXPECT_EQ(d->m_strTotale, QLatin1String(c.totale)) << c.sconto;
    }
}

TEST_F(FatturaAcqSer, NumeroDigitatoPrimaDelFornitoreNonSiPerdeInSilenzio)
{
    // The number follows the supplier: a press on the box before one is chosen says so.
    auto d = Nuova();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    auto* e = d->GetDlgItemAs<QLineEdit>(IDC_DOC_NUMERO);
    ASSERT_EQ(e->text(), QStringLiteral("0001"));
    desk->boxes.clear();
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Selezionare il fornitore")});
    EXPECT_EQ(d->focusWidget(), d->GetDlgItem(IDC_DOC_FORNITORE));
    // Once the supplier is there the number is typed as written: the press selects the number
    // proposed, and what is typed replaces it.
    ScegliVoce(*d, IDC_DOC_FORNITORE, QStringLiteral("Impresa Pulizie"));
    d->GetDlgItemAs<QComboBox>(IDC_DOC_FORNITORE)->hidePopup();
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
    ASSERT_TRUE(e->hasFocus());
    QTest::keyClicks(e, QStringLiteral("SRV-77"));
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(e->text(), QStringLiteral("SRV-77"));
    EXPECT_EQ(desk->boxes.size(), 1u);
    // Stored and reopened as written.
    Riga(*d, 0, QStringLiteral("S1"));
    d->OnBnClickedOk();
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_EQ(text(QStringLiteral("SELECT COD FROM FATTACQS WHERE ID=") + d->m_strIDCarica), QStringLiteral("SRV-77"));
    auto r = Nuova(d->m_strIDCarica, d->m_strIDCarica);
    EXPECT_EQ(r->GetDlgItemText(IDC_DOC_NUMERO), QStringLiteral("SRV-77"));
}

// A code typed into the Codice cell pressed open fills the line only when a service has it: a
// code no service has is told by name and stays in the cell, open, to be corrected.
TEST_F(FatturaAcqSer, CodiceDigitatoRiempieSoloSeUnServizioLoHa)
{
    auto d = Compilata({});
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    QS_ListCtrl* l = d->Griglia();
    // "SX" begins no code: before, the list's own search filled the line with S1.
    DigitaInCella(l, 0, COL_CODICE, QStringLiteral("SX"));
    EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Codice \"SX\" non trovato tra i servizi.\n"
                                                           "Correggere il codice o sceglierlo dall'elenco.")});
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), QString());
    ASSERT_NE(qobject_cast<QS_ListInPlaceCombo*>(l->GetInPlaceEditor()), nullptr);
    QTest::keyClick(DestinatarioTasti(), Qt::Key_End); // the text comes back selected
    CorreggiCella(1, QStringLiteral("2"));
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), idSer2);
    EXPECT_EQ(T(*d, 0, COL_NOME), QStringLiteral("Trasporto"));
    EXPECT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(" | "));
}

// The Barcode cell offers the services' barcodes and fills the line only when one service has
// the barcode typed: before, "900", which both services have, billed the first of them.
TEST_F(FatturaAcqSer, BarcodeDigitatoRiempieSoloSeUnServizioLoHa)
{
    auto d = Compilata({});
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    QS_ListCtrl* l = d->Griglia();
    DigitaInCella(l, 0, COL_BARCODE, QStringLiteral("900"));
    EXPECT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral("Il barcode \"900\" è di 2 servizi: scegliere la riga dall'elenco dei nomi.")});
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), QString());
    ASSERT_NE(qobject_cast<QS_ListInPlaceCombo*>(l->GetInPlaceEditor()), nullptr);
    QTest::keyClick(DestinatarioTasti(), Qt::Key_Escape);
    QApplication::processEvents();
    exec(QStringLiteral("UPDATE SERVIZI SET BARCODE = '901' WHERE ID = %1").arg(idSer2));
    desk->boxes.clear();
    DigitaInCella(l, 0, COL_BARCODE, QStringLiteral("901"));
    EXPECT_TRUE(desk->boxTexts().isEmpty()) << qPrintable(desk->boxTexts().join(" | "));
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), idSer2);
    EXPECT_EQ(T(*d, 0, COL_NOME), QStringLiteral("Trasporto"));
}

// The extra discount is spread over the rates by their share of the lines, whatever the lines'
// order: the VAT stored and carried into the supplier archive is the same.
TEST_F(FatturaAcqSer, ScontoUlterioreRipartitoSulleAliquote)
{
    for (const auto& [cod, prezzo, iva] : {std::tuple{"P570", 570, 22}, {"P100", 100, 10}, {"P140", 140, 22}}) {
        const QString id = servizio(QString::fromLatin1(cod), QStringLiteral("Nolo ") + QString::fromLatin1(cod), prezzo, 0);
        exec(QStringLiteral("UPDATE SERVIZI SET IVA = %1 WHERE ID = %2").arg(iva).arg(id));
    }
    // 710,00 at 22 % and 100,00 at 10 % less 20,00: 17,53 and 2,47 off, 692,47 and 97,53,
    // VAT 152,34 + 9,75 = 162,09, total 790,00 + 162,09 = 952,09.
    QStringList totali;
    for (const auto& ordine : {std::initializer_list<const char*>{"P570", "P100", "P140"},
                               std::initializer_list<const char*>{"P100", "P570", "P140"}}) {
        auto d = Compilata(ordine);
        ASSERT_EQ(d->m_strImponibile, QStringLiteral("810,00"));
        Scrivi(*d, IDC_DOC_SCONTOU, QStringLiteral("20"));
        EXPECT_EQ(d->GetDlgItemText(IDC_DOC_IMPONIBILE), QStringLiteral("790,00"));
        EXPECT_EQ(d->GetDlgItemText(IDC_DOC_IVA), QStringLiteral("162,09"));
        EXPECT_EQ(d->GetDlgItemText(IDC_DOC_TOTALE), QStringLiteral("952,09"));
        d->OnBnClickedOk();
        ASSERT_TRUE(d->IsEnded());
        const QString id = text(QStringLiteral("SELECT TOP 1 ID FROM FATTACQS ORDER BY ID DESC"));
        EXPECT_EQ(text("SELECT IVA FROM FATTACQS WHERE ID=" + id), QStringLiteral("162.09"));
        EXPECT_EQ(text("SELECT TOTALE FROM FATTACQS WHERE ID=" + id), QStringLiteral("952.09"));
    }
    // Two unpaid invoices of 952,09 in the supplier archive's row and footer.
    using A = DlgArchivioFornitori;
    A a;
    a.m_strTitolo = QStringLiteral("Archivio Fornitori");
    a.InitDialog();
    a.FireTimer(1);
    QS_ListCtrl* l = a.Lista();
    int r = -1;
    for (int i = 0; i < l->GetItemCount(); ++i)
        if (l->GetItemText(i, A::ColId) == idFor) r = i;
    ASSERT_GE(r, 0);
    EXPECT_EQ(l->GetItemText(r, A::ColTotale), QStringLiteral("1.904,18"));
    EXPECT_EQ(l->GetItemText(r, A::ColNonPagate), QStringLiteral("1.904,18"));
    EXPECT_EQ(a.GetDlgItemText(A::IDC_TOT_FATTURE), QStringLiteral("1.904,18"));
}

// "Q" End Enter begins no service and is refused: before, End took the list's last code (S2) and
// billed it. The code corrected in the cell open again to "S", whose first service (S1) it takes
// as the list shows it, never the last; F10 saves with the cell still open, as the OK's tip says.
TEST_F(FatturaAcqSer, FineNonSceglieEF10Salva)
{
    auto d = Compilata({});
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    EXPECT_TRUE(d->GetDlgItem(IDOK)->toolTip().contains(QStringLiteral("(F10)")));
    QS_ListCtrl* l = d->Griglia();
    DigitaInCella(l, 0, COL_CODICE, QStringLiteral("Q"), {Qt::Key_End});
    EXPECT_EQ(desk->boxTexts(),
              QStringList{QStringLiteral("Codice \"Q\" non trovato tra i servizi.\n"
                                         "Correggere il codice o sceglierlo dall'elenco.")});
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), QString());
    QTest::keyClick(DestinatarioTasti(), Qt::Key_End); // the text comes back selected
    CorreggiCella(1, QStringLiteral("S"));
    EXPECT_EQ(T(*d, 0, COL_IDARTSER), idSer);
    desk->boxes.clear();
    // The quantity typed, its cell still open.
    l->m_nCurItem = 0;
    ASSERT_TRUE(l->EditCell(0, COL_QTA));
    QTest::keyClicks(DestinatarioTasti(), QStringLiteral("2"));
    QTest::keyClick(DestinatarioTasti(), Qt::Key_F10);
    QApplication::processEvents();
    ASSERT_EQ(d->GetResult(), IDOK) << qPrintable(desk->boxTexts().join(" | "));
    const QString id = d->m_strIDCarica;
    EXPECT_EQ(Conta(QStringLiteral("SELECT Count(*) FROM FATTACQSEL WHERE IDFATTAS=") + id), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT IDSER FROM FATTACQSEL WHERE IDFATTAS=") + id), idSer);
    EXPECT_EQ(text(QStringLiteral("SELECT QUANTITA FROM FATTACQSEL WHERE IDFATTAS=") + id),
              QStringLiteral("2"));
}
