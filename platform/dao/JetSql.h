// Translation of the program's Jet SQL into SQLite. Works on tokens, so nothing inside a
// string literal is ever touched; the output keeps the statement's meaning under Jet's rules
// (real division, case-insensitive Like with Jet wildcards, dates as ISO text, TOP as LIMIT).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class JetSql
{
public:
    // What a column holds, from its declared type in the schema.
    enum class ColumnKind : unsigned char
    {
        Unknown,
        Text,
        Integer,
        Real,
        Date,
        Bool
    };

    static ColumnKind kindFromDeclaredType(QStringView declared);
    static ColumnKind kindFromDeclaredType(const char* declared);

    // Column kinds of the opened file, table by table (names compared without case).
    class Schema
    {
    public:
        void addColumn(const QString& table, const QString& column, ColumnKind kind);
        void clear() { m_tables.clear(); }
        bool hasTable(const QString& upperTable) const { return m_tables.contains(upperTable); }
        // Unknown when the table or the column is not there.
        ColumnKind kind(const QString& upperTable, const QString& upperColumn) const;
        QStringList columns(const QString& upperTable) const;

    private:
        struct Table
        {
            QStringList order;
            QHash<QString, ColumnKind> kinds;
        };
        QHash<QString, Table> m_tables;
    };

    // A literal taken out of the statement and bound as a parameter instead.
    struct Literal
    {
        enum Type : unsigned char
        {
            Integer,
            Real,
            Text
        } type = Integer;
        qint64 i = 0;
        double d = 0;
        QByteArray text; // UTF-8
    };

    struct Translation
    {
        enum Kind : unsigned char
        {
            Select,
            Action,
            Passthrough
        } kind = Action;
        QString sql;      // SQLite text, literals in place
        QString boundSql; // the same with compared literals as '?', one per entry of params
        std::vector<Literal> params;
    };

    // Translates one Jet statement. Throws CDaoException (syntax error, type mismatch) for a
    // statement Jet would refuse. Data-definition statements (CREATE, DROP, ...) are not Jet
    // and are passed on unchanged for the build step that lays out the file.
    static Translation translate(const QString& jet, const Schema& schema);
};
