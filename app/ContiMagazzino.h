// Money rules of a site's stock and accounts, apart from the windows and queries that use them.
#pragma once

// A purchase price less its discount in percent.
double PrezzoNetto(double dPrezzo, double dSconto);

// What a quantity is worth at a unit price, to the cent: the price keeps all its decimals, so
// 10.000 pieces at 0,0437 are worth 437,00.
double ValoreGiacenza(double dQuantita, double dPrezzo);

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
