// The estimate editor: a PREVENTIVI document with its lines, on the shared document editor.
#pragma once

#include "EditorDocumento.h"

#include "platform/dao/Dao.h"

class DlgPreventivo : public EditorDocumento
{
public:
    enum
    {
        IDC_CONFERMATO = 1130,
        IDC_SEL_CLIENTE = 1111,
        IDC_CARICA_DDT = 1182,
        IDC_NOME = 1070,
        IDC_PAGAMENTO = 1075,
        IDC_STAMPA_DESCR = 1132,
        IDC_SOLO_PREZZO = 1133,
        IDC_SOLO_CODICE = 1134,
        IDC_ELIMINA_RIGA = 1108,
        IDC_MODIFICA = 1110,
        IDC_MODIFICA_DESCR = 1109,
        IDC_ARROTONDA = 1218,
        IDC_FATTURA = 1200,
        IDC_FAX = 1199,
        IDC_LBL_SPESE = 1093,
    };

    explicit DlgPreventivo(QWidget* pParent = nullptr);

    // The estimate's description as a document variant.
    static VarianteDocumento Descrizione();

    COleDateTime m_dtData;
    QString m_strNome;
    QString m_strPagamento;
    int m_bSoloPrezzoTotale = 0;

    void CalcolaTotali() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void InitToolTips() override;
    void OnNumeroFocus() override;
};
