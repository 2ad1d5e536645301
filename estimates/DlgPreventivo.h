// The estimate editor: a PREVENTIVI document with its lines, on the shared document editor.
#pragma once

#include "documents/EditorDocumento.h"

#include "platform/dao/Dao.h"

#include <memory>
#include <utility>

class QS_Stampa;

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
        IDC_ARROTONDA = 1218,
        IDC_FATTURA = 1200,
        IDC_FAX = 1199,
        IDC_LBL_SPESE = 1093,
    };

    explicit DlgPreventivo(QWidget* pParent = nullptr);
    ~DlgPreventivo() override;

    // The estimate's description as a document variant.
    static VarianteDocumento Descrizione();

    COleDateTime m_dtData;
    QString m_strNome;
    QString m_strPagamento;
    int m_bSoloPrezzoTotale = 0;

    void CalcolaTotali() override;
    int CaricaDocumento(int nModo = 0) override;
    int CaricaTestata();

    // ---- Print and mail ----
    QS_Stampa& Stampa() { return Motore(); }
    // The print routine: 0 printed, -1 nothing printed (no printer, first page refused).
    int StampaPreventivo();
    void OnBnClickedStampa() override { StampaPreventivo(); }
    void OnBnClickedAnteprima() override;
    // The PDF mailed to the client's address.
    void OnBnClickedEmail() override;
    // The PDF mailed to the client's fax number through the e-mail-to-fax gateway.
    void OnBnClickedFax();
    LRESULT OnStampaPagina(WPARAM wParam, LPARAM lParam);
    // The PDF name of the estimate ("Preventivo_12A__05_03_2024").
    QString NomePdf() const;
    // Prints the estimate into the PDF named by NomePdf (that name into strNome): the print's answer.
    int StampaPdf(QString& strNome);
    BYTE m_bStampaInCorso = 0;
    int m_nYPiede = 0;

    // ---- Confirmation and the progress statement ----
    void OnBnClickedConfermato();
    // Client and site locked while the estimate is confirmed.
    int AbilitaClienteCantiere();
    // The service line of row r into the site's progress statement (confirmed, with a site).
    int DBSalvaSALEL(int r);
    long DBGetIdSALEL(int r);
    int DBAgiornaSALEL(int r);
    int DBInsertSALEL(int r);
    // The VAT rate and cost a row's progress-statement row carries, as statement values.
    std::pair<QString, QString> AliquotaECostoSAL(int r) const;

    // ---- Lines from purchase delivery notes ----
    void OnBnClickedCaricaDaDdt();
    int EsisteArticoloInLista(const QString& strIDArt) const;

    // ---- Invoice, rounding ----
    void OnBnClickedFattura();
    void OnBnClickedArrotonda();

protected:
    std::vector<ColonnaRecord> CampiTestata() override;
    QString SqlInsertTestata() override;
    QString SqlAgiornaTestata() override;
    QString SqlInsertRiga(int r) override;
    QString SqlAgiornaRiga(int r) override;
    int AggiornaOrdinam(const QString& strIDRiga, const QString& strOrdinam) override;
    // The service line's progress-statement row, in the save's transaction: a database error
    // stops the save (nothing written), so a line never stands without its row.
    bool DopoRigaScritta(int r) override;
    // A stored service line whose progress row holds work or was billed stays (the box naming
    // the row); else its progress row goes with it at the save.
    bool RifiutaRiga(int r, double dQuantita) override;
    void DopoRigaEliminata(const RigaEliminata& e) override;
    // Before the save: the confirmation question when opened from the progress statement.
    void PreparaSalvataggio() override;
    // A confirmed estimate with a site, at every save, its first too: the site-discount question,
    // whose answer the save's transaction writes.
    void PrimaDellaScrittura() override;
    void DopoDocumentoScritto() override;
    // The site's new extra discount the user agreed to (empty: the site keeps its own).
    QString m_strScontoCantiereNuovo;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void InitToolTips() override;
    void OnNumeroFocus() override;

private:
    void InizioPagina(int nPagina);
    void FinePagina();
    // The bridge works inside the save's transaction: its error is reported after.
    QString m_strErroreSAL;
};
