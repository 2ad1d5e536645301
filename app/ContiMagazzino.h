// Money rules of a site's stock and accounts, apart from the windows and queries that use them.
#pragma once

// A purchase price less its discount in percent, with all its decimals (what a quantity of it
// is worth: CostoRiga, app/RegoleFatturazione.h).
double PrezzoNetto(double dPrezzo, double dSconto);

// The average net price of the purchase lines that loaded a site, each line weighted by its
// quantity: what the pieces cost divided by the pieces. Lines whose quantities add up to
// nothing weigh nothing: then the plain average of their net prices stands.
class PrezzoMedioCarico
{
public:
    void Aggiungi(double dQuantita, double dPrezzo, double dSconto);
    // Lines already added up: their pieces' cost, pieces, net prices and count.
    void AggiungiSomme(double dImporto, double dQuantita, double dSommaPrezzi, int nRighe);
    bool Vuoto() const { return m_nRighe == 0; }
    double Prezzo() const;

private:
    double m_dImporto = 0;
    double m_dQuantita = 0;
    double m_dSommaPrezzi = 0;
    int m_nRighe = 0;
};
