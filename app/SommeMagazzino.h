// What loads and what unloads the stock of a (site, article) pair, as the statements that sum it:
// the program's recompute of one pair (app/DbMagazzino.cpp) and the database tool's upgrade that
// recomputes every stock row at once read these same texts, so that both count the same lines.
// Texts only, no code: the database tool includes this header without linking the program.
#pragma once

// Return (3) and repair (4) notes carry a supplier in IDCANTA: they never load a site.
#define ZL_SQL_DDT_VERSO "(DDTVEN.IDTIPO Is Null OR DDTVEN.IDTIPO<3)"

// Each sum is one SELECT of one value, NULL when no line counts. %1 is the site and %2 the article:
// an identity for one pair, or the stock row's own columns for every row at once. A further
// condition on the document (a bound on its DATA) may follow the text.

// Loads: the purchase notes' lines for the site, and the sales notes' lines sent to it.
#define ZL_SQL_CARICHI_ACQUISTI                                                                            \
    "SELECT Sum(DDTACQEL.QUANTITA) FROM DDTACQ INNER JOIN DDTACQEL ON DDTACQ.ID = DDTACQEL.IDDDT WHERE "  \
    "DDTACQEL.IDCANTIERE=%1 AND DDTACQEL.IDART=%2"
#define ZL_SQL_CARICHI_VENDITE                                                                             \
    "SELECT Sum(DDTVENEL.QUANTITA) FROM DDTVEN INNER JOIN DDTVENEL ON DDTVEN.ID = DDTVENEL.IDDDTV WHERE " \
    ZL_SQL_DDT_VERSO " AND DDTVENEL.IDCANTA=%1 AND DDTVENEL.IDART=%2"

// Unloads: the sales notes' lines sent from the site, whatever the note's kind, and the article
// lines (TIPO 1) of the sales invoices of the site.
#define ZL_SQL_SCARICHI_DDT                                                                                \
    "SELECT Sum(DDTVENEL.QUANTITA) FROM DDTVEN INNER JOIN DDTVENEL ON DDTVEN.ID = DDTVENEL.IDDDTV WHERE " \
    "DDTVENEL.IDCANTDA=%1 AND DDTVENEL.IDART=%2"
#define ZL_SQL_SCARICHI_FATTURE                                                                             \
    "SELECT Sum(FATTUREVEL.QUANTITA) FROM FATTUREV INNER JOIN FATTUREVEL ON FATTUREV.ID = FATTUREVEL.IDFATTV " \
    "WHERE FATTUREVEL.TIPO=1 AND FATTUREVEL.IDCANT=%1 AND FATTUREVEL.IDARTSER=%2"
