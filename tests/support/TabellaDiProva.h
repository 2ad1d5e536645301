// The table of openings as a test found it: what the test registers (an opener that only records
// what it was given) is gone at the test's end.
#pragma once

#include "forms/Aperture.h"

class TabellaDiProva
{
public:
    TabellaDiProva() : m_prima(TabellaAperture()) {}
    ~TabellaDiProva() { TabellaAperture() = m_prima; }
    TabellaDiProva(const TabellaDiProva&) = delete;
    TabellaDiProva& operator=(const TabellaDiProva&) = delete;

    Aperture& operator*() const { return TabellaAperture(); }
    Aperture* operator->() const { return &TabellaAperture(); }

private:
    Aperture m_prima;
};
