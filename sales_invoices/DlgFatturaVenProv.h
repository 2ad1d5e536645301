// The agents' commission-invoice editor: a FATTUREVP document with its lines, on the shared
// document editor, with the withholding on half the taxable amount and the Enasarco share.
#pragma once

#include "documents/EditorDocumento.h"

#include <memory>

class QS_Stampa;

class DlgFatturaVenProv : public EditorDocumento
{
public:
    enum
    {
        IDC_TITOLO = 1001,
        IDC_CONFERMATO = 1130,
        IDC_SEL_CLIENTE = 1115,
        IDC_DATA = 1090,
        IDC_DATA_SCADENZA = 1091,
        IDC_DATA_PAGAMENTO = 1096,
        IDC_STAMPA_DESCR = 1132,
        IDC_RITACC = 1111,
        IDC_IMPORTO_RA = 1112,
        IDC_IMPORTO_ENASARCO = 1117,
        IDC_NETTO = 1102,
        IDC_LBL_META = 1105,
    };

    explicit DlgFatturaVenProv(QWidget* pParent = nullptr);

    static VarianteDocumento Descrizione();

    QString m_strData, m_strDataScadenza, m_strDataPagamento;
    QString m_strRitAcc, m_strImportoRA, m_strImportoEnasarco, m_strNetto;

    void CalcolaTotali() override;
    int CaricaDocumento(int nModo = 0) override;

    // ---- Print ----
    ~DlgFatturaVenProv() override;
    void OnBnClickedStampa() override;
    // The print routine: 0, or -1 when nothing was printed (no printer, first page refused).
    int StampaFattura();
    LRESULT OnStampaPagina(WPARAM wParam, LPARAM lParam);
    QS_Stampa& Stampa() { return Motore(); }
    BYTE m_bStampaInCorso = 0;
    int m_nYPiede = 0;

protected:
    std::vector<ColonnaRecord> CampiTestata() override;
    QString SqlInsertTestata() override;
    QString SqlAgiornaTestata() override;
    QString SqlInsertRiga(int r) override;
    QString SqlAgiornaRiga(int r) override;
    int AnnoNumero() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
};
