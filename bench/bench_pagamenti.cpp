// The payments archive's fill, timed from the first timer's firing to the list shown: 10,000
// payments (advances on 500 sites of 200 clients and payments of 3,000 sales invoices), listed
// without a filter and with the kind "Pagamenti da Clienti" and one client. Goal: under 1 s.
#include "QS_Func/QS_ListCtrl.h"
#include "app/MainApp.h"
#include "credit_payments/DlgArchivioPagamenti.h"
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

constexpr int kClients = 200, kSites = 500, kInvoices = 3000, kPayments = 10000;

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
    QRandomGenerator rnd(24);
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
    prepare("INSERT INTO CLIENTI (NOME) VALUES (?)");
    for (int i = 0; i < kClients; ++i) {
        const QByteArray nome = QStringLiteral("CLIENTE %1").arg(i, 4, 10, QLatin1Char('0')).toUtf8();
        sqlite3_bind_text(st, 1, nome.constData(), -1, SQLITE_TRANSIENT);
        step();
    }
    prepare("INSERT INTO CANTIERI (NOME, IDCL) VALUES (?, ?)");
    for (int i = 0; i < kSites; ++i) {
        const QByteArray nome = QStringLiteral("Cantiere %1").arg(i, 4, 10, QLatin1Char('0')).toUtf8();
        sqlite3_bind_text(st, 1, nome.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, int(rnd.bounded(kClients)) + 1);
        step();
    }
    prepare("INSERT INTO FATTUREV (IDCL, IDCANT, COD, DATA, TOTALE) VALUES (?, ?, ?, '2024-03-01', 1000)");
    for (int i = 0; i < kInvoices; ++i) {
        sqlite3_bind_int(st, 1, int(rnd.bounded(kClients)) + 1);
        sqlite3_bind_int(st, 2, int(rnd.bounded(kSites)) + 1);
        const QByteArray cod = QString::number(i + 1).toUtf8();
        sqlite3_bind_text(st, 3, cod.constData(), -1, SQLITE_TRANSIENT);
        step();
    }
    prepare("INSERT INTO PAGAMENTI (IDCOL, NOMEAC, DATA, IMPORTO, RIF, TIPO, IDFATT) "
            "VALUES (?, 'Pagamento ricevuto', '2024-04-01', ?, 'Contanti', ?, 0)");
    for (int i = 0; i < kPayments; ++i) {
        const int tipo = i % 2 + 1;
        sqlite3_bind_int(st, 1, tipo == 1 ? int(rnd.bounded(kSites)) + 1 : int(rnd.bounded(kInvoices)) + 1);
        sqlite3_bind_double(st, 2, rnd.bounded(5000) / 10.0);
        sqlite3_bind_int(st, 3, tipo);
        step();
    }
    sqlite3_finalize(st);
    Exec(h, "COMMIT");
    Exec(h, "ANALYZE");
}

QTemporaryDir* g_dir = nullptr;

QString MakeFolder()
{
    const QString folder = g_dir->path() + QStringLiteral("/pagamenti");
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

double TimeFill(DlgArchivioPagamenti& dlg)
{
    dlg.InitDialog();
    dlg.KillTimer(1);
    dlg.resize(1280, 800);
    dlg.show();
    QApplication::processEvents();
    dlg.SetTimer(1, 3600 * 1000);
    QElapsedTimer t;
    t.start();
    if (!dlg.FireTimer(1)) return -1;
    dlg.repaint();
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e9;
}

std::vector<double> g_tutti, g_cliente;
int g_righeTutti = 0, g_righeCliente = 0;

double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_ArchivioPagamenti(benchmark::State& state)
{
    for (auto _ : state) {
        DlgArchivioPagamenti dlg;
        const double s = TimeFill(dlg);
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
        dlg.m_strIDCliente = QStringLiteral("7");
        dlg.m_strCliente = QStringLiteral("CLIENTE 0006");
        dlg.m_strFiltroTipo = QStringLiteral("1");
        dlg.m_bPreset = 1;
        const double s = TimeFill(dlg);
        state.SetIterationTime(s);
        g_cliente.push_back(s);
        g_righeCliente = dlg.Lista()->GetItemCount();
    }
}
BENCHMARK(BM_ArchivioPagamentiCliente)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_dir = new QTemporaryDir;
    const QString db = MakeFolder();
    shell::setProgramFolderForTests(QFileInfo(db).absolutePath() + QStringLiteral("/../"));
    theApp.m_pDB = new CDaoDatabase;
    theApp.m_pDB->Open(db);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\npayments archive, 10,000 payments: all listed %.0f ms (%d rows), one client's %.0f ms (%d rows); "
                "goal < 1000 ms\n",
                Median(g_tutti) * 1000, g_righeTutti, Median(g_cliente) * 1000, g_righeCliente);
    delete theApp.m_pDB;
    theApp.m_pDB = nullptr;
    delete g_dir;
    return 0;
}
