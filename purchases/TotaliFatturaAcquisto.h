// A purchase invoice is the sum of the delivery notes it gathers: their VAT rows, and the update
// of its sums when a gathered note changes.
#pragma once

#include "app/ConteggiDocumento.h"

#include <QString>

#include <vector>

// The VAT rows of the stored purchase notes `condizione` picks (a condition on DDTACQ.ID, such as
// "IN (3, 4)"), each note's own as its window reckons them: its lines' taxable sum per rate with
// its discount and expenses spread over them. False after a failed read: its text in *pErrore,
// else shown.
bool RigheIvaNote(const QString& condizione, std::vector<ImponibileIva>& righe, QString* pErrore = nullptr);

// Writes the sums of stored purchase invoice strIdFattura from its notes as stored, inside the
// caller's transaction; a failed read or write throws SalvataggioDocumento::Errore.
void AggiornaFatturaAcquisto(const QString& strIdFattura);
