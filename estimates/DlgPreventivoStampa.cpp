// The estimate on paper, as a preview, as a PDF mailed to the client or faxed through the
// e-mail-to-fax gateway; on a compact receipt printer ("KUBE" in its name) as a receipt.
#include "DlgPreventivo.h"

#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Mail.h"
#include "QS_Func/QS_Stampa.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/Quantita.h"
#include "forms/StampaDocumento.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/Settings.h"

namespace {

// Base number of foot rows; RigheFooter combines it with the number of VAT rows to size the foot.
constexpr int kRigheFooter = 28;

// The year has two digits, so 5 March 2024 gives 05/03/24; a date that is not valid gives an empty
// string.
QString DataBreve(const COleDateTime& dt)
{
    return dt.GetStatus() == COleDateTime::valid ? dt.Format(QStringLiteral("%d/%m/%y")) : QString();
}

} // namespace

QString DlgPreventivo::NomePdf() const
{
    // Year, month and day are read only from a valid date; otherwise a null QDate is handed on.
    const QDate d = m_dtData.GetStatus() == COleDateTime::valid
                        ? QDate(m_dtData.GetYear(), m_dtData.GetMonth(), m_dtData.GetDay())
                        : QDate();
    return StampaDocumento::NomePdf(QStringLiteral("Preventivo"), m_strCodice, d);
}

// Runs in a fixed order: printer choice, margins, foot and column sizes, first page, rows, notes.
// Page heads and feet are left to InizioPagina and FinePagina, which read m_nYPiede and
// m_bStampaInCorso, so both must be set before the page they apply to. The -1 answers tell
// StampaPdf's callers that there is no file to attach.
int DlgPreventivo::StampaPreventivo()
{
    QS_Stampa& st = Motore();
    // What is on screen is what prints.
    UpdateData(TRUE);
    // Counted after UpdateData, since the foot's height depends on how many VAT rows the current
    // estimate has.
    const int nRigheIva = int(RigheIva().size());
    m_bStampaInCorso = 0;
    // Ctrl+Shift+Print Screen: the default printer, without the dialog.
    const bool bPredefinita = m_strStampanteTasto == QLatin1String("default");
    if (bPredefinita) st.m_strStampante = QS_Stampa::GetDefaultPrinterName();
    const int nScelta = st.SelectPrinter(QString(), 1);
    // The preset name serves this one choice. It is cleared before the result is tested, so a
    // refused choice doesn't leave it on the engine for the next print.
    if (bPredefinita) st.m_strStampante.clear();
    if (nScelta == -1) return -1;
    st.StartPrint();
    // Read only after the printer has been chosen, because the layout depends on which printer it
    // is.
    const bool bScontrino = st.m_nPosKube > 0;
    if (!bScontrino) {
        st.SetMargins(10, 0, 10, 10);
        st.SetLineSpacing(5);
    } else {
        st.SetMargins(0, 0, 2, 2);
        st.SetLineSpacing(0);
    }
    // Kept in a member because FinePagina moves to this height to draw the foot.
    m_nYPiede = StampaDocumento::ImpostaFooter(st, StampaDocumento::RigheFooter(kRigheFooter, nRigheIva));
    // The receipt gets an empty list: its loop further down reads the grid directly.
    const QList<StampaDocumento::RigaStampa> righe = bScontrino ? QList<StampaDocumento::RigaStampa>() : RigheDaStampare();
    if (!bScontrino) {
        // Columns are fitted before StartPage, because the first page's head already prints the
        // column titles.
        StampaDocumento::AdattaColonneRighe(st, st.m_nFontTNR8, righe, m_bStampaDescrizione, m_bSoloPrezzoTotale);
        StampaDocumento::AdattaPiede(st, {m_strImponibile, m_strIva, m_strTotale});
    }
    st.SelectFont(st.m_nFontTNR8);
    st.EnablePageCallback();
    if (st.StartPage() < 0) {
        st.EndPrint();
        return -1;
    }
    // While this is set, a foot that closes a page in the middle of the rows shows the carry-over
    // line instead of the taxable amount with its discount.
    m_bStampaInCorso = 1;

    // Every line of the grid in its order; the blank entry row wherever the sort put it is left out.
    if (bScontrino) {
        const QS_ListCtrl* g = m_pGriglia;
        for (int r : RigheDocumento()) {
            st.SetFontFace(st.m_nFontTNR8, 0);
            st.Print(st.m_nFontTNR8, g->GetItemText(r, COL_NOME).left(30), 2, 5);
            // The quantity as the line bills it: 1,5 is never printed as 1.
            st.Print(st.m_nFontTNR8,
                     QStringLiteral("%1 x %2")
                         .arg(QuantitaScritta(StrToDouble(g->GetItemText(r, COL_QTA))), g->GetItemText(r, COL_CODICE)),
                     10, 18);
            st.Print(st.m_nFontTNR8, QStringLiteral("%1 €").arg(g->GetItemText(r, COL_TOTALE)), 4, 10);
        }
    } else {
        StampaDocumento::StampaRighe(st, st.m_nFontTNR8, righe, m_bStampaDescrizione, m_bSoloPrezzoTotale);
    }

    // Cleared before EndPage, so that the last foot shows the final taxable amount and not the
    // carry-over line.
    m_bStampaInCorso = 0;
    st.SetFontFace(st.m_nFontTNR8, 0);
    st.Print(st.m_nFontTNR8, m_strNote, 2, 50, 30);
    st.EndPage();
    st.EndPrint();
    return 0;
}

// The preview is the normal print with a flag on the shared engine. The flag is reset whatever the
// print answers, or the next real print would be a preview too.
void DlgPreventivo::OnBnClickedAnteprima()
{
    Motore().m_bAnteprima = 1;
    StampaPreventivo();
    Motore().m_bAnteprima = 0;
}

// An lParam of 1 opens page wParam, any other value closes the page. If the letterhead fails the
// answer is 0 and the page head is not drawn.
LRESULT DlgPreventivo::OnStampaPagina(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 1) {
        if (!Motore().PrintLetterhead()) return 0;
        InizioPagina(int(wParam));
    } else {
        FinePagina();
    }
    return 1;
}

// On a full sheet the first page adds the client and then the site, or the estimate's name when
// there is no site; the number, date, contacts and column titles are repeated on each page. A
// receipt gets just three blank lines, two from the else branch and one more before the return.
void DlgPreventivo::InizioPagina(int nPagina)
{
    QS_Stampa& st = Motore();
    const bool bScontrino = st.m_nPosKube > 0;
    if (nPagina < 2 && !bScontrino) {
        StampaDocumento::StampaIntestatario(st, {m_strCliente, m_strClienteIndirizzo, m_strClienteCitta}, true);
        st.NewLines(st.m_nFontTNR8, 2);
        if (!m_strCantiere.isEmpty())
            st.Print(st.m_nFontTNR12, m_strCantiere, 2, 50);
        else if (!m_strNome.isEmpty())
            st.Print(st.m_nFontTNR12, m_strNome, 2, 50);
    } else {
        st.NewLines(st.m_nFontTNR8, 2);
    }
    if (bScontrino) {
        st.NewLines(st.m_nFontTNR8, 1);
        return;
    }
    StampaDocumento::StampaRigaTabella(st, st.m_nFontTNR12, {520, 300},
                                       StampaDocumento::Record({QStringLiteral("Preventivo N°: ") + m_strCodice,
                                                                QStringLiteral(" Del: ") + DataBreve(m_dtData)}));
    StampaDocumento::StampaContatti(st, m_strClienteTelefono, m_strClienteFax, m_strClientePIva, m_strClienteCFiscale);
    StampaDocumento::StampaTitoliColonne(st);
}

// A receipt ends with its total, number and date right after the last printed line, while a
// sheet's foot starts at the fixed height m_nYPiede.
void DlgPreventivo::FinePagina()
{
    QS_Stampa& st = Motore();
    if (st.m_nPosKube > 0) {
        st.NewLines(st.m_nFontTNR12, 1);
        st.Print(st.m_nFontTNR12, QStringLiteral("TOTALE"), 10, 18);
        st.Print(st.m_nFontTNR12, QStringLiteral("%1 €").arg(m_strTotale), 4, 10);
        st.NewLines(st.m_nFontTNR12, 1);
        st.Print(st.m_nFontTNR10, QStringLiteral("Scontrino N°: %1 - Del: %2").arg(m_strCodice, DataBreve(m_dtData)), 1, 10);
        st.PrintFooter();
        return;
    }
    st.SetY(m_nYPiede);
    StampaDocumento::ColonnePiede(st);
    // The taxable amount is already net of the discount, so the gross is rebuilt by adding it
    // back: 90 with a discount of 10 prints as 100 - 10 and then 90. A zero or negative discount
    // gets the plain line.
    const double dSconto = StrToDouble(m_strScontoU);
    QString prima;
    if (m_bStampaInCorso)
        prima = StampaDocumento::RigaContinua(m_strImponibile);
    else if (dSconto > 0)
        // The discount as money: the box keeps three decimals ("10,000" would read as ten thousand).
        prima = QStringLiteral("Imponibile:   %1 € - %2 €(sconto ulteriore)| %3 €")
                    .arg(FormatMoney(StrToDouble(m_strImponibile) + dSconto), FormatMoney(dSconto), m_strImponibile);
    else
        prima = QStringLiteral("Imponibile:| %1 €").arg(m_strImponibile);
    st.AddTableRecord(st.m_nFontTNR12, prima, 2);
    // Only the row above changes on a continued page; the VAT rows and the total are the whole
    // estimate's on every sheet.
    StampaDocumento::StampaRigheIva(st, RigheIva(), m_strIva);
    st.AddTableRecord(st.m_nFontTNR12,
                      m_strPagamento.isEmpty()
                          ? QStringLiteral("Totale:| %1 €").arg(m_strTotale)
                          : QStringLiteral("Totale (%1):| %2 €").arg(StampaDocumento::Cella(m_strPagamento), m_strTotale),
                      2);
    StampaDocumento::StampaFirme(st);
    st.PrintFooter();
}

// The name is filled in even when printing fails, so callers must test the answer before attaching
// the file. m_bPdf is switched off again in both cases, otherwise a later paper print would still
// go to PDF.
int DlgPreventivo::StampaPdf(QString& strNome)
{
    QS_Stampa& st = Motore();
    strNome = NomePdf();
    st.m_bPdf = 1;
    st.m_strNomePdf = strNome;
    const int nStampa = StampaPreventivo();
    st.m_bPdf = 0;
    return nStampa;
}

void DlgPreventivo::OnBnClickedEmail()
{
    UpdateData(TRUE);
    // Looked up by client ID before printing, so a client without an address costs no PDF.
    const QString strTo = theApp.DBGetClienteEmail(m_strIDCliente);
    if (strTo.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire l'indirizzo mail dell cliente prima di provare l'invio"), MB_OK);
        return;
    }
    QS_Stampa& st = Motore();
    QString nome;
    // Nothing printed (the engine said why): no mail with a missing attachment.
    if (StampaPdf(nome) != 0) return;
    StampaDocumento::ComponiMail(st.m_Mail, strTo, QStringLiteral("Preventivo"),
                                 QStringLiteral("il nostro miglior preventivo"), nome);
    st.m_Mail.Send(this);
}

void DlgPreventivo::OnBnClickedFax()
{
    UpdateData(TRUE);
    // The number comes from the client's record, not from the m_strClienteFax that the page head
    // prints.
    const QString strFax = theApp.DBGetClienteFax(m_strIDCliente);
    const QString strDominio =
        shell::Settings::getProfileString(QStringLiteral("Config"), QStringLiteral("DominioFaxMail"));
    // No number, or no gateway configured: nothing can be sent, so nothing is printed.
    const QString strTo = StampaDocumento::DestinatarioFax(strFax, m_strCliente, strDominio);
    if (strTo.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il numero di FAX dell cliente prima di provare l'invio\nATTENZIONE! per "
                                     "poter usare il servizio devi prima configurarlo nella sezione 'Config'."),
                      MB_OK);
        return;
    }
    QS_Stampa& st = Motore();
    QString nome;
    if (StampaPdf(nome) != 0) return;
    st.m_Mail.m_strTo = strTo;
    st.m_Mail.m_strSubject = QStringLiteral("Fax del Preventivo N° %1 - %2").arg(m_strCodice, m_strCliente);
    // StampaPdf gives back a bare name; the attachment needs the path built from it.
    st.m_Mail.m_strAttachment = StampaDocumento::PercorsoPdf(nome);
    st.m_Mail.Send(this);
}
