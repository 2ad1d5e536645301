// The article archive's first fill: 10,000 articles of 40 suppliers and 4 categories, each with
// its stock rows at 20 sites. Measures the first timer's work: query, 46 columns per row, sort,
// the first row's panel (prices, stock over all sites, photo) shown. Goal: under one second.
#include "QS_Func/QS_ListCtrl.h"
#include "app/MainApp.h"
#include "catalogue/DlgArchivioArticoli.h"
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

constexpr int kArticles = 10000;
constexpr int kSites = 20;
constexpr int kSuppliers = 40;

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
    QRandomGenerator rnd(11);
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
    prepare("INSERT INTO FORNITORI (NOME, PIVA, IDCAT, WEB) VALUES (?, '0', 1, 'https://www.fornitore.it/')");
    for (int i = 0; i < kSuppliers; ++i) {
        const QByteArray nome = QStringLiteral("FORNITORE %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        sqlite3_bind_text(st, 1, nome.constData(), -1, SQLITE_TRANSIENT);
        step();
    }
    prepare("INSERT INTO CANTIERI (NOME, IDCL, DATAA) VALUES ('Cantiere', 1, '2024-01-10')");
    for (int i = 0; i < kSites; ++i)
        step();
    const char* categorie[4] = {"Materiale elettrico", "Materiale idraulico", "Materiale edile",
                                "Riscaldamento e clima"};
    prepare("INSERT INTO ARTICOLI (COD, NOME, PREZZOACQ, IVA, PREZZO1, FORNITORE, PREZZO2, PREZZO3, BARCODE, "
            "MISURA, RICARICO, RICARING, RICARTRE, IDFOR, IDCAT, CATEGORIA, SCOACQ, NOTE, CODICEF, LINK, "
            "IDGRUPPO, NGRUPPO, VISIBILE) VALUES (?, ?, ?, 22, ?, ?, ?, ?, ?, 'PZ', 20, 25, 50, ?, ?, ?, 5, "
            "'Articolo di prova con una descrizione', ?, ?, 1, 'MERCE', 1)");
    for (int i = 0; i < kArticles; ++i) {
        const int f = int(rnd.bounded(kSuppliers));
        const int c = int(rnd.bounded(4));
        const double p = rnd.bounded(10000) / 100.0;
        const QByteArray cod = QStringLiteral("ART%1").arg(i, 5, 10, QLatin1Char('0')).toUtf8();
        const QByteArray nome = QStringLiteral("Articolo %1 lungo quanto basta").arg(i).toUtf8();
        const QByteArray forn = QStringLiteral("FORNITORE %1").arg(f, 2, 10, QLatin1Char('0')).toUtf8();
        const QByteArray bar = QByteArray::number(2000000000000LL + i);
        const QByteArray link = "https://www.fornitore.it/" + cod;
        sqlite3_bind_text(st, 1, cod.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, nome.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, p);
        sqlite3_bind_double(st, 4, p * 1.2);
        sqlite3_bind_text(st, 5, forn.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 6, p * 1.25);
        sqlite3_bind_double(st, 7, p * 1.5);
        sqlite3_bind_text(st, 8, bar.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 9, f + 1);
        sqlite3_bind_int(st, 10, c + 1);
        sqlite3_bind_text(st, 11, categorie[c], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 12, cod.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 13, link.constData(), -1, SQLITE_TRANSIENT);
        step();
    }
    prepare("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE) VALUES (?, ?, 0, ?, ?, ?)");
    for (int a = 1; a <= kArticles; ++a)
        for (int s = 1; s <= kSites; ++s) {
            const double car = rnd.bounded(100), sca = rnd.bounded(50);
            sqlite3_bind_int(st, 1, s);
            sqlite3_bind_int(st, 2, a);
            sqlite3_bind_double(st, 3, car);
            sqlite3_bind_double(st, 4, sca);
            sqlite3_bind_double(st, 5, car - sca);
            step();
        }
    sqlite3_finalize(st);
    Exec(h, "UPDATE ULTIMO SET FIL_ART1 = '', FIL_ART2 = '', FIL_ART3 = '', FIL_ART4 = '' WHERE ID = 1");
    Exec(h, "COMMIT");
    Exec(h, "ANALYZE");
}

QTemporaryDir* g_dir = nullptr;

void Prepare()
{
    g_dir = new QTemporaryDir;
    QDir(g_dir->path()).mkpath(QStringLiteral("config"));
    QDir(g_dir->path()).mkpath(QStringLiteral("Imm/Articoli/1"));
    const QString db = g_dir->path() + QStringLiteral("/config/ZelmorQuadrella.dat");
    QFile::copy(QStringLiteral(ZELMOR_BUILD_DIR "/program/config/ZelmorQuadrella.dat"), db);
    QFile(db).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile::copy(QStringLiteral(ZELMOR_BUILD_DIR "/program/Imm/Articoli/NoFoto.jpg"),
                g_dir->path() + QStringLiteral("/Imm/Articoli/NoFoto.jpg"));
    shell::setProgramFolderForTests(g_dir->path() + QLatin1Char('/'));
    theApp.m_pDB = new CDaoDatabase;
    theApp.m_pDB->Open(db);
    Fill(theApp.m_pDB->handle());
}

void BM_ArchivioArticoliPrimoRiempimento(benchmark::State& state)
{
    // One opening before the measured ones: the program's first window pays the image plugins,
    // the fonts and the statements' first translation once for the whole run.
    {
        DlgArchivioArticoli dlg;
        dlg.InitDialog();
        dlg.FireTimer(1);
    }
    for (auto _ : state) {
        DlgArchivioArticoli dlg;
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
        if (dlg.Lista()->GetItemCount() != kArticles) state.SkipWithError("rows missing");
        dlg.hide();
    }
    state.counters["righe"] = kArticles;
}
BENCHMARK(BM_ArchivioArticoliPrimoRiempimento)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
