// Purchase delivery notes: the stock recompute of one article at one site (DBUpdateMagazzinoQCarico
// and DBUpdateMagazzinoQScarico) with 150,000 movement lines in the file (purchase-note, sales-note
// and invoice lines), beside one hand-written prepared statement doing the same four sums; and
// the purchase-note archive filled from 10,000 notes, timed from the first timer to the list
// shown. Goals: the recompute under 50 ms and within twice the statement; the archive under 1 s.
#include "BenchSupport.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/MainApp.h"
#include "purchases/DlgArchivioDdtAcquisti.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// With 40 sites and 300 articles there are 12,000 pairs, so each kind of line has about four rows
// per pair among its 50,000. The recompute therefore has to find a handful of rows in large
// tables.
constexpr int kSiti = 40, kArticoli = 300, kNote = 10000, kRighePerTipo = 50000;
// The measured pair must lie within the ranges above. The query that reads the result back in
// BM_RicalcoloCoppia repeats both numbers as literals, so they have to change together.
constexpr int kSito = 7, kArticolo = 42;

// Inserts parents before lines and refers to them by identities counted from 1, which relies on
// the template's tables being empty where these rows go. The seed is fixed, so the sums are the
// same in every run.
void Fill(sqlite3* h)
{
    QRandomGenerator rnd(21);
    bench::Filler f(h);
    f.Exec("BEGIN");
    f.Exec("INSERT INTO CATFOR (NOME, FORART) VALUES ('Materiali', 1)");
    f.Exec("INSERT INTO FORNITORI (NOME, IDCAT) VALUES ('Edilmat', 1)");
    f.Prepare("INSERT INTO CANTIERI (NOME, DATAA) VALUES (?, '2024-01-10')");
    for (int i = 0; i < kSiti; ++i) {
        f.BindText(1, QStringLiteral("Cantiere %1").arg(i + 1));
        f.Step();
    }
    f.Prepare("INSERT INTO ARTICOLI (COD, NOME, IDFOR, PREZZOACQ, IVA) VALUES (?, ?, 1, 10, 22)");
    for (int i = 0; i < kArticoli; ++i) {
        const QString cod = QStringLiteral("A%1").arg(i + 1);
        f.BindText(1, cod);
        f.BindText(2, cod);
        f.Step();
    }
    f.Prepare("INSERT INTO DDTACQ (NFORNITORE, DATA, COD, IMPONIBILE, IVA, TOTALE, IDFOR, IDFATTURA) "
              "VALUES ('Edilmat', ?, ?, 100, 22, 122, 1, 0)");
    for (int i = 0; i < kNote; ++i) {
        f.BindText(1, QDate(2024, 1, 1).addDays(i % 700).toString(Qt::ISODate));
        f.BindText(2, QStringLiteral("B-%1").arg(i + 1));
        f.Step();
    }
    // Type 1 passes the IDTIPO < 3 condition in kSomme, so every sales note counts as a load at
    // its arrival site.
    f.Prepare("INSERT INTO DDTVEN (DATA, COD, IDTIPO) VALUES ('2024-05-05', ?, 1)");
    for (int i = 0; i < kNote; ++i) {
        sqlite3_bind_int(f.st, 1, i + 1);
        f.Step();
    }
    f.Prepare("INSERT INTO FATTUREV (DATA, COD, IDCANT) VALUES ('2024-06-06', ?, 1)");
    for (int i = 0; i < kNote; ++i) {
        sqlite3_bind_int(f.st, 1, i + 1);
        f.Step();
    }
    // The three helpers share one generator, so the order in which they are called decides the
    // data.
    auto sito = [&] { return int(rnd.bounded(kSiti)) + 1; };
    auto articolo = [&] { return int(rnd.bounded(kArticoli)) + 1; };
    auto nota = [&] { return int(rnd.bounded(kNote)) + 1; };
    f.Prepare("INSERT INTO DDTACQEL (NOMECANT, NOMEART, QUANTITA, PREZZO, IMPORTO, IVA, IDDDT, IDCANTIERE, "
              "IDART, QUANTITAR) "
              "VALUES ('c', 'a', ?, 10, 10, 22, ?, ?, ?, 1)");
    for (int i = 0; i < kRighePerTipo; ++i) {
        // Quantities are whole numbers, here 1 to 9. Their sums are exact in a double whatever the
        // order of addition, and this is what allows BM_SommeUnaIstruzione to compare totals with
        // != and no tolerance.
        sqlite3_bind_double(f.st, 1, 1 + rnd.bounded(9));
        sqlite3_bind_int(f.st, 2, nota());
        sqlite3_bind_int(f.st, 3, sito());
        sqlite3_bind_int(f.st, 4, articolo());
        f.Step();
    }
    f.Prepare("INSERT INTO DDTVENEL (QUANTITA, IDDDTV, IDCANTA, IDCANTDA, IDART) VALUES (?, ?, ?, ?, ?)");
    for (int i = 0; i < kRighePerTipo; ++i) {
        sqlite3_bind_double(f.st, 1, 1 + rnd.bounded(3));
        sqlite3_bind_int(f.st, 2, nota());
        // Arrival and departure sites are drawn independently. When both are the same site, the
        // line counts once as a load and once as an unload there.
        sqlite3_bind_int(f.st, 3, sito());
        sqlite3_bind_int(f.st, 4, sito());
        sqlite3_bind_int(f.st, 5, articolo());
        f.Step();
    }
    f.Prepare("INSERT INTO FATTUREVEL (QUANTITA, IDFATTV, IDCANT, IDARTSER, TIPO) VALUES (?, ?, ?, ?, 1)");
    for (int i = 0; i < kRighePerTipo; ++i) {
        // With a quantity of 1 on each line, the invoice part of the unloads equals the number of
        // matching lines.
        sqlite3_bind_double(f.st, 1, 1);
        sqlite3_bind_int(f.st, 2, nota());
        sqlite3_bind_int(f.st, 3, sito());
        // The site that counts is the one on the line; the invoice headers all carry site 1, which
        // kSomme does not look at.
        sqlite3_bind_int(f.st, 4, articolo());
        f.Step();
    }
    f.Exec("COMMIT");
    f.Exec("ANALYZE");
}

void Prepare()
{
    // The copy has to be made the program's database first, because Fill writes through theApp's
    // connection. Working on a copy leaves the template unchanged.
    bench::UseDatabase(bench::CopyTemplateDatabase(bench::ScratchDir().path()));
    Fill(theApp.m_pDB->handle());
}

// The four sums of the pair, as the recompute needs them: loads (purchase notes, sales notes
// arriving) and unloads (sales notes leaving, invoice article lines).
const char* const kSomme =
    "SELECT (SELECT Sum(L.QUANTITA) FROM DDTACQ D INNER JOIN DDTACQEL L ON D.ID = L.IDDDT "
    "        WHERE L.IDCANTIERE = ?1 AND L.IDART = ?2), "
    "       (SELECT Sum(L.QUANTITA) FROM DDTVEN D INNER JOIN DDTVENEL L ON D.ID = L.IDDDTV "
    "        WHERE (D.IDTIPO IS NULL OR D.IDTIPO < 3) AND L.IDCANTA = ?1 AND L.IDART = ?2), "
    "       (SELECT Sum(L.QUANTITA) FROM DDTVEN D INNER JOIN DDTVENEL L ON D.ID = L.IDDDTV "
    "        WHERE L.IDCANTDA = ?1 AND L.IDART = ?2), "
    "       (SELECT Sum(L.QUANTITA) FROM FATTUREV F INNER JOIN FATTUREVEL L ON F.ID = L.IDFATTV "
    "        WHERE L.TIPO = 1 AND L.IDCANT = ?1 AND L.IDARTSER = ?2)";

// Totals stored by the program's recompute, for BM_SommeUnaIstruzione to check against. Quantities
// are positive, so -1 can only mean that no result was read, for example when a filter runs the
// other benchmark alone; the check is then skipped.
double g_carico = -1, g_scarico = -1;

void BM_RicalcoloCoppia(benchmark::State& state)
{
    const QString sito = QString::number(kSito), art = QString::number(kArticolo);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Loads and unloads are recomputed by separate calls, and both belong to the measured
        // time. A result other than 0 from either one ends the benchmark with an error.
        const int a = theApp.DBUpdateMagazzinoQCarico(sito, art);
        const int b = theApp.DBUpdateMagazzinoQScarico(sito, art);
        // Google Benchmark expects seconds, hence the division of nanoseconds by 1e9.
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        if (a != 0 || b != 0) state.SkipWithError("recompute failed");
    }
    sqlite3* h = theApp.m_pDB->handle();
    sqlite3_stmt* st = nullptr;
    // Reads back what the last recompute stored, outside the measured time. Without a row for the
    // pair the globals keep their earlier values.
    sqlite3_prepare_v2(h, "SELECT QCARICO, QSCARICO FROM MAGAZZINIC WHERE IDCANT=7 AND IDART=42", -1, &st,
                       nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) {
        g_carico = sqlite3_column_double(st, 0);
        g_scarico = sqlite3_column_double(st, 1);
    }
    sqlite3_finalize(st);
    state.counters["carico"] = g_carico;
    state.counters["scarico"] = g_scarico;
}
// Registration order is also the default running order, so this benchmark must stay above the one
// that uses its totals.
BENCHMARK(BM_RicalcoloCoppia)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

void BM_SommeUnaIstruzione(benchmark::State& state)
{
    sqlite3* h = theApp.m_pDB->handle();
    sqlite3_stmt* st = nullptr;
    // Prepared once outside the loop, so that the iterations measure execution alone.
    sqlite3_prepare_v2(h, kSomme, -1, &st, nullptr);
    double carico = 0, scarico = 0;
    for (auto _ : state) {
        sqlite3_bind_int(st, 1, kSito);
        sqlite3_bind_int(st, 2, kArticolo);
        if (sqlite3_step(st) == SQLITE_ROW) {
            // The first two columns are loads and the last two unloads. A sum without matching
            // lines is null, which SQLite reads as 0.0 and so adds nothing.
            carico = sqlite3_column_double(st, 0) + sqlite3_column_double(st, 1);
            scarico = sqlite3_column_double(st, 2) + sqlite3_column_double(st, 3);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // The same figures as the program's recompute.
    if (g_carico >= 0 && (carico != g_carico || scarico != g_scarico)) state.SkipWithError("sums differ");
    state.counters["carico"] = carico;
    state.counters["scarico"] = scarico;
}
BENCHMARK(BM_SommeUnaIstruzione)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

// The same job as the two recomputes in one prepared statement: both sums written with the
// on-hand quantity that follows from them.
void BM_AggiornaUnaIstruzione(benchmark::State& state)
{
    sqlite3* h = theApp.m_pDB->handle();
    sqlite3_stmt* somme = nullptr;
    sqlite3_stmt* scrivi = nullptr;
    sqlite3_prepare_v2(h, kSomme, -1, &somme, nullptr);
    // Numbered parameters let ?3 and ?4 be bound once and used twice. With an initial 10, loads of
    // 30 and unloads of 12, QGIACE becomes 28. An UPDATE adds no row, so a pair missing from
    // MAGAZZINIC would leave the table unchanged without an error.
    sqlite3_prepare_v2(h,
                       "UPDATE MAGAZZINIC SET QCARICO = ?3, QSCARICO = ?4, QGIACE = QINIZ + ?3 - ?4 "
                       "WHERE IDCANT = ?1 AND IDART = ?2",
                       -1, &scrivi, nullptr);
    for (auto _ : state) {
        sqlite3_bind_int(somme, 1, kSito);
        sqlite3_bind_int(somme, 2, kArticolo);
        double c = 0, u = 0;
        if (sqlite3_step(somme) == SQLITE_ROW) {
            c = sqlite3_column_double(somme, 0) + sqlite3_column_double(somme, 1);
            u = sqlite3_column_double(somme, 2) + sqlite3_column_double(somme, 3);
        }
        // Ends the read before the update starts, so the two statements do not overlap.
        sqlite3_reset(somme);
        sqlite3_bind_int(scrivi, 1, kSito);
        sqlite3_bind_int(scrivi, 2, kArticolo);
        sqlite3_bind_double(scrivi, 3, c);
        sqlite3_bind_double(scrivi, 4, u);
        sqlite3_step(scrivi);
        sqlite3_reset(scrivi);
    }
    sqlite3_finalize(somme);
    sqlite3_finalize(scrivi);
}
BENCHMARK(BM_AggiornaUnaIstruzione)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

void BM_ArchivioDdtAcquisti(benchmark::State& state)
{
    for (auto _ : state) {
        // A new dialog for each iteration makes every fill start from an empty list. Its
        // construction is not part of the reported time, which is only what TimeTimer returns.
        DlgArchivioDdtAcquisti a;
        state.SetIterationTime(bench::TimeTimer(a, DlgArchivioDdtAcquisti::kTimerPrimo));
        // Guards the figure: a list shortened by a filter or a failed query would otherwise look
        // like a fast one.
        if (a.Lista()->GetItemCount() != kNote) state.SkipWithError("rows missing");
    }
    state.counters["note"] = kNote;
}
BENCHMARK(BM_ArchivioDdtAcquisti)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::Run(argc, argv, Prepare);
}
