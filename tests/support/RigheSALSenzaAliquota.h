// Progress rows as older versions left them: rows made by confirming an estimate hold the rate
// column's default 0. The upgrade gives each the rate of its estimate line, else its service's.
#pragma once

namespace righesal {

// Services at 22 % and at 0 %, an estimate line at 10 %, and the rows: from the estimate line,
// from the service alone, of the 0 % service, one with its own rate, one whose estimate line is gone.
inline const char* const kRighe =
    "INSERT INTO SERVIZI (ID, NOME, IVA) VALUES (71, 'Posa', 22), (72, 'Smaltimento', 0); "
    "INSERT INTO PREVENTIVIEL (ID, IDPREV, TIPO, IDART, IVA) VALUES (81, 1, 2, 71, 10); "
    "INSERT INTO SAL (ID, IDSER, IDCANTIERE, DESCRIZIONE, IVA, IDPREVEL) VALUES "
    "(91, 71, 1, 'Dal preventivo', 0, 81), (92, 71, 1, 'Dal servizio', 0, 0), "
    "(93, 72, 1, 'Servizio senza IVA', 0, 0), (94, 71, 1, 'Con la sua aliquota', 4, 0), "
    "(95, 71, 1, 'Riga di preventivo eliminata', 0, 99)";

// Each row's identity and rate, in order.
inline const char* const kAliquote =
    "SELECT group_concat(ID || ':' || printf('%g', IVA), ' ') FROM (SELECT ID, IVA FROM SAL WHERE ID > 90 ORDER BY ID)";

// The rates by hand: 10 from the estimate line, 22 from the service, 0 kept, 4 kept, 22.
inline const char* const kAttese = "91:10 92:22 93:0 94:4 95:22";
inline const char* const kPrima = "91:0 92:0 93:0 94:4 95:0";

} // namespace righesal
