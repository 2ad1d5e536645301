/*
 * Gathers site and article keys in a map, then runs the stock updates that each key's bits ask
 * for; texts that are not positive whole numbers become 0 and are dropped.
 */
#include "StockRecomputeSet.h"

#include "app/MainApp.h"
#include "app/NumberText.h"

namespace {

// An identity as the stock set keeps it: a whole number above 0, else 0.
qlonglong Identita(const QString& s)
{
    const QString t = s.trimmed();
    return IsDigits(t) ? t.toLongLong() : 0;
}

} // namespace

void StockRecomputeSet::Aggiungi(const QString& strSito, const QString& strArticolo, int nQuantita)
{
    const qlonglong sito = Identita(strSito), art = Identita(strArticolo);
    if (sito < 1 || art < 1 || nQuantita == 0) return;
    // The bits of a repeated pair add up: Carico (1) and then Scarico (2) leave 3, so both updates
    // run once.
    m_coppie[{sito, art}] |= nQuantita;
}

bool StockRecomputeSet::Contiene(const QString& strSito, const QString& strArticolo) const
{
    return m_coppie.count({Identita(strSito), Identita(strArticolo)}) > 0;
}

bool StockRecomputeSet::Ricalcola(QString* strErrore) const
{
    for (const auto& [coppia, quantita] : m_coppie) {
        const QString sito = QString::number(coppia.first), art = QString::number(coppia.second);
        // A bit that is not set counts as success; a failed load update skips the unload one.
        const bool ok = (!(quantita & Carico) || theApp.DBUpdateMagazzinoQCarico(sito, art) == 0) &&
                        (!(quantita & Scarico) || theApp.DBUpdateMagazzinoQScarico(sito, art) == 0);
        if (!ok) {
            if (strErrore)
                *strErrore = QStringLiteral("Magazzino del cantiere %1, articolo %2.").arg(sito, art);
            return false;
        }
    }
    return true;
}
