// A fresh program folder and database per test, opened as theApp's connection, with the
// message boxes answered and recorded, and small helpers to insert and read rows.
#pragma once

#include "app/MainApp.h"
#include "platform/shell/Desktop.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>

#include <memory>

class RecordingDesktop : public shell::Desktop
{
public:
    int messageBox(const QString& text, const QString&, UINT type) override
    {
        texts << text;
        types << type;
        return IDOK;
    }
    QStringList texts;
    QList<UINT> types;
};

class QueriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = std::make_unique<testenv::ProgramFolder>();
        theApp.m_pDB = new CDaoDatabase;
        theApp.m_pDB->Open(m_folder->databasePath());
        shell::Desktop::install(&m_boxes);
    }

    void TearDown() override
    {
        shell::Desktop::install(nullptr);
        delete theApp.m_pDB;
        theApp.m_pDB = nullptr;
        m_folder.reset();
    }

    // Runs fixture statements (Jet SQL) on the test's connection.
    static void exec(const QString& sql) { theApp.m_pDB->Execute(sql); }
    static void exec(const QStringList& sqls)
    {
        for (const QString& sql : sqls)
            theApp.m_pDB->Execute(sql);
    }

    // One field of the first row as stored: a double for numbers, an invalid QVariant for a
    // null value or no row.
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

    // Every database error from here on: the connection is closed.
    static void breakDatabase() { theApp.m_pDB->Close(); }

    // Warning boxes shown so far (database errors).
    int warnings() const
    {
        int n = 0;
        for (UINT t : m_boxes.types)
            if ((t & MB_ICONMASK) == MB_ICONWARNING) ++n;
        return n;
    }

    RecordingDesktop m_boxes;

private:
    std::unique_ptr<testenv::ProgramFolder> m_folder;
};

// Several text results checked in one table, each named in the failure message.
struct TextCase
{
    const char* what;
    QString got;
    QString expected;
};

inline void expectAll(std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}
