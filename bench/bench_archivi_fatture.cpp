// The two invoice archives filled from 10,000 sales invoices with 150,000 lines and 10,000
// payments, and 10,000 commission invoices: from the first tick (sales) or the opening
// (commission) to the list shown. Goal: under 1 s each. Beside them, the floor: the same sales
// list from one joined statement (client and site names, payment sums, totals).
#include "BenchSupport.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/MainApp.h"
#include "sales_invoices/DlgArchivioFattureVen.h"
#include "sales_invoices/DlgArchivioFattureVenProv.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kFatture = 10000;
constexpr int kRighePerFattura = 15;
constexpr int kClienti = 500;
constexpr int kCantieri = 1000;

// One prepared statement run for every i of [1, n] with i bound to each of its parameters.
void Riempi(sqlite3* h, const char* sql, int n)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        return;
    }
    for (int i = 1; i <= n; ++i) {
        for (int p = 1; p <= sqlite3_bind_parameter_count(st); ++p)
            sqlite3_bind_int(st, p, i);
        if (sqlite3_step(st) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

void Fill(sqlite3* h)
{
    bench::Filler f(h, bench::OnError::Continue);
    f.Exec("BEGIN");
    Riempi(h, "INSERT INTO CLIENTI (NOME) VALUES ('Cliente ' || ?)", kClienti);
    Riempi(h, "INSERT INTO CANTIERI (NOME, IDCL) VALUES ('Cantiere ' || ?, 1 + ? % 500)", kCantieri);
    Riempi(h, "INSERT INTO ARTICOLI (COD, NOME, IVA) VALUES ('A' || ?, 'Articolo ' || ?, 22)", 200);
    for (const char* tabella : {"FATTUREV", "FATTUREVP"}) {
        const QByteArray sql =
            QByteArray("INSERT INTO ") + tabella +
            " (IDCL, IDCANT, DATA, COD, IMPONIBILE, IVA, TOTALE, NOTE) VALUES (1 + ? % 500, "
            "2 + ? % 999, date('2020-01-01', '+' || (? % 1800) || ' days'), ? || '/2024', 100, 22, "
            "122, 'nota')";
        Riempi(h, sql.constData(), kFatture);
    }
    Riempi(h,
           "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, QUANTITA, PREZZO, IDCANT) VALUES (1 + ? % "
           "10000, "
           "1 + ? % 200, 1, 'Articolo ' || (1 + ? % 200), 1, 10, 0)",
           kFatture * kRighePerFattura);
    Riempi(h,
           "INSERT INTO FATTUREVPEL (IDFATTV, IDARTSER, TIPO, QUANTITA, PREZZO) VALUES (1 + ? % 10000, 1, 1, "
           "1, 10)",
           kFatture * 3);
    // Half the invoices paid in full, a quarter in part; the advances of the sites beside them.
    Riempi(h, "INSERT INTO PAGAMENTI (IDCOL, TIPO, IMPORTO, DATA) VALUES (? * 2, 2, 122, '2024-03-01')",
           kFatture / 2);
    Riempi(h, "INSERT INTO PAGAMENTI (IDCOL, TIPO, IMPORTO, DATA) VALUES (? * 4 - 1, 2, 50, '2024-03-01')",
           kFatture / 4);
    Riempi(h, "INSERT INTO PAGAMENTI (IDCOL, TIPO, IMPORTO, DATA) VALUES (2 + ? % 999, 1, 500, '2024-03-01')",
           kFatture / 4);
    f.Exec("UPDATE ULTIMO SET FIL_FV1 = '', FIL_FV2 = '', FIL_FV3 = '', FIL_FV4 = '0', FIL_FV5 = '0', "
           "FIL_FV8 = '' WHERE ID = 1");
    f.Exec("COMMIT");
    f.Exec("ANALYZE");
}

void Prepare()
{
    bench::UseDatabase(bench::CopyTemplateDatabase(bench::ScratchDir().path()));
    Fill(theApp.m_pDB->handle());
}

void BM_ArchivioFattureVen(benchmark::State& state)
{
    for (auto _ : state) {
        DlgArchivioFattureVen dlg;
        state.SetIterationTime(bench::TimeTimer(dlg, DlgArchivioFattureVen::TimerPrimo));
        if (dlg.Lista()->GetItemCount() != kFatture) state.SkipWithError("rows missing");
    }
    state.counters["righe"] = kFatture;
}
BENCHMARK(BM_ArchivioFattureVen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3);

void BM_ArchivioFattureVenProv(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        DlgArchivioFattureVenProv dlg;
        dlg.InitDialog();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        if (dlg.Lista()->GetItemCount() != kFatture) state.SkipWithError("rows missing");
    }
    state.counters["righe"] = kFatture;
}
BENCHMARK(BM_ArchivioFattureVenProv)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3);

// The article filter narrowed from "Articolo 1" to "Articolo 17": the listed rows pruned.
void BM_ArchivioFattureVenSfoltisci(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        DlgArchivioFattureVen dlg;
        dlg.m_strFiltroArticolo = QStringLiteral("Articolo 1");
        dlg.InitDialog();
        dlg.FireTimer(DlgArchivioFattureVen::TimerPrimo);
        dlg.m_strFiltroArticolo = QStringLiteral("Articolo 17");
        state.ResumeTiming();
        dlg.FiltraArticolo();
    }
}
BENCHMARK(BM_ArchivioFattureVenSfoltisci)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// The floor: the sales list with its names, payment sums and totals from one statement.
void BM_ListaUnaQuery(benchmark::State& state)
{
    sqlite3* h = theApp.m_pDB->handle();
    for (auto _ : state) {
        const int n =
            bench::ReadAllRows(h, "SELECT F.ID, C.NOME, S.NOME, F.DATA, F.COD, F.IMPONIBILE, F.SCONTOU, "
                                  "F.IVA, F.TOTALE, F.NOTE, F.IDCL, F.IDCANT, F.DATASC, F.DATAPG, "
                                  "(SELECT Sum(P.IMPORTO) FROM PAGAMENTI P WHERE P.TIPO = 2 AND "
                                  "P.IDCOL = F.ID) "
                                  "FROM FATTUREV F LEFT JOIN CLIENTI C ON C.ID = F.IDCL "
                                  "LEFT JOIN CANTIERI S ON S.ID = F.IDCANT");
        if (n != kFatture) state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_ListaUnaQuery)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::Run(argc, argv, Prepare);
}
