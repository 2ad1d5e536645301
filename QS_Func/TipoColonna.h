// What the cells of a list's column hold, declared where the column is made
// (QS_ListCtrl::SetColumnTipo).
#pragma once

enum class TipoColonna
{
    // Anything; a column with a number format holds figures all the same.
    Testo,
    // Figures in a column without a number format (the stock a document shows beside a line):
    // the column widens to show its widest figure whole, as every figure column does.
    Cifra,
    // A quantity the clerk types: a figure column whose typed figure is read, bounded and refused
    // by the quantity rule (app/Quantita.h), kept to its last decimal.
    Quantita,
};
