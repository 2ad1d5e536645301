// The printed credit note: letterhead, client and document blocks and the column titles on
// every page start, the lines in between, and at every page foot the totals with one VAT row
// per rate ("(continua...)" while lines are still coming). Preview and e-mail print the same
// through the PDF printer.
#include "DlgNotaAccredito.h"

#include "QS_Func/QS_ListCtrl.h"
#include "QS_Func/QS_Mail.h"
#include "QS_Func/QS_Stampa.h"
#include "app/Incassi.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "forms/StampaDocumento.h"
#include "platform/shell/Desktop.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Table placement of QS_Stampa: centred, or at the record's x.
constexpr int kCentrata = 1;
constexpr int kAllaX = 2;


} // namespace

void DlgNotaAccredito::OnBnClickedStampa()
{
    UpdateData(TRUE);
    Stampa();
}

void DlgNotaAccredito::OnBnClickedAnteprima()
{
    UpdateData(TRUE);
    Motore().m_bAnteprima = 1;
    Stampa();
    Motore().m_bAnteprima = 0;
}

void DlgNotaAccredito::OnBnClickedEmail()
{
    UpdateData(TRUE);
    InviaMail();
}

void DlgNotaAccredito::Stampa()
{
    CalcolaTotali();
    // The client's block and contacts also on a note not saved yet.
    if (StrToInt(m_strIDCliente) > 0) CaricaContatti();
    // The credited invoice's date, however the note was opened.
    if (StrToInt(m_strIDFattura) > 0) m_strDataFattura = theApp.DBGetFatturaVData(m_strIDFattura);
    const double dIva = StrToDouble(m_strIva);
    // The labour it credits under its invoice's withholding: the client never paid that share,
    // so the note gives back its total less it, as the archives count it.
    std::vector<RigaLavoro> lavoro;
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r)
        if (RigaDaSalvare(r))
            lavoro.push_back({StrToInt(m_pGriglia->GetItemText(r, ColTipo)), 0,
                             StrToDouble(m_pGriglia->GetItemText(r, ColImporto))});
    const double dAliquotaRA = DBGetFatturaVAliquotaRitenuta(theApp.m_pDB, m_strIDFattura);
    const double dRitenuta = RitenutaAcconto(ManodoperaNota(lavoro), dAliquotaRA);
    m_strAliquotaRA = QString::number(dAliquotaRA, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(','));
    m_strImportoRA = dRitenuta > 0 ? FormatMoney(dRitenuta) : QString();
    m_strNettoRA = FormatMoney(ImportoDovuto(StrToDouble(m_strTotale), dRitenuta));
    int nRighe = dIva == 0 ? 28 : 16;
    if (dRitenuta > 0) nRighe += 12;
    nRighe = StampaDocumento::RigheFooter(nRighe, int(RigheIva().size()));

    m_bStampaRighe = 0;
    QS_Stampa& s = Motore();
    if (s.SelectPrinter(m_strStampanteTasto == QLatin1String("default") ? QS_Stampa::GetDefaultPrinterName() : QString(),
                        1) != 0)
        return;
    m_nRiservaPiede = StampaDocumento::IniziaStampa(s, nRighe);
    const QList<StampaDocumento::RigaStampa> righe = RigheDaStampare();
    StampaDocumento::AdattaColonneRighe(s, s.m_nFontTNR8, righe, m_bStampaDettagliata, false);
    StampaDocumento::AdattaPiede(s, {FormatNumber(m_strImponibile, 2), m_strIva, m_strTotale});
    m_bInStampa = true;
    s.StartPage();

    // Every credited line in grid order, however many.
    m_bStampaRighe = 1;
    StampaDocumento::StampaRighe(s, s.m_nFontTNR8, righe, m_bStampaDettagliata, false);
    m_bStampaRighe = 0;
    s.NewLines(s.m_nFontTNR8, 1);
    s.Print(s.m_nFontTNR8, m_strNote, 2, 60);
    s.EndPage();
    s.EndPrint();
    m_bInStampa = false;
}

LRESULT DlgNotaAccredito::OnPrintPage(WPARAM wParam, LPARAM lParam)
{
    if (!m_bInStampa) return 1;
    QS_Stampa& s = Motore();
    const bool bPrima = int(wParam) <= 1;
    if (lParam == 1) {
        s.PrintLetterhead();
        if (bPrima) {
            StampaDocumento::StampaIntestatario(s, {m_strCliente, m_strIndirizzo, m_strCittaCapProv}, true);
            s.NewLines(s.m_nFontTNR8, 1);
            // The document block stands at the left, beside the client block.
            s.SetY(s.GetY() - 900);
        }
        s.SetTableAlign(kAllaX);
        StampaDocumento::Colonne(s, {210, 130}, {2, 2});
        s.AddTableRecord(s.m_nFontTNR12,
                         QStringLiteral("Nota Accredito N°: %1| Data: %2")
                             .arg(StampaDocumento::Cella(m_strCodice),
                                  m_dtData.GetStatus() == COleDateTime::valid ? m_dtData.Format(QStringLiteral("%d/%m/%y"))
                                                                              : QString()),
                         2, 221);
        s.AddTableRecord(s.m_nFontTNR6, QStringLiteral("Riferimento accredito | "), 34, 221);
        s.AddTableRecord(s.m_nFontTNR8,
                         QStringLiteral("Fattura %1 del %2| ")
                             .arg(StampaDocumento::Cella(m_strFattura), StampaDocumento::Cella(m_strDataFattura)),
                         20, 221);
        s.SetTableAlign(kAllaX);
        StampaDocumento::Colonne(s, {350}, {2});
        if (bPrima) s.NewLines(s.m_nFontTNR8, 4);
        s.SetTableAlign(kCentrata);
        if (bPrima) s.NewLines(s.m_nFontTNR8, 1);
        StampaDocumento::StampaContatti(s, m_strTelefono, m_strFax, m_strPIva, m_strCFiscale, {209, 191, 200, 200});
        StampaDocumento::StampaTitoliColonne(s);
        return 1;
    }

    // The foot lies below the lines' limit: no page break while it is drawn.
    s.SetY(m_nRiservaPiede);
    StampaDocumento::ColonnePiede(s);
    QString strPrima;
    if (m_bStampaRighe) {
        strPrima = StampaDocumento::RigaContinua(m_strImponibile);
    } else {
        const double dSconto = StrToDouble(m_strScontoU);
        const double dImponibile = StrToDouble(m_strImponibile);
        if (dSconto > 0)
            strPrima = QStringLiteral("Imponibile %1 € - %2 €(Sconto Ulteriore) :| %3 €")
                           .arg(FormatMoney(dImponibile + dSconto), FormatMoney(dSconto), FormatMoney(dImponibile));
        else
            strPrima = QStringLiteral("Imponibile:| %1 €").arg(FormatNumber(m_strImponibile, 2));
    }
    s.AddTableRecord(s.m_nFontTNR12, strPrima, 2, 0);
    StampaDocumento::StampaRigheIva(s, RigheIva(), m_strIva);
    StampaDocumento::ColonnePiede(s);
    s.AddTableRecord(s.m_nFontTNR12, QStringLiteral("Totale:| %1 €").arg(m_strTotale), 2, 0);
    if (!m_strImportoRA.isEmpty()) StampaDocumento::StampaRitenuta(s, m_strAliquotaRA, m_strImportoRA, m_strNettoRA);
    s.PrintFooter();
    if (s.DrawnOutside())
        s.WarnOnce(QStringLiteral("Attenzione!! \nPie di pagina fuori area di disegno "));
    return 1;
}

void DlgNotaAccredito::InviaMail()
{
    const QString strTo = theApp.DBGetClienteEmail(m_strIDCliente);
    if (strTo.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire l'indirizzo mail dell cliente prima di provare l'invio"));
        return;
    }
    QS_Stampa& s = Motore();
    const QDate data = m_dtData.GetStatus() == COleDateTime::valid ? m_dtData.toQDateTime().date() : QDate();
    const QString strNome = StampaDocumento::NomePdf(QStringLiteral("NotaAccredito"), m_strCodice, data);
    const QString strPdf = StampaDocumento::PercorsoPdf(strNome);
    // An older file of the same name must never go out in place of this note.
    QFile::remove(strPdf);
    s.m_bPdf = 1;
    s.m_strNomePdf = strNome;
    Stampa();
    s.m_bPdf = 0;
    if (!QFileInfo::exists(strPdf)) return; // the engine has said what failed
    StampaDocumento::ComponiMail(s.m_Mail, strTo, QStringLiteral("NotaAccredito"),
                                 QStringLiteral("la nostra Nota Accredito"), strNome);
    s.m_Mail.Send(this);
}
