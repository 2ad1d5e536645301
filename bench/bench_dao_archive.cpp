// The client archive's cost pattern: for every listed client, eight small sums built by
// joining the client's identity into the statement text, each opened as a recordset and read
// through a VariantToStr-like conversion. Compared with the same sums through prepared SQLite
// statements with bound parameters (the floor for this work), both without a transaction and
// both inside one read transaction (goal: the recordset path within 2x of it there), and beside
// them the one-statement limit: every client's eight sums in one grouped statement.
#include "BenchSupport.h"
#include "platform/dao/Dao.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

// Tables get their identities from AUTOINCREMENT in a new file, so clients are numbered 1 to
// kClients. The measuring loops count through that range and generate draws references from it, so
// a changed count needs no other edit.
constexpr int kClients = 10000;
constexpr int kSites = 10000;
constexpr int kInvoices = 60000;
constexpr int kCreditNotes = 20000;
constexpr int kPayments = 60000; // with sites and invoices: 150,000 document rows

// JETNOCASE is not a SQLite built-in collation, so this text has to run on a connection that has
// it registered; generate uses the handle of a CDaoDatabase. The four indexes let each per-client
// sum seek its few rows, about six invoices per client (60,000 / 10,000), instead of scanning the
// table.
const char* const kSchema =
    "CREATE TABLE CLIENTI (ID INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT COLLATE JETNOCASE, "
    "  AVERE DOUBLE CHECK (AVERE IS NULL OR typeof(AVERE) IN ('integer','real')));"
    "CREATE TABLE CANTIERI (ID INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT COLLATE JETNOCASE, "
    "  IDCL INTEGER CHECK (typeof(IDCL) IN ('integer','null')), SCONTOU DOUBLE, DATAA DATETIME);"
    "CREATE TABLE FATTUREV (ID INTEGER PRIMARY KEY AUTOINCREMENT, IDCL INTEGER, DATA DATETIME, "
    "  COD TEXT COLLATE JETNOCASE, IMPONIBILE DOUBLE, IVA DOUBLE, TOTALE DOUBLE, IDCANT INTEGER, "
    "  DATAPG DATETIME);"
    "CREATE TABLE NOTEACCR (ID INTEGER PRIMARY KEY AUTOINCREMENT, COD TEXT COLLATE JETNOCASE, DATA DATETIME, "
    "  TOTALE DOUBLE, IDFATT INTEGER);"
    "CREATE TABLE PAGAMENTI (ID INTEGER PRIMARY KEY AUTOINCREMENT, IDCOL INTEGER, NOMEAC TEXT COLLATE "
    "  JETNOCASE, DATA DATETIME, IMPORTO DOUBLE, TIPO INTEGER);"
    "CREATE INDEX CANTIERI_IDCL ON CANTIERI (IDCL);"
    "CREATE INDEX FATTUREV_IDCL ON FATTUREV (IDCL);"
    "CREATE INDEX NOTEACCR_IDFATT ON NOTEACCR (IDFATT);"
    "CREATE INDEX PAGAMENTI_IDCOL ON PAGAMENTI (IDCOL);";

// One sum in two spellings that must stay equivalent, since main compares the lengths of the texts
// they produce.
struct Sum
{
    const char* jetHead; // + the client's identity + jetTail
    const char* jetTail;
    // The recordset path looks the result up by this name, so it must equal the alias in jetHead.
    // The prepared path reads column 0 and does not use it.
    const char* field;
    const char* sqlite; // the same with a bound parameter
};

// Both per-client paths walk this table in order. Its length, eight, is repeated as a literal in
// main's per-sum figures and as the column range in throughOneStatement, so adding a sum means
// changing those and kGrouped too. kGrouped lists the sums in another order, which does no harm
// because the checksum only adds up text lengths.
const Sum kSums[] = {
    {"SELECT Sum(TOTALE) AS IMPONIBILES FROM FATTUREV WHERE [IDCL] = ", "", "IMPONIBILES",
     "SELECT Sum(TOTALE) AS IMPONIBILES FROM FATTUREV WHERE IDCL = ?"},
    {"SELECT Sum(IMPONIBILE) AS IMPONIBILES FROM FATTUREV WHERE [IDCL] = ", " AND IDCANT > 0", "IMPONIBILES",
     "SELECT Sum(IMPONIBILE) AS IMPONIBILES FROM FATTUREV WHERE IDCL = ? AND IDCANT > 0"},
    {"SELECT Sum([NOTEACCR].[TOTALE]) AS IMPONIBILES FROM CLIENTI INNER JOIN (FATTUREV INNER JOIN NOTEACCR "
     "ON "
     "FATTUREV.ID = NOTEACCR.IDFATT) ON CLIENTI.ID = FATTUREV.IDCL WHERE CLIENTI.ID = ",
     "", "IMPONIBILES",
     "SELECT Sum(NOTEACCR.TOTALE) AS IMPONIBILES FROM CLIENTI INNER JOIN (FATTUREV INNER JOIN NOTEACCR ON "
     "FATTUREV.ID = NOTEACCR.IDFATT) ON CLIENTI.ID = FATTUREV.IDCL WHERE CLIENTI.ID = ?"},
    {"SELECT Sum(IVA) AS IVAS FROM FATTUREV WHERE [IDCL] = ", "", "IVAS",
     "SELECT Sum(IVA) AS IVAS FROM FATTUREV WHERE IDCL = ?"},
    {"SELECT Sum(PAGAMENTI.IMPORTO) AS ACCONTIS FROM (PAGAMENTI INNER JOIN CANTIERI ON PAGAMENTI.IDCOL = "
     "CANTIERI.ID) WHERE PAGAMENTI.TIPO = 1 AND CANTIERI.IDCL = ",
     "", "ACCONTIS",
     "SELECT Sum(PAGAMENTI.IMPORTO) AS ACCONTIS FROM (PAGAMENTI INNER JOIN CANTIERI ON PAGAMENTI.IDCOL = "
     "CANTIERI.ID) WHERE PAGAMENTI.TIPO = 1 AND CANTIERI.IDCL = ?"},
    {"SELECT Sum(PAGAMENTI.IMPORTO) AS ACCONTIS FROM (CLIENTI INNER JOIN FATTUREV ON CLIENTI.ID = "
     "FATTUREV.IDCL) "
     "INNER JOIN PAGAMENTI ON FATTUREV.ID = PAGAMENTI.IDCOL WHERE PAGAMENTI.TIPO = 2 AND CLIENTI.ID = ",
     "", "ACCONTIS",
     "SELECT Sum(PAGAMENTI.IMPORTO) AS ACCONTIS FROM (CLIENTI INNER JOIN FATTUREV ON CLIENTI.ID = "
     "FATTUREV.IDCL) "
     "INNER JOIN PAGAMENTI ON FATTUREV.ID = PAGAMENTI.IDCOL WHERE PAGAMENTI.TIPO = 2 AND CLIENTI.ID = ?"},
    {"SELECT Sum(TOTALE) AS DAPAGARE FROM FATTUREV WHERE [IDCL] = ", " AND DATAPG Is Null", "DAPAGARE",
     "SELECT Sum(TOTALE) AS DAPAGARE FROM FATTUREV WHERE IDCL = ? AND DATAPG IS NULL"},
    {"SELECT Sum(SCONTOU) As SCONTOS FROM CANTIERI WHERE IDCL=", "", "SCONTOS",
     "SELECT Sum(SCONTOU) AS SCONTOS FROM CANTIERI WHERE IDCL = ?"},
};

// The archive's conversion of a sum: Italian form, at least two decimals, null as "".
QString VariantToStr(const COleVariant& v, int precision)
{
    // Built once and kept, so constructing the locale is not charged to each of the 80,000
    // conversions in a run.
    static const QLocale italian(QLocale::Italian, QLocale::Italy);
    switch (v.vt) {
    case VT_NULL:
    case VT_EMPTY:
        return QString();
    case VT_I4:
        return QString::number(v.lVal);
    case VT_R8: {
        // Finds how many decimals the value really uses, up to six. The loop stops at the point at
        // the latest, because only zeros are removed: 12.5 gives "12.500000", then "12.5", and 3
        // gives "3.".
        QString six = QString::asprintf("%f", v.dblVal);
        while (six.endsWith(u'0'))
            six.chop(1);
        // Characters after the point: "12.5" gives 4 - 2 - 1 = 1, so with precision 2 the result
        // is "12,50"; 0.125 has three decimals and keeps them all as "0,125".
        const int decimals = int(six.size() - six.indexOf(u'.') - 1);
        return italian.toString(v.dblVal, 'f', std::max(precision, decimals));
    }
    default:
        return QStringLiteral("---");
    }
}

// Builds the whole test file through the raw SQLite handle. The random generator has a fixed seed,
// so every run measures the same rows; adding or reordering a draw changes all data that follows
// it.
void generate(const QString& path)
{
    CDaoDatabase db;
    db.Create(path);
    sqlite3* h = db.handle();
    bench::Filler f(h);
    f.Exec(kSchema);
    // A single transaction around all inserts avoids a commit to disk for each of the 160,000
    // rows.
    f.Exec("BEGIN");
    QRandomGenerator rnd(42);
    f.Prepare("INSERT INTO CLIENTI (NOME, AVERE) VALUES (?, 0)");
    for (int i = 1; i <= kClients; ++i) {
        f.BindText(1, QStringLiteral("Cliente %1").arg(i));
        f.Step();
    }
    f.Prepare("INSERT INTO CANTIERI (NOME, IDCL, SCONTOU, DATAA) VALUES ('Cantiere', ?, ?, '2025-01-10')");
    for (int i = 1; i <= kSites; ++i) {
        // bounded(n) yields 0 to n - 1, so the added 1 turns it into a valid identity. Clients are
        // drawn at random, so some have several sites and others none, whose sums are then null.
        sqlite3_bind_int(f.st, 1, int(rnd.bounded(kClients)) + 1);
        sqlite3_bind_double(f.st, 2, rnd.bounded(100));
        f.Step();
    }
    f.Prepare("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT, DATAPG) "
              "VALUES (?, '2025-03-01', '0001', ?, ?, ?, ?, ?)");
    for (int i = 1; i <= kInvoices; ++i) {
        // Amounts run from 0.0 to 999.9 in steps of a tenth. A draw of 1234 gives 123.4 taxable,
        // 27.148 tax and 150.548 in total, so sums often need more than two decimals and exercise
        // the longer branch of VariantToStr.
        const double imp = rnd.bounded(10000) / 10.0;
        sqlite3_bind_int(f.st, 1, int(rnd.bounded(kClients)) + 1);
        sqlite3_bind_double(f.st, 2, imp);
        sqlite3_bind_double(f.st, 3, imp * 0.22);
        sqlite3_bind_double(f.st, 4, imp * 1.22);
        // About a third of the invoices get site 0, which the sum restricted to IDCANT > 0 must
        // leave out.
        sqlite3_bind_int(f.st, 5, int(rnd.bounded(3)) == 0 ? 0 : int(rnd.bounded(kSites)) + 1);
        // About half the invoices stay unpaid, for the sum on a null DATAPG. The null is bound
        // explicitly because SQLite keeps a parameter's earlier value across a reset, and the date
        // of a previous row could otherwise carry over.
        if (rnd.bounded(2))
            sqlite3_bind_text(f.st, 6, "2025-04-01", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(f.st, 6);
        f.Step();
    }
    f.Prepare("INSERT INTO NOTEACCR (COD, DATA, TOTALE, IDFATT) VALUES ('0001', '2025-04-01', ?, ?)");
    for (int i = 1; i <= kCreditNotes; ++i) {
        sqlite3_bind_double(f.st, 1, rnd.bounded(1000) / 10.0);
        sqlite3_bind_int(f.st, 2, int(rnd.bounded(kInvoices)) + 1);
        f.Step();
    }
    f.Prepare(
        "INSERT INTO PAGAMENTI (IDCOL, NOMEAC, DATA, IMPORTO, TIPO) VALUES (?, 'Acconto', '2025-05-01', "
        "?, ?)");
    for (int i = 1; i <= kPayments; ++i) {
        // IDCOL holds a site identity when the type is 1 and an invoice identity when it is 2. The
        // same number can be valid as both, so every query that joins on IDCOL must also filter on
        // TIPO.
        const int tipo = int(rnd.bounded(2)) + 1;
        sqlite3_bind_int(f.st, 1, int(rnd.bounded(tipo == 1 ? kSites : kInvoices)) + 1);
        sqlite3_bind_double(f.st, 2, rnd.bounded(5000) / 10.0);
        sqlite3_bind_int(f.st, 3, tipo);
        f.Step();
    }
    f.Exec("COMMIT");
    // Stores index statistics for the query planner. It runs after the rows are in, so that the
    // connection main opens later plans its queries with them.
    f.Exec("ANALYZE");
}

// The archive's way: statement text per client, a recordset per sum, VariantToStr.
double throughRecordsets(CDaoDatabase& db, qint64* checksum)
{
    QElapsedTimer timer;
    timer.start();
    for (int id = 1; id <= kClients; ++id) {
        // Converted once per client and shared by its eight statements.
        const QString strId = QString::number(id);
        for (const Sum& s : kSums) {
            CDaoRecordset rs(&db);
            // The identity is part of the text, so a run opens 80,000 different statements, and
            // the timing includes whatever opening each one costs.
            rs.Open(dbOpenDynaset, QLatin1String(s.jetHead) + strId + QLatin1String(s.jetTail));
            // A Sum without GROUP BY returns one row even when nothing matches, with a null value.
            // That becomes an empty text and adds nothing to the checksum.
            if (!rs.IsEOF()) *checksum += VariantToStr(rs.GetFieldValue(QLatin1String(s.field)), 2).size();
            rs.Close();
        }
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

// The floor: one prepared statement per sum, the identity bound as a parameter.
double throughPreparedStatements(CDaoDatabase& db, qint64* checksum)
{
    sqlite3* h = db.handle();
    std::vector<sqlite3_stmt*> stmts;
    for (const Sum& s : kSums) {
        sqlite3_stmt* st = nullptr;
        // Prepared before the timer starts, so the floor holds only binding, stepping and
        // conversion, while the recordset path pays for its statement texts inside the timing.
        sqlite3_prepare_v2(h, s.sqlite, -1, &st, nullptr);
        stmts.push_back(st);
    }
    QElapsedTimer timer;
    timer.start();
    for (int id = 1; id <= kClients; ++id) {
        for (sqlite3_stmt* st : stmts) {
            sqlite3_bind_int(st, 1, id);
            if (sqlite3_step(st) == SQLITE_ROW) {
                // The null has to be kept apart, because sqlite3_column_double reads it as 0.0.
                // That would be written "0,00" instead of an empty text, and the checksum would no
                // longer match the recordset path.
                const COleVariant v = sqlite3_column_type(st, 0) == SQLITE_NULL
                                          ? COleVariant::Null()
                                          : COleVariant::FromDouble(sqlite3_column_double(st, 0));
                *checksum += VariantToStr(v, 2).size();
            }
            // SQLite refuses to bind a new identity while a statement is still stepped. Outside a
            // transaction the reset also ends the statement's read lock.
            sqlite3_reset(st);
        }
    }
    // Taken before the statements are finalized, which keeps cleanup out of the figure.
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    for (sqlite3_stmt* st : stmts)
        sqlite3_finalize(st);
    return ms;
}

// The one-statement limit: all clients' sums at once, grouped, through the engine directly.
const char* const kGrouped =
    "SELECT C.ID, F.TOT, F.IMP, F.IVAS, F.DAPAGARE, N.NOTES, A.ACCONTI, P.PAGATI, S.SCONTI FROM CLIENTI C "
    "LEFT JOIN (SELECT IDCL, Sum(TOTALE) AS TOT, Sum(CASE WHEN IDCANT > 0 THEN IMPONIBILE END) AS IMP, "
    "  Sum(IVA) AS IVAS, Sum(CASE WHEN DATAPG IS NULL THEN TOTALE END) AS DAPAGARE FROM FATTUREV GROUP BY "
    "IDCL) F "
    "  ON F.IDCL = C.ID "
    "LEFT JOIN (SELECT FATTUREV.IDCL AS IDCL, Sum(NOTEACCR.TOTALE) AS NOTES FROM FATTUREV INNER JOIN "
    "NOTEACCR "
    "  ON FATTUREV.ID = NOTEACCR.IDFATT GROUP BY FATTUREV.IDCL) N ON N.IDCL = C.ID "
    "LEFT JOIN (SELECT CANTIERI.IDCL AS IDCL, Sum(PAGAMENTI.IMPORTO) AS ACCONTI FROM PAGAMENTI INNER JOIN "
    "  CANTIERI ON PAGAMENTI.IDCOL = CANTIERI.ID WHERE PAGAMENTI.TIPO = 1 GROUP BY CANTIERI.IDCL) A "
    "  ON A.IDCL = C.ID "
    "LEFT JOIN (SELECT FATTUREV.IDCL AS IDCL, Sum(PAGAMENTI.IMPORTO) AS PAGATI FROM FATTUREV INNER JOIN "
    "  PAGAMENTI ON FATTUREV.ID = PAGAMENTI.IDCOL WHERE PAGAMENTI.TIPO = 2 GROUP BY FATTUREV.IDCL) P "
    "  ON P.IDCL = C.ID "
    "LEFT JOIN (SELECT IDCL, Sum(SCONTOU) AS SCONTI FROM CANTIERI GROUP BY IDCL) S ON S.IDCL = C.ID "
    "ORDER BY C.ID";

// Returns the milliseconds for all clients at once. Unlike the prepared path, its timer also
// covers compiling the statement, which happens just once here.
double throughOneStatement(CDaoDatabase& db, qint64* checksum)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.handle(), kGrouped, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Column 0 is the client's identity and is skipped. The LEFT JOINs keep clients without
        // documents, whose missing sums arrive as null and count as empty texts, just as in the
        // per-client paths.
        for (int c = 1; c <= 8; ++c) {
            const COleVariant v = sqlite3_column_type(st, c) == SQLITE_NULL
                                      ? COleVariant::Null()
                                      : COleVariant::FromDouble(sqlite3_column_double(st, c));
            *checksum += VariantToStr(v, 2).size();
        }
    }
    sqlite3_finalize(st);
    return double(timer.nsecsElapsed()) / 1e6;
}

// A path run inside one read transaction.
template <typename Fn> double inReadTransaction(CDaoDatabase& db, Fn&& fn)
{
    // The timer starts before the transaction and is read after the commit, so the cost of both is
    // included. Callers use this time and drop the one returned by the path itself.
    QElapsedTimer timer;
    timer.start();
    CDaoTransaction read(&db);
    fn();
    read.Commit();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main()
{
    // Declared before db, so it is destroyed after it, and the folder is removed only once the
    // database object is gone.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archive.dat"));
    QElapsedTimer timer;
    timer.start();
    generate(path);
    std::printf("generated %d clients and %d document rows in %.0f ms\n", kClients,
                kSites + kInvoices + kCreditNotes + kPayments, double(timer.elapsed()));

    CDaoDatabase db;
    db.Open(path);
    // Alternate the two paths and keep the best of three runs each: the machine is shared.
    qint64 a = 0, b = 0;
    throughPreparedStatements(db, &b); // warms the page cache for both
    double direct = 1e300, dao = 1e300;
    for (int run = 0; run < 3; ++run) {
        // Clears the characters counted by the warming run and by earlier runs, so that a and b
        // each describe one run and can be compared.
        a = b = 0;
        direct = std::min(direct, throughPreparedStatements(db, &b));
        dao = std::min(dao, throughRecordsets(db, &a));
    }
    std::printf("%d sums (8 per client)\n", kClients * 8);
    // Milliseconds times 1000 over 80,000 sums: 800 ms would print as 10.00 us per sum.
    std::printf("prepared statements, bound identity: %8.1f ms (%.2f us per sum)\n", direct,
                direct * 1000 / (kClients * 8));
    std::printf("recordsets on statement texts:       %8.1f ms (%.2f us per sum)\n", dao,
                dao * 1000 / (kClients * 8));
    // The checksums are total text lengths, so agreement here means equally many characters over
    // all sums of the last run.
    std::printf("ratio: %.2fx %s\n", dao / direct, a == b ? "(same texts)" : "(TEXTS DIFFER)");

    // Both inside one read transaction: the file lock taken once, not per statement.
    double directT = 1e300, daoT = 1e300, one = 1e300;
    qint64 at = 0, bt = 0, ct = 0;
    for (int run = 0; run < 3; ++run) {
        at = bt = ct = 0;
        directT = std::min(directT, inReadTransaction(db, [&] { throughPreparedStatements(db, &bt); }));
        daoT = std::min(daoT, inReadTransaction(db, [&] { throughRecordsets(db, &at); }));
        // Needs no wrapper, because a single SELECT already reads inside one transaction of its
        // own.
        one = std::min(one, throughOneStatement(db, &ct));
    }
    std::printf("\ninside one read transaction each:\n");
    std::printf("prepared statements, bound identity: %8.1f ms (%.2f us per sum)\n", directT,
                directT * 1000 / (kClients * 8));
    std::printf("recordsets on statement texts:       %8.1f ms (%.2f us per sum)\n", daoT,
                daoT * 1000 / (kClients * 8));
    std::printf("ratio: %.2fx (goal <= 2x) %s\n", daoT / directT,
                at == bt ? "(same texts)" : "(TEXTS DIFFER)");
    std::printf(
        "one grouped statement for every client: %5.1f ms; per-client recordsets are %.1fx of it %s\n", one,
        daoT / one, ct == bt ? "(same texts)" : "(texts differ in rounding of the sums' order)");
    // The exit code reports only whether the two per-client paths agreed, with and without the
    // transaction. Neither the timings nor the grouped statement's checksum affects it.
    return a == b && at == bt ? 0 : 1;
}
