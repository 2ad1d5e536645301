// What the benchmark programs share: the scratch program folder with a copy of the template
// database, bulk fills through prepared statements, the timed fills of the archive windows and
// the figures of the summary lines.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class CDialog;
class EditorBase;
class QTemporaryDir;
namespace benchmark {
class State;
}

namespace bench {

// ---- The run ----

// A benchmark program's whole run: the application on the offscreen platform (unless one is
// named), `prepare`, the benchmarks the command line names, `report`; then the program's database
// is closed and the scratch folder removed. The exit status.
int Run(int argc, char** argv, const std::function<void()>& prepare,
        const std::function<void()>& report = {});
// The offscreen platform unless one is named; call before the application object exists.
void UseOffscreenPlatform();
// A timed action that did not do its work (no rows, the rows still there, nothing stored): the
// benchmark stops with `why`, printed at once and again after the summary, and the program's exit
// status becomes 1.
void Fail(benchmark::State& state, const std::string& why);
// Initialises Google Benchmark from the command line, runs the benchmarks it names, shuts down.
void RunBenchmarks(int& argc, char** argv);
// The run's scratch folder, made on first use and removed by Finish.
QTemporaryDir& ScratchDir();
// Closes the program's database and removes the scratch folder.
void Finish();

// ---- The database ----

// A program folder at `folder` whose config/ holds a writable copy of the template database;
// the database's path.
QString CopyTemplateDatabase(const QString& folder);
// CopyTemplateDatabase, then `fill` run on a connection of its own (one that knows the schema's
// collation), closed again before the path is returned.
QString MakeDatabase(const QString& folder, const std::function<void(sqlite3*)>& fill);
// The database of a firm after some years: 10,000 clients, sites, articles, 200 suppliers, 1,000
// services, six progress rows a site and 145,000 documents with 1.7 million lines, at least 10,000 of every kind so that
// each archive has its own: 25,000 purchase delivery notes, 20,000 sales delivery notes, 20,000
// estimates, 20,000 sales invoices, 10,000 each of commission invoices, purchase invoices, service
// purchase invoices, credit notes, payments and declarations; among them one document of 1,000
// lines of each kind with lines (identity kGrande). With ZELMOR_BENCH_DOCUMENTI=10000 in the
// environment, a tenth of every kind (the younger firm the bare-window ratios are taken at). It
// is made once, by prepared statements, into a folder of the build tree (kept out of git) and
// reused by later runs; `folder` receives a writable copy, whose path comes back.
QString LargeDatabase(const QString& folder);
// LargeDatabase into `folder`, then `fill` run on a connection of its own (one that knows the
// schema's collation), closed again before the path is returned: a copy that holds more of one
// kind than the firm's.
QString ExtendLargeDatabase(const QString& folder, const std::function<void(sqlite3*)>& fill);
// ExtendLargeDatabase into the scratch folder "cantieri" with 90,000 more sites (kCantieriGrandi in
// all), the first 10,000 nine times over, each name followed by its copy's number.
constexpr int kCantieriGrandi = 100000;
QString HundredThousandSites();
// Sales invoices and sales delivery notes at least kDocumentiTagliati each, so that their archives'
// cap cuts the list at either size: at the small size ExtendLargeDatabase into the scratch folder
// "tagliati" with the firm's own invoices and notes copied over again, lines and dates with them
// (20,000 invoices with 300,000 lines, as at the large size); at the large size a copy of the
// firm's own database, which holds as many.
constexpr int kDocumentiTagliati = 20000;
QString CappedSalesArchives();
// The kinds of document, by their header tables: each has an archive that lists at most 10,000.
inline constexpr const char* kTabelleDocumenti[] = {"PREVENTIVI", "FATTUREV", "FATTUREVP", "NOTEACCR", "PAGAMENTI",
                                                   "CERTIF",     "DDTVEN",   "DDTACQ",    "FATTUREACQ", "FATTACQS"};
// ExtendLargeDatabase into the scratch folder "documenti" with every kind of document numbering
// kDocumentiDiOgniTipo: each kind's documents copied over again, in their order, until there are as
// many. A copy keeps its client, site, invoice, date and amounts, so that each client has five times
// the sales invoices, estimates and commission invoices and ten times the credit notes and
// payments (at the large size). The lines are not copied; half the estimates are confirmed. Made
// once a run: a second call gives the same path.
constexpr int kDocumentiDiOgniTipo = 100000;
QString HundredThousandDocuments();
// The size of the database LargeDatabase makes in this run: 100,000 (the large size) or 10,000
// (a tenth of every kind).
int LargeDatabaseDocuments();
// What that database holds, for the summaries: "145,000 documents (...)" at the large size,
// "14,500 documents (...)" at the small one.
const char* LargeDatabaseContents();
namespace grande {
constexpr int kClienti = 10000, kCantieri = 10000, kArticoli = 10000, kFornitori = 200;
// The warehouse: site 1, its 1,000 articles loaded by 37,500 purchase lines.
constexpr int kMagazzino = 1, kArticoliMagazzino = 1000, kRigheMagazzino = 37500;
constexpr int kGrande = 1, kRigheGrande = 1000;
// Every site's progress rows.
constexpr int kRigheSalCantiere = 6;
} // namespace grande

// The program's database becomes `db` (any open one is closed); the program folder is the one
// above its config/.
void UseDatabase(const QString& db);

enum class OnError
{
    Stop,
    Continue
};
// Runs `sql`; on an error prints it, then stops the program or goes on as `onError` says.
void Exec(sqlite3* h, const char* sql, OnError onError = OnError::Stop);
void Exec(sqlite3* h, const QString& sql, OnError onError = OnError::Stop);

// Bulk writing through one prepared statement at a time: Prepare, bind to `st`, Step, and again.
class Filler
{
public:
    explicit Filler(sqlite3* h, OnError onError = OnError::Stop);
    ~Filler();
    Filler(const Filler&) = delete;
    Filler& operator=(const Filler&) = delete;

    void Exec(const char* sql) { bench::Exec(m_h, sql, m_onError); }
    void Exec(const QString& sql) { bench::Exec(m_h, sql, m_onError); }
    // Finalises the statement before and prepares `sql`; a failure is printed (and stops the
    // program under OnError::Stop).
    void Prepare(const char* sql);
    // Runs the statement once with what is bound, then makes it ready for the next row.
    void Step();
    void BindText(int n, const QString& text);

    sqlite3_stmt* st = nullptr;

private:
    sqlite3* m_h;
    OnError m_onError;
};

// `n` clients named "CLIENTE 0000", "CLIENTE 0001", ... through `sql`, the name its first
// parameter.
void InsertClients(Filler& f, const char* sql, int n);

// Runs `sql` and reads every column of every row as text; the number of rows.
int ReadAllRows(sqlite3* h, const char* sql);

// ---- The archive windows ----

enum class Hold
{
    None,
    Timer
};
// The window's first fill, timed alone: `dlg` is initialised, shown at 1280 x 800 and settled,
// then the clock runs from firing `timer` to the filled list painted. Hold::Timer holds the
// timer back while the window is shown, so that it cannot fire before the clock starts, and
// gives -1 when it is not pending at the start.
double TimeShownFill(CDialog& dlg, unsigned timer, Hold hold);
// `dlg` initialised, then the seconds its `timer` takes to run, the window not shown.
double TimeTimer(CDialog& dlg, unsigned timer);

// From the click to the painted window, as the user waits: `make` builds the window, which is
// initialised, shown at 1280 x 800, its first fill (`timer`, when pending) run and painted. The
// seconds; the window, still open, in `dlg`. Given `firstScreen`, the window is painted once shown,
// before its first fill, as in the office, and `firstScreen` receives the seconds to the first
// paint of its list's view with rows in it (the whole opening when its rows show only at the end).
double TimeOpening(const std::function<CDialog*()>& make, unsigned timer, std::unique_ptr<CDialog>& dlg,
                   double* firstScreen = nullptr);

// The limit of an archive window, written with plain Qt and SQLite: the least a window can do
// to show the same list.
struct BareArchive
{
    const char* sql;                 // the listed rows (capped as the window caps)
    std::vector<const char*> lists;  // one statement of one column of names per combo, sorted
    std::vector<int> sums = {};      // columns totalled in the footer while the rows are read
    std::vector<int> dates = {};     // columns stored as dates, shown as dd/mm/yy
    const char* count = nullptr;     // every matching row's count, for a cut list's "n di total"
    // The order the window puts its rows in once read: sorted on this column (numbers by value,
    // before texts), ascending or not; -1 when the window shows the statement's order.
    int sortColumn = -1;
    bool ascending = true;
    // Where the window's list gives each column a form of its own: -2 as read, -1 a number with
    // the decimals it needs (at least one), 0 a whole number, n > 0 exactly n decimals, 20 at
    // least two decimals; a BOOLEAN column then reads TRUE or FALSE. Empty: every real as money.
    std::vector<int> formats = {};
    std::vector<int> widths = {};    // the shown width of each column, 0 hidden; empty: all shown
    // The window's cap (0: none): `sql` gives every matching row, newest first; the first `cap`
    // are listed, the others only counted as the same statement goes on (no second search).
    int cap = 0;
};
// The minimal model of an archive window: each list fills a combo box from its statement; the
// rows are read by one prepared statement and every cell formatted once into a vector (a real,
// declared or stored, as the office reads money, "1.234,56"; a date column as dd/mm/yy), the
// footer's totals summed while reading; when the window sorts, the rows' indexes are sorted on
// keys taken while reading; a QAbstractTableModel over those vectors fills a QTableView; the
// footer shows the count ("n di total" when the list was cut) and the totals; the window is
// painted. From the start to the painted window; the rows in `rows`, and in `firstRow`, when
// given, the texts of the first row shown (to check both sides show the same).
double TimeBareArchive(const BareArchive& a, int& rows, std::vector<QString>* firstRow = nullptr);
inline double TimeBareArchive(const char* sql, const std::vector<const char*>& lists, int& rows)
{
    return TimeBareArchive(BareArchive{sql, lists}, rows);
}

// The first few top-level windows of a process each take fresh pages from the kernel (some 15 ms
// of page faults for a 1280 x 800 window's backing store) until the heap has grown to hold them:
// a window timed on them beside a limit timed later would compare memory, not work. The first
// measure of a process, window or limit, opens itself this many times more, untimed.
constexpr int kSettlingOpenings = 6;
// True once per process: for the measure that settles the memory.
bool SettleMemoryNow();

// The process's resident memory now and its peak so far, in MB (from /proc/self/status).
double ResidentMb();
double PeakResidentMb();
// The process's peak resident size starts again from what it holds now, so that the peak after
// an opening is the process as it stands plus that window.
void ResetPeakResident();

// ---- Figures ----

// Seconds (or MB) of each run of a measure, by name; limits are named "<measure> limite".
void Record(const std::string& measure, double value);
std::vector<double>& Recorded(const std::string& measure);
// A window's first opening in the process, which the runs leave untimed (it pays Qt's one-time
// set-up, as the office's first click of the day does): kept once, as "<measure> prima".
void RecordFirst(const std::string& measure, double value);
struct Goal
{
    const char* measure;
    double seconds;       // the goal
    bool withinTwice;     // the goal asks for at most twice the limit too
    bool first = false;   // the first opening (the office's first click of the day) is held to it too
    double ratio = 0;     // the goal asks for at most this ratio to the limit too (0: none)
};
// The summary table: each measure's first opening (RecordFirst, else its first run), its median,
// its limit's median, the ratio and the goal met or not; then the machine's load average. A
// measure with no limit recorded says so in the limit's column, and a goal that asks for twice
// the limit is then not met.
void PrintFigures(const std::vector<Goal>& goals);
// The first openings of a process, each measure's "<measure> fresco schermo" (its first screen of
// rows painted) and "<measure> fresco" (the whole list, count and footer): the medians, the
// slowest, and the goals < 300 ms and < 700 ms, met by the slowest.
void PrintFreshOpenings(const std::vector<std::string>& measures);

// ---- The document editors ----

// `dlg` initialised on the record `id` and filled as once it is on screen.
void OpenRecord(EditorBase& dlg, const QString& id);

// ---- Figures ----

double Median(std::vector<double> v);
// a / b, or 0 when b is not above 0.
double Ratio(double a, double b);

} // namespace bench
