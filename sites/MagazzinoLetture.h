// The stock window's reads of a whole site at once: what each article was loaded with and the
// unloads up to the end of a year, and the average purchase prices, each by a grouped statement
// for every article of the site instead of statements per article.
#pragma once

#include <QHash>
#include <QString>

class CDaoDatabase;

// An article's loads (purchase notes, delivery notes to the site) and unloads (delivery notes
// from the site, sales invoices), each side as the per-article sums add them.
struct MovimentiArticolo
{
    double dCarico = 0;
    double dScarico = 0;
};

// The movements of every article of site `strIdCant` (an SQL identity) in documents dated up to
// 31 December of `strAnno`, by article identity; an article with none is absent. The same read
// adds up the amount of those purchase lines into `dImportoAcquisti` (the notes' cost needs it)
// and, given `pPrezziMedi`, the year's average purchase prices as PrezziMediCaricoSito gives them.
// False after the warning box.
bool MovimentiFineAnno(CDaoDatabase* pDB, const QString& strIdCant, const QString& strAnno,
                       QHash<QString, MovimentiArticolo>& movimenti, double& dImportoAcquisti,
                       QHash<QString, QString>* pPrezziMedi = nullptr);

// The average net purchase price of every article the site's purchase notes loaded, weighted by
// the pieces, as the window shows it ("10,2000"), by article identity; with a year, only the
// notes dated up to its 31 December count. False after the warning box.
bool PrezziMediCaricoSito(CDaoDatabase* pDB, const QString& strIdCant, QHash<QString, QString>& prezzi,
                          const QString& strAnno = QString());
