// The client archive's fill, timed from the first timer's start to the list shown: query,
// balances, rows, footer, sort, repaint.
//  - 10,000 clients with 150,000 document rows behind the balance columns, beside a minimal
//    implementation of the same window measured in the same run: one grouped statement, a
//    minimal list model, the same cells (checked equal to the window's). Goal: within 1.5x.
//  - 100,000 clients with 1.5 million document rows, each fill in a fresh process so that its
//    peak memory is the fill's. Goal: under 1.5 s and under 150 MB.
#include "BenchSupport.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "clients_suppliers/DlgArchivioClienti.h"

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Clients and their documents, `scale` times 10,000 clients and 150,000 document rows.
void Fill(sqlite3* h, int scale)
{
    const int kClients = 10000 * scale, kSites = 10000 * scale, kInvoices = 50000 * scale,
              kCreditNotes = 15000 * scale, kPayments = 45000 * scale, kSal = 20000 * scale,
              kEstimates = 5000 * scale, kEstimateLines = 5000 * scale;
    QRandomGenerator rnd(7);
    bench::Filler f(h);
    // Well-typed rows: the type checks (an ephemeral table per check and row) are skipped.
    f.Exec("PRAGMA ignore_check_constraints = ON");
    f.Exec("BEGIN");
    auto client = [&] { return int(rnd.bounded(kClients)) + 1; };
    f.Prepare("INSERT INTO CLIENTI (NOME, PIVA, CITTA, ADDRESS, CAP, TELEFONO, EMAIL, IDCAT, AVERE) "
              "VALUES (?, ?, 'Milano', 'Via Roma 1', '20100', '02/1234567', 'a@b.it', ?, ?)");
    for (int i = 0; i < kClients; ++i) {
        f.BindText(1, QStringLiteral("CLIENTE %1 SRL").arg(i, 6, 10, QLatin1Char('0')));
        f.BindText(2, QString::number(10000000000LL + i));
        sqlite3_bind_int(f.st, 3, i % 3 + 1);
        sqlite3_bind_double(f.st, 4, i % 7 == 0 ? 12.5 : 0);
        f.Step();
    }
    f.Prepare("INSERT INTO CANTIERI (NOME, IDCL, SCONTOU, DATAA) VALUES ('Cantiere', ?, ?, '2024-01-10')");
    for (int i = 0; i < kSites; ++i) {
        sqlite3_bind_int(f.st, 1, client());
        sqlite3_bind_double(f.st, 2, rnd.bounded(100));
        f.Step();
    }
    f.Prepare("INSERT INTO FATTUREV (IDCL, COD, DATA, IMPONIBILE, IVA, TOTALE, IDCANT) "
              "VALUES (?, '0001', '2024-02-01', ?, ?, ?, ?)");
    for (int i = 0; i < kInvoices; ++i) {
        const double imp = rnd.bounded(10000) / 10.0;
        sqlite3_bind_int(f.st, 1, client());
        sqlite3_bind_double(f.st, 2, imp);
        sqlite3_bind_double(f.st, 3, imp * 0.22);
        sqlite3_bind_double(f.st, 4, imp * 1.22);
        sqlite3_bind_int(f.st, 5, rnd.bounded(3) == 0 ? 0 : int(rnd.bounded(kSites)) + 1);
        f.Step();
    }
    f.Prepare("INSERT INTO NOTEACCR (COD, DATA, TOTALE, IDFATT) VALUES ('0001', '2024-03-01', ?, ?)");
    for (int i = 0; i < kCreditNotes; ++i) {
        sqlite3_bind_double(f.st, 1, rnd.bounded(1000) / 10.0);
        sqlite3_bind_int(f.st, 2, int(rnd.bounded(kInvoices)) + 1);
        f.Step();
    }
    f.Prepare("INSERT INTO PAGAMENTI (IDCOL, DATA, IMPORTO, TIPO) VALUES (?, '2024-04-01', ?, ?)");
    for (int i = 0; i < kPayments; ++i) {
        const int tipo = i % 3 == 0 ? 1 : 2;
        sqlite3_bind_int(f.st, 1, int(rnd.bounded(tipo == 1 ? kSites : kInvoices)) + 1);
        sqlite3_bind_double(f.st, 2, rnd.bounded(5000) / 10.0);
        sqlite3_bind_int(f.st, 3, tipo);
        f.Step();
    }
    f.Prepare("INSERT INTO SAL (IDCANTIERE, PREZZO, QUANTITA, SCONTO, SAL) VALUES (?, ?, ?, ?, ?)");
    for (int i = 0; i < kSal; ++i) {
        sqlite3_bind_int(f.st, 1, int(rnd.bounded(kSites)) + 1);
        sqlite3_bind_double(f.st, 2, rnd.bounded(500));
        sqlite3_bind_double(f.st, 3, rnd.bounded(20) + 1);
        sqlite3_bind_double(f.st, 4, rnd.bounded(20));
        sqlite3_bind_double(f.st, 5, rnd.bounded(101));
        f.Step();
    }
    f.Prepare("INSERT INTO PREVENTIVI (IDCL, COD, DATA, CONF) VALUES (?, '0001', '2024-01-05', ?)");
    for (int i = 0; i < kEstimates; ++i) {
        sqlite3_bind_int(f.st, 1, client());
        sqlite3_bind_int(f.st, 2, i % 2);
        f.Step();
    }
    f.Prepare("INSERT INTO PREVENTIVIEL (IDPREV, TIPO, IMPONIBILE) VALUES (?, ?, ?)");
    for (int i = 0; i < kEstimateLines; ++i) {
        sqlite3_bind_int(f.st, 1, int(rnd.bounded(kEstimates)) + 1);
        sqlite3_bind_int(f.st, 2, i % 2 + 1);
        sqlite3_bind_double(f.st, 3, rnd.bounded(3000));
        f.Step();
    }
    f.Exec("UPDATE ULTIMO SET FIL_CL1 = '', FIL_CL2 = '', FIL_CL3 = '  *** NO FILTRO ***' WHERE ID = 1");
    f.Exec("COMMIT");
    f.Exec("ANALYZE");
}

// A program folder whose database holds `scale` times 10,000 clients; the database's path.
QString MakeFolder(const QString& name, int scale)
{
    return bench::MakeDatabase(bench::ScratchDir().path() + QLatin1Char('/') + name,
                               [scale](sqlite3* h) { Fill(h, scale); });
}

// The window's first fill, timed alone (see bench::TimeShownFill).
double TimeWindowFill(DlgArchivioClienti& dlg)
{
    dlg.m_strTitolo = QStringLiteral("Archivio Clienti");
    return bench::TimeShownFill(dlg, 1, bench::Hold::Timer);
}

// Peak resident memory of this process so far, in MB.
double PeakMegabytes()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// ---- The minimal window: one grouped statement, a list model of texts, the same cells ----

class MinimalModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex& = QModelIndex()) const override { return int(rows.size()); }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 31; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto& row = rows[size_t(index.row())];
        if (role == Qt::DisplayRole) return row.texts[size_t(index.column())];
        if (role == Qt::ForegroundRole && row.red[size_t(index.column())]) return QColor(Qt::red);
        return {};
    }
    void Set(std::vector<std::pair<std::vector<QString>, std::vector<bool>>>&& r)
    {
        beginResetModel();
        rows.clear();
        for (auto& [t, c] : r)
            rows.push_back({std::move(t), std::move(c)});
        endResetModel();
    }
    struct Row
    {
        std::vector<QString> texts;
        std::vector<bool> red;
    };
    std::vector<Row> rows;
};

const char* const kMinimalSql =
    "SELECT C.ID, C.PIVA, C.CFISCALE, C.NOME, C.ADDRESS, C.CAP, C.CITTA, C.PROV, C.TELEFONO, C.FAX, "
    "C.MOBILE, "
    "C.EMAIL, C.SKYPE, C.WEB, C.PAGAMENTO, C.BANCA, C.ABI, C.CAB, C.NOTE, C.AVERE, C.REGIONE, C.CONTO, "
    "C.CIN, "
    "C.TELUFF, F.IVAS, F.TOTALES, I.IMPONIBILES, N.NOTES, P.PAGATIS, A.ACCONTIS, S.IMPSALS, S.SALDOS, "
    "D.DARE, "
    "U.SCONTI FROM CLIENTI C "
    "LEFT JOIN (SELECT IDCL, Sum(IVA) AS IVAS, Sum(TOTALE) AS TOTALES FROM FATTUREV GROUP BY IDCL) F ON "
    "F.IDCL = C.ID "
    "LEFT JOIN (SELECT IDCL, Sum(IMPONIBILE) AS IMPONIBILES FROM FATTUREV WHERE IDCANT > 0 GROUP BY IDCL) I "
    "  ON I.IDCL = C.ID "
    "LEFT JOIN (SELECT FATTUREV.IDCL AS IDCL, Sum(NOTEACCR.TOTALE) AS NOTES FROM FATTUREV INNER JOIN "
    "NOTEACCR "
    "  ON FATTUREV.ID = NOTEACCR.IDFATT GROUP BY FATTUREV.IDCL) N ON N.IDCL = C.ID "
    "LEFT JOIN (SELECT FATTUREV.IDCL AS IDCL, Sum(PAGAMENTI.IMPORTO) AS PAGATIS FROM FATTUREV INNER JOIN "
    "  PAGAMENTI ON FATTUREV.ID = PAGAMENTI.IDCOL WHERE PAGAMENTI.TIPO = 2 GROUP BY FATTUREV.IDCL) P "
    "  ON P.IDCL = C.ID "
    "LEFT JOIN (SELECT CANTIERI.IDCL AS IDCL, Sum(PAGAMENTI.IMPORTO) AS ACCONTIS FROM PAGAMENTI INNER JOIN "
    "  CANTIERI ON PAGAMENTI.IDCOL = CANTIERI.ID WHERE PAGAMENTI.TIPO = 1 GROUP BY CANTIERI.IDCL) A "
    "  ON A.IDCL = C.ID "
    "LEFT JOIN (SELECT CANTIERI.IDCL AS IDCL, Sum((PREZZO*QUANTITA)-(((PREZZO*QUANTITA)*SCONTO)/100.0)) AS "
    "  IMPSALS, Sum(((((PREZZO*QUANTITA)*SAL)/100.0)-(((((PREZZO*QUANTITA)*SAL)/100.0)*SCONTO)/100.0))) AS "
    "  SALDOS FROM CANTIERI INNER JOIN SAL ON CANTIERI.ID = SAL.IDCANTIERE GROUP BY CANTIERI.IDCL) S "
    "  ON S.IDCL = C.ID "
    "LEFT JOIN (SELECT PREVENTIVI.IDCL AS IDCL, Sum(PREVENTIVIEL.IMPONIBILE) AS DARE FROM PREVENTIVI INNER "
    "  JOIN PREVENTIVIEL ON PREVENTIVI.ID = PREVENTIVIEL.IDPREV WHERE PREVENTIVI.CONF <> 0 AND "
    "  PREVENTIVIEL.TIPO = 1 GROUP BY PREVENTIVI.IDCL) D ON D.IDCL = C.ID "
    "LEFT JOIN (SELECT IDCL, Sum(SCONTOU) AS SCONTI FROM CANTIERI GROUP BY IDCL) U ON U.IDCL = C.ID "
    "ORDER BY C.ID LIMIT 10000";

// List column of each of the first 24 result columns.
const int kMinimalColumns[] = {0,  1,  2,  3,  10, 11, 12, 13, 14, 15, 16, 17,
                               18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};

QString Text(sqlite3_stmt* st, int c)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT:
        return VariantToStr(COleVariant::FromDouble(sqlite3_column_double(st, c)), 2);
    default: {
        QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                      sqlite3_column_bytes(st, c));
        while (!s.isEmpty() && s.back().isSpace())
            s.chop(1);
        return s;
    }
    }
}

// A sum as the window reads it: its text, then two decimals of it.
double Sum2(sqlite3_stmt* st, int c)
{
    const QString s = Text(st, c);
    return IsNumber(s) ? StrToDoubleRound(s, 2) : 0;
}

bool NonZero(double x)
{
    const QString s = FormatMoney(x);
    return s != QLatin1String("0,00") && s != QLatin1String("-0,00");
}

double MinimalWindow(QTableView& view, MinimalModel& model)
{
    QElapsedTimer t;
    t.start();
    sqlite3* h = theApp.m_pDB->handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, kMinimalSql, -1, &st, nullptr);
    std::vector<std::pair<std::vector<QString>, std::vector<bool>>> rows;
    rows.reserve(10000);
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<QString> texts(31);
        std::vector<bool> red(31, false);
        for (int c = 0; c < 24; ++c)
            texts[size_t(kMinimalColumns[c])] = Text(st, c);
        const double t = Sum2(st, 25), i = Sum2(st, 26), n = Sum2(st, 27), p = Sum2(st, 28), a = Sum2(st, 29);
        const double w =
            sqlite3_column_double(st, 30) + sqlite3_column_double(st, 32) - sqlite3_column_double(st, 33);
        const double s =
            sqlite3_column_double(st, 31) + sqlite3_column_double(st, 32) - sqlite3_column_double(st, 33);
        const QString strW = FormatMoney(w);
        const double g = StrToDoubleRound(FormatMoney(s), 2) - a;
        const double fatturato = t - n;
        texts[30] = Text(st, 24);
        texts[4] = FormatMoney(fatturato);
        texts[5] = strW;
        texts[6] = FormatMoney(p + a);
        texts[7] = FormatMoney(fatturato - p);
        texts[8] = FormatMoney(g > i ? g - i : 0);
        if (g > i && NonZero(g - i)) red[3] = red[8] = true;
        if (NonZero(fatturato - p)) red[3] = red[7] = true;
        rows.emplace_back(std::move(texts), std::move(red));
    }
    sqlite3_finalize(st);
    model.Set(std::move(rows));
    view.repaint();
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e9;
}

// ---- Figures kept for the summary ----

std::vector<double> g_window10k, g_minimal10k, g_window100k, g_peak100k;
QString g_db10k, g_db100k;

void BM_ArchivioClienti10000(benchmark::State& state)
{
    bench::UseDatabase(g_db10k);
    for (auto _ : state) {
        DlgArchivioClienti dlg;
        const double s = TimeWindowFill(dlg);
        if (s < 0) {
            state.SkipWithError("the fill started before the clock");
            break;
        }
        state.SetIterationTime(s);
        g_window10k.push_back(s);
        if (dlg.Lista()->GetItemCount() != 10000) state.SkipWithError("rows missing");
        dlg.hide();
    }
}
BENCHMARK(BM_ArchivioClienti10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FinestraMinima10000(benchmark::State& state)
{
    bench::UseDatabase(g_db10k);
    MinimalModel model;
    QTableView view;
    view.setModel(&model);
    view.resize(1280, 800);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        const double s = MinimalWindow(view, model);
        state.SetIterationTime(s);
        g_minimal10k.push_back(s);
    }
    // The same cells as the window, or the comparison means nothing.
    DlgArchivioClienti dlg;
    TimeWindowFill(dlg);
    const QS_ListCtrl* l = dlg.Lista();
    if (l->GetItemCount() != int(model.rows.size())) state.SkipWithError("row counts differ");
    for (int r = 0; r < l->GetItemCount() && r < int(model.rows.size()); ++r) {
        for (int c = 0; c < 31; ++c) {
            if (l->GetItemText(r, c) != model.rows[size_t(r)].texts[size_t(c)]) {
                std::fprintf(stderr, "row %d column %d: window '%s', minimal '%s'\n", r, c,
                             qPrintable(l->GetItemText(r, c)),
                             qPrintable(model.rows[size_t(r)].texts[size_t(c)]));
                state.SkipWithError("cells differ from the window's");
                return;
            }
        }
    }
}
BENCHMARK(BM_FinestraMinima10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ArchivioClienti100000(benchmark::State& state)
{
    for (auto _ : state) {
        // A fresh process per fill: its peak memory is the fill's, not the generator's.
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--riempi"), g_db100k});
        child.waitForFinished(600000);
        const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
        if (out.size() != 3 || out[2].toInt() != 10000) {
            state.SkipWithError("the fill process failed");
            break;
        }
        state.SetIterationTime(out[0].toDouble());
        g_window100k.push_back(out[0].toDouble());
        g_peak100k.push_back(out[1].toDouble());
        state.counters["picco_MB"] = out[1].toDouble();
    }
}
BENCHMARK(BM_ArchivioClienti100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The child's part: one fill of the window, then "seconds peak_MB rows" on standard output.
int FillOnce(const QString& db)
{
    bench::UseDatabase(db);
    DlgArchivioClienti dlg;
    const double s = TimeWindowFill(dlg);
    std::printf("%.6f %.1f %d\n", s, PeakMegabytes(), dlg.Lista()->GetItemCount());
    return s < 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--riempi") == 0) return FillOnce(QString::fromLocal8Bit(argv[2]));

    if (argc == 2 && std::strcmp(argv[1], "--genera") == 0) {
        // For profiling one fill by hand: the 100,000-client database, then its path.
        bench::ScratchDir().setAutoRemove(false);
        std::printf("%s\n", qPrintable(MakeFolder(QStringLiteral("centomila"), 10)));
        return 0;
    }
    QElapsedTimer gen;
    gen.start();
    g_db10k = MakeFolder(QStringLiteral("diecimila"), 1);
    g_db100k = MakeFolder(QStringLiteral("centomila"), 10);
    std::printf("generated 10,000 and 100,000 clients (150,000 and 1,500,000 document rows) in %.1f s\n",
                double(gen.elapsed()) / 1000);

    bench::RunBenchmarks(argc, argv);

    const double w = bench::Median(g_window10k), m = bench::Median(g_minimal10k);
    std::printf("\nclient archive, 10,000 clients:  window %.0f ms, minimal window %.0f ms, ratio %.2fx "
                "(goal <= 1.5x)\n",
                w * 1000, m * 1000, bench::Ratio(w, m));
    std::printf("client archive, 100,000 clients: window %.0f ms (goal < 1500 ms, ratio %.2f), peak %.0f MB "
                "(goal < 150 MB, ratio %.2f)\n",
                bench::Median(g_window100k) * 1000, bench::Median(g_window100k) / 1.5,
                bench::Median(g_peak100k), bench::Median(g_peak100k) / 150);
    bench::Finish();
    return 0;
}
