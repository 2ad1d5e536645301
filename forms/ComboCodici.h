// A two-column filter combo of thousands of names (clients, sites) filled in one insertion.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QS_ComboBox;

// ArchivioBase::RiempiComboCodici, the combo it leaves: "  *** NO FILTRO ***" green with code
// "0", then the name field of each row (not "NULL", nor a row whose identity reads "NULL" or is
// empty) with its identity as code (column 1) and as item data, sorted by name whatever the case;
// every item bold; none current. The items are made whole before they join the box, so a long
// list costs one insertion rather than an insertion and two rewrites per item. A database error
// keeps the rows read so far.
void RiempiComboCodiciInBlocco(QS_ComboBox* pCombo, const QString& strSql, const QString& strCampoNome,
                               const QString& strCampoId, int nLargNome = 280, int nLargCodice = 30);

// The order of `nomi` as QString::compare(.., Qt::CaseInsensitive) sorts them, equal names in the
// order given (a stable sort): the places in `nomi`, first to last. Names of plain ASCII compare
// through a lower-case copy made once, the same order at a fraction of the cost of a thousand
// names compared letter by letter through the Unicode tables.
std::vector<int> OrdineNomi(const QStringList& nomi);
