// The estimate archive's fill, timed from the first timer's firing to the list sorted and shown:
// 10,000 estimates of 500 clients with 150,000 lines behind them. Beside it, the bare query
// (the same rows through one prepared statement, every column read). Goal: under 1 s.
#include "QS_Func/QS_ListCtrl.h"
#include "app/MainApp.h"
#include "estimates/DlgArchivioPreventivi.h"
#include "platform/shell/ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kClients = 500, kEstimates = 10000, kLines = 150000;

void Exec(sqlite3* h, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err ? err : "?");
        sqlite3_free(err);
        std::exit(1);
    }
}

void Fill(sqlite3* h)
{
    QRandomGenerator rnd(18);
    Exec(h, "BEGIN");
    sqlite3_stmt* st = nullptr;
    auto prepare = [&](const char* sql) {
        sqlite3_finalize(st);
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    };
    auto step = [&] {
        sqlite3_step(st);
        sqlite3_reset(st);
    };
    prepare("INSERT INTO CLIENTI (NOME, PIVA, CITTA) VALUES (?, '0', 'Milano')");
    for (int i = 0; i < kClients; ++i) {
        const QByteArray nome = QStringLiteral("CLIENTE %1").arg(i, 4, 10, QLatin1Char('0')).toUtf8();
        sqlite3_bind_text(st, 1, nome.constData(), -1, SQLITE_TRANSIENT);
        step();
    }
    prepare("INSERT INTO PREVENTIVI (IDCL, DATA, COD, IMPONIBILE, SCONTOU, IVA, TOTALE, CONF, NOME) "
            "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?)");
    for (int i = 0; i < kEstimates; ++i) {
        const double imp = rnd.bounded(100000) / 10.0;
        const QByteArray data = QDate(2020, 1, 1).addDays(int(rnd.bounded(1800))).toString(Qt::ISODate).toUtf8();
        const QByteArray cod = QStringLiteral("%1/P").arg(i + 1).toUtf8();
        const QByteArray nome = QStringLiteral("Lavori %1").arg(i % 97).toUtf8();
        sqlite3_bind_int(st, 1, int(rnd.bounded(kClients)) + 1);
        sqlite3_bind_text(st, 2, data.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, cod.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 4, imp);
        sqlite3_bind_double(st, 5, imp * 0.22);
        sqlite3_bind_double(st, 6, imp * 1.22);
        sqlite3_bind_int(st, 7, i % 3 == 0);
        sqlite3_bind_text(st, 8, nome.constData(), -1, SQLITE_TRANSIENT);
        step();
    }
    prepare("INSERT INTO PREVENTIVIEL (IDPREV, IDART, TIPO, QUANTITA, PREZZO, IVA, IMPONIBILE, NOME) "
            "VALUES (?, 1, ?, 1, ?, 22, ?, 'Riga')");
    for (int i = 0; i < kLines; ++i) {
        const double p = rnd.bounded(3000);
        sqlite3_bind_int(st, 1, int(rnd.bounded(kEstimates)) + 1);
        sqlite3_bind_int(st, 2, i % 2 + 1);
        sqlite3_bind_double(st, 3, p);
        sqlite3_bind_double(st, 4, p);
        step();
    }
    sqlite3_finalize(st);
    Exec(h, "UPDATE ULTIMO SET FIL_PR1 = '', FIL_PR2 = '', FIL_PR3 = '', FIL_PR4 = '0', FIL_PR5 = '0', "
            "FIL_PR6 = NULL, FIL_PR7 = NULL WHERE ID = 1");
    Exec(h, "COMMIT");
    Exec(h, "ANALYZE");
}

QTemporaryDir* g_dir = nullptr;

QString MakeFolder()
{
    const QString folder = g_dir->path() + QStringLiteral("/preventivi");
    QDir(folder).mkpath(QStringLiteral("config"));
    const QString db = folder + QStringLiteral("/config/ZelmorQuadrella.dat");
    QFile::copy(QStringLiteral(ZELMOR_BUILD_DIR "/program/config/ZelmorQuadrella.dat"), db);
    QFile(db).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    CDaoDatabase conn;
    conn.Open(db);
    Fill(conn.handle());
    conn.Close();
    return db;
}

void UseDatabase(const QString& db)
{
    delete theApp.m_pDB;
    shell::setProgramFolderForTests(QFileInfo(db).absolutePath() + QStringLiteral("/../"));
    theApp.m_pDB = new CDaoDatabase;
    theApp.m_pDB->Open(db);
}

std::vector<double> g_window, g_query;
QString g_db;
int g_rows = 0;

double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_ArchivioPreventivi(benchmark::State& state)
{
    UseDatabase(g_db);
    for (auto _ : state) {
        DlgArchivioPreventivi dlg;
        dlg.InitDialog();
        dlg.KillTimer(DlgArchivioPreventivi::kTimerPrimo);
        dlg.resize(1280, 800);
        dlg.show();
        QApplication::processEvents();
        dlg.SetTimer(DlgArchivioPreventivi::kTimerPrimo, 3600 * 1000);
        QElapsedTimer t;
        t.start();
        dlg.FireTimer(DlgArchivioPreventivi::kTimerPrimo);
        dlg.repaint();
        QApplication::processEvents();
        const double s = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(s);
        g_window.push_back(s);
        g_rows = dlg.Lista()->GetItemCount();
    }
}
BENCHMARK(BM_ArchivioPreventivi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The fill's rows as one prepared statement, every column read.
void BM_QueryNuda(benchmark::State& state)
{
    UseDatabase(g_db);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(theApp.m_pDB->handle(),
                           "SELECT PREVENTIVI.ID, CLIENTI.NOME, DATA, PREVENTIVI.COD, IMPONIBILE, SCONTOU, IVA, TOTALE, "
                           "PREVENTIVI.NOME, CONF FROM CLIENTI, PREVENTIVI WHERE IDCL=CLIENTI.ID",
                           -1, &st, nullptr);
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 10; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++n;
        }
        sqlite3_finalize(st);
        const double s = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(s);
        g_query.push_back(s);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_QueryNuda)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_dir = new QTemporaryDir;
    g_db = MakeFolder();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nestimate archive, 10,000 estimates, 150,000 lines: window %.0f ms for %d rows (goal < 1000 ms), "
                "bare query %.0f ms\n",
                Median(g_window) * 1000, g_rows, Median(g_query) * 1000);
    delete theApp.m_pDB;
    theApp.m_pDB = nullptr;
    delete g_dir;
    return 0;
}
