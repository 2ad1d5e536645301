// The site archive's fill, timed from the first timer's firing to the list shown: 2,000 sites
// with 150,000 document rows behind the six amount columns (progress rows, confirmed estimate
// lines, sales invoices, advances and invoice payments). In the same run the same sums come
// from one prepared grouped statement (the cells checked equal to the window's). Goals: under
// 1 s, and within twice the prepared statement.
#include "BenchSupport.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "sites/DlgArchivioCantieri.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

// The 150,000 document rows are 60,000 progress rows, 30,000 estimate lines, 20,000 invoices,
// 20,000 advances and 20,000 invoice payments. The 4,000 estimate headers are not in that count,
// so the texts printed by main need changing when one of the five row counts does.
constexpr int kSites = 2000, kClients = 500, kSal = 60000, kEstimates = 4000, kEstimateLines = 30000,
              kInvoices = 20000, kAdvances = 20000, kInvoicePayments = 20000;

// The generator has a fixed seed and is drawn from in a fixed order, so runs get the same rows. An
// added or moved draw changes the values after it. Rows refer to each other by computed ids, which
// relies on the inserts numbering each table from 1.
void Fill(sqlite3* h)
{
    QRandomGenerator rnd(11);
    bench::Filler f(h);
    // SQLite stops enforcing CHECK constraints on this connection, so the rows below, which set
    // just the columns the sums need, are not refused by one.
    f.Exec("PRAGMA ignore_check_constraints = ON");
    f.Exec("BEGIN");
    auto site = [&] { return int(rnd.bounded(kSites)) + 1; };
    bench::InsertClients(f, "INSERT INTO CLIENTI (NOME, PIVA, CITTA) VALUES (?, '0', 'Milano')", kClients);
    f.Prepare("INSERT INTO CANTIERI (NOME, IDCL, INDIRIZZO, CITTA, CAP, SCONTOU, DATAA) "
              "VALUES (?, ?, 'Via Po 2', 'Torino', '10100', ?, '2024-01-10')");
    for (int i = 0; i < kSites; ++i) {
        f.BindText(1, QStringLiteral("Cantiere %1").arg(i, 4, 10, QLatin1Char('0')));
        sqlite3_bind_int(f.st, 2, int(rnd.bounded(kClients)) + 1);
        sqlite3_bind_double(f.st, 3, rnd.bounded(50));
        f.Step();
    }
    f.Prepare("INSERT INTO SAL (IDCANTIERE, PREZZO, QUANTITA, SCONTO, SAL) VALUES (?, ?, ?, ?, ?)");
    for (int i = 0; i < kSal; ++i) {
        sqlite3_bind_int(f.st, 1, site());
        sqlite3_bind_double(f.st, 2, rnd.bounded(500));
        sqlite3_bind_double(f.st, 3, rnd.bounded(20) + 1);
        sqlite3_bind_double(f.st, 4, rnd.bounded(20));
        sqlite3_bind_double(f.st, 5, rnd.bounded(101));
        f.Step();
    }
    f.Prepare(
        "INSERT INTO PREVENTIVI (IDCL, IDCANT, COD, DATA, CONF) VALUES (1, ?, '0001', '2024-01-05', ?)");
    // Estimate i gets id i + 1, so even ids are confirmed. Each site receives two estimates: site
    // 2 gets ids 2 and 2002, both confirmed, while site 1 gets 1 and 2001, both unconfirmed. Sites
    // with an odd id therefore have no confirmed amount.
    for (int i = 0; i < kEstimates; ++i) {
        sqlite3_bind_int(f.st, 1, i % kSites + 1);
        sqlite3_bind_int(f.st, 2, i % 2);
        f.Step();
    }
    f.Prepare("INSERT INTO PREVENTIVIEL (IDPREV, IDCANT, TIPO, IMPONIBILE) VALUES (?, ?, ?, ?)");
    for (int i = 0; i < kEstimateLines; ++i) {
        const int prev = int(rnd.bounded(kEstimates)) + 1;
        sqlite3_bind_int(f.st, 1, prev);
        // Lines of a confirmed estimate carry its site, the others 0. The formula repeats the one
        // of the estimates: for estimate 2002, 2001 % 2000 + 1 gives site 2. Changing one without
        // the other would make lines and estimates disagree on the site.
        sqlite3_bind_int(f.st, 2, prev % 2 == 0 ? (prev - 1) % kSites + 1 : 0);
        sqlite3_bind_int(f.st, 3, i % 2 + 1);
        sqlite3_bind_double(f.st, 4, rnd.bounded(3000));
        f.Step();
    }
    f.Prepare("INSERT INTO FATTUREV (IDCL, IDCANT, COD, DATA, IMPONIBILE, IVA, TOTALE) "
              "VALUES (1, ?, '0001', '2024-02-01', ?, ?, ?)");
    for (int i = 0; i < kInvoices; ++i) {
        const double imp = rnd.bounded(10000) / 10.0;
        sqlite3_bind_int(f.st, 1, site());
        sqlite3_bind_double(f.st, 2, imp);
        sqlite3_bind_double(f.st, 3, imp * 0.22);
        sqlite3_bind_double(f.st, 4, imp * 1.22);
        f.Step();
    }
    f.Prepare("INSERT INTO PAGAMENTI (IDCOL, DATA, IMPORTO, TIPO) VALUES (?, '2024-04-01', ?, ?)");
    for (int i = 0; i < kAdvances + kInvoicePayments; ++i) {
        // IDCOL changes meaning with the type: a site id in the first 20,000 rows (type 1,
        // advances), an invoice id in the rest (type 2, payments). The sums must filter on TIPO
        // before joining, or the two id ranges would mix.
        const int tipo = i < kAdvances ? 1 : 2;
        sqlite3_bind_int(f.st, 1, tipo == 1 ? site() : int(rnd.bounded(kInvoices)) + 1);
        sqlite3_bind_double(f.st, 2, rnd.bounded(5000) / 10.0);
        sqlite3_bind_int(f.st, 3, tipo);
        f.Step();
    }
    f.Exec("UPDATE ULTIMO SET FIL_CAN1 = '', FIL_CAN2 = '', FIL_CAN3 = '', FIL_CAN4 = '0', FIL_CAN5 = '0', "
           "FIL_CAN8 = 0, FIL_CAN9 = 1 WHERE ID = 1");
    f.Exec("COMMIT");
    // Statistics are gathered once the rows are in, so SQLite plans the queries with the real
    // table sizes.
    f.Exec("ANALYZE");
}

// Every site's figures in one statement.
const char* const kSommeSql =
    "SELECT C.ID, S.SALDO, S.IMPORTO, D.DARE, C.SCONTOU, A.ACCONTI, F.TOTALE, F.IMPONIBILE, P.PAGATI "
    "FROM CANTIERI C "
    "LEFT JOIN (SELECT IDCANTIERE, "
    "Sum(((((PREZZO*QUANTITA)*SAL)/100.0)-(((((PREZZO*QUANTITA)*SAL)/100.0)*SCONTO)"
    "/100.0))) AS SALDO, Sum((PREZZO*QUANTITA)-(((PREZZO*QUANTITA)*SCONTO)/100.0)) AS IMPORTO FROM SAL GROUP "
    "BY "
    "IDCANTIERE) S ON S.IDCANTIERE = C.ID "
    "LEFT JOIN (SELECT PREVENTIVI.IDCANT AS IDCANT, Sum(PREVENTIVIEL.IMPONIBILE) AS DARE FROM PREVENTIVI "
    "INNER JOIN "
    "PREVENTIVIEL ON PREVENTIVI.ID = PREVENTIVIEL.IDPREV WHERE PREVENTIVI.CONF <> 0 AND PREVENTIVIEL.TIPO = "
    "1 "
    "GROUP BY PREVENTIVI.IDCANT) D ON D.IDCANT = C.ID "
    "LEFT JOIN (SELECT IDCOL, Sum(IMPORTO) AS ACCONTI FROM PAGAMENTI WHERE TIPO = 1 GROUP BY IDCOL) A "
    "ON A.IDCOL = C.ID "
    "LEFT JOIN (SELECT IDCANT, Sum(TOTALE) AS TOTALE, Sum(IMPONIBILE) AS IMPONIBILE FROM FATTUREV GROUP BY "
    "IDCANT) F "
    "ON F.IDCANT = C.ID "
    "LEFT JOIN (SELECT FATTUREV.IDCANT AS IDCANT, Sum(PAGAMENTI.IMPORTO) AS PAGATI FROM FATTUREV INNER JOIN "
    "PAGAMENTI ON FATTUREV.ID = PAGAMENTI.IDCOL WHERE PAGAMENTI.TIPO = 2 GROUP BY FATTUREV.IDCANT) P "
    "ON P.IDCANT = C.ID ORDER BY C.ID";

// Per site: works done, works at completion, to collect in all, on works, on invoices.
std::map<QString, QStringList> g_somme;

// Runs the grouped statement and derives the five figures per site, leaving them in g_somme for
// the comparison with the window. The time covers preparing, stepping, formatting and finalizing,
// but not the handover of the map. Each table is grouped by site before its join, so several rows
// in one table do not multiply the sums of another.
double Somme()
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(theApp.m_pDB->handle(), kSommeSql, -1, &st, nullptr);
    std::map<QString, QStringList> out;
    // A site without rows in a group has NULL there from the LEFT JOIN, and SQLite reads NULL as
    // 0.0, so the formulas below need no special case.
    auto d = [&](int c) { return sqlite3_column_double(st, c); };
    while (sqlite3_step(st) == SQLITE_ROW) {
        // The amount goes through its money text and back, so the figures derived from it start
        // from the amount as shown and not from the unrounded sum.
        const double fatto = StrToDouble(FormatMoney(d(1) + d(3) - d(4)));
        const double totale = d(2) + d(3) - d(4);
        const double F = StrToDouble(FormatMoney(d(6) - d(8)));
        const double R = fatto - d(5);
        const double I = d(7);
        // What is left to collect on works is the work done less advances, less what was already
        // invoiced, and never below zero. With 1,000 done and 200 of advances R is 800: 500
        // invoiced leaves 300, 900 invoiced leaves 0.
        const double C = I >= R ? 0 : R - I;
        out[QString::number(sqlite3_column_int64(st, 0))] = {
            FormatMoney(fatto), FormatMoney(totale), FormatMoney(C + F), FormatMoney(C), FormatMoney(F)};
    }
    sqlite3_finalize(st);
    const double s = double(t.nsecsElapsed()) / 1e9;
    g_somme = std::move(out);
    return s;
}

std::vector<double> g_window, g_somma;
QString g_db;
// Stays at -1 until the window's rows have been compared, so a printed -1 means no comparison took
// place, and 0 that the rows agreed.
int g_diversi = -1;

// Each iteration opens a new dialog, so none is timed on a list already filled. A negative time
// means the fill escaped the clock, and the run ends without recording a sample.
void BM_ArchivioCantieri(benchmark::State& state)
{
    bench::UseDatabase(g_db);
    for (auto _ : state) {
        DlgArchivioCantieri dlg;
        const double s = bench::TimeShownFill(dlg, 1, bench::Hold::Timer);
        if (s < 0) {
            state.SkipWithError("the fill started before the clock");
            return;
        }
        state.SetIterationTime(s);
        g_window.push_back(s);
        // The cells are compared once, after the time has been taken, so the check adds nothing to
        // the measure.
        if (g_diversi < 0 && !g_somme.empty()) {
            g_diversi = 0;
            const QS_ListCtrl* l = dlg.Lista();
            for (int r = 0; r < l->GetItemCount(); ++r) {
                // The list must follow the order in which Somme stores its five texts. A site
                // missing from g_somme yields an empty list here and counts as a row that differs.
                const QStringList atteso = g_somme[l->GetItemText(r, DlgArchivioCantieri::ColId)];
                const QStringList cells{l->GetItemText(r, 13), l->GetItemText(r, 14), l->GetItemText(r, 15),
                                        l->GetItemText(r, 17), l->GetItemText(r, 18)};
                // Each differing row is counted, but just the first is printed: three such rows
                // give one line and a count of 3.
                if (cells != atteso && ++g_diversi == 1)
                    std::printf("first row that differs, site %s: window %s, statement %s\n",
                                qPrintable(l->GetItemText(r, 0)), qPrintable(cells.join(QLatin1Char(' '))),
                                qPrintable(atteso.join(QLatin1Char(' '))));
            }
        }
    }
}
BENCHMARK(BM_ArchivioCantieri)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SommePreparate(benchmark::State& state)
{
    bench::UseDatabase(g_db);
    for (auto _ : state) {
        const double s = Somme();
        state.SetIterationTime(s);
        g_somma.push_back(s);
    }
}
BENCHMARK(BM_SommePreparate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::Run(
        argc, argv,
        [] {
            g_db = bench::MakeDatabase(bench::ScratchDir().path() + QStringLiteral("/siti"), Fill);
            bench::UseDatabase(g_db);
            // Fills g_somme before the benchmarks start, since the window's benchmark is
            // registered first and would otherwise skip the comparison. This run's time is
            // discarded.
            Somme();
        },
        [] {
            const double w = bench::Median(g_window), s = bench::Median(g_somma);
            std::printf(
                "\nsite archive, 2,000 sites, 150,000 document rows: window %.0f ms (goal < 1000 ms), "
                "one prepared statement %.0f ms, ratio %.2fx (goal <= 2x); rows whose figures differ: %d\n",
                w * 1000, s * 1000, bench::Ratio(w, s), g_diversi);
        });
}
