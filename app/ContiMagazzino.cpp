/*
 * Keeps running sums of purchase lines, so lines can arrive singly or already summed, and divides
 * only when the average is asked for.
 */
#include "app/ContiMagazzino.h"

#include <cmath>

double PrezzoNetto(double dPrezzo, double dSconto)
{
    return dPrezzo - dPrezzo * dSconto / 100;
}

void PrezzoMedioCarico::Aggiungi(double dQuantita, double dPrezzo, double dSconto)
{
    const double p = PrezzoNetto(dPrezzo, dSconto);
    m_dImporto += dQuantita * p;
    m_dQuantita += dQuantita;
    m_dSommaPrezzi += p;
    ++m_nRighe;
}

void PrezzoMedioCarico::AggiungiSomme(double dImporto, double dQuantita, double dSommaPrezzi, int nRighe)
{
    m_dImporto += dImporto;
    m_dQuantita += dQuantita;
    m_dSommaPrezzi += dSommaPrezzi;
    m_nRighe += nRighe;
}

double PrezzoMedioCarico::Prezzo() const
{
    if (m_nRighe == 0) return 0;
    // Quantities 5 and -5 at net prices 10 and 12 give 22 / 2 = 11; the tolerance catches a sum
    // that rounding leaves just off zero.
    if (std::abs(m_dQuantita) < 1e-9) return m_dSommaPrezzi / m_nRighe;
    return m_dImporto / m_dQuantita;
}
