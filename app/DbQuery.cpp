// Reads of whole rows and lookups shared by the query functions and the windows: one dynaset per
// SELECT, a database error shown in the warning box.
#include "app/DbUtil.h"
#include "app/NumberText.h"

// Reads only the first row the SELECT returns. values and raw run parallel to fields, index for
// index, and are filled only when the status is Found, so callers must check the status before
// indexing.
DbRow DbReadRow(CDaoDatabase* pDB, const QString& sql, const QStringList& fields)
{
    DbRow row;
    try {
        CDaoRecordset rs(pDB);
        rs.Open(dbOpenDynaset, sql, 0);
        if (!rs.IsEOF()) {
            row.status = DbRow::Found;
            for (const QString& field : fields) {
                COleVariant v = rs.GetFieldValue(field);
                // The text form is made at precision 2; raw keeps the variant for callers that
                // need its type.
                row.values << VariantToStr(v, 2);
                row.raw.push_back(v);
            }
        }
        rs.Close();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        // A field may fail after others were stored and the status set to Found; starting from a
        // fresh row drops that partial content.
        row = DbRow();
        row.status = DbRow::Failed;
        row.error = e.m_strDescription;
    }
    return row;
}

// Appends to rows without clearing it, each row's texts in the order of fields. After false the
// list may be incomplete and should not be used.
bool DbReadRows(CDaoDatabase* pDB, const QString& sql, const QStringList& fields, QList<QStringList>& rows)
{
    return DbForEachRow(pDB, sql, [&](CDaoRecordset& rs) {
               QStringList values;
               for (const QString& field : fields)
                   values << DbField(rs, field);
               rows << values;
           }) >= 0;
}

// Value, error description and strNoRow come back through the same text, so this suits display and
// not decisions.
QString DbLookupOrError(CDaoDatabase* pDB, const QString& sql, const QString& field, const QString& strNoRow)
{
    const DbRow row = DbReadRow(pDB, sql, {field});
    switch (row.status) {
    case DbRow::Found:
        return row.values.first();
    case DbRow::Failed:
        return row.error;
    default:
        return strNoRow;
    }
}

// Gives for instance "\tPreventivo N° 12 - Del: 05/03/24;\n". No row and a failed read both give
// an empty text.
QString DbUsageLine(CDaoDatabase* pDB, const QString& sql, const QString& strLabel, const QString& fieldNum,
                    const QString& fieldDate)
{
    const DbRow row = DbReadRow(pDB, sql, {fieldNum, fieldDate});
    if (row.status != DbRow::Found) return QString();
    return strLabel + row.values.at(0) + QStringLiteral(" - Del: ") + row.values.at(1) +
           QStringLiteral(";\n");
}

// A failed read gets a line of its own, so a caller that takes empty text as "not used" does not
// mistake the failure for that.
QString DbUsageLines(CDaoDatabase* pDB, const QString& sql, const QString& strLabel, const QString& fieldNum,
                     const QString& fieldDate)
{
    QList<QStringList> rows;
    if (!DbReadRows(pDB, sql, {fieldNum, fieldDate}, rows)) return QStringLiteral("\tControllo non riuscito;\n");
    QString s;
    for (const QStringList& r : rows)
        s += strLabel + r.at(0) + QStringLiteral(" - Del: ") + r.at(1) + QStringLiteral(";\n");
    return s;
}

// Adds to whatever total already holds, so the caller sets its starting value and can chain
// several queries. Adding starts after the read has succeeded; on false total is untouched.
bool DbSumRows(CDaoDatabase* pDB, const QString& sql, const QString& field, double& total)
{
    QList<QStringList> rows;
    if (!DbReadRows(pDB, sql, {field}, rows)) return false;
    for (const QStringList& r : rows)
        total += StrToDouble(r.first());
    return true;
}
