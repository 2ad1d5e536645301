// Counts the rows the database hands out while it lives, and the steps its statements take through
// whole tables: a window that must stop reading at its cap, and search its rows once, is checked
// by what it read, not by how long it took.
#pragma once

#include <sqlite3.h>

class RigheLette
{
public:
    explicit RigheLette(sqlite3* h) : m_h(h)
    {
        sqlite3_trace_v2(m_h, SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE, &RigheLette::Traccia, this);
    }
    ~RigheLette() { sqlite3_trace_v2(m_h, 0, nullptr, nullptr); }
    RigheLette(const RigheLette&) = delete;
    RigheLette& operator=(const RigheLette&) = delete;

    int Righe() const { return m_n; }
    // The rows of whole tables stepped through, by every statement that ended meanwhile: a table
    // searched twice counts its rows twice.
    int PassiDiScansione() const { return m_nScansione; }

private:
    static int Traccia(unsigned tipo, void* io, void* stmt, void*)
    {
        auto* self = static_cast<RigheLette*>(io);
        if (tipo == SQLITE_TRACE_ROW)
            ++self->m_n;
        else
            self->m_nScansione +=
                sqlite3_stmt_status(static_cast<sqlite3_stmt*>(stmt), SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        return 0;
    }
    sqlite3* m_h;
    int m_n = 0;
    int m_nScansione = 0;
};
