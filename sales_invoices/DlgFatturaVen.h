// The sales-invoice editor: a FATTUREV document with its lines, on the shared document editor,
// with expenses, the split into materials and labour, the withholding on labour and the net.
#pragma once

#include "estimates/EditorDocumento.h"

#include "platform/dao/Dao.h"

class DlgFatturaVen : public EditorDocumento
{
public:
    enum
    {
        IDC_CONFERMATO = 1130,
        IDC_DATA_SCADENZA = 1153,
        IDC_DATA_PAGAMENTO = 1161,
        IDC_PAGAMENTO = 1115,
        IDC_PAGAMENTO_NASCOSTO = 1170,
        IDC_NUOVO_PAGAMENTO = 1117,
        IDC_GESTIONE_PAGAMENTI = 1122,
        IDC_MODIFICA_CLIENTE = 1119,
        IDC_RITACC = 1111,
        IDC_IMPORTO_RA = 1112,
        IDC_NETTO = 1102,
        IDC_MANODOPERA = 1120,
        IDC_MATERIALE = 1118,
        IDC_STAMPA_DESCR = 1132,
        IDC_SOLO_PREZZO = 1134,
        IDC_IMPORTO_SUDDIVISO = 1175,
        IDC_NOTE_IVA = 1221,
        IDC_SAL = 1123,
        IDC_NOTA_ACCREDITO = 1199,
        IDC_ELIMINA_RIGHE = 1108,
        IDC_MODIFICA = 1110,
        IDC_MODIFICA_DESCR = 1109,
    };

    explicit DlgFatturaVen(QWidget* pParent = nullptr);

    static VarianteDocumento Descrizione();

    COleDateTime m_dtData, m_dtDataScadenza, m_dtDataPagamento;
    QString m_strPagamento;
    QString m_strRitAcc, m_strImportoRA, m_strNetto;
    QString m_strManodopera, m_strMateriale;
    QString m_strCostoMateriale = QStringLiteral("0"), m_strCostoManodopera = QStringLiteral("0");
    int m_bSoloPrezzoTotale = 0;
    int m_bImportoSuddiviso = 0;
    int m_bNoteIva = 0;
    BYTE m_bDuplica = 0;
    QString m_strIDPreventivo = QStringLiteral("0");
    QString m_strFiltroArticolo;
    QString m_strSelCliente, m_strNoCantiere;
    // Set while the e-mail command completes a missing address in the client editor.
    bool m_bFocusEmail = false;
    // Opened with the lump lines shown (their Nome cells stay as typed).
    bool m_bAperturaSuddivisa = false;

    void CalcolaTotali() override;
    void CalcolaRitenuta();
    void Ricalcola() override;
    int CreaNuovoCliente() override;
    void OnBnClickedModificaCliente();
    // Lines of the converted estimate and of the site's progress statement; filled by the
    // invoice's line sources.
    virtual void CaricaRigheDaPreventivo() {}
    virtual void CaricaRigheDaCantiere(const QString& strIDCantiere) { Q_UNUSED(strIDCantiere); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void InitToolTips() override;
    bool NomeBloccato() const override { return m_bAperturaSuddivisa; }
    void DopoSceltaCantiere() override;

private:
    void CaricaTipiPagamento();
};
