#include "platform/dao/DaoPrivate.h"
#include "platform/dao/FileDatabase.h"
#include "platform/dao/TestoGrezzo.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <memory>

namespace {

// How long a statement waits for a file another program holds before it gives up.
int s_nBusyTimeoutMs = 5000;
constexpr int kMaxTranslations = 4096;
constexpr int kMaxStatements = 64;

// Settings of every connection: Jet's collation and functions, a rollback journal (the closed
// database is one file for the backup), a wait on locks, no engine-kept relations. No connection
// maps the file into memory: a mapped page that the file no longer holds (the file cut short or
// copied over by another program) would end the process instead of failing the read.
void configure(sqlite3* db, bool exclusive)
{
    registerJetFunctions(db);
    sqlite3_busy_timeout(db, s_nBusyTimeoutMs);
    // A page cache of 32 MB keeps a whole office archive in memory between statements.
    const char* pragmas = exclusive ? "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=DELETE; "
                                      "PRAGMA foreign_keys=OFF; PRAGMA cache_size=-32768; PRAGMA mmap_size=0;"
                                    : "PRAGMA journal_mode=DELETE; PRAGMA foreign_keys=OFF; "
                                      "PRAGMA cache_size=-32768; PRAGMA mmap_size=0;";
    const int rc = sqlite3_exec(db, pragmas, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw daoSqliteError(db, rc);
}

// The engine's memory statistics, which nothing reads, take one lock for the whole process on
// every allocation: reads running at once on their own connections would queue on it. Set before
// the engine's first use; later the engine refuses it and nothing changes.
void senzaStatistiche()
{
    static const int s_fatto = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(s_fatto);
}

} // namespace

namespace {
quint64 nextSerial()
{
    static quint64 s_serial = 0;
    return ++s_serial;
}
} // namespace

CDaoDatabase::Schema::Schema() : serial(nextSerial()) {}

CDaoDatabase::Schema::~Schema()
{
    detachAll();
    clearCaches();
}

void CDaoDatabase::Schema::clearCaches()
{
    for (const Prepared& p : std::as_const(statements))
        sqlite3_finalize(p.stmt);
    statements.clear();
    translations.clear();
    shapes.clear();
}

void CDaoDatabase::Schema::settleStreaming()
{
    const std::vector<CDaoRecordset*> list = attached; // read-in recordsets leave the list
    for (CDaoRecordset* rs : list)
        daoSettleRecordset(*rs, false);
}

void CDaoDatabase::Schema::detachAll()
{
    while (!attached.empty())
        daoSettleRecordset(*attached.back(), true);
}

void CDaoDatabase::Schema::load(sqlite3* db)
{
    kinds.clear();
    sqlite3_stmt* stmt = nullptr;
    const char* sql = "SELECT m.name, p.name, p.type FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                      "WHERE m.type = 'table' ORDER BY m.name, p.cid";
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) throw daoSqliteError(db, rc);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto text = [stmt](int c) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                     sqlite3_column_bytes(stmt, c));
        };
        kinds.addColumn(text(0), text(1), JetSql::kindFromDeclaredType(QStringView(text(2))));
    }
    if (rc != SQLITE_DONE) {
        const CDaoException e = daoSqliteError(db, rc);
        sqlite3_finalize(stmt);
        throw e;
    }
    sqlite3_finalize(stmt);
}

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c.unicode() > 0x7f;
}

// The text with every plain whole number outside literals, brackets and dates replaced by a
// mark, and the numbers in order. Numbers with a point, an exponent or too many digits stay.
QString maskNumbers(const QString& jet, std::vector<qint64>* numbers)
{
    QString key;
    key.reserve(jet.size());
    const qsizetype n = jet.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = jet[i];
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'#') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            while (j < n && jet[j] != close)
                ++j;
            key += QStringView(jet).mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        if (isAsciiDigit(c) && (i == 0 || (!isWordChar(jet[i - 1]) && jet[i - 1] != u'.'))) {
            qsizetype j = i;
            while (j < n && isAsciiDigit(jet[j]))
                ++j;
            const bool plain = j - i <= 15 && (j >= n || (!isWordChar(jet[j]) && jet[j] != u'.'));
            if (plain) {
                numbers->push_back(QStringView(jet).mid(i, j - i).toLongLong());
                key += QChar(0x1);
            } else {
                key += QStringView(jet).mid(i, j - i);
            }
            i = j;
            continue;
        }
        key += c;
        ++i;
    }
    return key;
}

// The text with each masked number replaced by the next one up.
QString shiftNumbers(const QString& key, const std::vector<qint64>& numbers)
{
    QString out;
    size_t k = 0;
    for (const QChar c : key) {
        if (c == QChar(0x1))
            out += QString::number(numbers[k++] + 1);
        else
            out += c;
    }
    return out;
}

} // namespace

std::shared_ptr<const JetSql::Translation> CDaoDatabase::Schema::translate(const QString& jet)
{
    const auto it = translations.constFind(jet);
    if (it != translations.constEnd()) return *it;

    // A statement of a shape seen before: its translation with this text's numbers bound.
    std::vector<qint64> numbers;
    const QString key = maskNumbers(jet, &numbers);
    if (!numbers.empty()) {
        const auto s = shapes.constFind(key);
        if (s != shapes.constEnd() && s->translation) {
            auto t = std::make_shared<JetSql::Translation>(*s->translation);
            for (size_t k = 0; k < numbers.size(); ++k)
                t->params[size_t(s->paramOfNumber[k])].i = numbers[k];
            t->sql = t->boundSql;
            return t;
        }
    }

    auto t = std::make_shared<const JetSql::Translation>(JetSql::translate(jet, kinds));
    if (translations.size() >= kMaxTranslations) translations.clear();
    translations.insert(jet, t);

    if (!numbers.empty() && !shapes.contains(key) && t->kind != JetSql::Translation::Passthrough) {
        // The shape binds when the same text with other numbers translates to the same
        // statement and differs only in the parameters those numbers became.
        Shape shape;
        try {
            const JetSql::Translation other = JetSql::translate(shiftNumbers(key, numbers), kinds);
            bool same = other.kind == t->kind && other.boundSql == t->boundSql && other.params.size() == t->params.size();
            size_t k = 0;
            for (size_t p = 0; same && p < t->params.size(); ++p) {
                const JetSql::Literal &a = t->params[p], &b = other.params[p];
                if (a.type == b.type && a.i == b.i && a.d == b.d && a.text == b.text) continue;
                same = k < numbers.size() && a.type == JetSql::Literal::Integer && b.type == a.type &&
                       a.i == numbers[k] && b.i == numbers[k] + 1;
                if (same) shape.paramOfNumber.push_back(int(p));
                ++k;
            }
            if (same && k == numbers.size()) shape.translation = t;
        } catch (const CDaoException&) {
        }
        if (!shape.translation) shape.paramOfNumber.clear();
        if (shapes.size() >= kMaxTranslations) shapes.clear();
        shapes.insert(key, std::move(shape));
    }
    return t;
}

namespace {

sqlite3_stmt* prepareStatement(sqlite3* db, const JetSql::Translation& t)
{
    const QByteArray utf8 = ByteDaTesto(t.boundSql);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc =
        sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK) throw daoSqliteError(db, rc);
    if (!stmt) throw daoError(DAOERR_SYNTAX, t.sql);
    while (tail && *tail && QChar(QLatin1Char(*tail)).isSpace())
        ++tail;
    if (tail && *tail) {
        sqlite3_finalize(stmt);
        throw daoError(DAOERR_TEXT_AFTER_END);
    }
    return stmt;
}

std::shared_ptr<const DaoColumnSet> describeColumns(sqlite3_stmt* stmt)
{
    auto cols = std::make_shared<DaoColumnSet>();
    const int n = sqlite3_column_count(stmt);
    cols->columns.resize(size_t(n));
    QHash<QString, int> seen;
    for (int c = 0; c < n; ++c) {
        DaoColumn& col = cols->columns[size_t(c)];
        col.name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        col.kind = JetSql::kindFromDeclaredType(sqlite3_column_decltype(stmt, c));
        const char* table = sqlite3_column_table_name(stmt, c);
        const char* origin = sqlite3_column_origin_name(stmt, c);
        if (table && origin)
            col.qualified = (QString::fromUtf8(table) + u'.' + QString::fromUtf8(origin)).toUpper();
        const QString key = col.name.toUpper();
        if (!cols->byName.contains(key)) cols->byName.insert(key, c);
        if (!col.qualified.isEmpty() && !cols->byName.contains(col.qualified)) cols->byName.insert(col.qualified, c);
        seen[key] += 1;
    }
    for (const DaoColumn& col : cols->columns)
        cols->fieldNames.append(seen.value(col.name.toUpper()) > 1 && !col.qualified.isEmpty() ? col.qualified
                                                                                              : col.name);
    return cols;
}

void bindParameters(sqlite3_stmt* stmt, const JetSql::Translation& t)
{
    int index = 1;
    for (const JetSql::Literal& p : t.params) {
        switch (p.type) {
        case JetSql::Literal::Integer:
            sqlite3_bind_int64(stmt, index, p.i);
            break;
        case JetSql::Literal::Real:
            sqlite3_bind_double(stmt, index, p.d);
            break;
        case JetSql::Literal::Text:
            sqlite3_bind_text(stmt, index, p.text.constData(), int(p.text.size()), SQLITE_TRANSIENT);
            break;
        }
        ++index;
    }
}

} // namespace

CDaoDatabase::Schema::Lease CDaoDatabase::Schema::acquire(sqlite3* db, const JetSql::Translation& t, bool keepBusy)
{
    Lease lease;
    auto it = statements.find(t.boundSql);
    if (it == statements.end()) {
        if (statements.size() >= kMaxStatements) {
            // The least recently used statement that no recordset is walking.
            auto oldest = statements.end();
            for (auto j = statements.begin(); j != statements.end(); ++j)
                if (!j->busy && (oldest == statements.end() || j->lastUse < oldest->lastUse)) oldest = j;
            if (oldest != statements.end()) {
                sqlite3_finalize(oldest->stmt);
                statements.erase(oldest);
            }
        }
        sqlite3_stmt* stmt = prepareStatement(db, t);
        it = statements.insert(t.boundSql, Prepared{stmt, describeColumns(stmt), 0, false});
    }
    it->lastUse = ++useCounter;
    if (it->busy) {
        // The same statement, nested inside a walk of it: a statement of its own.
        lease.stmt = prepareStatement(db, t);
        lease.columns = it->columns;
        lease.owned = true;
    } else {
        lease.stmt = it->stmt;
        lease.columns = it->columns;
        lease.key = t.boundSql;
        it->busy = keepBusy;
    }
    bindParameters(lease.stmt, t);
    return lease;
}

void CDaoDatabase::Schema::release(Lease& lease)
{
    if (!lease.stmt) return;
    if (lease.owned) {
        sqlite3_finalize(lease.stmt);
    } else {
        sqlite3_reset(lease.stmt);
        const auto it = statements.find(lease.key);
        if (it != statements.end() && it->stmt == lease.stmt) it->busy = false;
    }
    lease.stmt = nullptr;
}

CDaoDatabase::CDaoDatabase() = default;

CDaoDatabase::~CDaoDatabase()
{
    Close();
}

void CDaoDatabase::Open(const QString& path, bool bExclusive, bool bReadOnly, const QString&)
{
    Close();
    m_bLaidOut = false;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir()) throw daoError(DAOERR_FILE_NOT_FOUND, path);

    senzaStatistiche();
    // Without SQLITE_OPEN_CREATE: opening never makes a file.
    const int flags = (bReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(info.absoluteFilePath()).constData(), &db, flags, nullptr);
    auto schema = std::make_unique<Schema>();
    try {
        if (rc != SQLITE_OK) throw daoSqliteError(db, rc);
        configure(db, bExclusive);
        schema->load(db);
    } catch (...) {
        schema.reset();
        sqlite3_close_v2(db);
        throw;
    }
    m_db = db;
    m_path = path;
    m_schema = std::move(schema);
}

void CDaoDatabase::Create(const QString& path)
{
    senzaStatistiche();
    Close();
    m_bLaidOut = true;
    const QFileInfo info(path);
    if (path.isEmpty() || info.exists()) throw daoError(DAOERR_DB_EXISTS);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(info.absoluteFilePath()).constData(), &db, flags, nullptr);
    auto schema = std::make_unique<Schema>();
    try {
        if (rc != SQLITE_OK) throw daoSqliteError(db, rc);
        configure(db, false);
        // Writes the header, so the new file is a database even before its first table.
        const int w = sqlite3_exec(db, "PRAGMA user_version = 0; VACUUM;", nullptr, nullptr, nullptr);
        if (w != SQLITE_OK) throw daoSqliteError(db, w);
        schema->load(db);
    } catch (...) {
        schema.reset();
        sqlite3_close_v2(db);
        QFile::remove(info.absoluteFilePath());
        throw;
    }
    m_db = db;
    m_path = path;
    m_schema = std::move(schema);
}

namespace {

// The mark each file was left with when the program's connection on it closed (a backup closes it
// and opens it again), by the file's path. Only what this process kept: another program's file
// never carries it.
QMutex s_marchiMutex;
QHash<QString, quint32> s_marchiTenuti;

QString chiaveMarchio(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

quint32 marchioTenuto(const QString& path)
{
    const QMutexLocker lock(&s_marchiMutex);
    return s_marchiTenuti.value(chiaveMarchio(path));
}

} // namespace

void ImpostaAttesaFileTenutoPerTest(int ms)
{
    s_nBusyTimeoutMs = ms;
}

void VerificaFileLibero(CDaoDatabase* db)
{
    if (!db || !db->IsOpen()) throw daoNoConnection();
    // A read of the file's first page takes the lock a read takes, waiting as every statement waits.
    const int rc = sqlite3_exec(db->handle(), "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) throw daoFileHeld(db->handle(), true);
}

void CDaoDatabase::ForgetFileMark(const QString& path)
{
    const QMutexLocker lock(&s_marchiMutex);
    s_marchiTenuti.remove(chiaveMarchio(path));
}

void CDaoDatabase::Close()
{
    if (m_schema && m_schema->mark) {
        const QMutexLocker lock(&s_marchiMutex);
        // A mark only found in the file is no mark of this process's.
        if (m_schema->rewritten || m_schema->markPending)
            s_marchiTenuti.remove(chiaveMarchio(m_path));
        else
            s_marchiTenuti.insert(chiaveMarchio(m_path), m_schema->mark);
    }
    m_schema.reset(); // finalizes the cached statements first
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
}

bool CDaoDatabase::IsOpen() const
{
    return m_db != nullptr;
}

QString CDaoDatabase::GetName() const
{
    return m_path;
}

bool CDaoDatabase::IsFileReplaced() const
{
    if (!m_db) return false;
    // The engine compares the file it holds open with the one now at its path.
    int moved = 0;
    return sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

unsigned daoPagerVersion(sqlite3* db)
{
    unsigned v = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &v);
    return v;
}

namespace {

void runQuietly(sqlite3* db, const char* sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

} // namespace

namespace {

// The mark as the file holds it now, read from the file itself: the engine keeps its cached first
// page while the header's change counter and sizes look the same, and another file copied over
// may well show the same ones.
bool markInFile(sqlite3* db, quint32* pMark)
{
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods) return false;
    unsigned char h[4] = {};
    if (f->pMethods->xRead(f, h, 4, 68) != SQLITE_OK) return false; // application_id
    *pMark = (quint32(h[0]) << 24) | (quint32(h[1]) << 16) | (quint32(h[2]) << 8) | quint32(h[3]);
    return true;
}

} // namespace

quint32 CDaoDatabase::renewMark()
{
    quint32 mark = 0;
    while (mark == 0)
        mark = QRandomGenerator::global()->generate();
    const QByteArray sql = "PRAGMA application_id = " + QByteArray::number(qint32(mark));
    const int rc = sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw daoSqliteError(m_db, rc);
    return mark;
}

bool CDaoDatabase::KeepFileMark()
{
    if (!m_db || !m_schema || sqlite3_db_readonly(m_db, "main") == 1) return false;
    if (m_schema->mark) return true;
    quint32 found = 0;
    const bool bLetto = markInFile(m_db, &found) && found != 0;
    const auto adotta = [this](quint32 mark) {
        m_schema->mark = mark;
        m_schema->pagerVersion = daoPagerVersion(m_db);
        return true;
    };
    // The file this process's connection closed (a backup), opened again as it was left: it stays
    // as it is.
    if (bLetto && found == marchioTenuto(m_path)) return adotta(found);
    // Any other opening marks the file anew, so that every copy taken before (another folder
    // restored from the same backup, a copy edited elsewhere) carries another mark. Another
    // program writing at this moment leaves the mark the file has rather than keep the opening
    // waiting.
    sqlite3_busy_timeout(m_db, 500);
    const std::unique_ptr<sqlite3, void (*)(sqlite3*)> attesa(m_db, [](sqlite3* db) {
        sqlite3_busy_timeout(db, s_nBusyTimeoutMs);
    });
    try {
        int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) throw daoSqliteError(m_db, rc);
        const quint32 mark = renewMark();
        rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) throw daoSqliteError(m_db, rc);
        return adotta(mark);
    } catch (const CDaoException&) {
        const int primary = sqlite3_extended_errcode(m_db) & 0xff;
        if (!sqlite3_get_autocommit(m_db)) runQuietly(m_db, "ROLLBACK");
        // Every copy taken since the last opening carries the mark found (or none): it is set
        // anew before anything is written.
        adotta(bLetto ? found : 0);
        m_schema->markPending = true;
        m_schema->markRetryOnRead = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
        return true;
    }
}

void CDaoDatabase::renewPendingMark(bool bWrite)
{
    Schema& s = *m_schema;
    if (!s.markPending || s.rewritten || !sqlite3_get_autocommit(m_db) || !s.attached.empty()) return;
    if (!bWrite && !s.markRetryOnRead) return;
    if (!bWrite) sqlite3_busy_timeout(m_db, 0);
    const std::unique_ptr<sqlite3, void (*)(sqlite3*)> attesa(m_db, [](sqlite3* db) {
        sqlite3_busy_timeout(db, s_nBusyTimeoutMs);
    });
    try {
        int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) throw daoSqliteError(m_db, rc);
        // Another file in its place already: the statement that follows says so.
        if (markLost(true)) {
            runQuietly(m_db, "ROLLBACK");
            return;
        }
        const quint32 mark = renewMark();
        rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) throw daoSqliteError(m_db, rc);
        s.mark = mark;
        s.pagerVersion = daoPagerVersion(m_db);
        s.markPending = false;
    } catch (const CDaoException&) {
        const int primary = sqlite3_extended_errcode(m_db) & 0xff;
        if (!sqlite3_get_autocommit(m_db)) runQuietly(m_db, "ROLLBACK");
        // A file that takes no write now (a folder made read-only) is not tried at every read.
        if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED) s.markRetryOnRead = false;
        if (!bWrite) return;
        if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED) throw;
        throw daoFileHeld(m_db, true);
    }
}

bool CDaoDatabase::markLost(bool bLook)
{
    Schema& s = *m_schema;
    if (!s.mark) return false;
    if (s.rewritten) return true;
    // The engine reads the header whenever it takes the file's lock, and counts a change.
    if (!bLook && daoPagerVersion(m_db) == s.pagerVersion) return false;
    quint32 id = 0;
    // A header that cannot be read is told by the statement that follows, as a damaged file.
    if (!markInFile(m_db, &id)) return false;
    s.pagerVersion = daoPagerVersion(m_db);
    if (id == s.mark) return false;
    s.rewritten = true;
    return true;
}

CDaoException CDaoDatabase::readError(int rc)
{
    const CDaoException e = daoSqliteError(m_db, rc);
    const int primary = rc & 0xff;
    if ((primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_IOERR) && markLost(true))
        return daoFileRewritten(m_db, false);
    return e;
}

CDaoException CDaoDatabase::writeError(int rc)
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return daoFileHeld(m_db, true);
    const CDaoException e = daoSqliteError(m_db, rc);
    if ((primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_IOERR) && markLost(true))
        return daoFileRewritten(m_db, true);
    return e;
}

void CDaoDatabase::CheckFileMark()
{
    if (!m_db || !m_schema) return;
    if (markLost(true)) throw daoFileRewritten(m_db, false);
}

bool CDaoDatabase::IsFileRewritten() const
{
    return m_schema && m_schema->rewritten;
}

long CDaoDatabase::executeStatement(const QString& sql)
{
    if (!m_db || !m_schema) throw daoNoConnection();
    const auto t = m_schema->translate(sql);
    // A walk still stepping reads its rows in first: this statement cannot change them.
    if (t->kind != JetSql::Translation::Select) m_schema->settleStreaming();
    if (t->kind == JetSql::Translation::Passthrough) {
        // Tables are made by the build step that lays out a new file; the program, which only
        // opens existing files, never creates, drops or alters one.
        static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|DROP|ALTER)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
        if (!m_bLaidOut && ddl.match(t->sql).hasMatch())
            throw CDaoException(DAOERR_GENERIC,
                                QStringLiteral("La struttura del database non si modifica dal programma."));
        // Laying out a file (build step): the statement is SQLite's own, not Jet.
        const int rc = sqlite3_exec(m_db, ByteDaTesto(t->sql).constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) throw daoSqliteError(m_db, rc);
        m_schema->clearCaches();
        m_schema->load(m_db);
        return 0;
    }
    const DaoStatementLease lease(*m_schema, m_schema->acquire(m_db, *t, false));
    if (sqlite3_column_count(lease.stmt()) > 0) throw daoError(DAOERR_SELECT_EXECUTE);
    if (m_schema->rewritten) throw daoFileRewritten(m_db, true);
    renewPendingMark(true);
    // Outside a transaction the write is one of its own, so that the mark is compared before it
    // and renewed with it (a transaction compares it as it begins and renews it as it commits).
    const bool bOwn = m_schema->mark && sqlite3_get_autocommit(m_db);
    if (bOwn) {
        const int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) throw writeError(rc);
        if (markLost(true)) {
            runQuietly(m_db, "ROLLBACK");
            throw daoFileRewritten(m_db, true);
        }
    }
    int rc;
    while ((rc = sqlite3_step(lease.stmt())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const CDaoException e = writeError(rc);
        if (bOwn && !sqlite3_get_autocommit(m_db)) runQuietly(m_db, "ROLLBACK");
        throw e;
    }
    const long changed = long(sqlite3_changes(m_db));
    if (bOwn) {
        try {
            // Copied over while the write ran: nothing of it goes into the other file.
            if (markLost(true)) throw daoFileRewritten(m_db, true);
            const quint32 mark = renewMark();
            const int c = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
            if (c != SQLITE_OK) throw writeError(c);
            m_schema->mark = mark;
            m_schema->pagerVersion = daoPagerVersion(m_db);
            m_schema->markPending = false;
        } catch (const CDaoException&) {
            if (!sqlite3_get_autocommit(m_db)) runQuietly(m_db, "ROLLBACK");
            throw;
        }
    }
    return changed;
}

void CDaoDatabase::Execute(const QString& sql, int)
{
    m_recordsAffected = 0;
    m_recordsAffected = executeStatement(sql);
}
