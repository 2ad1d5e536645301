// The fixture of every window and query test: a program folder of its own with a copy of the
// shipped database, opened as theApp's connection, and a scripted desktop that answers boxes and
// dialogs and records what was shown and launched. Tests that use it link the program's engine.
#pragma once

#include "app/MainApp.h"
#include "support/ScriptedDesktop.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::make_unique<testenv::ProgramFolder>();
        theApp.m_pDB = new CDaoDatabase;
        theApp.m_pDB->Open(folder->databasePath());
        desk = std::make_unique<ScriptedDesktop>();
    }

    void TearDown() override
    {
        desk.reset();
        delete theApp.m_pDB;
        theApp.m_pDB = nullptr;
        folder.reset();
    }

    QString prog() const { return folder->path(); }

    // Fixture statements (Jet SQL) on the test's connection.
    static void exec(const QString& sql) { theApp.m_pDB->Execute(sql); }
    static void exec(const QStringList& sqls)
    {
        for (const QString& sql : sqls)
            theApp.m_pDB->Execute(sql);
    }

    // One field of the first row as stored: a double for numbers, text as it is, an invalid
    // QVariant for a null value or no row.
    static QVariant cell(const QString& sql)
    {
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset, sql);
        if (rs.IsEOF()) return QVariant();
        const COleVariant v = rs.GetFieldValue(0);
        switch (v.vt) {
        case VT_R8:
            return v.dblVal;
        case VT_R4:
            return double(v.fltVal);
        case VT_I4:
            return double(v.lVal);
        case VT_I2:
            return double(v.iVal);
        case VT_BSTR:
            return v.strVal;
        default:
            return QVariant();
        }
    }

    // One field of the first row as text ("" for null or no row; flags "1" or "0").
    static QString text(const QString& sql)
    {
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset, sql, 0);
        if (rs.IsEOF()) return QString();
        const COleVariant v = rs.GetFieldValue(0);
        switch (v.vt) {
        case VT_NULL:
        case VT_EMPTY:
            return QString();
        case VT_I4:
            return QString::number(v.lVal);
        case VT_I2:
            return QString::number(v.iVal);
        case VT_R8:
            return QString::number(v.dblVal);
        case VT_BOOL:
            return v.boolVal ? QStringLiteral("1") : QStringLiteral("0");
        default:
            return v.strVal;
        }
    }

    std::unique_ptr<ScriptedDesktop> desk;
    std::unique_ptr<testenv::ProgramFolder> folder;
};
