// The estimate archive's fill, timed from the first timer's firing to the list sorted and shown:
// 10,000 estimates of 500 clients with 150,000 lines behind them. Beside it, the bare query
// (the same rows through one prepared statement, every column read). Goal: under 1 s.
#include "BenchSupport.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/MainApp.h"
#include "estimates/DlgArchivioPreventivi.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

// Compares the time the estimate window needs to fill with that of a plain SQL read of the same
// rows. The setup lambda builds the database once and leaves its path in g_db; both benchmarks
// select that path before their loops, so neither depends on the other having run. Their times
// collect in seconds in two global vectors, from which the closing lambda prints medians in
// milliseconds. The goal is only printed there, not compared with the result.
constexpr int kClients = 500, kEstimates = 10000, kLines = 150000;

void Fill(sqlite3* h)
{
    QRandomGenerator rnd(18);
    bench::Filler f(h);
    f.Exec("BEGIN");
    bench::InsertClients(f, "INSERT INTO CLIENTI (NOME, PIVA, CITTA) VALUES (?, '0', 'Milano')", kClients);
    f.Prepare("INSERT INTO PREVENTIVI (IDCL, DATA, COD, IMPONIBILE, SCONTOU, IVA, TOTALE, CONF, NOME) "
              "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?)");
    for (int i = 0; i < kEstimates; ++i) {
        const double imp = rnd.bounded(100000) / 10.0;
        // Offsets run from 0 to 1799 days, so dates fall between 2020-01-01 and 2024-12-04. As ISO
        // text they sort in date order.
        const QString data = QDate(2020, 1, 1).addDays(int(rnd.bounded(1800))).toString(Qt::ISODate);
        sqlite3_bind_int(f.st, 1, int(rnd.bounded(kClients)) + 1);
        f.BindText(2, data);
        f.BindText(3, QStringLiteral("%1/P").arg(i + 1));
        sqlite3_bind_double(f.st, 4, imp);
        // Tax and total both derive from imp: 100.0 gives 22.0 and 122.0. The lines inserted below
        // draw their own prices and do not add up to these figures.
        sqlite3_bind_double(f.st, 5, imp * 0.22);
        sqlite3_bind_double(f.st, 6, imp * 1.22);
        // Every third estimate, starting with the first, gets 1: 3,334 of the 10,000.
        sqlite3_bind_int(f.st, 7, i % 3 == 0);
        f.BindText(8, QStringLiteral("Lavori %1").arg(i % 97));
        f.Step();
    }
    f.Prepare("INSERT INTO PREVENTIVIEL (IDPREV, IDART, TIPO, QUANTITA, PREZZO, IVA, IMPONIBILE, NOME) "
              "VALUES (?, 1, ?, 1, ?, 22, ?, 'Riga')");
    for (int i = 0; i < kLines; ++i) {
        const double p = rnd.bounded(3000);
        // Lines land on random estimates, 15 on average, so the number per estimate varies.
        sqlite3_bind_int(f.st, 1, int(rnd.bounded(kEstimates)) + 1);
        sqlite3_bind_int(f.st, 2, i % 2 + 1);
        sqlite3_bind_double(f.st, 3, p);
        // The quantity is fixed at 1 in the statement, so the taxable amount equals the price.
        sqlite3_bind_double(f.st, 4, p);
        f.Step();
    }
    // Only the row with ID 1 is changed; if it did not exist, the UPDATE would succeed without
    // doing anything.
    f.Exec("UPDATE ULTIMO SET FIL_PR1 = '', FIL_PR2 = '', FIL_PR3 = '', FIL_PR4 = '0', FIL_PR5 = '0', "
           "FIL_PR6 = NULL, FIL_PR7 = NULL WHERE ID = 1");
    f.Exec("COMMIT");
    f.Exec("ANALYZE");
}

std::vector<double> g_window, g_query;
QString g_db;
int g_rows = 0;

void BM_ArchivioPreventivi(benchmark::State& state)
{
    bench::UseDatabase(g_db);
    for (auto _ : state) {
        DlgArchivioPreventivi dlg;
        const double s = bench::TimeShownFill(dlg, DlgArchivioPreventivi::kTimerPrimo, bench::Hold::Timer);
        state.SetIterationTime(s);
        g_window.push_back(s);
        g_rows = dlg.Lista()->GetItemCount();
    }
}
BENCHMARK(BM_ArchivioPreventivi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The fill's rows as one prepared statement, every column read.
void BM_QueryNuda(benchmark::State& state)
{
    bench::UseDatabase(g_db);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // The join drops estimates whose client does not exist, and with no ORDER BY the time
        // includes no requested sort, unlike the window's.
        const int n = bench::ReadAllRows(
            theApp.m_pDB->handle(),
            "SELECT PREVENTIVI.ID, CLIENTI.NOME, DATA, PREVENTIVI.COD, IMPONIBILE, SCONTOU, "
            "IVA, TOTALE, PREVENTIVI.NOME, CONF FROM CLIENTI, PREVENTIVI WHERE "
            "IDCL=CLIENTI.ID");
        const double s = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(s);
        g_query.push_back(s);
        // Keeps the compiler from treating the row count as unused and discarding work done for
        // it.
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_QueryNuda)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::Run(
        argc, argv,
        [] { g_db = bench::MakeDatabase(bench::ScratchDir().path() + QStringLiteral("/preventivi"), Fill); },
        [] {
            std::printf("\nestimate archive, 10,000 estimates, 150,000 lines: window %.0f ms for %d rows "
                        "(goal < 1000 "
                        "ms), bare query %.0f ms\n",
                        bench::Median(g_window) * 1000, g_rows, bench::Median(g_query) * 1000);
        });
}
