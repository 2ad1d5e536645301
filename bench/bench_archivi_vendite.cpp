// The sales-side archives (estimates, sales and commission invoices, credit notes, payments,
// declarations of conformity) on the firm's database after some years (bench::LargeDatabase:
// 10,000 clients, sites and articles, 145,000 documents with 1.7 million lines, among them 20,000
// estimates, 20,000 sales invoices and 10,000 each of commission invoices, credit notes, payments
// and declarations; with ZELMOR_BENCH_DOCUMENTI=10000 the younger firm's tenth of every kind).
// Each window is timed from the click to the painted window (built, initialised, shown, first
// fill, painted), and beside it, in the same iteration, its limit: the minimal model of the same
// list (bench::TimeBareArchive: the same rows, the cap when the window caps (the newest read through
// the table's date index, the others counted by the table's count), the same columns with
// names joined, money and dates as the office reads them, the footer's sums, the combos the window
// fills, sorted on the identity where the window sorts, painted). Every saved filter is cleared
// first (no client, no date limit, every kind), so that each window lists the widest set the
// office meets. Medians of three; the table gives project, limit, ratio and goal: < 1 s at the
// large size, within twice the limit at the small one.
// Memory: the process's peak resident size while each window and each limit opens (the peak is
// reset before each opening, so it holds the process as it stands plus that window; goal
// < 150 MB).
#include "BenchSupport.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/MainApp.h"
#include "certificates/DlgArchivioCertificati.h"
#include "credit_payments/DlgArchivioNoteAccredito.h"
#include "credit_payments/DlgArchivioPagamenti.h"
#include "estimates/DlgArchivioPreventivi.h"
#include "sales_invoices/DlgArchivioFattureVen.h"
#include "sales_invoices/DlgArchivioFattureVenProv.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The first fill of every archive runs on timer 1.
constexpr unsigned kTimerPrimo = 1;

// What the limit window does for one archive.
struct Limite
{
    const char* sql;                 // the listed rows, capped as the window caps
    std::vector<const char*> combos; // one column of names each, sorted by the statement
    std::vector<int> date;           // columns shown as dd/mm/yy
    std::vector<int> somme;          // columns summed into the footer (money)
    int ordina = -1;                 // the column the window sorts its rows on, ascending (-1: none)
    int cap = 0;                     // the window's cap over a statement newest first (0: none)
    // Every matching row's count, for a cut list's "n di total" (none: the rows read).
    const char* conta = nullptr;
};

// The limit: plain Qt and SQLite (bench::TimeBareArchive), from the start to the painted
// window; the rows listed.
double Nudo(const Limite& lim, int& righe)
{
    return bench::TimeBareArchive(
        {lim.sql, lim.combos, lim.somme, lim.date, lim.conta, lim.ordina, true, {}, {}, lim.cap}, righe);
}

std::map<std::string, double> g_piccoMb;

// The process's peak resident size starts again from what it holds now.
void AzzeraPicco()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// One archive: the window and its limit, one after the other in each iteration.
void Misura(benchmark::State& state, const std::string& nome, const std::function<CDialog*()>& crea,
            const Limite& lim)
{
    for (auto _ : state) {
        AzzeraPicco();
        std::unique_ptr<CDialog> dlg;
        const double s = bench::TimeOpening(crea, kTimerPrimo, dlg);
        g_piccoMb[nome] = std::max(g_piccoMb[nome], bench::PeakResidentMb());
        const int righe = static_cast<ArchivioBase*>(dlg.get())->Lista()->GetItemCount();
        dlg.reset();
        int righeNudo = 0;
        AzzeraPicco();
        const double n = Nudo(lim, righeNudo);
        g_piccoMb[nome + " limite"] = std::max(g_piccoMb[nome + " limite"], bench::PeakResidentMb());
        if (righe != righeNudo) {
            bench::Fail(state, 
                QStringLiteral("%1 rows listed, %2 in the limit").arg(righe).arg(righeNudo).toUtf8().constData());
            return;
        }
        state.SetIterationTime(s);
        bench::Record(nome, s);
        bench::Record(nome + " limite", n);
        state.counters["righe"] = righe;
    }
}

// The client names of the documents of a table, as the client combos list them.
#define CLIENTI_DI(tabella) "SELECT NOME FROM CLIENTI WHERE ID IN (SELECT IDCL FROM " tabella ") ORDER BY NOME"

void BM_Preventivi(benchmark::State& state)
{
    Misura(state, "Archivio Preventivi", [] { return new DlgArchivioPreventivi; },
           {"SELECT P.ID, C.NOME, P.NOME, P.DATA, P.COD, P.IMPONIBILE, P.SCONTOU, P.IVA, P.TOTALE, P.CONF "
            "FROM PREVENTIVI P LEFT JOIN CLIENTI C ON P.IDCL = C.ID ORDER BY P.DATA DESC, P.ID DESC LIMIT 10000",
            {CLIENTI_DI("PREVENTIVI")},
            {3},
            {5, 7, 8},
            0,
            0,
            "SELECT Count(*) FROM PREVENTIVI"});
}

void BM_Fatture(benchmark::State& state)
{
    Misura(state, "Archivio Fatture Vendita", [] { return new DlgArchivioFattureVen; },
           {"SELECT F.ID, IFNULL(C.NOME, 'Non presente nel DB'), IFNULL(S.NOME, 'Non presente'), F.DATA, F.COD, "
            "F.IMPONIBILE, F.SCONTOU, F.IVA, F.TOTALE, F.NOTE, F.IDCL, F.IDCANT, F.DATASC, F.DATAPG, P.PAGATO, "
            "N.ACCREDITATO FROM FATTUREV F LEFT JOIN CLIENTI C ON F.IDCL = C.ID LEFT JOIN CANTIERI S ON "
            "F.IDCANT = S.ID LEFT JOIN (SELECT IDCOL, Sum(IMPORTO) AS PAGATO FROM PAGAMENTI WHERE TIPO = 2 GROUP "
            "BY IDCOL) P ON P.IDCOL = F.ID LEFT JOIN (SELECT IDFATT, Sum(TOTALE) AS ACCREDITATO FROM NOTEACCR "
            "GROUP BY IDFATT) N ON N.IDFATT = F.ID ORDER BY F.DATA DESC, F.ID DESC LIMIT 10000",
            {CLIENTI_DI("FATTUREV")},
            {3, 12, 13},
            {5, 7, 8},
            0,
            0,
            "SELECT Count(*) FROM FATTUREV"});
}

void BM_FattureProvvigionali(benchmark::State& state)
{
    Misura(state, "Archivio Fatture Provvigionali", [] { return new DlgArchivioFattureVenProv; },
           {"SELECT F.ID, IFNULL(C.NOME, 'Non presente nel DB'), IFNULL(S.NOME, 'Non presente'), F.DATA, F.COD, "
            "F.IMPONIBILE, F.SCONTOU, F.IVA, F.TOTALE, F.NOTE, F.IDCL, F.IDCANT, F.DATASC, F.DATAPG "
            "FROM FATTUREVP F LEFT JOIN CLIENTI C ON F.IDCL = C.ID LEFT JOIN CANTIERI S ON F.IDCANT = S.ID "
            "LIMIT 10000",
            {},
            {3, 12, 13},
            {},
            0});
}

void BM_NoteAccredito(benchmark::State& state)
{
    Misura(state, "Archivio Note Accredito", [] { return new DlgArchivioNoteAccredito; },
           {"SELECT N.ID, N.COD, C.NOME, N.DATA, F.COD, N.IMPONIBILE, N.SCONTOU, N.IVA, N.TOTALE "
            "FROM NOTEACCR N LEFT JOIN FATTUREV F ON N.IDFATT = F.ID LEFT JOIN CLIENTI C ON F.IDCL = C.ID "
            "LIMIT 10000",
            {"SELECT NOME FROM CLIENTI WHERE ID IN (SELECT F.IDCL FROM FATTUREV F JOIN NOTEACCR N ON N.IDFATT = "
             "F.ID) ORDER BY NOME"},
            {3},
            {5, 7}});
}

void BM_Pagamenti(benchmark::State& state)
{
    // Every kind: no name or invoice combo is filled.
    Misura(state, "Archivio Pagamenti", [] { return new DlgArchivioPagamenti; },
           {"SELECT P.ID, CASE P.TIPO WHEN 1 THEN IFNULL(CS.NOME, '') WHEN 2 THEN IFNULL(CF.NOME, '') "
            "ELSE '*Non presente' END, P.NOMEAC, P.DATA, P.RIF, P.IMPORTO, P.TIPO, P.IDCOL, P.IDFATT "
            "FROM PAGAMENTI P LEFT JOIN CANTIERI S ON P.TIPO = 1 AND S.ID = P.IDCOL "
            "LEFT JOIN CLIENTI CS ON CS.ID = S.IDCL LEFT JOIN FATTUREV F ON P.TIPO = 2 AND F.ID = P.IDCOL "
            "LEFT JOIN CLIENTI CF ON CF.ID = F.IDCL LIMIT 10000",
            {},
            {3},
            {5},
            0});
}

void BM_Certificati(benchmark::State& state)
{
    Misura(state, "Archivio Certificati", [] { return new DlgArchivioCertificati; },
           {"SELECT ID, NR, NOMECOM, DATA FROM CERTIF LIMIT 10000",
            {"SELECT DISTINCT NOMECOM FROM CERTIF ORDER BY NOMECOM"},
            {3},
            {},
            0});
}

// The article filter grows ("ARTICOL" to "ARTICOLO", every line's name): the listed invoices
// are pruned to those with such a line, from the timer to the painted list; at the large size
// (20,000 invoices) the capped list is read again instead (invoices past the cap may now fit), while
// the limit still prunes. The limit: the rows of a plain table, the listed identities'
// matching lines in one statement, the rows without one hidden, painted.
void BM_FattureArticolo(benchmark::State& state)
{
    const std::string nome = "Fatture Vendita, articolo";
    for (auto _ : state) {
        DlgArchivioFattureVen dlg;
        dlg.m_strFiltroArticolo = QStringLiteral("ARTICOL");
        dlg.InitDialog();
        dlg.resize(1280, 800);
        dlg.show();
        dlg.FireTimer(DlgArchivioFattureVen::TimerPrimo);
        QApplication::processEvents();
        static_cast<QLineEdit*>(dlg.GetDlgItem(DlgArchivioFattureVen::IDC_FILTRO_ARTICOLO))
            ->setText(QStringLiteral("ARTICOLO"));
        QElapsedTimer t;
        t.start();
        dlg.FireTimer(DlgArchivioFattureVen::TimerArticolo);
        dlg.repaint();
        QApplication::processEvents();
        const double s = double(t.nsecsElapsed()) / 1e9;
        const int righe = dlg.Lista()->GetItemCount();

        // The limit, on a plain table holding the same identities.
        QTableWidget tab(righe, 1);
        for (int r = 0; r < righe; ++r)
            tab.setItem(r, 0, new QTableWidgetItem(dlg.Lista()->GetItemText(r, DlgArchivioFattureVen::ColId)));
        tab.resize(1280, 800);
        tab.show();
        QApplication::processEvents();
        t.restart();
        QStringList ids;
        for (int r = 0; r < righe; ++r)
            ids << tab.item(r, 0)->text();
        const QByteArray sql = "SELECT DISTINCT IDFATTV FROM FATTUREVEL WHERE NOME LIKE '%ARTICOLO%' AND IDFATTV IN (" +
                               ids.join(QLatin1Char(',')).toLatin1() + ")";
        std::set<qlonglong> con;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(theApp.m_pDB->handle(), sql.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            con.insert(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        for (int r = 0; r < righe; ++r)
            tab.setRowHidden(r, !con.count(tab.item(r, 0)->text().toLongLong()));
        tab.repaint();
        QApplication::processEvents();
        const double n = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(s);
        bench::Record(nome, s);
        bench::Record(nome + " limite", n);
        state.counters["righe"] = righe;
    }
}

// The capped sales invoice archive with a filter that more than 10,000 invoices pass, on
// bench::CappedSalesArchives (20,000 invoices with 15 lines each, at either size): the article's
// name (every line is an "ARTICOLO") or the client's (every client is a "CLIENTE"). The window
// lists the newest 10,000 and counts the rest ("10.000 di 20.000"), searching the invoices once.
// Its limit does the same once: one statement newest first with the filter (plain SQLite: the
// connection's Like is the program's own), the first 10,000 rows listed, the others counted as
// the statement goes on, sorted on the identity, painted.
QString g_dbPrincipale, g_dbTagliati;

#define FATTURE_TAGLIATE(dove)                                                                                \
    "SELECT F.ID, IFNULL(C.NOME, 'Non presente nel DB'), IFNULL(S.NOME, 'Non presente'), F.DATA, F.COD, "     \
    "F.IMPONIBILE, F.SCONTOU, F.IVA, F.TOTALE, F.NOTE, F.IDCL, F.IDCANT, F.DATASC, F.DATAPG, P.PAGATO, "        \
    "N.ACCREDITATO FROM FATTUREV F LEFT JOIN CLIENTI C ON F.IDCL = C.ID LEFT JOIN CANTIERI S ON "               \
    "F.IDCANT = S.ID LEFT JOIN (SELECT IDCOL, Sum(IMPORTO) AS PAGATO FROM PAGAMENTI WHERE TIPO = 2 GROUP "     \
    "BY IDCOL) P ON P.IDCOL = F.ID LEFT JOIN (SELECT IDFATT, Sum(TOTALE) AS ACCREDITATO FROM NOTEACCR "        \
    "GROUP BY IDFATT) N ON N.IDFATT = F.ID WHERE " dove " ORDER BY F.DATA DESC, F.ID DESC"

void FattureTagliate(benchmark::State& state, const std::string& nome, const char* filtro, const char* sql)
{
    bench::UseDatabase(g_dbTagliati);
    bench::Exec(theApp.m_pDB->handle(), QStringLiteral("UPDATE ULTIMO SET FIL_FV1 = '', FIL_FV2 = '', FIL_FV3 = '', "
                                                       "FIL_FV4 = '0', FIL_FV5 = '0', FIL_FV6 = NULL, FIL_FV7 = NULL, "
                                                       "FIL_FV8 = '', %1 WHERE ID = 1")
                                            .arg(QLatin1String(filtro)));
    Misura(state, nome, [] { return new DlgArchivioFattureVen; },
           {sql, {CLIENTI_DI("FATTUREV")}, {3, 12, 13}, {5, 7, 8}, 0, DlgArchivioFattureVen::kMaxRighe});
    bench::UseDatabase(g_dbPrincipale);
}

void BM_FattureTagliateArticolo(benchmark::State& state)
{
    FattureTagliate(state, "Fatture Vendita tagliate, articolo", "FIL_FV8 = 'ARTICOL'",
                    FATTURE_TAGLIATE("F.ID IN (SELECT IDFATTV FROM FATTUREVEL WHERE instr(upper(NOME), 'ARTICOL') > 0)"));
}

void BM_FattureTagliateCliente(benchmark::State& state)
{
    FattureTagliate(state, "Fatture Vendita tagliate, cliente", "FIL_FV1 = 'cliente'",
                    FATTURE_TAGLIATE("instr(upper(C.NOME), 'CLIENTE') > 0"));
}

#define ARCHIVIO(bm) BENCHMARK(bm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)
ARCHIVIO(BM_Preventivi);
ARCHIVIO(BM_Fatture);
ARCHIVIO(BM_FattureProvvigionali);
ARCHIVIO(BM_NoteAccredito);
ARCHIVIO(BM_Pagamenti);
ARCHIVIO(BM_Certificati);
ARCHIVIO(BM_FattureArticolo);
ARCHIVIO(BM_FattureTagliateArticolo);
ARCHIVIO(BM_FattureTagliateCliente);

void Prepara()
{
    g_dbPrincipale = bench::LargeDatabase(bench::ScratchDir().path());
    g_dbTagliati = bench::CappedSalesArchives();
    bench::UseDatabase(g_dbPrincipale);
    // The widest lists: no client, name, kind or date filter saved.
    bench::Exec(theApp.m_pDB->handle(),
                "UPDATE ULTIMO SET FIL_PR1 = '', FIL_PR2 = '', FIL_PR3 = '', FIL_PR4 = '0', FIL_PR5 = '0', "
                "FIL_PR6 = NULL, FIL_PR7 = NULL, FIL_FV1 = '', FIL_FV2 = '', FIL_FV3 = '', FIL_FV4 = '0', "
                "FIL_FV5 = '0', FIL_FV6 = NULL, FIL_FV7 = NULL, FIL_FV8 = '', FIL_NACC1 = '', FIL_NACC2 = '0', "
                "FIL_NACC3 = '0', FIL_NACC4 = NULL, FIL_NACC5 = NULL, FIL_PAG1 = '0', FIL_PAG2 = '', "
                "FIL_PAG3 = '', FIL_PAG4 = '0', FIL_PAG5 = NULL, FIL_PAG6 = NULL, FIL_CER1 = '', "
                "FIL_CER2 = '0', FIL_CER3 = NULL, FIL_CER4 = NULL WHERE ID = 1");
}

void Riepilogo()
{
    const double goal = 1.0;
    const bool entroIlDoppio = bench::LargeDatabaseDocuments() == 10000;
    std::printf("\n%s\n", bench::LargeDatabaseContents());
    bench::PrintFigures({{"Archivio Preventivi", goal, entroIlDoppio},
                         // Each invoice's payments and credit notes read for its colour, as by its limit.
                         {"Archivio Fatture Vendita", goal, entroIlDoppio, false, 1.5},
                         {"Archivio Fatture Provvigionali", goal, entroIlDoppio},
                         {"Archivio Note Accredito", goal, entroIlDoppio},
                         {"Archivio Pagamenti", goal, entroIlDoppio},
                         {"Archivio Certificati", goal, entroIlDoppio},
                         {"Fatture Vendita, articolo", goal, entroIlDoppio},
                         // Searched once, as by its limit.
                         {"Fatture Vendita tagliate, articolo", goal, true, false, 1.5},
                         {"Fatture Vendita tagliate, cliente", goal, true, false, 1.5}});
    std::printf("\n%-40s %11s %11s  %s\n", "peak resident while opening", "project MB", "limit MB", "goal");
    for (const auto& [nome, mb] : g_piccoMb) {
        const auto l = g_piccoMb.find(nome + " limite");
        if (l == g_piccoMb.end()) continue;
        std::printf("%-40s %11.1f %11.1f  < 150 MB: %s\n", nome.c_str(), mb, l->second, mb < 150 ? "met" : "NOT met");
    }
}

} // namespace

int main(int argc, char** argv)
{
    return bench::Run(argc, argv, Prepara, Riepilogo);
}
