// Saving, loading and stock of the delivery note: the header and lines as stored, returns to a
// supplier, an article without barcode, a copy that leaves its template alone, a departure
// changed after the save, the refusals before anything is written and the rollback. After
// every scenario MAGAZZINIC equals the stock as all documents add it up.
#include "DdtFixture.h"

#include "app/NumberText.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// Each scenario fills the delivery-note dialog as a user would, presses OK through OnBnClickedOk
// and then reads the tables back with SQL, so what is checked is what was stored and not only what
// the window holds. SetUp gives three sites ten pieces of each of three articles, hence the
// expected stock is 10 plus or minus the quantities moved. Notes come either from the dialog,
// through Salva, or straight from the fixture's nota when a test needs one already stored. Refused
// saves are told from accepted ones by result(), by the boxes collected in desk and by row counts
// that stay as they were.
class SalvaDdt : public DdtTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before its helpers are used; the ids they return are kept as
        // text because the tests splice them into SQL.
        DdtTest::SetUp();
        cl = cliente(QStringLiteral("Rossi"));
        A = sito(QStringLiteral("Alfa"), cl);
        B = sito(QStringLiteral("Beta"), cl);
        C = sito(QStringLiteral("Gamma"), cl);
        F = fornitore(QStringLiteral("Ferramenta Uno"));
        x = articolo(QStringLiteral("X1"), QStringLiteral("Tubo rame"));
        y = articolo(QStringLiteral("Y1"), QStringLiteral("Raccordo"), 5, 0);
        z = articolo(QStringLiteral("Z1"), QStringLiteral("Senza codice a barre"), 7, 0, QString(), QString(), QString());
        // Nine stock rows, three sites by three articles. The supplier gets none, and neither does
        // site 1.
        for (const QString& s : {A, B, C})
            for (const QString& a : {x, y, z})
                giacenza(s, a, 10);
    }
    // A new note with the lines (code, quantity) saved through OK.
    std::unique_ptr<DlgDdtVendita> Salva(const QString& da, const QString& tipo, const QString& a,
                                         const std::vector<std::pair<QString, QString>>& righe)
    {
        // The dialog is handed back whether or not the save went through, so the caller checks
        // result() itself and can still read its members.
        auto d = Editor();
        Testata(*d, da, tipo, a);
        d->m_bSoloDaCantiere = 0;
        int r = 0;
        for (const auto& [cod, q] : righe) {
            // The code goes in before the quantity: a code alone already gives the row a quantity
            // of 1, which the typed one then replaces.
            Cella(*d, r, COL_CODICE, cod);
            Cella(*d, r, COL_QTA, q);
            ++r;
        }
        d->OnBnClickedOk();
        return d;
    }
    QString cl, A, B, C, F, x, y, z;
};

} // namespace

// One note goes through three saves, each starting from the stock the last one left. For X1, Alfa
// goes 10, 7, 10 and Gamma stays at 10 until the second save takes it to 7.
TEST_F(SalvaDdt, NuovaNotaTreRigheEMagazzino)
{
    auto d = Salva(QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"),
                   {{"X1", "3"}, {"Y1", "2"}, {"Z1", "1"}});
    EXPECT_EQ(d->result(), IDOK);
    const QString id = ultimo("DDTVEN");
    // The dialog must take over the id of the row it has just inserted.
    EXPECT_EQ(d->m_strID, id);
    // Each line repeats the header's two sites. SQLite keeps a type per value, so typeof catches
    // an id written as text; one such line would bring the count below 3.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM DDTVENEL WHERE IDDDTV=%1 AND IDCANTDA=%2 AND IDCANTA=%3 AND "
                                  "typeof(IDCANTDA)='integer' AND typeof(IDCANTA)='integer'")
                       .arg(id, A, B)),
              QStringLiteral("3"));
    // The type is picked by its text but stored as an id, 1 for "Vendita", the same number the
    // tests hand to nota.
    EXPECT_EQ(text(QStringLiteral("SELECT IDTIPO FROM DDTVEN WHERE ID=%1").arg(id)), QStringLiteral("1"));
    // The transport date was never set. A null and an empty QString compare equal, so this accepts
    // either.
    EXPECT_EQ(text(QStringLiteral("SELECT DATAT FROM DDTVEN WHERE ID=%1").arg(id)), QString());
    // The article without barcode is stored too.
    EXPECT_EQ(text(QStringLiteral("SELECT QUANTITA FROM DDTVENEL WHERE IDDDTV=%1 AND IDART=%2").arg(id, z)), QStringLiteral("1"));
    // Three pieces of X1 leave Alfa, 10 - 3 = 7, and reach Beta, 10 + 3 = 13.
    EXPECT_DOUBLE_EQ(Giace(A, x), 7);
    EXPECT_DOUBLE_EQ(Giace(B, x), 13);
    VerificaMagazzino();

    // Reopened with the departure changed to Gamma: Alfa gets its 3 back, Gamma gives them. A
    // second site named Alfa does not take the stored departure's place.
    sito(QStringLiteral("Alfa"), cl);
    auto r = Editor(id);
    EXPECT_EQ(r->m_strCantiereDa, QStringLiteral("Alfa"));
    // The name fits two sites by now, so only the id tells whether the stored departure was kept.
    EXPECT_EQ(r->m_strIDCantiereDa, A);
    ScegliTesto(*r, DlgDdtVendita::IDC_DA_CANTIERE, QStringLiteral("Gamma"));
    r->OnBnClickedOk();
    EXPECT_EQ(r->result(), IDOK);
    // The old movement is undone at the stored departure before the new one counts: Alfa 7 + 3 =
    // 10, Gamma 10 - 3 = 7. Beta stays at 13, as a second posting without the reversal would make
    // it 16.
    EXPECT_DOUBLE_EQ(Giace(A, x), 10);
    EXPECT_DOUBLE_EQ(Giace(C, x), 7);
    EXPECT_DOUBLE_EQ(Giace(B, x), 13);
    VerificaMagazzino();

    // A line removed and its article's stock back where it was stored.
    auto e = Editor(id);
    // The delete button works on the grid's current row, which is set by hand because nobody
    // clicks on the grid here.
    e->Griglia()->m_nCurItem = 0;
    // Read before the deletion, since the row takes its article id with it; this also spares the
    // test from assuming in which order the lines were loaded.
    const QString art0 = T(*e, 0, COL_IDARTSER);
    e->OnBnClickedEliminaRiga();
    e->OnBnClickedOk();
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM DDTVENEL WHERE IDDDTV=%1").arg(id)), QStringLiteral("2"));
    // Gamma is the departure stored by the second save, so the pieces return there and not to
    // Alfa; for X1 that is 7 + 3 = 10.
    EXPECT_DOUBLE_EQ(Giace(C, art0), 10);
    VerificaMagazzino();
}

TEST_F(SalvaDdt, TestiDigitatiRestanoComeScritti)
{
    // Every keystroke recomputes the totals and writes every box back: what is typed, also in the
    // middle of a text, is stored and shown as typed.
    auto d = Editor();
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
    Cella(*d, 0, COL_CODICE, QStringLiteral("X1"));
    Cella(*d, 0, COL_QTA, QStringLiteral("1"));
    struct Casella
    {
        int id;
        // Names the column in the failure message, as both boxes expect the same text.
        const char* colonna;
    };
    for (const Casella& c : {Casella{IDC_DOC_NOTE, "[NOTE]"}, Casella{DlgDdtVendita::IDC_DESTINAZIONE, "DESTINA"}}) {
        QWidget* w = d->GetDlgItem(c.id);
        d->GotoDlgCtrl(w);
        // Select all and delete first, as the destination box may already hold the site's address
        // block.
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, QStringLiteral("consegna al"));
        // Return inside the box makes a line break, which is read back as \r\n both from the
        // window and from the table.
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClicks(w, QStringLiteral("mattino"));
        EXPECT_EQ(d->GetDlgItemText(c.id), QStringLiteral("consegna al\r\nmattino")) << c.colonna;
    }
    auto* trasporto = d->GetDlgItemAs<QLineEdit>(DlgDdtVendita::IDC_TRASPORTO);
    d->GotoDlgCtrl(trasporto);
    QTest::keyClicks(trasporto, QStringLiteral("Mittente"));
    // Home and three steps right put the cursor after "Mit". If writing the box back sent the
    // cursor to the end after each key, the X would land in place but the Y last, giving
    // "MitXtenteY".
    QTest::keyClick(trasporto, Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(trasporto, Qt::Key_Right);
    QTest::keyClicks(trasporto, QStringLiteral("XY"));
    EXPECT_EQ(trasporto->text(), QStringLiteral("MitXYtente"));

    d->OnBnClickedOk();
    ASSERT_EQ(d->result(), IDOK);
    const QString id = ultimo("DDTVEN");
    for (const char* colonna : {"[NOTE]", "DESTINA"})
        EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM DDTVEN WHERE ID=%2").arg(QLatin1String(colonna), id)),
                  QStringLiteral("consegna al\r\nmattino"))
            << colonna;
    EXPECT_EQ(text(QStringLiteral("SELECT TRASPORTO FROM DDTVEN WHERE ID=%1").arg(id)), QStringLiteral("MitXYtente"));
}

TEST_F(SalvaDdt, ResaAlFornitoreNonCaricaSiti)
{
    // Counted before the save, to be compared afterwards.
    const QString righe = text(QStringLiteral("SELECT Count(*) FROM MAGAZZINIC"));
    auto d = Salva(QStringLiteral("Alfa"), QStringLiteral("Riparazione"), QStringLiteral("Ferramenta Uno"), {{"X1", "2"}});
    EXPECT_EQ(d->result(), IDOK);
    const QString id = ultimo("DDTVEN");
    // For this type the column holds a supplier's id where a sale holds a site's, so the number
    // alone does not say which of the two it is.
    EXPECT_EQ(text(QStringLiteral("SELECT IDCANTA FROM DDTVEN WHERE ID=%1").arg(id)), F);
    EXPECT_EQ(text(QStringLiteral("SELECT IDCANTA FROM DDTVENEL WHERE IDDDTV=%1").arg(id)), F);
    // The departure still gives its goods: 10 - 2 = 8.
    EXPECT_DOUBLE_EQ(Giace(A, x), 8);
    // No stock row is made for the supplier as if it were a site.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM MAGAZZINIC")), righe);
    VerificaMagazzino();
}

TEST_F(SalvaDdt, CopiaSalvataDueVolteLasciaIlModello)
{
    const QString modello = nota(QStringLiteral("0005"), A, B, 1, {{x, 1}, {y, 2}});
    // Gives the template an order of its own, so that a copy taking it over, or a save writing to
    // the template's lines, can be noticed.
    exec(QStringLiteral("UPDATE DDTVENEL SET ORDINAM = ID WHERE IDDDTV=%1").arg(modello));
    // A fingerprint of the template's lines: with ids 1 and 2 it would be (100 + 1 + 1) + (200 + 2
    // + 2) = 306. A changed quantity or a lost line shifts it.
    const QString prima = text(QStringLiteral("SELECT Sum(QUANTITA * 100 + ID + ORDINAM) FROM DDTVENEL WHERE IDDDTV=%1").arg(modello));
    // The first argument, the note to open, stays empty; the second names the note to copy from.
    auto d = Editor(QString(), modello);
    // A copied line must not carry the template line's id or order, otherwise saving could reach
    // the template's own rows.
    EXPECT_EQ(T(*d, 0, COL_ID), QStringLiteral(" "));
    EXPECT_EQ(T(*d, 0, DlgDdtVendita::COL_ORDINAMENTO), QString());
    EXPECT_TRUE(d->m_strIDCarica.isEmpty());
    // Row 1 is the second line, Y1, the one to be moved up.
    d->Griglia()->m_nCurItem = 1;
    d->OnBnClickedSu(); // saves the copy first
    // The second save of the same copy: it has to update the note already inserted, not add
    // another.
    d->OnBnClickedOk();
    EXPECT_EQ(d->result(), IDOK);
    const QString copia = ultimo("DDTVEN");
    EXPECT_NE(copia, modello);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM DDTVENEL WHERE IDDDTV=%1").arg(copia)), QStringLiteral("2"));
    // "&Su" moved the second line first, in the copy's own stored order.
    EXPECT_EQ(text(QStringLiteral("SELECT TOP 1 IDART FROM DDTVENEL WHERE IDDDTV=%1 ORDER BY ORDINAM").arg(copia)), y);
    // The template and one copy; a third row would mean that OK had inserted the copy again.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM DDTVEN")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT Sum(QUANTITA * 100 + ID + ORDINAM) FROM DDTVENEL WHERE IDDDTV=%1").arg(modello)), prima);
    VerificaMagazzino();
}

TEST_F(SalvaDdt, RifiutiPrimaDiScrivereERollback)
{
    struct Caso
    {
        const char* nome;
        QString da, tipo, a;
        QString messaggio;
    };
    // In all three cases the destination is never picked. The last two differ only in the type,
    // which decides whether the message asks for a site or a supplier.
    for (const Caso& k : {Caso{"senza partenza", QString(), QStringLiteral("Vendita"), QString(),
                               QStringLiteral("ATTENZIONE! \n Selezionare il cantiere di partenza merce prima di salvare.")},
                          Caso{"senza destinazione", QStringLiteral("Alfa"), QStringLiteral("Vendita"), QString(),
                               QStringLiteral("ATTENZIONE! \n Selezionare il cantiere di destinazione prima di salvare.")},
                          Caso{"sito dove serve un fornitore", QStringLiteral("Alfa"), QStringLiteral("Resa"), QString(),
                               QStringLiteral("ATTENZIONE! \n Selezionare il fornitore di destinazione prima di salvare.")}}) {
        SCOPED_TRACE(k.nome);
        // Boxes pile up in desk, so a message from the case before must not satisfy this one.
        desk->boxes.clear();
        auto d = Editor();
        if (!k.da.isEmpty()) ScegliTesto(*d, DlgDdtVendita::IDC_DA_CANTIERE, k.da);
        // The type is chosen before the destination because it decides which kind of destination
        // is wanted.
        ScegliTesto(*d, DlgDdtVendita::IDC_CAUSALE_TIPO, k.tipo);
        if (!k.a.isEmpty()) ScegliTesto(*d, IDC_DOC_CANTIERE, k.a);
        d->OnBnClickedOk();
        EXPECT_NE(d->result(), IDOK);
        EXPECT_TRUE(desk->boxTexts().contains(k.messaggio)) << desk->boxTexts().join(QLatin1Char('|')).toStdString();
        // This test stores no note at all, so the count can be compared with zero outright.
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM DDTVEN")), QStringLiteral("0"));
    }
    // "2 pacchi" is no number: nothing is written, the window stays open with its rows.
    auto d = Editor();
    Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
    d->m_bSoloDaCantiere = 0;
    Cella(*d, 0, COL_CODICE, QStringLiteral("X1"));
    Scrivi(*d, DlgDdtVendita::IDC_COLLI, QStringLiteral("2 pacchi"));
    d->OnBnClickedOk();
    EXPECT_NE(d->result(), IDOK);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM DDTVEN")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM DDTVENEL")), QStringLiteral("0"));
    // An id left behind by the refused save would name a note that does not exist.
    EXPECT_TRUE(d->m_strID.isEmpty());
    EXPECT_EQ(T(*d, 0, COL_CODICE), QStringLiteral("X1"));
    EXPECT_DOUBLE_EQ(Giace(A, x), 10);
}

TEST_F(SalvaDdt, VersoIlMagazzinoSenzaCliente)
{
    // The shipped "MAGAZZINO" (site 1) has no client: still a destination like any site.
    auto d = Salva(QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("MAGAZZINO"), {{"X1", "2"}});
    // The search is by part of the message, so any box that complains of a missing site fails the
    // test.
    EXPECT_TRUE(desk->boxTexts().filter(QStringLiteral("Impossibile trovare un cantiere")).isEmpty());
    EXPECT_EQ(d->result(), IDOK);
    const QString id = ultimo("DDTVEN");
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM DDTVENEL WHERE IDDDTV=%1 AND IDCANTDA=%2 AND IDCANTA=1")
                       .arg(id, A)),
              QStringLiteral("1"));
    // The addressee's name stays empty as there is no client to take it from, and the save must
    // not depend on it.
    EXPECT_TRUE(d->m_strIntestNome.isEmpty());
    VerificaMagazzino();
}

TEST_F(SalvaDdt, SpeseEScontoSuNotaMemorizzataPortanoLIva)
{
    // A stored note of one line 1 × 10,00 at 22 %, its extra-rate box left empty (stored as 0).
    const struct
    {
        int box;
        const char* digitato;
        const char *imponibile, *imposta, *totale;
    } casi[] = {
        // 10,00 + 30,00 of transport at 22 %: 40,00 and 8,80.
        {IDC_DOC_SPESE, "30", "40,00", "8,80", "48,80"},
        // 10,00 less 0,20: 9,80 and 2,156 → 2,16.
        {IDC_DOC_SCONTOU, "0,20", "9,80", "2,16", "11,96"},
    };
    int n = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        const QString id = nota(QStringLiteral("000%1").arg(++n), A, B, 1, {{x, 1}});
        // The precondition of the test: the stored rate is 0, so the 22,00 seen later cannot
        // simply have been loaded from the note.
        ASSERT_EQ(text(QStringLiteral("SELECT IVASUP FROM DDTVEN WHERE ID=") + id), QStringLiteral("0"));
        auto d = Editor(id);
        d->activateWindow();
        // Keys and focus changes need an active window; without it the Tab below might not count
        // as leaving the box.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        auto* e = d->GetDlgItemAs<QLineEdit>(c.box);
        ASSERT_NE(e, nullptr);
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, QLatin1String(c.digitato));
        // Leaving the box with Tab ends the entry, after which the totals are compared.
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(d->GetDlgItemText(IDC_DOC_IVASUP), QStringLiteral("22,00"));
        EXPECT_EQ(d->GetDlgItemText(IDC_DOC_IMPONIBILE), QLatin1String(c.imponibile));
        EXPECT_EQ(d->GetDlgItemText(IDC_DOC_IVA), QLatin1String(c.imposta));
        EXPECT_EQ(d->GetDlgItemText(IDC_DOC_TOTALE), QLatin1String(c.totale));
        // F10 on the grid takes the place of the OK button, as the result checked next shows.
        QTest::keyClick(d->Griglia(), Qt::Key_F10);
        ASSERT_EQ(d->result(), IDOK);
        // The expected text goes through a number to lose its comma and trailing zeros: "8,80"
        // becomes "8.8". For the discount the stored tax is the rounded 2.16, not 2.156.
        EXPECT_EQ(text(QStringLiteral("SELECT IVA FROM DDTVEN WHERE ID=") + id),
                  QString::number(StrToDouble(QLatin1String(c.imposta))));
        EXPECT_EQ(text(QStringLiteral("SELECT TOTALE FROM DDTVEN WHERE ID=") + id),
                  QString::number(StrToDouble(QLatin1String(c.totale))));
    }
    VerificaMagazzino();
}

TEST_F(SalvaDdt, CaselleDiDenaroDigitateSulloZeroMostrato)
{
    // A stored note of one line 1 × 10,00. A mouse press on the figure a money box shows, the
    // figure typed, Tab: it replaces the figure ("12.50" once became 12.500); a negative amount
    // is refused naming the box, nothing written.
    const struct
    {
        int box;
        const char* colonna;
        const char* digitato;
        // What the box shows after Tab; a decimal point typed before two digits comes back as a
        // comma.
        const char* mostrato;
        const char* salvato; // nullptr: refused
    } casi[] = {
        {IDC_DOC_SCONTOU, "SCONTOU", "12.50", "12,50", nullptr},     // more than the line: refused
        {IDC_DOC_SCONTOU, "SCONTOU", "2.50", "2,50", "2.5"},
        {IDC_DOC_SPESE, "SPESE", "30", "30,00", "30"},
        {IDC_DOC_SPESE, "SPESE", "-500", "-500", nullptr}, // refused as it is left: kept as typed
    };
    int n = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        // Numbers 0011 to 0014, a new note for each case, so that a stored figure does not carry
        // over to the next.
        const QString id = nota(QStringLiteral("001%1").arg(++n), A, B, 1, {{x, 1}});
        auto d = Editor(id);
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        auto* e = d->GetDlgItemAs<QLineEdit>(c.box);
        ASSERT_EQ(e->text(), QStringLiteral("0,00"));
        // Cleared once the editor is open and before typing, so boxes[0] is the first message this
        // entry causes, be it on Tab or on OK.
        desk->boxes.clear();
        // No select-all follows, on purpose: the click alone must let the typed figure replace
        // "0,00" rather than be inserted into it.
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
        ASSERT_TRUE(e->hasFocus());
        QTest::keyClicks(e, QLatin1String(c.digitato));
        QTest::keyClick(e, Qt::Key_Tab);
        EXPECT_EQ(e->text(), QLatin1String(c.mostrato));
        d->OnBnClickedOk();
        // Read in both outcomes: the new figure after a save, the old 0 after a refusal.
        const QString salvato = text(QStringLiteral("SELECT %1 FROM DDTVEN WHERE ID=%2").arg(QLatin1String(c.colonna), id));
        if (c.salvato) {
            EXPECT_EQ(d->result(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
            EXPECT_EQ(salvato, QLatin1String(c.salvato));
            continue;
        }
        EXPECT_NE(d->result(), IDOK);
        ASSERT_FALSE(desk->boxes.empty());
        // The message has to quote the label of the box at fault, which differs between the two
        // boxes.
        EXPECT_TRUE(desk->boxes[0].text.contains(c.box == IDC_DOC_SPESE ? QStringLiteral("\"Sp Trasporto/varie\"")
                                                                        : QStringLiteral("\"Sconto ulteriore\"")))
            << qPrintable(desk->boxes[0].text);
        EXPECT_EQ(salvato, QStringLiteral("0"));
    }
}

TEST_F(SalvaDdt, ColliPesoECausaleLettiComeScrittiERiapertiComeMemorizzati)
{
    // "Colli" counts parcels, "Peso(Kg)" is a figure: "1.500" is 1500 in both, as in every other
    // box; a count that is no whole number is refused naming the box, nothing written. The
    // reason typed, even left empty, comes back as stored.
    const struct
    {
        const char* colli;
        const char* peso;
        const char* causale;
        const char* refuso; // the box named by the refusal, nullptr: saved
        // Compared only when the note is saved; the zeros in the refused cases are fillers.
        double nColli, dPeso;
    } casi[] = {
        {"1.500", "1.500", "", nullptr, 1500, 1500},
        {"3", "12,5", "Conto visione", nullptr, 3, 12.5},
        {"1e5", "1", "", "Colli", 0, 0},
        {"-5", "1", "", "Colli", 0, 0},
        {"12345678901234567890", "1", "", "Colli", 0, 0},
        {"2", "1e5", "", "Peso(Kg)", 0, 0},
    };
    // The refused counts are texts a lenient reader might take: "1e5" as 100000, or twenty digits,
    // which go beyond the largest signed 64-bit number, about 9.2 × 10^18. In the last case the
    // count is good, so the blame must fall on the weight.
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.colli) + " " + c.peso);
        // Earlier cases leave saved notes behind, so a refusal is judged against the count at this
        // point and not against zero.
        const QString prima = text(QStringLiteral("SELECT Count(*) FROM DDTVEN"));
        auto d = Editor();
        Testata(*d, QStringLiteral("Alfa"), QStringLiteral("Vendita"), QStringLiteral("Beta"));
        Cella(*d, 0, COL_CODICE, QStringLiteral("X1"));
        Cella(*d, 0, COL_QTA, QStringLiteral("1"));
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        // The casts make every element a pair of int and const char*, as a braced list in a
        // range-for needs one element type.
        for (const auto& [id, testo] : {std::pair{int(DlgDdtVendita::IDC_COLLI), c.colli},
                                        std::pair{int(DlgDdtVendita::IDC_PESO), c.peso},
                                        std::pair{int(DlgDdtVendita::IDC_CAUSALE), c.causale}}) {
            auto* e = d->GetDlgItemAs<QLineEdit>(id);
            QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_Delete);
            // An empty text sends no keys, so the box stays as the deletion left it.
            QTest::keyClicks(e, QString::fromUtf8(testo));
        }
        desk->boxes.clear();
        d->OnBnClickedOk();
        if (c.refuso) {
            EXPECT_NE(d->result(), IDOK);
            ASSERT_FALSE(desk->boxes.empty());
            EXPECT_TRUE(desk->boxes[0].text.contains(QStringLiteral("in \"%1\"").arg(QLatin1String(c.refuso))))
                << qPrintable(desk->boxes[0].text);
            EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM DDTVEN")), prima);
            continue;
        }
        ASSERT_EQ(d->result(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        const QString id = ultimo("DDTVEN");
        // A point before three digits groups thousands, so "1.500" is 1500, while the comma in
        // "12,5" is the decimal sign.
        EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT NCOLLI FROM DDTVEN WHERE ID=%1").arg(id)).toDouble(), c.nColli);
        EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT PESO FROM DDTVEN WHERE ID=%1").arg(id)).toDouble(), c.dPeso);
        EXPECT_EQ(text(QStringLiteral("SELECT CAUSALE FROM DDTVEN WHERE ID=%1").arg(id)), QString::fromUtf8(c.causale));
        // Reopened and saved untouched: the same figures and reason.
        auto r = Editor(id);
        EXPECT_EQ(r->GetDlgItemText(DlgDdtVendita::IDC_CAUSALE), QString::fromUtf8(c.causale));
        // Saving reads the boxes again, so the way a figure is shown must read back as the same
        // number: 1500 must not return as 1.5.
        r->OnBnClickedOk();
        ASSERT_EQ(r->result(), IDOK) << qPrintable(desk->boxTexts().join(QLatin1Char('|')));
        EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT NCOLLI FROM DDTVEN WHERE ID=%1").arg(id)).toDouble(), c.nColli);
        EXPECT_DOUBLE_EQ(cell(QStringLiteral("SELECT PESO FROM DDTVEN WHERE ID=%1").arg(id)).toDouble(), c.dPeso);
        EXPECT_EQ(text(QStringLiteral("SELECT CAUSALE FROM DDTVEN WHERE ID=%1").arg(id)), QString::fromUtf8(c.causale));
    }
}
