// The payment editor: one row of PAGAMENTI, an advance received on a site (kind 1, IDCOL the
// site) or a payment of a sales invoice (kind 2, IDCOL the invoice). The kind, client, site and
// invoice lists narrow one another; the figures show what was already paid and what is still
// to be collected, and a payment beyond them is saved only after a question. Enter moves from box
// to box as in every editor: money is recorded only by OK or F10, never by keys that walk the window.
#pragma once

#include "app/Incassi.h"
#include "forms/EditorBase.h"
#include "platform/dao/Dao.h"

#include <QString>

class QS_ComboBox;
class QS_DateCtrl;

class DlgPagamento : public EditorBase
{
public:
    enum Id : int {
        IDC_TITOLO = 1001,
        IDC_DESCRIZIONE = 1070,
        IDC_LBL_CLIENTE = 1076,
        IDC_IDCOL = 1086,
        IDC_CLIENTE = 1113,
        IDC_IMPORTO = 1120,
        IDC_RIFERIMENTO = 1121,
        IDC_ID = 1122,
        IDC_PAGATO = 1123,
        IDC_DAINCASSARE = 1124,
        IDC_TIPO = 1125,
        IDC_TOTALEFATTURA = 1126,
        IDC_FATTOOGGI = 1127,
        IDC_FATTURA = 1157,
        IDC_TIPOPAGAMENTO = 1159,
        IDC_DATA = 1162,
        IDC_CANTIERE = 1201,
        IDC_SALDA = 1217,
        IDC_LBL_TOTALEFATTURA = 1222,
        IDC_LBL_FATTOOGGI = 1223,
        // Captions of the kind, site and invoice lists (enabled with their lists).
        IDC_LBL_TIPOPAGAMENTO = 1260,
        IDC_LBL_CANTIERE = 1261,
        IDC_LBL_FATTURA = 1262,
    };

    explicit DlgPagamento(QWidget* pParent = nullptr);
    ~DlgPagamento() override;

    // m_strTitolo, m_strID and m_strIDCarica come from the record editor.
    QString m_strTipoPagamento; // "1", "2", "3", "0" none
    QString m_strIDCol;         // the site (for a kind-2 payment, the invoice's site)
    QString m_strFattura;       // the sales invoice, "0" none
    QString m_strIDCliente = QStringLiteral("0");
    QString m_strCliente;
    QString m_strCantiere;
    COleDateTime m_dtData = COleDateTime::GetCurrentTime();
    QString m_strDescrizione;
    QString m_strImporto = QStringLiteral("0,00");
    QString m_strRiferimento;
    QString m_strPagato = QStringLiteral("0,00");
    QString m_strDaIncassare;
    QString m_strTotaleFattura;
    QString m_strFattoOggi;
    QString m_strTipo; // shown only

    void OnCbnSelchangeTipoPagamento();
    void OnCbnSelchangeCliente();
    void OnCbnSelchangeCantiere();
    void OnCbnSelchangeFattura();
    void OnBnClickedSalda();

    int DBInsertPagamento();
    int DBUpdatePagamento();
    int DBGetLastIdPagamento();
    void DBCaricaPagamento();
    void RiempiTipiPagamento();
    void RiempiClienti();
    void RiempiCantieri();
    void RiempiFatture();
    void AggiornaImporti();
    // The form of the settled kind (m_strTipoPagamento).
    void AggiornaControlliTipo();
    // The form of kind `k`: the labels, "Fatto a oggi" and which lists take a choice.
    void MostraModuloTipo(const QString& k);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool Controlla() override;
    int SalvaRecord() override;
    QString TabellaRecord() const override { return QStringLiteral("PAGAMENTI"); }
    std::vector<ColonnaRecord> ColonneRecord() override;
    // The invoice or the site the payment is for.
    std::vector<Richiamo> Richiami() override;

private:
    void CreaModulo();
    void ImpostaTooltip();
    // A refusal of the save: its box, the focus on the control.
    bool Rifiuta(const QString& strTesto, int nID);
    // The kind and IDCOL the row gets from the chosen links (invoice: 2, else site: 1).
    QString TipoDaCollegamento() const;
    // The kind and IDCOL a save stores: a supplier payment being changed keeps kind 3.
    QString TipoSalvato() const;
    QString IdColSalvato() const;
    QString IdEscluso() const;
    // The chosen invoice as the window shows it, with `dImporto` more paid: its due ("Totale
    // fattura"), its credit notes, the other payments.
    ContoFattura ContoMostrato(double dImporto) const;

    QS_ComboBox* m_cbTipo = nullptr;
    QS_ComboBox* m_cbCliente = nullptr;
    QS_ComboBox* m_cbCantiere = nullptr;
    QS_ComboBox* m_cbFattura = nullptr;
    QS_DateCtrl* m_dtcData = nullptr;
    // The kind of the stored row being changed: a supplier payment (3) keeps its kind and link.
    QString m_strTipoMemorizzato;
    // The credit notes of the chosen invoice: what they gave back is no longer owed.
    double m_dAccreditato = 0;
};
