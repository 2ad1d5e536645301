// The progress statement on paper, as a preview or as a PDF mailed to the site's client, and the
// technical-intervention request form of the site.
#include "DlgSAL.h"

#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Mail.h"
#include "QS_Func/QS_Stampa.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/Utility.h"
#include "platform/shell/Desktop.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The widths, alignments, kinds, heading captions, list rows and totals line all run in this same
// order of eight. A column added or moved in one must be changed in all of them, or figures land
// under the wrong caption.
constexpr int kColonne = 8;
// The quantity's column holds a figure such as "125,75" whole; the description gives it the room,
// and the table stays clear of the credit line printed up the page's left edge.
constexpr int kLarghezze[kColonne] = {60, 360, 45, 70, 70, 50, 70, 80};
constexpr int kAllineamenti[kColonne] = {2, 2, 4, 4, 4, 4, 4, 4};
// The date and every amount are figures: never broken, the description gives them the room.
constexpr QS_Stampa::ColumnKind kTipi[kColonne] = {
    QS_Stampa::ColumnKind::Figure, QS_Stampa::ColumnKind::Text,   QS_Stampa::ColumnKind::Figure,
    QS_Stampa::ColumnKind::Figure, QS_Stampa::ColumnKind::Figure, QS_Stampa::ColumnKind::Figure,
    QS_Stampa::ColumnKind::Figure, QS_Stampa::ColumnKind::Figure};
const QString kIntestazione =
    QStringLiteral(" Data|Nome Servizio/Articolo/Pagamento|Qtà|Prezzo U|Totale|%SAL|Tot Sal|Pag./Fatt.");

// Day and month are padded to two digits: day 5 of month 3 starts as "(05/03/".
QString DataStampa(const QDate& d)
{
    return QString::asprintf("(%2.2d/%2.2d/%d)", d.day(), d.month(), d.year());
}

} // namespace

// Opens the job and its first page. On true the caller owes an EndPage and an EndPrint; on false
// nothing is left open.
bool DlgSAL::ApriStampa()
{
    QS_Stampa& st = *m_pStampa;
    // The member first holds the footer's height in lines, then the height on the page where the
    // footer starts. With 12 lines of height 10, a page of 1000 and a bottom margin of 10, the
    // footer takes 120 and starts at 1000 - 130 = 870.
    m_nPosPiede = theApp.m_strSPub.size() > 150 ? 12 : 8;
    m_bStampaTabella = 0;
    if (st.SelectPrinter(QString(), 1) == -1) return false;
    st.StartPrint();
    st.SetMargins(10, 0, 10, 10);
    st.SetLineSpacing(5);
    const int nAltezzaPiede = m_nPosPiede * st.GetCharSize().height();
    st.SetFooterHeight(nAltezzaPiede);
    m_nPosPiede = st.GetPageSize().height() - (nAltezzaPiede + st.GetMargins().bottom());
    st.SelectFont(st.m_nFontTNR8);
    // The callback goes on before the first page starts, because page one's letterhead and blocks
    // are drawn by InizioPagina and by no print method here.
    st.EnablePageCallback();
    if (st.StartPage() < 0) {
        // The job was already started, so it is closed here before the failure is reported.
        st.EndPrint();
        return false;
    }
    return true;
}

// Collects all the rows, fits the columns to their figures, then prints; 0 when done, -1 when the
// job did not open. The totals are taken from the members as last calculated, not summed again
// here.
int DlgSAL::StampaSAL()
{
    QS_Stampa& st = *m_pStampa;
    if (!ApriStampa()) return -1;

    const QS_ListCtrl* l = m_pListaSAL;
    QList<QStringList> righe;
    // A row for which RigaPreventivo holds has no percentage of its own, so its cell shows the
    // sign alone.
    for (int i = 0; i < l->GetItemCount(); ++i) {
        QString strDescrizione = l->GetItemText(i, ColDescrizione);
        const QString strNote = l->GetItemText(i, ColNote);
        if (m_bStampaDettagliata && !strNote.isEmpty()) strDescrizione += QStringLiteral(" >> ") + strNote;
        // Cell by cell: a '|' typed into a description stays in it.
        righe << QStringList{l->GetItemText(i, ColData),
                             strDescrizione,
                             l->GetItemText(i, ColQuantita),
                             l->GetItemText(i, ColPrezzo),
                             l->GetItemText(i, ColTotale),
                             (RigaPreventivo(i) ? QString() : l->GetItemText(i, ColSal)) + QStringLiteral(" %"),
                             l->GetItemText(i, ColSaldoSal),
                             QStringLiteral(" ")};
    }
    // Payments share the statement's columns: date and description in the first two, the amount in
    // the last, the five between left empty.
    const QS_ListCtrl* p = m_pListaPag;
    QList<QStringList> pagamenti;
    for (int i = 0; i < p->GetItemCount(); ++i)
        pagamenti << QStringList{p->GetItemText(i, PagData), p->GetItemText(i, PagDescrizione), QString(), QString(),
                                 QString(),         QString(), QString(), p->GetItemText(i, PagImporto) + QLatin1Char(' ')};
    // Splits into eight cells like the rows: the full total falls under "Totale", the part done
    // under "Tot Sal" and the payments under "Pag./Fatt.".
    const QString strTotali = QStringLiteral(" |Totali|||%1||%2|%3 ").arg(m_strTotale, m_strFatto, m_strTotalePag);

    st.SetFontFace(st.m_nFontTNR12, 3);
    st.SetTableColumns(kColonne, kLarghezze, kAllineamenti, kTipi);
    // Every set of figures is measured before the first record is printed, each in the font it is
    // printed with, so that one set of widths serves rows, payments and totals.
    st.FitTableFigures(st.m_nFontTNR10, righe);
    st.FitTableFigures(st.m_nFontTNR8, pagamenti);
    st.SetFontFace(st.m_nFontTNR8, 1);
    st.FitTableFigures(st.m_nFontTNR8, {strTotali.split(QLatin1Char('|'))});
    st.SetFontFace(st.m_nFontTNR10, 1);
    st.AddTableRecord(st.m_nFontTNR10, kIntestazione, 1, 0);
    // While this is 1, a page that ends carries "(continua...)" in its footer.
    m_bStampaTabella = 1;

    st.AddTableRecords(st.m_nFontTNR10, righe, 2);
    st.AddTableRecords(st.m_nFontTNR8, pagamenti, 2);

    // Cleared before the closing EndPage, so that the last page's footer does not announce a
    // continuation.
    m_bStampaTabella = 0;
    st.SetFontFace(st.m_nFontTNR8, 1);
    st.AddTableRecord(st.m_nFontTNR8, strTotali, 1, 0);
    st.EndPage();
    st.EndPrint();
    return 0;
}

// An lParam of 1 is a page starting, with its number in wParam; another value is a page ending.
LRESULT DlgSAL::OnStampaPagina(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 1)
        InizioPagina(int(wParam));
    else
        FinePagina();
    return 1;
}

// Page one gets the site's and client's blocks, and StampaSAL adds the table heading after them.
// Later pages get the letterhead and the heading again, since they start in the middle of the
// table.
void DlgSAL::InizioPagina(int nPage)
{
    QS_Stampa& st = *m_pStampa;
    st.PrintLetterhead();
    if (nPage >= 2) {
        st.NewLines(st.m_nFontTNR8, 2);
        // The footer of the page before has put its own two columns in place of the table's, so
        // the eight are set again.
        st.SetTableColumns(kColonne, kLarghezze, kAllineamenti, kTipi);
        st.SetFontFace(st.m_nFontTNR10, 1);
        st.AddTableRecord(st.m_nFontTNR10, kIntestazione, 1, 0);
        // Back from the heading's face, or the rows that follow would take it.
        st.SetFontFace(st.m_nFontTNR10, 0);
        return;
    }
    const QString strData = DataStampa(Oggi());
    const int TNR8 = st.m_nFontTNR8, TNR10 = st.m_nFontTNR10, TNR12 = st.m_nFontTNR12;
    // The request form ends in its own return, so the statement's dates and S.A.L. line stay out
    // of it.
    if (m_bRichiestaIntervento) {
        st.SetFontFace(TNR10, 3);
        st.Print(TNR10, QStringLiteral("RICHIESTA INTERVENTO TECNICO"), 10, 40);
        st.Print(TNR10, QStringLiteral("URGENTE    o  NORMALE"), 4, 40);
        st.SetFontFace(TNR10, 0);
        st.Print(TNR10, strData, 10, 120);
        st.Print(TNR10, QStringLiteral("(Da barrare obbligatoriamente*)"), 4, 50);
        st.NewLines(TNR8, 1);
        // The site's block and the client's stand side by side; each wraps in its own half.
        st.PrintBeside(TNR8, QStringLiteral("Commessa:"), 40, QStringLiteral("Cliente:"), 480);
        st.PrintBeside(TNR12, m_strCantiere, 50, m_strCliente, 490);
        st.PrintBeside(TNR10,
                       UnisciIndirizzo({theApp.DBGetCantiereIndirizzo(m_strIDCantiere),
                                        theApp.DBGetCantiereCapCittaProv(m_strIDCantiere)},
                                       QStringLiteral(", ")),
                       50,
                       UnisciIndirizzo({theApp.DBGetClienteAddress(m_strIDCliente),
                                        theApp.DBGetClienteCapCittaProv(m_strIDCliente)},
                                       QStringLiteral(", ")),
                       490);
        st.Print(TNR10, theApp.DBGetClienteContatti(m_strIDCliente), 2, 490);
        st.NewLines(TNR8, 1);
        return;
    }
    st.NewLines(TNR8, 2);
    // The site's block and the client's stand side by side; each wraps in its own half.
    st.PrintBeside(TNR8, QStringLiteral("Commessa (%1):").arg(m_strIDCantiere), 40, QStringLiteral("Cliente:"), 480);
    st.PrintBeside(TNR12, m_strCantiere, 50, m_strCliente, 490);
    st.PrintBeside(TNR10, theApp.DBGetCantiereIndirizzo(m_strIDCantiere), 50, theApp.DBGetClienteAddress(m_strIDCliente),
                   490);
    st.PrintBeside(TNR10, theApp.DBGetCantiereCapCittaProv(m_strIDCantiere), 50,
                   theApp.DBGetClienteCapCittaProv(m_strIDCliente), 490);
    st.Print(TNR10, QStringLiteral("Data inizio: %1 - Data fine: %2").arg(m_strDataInizio, m_strDataFine), 2, 50);
    st.Print(TNR10, QStringLiteral("S.A.L. al: %1").arg(strData), 2, 50);
    st.NewLines(TNR8, 1);
}

void DlgSAL::FinePagina()
{
    QS_Stampa& st = *m_pStampa;
    // A fixed height puts the footer in the same place however full the page is.
    st.SetY(m_nPosPiede);
    const int larghezze[2] = {720, 100};
    const int allineamenti[2] = {2, 4};
    const QS_Stampa::ColumnKind tipi[2] = {QS_Stampa::ColumnKind::Text, QS_Stampa::ColumnKind::Figure};
    st.SetTableColumns(2, larghezze, allineamenti, tipi);
    st.SetFontFace(st.m_nFontArial8, 1);
    // A discount text that is no number counts as 0 and gets the wording without discount.
    const double s = IsNumber(m_strScontoU) ? StrToDouble(m_strScontoU) : 0;
    const QString strSeguito = m_bStampaTabella ? QStringLiteral("    (continua...)") : QString();
    // The '|' parts the wording from the amount due. With a discount of 50 and the table still
    // running, the first cell reads "Totale SAL(€)- 50(€)sconto :    (continua...)".
    const QString strRiga =
        s > 0 ? QStringLiteral("Totale SAL(\u20AC)- %1(\u20AC)sconto :%2| %3").arg(m_strScontoU, strSeguito, m_strDaPrendere)
              : QStringLiteral("Totale SAL(\u20AC):%1| %2").arg(strSeguito, m_strDaPrendere);
    st.AddTableRecord(st.m_nFontArial8, strRiga, 2, 0);
    st.PrintFooter();
}

void DlgSAL::OnBnClickedStampa()
{
    StampaSAL();
}

void DlgSAL::OnBnClickedAnteprima()
{
    // The preview holds for this one print; left on, the next plain print would be a preview too.
    m_pStampa->m_bAnteprima = 1;
    StampaSAL();
    m_pStampa->m_bAnteprima = 0;
}

void DlgSAL::TastoStampa()
{
    const bool bCtrl = GetKeyState(VK_CONTROL) < 0;
    const bool bShift = GetKeyState(VK_SHIFT) < 0;
    // Both keys are tested first, or Ctrl alone would catch the pair and start a mail.
    if (bCtrl && bShift) {
        m_pStampa->m_strStampante = QS_Stampa::GetDefaultPrinterName();
        StampaSAL();
        m_pStampa->m_strStampante.clear();
    } else if (bCtrl) {
        OnBnClickedMail();
    } else if (bShift) {
        StampaSAL();
    } else {
        OnBnClickedAnteprima();
    }
}

void DlgSAL::OnBnClickedStampaR()
{
    QS_Stampa& st = *m_pStampa;
    st.m_bAnteprima = 1;
    m_bRichiestaIntervento = 1;
    // There is no body to print: InizioPagina draws the whole form while ApriStampa starts the
    // page, so the flag must be set before this call.
    if (ApriStampa()) {
        st.EndPage();
        st.EndPrint();
    }
    st.m_bAnteprima = 0;
    m_bRichiestaIntervento = 0;
}

void DlgSAL::OnBnClickedMail()
{
    QS_Mail& mail = m_pStampa->m_Mail;
    mail.m_strTo = theApp.DBGetCantiereClienteEmail(m_strIDCantiere);
    if (mail.m_strTo.isEmpty()) {
        MessageBox(QStringLiteral("Inserire l'indirizzo mail dell cliente prima di provare l'invio"), QString(), MB_OK);
        return;
    }
    const QDate t = Oggi();
    // Site 12 gives "SAL_12__" followed by day, month and year, so a second mail of the same day
    // uses the same file name.
    const QString strNome =
        QStringLiteral("SAL_%1__%2").arg(m_strIDCantiere, t.toString(QStringLiteral("dd_MM_yyyy")));
    const QString strPdf = GetProgramFolder() + QStringLiteral("Pdf/") + strNome + QStringLiteral(".pdf");
    // An older statement of the day must never go out in place of this one.
    QFile::remove(strPdf);
    m_pStampa->m_bPdf = 1;
    m_pStampa->m_strNomePdf = strNome;
    // The result is kept so that the PDF mode is switched off before any return; otherwise a later
    // print would go to a file.
    const int nStampa = StampaSAL();
    m_pStampa->m_bPdf = 0;
    if (nStampa != 0 || !QFileInfo::exists(strPdf)) return; // the engine has said what failed

    mail.m_strSubject = QStringLiteral("SAL %1").arg(theApp.m_strNome);
    mail.m_strBody = theApp.m_strEmailInt +
                     QStringLiteral("\n     In allegato troverà la Situazione Avanzamento Lavori(SAL) ad oggi ") +
                     t.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\n\n\n") + theApp.m_strEmailPie;
    mail.m_strAttachment = strPdf;
    mail.Send(this);
}
