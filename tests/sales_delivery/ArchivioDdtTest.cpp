// The delivery-note archive: the kind filter with and without a name, the date filter, the
// stock window's presets, the article filter that narrows without reading again, the footer,
// the editor's rows and the delete with the stock of both sites.
#include "DdtFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "sales_delivery/DlgArchivioDdtVendite.h"
#include "support/RigheLette.h"

#include <QLineEdit>

#include <span>
#include <utility>

#include <sqlite3.h>

namespace {

// Small world shared by the archive tests: three sites of two clients, one supplier, two articles
// and three notes, with every identity kept as text because it is pasted into SQL. A test writes
// its filters into the FIL_ columns of ULTIMO, opens the window with Apri and compares what the
// list and footer show.
class ArchivioDdt : public DdtTest
{
protected:
    void SetUp() override
    {
        DdtTest::SetUp();
        c1 = cliente(QStringLiteral("Rossi"));
        c2 = cliente(QStringLiteral("Bianchi"));
        A = sito(QStringLiteral("Alfa"), c1);
        B = sito(QStringLiteral("Beta"), c2);
        C = sito(QStringLiteral("Gamma"), c2);
        F = fornitore(QStringLiteral("Ferramenta Uno"));
        x = articolo(QStringLiteral("X1"), QStringLiteral("Tubo rame"));
        y = articolo(QStringLiteral("Y1"), QStringLiteral("Raccordo"));
        // All six site and article pairs start at 10, the figure the stock checks of the later
        // tests count from.
        for (const QString& s : {A, B, C})
            for (const QString& a : {x, y})
                giacenza(s, a, 10);
        // Kinds 1 and 2 go from site to site, while kind 3 has a supplier as destination. nota()
        // writes only the note and its lines, so MAGAZZINIC still says 10 everywhere until
        // Ricalcola runs.
        n1 = nota(QStringLiteral("0001"), A, B, 1, {{x, 1}});
        n2 = nota(QStringLiteral("0002"), B, C, 2, {{y, 2}});
        n3 = nota(QStringLiteral("0003"), C, F, 3, {{x, 3}, {y, 1}});
    }
    void TearDown() override
    {
        // The clock is set on the class, not on an object, so a time fixed by one test would
        // otherwise stay in force for the next ones in the same process.
        COleDateTime::SetClockForTests(QDateTime());
        DdtTest::TearDown();
    }
    static void Apri(DlgArchivioDdtVendite& a)
    {
        // The timer is fired by hand after InitDialog, so no test has to wait for it; the list is
        // looked at only after both steps.
        a.InitDialog();
        a.FireTimer(1);
    }
    // The note numbers in ascending order, whatever order the list has. Expected lists must
    // therefore be written sorted.
    static QStringList Numeri(DlgArchivioDdtVendite& a)
    {
        QStringList l;
        for (int r = 0; r < a.Lista()->GetItemCount(); ++r)
            l << a.Lista()->GetItemText(r, DlgArchivioDdtVendite::ColCodice);
        l.sort();
        return l;
    }
    // The stock as the fixture's notes make it.
    void Ricalcola()
    {
        // Without this, VerificaMagazzino would fail on the fixture's own notes: 0001 takes one X1
        // out of Alfa, so its stock must be 10 - 1 = 9, not the 10 written by giacenza.
        for (const QString& s : {A, B, C})
            for (const QString& a : {x, y}) {
                theApp.DBUpdateMagazzinoQCarico(s, a);
                theApp.DBUpdateMagazzinoQScarico(s, a);
            }
    }
    QString c1, c2, A, B, C, F, x, y, n1, n2, n3;
};

} // namespace

TEST_F(ArchivioDdt, FiltroPerTipoConESenzaNome)
{
    struct Caso
    {
        // tipo goes into FIL_DDTV4 and id into FIL_DDTV3; an empty id means the kind alone
        // filters.
        QString tipo, id;
        QStringList numeri;
    };
    // Kinds 3 and 4 leave out supplier notes: 0003 departs from Gamma, a site of Bianchi, yet "3"
    // with c2 gives only 0002.
    const QList<Caso> casi = {
        {"0", QString(), {"0001", "0002", "0003"}},
        {"3", QString(), {"0001", "0002"}},
        {"3", c1, {"0001"}},          // departure site of Rossi
        {"3", c2, {"0002"}},
        {"4", c2, {"0001", "0002"}}, // destination site of Bianchi
        {"5", QString(), {"0003"}},
        {"5", F, {"0003"}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE((k.tipo + QLatin1Char('/') + k.id).toStdString());
        // The other filters are emptied in each case, so that only the kind and the name decide
        // which notes are listed.
        exec(QStringLiteral("UPDATE ULTIMO SET FIL_DDTV4='%1', FIL_DDTV3='%2', FIL_DDTV1='', FIL_DDTV2='', FIL_DDTV8='', "
                            "FIL_DDTV5='0' WHERE ID=1")
                 .arg(k.tipo, k.id));
        DlgArchivioDdtVendite a;
        Apri(a);
        EXPECT_EQ(Numeri(a), k.numeri);
    }
    // A supplier's note shows the supplier as destination.
    DlgArchivioDdtVendite a;
    // The last case's filter, kind 5 with the supplier, is still stored in ULTIMO, so this window
    // opens on the supplier's note.
    Apri(a);
    for (int r = 0; r < a.Lista()->GetItemCount(); ++r) {
        if (a.Lista()->GetItemText(r, DlgArchivioDdtVendite::ColCodice) == QLatin1String("0003")) {
            EXPECT_EQ(a.Lista()->GetItemText(r, DlgArchivioDdtVendite::ColA), QStringLiteral("Ferramenta Uno"));
        }
    }
}

TEST_F(ArchivioDdt, UltimoMeseComprendeIlPrimo)
{
    // With the clock at 20 March the preset must start at 1 March. Counting thirty days back would
    // reach 18 February and let in the note of 28 February, so the two dates below tell the rules
    // apart.
    COleDateTime::SetClockForTests(QDateTime(QDate(2025, 3, 20), QTime(10, 0)));
    exec(QStringLiteral("UPDATE DDTVEN SET DATA='2025-03-01' WHERE ID=%1").arg(n1));
    exec(QStringLiteral("UPDATE DDTVEN SET DATA='2025-02-28' WHERE ID=%1").arg(n2));
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_DDTV4='0', FIL_DDTV5='1' WHERE ID=1"));
    DlgArchivioDdtVendite a;
    Apri(a);
    // 0003 keeps the fixture's date, 5 March, and falls inside the month.
    EXPECT_EQ(Numeri(a), (QStringList{"0001", "0003"}));
}

TEST_F(ArchivioDdt, PresetDelMagazzinoERestringimentoPerArticolo)
{
    // The stored filters match nothing, so a list with rows proves that the presets took their
    // place.
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_DDTV1='zzz', FIL_DDTV8='zzz', FIL_DDTV4='0', FIL_DDTV5='0' WHERE ID=1"));
    {
        DlgArchivioDdtVendite a;
        // Presets are set before the window opens. Both are partial or in another case than the
        // stored names: "gamma" finds Gamma, "Tubo" finds Tubo rame, and only 0003 has both.
        a.m_strFiltroCantiere = QStringLiteral("gamma");
        a.m_strFiltroArticolo = QStringLiteral("Tubo");
        Apri(a);
        EXPECT_EQ(Numeri(a), QStringList{"0003"});
        EXPECT_EQ(a.GetDlgItemAs<QLineEdit>(DlgArchivioDdtVendite::IDC_FILTRO_DA)->text(), QStringLiteral("gamma"));
    }
    // Empties the stored texts, so the second window starts from the full list.
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_DDTV1='', FIL_DDTV8='' WHERE ID=1"));
    DlgArchivioDdtVendite a;
    Apri(a);
    auto* art = a.GetDlgItemAs<QLineEdit>(DlgArchivioDdtVendite::IDC_FILTRO_ARTICOLO);
    // "r" occurs in both Tubo rame and Raccordo, so all three notes stay.
    art->setText(QStringLiteral("r"));
    a.FireTimer(DlgArchivioDdtVendite::TimerArticolo);
    EXPECT_EQ(Numeri(a), (QStringList{"0001", "0002", "0003"}));
    // A note added meanwhile stays out while the filter only grows: the rows are not read again.
    nota(QStringLiteral("0004"), A, B, 1, {{y, 1}});
    // "racc" contains the previous "r", so the rows in hand are enough. 0004 has a Raccordo line
    // and would match; its absence shows that nothing was read again.
    art->setText(QStringLiteral("racc"));
    a.FireTimer(DlgArchivioDdtVendite::TimerArticolo);
    EXPECT_EQ(Numeri(a), (QStringList{"0002", "0003"}));
    // A shorter filter reads again.
    art->setText(QStringLiteral("ra"));
    // "ra" is not an extension of "racc" and may match notes already dropped, such as 0001 with
    // Tubo rame. Only a new read can bring them back, and 0004 arrives with it.
    a.FireTimer(DlgArchivioDdtVendite::TimerArticolo);
    EXPECT_EQ(Numeri(a), (QStringList{"0001", "0002", "0003", "0004"}));
    EXPECT_EQ(text(QStringLiteral("SELECT FIL_DDTV8 FROM ULTIMO WHERE ID=1")), QStringLiteral("ra"));
}

TEST_F(ArchivioDdt, ListaVuotaEPiede)
{
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_DDTV1='nessuno', FIL_DDTV4='0', FIL_DDTV5='0' WHERE ID=1"));
    DlgArchivioDdtVendite a;
    Apri(a);
    EXPECT_EQ(a.Lista()->GetItemCount(), 0);
    // With no rows the footer still shows zeros in their usual form, not empty texts.
    EXPECT_EQ(a.m_strNumero, QStringLiteral("0"));
    EXPECT_EQ((QStringList{a.m_strTotImponibile, a.m_strTotIva, a.m_strTotTotale}), (QStringList{"0,00", "0,00", "0,00"}));
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_DDTV1='' WHERE ID=1"));
    DlgArchivioDdtVendite b;
    Apri(b);
    EXPECT_EQ(b.m_strNumero, QStringLiteral("3"));
    // Three fixture notes of 100 each.
    EXPECT_EQ(b.m_strTotImponibile, QStringLiteral("300,00"));
}

TEST_F(ArchivioDdt, EliminaConDomandaEMagazzino)
{
    Ricalcola();
    // Checks the stock before the delete too, so that a mismatch at the end can only come from the
    // delete.
    VerificaMagazzino();
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_DDTV1='', FIL_DDTV8='', FIL_DDTV4='0', FIL_DDTV5='0' WHERE ID=1"));
    QStringList domande;
    // Answers OK to each message and keeps its text in domande; it must be in place before the
    // delete asks.
    RispondiMessaggi(*desk, domande, IDOK);
    DlgArchivioDdtVendite a;
    Apri(a);
    int r = -1;
    for (int i = 0; i < a.Lista()->GetItemCount(); ++i)
        if (a.Lista()->GetItemText(i, DlgArchivioDdtVendite::ColId) == n1) r = i;
    // Stops here if the note is not listed, before -1 is used as the current row.
    ASSERT_GE(r, 0);
    // The delete acts on the list's current row, which is set directly in place of a click.
    a.Lista()->m_nCurItem = r;
    a.OnBnClickedElimina();
    // Exactly one question, and a guard for the index below.
    ASSERT_EQ(domande.size(), 1);
    EXPECT_EQ(domande[0], QStringLiteral("Sei sicuro di voler cancellare il DDT VENDITA:\n\n0001\nDa: Alfa\nA: Beta"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM DDTVEN WHERE ID=%1").arg(n1)), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM DDTVENEL WHERE IDDDTV=%1").arg(n1)), QStringLiteral("0"));
    EXPECT_EQ(a.Lista()->GetItemCount(), 2);
    // The note had left Alfa at 9 and Beta at 11; with it gone both return to their initial 10.
    // Checking both sites shows that the load is undone as well as the unload.
    EXPECT_DOUBLE_EQ(Giace(A, x), 10);
    EXPECT_DOUBLE_EQ(Giace(B, x), 10);
    VerificaMagazzino();
}

TEST_F(ArchivioDdt, NuovaNotaDallEditorInLista)
{
    Ricalcola();
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_DDTV1='', FIL_DDTV8='', FIL_DDTV4='0', FIL_DDTV5='0' WHERE ID=1"));
    // Registered before OnBnClickedNuovo, which opens the editor: the handler fills it in and
    // confirms it while the archive waits for the result.
    desk->onModal<DlgDdtVendita>([&](DlgDdtVendita& d) {
        d.FireTimer(6);
        Testata(d, QStringLiteral("Gamma"), QStringLiteral("Vendita"), QStringLiteral("Alfa"));
        d.m_bSoloDaCantiere = 0;
        Cella(d, 0, COL_CODICE, QStringLiteral("Y1"));
        d.OnBnClickedOk();
        return d.result();
    });
    DlgArchivioDdtVendite a;
    Apri(a);
    a.OnBnClickedNuovo();
    ASSERT_EQ(a.Lista()->GetItemCount(), 4);
    // The new note must become the current row, wherever the list's order puts it.
    const int r = a.Lista()->m_nCurItem;
    EXPECT_EQ(a.Lista()->GetItemText(r, DlgArchivioDdtVendite::ColId), ultimo("DDTVEN"));
    EXPECT_EQ(a.Lista()->GetItemText(r, DlgArchivioDdtVendite::ColDa), QStringLiteral("Gamma"));
    EXPECT_EQ(a.Lista()->GetItemText(r, DlgArchivioDdtVendite::ColA), QStringLiteral("Alfa"));
    // Only the article code was typed, so the line has quantity 1: no other note moves Y1 at Alfa,
    // and 10 + 1 = 11.
    EXPECT_DOUBLE_EQ(Giace(A, y), 11);
    VerificaMagazzino();
}

TEST_F(ArchivioDdt, DiecimilaRigheAlPiu)
{
    exec(QStringLiteral("DELETE FROM DDTVEN"));
    // One recursive statement writes 10,001 notes, one more than the list takes, much faster than
    // single inserts.
    sqlite3_exec(theApp.m_pDB->handle(),
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10001) "
                 "INSERT INTO DDTVEN (DATA, COD, IDCANTDA, IDCANTA, IDTIPO, IMPONIBILE) "
                 "SELECT '2025-03-05', printf('%04d', i), 1, 2, 1, 1 FROM n",
                 nullptr, nullptr, nullptr);
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_DDTV1='', FIL_DDTV2='', FIL_DDTV8='', FIL_DDTV4='0', FIL_DDTV5='0' WHERE ID=1"));
    DlgArchivioDdtVendite a;
    Apri(a);
    EXPECT_EQ(a.Lista()->GetItemCount(), 10000);
    // When the list is cut, the footer gives the rows shown and the total, with a dot between
    // thousands.
    EXPECT_EQ(a.m_strNumero, QStringLiteral("10.000 di 10.001"));

    // Past the cap a note counts only when its names pass the filters.
    for (int i = 0; i < 2; ++i)
        exec(QStringLiteral("INSERT INTO DDTVEN (DATA, COD, IDCANTDA, IDCANTA, IDTIPO) VALUES ('2025-03-06', 'B%1', %2, %3, 1)")
                 .arg(i)
                 .arg(B, C));
    struct Caso
    {
        const char* filtro;
        int righe;
        const char* numero;
    };
    // Without a filter the total is 10,001 + 2 = 10,003. "beta" looks at the departure name and
    // leaves just the two new notes, below the cap, so the footer is a plain number.
    for (const Caso& k : {Caso{"", 10000, "10.000 di 10.003"}, Caso{"beta", 2, "2"}}) {
        SCOPED_TRACE(k.filtro);
        exec(QStringLiteral("UPDATE ULTIMO SET FIL_DDTV1='%1' WHERE ID=1").arg(QLatin1String(k.filtro)));
        DlgArchivioDdtVendite b;
        Apri(b);
        EXPECT_EQ(b.Lista()->GetItemCount(), k.righe);
        EXPECT_EQ(b.m_strNumero, QLatin1String(k.numero));
    }
}

// Without a name filter the notes past the cap are counted by the read's own statement, not read one by one
// through the joins; the count is the same.
TEST_F(ArchivioDdt, OltreIlLimiteContatiInUnaLettura)
{
    exec(QStringLiteral("DELETE FROM DDTVEN"));
    sqlite3* h = theApp.m_pDB->handle();
    // From Alfa to Beta.
    const QByteArray scrivi =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                       "i < 10250) INSERT INTO DDTVEN (DATA, COD, IDCANTDA, IDCANTA, IDTIPO, "
                       "IMPONIBILE) SELECT '2025-03-05', printf('%05d', i), %1, %2, 1, 1 FROM n")
            .arg(A, B)
            .toUtf8();
    // A failed insert would leave the table empty and the counts below meaningless, so the test
    // stops here.
    ASSERT_EQ(sqlite3_exec(h, scrivi.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Every note passes the name filters too: the statement searches the names, and the read ends
    // at the cap as without them.
    for (const char* filtri : {"FIL_DDTV1='', FIL_DDTV2=''", "FIL_DDTV1='alf', FIL_DDTV2='et'"}) {
        SCOPED_TRACE(filtri);
        // "alf" and "et" are parts of Alfa and Beta, so the second pass selects the same 10,250
        // notes as the first.
        exec(QStringLiteral("UPDATE ULTIMO SET %1, FIL_DDTV8='', FIL_DDTV4='0', FIL_DDTV5='0' WHERE ID=1")
                 .arg(QLatin1String(filtri)));
        // Created before the window, so that it sees the window's reads, and anew in each pass, so
        // that the counts do not add up.
        RigheLette conta(h);
        DlgArchivioDdtVendite a;
        Apri(a);
        EXPECT_EQ(a.Lista()->GetItemCount(), 10000);
        EXPECT_EQ(a.m_strNumero, QStringLiteral("10.000 di 10.250"));
        // Each note handed out once (the 10,000 listed, the rest counted) and searched once; a few
        // rows for the filter lists.
        EXPECT_LT(conta.Righe(), 10250 + 100);
        // The margins are tight enough to show repeated work: handing out the 250 notes past the
        // cap twice would give 10,500 rows, over 10,350, and a second full scan would take about
        // 20,500 steps, over 11,250.
        EXPECT_LT(conta.PassiDiScansione(), 10250 + 1000);
    }
}

// The departure and destination filters find what the list shows in those columns: a supplier
// for a return (even where his identity is a site's), "Non presente" for a site that is gone, a
// name with its apostrophe left out, and a wildcard typed as itself.
TEST_F(ArchivioDdt, FiltriDeiNomiSuCioCheLaListaMostra)
{
    exec(QStringLiteral("UPDATE FORNITORI SET ID=%1 WHERE ID=%2").arg(A, F));
    // The note follows the supplier to his new identity, which is also Alfa's; only its kind now
    // says which table the name comes from.
    exec(QStringLiteral("UPDATE DDTVEN SET IDCANTA=%1 WHERE COD='0003'").arg(A));
    exec(QStringLiteral("UPDATE CANTIERI SET NOME='Sant''Anna' WHERE ID=%1").arg(B));
    exec(QStringLiteral("UPDATE CANTIERI SET NOME='Gamma* 2' WHERE ID=%1").arg(C));
    // The site must exist while the note is written and go afterwards, which leaves 0004 with a
    // departure that no longer resolves.
    const QString nuovo = sito(QStringLiteral("Delta"), c1);
    nota(QStringLiteral("0004"), nuovo, A, 1, {{x, 1}});
    exec(QStringLiteral("DELETE FROM CANTIERI WHERE ID=%1").arg(nuovo));
    struct Caso
    {
        // Departure and destination filters. "alfa" as destination must not find 0003, whose
        // supplier shares Alfa's identity. "*" finds only the name that contains it, where a
        // wildcard would find every note. A lone apostrophe filters nothing, so the last case
        // depends on "a" alone, which occurs in all four destinations.
        const char *da, *a;
        QStringList numeri;
    };
    // 0001 Alfa -> Sant'Anna, 0002 Sant'Anna -> Gamma* 2, 0003 Gamma* 2 -> Ferramenta Uno,
    // 0004 Non presente -> Alfa.
    const Caso casi[] = {
        {"", "alfa", {"0004"}},
        {"", "ferramenta", {"0003"}},
        {"", "santanna", {"0001"}},
        {"sant'anna", "", {"0002"}},
        {"a* 2", "", {"0003"}},
        {"", "*", {"0002"}},
        {"", "?", {}},
        {"non presente", "", {"0004"}},
        {"", "non presente", {}},
        {"'", "a", {"0001", "0002", "0003", "0004"}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.da) + " / " + k.a);
        // The placeholders have no quotes around them here, because PrepareStrToDb supplies them;
        // texts such as "sant'anna" would break a plain quoted literal.
        exec(QStringLiteral("UPDATE ULTIMO SET FIL_DDTV1=%1, FIL_DDTV2=%2, FIL_DDTV8='', FIL_DDTV4='0', "
                            "FIL_DDTV5='0' WHERE ID=1")
                 .arg(PrepareStrToDb(QString::fromUtf8(k.da), 0), PrepareStrToDb(QString::fromUtf8(k.a), 0)));
        DlgArchivioDdtVendite a;
        Apri(a);
        EXPECT_EQ(Numeri(a), k.numeri);
    }
}

TEST_F(ArchivioDdt, NomiDiCantieriEFornitoriMancanti)
{
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_DDTV1='', FIL_DDTV2='', FIL_DDTV8='', FIL_DDTV4='0', FIL_DDTV5='0' WHERE ID=1"));
    // The supplier takes the identity of a site, so that only the note's kind tells them apart.
    exec(QStringLiteral("UPDATE FORNITORI SET ID=%1 WHERE ID=%2").arg(A, F));
    exec(QStringLiteral("UPDATE DDTVEN SET IDCANTA=%1 WHERE COD='0003'").arg(A));
    // Beta is the destination of 0001 and the departure of 0002, so the missing name is checked in
    // both columns.
    exec(QStringLiteral("DELETE FROM CANTIERI WHERE ID=%1").arg(B));
    struct Caso
    {
        const char *numero, *da, *a;
    };
    const Caso prima[] = {{"0001", "Alfa", "Non presente"},
                          {"0002", "Non presente", "Gamma"},
                          {"0003", "Gamma", "Ferramenta Uno"}};
    // A missing supplier has a text of its own, and Alfa, which still exists with the same
    // identity, must not show in his place.
    const Caso dopo[] = {{"0003", "Gamma", "Non presente nel DB"}};
    // The order matters: the second pass deletes the suppliers, which the first still needs. The
    // spans give the two arrays, of different lengths, one type to loop over.
    for (const auto& [casi, sql] : {std::pair{std::span<const Caso>(prima), QString()},
                                    std::pair{std::span<const Caso>(dopo), QStringLiteral("DELETE FROM FORNITORI")}}) {
        if (!sql.isEmpty()) exec(sql);
        DlgArchivioDdtVendite a;
        Apri(a);
        for (const Caso& k : casi) {
            SCOPED_TRACE(k.numero);
            int r = 0;
            while (r < a.Lista()->GetItemCount() &&
                   a.Lista()->GetItemText(r, DlgArchivioDdtVendite::ColCodice) != QLatin1String(k.numero))
                ++r;
            // Ends the test if the note is not listed, before a row past the end is read.
            ASSERT_LT(r, a.Lista()->GetItemCount());
            EXPECT_EQ(a.Lista()->GetItemText(r, DlgArchivioDdtVendite::ColDa), QString::fromUtf8(k.da));
            EXPECT_EQ(a.Lista()->GetItemText(r, DlgArchivioDdtVendite::ColA), QString::fromUtf8(k.a));
        }
    }
}

// A discount, weight or expense repeated down the list shows in every row as the value's own
// text shows in its column, however the values alternate, repeat or are missing.
TEST_F(ArchivioDdt, ScontoPesoESpeseRipetutiComeIlLoroTesto)
{
    QStringList ids{n1, n2, n3};
    // Six more notes make nine, one for each row of values below.
    for (const char* cod : {"0004", "0005", "0006", "0007", "0008", "0009"})
        ids << nota(QString::fromLatin1(cod), A, B, 1, {{x, 1}});
    // The three columns change at different rows, so text carried over from the row above would
    // show up. The sixth note, for example, has a NULL discount right after 12.345 and must show
    // zero.
    const char* const valori[][3] = {{"0", "0", "0"},       {"0", "0", "0"},          {"5.5", "1.25", "NULL"},
                                     {"5.5", "1.25", "10"}, {"12.345", "0", "10"},    {"NULL", "0.1", "10.005"},
                                     {"0", "0.1", "10.005"}, {"-0.0", "1000000", "2.5"}, {"0", "1000000", "2.5"}};
    // The values go into the SQL without quotes, so NULL is a real null and the others are
    // numbers.
    for (int i = 0; i < ids.size(); ++i)
        exec(QStringLiteral("UPDATE DDTVEN SET SCONTOU=%1, PESO=%2, SPESE=%3 WHERE ID=%4")
                 .arg(QString::fromLatin1(valori[i][0]), QString::fromLatin1(valori[i][1]),
                      QString::fromLatin1(valori[i][2]), ids[i]));
    DlgArchivioDdtVendite a;
    Apri(a);
    ASSERT_EQ(a.Lista()->GetItemCount(), ids.size());
    // Each value's text written alone into a list of the same column forms.
    using D = DlgArchivioDdtVendite;
    const int colonne[] = {D::ColSconto, D::ColPeso, D::ColSpese};
    QS_ListCtrl atteso;
    // Columns are created up to ColDestina with the window's own formats, so that the same column
    // numbers are valid in both lists.
    for (int c = 0; c <= D::ColDestina; ++c) {
        atteso.InsertColumn(c, QStringLiteral("c%1").arg(c));
        atteso.SetColumnFormat(c, a.Lista()->GetColumnFormat(c));
    }
    int n = 0;
    // Field k + 1 goes into colonne[k], so the SELECT must keep the order discount, weight,
    // expenses. Column 0 holds the identity used to pair the rows.
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT ID, SCONTOU, PESO, SPESE FROM DDTVEN"), [&](CDaoRecordset& rs) {
        const int r = atteso.InsertItem(n++, VariantToStr(rs.GetFieldValue(0), 0));
        for (int k = 0; k < 3; ++k)
            atteso.SetItemText(r, colonne[k], VariantToStr(rs.GetFieldValue(k + 1), 2));
    });
    ASSERT_EQ(n, ids.size());
    int confrontate = 0;
    for (int r = 0; r < a.Lista()->GetItemCount(); ++r)
        for (int e = 0; e < n; ++e) {
            // The two lists may be in different orders, so rows are paired by identity, not by
            // position.
            if (atteso.GetItemText(e, 0) != a.Lista()->GetItemText(r, D::ColId)) continue;
            ++confrontate;
            for (int c : colonne)
                EXPECT_EQ(a.Lista()->GetItemText(r, c), atteso.GetItemText(e, c)) << "row " << r << " column " << c;
        }
    // Without this count the test would pass with nothing compared if no identities matched.
    EXPECT_EQ(confrontate, ids.size());
    // By hand, in the notes' order: the column shows a real with its own decimals, at least one.
    const QStringList mostrati[] = {{"0,0", "0,0", "0,0"},      {"0,0", "0,0", "0,0"},    {"5,5", "1,25", "0,0"},
                                    {"5,5", "1,25", "10,0"},    {"12,345", "0,0", "10,0"}, {"0,0", "0,1", "10,005"},
                                    {"0,0", "0,1", "10,005"},   {"0,0", "1.000.000,0", "2,5"}, {"0,0", "1.000.000,0", "2,5"}};
    // The check above compares two lists that format alike; these texts written by hand also catch
    // an error common to both. Null and negative zero both show as "0,0".
    for (int i = 0; i < ids.size(); ++i)
        for (int r = 0; r < a.Lista()->GetItemCount(); ++r)
            if (a.Lista()->GetItemText(r, D::ColId) == ids[i]) {
                EXPECT_EQ((QStringList{a.Lista()->GetItemText(r, D::ColSconto), a.Lista()->GetItemText(r, D::ColPeso),
                                       a.Lista()->GetItemText(r, D::ColSpese)}),
                          mostrati[i])
                    << i;
            }
}
