// The progress statement of a site with 2,000 progress rows of 50 services and 200 estimate
// article lines, 30 advances and 10 invoices. Measures the deferred load: both reads, the sums,
// the site's costs, the profit, the sort by the display order and the first row's panel shown.
// Goal: under 300 ms.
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

namespace {

constexpr int kRighe = 2000;
constexpr int kServizi = 50;
constexpr int kLineePreventivo = 200;

void Fill(sqlite3* h)
{
    QRandomGenerator rnd(7);
    bench::Exec(h, QStringLiteral("BEGIN"));
    bench::Exec(h, QStringLiteral("INSERT INTO CLIENTI (NOME, EMAIL) VALUES ('Cliente', 'c@example.it')"));
    // Site 1 is the shipped warehouse.
    bench::Exec(
        h, QStringLiteral("INSERT INTO CANTIERI (ID, NOME, IDCL, SCONTOU) VALUES (2, 'Cantiere', 1, 10)"));
    for (int i = 1; i <= kServizi; ++i)
        bench::Exec(
            h, QStringLiteral("INSERT INTO SERVIZI (COD, NOME, PREZZO) VALUES ('S%1', 'Servizio %1', 30)")
                   .arg(i));
    for (int i = 1; i <= 20; ++i)
        bench::Exec(
            h, QStringLiteral("INSERT INTO ARTICOLI (COD, NOME, PREZZOACQ) VALUES ('A%1', 'Articolo %1', 5)")
                   .arg(i));
    bench::Exec(h, QStringLiteral(
                       "INSERT INTO PREVENTIVI (IDCL, DATA, IDCANT, CONF) VALUES (1, '2024-01-10', 2, 1)"));
    for (int i = 0; i < kRighe; ++i)
        bench::Exec(h,
                    QStringLiteral(
                        "INSERT INTO SAL (IDSER, IDCANTIERE, DATA, DESCRIZIONE, QUANTITA, PREZZO, SCONTO, "
                        "SAL, COSTO, ORDINAM, NOTE) VALUES (%1, 2, '2024-02-01', 'Lavoro %2', %3, 30, 5, %4, "
                        "12, %5, 'nota')")
                        .arg(1 + int(rnd.bounded(kServizi)))
                        .arg(i)
                        .arg(1 + int(rnd.bounded(20)))
                        .arg(int(rnd.bounded(101)))
                        .arg(int(rnd.bounded(3000))));
    for (int i = 0; i < kLineePreventivo; ++i)
        bench::Exec(h, QStringLiteral(
                           "INSERT INTO PREVENTIVIEL (IDART, IDPREV, QUANTITA, PREZZO, SCONTO, TIPO, IDCANT, "
                           "NOME) VALUES (%1, 1, 3, 8, 0, 1, 2, 'Articolo')")
                           .arg(1 + int(rnd.bounded(20))));
    for (int i = 0; i < 30; ++i)
        bench::Exec(h, QStringLiteral(
                           "INSERT INTO PAGAMENTI (IDCOL, NOMEAC, DATA, IMPORTO, TIPO) VALUES (2, 'Acconto', "
                           "'2024-03-01', 500, 1)"));
    for (int i = 0; i < 10; ++i)
        bench::Exec(
            h, QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, IDCANT) VALUES (1, "
                              "'2024-03-05', '%1/2024', 1000, 220, 2)")
                   .arg(i + 1));
    bench::Exec(h, QStringLiteral("COMMIT"));
    bench::Exec(h, QStringLiteral("ANALYZE"));
}

void Prepare()
{
    const QString dir = bench::ScratchDir().path();
    QDir(dir).mkpath(QStringLiteral("Imm/Cantieri"));
    bench::UseDatabase(bench::CopyTemplateDatabase(dir));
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
        // The timer is held back while the window is shown, so the clock always sees the fill.
        const double s = bench::TimeShownFill(dlg, 1, bench::Hold::Timer);
        if (s < 0) {
            state.SkipWithError("the load timer was not pending");
            return;
        }
        state.SetIterationTime(s);
        if (dlg.ListaSAL()->GetItemCount() != kRighe + kLineePreventivo) state.SkipWithError("rows missing");
        dlg.hide();
    }
    state.counters["righe"] = kRighe + kLineePreventivo;
}
BENCHMARK(BM_SALCaricamento)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::Run(argc, argv, Prepare);
}
