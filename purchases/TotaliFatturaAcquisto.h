// A purchase invoice is the sum of the delivery notes it gathers: the rates its extra discount
// is spread over, and the update of its sums when a gathered note changes.
#pragma once

#include "app/ConteggiDocumento.h"

#include <QString>

// The rates of the lines of the purchase notes `condizione` picks (a condition on
// DDTACQEL.IDDDT, such as "IN (3, 4)"), each with the lines' taxable sum, into d. False after a
// failed read (its text in *pErrore).
bool AliquoteNote(const QString& condizione, ImportiDocumento& d, QString* pErrore = nullptr);

// Writes the sums of stored purchase invoice strIdFattura from its notes as stored, inside the
// caller's transaction; a failed read or write throws SalvataggioDocumento::Errore.
void AggiornaFatturaAcquisto(const QString& strIdFattura);
