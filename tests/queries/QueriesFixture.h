// The query tests' fixture: the program fixture, a way to make every later read fail, and the
// warning boxes counted.
#pragma once

#include "app/MainApp.h"
#include "support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>

#include <memory>

class QueriesTest : public ProgramTest
{
protected:
    // Every database error from here on: the connection is closed.
    static void breakDatabase() { theApp.m_pDB->Close(); }

    // Texts of the message boxes shown so far.
    QStringList boxTexts() const { return desk->boxTexts(); }

    // Warning boxes shown so far (database errors).
    int warnings() const
    {
        int n = 0;
        for (const ScriptedDesktop::Box& b : desk->boxes)
            if ((b.type & MB_ICONMASK) == MB_ICONWARNING) ++n;
        return n;
    }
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
