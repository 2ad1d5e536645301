// The worth of progress-statement (SAL) rows, net of each row's discount, as the statements that
// read it write it: one row's amount and the share of it done so far (SAL is a percentage), and
// their sums over a site's or a client's rows.
#pragma once

#define ZL_SQL_IMPORTO_RIGA_SAL "(([PREZZO]*[QUANTITA])-((([PREZZO]*[QUANTITA])*[SCONTO])/100))"
#define ZL_SQL_SALDO_RIGA_SAL                                                                             \
    "((((([PREZZO]*[QUANTITA])*[SAL])/100)-((((([PREZZO]*[QUANTITA])*[SAL])/100)*[SCONTO])/100)))"

#define ZL_SQL_IMPORTO_SAL "Sum" ZL_SQL_IMPORTO_RIGA_SAL
#define ZL_SQL_SALDO_SAL "Sum" ZL_SQL_SALDO_RIGA_SAL
