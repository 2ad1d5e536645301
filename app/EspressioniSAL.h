// The worth of progress-statement (SAL) rows, net of each row's discount, as the sums that read
// it write it: the whole works, and the share of them done so far (SAL is a percentage).
#pragma once

#define ZL_SQL_IMPORTO_SAL "Sum(([PREZZO]*[QUANTITA])-((([PREZZO]*[QUANTITA])*[SCONTO])/100))"
#define ZL_SQL_SALDO_SAL                                                                                  \
    "Sum((((([PREZZO]*[QUANTITA])*[SAL])/100)-((((([PREZZO]*[QUANTITA])*[SAL])/100)*[SCONTO])/100)))"
