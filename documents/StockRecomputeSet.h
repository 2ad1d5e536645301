// The (site, article) pairs whose stock a save recomputes: each pair once, after every write,
// inside the save's transaction. Pairs without a real site or article are left out, so no
// made-up site (such as 0) is ever recomputed.
#pragma once

#include <QString>
#include <QtGlobal>

#include <map>
#include <utility>

class StockRecomputeSet
{
public:
    enum Quantita
    {
        Carico = 1,  // what the documents load into the site
        Scarico = 2, // what they take out of it
    };
    void Aggiungi(const QString& strSito, const QString& strArticolo, int nQuantita = Carico);
    bool Vuoto() const { return m_coppie.empty(); }
    int Numero() const { return int(m_coppie.size()); }
    bool Contiene(const QString& strSito, const QString& strArticolo) const;
    // Recomputes every pair; false at the first failure, whose pair is then in strErrore.
    bool Ricalcola(QString* strErrore = nullptr) const;

private:
    std::map<std::pair<qlonglong, qlonglong>, int> m_coppie;
};
