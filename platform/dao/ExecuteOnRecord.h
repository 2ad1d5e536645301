// The UPDATE of one stored record by its identity, as an editor's save runs it: a record deleted
// by another program since it was loaded is found by the row the statement did not change.
#pragma once

#include "platform/dao/Dao.h"

constexpr long DAOERR_RECORD_DELETED = 3167; // the record written is no longer in the file

// Runs `sql` (an UPDATE ... WHERE ID = n) on db; throws CDaoException as Execute does, and
// DAOERR_RECORD_DELETED when it changed no row. Nothing is changed then; inside a transaction the
// caller rolls back what went before. An update that finds its row counts it even when the
// values are those stored, so a record saved untouched passes.
// `strRichiamato` names the row when it is not the edited record's own but one the record claims
// (a note an invoice takes): the box then says which one went.
void ExecuteOnRecord(CDaoDatabase* db, const QString& sql, const QString& strRichiamato = QString());

// A row the saved record names, looked for in the save's transaction: the row of `strTabella`
// with identity `strID`, gone (deleted by another program since it was chosen) throws
// DAOERR_RECORD_DELETED naming it as `strRichiamato` ("fattura N° 12").
void RequireRecord(CDaoDatabase* db, const QString& strTabella, const QString& strID, const QString& strRichiamato);
