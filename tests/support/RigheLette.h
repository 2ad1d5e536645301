// Counts the rows the database hands out while it lives: a window that must stop reading at its
// cap is checked by what it read, not by how long it took.
#pragma once

#include <sqlite3.h>

class RigheLette
{
public:
    explicit RigheLette(sqlite3* h) : m_h(h)
    {
        sqlite3_trace_v2(
            m_h, SQLITE_TRACE_ROW,
            [](unsigned, void* n, void*, void*) {
                ++*static_cast<int*>(n);
                return 0;
            },
            &m_n);
    }
    ~RigheLette() { sqlite3_trace_v2(m_h, 0, nullptr, nullptr); }
    RigheLette(const RigheLette&) = delete;
    RigheLette& operator=(const RigheLette&) = delete;

    int Righe() const { return m_n; }

private:
    sqlite3* m_h;
    int m_n = 0;
};
