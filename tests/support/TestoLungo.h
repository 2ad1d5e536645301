#pragma once

#include <QString>

// Words that differ (`radice`0 `radice`1 ...) up to `lunghezza` characters.
inline QString Lungo(const QString& radice, int lunghezza = 30000)
{
    QString s;
    s.reserve(lunghezza + 16);
    for (int i = 0; s.size() < lunghezza; ++i)
        s += radice + QString::number(i) + QLatin1Char(' ');
    s.truncate(lunghezza);
    return s;
}

// The statement another program would run to make every printed text of client `id` long.
inline QString ClienteLungo(const QString& id)
{
    return QStringLiteral(
               "UPDATE CLIENTI SET NOME='%1', ADDRESS='%2', CAP='%3', CITTA='%4', PROV='%5', TELEFONO='%6', "
               "FAX='%7', PIVA='%8', CFISCALE='%9' WHERE ID=%10")
        .arg(Lungo(QStringLiteral("cliente")), Lungo(QStringLiteral("indirizzo")),
             Lungo(QStringLiteral("cap")), Lungo(QStringLiteral("citta")), Lungo(QStringLiteral("prov")),
             Lungo(QStringLiteral("telefono")), Lungo(QStringLiteral("fax")), Lungo(QStringLiteral("piva")),
             Lungo(QStringLiteral("cf")))
        .arg(id);
}
