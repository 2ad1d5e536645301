// The sales invoices' windows that the folders below open through the table of openings.
#pragma once

void RegistraApertureFatture();
