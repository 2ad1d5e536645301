#pragma once

#include <QtGlobal>

#include <ctime>

// The processor time this test program has used, in ms. A bound on it holds however many other
// programs share the core, where a bound on the clock would fail on a crowded machine.
inline qint64 MsDiCalcolo()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}
