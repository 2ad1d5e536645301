// The payments archive's fill, timed from the first timer's firing to the list shown: 10,000
// payments (advances on 500 sites of 200 clients and payments of 3,000 sales invoices), listed
// without a filter and with the kind "Pagamenti da Clienti" and one client. Goal: under 1 s.
#include "BenchSupport.h"
#include "QS_Func/QS_ListCtrl.h"
#include "credit_payments/DlgArchivioPagamenti.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

// Fills a scratch database with payments once, then opens the payments dialog on it, five times
// without a filter and five with preset ones. Each pass appends its time in seconds to a global
// vector and overwrites a global row count, and the closing lambda prints medians from them. The
// database must be in place before a dialog is built, which is the job of the setup lambda handed
// to bench::Run.
constexpr int kClients = 200, kSites = 500, kInvoices = 3000, kPayments = 10000;

void Fill(sqlite3* h)
{
    // The fixed seed repeats the same data on every run. An added, dropped or moved draw shifts
    // all the values after it, so timings from before and after such an edit describe different
    // data.
    QRandomGenerator rnd(24);
    bench::Filler f(h);
    // Without one transaction around the inserts SQLite would commit each row separately, which is
    // far slower.
    f.Exec("BEGIN");
    bench::InsertClients(f, "INSERT INTO CLIENTI (NOME) VALUES (?)", kClients);
    f.Prepare("INSERT INTO CANTIERI (NOME, IDCL) VALUES (?, ?)");
    for (int i = 0; i < kSites; ++i) {
        f.BindText(1, QStringLiteral("Cantiere %1").arg(i, 4, 10, QLatin1Char('0')));
        // bounded(200) yields 0 to 199; adding 1 gives 1 to 200, matching row ids that count from
        // 1.
        sqlite3_bind_int(f.st, 2, int(rnd.bounded(kClients)) + 1);
        f.Step();
    }
    f.Prepare("INSERT INTO FATTUREV (IDCL, IDCANT, COD, DATA, TOTALE) VALUES (?, ?, ?, '2024-03-01', 1000)");
    for (int i = 0; i < kInvoices; ++i) {
        sqlite3_bind_int(f.st, 1, int(rnd.bounded(kClients)) + 1);
        sqlite3_bind_int(f.st, 2, int(rnd.bounded(kSites)) + 1);
        f.BindText(3, QString::number(i + 1));
        f.Step();
    }
    f.Prepare("INSERT INTO PAGAMENTI (IDCOL, NOMEAC, DATA, IMPORTO, RIF, TIPO, IDFATT) "
              "VALUES (?, 'Pagamento ricevuto', '2024-04-01', ?, 'Contanti', ?, 0)");
    for (int i = 0; i < kPayments; ++i) {
        // Even i gives 1 and odd i gives 2, so 5,000 payments of each kind. The kind decides what
        // IDCOL points to: a site for 1, a sales invoice for 2.
        const int tipo = i % 2 + 1;
        sqlite3_bind_int(f.st, 1, tipo == 1 ? int(rnd.bounded(kSites)) + 1 : int(rnd.bounded(kInvoices)) + 1);
        sqlite3_bind_double(f.st, 2, rnd.bounded(5000) / 10.0);
        sqlite3_bind_int(f.st, 3, tipo);
        f.Step();
    }
    f.Exec("COMMIT");
    f.Exec("ANALYZE");
}

std::vector<double> g_tutti, g_cliente;
int g_righeTutti = 0, g_righeCliente = 0;

void BM_ArchivioPagamenti(benchmark::State& state)
{
    for (auto _ : state) {
        DlgArchivioPagamenti dlg;
        const double s = bench::TimeShownFill(dlg, 1, bench::Hold::Timer);
        state.SetIterationTime(s);
        g_tutti.push_back(s);
        g_righeTutti = dlg.Lista()->GetItemCount();
    }
}
BENCHMARK(BM_ArchivioPagamenti)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ArchivioPagamentiCliente(benchmark::State& state)
{
    for (auto _ : state) {
        DlgArchivioPagamenti dlg;
        // Id and name must denote the same client, and the filters must be set before the timed
        // fill starts.
        dlg.m_strIDCliente = QStringLiteral("7");
        dlg.m_strCliente = QStringLiteral("CLIENTE 0006");
        dlg.m_strFiltroTipo = QStringLiteral("1");
        dlg.m_bPreset = 1;
        const double s = bench::TimeShownFill(dlg, 1, bench::Hold::Timer);
        state.SetIterationTime(s);
        g_cliente.push_back(s);
        g_righeCliente = dlg.Lista()->GetItemCount();
    }
}
BENCHMARK(BM_ArchivioPagamentiCliente)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::Run(
        argc, argv,
        [] {
            bench::UseDatabase(
                bench::MakeDatabase(bench::ScratchDir().path() + QStringLiteral("/pagamenti"), Fill));
        },
        [] {
            std::printf(
                "\npayments archive, 10,000 payments: all listed %.0f ms (%d rows), one client's %.0f ms (%d "
                "rows); goal < 1000 ms\n",
                bench::Median(g_tutti) * 1000, g_righeTutti, bench::Median(g_cliente) * 1000, g_righeCliente);
        });
}
