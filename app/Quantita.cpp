/*
 * Checks a typed quantity in order, number, range, then decimals, so the first rule broken gives
 * the message, and writes quantities back for display.
 */
#include "Quantita.h"

#include "NumberText.h"
#include "NumeroCasella.h"
#include "platform/shell/Citazione.h"

namespace {

// The limit 999999 becomes "999999.00" and shows as "999.999".
QString Limite(double x)
{
    return FormatNumber(FormatPlain(x, 2), -2);
}

} // namespace

QString RifiutoQuantita(const QString& testo, const QString& nomeCella)
{
    if (testo.trimmed().isEmpty()) return QString();
    QString db;
    if (!TypedNumberToDb(testo, &db)) return MessaggioNonNumero(testo, nomeCella);
    // A figure too long for a double comes back as ±1e300, so the range check refuses it.
    const double v = ValoreCifraDigitata(db);
    if (v < -kQuantitaMassima || v > kQuantitaMassima)
        return QStringLiteral("ATTENZIONE! \n%1 in \"%2\" è fuori dai limiti: da %3 a %4.")
            .arg(TestoCitato(testo.trimmed()), nomeCella, Limite(-kQuantitaMassima), Limite(kQuantitaMassima));
    // "2,500" is 2,5: only the decimals that are not 0 count.
    if (CountSignificantDecimals(db) > kDecimaliQuantita)
        return QStringLiteral("ATTENZIONE! \n%1 in \"%2\" ha più di %3 decimali: una quantità si scrive con %3 "
                              "decimali al massimo (come 1.234,567).")
            .arg(TestoCitato(testo.trimmed()), nomeCella)
            .arg(kDecimaliQuantita);
    return QString();
}

QString QuantitaScritta(double q)
{
    // 2.5 becomes "2.5000", then "2,5".
    return FormatNumber(FormatPlain(q, 4), -2);
}
