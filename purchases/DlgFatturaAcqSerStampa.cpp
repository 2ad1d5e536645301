// The service purchase invoice on paper: lines in a seven-column table under the letterhead and
// the addressee block, the totals and the two signature boxes at every page foot. The window
// offers no command for it yet.
#include "DlgFatturaAcqSer.h"

#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "app/MainApp.h"
#include "forms/StampaDocumento.h"

namespace {

// "SC%" and "Imponib." print whole in their columns; the name gives them the room.
const QList<int> kLarghezze = {80, 470, 30, 30, 50, 40, 65};

void ColonneRighe(QS_Stampa& st)
{
    ::StampaDocumento::Colonne(st, kLarghezze, {2, 2, 1, 1, 4, 1, 4}, ::StampaDocumento::ColonneRighe());
}

} // namespace

int DlgFatturaAcqSer::StampaDocumento()
{
    QS_Stampa& st = Motore();
    int nRighePiede = theApp.m_strSPub.size() > 150 ? 32 : 28;
    m_bInStampa = 0;
    if (st.SelectPrinter(QString(), 1) == -1) return -1;
    m_nPiedePagina = ::StampaDocumento::IniziaStampa(st, nRighePiede);
    const QList<::StampaDocumento::RigaStampa> righe = RigheDaStampare();
    ::StampaDocumento::AdattaColonneRighe(st, st.m_nFontTNR8, righe, m_bStampaDescrizione, m_bSoloPrezzoTotale,
                                          kLarghezze);
    ::StampaDocumento::AdattaPiede(st, {m_strImponibile, m_strIva, m_strTotale});
    if (st.StartPage() < 0) {
        st.EndPrint();
        return -1;
    }
    m_bInStampa = 1;
    // Every line in grid order, whatever its place among the blank rows.
    ::StampaDocumento::StampaRighe(st, st.m_nFontTNR8, righe, m_bStampaDescrizione, m_bSoloPrezzoTotale);
    m_bInStampa = 0;
    st.EndPage();
    st.EndPrint();
    return 0;
}

LRESULT DlgFatturaAcqSer::OnPrintPage(WPARAM wParam, LPARAM lParam)
{
    Q_UNUSED(wParam);
    QS_Stampa& st = Motore();
    if (lParam != 0) {
        st.PrintLetterhead();
        st.Print(st.m_nFontTNR8B, QStringLiteral("Intestatario:"), 2, 480);
        st.Print(st.m_nFontTNR12, m_strIntestNome, 2, 490);
        st.Print(st.m_nFontTNR12, m_strIntestIndirizzo, 2, 490);
        st.NewLines(st.m_nFontTNR8, 2);
        const int larg2[2] = {520, 300};
        const int alli2[2] = {2, 2};
        st.SetTableColumns(2, larg2, alli2);
        st.AddTableRecord(st.m_nFontTNR12,
                          QStringLiteral("Fattura Acquisto N°: %1| Del: %2")
                              .arg(m_strCodice, m_dtData.Format(QStringLiteral("%d/%m/%y"))),
                          2, 0);
        const int larg4[4] = {200, 200, 200, 200};
        const int alli4[4] = {2, 2, 2, 2};
        st.SetTableColumns(4, larg4, alli4);
        st.AddTableRecord(st.m_nFontTNR10,
                          QStringLiteral("Tel:  %1| Fax:  %2| PIVA:  %3| CF:  %4")
                              .arg(StampaDocumento::Cella(m_strIntestTelefono), StampaDocumento::Cella(m_strIntestFax),
                                   StampaDocumento::Cella(m_strIntestPIva), StampaDocumento::Cella(m_strIntestCF)),
                          2, 0);
        st.NewLines(st.m_nFontTNR8, 2);
        ColonneRighe(st);
        st.SetFontFace(st.m_nFontTNR10, 1);
        st.AddTableRecord(st.m_nFontTNR10, QStringLiteral("Codice|Nome Articolo|UM|Q.tà|V Unit.|SC%|Imponib."), 1, 0);
        st.SetFontFace(st.m_nFontTNR10, 0);
        return 1;
    }
    st.SetY(m_nPiedePagina);
    ::StampaDocumento::ColonnePiede(st);
    // A page the lines go on after shows the whole taxable amount as continued.
    st.AddTableRecord(st.m_nFontTNR12,
                      m_bInStampa ? ::StampaDocumento::RigaContinua(m_strImponibile)
                                  : QStringLiteral("Imponibile:| %1 \u20AC").arg(m_strImponibile),
                      2, 0);
    st.AddTableRecord(st.m_nFontTNR10, QStringLiteral("Imposta:| %1 \u20AC").arg(m_strIva), 2, 0);
    st.AddTableRecord(st.m_nFontTNR12, QStringLiteral("Totale:| %1 \u20AC").arg(m_strTotale), 2, 0);
    ::StampaDocumento::StampaFirme(st);
    st.PrintFooter();
    // The next page's lines use the line layout again.
    ColonneRighe(st);
    return 1;
}
