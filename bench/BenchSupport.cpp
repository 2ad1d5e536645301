/*
 * Runs the benchmarks without a display, builds the databases they work on, times windows and
 * prints the figures against their goals. Run frames a whole program: platform, application,
 * preparation, benchmarks, report, then Finish, which closes the database and removes the scratch
 * folder. Databases start from the built template; LargeDatabase fills one once and keeps it in
 * the build folder, and the makers of bigger ones enlarge a copy of it. UseDatabase puts a
 * database behind theApp.m_pDB, which TimeBareArchive reads. Figures are kept by name in
 * g_figures, in seconds where PrintFigures reads them, with a suffix on the name telling first,
 * limit and fresh-process values apart.
 */
#include "BenchSupport.h"

#include "app/MainApp.h"
#include "app/NumberText.h"
#include "forms/EditorBase.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/ui/Dialog.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <QByteArray>
#include <QChar>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QDate>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace bench {

namespace {
// Made by the first ScratchDir call and deleted in Finish. A plain pointer, so that the folder
// goes at that chosen moment and not during the destruction of statics.
QTemporaryDir* g_scratch = nullptr;
// Filled by Fail; Run prints it again at the end and turns it into the exit code.
std::vector<std::string> g_failures;
}

// The order matters: the platform is chosen before QApplication reads it, and prepare and report
// run while the application lives. The report also comes before Finish, so it may still use the
// open database and the scratch folder. The result is 1 when a benchmark called Fail, otherwise 0.
int Run(int argc, char** argv, const std::function<void()>& prepare, const std::function<void()>& report)
{
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    if (prepare) prepare();
    RunBenchmarks(argc, argv);
    if (report) report();
    Finish();
    for (const std::string& f : g_failures)
        std::printf("FAILED: %s\n", f.c_str());
    return g_failures.empty() ? 0 : 1;
}

// The reason goes to stderr at once and is kept for the end of the run, where it is not lost among
// the benchmark's own lines. SkipWithError does not leave the calling function: the caller returns
// by itself.
void Fail(benchmark::State& state, const std::string& why)
{
    std::fprintf(stderr, "FAILED: %s\n", why.c_str());
    g_failures.push_back(why);
    state.SkipWithError(why.c_str());
}

void UseOffscreenPlatform()
{
    // A platform already named in the environment wins, so the same benchmarks can be watched on a
    // real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// argc comes by reference because Initialize takes the flags it knows out of argc and argv.
void RunBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

// The same folder is given to all callers for the life of the process, so each of them works in a
// subfolder of its own name.
QTemporaryDir& ScratchDir()
{
    if (!g_scratch) g_scratch = new QTemporaryDir;
    return *g_scratch;
}

// The connection is closed before the folder is removed, since its file may lie inside. Both
// pointers are cleared, so a second call does nothing.
void Finish()
{
    delete theApp.m_pDB;
    theApp.m_pDB = nullptr;
    delete g_scratch;
    g_scratch = nullptr;
}

// Returns the path of the copy, in the config subfolder that UseDatabase expects. QFile::copy
// never replaces a file: a database already there stays as it is, so a caller wanting a new one
// clears the folder first.
QString CopyTemplateDatabase(const QString& folder)
{
    QDir(folder).mkpath(QStringLiteral("config"));
    const QString db = folder + QStringLiteral("/config/ZelmorQuadrella.dat");
    QFile::copy(QStringLiteral(ZELMOR_BUILD_DIR "/program/config/ZelmorQuadrella.dat"), db);
    // The copy takes over the template's permissions, which may be read-only; the filling needs to
    // write.
    QFile(db).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return db;
}

namespace {
// Opens the database just for the filling. The raw handle given to fill ends with Close, so fill
// must commit its transaction and finalize its statements before it returns.
QString Fill(const QString& db, const std::function<void(sqlite3*)>& fill)
{
    CDaoDatabase conn;
    conn.Open(db);
    fill(conn.handle());
    conn.Close();
    return db;
}
} // namespace

// Starts from the empty template, whereas ExtendLargeDatabase starts from a copy of the filled
// large database.
QString MakeDatabase(const QString& folder, const std::function<void(sqlite3*)>& fill)
{
    return Fill(CopyTemplateDatabase(folder), fill);
}

QString ExtendLargeDatabase(const QString& folder, const std::function<void(sqlite3*)>& fill)
{
    return Fill(LargeDatabase(folder), fill);
}

namespace {

// Multiplies the sites by copying the first kCantieri rows under new names, then their progress
// rows. The two are tied by arithmetic alone: copy k of site i is taken to have the ID i + k *
// kCantieri. That holds while the original IDs run from 1 to kCantieri without gaps and the new
// ones follow on in order.
void AggiungiCantieri(sqlite3* h)
{
    QStringList colonne, valori;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "PRAGMA table_info(CANTIERI)", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString c = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        // Left out of the list so that the database numbers the new rows itself.
        if (c == QLatin1String("ID")) continue;
        colonne << c;
        // The copy's name gets its number behind it, through a %1 filled in at each round; the
        // other columns are copied unchanged.
        valori << (c == QLatin1String("NOME") ? QStringLiteral("NOME || ' ' || %1") : c);
    }
    sqlite3_finalize(st);
    Exec(h, "BEGIN");
    // With 10,000 sites and a target of 100,000, k runs from 1 to 9 and the originals make the
    // tenth part. The condition ID <= kCantieri keeps each round to the originals; without it the
    // second round would copy the first one's copies too.
    for (int k = 1; k * grande::kCantieri < kCantieriGrandi; ++k)
        Exec(h, QStringLiteral("INSERT INTO CANTIERI (%1) SELECT %2 FROM CANTIERI WHERE ID <= %3")
                    .arg(colonne.join(QLatin1Char(',')), valori.join(QLatin1Char(',')).arg(k))
                    .arg(grande::kCantieri));
    // Each copy with its original's progress rows.
    for (int k = 1; k * grande::kCantieri < kCantieriGrandi; ++k)
        Exec(h, QStringLiteral("INSERT INTO SAL (IDSER, IDCANTIERE, DATA, DESCRIZIONE, QUANTITA, PREZZO, SCONTO, SAL, "
                               "ORDINAM) SELECT IDSER, IDCANTIERE + %1, DATA, DESCRIZIONE, QUANTITA, PREZZO, SCONTO, "
                               "SAL, ORDINAM FROM SAL WHERE IDCANTIERE <= %2 ORDER BY ID")
                    .arg(k * grande::kCantieri)
                    .arg(grande::kCantieri));
    Exec(h, "COMMIT");
}

} // namespace

// Not remembered between calls: each one starts from a new copy of the large database and enlarges
// it again.
QString HundredThousandSites()
{
    return ExtendLargeDatabase(ScratchDir().path() + QStringLiteral("/cantieri"), AggiungiCantieri);
}

namespace {

// The column names in table order, so that one list can serve both the INSERT and the SELECT of a
// copy. Field 1 of a table_info row is the name; an unknown table gives an empty list.
QStringList Colonne(sqlite3* h, const QString& tabella)
{
    QStringList colonne;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, ("PRAGMA table_info(" + tabella + ")").toUtf8().constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        colonne << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return colonne;
}

// The first field of the first row as an integer. No row, a NULL (the max of an empty table) and a
// statement that does not compile all give 0.
qlonglong Numero(sqlite3* h, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr);
    const qlonglong n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return n;
}

// The documents of `tabella` copied over again with their lines (`righe`, tied by `chiave`) until
// there are kDocumentiTagliati; each copy's identities moved past the originals'.
void CopiaDocumenti(sqlite3* h, const QString& tabella, const QString& righe, const QString& chiave)
{
    // The count decides how many copies fit, the highest IDs how far each copy is moved. The IDs
    // may have gaps, so moving by the count could land a copy on an ID in use.
    const qlonglong n = Numero(h, "SELECT Count(*) FROM " + tabella);
    const qlonglong m = Numero(h, "SELECT max(ID) FROM " + tabella);
    const qlonglong mr = Numero(h, "SELECT max(ID) FROM " + righe);
    if (n <= 0) return;
    const QStringList cd = Colonne(h, tabella), cr = Colonne(h, righe);
    // Whole copies only: the table ends at the largest multiple of n that does not pass the limit.
    // With n = 20,000 and a limit of 50,000 one copy is made, giving 40,000; a second would reach
    // 60,000.
    for (qlonglong k = 1; n * (k + 1) <= kDocumentiTagliati; ++k) {
        QStringList vd = cd, vr = cr;
        // The pattern is anchored at both ends so that it changes the column ID alone and not
        // others that merely contain those letters, such as IDCL. With m = 20,000 and k = 2,
        // document 5 becomes 40,005.
        vd.replaceInStrings(QRegularExpression(QStringLiteral("^ID$")), QStringLiteral("ID + %1").arg(k * m));
        // A line has two identities to move: its own by the lines' highest ID, and its document's
        // by exactly the shift given to the headers above. With different shifts the copied lines
        // would hang on the wrong documents.
        for (QString& c : vr)
            if (c == QLatin1String("ID"))
                c = QStringLiteral("ID + %1").arg(k * mr);
            else if (c == chiave)
                c = QStringLiteral("%1 + %2").arg(chiave).arg(k * m);
        // The bound keeps each round to the original rows, whose IDs do not pass m; the earlier
        // rounds' copies all lie above it.
        Exec(h, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE ID <= %4")
                    .arg(tabella, cd.join(QLatin1Char(',')), vd.join(QLatin1Char(',')))
                    .arg(m));
        Exec(h, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE ID <= %4")
                    .arg(righe, cr.join(QLatin1Char(',')), vr.join(QLatin1Char(',')))
                    .arg(mr));
    }
}

} // namespace

QString CappedSalesArchives()
{
    return ExtendLargeDatabase(ScratchDir().path() + QStringLiteral("/tagliati"), [](sqlite3* h) {
        // One transaction for both kinds, as a commit for each statement would cost far more time.
        Exec(h, "BEGIN");
        CopiaDocumenti(h, QStringLiteral("FATTUREV"), QStringLiteral("FATTUREVEL"), QStringLiteral("IDFATTV"));
        CopiaDocumenti(h, QStringLiteral("DDTVEN"), QStringLiteral("DDTVENEL"), QStringLiteral("IDDDTV"));
        Exec(h, "COMMIT");
    });
}

namespace {

// Grows the header tables alone: the copies have no lines and repeat the code, date and client of
// their originals.
void DocumentiDiOgniTipo(sqlite3* h)
{
    Exec(h, "BEGIN");
    for (const char* tabella : kTabelleDocumenti) {
        QStringList colonne = Colonne(h, QString::fromLatin1(tabella));
        colonne.removeAll(QStringLiteral("ID"));
        const QString elenco = colonne.join(QLatin1Char(','));
        // Each round copies the whole table or what is still lacking, whichever is less, so the
        // table doubles. From 10,000 towards 100,000 it goes 20,000, 40,000, 80,000, and the last
        // round adds just 20,000.
        for (;;) {
            const qlonglong n = Numero(h, QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(tabella)));
            // An empty table has nothing to copy and would keep this loop going for ever.
            if (n == 0 || n >= kDocumentiDiOgniTipo) break;
            Exec(h, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %1 ORDER BY ID LIMIT %3")
                        .arg(QLatin1String(tabella), elenco)
                        .arg(kDocumentiDiOgniTipo - n));
        }
    }
    // Half the estimates confirmed, so that their article lines count in the works of the clients.
    Exec(h, "UPDATE PREVENTIVI SET CONF = 1 WHERE ID % 2 = 0");
    Exec(h, "COMMIT");
    // The statistics copied along with the large database describe the smaller tables; they are
    // taken again so that the query planner sees the new sizes.
    Exec(h, "ANALYZE");
}

} // namespace

QString HundredThousandDocuments()
{
    // Built once in a process and then shared: what one benchmark writes to this file, the next
    // one finds there. The path is good until Finish removes the scratch folder.
    static QString s_db;
    if (s_db.isEmpty())
        s_db = ExtendLargeDatabase(ScratchDir().path() + QStringLiteral("/documenti"), DocumentiDiOgniTipo);
    return s_db;
}

// Closes the connection in use before opening the next, so pointers to the old CDaoDatabase end
// here. The database must lie in a config subfolder: the program folder is set to the one above
// it, before the opening.
void UseDatabase(const QString& db)
{
    delete theApp.m_pDB;
    shell::setProgramFolderForTests(QFileInfo(db).absolutePath() + QStringLiteral("/../"));
    theApp.m_pDB = new CDaoDatabase;
    theApp.m_pDB->Open(db);
}

// With OnError::Stop the first failing statement ends the process with 1, since figures taken on a
// half-made database would mean nothing. Otherwise the message is printed and the work goes on.
void Exec(sqlite3* h, const char* sql, OnError onError)
{
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err ? err : "?");
        sqlite3_free(err);
        if (onError == OnError::Stop) std::exit(1);
    }
}

void Exec(sqlite3* h, const QString& sql, OnError onError)
{
    // The UTF-8 bytes are a temporary that lives until the call returns, which is as long as they
    // are needed.
    Exec(h, sql.toUtf8().constData(), onError);
}

// The connection is borrowed, not owned. It must outlive the Filler, whose destructor finalizes
// the statement still held.
Filler::Filler(sqlite3* h, OnError onError) : m_h(h), m_onError(onError) {}

Filler::~Filler()
{
    sqlite3_finalize(st);
}

// Lets one Filler serve many statements in turn: the previous one is finalized first, and its
// bindings go with it.
void Filler::Prepare(const char* sql)
{
    sqlite3_finalize(st);
    st = nullptr;
    if (sqlite3_prepare_v2(m_h, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(m_h));
        if (m_onError == OnError::Stop) std::exit(1);
    }
}

// The reset makes the statement ready for the next row but keeps its bindings, so a parameter
// whose value does not change need not be bound again.
void Filler::Step()
{
    sqlite3_step(st);
    sqlite3_reset(st);
}

void Filler::BindText(int n, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the bytes die when this
    // method returns while the row is inserted later, in Step. Parameters count from 1.
    sqlite3_bind_text(st, n, utf8.constData(), -1, SQLITE_TRANSIENT);
}

// The statement's first parameter receives the name. Four digits with leading zeros make the order
// as text the order of the numbers, up to 9999.
void InsertClients(Filler& f, const char* sql, int n)
{
    f.Prepare(sql);
    for (int i = 0; i < n; ++i) {
        f.BindText(1, QStringLiteral("CLIENTE %1").arg(i, 4, 10, QLatin1Char('0')));
        f.Step();
    }
}

// Asks for each column as text, so that the cost of fetching and converting the values is in the
// measure and not just that of stepping. DoNotOptimize keeps the compiler from dropping the reads.
// A statement that does not compile gives 0.
int ReadAllRows(sqlite3* h, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    const int columns = sqlite3_column_count(st);
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

// Times a fill on a window that is already visible: setting up and first showing stay outside the
// clock, while the fill and its painting are inside.
double TimeShownFill(CDialog& dlg, unsigned timer, Hold hold)
{
    dlg.InitDialog();
    // Stopped before events are processed, or the fill could run during the showing and leave
    // nothing to measure.
    if (hold == Hold::Timer) dlg.KillTimer(timer);
    dlg.resize(1280, 800);
    dlg.show();
    QApplication::processEvents();
    // Set again so that FireTimer finds it, with an interval too long for it to go off by itself
    // in the meantime.
    if (hold == Hold::Timer) dlg.SetTimer(timer, 3600 * 1000);
    QElapsedTimer t;
    t.start();
    // With the timer held, a false from FireTimer means that no fill was measured: -1 tells this
    // from a very short time.
    if (!dlg.FireTimer(timer) && hold == Hold::Timer) return -1;
    dlg.repaint();
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e9;
}

// The window is never shown here, so the figure is the timer's work alone, without painting.
double TimeTimer(CDialog& dlg, unsigned timer)
{
    dlg.InitDialog();
    QElapsedTimer t;
    t.start();
    dlg.FireTimer(timer);
    return double(t.nsecsElapsed()) / 1e9;
}

namespace {

// The time, from `t`'s start, at which the list's view first finished painting rows.
class PrimaSchermata : public QObject
{
public:
    PrimaSchermata(QAbstractItemView* vista, const QElapsedTimer& t) : m_vista(vista), m_t(t)
    {
        // An item view paints on its viewport, so that is where the paint events arrive. The clock
        // is held by reference and must outlive this object.
        vista->viewport()->installEventFilter(this);
    }
    // Stays 0 until rows have been painted; TimeOpening reads 0 as no first screen seen.
    double secondi = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Let through untouched: the event sent again from below, paints after the first timed
        // one, and those of a list that still has no rows, which show just an empty frame.
        if (m_bDentro || secondi > 0 || e->type() != QEvent::Paint || !m_vista->model() ||
            m_vista->model()->rowCount() == 0)
            return false;
        // Painted now, through the view's own handling, and timed once done.
        m_bDentro = true;
        // This comes back through the same filter; m_bDentro lets it pass on to the view, without
        // which the filter would call itself for ever.
        QCoreApplication::sendEvent(o, e);
        m_bDentro = false;
        secondi = double(m_t.nsecsElapsed()) / 1e9;
        // The event has already been handled, so the view must not paint a second time.
        return true;
    }

private:
    QAbstractItemView* m_vista;
    const QElapsedTimer& m_t;
    bool m_bDentro = false;
};

} // namespace

// Times a whole opening: construction, InitDialog, showing, the fill of the given timer and the
// painting. The new window is left in dlg for the caller, and is destroyed outside the clock at
// the next call.
double TimeOpening(const std::function<CDialog*()>& make, unsigned timer, std::unique_ptr<CDialog>& dlg,
                   double* firstScreen)
{
    // The previous window went when the user closed it, not at this click.
    dlg.reset();
    QElapsedTimer t;
    t.start();
    dlg.reset(make());
    dlg->InitDialog();
    std::unique_ptr<PrimaSchermata> prima;
    // The watcher is set up just when the first screen is asked for, so that the plain measure
    // carries no event filter.
    if (firstScreen)
        for (QAbstractItemView* vista : dlg->findChildren<QAbstractItemView*>())
            // The window's list, not the drop-down of a combo, which is a window of its own.
            if (vista->window() == dlg.get()) {
                prima = std::make_unique<PrimaSchermata>(vista, t);
                break;
            }
    dlg->resize(1280, 800);
    dlg->show();
    // Timing the first screen: the window appears first, as it does in the office before its
    // first fill's timer runs.
    if (firstScreen) QApplication::processEvents();
    dlg->FireTimer(timer);
    dlg->repaint();
    QApplication::processEvents();
    const double s = double(t.nsecsElapsed()) / 1e9;
    // A window without a list, or one whose list never painted a row, has its whole opening taken
    // as its first screen.
    if (firstScreen) *firstScreen = prima && prima->secondi > 0 ? prima->secondi : s;
    return s;
}

namespace {

// Money as the office reads it, "1.234,56", written by hand: the cents rounded half away from
// zero, the thousands grouped with dots.
QString Soldi(double v)
{
    // Written as a negation so that a NaN, which fails every comparison, takes this way too. Below
    // 1e15 the cents stay under 1e17 and fit a long long.
    if (!(std::fabs(v) < 1e15)) return QLocale(QLocale::Italian, QLocale::Italy).toString(v, 'f', 2);
    // The sign is taken from the rounded cents: -0.004 becomes 0 cents and reads "0,00", with no
    // minus.
    long long centesimi = std::llround(v * 100);
    const bool meno = centesimi < 0;
    if (meno) centesimi = -centesimi;
    // Filled from the end backwards, as the digits come out lowest first. The longest text has 15
    // digits, 4 dots, the comma, 2 decimals and a sign: 23 characters of the 32.
    char buf[32];
    char* p = buf + sizeof buf;
    *--p = char('0' + centesimi % 10);
    centesimi /= 10;
    *--p = char('0' + centesimi % 10);
    centesimi /= 10;
    *--p = ',';
    int cifre = 0;
    // Runs at least once, so that 5 cents read "0,05". The dot goes in before the fourth, seventh
    // and later digits: 123456789 cents become "1.234.567,89".
    do {
        if (cifre > 0 && cifre % 3 == 0) *--p = '.';
        *--p = char('0' + centesimi % 10);
        centesimi /= 10;
        ++cifre;
    } while (centesimi > 0);
    if (meno) *--p = '-';
    return QString::fromLatin1(p, int(buf + sizeof buf - p));
}

// A stored date ("2024-03-05", with or without a time) as dd/mm/yy; empty when it is none.
QString DataBreve(const unsigned char* t, int n)
{
    auto cifra = [&](int i) { return t[i] >= '0' && t[i] <= '9'; };
    // The length is tested first: a NULL field arrives as a null pointer with length 0 and must
    // not be read. Only the shape is checked, not whether the month and day exist.
    if (n < 10 || t[4] != '-' || t[7] != '-' || !cifra(2) || !cifra(3) || !cifra(5) || !cifra(6) || !cifra(8) ||
        !cifra(9))
        return QString();
    // "2024-03-05" gives "05/03/24": the day from places 8 and 9, the month from 5 and 6, the year
    // from 2 and 3.
    const char d[8] = {char(t[8]), char(t[9]), '/', char(t[5]), char(t[6]), '/', char(t[2]), char(t[3])};
    return QString::fromLatin1(d, 8);
}

// A sort key taken while the row is read: a number by its value, before any text.
struct Chiave
{
    // Tells which of the other two counts: valore for a number, testo for the rest, a NULL
    // included.
    bool numero;
    double valore;
    QString testo;
};

// The rows' texts, row by row, shown in `ordine`.
class ModelloNudo : public QAbstractTableModel
{
public:
    // celle holds the rows one after the other, each as long as titoli; ordine holds, for each
    // shown row, the number of the stored one. Sorting thus moves small numbers and not the texts.
    ModelloNudo(QStringList titoli, std::vector<QString> celle, std::vector<int> ordine)
        : m_titoli(std::move(titoli)), m_celle(std::move(celle)), m_ordine(std::move(ordine))
    {
    }
    // A flat table: a valid parent is a cell, and cells have no rows under them.
    int rowCount(const QModelIndex& p) const override { return p.isValid() ? 0 : int(m_ordine.size()); }
    int columnCount(const QModelIndex& p) const override { return p.isValid() ? 0 : int(m_titoli.size()); }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole) return QVariant();
        // With 3 columns and ordine starting with 2, column 1 of the first shown row is cell 2 * 3
        // + 1 = 7.
        return m_celle[size_t(m_ordine[size_t(i.row())]) * size_t(m_titoli.size()) + size_t(i.column())];
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole || o != Qt::Horizontal) return QVariant();
        return m_titoli.value(section);
    }

private:
    QStringList m_titoli;
    std::vector<QString> m_celle;
    std::vector<int> m_ordine;
};

// A real in a column's form (BareArchive::formats).
QString RealeNellaForma(double x, int forma)
{
    // 1 to 6 is a number of decimals, 0 drops the fraction (3.9 gives "3"), and -1 takes the
    // shortest form of six significant digits. The other values, -2 among them, fall to the last
    // line with two decimals.
    if (forma > 0 && forma <= 6) return FormatSixDecimals(x, forma, false);
    if (forma == 0) return QString::number(qint64(x));
    if (forma == -1) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", x);
        return FormatNumber(QString::fromLatin1(buf), -1);
    }
    return FormatSixDecimals(x, 2, true);
}

} // namespace

// Does an archive window's work with plain Qt and SQLite: fills the drop-downs, reads, formats and
// sorts the rows, sums the totals and paints. Its time is something to hold a real window's
// against. rows receives the number of rows shown; firstRow, when given, the texts of the first
// one, so that a caller can check what was read.
double TimeBareArchive(const BareArchive& a, int& rows, std::vector<QString>* firstRow)
{
    QElapsedTimer t;
    t.start();
    sqlite3* h = theApp.m_pDB->handle();
    // Owns the widgets below through its layouts. It is destroyed after the return value has been
    // computed, so taking the window down is not timed.
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    for (const char* lista : a.lists) {
        auto* cb = new QComboBox;
        // As a list of thousands of names is set up: its width is not measured on every name.
        cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cb->setMinimumContentsLength(30);
        QStringList nomi;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, lista, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            nomi << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                      sqlite3_column_bytes(st, 0));
        sqlite3_finalize(st);
        cb->addItems(nomi);
        l->addWidget(cb);
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, a.sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        std::exit(1);
    }
    const int colonne = sqlite3_column_count(st);
    QStringList titoli;
    for (int c = 0; c < colonne; ++c)
        titoli << QString::fromUtf8(sqlite3_column_name(st, c));
    // One flag for each column, so that the row loop need not search a.dates. The column numbers
    // given there must exist in the query.
    std::vector<bool> data(size_t(colonne), false);
    for (int c : a.dates)
        data[size_t(c)] = true;
    std::vector<int> forme(size_t(colonne), 20);
    std::vector<bool> booleani(size_t(colonne), false);
    // Without formats, reals are written as money and integers as SQLite's own text, so forme is
    // not read. With them, a column beyond the end of the list gets -2.
    if (!a.formats.empty())
        for (int c = 0; c < colonne; ++c) {
            forme[size_t(c)] = size_t(c) < a.formats.size() ? a.formats[size_t(c)] : -2;
            // The type declared in the table, which is null for a computed column. It tells a
            // truth value from a number, both being stored as integers.
            const char* tipo = sqlite3_column_decltype(st, c);
            booleani[size_t(c)] = tipo && std::strcmp(tipo, "BOOLEAN") == 0;
        }
    // A sort column out of range, such as -1, leaves the rows in the query's order.
    const bool ordina = a.sortColumn >= 0 && a.sortColumn < colonne;
    std::vector<double> totali(a.sums.size(), 0.0);
    std::vector<QString> celle;
    std::vector<Chiave> chiavi;
    int n = 0, oltre = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Rows beyond the cap are stepped over and counted but not read, so the totals cover the
        // shown rows alone. A cap of 0 means none.
        if (a.cap > 0 && n >= a.cap) {
            ++oltre;
            continue;
        }
        for (int c = 0; c < colonne; ++c) {
            // The type is asked before any conversion: a conversion changes what it answers.
            const int tipo = sqlite3_column_type(st, c);
            // One key is added for each kept row, so that chiavi and the rows share their
            // numbering. A text key starts empty and is filled further down, once the cell's text
            // is made.
            if (ordina && c == a.sortColumn) {
                if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT)
                    chiavi.push_back({true, sqlite3_column_double(st, c), QString()});
                else
                    chiavi.push_back({false, 0, QString()});
            }
            if (tipo == SQLITE_FLOAT) {
                celle.push_back(a.formats.empty() ? Soldi(sqlite3_column_double(st, c))
                                                  : RealeNellaForma(sqlite3_column_double(st, c), forme[size_t(c)]));
                continue;
            }
            // An integer of a BOOLEAN column reads TRUE or FALSE; forms -2 and 0 give its digits,
            // which keeps large values exact, and the others go through a double.
            if (tipo == SQLITE_INTEGER && !a.formats.empty()) {
                const int forma = forme[size_t(c)];
                if (booleani[size_t(c)])
                    celle.push_back(sqlite3_column_int(st, c) ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                else if (forma == -2 || forma == 0)
                    celle.push_back(QString::number(sqlite3_column_int64(st, c)));
                else
                    celle.push_back(RealeNellaForma(double(sqlite3_column_int64(st, c)), forma));
                continue;
            }
            // The text is asked before its length: sqlite3_column_bytes then counts the bytes of
            // that same UTF-8 text. A NULL gives a null pointer and 0, hence an empty cell.
            const unsigned char* testo = sqlite3_column_text(st, c);
            const int byte = sqlite3_column_bytes(st, c);
            celle.push_back(data[size_t(c)] ? DataBreve(testo, byte)
                                            : QString::fromUtf8(reinterpret_cast<const char*>(testo), byte));
            if (ordina && c == a.sortColumn && !chiavi.back().numero) chiavi.back().testo = celle.back();
        }
        for (size_t i = 0; i < a.sums.size(); ++i)
            totali[i] += sqlite3_column_double(st, a.sums[i]);
        ++n;
    }
    sqlite3_finalize(st);
    std::vector<int> ordine(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r)
        ordine[size_t(r)] = r;
    if (ordina) {
        // Numbers come before texts, then each kind by its own order. Descending swaps the
        // arguments instead of reversing the result, so that equal rows keep the query's order:
        // keys 5, "a", 5 give rows 0, 2, 1 ascending and 1, 0, 2 descending.
        const auto prima = [&](int x, int y) {
            const Chiave& p = chiavi[size_t(x)];
            const Chiave& q = chiavi[size_t(y)];
            if (p.numero != q.numero) return p.numero;
            return p.numero ? p.valore < q.valore : p.testo < q.testo;
        };
        if (a.ascending)
            std::stable_sort(ordine.begin(), ordine.end(), prima);
        else
            std::stable_sort(ordine.begin(), ordine.end(), [&](int x, int y) { return prima(y, x); });
    }
    rows = n;
    // Taken before celle is moved into the model below, and through ordine, since the first shown
    // row need not be the first read.
    if (firstRow && n > 0)
        firstRow->assign(celle.begin() + ptrdiff_t(ordine.front()) * colonne,
                         celle.begin() + ptrdiff_t(ordine.front() + 1) * colonne);
    auto* modello = new ModelloNudo(titoli, std::move(celle), std::move(ordine));
    auto* vista = new QTableView;
    vista->verticalHeader()->hide();
    vista->setModel(modello);
    modello->setParent(vista);
    for (int c = 0; c < colonne && !a.widths.empty(); ++c) {
        // A column with no width, or one of 0, is hidden. With no widths at all the loop does not
        // run and the columns stay visible.
        const int larghezza = size_t(c) < a.widths.size() ? a.widths[size_t(c)] : 0;
        if (larghezza <= 0)
            vista->setColumnHidden(c, true);
        else
            vista->setColumnWidth(c, larghezza);
    }
    l->addWidget(vista);
    auto* piede = new QHBoxLayout;
    l->addLayout(piede);
    // The footer's total is the shown rows plus those passed over. A counting query replaces it,
    // for a statement that limits its rows itself and so never meets the rest.
    int tutte = rows + oltre;
    if (a.count) {
        sqlite3_prepare_v2(h, a.count, -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) tutte = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    piede->addWidget(new QLineEdit(tutte > rows ? QStringLiteral("%1 di %2").arg(rows).arg(tutte)
                                                : QString::number(rows)));
    for (double v : totali)
        piede->addWidget(new QLineEdit(Soldi(v)));
    w.resize(1280, 800);
    w.show();
    w.repaint();
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e9;
}

namespace {
// Reads a line such as "VmRSS:   204800 kB": the field name with its colon is cut off, the first
// word taken and divided by 1024, here 200. A system without this file, or a missing field, gives
// 0.
double StatusMb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith(field)) return riga.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// The samples of each measure. The bare name holds the window's times; behind it " prima" marks
// the first, " limite" the limit, " fresco" and " fresco schermo" the openings in a new process.
// PrintFigures and PrintFreshOpenings look them up by these exact endings.
std::map<std::string, std::vector<double>> g_figures;
} // namespace

// True at the first call in the process and false ever after: exchange sets the flag and hands
// back its former value.
bool SettleMemoryNow()
{
    static bool settled = false;
    return !std::exchange(settled, true);
}

double ResidentMb()
{
    return StatusMb("VmRSS:");
}

double PeakResidentMb()
{
    return StatusMb("VmHWM:");
}

// Writing 5 makes Linux lower the peak to the present resident size. Without it PeakResidentMb
// would still report the peak of earlier work. Where the file cannot be opened, the old peak
// stays.
void ResetPeakResident()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

void Record(const std::string& measure, double value)
{
    g_figures[measure].push_back(value);
}

// Asking for an unknown name creates an empty list, which is why the printing tests for empty
// ones. The reference stays good while others are added, as a map does not move its values.
std::vector<double>& Recorded(const std::string& measure)
{
    return g_figures[measure];
}

// Kept apart from the other samples and never overwritten, so repeated runs of a benchmark do not
// replace the figure of the first, cold one.
void RecordFirst(const std::string& measure, double value)
{
    std::vector<double>& v = g_figures[measure + " prima"];
    if (v.empty()) v.push_back(value);
}

void PrintFigures(const std::vector<Goal>& goals)
{
    std::printf("\n%-40s %11s %11s %11s %7s  %s\n", "window / action", "first ms", "project ms", "limit ms", "ratio",
                "goal");
    for (const Goal& g : goals) {
        const auto p = g_figures.find(g.measure);
        // A measure that did not run, as when a filter chose a few benchmarks, has no line in the
        // table.
        if (p == g_figures.end() || p->second.empty()) continue;
        const auto f = g_figures.find(std::string(g.measure) + " prima");
        // Without a recorded first, the first of the ordinary samples stands in.
        const double prima = f != g_figures.end() && !f->second.empty() ? f->second.front() : p->second.front();
        const double progetto = Median(p->second);
        const auto l = g_figures.find(std::string(g.measure) + " limite");
        // A limit counts when its median is above 0, since it becomes a divisor below.
        const bool conLimite = l != g_figures.end() && !l->second.empty() && Median(l->second) > 0;
        const double limite = conLimite ? Median(l->second) : 0;
        // A ratio of the goal's own comes before the general twice; 0 means that no ratio is
        // asked.
        const double rapporto = g.ratio > 0 ? g.ratio : g.withinTwice ? 2.0 : 0;
        // A goal that asks for a ratio is not met when no limit was measured. With a median of 120
        // ms, a limit of 80 ms and twice allowed, the ratio 1.5 passes, but a goal of 100 ms still
        // fails.
        const bool ok = progetto < g.seconds && (!g.first || prima < g.seconds) &&
                        (rapporto <= 0 || (conLimite && progetto / limite <= rapporto));
        char colonneLimite[64];
        if (conLimite)
            std::snprintf(colonneLimite, sizeof colonneLimite, "%11.2f %7.2f", limite * 1e3, progetto / limite);
        else
            std::snprintf(colonneLimite, sizeof colonneLimite, "%11s %7s", "no limit", "-");
        char entro[32] = "";
        if (rapporto > 0) std::snprintf(entro, sizeof entro, " and within %gx", rapporto);
        std::printf("%-40s %11.2f %11.2f %s  < %g ms%s%s: %s%s\n", g.measure, prima * 1e3, progetto * 1e3,
                    colonneLimite, g.seconds * 1e3, g.first ? ", the first too" : "", entro, ok ? "met" : "NOT met",
                    conLimite ? "" : " (no limit measured)");
    }
    // Printed since other work on the machine stretches the times. The file's text brings its own
    // line end.
    QFile carico(QStringLiteral("/proc/loadavg"));
    if (carico.open(QIODevice::ReadOnly)) std::printf("load average: %s", carico.readAll().constData());
}

void PrintFreshOpenings(const std::vector<std::string>& measures)
{
    bool testa = false;
    for (const std::string& m : measures) {
        const auto schermo = g_figures.find(m + " fresco schermo");
        const auto tutto = g_figures.find(m + " fresco");
        if (schermo == g_figures.end() || tutto == g_figures.end() || schermo->second.empty()) continue;
        // The heading is printed with the first measure that has figures, so a run without fresh
        // openings prints nothing.
        if (!std::exchange(testa, true))
            std::printf("\n%-40s %13s %13s %13s %13s  %s\n", "first opening of a process", "screen ms",
                        "slowest ms", "whole ms", "slowest ms", "goal");
        // The goals are judged on the slowest opening, not the median: one slow start among many
        // is enough to miss them.
        const double s = *std::max_element(schermo->second.begin(), schermo->second.end());
        const double t = *std::max_element(tutto->second.begin(), tutto->second.end());
        std::printf("%-40s %13.2f %13.2f %13.2f %13.2f  screen < 300 ms, whole < 700 ms: %s\n", m.c_str(),
                    Median(schermo->second) * 1e3, s * 1e3, Median(tutto->second) * 1e3, t * 1e3,
                    s < 0.3 && t < 0.7 ? "met" : "NOT met");
    }
}

// The identity is set before InitDialog, so that it is there for both the setting up and timer 6.
// That timer is then fired at once, without waiting for the event loop.
void OpenRecord(EditorBase& dlg, const QString& id)
{
    dlg.m_strID = id;
    dlg.m_strIDCarica = id;
    dlg.InitDialog();
    dlg.FireTimer(6);
}

// Taken by value because it is sorted. An even count gives the upper of the two middle values: 1,
// 2, 3, 4 gives 3.
double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ratio(double a, double b)
{
    return b > 0 ? a / b : 0;
}

} // namespace bench

// ---- The large database ----

namespace bench {
namespace {

using namespace grande;

// Every document kind: its header table and line table, how many headers and lines each. `d` is
// the size (100,000 or 10,000): each kind's count at the large size is scaled by d / 100,000, so
// that the smaller size holds a tenth of every kind (145,000 or 14,500 documents in all).
void FillLarge(sqlite3* h, int d)
{
    // A fixed seed, so that each making gives the same rows. The draws are shared by all the kinds
    // below: one added or moved changes the values after it.
    QRandomGenerator rnd(34);
    // Multiplied in 64 bits, as 25,000 * 100,000 does not fit an int. At the smaller size 25,000
    // becomes 2,500.
    auto quota = [d](int n) { return int(qint64(n) * d / 100000); };
    Filler f(h);
    // One transaction around the whole filling; a commit for each of the many rows would take far
    // longer.
    f.Exec("BEGIN");
    f.Exec("INSERT INTO CATFOR (NOME, FORART) VALUES ('Materiali', 1)");
    f.Prepare("INSERT INTO FORNITORI (NOME, IDCAT) VALUES (?, 1)");
    for (int i = 0; i < kFornitori; ++i) {
        // Names run against the IDs: the first supplier gets the highest number. The articles
        // below repeat the supplier's name and must work it out the same way.
        f.BindText(1, QStringLiteral("FORNITORE %1").arg(kFornitori - i, 4, 10, QLatin1Char('0')));
        f.Step();
    }
    for (int i = 0; i < 20; ++i)
        f.Exec(QStringLiteral("INSERT INTO CATEGOR (ID, NOME) VALUES (%1, 'CATEGORIA %1')").arg(i + 1));
    // Names in no order, so that every sorted list sorts.
    auto nome = [&](const char* radice, int i, int n) {
        // 7919 is prime, so for an n that is not its multiple the numbers 0 to n - 1 each come up
        // once in n steps. With n = 10,000 the names go 00000, 07919, 05838. When i runs past n
        // they repeat.
        return QStringLiteral("%1 %2").arg(QLatin1String(radice)).arg((i * 7919) % n, 5, 10, QLatin1Char('0'));
    };
    f.Prepare("INSERT INTO CLIENTI (NOME, CITTA, IDCAT) VALUES (?, 'Forli', 1)");
    for (int i = 0; i < kClienti; ++i) {
        f.BindText(1, nome("CLIENTE", i, kClienti));
        f.Step();
    }
    f.Prepare("INSERT INTO CANTIERI (NOME, IDCL, DATAA) VALUES (?, ?, '2020-01-10')");
    for (int i = 0; i < kCantieri; ++i) {
        // The first site is the warehouse, whose ID 1 the sales delivery notes below write out as
        // a number.
        f.BindText(1, i == 0 ? QStringLiteral("MAGAZZINO") : nome("CANTIERE", i, kCantieri));
        // Site s thus belongs to client 1 + (s - 1) % kClienti, a rule the documents further down
        // use again.
        sqlite3_bind_int(f.st, 2, 1 + i % kClienti);
        f.Step();
    }
    f.Prepare("INSERT INTO ARTICOLI (COD, NOME, IDFOR, FORNITORE, IDCAT, CATEGORIA, PREZZOACQ, SCOACQ, PREZZO1, "
              "PREZZO3, IVA, MISURA, BARCODE) VALUES (?, ?, ?, ?, ?, ?, 10, 5, 15, 14, 22, 'PZ', ?)");
    for (int i = 0; i < kArticoli; ++i) {
        f.BindText(1, QStringLiteral("A%1").arg(i + 1, 5, 10, QLatin1Char('0')));
        f.BindText(2, nome("ARTICOLO", i, kArticoli));
        const int forn = 1 + i % kFornitori;
        sqlite3_bind_int(f.st, 3, forn);
        // The name that the loop of the suppliers gave to this ID: supplier 1 has the number
        // kFornitori, the last one 1.
        f.BindText(4, QStringLiteral("FORNITORE %1").arg(kFornitori - forn + 1, 4, 10, QLatin1Char('0')));
        sqlite3_bind_int(f.st, 5, 1 + i % 20);
        f.BindText(6, QStringLiteral("CATEGORIA %1").arg(1 + i % 20));
        f.BindText(7, QStringLiteral("80%1").arg(i + 1, 8, 10, QLatin1Char('0')));
        f.Step();
    }
    // The dates go round within six years of 365 days from the start of 2020.
    auto data = [&](int i) { return QDate(2020, 1, 1).addDays(i % 2190).toString(Qt::ISODate); };
    // From 2 to kCantieri: the warehouse, number 1, is never drawn as an ordinary site.
    auto sito = [&]() { return 2 + int(rnd.bounded(kCantieri - 1)); };
    auto articolo = [&]() { return 1 + int(rnd.bounded(kArticoli)); };
    // Lines of document i: the first of each kind has 1,000, the others 15 (1.7 million in all).
    auto righe = [](int i) { return i == 0 ? kRigheGrande : 15; };

    // Purchase delivery notes: 25,000; 37,500 of their lines load the warehouse's 1,000 articles.
    const int kDdtAcq = quota(25000);
    f.Prepare("INSERT INTO DDTACQ (NFORNITORE, DATA, COD, IMPONIBILE, IVA, TOTALE, IDFOR, IDFATTURA) "
              "VALUES ('FORNITORE', ?, ?, 100, 22, 122, ?, 0)");
    for (int i = 0; i < kDdtAcq; ++i) {
        f.BindText(1, data(i));
        f.BindText(2, QStringLiteral("B-%1").arg(i + 1));
        sqlite3_bind_int(f.st, 3, 1 + i % kFornitori);
        f.Step();
    }
    {
        Filler l(h);
        l.Prepare("INSERT INTO DDTACQEL (NOMECANT, CODARTD, NOMEART, MISURA, QUANTITA, PREZZO, SCONTO, IMPORTO, IVA, "
                  "IDDDT, IDCANTIERE, IDART, QUANTITAR, IDGRUPPO, SPESE) "
                  "VALUES ('', '', 'ARTICOLO', 'PZ', ?, ?, 5, 20, 22, ?, ?, ?, 0, 0, 0)");
        int magazzino = 0;
        for (int i = 0; i < kDdtAcq; ++i)
            for (int r = 0; r < righe(i); ++r) {
                // The warehouse takes all the lines of the first note and then two of each note's
                // 15, the first and the eleventh, until kRigheMagazzino is reached. The counter
                // also walks round the warehouse's articles, so that the loads spread evenly over
                // them.
                const bool m = magazzino < kRigheMagazzino && (r % 10 == 0 || i == 0);
                sqlite3_bind_int(l.st, 1, 1 + int(rnd.bounded(5)));
                sqlite3_bind_double(l.st, 2, 8 + rnd.bounded(4));
                sqlite3_bind_int(l.st, 3, i + 1);
                sqlite3_bind_int(l.st, 4, m ? kMagazzino : sito());
                sqlite3_bind_int(l.st, 5, m ? 1 + magazzino % kArticoliMagazzino : articolo());
                if (m) ++magazzino;
                l.Step();
            }
    }
    // Sales delivery notes: 20,000 from the warehouse to a site.
    const int kDdtVen = quota(20000);
    f.Prepare("INSERT INTO DDTVEN (DATA, COD, IDTIPO, IDCANTDA, IDCANTA, IMPONIBILE, IVA, TOTALE, IDFATTURA) "
              "VALUES (?, ?, 1, 1, ?, 100, 22, 122, 0)");
    for (int i = 0; i < kDdtVen; ++i) {
        f.BindText(1, data(i));
        f.BindText(2, QStringLiteral("%1").arg(i + 1));
        sqlite3_bind_int(f.st, 3, sito());
        f.Step();
    }
    {
        Filler l(h);
        // The destination site is read from the note's own header, so that line and header agree.
        // This counts on the notes having the IDs 1, 2, 3 and so on; a missing header would insert
        // no line.
        l.Prepare("INSERT INTO DDTVENEL (IDART, IDDDTV, QUANTITA, PREZZO, SCONTO, IMPORTO, IVA, TOTALE, IDCANTDA, "
                  "IDCANTA, ORDINAM) SELECT ?, ?, 1, 15, 0, 15, 22, 18.3, 1, IDCANTA, ? FROM DDTVEN WHERE ID = ?");
        for (int i = 0; i < kDdtVen; ++i)
            for (int r = 0; r < righe(i); ++r) {
                // Drawn from the warehouse's articles alone, as these goods leave the warehouse.
                sqlite3_bind_int(l.st, 1, 1 + int(rnd.bounded(kArticoliMagazzino)));
                sqlite3_bind_int(l.st, 2, i + 1);
                sqlite3_bind_int(l.st, 3, r + 1);
                sqlite3_bind_int(l.st, 4, i + 1);
                l.Step();
            }
    }
    // Estimates, sales invoices, commission invoices: 20,000, 20,000 and 10,000, on a site each.
    struct Tipo
    {
        const char* testa;
        const char* riga;
        int n;
    };
    // The three kinds share one loop, so their parameters must keep the same order: client, date,
    // code and site in the header; article, document, site and, where there is one, the place in
    // the lines.
    const Tipo tipi[] = {
        {"INSERT INTO PREVENTIVI (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT, CONF) "
         "VALUES (?, ?, ?, 100, 22, 122, ?, 0)",
         "INSERT INTO PREVENTIVIEL (IDART, IDPREV, QUANTITA, PREZZO, SCONTO, IVA, TIPO, TOTALE, IDCANT, MISURA, NOME, "
         "IMPONIBILE, ORDINAM) VALUES (?, ?, 2, 15, 0, 22, 1, 36.6, ?, 'PZ', 'ARTICOLO', 30, ?)",
         quota(20000)},
        {"INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT) VALUES (?, ?, ?, 100, 22, 122, ?)",
         "INSERT INTO FATTUREVEL (IDARTSER, IDFATTV, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, IVA, TOTALE, "
         "IMPORTO, IDCANT, ORDINAM) VALUES (?, ?, 1, 'ARTICOLO', 'PZ', 2, 15, 0, 22, 36.6, 30, ?, ?)",
         quota(20000)},
        {"INSERT INTO FATTUREVP (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT) VALUES (?, ?, ?, 100, 22, 122, ?)",
         "INSERT INTO FATTUREVPEL (IDARTSER, IDFATTV, QUANTITA, PREZZO, SCONTO, IVA, TOTALE, TIPO, IDCANT) "
         "VALUES (?, ?, 2, 15, 0, 22, 36.6, 1, ?)",
         quota(10000)},
    };
    for (const Tipo& t : tipi) {
        Filler testa(h), riga(h);
        testa.Prepare(t.testa);
        riga.Prepare(t.riga);
        // The commission invoices' statement has no ORDINAM and so three parameters; the count
        // tells whether the fourth is to be bound.
        const bool ordinam = sqlite3_bind_parameter_count(riga.st) == 4;
        for (int i = 0; i < t.n; ++i) {
            const int s = sito();
            // The client is worked out from the site by the rule used when the sites were made, so
            // a document never names another client's site.
            sqlite3_bind_int(testa.st, 1, 1 + (s - 1) % kClienti);
            testa.BindText(2, data(i));
            testa.BindText(3, QStringLiteral("%1/%2").arg(i + 1).arg(2020 + (i % 2190) / 365));
            sqlite3_bind_int(testa.st, 4, s);
            testa.Step();
            // Read before the lines go in, because each line inserted changes the last row ID.
            const sqlite3_int64 id = sqlite3_last_insert_rowid(h);
            for (int r = 0; r < righe(i); ++r) {
                sqlite3_bind_int(riga.st, 1, articolo());
                sqlite3_bind_int64(riga.st, 2, id);
                sqlite3_bind_int(riga.st, 3, s);
                if (ordinam) sqlite3_bind_int(riga.st, 4, r + 1);
                riga.Step();
            }
        }
    }
    // Purchase invoices (10,000, the first 5,000 gather notes), service purchase invoices and
    // credit notes (10,000 each, 15 lines).
    f.Prepare("INSERT INTO FATTUREACQ (IDFOR, DATA, COD, IMPONIBILE, IVA, TOTALE) VALUES (?, ?, ?, 100, 22, 122)");
    for (int i = 0; i < quota(10000); ++i) {
        sqlite3_bind_int(f.st, 1, 1 + i % kFornitori);
        f.BindText(2, data(i));
        f.BindText(3, QStringLiteral("FA-%1").arg(i + 1));
        f.Step();
    }
    // Two notes for each invoice, by whole division. At the large size notes 10,001 and 10,002 go
    // to invoice 1, and 19,999 and 20,000 to invoice 5,000.
    f.Exec(QStringLiteral("UPDATE DDTACQ SET IDFATTURA = ((ID - 1 - %1) / 2) + 1 WHERE ID > %1 AND ID <= %2")
               .arg(quota(10000))
               .arg(quota(20000)));
    // The purchase invoice kGrande gathers, besides its own two, 65 free notes of 15 lines: a
    // document worth 1,000 lines (1,005).
    const int kNoteFatturaGrande = 67;
    // Takes the notes right after those just assigned: 20,001 to 20,065 at the large size, 2,001
    // to 2,065 of 2,500 at the smaller one. With the two it already has they make 67 * 15 = 1,005
    // lines.
    f.Exec(QStringLiteral("UPDATE DDTACQ SET IDFATTURA = %1 WHERE ID > %2 AND ID <= %3")
               .arg(kGrande)
               .arg(quota(20000))
               .arg(quota(20000) + kNoteFatturaGrande - 2));
    {
        Filler testa(h), riga(h);
        testa.Prepare("INSERT INTO FATTACQS (IDFOR, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT) "
                      "VALUES (?, ?, ?, 100, 22, 122, ?)");
        riga.Prepare("INSERT INTO FATTACQSEL (IDSER, IDFATTAS, QUANTITA, PREZZO, IVA, IDCANT) VALUES (0, ?, 1, 10, 22, ?)");
        for (int i = 0; i < quota(10000); ++i) {
            const int s = sito();
            sqlite3_bind_int(testa.st, 1, 1 + i % kFornitori);
            testa.BindText(2, data(i));
            testa.BindText(3, QStringLiteral("FS-%1").arg(i + 1));
            sqlite3_bind_int(testa.st, 4, s);
            testa.Step();
            const sqlite3_int64 id = sqlite3_last_insert_rowid(h);
            for (int r = 0; r < righe(i); ++r) {
                sqlite3_bind_int64(riga.st, 1, id);
                sqlite3_bind_int(riga.st, 2, s);
                riga.Step();
            }
        }
        testa.Prepare("INSERT INTO NOTEACCR (IDFATT, DATA, COD, IMPONIBILE, IVA, TOTALE) VALUES (?, ?, ?, 10, 22, 12.2)");
        // Each note credits one of every line of its own invoice, whose lines hold 2 each: the
        // first 10,000 invoices have a note, the later ones (those the deletes take) none.
        riga.Prepare("INSERT INTO NOTEACCREL (IDNOTAACC, IDELFATT, QUANTITA) SELECT ?, ID, 1 FROM FATTUREVEL "
                     "WHERE IDFATTV = ? ORDER BY ID");
        for (int i = 0; i < quota(10000); ++i) {
            sqlite3_bind_int(testa.st, 1, i + 1);
            testa.BindText(2, data(i));
            testa.BindText(3, QStringLiteral("NC-%1").arg(i + 1));
            testa.Step();
            // The note's ID is read after its header is inserted and before its lines are. One
            // step then inserts all of its lines, 1,000 for the first invoice.
            sqlite3_bind_int64(riga.st, 1, sqlite3_last_insert_rowid(h));
            sqlite3_bind_int(riga.st, 2, i + 1);
            riga.Step();
        }
    }
    // Payments: collections from clients on sales invoices and payments to suppliers on purchase
    // invoices, 5,000 each.
    f.Prepare("INSERT INTO PAGAMENTI (IDCOL, NOMEAC, DATA, IMPORTO, RIF, TIPO, IDFATT) VALUES (?, '', ?, 50, ?, ?, ?)");
    for (int i = 0; i < quota(10000); ++i) {
        // Even rows are collections and odd ones payments. Rows 0 and 1 both name invoice 1, rows
        // 2 and 3 invoice 2, but of different tables: TIPO tells which.
        const bool cliente = i % 2 == 0;
        sqlite3_bind_int(f.st, 1, cliente ? 1 + i % kClienti : 1 + i % kFornitori);
        f.BindText(2, data(i));
        f.BindText(3, QStringLiteral("RIF %1").arg(i + 1));
        sqlite3_bind_int(f.st, 4, cliente ? 1 : 2);
        sqlite3_bind_int(f.st, 5, 1 + i / 2);
        f.Step();
    }
    // Declarations of conformity, 10,000 for 1,000 commissioners.
    f.Prepare("INSERT INTO CERTIF (NR, NOMECOM, INVIA, INCOM, DESCRIMP, DATA) VALUES (?, ?, 'Via Roma 1', 'Forli', "
              "'Impianto elettrico', ?)");
    for (int i = 0; i < quota(10000); ++i) {
        sqlite3_bind_int(f.st, 1, i + 1);
        f.BindText(2, nome("COMMITTENTE", i, 1000));
        f.BindText(3, data(i));
        f.Step();
    }
    // Services: 1,000 in the price list.
    f.Prepare("INSERT INTO SERVIZI (COD, NOME, PREZZO, IVA, MISURA, IDCAT, VISIBILE) VALUES (?, ?, 40, 22, 'h', 1, 1)");
    // Not scaled with the size, as the progress rows below draw their service from 1 to 1,000.
    for (int i = 0; i < 1000; ++i) {
        f.BindText(1, QStringLiteral("S%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        f.BindText(2, nome("SERVIZIO", i, 1000));
        f.Step();
    }
    // Progress rows: six a site, as a firm's years leave them, at prices, quantities, shares
    // and discounts whose amounts fall between cents.
    f.Prepare("INSERT INTO SAL (IDSER, IDCANTIERE, DATA, DESCRIZIONE, QUANTITA, PREZZO, SCONTO, SAL, ORDINAM) "
              "VALUES (?, ?, ?, 'Lavoro', ?, ?, ?, ?, ?)");
    for (int s = 1; s <= kCantieri; ++s)
        for (int r = 0; r < kRigheSalCantiere; ++r) {
            sqlite3_bind_int(f.st, 1, 1 + int(rnd.bounded(1000)));
            sqlite3_bind_int(f.st, 2, s);
            f.BindText(3, data(s * kRigheSalCantiere + r));
            // Quantities go from 0.5 to 20 by halves and prices from 1.00 to 100.99, so amounts
            // such as 1.5 * 33.33 = 49.995 make the rounding matter. Discounts are 0, 5, 10 or 15,
            // shares 0 to 100.
            sqlite3_bind_double(f.st, 4, 0.5 * (1 + int(rnd.bounded(40))));
            sqlite3_bind_double(f.st, 5, (100 + int(rnd.bounded(10000))) / 100.0);
            sqlite3_bind_int(f.st, 6, int(rnd.bounded(4)) * 5);
            sqlite3_bind_int(f.st, 7, int(rnd.bounded(101)));
            sqlite3_bind_int(f.st, 8, r + 1);
            f.Step();
        }
    // The stock rows, as the recomputes would leave them.
    f.Exec("INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ, QCARICO, QSCARICO, QGIACE) "
           "SELECT IDCANTIERE, IDART, 0, Sum(QUANTITA), 0, Sum(QUANTITA) FROM DDTACQEL GROUP BY IDCANTIERE, IDART");
    // Needs the lines of both kinds of delivery note in place. An article loaded but never sent
    // out gets NULL here, the sum of no rows.
    f.Exec("UPDATE MAGAZZINIC SET QSCARICO = (SELECT Sum(QUANTITA) FROM DDTVENEL WHERE IDCANTDA = 1 AND "
           "DDTVENEL.IDART = MAGAZZINIC.IDART) WHERE IDCANT = 1");
    // Turns those NULLs into 0. The right-hand sides of an UPDATE see the row as it was before, so
    // QGIACE needs its own IFNULL.
    f.Exec("UPDATE MAGAZZINIC SET QSCARICO = IFNULL(QSCARICO, 0), QGIACE = QCARICO - IFNULL(QSCARICO, 0) WHERE IDCANT = 1");
    f.Exec("COMMIT");
    // Leaves the query planner statistics of the full tables; they are stored in the file and so
    // go along with each copy.
    f.Exec("ANALYZE");
}

} // namespace

// Just the value 10000 chooses the smaller size. A variable that is unset, not a number or
// anything else gives the large one.
int LargeDatabaseDocuments()
{
    const int n = qEnvironmentVariableIntValue("ZELMOR_BENCH_DOCUMENTI");
    return n == 10000 ? 10000 : 100000;
}

// The numbers are written out by hand and must change together with the quotas in FillLarge.
const char* LargeDatabaseContents()
{
    return LargeDatabaseDocuments() == 10000
               ? "14,500 documents (a tenth of each kind: 2,500 purchase delivery notes, 2,000 each of sales "
                 "delivery notes, estimates and sales invoices, 1,000 of each other kind), 10,000 clients, sites "
                 "and articles"
               : "145,000 documents (25,000 purchase delivery notes, 20,000 each of sales delivery notes, "
                 "estimates and sales invoices, 10,000 of each other kind), 10,000 clients, sites and articles";
}

// Makes the database in the build folder when it is not there yet and puts a copy into the given
// folder. Callers may write to theirs: the kept one is not touched.
QString LargeDatabase(const QString& folder)
{
    // Made again whenever its contents change: the name carries their version.
    const int documenti = LargeDatabaseDocuments();
    // One folder for each size, so changing between them does not throw the other away.
    const QString cache = QStringLiteral(ZELMOR_BUILD_DIR "/bench-data-%1").arg(documenti);
    const QString made = cache + QStringLiteral("/config/ZelmorQuadrella.dat");
    const QString stamp = cache + QStringLiteral("/grande-9");
    // The stamp is written last, so a making cut short leaves none and the next run starts afresh.
    // After a change to what FillLarge writes, the number in its name must change too, or the old
    // data would be used again.
    if (!QFile::exists(stamp)) {
        // Cleared first, as the template would not be copied over a database left from before.
        QDir(cache).removeRecursively();
        QDir().mkpath(cache);
        std::fprintf(stderr, "Making the large database (once) in %s\n", qPrintable(cache));
        MakeDatabase(cache, [documenti](sqlite3* h) { FillLarge(h, documenti); });
        QFile s(stamp);
        s.open(QIODevice::WriteOnly);
    }
    QDir(folder).mkpath(QStringLiteral("config"));
    const QString db = folder + QStringLiteral("/config/ZelmorQuadrella.dat");
    // QFile::copy refuses an existing target, so without the removal a second call would hand back
    // the database as the last user left it.
    QFile::remove(db);
    QFile::copy(made, db);
    QFile(db).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return db;
}

} // namespace bench
