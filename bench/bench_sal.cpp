// The progress statement of a site with 2,000 progress rows of 50 services and 200 estimate
// article lines, 30 advances and 10 invoices. Measures the deferred load: both reads, the sums,
// the site's costs, the profit, the sort by the display order and the first row's panel shown.
// Goal: under 300 ms.
#include "QS_Func/QS_ListCtrl.h"
#include "app/MainApp.h"
#include "platform/shell/ProgramFolder.h"
#include "sites/DlgSAL.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRighe = 2000;
constexpr int kServizi = 50;
constexpr int kLineePreventivo = 200;

void Exec(sqlite3* h, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err ? err : "?");
        sqlite3_free(err);
        std::exit(1);
    }
}

void Fill(sqlite3* h)
{
    QRandomGenerator rnd(7);
    Exec(h, QStringLiteral("BEGIN"));
    Exec(h, QStringLiteral("INSERT INTO CLIENTI (NOME, EMAIL) VALUES ('Cliente', 'c@example.it')"));
    // Site 1 is the shipped warehouse.
    Exec(h, QStringLiteral("INSERT INTO CANTIERI (ID, NOME, IDCL, SCONTOU) VALUES (2, 'Cantiere', 1, 10)"));
    for (int i = 1; i <= kServizi; ++i)
        Exec(h, QStringLiteral("INSERT INTO SERVIZI (COD, NOME, PREZZO) VALUES ('S%1', 'Servizio %1', 30)").arg(i));
    for (int i = 1; i <= 20; ++i)
        Exec(h, QStringLiteral("INSERT INTO ARTICOLI (COD, NOME, PREZZOACQ) VALUES ('A%1', 'Articolo %1', 5)").arg(i));
    Exec(h, QStringLiteral("INSERT INTO PREVENTIVI (IDCL, DATA, IDCANT, CONF) VALUES (1, '2024-01-10', 2, 1)"));
    for (int i = 0; i < kRighe; ++i)
        Exec(h, QStringLiteral("INSERT INTO SAL (IDSER, IDCANTIERE, DATA, DESCRIZIONE, QUANTITA, PREZZO, SCONTO, "
                               "SAL, COSTO, ORDINAM, NOTE) VALUES (%1, 2, '2024-02-01', 'Lavoro %2', %3, 30, 5, %4, "
                               "12, %5, 'nota')")
                    .arg(1 + int(rnd.bounded(kServizi)))
                    .arg(i)
                    .arg(1 + int(rnd.bounded(20)))
                    .arg(int(rnd.bounded(101)))
                    .arg(int(rnd.bounded(3000))));
    for (int i = 0; i < kLineePreventivo; ++i)
        Exec(h, QStringLiteral("INSERT INTO PREVENTIVIEL (IDART, IDPREV, QUANTITA, PREZZO, SCONTO, TIPO, IDCANT, "
                               "NOME) VALUES (%1, 1, 3, 8, 0, 1, 2, 'Articolo')")
                    .arg(1 + int(rnd.bounded(20))));
    for (int i = 0; i < 30; ++i)
        Exec(h, QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, NOMEAC, DATA, IMPORTO, TIPO) VALUES (2, 'Acconto', "
                               "'2024-03-01', 500, 1)"));
    for (int i = 0; i < 10; ++i)
        Exec(h, QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, IDCANT) VALUES (1, "
                               "'2024-03-05', '%1/2024', 1000, 220, 2)")
                    .arg(i + 1));
    Exec(h, QStringLiteral("COMMIT"));
    Exec(h, QStringLiteral("ANALYZE"));
}

QTemporaryDir* g_dir = nullptr;

void Prepare()
{
    g_dir = new QTemporaryDir;
    QDir(g_dir->path()).mkpath(QStringLiteral("config"));
    QDir(g_dir->path()).mkpath(QStringLiteral("Imm/Cantieri"));
    const QString db = g_dir->path() + QStringLiteral("/config/ZelmorQuadrella.dat");
    QFile::copy(QStringLiteral(ZELMOR_BUILD_DIR "/program/config/ZelmorQuadrella.dat"), db);
    QFile(db).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    shell::setProgramFolderForTests(g_dir->path() + QLatin1Char('/'));
    theApp.m_pDB = new CDaoDatabase;
    theApp.m_pDB->Open(db);
    Fill(theApp.m_pDB->handle());
}

void BM_SALCaricamento(benchmark::State& state)
{
    {
        DlgSAL dlg;
        dlg.m_strIDCantiere = QStringLiteral("2");
        dlg.InitDialog();
        dlg.FireTimer(1);
    }
    for (auto _ : state) {
        DlgSAL dlg;
        dlg.m_strIDCantiere = QStringLiteral("2");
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
        if (dlg.ListaSAL()->GetItemCount() != kRighe + kLineePreventivo) state.SkipWithError("rows missing");
        dlg.hide();
    }
    state.counters["righe"] = kRighe + kLineePreventivo;
}
BENCHMARK(BM_SALCaricamento)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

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
