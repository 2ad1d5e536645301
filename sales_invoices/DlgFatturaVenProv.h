// The agents' commission-invoice editor: a FATTUREVP document with its lines, on the shared
// document editor, with the withholding on half the taxable amount and the Enasarco share.
#pragma once

#include "estimates/EditorDocumento.h"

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
        IDC_ELIMINA_RIGA = 1108,
        IDC_MODIFICA = 1110,
        IDC_MODIFICA_DESCR = 1109,
    };

    explicit DlgFatturaVenProv(QWidget* pParent = nullptr);

    static VarianteDocumento Descrizione();

    QString m_strData, m_strDataScadenza, m_strDataPagamento;
    QString m_strRitAcc, m_strImportoRA, m_strImportoEnasarco, m_strNetto;

    void CalcolaTotali() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
