// The question asked before a command that needs its record stored first (a payment, a split or
// a credit note of an unsaved invoice, an invoice made of an unsaved estimate).
#pragma once

#include <QString>

// Yes stores what the clerk did not ask to store, on the way to the command he did ask for: the
// question opens on No, so that a hasty Enter stores nothing. True when the answer is Yes.
bool SalvarePrima(const QString& strDomanda);
