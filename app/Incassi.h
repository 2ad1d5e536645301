// Money rules of what a sales invoice asks of its client: the withholding on labour, what is due
// (the net when there is a withholding), what it still owes after its credit notes and payments,
// the paid state, and how much its credit notes may still give back. Plain rules first, then the
// reads and writes of the database that apply them.
#pragma once

#include "platform/dao/Dao.h"

#include <QString>

#include <vector>

// Joined to a list of invoices (ON ... = FATTUREV.ID), the sums the rule takes for each one:
// PAG.SIMPORTO its payments, NAC.STOTALE its credit notes (null when it has none).
#define ZL_SQL_PAGATO_PER_FATTURA                                                                             \
    "(SELECT IDCOL, Sum(IMPORTO) AS SIMPORTO FROM PAGAMENTI WHERE TIPO=2 GROUP BY IDCOL) AS PAG"
#define ZL_SQL_ACCREDITATO_PER_FATTURA "(SELECT IDFATT, Sum(TOTALE) AS STOTALE FROM NOTEACCR GROUP BY IDFATT) AS NAC"

// The withholding: `dAliquota` % of the labour, at the cent; none below a rate of 0.
double RitenutaAcconto(double dManodopera, double dAliquota);
// What the client pays: the total less the withholding, at the cent.
double ImportoDovuto(double dTotale, double dRitenuta);

// A line of an invoice or of a credit note as the labour rules read it: its kind (1 article,
// 2 service, 3 and 4 the "Materiale" and "Servizi" lump lines of a split invoice), quantity and
// amount.
struct RigaLavoro
{
    int nTipo = 0;
    double dQuantita = 0;
    double dImporto = 0;
};
// The labour of an invoice, which its withholding falls on: the "Servizi" lump line while the
// invoice is split (a lump line with a quantity), its service lines otherwise; each line at the
// cent.
double ManodoperaFattura(const std::vector<RigaLavoro>& righe);
// The labour a credit note credits: its service lines and the "Servizi" lump lines, each at the cent.
double ManodoperaNota(const std::vector<RigaLavoro>& righe);

// A commission invoice's deductions from its taxable amount T: the withholding on half of it at
// rate R, the Enasarco share at rate E, each at the cent (none at a rate of 0 or below); the net
// the agent is paid is the total less both.
double RitenutaProvvigioni(double T, double R);
double EnasarcoProvvigioni(double T, double E);
double NettoProvvigioni(double dTotale, double dRitenuta, double dEnasarco);

// The figures of what an invoice asks of its client, or their sums over several invoices.
struct ContoFattura
{
    double dTotale = 0;      // TOTALE, VAT included
    double dRitenuta = 0;    // the withholding, paid by the client to the tax office instead
    double dAccreditato = 0; // the totals of its credit notes
    double dPagato = 0;      // its payments (kind 2)
    // The withholding on the labour its credit notes credited, at the invoice's rate: the client
    // never paid it, so a note gives back its total less this.
    double dRitenutaAccreditata = 0;
};
// What is due: the total, or its "Netto a pagare" under a withholding, at the cent.
double DovutoFattura(const ContoFattura& c);
// What its credit notes give back: their totals less the withholding on the labour they credit.
double RestituitoNote(const ContoFattura& c);
// What the invoice still owes: what is due less what its credit notes give back and its payments, at the cent;
// below zero when more came back or in than was due. It adds up: on the sums of several invoices
// it gives the sum of what each owes.
double DaIncassare(const ContoFattura& c);
// Settled: a payment or a credit note came and nothing is owed any more (at the cent).
bool FatturaPagata(const ContoFattura& c);
// What a new payment may still take: what is owed, never below zero.
double ResiduoDaIncassare(const ContoFattura& c);
// Left to collect on anything else (a site's works): due less paid, at the cent, never below zero.
double ResiduoDaIncassare(double dDovuto, double dPagato);
// What a credit note may still give back on an invoice: its total less what the other notes
// gave, at the cent, never below zero.
double CreditoDisponibile(double dTotaleFattura, double dGiaAccreditato);

// ---- On the stored invoice ----
// The invoice's labour as its window bills it (the "Servizi" lump line while the invoice is
// split, its service lines otherwise), each line at the cent.
double DBGetFatturaVManodopera(CDaoDatabase* pDB, const QString& strIDFattura);
// The withholding rate of the stored invoice (RITACC; 0 when it has none).
double DBGetFatturaVAliquotaRitenuta(CDaoDatabase* pDB, const QString& strIDFattura);
// What is due on the stored invoice: TOTALE less the withholding of its RITACC rate.
double DBGetFatturaVDovuto(CDaoDatabase* pDB, const QString& strIDFattura);
// The withholding of every invoice of a site, summed (0 for a site without).
double DBGetCantiereRitenute(CDaoDatabase* pDB, const QString& strIDCantiere);
// The withholding of every invoice of a client, summed (0 for a client without).
double DBGetClienteRitenute(CDaoDatabase* pDB, const QString& strIDCliente);
// The labour a stored credit note credits (its service lines, or the "Servizi" lump line of a
// split invoice), each line at the cent.
double DBGetNotaAccreditoManodopera(CDaoDatabase* pDB, const QString& strIDNota);
// The withholding on the labour credited by the notes of one invoice, each note's at its
// invoice's rate, summed; the same for a site's invoices and for a client's.
double DBGetFatturaVRitenutaAccreditata(CDaoDatabase* pDB, const QString& strIDFattura);
double DBGetCantiereRitenuteAccreditate(CDaoDatabase* pDB, const QString& strIDCantiere);
double DBGetClienteRitenuteAccreditate(CDaoDatabase* pDB, const QString& strIDCliente);
// The stored invoice's figures, the payment `strIDPagamentoEscluso` left out ("0": none).
ContoFattura DBGetFatturaVConto(CDaoDatabase* pDB, const QString& strIDFattura,
                                const QString& strIDPagamentoEscluso = QStringLiteral("0"));
// The figures of a site's invoices, summed.
ContoFattura DBGetCantiereContoFatture(CDaoDatabase* pDB, const QString& strIDCantiere);
// The day the invoice was settled: the latest date of its payments and credit notes (null
// when it has none).
COleDateTime DBGetFatturaVDataSaldo(CDaoDatabase* pDB, const QString& strIDFattura);
// Writes the invoice's paid date: the settling day once nothing is owed, else NULL. Run inside
// the transaction that stored or deleted a payment or a credit note. 0 done, -1 after the
// warning box.
int DBAggiornaFatturaVPagata(CDaoDatabase* pDB, const QString& strIDFattura);
// Deletes a payment and refreshes the paid date of its invoice, in one transaction: 0 done, -1
// after the warning box with nothing changed.
int DBEliminaPagamento(CDaoDatabase* pDB, const QString& strIDPagamento);
// Deletes a credit note and its lines and refreshes the paid date of its invoice, in one
// transaction: 0 done, -1 after the warning box with nothing changed.
int DBEliminaNotaAccredito(CDaoDatabase* pDB, const QString& strIDNota);
// The totals of the invoice's credit notes, the note `strIDNotaEsclusa` left out.
double DBGetFatturaVAccreditato(CDaoDatabase* pDB, const QString& strIDFattura, const QString& strIDNotaEsclusa);
// Whether the invoice bills by its two lump lines (the split is on).
bool DBGetFatturaVSuddivisa(CDaoDatabase* pDB, const QString& strIDFattura);
