// The shipped town list (table CITTA) behind the town fields of the client, supplier and site
// editors: every town for the editable town list, and a chosen town's postcode, province and
// region.
#pragma once

#include <QString>

class QComboBox;

namespace Comuni {

// Fills the list with every COMUNE, sorted; false after the warning box (the list unchanged).
bool RiempiElenco(QComboBox* pCombo);
// The town's CAP, PROVS and REGIONE: 1 found (the three set), 0 no such town (unchanged),
// -1 after the warning box.
int Cerca(const QString& strComune, QString& strCap, QString& strProv, QString& strRegione);
// The town settled in the list (`strComune`: an entry's own name, or a text no entry holds) in
// place of `strPrima`: a town of the table gives its CAP, PROVS and REGIONE; any other text keeps
// none of the replaced town's, each of the three that still holds what `strPrima` gave emptied
// (one the clerk wrote himself stays). 1 found, 0 not (the three as said), -1 after the warning
// box (unchanged).
int Segui(const QString& strPrima, const QString& strComune, QString& strCap, QString& strProv, QString& strRegione);

} // namespace Comuni
