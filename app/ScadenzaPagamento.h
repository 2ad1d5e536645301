// The due date a payment type gives a document dated `data`.
#pragma once

#include <QDate>
#include <QString>

// The days are the number written just before "gg" in the type's name ("Bonifico 30gg");
// "f.m." counts them from the end of the document's month; a name without "gg" is due on the
// document's date.
QDate ScadenzaPagamento(const QDate& data, const QString& strPagamento);
