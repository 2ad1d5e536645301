/*
 * Checks what the estimates archive lists, totals, deletes and saves back, on estimates inserted
 * directly by SQL. The filters live in the ULTIMO row with ID 1, so a test writes them there
 * before it creates the dialog and reads them again after a command. Apri brings the dialog to its
 * first listing by firing the start timer by hand, and Colonna then reads the rows as text, sorted
 * where their order is not the point. Message boxes and the modal editor are answered through
 * desk, whose scripts have to be in place before the command that opens them.
 */
#include "documents/DocumentoFixture.h"

#include "QS_Func/GetColorByIndex.h"
#include "QS_Func/QS_ComboBox.h"
#include "estimates/DlgArchivioPreventivi.h"
#include "forms/DlgMesage.h"

#include <QLineEdit>

namespace {

using A = DlgArchivioPreventivi;

} // namespace

// Gives each test two clients and the helpers to store estimates, open the archive and read its
// list. Ids are kept as text, since they go straight into SQL and are compared with the text of
// the id column.
class ArchivioPreventiviTest : public DocumentoTest
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        rossi = cliente(QStringLiteral("Rossi Mario"));
        verdi = cliente(QStringLiteral("Verdi Luca"));
    }
    void TearDown() override
    {
        // The day is set on the class and not on a dialog, so one fixed by a test would still hold
        // in the next. Each test therefore ends by handing over a null date.
        A::ImpostaOggi(QDate());
        DocumentoTest::TearDown();
    }
    // An estimate row; returns its identity.
    static QString preventivo(const QString& idCl, const QString& data, const QString& cod, double imp = 100,
                              bool conf = false, int idCant = 0, const QString& nome = QStringLiteral("Bagno"))
    {
        // The first arg call fills the three texts at once; each later call fills the lowest
        // marker left, so the order of the calls must follow %4 to %9. VAT and total are derived
        // from the amount at 22 %: 100 gives 22 and 122.
        exec(QStringLiteral("INSERT INTO PREVENTIVI (IDCL, DATA, COD, IMPONIBILE, SCONTOU, IVA, TOTALE, CONF, IDCANT, NOME) "
                            "VALUES (%1, #%2#, '%3', %4, 0, %5, %6, %7, %8, '%9')")
                 .arg(idCl, data, cod)
                 .arg(imp)
                 .arg(imp * 0.22)
                 .arg(imp * 1.22)
                 .arg(conf ? QStringLiteral("True") : QStringLiteral("False"))
                 .arg(idCant)
                 .arg(nome));
        // Has to follow the insert directly, because it asks for the latest row of the table.
        return ultimo("PREVENTIVI");
    }
    static void Apri(A& a)
    {
        a.InitDialog();
        a.show();
        // Fired by hand, so that the tests can read the list at once without waiting in an event
        // loop.
        a.FireTimer(A::kTimerPrimo);
    }
    static QStringList Colonna(const A& a, int c)
    {
        QStringList out;
        for (int r = 0; r < a.Lista()->GetItemCount(); ++r)
            out << a.Lista()->GetItemText(r, c);
        return out;
    }
    // Takes its own copy of the list, so the caller's order is untouched. It serves the checks
    // that ask which rows are listed and not in what order.
    static QStringList Ordinati(QStringList l)
    {
        l.sort();
        return l;
    }
    QString rossi, verdi;
};

// The four dates sit on the edges of the filters. With today at 15 March 2024, code 1 starts at 1
// March and takes P1 alone, and code 2 starts at 1 January and leaves out P4 of 31 December. Code
// 3 reads the range 1 January to 29 February and takes P3 and P2, which lie exactly on its two
// ends.
TEST_F(ArchivioPreventiviTest, DateFiltersTakeTheFirstDayAndBothEndsOfARange)
{
    A::ImpostaOggi(QDate(2024, 3, 15));
    preventivo(rossi, QStringLiteral("2024/03/01"), QStringLiteral("P1"));
    preventivo(rossi, QStringLiteral("2024/02/29"), QStringLiteral("P2"));
    preventivo(rossi, QStringLiteral("2024/01/01"), QStringLiteral("P3"));
    preventivo(rossi, QStringLiteral("2023/12/31"), QStringLiteral("P4"));
    // The range is stored for all four cases, though only code 3 applies it: code 0 still lists
    // P4, which lies outside it.
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_PR6 = #2024/01/01#, FIL_PR7 = #2024/02/29# WHERE ID = 1"));
    struct Caso
    {
        const char* codice;
        // The expected numbers are written in sorted order, as the list is sorted before the
        // comparison.
        QStringList attesi;
    } casi[] = {
        {"0", {"P1", "P2", "P3", "P4"}},
        {"1", {"P1"}},
        {"2", {"P1", "P2", "P3"}},
        {"3", {"P2", "P3"}},
    };
    for (const Caso& c : casi) {
        exec(QStringLiteral("UPDATE ULTIMO SET FIL_PR5 = '%1' WHERE ID = 1").arg(QLatin1String(c.codice)));
        // A new dialog for each case, because the saved filters are restored when it opens.
        A a;
        Apri(a);
        EXPECT_EQ(Ordinati(Colonna(a, A::ColNumero)), c.attesi) << c.codice;
        // The start date can be edited only with the range filter. The code is wrapped in a
        // QByteArray so that its characters are compared and not two pointers.
        EXPECT_EQ(a.GetDlgItem(A::IDC_DAL)->isEnabled(), QByteArray(c.codice) == "3");
    }
}

TEST_F(ArchivioPreventiviTest, FiltersAreRestoredAndSavedWithEmptyDatesAsNull)
{
    preventivo(rossi, QStringLiteral("2024/03/01"), QStringLiteral("P1"), 100, true);
    preventivo(verdi, QStringLiteral("2024/03/02"), QStringLiteral("P2"));
    // All the filters but the date are active together. "ross" and "ba" are lower-case beginnings
    // of "Rossi Mario" and "Bagno", so the match ignores case. P2 is shut out by its client and by
    // not being confirmed, which leaves P1.
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_PR1 = 'ross', FIL_PR2 = 'ba', FIL_PR3 = '%1', FIL_PR4 = '1', "
                        "FIL_PR5 = '0', FIL_PR6 = NULL, FIL_PR7 = NULL WHERE ID = 1")
             .arg(rossi));
    A a;
    Apri(a);
    EXPECT_EQ(a.m_strFiltroCliente, QStringLiteral("ross"));
    EXPECT_EQ(a.m_strFiltroNome, QStringLiteral("ba"));
    EXPECT_EQ(a.m_strIDCliente, rossi);
    EXPECT_EQ(a.m_strCliente, QStringLiteral("Rossi Mario"));
    EXPECT_EQ(a.m_strFiltroConfermati, QStringLiteral("1"));
    EXPECT_EQ(Colonna(a, A::ColNumero), QStringList{QStringLiteral("P1")});
    // A confirmed estimate is dark blue.
    COLORREF bk = 0, testo = 0;
    // Selection and current row are taken away first, so that row 0 is asked for its colours as a
    // plain row and not as a highlighted one.
    a.Lista()->DeselectAll();
    a.Lista()->m_nCurItem = -1;
    a.Lista()->GetCellDrawColors(0, A::ColCliente, bk, testo);
    EXPECT_EQ(testo, GetColorByIndex(DARKBLUE));
    // Count and total cover the listed rows only: P1 with its 100, not P2.
    EXPECT_EQ(a.m_strNumeroPreventivi, QStringLiteral("1"));
    EXPECT_EQ(a.m_strTotImponibile, QStringLiteral("100,00"));

    // "  *** NO FILTRO ***" in the client box saves FIL_PR3 empty; the empty dates stay NULL.
    a.GetDlgItemAs<QComboBox>(A::IDC_CLIENTE)->setCurrentIndex(0);
    // The handler is called by hand after the index is set from code, standing in for the user's
    // choice in the box.
    a.OnCbnSelchangeCliente();
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_PR3 FROM ULTIMO WHERE ID=1")), QString());
    EXPECT_TRUE(a.m_strIDCliente.isEmpty());
    // Read with cell and not with text, because a null and an empty QString compare equal, and
    // here the difference between NULL and an empty value is the point.
    EXPECT_FALSE(cell(QStringLiteral("SELECT FIL_PR6 FROM ULTIMO WHERE ID=1")).isValid());
    EXPECT_FALSE(cell(QStringLiteral("SELECT FIL_PR7 FROM ULTIMO WHERE ID=1")).isValid());
    // Dropping the client leaves the other filters as they were: the confirmed-only filter is
    // still saved as 1.
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_PR4 FROM ULTIMO WHERE ID=1")), QStringLiteral("1"));

    // "&X" clears everything and lists every estimate; a second "&X" has nothing to clear.
    a.OnBnClickedEliminaFiltri();
    EXPECT_EQ(Ordinati(Colonna(a, A::ColNumero)), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    // The four filters are joined by the query into one text. "||0|0" means that both name filters
    // are empty and that the confirmed and date filters are back at 0.
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_PR1 & '|' & FIL_PR2 & '|' & FIL_PR4 & '|' & FIL_PR5 FROM ULTIMO WHERE ID=1")),
              QStringLiteral("||0|0"));
    // Emptied so that the single box counted below can only come from the second press.
    desk->boxes.clear();
    a.OnBnClickedEliminaFiltri();
    ASSERT_EQ(desk->boxes.size(), 1u);
    EXPECT_EQ(desk->boxes[0].text, QStringLiteral("Nessun filtro attivo!"));
}

TEST_F(ArchivioPreventiviTest, PresetNameDeletedClientAndTheEmptyResultQuestion)
{
    preventivo(rossi, QStringLiteral("2024/03/01"), QStringLiteral("P1"));
    preventivo(verdi, QStringLiteral("2024/03/02"), QStringLiteral("P2"));
    // This name contains the whole of "Rossi Mario". A filter by name must find both clients,
    // while a filter by id would list P1 alone.
    const QString rossi2 = cliente(QStringLiteral("Rossi Mario e figli"));
    preventivo(rossi2, QStringLiteral("2024/03/03"), QStringLiteral("P3"));
    const QString sparito = cliente(QStringLiteral("Sparito"));
    preventivo(sparito, QStringLiteral("2024/03/04"), QStringLiteral("P4"));
    // Deleted after its estimate was stored, so P4 is left pointing to a client that is gone.
    exec(QStringLiteral("DELETE FROM CLIENTI WHERE ID = %1").arg(sparito));
    // If this saved client were applied, only P2 would be listed, so the rows found in the first
    // block show which of the two filters won.
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_PR3 = '%1' WHERE ID = 1").arg(verdi));
    {
        // The preset name wins over the saved client and narrows by name.
        A a;
        // Set before the dialog opens, since the opening decides between the preset name and the
        // saved client.
        a.m_strCliente = QStringLiteral("Rossi Mario");
        Apri(a);
        // The id stays empty because the match is by name. P4 is missing from the rows too, having
        // no client name left to match.
        EXPECT_TRUE(a.m_strIDCliente.isEmpty());
        EXPECT_EQ(Ordinati(Colonna(a, A::ColNumero)), (QStringList{QStringLiteral("P1"), QStringLiteral("P3")}));
    }
    {
        // A name filter that matches nothing asks, and Yes clears: every estimate is listed, also
        // the one of a deleted client.
        exec(QStringLiteral("UPDATE ULTIMO SET FIL_PR3 = '', FIL_PR2 = 'nessuno' WHERE ID = 1"));
        // Prepared before Apri, because the question already comes up while the archive opens.
        desk->answerBox(QStringLiteral("Nessun Preventivo che soddisfi i filtri"), IDYES);
        A a;
        Apri(a);
        ASSERT_FALSE(desk->boxes.empty());
        EXPECT_EQ(desk->boxes[0].text, QStringLiteral("Nessun Preventivo che soddisfi i filtri \n\n Eliminare i filtri?"));
        // The question's icon, as every archive's same question has it.
        EXPECT_EQ(desk->boxes[0].type & MB_ICONMASK, UINT(MB_ICONQUESTION));
        EXPECT_EQ(Ordinati(Colonna(a, A::ColNumero)),
                  (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4")}));
        // Yes clears the saved filter too, not just the one in the window, so the next opening
        // does not ask again.
        EXPECT_EQ(text(QStringLiteral("SELECT FIL_PR2 FROM ULTIMO WHERE ID=1")), QString());
    }
}

// Four estimates cover the cases: P1 and P4 can be deleted, P2 is confirmed and P3 belongs to a
// site. P1 also has a line, to show that the lines go with their estimate.
TEST_F(ArchivioPreventiviTest, DeleteRefusalsQuestionAndTheNeighbourRow)
{
    const QString cant = cantiere(QStringLiteral("Villa"), rossi);
    const QString p1 = preventivo(rossi, QStringLiteral("2024/03/01"), QStringLiteral("P1"));
    const QString p2 = preventivo(rossi, QStringLiteral("2024/03/02"), QStringLiteral("P2"), 50, true);
    const QString p3 = preventivo(verdi, QStringLiteral("2024/03/03"), QStringLiteral("P3"), 70, false, cant.toInt());
    const QString p4 = preventivo(verdi, QStringLiteral("2024/03/04"), QStringLiteral("P4"));
    exec(QStringLiteral("INSERT INTO PREVENTIVIEL (IDPREV, NOME) VALUES (%1, 'riga')").arg(p1));
    A a;
    Apri(a);
    // The rest of the test addresses rows by index, so it stops here if the order is not P1 to P4.
    ASSERT_EQ(Colonna(a, A::ColId), (QStringList{p1, p2, p3, p4}));
    QStringList domande;
    // The questions are collected in domande and answered with OK, while the refusals are read
    // from desk->boxes. An empty domande after the loop thus proves that a refused deletion asked
    // nothing.
    RispondiMessaggi(*desk, domande, IDOK);

    // Refused before any question: a confirmed estimate, one tied to a site.
    for (int r : {1, 2}) {
        a.Lista()->m_nCurItem = r;
        desk->boxes.clear();
        a.OnCommand(A::IDC_ELIMINA, BN_CLICKED);
        ASSERT_EQ(desk->boxes.size(), 1u);
        EXPECT_TRUE(desk->boxes[0].text.startsWith(r == 1 ? QStringLiteral("Attenzione impossibile cancellare un preventivo confermato.")
                                                          : QStringLiteral("Attenzione impossibile cancellare un preventivo associato ad un Cantiere.")));
    }
    EXPECT_TRUE(domande.isEmpty());
    EXPECT_EQ(a.Lista()->GetItemCount(), 4);

    // The first row: the question, the estimate and its lines gone, the new first row current.
    a.Lista()->m_nCurItem = 0;
    a.OnCommand(A::IDC_ELIMINA, BN_CLICKED);
    ASSERT_EQ(domande.size(), 1);
    // The question names the estimate by number, amount, short date and client, all taken from the
    // row about to go.
    EXPECT_EQ(domande[0], QStringLiteral("Sei sicuro di voler cancellare il Preventivo:\n\n P1 (100,00 Euro) del 01/03/24 a Rossi Mario "));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM PREVENTIVI WHERE ID = %1").arg(p1)), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM PREVENTIVIEL WHERE IDPREV = %1").arg(p1)), QStringLiteral("0"));
    // With P1 gone its index 0 now holds P2, which becomes current and selected, and m_nRighe goes
    // down from 4 to 3.
    EXPECT_EQ(a.Lista()->m_nCurItem, 0);
    EXPECT_EQ(a.Lista()->GetItemText(0, A::ColId), p2);
    EXPECT_TRUE(a.Lista()->IsItemSelected(0));
    EXPECT_EQ(a.m_nRighe, 3);
    // Deleting a later row makes the row before it current.
    a.Lista()->m_nCurItem = 2;
    // The list is now P2, P3, P4, so index 2 is P4. Once it is deleted, the current row is 1,
    // which is P3.
    a.OnCommand(A::IDC_ELIMINA, BN_CLICKED);
    EXPECT_EQ(a.Lista()->m_nCurItem, 1);
    EXPECT_EQ(Colonna(a, A::ColId), (QStringList{p2, p3}));
}

// Rows are inserted or rewritten according to the command, and the name given by each editor run
// tells which run wrote a row. The steps build on one another, so the indexes below hold only in
// this order.
TEST_F(ArchivioPreventiviTest, CommandsTitlesInsertionIndexAndNoCurrentRow)
{
    // The article that the editor script enters by its code "A1"; it must exist before the script
    // runs.
    const QString art = articolo(QStringLiteral("A1"), QStringLiteral("Tubo"));
    const QString p1 = preventivo(rossi, QStringLiteral("2024/03/01"), QStringLiteral("P1"));
    const QString p2 = preventivo(verdi, QStringLiteral("2024/03/02"), QStringLiteral("P2"));
    A a;
    Apri(a);
    QStringList titoli;
    // Every editor run saves a new estimate for Rossi with one line.
    desk->onModal<DlgPreventivo>([&](DlgPreventivo& d) {
        titoli << d.m_strTitolo;
        d.FireTimer(6);
        // A client is picked only when the editor opens with neither an id nor a client, so a
        // copied or modified estimate keeps the one it came with.
        if (d.m_strID.isEmpty() && d.m_strCliente.isEmpty()) ScegliCliente(d, QStringLiteral("Rossi Mario"));
        // The line is typed into the last row of the grid, the blank one kept for new lines.
        Riga(d, d.Griglia()->GetItemCount() - 1, QStringLiteral("A1"));
        // The number of titles so far counts the runs: the first estimate is called "Nuovo 1", the
        // one after it "Nuovo 2".
        Scrivi(d, DlgPreventivo::IDC_NOME, QStringLiteral("Nuovo %1").arg(titoli.size()));
        d.OnBnClickedOk();
        return IDOK;
    });

    // No current row: Modifica opens a new estimate, inserted at m_nRighe (the end) and selected.
    a.Lista()->m_nCurItem = -1;
    a.OnCommand(A::IDC_MODIFICA, BN_CLICKED);
    ASSERT_EQ(titoli, QStringList{QStringLiteral("Nuovo")});
    ASSERT_EQ(a.Lista()->GetItemCount(), 3);
    // P1 and P2 take rows 0 and 1 and m_nRighe is 2, so the new estimate lands at index 2.
    const QString n1 = a.Lista()->GetItemText(2, A::ColId);
    EXPECT_EQ(n1, ultimo("PREVENTIVI"));
    EXPECT_EQ(a.Lista()->GetItemText(2, A::ColNome), QStringLiteral("Nuovo 1"));
    EXPECT_EQ(a.Lista()->m_nCurItem, 2);
    // A second new estimate goes in at the same index, before the first.
    a.OnBnClickedNuovo();
    EXPECT_EQ(a.Lista()->GetItemText(3, A::ColId), n1);
    EXPECT_EQ(a.Lista()->m_nCurItem, 2);
    // Inserting does not raise m_nRighe. It is still 2 after two new estimates, which is why the
    // second went in at index 2 and pushed the first to 3.
    EXPECT_EQ(a.m_nRighe, 2);

    // Duplica: its title names the row; the copy goes in at the copied row, which moves down.
    a.Lista()->m_nCurItem = 1;
    a.OnBnClickedDuplica();
    EXPECT_EQ(titoli.last(), QStringLiteral("Duplica <<  P2 del 02/03/24 a Verdi Luca >> "));
    EXPECT_EQ(a.Lista()->GetItemText(2, A::ColId), p2);
    EXPECT_EQ(a.Lista()->m_nCurItem, 1);
    EXPECT_NE(a.Lista()->GetItemText(1, A::ColId), p2);

    // Modifying rewrites the row where it stands: row 0 keeps the id of P1 and takes the name of
    // the fourth run, "Nuovo 4".
    a.Lista()->m_nCurItem = 0;
    a.OnBnClickedModifica();
    EXPECT_EQ(titoli.last(), QStringLiteral("Modifica <<  P1 del 01/03/24 a Rossi Mario >> "));
    EXPECT_EQ(a.Lista()->GetItemText(0, A::ColId), p1);
    EXPECT_EQ(a.Lista()->GetItemText(0, A::ColNome), QStringLiteral("Nuovo %1").arg(titoli.size()));
}

// A filter timer that fired while the editor is open would reload the list under it, and the saved
// values could then land on another row. The test checks that the timer is held back during the
// edit and pending again afterwards, and that the edited row is found even if the list is sorted
// meanwhile.
TEST_F(ArchivioPreventiviTest, ModifyWhileAFilterTimerRunsRewritesTheEditedRow)
{
    const QString p1 = preventivo(rossi, QStringLiteral("2024/03/01"), QStringLiteral("P1"));
    const QString p2 = preventivo(verdi, QStringLiteral("2024/03/02"), QStringLiteral("P2"));
    A a;
    Apri(a);
    a.Lista()->m_nCurItem = 1; // P2
    // The user types in the name filter and at once opens the estimate.
    a.GetDlgItemAs<QLineEdit>(A::IDC_FILTRO_CLIENTE)->setText(QStringLiteral("r"));
    ASSERT_TRUE(a.IsTimerPending(A::kTimerCliente));
    // Starts as true, so that the false expected later can only come from the script, which reads
    // the timer while the editor is open.
    bool bPendente = true;
    desk->onModal<DlgPreventivo>([&](DlgPreventivo& d) {
        bPendente = a.IsTimerPending(A::kTimerCliente);
        // The list moves under the editor all the same (sorted by another column).
        a.Lista()->SortItems(A::ColNumero, FALSE);
        d.FireTimer(6);
        Scrivi(d, DlgPreventivo::IDC_NOME, QStringLiteral("Cambiato"));
        d.OnBnClickedOk();
        return IDOK;
    });
    a.OnBnClickedModifica();
    EXPECT_FALSE(bPendente);
    EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM PREVENTIVI WHERE ID = %1").arg(p2)), QStringLiteral("Cambiato"));
    // Both rows are looked up again by id, since the sort may have moved them.
    const int r2 = Colonna(a, A::ColId).indexOf(p2);
    const int r1 = Colonna(a, A::ColId).indexOf(p1);
    EXPECT_EQ(a.Lista()->GetItemText(r2, A::ColNome), QStringLiteral("Cambiato"));
    // The other row must keep its own name and client: this is where values written to a stale
    // index would show.
    EXPECT_EQ(a.Lista()->GetItemText(r1, A::ColNome), QStringLiteral("Bagno"));
    EXPECT_EQ(a.Lista()->GetItemText(r1, A::ColCliente), QStringLiteral("Rossi Mario"));
    // The filter typed before the command still takes effect afterwards.
    EXPECT_TRUE(a.IsTimerPending(A::kTimerCliente));
}

TEST_F(ArchivioPreventiviTest, TheListStopsAtTenThousandRows)
{
    {
        // One transaction holds all the inserts, sparing a separate commit for each of the 10.005
        // rows. It is committed before an archive is opened.
        CDaoTransaction t(theApp.m_pDB);
        // Five rows over the cap, each with an amount of 1, so the total tells how many rows were
        // added up: 10.000,00 for the listed ones, against 10.005,00 for all.
        for (int i = 0; i < A::kMaxRighe + 5; ++i)
            exec(QStringLiteral("INSERT INTO PREVENTIVI (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE) VALUES (%1, #2024/03/01#, "
                                "'%2', 1, 0.22, 1.22)")
                     .arg(rossi)
                     .arg(i));
        t.Commit();
    }
    // The count says how many there are, so that the totals of the listed rows are not read as
    // the whole; with a name filter too, which the read tests past the cap.
    for (const char* filtro : {"", "rossi"}) {
        SCOPED_TRACE(filtro);
        exec(QStringLiteral("UPDATE ULTIMO SET FIL_PR1 = '%1' WHERE ID = 1").arg(QLatin1String(filtro)));
        A a;
        Apri(a);
        EXPECT_EQ(a.Lista()->GetItemCount(), A::kMaxRighe);
        EXPECT_EQ(a.GetDlgItemText(A::IDC_NUMERO), QStringLiteral("10.000 di 10.005"));
        EXPECT_EQ(a.m_strTotImponibile, QStringLiteral("10.000,00"));
    }
}

TEST_F(ArchivioPreventiviTest, AnEstimateWithoutClientIsListedAndCanBeDeleted)
{
    // Saved with no client (the editor only reminds), or its client deleted since.
    const QString senza = preventivo(QStringLiteral("0"), QStringLiteral("2024/03/05"), QStringLiteral("P9"));
    const QString orfano = preventivo(QStringLiteral("999"), QStringLiteral("2024/03/06"), QStringLiteral("P8"));
    const QString p1 = preventivo(rossi, QStringLiteral("2024/03/01"), QStringLiteral("P1"));
    A a;
    Apri(a);
    ASSERT_EQ(Ordinati(Colonna(a, A::ColId)), Ordinati({senza, orfano, p1}));
    // Looked up by id, because the order of the three rows is not taken for granted.
    const int r = static_cast<int>(Colonna(a, A::ColId).indexOf(senza));
    ASSERT_GE(r, 0);
    EXPECT_EQ(a.Lista()->GetItemText(r, A::ColCliente), QString());
    EXPECT_EQ(a.Lista()->GetItemText(r, A::ColNumero), QStringLiteral("P9"));
    // Three estimates of 100 each: the two without a client count in the total as well.
    EXPECT_EQ(a.m_strTotImponibile, QStringLiteral("300,00"));

    QStringList domande;
    RispondiMessaggi(*desk, domande, IDOK);
    a.Lista()->m_nCurItem = r;
    a.OnCommand(A::IDC_ELIMINA, BN_CLICKED);
    // The missing client does not stand in the way of the deletion: the question is asked once,
    // and the row leaves both the table and the list.
    ASSERT_EQ(domande.size(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM PREVENTIVI WHERE ID = %1").arg(senza)), QStringLiteral("0"));
    EXPECT_EQ(Ordinati(Colonna(a, A::ColId)), Ordinati({orfano, p1}));
}
