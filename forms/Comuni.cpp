#include "Comuni.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"

#include <QComboBox>
#include <QStringList>

#include <algorithm>

namespace Comuni {

bool RiempiElenco(QComboBox* pCombo)
{
    QStringList comuni;
    const int n =
        DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT COMUNE FROM CITTA"), [&](CDaoRecordset& rs) {
            const QString c = DbField(rs, QStringLiteral("COMUNE"));
            if (c != QLatin1String("NULL")) comuni << c;
        });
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
                           strCap = DbField(rs, QStringLiteral("CAP"), 2);
                           strProv = DbField(rs, QStringLiteral("PROVS"), 2);
                           strRegione = DbField(rs, QStringLiteral("REGIONE"), 2);
                       });
}

} // namespace Comuni
