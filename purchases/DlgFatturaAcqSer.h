// The service purchase invoice: what a supplier invoiced for services (FATTACQS and its lines in
// FATTACQSEL), charged to a site when one is chosen. It runs on the shared document editor: every
// line is a service, priced as the supplier invoiced it (no sale-list guard), and the whole save
// (header, lines with the header's site, removed lines) is one transaction. The window keeps a
// print layout that nothing in it offers yet.
#pragma once

#include "documents/EditorDocumento.h"

#include <memory>

class QS_Stampa;

class DlgFatturaAcqSer : public EditorDocumento
{
public:
    enum
    {
        IDC_DATA_SCADENZA = 1153,
        IDC_DATA_PAGAMENTO = 1161,
        IDC_LBL_SPESE = 1093,
        IDC_BANDA = 1197,
    };

    explicit DlgFatturaAcqSer(QWidget* pParent = nullptr);
    ~DlgFatturaAcqSer() override;

    static VarianteDocumento Descrizione();

    // Header members (the shared ones: m_strCodice, m_strCantiere, m_strIDCantiere, m_strNote,
    // m_strScontoU, m_strSpese and the totals).
    COleDateTime m_dtData;
    COleDateTime m_dtDataScadenza;
    COleDateTime m_dtDataPagamento;
    QString m_strFornitore;
    QString m_strIDFornitore;

    // Print flags and addressee block of the layout (never filled by this window).
    int m_bSoloPrezzoTotale = 0;
    QString m_strIntestNome, m_strIntestIndirizzo, m_strIntestTelefono, m_strIntestFax, m_strIntestPIva,
        m_strIntestCF;
    int m_nPiedePagina = 0;
    BYTE m_bInStampa = 0;

    void CalcolaTotali() override;
    int CaricaDocumento(int nModo = 0) override;
    int CaricaTestata();
    // A copy's dates: unpaid, with its due date from the supplier's payment type.
    void ScadenzaCopia();
    // The site list: an empty item first, then every site with its identity in column 1.
    int RiempiCantieri();
    void OnCbnSelchangeFornitoreFattura();
    void OnCbnSelchangeCantiereFattura();

    // The print layout: 0 printed, -1 no printer or the page failed.
    int StampaDocumento();
    LRESULT OnPrintPage(WPARAM wParam, LPARAM lParam);
    QS_Stampa& Stampa() { return Motore(); }

protected:
    std::vector<ColonnaRecord> CampiTestata() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void InitToolTips() override;
    void OnNumeroFocus() override;
    void ControlloCliente() override;
    bool ControllaValori() override;
    bool RigaDaSalvare(int r) const override;
    QString SqlInsertTestata() override;
    QString SqlAgiornaTestata() override;
    QString SqlInsertRiga(int r) override;
    QString SqlAgiornaRiga(int r) override;

private:
    void DDX_Fornitore(CDataExchange* pDX);
    QS_ComboBox* m_cbFornitore = nullptr;
};
