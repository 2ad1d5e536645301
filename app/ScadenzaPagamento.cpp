/*
 * Adds to the document's date the days read from the payment type's name.
 */
#include "app/ScadenzaPagamento.h"

#include "app/NumberText.h"

#include <algorithm>

QDate ScadenzaPagamento(const QDate& data, const QString& strPagamento)
{
    if (!data.isValid()) return QDate();
    const QString s = strPagamento.toLower();
    const int p = s.indexOf(QLatin1String("gg"));
    if (p < 0) return data;
    QString t = s.mid(std::max(0, p - 3));
    while (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    // "bonifico 30gg" gives "30g" here, then "30".
    QString u = t.left(3);
    u.remove(QLatin1Char('g'));
    u = u.trimmed();
    int giorni = IsNumber(u) ? u.toInt() : 0;
    // From 10 January, 30 days "f.m." are 30 + 21 = 51.
    if (s.contains(QLatin1String("f.m."))) giorni += data.daysInMonth() - data.day();
    return data.addDays(giorni);
}
