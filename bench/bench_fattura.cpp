// A sales invoice of 1,000 article lines on one site: opening it (header, lines, stock of each
// article) and saving it (every line updated and the stock of its articles recomputed, in one
// transaction). Goal: under 300 ms each. Beside them, the floor: the same rows read by one query,
// and written by one prepared statement in one transaction.
#include "BenchSupport.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/MainApp.h"
#include "sales_invoices/DlgFatturaVen.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// Builds one invoice in a copy of the template database and times four things on it: opening its
// dialog, saving it, a plain read of its rows and a plain write of them. Prepare fills the
// database through theApp's connection, and the benchmarks share that data. The two dialog
// benchmarks time themselves by hand to keep their checks out of the figure, while the two plain
// SQL ones are timed over the whole loop body. The plain write changes the stored lines, so what
// it leaves is no longer what Fill wrote.
constexpr int kRighe = 1000;
constexpr int kArticoli = 50;

// Expects empty tables: the client and articles are inserted without an ID, yet later rows refer
// to client 1 and articles 1 to 50.
void Fill(sqlite3* h)
{
    bench::Filler f(h, bench::OnError::Continue);
    f.Exec("BEGIN");
    f.Exec(QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('Cliente')"));
    f.Exec(QStringLiteral("INSERT INTO CANTIERI (ID, NOME, IDCL) VALUES (7, 'Cantiere', 1)"));
    for (int i = 1; i <= kArticoli; ++i)
        f.Exec(QStringLiteral(
                   "INSERT INTO ARTICOLI (COD, NOME, BARCODE, PREZZOACQ, PREZZO3, IVA, MISURA) VALUES "
                   "('A%1', 'Articolo %1', '80%1', 5, 10, 22, 'PZ')")
                   .arg(i));
    f.Exec(QStringLiteral(
        "INSERT INTO FATTUREV (ID, IDCL, DATA, COD, IDCANT) VALUES (1, 1, '2024-03-05', '1/2024', 7)"));
    // The articles repeat in turn: i=0 and i=50 both use article 1, at ORDINAM 1 and 51, so each
    // article is on 20 lines. TOTALE is 2 x 10 plus 22% = 24.4.
    for (int i = 0; i < kRighe; ++i)
        f.Exec(QStringLiteral(
                   "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, MISURA, QUANTITA, PREZZO, "
                   "SCONTO, IVA, TOTALE, IMPORTO, IDCANT, ORDINAM) VALUES (1, %1, 1, 'Articolo %1', 'PZ', "
                   "2, 10, 0, 22, 24.4, 5, 7, %2)")
                   .arg(1 + i % kArticoli)
                   .arg(i + 1));
    f.Exec("COMMIT");
    // Gathers planner statistics once the rows are in, so that they reflect the filled tables.
    f.Exec("ANALYZE");
}

void Prepare()
{
    // Must come before Fill, which writes through theApp's current connection.
    bench::UseDatabase(bench::CopyTemplateDatabase(bench::ScratchDir().path()));
    Fill(theApp.m_pDB->handle());
}

void BM_FatturaApertura(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Built inside the timed span, so construction counts as part of opening; its destruction
        // does not.
        DlgFatturaVen dlg;
        bench::OpenRecord(dlg, QStringLiteral("1"));
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        // The grid must hold one row more than the stored lines: 1,001.
        if (dlg.Griglia()->GetItemCount() != kRighe + 1) state.SkipWithError("rows missing");
    }
    state.counters["righe"] = kRighe;
}
BENCHMARK(BM_FatturaApertura)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void BM_FatturaSalvataggio(benchmark::State& state)
{
    // Opened once per repetition, outside the timing; its iterations all save this same open
    // document.
    DlgFatturaVen dlg;
    bench::OpenRecord(dlg, QStringLiteral("1"));
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const int r = dlg.SalvaDocumento();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        if (r != 0) state.SkipWithError("save failed");
    }
    dlg.m_bModificato = 0;
    state.counters["righe"] = kRighe;
}
BENCHMARK(BM_FatturaSalvataggio)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3);

// The floor of the open: the rows by one query, every column read as text.
void BM_RigheUnaQuery(benchmark::State& state)
{
    sqlite3* h = theApp.m_pDB->handle();
    for (auto _ : state) {
        const int n =
            bench::ReadAllRows(h, "SELECT F.ID, A.BARCODE, A.COD, F.NOME, F.MISURA, F.QUANTITA, F.PREZZO, "
                                  "F.SCONTO, F.IVA, F.TOTALE, F.IDARTSER, F.TIPO, F.ORDINAM, F.IDCANT "
                                  "FROM FATTUREVEL F INNER JOIN ARTICOLI A ON A.ID = F.IDARTSER "
                                  "WHERE F.IDFATTV = 1");
        // The inner join drops a line whose article is missing, so the count checks the articles
        // too.
        if (n != kRighe) state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_RigheUnaQuery)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// The floor of the save: one prepared UPDATE run for every row in one transaction.
void BM_RigheUnaIstruzione(benchmark::State& state)
{
    sqlite3* h = theApp.m_pDB->handle();
    for (auto _ : state) {
        // Without an explicit transaction each UPDATE would commit on its own, and the commits
        // would dominate the time.
        bench::Exec(h, "BEGIN", bench::OnError::Continue);
        sqlite3_stmt* st = nullptr;
        // Prepared anew in each iteration, so its cost is part of the floor.
        sqlite3_prepare_v2(
            h,
            "UPDATE FATTUREVEL SET NOME=?, MISURA=?, QUANTITA=?, PREZZO=?, SCONTO=?, IVA=?, TOTALE=?, "
            "IDARTSER=?, IDCANT=? WHERE ID=?",
            -1, &st, nullptr);
        for (int i = 1; i <= kRighe; ++i) {
            // SQLITE_STATIC spares a copy; the literal outlives the statement.
            sqlite3_bind_text(st, 1, "Articolo", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, "PZ", -1, SQLITE_STATIC);
            sqlite3_bind_double(st, 3, 2);
            sqlite3_bind_double(st, 4, 10);
            sqlite3_bind_double(st, 5, 0);
            sqlite3_bind_double(st, 6, 22);
            sqlite3_bind_double(st, 7, 24.4);
            // Stays within 1 to 50: i=1 gives article 2, i=50 wraps to 1.
            sqlite3_bind_int(st, 8, 1 + i % kArticoli);
            sqlite3_bind_int(st, 9, 7);
            // Takes the line IDs to run from 1 to kRighe.
            sqlite3_bind_int(st, 10, i);
            sqlite3_step(st);
            // A stepped statement must be reset before its parameters can be bound again.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        bench::Exec(h, "COMMIT", bench::OnError::Continue);
    }
}
BENCHMARK(BM_RigheUnaIstruzione)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::Run(argc, argv, Prepare);
}
