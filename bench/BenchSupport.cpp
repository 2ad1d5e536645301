#include "BenchSupport.h"

#include "app/MainApp.h"
#include "forms/EditorBase.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/ui/Dialog.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QChar>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {
QTemporaryDir* g_scratch = nullptr;
}

int Run(int argc, char** argv, const std::function<void()>& prepare, const std::function<void()>& report)
{
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    if (prepare) prepare();
    RunBenchmarks(argc, argv);
    if (report) report();
    Finish();
    return 0;
}

void UseOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

void RunBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

QTemporaryDir& ScratchDir()
{
    if (!g_scratch) g_scratch = new QTemporaryDir;
    return *g_scratch;
}

void Finish()
{
    delete theApp.m_pDB;
    theApp.m_pDB = nullptr;
    delete g_scratch;
    g_scratch = nullptr;
}

QString CopyTemplateDatabase(const QString& folder)
{
    QDir(folder).mkpath(QStringLiteral("config"));
    const QString db = folder + QStringLiteral("/config/ZelmorQuadrella.dat");
    QFile::copy(QStringLiteral(ZELMOR_BUILD_DIR "/program/config/ZelmorQuadrella.dat"), db);
    QFile(db).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return db;
}

QString MakeDatabase(const QString& folder, const std::function<void(sqlite3*)>& fill)
{
    const QString db = CopyTemplateDatabase(folder);
    CDaoDatabase conn;
    conn.Open(db);
    fill(conn.handle());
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

void Exec(sqlite3* h, const char* sql, OnError onError)
{
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err ? err : "?");
        sqlite3_free(err);
        if (onError == OnError::Stop) std::exit(1);
    }
}

void Exec(sqlite3* h, const QString& sql, OnError onError)
{
    Exec(h, sql.toUtf8().constData(), onError);
}

Filler::Filler(sqlite3* h, OnError onError) : m_h(h), m_onError(onError) {}

Filler::~Filler()
{
    sqlite3_finalize(st);
}

void Filler::Prepare(const char* sql)
{
    sqlite3_finalize(st);
    st = nullptr;
    if (sqlite3_prepare_v2(m_h, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(m_h));
        if (m_onError == OnError::Stop) std::exit(1);
    }
}

void Filler::Step()
{
    sqlite3_step(st);
    sqlite3_reset(st);
}

void Filler::BindText(int n, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(st, n, utf8.constData(), -1, SQLITE_TRANSIENT);
}

void InsertClients(Filler& f, const char* sql, int n)
{
    f.Prepare(sql);
    for (int i = 0; i < n; ++i) {
        f.BindText(1, QStringLiteral("CLIENTE %1").arg(i, 4, 10, QLatin1Char('0')));
        f.Step();
    }
}

int ReadAllRows(sqlite3* h, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    const int columns = sqlite3_column_count(st);
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

double TimeShownFill(CDialog& dlg, unsigned timer, Hold hold)
{
    dlg.InitDialog();
    if (hold == Hold::Timer) dlg.KillTimer(timer);
    dlg.resize(1280, 800);
    dlg.show();
    QApplication::processEvents();
    if (hold == Hold::Timer) dlg.SetTimer(timer, 3600 * 1000);
    QElapsedTimer t;
    t.start();
    if (!dlg.FireTimer(timer) && hold == Hold::Timer) return -1;
    dlg.repaint();
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e9;
}

double TimeTimer(CDialog& dlg, unsigned timer)
{
    dlg.InitDialog();
    QElapsedTimer t;
    t.start();
    dlg.FireTimer(timer);
    return double(t.nsecsElapsed()) / 1e9;
}

void OpenRecord(EditorBase& dlg, const QString& id)
{
    dlg.m_strID = id;
    dlg.m_strIDCarica = id;
    dlg.InitDialog();
    dlg.FireTimer(6);
}

double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ratio(double a, double b)
{
    return b > 0 ? a / b : 0;
}

} // namespace bench
