// The money rules of billing that the document editors share: the minimum-price guard of a
// line, the yearly invoice number, the estimate lines still to bill and the site discount an
// invoice from the progress statement still has to take, what a progress row may still bill.
// Plain functions, no database.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What the minimum-price guard leaves of a line's price P and discount S (per cent) against its
// minimum M. The net price P − P × S / 100 is what counts, whichever of the two was typed last.
struct EsitoPrezzoMinimo
{
    enum Esito
    {
        Accettato,   // the net price is at or above the minimum: price and discount as typed
        PrezzoSotto, // the price itself is below the minimum: the minimum, no discount
        ScontoSotto, // the price passes, its discount does not: the largest discount that keeps the minimum
    };
    Esito nEsito = Accettato;
    double dPrezzo = 0;
    double dSconto = 0;
};
// Compared at the cent, so that a minimum typed back as shown is accepted.
EsitoPrezzoMinimo GuardiaPrezzoMinimo(double P, double S, double M);
// The message of a typed price the guard refuses: the rule it breaks, the minimum at the cent
// that the line takes instead.
QString MessaggioPrezzoSotto(const QString& digitato, double M);

// The price a document line takes from the catalogue (a list price, a purchase price, a cost):
// the stored figure, or 0 for a figure below zero stored before the catalogue's boxes refused
// one; the clerk then types the price.
double PrezzoProposto(double dPrezzo);

// What Q units cost at the purchase price P less its purchase discount S (per cent): Q times
// the net unit cost, rounded once, at the cent (20 valves at 6,35 less 5 % cost 120,65, not 20
// times 6,03). The one rule of every cost and stock value: the profit a document or a site
// shows, the site's stock and the material still to buy.
double CostoRiga(double P, double S, double Q);

// Whether two document numbers name the same number of the year: "0001" and "1" do. Texts that
// are not whole numbers are compared as written, blanks and case aside; an empty number is none.
bool StessoNumeroDocumento(const QString& a, const QString& b);

// The number proposed to a new document of a year: strPrimo when the year holds no document yet
// (bTrovato false), else the number of the year's newest document, strUltimo, plus one in the
// format szFormato ("0012" gives "0013" with "%04u"). A newest number that is no number gives
// nothing: the user types the number.
QString ProssimoNumero(bool bTrovato, const QString& strUltimo, const QString& strPrimo = QStringLiteral("0001"),
                       const char* szFormato = "%04u");

// An estimate line that some invoice line names already, with that invoice as the user knows it.
struct RigaGiaFatturata
{
    qlonglong nIDRiga = 0;
    QString strFattura;
};
struct SceltaDaFatturare
{
    std::vector<qlonglong> righe; // the estimate lines no invoice names yet, in the given order
    QStringList fatture;          // the invoices that billed the others, each once, in order met
};
// Of the estimate lines `righe`, those no invoice bills yet; `fatturate` are the invoice lines
// that name an estimate line (any line, of this estimate or not).
SceltaDaFatturare RigheDaFatturare(const std::vector<qlonglong>& righe,
                                   const std::vector<RigaGiaFatturata>& fatturate);

// Whether an invoice may be stored with this total: not below zero at the cent. A line may
// deduct, but money given back to the client is a credit note.
bool TotaleFatturaAmmesso(double dTotale);

// The site's extra discount a new invoice from the progress statement proposes: what the site
// grants less what its earlier invoices took, at the cent, never below 0.
double ScontoCantiereResiduo(double dScontoCantiere, double dScontiPresi);

// What a progress row may still bill, in its unit: the quantity done (quantity × per cent done
// / 100) less what the invoices bill of it already, each at the three decimals of an invoice
// line's quantity. Above 0 that much may be billed; 0 nothing is left (a row not started or
// billed in full); below 0 it is billed beyond what is done. An estimate's article line is a
// row done in full (100 %).
double QuantitaSALResidua(double dQuantita, double dPercentuale, double dFatturata);
