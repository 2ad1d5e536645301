// The progress statement of a site in a firm's database after some years (bench::LargeDatabase:
// 10,000 sites, 145,000 documents), as the user waits for it: from the click to the painted window.
// The site is the one of the 1,000-line estimate; it gets 2,000 progress rows of the price list's
// services and 30 advances. Beside it, the limit: the same progress and estimate rows, codes,
// dates and names joined, amounts computed, in the archives' minimal model (bench::
// TimeBareArchive), painted. Medians of five; goal under 300 ms.
#include "BenchSupport.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/MainApp.h"
#include "sites/DlgSAL.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

using namespace bench::grande;

constexpr int kRighe = 2000;
constexpr int kServizi = 1000; // the large database's price list

int g_sito = 0;
int g_righeSito = 0; // progress rows and estimate article lines of the site

void Fill(sqlite3* h)
{
    QRandomGenerator rnd(7);
    bench::Filler f(h);
    f.Exec("BEGIN");
    f.Prepare("INSERT INTO SAL (IDSER, IDCANTIERE, DATA, DESCRIZIONE, QUANTITA, PREZZO, SCONTO, SAL, COSTO, ORDINAM, "
              "NOTE) VALUES (?, ?, '2024-02-01', ?, ?, 30, 5, ?, 12, ?, 'nota')");
    for (int i = 0; i < kRighe; ++i) {
        sqlite3_bind_int(f.st, 1, 1 + int(rnd.bounded(kServizi)));
        sqlite3_bind_int(f.st, 2, g_sito);
        f.BindText(3, QStringLiteral("Lavoro %1").arg(i));
        sqlite3_bind_int(f.st, 4, 1 + int(rnd.bounded(20)));
        sqlite3_bind_int(f.st, 5, int(rnd.bounded(101)));
        sqlite3_bind_int(f.st, 6, int(rnd.bounded(3000)));
        f.Step();
    }
    f.Prepare("INSERT INTO PAGAMENTI (IDCOL, NOMEAC, DATA, IMPORTO, TIPO) VALUES (?, 'Acconto', '2024-03-01', 500, 1)");
    for (int i = 0; i < 30; ++i) {
        sqlite3_bind_int(f.st, 1, g_sito);
        f.Step();
    }
    f.Exec("COMMIT");
    f.Exec("ANALYZE");
}

int Leggi(const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(theApp.m_pDB->handle(), sql.toUtf8().constData(), -1, &st, nullptr);
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    return n;
}

void Prepare()
{
    const QString dir = bench::ScratchDir().path();
    QDir(dir).mkpath(QStringLiteral("Imm/Cantieri"));
    bench::UseDatabase(bench::LargeDatabase(dir));
    g_sito = Leggi(QStringLiteral("SELECT IDCANT FROM PREVENTIVI WHERE ID = %1").arg(kGrande));
    Fill(theApp.m_pDB->handle());
    g_righeSito = Leggi(QStringLiteral("SELECT (SELECT count(*) FROM SAL WHERE IDCANTIERE = %1) + (SELECT count(*) "
                                       "FROM PREVENTIVIEL WHERE TIPO = 1 AND IDCANT = %1)")
                            .arg(g_sito));
}

void BM_SAL(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<CDialog> dlg;
        const double s = bench::TimeOpening(
            [] {
                auto* d = new DlgSAL;
                d->m_strIDCantiere = QString::number(g_sito);
                return d;
            },
            1, dlg);
        state.SetIterationTime(s);
        bench::Record("sal", s);
        state.counters["righe"] = g_righeSito;
        if (static_cast<DlgSAL&>(*dlg).ListaSAL()->GetItemCount() != g_righeSito) bench::Fail(state, "rows missing");
    }
}
BENCHMARK(BM_SAL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_SALLimite(benchmark::State& state)
{
    const QByteArray sql =
        QStringLiteral(
            "SELECT S.ORDINAM, S.ID, S.DATA, V.COD, S.DESCRIZIONE, S.QUANTITA, S.PREZZO, S.SCONTO, "
            "S.QUANTITA * S.PREZZO * (1 - S.SCONTO / 100.0), S.SAL, S.NOTE, S.IDSER, S.DATAB, S.COSTO FROM SAL S "
            "LEFT JOIN SERVIZI V ON V.ID = S.IDSER WHERE S.IDCANTIERE = %1 UNION ALL SELECT L.ORDINAM, L.ID, P.DATA, "
            "A.COD, L.NOME, L.QUANTITA, L.PREZZO, L.SCONTO, L.QUANTITA * L.PREZZO * (1 - L.SCONTO / 100.0), '', "
            "L.NOTE, L.IDART, L.IDPREV, A.PREZZOACQ FROM PREVENTIVIEL L LEFT JOIN PREVENTIVI P ON P.ID = L.IDPREV "
            "LEFT JOIN ARTICOLI A ON A.ID = L.IDART WHERE L.TIPO = 1 AND L.IDCANT = %1")
            .arg(g_sito)
            .toUtf8();
    for (auto _ : state) {
        int righe = 0;
        const double s = bench::TimeBareArchive(sql.constData(), {}, righe);
        state.SetIterationTime(s);
        bench::Record("sal limite", s);
        if (righe != g_righeSito) bench::Fail(state, "rows missing");
    }
}
BENCHMARK(BM_SALLimite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::Run(argc, argv, Prepare, [] { bench::PrintFigures({{"sal", 0.3, false}}); });
}
