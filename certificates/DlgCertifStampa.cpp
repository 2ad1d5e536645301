// The printed declaration of conformity: the legal model filled from the form, one chosen copy
// or all five copies in one job, each page with its protocol head and the label of its copy.
#include "DlgCertif.h"

#include "QS_Func/QS_Stampa.h"
#include "platform/print/PrintDevice.h"

#include <QStringList>

namespace {

// This text is compared whole with m_strCopia, so the entry for all copies in the combo list must
// match it character for character. Any other value prints a single copy, with that value as its
// foot label.
const QString kTutte = QStringLiteral("***** tutte le copie *****");

// The engine's unit: 1/114 inch.
constexpr int kUnita = 114;

} // namespace

// The engine is created at first use and then kept for the life of the dialog, so settings made on
// it, such as the preview flag, persist from one print to the next. The dialog owns it; callers
// only borrow the reference.
QS_Stampa& DlgCertif::Stampa()
{
    if (!m_pStampa) {
        m_pStampa = std::make_unique<QS_Stampa>();
        m_pStampa->SetParentWindow(static_cast<MessageTarget*>(this));
    }
    return *m_pStampa;
}

void DlgCertif::OnBnClickedAnteprima()
{
    // Preview runs the same path as a real print, and only this flag differs. It is cleared
    // afterwards because the engine object is reused, and a flag left at 1 would carry over to the
    // next print.
    Stampa().m_bAnteprima = 1;
    OnBnClickedStampa();
    Stampa().m_bAnteprima = 0;
}

void DlgCertif::OnBnClickedStampa()
{
    // The form's values are read into the members first, so the print shows what is on screen,
    // including edits not yet saved.
    UpdateData(TRUE);
    QS_Stampa& s = Stampa();
    if (s.SelectPrinter(QString(), 1) != 0) return;
    s.StartPrint();
    // The device's vertical resolution, for the steps given in device units at 600 dpi.
    s.SetMargins(kUnita, -1, kUnita, -1);
    // A margin of 114 units is exactly one inch, so reading it back in device units gives the dots
    // per inch. The real margins are set only after this reading.
    m_nDpiY = s.GetMargins().top();
    m_nDpiX = s.GetMargins().left();
    s.SetMargins(10, 0, 30, 10);
    s.SetLineSpacing(5);
    // The foot is reserved on every page: the body breaks before it, whatever its length.
    m_nPiede = s.GetPageSize().height() - 6 * s.GetCharSize().height() - s.GetMargins().bottom();
    // Since m_nPiede lies six character heights above the bottom margin, this reserves those six
    // heights plus three engine units. At 600 dpi the extra is 3 * 600 / 114 = 15 device units.
    // OnQsPrintPage restores the same value after each foot, so both formulas must change
    // together.
    s.SetFooterHeight(s.GetPageSize().height() - s.GetMargins().bottom() - m_nPiede + 3 * m_nDpiY / kUnita);
    s.SelectFont(s.m_nFontTNR8);
    s.EnablePageCallback();

    // Must be set before StartPage, because OnQsPrintPage draws neither head nor foot while it is
    // false. Each exit from here on clears it again.
    m_bInStampa = true;
    const bool bTutte = m_strCopia == kTutte;
    const int nPassi = bTutte ? 5 : 1;
    m_nCopiaInStampa = 0;
    if (s.StartPage() < 0) {
        s.EndPrint();
        m_bInStampa = false;
        return;
    }
    for (int i = 0; i < nPassi; ++i) {
        m_nCopiaInStampa = i;
        // Moves the start of each copy up by a sixth of an inch: 100 device units at 600 dpi, 50
        // at 300. It applies only to a copy's first page; m_nInizioCorpo was recorded by the head
        // before this shift, and continuation pages start there.
        s.SetY(s.GetY() - 100 * m_nDpiY / 600);
        CorpoDichiarazione();
        // The break comes while m_nCopiaInStampa still holds the finished copy, so that copy's
        // last foot gets the right label. After the last copy there is no break, which would add a
        // sheet with no body.
        if (bTutte && i < nPassi - 1) s.NewPage();
    }
    s.EndPage();
    s.EndPrint();
    m_bInStampa = false;
}

// Draws the head when lParam is 1 and the foot for any other value; wParam is the page number
// printed in the foot. Both parts rely on the resolution and foot position that OnBnClickedStampa
// sets before the first page.
LRESULT DlgCertif::OnQsPrintPage(WPARAM wParam, LPARAM lParam)
{
    if (!m_bInStampa) return 1;
    QS_Stampa& s = Stampa();
    if (lParam == 1) {
        s.NewLines(s.m_nFontCooper, 1);
        s.SetFontFace(s.m_nFontTNR8, 0);
        const QString strProt = QStringLiteral("Prot. N\u00B0      %1").arg(m_strNr);
        // The protocol keeps its place while it fits; a longer number moves it left, so that it
        // stays on one line inside the right margin.
        const int nRiga = s.GetPageSize().width() - s.GetMargins().left() - s.GetMargins().right();
        // Converts the room left beside the text from device units to engine units, less one for
        // rounding. With a line of 4000, a text of 300 and 600 dpi: 3700 * 114 / 600 = 703, so x
        // becomes 702. The lower bound of 4 keeps the rule drawn at x - 4 from starting below
        // zero.
        const int nMax = (nRiga - s.GetTextSize(strProt).width()) * kUnita / m_nDpiY - 1;
        const int x = qMax(4, qMin(796, nMax));
        s.Print(s.m_nFontTNR8, strProt, 2, x);
        s.DrawHLine(PS_SOLID, x - 4, 10, 2, RGB(0, 0, 0));
        s.NewLines(s.m_nFontTNR8, 2);
        s.Print(s.m_nFontTNR12, QStringLiteral("DICHIARAZIONE DI CONFORMITÀ DELL'IMPIANTO ALLA REGOLA DELL'ARTE"), 1);
        s.SetFontFace(s.m_nFontTNR8, 0);
        s.Print(s.m_nFontTNR8, QStringLiteral("( MODELLO CONFORME AL D.M. 22 GENNAIO 2008, N. 37 )"), 1);
        // One blank line under the head, one before each section: a filled declaration keeps to
        // one sheet per copy.
        s.NewLines(s.m_nFontTNR8, 1);
        // Recorded once the head is complete; TieniInsieme uses it to judge whether a block would
        // fit on a fresh page.
        m_nInizioCorpo = s.GetY();
        return 1;
    }
    // The foot lies below the body's limit: no page break while it is drawn.
    s.SetFooterHeight(-s.GetPageSize().height());
    s.SetY(m_nPiede);
    s.DrawHLine(PS_SOLID, 0, 0, 2, RGB(0, 0, 0));
    // Every page carries the label of the copy it belongs to, also a copy's second page.
    const QString strEtichetta = m_strCopia == kTutte ? EtichettaCopia(m_nCopiaInStampa) : m_strCopia;
    s.Print(s.m_nFontTNR8, strEtichetta, 10, 20);
    s.Print(s.m_nFontTNR8, QString::number(int(wParam)), 4, 0);
    s.PrintCreditLine();
    s.SetFooterHeight(s.GetPageSize().height() - s.GetMargins().bottom() - m_nPiede + 3 * m_nDpiY / kUnita);
    return 1;
}

QStringList DlgCertif::RigheTesto(int nFont, const QString& strTesto, int x)
{
    // The lines as the engine lays them out, so that a block kept on one page is measured as
    // it prints.
    return Stampa().TextLines(nFont, strTesto, 2, x);
}

// The last line alone keeps the caller's flags whole; earlier lines lose bit 8, so 10 would become
// 2. With five lines and a tail, the check comes before the fourth and asks for two line heights
// plus nCoda. A one-line text is checked before that line, and an empty list prints nothing and
// makes no check.
void DlgCertif::StampaTesto(int nFont, const QString& strTesto, int nFlags, int x, int nCoda)
{
    QS_Stampa& s = Stampa();
    const QStringList righe = RigheTesto(nFont, strTesto, x);
    const int nUltime = qMax(0, int(righe.size()) - 2);
    for (int i = 0; i < righe.size(); ++i) {
        if (nCoda > 0 && i == nUltime) TieniInsieme(int(righe.size() - i) * AltezzaRiga(nFont) + nCoda);
        s.Print(nFont, righe[i], i == righe.size() - 1 ? nFlags : (nFlags & ~8), x);
    }
}

int DlgCertif::AltezzaRiga(int nFont)
{
    QS_Stampa& s = Stampa();
    const int nPrima = s.GetCurrentFont();
    s.SelectFont(nFont);
    // The spacing is the 5 units given to SetLineSpacing, rounded to device units: at 600 dpi
    // (3000 + 57) / 114 = 26. Change both together, or measured blocks will no longer match the
    // printed ones.
    const int h = s.GetCharSize().height() + (5 * m_nDpiY + kUnita / 2) / kUnita;
    if (nPrima >= 0) s.SelectFont(nPrima);
    return h;
}

// With the foot at 6000, the body start at 900 and Y at 5500, a block of 700 would end at 6200 and
// moves to a new page. A block of 5200 would not fit there either (6100), so it starts where it is
// and breaks on the way. Ending exactly on the foot counts as fitting.
void DlgCertif::TieniInsieme(int nAltezza)
{
    QS_Stampa& s = Stampa();
    if (s.GetY() + nAltezza > m_nPiede && m_nInizioCorpo + nAltezza <= m_nPiede) s.NewPage();
}

void DlgCertif::CorpoDichiarazione()
{
    QS_Stampa& s = Stampa();
    const int TNR6 = s.m_nFontTNR6, TNR8 = s.m_nFontTNR8, TNR10 = s.m_nFontTNR10, TNR12 = s.m_nFontTNR12;

    s.Print(TNR12, QStringLiteral("__________________________________________    n. %1").arg(m_strNr), 2, 20);
    s.NewLines(TNR6, 1);
    // All values go into one arg call, which replaces the markers in a single pass. Chained calls
    // would treat a "%2" typed inside a name as another marker.
    StampaTesto(TNR10,
                QStringLiteral("Il sottoscritto %1, titolare o legale rappresentante dell'impresa (ragione sociale) "
                               "'%2' operante nel settore %3 con sede in %4 n. %5 nel comune di %6 (%7) - tel. %8, "
                               "P. iva nr. %9")
                    .arg(m_strNomeT, m_strNomeDitta, m_strSettore, m_strAddress, m_strNumero, m_strCitta, m_strProv,
                         m_strTelUff, m_strPIva),
                2, 20);
    // PrintCheckBox takes no font, so the font is selected here after the TNR10 text.
    s.SelectFont(TNR8);
    // The two registers are the firm's own business: their boxes are never crossed.
    s.PrintCheckBox(20, false,
                    QStringLiteral("Iscritta nel Registro delle Imprese (D.P.R 7/12/1995, n. 581) della Camera C.I.A.A. "
                                   "di %1")
                        .arg(m_strAlboCam));
    s.PrintCheckBox(20, false,
                    QStringLiteral("Iscritta all'albo Provinciale delle Imprese Artigiane (L. 8/8/1985, n. 443) di %1")
                        .arg(m_strAlboPro));
    s.NewLines(TNR6, 1);
    StampaTesto(TNR10, QStringLiteral("Esecutrice dell'impianto (descrizione schematica): %1").arg(m_strDescrImp), 2, 50);
    s.Print(TNR8, QStringLiteral("inteso come:  "), 10, 50);
    s.PrintCheckBox(150, m_bTipoI[0], QStringLiteral("nuovo impianto;  "), 8);
    s.PrintCheckBox(-1, m_bTipoI[1], QStringLiteral("trasformazione;  "), 8);
    s.PrintCheckBox(-1, m_bTipoI[2], QStringLiteral("ampliamento;  "), 8);
    s.PrintCheckBox(-1, m_bTipoI[3], QStringLiteral("manutenzione straordinaria;  "), 8);
    s.NewLines(TNR8, 1);
    // The fifth kind starts a second row, aligned at 150 with the first. Without a description it
    // prints a broken rule to fill in by hand; the box itself depends only on its own flag.
    s.PrintCheckBox(150, m_bTipoI[4],
                    m_strTipoI5Txt.isEmpty()
                        ? QStringLiteral("altro: _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ ")
                        : QStringLiteral("altro: %1").arg(m_strTipoI5Txt),
                    8);
    s.NewLines(TNR8, 1);
    StampaTesto(TNR6,
                QStringLiteral("N.B. - Per gli impianti a gas specificare il tipo di gas distribuito: canalizzato della "
                               "1a - 2a - 3a famiglia; GPL da recipienti mobili; GPL da serbatoio fisso."),
                2, 50);
    StampaTesto(TNR10, QStringLiteral("Per gli impianti elettrici specificare la potenza massima impegnabile: %1___")
                           .arg(m_strPotenzaMax),
                2, 50);
    s.NewLines(TNR8, 1);
    // The values follow the order of the markers, in which the town and province come before the
    // street. Swapping two of them still compiles but prints wrong data.
    StampaTesto(TNR10,
                QStringLiteral("Commissionato da: %1, installato nei locali siti nel comune di %2 (%3), in %4, scala %5, "
                               "piano %6, interno %7, di proprietà di %8 - %9")
                    .arg(m_strNomeCom, m_strInCom, m_strInProv, m_strInVia, m_strInSc, m_strInPiano, m_strInInter,
                         m_strNomeProp, m_strPropInd),
                2, 20);
    s.Print(TNR8, QStringLiteral("in edificio adibito ad uso: "), 10, 20);
    s.PrintCheckBox(-1, m_bTipoU[0], QStringLiteral("industriale;  "), 8);
    s.PrintCheckBox(-1, m_bTipoU[1], QStringLiteral("civile;  "), 8);
    s.PrintCheckBox(-1, m_bTipoU[2], QStringLiteral("commercio;  "), 8);
    s.PrintCheckBox(-1, m_bTipoU[3], QStringLiteral("altri usi.  "), 8);
    s.NewLines(TNR8, 1);
    s.NewLines(TNR6, 1);

    s.Print(TNR12, QStringLiteral("DICHIARA"), 1);
    StampaTesto(TNR10,
                QStringLiteral("sotto la propria responsabilità che l'impianto è stato realizzato in modo conforme alla "
                               "regola dell'arte, secondo quanto previsto dall'art. 6, tenuto conto delle condizioni di "
                               "esercizio e degli usi a cui è destinato l'edificio, avendo in particolare:"),
                2, 20);
    s.SelectFont(TNR8);
    // The text fields pair with the boxes by use: m_strDichiar1Txt completes the first box and
    // m_strDichiar the second.
    s.PrintCheckBox(50, m_bDichiar[0],
                    QStringLiteral("rispettato il progetto redatto ai sensi dell'Art. 5 da: %1").arg(m_strDichiar1Txt));
    s.PrintCheckBox(50, m_bDichiar[1],
                    QStringLiteral("seguito la norma tecnica applicabile all'impiego: %1").arg(m_strDichiar));
    s.PrintCheckBox(50, m_bDichiar[2],
                    QStringLiteral("installato componeti e materiali adatti al luogo di installazione(Art.5 e 6);"));
    s.PrintCheckBox(50, m_bDichiar[3],
                    QStringLiteral("controllato l'impianto ai fini della sicurezza e della funzionalità con esito "
                                   "positivo, avendo eseguito le verifiche richieste dalle norme e dalle disposizioni "
                                   "di legge."));
    s.Print(TNR8, QStringLiteral("Allegati obbligatori:"), 2, 20);
    // The order is that of m_bAlleg, entry i describing flag i. The literals are decoded as UTF-8,
    // so accented letters depend on the source keeping that encoding.
    const char* const allegati[5] = {
        "progetto ai sensi degli Articoli 5 e 7", "relazione con tipologie dei materiali utilizzati",
        "schema di impianto realizzato",
        "riferimento a dichiarazioni di conformità precedenti o parziali, già esistenti",
        "copia di certificato di riconoscimento dei requisiti tecnico professionali"};
    s.SelectFont(TNR8);
    for (int i = 0; i < 5; ++i)
        s.PrintCheckBox(50, m_bAlleg[i], QString::fromUtf8(allegati[i]));
    StampaTesto(TNR8, QStringLiteral("Allegati facoltativi: %1").arg(m_strAllegF), 2, 20);
    s.NewLines(TNR8, 1);

    s.Print(TNR12, QStringLiteral("DECLINA"), 1);
    StampaTesto(TNR8,
                QStringLiteral("ogni responsabilità per sinistri a persone o a cose derivanti da manomissione "
                               "dell'impianto da parte di terzi ovvero da carenze di manutenzione o riparazione."),
                2, 20);
    s.NewLines(TNR8, 1);

    // The signatures, the warnings and the commissioner's receipt: on the next page together when
    // they do not fit on this one, and the receipt never alone on a page of its own.
    const QString strAvvertenze =
        QStringLiteral("AVVERTENZE PER IL COMMITTENTE: responsabilità del committente o del proprietario, Art. 8");
    const QString strRicevuta = QStringLiteral("Il sottoscritto %1 committente dei lavori dichiara di aver ricevuto la "
                                               "copia della presente corredata degli allegati indicati.")
                                    .arg(m_strNomeCom);
    const int h8 = AltezzaRiga(TNR8), h10 = AltezzaRiga(TNR10), nSpazio = (5 * m_nDpiY + kUnita / 2) / kUnita;
    // Adds up the output from the receipt text to the end: its lines, three TNR10 rows (blank,
    // COMMITTENTE, blank), the signature rule and its caption.
    const int nRicevuta = int(RigheTesto(TNR8, strRicevuta, 20).size()) * h8 + 3 * h10 + nSpazio + h8;
    // The sum mirrors the prints below row by row, so a row added or removed there must change
    // here too. With one line of heading, three of warnings and two of receipt it comes to 10 * h8
    // + 5 * h10 + 2 * nSpazio.
    TieniInsieme(h8 + 2 * h10 + nSpazio + h8 + int(RigheTesto(TNR8, strAvvertenze, 20).size()) * h8 +
                 int(RigheTesto(TNR8, m_strAvvert, 50).size()) * h8 + h8 + nRicevuta);
    s.Print(TNR8, QStringLiteral("Data, %1").arg(m_dtData.Format(QStringLiteral("%d/%m/%Y"))), 2, 20);
    s.Print(TNR10, QStringLiteral("Il dichiarante"), 10, 120);
    s.Print(TNR10, QStringLiteral("Il responsabile tecnico"), 2, 540);
    s.NewLines(TNR10, 1);
    s.DrawHLine(PS_DOT, 80, 19, 0, RGB(0, 0, 0));
    s.DrawHLine(PS_DOT, 480, 25, 2, RGB(0, 0, 0));
    s.Print(TNR8, QStringLiteral("(timbro e firma in originale)"), 10, 80);
    s.Print(TNR8, QStringLiteral("(firma in originale)"), 2, 550);
    StampaTesto(TNR8, strAvvertenze, 2, 20);
    // When the warnings are too long for the whole block to fit on one page, the check above does
    // not break. This tail, the blank row plus the receipt, then keeps the receipt with the last
    // two lines of the warnings.
    StampaTesto(TNR8, m_strAvvert, 2, 50, h8 + nRicevuta);
    s.NewLines(TNR8, 1);
    StampaTesto(TNR8, strRicevuta, 2, 20);
    s.NewLines(TNR10, 1);
    s.Print(TNR10, QStringLiteral("COMMITTENTE"), 2, 540);
    s.NewLines(TNR10, 1);
    s.DrawHLine(PS_DOT, 480, 25, 2, RGB(0, 0, 0));
    s.Print(TNR8, QStringLiteral("(firma per ricevuta)"), 2, 550);
}
