// The printed transport document (DDT): address blocks at the head of the first page, the
// number row and item heading on every page, the transport boxes at every foot; its preview,
// its PDF and the mail that carries it.
#include "DlgDdtVendita.h"

#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Stampa.h"
#include "forms/StampaDocumento.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "platform/shell/Desktop.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// Lines of a box of the foot (carrier, look, reason, port): what is longer ends with "…".
constexpr int kRigheRiquadro = 3;

QString CellaStampa(const QString& s)
{
    return StampaDocumento::Cella(s);
}

QString DataStampa(const COleDateTime& d)
{
    return d.GetStatus() == COleDateTime::valid ? d.Format(QStringLiteral("%d/%m/%y")) : QString();
}

// The eight line columns: the code, the name, the unit, then quantity, price, discount, amount
// and VAT rate as figures. "SC%" and "Imponib." print whole; the name gives them the room.
void ColonneRighe(QS_Stampa& s)
{
    using K = QS_Stampa::ColumnKind;
    const int w8[] = {80, 440, 30, 30, 50, 40, 65, 30};
    const int a8[] = {2, 2, 1, 1, 4, 1, 4, 4}; // 1 centre, 2 left, 4 right
    const K k8[] = {K::Code, K::Text, K::Text, K::Figure, K::Figure, K::Figure, K::Figure, K::Figure};
    s.SetTableColumns(8, w8, a8, k8);
}

} // namespace

QString DlgDdtVendita::RecordRiga(int r) const
{
    auto c = [&](int col) { return CellaStampa(m_pGriglia->GetItemText(r, col)); };
    QString nome = c(COL_NOME);
    if (m_bStampaDescrizione) nome += QStringLiteral(" >> ") + c(COL_DESCRIZIONE);
    if (m_bSoloPrezzoTotale)
        return QStringLiteral("%1|%2|%3|%4| | | | ").arg(c(COL_CODICE), nome, c(COL_UM), c(COL_QTA));
    return QStringList{c(COL_CODICE), nome, c(COL_UM), c(COL_QTA), c(COL_PREZZO), c(COL_SCONTO), c(COL_IMPORTO), c(COL_IVA)}
        .join(QLatin1Char('|'));
}

void DlgDdtVendita::Stampa()
{
    QS_Stampa& s = Motore();
    m_nRighePiede = theApp.m_strSPub.size() > 150 ? 16 : 12;
    UpdateData(TRUE);
    // Ctrl+Shift+Print Screen: the default printer, without the dialog, for this run only.
    if (m_strStampanteTasto == QLatin1String("default")) s.m_strStampante = QS_Stampa::GetDefaultPrinterName();
    const int nScelta = s.SelectPrinter(s.m_strStampante, 1);
    if (m_strStampanteTasto == QLatin1String("default")) s.m_strStampante.clear();
    if (nScelta == -1) return;
    s.StartPrint();
    s.SetMargins(10, 0, 10, 10);
    s.SetLineSpacing(5);
    s.SelectFont(s.m_nFontTNR8);
    // Notes longer than their box (one 8-point line) make the foot grow: they print whole.
    m_nRighePiede += StampaDocumento::RigheInPiu(s, s.m_nFontTNR8, m_strNote, 0, 1, s.IndentAt(640));
    m_nYPiede = StampaDocumento::ImpostaFooter(s, m_nRighePiede);
    m_nRighePiede = m_nRighePiede * s.GetCharSize().height();
    QList<QStringList> righe;
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r)
        if (RigaDaSalvare(r)) righe << RecordRiga(r).split(QLatin1Char('|'));
    ColonneRighe(s);
    s.FitTableFigures(s.m_nFontTNR10, righe);
    s.EnablePageCallback();
    if (s.StartPage() < 0) {
        s.EndPrint();
        return;
    }
    // Every row with an article is printed, whatever the sort put between them.
    s.AddTableRecords(s.m_nFontTNR10, righe, 2);
    s.EndPage();
    s.EndPrint();
}

LRESULT DlgDdtVendita::OnPrintPage(WPARAM wParam, LPARAM lParam)
{
    if (!m_pStampa) return 1;
    QS_Stampa& s = Motore();
    const int pagina = int(wParam);
    if (lParam == 1) {
        s.PrintLetterhead();
        if (pagina == 1) {
            s.Print(s.m_nFontTNR8, QStringLiteral("Destinatario:"), 2, 480);
            s.Print(s.m_nFontTNR12, m_strCantiereA, 2, 490);
            s.Print(s.m_nFontTNR12, m_strIndirizzoA, 2, 490);
            s.Print(s.m_nFontTNR12, StampaDocumento::CapCittaProv(m_strCapA, m_strCittaA, m_strProvA), 2, 490);
            // The departure and goods-destination blocks stand side by side from the same
            // height, each wrapping in its own half; the page goes on below the longer of the
            // two, so that neither runs into the number box.
            s.PrintBeside(s.m_nFontTNR8, QStringLiteral("Partenza da:"), 40, QStringLiteral("Destinazione Merce:"), 480);
            QString blocco = m_strDestinM;
            blocco.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            s.PrintBeside(s.m_nFontTNR12,
                          StampaDocumento::Blocco({m_strCantiereDa, m_strIndirizzoDa,
                                                   StampaDocumento::CapCittaProv(m_strCapDa, m_strCittaDa, m_strProvDa)}),
                          50, blocco, 490);
        }
        s.NewLines(s.m_nFontTNR8, 2);
        const int w2[] = {520, 300};
        const int a2[] = {0, 0};
        s.SetTableColumns(2, w2, a2);
        s.AddTableRecord(s.m_nFontTNR12,
                         QStringLiteral("DDTrasporto   N°: %1| Del: %2").arg(CellaStampa(m_strCodice), DataStampa(m_dtData)), 2);
        const int w3[] = {200, 200, 410};
        const int a3[] = {0, 0, 0};
        s.SetTableColumns(3, w3, a3);
        s.AddTableRecord(s.m_nFontTNR10,
                         QStringLiteral("PIVA:  %1| CF:  %2| Contributo CONAI assolto ove dovuto ")
                             .arg(CellaStampa(m_strIntestPIva), CellaStampa(m_strIntestCF)),
                         2);
        s.NewLines(s.m_nFontTNR8, 2);
        ColonneRighe(s);
        s.SetFontFace(s.m_nFontTNR10, 1);
        s.AddTableRecord(s.m_nFontTNR10, QStringLiteral("Codice|Nome Articolo|UM|Q.tà|V Unit.|SC%|Imponib.|IVA"), 1);
        s.SetFontFace(s.m_nFontTNR10, 0);
        return 1;
    }
    // Page foot: the three transport boxes, then the credit line and the footer.
    s.SetY(m_nYPiede);
    const int w1[] = {200, 200, 220, 200};
    const int a1[] = {2, 4, 2, 2};
    s.SetTableColumns(4, w1, a1);
    // The boxes have the lines the foot keeps for them; the notes below take the rest.
    s.SetTableRowLines(kRigheRiquadro);
    s.AddTableRecord(s.m_nFontTNR6, QStringLiteral("TRASPORTO A MEZZO|ASPETTO DEI BENI|CAUSALE DEL TRASPORTO|FIRMA CONDUCENTE"),
                     34);
    s.AddTableRecord(s.m_nFontTNR8,
                     QStringLiteral("%1|%2|%3| ").arg(CellaStampa(m_strTrasporto), CellaStampa(m_strAspetto),
                                                      CellaStampa(m_strCausale)),
                     20);
    const int w2[] = {114, 114, 124, 124, 124, 200};
    const int a2[] = {0, 0, 0, 0, 0, 0};
    using K = QS_Stampa::ColumnKind;
    const K k2[] = {K::Text, K::Figure, K::Figure, K::Text, K::Text, K::Text};
    s.SetTableColumns(6, w2, a2, k2);
    s.SetTableRowLines(kRigheRiquadro);
    s.AddTableRecord(s.m_nFontTNR6, QStringLiteral("PORTO|N° COLLI|PESO KG|DATA TRASPORTO|ORA TRASPORTO|FIRMA DESTINATARIO"), 34);
    s.AddTableRecord(s.m_nFontTNR8,
                     QStringLiteral("%1|%2|%3|%4||").arg(CellaStampa(m_strPorto), CellaStampa(m_strNColli),
                                                         CellaStampa(m_strPeso), DataStampa(m_dtDataTrasporto)),
                     20);
    s.PrintCreditLine();
    const int w3[] = {640, 200};
    const int a3[] = {0, 0};
    s.SetTableColumns(2, w3, a3);
    s.AddTableRecord(s.m_nFontTNR6, QStringLiteral("ANNOTAZIONI E VARIAZIONI|FIRMA VETTORE"), 34);
    // The notes keep their paragraphs: a cell breaks at its line feeds too.
    QString note = m_strNote;
    note.remove(QLatin1Char('\r'));
    note.replace(QLatin1Char('|'), QChar(0x00A6));
    s.AddTableRecord(s.m_nFontTNR8, QStringList{note, QStringLiteral(" ")}, 20);
    s.PrintFooter();
    return 1;
}

void DlgDdtVendita::OnBnClickedStampa()
{
    Stampa();
}

void DlgDdtVendita::OnBnClickedAnteprima()
{
    Motore().m_bAnteprima = 1;
    Stampa();
    Motore().m_bAnteprima = 0;
}

void DlgDdtVendita::OnBnClickedEmail()
{
    InviaMail();
}

void DlgDdtVendita::InviaMail()
{
    UpdateData(TRUE);
    const QString to = theApp.DBGetClienteEmail(theApp.DBGetClienteIdDaCantiere(m_strIDCantiereDa));
    if (to.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire l'indirizzo mail dell cliente prima di provare l'invio"), MB_OK);
        return;
    }
    const QString nome = StampaDocumento::NomePdf(QStringLiteral("DDTVendita"), m_strCodice, m_dtData.toQDateTime().date());
    const QString pdf = StampaDocumento::PercorsoPdf(nome);
    // An older file of the same name must never go out in place of this one.
    QFile::remove(pdf);
    Motore().m_bPdf = 1;
    Motore().m_strNomePdf = nome;
    Stampa();
    Motore().m_bPdf = 0;
    if (!QFileInfo::exists(pdf)) return; // the engine has said what failed
    QS_Mail& mail = Motore().m_Mail;
    StampaDocumento::ComponiMail(mail, to, QStringLiteral("Documento di Trasporto"),
                                 QStringLiteral("il nostro Documento di Trasporto"), nome);
    mail.Send(this);
}
