// The client archive's fill: 10,000 clients with 150,000 document rows behind the balance
// columns (sites, invoices, credit notes, payments, progress rows, estimates). Measures the
// first timer's work: query, balances, rows, footer, sort, shown. Goal: under one second.
#include "QS_Func/QS_ListCtrl.h"
#include "app/MainApp.h"
#include "clients_suppliers/DlgArchivioClienti.h"
#include "platform/shell/ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kClients = 10000;
constexpr int kSites = 10000;
constexpr int kInvoices = 50000;
constexpr int kCreditNotes = 15000;
constexpr int kPayments = 45000;
constexpr int kSal = 20000;
constexpr int kEstimates = 5000;
constexpr int kEstimateLines = 5000; // 150,000 document rows in all

void Exec(sqlite3* h, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err ? err : "?");
        sqlite3_free(err);
    }
}

void Fill(sqlite3* h)
{
    QRandomGenerator rnd(7);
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
    auto client = [&] { return int(rnd.bounded(kClients)) + 1; };
    prepare("INSERT INTO CLIENTI (NOME, PIVA, CITTA, ADDRESS, CAP, TELEFONO, EMAIL, IDCAT) "
            "VALUES (?, ?, 'Milano', 'Via Roma 1', '20100', '02/1234567', 'a@b.it', ?)");
    for (int i = 0; i < kClients; ++i) {
        const QByteArray nome = QStringLiteral("CLIENTE %1 SRL").arg(i, 5, 10, QLatin1Char('0')).toUtf8();
        const QByteArray piva = QByteArray::number(10000000000LL + i);
        sqlite3_bind_text(st, 1, nome.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, piva.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, i % 3 + 1);
        step();
    }
    prepare("INSERT INTO CANTIERI (NOME, IDCL, SCONTOU, DATAA) VALUES ('Cantiere', ?, ?, '2024-01-10')");
    for (int i = 0; i < kSites; ++i) {
        sqlite3_bind_int(st, 1, client());
        sqlite3_bind_double(st, 2, rnd.bounded(100));
        step();
    }
    prepare("INSERT INTO FATTUREV (IDCL, COD, DATA, IMPONIBILE, IVA, TOTALE, IDCANT) "
            "VALUES (?, '0001', '2024-02-01', ?, ?, ?, ?)");
    for (int i = 0; i < kInvoices; ++i) {
        const double imp = rnd.bounded(10000) / 10.0;
        sqlite3_bind_int(st, 1, client());
        sqlite3_bind_double(st, 2, imp);
        sqlite3_bind_double(st, 3, imp * 0.22);
        sqlite3_bind_double(st, 4, imp * 1.22);
        sqlite3_bind_int(st, 5, rnd.bounded(3) == 0 ? 0 : int(rnd.bounded(kSites)) + 1);
        step();
    }
    prepare("INSERT INTO NOTEACCR (COD, DATA, TOTALE, IDFATT) VALUES ('0001', '2024-03-01', ?, ?)");
    for (int i = 0; i < kCreditNotes; ++i) {
        sqlite3_bind_double(st, 1, rnd.bounded(1000) / 10.0);
        sqlite3_bind_int(st, 2, int(rnd.bounded(kInvoices)) + 1);
        step();
    }
    prepare("INSERT INTO PAGAMENTI (IDCOL, DATA, IMPORTO, TIPO) VALUES (?, '2024-04-01', ?, ?)");
    for (int i = 0; i < kPayments; ++i) {
        const int tipo = i % 3 == 0 ? 1 : 2;
        sqlite3_bind_int(st, 1, int(rnd.bounded(tipo == 1 ? kSites : kInvoices)) + 1);
        sqlite3_bind_double(st, 2, rnd.bounded(5000) / 10.0);
        sqlite3_bind_int(st, 3, tipo);
        step();
    }
    prepare("INSERT INTO SAL (IDCANTIERE, PREZZO, QUANTITA, SCONTO, SAL) VALUES (?, ?, ?, ?, ?)");
    for (int i = 0; i < kSal; ++i) {
        sqlite3_bind_int(st, 1, int(rnd.bounded(kSites)) + 1);
        sqlite3_bind_double(st, 2, rnd.bounded(500));
        sqlite3_bind_double(st, 3, rnd.bounded(20) + 1);
        sqlite3_bind_double(st, 4, rnd.bounded(20));
        sqlite3_bind_double(st, 5, rnd.bounded(101));
        step();
    }
    prepare("INSERT INTO PREVENTIVI (IDCL, COD, DATA, CONF) VALUES (?, '0001', '2024-01-05', ?)");
    for (int i = 0; i < kEstimates; ++i) {
        sqlite3_bind_int(st, 1, client());
        sqlite3_bind_int(st, 2, i % 2);
        step();
    }
    prepare("INSERT INTO PREVENTIVIEL (IDPREV, TIPO, IMPONIBILE) VALUES (?, ?, ?)");
    for (int i = 0; i < kEstimateLines; ++i) {
        sqlite3_bind_int(st, 1, int(rnd.bounded(kEstimates)) + 1);
        sqlite3_bind_int(st, 2, i % 2 + 1);
        sqlite3_bind_double(st, 3, rnd.bounded(3000));
        step();
    }
    sqlite3_finalize(st);
    Exec(h, "UPDATE ULTIMO SET FIL_CL1 = '', FIL_CL2 = '', FIL_CL3 = '  *** NO FILTRO ***' WHERE ID = 1");
    Exec(h, "COMMIT");
    Exec(h, "ANALYZE");
}

QTemporaryDir* g_dir = nullptr;

void Prepare()
{
    g_dir = new QTemporaryDir;
    QDir(g_dir->path()).mkpath(QStringLiteral("config"));
    const QString db = g_dir->path() + QStringLiteral("/config/ZelmorQuadrella.dat");
    QFile::copy(QStringLiteral(ZELMOR_BUILD_DIR "/program/config/ZelmorQuadrella.dat"), db);
    QFile(db).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    shell::setProgramFolderForTests(g_dir->path() + QLatin1Char('/'));
    theApp.m_pDB = new CDaoDatabase;
    theApp.m_pDB->Open(db);
    Fill(theApp.m_pDB->handle());
}

void BM_ArchivioClientiPrimoRiempimento(benchmark::State& state)
{
    for (auto _ : state) {
        DlgArchivioClienti dlg;
        dlg.m_strTitolo = QStringLiteral("Archivio Clienti");
        dlg.InitDialog();
        dlg.resize(1280, 800);
        dlg.show();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        dlg.FireTimer(1);
        dlg.repaint();
        QApplication::processEvents();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        if (dlg.Lista()->GetItemCount() != kClients) state.SkipWithError("rows missing");
        dlg.hide();
    }
    state.counters["righe"] = kClients;
}
BENCHMARK(BM_ArchivioClientiPrimoRiempimento)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete theApp.m_pDB;
    theApp.m_pDB = nullptr;
    delete g_dir;
    return 0;
}
