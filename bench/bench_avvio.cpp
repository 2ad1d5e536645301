// The start-up on the database of a firm after some years (bench::LargeDatabase): from the
// program's start (the process launched) to the main window painted, as main() runs it: the Qt
// application with its Italian texts, the program folder's lock, the database opened, the
// company header read and the main window shown through its modal run. The start-up runs no
// upgrade step and no outside program, so that is all it does. Beside it, the limit: a plain Qt
// program that does the least the start-up must do to show the same window: Qt's texts in
// Italian, a lock on a file of the program folder, the same database opened with SQLite, its
// version and tables read (the least check that it is the program's), the company header read,
// and a window of the main window's buttons with their icons from the desktop's theme, its
// title font and its background picture, painted. Each run is a fresh process (this program again), so the
// process start and the libraries' loading are in both; medians of five; the peak memory of
// each. Goal: < 1 s at the large size, within twice the limit at the small one
// (ZELMOR_BENCH_DOCUMENTI=10000).
#include "BenchSupport.h"
#include "app/MainApp.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/ui/AppIcons.h"
#include "platform/ui/Translations.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLockFile>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

qint64 Adesso()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the child prints once the window is painted: "<seconds from the launch> <peak MB>".
[[noreturn]] void Fine(qint64 partenza)
{
    std::printf("%.6f %.1f\n", double(Adesso() - partenza) / 1e9, bench::PeakResidentMb());
    std::fflush(stdout);
    // The measure is taken: the program is not walked through its exit question.
    std::_Exit(0);
}

// The desktop of the measured start-up: the main window's modal run goes as usual until the
// window is on screen and painted; a message box means the start-up went wrong.
class DesktopMisura : public shell::Desktop
{
public:
    explicit DesktopMisura(qint64 partenza) : m_partenza(partenza) {}

    int runModal(QDialog& dialog) override
    {
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            dialog.repaint();
            Fine(m_partenza);
        });
        return shell::Desktop::runModal(dialog);
    }
    int messageBox(const QString& text, const QString&, UINT) override
    {
        std::fprintf(stderr, "message box at start-up: %s\n", qPrintable(text));
        std::_Exit(1);
    }

private:
    qint64 m_partenza;
};

int Programma(int argc, char** argv, const QString& cartella, qint64 partenza)
{
    QApplication qtApp(argc, argv);
    ui::installQtTranslations(qtApp);
    shell::setProgramFolderForTests(cartella);
    DesktopMisura desktop(partenza);
    shell::Desktop::install(&desktop);
    theApp.InitInstance();
    return 1; // the window was never painted
}

int Limite(int argc, char** argv, const QString& cartella, qint64 partenza)
{
    QApplication qtApp(argc, argv);
    // Qt's own texts in Italian, as the program shows them.
    ui::installQtTranslations(qtApp);
    // One copy per program folder: a lock on a file of its own.
    QLockFile blocco(cartella + QStringLiteral("config/limite.lock"));
    if (!blocco.tryLock(0)) return 1;
    sqlite3* h = nullptr;
    const QByteArray db = (cartella + QStringLiteral("config/ZelmorQuadrella.dat")).toUtf8();
    if (sqlite3_open_v2(db.constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
    // The least check that the file is the program's database, of its version: the version and
    // the tables.
    QStringList tabelle;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT (SELECT user_version FROM pragma_user_version), name FROM sqlite_master WHERE "
                          "type = 'table'",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tabelle << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    if (!tabelle.contains(QStringLiteral("INTESTA"))) return 1;
    QStringList intestazione;
    sqlite3_prepare_v2(h, "SELECT * FROM INTESTA WHERE ID = 1", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            intestazione << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
    sqlite3_finalize(st);
    // The main window as it looks: its background picture, its title, its buttons with their
    // icons from the desktop's theme.
    QPixmap sfondo;
    if (!sfondo.load(cartella + QStringLiteral("zlmrz.i"), "BMP")) return 1;
    QDialog w;
    auto* g = new QGridLayout(&w);
    auto* immagine = new QLabel;
    immagine->setPixmap(sfondo);
    g->addWidget(immagine, 0, 0, 10, 4);
    auto* titolo = new QLabel(intestazione.value(1));
    QFont f(QStringLiteral("Cooper Black"));
    f.setPointSize(20);
    f.setBold(true);
    titolo->setFont(f);
    g->addWidget(titolo, 0, 0, 1, 4);
    // The main window's archive buttons and its small ones, with the icons it shows.
    const int icone[] = {148, 149, 177, 147, 140, 187, 207, 136, 250, 175, 174, 132};
    for (int i = 0; i < 32; ++i) {
        auto* b = new QPushButton(QStringLiteral("Archivio %1").arg(i));
        b->setIcon(AppIcon(icone[size_t(i) % std::size(icone)]).pixmap(32, 32));
        b->setIconSize(QSize(32, 32));
        g->addWidget(b, 1 + i / 4, i % 4);
    }
    w.resize(1100, 720);
    QTimer::singleShot(0, &w, [&] {
        w.repaint();
        Fine(partenza);
    });
    w.exec();
    sqlite3_close(h);
    return 1;
}

QString g_cartella;

// One start in a fresh process; its seconds and peak MB.
bool Avvia(bool limite, double& s, double& mb)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The settings of a user of its own, so that the runs neither read nor write the real ones.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), g_cartella + QStringLiteral("xdg"));
    env.insert(QStringLiteral("HOME"), g_cartella + QStringLiteral("home"));
    p.setProcessEnvironment(env);
    // Started from its folder, as the run script starts it.
    p.setWorkingDirectory(g_cartella);
    const qint64 partenza = Adesso();
    p.start(QCoreApplication::applicationFilePath(), {limite ? QStringLiteral("--limite") : QStringLiteral("--avvio"),
                                                      g_cartella, QString::number(partenza)});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s", p.readAllStandardError().constData());
        return false;
    }
    const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
    if (out.size() != 2) return false;
    s = out[0].toDouble();
    mb = out[1].toDouble();
    return true;
}

void Misura(benchmark::State& state, bool limite)
{
    const std::string nome = limite ? "avvio limite" : "avvio";
    for (auto _ : state) {
        double s = 0, mb = 0;
        if (!Avvia(limite, s, mb)) {
            bench::Fail(state, "the start-up failed");
            break;
        }
        state.SetIterationTime(s);
        bench::Record(nome, s);
        bench::Record(nome + " MB", mb);
    }
}

void BM_Avvio(benchmark::State& state)
{
    Misura(state, false);
}
BENCHMARK(BM_Avvio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_AvvioLimite(benchmark::State& state)
{
    Misura(state, true);
}
BENCHMARK(BM_AvvioLimite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void Prepare()
{
    // The program folder as installed (images, help, documents), with the large database.
    g_cartella = bench::ScratchDir().path() + QStringLiteral("/programma/");
    const QDir programma(QStringLiteral(ZELMOR_BUILD_DIR "/program"));
    QDirIterator i(programma.path(), QDir::Files, QDirIterator::Subdirectories);
    while (i.hasNext()) {
        const QString file = i.next();
        const QString rel = programma.relativeFilePath(file);
        if (rel == QLatin1String("zelmor")) continue;
        QDir(g_cartella).mkpath(QFileInfo(rel).path());
        QFile::copy(file, g_cartella + rel);
    }
    bench::LargeDatabase(g_cartella);
    QDir(g_cartella).mkpath(QStringLiteral("xdg"));
    QDir(g_cartella).mkpath(QStringLiteral("home"));
}

void Report()
{
    const bool grande = bench::LargeDatabaseDocuments() == 100000;
    std::printf("\n%d documents\n", bench::LargeDatabaseDocuments());
    bench::PrintFigures({{"avvio", 1.0, !grande}});
    std::printf("%-40s %11.0f %11.0f  MB peak\n", "avvio memory", bench::Median(bench::Recorded("avvio MB")),
                bench::Median(bench::Recorded("avvio limite MB")));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--avvio") == 0)
        return Programma(argc, argv, QString::fromLocal8Bit(argv[2]), std::atoll(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "--limite") == 0)
        return Limite(argc, argv, QString::fromLocal8Bit(argv[2]), std::atoll(argv[3]));
    return bench::Run(argc, argv, Prepare, Report);
}
