// What of an estimate an invoice may still bill: its lines that no invoice line names yet,
// directly or through the progress row the confirmed estimate made of a service line.
#pragma once

#include "app/RegoleFatturazione.h"

#include <QString>

// The lines of estimate strIDPreventivo still to bill and the invoices that billed the others
// ("0001 del 10/01/26"). False after a database error (its box shown), with nothing chosen.
bool RigheDaFatturarePreventivo(const QString& strIDPreventivo, SceltaDaFatturare& scelta);
