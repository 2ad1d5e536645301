#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <sqlite3.h>

// Another program's hold on the file, as the sqlite3 tool keeps it with a transaction left open.
class AltroProgramma
{
public:
    AltroProgramma(const QString& file, const char* presa)
    {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &m_h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(m_h, presa, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_h);
    }
    ~AltroProgramma() { lascia(); }
    AltroProgramma(const AltroProgramma&) = delete;
    AltroProgramma& operator=(const AltroProgramma&) = delete;
    void lascia()
    {
        if (!m_h) return;
        sqlite3_exec(m_h, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_h);
        m_h = nullptr;
    }

private:
    sqlite3* m_h = nullptr;
};
