// Payment terms, due date and paid state of the sales invoice.
#include "FatturaFixture.h"

#include "QS_Func/QS_DateCtrl.h"
#include "credit_payments/DlgArchivioPagamenti.h"
#include "credit_payments/DlgPagamento.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>

namespace {

// Checks how the sales invoice window derives the due date from the payment type's name and
// decides from the recorded payments whether the invoice is paid. The helpers insert an invoice
// straight into the database, the window loads it by id, and the tests compare its members and
// controls with worked amounts and dates, so the rows must exist before the window opens. Message
// boxes and child windows are answered through desk, whose answers and handlers are registered
// before the click that needs them. The fixture shares one client and one article, whose ids go
// into the inserted rows.
class Pagamenti : public FatturaTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first; the two ids taken after it are what the inserted invoices
        // and lines refer to.
        FatturaTest::SetUp();
        idCl = cliente(QStringLiteral("Rossi"));
        art = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
    }
    // A stored invoice of one article line: 1.000,00 + 22 % = 1.220,00.
    QString fattura(const QString& idTipoPag = QStringLiteral("0"))
    {
        // DATASC and DATAPG get dates that no calculation here yields. An unpaid case that still
        // showed 02/05/2026 would be displaying the stored payment date instead of judging by the
        // payments.
        exec(QStringLiteral(
                 "INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDTPAG, DATASC, DATAPG, "
                 "IDCANT) VALUES (%1, #2026/03/15#, '7', 1000, 220, 1220, %2, #2026/05/01#, #2026/05/02#, 0)")
                 .arg(idCl, idTipoPag));
        // The id has to be read between the two inserts, because the line is tied to its invoice
        // through IDFATTV.
        const QString id = ultimo("FATTUREV");
        exec(QStringLiteral("INSERT INTO FATTUREVEL (IDARTSER, IDFATTV, QUANTITA, PREZZO, SCONTO, IVA, "
                            "TOTALE, TIPO, NOME, "
                            "IDCANT) VALUES (%1, %2, 1, 1000, 0, 22, 1220, 1, 'Cavo', 1)")
                 .arg(art, id));
        return id;
    }
    static void ApriFattura(DlgFatturaVen& d, const QString& id)
    {
        // Both ids are set before Apri. The duplicate test sets m_strIDCarica alone, together with
        // m_bDuplica, and so opens a copy instead of the stored invoice.
        d.m_strID = id;
        d.m_strIDCarica = id;
        Apri(d);
    }
    static QString Data(const COleDateTime& t)
    {
        // An invalid date gives an empty text, which compares equal to the "" that the case tables
        // use for an unpaid invoice.
        return t.GetStatus() == COleDateTime::valid ? t.Format(QStringLiteral("%d/%m/%Y")) : QString();
    }
    static bool GestioneAttiva(DlgFatturaVen& d)
    {
        return d.GetDlgItem(DlgFatturaVen::IDC_GESTIONE_PAGAMENTI)->isEnabled();
    }
    QString idCl, art;
};

TEST_F(Pagamenti, ScadenzaDalNomeDelTipoDiPagamento)
{
    struct Caso
    {
        const char* data;
        const char* tipo;
        const char* scadenza;
    };
    // The number before "gg" is added as days, and "f.m." then moves the result to the end of the
    // month it falls in, in either letter case: 15/03 + 60 is 14/05, hence 31/05. Without a number
    // of days "f.m." has no effect, so "Contanti f.m." stays on the invoice date.
    const Caso casi[] = {
        {"15/03/2026", "Bonifico 30gg", "14/04/2026"},
        {"15/03/2026", "Bonifico 30gg f.m.", "30/04/2026"},
        {"31/01/2026", "30gg f.m.", "31/03/2026"}, // 02/03, then the end of its month
        {"15/03/2026", "60GG F.M.", "31/05/2026"},
        {"15/03/2026", "rb 120gg", "13/07/2026"},
        {"15/03/2026", "30 gg", "14/04/2026"},
        {"15/03/2026", "Rimessa 5gg", "20/03/2026"},
        {"15/03/2026", " ", "15/03/2026"},
        {"15/03/2026", "Contanti f.m.", "15/03/2026"},
    };
    // One window serves the whole table. Each pass overwrites both the date and the type, so no
    // case depends on the one before it.
    DlgFatturaVen d;
    Apri(d);
    for (const Caso& c : casi) {
        d.m_dtData = COleDateTime(
            QDateTime(QDate::fromString(QLatin1String(c.data), QStringLiteral("dd/MM/yyyy")), QTime(0, 0)));
        d.m_strPagamento = QLatin1String(c.tipo);
        // The inputs are set as members, not through the controls, so this checks the calculation
        // apart from the list and the date box.
        d.CalcolaScadenza(TRUE);
        EXPECT_EQ(Data(d.m_dtDataScadenza), QLatin1String(c.scadenza)) << c.tipo << " " << c.data;
    }
}

TEST_F(Pagamenti, SceltaDelTipoEDuplicato)
{
    const QString bonifico = tipoPag(QStringLiteral("Bonifico prova 30gg"));
    DlgFatturaVen d;
    Apri(d);
    const int i = Voce(d, DlgFatturaVen::IDC_PAGAMENTO, QStringLiteral("Bonifico prova 30gg"));
    // Entry 0 is the blank type, so a type that was really found has an index above it. The test
    // stops here otherwise, since the choice below would be meaningless.
    ASSERT_GT(i, 0);
    EXPECT_EQ(d.GetDlgItemAs<QComboBox>(DlgFatturaVen::IDC_PAGAMENTO)->itemText(0), QStringLiteral(" "));
    Scegli(d, DlgFatturaVen::IDC_PAGAMENTO, i);
    EXPECT_EQ(d.m_strIDTipoPag, bonifico);
    EXPECT_EQ(d.m_dtDataScadenza.toQDateTime().date(), d.m_dtData.toQDateTime().date().addDays(30));
    EXPECT_TRUE(d.Modificato());
    // Going back to the blank entry must undo both effects of the choice: the type id returns to
    // "0" and the due date to the invoice date.
    Scegli(d, DlgFatturaVen::IDC_PAGAMENTO, 0);
    EXPECT_EQ(d.m_strIDTipoPag, QStringLiteral("0"));
    EXPECT_EQ(Data(d.m_dtDataScadenza), Data(d.m_dtData));

    // A duplicate is due after its own (today's) date and is not paid.
    const QString id = fattura(bonifico);
    // The source invoice is paid in full, 1220 of 1220, so a copy that took over the payment state
    // would show up as paid.
    pagamento(id, 1220, QStringLiteral("2026/04/01"));
    DlgFatturaVen c;
    c.m_bDuplica = 1;
    c.m_strIDCarica = id;
    Apri(c);
    // The id of the source is dropped once the copy is loaded; the save below gives the copy an id
    // of its own in m_strID.
    EXPECT_TRUE(c.m_strIDCarica.isEmpty());
    // The 30 days come from the type copied from the source but count from today, not from the
    // source's 15/03/2026, and its stored due date 01/05/2026 is not kept.
    EXPECT_EQ(c.m_dtDataScadenza.toQDateTime().date(), testenv::oggi().addDays(30));
    EXPECT_NE(c.m_dtDataPagamento.GetStatus(), COleDateTime::valid);
    EXPECT_FALSE(c.GetDlgItemAs<QS_DateCtrl>(DlgFatturaVen::IDC_DATA_PAGAMENTO)->m_bDataImpostata);
    ASSERT_EQ(c.SalvaDocumento(), 0);
    // The unpaid state must also reach the database as Null, not as some empty or zero date.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM FATTUREV WHERE DATAPG Is Null AND ID=") + c.m_strID),
              QStringLiteral("1"));
}

TEST_F(Pagamenti, IlTipoMemorizzatoSiRiconosceDallIdentita)
{
    // "Bonifico" begins the shipped "Bonifico 30gg", which stands before it in the list.
    const QString bonifico = tipoPag(QStringLiteral("Bonifico"));
    const QString id = fattura(bonifico);
    DlgFatturaVen d;
    ApriFattura(d, id);
    auto* cb = d.GetDlgItemAs<QComboBox>(DlgFatturaVen::IDC_PAGAMENTO);
    // A search by the beginning of the text would stop at "Bonifico 30gg"; the exact text shows
    // that the stored id decided.
    EXPECT_EQ(cb->currentText(), QStringLiteral("Bonifico"));
    d.OnCommand(IDOK, BN_CLICKED);
    // Saving without touching the list must write back the same id. A wrong entry selected on
    // loading would silently change the payment type here.
    EXPECT_EQ(text(QStringLiteral("SELECT IDTPAG FROM FATTUREV WHERE ID=") + id), bonifico);
}

TEST_F(Pagamenti, ConRitenutaPagataAlNetto)
{
    // Materials 231,76 and labour 729,40 at 22 %: 961,16 + 211,46 = 1.172,62; R.A. 4 % of
    // 729,40 = 29,18; net 1.143,44.
    struct Caso
    {
        double pagato;
        const char* data;
    };
    // The net is the threshold: 1143,44 settles the invoice, one cent less does not, and the gross
    // 1172,62 does so as well.
    const Caso casi[] = {{1143.44, "12/04/2026"}, {1143.43, ""}, {1172.62, "12/04/2026"}};
    for (const Caso& c : casi) {
        // Neither the header nor its lines carry amounts of tax or totals, so the total and net
        // asserted below are worked out from quantity, price and rates.
        exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IDTPAG, IDCANT, RITACC) VALUES "
                            "(%1, #2026/03/15#, '8', 0, 0, 4)")
                 .arg(idCl));
        const QString id = ultimo("FATTUREV");
        exec(QStringLiteral("INSERT INTO FATTUREVEL (IDARTSER, IDFATTV, QUANTITA, PREZZO, SCONTO, IVA, TIPO, "
                            "NOME, IDCANT) VALUES (%1, %2, 1, 231.76, 0, 22, 1, 'Cavo', 1)")
                 .arg(art, id));
        // A labour line has TIPO 2 and no article. The 4 % is taken on this line alone: on the
        // whole 961,16 it would be 38,45 instead of 29,18.
        exec(QStringLiteral("INSERT INTO FATTUREVEL (IDARTSER, IDFATTV, QUANTITA, PREZZO, SCONTO, IVA, TIPO, "
                            "NOME, IDCANT) VALUES (0, %1, 1, 729.40, 0, 22, 2, 'Posa', 1)")
                 .arg(id));
        pagamento(id, c.pagato, QStringLiteral("2026/04/12"));
        DlgFatturaVen d;
        ApriFattura(d, id);
        // Total and net are asserted first, because the expected payment state means nothing if
        // the threshold itself is wrong.
        ASSERT_EQ(d.m_strTotale, QStringLiteral("1.172,62"));
        ASSERT_EQ(d.m_strNetto, QStringLiteral("1.143,44"));
        EXPECT_EQ(Data(d.m_dtDataPagamento), QLatin1String(c.data)) << c.pagato;
        // The first character of the text is the terminating zero when the date is "", so the
        // expected flag is 0 exactly for the unpaid case.
        EXPECT_EQ(d.GetDlgItemAs<QS_DateCtrl>(DlgFatturaVen::IDC_DATA_PAGAMENTO)->m_bDataImpostata, *c.data ? 1 : 0);
    }
}

TEST_F(Pagamenti, SenzaRitenutaIlNettoEIlTotale)
{
    // Materials 231,76 and labour 729,40 at 22 %: total 1.172,62. Without a withholding the
    // client pays all of it; at 4 % the withholding is 29,18 and the net 1.143,44.
    exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IDTPAG, IDCANT, RITACC) VALUES "
                        "(%1, #2026/03/15#, '9', 0, 0, 0)")
             .arg(idCl));
    const QString id = ultimo("FATTUREV");
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDARTSER, IDFATTV, QUANTITA, PREZZO, SCONTO, IVA, TIPO, "
                        "NOME, IDCANT) VALUES (%1, %2, 1, 231.76, 0, 22, 1, 'Cavo', 1)")
             .arg(art, id));
    exec(QStringLiteral("INSERT INTO FATTUREVEL (IDARTSER, IDFATTV, QUANTITA, PREZZO, SCONTO, IVA, TIPO, "
                        "NOME, IDCANT) VALUES (0, %1, 1, 729.40, 0, 22, 2, 'Posa', 1)")
             .arg(id));
    DlgFatturaVen d;
    ApriFattura(d, id);
    // Reads the text on screen, so that the last check covers the box as well as the member behind
    // it.
    auto box = [&](int idBox) { return d.GetDlgItemAs<QLineEdit>(idBox)->text(); };
    ASSERT_EQ(d.m_strTotale, QStringLiteral("1.172,62"));
    EXPECT_EQ(d.m_strNetto, QStringLiteral("1.172,62"));
    EXPECT_EQ(d.m_strImportoRA, QStringLiteral("0,00"));
    // Typing the rate must recalculate at once, without a save: 1.172,62 - 29,18 = 1.143,44.
    DigitaBox(d, DlgFatturaVen::IDC_RITACC, QStringLiteral("4"));
    EXPECT_EQ(d.m_strImportoRA, QStringLiteral("29,18"));
    EXPECT_EQ(d.m_strNetto, QStringLiteral("1.143,44"));
    // Typing 0 again has to bring the net back to the total, which fails if the earlier
    // withholding is left in place.
    DigitaBox(d, DlgFatturaVen::IDC_RITACC, QStringLiteral("0"));
    EXPECT_EQ(d.m_strNetto, QStringLiteral("1.172,62"));
    EXPECT_EQ(box(DlgFatturaVen::IDC_NETTO), QStringLiteral("1.172,62"));
}

TEST_F(Pagamenti, StatoPagatoDaiPagamenti)
{
    struct Caso
    {
        std::vector<std::pair<double, const char*>> pagamenti;
        bool pagata;
        const char* data;
    };
    const Caso casi[] = {
        {{{1000, "2026/04/10"}, {220, "2026/04/20"}}, true, "20/04/2026"},
        {{{1500, "2026/04/10"}}, true, "10/04/2026"},                      // above the total
        {{{900, "2026/04/10"}}, false, ""},                                // below
        {{{220, "2026/06/01"}, {1000, "2026/04/01"}}, true, "01/06/2026"}, // the latest DATA wins
        {{}, false, ""},
    };
    for (const Caso& c : casi) {
        // Each case gets an invoice of its own, so payments from earlier cases, still in the
        // table, do not count towards it.
        const QString id = fattura();
        // The rows go in as listed. The fourth case inserts June before April, so taking the last
        // inserted payment instead of the latest date would give 01/04/2026.
        for (const auto& [importo, data] : c.pagamenti)
            pagamento(id, importo, QLatin1String(data));
        DlgFatturaVen d;
        ApriFattura(d, id);
        EXPECT_EQ(d.m_strTotale, QStringLiteral("1.220,00"));
        EXPECT_EQ(Data(d.m_dtDataPagamento), QLatin1String(c.data)) << c.pagamenti.size();
        EXPECT_EQ(d.GetDlgItemAs<QS_DateCtrl>(DlgFatturaVen::IDC_DATA_PAGAMENTO)->m_bDataImpostata,
                  c.pagata ? 1 : 0);
        // The button follows the existence of payments, not the paid state: with 900 of 1220
        // received the invoice is unpaid, yet its payment can be managed.
        EXPECT_EQ(GestioneAttiva(d), !c.pagamenti.empty());
    }
    EXPECT_TRUE(desk->boxes.empty());
}

TEST_F(Pagamenti, NuovoPagamentoRifiutiDomandaERegistrazione)
{
    DlgFatturaVen d;
    Apri(d);
    // The first call meets a window without a client, the second one with a client but a total of
    // zero. The client is checked first, so the two messages come in this order.
    d.OnBnClickedNuovoPagamento();
    Scegli(d, IDC_DOC_CLIENTE, Voce(d, IDC_DOC_CLIENTE, QStringLiteral("Rossi")));
    d.OnBnClickedNuovoPagamento();
    EXPECT_EQ(desk->boxTexts(),
              (QStringList{QStringLiteral("Selezionare prima il CLiente."),
                           QStringLiteral(
                               "La Fattura deve avere un Totale > 0. \nControllare la fattura prima di avere "
                               "nuovi pagamenti")}));
    Riga(d, 0, QStringLiteral("A1"));
    Cella(d, 0, COL_QTA, QStringLiteral("61")); // 61 × 20 = 1.220,00 + 22 %
    desk->answerBox(QStringLiteral("Prima di ricevere pagamenti"), IDNO, true);
    d.OnBnClickedNuovoPagamento();
    // Its Yes stores the invoice: Enter answers No.
    EXPECT_EQ(desk->boxes.back().defaultAnswer, IDNO);
    // After No the invoice has no id, no window was opened and the changes are still pending.
    EXPECT_TRUE(d.m_strID.isEmpty());
    EXPECT_EQ(desk->modals.size(), 0u);
    EXPECT_TRUE(d.Modificato());

    // Yes: saved, then the payment window; the stand-in records the whole amount.
    desk->answerBox(QStringLiteral("Prima di ricevere pagamenti"), IDYES);
    // Counts the openings, because the expectations inside the handler would pass unnoticed if the
    // window never opened.
    int aperture = 0;
    desk->onModal<DlgPagamento>([&](DlgPagamento& p) {
        ++aperture;
        EXPECT_EQ(p.m_strTitolo, QStringLiteral("Fattura Vendita -> Acconti -> Nuovo "));
        EXPECT_EQ(p.m_strTipoPagamento, QStringLiteral("2"));
        EXPECT_EQ(p.m_strIDCliente, idCl);
        // The payment needs an invoice id to refer to, which is why the invoice is saved before
        // this window opens.
        EXPECT_EQ(p.m_strFattura, d.m_strID);
        EXPECT_EQ(p.m_strDescrizione, QStringLiteral("Pagamento della fattura"));
        EXPECT_EQ(p.m_strTotaleFattura, d.m_strTotale);
        EXPECT_EQ(p.m_strRiferimento, QStringLiteral("Contanti"));
        // StrToDouble turns the displayed "1.488,40" into a number, which arg writes with a
        // decimal point as SQL needs.
        exec(QStringLiteral(
                 "INSERT INTO PAGAMENTI (IDCOL, TIPO, IMPORTO, DATA) VALUES (%1, 2, %2, #2026/04/03#)")
                 .arg(p.m_strFattura)
                 .arg(StrToDouble(p.m_strTotaleFattura)));
        return IDCANCEL; // whatever it returns, the payments decide
    });
    d.OnBnClickedNuovoPagamento();
    ASSERT_EQ(aperture, 1);
    EXPECT_FALSE(d.m_strID.isEmpty());
    EXPECT_FALSE(d.Modificato());
    EXPECT_EQ(Data(d.m_dtDataPagamento), QStringLiteral("03/04/2026"));
    EXPECT_TRUE(GestioneAttiva(d));

    // "G. pag." lists the invoice's payments; a deleted payment leaves the invoice unpaid.
    desk->onModal<DlgArchivioPagamenti>([&](DlgArchivioPagamenti& a) {
        // The archive is given "3" as its filter, while the payment row has TIPO 2: the two values
        // are not interchangeable.
        EXPECT_EQ(a.m_strFiltroTipo, QStringLiteral("3"));
        EXPECT_EQ(a.m_strIDFattura, d.m_strID);
        EXPECT_EQ(a.m_strFattura, d.m_strCodice);
        exec(QStringLiteral("DELETE FROM PAGAMENTI"));
        return IDOK;
    });
    // The payments are read again after the archive closes, so the date and the button follow the
    // deletion.
    d.OnBnClickedGestionePagamenti();
    EXPECT_NE(d.m_dtDataPagamento.GetStatus(), COleDateTime::valid);
    EXPECT_FALSE(GestioneAttiva(d));
}

// A payment starts from "Nuovo" or "G. pag." only: leaving the empty payment date, by Tab or by
// a click elsewhere, asks nothing and opens nothing, with a client or without.
TEST_F(Pagamenti, LasciareLaDataPagamentoVuotaNonAvviaNulla)
{
    DlgFatturaVen d;
    Apri(d);
    auto* dc = d.GetDlgItemAs<QS_DateCtrl>(DlgFatturaVen::IDC_DATA_PAGAMENTO);
    // The pass without a client must come first: the same window is used for both, and the client
    // stays once chosen.
    for (const bool bCliente : {false, true}) {
        SCOPED_TRACE(bCliente ? "with a client" : "without a client");
        if (bCliente) {
            Scegli(d, IDC_DOC_CLIENTE, Voce(d, IDC_DOC_CLIENTE, QStringLiteral("Rossi")));
            Riga(d, 0, QStringLiteral("A1"));
        }
        // An open popup takes the keyboard input, so it is closed before the focus is moved.
        if (QWidget* p = QApplication::activePopupWidget()) p->close();
        d.activateWindow();
        // A widget reports hasFocus only in the active window, and the assertion below depends on
        // that.
        QApplication::setActiveWindow(&d);
        for (const Qt::FocusReason motivo : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
            dc->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
            ASSERT_TRUE(dc->hasFocus());
            ASSERT_FALSE(dc->m_bDataImpostata);
            // The reason given here also reaches the focus-out event of the date box, so the two
            // passes imitate Tab and a mouse click.
            d.GetDlgItem(IDC_DOC_NOTE)->setFocus(motivo);
            QCoreApplication::processEvents();
        }
    }
    EXPECT_TRUE(desk->boxes.empty()) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
    EXPECT_TRUE(desk->modals.empty());
    // Nor may leaving the box save the invoice, which would have given it an id.
    EXPECT_TRUE(d.m_strID.isEmpty());
}

} // namespace
