// The delivery-note, purchase-invoice and site archives on a firm's database after some years
// (bench::LargeDatabase: 10,000 clients, sites and articles, 145,000 documents with 1.7 million
// lines, among them 25,000 purchase delivery notes, 20,000 sales delivery notes and 10,000 each of
// purchase and service purchase invoices; with ZELMOR_BENCH_DOCUMENTI=10000 the younger firm's
// tenth of every kind). Each window is timed from the click to the painted list (construction,
// opening, first fill, footer, paint), beside the minimal model of the same list in the same run
// (bench::TimeBareArchive: the same rows, the same 10,000-row cap, columns, joined names, footer
// sums and filter combos, sorted on the identity where the window sorts, painted). Medians of
// three runs. The saved filters are set to the widest list the office meets: no date limit, no
// supplier, site, client or kind chosen, no text filter, the site archive sorted on its first
// column.
// Goals: < 1 s and < 150 MB at the large size; within twice the limit at the small one; the site
// archive within 1.5x at both. At the large size the site archive is opened again on a copy with
// 100,001 sites, in three fresh processes: the first opening of a process paints its first screen
// of rows < 300 ms and has the whole list, count and footer < 700 ms.
// Memory is the process's peak while the window (or its limit) opens, the peak reset before each
// opening: run without --benchmark_filter, the program runs itself once per window, each window
// with its limit in a fresh process, and gathers the figures.
// Also here: a 1,000-line sales delivery note printed to a PDF file (goal < 100 ms a page),
// beside a plain QPdfWriter print of the same lines on as many pages.
#include "BenchSupport.h"
#include "StampaLimite.h"
#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "app/MainApp.h"
#include "platform/shell/Settings.h"
#include "purchases/DlgArchivioDdtAcquisti.h"
#include "purchases/DlgArchivioFattureAcqSer.h"
#include "purchases/DlgArchivioFattureAcquisto.h"
#include "sales_delivery/DlgArchivioDdtVendite.h"
#include "sales_delivery/DlgDdtVendita.h"
#include "sites/DlgArchivioCantieri.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace {

using namespace bench::grande;

constexpr const char* kFigure = "ZELMOR_BENCH_FIGURE";

sqlite3* H()
{
    return theApp.m_pDB->handle();
}

// Rows each window and its limit listed in this run, by measure: they must agree.
std::map<std::string, int> g_righe;

// ---- The windows ----

template <typename D> void Finestra(benchmark::State& state, const std::string& nome, unsigned timer)
{
    // One opening untimed: the process's first window pays Qt's one-time set-up (style, fonts,
    // icons), which the program has paid at its main window and the limit would not pay.
    {
        // It is this process's first opening: the office's first of the day, which shows its
        // first screen of rows before the whole list.
        std::unique_ptr<CDialog> prova;
        double schermo = 0;
        const double s = bench::TimeOpening([] { return new D; }, timer, prova, &schermo);
        bench::RecordFirst(nome, s);
        bench::Record(nome + " fresco", s);
        bench::Record(nome + " fresco schermo", schermo);
    }
    for (int i = 0, n = bench::SettleMemoryNow() ? bench::kSettlingOpenings : 0; i < n; ++i) {
        std::unique_ptr<CDialog> prova;
        bench::TimeOpening([] { return new D; }, timer, prova);
    }
    for (auto _ : state) {
        std::unique_ptr<CDialog> dlg;
        bench::ResetPeakResident();
        const double s = bench::TimeOpening([] { return new D; }, timer, dlg);
        state.SetIterationTime(s);
        bench::Record(nome, s);
        bench::Record(nome + " MB", bench::PeakResidentMb());
        g_righe[nome] = static_cast<ArchivioBase&>(*dlg).Lista()->GetItemCount();
        if (g_righe[nome] == 0) bench::Fail(state, "no rows");
    }
}

// The bare window (bench::TimeBareArchive) with the footer the archive shows: the listed rows'
// sums of the `somme` columns, and the count of every matching row (`conta`, for the "n di
// total" of a cut list) when the archive shows it.
// `ordina`: the column the window sorts its rows on once read, ascending (-1: the statement's order).
// `larghezze`: each column's shown width as the window's list has it, 0 hidden (empty: all shown),
// so that the limit paints no more columns than the window shows.
// `cap`: the window's cap over a statement that gives its rows newest first (0: none).
double Nuda(const char* righe, const std::vector<const char*>& combo, const std::vector<int>& somme,
            const char* conta, int ordina, const std::vector<int>& larghezze, int& n, int cap = 0)
{
    return bench::TimeBareArchive({righe, combo, somme, {}, conta, ordina, true, {}, larghezze, cap}, n);
}

void Limite(benchmark::State& state, const std::string& nome, const char* righe,
            const std::vector<const char*>& combo, const std::vector<int>& somme, const char* conta, int ordina,
            const std::vector<int>& larghezze = {}, int cap = 0)
{
    // One untimed, as for the window.
    int prova = 0;
    bench::RecordFirst(nome + " limite", Nuda(righe, combo, somme, conta, ordina, larghezze, prova, cap));
    for (int i = 0, n = bench::SettleMemoryNow() ? bench::kSettlingOpenings : 0; i < n; ++i)
        Nuda(righe, combo, somme, conta, ordina, larghezze, prova, cap);
    for (auto _ : state) {
        int n = 0;
        bench::ResetPeakResident();
        const double s = Nuda(righe, combo, somme, conta, ordina, larghezze, n, cap);
        state.SetIterationTime(s);
        bench::Record(nome + " limite", s);
        bench::Record(nome + " limite MB", bench::PeakResidentMb());
        g_righe[nome + " limite"] = n;
    }
}

#define DATA(c) "strftime('%d/%m/%y', " c ")"

// Sales delivery notes: departure and destination names (a supplier for returns and repairs).
const char* const kDdtVendite =
    "SELECT D.ID, IFNULL(DA.NOME, 'Non presente'), CASE WHEN D.IDTIPO > 2 THEN IFNULL(F.NOME, "
    "'Non presente nel DB') ELSE IFNULL(A.NOME, 'Non presente') END, " DATA("D.DATA") ", D.COD, D.IDFATTURA, "
    "D.IMPONIBILE, D.SCONTOU, D.IVA, D.TOTALE, D.TIPOD, D.TRASPORTO, D.ASPETTO, D.CAUSALE, D.PORTO, D.NCOLLI, "
    "D.PESO, " DATA("D.DATAT") ", D.NOTE, D.IDCANTDA, D.IDCANTA, D.SPESE, D.DESTINA FROM DDTVEN D "
    "LEFT JOIN CANTIERI DA ON DA.ID = D.IDCANTDA LEFT JOIN CANTIERI A ON A.ID = D.IDCANTA "
    "LEFT JOIN FORNITORI F ON F.ID = D.IDCANTA ORDER BY D.DATA DESC, D.ID DESC LIMIT 10000";
// The same with the article filter that every note passes (every article is an "ARTICOLO"), newest
// first, whole: the cap is the limit's.
const char* const kDdtVenditeTagliate =
    "SELECT D.ID, IFNULL(DA.NOME, 'Non presente'), CASE WHEN D.IDTIPO > 2 THEN IFNULL(F.NOME, "
    "'Non presente nel DB') ELSE IFNULL(A.NOME, 'Non presente') END, " DATA("D.DATA") ", D.COD, D.IDFATTURA, "
    "D.IMPONIBILE, D.SCONTOU, D.IVA, D.TOTALE, D.TIPOD, D.TRASPORTO, D.ASPETTO, D.CAUSALE, D.PORTO, D.NCOLLI, "
    "D.PESO, " DATA("D.DATAT") ", D.NOTE, D.IDCANTDA, D.IDCANTA, D.SPESE, D.DESTINA FROM DDTVEN D "
    "LEFT JOIN CANTIERI DA ON DA.ID = D.IDCANTDA LEFT JOIN CANTIERI A ON A.ID = D.IDCANTA "
    "LEFT JOIN FORNITORI F ON F.ID = D.IDCANTA WHERE D.ID IN (SELECT L.IDDDTV FROM DDTVENEL L JOIN ARTICOLI X "
    "ON X.ID = L.IDART WHERE instr(upper(X.NOME), 'ARTICOL') > 0) ORDER BY D.DATA DESC, D.ID DESC";

// Purchase delivery notes: the claiming invoice's number; suppliers and sites of the filters.
const char* const kDdtAcquisti =
    "SELECT D.ID, D.NFORNITORE, " DATA("D.DATA") ", D.COD, CASE WHEN IFNULL(D.IDFATTURA, 0) <> 0 THEN "
    "IFNULL(FA.COD, '0') ELSE D.CODEFATTURA END, D.IMPONIBILE, D.SCONTOU, D.IVA, D.TOTALE, D.NOTE, D.SPESE, "
    "D.IDFOR, D.IDFATTURA FROM DDTACQ D LEFT JOIN FATTUREACQ FA ON FA.ID = D.IDFATTURA ORDER BY D.DATA DESC, D.ID "
    "DESC LIMIT 10000";
const char* const kFornitoriDdt =
    "SELECT F.NOME FROM FORNITORI F WHERE EXISTS (SELECT 1 FROM DDTACQ D WHERE D.IDFOR = F.ID) ORDER BY F.NOME";
const char* const kCantieriDdt = "SELECT C.NOME FROM CANTIERI C WHERE EXISTS (SELECT 1 FROM DDTACQEL L WHERE "
                                 "L.IDCANTIERE = C.ID) ORDER BY C.NOME";

// Purchase invoices of goods and of services.
const char* const kFattureAcquisto =
    "SELECT X.ID, F.NOME, " DATA("X.DATA") ", X.COD, X.IMPONIBILE, X.SCONTOU, X.IVA, X.TOTALE, X.IDFOR, X.NOTE, "
    DATA("X.DATASC") ", " DATA("X.DATAPG") " FROM FATTUREACQ X LEFT JOIN FORNITORI F ON F.ID = X.IDFOR LIMIT 10000";
const char* const kFornitoriFatture = "SELECT F.NOME FROM FORNITORI F WHERE EXISTS (SELECT 1 FROM FATTUREACQ X "
                                      "WHERE X.IDFOR = F.ID) ORDER BY F.NOME";
const char* const kFattureServizi =
    "SELECT X.ID, F.NOME, IFNULL(C.NOME, 'Non presente'), " DATA("X.DATA") ", X.COD, X.IMPONIBILE FROM FATTACQS X "
    "LEFT JOIN FORNITORI F ON F.ID = X.IDFOR LEFT JOIN CANTIERI C ON C.ID = X.IDCANT LIMIT 10000";
const char* const kFornitoriServizi = "SELECT F.NOME FROM FORNITORI F WHERE EXISTS (SELECT 1 FROM FATTACQS X "
                                      "WHERE X.IDFOR = F.ID) ORDER BY F.NOME";

// Sites with their client and amounts: works done and at completion (progress rows, each at the cent, and the
// confirmed estimates' articles, net of the site's extra discount), to collect on works (C) and
// on invoices (F: less their payments and credit notes), and both.
#define CANTIERI_CONTI                                                                                         \
    "SELECT *, CASE WHEN I >= R THEN 0.0 ELSE R - I END AS C FROM (SELECT *, ROUND(FATTO - ACCONTI, 2) AS R FROM "  \
    "(SELECT C.ID, C.NOME, UPPER(IFNULL(K.NOME, 'Non presente nel DB')) AS CLIENTE, C.INDIRIZZO, C.CAP, C.CITTA, "   \
    "C.PROV, " DATA("C.DATAA") " AS INIZIO, " DATA("C.DATAB") " AS FINE, C.IDCL, C.IMMAGINI, C.NOTE, C.REGIONE, "   \
    "ROUND(IFNULL(S.SALDO, 0.0) + IFNULL(P.DARE, 0.0) - IFNULL(C.SCONTOU, 0.0), 2) AS FATTO, "                       \
    "ROUND(IFNULL(S.IMPORTO, 0.0) + IFNULL(P.DARE, 0.0) - IFNULL(C.SCONTOU, 0.0), 2) AS FINELAV, "                   \
    "ROUND(IFNULL(V.TOTALE, 0.0) - IFNULL(G.PAGATI, 0.0) - IFNULL(N.NOTE, 0.0), 2) AS F, "                            \
    "IFNULL(V.IMPONIBILE, 0.0) AS I, "                                                                              \
    "IFNULL(A.ACCONTI, 0.0) AS ACCONTI FROM CANTIERI C LEFT JOIN CLIENTI K ON K.ID = C.IDCL "                       \
    "LEFT JOIN (SELECT IDCANTIERE, Sum(ROUND(PREZZO*QUANTITA*SAL/100.0 - PREZZO*QUANTITA*SAL/100.0*SCONTO/100.0, " \
    "2)) AS SALDO, Sum(ROUND(PREZZO*QUANTITA - PREZZO*QUANTITA*SCONTO/100.0, 2)) AS IMPORTO FROM SAL GROUP BY "     \
    "IDCANTIERE) S ON "                                                                                             \
    "S.IDCANTIERE = C.ID "                                                                                          \
    "LEFT JOIN (SELECT E.IDCANT, Sum(L.IMPONIBILE) AS DARE FROM PREVENTIVI E JOIN PREVENTIVIEL L ON E.ID = "        \
    "L.IDPREV WHERE E.CONF <> 0 AND L.TIPO = 1 GROUP BY E.IDCANT) P ON P.IDCANT = C.ID "                            \
    "LEFT JOIN (SELECT IDCANT, Sum(TOTALE) AS TOTALE, Sum(IMPONIBILE) AS IMPONIBILE FROM FATTUREV GROUP BY "        \
    "IDCANT) V ON V.IDCANT = C.ID "                                                                                 \
    "LEFT JOIN (SELECT X.IDCANT, Sum(Y.IMPORTO) AS PAGATI FROM FATTUREV X JOIN PAGAMENTI Y ON X.ID = Y.IDCOL "      \
    "WHERE Y.TIPO = 2 GROUP BY X.IDCANT) G ON G.IDCANT = C.ID "                                                     \
    "LEFT JOIN (SELECT X.IDCANT, Sum(N.TOTALE) AS NOTE FROM FATTUREV X JOIN NOTEACCR N ON X.ID = N.IDFATT "        \
    "GROUP BY X.IDCANT) N ON N.IDCANT = C.ID "                                                                      \
    "LEFT JOIN (SELECT IDCOL, Sum(IMPORTO) AS ACCONTI FROM PAGAMENTI WHERE TIPO = 1 GROUP BY IDCOL) A ON "          \
    "A.IDCOL = C.ID ORDER BY C.ID LIMIT 10000))"
const char* const kCantieri = "SELECT ID, NOME, CLIENTE, INDIRIZZO, CAP, CITTA, PROV, INIZIO, FINE, IDCL, IMMAGINI, "
                              "NOTE, REGIONE, FATTO, FINELAV, C + F, '0', C, F FROM (" CANTIERI_CONTI ")";
const char* const kNomiCantieri = "SELECT NOME FROM CANTIERI ORDER BY NOME";

void BM_DdtVendite(benchmark::State& s)
{
    Finestra<DlgArchivioDdtVendite>(s, "ddt vendite", 1);
}
void BM_DdtVenditeLimite(benchmark::State& s)
{
    // The window sorts its rows on the identity.
    Limite(s, "ddt vendite", kDdtVendite, {}, {6, 8, 9}, "SELECT Count(*) FROM DDTVEN", 0);
}
// The same archive capped, with the article filter, on bench::CappedSalesArchives (20,000 notes
// with 15 lines each): the newest 10,000 listed and the rest counted ("10.000 di 20.000"), the
// notes searched once, beside its limit doing the same once.
QString g_dbPrincipale, g_dbTagliati;
template <typename Fn> void SuTagliati(Fn&& misura)
{
    bench::UseDatabase(g_dbTagliati);
    bench::Exec(H(), "UPDATE ULTIMO SET FIL_DDTV8 = 'ARTICOL' WHERE ID = 1");
    misura();
    bench::UseDatabase(g_dbPrincipale);
}
void BM_TagliateDdtVendite(benchmark::State& s)
{
    SuTagliati([&] { Finestra<DlgArchivioDdtVendite>(s, "ddt vendite tagliate, articolo", 1); });
}
void BM_TagliateDdtVenditeLimite(benchmark::State& s)
{
    SuTagliati([&] {
        Limite(s, "ddt vendite tagliate, articolo", kDdtVenditeTagliate, {}, {6, 8, 9}, nullptr, 0, {},
               ArchivioBase::kMaxRighe);
    });
}
void BM_DdtAcquisti(benchmark::State& s)
{
    Finestra<DlgArchivioDdtAcquisti>(s, "ddt acquisti", DlgArchivioDdtAcquisti::kTimerPrimo);
}
void BM_DdtAcquistiLimite(benchmark::State& s)
{
    // The newest notes, in the identities' order as the window shows them.
    Limite(s, "ddt acquisti", kDdtAcquisti, {kFornitoriDdt, kCantieriDdt}, {5, 7, 8},
           "SELECT Count(*) FROM DDTACQ", 0);
}
// The purchase-invoice archives fill while they open: no timer.
void BM_FattureAcquisto(benchmark::State& s)
{
    Finestra<DlgArchivioFattureAcquisto>(s, "fatture acquisto", 1);
}
void BM_FattureAcquistoLimite(benchmark::State& s)
{
    Limite(s, "fatture acquisto", kFattureAcquisto, {kFornitoriFatture}, {4, 6}, nullptr, 0);
}
void BM_FattureAcqSer(benchmark::State& s)
{
    Finestra<DlgArchivioFattureAcqSer>(s, "fatture acquisto servizi", 1);
}
void BM_FattureAcqSerLimite(benchmark::State& s)
{
    Limite(s, "fatture acquisto servizi", kFattureServizi, {kFornitoriServizi}, {5}, nullptr, 0);
}
void BM_Cantieri(benchmark::State& s)
{
    Finestra<DlgArchivioCantieri>(s, "cantieri", 1);
}

// The same on the copy with 100,001 sites, which lists its first 10,000 of them.
QString g_dbCantieri;
bool g_centomila = false; // this run opens it
bool g_tagliate = false;  // this run opens the capped sales delivery notes

template <typename Fn> void SuCentomilaCantieri(Fn&& misura)
{
    bench::UseDatabase(g_dbCantieri);
    misura();
    bench::UseDatabase(g_dbPrincipale);
}
void BM_Cantieri100k(benchmark::State& s)
{
    SuCentomilaCantieri([&] { Finestra<DlgArchivioCantieri>(s, "cantieri 100.000", 1); });
}
void BM_CantieriLimite(benchmark::State& s)
{
    // Sorted on the saved column, the identity; the columns the window shows, at its widths (the
    // address, the end date and the other panel fields are read but hidden).
    Limite(s, "cantieri", kCantieri, {kNomiCantieri}, {13, 14, 15}, "SELECT Count(*) FROM CANTIERI", 0,
           {30, 200, 150, 0, 0, 0, 0, 70, 0, 0, 0, 0, 0, 98, 85, 90, 50, 80, 80});
}
void BM_Cantieri100kLimite(benchmark::State& s)
{
    SuCentomilaCantieri([&] {
        Limite(s, "cantieri 100.000", kCantieri, {kNomiCantieri}, {13, 14, 15}, "SELECT Count(*) FROM CANTIERI", 0,
               {30, 200, 150, 0, 0, 0, 0, 70, 0, 0, 0, 0, 0, 98, 85, 90, 50, 80, 80});
    });
}

#define ARCHIVIO(bm)                                                                                                   \
    BENCHMARK(bm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);                     \
    BENCHMARK(bm##Limite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

ARCHIVIO(BM_DdtVendite)
ARCHIVIO(BM_TagliateDdtVendite)
ARCHIVIO(BM_DdtAcquisti)
ARCHIVIO(BM_FattureAcquisto)
ARCHIVIO(BM_FattureAcqSer)
ARCHIVIO(BM_Cantieri)
ARCHIVIO(BM_Cantieri100k)

// ---- The transport document of 1,000 lines printed to a PDF file ----

// The pages of the program's print, which its limit prints as many of.
int g_pagineDdt = 0;

void BM_DdtInPdf(benchmark::State& state)
{
    const QString dir = bench::ScratchDir().path();
    QDir(dir).mkpath(QStringLiteral("Pdf"));
    shell::Settings::setFileForTests(dir + QStringLiteral("/settings.ini"));
    shell::Settings::setValue(QStringLiteral("Software\\PDFCreator\\Program\\AutosaveDirectory"), dir);
    DlgDdtVendita dlg;
    bench::OpenRecord(dlg, QString::number(kGrande));
    dlg.m_bStampaDescrizione = 1;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        dlg.Motore().m_bPdf = 1;
        dlg.Motore().m_strNomePdf = QStringLiteral("DDTVendita_bench");
        dlg.Stampa();
        const int pagine = dlg.Motore().GetPageNumber();
        dlg.Motore().m_bPdf = 0;
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        if (pagine <= 0) {
            bench::Fail(state, "nothing printed");
            break;
        }
        bench::Record("ddt stampa, per pagina", s / pagine);
        g_pagineDdt = pagine;
        state.counters["pagine"] = pagine;
    }
    shell::Settings::setFileForTests(QString());
}
BENCHMARK(BM_DdtInPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Its limit: the same note's lines read by one statement and printed by plain QPdfWriter and
// QPainter (bench::StampaPdfLimite) on as many pages as the program printed, each with a head (the
// firm, the note's number, the heading of the eight columns) and a foot line. The program's foot
// of transport boxes is larger than that line: the nearest plain page, not the same one.
void BM_DdtInPdfLimite(benchmark::State& state)
{
    const QString pdf = bench::ScratchDir().path() + QStringLiteral("/limite.pdf");
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        bench::StampaLimite s;
        s.testa = QStringList{QStringLiteral("Edil Prova"), QStringLiteral("DDTrasporto N\u00B0: 1 Del: 01/01/20"),
                              QStringLiteral("Destinatario"), QStringLiteral("Partenza da: MAGAZZINO")};
        s.colonne = QStringLiteral("Codice|Nome Articolo|UM|Q.t\u00E0|V Unit.|SC%|Imponib.|IVA").split(QLatin1Char('|'));
        s.larghezze = {160, 900, 60, 60, 100, 70, 120, 60};
        s.piede = QStringLiteral("TRASPORTO A MEZZO - ASPETTO DEI BENI - CAUSALE DEL TRASPORTO - Pagina %1");
        bench::LeggiRighe(s, H(),
                          "SELECT A.COD, A.NOME || ' >> ' || IFNULL(L.NOTE, ''), A.MISURA, L.QUANTITA, L.PREZZO, "
                          "L.SCONTO, L.IMPORTO, L.IVA FROM DDTVENEL L LEFT JOIN ARTICOLI A ON A.ID = L.IDART "
                          "WHERE L.IDDDTV = ? ORDER BY L.ORDINAM",
                          kGrande, 3);
        if (g_pagineDdt > 0) s.righePerPagina = int((s.righe.size() + g_pagineDdt - 1) / g_pagineDdt);
        const int pagine = bench::StampaPdfLimite(pdf, s);
        const double secondi = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(secondi);
        if (s.righe.size() < kRigheGrande || pagine <= 0) {
            bench::Fail(state, "the limit printed too few rows");
            break;
        }
        bench::Record("ddt stampa, per pagina limite", secondi / pagine);
        state.counters["pagine"] = pagine;
    }
}
BENCHMARK(BM_DdtInPdfLimite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// ---- The run ----

const char* const kFinestre[] = {"ddt vendite", "ddt vendite tagliate, articolo", "ddt acquisti", "fatture acquisto", "fatture acquisto servizi",
                                 "cantieri", "cantieri 100.000"};
// The site archive on 100,001 sites thrice, each time in a fresh process: its first openings (at
// the large size).
const char* const kFiltri[] = {"^BM_DdtVendite",        "^BM_TagliateDdtVendite", "^BM_DdtAcquisti",       "^BM_FattureAcquisto(Limite)?/",
                               "^BM_FattureAcqSer",     "^BM_Cantieri(Limite)?/", "^BM_Cantieri100k",
                               "^BM_Cantieri100k/",     "^BM_Cantieri100k/",     "^BM_DdtInPdf"};

// The widest list: every saved filter empty or "no filter"; the site archive on column 0.
void FiltriAperti()
{
    bench::Exec(H(), "UPDATE ULTIMO SET FIL_DDTV1='', FIL_DDTV2='', FIL_DDTV3='', FIL_DDTV4='0', FIL_DDTV5='0', "
                     "FIL_DDTV6=NULL, FIL_DDTV7=NULL, FIL_DDTV8='', FIL_DDTA1='', FIL_DDTA2='', FIL_DDTA3='', "
                     "FIL_DDTA4='', FIL_DDTA5='0', FIL_DDTA6='0', FIL_DDTA7=NULL, FIL_DDTA8=NULL, FIL_FA1='', "
                     "FIL_FA2='0', FIL_FA3='0', FIL_FA4=NULL, FIL_FA5=NULL, FIL_FAS1='', FIL_FAS2='', FIL_FAS3='', "
                     "FIL_FAS4='0', FIL_FAS5='0', FIL_FAS6=NULL, FIL_FAS7=NULL, FIL_CAN1='', FIL_CAN2='', "
                     "FIL_CAN3='', FIL_CAN4='0', FIL_CAN5='0', FIL_CAN6=NULL, FIL_CAN7=NULL, FIL_CAN8=0, "
                     "FIL_CAN9=1 WHERE ID=1");
}

void Prepare()
{
    g_dbPrincipale = bench::LargeDatabase(bench::ScratchDir().path());
    if (g_tagliate) {
        g_dbTagliati = bench::CappedSalesArchives();
        bench::UseDatabase(g_dbTagliati);
        FiltriAperti();
    }
    // The copy with 100,001 sites only for the runs that open it.
    if (g_centomila) {
        g_dbCantieri = bench::HundredThousandSites();
        bench::UseDatabase(g_dbCantieri);
        FiltriAperti();
    }
    bench::UseDatabase(g_dbPrincipale);
    FiltriAperti();
}

// Each window's rows beside its limit's; then the figures into the file the parent run reads.
void Report()
{
    for (const char* f : kFinestre) {
        const auto p = g_righe.find(f);
        const auto l = g_righe.find(std::string(f) + " limite");
        if (p != g_righe.end() && l != g_righe.end() && p->second != l->second)
            std::printf("%s: the window lists %d rows, its limit %d\n", f, p->second, l->second);
    }
    QFile out(qEnvironmentVariable(kFigure));
    if (out.fileName().isEmpty() || !out.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream ts(&out);
    for (const char* f : kFinestre)
        for (const std::string& m : {std::string(f), std::string(f) + " limite", std::string(f) + " MB",
                                     std::string(f) + " limite MB", std::string(f) + " prima",
                                     std::string(f) + " limite prima", std::string(f) + " fresco",
                                     std::string(f) + " fresco schermo"})
            for (double v : bench::Recorded(m))
                ts << QString::fromStdString(m) << '\t' << v << '\n';
    for (const char* m : {"ddt stampa, per pagina", "ddt stampa, per pagina limite"})
        for (double v : bench::Recorded(m))
            ts << m << '\t' << v << '\n';
}

// Every window in a fresh process of this program; their figures in one table.
int OgniFinestraInUnProcesso(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString figure = dir.filePath(QStringLiteral("figure.tsv"));
    for (const char* filtro : kFiltri) {
        // The copy with 100,001 sites is made from the large size's database only.
        if (bench::LargeDatabaseDocuments() == 10000 && std::strstr(filtro, "100k")) continue;
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kFigure), figure);
        p.setProcessEnvironment(env);
        QStringList args{QStringLiteral("--benchmark_filter=") + QLatin1String(filtro)};
        for (int i = 1; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        p.start(QCoreApplication::applicationFilePath(), args);
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            std::fprintf(stderr, "the run of %s failed\n", filtro);
            return 1;
        }
    }
    QFile in(figure);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return 1;
    while (!in.atEnd()) {
        const QStringList r = QString::fromUtf8(in.readLine()).trimmed().split(QLatin1Char('\t'));
        if (r.size() == 2) bench::Record(r[0].toStdString(), r[1].toDouble());
    }
    const bool dieciMila = bench::LargeDatabaseDocuments() == 10000;
    std::printf("\n%s\n", bench::LargeDatabaseContents());
    std::vector<bench::Goal> obiettivi;
    // At the large size the site archive's first opening is held to the goal too.
    for (const char* f : kFinestre) {
        // The site archive, within 1.5x of a list that shows the same columns, footer and count.
        const bool cantieri = std::strcmp(f, "cantieri") == 0;
        const bool centomila = std::strcmp(f, "cantieri 100.000") == 0;
        obiettivi.push_back({f, 1.0, dieciMila, !dieciMila && (cantieri || centomila), cantieri ? 1.5 : 0});
    }
    obiettivi.push_back({"ddt stampa, per pagina", 0.1, false});
    bench::PrintFigures(obiettivi);
    bench::PrintFreshOpenings({"cantieri 100.000"});
    std::printf("\n%-40s %11s %11s  %s\n", "peak resident while opening", "project MB", "limit MB", "goal");
    for (const char* f : kFinestre) {
        const std::vector<double>& mb = bench::Recorded(std::string(f) + " MB");
        const std::vector<double>& limite = bench::Recorded(std::string(f) + " limite MB");
        if (mb.empty() || limite.empty()) continue;
        const double picco = *std::max_element(mb.begin(), mb.end());
        std::printf("%-40s %11.0f %11.0f  < 150 MB: %s\n", f, picco, *std::max_element(limite.begin(), limite.end()),
                    picco < 150 ? "met" : "NOT met");
    }
    return 0;
}

bool ConFiltro(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_filter", 18) == 0) return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (!ConFiltro(argc, argv)) return OgniFinestraInUnProcesso(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_filter", 18) == 0 && std::strstr(argv[i], "100k")) g_centomila = true;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_filter", 18) == 0 && std::strstr(argv[i], "Tagliate")) g_tagliate = true;
    return bench::Run(argc, argv, Prepare, Report);
}
