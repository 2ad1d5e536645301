// The read and write plumbing of the shared query functions: one dynaset per SELECT, one
// temporary query definition per action statement, a database error shown in the warning box.
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"

CMainApp::DbRow CMainApp::DBReadRow(const QString& sql, const QStringList& fields)
{
    DbRow row;
    try {
        CDaoRecordset rs(m_pDB);
        rs.Open(dbOpenDynaset, sql, 0);
        if (!rs.IsEOF()) {
            row.status = DbRow::Found;
            for (const QString& field : fields) {
                COleVariant v = rs.GetFieldValue(field);
                row.values << VariantToStr(v, 2);
                row.raw.push_back(v);
            }
        }
        rs.Close();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        row = DbRow();
        row.status = DbRow::Failed;
        row.error = e.m_strDescription;
    }
    return row;
}

bool CMainApp::DBReadRows(const QString& sql, const QStringList& fields, QList<QStringList>& rows)
{
    return DbForEachRow(m_pDB, sql, [&](CDaoRecordset& rs) {
               QStringList values;
               for (const QString& field : fields)
                   values << DbField(rs, field);
               rows << values;
           }) >= 0;
}

QString CMainApp::DBLookup(const QString& sql, const QString& field, const QString& strNoRow,
                           const QString& strOnError)
{
    const DbRow row = DBReadRow(sql, {field});
    switch (row.status) {
    case DbRow::Found:
        return row.values.first();
    case DbRow::Failed:
        return strOnError;
    default:
        return strNoRow;
    }
}

QString CMainApp::DBLookupOrError(const QString& sql, const QString& field, const QString& strNoRow)
{
    const DbRow row = DBReadRow(sql, {field});
    switch (row.status) {
    case DbRow::Found:
        return row.values.first();
    case DbRow::Failed:
        return row.error;
    default:
        return strNoRow;
    }
}

QString CMainApp::DBUsageLine(const QString& sql, const QString& strLabel, const QString& fieldNum,
                              const QString& fieldDate)
{
    const DbRow row = DBReadRow(sql, {fieldNum, fieldDate});
    if (row.status != DbRow::Found) return QString();
    return strLabel + row.values.at(0) + QStringLiteral(" - Del: ") + row.values.at(1) +
           QStringLiteral(";\n");
}

bool CMainApp::DBSumRows(const QString& sql, const QString& field, double& total)
{
    QList<QStringList> rows;
    if (!DBReadRows(sql, {field}, rows)) return false;
    for (const QStringList& r : rows)
        total += StrToDouble(r.first());
    return true;
}

int CMainApp::DBExecute(const QString& sql)
{
    return DbExecute(m_pDB, sql);
}
