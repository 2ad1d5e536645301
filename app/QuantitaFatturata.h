// The statement that sums what invoice lines bill of a source row, shared by the query that the
// site fill reads and by the reads that must run inside a save's transaction.
#pragma once

#include <QString>

// "SELECT Sum([QUANTITA]) AS QUANTITAS ..." over the invoice lines that bill strId: kind 1 a
// progress row (also through the estimate line it was written for), 2 an estimate line, 0 an
// invoice line; the lines of invoice strIDFatturaEsclusa are left out when it names one.
QString SqlQuantitaFatturata(const QString& strId, int nTipo, const QString& strIDFatturaEsclusa = QString());
