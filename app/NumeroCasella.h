// Numbers typed into the boxes of the windows (outside the grids): read by TypedNumberToDb, the
// one reading of a typed number, and handed to the rest of the program in a form that every
// other reader of number text (NumberStrToDb, StrToDouble, PrepareStrToDb) takes at the same
// value. Also the refusals of a document's header values, as plain rules.
#pragma once

#include <QString>

// The typed text as the box's member keeps it: the text itself when the other readers already
// read it as typed ("1.234,56", "12,5", "7"), else the database form with ',' for the point
// ("1.000" gives "1000", "12.50" gives "12,50"). An empty text stays empty. False, with pTesto
// untouched, when the text is not a number as people type one ("1e5", "12,3,4", "1.00.0", "tre").
bool LeggiNumeroCasella(const QString& testo, QString* pTesto);

// The value of a typed number; false when it is not one (an empty text reads as 0).
bool ValoreNumeroCasella(const QString& testo, double* pValore);

// The value of a number in the form TypedNumberToDb gives: a figure of hundreds of digits, past
// what a double holds, reads as ±1e300, beyond every bound, never as the 0 of an overflow.
double ValoreCifraDigitata(const QString& db);

// The refusal of a typed text that is not a number, naming the box (its label, without ':').
QString MessaggioNonNumero(const QString& testo, const QString& nomeCasella);

// A box holding a count or a number (parcels, a declaration's number): a whole number from 0 to
// kInteroMassimo, read as every other box reads it ("1.500" is 1500). pIntero gets its digits;
// false for anything else ("1e5", "-5", "2,5", 20 digits; an empty text is true and empty).
constexpr long long kInteroMassimo = 999999999;
bool LeggiInteroCasella(const QString& testo, QString* pIntero);
// The refusal of a typed text that is no such whole number, naming the box.
QString MessaggioNonIntero(const QString& testo, const QString& nomeCasella);

// Header values of a document. Each gives the refusal text naming the box, or an empty text
// when the value may be stored.
// An amount (extra discount, expenses, an opening balance): from 0 to kImportoMassimo. A stored
// figure is a double, which tells every cent apart only below 2^46 (about 7·10^13): an
// amount under a billion leaves room for the sums of tens of thousands of them (a client's
// balance, an archive's foot, a document's VAT) to keep their cents too, and prints whole in
// every figure column.
constexpr double kImportoMassimo = 999999999.99;
QString ControllaImporto(const QString& nomeCasella, double dValore);
// A rate (extra VAT, withholding, Enasarco): from 0 to 100.
QString ControllaAliquota(const QString& nomeCasella, double dValore);
// An extra discount: from 0 up to the lines' amount (equal is allowed: the document totals 0).
QString ControllaSconto(const QString& nomeCasella, double dSconto, double dRighe);

// What a number box holds, declared when the box is made: a plain number (a quantity), an
// amount of money (0 to kImportoMassimo), a percentage (0 to 100: a VAT or withholding rate, a
// discount, the same bounds and the decimals as typed), a mark-up
// (-100 or more: the list price it gives may lie below the cost, never below 0), a whole number (0 to kInteroMassimo), a catalogue price or cost (0 or more: a
// line priced below zero would bill the client a credit), a quantity (the quantity rule of every
// grid's quantity cell, app/Quantita.h).
enum class TipoNumero
{
    Numero,
    Importo,
    Percentuale,
    Ricarico,
    Intero,
    Prezzo,
    Quantita
};

// The refusal of `testo` typed into a box of that kind, naming the box; empty when the box may
// keep it (an empty text too). Leaving the box, the save and a document's header checks all read it.
QString RifiutoCasella(TipoNumero tipo, const QString& testo, const QString& nomeCasella);
