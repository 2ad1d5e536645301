// What the estimate does as a whole: its confirmation and the rows it writes into the site's
// progress statement, the articles bought for its site, the invoice made from it and the
// rounding of its total.
#include "DlgPreventivo.h"

#include "DlgSceltaListino.h"
#include "documents/SalvataggioDocumento.h"
#include "QS_Func/GetColorByIndex.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/ConteggiDocumento.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "forms/SalvarePrima.h"
#include "platform/shell/Citazione.h"
#include "platform/shell/Desktop.h"
#include "sales_invoices/DlgFatturaVen.h"
#include "sales_invoices/FatturaDaPreventivo.h"

#include <cmath>

namespace {

bool SenzaCantiere(const QString& strID)
{
    return strID.isEmpty() || strID == QLatin1String("0");
}

} // namespace

// ---- Confirmation ------------------------------------------------------------------------------

void DlgPreventivo::OnBnClickedConfermato()
{
    UpdateData(TRUE);
    AbilitaClienteCantiere();
}

int DlgPreventivo::AbilitaClienteCantiere()
{
    for (int id : {int(IDC_DOC_LBL_CANTIERE), int(IDC_DOC_LBL_CLIENTE), int(IDC_DOC_CANTIERE), int(IDC_DOC_CLIENTE), int(IDC_SEL_CLIENTE)})
        if (QWidget* w = GetDlgItem(id)) w->setEnabled(!m_bConfermato);
    return 0;
}

void DlgPreventivo::PreparaSalvataggio()
{
    if (m_bDaSAL != 1 || m_bConfermato) return;
    const int n = AfxMessageBox(QStringLiteral("Attenzione il preventivo se non viene confermato gli articoli e i servizi del "
                                               "preventivo non sono visibile nella Situazione Avanzamento Lavori(SAL)."
                                               "\n\nConfermare il preventivo?"),
                                MB_YESNO);
    if (n != IDYES) return;
    m_bConfermato = 1;
    ScriviControlli();
    AbilitaClienteCantiere();
}

// ---- Progress-statement bridge -----------------------------------------------------------------
// These run inside the save's transaction: a database error is thrown on to the save, which
// rolls the whole document back and says so, so a line never stands without its row.

bool DlgPreventivo::DopoRigaScritta(int r)
{
    DBSalvaSALEL(r);
    return true;
}

namespace {

// Why the progress row of estimate line strIDRiga must stay (work recorded on it, or billed),
// empty when it may go with the line or there is none. Reads throw on a database error.
QString RigaSALOccupata(const QString& strIDRiga)
{
    CDaoRecordset rs(theApp.m_pDB);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT ID, DESCRIZIONE, SAL, DATAB FROM SAL WHERE IDPREVEL = ") +
                               SqlId(strIDRiga) + QStringLiteral(" ORDER BY ID"));
    QString motivo;
    for (; motivo.isEmpty() && !rs.IsEOF(); rs.MoveNext()) {
        const QString id = DbField(rs, QStringLiteral("ID"), 0);
        const QString riga = QStringLiteral("La riga del SAL \"%1\" (n. %2)")
                                 .arg(TestoCitato(DbField(rs, QStringLiteral("DESCRIZIONE"))), id);
        const double perc = StrToDouble(DbField(rs, QStringLiteral("SAL")));
        const QString chiusa = DbField(rs, QStringLiteral("DATAB")).trimmed();
        CDaoRecordset f(theApp.m_pDB);
        f.Open(
            dbOpenDynaset,
            QStringLiteral("SELECT TOP 1 FATTUREV.COD FROM FATTUREV INNER JOIN FATTUREVEL ON FATTUREV.ID = "
                           "FATTUREVEL.IDFATTV WHERE FATTUREVEL.IDSALEL = ") +
                SqlId(id) + QStringLiteral(" OR FATTUREVEL.IDPREVEL = ") + SqlId(strIDRiga) +
                QStringLiteral(" ORDER BY FATTUREV.ID"));
        const bool bFatturata = !f.IsEOF();
        const QString fattura = bFatturata ? DbField(f, QStringLiteral("COD")) : QString();
        f.Close();
        if (bFatturata)
            motivo = riga + QStringLiteral(" è già fatturata (fattura N\u00B0 %1).").arg(fattura);
        else if (perc != 0 || !chiusa.isEmpty())
            motivo =
                riga +
                QStringLiteral(" ha lavori registrati (%1 %).").arg(FormatNumber(FormatPlain(perc, 2), -2));
    }
    rs.Close();
    return motivo;
}

// A progress row follows a stored estimate line only: false after the box saying so.
bool RigaSalvata(QS_ListCtrl* pGriglia, int r)
{
    if (!pGriglia->GetItemText(r, COL_ID).trimmed().isEmpty()) return true;
    AfxMessageBox(QStringLiteral("ATTENZIONE! \nLa riga %1 del preventivo non è ancora salvata: lo stato di avanzamento "
                                 "non è stato aggiornato.")
                      .arg(r + 1),
                  MB_OK);
    return false;
}

} // namespace

bool DlgPreventivo::RifiutaRiga(int r, double dQuantita)
{
    // Only the removal of a line is checked: its quantity is the estimate's own.
    if (dQuantita >= 0) return false;
    const QString id = m_pGriglia->GetItemText(r, COL_ID).trimmed();
    if (m_strIDCarica.isEmpty() || !IsDigits(id) ||
        m_pGriglia->GetItemText(r, COL_TIPO).trimmed() != QLatin1String("2"))
        return false;
    QString motivo;
    try {
        motivo = RigaSALOccupata(id);
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return true;
    }
    if (motivo.isEmpty()) return false;
    AfxMessageBox(QStringLiteral("ATTENZIONE! \nImpossibile eliminare il servizio \"%1\".\n")
                          .arg(TestoCitato(m_pGriglia->GetItemText(r, COL_NOME))) +
                      motivo,
                  MB_ICONWARNING);
    return true;
}

void DlgPreventivo::DopoRigaEliminata(const RigaEliminata& e)
{
    if (e.nTipo != 2) return;
    const QString id = QString::number(e.nIDRiga);
    // Work may have been recorded since the line left the grid: then nothing is saved.
    const QString motivo = RigaSALOccupata(id);
    if (!motivo.isEmpty()) throw SalvataggioDocumento::Errore{motivo};
    SalvataggioDocumento::Esegui(QStringLiteral("DELETE FROM SAL WHERE IDPREVEL = ") + id,
                                 QStringLiteral("Riga del SAL del servizio eliminato."));
}

int DlgPreventivo::DBSalvaSALEL(int r)
{
    if (!m_bConfermato || SenzaCantiere(m_strIDCantiere) || m_pGriglia->GetItemText(r, COL_TIPO) != QLatin1String("2"))
        return 0;
    if (m_pGriglia->GetItemText(r, COL_ID).trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE! codice elemento dentro preventivo mancante"), MB_OK);
        return -1;
    }
    if (DBGetIdSALEL(r) > -1)
        DBAgiornaSALEL(r);
    else
        DBInsertSALEL(r);
    return 0;
}

long DlgPreventivo::DBGetIdSALEL(int r)
{
    CDaoRecordset rs(theApp.m_pDB);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT ID FROM SAL ") + QStringLiteral(" WHERE IDPREVEL = ") + Cella(r, COL_ID, 1) +
                                          QStringLiteral(" ORDER BY ID"));
    const long n = rs.IsEOF() ? -1 : long(StrToInt(VariantToStr(rs.GetFieldValue(0), 0)));
    rs.Close();
    return n;
}

int DlgPreventivo::DBAgiornaSALEL(int r)
{
    if (!RigaSalvata(m_pGriglia, r)) return -1;
    // Date and percentage done stay as the progress statement has them; rate and cost follow the line.
    const auto [iva, costo] = AliquotaECostoSAL(r);
    theApp.m_pDB->Execute(QStringLiteral("UPDATE SAL SET") + QStringLiteral(" DESCRIZIONE = ") + Cella(r, COL_NOME, 0) +
                          QStringLiteral(", QUANTITA = ") + Cella(r, COL_QTA, 1) + QStringLiteral(", PREZZO = ") +
                          Cella(r, COL_PREZZO, 1) + QStringLiteral(", SCONTO = ") + Cella(r, COL_SCONTO, 1) +
                          QStringLiteral(", [NOTE] = ") + Cella(r, COL_DESCRIZIONE, 0) + QStringLiteral(", IDCANTIERE = ") +
                          PrepareStrToDb(m_strIDCantiere, 0) + QStringLiteral(", IVA = ") + iva +
                          QStringLiteral(", COSTO = ") + costo + QStringLiteral(" WHERE IDPREVEL = ") + Cella(r, COL_ID, 1),
                          dbFailOnError);
    return 0;
}

std::pair<QString, QString> DlgPreventivo::AliquotaECostoSAL(int r) const
{
    // The line's own rate and cost (a private renovation at 10 % bills its labour at 10 %); the
    // service's only where the line has none.
    QString iva = m_pGriglia->GetItemText(r, COL_IVA).trimmed();
    QString costo = m_pGriglia->GetItemText(r, COL_COSTO).trimmed();
    if (!IsNumber(iva) || !IsNumber(costo)) {
        CDaoRecordset rs(theApp.m_pDB);
        rs.Open(dbOpenDynaset,
                QStringLiteral("SELECT IVA, COSTO FROM SERVIZI WHERE ID = ") + Cella(r, COL_IDARTSER, 1));
        if (!IsNumber(iva)) iva = rs.IsEOF() ? QStringLiteral("0") : DbField(rs, QStringLiteral("IVA"));
        if (!IsNumber(costo)) costo = rs.IsEOF() ? QStringLiteral("0") : DbField(rs, QStringLiteral("COSTO"));
        rs.Close();
    }
    return {PrepareStrToDb(iva, 1), PrepareStrToDb(costo, 1)};
}

int DlgPreventivo::DBInsertSALEL(int r)
{
    if (!RigaSalvata(m_pGriglia, r)) return -1;
    QStringList valori = {
        Cella(r, COL_IDARTSER, 1),
        PrepareStrToDb(m_strIDCantiere, 0),
        PrepareStrToDb(COleDateTime::GetCurrentTime().Format(QStringLiteral("%d/%m/%y")), 2),
        Cella(r, COL_NOME, 0),
        Cella(r, COL_QTA, 1),
        Cella(r, COL_PREZZO, 1),
        Cella(r, COL_SCONTO, 1),
        Cella(r, COL_ID, 1),
        Cella(r, COL_DESCRIZIONE, 0)};
    const auto [iva, costo] = AliquotaECostoSAL(r);
    valori << iva << costo;
    theApp.m_pDB->Execute(
        QStringLiteral("INSERT INTO SAL (IDSER, IDCANTIERE, DATA, DESCRIZIONE, QUANTITA, PREZZO, SCONTO, "
                       "IDPREVEL, [NOTE], IVA, COSTO ) ") +
            QStringLiteral("VALUES (") + valori.join(QStringLiteral(" ,")) + QStringLiteral(" )"),
        dbFailOnError);
    return 0;
}

// ---- Articles from the site's purchase delivery notes ------------------------------------------

int DlgPreventivo::EsisteArticoloInLista(const QString& strIDArt) const
{
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r)
        if (m_pGriglia->GetItemText(r, COL_TIPO) == QLatin1String("1") &&
            m_pGriglia->GetItemText(r, COL_IDARTSER) == strIDArt)
            return 1;
    return 0;
}

void DlgPreventivo::OnBnClickedCaricaDaDdt()
{
    UpdateData(TRUE);
    if (SenzaCantiere(m_strIDCantiere)) {
        AfxMessageBox(QStringLiteral("Selezionare prima un cantiere nella lista accanto a sinistra."), MB_OK);
        m_cbCantiere->setFocus();
        return;
    }
    DlgSceltaListino dlg(this);
    if (dlg.DoModal() != IDOK) return;
    const int nListino = dlg.m_nListino;
    const QString cantDispo = m_strIDCantiere;

    // The blank entry row stays last: new lines go in before it.
    int nVuota = m_pGriglia->GetItemCount();
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r)
        if (m_pGriglia->GetItemText(r, COL_ID) == QLatin1String(" ")) nVuota = r;
    DbForEachRow(theApp.m_pDB,
                 QStringLiteral("SELECT Sum(QUANTITA) AS SQUANTITA, IDART ") + QStringLiteral("FROM DDTACQEL ") +
                     QStringLiteral("GROUP BY IDCANTIERE, IDART ") + QStringLiteral("HAVING IDCANTIERE = ") +
                     SqlId(m_strIDCantiere),
                 [&](CDaoRecordset& rs) {
                     const QString art = DbField(rs, QStringLiteral("IDART"));
                     if (EsisteArticoloInLista(art)) return;
                     const int r = m_pGriglia->InsertItem(std::clamp(m_nRighe, 0, nVuota), QString());
                     ++nVuota;
                     const QString qta = DbField(rs, QStringLiteral("SQUANTITA"));
                     const QString prezzo = nListino == 1   ? theApp.DBGetArticoloPrezzo1(art)
                                            : nListino == 2 ? theApp.DBGetArticoloPrezzo2(art)
                                                            : theApp.DBGetArticoloPrezzo3(art);
                     m_pGriglia->SetItemText(r, COL_IDARTSER, art);
                     m_pGriglia->SetItemText(r, COL_BARCODE, theApp.DBGetArticoloBarcode(art));
                     m_pGriglia->SetItemText(r, COL_CODICE, theApp.DBGetArticoloCod(art));
                     m_pGriglia->SetItemText(r, COL_NOME, theApp.DBGetArticoloNome(art));
                     m_pGriglia->SetItemText(r, COL_UM, theApp.DBGetArticoloMisura(art));
                     m_pGriglia->SetItemText(r, COL_QTA, qta);
                     m_pGriglia->SetItemText(r, COL_PREZZO, prezzo);
                     m_pGriglia->SetItemText(r, COL_SCONTO, QStringLiteral("0"));
                     m_pGriglia->SetItemText(r, COL_IMPORTO, FormatMoney(StrToDouble(prezzo) * StrToDouble(qta)));
                     m_pGriglia->SetItemText(r, COL_IVA, theApp.DBGetArticoloIva(art));
                     // The purchase cost is already net.
                     m_pGriglia->SetItemText(r, COL_COSTO, theApp.DBGetArticoloCosto(art));
                     if (m_v.nColScontoAcq >= 0) m_pGriglia->SetItemText(r, m_v.nColScontoAcq, QStringLiteral("0"));
                     m_pGriglia->SetItemText(r, COL_TIPO, QStringLiteral("1"));
                     m_pGriglia->SetItemText(r, COL_DISPO, theApp.DBGetMagazzinoQGiace(cantDispo, art));
                     AggiornaTotaleRiga(r);
                     m_pGriglia->SetRowTextColor(COLOR_ARTICOLO, r);
                     ++m_nRighe;
                 });
    if (m_nRighe > 0) --m_nRighe;
    Ricalcola();
}

// ---- Invoice from the estimate -----------------------------------------------------------------

void DlgPreventivo::OnBnClickedFattura()
{
    // What was typed since the last exchange (the notes) goes into the invoice too.
    UpdateData(TRUE);
    if (m_strID.isEmpty() || m_strID == QLatin1String("0")) {
        // The invoice takes the estimate's lines from the database: it must be stored first.
        if (!SalvarePrima(QStringLiteral("Prima di creare la fattura il preventivo deve essere salvato. \n\nSalvare il "
                                         "preventivo?")))
            return;
        if (!Controlla()) return;
        PreparaSalvataggio();
        ScriviControlli();
        if (SalvaDocumento() != 0) return;
        ScriviControlli();
    }
    // What an invoice bills already is not billed again; with nothing left, no invoice.
    SceltaDaFatturare scelta;
    if (!RigheDaFatturarePreventivo(m_strID, scelta)) return;
    if (!scelta.fatture.isEmpty()) {
        const QString fatture = scelta.fatture.join(QStringLiteral(", "));
        if (scelta.righe.empty()) {
            AfxMessageBox(QStringLiteral("Il preventivo %1 è già stato fatturato con la fattura N\u00B0 %2.\n"
                                         "Nessuna nuova fattura è stata creata.")
                              .arg(m_strCodice, fatture),
                          MB_ICONWARNING);
            return;
        }
        AfxMessageBox(
            QStringLiteral("Le righe del preventivo %1 già fatturate con la fattura N\u00B0 %2 non vengono "
                           "riportate nella nuova fattura.")
                .arg(m_strCodice, fatture),
            MB_OK);
    }
    DlgFatturaVen fattura(this);
    fattura.m_strIDCliente = m_strIDCliente;
    fattura.m_strIDCantiere = m_strIDCantiere;
    fattura.m_strIDPreventivo = m_strID;
    fattura.m_strCliente = m_strCliente;
    fattura.m_strCantiere = m_strCantiere;
    fattura.m_strNote = m_strNote;
    fattura.m_strScontoU = m_strScontoU;
    // An estimate keeps no chosen 0: the invoice takes the rate from its lines as the estimate does.
    fattura.m_strIvaSup = AliquotaUlterioreCaricata(m_strIvaSup, m_strScontoU, m_strSpese);
    fattura.m_strTitolo = QStringLiteral(" conversione da preventivo -> %1").arg(m_strCodice);
    // IDOK comes only after the invoice's save went through, which gives it its identity.
    if (fattura.DoModal() != IDOK || fattura.m_strID.isEmpty() || fattura.m_strID == QLatin1String("0")) return;
    AfxMessageBox(QStringLiteral("Fattura %1 inserita corretamente.").arg(fattura.m_strCodice), MB_OK);
}

// ---- Rounding ----------------------------------------------------------------------------------

void DlgPreventivo::OnBnClickedArrotonda()
{
    UpdateData(TRUE);
    const int nDecimali = CountDecimals(m_strTotale);
    const double F =
        nDecimali > 0 ? StrToDouble(m_strTotale.right(nDecimali)) * std::pow(10.0, -nDecimali) : 0.0;
    if (F <= 0) return;
    double V = StrToDouble(m_strIvaSup);
    const double S = StrToDouble(m_strScontoU);
    const double E = StrToDouble(m_strSpese);
    if (V == 0 && S == 0 && E == 0) {
        // The extra rate the totals give a discount: the first line's, wherever the grid's
        // first row stands.
        m_strIvaSup = FormatMoney(AliquotaUlteriore(ImportiDellaTabella(), m_v.totali.regola));
        ScriviControlli();
        V = StrToDouble(m_strIvaSup);
    } else if (V == 0) {
        AfxMessageBox(QStringLiteral("Attenzione! \n Anomalia in quanto abbiamo un IVA a 0 sulle spese e sconti ma per il "
                                     "resto e diversa."),
                      MB_OK);
    }
    // The discount goes at the rate the totals give it; a rate of 0 is the first line's there.
    V = AliquotaUlteriore(ImportiDellaTabella(), m_v.totali.regola);
    // The discount that lands the total, with its VAT rows at the cent, on the whole euro.
    const double dSconto = ScontoArrotondato(m_dAliquote, m_dImponibiliIva, S, E, V);
    if (dSconto == S) return;
    m_strScontoU = FormatMoney(dSconto);
    ScriviControlli();
    Ricalcola();
}
