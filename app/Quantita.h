// A quantity typed into a grid's quantity cell (a document's line, a purchase note's, a credit
// note's, a site's initial stock): read as every typed number is read (TypedNumberToDb) and kept,
// computed, stored and printed to the last decimal typed. A figure the cell cannot keep whole is
// refused with the cell's message, never rounded.
#pragma once

#include <QString>

// Three decimals: an invoice takes a progress row's quantity times its percentage done with
// three, and the office measures to the litre, the kilogram and the metre in the thousand.
constexpr int kDecimaliQuantita = 3;
// The largest quantity a line takes: its amount at the largest price stays below 10^13, exact at
// the cent.
constexpr double kQuantitaMassima = 999999;

// The refusal of `testo` typed into the quantity cell named `nomeCella` (its column's heading):
// no number, outside -kQuantitaMassima..kQuantitaMassima, or more than kDecimaliQuantita decimals
// that are not 0. Empty when the cell takes it, an empty text too (the window says what that means).
QString RifiutoQuantita(const QString& testo, const QString& nomeCella);

// A quantity in a message: every decimal it has (four at most, as a sum of quantities is kept),
// the thousands grouped ("12.345,67", "3"); never cut to six digits.
QString QuantitaScritta(double q);
