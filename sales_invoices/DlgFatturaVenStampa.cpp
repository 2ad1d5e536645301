// The sales invoice on paper, as a preview or as the PDF mailed to the client: the lines as table
// rows, every page headed by the letterhead, the number box with the payment terms and the bank,
// the client's contacts and the column titles, and closed by the totals, the withholding and
// the VAT-exemption text.
#include "DlgFatturaVen.h"

#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Mail.h"
#include "QS_Func/QS_Stampa.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "forms/StampaDocumento.h"
#include "platform/shell/Desktop.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

const QString kEsenzione = QStringLiteral(
    "Fattura senza IVA ai sensi del c.6 dell'art. 17 D.P.R. 633/72, modificato dalla legge 248/2006");


QString DataBreve(const COleDateTime& d)
{
    return d.GetStatus() == COleDateTime::valid ? d.Format(QStringLiteral("%d/%m/%y")) : QString();
}

} // namespace

void DlgFatturaVen::OnBnClickedAnteprima()
{
    Motore().m_bAnteprima = 1;
    OnBnClickedStampa();
    Motore().m_bAnteprima = 0;
}

void DlgFatturaVen::OnBnClickedStampa()
{
    StampaFattura();
}

int DlgFatturaVen::StampaFattura()
{
    QS_Stampa& st = Motore();
    UpdateData(TRUE);
    const double dIva = StrToDouble(m_strIva);
    const QList<StampaDocumento::RigaIva> righeIva = RigheIva();
    int nRighe = StrToDouble(m_strRitAcc) > 0 ? 26 : 14;
    if (dIva == 0 || m_bNoteIva == 1) nRighe += 12;
    nRighe = StampaDocumento::RigheFooter(nRighe, int(righeIva.size()));
    if (StrToDouble(m_strIDTipoPag) == 2) nRighe += 6;

    m_bStampaInCorso = 0;
    if (st.SelectPrinter(QString(), 1) == -1) return -1;
    m_nYPiede = StampaDocumento::IniziaStampa(st, nRighe);
    if (dIva == 0 || m_bNoteIva == 1) {
        // A note longer than the room kept for it (three 10-point lines, after an empty one)
        // makes the foot grow: it prints whole.
        st.SelectFont(st.m_nFontTNR4);
        const int nInPiu =
            StampaDocumento::RigheInPiu(st, st.m_nFontTNR10, m_bNoteIva == 1 ? m_strNote : kEsenzione, 40, 3);
        if (nInPiu > 0) m_nYPiede = StampaDocumento::ImpostaFooter(st, nRighe + nInPiu);
        st.SelectFont(st.m_nFontTNR8);
    }
    const QList<StampaDocumento::RigaStampa> righe = RigheDaStampare();
    StampaDocumento::AdattaColonneRighe(st, st.m_nFontTNR10, righe, m_bStampaDescrizione == 1,
                                        m_bSoloPrezzoTotale == 1);
    StampaDocumento::AdattaPiede(st, {FormatNumber(m_strImponibile, 2), m_strIva, m_strTotale});
    if (st.StartPage() < 0) {
        st.EndPrint();
        return -1;
    }
    m_bStampaInCorso = 1;
    // Every line in grid order, whatever a header sort did; the blank entry row wherever it stands is left out.
    StampaDocumento::StampaRighe(st, st.m_nFontTNR10, righe, m_bStampaDescrizione == 1, m_bSoloPrezzoTotale == 1);
    m_bStampaInCorso = 0;
    if (m_bNoteIva == 0) {
        st.NewLines(st.m_nFontTNR8, 1);
        st.Print(st.m_nFontTNR8, m_strNote, 2, 60);
    }
    st.EndPage();
    st.EndPrint();
    return 0;
}

LRESULT DlgFatturaVen::OnStampaPagina(WPARAM wParam, LPARAM lParam)
{
    QS_Stampa& st = Motore();
    const int nPagina = int(wParam);
    if (lParam == 1) {
        st.PrintLetterhead();
        const bool bPrima = nPagina < 2;
        if (bPrima) {
            StampaDocumento::StampaIntestatario(st, {m_strCliente, m_strClienteIndirizzo, m_strClienteCitta},
                                                true);
            st.NewLines(st.m_nFontTNR8, 1);
        } else {
            st.NewLines(st.m_nFontTNR8, 2);
        }
        const bool bBanca = m_strPagamento.toLower().contains(QLatin1String("banca"));
        // The number box stands on the left, beside the client block.
        if (bPrima) st.SetY(st.GetY() - 900);
        st.SetTableAlign(2);
        StampaDocumento::Colonne(st, {210, 130});
        st.AddTableRecord(st.m_nFontTNR12,
                          StampaDocumento::Record({QStringLiteral("Fattura N°: ") + m_strCodice,
                                                   QStringLiteral(" Data: ") + DataBreve(m_dtData)}),
                          2, 221);
        st.AddTableRecord(st.m_nFontTNR6, QStringLiteral("Tipo pagamento | Scadenza"), 34, 221);
        st.AddTableRecord(st.m_nFontTNR8,
                          StampaDocumento::Record({m_strPagamento + QLatin1Char(' '),
                                                   QLatin1Char(' ') + DataBreve(m_dtDataScadenza)}),
                          20, 221);
        st.SetTableAlign(2);
        StampaDocumento::Colonne(st, {350});
        if (bBanca) {
            st.AddTableRecord(st.m_nFontTNR6, QStringLiteral("Banca di appoggio "), 34, 221);
            const QString banca = StampaDocumento::Cella(theApp.m_strBanca + QLatin1Char(' '));
            st.AddTableRecord(st.m_nFontTNR8, banca, 50, 221);
            const QString iban = StampaDocumento::Cella(QStringLiteral("IBAN: %1 ").arg(theApp.m_strIban));
            if (iban.length() < 10)
                AfxMessageBox(QStringLiteral("ATTENZIONE! /nManca il codice IBAN nella configurazione."),
                              MB_OK);
            st.AddTableRecord(st.m_nFontTNR8, iban, 18, 221);
            const int n = int(banca.length() + iban.length());
            if (n < 61)
                st.NewLines(st.m_nFontTNR8, 2);
            else if (n < 120)
                st.NewLines(st.m_nFontTNR8, 1);
        } else if (bPrima) {
            st.NewLines(st.m_nFontTNR8, 4);
        }
        st.SetTableAlign(1);
        if (bPrima) st.NewLines(st.m_nFontTNR8, 1);
        StampaDocumento::StampaContatti(st, m_strClienteTelefono, m_strClienteFax, m_strClientePIva,
                                        m_strClienteCFiscale, {209, 191, 200, 200});
        StampaDocumento::StampaTitoliColonne(st);
        return 1;
    }

    st.SetY(m_nYPiede);
    StampaDocumento::ColonnePiede(st);
    const double dImponibile = StrToDouble(m_strImponibile);
    const double dSconto = StrToDouble(m_strScontoU);
    const double dSpese = StrToDouble(m_strSpese);
    QString primaRiga;
    if (m_bStampaInCorso == 1) {
        primaRiga = StampaDocumento::RigaContinua(m_strImponibile);
    } else if (dSconto > 0 || dSpese != 0) {
        // The lines, then what the foot adds and takes, so that the row adds up to the taxable amount.
        primaRiga = QStringLiteral("Imponibile %1 €").arg(FormatMoney(dImponibile + dSconto - dSpese));
        if (dSpese != 0)
            primaRiga += QStringLiteral(" %1 %2 €(Spese)")
                             .arg(dSpese > 0 ? QLatin1Char('+') : QLatin1Char('-'))
                             .arg(FormatMoney(std::abs(dSpese)));
        if (dSconto > 0) primaRiga += QStringLiteral(" - %1 €(Sconto Ulteriore)").arg(FormatMoney(dSconto));
        primaRiga += QStringLiteral(" :| %1 €").arg(FormatMoney(dImponibile));
    } else
        primaRiga = QStringLiteral("Imponibile:| %1 €").arg(FormatNumber(m_strImponibile, 2));
    // With the expenses too the row is longer: a smaller font keeps it on one line of the foot.
    st.AddTableRecord(m_bStampaInCorso != 1 && dSpese != 0 ? st.m_nFontTNR10 : st.m_nFontTNR12, primaRiga, 2);
    const double dIva = StrToDouble(m_strIva);
    StampaDocumento::StampaRigheIva(st, RigheIva(), m_strIva);
    st.AddTableRecord(st.m_nFontTNR12, QStringLiteral("Totale:| %1 €").arg(m_strTotale), 2);
    if (StrToDouble(m_strRitAcc) > 0) StampaDocumento::StampaRitenuta(st, m_strRitAcc, m_strImportoRA, m_strNetto);
    if (dIva == 0) {
        st.NewLines(st.m_nFontTNR10, 1);
        st.Print(st.m_nFontTNR10, m_bNoteIva == 1 ? m_strNote : kEsenzione, 2, 40);
    } else if (m_bNoteIva == 1) {
        st.Print(st.m_nFontTNR10, m_strNote, 2, 40);
    }
    st.PrintFooter();
    if (st.DrawnOutside())
        st.WarnOnce(QStringLiteral("Attenzione!! \nPie di pagina fuori area di disegno "));
    return 1;
}

void DlgFatturaVen::OnBnClickedMail()
{
    QS_Mail& mail = Motore().m_Mail;
    // A missing address can be completed in the client's editor, a few times at most.
    for (int nTentativo = 0; nTentativo < 4; ++nTentativo) {
        mail.m_strTo = theApp.DBGetClienteEmail(m_strIDCliente);
        if (!mail.m_strTo.isEmpty()) break;
        if (AfxMessageBox(
                QStringLiteral("Email Cliente non presente.\nAprire la finestra di modifica Cliente?"),
                MB_YESNO) != IDYES)
            return;
        m_bFocusEmail = true;
        OnBnClickedModificaCliente();
        m_bFocusEmail = false;
    }
    const QString strTo = mail.m_strTo;
    const QString strNome =
        StampaDocumento::NomePdf(QStringLiteral("Fattura"), m_strCodice, m_dtData.toQDateTime().date());
    const QString strPdf = StampaDocumento::PercorsoPdf(strNome);
    // An older file of the same name must never go out in place of this invoice.
    QFile::remove(strPdf);
    Motore().m_bPdf = 1;
    Motore().m_strNomePdf = strNome;
    const int nStampa = StampaFattura();
    Motore().m_bPdf = 0;
    if (nStampa != 0 || !QFileInfo::exists(strPdf)) return; // the engine has said what failed
    StampaDocumento::ComponiMail(mail, strTo, QStringLiteral("Fattura"), QStringLiteral("la nostra fattura"),
                                 strNome);
    mail.Send(this);
}
