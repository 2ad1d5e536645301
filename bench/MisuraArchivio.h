// What the benchmarks of the master-file archives share: each archive timed from the click to
// the painted window beside its minimal model (bench::TimeBareArchive), in the same run, medians
// of five; and the peak memory of one opening, window and limit each in a fresh process.
#pragma once

#include "BenchSupport.h"
#include "app/MainApp.h"
#include "platform/ui/Dialog.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace misura {

struct Archivio
{
    std::string nome;                        // the measure; its limit is "<nome> limite"
    std::function<CDialog*()> crea;          // the window as its opener makes it
    unsigned timer;                          // the timer of its first fill
    std::function<int(CDialog&)> righe;      // the rows it lists
    const char* sql;                         // the limit: the listed rows, one statement
    std::vector<const char*> liste;          // the limit: the names of each combo the window fills
    std::vector<int> somme;                  // the limit: the columns the footer totals
    int righeAttese;                         // rows both must list
    int ordina = -1;                         // the limit: the column the window sorts on (-1: none)
    bool crescente = true;                   // ... ascending or not
    // The limit: each column's form and shown width as the window's list has them
    // (bench::BareArchive::formats, widths); with them, the window's first row (`primaRiga`)
    // must read as the limit's, or the comparison means nothing.
    std::vector<int> formati = {};
    std::vector<int> larghezze = {};
    std::function<std::vector<QString>(CDialog&)> primaRiga = {};
    // A database of the archive's own, made before the runs from the run's (empty: the run's).
    std::function<QString()> database = {};
    std::string percorso = {};               // where that database was made
    bool primaApertura = false;              // at the large size its first opening is held to the goal too
    // Its opening in a fresh process held to the first screen of rows painted < 300 ms and the
    // whole list, count and footer < 700 ms.
    bool schermoFresco = false;
    // Its median held to at most this ratio to its limit too (0: none): at the large size, or at
    // both when it opens on a database of its own.
    double rapporto = 0;
    // The limit: every matching row's count, for a cut list's "n di total" (none: the rows read).
    const char* conta = nullptr;
};

// The limit: bench::TimeBareArchive on the archive's statement, combos and footer totals.
inline double Limite(const Archivio& a, int& righe, std::vector<QString>* prima = nullptr)
{
    return bench::TimeBareArchive(
        {a.sql, a.liste, a.somme, {}, a.conta, a.ordina, a.crescente, a.formati, a.larghezze}, righe, prima);
}

// The window: from the click to the painted window (bench::TimeOpening); the rows in `righe`.
inline double Finestra(const Archivio& a, int& righe, std::vector<QString>* prima = nullptr,
                       double* schermo = nullptr)
{
    std::unique_ptr<CDialog> dlg;
    const double s = bench::TimeOpening(a.crea, a.timer, dlg, schermo);
    righe = a.righe(*dlg);
    if (prima && a.primaRiga) *prima = a.primaRiga(*dlg);
    return s;
}

// ---- The run ----

// Every archive of the program, set by Main.
inline std::vector<Archivio>& Archivi()
{
    static std::vector<Archivio> v;
    return v;
}

inline std::string g_db;

// One opening in a fresh process: this program again with "--memoria <archive> <finestra|limite>
// <database>"; it prints "<seconds> <peak MB> <rows> <seconds to the first screen of rows>".
inline bool Figlio(size_t i, bool limite, double& s, double& mb, int& righe, double& schermo)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--memoria"), QString::number(i),
             limite ? QStringLiteral("limite") : QStringLiteral("finestra"),
             QString::fromStdString(Archivi()[i].percorso.empty() ? g_db : Archivi()[i].percorso)});
    if (!p.waitForFinished(600000)) return false;
    const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
    if (out.size() != 4) return false;
    s = out[0].toDouble();
    mb = out[1].toDouble();
    righe = out[2].toInt();
    schermo = out[3].toDouble();
    return true;
}

inline int FiglioMain(int argc, char** argv)
{
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    const Archivio& a = Archivi().at(size_t(std::atoi(argv[2])));
    bench::UseDatabase(QString::fromLocal8Bit(argv[4]));
    int righe = 0;
    double schermo = 0;
    const double s = std::strcmp(argv[3], "limite") == 0 ? (schermo = Limite(a, righe))
                                                         : Finestra(a, righe, nullptr, &schermo);
    std::printf("%.6f %.1f %d %.6f\n", s, bench::PeakResidentMb(), righe, schermo);
    std::fflush(stdout);
    delete theApp.m_pDB;
    theApp.m_pDB = nullptr;
    return 0;
}

inline void Registra(size_t i)
{
    const Archivio& a = Archivi()[i];
    auto tempo = [i](bool limite) {
        return [i, limite](benchmark::State& state) {
            const Archivio& a = Archivi()[i];
            if (!a.percorso.empty()) bench::UseDatabase(QString::fromStdString(a.percorso));
            // One opening untimed: the first window of a process pays Qt's one-time set-up
            // (style, fonts, icons), which the program has paid at its main window.
            int prova = 0;
            std::vector<QString> prima;
            bench::RecordFirst(limite ? a.nome + " limite" : a.nome,
                               limite ? Limite(a, prova, &prima) : Finestra(a, prova, &prima));
            for (int k = 0, n = bench::SettleMemoryNow() ? bench::kSettlingOpenings : 0; k < n; ++k)
                limite ? Limite(a, prova) : Finestra(a, prova);
            if (!a.formati.empty()) {
                // Whichever side runs second compares its first row with the other's.
                static std::map<std::string, std::vector<QString>> s_prime;
                auto [p, nuova] = s_prime.try_emplace(a.nome, prima);
                if (!nuova && p->second != prima) bench::Fail(state, "the first row differs from the limit's");
            }
            for (auto _ : state) {
                int righe = 0;
                const double s = limite ? Limite(a, righe) : Finestra(a, righe);
                state.SetIterationTime(s);
                bench::Record(limite ? a.nome + " limite" : a.nome, s);
                if (righe != a.righeAttese) bench::Fail(state, "rows missing");
            }
            if (!a.percorso.empty()) bench::UseDatabase(QString::fromStdString(g_db));
        };
    };
    auto memoria = [i](bool limite) {
        return [i, limite](benchmark::State& state) {
            const Archivio& a = Archivi()[i];
            for (auto _ : state) {
                double s = 0, mb = 0, schermo = 0;
                int righe = 0;
                if (!Figlio(i, limite, s, mb, righe, schermo) || righe != a.righeAttese) {
                    bench::Fail(state, "the opening in a fresh process failed");
                    break;
                }
                // The time of that first opening, fonts and images loaded with it; the peak.
                state.SetIterationTime(s);
                state.counters["MB"] = mb;
                bench::Record((limite ? a.nome + " limite" : a.nome) + " MB", mb);
                bench::Record((limite ? a.nome + " limite" : a.nome) + " fresco", s);
                bench::Record((limite ? a.nome + " limite" : a.nome) + " fresco schermo", schermo);
            }
        };
    };
    for (bool limite : {false, true}) {
        const std::string n = limite ? a.nome + " limite" : a.nome;
        benchmark::RegisterBenchmark(n.c_str(), tempo(limite))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    for (bool limite : {false, true}) {
        const std::string n = (limite ? a.nome + " limite" : a.nome) + " MB";
        benchmark::RegisterBenchmark(n.c_str(), memoria(limite))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    }
}

// The table: each archive's median against its limit's (goal < 1 s at the large size, within
// twice the limit at the small one), then the peak memory of one opening in a fresh process
// (goal < 150 MB at the large size).
inline void Rapporto()
{
    const bool grande = bench::LargeDatabaseDocuments() == 100000;
    std::vector<bench::Goal> goals;
    for (const Archivio& a : Archivi())
        goals.push_back({a.nome.c_str(), 1.0, !grande && a.percorso.empty(), grande && a.primaApertura,
                         grande || !a.percorso.empty() ? a.rapporto : 0});
    std::printf("\n%s\n", bench::LargeDatabaseContents());
    bench::PrintFigures(goals);
    std::printf("\n%-40s %11s %11s  %s\n", "peak memory, fresh process", "project MB", "limit MB", "goal");
    for (const Archivio& a : Archivi()) {
        const auto& p = bench::Recorded(a.nome + " MB");
        if (p.empty()) continue;
        const auto& l = bench::Recorded(a.nome + " limite MB");
        const double mb = bench::Median(p);
        if (l.empty())
            std::printf("%-40s %11.0f %11s  < 150 MB: %s (no limit measured)\n", a.nome.c_str(), mb, "no limit",
                        !grande || mb < 150 ? "met" : "NOT met");
        else
            std::printf("%-40s %11.0f %11.0f  < 150 MB: %s\n", a.nome.c_str(), mb, bench::Median(l),
                        !grande || mb < 150 ? "met" : "NOT met");
    }
    bench::PrintFreshOpenings([] {
        std::vector<std::string> nomi;
        for (const Archivio& a : Archivi())
            if (a.schermoFresco) nomi.push_back(a.nome);
        return nomi;
    }());
}

// The program: `archivi` measured on bench::LargeDatabase, whose saved filters `filtri` sets
// before the runs; or, with "--memoria", one opening in this fresh process.
inline int Main(int argc, char** argv, std::vector<Archivio> archivi, const char* filtri)
{
    Archivi() = std::move(archivi);
    if (argc == 5 && std::strcmp(argv[1], "--memoria") == 0) return FiglioMain(argc, argv);
    return bench::Run(
        argc, argv,
        [filtri] {
            g_db = bench::LargeDatabase(bench::ScratchDir().path()).toStdString();
            bench::UseDatabase(QString::fromStdString(g_db));
            bench::Exec(theApp.m_pDB->handle(), filtri);
            for (Archivio& a : Archivi()) {
                if (!a.database) continue;
                a.percorso = a.database().toStdString();
                bench::UseDatabase(QString::fromStdString(a.percorso));
                bench::Exec(theApp.m_pDB->handle(), filtri);
            }
            bench::UseDatabase(QString::fromStdString(g_db));
            // The fonts and styles every window needs once, paid before the first measure.
            int righe = 0;
            Archivio prova{"", {}, 0, {}, "SELECT 1.5, 'a'", {}, {}, 1};
            Limite(prova, righe);
            for (size_t i = 0; i < Archivi().size(); ++i)
                Registra(i);
        },
        Rapporto);
}

} // namespace misura
