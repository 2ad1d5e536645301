/*
 * Reads the text typed into a number box and builds the Italian refusal for text or values the box
 * may not keep. TypedNumberToDb decides what counts as a number; the readers here turn its '.'
 * form into text to keep, a double or whole-number digits. The range checks take a double and
 * answer with a message, an empty one meaning no objection. RifiutoCasella joins the two halves:
 * it picks the reader for the kind of box, then the bounds. Nothing is kept between calls.
 */
#include "NumeroCasella.h"

#include "NumberText.h"
#include "Quantita.h"
#include "platform/shell/Citazione.h"

#include <algorithm>

namespace {

// At the cent, so that a discount typed as the lines' shown amount is equal to it.
double Cent(double x)
{
    return RoundDouble(x, 2);
}

QString Limite(double x)
{
    return TestoCitato(FormatNumber(FormatPlain(x, 2), -2));
}

} // namespace

// The value is settled by TypedNumberToDb; the typed text survives only if StrToDouble gives that
// same value for it. " 12,5 " fails on its blanks, so its database form "12.5" is kept as "12,5".
bool LeggiNumeroCasella(const QString& testo, QString* pTesto)
{
    if (testo.trimmed().isEmpty()) {
        if (pTesto) *pTesto = QString();
        return true;
    }
    QString db;
    if (!TypedNumberToDb(testo, &db)) return false;
    // A null pTesto asks only whether the text is a number, as RifiutoCasella does.
    if (!pTesto) return true;
    // Kept as typed where the old readers agree (no change for the program's own figures).
    if (IsNumber(testo) && !testo.contains(QLatin1Char(' ')) && StrToDouble(testo) == StrToDouble(db))
        *pTesto = testo;
    else
        *pTesto = db.replace(QLatin1Char('.'), QLatin1Char(','));
    return true;
}

bool ValoreNumeroCasella(const QString& testo, double* pValore)
{
    QString db;
    // A blank text takes the value 0 through the same conversion; a refused one leaves pValore
    // untouched.
    if (testo.trimmed().isEmpty()) db = QStringLiteral("0");
    else if (!TypedNumberToDb(testo, &db)) return false;
    if (pValore) *pValore = ValoreCifraDigitata(db);
    return true;
}

double ValoreCifraDigitata(const QString& db)
{
    const double v = StrToDouble(db);
    // From here the 0 is either a true zero or a figure too large to convert; the digits of the
    // whole part tell which.
    if (v != 0) return v;
    const qsizetype punto = db.indexOf(QLatin1Char('.'));
    for (QChar c : punto < 0 ? db : db.left(punto))
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return db.startsWith(QLatin1Char('-')) ? -1e300 : 1e300;
    // Only zeros stand before the point, so the figure is zero or a fraction too small for a
    // double, and 0 is right for both.
    return 0;
}

QString MessaggioNonNumero(const QString& testo, const QString& nomeCasella)
{
    // Both markers are filled by one arg call, so a "%2" typed by the user is shown and not
    // replaced in turn.
    return QStringLiteral("ATTENZIONE! \n\"%1\" in \"%2\" non è un numero: scriverlo come 1.234,56.")
        .arg(TestoCitato(testo.trimmed()), nomeCasella);
}

bool LeggiInteroCasella(const QString& testo, QString* pIntero)
{
    if (testo.trimmed().isEmpty()) {
        if (pIntero) pIntero->clear();
        return true;
    }
    QString db;
    if (!TypedNumberToDb(testo, &db)) return false;
    // Digits only, a fraction of zeros allowed ("3,0" is 3).
    const qsizetype punto = db.indexOf(QLatin1Char('.'));
    // "3,0" arrives as "3.0" and splits into "3" and "0"; "2,5" leaves a fraction "5" and is
    // refused below.
    QString intera = punto < 0 ? db : db.left(punto);
    const QString frazione = punto < 0 ? QString() : db.mid(punto + 1);
    for (QChar c : frazione)
        if (c != QLatin1Char('0')) return false;
    // Twelve digits at most keep toLongLong from overflowing, so the bound below compares the true
    // value. IsDigits also turns away a minus sign.
    if (intera.isEmpty() || intera.size() > 12 || !IsDigits(intera)) return false;
    const long long n = intera.toLongLong();
    if (n > kInteroMassimo) return false;
    // Written back from the value, so any leading zeros drop out.
    if (pIntero) *pIntero = QString::number(n);
    return true;
}

QString MessaggioNonIntero(const QString& testo, const QString& nomeCasella)
{
    return QStringLiteral("ATTENZIONE! \n\"%1\" in \"%2\" non è accettato: scrivere un numero intero da 0 a %3.")
        .arg(TestoCitato(testo.trimmed()), nomeCasella, FormatNumber(QString::number(kInteroMassimo), 0));
}

QString ControllaImporto(const QString& nomeCasella, double dValore)
{
    // Both bounds are tested at the cent: -0.004 counts as 0 and passes, -0.005 becomes -0.01 and
    // is refused.
    const double v = Cent(dValore);
    if (v < 0)
        return QStringLiteral("ATTENZIONE! \n%1 in \"%2\" è negativo: l'importo va da 0 a %3.")
            .arg(Limite(v), nomeCasella, FormatMoney(kImportoMassimo));
    if (v > kImportoMassimo)
        return QStringLiteral("ATTENZIONE! \nL'importo in \"%1\" supera il massimo di %2.")
            .arg(nomeCasella, FormatMoney(kImportoMassimo));
    return QString();
}

QString ControllaAliquota(const QString& nomeCasella, double dValore)
{
    // Compared without rounding, unlike the amounts: 100.004 is refused. Phrased as the accepted
    // range, so a NaN fails it too.
    if (dValore >= 0 && dValore <= 100) return QString();
    return QStringLiteral("ATTENZIONE! \n%1 in \"%2\" è fuori dai limiti: da 0 a 100.").arg(Limite(dValore), nomeCasella);
}

QString ControllaSconto(const QString& nomeCasella, double dSconto, double dRighe)
{
    // Both sides at the cent: lines worth 100.004 show as 100,00, and a discount typed as 100
    // equals them.
    const double s = Cent(dSconto), r = Cent(dRighe);
    if (s < 0)
        return QStringLiteral("ATTENZIONE! \n%1 in \"%2\" è troppo piccolo: il minimo è 0.").arg(Limite(s), nomeCasella);
    // Lines that total below zero count as 0, so the only discount they accept is 0.
    if (s > std::max(r, 0.0))
        return QStringLiteral("ATTENZIONE! \n%1 in \"%2\" supera l'importo delle righe (%3).")
            .arg(Limite(s), nomeCasella, FormatMoney(std::max(r, 0.0)));
    return QString();
}

QString RifiutoCasella(TipoNumero tipo, const QString& testo, const QString& nomeCasella)
{
    if (testo.trimmed().isEmpty()) return QString();
    // A whole-number box shows a whole number as its example, whatever was typed ("1e5", "2,5").
    if (tipo == TipoNumero::Intero)
        return LeggiInteroCasella(testo, nullptr) ? QString() : MessaggioNonIntero(testo, nomeCasella);
    // Quantities leave here because their rule has its own bounds and a limit on decimals.
    if (tipo == TipoNumero::Quantita) return RifiutoQuantita(testo, nomeCasella);
    if (!LeggiNumeroCasella(testo, nullptr)) return MessaggioNonNumero(testo, nomeCasella);
    double v = 0;
    // The result needs no check: LeggiNumeroCasella has just accepted this text through the same
    // TypedNumberToDb.
    ValoreNumeroCasella(testo, &v);
    // Intero and Quantita have already returned, so the default serves Numero, which takes any
    // readable number.
    switch (tipo) {
    case TipoNumero::Importo:
        return ControllaImporto(nomeCasella, v);
    case TipoNumero::Percentuale:
        return ControllaAliquota(nomeCasella, v);
    case TipoNumero::Ricarico:
        // Down to -100: a list price below the cost is the firm's choice, below zero it is none.
        return v < -100 ? QStringLiteral("ATTENZIONE! \n%1 in \"%2\" è troppo piccolo: il minimo è -100.").arg(Limite(v), nomeCasella)
                        : QString();
    case TipoNumero::Prezzo:
        return v < 0 ? QStringLiteral("ATTENZIONE! \n%1 in \"%2\" è troppo piccolo: il minimo è 0.").arg(Limite(v), nomeCasella)
                     : QString();
    default:
        return QString();
    }
}
