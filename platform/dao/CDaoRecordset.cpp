#include "platform/dao/DaoPrivate.h"
#include "platform/dao/TestoGrezzo.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// One field of one row, as the engine gave it.
struct Cell
{
    unsigned char type = SQLITE_NULL;
    qint64 i = 0;
    double d = 0;
    QString s;
};

int digits(const QString& s, int from, int count, bool* ok)
{
    int v = 0;
    for (int k = from; k < from + count; ++k) {
        if (k >= s.size() || !s[k].isDigit()) {
            *ok = false;
            return 0;
        }
        v = v * 10 + s[k].digitValue();
    }
    return v;
}

// 'YYYY-MM-DD' or 'YYYY-MM-DD HH:MM:SS', as the layer stores dates.
bool parseStoredDate(const QString& s, COleDateTime* out)
{
    bool ok = s.size() >= 10 && s[4] == u'-' && s[7] == u'-';
    const int y = digits(s, 0, 4, &ok), m = digits(s, 5, 2, &ok), d = digits(s, 8, 2, &ok);
    int hh = 0, mm = 0, ss = 0;
    if (ok && s.size() >= 16 && (s[10] == u' ' || s[10] == u'T')) {
        hh = digits(s, 11, 2, &ok);
        mm = digits(s, 14, 2, &ok);
        if (s.size() >= 19) ss = digits(s, 17, 2, &ok);
    }
    if (!ok) return false;
    COleDateTime dt;
    if (dt.SetDateTime(y, m, d, hh, mm, ss) != 0) return false;
    *out = dt;
    return true;
}

COleVariant longOrDouble(qint64 v)
{
    if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
        return COleVariant::FromLong(qint32(v));
    return COleVariant::FromDouble(double(v));
}

QString cellText(const Cell& c)
{
    switch (c.type) {
    case SQLITE_INTEGER:
        return QString::number(c.i);
    case SQLITE_FLOAT:
        return QString::number(c.d, 'g', 15);
    default:
        return c.s;
    }
}

// The variant type follows the column's declared type (Long, Double, Date, Yes/No, Text);
// a computed column takes the type of its value.
COleVariant toVariant(const Cell& c, JetSql::ColumnKind kind)
{
    using Kind = JetSql::ColumnKind;
    if (c.type == SQLITE_NULL) return COleVariant::Null();
    switch (kind) {
    case Kind::Integer:
        if (c.type == SQLITE_INTEGER) return longOrDouble(c.i);
        if (c.type == SQLITE_FLOAT) return longOrDouble(qRound64(c.d));
        break;
    case Kind::Real:
        if (c.type == SQLITE_INTEGER) return COleVariant::FromDouble(double(c.i));
        if (c.type == SQLITE_FLOAT) return COleVariant::FromDouble(c.d);
        break;
    case Kind::Date:
        if (c.type == SQLITE_TEXT) {
            COleDateTime dt;
            if (parseStoredDate(c.s, &dt)) return COleVariant::FromDate(dt);
        }
        break;
    case Kind::Bool:
        if (c.type == SQLITE_INTEGER) return COleVariant::FromBool(c.i != 0);
        if (c.type == SQLITE_FLOAT) return COleVariant::FromBool(c.d != 0);
        break;
    case Kind::Text:
        return COleVariant::FromString(cellText(c));
    case Kind::Unknown:
        break;
    }
    switch (c.type) {
    case SQLITE_INTEGER:
        return longOrDouble(c.i);
    case SQLITE_FLOAT:
        return COleVariant::FromDouble(c.d);
    default:
        return COleVariant::FromString(c.s);
    }
}

// The current row's field as the engine holds it, without copying the row.
Cell cellOf(sqlite3_stmt* stmt, int c)
{
    Cell cell;
    cell.type = static_cast<unsigned char>(sqlite3_column_type(stmt, c));
    switch (cell.type) {
    case SQLITE_INTEGER:
        cell.i = sqlite3_column_int64(stmt, c);
        break;
    case SQLITE_FLOAT:
        cell.d = sqlite3_column_double(stmt, c);
        break;
    case SQLITE_NULL:
        break;
    default:
        cell.type = SQLITE_TEXT;
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        const int n = sqlite3_column_bytes(stmt, c);
        // Plain ASCII (most names and codes) is made at its size at once.
        if (std::all_of(text, text + n, [](char ch) { return uchar(ch) < 0x80; }))
            cell.s = QString::fromLatin1(text, n);
        else
            cell.s = TestoDaByte(text, n); // bytes that are no UTF-8 kept, to be written back as they were
    }
    return cell;
}

} // namespace

// While the walk goes forward the statement itself holds the current row (`stepping`); once the
// result is read in, `cells` holds every row and `current` moves over them.
struct CDaoRecordset::Impl
{
    CDaoDatabase::Schema* schema = nullptr;
    sqlite3* db = nullptr;
    std::shared_ptr<const JetSql::Translation> translation;
    std::shared_ptr<const DaoColumnSet> columns;
    CDaoDatabase::Schema::Lease lease; // held while stepping
    bool stepping = false;
    bool readIn = false;     // cells holds the whole result
    std::vector<Cell> cells; // row after row, once read in
    int columnCount = 0;
    int rowCount = 0; // once read in
    int current = 0;
    bool bof = true;
    bool eof = true;
    int seen = 0; // rows reached so far, as a dynaset counts them
    // GetFieldValueLiteral's names by address, with their positions; where the last one was.
    std::vector<std::pair<const char*, int>> literals;
    size_t nextLiteral = 0;
};

void daoSettleRecordset(CDaoRecordset& rs, bool bClosing)
{
    if (rs.d->stepping) {
        try {
            rs.ReadIn();
        } catch (const CDaoException&) {
            // The engine failed to read the rest: the walk ends where it is.
        }
    }
    if (bClosing) rs.Detach();
}

CDaoRecordset::CDaoRecordset(CDaoDatabase* db) : m_pDatabase(db) {}

CDaoRecordset::~CDaoRecordset()
{
    Close();
}

void CDaoRecordset::Release()
{
    if (!d || !d->stepping) return;
    d->stepping = false;
    d->schema->release(d->lease);
}

void CDaoRecordset::Detach()
{
    if (!d || !d->schema) return;
    Release();
    auto& list = d->schema->attached;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    d->schema = nullptr;
    d->db = nullptr;
}

void CDaoRecordset::Open(int, const QString& sql, int)
{
    Close();
    if (!m_pDatabase || !m_pDatabase->m_db || !m_pDatabase->m_schema) throw daoNoConnection();
    sqlite3* db = m_pDatabase->m_db;
    CDaoDatabase::Schema& schema = *m_pDatabase->m_schema;
    auto t = schema.translate(sql);
    if (t->kind != JetSql::Translation::Select) throw daoError(DAOERR_INVALID_OPERATION);

    if (schema.rewritten) throw daoFileRewritten(db, false);
    // A fresh read takes the moment to set the mark the opening could not.
    if (schema.markPending && schema.attached.empty() && schema.transactionDepth == 0)
        m_pDatabase->renewPendingMark(false);

    auto impl = std::make_unique<Impl>();
    impl->schema = &schema;
    impl->db = db;
    impl->lease = schema.acquire(db, *t, true);
    impl->translation = std::move(t);
    impl->columns = impl->lease.columns;
    impl->columnCount = int(impl->columns->columns.size());
    // A read that takes the file anew (no walk, no transaction holds it) reads the mark from the
    // file; one under a walk or transaction reads what they hold.
    const bool bNuova = schema.attached.empty() && schema.transactionDepth == 0;
    const int rc = sqlite3_step(impl->lease.stmt);
    // A file rewritten since the last look is told before any of its rows is read.
    if ((rc == SQLITE_ROW || rc == SQLITE_DONE) && m_pDatabase->markLost(bNuova)) {
        schema.release(impl->lease);
        throw daoFileRewritten(db, false);
    }
    if (rc == SQLITE_ROW) {
        impl->stepping = true;
        impl->bof = impl->eof = false;
        impl->seen = 1;
        d = std::move(impl);
        schema.attached.push_back(this);
        return;
    }
    schema.release(impl->lease);
    if (rc != SQLITE_DONE) throw m_pDatabase->readError(rc);
    impl->readIn = true; // an empty result
    impl->schema = nullptr;
    impl->db = nullptr;
    d = std::move(impl);
}

void CDaoRecordset::ReadIn()
{
    if (!d || d->readIn) return;
    // The walk so far is read again from the start, then on to the end: the file has not
    // changed under it (any write on this connection reads it in first, and the pending
    // statement keeps other programs from committing).
    if (!d->schema) throw daoError(DAOERR_NOT_OPEN); // the connection closed after the walk ended
    CDaoDatabase::Schema& schema = *d->schema;
    sqlite3* db = d->db;
    const bool wasStepping = d->stepping;
    CDaoDatabase::Schema::Lease fresh;
    sqlite3_stmt* stmt = nullptr;
    if (wasStepping) {
        stmt = d->lease.stmt;
        sqlite3_reset(stmt);
    } else {
        fresh = schema.acquire(db, *d->translation, false);
        stmt = fresh.stmt;
    }
    std::vector<Cell> cells;
    int rows = 0;
    int rc;
    const int n = d->columnCount;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c)
            cells.push_back(cellOf(stmt, c));
        ++rows;
    }
    if (!wasStepping) schema.release(fresh);
    else sqlite3_reset(stmt);
    std::optional<CDaoException> error;
    if (rc != SQLITE_DONE) error = m_pDatabase->readError(rc);
    Detach();
    if (error) {
        // Nothing more can be read: the walk ends here.
        d->readIn = true;
        d->rowCount = 0;
        d->cells.clear();
        d->bof = d->eof = true;
        throw *error;
    }
    d->cells = std::move(cells);
    d->rowCount = rows;
    d->readIn = true;
    if (d->current >= rows) {
        d->current = rows;
        d->eof = true;
    }
}

void CDaoRecordset::Close()
{
    Detach();
    d.reset();
}

bool CDaoRecordset::IsOpen() const
{
    return d != nullptr;
}

bool CDaoRecordset::IsEOF() const
{
    return !d || d->eof;
}

bool CDaoRecordset::IsBOF() const
{
    return !d || d->bof;
}

void CDaoRecordset::MoveNext()
{
    if (!d) throw daoError(DAOERR_NOT_OPEN);
    if (d->eof) throw daoError(DAOERR_NO_CURRENT);
    d->bof = false;
    if (d->stepping) {
        const int rc = sqlite3_step(d->lease.stmt);
        ++d->current;
        if (rc == SQLITE_ROW) {
            d->seen = std::max(d->seen, d->current + 1);
            return;
        }
        // The end (or a failure): the statement goes back at once, releasing the file.
        d->eof = true;
        d->rowCount = d->current;
        std::optional<CDaoException> error;
        if (rc != SQLITE_DONE) {
            sqlite3_reset(d->lease.stmt);
            error = m_pDatabase->readError(rc);
        }
        Release();
        if (error) throw *error;
        return;
    }
    if (++d->current >= d->rowCount) {
        d->current = d->rowCount;
        d->eof = true;
    } else {
        d->seen = std::max(d->seen, d->current + 1);
    }
}

void CDaoRecordset::MovePrev()
{
    if (!d) throw daoError(DAOERR_NOT_OPEN);
    if (d->bof) throw daoError(DAOERR_NO_CURRENT);
    ReadIn();
    d->eof = false;
    if (--d->current < 0) {
        d->current = -1;
        d->bof = true;
    }
}

void CDaoRecordset::MoveFirst()
{
    if (!d) throw daoError(DAOERR_NOT_OPEN);
    ReadIn();
    if (d->rowCount == 0) throw daoError(DAOERR_NO_CURRENT);
    d->current = 0;
    d->bof = d->eof = false;
}

void CDaoRecordset::MoveLast()
{
    if (!d) throw daoError(DAOERR_NOT_OPEN);
    ReadIn();
    if (d->rowCount == 0) throw daoError(DAOERR_NO_CURRENT);
    d->current = d->rowCount - 1;
    d->bof = d->eof = false;
    d->seen = d->rowCount;
}

long CDaoRecordset::GetRecordCount() const
{
    if (!d) throw daoError(DAOERR_NOT_OPEN);
    return d->seen;
}

short CDaoRecordset::GetFieldCount() const
{
    if (!d) throw daoError(DAOERR_NOT_OPEN);
    return short(d->columnCount);
}

QString CDaoRecordset::GetFieldName(int index) const
{
    if (!d) throw daoError(DAOERR_NOT_OPEN);
    if (index < 0 || index >= d->columnCount) throw daoError(DAOERR_UNKNOWN_FIELD);
    return d->columns->fieldNames.at(index);
}

COleVariant CDaoRecordset::GetFieldValue(const QString& name) const
{
    if (!d) throw daoError(DAOERR_NOT_OPEN);
    const auto& byName = d->columns->byName;
    auto it = byName.constFind(name);
    if (it == byName.constEnd()) {
        QString key = name.trimmed().toUpper();
        key.remove(u'[');
        key.remove(u']');
        it = byName.constFind(key);
        if (it == byName.constEnd()) throw daoError(DAOERR_UNKNOWN_FIELD);
    }
    return GetFieldValue(*it);
}

COleVariant CDaoRecordset::GetFieldValueLiteral(const char* name) const
{
    if (!d) throw daoError(DAOERR_NOT_OPEN);
    auto& lit = d->literals;
    // Fields are asked in the same order row after row: the next one is tried first.
    size_t i = d->nextLiteral < lit.size() && lit[d->nextLiteral].first == name ? d->nextLiteral : lit.size();
    if (i == lit.size())
        i = size_t(std::find_if(lit.begin(), lit.end(), [name](const auto& e) { return e.first == name; }) - lit.begin());
    if (i == lit.size()) {
        const auto& byName = d->columns->byName;
        const QString text = QString::fromLatin1(name);
        auto it = byName.constFind(text);
        if (it == byName.constEnd()) return GetFieldValue(text); // the name's other spellings, or the error
        lit.emplace_back(name, *it);
    }
    d->nextLiteral = i + 1;
    return GetFieldValue(lit[i].second);
}

COleVariant CDaoRecordset::GetFieldValue(int index) const
{
    if (!d) throw daoError(DAOERR_NOT_OPEN);
    if (index < 0 || index >= d->columnCount) throw daoError(DAOERR_UNKNOWN_FIELD);
    if (d->eof || d->bof) throw daoError(DAOERR_NO_CURRENT);
    const JetSql::ColumnKind kind = d->columns->columns[size_t(index)].kind;
    if (d->stepping) return toVariant(cellOf(d->lease.stmt, index), kind);
    const Cell& c = d->cells[size_t(d->current) * size_t(d->columnCount) + size_t(index)];
    return toVariant(c, kind);
}
