// A purchase invoice is the sum of the delivery notes it gathers: the rule of its sums, and
// their update when a gathered note changes.
#pragma once

#include <QString>

struct TotaliFatturaAcq
{
    double dImponibile = 0;
    double dIva = 0;
    double dTotale = 0;
};

// The notes' taxable amounts and VAT, less the invoice's extra discount, whose VAT is taken at
// the rate of the first line of the invoice's first note; each sum to the cent.
TotaliFatturaAcq TotaliFatturaAcquisto(double dImponibileNote, double dIvaNote, double dScontoU, double dAliquota);

// Writes the sums of stored purchase invoice strIdFattura from its notes as stored, inside the
// caller's transaction; a failed read or write throws SalvataggioDocumento::Errore.
void AggiornaFatturaAcquisto(const QString& strIdFattura);
