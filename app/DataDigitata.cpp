/*
 * Turns typed text into a date by trying the whole forms first, then a day or day and month
 * completed from the reference date, and checks calendar and year range last. Results come out in
 * stages: the padded text as soon as the parts are split, the date itself only when every check
 * has passed.
 */
#include "DataDigitata.h"

#include <QRegularExpression>

namespace {

struct Parti
{
    QString g, m, a;
};

bool Dividi(const QString& testo, Parti* p)
{
    static const QRegularExpression conSeparatori(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    // Without separators day and month need two digits each, so "050325" splits into 05, 03 and
    // 25.
    static const QRegularExpression soloCifre(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    QRegularExpressionMatch m = conSeparatori.match(testo);
    if (!m.hasMatch()) m = soloCifre.match(testo);
    if (!m.hasMatch()) return false;
    *p = {m.captured(1), m.captured(2), m.captured(3)};
    return true;
}

// The day alone ("31") or day and month ("31/1", "31.01"): what the box shows completes it.
bool DividiParziale(const QString& testo, const QDate& riferimento, Parti* p)
{
    static const QRegularExpression parziale(QStringLiteral("^(\\d{1,2})(?:[/.-](\\d{1,2}))?$"));
    if (!riferimento.isValid()) return false;
    const QRegularExpressionMatch m = parziale.match(testo);
    if (!m.hasMatch()) return false;
    // With 15/02/2025 as reference, "31" becomes 31/02/2025 and ends as Inesistente; the day is
    // not moved to fit the month.
    const QString mese = m.captured(2).isEmpty() ? QString::number(riferimento.month()) : m.captured(2);
    *p = {m.captured(1), mese, QString::number(riferimento.year())};
    return true;
}

} // namespace

EsitoDataDigitata LeggiDataDigitata(const QString& testo, QDate* pData, QString* pMostrata, const QDate& riferimento)
{
    const QString t = testo.trimmed();
    if (t.isEmpty()) return EsitoDataDigitata::Vuota;
    Parti p;
    if (!Dividi(t, &p) && !DividiParziale(t, riferimento, &p)) return EsitoDataDigitata::Illeggibile;
    const int anno = p.a.size() == 2 ? 2000 + p.a.toInt() : p.a.toInt();
    if (pMostrata)
        *pMostrata = QStringLiteral("%1/%2/%3")
                         .arg(p.g.toInt(), 2, 10, QLatin1Char('0'))
                         .arg(p.m.toInt(), 2, 10, QLatin1Char('0'))
                         .arg(anno, 4, 10, QLatin1Char('0'));
    const QDate d(anno, p.m.toInt(), p.g.toInt());
    if (!d.isValid() || anno < 1) return EsitoDataDigitata::Inesistente;
    if (anno < kPrimoAnnoData || anno > kUltimoAnnoData) return EsitoDataDigitata::FuoriAnni;
    if (pData) *pData = d;
    return EsitoDataDigitata::Valida;
}

bool DataDigitataCompleta(const QString& testo)
{
    // "05/03/20" can still grow into "05/03/2025", so a two-digit year does not count as whole.
    // The calendar is not checked here.
    Parti p;
    return Dividi(testo.trimmed(), &p) && p.a.size() == 4;
}
