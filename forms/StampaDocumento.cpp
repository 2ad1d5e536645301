/*
 * Builds the pieces that printed documents share: table columns and records, tax rows, foot
 * height, headings, and the name, mail and fax recipient of the PDF. Data texts become cells
 * through Cella and Record, which keep '|' free as the cell separator, and the records then go to
 * a QS_Stampa. No state is kept here: columns, font and foot height live in the QS_Stampa passed
 * in. Columns therefore have to be set before the records that use them, and each function that
 * sets its own replaces the previous layout.
 */
#include "StampaDocumento.h"

#include "QS_Func/QS_Mail.h"
#include "QS_Func/QS_Stampa.h"
#include "app/ConteggiDocumento.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "platform/shell/ProgramFolder.h"

#include <algorithm>
#include <cmath>

namespace StampaDocumento {

namespace {

// Counts the bare name only; PercorsoPdf adds the folder and ".pdf" after the cut.
constexpr int kMaxNomePdf = 120;

double Cent(double x)
{
    return RoundDouble(x, 2);
}

// "%g" as the print formats write a rate: 22, 10, 4.5.
QString Aliquota(double d)
{
    return QString::asprintf("%g", d);
}

} // namespace

// Copies the lists into fixed arrays of 20, so widths past the twentieth are dropped. The widths
// decide the number of columns; a missing alignment becomes 2 and a missing kind Text, so {400,
// 400} with an empty list gives two Text columns aligned 2.
void Colonne(QS_Stampa& st, const QList<int>& larghezze, const QList<int>& allineamenti,
             const QList<QS_Stampa::ColumnKind>& tipi)
{
    int w[20] = {};
    int a[20] = {};
    QS_Stampa::ColumnKind k[20] = {};
    const int n = std::min<int>(int(larghezze.size()), 20);
    for (int i = 0; i < n; ++i) {
        w[i] = larghezze[i];
        a[i] = i < allineamenti.size() ? allineamenti[i] : 2;
        k[i] = i < tipi.size() ? tipi[i] : QS_Stampa::ColumnKind::Text;
    }
    st.SetTableColumns(n, w, a, k);
}

void ColonnePiede(QS_Stampa& st, const QList<int>& larghezze)
{
    Colonne(st, larghezze, {2, 4}, {QS_Stampa::ColumnKind::Text, QS_Stampa::ColumnKind::Figure});
    // The foot's reserve counts one line a row: a longer one would push the rows after it and the
    // page's footer off the page.
    st.SetTableRowLines(1);
}

// The columns are set first, then each amount is offered as a two-cell record with its space and
// euro sign, so the fit takes in the whole printed text and not just the digits. The label cell
// stays empty.
void AdattaPiede(QS_Stampa& st, const QStringList& cifre, const QList<int>& larghezze)
{
    ColonnePiede(st, larghezze);
    QList<QStringList> righe;
    for (const QString& c : cifre)
        righe << QStringList{QString(), QStringLiteral(" %1 €").arg(c)};
    st.FitTableFigures(st.m_nFontTNR12, righe);
}

// A '|' inside a text would open a new cell and shift the rest of the row, so it becomes the
// look-alike broken bar. Line breaks become spaces one by one: "\r\n" leaves two.
QString Cella(const QString& strTesto)
{
    QString s = strTesto;
    s.replace(QLatin1Char('|'), QChar(0x00A6));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

// Each cell is cleaned before the join, so n cells give exactly n - 1 separators and an empty cell
// keeps its place.
QString Record(const QStringList& celle)
{
    QStringList pulite;
    pulite.reserve(celle.size());
    for (const QString& c : celle)
        pulite << Cella(c);
    return pulite.join(QLatin1Char('|'));
}

// "20100", "Milano", "MI" give "20100 - Milano(MI)"; without the code "Milano(MI)", and with the
// code alone "20100", with no dangling dash.
QString CapCittaProv(const QString& strCap, const QString& strCitta, const QString& strProv)
{
    const QString cap = strCap.trimmed();
    const QString prov = strProv.trimmed();
    QString s = strCitta.trimmed();
    if (!prov.isEmpty()) s += QStringLiteral("(%1)").arg(prov);
    if (cap.isEmpty()) return s;
    return s.isEmpty() ? cap : cap + QStringLiteral(" - ") + s;
}

// Blank lines are left out so that a missing field leaves no gap; the others keep their own
// spaces.
QString Blocco(const QStringList& righe)
{
    QStringList piene;
    for (const QString& r : righe)
        if (!r.trimmed().isEmpty()) piene << r;
    return piene.join(QLatin1Char('\n'));
}

// Both arrays must hold at least nAliquote elements, since they are copied by pointer range.
QList<RigaIva> RigheIva(int nAliquote, const double* aliquote, const double* imponibili, double dD, double dV)
{
    return RigheIva(ImponibiliIva(std::vector<double>(aliquote, aliquote + nAliquote),
                                  std::vector<double>(imponibili, imponibili + nAliquote), dD, dV));
}

QList<RigaIva> RigheIva(const std::vector<ImponibileIva>& righe)
{
    QList<RigaIva> out;
    for (const ImponibileIva& i : righe) {
        RigaIva r;
        r.dAliquota = i.dAliquota;
        r.dImponibile = i.dImponibile;
        r.dImposta = IvaDellaRiga(i);
        out << r;
    }
    return out;
}

// Rounded once, after the sum, so that binary residue (0.1 + 0.2 = 0.30000000000000004) does not
// reach the total. No rows give 0.
double IvaDelleRighe(const QList<RigaIva>& righe)
{
    double d = 0;
    for (const RigaIva& r : righe)
        d += r.dImposta;
    return Cent(d);
}

QString RecordRiga(const RigaStampa& riga, bool bDescrizione, bool bSoloTotale)
{
    QString nome = riga.strNome;
    if (bDescrizione && !riga.strDescrizione.trimmed().isEmpty()) nome += QStringLiteral(" >> ") + riga.strDescrizione;
    const QStringList celle = {riga.strCodice, nome, riga.strUM, riga.strQta};
    // Three blank cells stand in for price, discount and amount: the record still has seven cells,
    // as ColonneRighe expects.
    if (bSoloTotale) return Record(celle) + QStringLiteral("| | | ");
    return Record(celle + QStringList{riga.strPrezzo, riga.strSconto, riga.strImporto});
}

// One kind for each cell of RecordRiga, in the same order; a cell added or moved there has to
// change here and in the alignment lists too.
QList<QS_Stampa::ColumnKind> ColonneRighe()
{
    using K = QS_Stampa::ColumnKind;
    return {K::Code, K::Text, K::Text, K::Figure, K::Figure, K::Figure, K::Figure};
}

// Builds the records with the same RecordRiga that StampaRighe prints from, so font and both flags
// must be the same in the two calls or the fit is made on other texts. Splitting at '|' gives back
// the exact cells because Cella has removed it from the data.
void AdattaColonneRighe(QS_Stampa& st, int nFont, const QList<RigaStampa>& righe, bool bDescrizione,
                        bool bSoloTotale, const QList<int>& larghezze)
{
    Colonne(st, larghezze, {2, 2, 2, 1, 4, 1, 4}, ColonneRighe());
    QList<QStringList> record;
    for (const RigaStampa& r : righe)
        record << RecordRiga(r, bDescrizione, bSoloTotale).split(QLatin1Char('|'));
    st.FitTableFigures(nFont, record);
}

void StampaRighe(QS_Stampa& st, int nFont, const QList<RigaStampa>& righe, bool bDescrizione, bool bSoloTotale)
{
    for (const RigaStampa& r : righe) {
        // Set again for each row, so a face changed between two rows does not carry over.
        st.SetFontFace(nFont, 0);
        st.AddTableRecord(nFont, RecordRiga(r, bDescrizione, bSoloTotale), 2, 0);
    }
}

// With one rate the rate and the total share a row; with none the row reads "Imposta 0%". From two
// rates on, the total comes first and a smaller row per rate explains it. strIva is printed as
// given, not summed from the rows, so the caller must keep the two in agreement.
void StampaRigheIva(QS_Stampa& st, const QList<RigaIva>& righe, const QString& strIva)
{
    if (righe.size() < 2) {
        const double dAliquota = righe.isEmpty() ? 0.0 : righe.first().dAliquota;
        st.AddTableRecord(st.m_nFontTNR12, QStringLiteral("Imposta %1%|%2 €").arg(Aliquota(dAliquota), strIva), 2);
        return;
    }
    st.AddTableRecord(st.m_nFontTNR12, QStringLiteral("Imposta |%1 €").arg(strIva), 34);
    for (const RigaIva& r : righe)
        st.AddTableRecord(st.m_nFontTNR8,
                          QStringLiteral("Imposta al %1% di %2€ = %3€ | ")
                              .arg(Aliquota(r.dAliquota), FormatPlain(r.dImponibile, 2), FormatPlain(r.dImposta, 2)),
                          50);
}

// Counts lines, not units of height. With nBase 20, two rates and a text over 150 characters: 20 +
// 12 + 4 = 36.
int RigheFooter(int nBase, int nRigheIva)
{
    int n = nBase;
    if (nRigheIva > 0) n += 6 * nRigheIva;
    if (theApp.m_strSPub.size() > 150) n += 4;
    return n;
}

// Lines are measured in the font current at the call, and the margins must already be set. Returns
// the y where the foot begins: page 1000, 10 lines of 12 and a bottom margin of 10 give 1000 - 130
// = 870.
int ImpostaFooter(QS_Stampa& st, int nRighe)
{
    const int nAltezza = nRighe * st.GetCharSize().height();
    st.SetFooterHeight(nAltezza);
    return st.GetPageSize().height() - (nAltezza + st.GetMargins().bottom());
}

// How many more foot lines strTesto needs beyond the nRiservate already counted, in lines of the
// font current at the call. The result fits a count passed to ImpostaFooter only if that font is
// current there too. Example: page 900, five text lines of 18, two reserved, unit 15: 90 - 36 = 54
// over, so 4 lines.
int RigheInPiu(QS_Stampa& st, int nFont, const QString& strTesto, int x, int nRiservate, int nIndent)
{
    const int nUnita = st.GetCurrentFont();
    const int hUnita = st.GetCharSize().height();
    // The foot grows by a third of the page at most: the head and the lines need the rest, and
    // the engine ends a longer text with "…" where the foot ends. No more lines are broken than
    // that takes.
    const int hRiga = st.TextHeight(nFont, QString(), 2, x);
    const int nMassimo = st.GetPageSize().height() / 3;
    const int nRighe = hRiga > 0 ? int(st.TextLines(nFont, strTesto, 2, x, nIndent, nMassimo / hRiga + 1).size()) : 0;
    const int nAltezza = std::min(nRighe * hRiga, nMassimo);
    const int nTenuta = hRiga * nRiservate;
    // The unit font is selected again before either return, so the caller goes on with the font it
    // had.
    if (nUnita >= 0) st.SelectFont(nUnita);
    if (hUnita <= 0 || nAltezza <= nTenuta) return 0;
    // Rounded up, because a partly used line still needs its whole height.
    return (nAltezza - nTenuta + hUnita - 1) / hUnita;
}

// The margins come before ImpostaFooter, which reads the bottom one, and the page callback is
// enabled last, when the layout is complete. The foot is measured before TNR8 is selected; moving
// that selection up would change its height.
int IniziaStampa(QS_Stampa& st, int nRighe)
{
    st.StartPrint();
    st.SetMargins(10, 0, 10, 10);
    st.SetLineSpacing(5);
    const int nYPiede = ImpostaFooter(st, nRighe);
    st.SelectFont(st.m_nFontTNR8);
    st.EnablePageCallback();
    return nYPiede;
}

// Two cells, for the columns of ColonnePiede. The amount does not pass through Cella, so it must
// not contain '|'.
QString RigaContinua(const QString& strImponibile)
{
    return QStringLiteral("Imponibile:    (continua...)| %1").arg(strImponibile);
}

// Rate and amounts arrive as finished text; nothing is calculated here.
void StampaRitenuta(QS_Stampa& st, const QString& strAliquota, const QString& strRitenuta, const QString& strNetto)
{
    st.NewLines(st.m_nFontTNR10, 1);
    st.Print(st.m_nFontTNR10, QStringLiteral("Al netto R.A. %1% sulla manodopera:").arg(strAliquota), 12, 200);
    st.Print(st.m_nFontTNR10, QStringLiteral("%1€").arg(strRitenuta), 4, 40);
    st.Print(st.m_nFontTNR10, QStringLiteral("Netto a pagare:"), 12, 200);
    st.Print(st.m_nFontTNR10, QStringLiteral("%1€").arg(strNetto), 4, 40);
}

// Sets two columns of its own, so a table continued after it needs its columns set again.
void StampaFirme(QS_Stampa& st)
{
    st.NewLines(st.m_nFontTNR6, 1);
    Colonne(st, {400, 400}, {});
    st.AddTableRecord(st.m_nFontTNR6, QStringLiteral("FIRMA DELL'IMPRESA|FIRMA PER ACCETTAZIONE"), 34);
    st.AddTableRecord(st.m_nFontTNR8, QStringLiteral(" | "), 20);
}

void StampaIntestatario(QS_Stampa& st, const Intestatario& cliente, bool bSpazioSopra)
{
    if (bSpazioSopra)
        for (int i = 0; i < 4; ++i)
            st.NewLines(st.m_nFontCooper, 1);
    st.Print(st.m_nFontTNR8B, QStringLiteral("Intestatario:"), 2, 480);
    for (const QString& s : {cliente.strNome, cliente.strIndirizzo, cliente.strCitta})
        st.Print(st.m_nFontTNR12, s, 2, 490);
}

// Without alignments each column gets 2, and the kinds are all Text. strRecord is passed on as it
// is: its data must already have gone through Cella.
void StampaRigaTabella(QS_Stampa& st, int nFont, const QList<int>& larghezze, const QString& strRecord, int nFlags,
                       const QList<int>& allineamenti)
{
    Colonne(st, larghezze, allineamenti);
    st.AddTableRecord(nFont, strRecord, nFlags, 0);
}

void StampaContatti(QS_Stampa& st, const QString& strTelefono, const QString& strFax, const QString& strPIva,
                    const QString& strCFiscale, const QList<int>& larghezze)
{
    // The four values go into one arg call, which fills the places in a single pass: a "%2" typed
    // in a field is not taken for a place.
    StampaRigaTabella(st, st.m_nFontTNR10, larghezze,
                      QStringLiteral("Tel:  %1| Fax:  %2| PIVA:  %3| CF:  %4")
                          .arg(Cella(strTelefono), Cella(strFax), Cella(strPIva), Cella(strCFiscale)));
    st.NewLines(st.m_nFontTNR8, 2);
}

// Uses the alignments and kinds of AdattaColonneRighe so that titles and rows line up; change them
// together. The face goes back to 0 for whatever prints next in this font.
void StampaTitoliColonne(QS_Stampa& st, const QList<int>& larghezze)
{
    Colonne(st, larghezze, {2, 2, 2, 1, 4, 1, 4}, ColonneRighe());
    st.SetFontFace(st.m_nFontTNR10, 1);
    st.AddTableRecord(st.m_nFontTNR10, QStringLiteral("Codice|Nome Articolo|UM|Q.tà|V Unit.|SC%|Imponib."), 1, 0);
    st.SetFontFace(st.m_nFontTNR10, 0);
}

// Slashes, backslashes and control characters are dropped, so a number "12/A" enters the name as
// "12A" and cannot point into another folder.
QString NomePdf(const QString& strPrefisso, const QString& strNumero, const QDate& data)
{
    const QString grezzo = QStringLiteral("%1_%2__%3").arg(strPrefisso, strNumero, data.toString(QStringLiteral("dd_MM_yyyy")));
    QString s;
    s.reserve(grezzo.size());
    for (const QChar c : grezzo) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) continue;
        s += c;
    }
    // Done after the separators are gone, since their removal can bring dots together: "../x" is
    // "..x" by now and ends as "x".
    while (s.startsWith(QLatin1Char('.')))
        s.remove(0, 1);
    return s.left(kMaxNomePdf);
}

// "Pdf/" is joined directly, so programFolder has to end with a separator.
QString PercorsoPdf(const QString& strNome)
{
    return shell::programFolder() + QStringLiteral("Pdf/") + strNome + QStringLiteral(".pdf");
}

// Only fills the fields. strNomePdf must be the name the PDF was saved under, without folder or
// extension, because the path is rebuilt from it.
void ComponiMail(QS_Mail& mail, const QString& strTo, const QString& strTipo, const QString& strFrase,
                 const QString& strNomePdf)
{
    mail.m_strTo = strTo;
    mail.m_strSubject = QStringLiteral("%1 %2").arg(strTipo, theApp.m_strNome);
    mail.m_strBody = theApp.m_strEmailInt + QStringLiteral("\n     In allegato troverà %1.\n\n").arg(strFrase) +
                     QStringLiteral("\n") + theApp.m_strEmailPie;
    mail.m_strAttachment = PercorsoPdf(strNomePdf);
}

// Empty when the number has no digits or the domain is blank. "02 12-34" and "Alfa Beta" give
// "+39021234=Alfa_Beta" before the @ and the domain.
QString DestinatarioFax(const QString& strNumero, const QString& strCliente, const QString& strDominio)
{
    QString numero;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps 0 to 9 only.
    for (const QChar c : strNumero)
        if (c.isDigit() && c.unicode() < 128) numero += c;
    const QString dominio = strDominio.trimmed();
    if (numero.isEmpty() || dominio.isEmpty()) return QString();
    QString nome;
    for (const QChar c : strCliente.trimmed()) {
        // These characters separate or quote addresses and would break the recipient. Tabs and
        // line breaks are control characters, so they are dropped here before the space test could
        // make them '_'.
        if (QStringLiteral(",;<>@\"'`").contains(c) || c.category() == QChar::Other_Control) continue;
        nome += c.isSpace() ? QLatin1Char('_') : c;
    }
    return QStringLiteral("+39") + numero + QLatin1Char('=') + nome + QLatin1Char('@') + dominio;
}

} // namespace StampaDocumento
