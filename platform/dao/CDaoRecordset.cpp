#include "platform/dao/DaoPrivate.h"

#include <sqlite3.h>

#include <limits>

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

} // namespace

struct CDaoRecordset::Impl
{
    std::shared_ptr<const DaoColumnSet> columns;
    std::vector<Cell> cells; // row after row
    int columnCount = 0;
    int rowCount = 0;
    int current = 0;
    bool bof = true;
    bool eof = true;
    int seen = 0; // rows reached so far, as a dynaset counts them
};

CDaoRecordset::CDaoRecordset(CDaoDatabase* db) : m_pDatabase(db) {}

CDaoRecordset::~CDaoRecordset() = default;

void CDaoRecordset::Open(int, const QString& sql, int)
{
    Close();
    if (!m_pDatabase || !m_pDatabase->m_db || !m_pDatabase->m_schema) throw daoError(DAOERR_NOT_OPEN);
    sqlite3* db = m_pDatabase->m_db;
    CDaoDatabase::Schema& schema = *m_pDatabase->m_schema;
    const auto t = schema.translate(sql);
    if (t->kind != JetSql::Translation::Select) throw daoError(DAOERR_INVALID_OPERATION);
    CDaoDatabase::Schema::Prepared& p = schema.prepare(db, *t);
    DaoStatementReset reset(p.stmt);

    // Every row is read now: later writes through the same connection cannot disturb the
    // rows a window is walking through.
    auto impl = std::make_unique<Impl>();
    impl->columns = p.columns;
    const int n = int(p.columns->columns.size());
    impl->columnCount = n;
    int rc;
    while ((rc = sqlite3_step(p.stmt)) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            Cell cell;
            cell.type = static_cast<unsigned char>(sqlite3_column_type(p.stmt, c));
            switch (cell.type) {
            case SQLITE_INTEGER:
                cell.i = sqlite3_column_int64(p.stmt, c);
                break;
            case SQLITE_FLOAT:
                cell.d = sqlite3_column_double(p.stmt, c);
                break;
            case SQLITE_NULL:
                break;
            default:
                cell.type = SQLITE_TEXT;
                cell.s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(p.stmt, c)),
                                           sqlite3_column_bytes(p.stmt, c));
            }
            impl->cells.push_back(std::move(cell));
        }
        ++impl->rowCount;
    }
    if (rc != SQLITE_DONE) throw daoSqliteError(db, rc);
    impl->bof = impl->eof = impl->rowCount == 0;
    impl->seen = impl->rowCount > 0 ? 1 : 0;
    d = std::move(impl);
}

void CDaoRecordset::Close()
{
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
    d->eof = false;
    if (--d->current < 0) {
        d->current = -1;
        d->bof = true;
    }
}

void CDaoRecordset::MoveFirst()
{
    if (!d) throw daoError(DAOERR_NOT_OPEN);
    if (d->rowCount == 0) throw daoError(DAOERR_NO_CURRENT);
    d->current = 0;
    d->bof = d->eof = false;
}

void CDaoRecordset::MoveLast()
{
    if (!d) throw daoError(DAOERR_NOT_OPEN);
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

COleVariant CDaoRecordset::GetFieldValue(int index) const
{
    if (!d) throw daoError(DAOERR_NOT_OPEN);
    if (index < 0 || index >= d->columnCount) throw daoError(DAOERR_UNKNOWN_FIELD);
    if (d->eof || d->bof) throw daoError(DAOERR_NO_CURRENT);
    const Cell& c = d->cells[size_t(d->current) * size_t(d->columnCount) + size_t(index)];
    return toVariant(c, d->columns->columns[size_t(index)].kind);
}
