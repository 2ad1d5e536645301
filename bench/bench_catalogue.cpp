// The article archive's first fill: 10,000 articles of 40 suppliers and 4 categories, each with
// its stock rows at 20 sites. Measures the first timer's work: query, 46 columns per row, sort,
// the first row's panel (prices, stock over all sites, photo) shown. Goal: under one second.
#include "BenchSupport.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/MainApp.h"
#include "catalogue/DlgArchivioArticoli.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

constexpr int kArticles = 10000;
constexpr int kSites = 20;
constexpr int kSuppliers = 40;

void Fill(sqlite3* h)
{
    QRandomGenerator rnd(11);
    bench::Filler f(h, bench::OnError::Continue);
    f.Exec("BEGIN");
    f.Prepare(
        "INSERT INTO FORNITORI (NOME, PIVA, IDCAT, WEB) VALUES (?, '0', 1, 'https://www.fornitore.it/')");
    for (int i = 0; i < kSuppliers; ++i) {
        f.BindText(1, QStringLiteral("FORNITORE %1").arg(i, 2, 10, QLatin1Char('0')));
        f.Step();
    }
    f.Prepare("INSERT INTO CANTIERI (NOME, IDCL, DATAA) VALUES ('Cantiere', 1, '2024-01-10')");
    for (int i = 0; i < kSites; ++i)
        f.Step();
    const char* categorie[4] = {"Materiale elettrico", "Materiale idraulico", "Materiale edile",
                                "Riscaldamento e clima"};
    f.Prepare(
        "INSERT INTO ARTICOLI (COD, NOME, PREZZOACQ, IVA, PREZZO1, FORNITORE, PREZZO2, PREZZO3, BARCODE, "
        "MISURA, RICARICO, RICARING, RICARTRE, IDFOR, IDCAT, CATEGORIA, SCOACQ, NOTE, CODICEF, LINK, "
        "IDGRUPPO, NGRUPPO, VISIBILE) VALUES (?, ?, ?, 22, ?, ?, ?, ?, ?, 'PZ', 20, 25, 50, ?, ?, ?, 5, "
        "'Articolo di prova con una descrizione', ?, ?, 1, 'MERCE', 1)");
    for (int i = 0; i < kArticles; ++i) {
        const int forn = int(rnd.bounded(kSuppliers));
        const int c = int(rnd.bounded(4));
        const double p = rnd.bounded(10000) / 100.0;
        const QString cod = QStringLiteral("ART%1").arg(i, 5, 10, QLatin1Char('0'));
        f.BindText(1, cod);
        f.BindText(2, QStringLiteral("Articolo %1 lungo quanto basta").arg(i));
        sqlite3_bind_double(f.st, 3, p);
        sqlite3_bind_double(f.st, 4, p * 1.2);
        f.BindText(5, QStringLiteral("FORNITORE %1").arg(forn, 2, 10, QLatin1Char('0')));
        sqlite3_bind_double(f.st, 6, p * 1.25);
        sqlite3_bind_double(f.st, 7, p * 1.5);
        f.BindText(8, QString::number(2000000000000LL + i));
        sqlite3_bind_int(f.st, 9, forn + 1);
        sqlite3_bind_int(f.st, 10, c + 1);
        sqlite3_bind_text(f.st, 11, categorie[c], -1, SQLITE_STATIC);
        f.BindText(12, cod);
        f.BindText(13, QStringLiteral("https://www.fornitore.it/") + cod);
        f.Step();
    }
    f.Prepare("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE) "
              "VALUES (?, ?, 0, ?, ?, ?)");
    for (int a = 1; a <= kArticles; ++a)
        for (int s = 1; s <= kSites; ++s) {
            const double car = rnd.bounded(100), sca = rnd.bounded(50);
            sqlite3_bind_int(f.st, 1, s);
            sqlite3_bind_int(f.st, 2, a);
            sqlite3_bind_double(f.st, 3, car);
            sqlite3_bind_double(f.st, 4, sca);
            sqlite3_bind_double(f.st, 5, car - sca);
            f.Step();
        }
    f.Exec("UPDATE ULTIMO SET FIL_ART1 = '', FIL_ART2 = '', FIL_ART3 = '', FIL_ART4 = '' WHERE ID = 1");
    f.Exec("COMMIT");
    f.Exec("ANALYZE");
}

void Prepare()
{
    const QString dir = bench::ScratchDir().path();
    QDir(dir).mkpath(QStringLiteral("Imm/Articoli/1"));
    const QString db = bench::CopyTemplateDatabase(dir);
    QFile::copy(QStringLiteral(ZELMOR_BUILD_DIR "/program/Imm/Articoli/NoFoto.jpg"),
                dir + QStringLiteral("/Imm/Articoli/NoFoto.jpg"));
    bench::UseDatabase(db);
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
        state.SetIterationTime(bench::TimeShownFill(dlg, 1, bench::Hold::None));
        if (dlg.Lista()->GetItemCount() != kArticles) state.SkipWithError("rows missing");
        dlg.hide();
    }
    state.counters["righe"] = kArticles;
}
BENCHMARK(BM_ArchivioArticoliPrimoRiempimento)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::Run(argc, argv, Prepare);
}
