#include "SchemaDatabase.h"

// The stock sums' statements, shared with the program's recompute of one pair (texts only).
#include "app/SommeMagazzino.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

namespace dbschema {
extern const char* const kSchemaSql;
}

namespace {

bool exec(sqlite3* db, const char* sql, QString* message)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        *message = QString::fromUtf8(error ? error : "unknown error");
        sqlite3_free(error);
        return false;
    }
    return true;
}

// Runs one statement with the connection's error as the message.
bool execQ(sqlite3* db, const QString& sql, QString* message)
{
    return exec(db, sql.toUtf8().constData(), message);
}

// The rows of a one-column query, as text.
bool column(sqlite3* db, const QString& sql, QStringList* values, QString* message)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        *message = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        *values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        *message = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// A step's rows written so far of its rows in all.
using Righe = std::function<void(qint64 fatte, qint64 totali)>;

// The number a one-value query gives (0 when it gives none).
bool count(sqlite3* db, const QString& sql, qint64* n, QString* message)
{
    QStringList v;
    if (!column(db, sql, &v, message)) return false;
    *n = v.value(0).toLongLong();
    return true;
}

// The values of the first row a query gives, as text (none when it gives no row).
bool firstRow(sqlite3* db, const QString& sql, QStringList* values, QString* message)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        *message = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            *values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        *message = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

// Runs `update` on the rows of `table` that `where` takes, a batch at a time in rowid order (a
// batch is the rows with rowid > @DOPO and rowid <= @FINE, put into its text), so that a long
// step can say how far it has got: `fatte` grows by each batch's rows. The batches together write
// what one statement over every row would, since no row's new values depend on another row.
bool aBlocchi(sqlite3* db, const QString& table, const QString& where, const QString& update, qint64 totali,
              qint64* fatte, const Righe& righe, QString* message)
{
    // About a hundredth of the rows a batch, never so few that the statements' own cost shows.
    const qint64 blocco = std::max<qint64>(2000, totali / 100);
    QString dopo = QString::number(std::numeric_limits<qint64>::min());
    for (;;) {
        QStringList fine;
        if (!firstRow(db,
                      QStringLiteral("SELECT max(R), count(*) FROM (SELECT rowid AS R FROM \"%1\" WHERE rowid > %2 "
                                     "AND (%3) ORDER BY rowid LIMIT %4)")
                          .arg(table, dopo, where)
                          .arg(blocco),
                      &fine, message))
            return false;
        if (fine.value(0).isEmpty()) return true;
        QString sql = update;
        sql.replace(QLatin1String("@DOPO"), dopo).replace(QLatin1String("@FINE"), fine.value(0));
        if (!execQ(db, sql, message)) return false;
        *fatte += fine.value(1).toLongLong();
        dopo = fine.value(0);
        if (righe) righe(*fatte, totali);
    }
}

// Each index ("NAME ON TABLE (COLUMNS)") made anew under its name, whatever it was before.
bool replaceIndexes(sqlite3* db, const std::vector<const char*>& indexes, QString* message)
{
    for (const char* ix : indexes) {
        const QString def = QString::fromLatin1(ix);
        const QString name = def.section(QLatin1Char(' '), 0, 0);
        if (!execQ(db, QStringLiteral("DROP INDEX IF EXISTS ") + name, message) ||
            !execQ(db, QStringLiteral("CREATE INDEX ") + def, message))
            return false;
    }
    return true;
}

// Step 1. Text columns move from the program's own collation to SQLite's NOCASE, so that the
// standard sqlite3 tool reads and checks the file (the program adds its folding of accented
// letters in its statements); number columns are checked without a three-value list, which made
// every written row slow; and the indexes the stock sums and the site and document windows read
// are made. A column's collation can only change by rebuilding its table: each table is copied
// into a new one of the new definition, in rowid order, and takes back its name, indexes, triggers
// and the last identity it gave, so that no identity is ever given again.
bool step1(sqlite3* db, QString* message, const Righe& righe)
{
    QStringList tables;
    if (!column(db,
                QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                               "ORDER BY name"),
                &tables, message))
        return false;
    static const QRegularExpression check(
        QStringLiteral(R"(CHECK \(typeof\((\w+)\) IN \('integer', 'real', 'null'\)\))"));
    // The tables whose definition changes, with their rows counted first: the copies say how far
    // they have got.
    struct Copia
    {
        QString table, definition;
        qint64 rows = 0;
    };
    std::vector<Copia> copie;
    qint64 totali = 0, fatte = 0;
    for (const QString& table : tables) {
        QStringList sql;
        if (!column(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=") + quoted(table),
                    &sql, message))
            return false;
        QString definition = sql.value(0);
        definition.replace(QStringLiteral("COLLATE JETNOCASE"), QStringLiteral("COLLATE NOCASE"));
        definition.replace(check, QStringLiteral(R"(CHECK (\1 IS NULL OR typeof(\1) IN ('integer', 'real')))"));
        if (definition == sql.value(0)) continue; // nothing in it changes
        Copia c{table, definition};
        if (!count(db, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table), &c.rows, message)) return false;
        totali += c.rows;
        copie.push_back(std::move(c));
    }
    for (Copia& c : copie) {
        const QString& table = c.table;
        QString& definition = c.definition;
        QStringList dependent, sequence;
        if (!column(db,
                    QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND sql IS NOT "
                                   "NULL AND tbl_name=") +
                        quoted(table) + QStringLiteral(" ORDER BY type, name"),
                    &dependent, message) ||
            !column(db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=") + quoted(table), &sequence,
                    message))
            return false;
        const QString temp = QStringLiteral("zelmor_upgrade_") + table;
        static const QRegularExpression head(QStringLiteral(R"(^CREATE TABLE\s+("[^"]+"|\S+))"));
        definition.replace(head, QStringLiteral("CREATE TABLE \"%1\"").arg(temp));
        if (!execQ(db, definition, message) ||
            !execQ(db, QStringLiteral("INSERT INTO \"%1\" SELECT * FROM \"%2\" ORDER BY rowid").arg(temp, table),
                   message) ||
            !execQ(db, QStringLiteral("DROP TABLE \"%1\"").arg(table), message) ||
            !execQ(db, QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(temp, table), message))
            return false;
        for (QString d : dependent) {
            d.replace(QStringLiteral("COLLATE JETNOCASE"), QStringLiteral("COLLATE NOCASE"));
            if (!execQ(db, d, message)) return false;
        }
        // The copy leaves a sequence row even for a table that never gave an identity: it goes.
        if (sequence.isEmpty() &&
            !execQ(db, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ") + quoted(table), message))
            return false;
        if (!sequence.isEmpty() &&
            !execQ(db,
                   QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, %1) WHERE name = %2; "
                                  "INSERT INTO sqlite_sequence (name, seq) SELECT %2, %1 WHERE NOT EXISTS "
                                  "(SELECT 1 FROM sqlite_sequence WHERE name = %2)")
                       .arg(sequence.first(), quoted(table)),
                   message))
            return false;
        fatte += c.rows;
        if (righe) righe(fatte, totali);
    }
    static const std::vector<const char*> indexes = {
        "IX_PREVENTIVIEL_IDPREV ON PREVENTIVIEL (IDPREV, TIPO, IMPONIBILE)",
        "IX_SAL_IDCANTIERE ON SAL (IDCANTIERE, PREZZO, QUANTITA, SAL, SCONTO)",
        "IX_FATTUREV_IDCANT ON FATTUREV (IDCANT, TOTALE, IMPONIBILE)",
        "IX_FATTUREVEL_IDCANT ON FATTUREVEL (IDCANT, IDARTSER)",
        "IX_DDTVENEL_IDCANTDA ON DDTVENEL (IDCANTDA, IDART)",
        "IX_DDTVENEL_IDCANTA ON DDTVENEL (IDCANTA, IDART)",
        "IX_PAGAMENTI_IDCOL ON PAGAMENTI (IDCOL, TIPO, IMPORTO)",
        "IX_DDTACQEL_IDCANTIERE ON DDTACQEL (IDCANTIERE, IDART)",
    };
    return replaceIndexes(db, indexes, message);
}

// Step 2: the stock sums of a (site, article) pair read their quantities from the indexes alone.
bool step2(sqlite3* db, QString* message, const Righe&)
{
    static const std::vector<const char*> indexes = {
        "IX_DDTVENEL_IDCANTDA ON DDTVENEL (IDCANTDA, IDART, IDDDTV, QUANTITA)",
        "IX_DDTVENEL_IDCANTA ON DDTVENEL (IDCANTA, IDART, IDDDTV, QUANTITA)",
        "IX_DDTACQEL_IDCANTIERE ON DDTACQEL (IDCANTIERE, IDART, IDDDT, QUANTITA)",
    };
    return replaceIndexes(db, indexes, message);
}

// Step 3: the stock window reads a site's purchase lines (average prices, the notes' cost and
// years) from the site index alone.
bool step3(sqlite3* db, QString* message, const Righe&)
{
    static const std::vector<const char*> indexes = {
        "IX_DDTACQEL_IDCANTIERE ON DDTACQEL (IDCANTIERE, IDART, IDDDT, QUANTITA, PREZZO, SCONTO, IMPORTO)",
    };
    return replaceIndexes(db, indexes, message);
}

// Step 4: the stock window reads a site's purchase notes (the years it lists, the notes' cost) from
// an index of the site's lines in note order.
bool step4(sqlite3* db, QString* message, const Righe&)
{
    static const std::vector<const char*> indexes = {
        "IX_DDTACQEL_IDCANTIERE_IDDDT ON DDTACQEL (IDCANTIERE, IDDDT, IMPORTO)",
    };
    return replaceIndexes(db, indexes, message);
}

// Step 5: the stock window reads what a site's sales invoices took out (the year-end view, a
// pair's unloads) from the site index of the invoice lines alone, and the price update an
// article's purchase prices and notes from the article index of the purchase lines alone.
bool step5(sqlite3* db, QString* message, const Righe&)
{
    static const std::vector<const char*> indexes = {
        "IX_FATTUREVEL_IDCANT ON FATTUREVEL (IDCANT, TIPO, IDARTSER, IDFATTV, QUANTITA)",
        "IX_DDTACQEL_IDART ON DDTACQEL (IDART, IDDDT, PREZZO, SCONTO)",
    };
    return replaceIndexes(db, indexes, message);
}

// Step 6: progress rows made by confirming an estimate were stored without their VAT rate (the
// column's default 0) and billed at their service's. Now that a row's own rate is billed, such a
// row takes the rate of the estimate line it came from, else its service's; a row of a 0 % service
// keeps 0, and a row without an estimate line or a service has nothing to take.
bool step6(sqlite3* db, QString* message, const Righe&)
{
    return execQ(db,
                 QStringLiteral("UPDATE SAL SET IVA = coalesce((SELECT PREVENTIVIEL.IVA FROM PREVENTIVIEL WHERE "
                                "PREVENTIVIEL.ID = SAL.IDPREVEL), (SELECT SERVIZI.IVA FROM SERVIZI WHERE "
                                "SERVIZI.ID = SAL.IDSER), 0) WHERE IVA = 0"),
                 message);
}

// Step 7: each stock line keeps its document's year (ANNO), filled here and kept by triggers on the
// lines and on their documents, and the site indexes carry it, so that a site's stock at a year's end
// compares the year on each index entry instead of looking the line's document up.
struct RigheAnno
{
    const char* righe;     // the lines' table
    const char* documento; // its column naming the document
    const char* documenti; // the documents' table, with its DATA
};

const RigheAnno kRigheAnno[] = {
    {"DDTACQEL", "IDDDT", "DDTACQ"}, {"DDTVENEL", "IDDDTV", "DDTVEN"}, {"FATTUREVEL", "IDFATTV", "FATTUREV"}};

// The triggers that keep the year of `t`'s lines, as the schema makes them.
QStringList triggersAnno(const RigheAnno& t)
{
    const QString l = QString::fromLatin1(t.righe), c = QString::fromLatin1(t.documento),
                  h = QString::fromLatin1(t.documenti);
    const auto anno = [](const char* data) { return QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(QLatin1String(data)); };
    const QString dalDocumento = QStringLiteral("UPDATE %1 SET ANNO = (SELECT %4 FROM %3 WHERE ID = NEW.%2) WHERE rowid = "
                                                "NEW.rowid;")
                                     .arg(l, c, h, anno("DATA"));
    return {
        QStringLiteral("CREATE TRIGGER TR_%1_ANNO AFTER INSERT ON %1\nBEGIN\n    %2\nEND").arg(l, dalDocumento),
        QStringLiteral("CREATE TRIGGER TR_%1_ANNO_DOC AFTER UPDATE OF %2 ON %1\nBEGIN\n    %3\nEND").arg(l, c, dalDocumento),
        QStringLiteral("CREATE TRIGGER TR_%3_ANNO AFTER INSERT ON %3\nBEGIN\n    UPDATE %1 SET ANNO = %4 WHERE %2 = "
                       "NEW.ID;\nEND")
            .arg(l, c, h, anno("NEW.DATA")),
        QStringLiteral("CREATE TRIGGER TR_%3_ANNO_DATA AFTER UPDATE OF ID, DATA ON %3\nWHEN OLD.ID IS NOT NEW.ID OR "
                       "strftime('%Y', OLD.DATA) IS NOT strftime('%Y', NEW.DATA)\nBEGIN\n    UPDATE %1 SET ANNO = NULL "
                       "WHERE %2 = OLD.ID;\n    UPDATE %1 SET ANNO = %4 WHERE %2 = NEW.ID;\nEND")
            .arg(l, c, h, anno("NEW.DATA")),
        QStringLiteral("CREATE TRIGGER TR_%3_ANNO_DEL AFTER DELETE ON %3\nBEGIN\n    UPDATE %1 SET ANNO = NULL WHERE %2 = "
                       "OLD.ID;\nEND")
            .arg(l, c, h),
    };
}

// Whether the column is one a step after `versione` adds.
bool aggiuntaDopo(const QString& table, const QString& column, int versione)
{
    if (versione >= 7 || column != QLatin1String("ANNO")) return false;
    for (const RigheAnno& t : kRigheAnno)
        if (table.compare(QLatin1String(t.righe), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool step7(sqlite3* db, QString* message, const Righe& righe)
{
    qint64 totali = 0, fatte = 0;
    for (const RigheAnno& t : kRigheAnno) {
        qint64 n = 0;
        if (!count(db, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t.righe)), &n, message)) return false;
        totali += n;
    }
    for (const RigheAnno& t : kRigheAnno) {
        // A file that already has the column (one copied back from a later version) keeps it and
        // has it filled again like any other.
        QStringList has;
        if (!column(db, QStringLiteral("SELECT name FROM pragma_table_info(%1) WHERE upper(name) = 'ANNO'")
                            .arg(quoted(QLatin1String(t.righe))),
                    &has, message))
            return false;
        if (has.isEmpty() &&
            !execQ(db,
                   QStringLiteral("ALTER TABLE %1 ADD COLUMN ANNO INTEGER CHECK (ANNO IS NULL OR typeof(ANNO) = "
                                  "'integer')")
                       .arg(QLatin1String(t.righe)),
                   message))
            return false;
        if (!aBlocchi(db, QLatin1String(t.righe), QStringLiteral("1"),
                      QStringLiteral("UPDATE %1 SET ANNO = (SELECT CAST(strftime('%Y', DATA) AS INTEGER) FROM %3 WHERE "
                                     "%3.ID = %1.%2) WHERE rowid > @DOPO AND rowid <= @FINE")
                          .arg(QLatin1String(t.righe), QLatin1String(t.documento), QLatin1String(t.documenti)),
                      totali, &fatte, righe, message))
            return false;
        for (const QString& trigger : triggersAnno(t))
            if (!execQ(db, QStringLiteral("DROP TRIGGER IF EXISTS ") + trigger.section(QLatin1Char(' '), 2, 2), message) ||
                !execQ(db, trigger, message))
                return false;
    }
    static const std::vector<const char*> indexes = {
        "IX_DDTACQEL_IDCANTIERE ON DDTACQEL (IDCANTIERE, IDART, ANNO, IDDDT, QUANTITA, PREZZO, SCONTO, IMPORTO)",
        "IX_DDTVENEL_IDCANTDA ON DDTVENEL (IDCANTDA, IDART, ANNO, IDDDTV, QUANTITA)",
        "IX_DDTVENEL_IDCANTA ON DDTVENEL (IDCANTA, IDART, ANNO, IDDDTV, QUANTITA)",
        "IX_FATTUREVEL_IDCANT ON FATTUREVEL (IDCANT, TIPO, IDARTSER, ANNO, IDFATTV, QUANTITA)",
    };
    return replaceIndexes(db, indexes, message);
}

// Step 8: the stock's loads and unloads were written at the cent (a line of 0,125 loaded 0,13) and
// stayed so until a line of the pair was saved again; the recompute now keeps every decimal of the
// lines. Every stock row takes at once what the program's recompute of its pair writes
// (CMainAppQueries::DBUpdateMagazzinoQuantita, with DBSumCarichi and DBSumScarichi): the same
// sums, each read at six decimals and their total written at six, the on-hand quantity
// ROUND(IFNULL(QINIZ, 0) + QCARICO - QSCARICO, 6). The sums are computed once a row, before the
// rows are written; a row already holding its figures is not written, so a second run changes
// nothing. A row without a site or an article names no pair: it stays as it is, and no row is
// added. The rows are done a batch at a time, so that the tool can say how far it has got.
bool step8(sqlite3* db, QString* message, const Righe& righe)
{
    const auto somma = [](const char* sql) {
        return QStringLiteral("IFNULL(ROUND((%1), 6), 0)")
            .arg(QString::fromLatin1(sql).arg(QStringLiteral("M.IDCANT"), QStringLiteral("M.IDART")));
    };
    const QString coppie = QStringLiteral("IDCANT IS NOT NULL AND IDART IS NOT NULL");
    qint64 totali = 0, fatte = 0;
    if (!count(db, QStringLiteral("SELECT count(*) FROM MAGAZZINIC WHERE ") + coppie, &totali, message)) return false;
    // The sums are materialized first: an expression reading them would otherwise run them again.
    const QString update =
        QStringLiteral("WITH SOMME AS MATERIALIZED (SELECT M.rowid AS R, M.QINIZ AS QINIZ, ROUND(%1 + %2, 6) AS QC, "
                       "ROUND(%3 + %4, 6) AS QS FROM MAGAZZINIC AS M WHERE M.IDCANT IS NOT NULL AND M.IDART IS NOT "
                       "NULL AND M.rowid > @DOPO AND M.rowid <= @FINE), "
                       "NUOVE AS (SELECT R, QC, QS, ROUND(IFNULL(QINIZ, 0) + QC - QS, 6) AS QG FROM SOMME) "
                       "UPDATE MAGAZZINIC SET QCARICO = NUOVE.QC, QSCARICO = NUOVE.QS, QGIACE = NUOVE.QG "
                       "FROM NUOVE WHERE MAGAZZINIC.rowid = NUOVE.R AND (MAGAZZINIC.QCARICO IS NOT NUOVE.QC "
                       "OR MAGAZZINIC.QSCARICO IS NOT NUOVE.QS OR MAGAZZINIC.QGIACE IS NOT NUOVE.QG)")
            .arg(somma(ZL_SQL_CARICHI_ACQUISTI), somma(ZL_SQL_CARICHI_VENDITE), somma(ZL_SQL_SCARICHI_DDT),
                 somma(ZL_SQL_SCARICHI_FATTURE));
    return aBlocchi(db, QStringLiteral("MAGAZZINIC"), coppie, update, totali, &fatte, righe, message);
}

// Step 9: the capped document archives read their newest documents first (date, then identity,
// both descending) and end at the cap: each document table gets an index on its date, which the
// read walks from its end instead of sorting every row before the first. The identity is the
// table's rowid, which every index already carries after its columns.
const char* const kIndiciData[] = {
    "IX_PREVENTIVI_DATA ON PREVENTIVI (DATA)", "IX_FATTUREV_DATA ON FATTUREV (DATA)",
    "IX_FATTUREVP_DATA ON FATTUREVP (DATA)",   "IX_NOTEACCR_DATA ON NOTEACCR (DATA)",
    "IX_PAGAMENTI_DATA ON PAGAMENTI (DATA)",   "IX_CERTIF_DATA ON CERTIF (DATA)",
    "IX_DDTVEN_DATA ON DDTVEN (DATA)",         "IX_DDTACQ_DATA ON DDTACQ (DATA)",
    "IX_FATTUREACQ_DATA ON FATTUREACQ (DATA)", "IX_FATTACQS_DATA ON FATTACQS (DATA)",
};

bool step9(sqlite3* db, QString* message, const Righe&)
{
    return replaceIndexes(db, std::vector<const char*>(std::begin(kIndiciData), std::end(kIndiciData)), message);
}

// The upgrade steps in order: step n brings version n-1 to version n.
const std::vector<std::function<bool(sqlite3*, QString*, const Righe&)>>& steps()
{
    static const std::vector<std::function<bool(sqlite3*, QString*, const Righe&)>> all{step1, step2, step3, step4, step5,
                                                                          step6, step7, step8, step9};
    return all;
}

int currentVersion()
{
    return int(steps().size());
}


} // namespace

namespace dbschema {

bool esegui(sqlite3* db, const QString& sql, QString* errore)
{
    return execQ(db, sql, errore);
}

int versioneCorrente()
{
    return currentVersion();
}

bool leggiVersione(sqlite3* db, int* versione, QString* errore)
{
    QStringList v;
    if (!column(db, QStringLiteral("PRAGMA user_version"), &v, errore)) return false;
    *versione = v.value(0).toInt();
    return true;
}

bool eseguiPassi(sqlite3* db, int da, int* passo, QString* errore, const Avanzamento& avanzamento)
{
    *passo = 0;
    const int passi = currentVersion() - da;
    for (int n = da; n < currentVersion(); ++n) {
        const int questo = n - da + 1;
        if (avanzamento) avanzamento(questo, passi, 0, 0);
        Righe righe;
        if (avanzamento) righe = [&](qint64 fatte, qint64 totali) { avanzamento(questo, passi, fatte, totali); };
        if (!steps()[size_t(n)](db, errore, righe)) {
            *passo = n + 1;
            return false;
        }
    }
    return execQ(db, QStringLiteral("PRAGMA user_version = %1").arg(currentVersion()), errore);
}

QString mancanze(sqlite3* db, int versione)
{
    // The yardstick: the schema made in memory, read back table by table.
    sqlite3* schema = nullptr;
    sqlite3_open_v2(":memory:", &schema, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString errore;
    QStringList tabelle;
    if (!exec(schema, kSchemaSql, &errore) ||
        !column(schema,
                QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                               "ORDER BY rowid"),
                &tabelle, &errore)) {
        sqlite3_close(schema);
        return QStringLiteral("lo schema del programma non si può leggere");
    }
    QString mancante;
    for (const QString& t : tabelle) {
        QStringList attese, presenti;
        column(schema, QStringLiteral("SELECT upper(name) FROM pragma_table_info(%1)").arg(quoted(t)), &attese,
               &errore);
        if (!column(db, QStringLiteral("SELECT upper(name) FROM pragma_table_info(%1)").arg(quoted(t)), &presenti,
                    &errore)) {
            mancante = QStringLiteral("il file non si può leggere come database");
            break;
        }
        if (presenti.isEmpty()) {
            mancante = QStringLiteral("manca la tabella %1").arg(t);
            break;
        }
        for (const QString& c : attese)
            if (!presenti.contains(c) && !aggiuntaDopo(t, c, versione)) {
                mancante = QStringLiteral("nella tabella %1 manca la colonna %2").arg(t, c);
                break;
            }
        if (!mancante.isEmpty()) break;
    }
    sqlite3_close(schema);
    return mancante;
}

} // namespace dbschema
