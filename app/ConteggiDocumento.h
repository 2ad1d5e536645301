// The money and date rules of a document's foot, written once and called by every editor and
// print: the taxable amount of each VAT rate once the extra discount and the expenses are
// folded in, the total those rows give, the extra discount that brings the total down to the
// whole euro, the due date of a payment type, and the reading of a stored extra rate.
#pragma once

#include <QDate>
#include <QString>

#include <vector>

struct ImponibileIva
{
    double dAliquota = 0;
    double dImponibile = 0; // at the cent
};

// The document's VAT rows: one per rate of the lines (aliquote[k] with the lines' taxable sum
// imponibili[k], in that order), each at the cent, with dD (expenses less extra discount) folded
// in at the rate dV. A net amount to add goes into the row of rate dV, or a row of its own when
// no line has that rate. A net discount stays on the row of rate dV as far as that row's taxable
// amount goes; what is left is spread over the other rows in proportion to their taxable
// amounts, so that no row goes below zero. Only a discount larger than all the lines (which the
// editors refuse) is left on the row of rate dV, or on a row of its own.
std::vector<ImponibileIva> ImponibiliIva(const std::vector<double>& aliquote, const std::vector<double>& imponibili,
                                         double dD, double dV);
// The same rows with dD spread over all of them in proportion to their taxable amounts, whatever
// their order (a document without an extra rate of its own); with no row to share it, or a
// discount beyond the lines, it goes as at the first rate.
std::vector<ImponibileIva> ImponibiliIvaRipartiti(const std::vector<double>& aliquote,
                                                  const std::vector<double>& imponibili, double dD);

// The VAT of one row at the cent.
double IvaDellaRiga(const ImponibileIva& r);

// The total the foot shows for these lines with dD folded in at dV: the taxable amount (lines
// plus dD) at the cent plus each row's VAT at the cent. bIvaSuD false: dD changes the taxable
// amount but its rows are reckoned without it (a document whose lines carry no VAT).
double TotaleDocumento(const std::vector<double>& aliquote, const std::vector<double>& imponibili, double dD,
                       double dV, bool bIvaSuD = true);

// The extra discount, at the cent, that brings the total of these lines (with expenses dE and
// the present extra discount dS at rate dV) down to the whole euro below it. A total without
// cents keeps dS. Where the VAT's cent rounding skips the whole euro itself (a cent less of
// taxable amount takes the total from x,01 to (x-1),99), the total lands on the nearest amount
// below it, and that discount is kept by a later call as already rounded.
double ScontoArrotondato(const std::vector<double>& aliquote, const std::vector<double>& imponibili, double dS,
                         double dE, double dV);

// ---- A document's totals ----

// How a kind of document folds its extra discount and its expenses into its totals.
struct RegolaTotali
{
    enum Aliquota
    {
        Ulteriore, // at the rate of the document's extra-rate box; an empty box takes the lines' first rate
        Ripartita, // spread over the lines' rates in proportion to their taxable amounts
    };
    Aliquota nAliquota = Ulteriore;
    bool bSpese = true;            // the document has expenses (the estimate and the commission invoice have none)
    bool bSpeseInMeno = false;     // the expenses lower the amount as the discount does (the credit note gives back less)
    bool bZeroComeVuota = false;   // a box holding 0 takes the first rate as an empty one does
    bool bIvaSoloConRighe = false; // discount and expenses carry VAT only while the lines do
    bool bPrimaNonNulla = false;   // an empty box takes the lines' first rate other than 0
};

// The rule of each kind of document.
extern const RegolaTotali kTotaliPreventivo;          // estimate
extern const RegolaTotali kTotaliFatturaVendita;      // sales invoice
extern const RegolaTotali kTotaliFatturaProvvigioni;  // commission invoice
extern const RegolaTotali kTotaliDdtVendita;          // sales delivery note
extern const RegolaTotali kTotaliNotaAccredito;       // credit note
extern const RegolaTotali kTotaliDdtAcquisto;         // purchase delivery note
extern const RegolaTotali kTotaliFatturaAcqServizi;   // service purchase invoice
extern const RegolaTotali kTotaliFatturaAcquisto;     // purchase invoice (its notes' rates)

// What a document's totals are made of.
struct ImportiDocumento
{
    std::vector<double> aliquote;   // the rates of the lines, in the order met
    std::vector<double> imponibili; // each rate's taxable sum of the lines
    double dSconto = 0;             // the extra discount
    double dSpese = 0;              // the expenses
    QString strAliquota;            // the extra-rate box as it reads (RegolaTotali::Ulteriore)
};

// A document's totals: what the foot and the print show.
struct TotaliDocumento
{
    double dImponibile = 0; // the lines with discount and expenses, at the cent
    double dIva = 0;        // the sum of the VAT rows' taxes
    double dTotale = 0;
    std::vector<ImponibileIva> righe; // the VAT rows (IvaDellaRiga gives each one's tax)
    double dAliquota = 0;             // the rate the discount and expenses went at (not Ripartita)
    bool bAliquotaProposta = false;   // the extra-rate box was empty and is to show dAliquota
};

// The totals of document `d` by its kind's rule.
TotaliDocumento CalcolaTotali(const ImportiDocumento& d, const RegolaTotali& regola);

// The rate an extra discount or expenses of document `d` go at by its kind's rule, whether it
// has them yet or not: the extra-rate box's, or the lines' first rate where the box is taken as
// empty (0 for a rule that spreads them over the rates).
double AliquotaUlteriore(const ImportiDocumento& d, const RegolaTotali& regola);

// A purchase invoice as its supplier's invoice has it: the taxable amounts of its notes' VAT rows
// (righeNote, every row of every note in any order) summed per rate, its own extra discount
// dSconto spread over those rates by kTotaliFatturaAcquisto, and each rate's VAT at the cent
// once, not the sum of the notes' VAT (10 % on 1.178,22 + 1.148,34 is 232,66, where the notes
// give 117,82 + 114,83).
TotaliDocumento TotaliFatturaAcquisto(const std::vector<ImponibileIva>& righeNote, double dSconto);

// A running sum of amounts each shown at the cent: the sum so far plus dImporto at the cent, so
// that it equals the sum of the amounts as they are shown.
double SommaAlCentesimo(double dSomma, double dImporto);

// The days of the payment type named strPagamento: the whole number written before "gg", blanks
// between them allowed ("Rimessa 5gg" 5, "30 gg" 30, "RB 120GG" 120). Of "30/60gg" the number
// before "gg" is 60, the last instalment's. A name without a number before "gg" has 0 days.
int GiorniPagamento(const QString& strPagamento);

// The due date of an invoice of date `data` paid by the type named strPagamento: its days
// (GiorniPagamento) after the invoice date; with "f.m." (end of month) the due date is the last
// day of the month those days reach. A name without "gg" gives the invoice date.
QDate DataScadenza(const QDate& data, const QString& strPagamento);

// The text the extra-rate box shows for a stored document: the stored rate, or nothing when it
// is 0 on a document with neither extra discount nor expenses, where it only records that the
// box was left empty (the rate is then taken from the lines when a discount or expenses come).
QString AliquotaUlterioreCaricata(const QString& strIvaSup, const QString& strScontoU, const QString& strSpese);
