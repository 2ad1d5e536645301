// Money rules of what a sales invoice asks of its client: the withholding on labour, what is due
// (the net when there is a withholding), the paid state, what is left to collect, and how much
// its credit notes may still give back. Plain rules first, then the reads and writes of the
// database that apply them.
#pragma once

#include "platform/dao/Dao.h"

#include <QString>

// The withholding: `dAliquota` % of the labour, at the cent; none below a rate of 0.
double RitenutaAcconto(double dManodopera, double dAliquota);
// What the client pays: the total less the withholding, at the cent.
double ImportoDovuto(double dTotale, double dRitenuta);
// Paid once some money came in and it reaches what is due (compared at the cent).
bool FatturaPagata(double dPagato, double dDovuto);
// What is left to collect: due less paid, at the cent, never below zero.
double ResiduoDaIncassare(double dDovuto, double dPagato);
// What a credit note may still give back on an invoice: its total less what the other notes
// gave, at the cent, never below zero.
double CreditoDisponibile(double dTotaleFattura, double dGiaAccreditato);

// ---- On the stored invoice ----
// The invoice's labour as its window bills it (the "Servizi" lump line while the invoice is
// split, its service lines otherwise), each line at the cent.
double DBGetFatturaVManodopera(CDaoDatabase* pDB, const QString& strIDFattura);
// What is due on the stored invoice: TOTALE less the withholding of its RITACC rate.
double DBGetFatturaVDovuto(CDaoDatabase* pDB, const QString& strIDFattura);
// The withholding of every invoice of a site, summed (0 for a site without).
double DBGetCantiereRitenute(CDaoDatabase* pDB, const QString& strIDCantiere);
// Writes the invoice's paid date from its payments (the latest payment's date once they reach
// what is due, else NULL). Run inside the transaction that stored or deleted a payment.
// 0 done, -1 after the warning box.
int DBAggiornaFatturaVPagata(CDaoDatabase* pDB, const QString& strIDFattura);
// Deletes a payment and refreshes the paid date of its invoice, in one transaction: 0 done, -1
// after the warning box with nothing changed.
int DBEliminaPagamento(CDaoDatabase* pDB, const QString& strIDPagamento);
// The totals of the invoice's credit notes, the note `strIDNotaEsclusa` left out.
double DBGetFatturaVAccreditato(CDaoDatabase* pDB, const QString& strIDFattura, const QString& strIDNotaEsclusa);
// Whether the invoice bills by its two lump lines (the split is on).
bool DBGetFatturaVSuddivisa(CDaoDatabase* pDB, const QString& strIDFattura);
