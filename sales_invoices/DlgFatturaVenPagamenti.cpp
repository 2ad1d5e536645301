// The sales invoice's payment terms and paid state (the due date from the payment type's name,
// the payments recorded against the invoice), its split into two lump lines, and its credit note.
#include "DlgFatturaVen.h"

#include "documents/SalvataggioDocumento.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/ConteggiDocumento.h"
#include "app/DbUtil.h"
#include "app/Incassi.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/Utility.h"
#include "credit_payments/DlgArchivioPagamenti.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "credit_payments/DlgPagamento.h"
#include "forms/SalvarePrima.h"
#include "platform/shell/Desktop.h"

#include <QDateTime>

#include <cstdlib>
#include <set>

// ---- Payment terms -----------------------------------------------------------------------------

void DlgFatturaVen::OnCbnSelchangeTipoPagamento()
{
    UpdateData(TRUE);
    CalcolaScadenza(FALSE);
}

void DlgFatturaVen::CalcolaScadenza(BOOL bDaCaricamento)
{
    if (m_dtData.GetStatus() != COleDateTime::valid) return;
    if (!bDaCaricamento) {
        auto* cb = GetDlgItemAs<QS_ComboBox>(IDC_PAGAMENTO);
        const int i = cb ? cb->currentIndex() : -1;
        if (i >= 0) {
            m_strIDTipoPag = cb->GetItemText(i, 1);
            m_strPagamento = cb->GetItemText(i, 0);
        }
    }
    m_dtDataScadenza = COleDateTime(QDateTime(DataScadenza(m_dtData.toQDateTime().date(), m_strPagamento), QTime(0, 0)));
    UpdateData(FALSE);
}

// ---- Paid state --------------------------------------------------------------------------------

void DlgFatturaVen::AggiornaStatoFattura()
{
    // The invoice editors never lock their client and site.
    for (int id : {int(IDC_DOC_CLIENTE), int(IDC_DOC_CANTIERE), 1131, 1089})
        if (QWidget* w = GetDlgItem(id)) w->setEnabled(!m_bConfermato);
    bool bPagamenti = false;
    QString somma;
    if (!m_strID.isEmpty()) {
        somma = theApp.DBGetFatturaVPagamenti(m_strID, QStringLiteral("0"));
        bPagamenti = IsNumber(somma) && StrToDouble(somma) > 0;
    }
    if (QWidget* w = GetDlgItem(IDC_GESTIONE_PAGAMENTI)) w->setEnabled(bPagamenti);
    // With a withholding the client pays the net: what is due is "Netto a pagare". Its credit
    // notes and payments settle it.
    const QString& strDovuto = StrToDouble(m_strRitAcc) > 0 ? m_strNetto : m_strTotale;
    bool bPagata = false;
    if (!m_strID.isEmpty() && IsNumber(strDovuto)) {
        ContoFattura conto = DBGetFatturaVConto(theApp.m_pDB, m_strID);
        conto.dTotale = StrToDouble(strDovuto);
        conto.dRitenuta = 0;
        bPagata = FatturaPagata(conto);
    }
    auto* dc = GetDlgItemAs<QS_DateCtrl>(IDC_DATA_PAGAMENTO);
    if (bPagata) {
        m_dtDataPagamento = DBGetFatturaVDataSaldo(theApp.m_pDB, m_strID);
    } else {
        m_dtDataPagamento.SetStatus(COleDateTime::null);
    }
    if (dc) {
        dc->m_bDataImpostata = m_dtDataPagamento.GetStatus() == COleDateTime::valid ? 1 : 0;
        dc->UpdateFormat();
    }
    ScriviControlli();
    // The paid date follows the stored payments: no change of the invoice the close asks about.
    CaselleMemorizzate({IDC_DATA_PAGAMENTO});
}

void DlgFatturaVen::OnBnClickedNuovoPagamento()
{
    if (m_strID.isEmpty()) {
        if (m_strIDCliente.isEmpty()) {
            AfxMessageBox(QStringLiteral("Selezionare prima il CLiente."), MB_OK);
            m_cbCliente->setFocus();
            return;
        }
        if (!(StrToDouble(m_strTotale) > 0)) {
            AfxMessageBox(
                QStringLiteral("La Fattura deve avere un Totale > 0. \nControllare la fattura prima di avere "
                               "nuovi pagamenti"),
                MB_OK);
            m_pGriglia->setFocus();
            return;
        }
        if (!SalvarePrima(QStringLiteral(
                "Prima di ricevere pagamenti per la fattura deve essere salvata. \n\nSalvare la fattura?")))
            return;
        UpdateData(TRUE);
        // A payment needs the invoice stored: after a failed save there is nothing to pay.
        if (SalvaDocumento() != 0 || m_strID.isEmpty()) return;
    }
    if (m_strIDCliente.isEmpty()) return;
    DlgPagamento dlg;
    dlg.m_strTitolo = QStringLiteral("Fattura Vendita -> Acconti -> Nuovo ");
    dlg.m_strTipoPagamento = QStringLiteral("2");
    dlg.m_strIDCliente = m_strIDCliente;
    dlg.m_strIDCol = m_strIDCantiere;
    dlg.m_strFattura = m_strID;
    dlg.m_strDescrizione = QStringLiteral("Pagamento della fattura");
    // What the client owes: with a withholding, "Netto a pagare".
    dlg.m_strTotaleFattura = StrToDouble(m_strRitAcc) > 0 ? m_strNetto : m_strTotale;
    dlg.m_strRiferimento = QStringLiteral("Contanti");
    dlg.DoModal();
    // Whatever the window did, the payments decide; what is typed in the invoice stays.
    UpdateData(TRUE);
    AggiornaStatoFattura();
}

void DlgFatturaVen::OnBnClickedGestionePagamenti()
{
    DlgArchivioPagamenti dlg;
    dlg.m_strFiltroTipo = QStringLiteral("3");
    dlg.m_strIDFattura = m_strID;
    dlg.m_strFattura = m_strCodice;
    dlg.DoModal();
    UpdateData(TRUE);
    AggiornaStatoFattura();
}

// ---- Lump lines --------------------------------------------------------------------------------

QString DlgFatturaVen::AliquotaRighe() const
{
    std::set<QString> aliquote;
    for (int r = 0; r < m_pGriglia->GetItemCount(); ++r) {
        if (!RigaDaSalvare(r)) continue;
        aliquote.insert(FormatPlain(StrToDouble(m_pGriglia->GetItemText(r, COL_IVA)), 2));
    }
    if (aliquote.empty()) return QStringLiteral("0");
    if (aliquote.size() > 1) return QString();
    return *aliquote.begin();
}

int DlgFatturaVen::DBGetIdRigaSuddivisa(int nTipo)
{
    if (!IsDigits(m_strIDCarica.trimmed())) return 0;
    return StrToInt(DbLookupField(theApp.m_pDB,
                                  QStringLiteral("SELECT ID ") + QStringLiteral("FROM FATTUREVEL ") +
                                      QStringLiteral("WHERE TIPO = ") + QString::asprintf("%d", nTipo) +
                                      QStringLiteral(" AND IDFATTV = ") + SqlId(m_strIDCarica),
                                  QStringLiteral("ID"), QStringLiteral("0"), QStringLiteral("-1")));
}

QString DlgFatturaVen::SqlInsertRigaSuddivisa(int nTipo)
{
    const bool bMateriale = nTipo == 3;
    const QString totale = bMateriale ? m_strMateriale : m_strManodopera;
    const QString costo = bMateriale ? m_strCostoMateriale : m_strCostoManodopera;
    const bool bProprio = CantiereEffettivo() == m_strIDCantiere;
    // SCONTO 0 and the lines' own VAT rate: the lump lines carry the invoice's VAT.
    return QStringLiteral(
               "INSERT INTO FATTUREVEL (IDARTSER, IDFATTV, QUANTITA, PREZZO, IMPORTO, TOTALE, TIPO,  NOME, "
               "IDCANT, MISURA, SCONTO, IVA ) ") +
           QStringLiteral("VALUES (") + PrepareStrToDb(QStringLiteral("0"), 1) + QStringLiteral(" ,") +
           PrepareStrToDb(m_strIDCarica, 1) + QStringLiteral(" ,") +
           PrepareStrToDb(m_bImportoSuddiviso ? QStringLiteral("1") : QStringLiteral("0"), 1) +
           QStringLiteral(" ,") + PrepareStrToDb(totale, 1) + QStringLiteral(" ,") +
           PrepareStrToDb(costo, 1) + QStringLiteral(" ,") + PrepareStrToDb(totale, 1) +
           QStringLiteral(" ,") + PrepareStrToDb(QString::number(nTipo), 1) + QStringLiteral(" ,") +
           PrepareStrToDb(bMateriale ? QStringLiteral("Materiale") : QStringLiteral("Servizi"), 0) +
           (bProprio ? QStringLiteral(" ,") + PrepareStrToDb(m_strIDCantiere, 1) : QStringLiteral(" , 1")) +
           QStringLiteral(" ,") + PrepareStrToDb(QStringLiteral("AC"), 0) + QStringLiteral(" , 0 ,") +
           PrepareStrToDb(m_strIvaSuddivisa, 1) + QStringLiteral(" )");
}

QString DlgFatturaVen::SqlAgiornaRigaSuddivisa(int r, int nTipo)
{
    const bool bMateriale = nTipo == 3;
    const QString totale = bMateriale ? m_strMateriale : m_strManodopera;
    const QString costo = bMateriale ? m_strCostoMateriale : m_strCostoManodopera;
    QString s = QStringLiteral("UPDATE FATTUREVEL SET ") + QStringLiteral("QUANTITA = ") +
                PrepareStrToDb(m_bImportoSuddiviso ? QStringLiteral("1") : QStringLiteral("0"), 1);
    // Switching on, the lines' rate; switching off, the lump lines keep theirs for the next time.
    if (m_bImportoSuddiviso) s += QStringLiteral(", IVA = ") + PrepareStrToDb(m_strIvaSuddivisa, 1);
    // A lump line follows its detail lines: when they add up to 0 it bills 0, never its old amount.
    s += QStringLiteral(", PREZZO = ") + PrepareStrToDb(totale, 1) + QStringLiteral(", TOTALE = ") +
         PrepareStrToDb(totale, 1) + QStringLiteral(", IMPORTO = ") + PrepareStrToDb(costo, 1);
    if (!m_bImportoSuddiviso)
        s += QStringLiteral(", [NOTE] = ") + Cella(r, COL_DESCRIZIONE, 0) + QStringLiteral(", NOME = ") +
             Cella(r, COL_NOME, 0);
    return s + QStringLiteral(" WHERE ID = ") + QString::asprintf("%d", m_nIDRigaSuddivisa);
}

void DlgFatturaVen::AggiornaRigheSuddivise()
{
    using SalvataggioDocumento::Esegui;
    // The rate of the lines the lump lines stand for (checked single before the switch).
    const QString aliquota = AliquotaRighe();
    m_strIvaSuddivisa = aliquota.isEmpty() ? QStringLiteral("0") : aliquota;
    const QString cosa = QStringLiteral("Righe forfettarie della fattura.");
    auto idRiga = [&](int nTipo) {
        const int id = DBGetIdRigaSuddivisa(nTipo);
        if (id < 0) throw SalvataggioDocumento::Errore{cosa};
        return id;
    };
    m_nIDRigaSuddivisa = idRiga(3);
    if (m_nIDRigaSuddivisa > 0) {
        Esegui(SqlAgiornaRigaSuddivisa(0, 3), cosa);
        m_nIDRigaSuddivisa = idRiga(4);
        if (m_nIDRigaSuddivisa > 0)
            Esegui(SqlAgiornaRigaSuddivisa(1, 4), cosa);
        else
            Esegui(SqlInsertRigaSuddivisa(4), cosa);
        m_nIDRigaSuddivisa = 0;
    } else {
        Esegui(SqlInsertRigaSuddivisa(3), cosa);
        Esegui(SqlInsertRigaSuddivisa(4), cosa);
    }
}

void DlgFatturaVen::OnBnClickedImportoSuddiviso()
{
    const int bPrima = m_bImportoSuddiviso;
    UpdateData(TRUE);
    // Switching off leaves the lump lines at quantity 0: not while a credit note names them.
    if (bPrima && !m_bImportoSuddiviso)
        for (int r = 0; r < m_pGriglia->GetItemCount(); ++r)
            if (RifiutaRiga(r, 0)) {
                m_bImportoSuddiviso = bPrima;
                ScriviControlli();
                return;
            }
    // Lump lines carry one VAT rate: lines at several rates cannot be lumped together.
    if (m_bImportoSuddiviso && !bPrima && AliquotaRighe().isEmpty()) {
        AfxMessageBox(
            QStringLiteral("Impossibile suddividere la fattura: le righe hanno aliquote IVA diverse."),
            MB_OK | MB_ICONWARNING);
        m_bImportoSuddiviso = bPrima;
        ScriviControlli();
        return;
    }
    if (m_strIDCarica.isEmpty() || m_bImportoSuddiviso) {
        if (!SalvarePrima(
                QStringLiteral("Prima di suddividere la fattura deve essere salvata. \n\nSalvare la fattura?"))) {
            m_bImportoSuddiviso = 0;
            ScriviControlli();
            return;
        }
        // The lump lines are written inside the save's transaction: the invoice and its split
        // are stored whole or not at all.
        m_bScriviSuddivisione = m_bImportoSuddiviso != bPrima;
        const int nEsito = SalvaDocumento();
        m_bScriviSuddivisione = false;
        if (nEsito != 0) {
            // Nothing was written: no lump lines for an invoice that is not stored as shown.
            m_bImportoSuddiviso = bPrima;
            ScriviControlli();
            return;
        }
    } else if (m_bImportoSuddiviso != bPrima) {
        // Switching off a stored invoice: both lump lines change together or neither does.
        QString errore;
        try {
            CDaoTransaction transazione(theApp.m_pDB);
            AggiornaRigheSuddivise();
            transazione.Commit();
        } catch (const SalvataggioDocumento::Errore& e) {
            errore = e.testo;
        } catch (const CDaoException& e) {
            errore = e.m_strDescription;
        }
        if (!errore.isEmpty()) {
            AfxMessageBox(QStringLiteral("ATTENZIONE! \n La suddivisione non è stata tolta, nulla è stato scritto.\n") +
                              errore,
                          MB_ICONWARNING);
            m_bImportoSuddiviso = bPrima;
            ScriviControlli();
            return;
        }
    }
    if (m_bImportoSuddiviso == bPrima) return;
    m_pGriglia->DeleteAllItems();
    // The reload shows the lump lines, and sets the flag, only while they are active.
    m_bImportoSuddiviso = 0;
    CaricaDocumento(0);
    // In the stored order, as at opening.
    m_pGriglia->SortItems(m_v.nColOrdina, TRUE);
    ScriviControlli();
    Ricalcola();
    m_pGriglia->SetColumnReadOnly(COL_BARCODE, m_bImportoSuddiviso != 0);
    m_pGriglia->SetColumnReadOnly(COL_CODICE, m_bImportoSuddiviso != 0);
    if (!m_bImportoSuddiviso) {
        const int n = m_pGriglia->GetItemCount();
        if (n == 0 || m_pGriglia->GetItemText(n - 1, COL_NOME).length() > 1) AggiungiRigaVuota();
    }
    // The split and the lines shown are the stored ones now.
    CaselleMemorizzate({IDC_IMPORTO_SUDDIVISO, IDC_DOC_GRIGLIA});
}

// ---- Credit note -------------------------------------------------------------------------------

void DlgFatturaVen::OnBnClickedNotaAccredito()
{
    if (m_strIDCarica.isEmpty() || Modificato()) {
        if (!SalvarePrima(
                QStringLiteral("Prima di suddividere la fattura deve essere salvata. \n\nSalvare la fattura?")))
            return;
        UpdateData(TRUE);
        if (SalvaDocumento() != 0) return;
    }
    const QString n = theApp.DBGetFatturaVNotaAccrId(m_strID);
    DlgNotaAccredito dlg;
    if (!n.isEmpty() && n != QLatin1String("0")) {
        // The invoice's credit note exists: it opens for changes, never a second one.
        dlg.m_strID = n;
        dlg.m_strIDCarica = n;
    } else {
        dlg.m_strIDCliente = m_strIDCliente;
        dlg.m_strFattura = m_strCodice;
        dlg.m_strCliente = m_strCliente;
        dlg.m_strCantiere = m_strCantiere;
        dlg.m_strIDFattura = m_strID;
        dlg.m_strIDFatturaReso = m_strID;
        dlg.m_strNote = m_strNote;
        dlg.m_strScontoU = m_strScontoU;
        dlg.m_strSpese = m_strSpese;
        dlg.m_bStampaDettagliata = m_bStampaDescrizione;
    }
    dlg.m_bImportoSuddiviso = m_bImportoSuddiviso;
    dlg.m_strTitolo = QStringLiteral("Reso da FatturaVendita -> %1").arg(m_strCodice);
    if (dlg.DoModal() == IDOK)
        AfxMessageBox(QStringLiteral("Nota accredito %1 inserita corretamente.").arg(dlg.m_strCodice), MB_OK);
    // What the note gave back may have settled the invoice.
    UpdateData(TRUE);
    AggiornaStatoFattura();
}
