/*
 * Reads a printed PDF back through the pdftotext and pdfinfo command-line tools and looks for
 * faults in its text. Parole turns the tool's output into words with a page and a box, and the
 * searches for missing, cut or overlapping words work on that list alone, so one reading can serve
 * several of them. Difetti does the reading and the two main checks in one call. A tool that fails
 * to run shows up as empty text, an empty list or a page count of -1, so Disponibile is worth
 * asking first.
 */
#include "PdfLetto.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace pdfletto {

namespace {

// Waits up to 60 seconds. A program that does not start or finish in time gives an empty string,
// which callers can't tell from a program that printed nothing.
QString Esegui(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(60000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString SenzaEntita(QString s)
{
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // The ampersand goes last: a printed "&lt;" arrives as "&amp;lt;", and undoing "&amp;" first
    // would let it be turned again, into "<".
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

// A word the print broke over the lines of its column: pieces on one page, each on the line
// under the one before and across it, that together make the word up.
bool InPezzi(const QList<Parola>& parole, const QString& parola)
{
    // Each word that is a proper beginning of the one sought is tried as its first piece. For
    // "cantiere8", "canti" sets fatto to 5 and "ere8" below it brings it to 9, the full length.
    // Empty pieces are passed over because they would never move fatto forward.
    for (const Parola& primo : parole) {
        if (primo.testo.isEmpty() || primo.testo.size() >= parola.size() || !parola.startsWith(primo.testo)) continue;
        const Parola* ultimo = &primo;
        qsizetype fatto = primo.testo.size();
        while (fatto < parola.size()) {
            const Parola* seguito = nullptr;
            const double altezza = ultimo->y1 - ultimo->y0;
            for (const Parola& p : parole) {
                if (p.pagina != ultimo->pagina || p.testo.isEmpty() || !parola.mid(fatto).startsWith(p.testo)) continue;
                // For a piece from y 100 to 110 the next one must start between 105 and 120: lower
                // than the same line, but no further than about one line down.
                const bool sotto = p.y0 > ultimo->y0 + altezza / 2 && p.y0 < ultimo->y1 + altezza;
                const bool incolonnato = p.x0 < ultimo->x1 && p.x1 > ultimo->x0;
                if (sotto && incolonnato) seguito = &p;
            }
            if (!seguito) break;
            fatto += seguito->testo.size();
            ultimo = seguito;
        }
        if (fatto == parola.size()) return true;
    }
    return false;
}

} // namespace

bool Disponibile()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

QString Testo(const QString& pdf, bool bLayout)
{
    QStringList argomenti;
    if (bLayout) argomenti << QStringLiteral("-layout");
    // The closing "-" sends the text to standard output, where Esegui reads it, instead of to a
    // file.
    return Esegui(QStringLiteral("pdftotext"), argomenti << pdf << QStringLiteral("-"));
}

QList<Parola> Parole(const QString& pdf, double* pAltezza)
{
    const QString html = Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression rePagina(QStringLiteral("<page [^>]*height=\"([\\d.]+)\"[^>]*>"));
    static const QRegularExpression reParola(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Parola> out;
    int pagina = 0;
    for (auto it = rePagina.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        ++pagina;
        // With several pages the height of the last one stays; with no page found the caller's
        // value is left as it was.
        if (pAltezza) *pAltezza = m.captured(1).toDouble();
        const qsizetype fine = html.indexOf(QStringLiteral("</page>"), m.capturedEnd());
        // A page without its closing tag is read to the end of the output, as a length of -1 means
        // the rest of the string.
        const QString corpo = html.mid(m.capturedEnd(), fine < 0 ? -1 : fine - m.capturedEnd());
        for (auto w = reParola.globalMatch(corpo); w.hasNext();) {
            const auto mw = w.next();
            out << Parola{pagina, SenzaEntita(mw.captured(5)), mw.captured(1).toDouble(), mw.captured(2).toDouble(),
                          mw.captured(3).toDouble(), mw.captured(4).toDouble()};
        }
    }
    return out;
}

int Pagine(const QString& pdf)
{
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = re.match(Esegui(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Counts repeats: each printed word answers for one word of the phrase, so "10 10" against a
// single printed "10" leaves the second to InPezzi and then to the missing ones. Pieces found by
// InPezzi are not used up.
QStringList ParoleMancanti(const QList<Parola>& parole, const QString& frase)
{
    QHash<QString, int> presenti;
    for (const Parola& p : parole)
        ++presenti[p.testo];
    QStringList mancanti;
    static const QRegularExpression reSpazi(QStringLiteral("\\s+"));
    for (const QString& w : frase.split(reSpazi, Qt::SkipEmptyParts)) {
        int& n = presenti[w];
        if (n > 0)
            --n;
        else if (!InPezzi(parole, w))
            mancanti << w;
    }
    return mancanti;
}

QStringList Sovrapposte(const QList<Parola>& parole)
{
    // Half a point: the boxes of two lines set one under the other may touch, never cross.
    constexpr double kTolleranza = 0.5;
    const auto descrivi = [](const Parola& p) {
        return QStringLiteral("'%1' [%2,%3-%4,%5]")
            .arg(p.testo)
            .arg(p.x0, 0, 'f', 1)
            .arg(p.y0, 0, 'f', 1)
            .arg(p.x1, 0, 'f', 1)
            .arg(p.y1, 0, 'f', 1);
    };
    // Page by page, top down: a word is compared only with those that start above its bottom,
    // so that a print of a hundred pages is read in a moment.
    QList<const Parola*> ordinate;
    ordinate.reserve(parole.size());
    for (const Parola& p : parole)
        ordinate << &p;
    std::stable_sort(ordinate.begin(), ordinate.end(), [](const Parola* a, const Parola* b) {
        return a->pagina != b->pagina ? a->pagina < b->pagina : a->y0 < b->y0;
    });
    QStringList out;
    for (qsizetype i = 0; i < ordinate.size(); ++i)
        for (qsizetype j = i + 1; j < ordinate.size(); ++j) {
            const Parola& a = *ordinate[i];
            const Parola& b = *ordinate[j];
            // The order makes this break sound: later words on the page start no higher than b, so
            // once b starts at or below a's bottom less the tolerance, none of them can cross a.
            // Without the sort, overlaps would be missed.
            if (a.pagina != b.pagina || b.y0 >= a.y1 - kTolleranza) break;
            // The width and height shared by the two boxes; either is negative when they lie
            // apart, so both must pass the tolerance.
            const double dx = qMin(a.x1, b.x1) - qMax(a.x0, b.x0);
            const double dy = qMin(a.y1, b.y1) - qMax(a.y0, b.y0);
            if (dx > kTolleranza && dy > kTolleranza)
                out << QStringLiteral("p%1 %2 x %3").arg(a.pagina).arg(descrivi(a), descrivi(b));
        }
    return out;
}

// Page 0 means any page. The result points into the caller's list, which must outlive it
// unchanged; null when the word is not there.
const Parola* Trova(const QList<Parola>& parole, const QString& testo, int pagina)
{
    for (const Parola& p : parole)
        if (p.testo == testo && (pagina == 0 || p.pagina == pagina)) return &p;
    return nullptr;
}

QStringList IniziMancanti(const QList<Parola>& parole, const QStringList& radici)
{
    // A place of one line may cut the second word: "telefono0 telefono1…", "cantiere0 cantie…".
    const auto tagliata = [&](const QString& parola) {
        // At least three characters must stand before the ellipsis, so "cantie…" answers for
        // "cantiere1" but "ca…" does not.
        return std::any_of(parole.begin(), parole.end(), [&](const Parola& p) {
            return p.testo.size() > 3 && p.testo.endsWith(QChar(0x2026)) &&
                   parola.startsWith(p.testo.chopped(1));
        });
    };
    QStringList mancanti;
    for (const QString& r : radici) {
        // The first word must be there whole or in pieces; only the second may be cut.
        mancanti << ParoleMancanti(parole, r + QStringLiteral("0"));
        const QString seconda = r + QStringLiteral("1");
        if (!ParoleMancanti(parole, seconda).isEmpty() && !tagliata(seconda)) mancanti << seconda;
    }
    return mancanti;
}

QStringList SenzaPuntini(const QList<Parola>& parole, const QStringList& radici)
{
    // The cut may fall inside the last word ("cantier…" of "cantiere8"): a word that ends with "…"
    // belongs to the root it holds, or whose start it is, three letters or more of it.
    QStringList tagliate;
    for (const Parola& p : parole)
        if (p.testo.endsWith(QChar(0x2026))) tagliate << p.testo.chopped(1);
    QStringList senza;
    for (const QString& r : radici) {
        const bool tagliato = std::any_of(tagliate.begin(), tagliate.end(), [&](const QString& t) {
            // Walks back over the closing letters, so "12-cantier" gives "cantier", a beginning of
            // "cantiere". A text ending in a digit gives an empty tail, which the minimum length
            // refuses; otherwise it would count as the start of every root.
            qsizetype i = t.size();
            while (i > 0 && t.at(i - 1).isLetter())
                --i;
            const QString coda = t.mid(i);
            return t.contains(r) || (coda.size() >= qMin<qsizetype>(3, r.size()) && r.startsWith(coda));
        });
        if (!tagliato) senza << r;
    }
    return senza;
}

QStringList Difetti(const QString& pdf, const QStringList& testi)
{
    const QList<Parola> parole = Parole(pdf);
    QStringList out;
    // An unread file is a fault of its own: with no texts to look for, an empty list would
    // otherwise pass as a good print.
    if (parole.isEmpty()) return {QStringLiteral("nessuna parola letta da ") + pdf};
    for (const QString& t : testi) {
        // Each text is checked against the full list afresh, so one printed word can serve two
        // texts.
        const QStringList mancanti = ParoleMancanti(parole, t);
        if (!mancanti.isEmpty()) out << QStringLiteral("mancano di \"%1\": %2").arg(t, mancanti.join(QLatin1Char(' ')));
    }
    return out + Sovrapposte(parole);
}

std::string InBreve(const QStringList& testi)
{
    const QString tutti = testi.join(QStringLiteral(" | "));
    // Keeps a failure message readable when a long print yields many faults.
    return (tutti.size() > 2000 ? tutti.left(2000) + QStringLiteral(" ...") : tutti).toStdString();
}

} // namespace pdfletto
