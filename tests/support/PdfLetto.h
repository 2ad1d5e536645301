// A PDF read back as the office reads it: its text (pdftotext), its words with their boxes
// (pdftotext -bbox) and its page count (pdfinfo). Shared by every print test: a print is
// right when every word is there and no two words are drawn over each other.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <string>

namespace pdfletto {

// True when pdftotext and pdfinfo are installed (a test skips otherwise).
bool Disponibile();

// The text of the PDF; with bLayout as pdftotext -layout lays it out.
QString Testo(const QString& pdf, bool bLayout = true);

// A word as pdftotext -bbox gives it: page (from 1), text, box in points from the top left.
struct Parola
{
    int pagina = 0;
    QString testo;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// With pAltezza, the height of the pages in points.
QList<Parola> Parole(const QString& pdf, double* pAltezza = nullptr);

// The number of pages pdfinfo reports; -1 when it cannot read the file.
int Pagine(const QString& pdf);

// The words of `frase` (split at blanks and line feeds) that the PDF's words do not hold, each counted as
// often as the phrase has it: empty when every word was printed. A word wider than its column
// counts when its pieces stand one under the other in it.
QStringList ParoleMancanti(const QList<Parola>& parole, const QString& frase);

// Every two words of one page whose boxes cross by more than a hair, as readable lines
// ("p1 'P.I.' [252,100-262,108] x 'Figli' [...]"): empty when nothing was drawn over
// another text.
QStringList Sovrapposte(const QList<Parola>& parole);

// The first word equal to `testo` (on page `pagina`, or any page with 0), or nullptr.
const Parola* Trova(const QList<Parola>& parole, const QString& testo, int pagina = 0);

// For texts made with Lungo(radice): the first two words ("radice0 radice1", the second maybe cut
// with "…") of each root that the PDF lacks, empty when every text begins where it should; and the
// roots none of whose words ends with "…", empty when every text of a fixed place was cut as its
// place asks.
QStringList IniziMancanti(const QList<Parola>& parole, const QStringList& radici);
QStringList SenzaPuntini(const QList<Parola>& parole, const QStringList& radici);

// Long but ordinary texts of an Italian office, for the print tests.
namespace lunghi {
// A client's name of 66 characters.
inline const QString kCliente = QStringLiteral("Condominio \"Le Querce\" - Amministrazione D'Angelo & Società S.n.c.");
// The same as an SQL text literal's inside.
inline const QString kClienteSql = QString(kCliente).replace(QLatin1Char('\''), QStringLiteral("''"));
// A firm's name of 45 characters, and a fiscal line as long as firms write it.
inline const QString kDitta = QStringLiteral("Termoidraulica Bortolàn & Figli e Soci S.r.l.");
inline const QString kLineaFiscale = QStringLiteral("P.I. 03456789012 - C.F. 03456789012 - R.E.A. VI-334455");
// A goods destination of 120 characters.
inline const QString kDestinazione = QStringLiteral(
    "Cantiere Residenza Parco dei Tigli, ingresso carraio da Via delle Acacie 14/B, scala C, piano terzo, consegna al custode");
// A declared technical standard of 404 characters.
inline const QString kNorma = QStringLiteral(
    "UNI 7129-1:2015 impianti a gas per uso domestico e similare alimentati da rete di distribuzione, progettazione e "
    "installazione; UNI 7129-3:2015 sistemi di evacuazione dei prodotti della combustione; UNI 10683:2012 generatori "
    "di calore alimentati a legna o altri biocombustibili solidi; UNI EN 806-2:2008 impianti all'interno di edifici "
    "per il convogliamento di acque destinate al consumo umano; CEI 64-8.");
// A carrier as the transport box names it, 61 characters.
inline const QString kVettore = QStringLiteral("Vettore: Autotrasporti Dell'Orto & Figli S.n.c. – Cesena (FC)");
// An article code of 35 characters, without a blank.
inline const QString kCodice = QStringLiteral("EL-CAVO-FG16OR16-3G2,5-ROTOLO-100MT");
// A document's notes of three paragraphs, 435 characters.
inline const QString kNote = QStringLiteral(
    "Consegna concordata con il capocantiere geom. Ferraresi per le ore 7:30; scarico con gru del cliente, accesso "
    "dal cancello carraio di Via delle Acacie.\n"
    "Materiale da conservare al coperto: i sacchi di premiscelato temono l'umidità e vanno posati su bancale, mai a "
    "contatto con il terreno.\n"
    "Eventuali colli danneggiati vanno segnalati sul presente documento prima della firma, indicando il numero del "
    "collo e il tipo di danno riscontrato.");
} // namespace lunghi

// The words of each text the PDF lacks and every two words drawn over each other, in one
// message for a failed expectation; empty when the print is whole and clean.
QStringList Difetti(const QString& pdf, const QStringList& testi);

// The texts of such a list as one line for a failed expectation, a screenful at most: "" for none.
std::string InBreve(const QStringList& testi);

} // namespace pdfletto
