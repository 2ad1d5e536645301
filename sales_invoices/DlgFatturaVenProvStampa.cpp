// The commission invoice on paper: the client block and the number on every page, the lines,
// and a foot of totals, withholding, Enasarco and net; no company footer.
#include "DlgFatturaVenProv.h"

#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "forms/StampaDocumento.h"
#include "platform/shell/Desktop.h"

namespace {

const QString kEsenzione = QStringLiteral(
    "Fattura senza IVA ai sensi del c.6 dell'art. 17 D.P.R. 633/72, modificato dalla legge 248/2006");
// "SC%" and "Imponib." print whole in their columns; the name gives them the room.
const QList<int> kColonneRighe = {80, 470, 30, 30, 50, 40, 65};
const QList<int> kColonnePiede = {720, 100};

} // namespace

void DlgFatturaVenProv::OnBnClickedStampa()
{
    StampaFattura();
}

int DlgFatturaVenProv::StampaFattura()
{
    QS_Stampa& st = Motore();
    UpdateData(TRUE);
    const double dIva = StrToDouble(m_strIva);
    const QList<StampaDocumento::RigaIva> righeIva = RigheIva();
    int nRighe = StrToDouble(m_strRitAcc) > 0 || StrToDouble(m_strSpese) > 0 ? 26 : 14;
    if (dIva == 0) nRighe += 12;
    nRighe = StampaDocumento::RigheFooter(nRighe, int(righeIva.size()));

    m_bStampaInCorso = 0;
    if (st.SelectPrinter(QString(), 1) == -1) return -1;
    m_nYPiede = StampaDocumento::IniziaStampa(st, nRighe);
    const QList<StampaDocumento::RigaStampa> righe = RigheDaStampare();
    StampaDocumento::AdattaColonneRighe(st, st.m_nFontTNR8, righe, m_bStampaDescrizione == 1, false, kColonneRighe);
    StampaDocumento::AdattaPiede(st, {m_strImponibile, m_strIva, m_strTotale}, kColonnePiede);
    if (st.StartPage() < 0) {
        st.EndPrint();
        return -1;
    }
    m_bStampaInCorso = 1;
    // Every line in grid order, an article without a code too; the blank entry row wherever it stands is left out.
    StampaDocumento::StampaRighe(st, st.m_nFontTNR8, righe, m_bStampaDescrizione == 1, false);
    m_bStampaInCorso = 0;
    st.EndPage();
    st.EndPrint();
    return 0;
}

LRESULT DlgFatturaVenProv::OnStampaPagina(WPARAM wParam, LPARAM lParam)
{
    Q_UNUSED(wParam);
    QS_Stampa& st = Motore();
    if (lParam == 1) {
        // The same head on every page: the client is who the commission is billed to.
        st.PrintLetterhead();
        StampaDocumento::StampaIntestatario(st, {m_strCliente, m_strClienteIndirizzo, m_strClienteCitta},
                                            false);
        if (!m_strCantiere.isEmpty()) st.Print(st.m_nFontTNR12, m_strCantiere, 2, 490);
        st.NewLines(st.m_nFontTNR8, 2);
        StampaDocumento::StampaRigaTabella(
            st, st.m_nFontTNR12, {520, 300},
            StampaDocumento::Record(
                {QStringLiteral("Fattura N°: ") + m_strCodice, QStringLiteral(" Del: ") + m_strData}));
        StampaDocumento::StampaContatti(st, m_strClienteTelefono, m_strClienteFax, m_strClientePIva,
                                        m_strClienteCFiscale);
        StampaDocumento::Colonne(st, kColonneRighe, {2, 2, 1, 1, 4, 1, 4}, StampaDocumento::ColonneRighe());
        // TNR10 stays bold after the titles: the withholding block prints in bold.
        st.SetFontFace(st.m_nFontTNR10, 1);
        st.AddTableRecord(st.m_nFontTNR10,
                          QStringLiteral("Codice|Nome Articolo|UM|Q.tà|V Unit.|SC%|Imponib."), 1, 0);
        return 1;
    }

    st.SetY(m_nYPiede);
    StampaDocumento::ColonnePiede(st, kColonnePiede);
    const double dImponibile = StrToDouble(m_strImponibile);
    const double dSconto = IsNumber(m_strScontoU) ? StrToDouble(m_strScontoU) : 0;
    QString primaRiga;
    if (m_bStampaInCorso == 1)
        primaRiga = StampaDocumento::RigaContinua(m_strImponibile);
    else if (dSconto > 0)
        primaRiga = QStringLiteral("Imponibile %1 - %2(Sconto Ulteriore) :| %3 €")
                        .arg(FormatPlain(dImponibile + dSconto, 2), QString::asprintf("%2g", dSconto),
                             FormatPlain(dImponibile, 2));
    else
        primaRiga = QStringLiteral("Imponibile:| %1 €").arg(m_strImponibile);
    st.AddTableRecord(st.m_nFontTNR12, primaRiga, 2);
    StampaDocumento::StampaRigheIva(st, RigheIva(), m_strIva);
    st.AddTableRecord(st.m_nFontTNR12, QStringLiteral("Totale:| %1 €").arg(m_strTotale), 2);
    // The deductions and the net whenever the agent has one: an Enasarco share alone is taken
    // from the total too.
    const bool bRitenuta = StrToDouble(m_strRitAcc) > 0;
    if (bRitenuta || StrToDouble(m_strSpese) > 0) {
        st.NewLines(st.m_nFontTNR10, 1);
        if (bRitenuta) {
            st.Print(st.m_nFontTNR10, QStringLiteral("Ritenuta d'aconto al %1% su 50% imp.:").arg(m_strRitAcc),
                     12, 200);
            st.Print(st.m_nFontTNR10, QStringLiteral("%1€").arg(m_strImportoRA), 4, 40);
        }
        st.Print(st.m_nFontTNR10, QStringLiteral("Enasarco al %1% :").arg(m_strSpese), 12, 200);
        st.Print(st.m_nFontTNR10, QStringLiteral("%1€").arg(m_strImportoEnasarco), 4, 40);
        st.Print(st.m_nFontTNR10, QStringLiteral("Netto a pagare:"), 12, 200);
        st.Print(st.m_nFontTNR10, QStringLiteral("%1€").arg(m_strNetto), 4, 40);
    }
    if (StrToDouble(m_strIva) == 0) {
        st.NewLines(st.m_nFontTNR10, 1);
        st.Print(st.m_nFontTNR10, kEsenzione, 2, 40);
    }
    if (st.DrawnOutside())
        st.WarnOnce(QStringLiteral("Attenzione!! \nPie di pagina fuori area di disegno "));
    return 1;
}
