// The barcode counter: one program-wide number in the single row of _BARCODEGEN. A new article,
// service or progress row draws the next barcode when its editor opens (a step of 1 to 7 over
// the last one given) and the counter is written back at once, saved or not.
#pragma once

#include <QString>

#include <functional>

class ContatoreBarcode
{
public:
    // The pseudo-random number of a draw, seeded with the current time in seconds.
    using Generatore = std::function<unsigned(unsigned nSeme)>;

    // Test seam: the generator every later draw uses; an empty one restores the default.
    static void ImpostaGeneratore(Generatore gen);

    // Draws the next barcode into `strBarcode` and writes the counter back. 0 done (also when
    // there is no counter row or it holds no number: `strBarcode` then keeps its value and the
    // counter is left alone); -1 after the warning box of a database error.
    static int Estrai(QString& strBarcode);
};

// The one rule of a barcode box (articles and services): a barcode is at most 48 letters, digits
// and the signs - . / without blanks, as a reader gives it. Empty, or what the record held when
// its editor opened, always passes, so that an older record stays editable. Anything else is
// refused with a message quoting the start of what was typed.
bool BarcodeAccettato(const QString& strBarcode, const QString& strAperto);
