/*
 * Reads the town table CITTA, both for the whole list of names and for one town's postcode,
 * province and region. Segui builds on Cerca: it looks up the new town and, if there is none,
 * looks up the replaced one to learn which field values came from it.
 */
#include "Comuni.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"

#include <QComboBox>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace Comuni {

bool RiempiElenco(QComboBox* pCombo)
{
    QStringList comuni;
    const int n =
        DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT COMUNE FROM CITTA"), [&](CDaoRecordset& rs) {
            const QString c = DbField(rs, QStringLiteral("COMUNE"));
            if (c != QLatin1String("NULL")) comuni << c;
        });
    // The combo is emptied only after this test, so a failed read leaves its entries in place.
    if (n < 0) return false;
    std::sort(comuni.begin(), comuni.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    pCombo->clear();
    pCombo->addItems(comuni);
    return true;
}

int Cerca(const QString& strComune, QString& strCap, QString& strProv, QString& strRegione)
{
    return DbReadFirst(theApp.m_pDB,
                       QStringLiteral("SELECT CAP, PROVS, REGIONE FROM CITTA ") + QStringLiteral(" WHERE COMUNE = ") +
                           PrepareStrToDb(strComune, 0),
                       [&](CDaoRecordset& rs) {
                           // The three strings are assigned only when a row is read, which is why
                           // an unknown town leaves them alone.
                           strCap = DbField(rs, QStringLiteral("CAP"), 2);
                           strProv = DbField(rs, QStringLiteral("PROVS"), 2);
                           strRegione = DbField(rs, QStringLiteral("REGIONE"), 2);
                       });
}

int Segui(const QString& strPrima, const QString& strComune, QString& strCap, QString& strProv, QString& strRegione)
{
    // A blank town counts as not found, without a query.
    const int n = strComune.trimmed().isEmpty() ? 0 : Cerca(strComune, strCap, strProv, strRegione);
    if (n != 0 || strPrima.trimmed().isEmpty()) return n;
    QString cap, prov, regione;
    // The old town's values go into locals, so an error here returns before any field is touched.
    if (Cerca(strPrima, cap, prov, regione) < 0) return -1;
    // If the old town gave "20100", "MI" and "Lombardia" and the postcode now reads "20121", the
    // postcode stays and the other two are emptied. An old town missing from the table leaves the
    // locals empty, and nothing is cleared.
    for (auto [campo, diPrima] : {std::pair{&strCap, &cap}, std::pair{&strProv, &prov}, std::pair{&strRegione, &regione}})
        if (!diPrima->isEmpty() && *campo == *diPrima) campo->clear();
    return 0;
}

} // namespace Comuni
