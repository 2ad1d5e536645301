// The parts every printed document shares (estimates, sales and commission invoices, sales
// delivery notes, credit notes): each document keeps its own print routine and page callback
// and calls these for the parts that look the same. All of them draw through a QS_Stampa that
// has started its document (StartPrint made the standard fonts); positions follow the engine's
// units: x in 1/114 inch, vertical positions and heights in device units.
#pragma once

#include "QS_Func/QS_Stampa.h"
#include "app/ConteggiDocumento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QS_Mail;

namespace StampaDocumento {

// ---- Cells and records ----

// A cell text as a table record may carry it: "|" would start a new column, so it becomes "¦";
// line breaks become blanks.
QString Cella(const QString& strTesto);
// A table record of the cells, each passed through Cella, joined by "|".
QString Record(const QStringList& celle);

// ---- Addresses ----

// The town line of an address as the prints write it, "20100 - Milano(MI)": an empty part
// prints nothing, nor the dash or the brackets that go with it.
QString CapCittaProv(const QString& strCap, const QString& strCitta, const QString& strProv);
// The lines of an address block joined by line feeds, the empty ones left out.
QString Blocco(const QStringList& righe);

// ---- VAT rows ----

struct RigaIva
{
    double dAliquota = 0;
    double dImponibile = 0;
    double dImposta = 0; // at the cent
};

// The one VAT rule of every document, for its totals and its print: each rate of the lines
// (nAliquote entries of the editor's rate table) with its taxable amount and the amount dD
// (expenses less the extra discount) folded in at rate dV as ImponibiliIva folds it (a discount
// never takes a row below zero). Each row's taxable amount and tax are at the cent, and the
// document's VAT is the sum of the rows' taxes (IvaDelleRighe).
QList<RigaIva> RigheIva(int nAliquote, const double* aliquote, const double* imponibili, double dD, double dV);
// The print's rows of a document's VAT rows (TotaliDocumento::righe), each with its tax.
QList<RigaIva> RigheIva(const std::vector<ImponibileIva>& righe);
// The VAT of the rows: the sum of their taxes, at the cent.
double IvaDelleRighe(const QList<RigaIva>& righe);

// The VAT rows of a page foot, in the two columns the caller set: one row "Imposta 22%|19,80 €"
// (TNR12) for at most one rate, else "Imposta |<strIva> €" (TNR12, no rule below) followed by a
// detail row per rate "Imposta al 22% di 90.00€ = 19.80€ | " (TNR8, no rules).
void StampaRigheIva(QS_Stampa& st, const QList<RigaIva>& righe, const QString& strIva);

// ---- Lines ----

// A document line as printed, its cells as the grid shows them.
struct RigaStampa
{
    QString strCodice, strNome, strDescrizione, strUM, strQta, strPrezzo, strSconto, strImporto;
};
// The line's record in the seven line columns (StampaTitoliColonne): the name followed by
// " >> " and the description when bDescrizione and there is one; bSoloTotale leaves price,
// discount and amount blank.
QString RecordRiga(const RigaStampa& riga, bool bDescrizione, bool bSoloTotale);
// The kinds of the seven line columns: the code, the name and the unit of measure, then the
// quantity, price, discount and amount as figures.
QList<QS_Stampa::ColumnKind> ColonneRighe();
// Before the first page: the line columns (widths as StampaTitoliColonne) take the width the
// figures of these lines need, on every page of the document.
void AdattaColonneRighe(QS_Stampa& st, int nFont, const QList<RigaStampa>& righe, bool bDescrizione,
                        bool bSoloTotale, const QList<int>& larghezze = {80, 435, 40, 40, 60, 40, 70});
// The lines in the order given, one table record each in the font nFont (normal face).
void StampaRighe(QS_Stampa& st, int nFont, const QList<RigaStampa>& righe, bool bDescrizione, bool bSoloTotale);

// ---- Page foot ----

// A table's columns: widths (1/114 inch), alignments (left unless given) and kinds (text unless given).
void Colonne(QS_Stampa& st, const QList<int>& larghezze, const QList<int>& allineamenti = {},
             const QList<QS_Stampa::ColumnKind>& tipi = {});
// The foot's two columns: a label (left) and its figure (right), {620, 200} unless given; each row
// on one line, a longer label ending with "…".
void ColonnePiede(QS_Stampa& st, const QList<int>& larghezze = {620, 200});
// Before the first page: the foot's figure column takes the width its widest figure (" <cifra> €",
// 12 points) needs, on every page.
void AdattaPiede(QS_Stampa& st, const QStringList& cifre, const QList<int>& larghezze = {620, 200});

// The lines (of the 4-point font) a foot needs: nBase, 6 per VAT rate printed (nRigheIva rows of
// RigheIva), 4 more when the company's advertising text is longer than 150 characters.
int RigheFooter(int nBase, int nRigheIva);
// Reserves the foot on every page: nRighe lines of the current font's "A" height. Returns the
// vertical position at which the foot begins (printable height less foot and bottom margin).
int ImpostaFooter(QS_Stampa& st, int nRighe);
// The foot lines (of the current font, the unit ImpostaFooter counts in) that a text of the
// foot, printed at x in nFont, needs beyond the nRiservate lines of nFont the foot keeps for it:
// the foot grows by them, so that a long note prints whole above the page's end, up to a third
// of the page (a longer note ends with "…" where the foot ends).
int RigheInPiu(QS_Stampa& st, int nFont, const QString& strTesto, int x, int nRiservate, int nIndent = 0);
// Starts the print on the printer just chosen: the documents' margins (10, 0, 10, 10) and line
// spacing 5, the foot of nRighe lines reserved as ImpostaFooter does (whose position it returns),
// TNR8 selected and the page callback on. The first page is the caller's to start.
int IniziaStampa(QS_Stampa& st, int nRighe);
// The foot's first row while lines are still being printed (a page before the last):
// "Imponibile:    (continua...)| <imponibile>".
QString RigaContinua(const QString& strImponibile);
// The withholding under a foot's totals, after an empty line (TNR10): "Al netto R.A. <rate>%
// sulla manodopera:" and "Netto a pagare:", each label ending at 200/114 inch from the right
// margin and its figure ("<amount>€") right-aligned at 40.
void StampaRitenuta(QS_Stampa& st, const QString& strAliquota, const QString& strRitenuta, const QString& strNetto);
// The two signature boxes of the foot: "FIRMA DELL'IMPRESA|FIRMA PER ACCETTAZIONE" (TNR6) and
// the empty boxes, in two columns of 400.
void StampaFirme(QS_Stampa& st);

// ---- Page head ----

struct Intestatario
{
    QString strNome;
    QString strIndirizzo;
    QString strCitta;
};

// The client block at the right: "Intestatario:" (TNR8B at x 480) and name, address and town
// (TNR12 at x 490). bSpazioSopra: four empty Cooper lines before it (first page of an estimate
// or invoice).
void StampaIntestatario(QS_Stampa& st, const Intestatario& cliente, bool bSpazioSopra);
// One table row in columns of its own: `larghezze` (1/114 inch), all left-aligned unless
// `allineamenti` is given (1 centre, 2 left, 4 right).
void StampaRigaTabella(QS_Stampa& st, int nFont, const QList<int>& larghezze, const QString& strRecord,
                       int nFlags = 2, const QList<int>& allineamenti = {});
// The client's contact row "Tel:  %s| Fax:  %s| PIVA:  %s| CF:  %s" (TNR10) in four columns
// (200 each unless given), then two empty TNR8 lines.
void StampaContatti(QS_Stampa& st, const QString& strTelefono, const QString& strFax, const QString& strPIva,
                    const QString& strCFiscale, const QList<int>& larghezze = {200, 200, 200, 200});
// The seven line columns and their bold titles "Codice|Nome Articolo|UM|Q.tà|V Unit.|SC%|Imponib."
// (widths 80, 435, 40, 40, 60, 40, 70 unless given: "SC%" prints whole); TNR10 back to its normal face after.
void StampaTitoliColonne(QS_Stampa& st, const QList<int>& larghezze = {80, 435, 40, 40, 60, 40, 70});

// ---- PDF and mail ----

// The PDF's file name, without ".pdf": "<prefisso>_<numero>__dd_MM_yyyy" ("Preventivo_12A__05_03_2024").
// Whatever could reach outside the "Pdf" folder or upset a file system is dropped: "/", "\",
// control characters and leading dots; the name is cut to 120 characters.
QString NomePdf(const QString& strPrefisso, const QString& strNumero, const QDate& data);
// The full path of a PDF named by NomePdf in the program's "Pdf" folder.
QString PercorsoPdf(const QString& strNome);
// A mail request for a document's PDF: subject "<strTipo> <company>", body the company's opening
// text, "\n     In allegato troverà <strFrase>.\n\n", "\n" and the company's closing text, the
// PDF as attachment. strTo goes in as it is (QS_Mail hands it to the mail client as its own
// argument, never through a shell).
void ComponiMail(QS_Mail& mail, const QString& strTo, const QString& strTipo, const QString& strFrase,
                 const QString& strNomePdf);
// The fax recipient of an e-mail-to-fax gateway: "+39<digits>=<Name_With_Underscores>@<domain>".
// Only the number's digits are kept; the name loses every character that would end the address
// or add another (",", ";", "<", ">", "@", quotes, blanks become "_"). Empty when the number has
// no digit or the domain is empty.
QString DestinatarioFax(const QString& strNumero, const QString& strCliente, const QString& strDominio);

} // namespace StampaDocumento
