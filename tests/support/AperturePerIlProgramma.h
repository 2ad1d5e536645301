// The windows a test program's tests open in a folder above the one they drive (a button of the
// client archive, of the site statement): registered in the table of openings before the first
// test, as the program's start-up registers them. A program registers only the folders it links.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

inline bool AperturePerIlProgramma(std::initializer_list<void (*)()> registra)
{
    struct Registrazione : ::testing::Environment
    {
        std::vector<void (*)()> funzioni;
        void SetUp() override
        {
            for (void (*f)() : funzioni)
                f();
        }
    };
    auto* r = new Registrazione;
    r->funzioni.assign(registra);
    ::testing::AddGlobalTestEnvironment(r);
    return true;
}
