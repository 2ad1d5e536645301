/*
 * Runs the commands of the estimate editor and checks both the fields it shows and the rows it
 * stores: confirming, loading the articles delivered to a site, printing, creating an invoice and
 * rounding the total. Estimates and lines are inserted by SQL, ApriPreventivo opens the editor on
 * them, and the tests then press its buttons through OnCommand or real mouse clicks. What a save
 * did is read back from the tables after the editor's OK. Questions and modal dialogs are answered
 * by scripts given to desk before the command that needs them.
 */
#include "documents/DocumentoFixture.h"

#include "QS_Func/QS_Stampa.h"
#include "app/NumberText.h"
#include "estimates/DlgSceltaListino.h"
#include "platform/print/RecordingDevice.h"
#include "support/Inoltro.h"

#include <QAbstractButton>

// One client with two sites: cant is the site the estimates are tied to, altro the one whose
// deliveries must stay out. All three are ids kept as text, ready for SQL.
class AzioniPreventivoTest : public DocumentoTest
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        rossi = cliente(QStringLiteral("Rossi Mario"));
        cant = cantiere(QStringLiteral("Villa Rossi"), rossi);
        altro = cantiere(QStringLiteral("Altro"), rossi);
    }
    // Pass "0" as idCant for an estimate without a site, and leave ivaSup at 0 for one without an
    // extra VAT rate. The date is fixed at 5 March 2024, so a date taken from the clock can be
    // told from it.
    QString preventivo(const QString& idCant, bool conf, double ivaSup = 0)
    {
        exec(QStringLiteral("INSERT INTO PREVENTIVI (IDCL, DATA, COD, IDCANT, CONF, IVASUP, SCONTOU) VALUES (%1, "
                            "#2024/03/05#, '7', %2, %3, %4, 0)")
                 .arg(rossi, idCant, conf ? QStringLiteral("True") : QStringLiteral("False"))
                 .arg(ivaSup));
        return ultimo("PREVENTIVI");
    }
    // Stores one line without discount; tipo is 1 for an article and 2 for a service. The arg
    // calls follow the markers of the query and not the order of the parameters, so tipo, third in
    // the signature, is filled in after the rate.
    static QString riga(const QString& idPrev, const QString& idArt, int tipo, double qta, double prezzo, double iva,
                        const QString& nome)
    {
        exec(QStringLiteral("INSERT INTO PREVENTIVIEL (IDART, IDPREV, QUANTITA, PREZZO, SCONTO, IVA, TIPO, NOME, MISURA) "
                            "VALUES (%1, %2, %3, %4, 0, %5, %6, '%7', 'PZ')")
                 .arg(idArt, idPrev)
                 .arg(qta)
                 .arg(prezzo)
                 .arg(iva)
                 .arg(tipo)
                 .arg(nome));
        return ultimo("PREVENTIVIEL");
    }
    static void ApriPreventivo(DlgPreventivo& d, const QString& id)
    {
        // Both ids are set before the editor opens, so that it loads the stored estimate instead
        // of starting a new one.
        d.m_strID = d.m_strIDCarica = id;
        Apri(d);
    }
    // Counts the lines with exactly this name, so a test can tell an article that was never added
    // from one added twice.
    static int RighePerNome(const DlgPreventivo& d, const QString& nome)
    {
        int n = 0;
        for (int r = 0; r < d.Griglia()->GetItemCount(); ++r)
            n += d.Griglia()->GetItemText(r, COL_NOME) == nome;
        return n;
    }
    QString rossi, cant, altro;
};

TEST_F(AzioniPreventivoTest, ConfirmedServicesGoIntoTheProgressStatement)
{
    const QString s = servizio(QStringLiteral("S1"), QStringLiteral("Posa"));
    const QString a = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    const QString id = preventivo(cant, false);
    const QString rs = riga(id, s, 2, 2, 50, 10, QStringLiteral("Posa piastrelle"));
    // An article beside the service: it must not reach the SAL table, so one row is expected there
    // and not two.
    riga(id, a, 1, 1, 20, 22, QStringLiteral("Tubo"));
    // Kept as text and run again after each save, to compare the number of rows before and after.
    const QString sal = QStringLiteral("SELECT COUNT(*) FROM SAL WHERE IDCANTIERE = %1").arg(cant);
    {
        // Unconfirmed: nothing; ticking the box greys client and site, and the save writes the service's row.
        DlgPreventivo d;
        ApriPreventivo(d, id);
        d.OnBnClickedOk();
        EXPECT_EQ(text(sal), QStringLiteral("0"));
    }
    // Fixes the day that the new SAL row will carry, 2 April, different from the estimate's own 5
    // March.
    COleDateTime::SetClockForTests(QDateTime(QDate(2024, 4, 2), QTime(9, 0)));
    {
        DlgPreventivo d;
        ApriPreventivo(d, id);
        // Setting the box from code does not run its handler, so the click is sent separately on
        // the next line.
        d.CheckDlgButton(DlgPreventivo::IDC_CONFERMATO, 1);
        d.OnCommand(DlgPreventivo::IDC_CONFERMATO, BN_CLICKED);
        for (int c : {int(IDC_DOC_CLIENTE), int(IDC_DOC_CANTIERE), int(DlgPreventivo::IDC_SEL_CLIENTE), int(IDC_DOC_LBL_CLIENTE),
                      int(IDC_DOC_LBL_CANTIERE)})
            EXPECT_FALSE(d.GetDlgItem(c)->isEnabled()) << c;
        // Unticking gives the site back, so the lock follows the box. It is then ticked again,
        // because the save below needs the estimate confirmed.
        d.CheckDlgButton(DlgPreventivo::IDC_CONFERMATO, 0);
        d.OnCommand(DlgPreventivo::IDC_CONFERMATO, BN_CLICKED);
        EXPECT_TRUE(d.GetDlgItem(IDC_DOC_CANTIERE)->isEnabled());
        d.CheckDlgButton(DlgPreventivo::IDC_CONFERMATO, 1);
        d.OnCommand(DlgPreventivo::IDC_CONFERMATO, BN_CLICKED);
        d.OnBnClickedOk();
    }
    EXPECT_EQ(text(sal), QStringLiteral("1"));
    // The row is tied to the estimate line and to the service, and takes its description, quantity
    // and price from the line.
    EXPECT_EQ(text(QStringLiteral("SELECT IDPREVEL & '|' & IDSER & '|' & DESCRIZIONE & '|' & QUANTITA & '|' & PREZZO FROM SAL")),
              QStringLiteral("%1|%2|Posa piastrelle|2.0|50.0").arg(rs, s));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM SAL WHERE DATA = #2024/04/02#")), QStringLiteral("1"));

    // A later save updates the row and keeps its date and percentage done.
    exec(QStringLiteral("UPDATE SAL SET SAL = 40"));
    // The clock moves on to 9 May, so a row written anew would carry another date than 2 April.
    COleDateTime::SetClockForTests(QDateTime(QDate(2024, 5, 9), QTime(9, 0)));
    {
        DlgPreventivo d;
        ApriPreventivo(d, id);
        for (int r = 0; r < d.Griglia()->GetItemCount(); ++r)
            if (d.Griglia()->GetItemText(r, COL_ID) == rs) Cella(d, r, COL_QTA, QStringLiteral("3"));
        // An estimate stored as confirmed opens with its site already locked, without a click on
        // the box.
        EXPECT_FALSE(d.GetDlgItem(IDC_DOC_CANTIERE)->isEnabled());
        d.OnBnClickedOk();
    }
    COleDateTime::SetClockForTests(QDateTime());
    EXPECT_EQ(text(sal), QStringLiteral("1"));
    // The condition on the date is part of the check: a row dated 9 May would not be found.
    // Quantity 3 comes from the edit, and 40 is the percentage kept.
    EXPECT_EQ(text(QStringLiteral("SELECT QUANTITA & '|' & SAL FROM SAL WHERE DATA = #2024/04/02#")), QStringLiteral("3.0|40.0"));
}

TEST_F(AzioniPreventivoTest, NoRowsWithoutSiteAndTheQuestionFromTheProgressStatement)
{
    const QString s = servizio(QStringLiteral("S1"), QStringLiteral("Posa"));
    {
        // Confirmed but without a site: no row.
        const QString id = preventivo(QStringLiteral("0"), true);
        riga(id, s, 2, 1, 50, 10, QStringLiteral("Posa"));
        DlgPreventivo d;
        ApriPreventivo(d, id);
        d.OnBnClickedOk();
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM SAL")), QStringLiteral("0"));
    }
    // No has to come before Yes, because the SAL rows are counted without a condition: the first
    // pass must find 0, and the second then adds the only row. The other way round, the No pass
    // would count the row left by the Yes pass.
    for (int risposta : {IDNO, IDYES}) {
        const QString id = preventivo(cant, false);
        riga(id, s, 2, 1, 50, 10, QStringLiteral("Posa"));
        desk->answerBox(QStringLiteral("Confermare il preventivo?"), risposta, true);
        DlgPreventivo d;
        // Set before opening, as the progress statement does: the save then asks whether to
        // confirm the estimate.
        d.m_bDaSAL = 1;
        ApriPreventivo(d, id);
        d.OnBnClickedOk();
        EXPECT_EQ(text(QStringLiteral("SELECT CONF FROM PREVENTIVI WHERE ID = %1").arg(id)),
                  risposta == IDYES ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM SAL")), risposta == IDYES ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // One question for each pass and none from the first block, whose estimate was already
    // confirmed and not opened from the progress statement.
    EXPECT_EQ(desk->boxTexts().filter(QStringLiteral("Confermare il preventivo?")).size(), 2);
}

// Loading adds up the deliveries of the estimate's site by article and skips the articles already
// in the estimate. A1 comes twice, with 2 and 3 pieces, A2 went to the other site, and A3 is
// delivered but already has a line.
TEST_F(AzioniPreventivoTest, ArticlesFromTheSitesDeliveryNotes)
{
    const QString a1 = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"), 30, 12);
    const QString a2 = articolo(QStringLiteral("A2"), QStringLiteral("Raccordo"));
    const QString a3 = articolo(QStringLiteral("A3"), QStringLiteral("Valvola"));
    // Gives the second list a price of its own, so that the 30,00 expected below cannot come from
    // it.
    exec(QStringLiteral("UPDATE ARTICOLI SET PREZZO2 = 15"));
    for (const auto& [art, site, qta] : {std::tuple{a1, cant, 2}, std::tuple{a1, cant, 3}, std::tuple{a2, altro, 9},
                                         std::tuple{a3, cant, 4}})
        exec(QStringLiteral("INSERT INTO DDTACQEL (IDART, IDCANTIERE, QUANTITA) VALUES (%1, %2, %3)").arg(art, site).arg(qta));
    const QString id = preventivo(cant, false);
    // This line already holds A3 with quantity 1. It must stay a single line, and its amount of 20
    // enters the total below.
    riga(id, a3, 1, 1, 20, 22, QStringLiteral("Valvola"));
    DlgPreventivo d;
    ApriPreventivo(d, id);

    // Annulla adds nothing; OK with "Listino 3" prices with PREZZO3.
    desk->onModal<DlgSceltaListino>([](DlgSceltaListino&) { return IDCANCEL; }, true);
    d.OnCommand(DlgPreventivo::IDC_CARICA_DDT, BN_CLICKED);
    EXPECT_EQ(RighePerNome(d, QStringLiteral("Tubo")), 0);
    desk->onModal<DlgSceltaListino>([](DlgSceltaListino& s) {
        // List 1 is not ticked when the dialog opens, so the choice of list 3 is made on the next
        // line and not inherited.
        EXPECT_FALSE(qobject_cast<QAbstractButton*>(s.GetDlgItem(DlgSceltaListino::IDC_LISTINO1))->isChecked());
        s.OnCommand(DlgSceltaListino::IDC_LISTINO3, BN_CLICKED);
        return IDOK;
    });
    d.OnCommand(DlgPreventivo::IDC_CARICA_DDT, BN_CLICKED);
    d.OnCommand(DlgPreventivo::IDC_CARICA_DDT, BN_CLICKED); // twice: once
    EXPECT_EQ(RighePerNome(d, QStringLiteral("Tubo")), 1);
    EXPECT_EQ(RighePerNome(d, QStringLiteral("Raccordo")), 0);
    EXPECT_EQ(RighePerNome(d, QStringLiteral("Valvola")), 1);
    int r = -1;
    for (int i = 0; i < d.Griglia()->GetItemCount(); ++i)
        if (T(d, i, COL_NOME) == QLatin1String("Tubo")) r = i;
    ASSERT_GE(r, 0);
    // 2 + 3 = 5 pieces at 30,00 make 150,00; with the 20,00 of the line already there the taxable
    // amount is 170,00.
    EXPECT_EQ(StrToDouble(T(d, r, COL_QTA)), 5.0);
    EXPECT_EQ(T(d, r, COL_PREZZO), QStringLiteral("30,00"));
    EXPECT_EQ(T(d, r, COL_IMPORTO), QStringLiteral("150,00"));
    EXPECT_EQ(T(d, r, COL_TIPO), QStringLiteral("1"));
    EXPECT_EQ(T(d, d.Griglia()->GetItemCount() - 1, COL_ID), QStringLiteral(" ")); // blank row still last
    EXPECT_EQ(d.m_strImponibile, QStringLiteral("170,00"));
    // Loaded lines count as unsaved changes, just like typed ones.
    EXPECT_TRUE(d.Modificato());
    // Saved like lines typed in.
    d.OnBnClickedOk();
    EXPECT_EQ(cell(QStringLiteral("SELECT QUANTITA FROM PREVENTIVIEL WHERE IDART = %1").arg(a1)).toDouble(), 5.0);

    // Without a site: the message, nothing else.
    DlgPreventivo senza;
    // A new estimate, opened without an id, has no site chosen yet.
    Apri(senza);
    desk->boxes.clear();
    senza.OnCommand(DlgPreventivo::IDC_CARICA_DDT, BN_CLICKED);
    ASSERT_EQ(desk->boxes.size(), 1u);
    EXPECT_EQ(desk->boxes[0].text, QStringLiteral("Selezionare prima un cantiere nella lista accanto a sinistra."));
}

TEST_F(AzioniPreventivoTest, FifteenDeliveredArticlesAllPrint)
{
    // Two digits in the names, 00 to 14, keep one name from being the beginning of another: a
    // search for "Consegnato 1" would also fit "Consegnato 10".
    for (int i = 0; i < 15; ++i) {
        const QString a = articolo(QStringLiteral("D%1").arg(i), QStringLiteral("Consegnato %1").arg(i, 2, 10, QLatin1Char('0')));
        exec(QStringLiteral("INSERT INTO DDTACQEL (IDART, IDCANTIERE, QUANTITA) VALUES (%1, %2, 1)").arg(a, cant));
    }
    DlgPreventivo d;
    // The estimate has no lines of its own, so all it prints comes from the deliveries.
    ApriPreventivo(d, preventivo(cant, false));
    desk->onModal<DlgSceltaListino>([](DlgSceltaListino&) { return IDOK; });
    d.OnCommand(DlgPreventivo::IDC_CARICA_DDT, BN_CLICKED);
    // OK with no list ticked: list 1 (PREZZO1).
    for (int r = 0; r < d.Griglia()->GetItemCount(); ++r)
        if (T(d, r, COL_NOME) == QLatin1String("Consegnato 00")) {
            EXPECT_EQ(T(d, r, COL_PREZZO), QStringLiteral("12,00"));
        }
    RecordingDevice rec;
    // The editor's printer takes ownership of the device it is given, so it gets a forwarding one,
    // while rec stays with the test and can be searched after the print.
    d.Stampa().SetPrintDevice(std::make_unique<Inoltro>(rec));
    d.Stampa().m_strStampante = QStringLiteral("Ufficio");
    ASSERT_EQ(d.StampaPreventivo(), 0);
    for (int i = 0; i < 15; ++i)
        EXPECT_NE(rec.findText(QStringLiteral("Consegnato %1").arg(i, 2, 10, QLatin1Char('0'))), nullptr) << i;
}

// An invoice needs a stored estimate, so the command asks to save first. No must leave everything
// as it was; Yes saves, and then opens the invoice on the new id with the notes just typed.
TEST_F(AzioniPreventivoTest, InvoiceFromAnUnsavedEstimateAsksAndCarriesFreshNotes)
{
    const QString a = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    DlgPreventivo d;
    Apri(d);
    ScegliCliente(d, QStringLiteral("Rossi Mario"));
    Riga(d, 0, QStringLiteral("A1"));
    // Typed into the window and not saved, so the invoice can have the text only if the command
    // picks up the current contents.
    Scrivi(d, IDC_DOC_NOTE, QStringLiteral("Consegna entro maggio"));
    int aperte = 0;
    QString idPrev, note;
    desk->onModal<DlgFatturaVen>([&](DlgFatturaVen& f) {
        ++aperte;
        idPrev = f.m_strIDPreventivo;
        note = f.m_strNote;
        return IDCANCEL;
    });
    desk->answerBox(QStringLiteral("Prima di creare la fattura"), IDNO, true);
    d.OnCommand(DlgPreventivo::IDC_FATTURA, BN_CLICKED);
    EXPECT_EQ(aperte, 0);
    // After No the estimate still has no id and the table is empty, so nothing was saved before
    // the question.
    EXPECT_TRUE(d.m_strID.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM PREVENTIVI")), QStringLiteral("0"));

    desk->answerBox(QStringLiteral("Prima di creare la fattura"), IDYES, true);
    d.OnCommand(DlgPreventivo::IDC_FATTURA, BN_CLICKED);
    ASSERT_EQ(aperte, 1);
    EXPECT_FALSE(d.m_strID.isEmpty());
    EXPECT_EQ(idPrev, d.m_strID);
    EXPECT_EQ(note, QStringLiteral("Consegna entro maggio"));
    // Only the typed line is stored; the blank row at the end of the grid is not.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM PREVENTIVIEL WHERE IDPREV = %1").arg(d.m_strID)), QStringLiteral("1"));
    // This save is a step of another command, so the usual message of a successful insert does not
    // appear.
    EXPECT_EQ(desk->boxTexts().filter(QStringLiteral("inserita corretamente")).size(), 0);
    EXPECT_EQ(desk->boxTexts().filter(QStringLiteral("Prima di creare la fattura")).size(), 2);
}

// One press brings the total down to whole euros by raising the extra discount, and a second finds
// no cents left. In the first case 1.028,80 plus 20 % is 1.234,56. To reach 1.234,00 the taxable
// amount must be 1.028,33, which is 0,47 less.
TEST_F(AzioniPreventivoTest, RoundingRaisesTheExtraDiscount)
{
    const QString a = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    struct Caso
    {
        double prezzo, ivaSup;
        const char* sconto;  // after one press
        const char* ivaDopo; // the extra rate shown after
    } casi[] = {
        {1028.80, 20, "0,47", "20"},   // 1.234,56 at 20: 1.028,33 + 205,67
        {1000.00, 20, "0", "20"},      // 1.200,00: no cents, nothing changes
        {1028.80, 0, "0,47", "20"},    // no extra rate: the first line's
    };
    for (const Caso& c : casi) {
        const QString id = preventivo(QStringLiteral("0"), false, c.ivaSup);
        riga(id, a, 1, 1, c.prezzo, 20, QStringLiteral("Tubo"));
        DlgPreventivo d;
        ApriPreventivo(d, id);
        d.OnCommand(DlgPreventivo::IDC_ARROTONDA, BN_CLICKED);
        // Compared as numbers, so that a zero discount passes however the field writes it; a
        // discount with cents is then compared as text too.
        EXPECT_EQ(StrToDouble(d.m_strScontoU), StrToDouble(QString::fromUtf8(c.sconto))) << c.prezzo << " " << c.ivaSup;
        if (c.sconto[0] == '0' && c.sconto[1] == ',') {
            EXPECT_EQ(d.m_strScontoU, QString::fromUtf8(c.sconto));
        }
        // In the third case the estimate starts without an extra rate and ends with the 20 of its
        // line, so the press fills in the rate along with the discount.
        EXPECT_EQ(StrToDouble(d.m_strIvaSup), StrToDouble(QString::fromUtf8(c.ivaDopo)));
        EXPECT_TRUE(d.m_strTotale.endsWith(QStringLiteral(",00"))) << d.m_strTotale.toStdString();
        const QString totale = d.m_strTotale, sconto = d.m_strScontoU;
        d.OnCommand(DlgPreventivo::IDC_ARROTONDA, BN_CLICKED);
        EXPECT_EQ(d.m_strTotale, totale);
        EXPECT_EQ(d.m_strScontoU, sconto);
    }
}

// VAT is rounded to the cent for each rate, so the discount cannot just be the cents of the total.
// For 36,91 the excess 0,91 divided by 1,22 is about 0,746. A discount of 0,75 would give 29,50 +
// 6,49 = 35,99 and miss the euro, while 0,74 gives exactly 36,00.
TEST_F(AzioniPreventivoTest, ArrotondaAllEuroSottoConLeRigheIvaAlCentesimo)
{
    const QString a = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    const struct
    {
        std::vector<std::pair<double, double>> righe; // amount and rate
        const char *prima, *sconto, *dopo, *iva;
    } casi[] = {
        // 30,25 + 6,66 = 36,91; less 0,74: 29,51 + 6,49 = 36,00.
        {{{30.25, 22}}, "36,91", "0,74", "36,00", "6,49"},
        // 300,00 + 66,00 and 39,17 + 3,92 = 409,09; less 0,07 at 22 %: 299,93 + 65,98 + 39,17 + 3,92.
        {{{300, 22}, {39.17, 10}}, "409,09", "0,07", "409,00", "69,90"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.prima);
        const QString id = preventivo(QStringLiteral("0"), false);
        for (const auto& [importo, iva] : c.righe)
            riga(id, a, 1, 1, importo, iva, QStringLiteral("Tubo"));
        DlgPreventivo d;
        ApriPreventivo(d, id);
        d.activateWindow();
        // The test goes on with mouse and key events, so it waits until the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        // Confirms the total before the press, cents included, so that the whole euros seen later
        // are known to come from the button.
        ASSERT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QLatin1String(c.prima));
        auto* arrot = d.GetDlgItemAs<QAbstractButton>(DlgPreventivo::IDC_ARROTONDA);
        QTest::mouseClick(arrot, Qt::LeftButton);
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_SCONTOU), QLatin1String(c.sconto));
        // The estimates are stored without an extra rate, so the 22 shown is the rate of the first
        // line, also in the case where a 10 % line follows.
        EXPECT_EQ(StrToDouble(d.GetDlgItemText(IDC_DOC_IVASUP)), 22.0);
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_IVA), QLatin1String(c.iva));
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QLatin1String(c.dopo));
        // A second press changes nothing.
        QTest::mouseClick(arrot, Qt::LeftButton);
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_SCONTOU), QLatin1String(c.sconto));
        EXPECT_EQ(d.GetDlgItemText(IDC_DOC_TOTALE), QLatin1String(c.dopo));
        // F10 in the grid saves and closes the editor; the stored values are read only after its
        // result is IDOK.
        QTest::keyClick(d.Griglia(), Qt::Key_F10);
        ASSERT_EQ(d.GetResult(), IDOK);
        // The shown text is turned into a number and back, to match the way the database value
        // reads: "36,00" becomes "36".
        EXPECT_EQ(text(QStringLiteral("SELECT SCONTOU FROM PREVENTIVI WHERE ID=") + id),
                  QString::number(StrToDouble(QLatin1String(c.sconto))));
        EXPECT_EQ(text(QStringLiteral("SELECT TOTALE FROM PREVENTIVI WHERE ID=") + id),
                  QString::number(StrToDouble(QLatin1String(c.dopo))));
    }
}
