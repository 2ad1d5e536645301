// The article and service archives on the database of a firm after some years (bench::
// LargeDatabase: 10,000 articles of 200 suppliers in 20 categories, 1,000 services; the stock
// rows of 100,000 documents behind the article panel's "Dispo:"): from the click to the painted
// window, beside a limit written with plain Qt and SQLite doing the same work in the same run
// (every row, no cap, as the archives have none; the same columns; the combos; the panel's look-up
// of the first row), medians of five; and the peak memory of one opening in a fresh process.
// The saved filters are cleared, so that each window lists its whole table, as the office meets
// it most. Goals: < 1 s and < 150 MB at 100,000 documents; within twice the limit at 10,000
// (ZELMOR_BENCH_DOCUMENTI=10000).
// At the large size the article archive is measured again at 100,000 articles (90,000 more written
// into a second scratch copy of the database), beside the minimal model of ModelloMinimo.h: goals
// < 1 s and < 150 MB.
#include "MisuraArchivio.h"
#include "ModelloMinimo.h"
#include "QS_Func/QS_ListCtrl.h"
#include "catalogue/DlgArchivioArticoli.h"
#include "catalogue/DlgArchivioServizi.h"

namespace {

int Righe(CDialog& d)
{
    return static_cast<ArchivioBase&>(d).Lista()->GetItemCount();
}

// ---- The article archive at 100,000 articles ----

constexpr int kArticoliGrandi = 100000;
const char* const kArticoli100k = "archivio articoli 100.000";
std::string g_db100k;

// The window's list formats, column by column (ARTICOLI's order), and its shown widths.
const std::vector<int> kFormatiArticoli = {-2, -2, -2, 20, -1, 20, -2, -1, -1, 2,  2,  20, 20, -2, -2, -1,
                                           2,  -1, 2,  2,  -2, 2,  2,  2,  -2, -2, -2, -2, 2,  2,  -2, -2,
                                           0,  -2, 2,  2,  -2, 2,  -2, -1, -2, -2, -2, -2, -2, -2};

modello_minimo::Archivio LimiteArticoli()
{
    std::vector<int> larghezze(kFormatiArticoli.size(), 0);
    larghezze[1] = 100;
    larghezze[2] = 600;
    larghezze[3] = 100;
    return {"SELECT * FROM ARTICOLI",
            {"SELECT DISTINCT F.NOME FROM FORNITORI F JOIN ARTICOLI A ON F.ID = A.IDFOR ORDER BY F.NOME",
             "SELECT DISTINCT C.NOME FROM CATEGOR C JOIN ARTICOLI A ON C.ID = A.IDCAT ORDER BY C.NOME"},
            kFormatiArticoli,
            larghezze,
            "SELECT Sum(QGIACE) FROM MAGAZZINIC WHERE IDART = (SELECT Min(ID) FROM ARTICOLI)"};
}

// A second copy of the run's database with 90,000 more articles: the first 10,000 nine times
// over, each with a code, name, barcode and prices of its own.
std::string DatabaseArticoli()
{
    const QString db = bench::LargeDatabase(bench::ScratchDir().path() + QStringLiteral("/articoli"));
    sqlite3* h = nullptr;
    if (sqlite3_open(db.toUtf8().constData(), &h) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(db));
        std::exit(1);
    }
    bench::Exec(h, "BEGIN");
    for (int k = 1; k * bench::grande::kArticoli < kArticoliGrandi; ++k) {
        bench::Exec(h, QStringLiteral(
                           "INSERT INTO ARTICOLI (COD, NOME, IDFOR, FORNITORE, IDCAT, CATEGORIA, PREZZOACQ, SCOACQ, "
                           "PREZZO1, PREZZO3, IVA, MISURA, BARCODE, NOTE) "
                           "SELECT printf('A%06d', ID + %1), printf('ARTICOLO %06d', ID + %1), IDFOR, FORNITORE, "
                           "IDCAT, CATEGORIA, 10 + (ID % 97) * 0.25, 5, 15 + (ID % 89) * 0.5, 14 + (ID % 83) * 0.125, "
                           "22, 'PZ', printf('81%08d', ID + %1), 'NOTA %2' FROM ARTICOLI WHERE ID <= %3")
                           .arg(k * bench::grande::kArticoli)
                           .arg(k)
                           .arg(bench::grande::kArticoli));
    }
    bench::Exec(h, "COMMIT");
    sqlite3_close(h);
    return db.toStdString();
}

double FinestraArticoli(int& righe, std::vector<QString>* prima = nullptr)
{
    std::unique_ptr<CDialog> dlg;
    const double s = bench::TimeOpening([] { return new DlgArchivioArticoli; }, 1, dlg);
    righe = Righe(*dlg);
    if (prima && righe > 0) {
        QS_ListCtrl* l = static_cast<ArchivioBase&>(*dlg).Lista();
        prima->clear();
        for (int c = 0; c < l->GetColumnCount(); ++c)
            prima->push_back(l->GetItemText(0, c));
    }
    return s;
}

double LimiteArticoli(int& righe, std::vector<QString>* prima = nullptr)
{
    return modello_minimo::Tempo(LimiteArticoli(), righe, prima);
}

// One opening in a fresh process ("--articoli <finestra|limite> <database>"): "<s> <MB> <rows>".
int FiglioArticoli(int argc, char** argv)
{
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    bench::UseDatabase(QString::fromLocal8Bit(argv[3]));
    int righe = 0;
    const double s = std::strcmp(argv[2], "limite") == 0 ? LimiteArticoli(righe) : FinestraArticoli(righe);
    std::printf("%.6f %.1f %d\n", s, bench::PeakResidentMb(), righe);
    std::fflush(stdout);
    delete theApp.m_pDB;
    theApp.m_pDB = nullptr;
    return 0;
}

void RegistraArticoli()
{
    g_db100k = DatabaseArticoli();
    for (bool limite : {false, true}) {
        const std::string nome = limite ? std::string(kArticoli100k) + " limite" : std::string(kArticoli100k);
        benchmark::RegisterBenchmark(nome.c_str(), [limite, nome](benchmark::State& state) {
            bench::UseDatabase(QString::fromStdString(g_db100k));
            int prova = 0;
            std::vector<QString> prima;
            bench::RecordFirst(nome, limite ? LimiteArticoli(prova, &prima) : FinestraArticoli(prova, &prima));
            // Both sides show the same texts, or the comparison means nothing.
            static std::vector<QString> s_altra;
            if (!s_altra.empty() && s_altra != prima) bench::Fail(state, "the first row differs from the limit's");
            s_altra = prima;
            for (auto _ : state) {
                int righe = 0;
                const double s = limite ? LimiteArticoli(righe) : FinestraArticoli(righe);
                state.SetIterationTime(s);
                bench::Record(nome, s);
                if (righe != kArticoliGrandi) bench::Fail(state, "rows missing");
            }
            bench::UseDatabase(QString::fromStdString(misura::g_db));
        })->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
    }
    for (bool limite : {false, true}) {
        const std::string nome = (limite ? std::string(kArticoli100k) + " limite" : std::string(kArticoli100k)) + " MB";
        benchmark::RegisterBenchmark(nome.c_str(), [limite, nome](benchmark::State& state) {
            for (auto _ : state) {
                QProcess p;
                p.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--articoli"), limite ? QStringLiteral("limite") : QStringLiteral("finestra"),
                         QString::fromStdString(g_db100k)});
                const QList<QByteArray> out =
                    p.waitForFinished(600000) ? p.readAllStandardOutput().trimmed().split(' ') : QList<QByteArray>();
                if (out.size() != 3 || out[2].toInt() != kArticoliGrandi) {
                    bench::Fail(state, "the opening in a fresh process failed");
                    break;
                }
                state.SetIterationTime(out[0].toDouble());
                state.counters["MB"] = out[1].toDouble();
                bench::Record(nome, out[1].toDouble());
            }
        })->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
    }
}

void RapportoArticoli()
{
    if (bench::Recorded(kArticoli100k).empty()) return;
    std::printf("\n%d articles\n", kArticoliGrandi);
    bench::PrintFigures({{kArticoli100k, 1.0, false}});
    const std::string n(kArticoli100k);
    const auto& mb = bench::Recorded(n + " MB");
    if (mb.empty()) return;
    const double m = bench::Median(mb), lim = bench::Median(bench::Recorded(n + " limite MB"));
    std::printf("%-40s %11s %11s  %s\n", "peak memory, fresh process", "project MB", "limit MB", "goal");
    std::printf("%-40s %11.0f %11.0f  < 150 MB: %s\n", kArticoli100k, m, lim, m < 150 ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv)
{
    using namespace bench::grande;
    std::vector<misura::Archivio> archivi = {
        {"archivio articoli",
         [] { return new DlgArchivioArticoli; },
         1,
         Righe,
         "SELECT * FROM ARTICOLI",
         {"SELECT DISTINCT F.NOME FROM FORNITORI F JOIN ARTICOLI A ON F.ID = A.IDFOR ORDER BY F.NOME",
          "SELECT DISTINCT C.NOME FROM CATEGOR C JOIN ARTICOLI A ON C.ID = A.IDCAT ORDER BY C.NOME",
          // The panel's stock of the first row, over all sites.
          "SELECT Sum(QGIACE) FROM MAGAZZINIC WHERE IDART = (SELECT Min(ID) FROM ARTICOLI)"},
         {},
         kArticoli},
        {"archivio servizi",
         [] { return new DlgArchivioServizi; },
         1,
         Righe,
         "SELECT ID, COD, NOME, PREZZO, IVA, SCONTO, BARCODE, MISURA, IDCAT, CHECKIVA, NOTE, LINK, VISIBILE, "
         "COSTO FROM SERVIZI",
         {"SELECT DISTINCT F.NOME FROM FORNITORI F JOIN SERVIZI S ON F.ID = S.IDFOR ORDER BY F.NOME",
          "SELECT DISTINCT C.NOME FROM CATSERVIZI C JOIN SERVIZI S ON C.ID = S.IDCAT ORDER BY C.NOME",
          // The panel's category of the first row.
          "SELECT NOME FROM CATSERVIZI WHERE ID = (SELECT IDCAT FROM SERVIZI ORDER BY ID LIMIT 1)"},
         {},
         1000},
    };
    static const char* const kFiltri = "UPDATE ULTIMO SET FIL_ART1 = '', FIL_ART2 = '', FIL_ART3 = '', FIL_ART4 = '', "
                                       "FIL_SER1 = '', FIL_SER2 = '', FIL_SER3 = '', FIL_SER4 = '' WHERE ID = 1";
    if (argc == 4 && std::strcmp(argv[1], "--articoli") == 0) return FiglioArticoli(argc, argv);
    if (bench::LargeDatabaseDocuments() != 100000)
        return misura::Main(argc, argv, std::move(archivi), kFiltri);
    // misura::Main with the 100,000 articles added to its runs and its report.
    misura::Archivi() = std::move(archivi);
    if (argc == 5 && std::strcmp(argv[1], "--memoria") == 0) return misura::FiglioMain(argc, argv);
    return bench::Run(
        argc, argv,
        [] {
            misura::g_db = bench::LargeDatabase(bench::ScratchDir().path()).toStdString();
            bench::UseDatabase(QString::fromStdString(misura::g_db));
            bench::Exec(theApp.m_pDB->handle(), kFiltri);
            int righe = 0;
            misura::Archivio prova{"", {}, 0, {}, "SELECT 1.5, 'a'", {}, {}, 1};
            misura::Limite(prova, righe);
            for (size_t i = 0; i < misura::Archivi().size(); ++i)
                misura::Registra(i);
            RegistraArticoli();
        },
        [] {
            misura::Rapporto();
            RapportoArticoli();
        });
}
