// The supplier archive: every supplier with the total of its purchase invoices, the paid and the
// unpaid part, filters by name and category, the detail panel with its contact links, the
// buttons to the supplier's purchase archives, and the supplier picker of the purchase editors.
#pragma once

#include "ArchivioAnagrafiche.h"

class QS_ComboBox;
class QS_Label;

class DlgArchivioFornitori : public ArchivioAnagrafiche
{
public:
    // Control ids.
    enum Id : int
    {
        IDC_PAGAMENTI = 1045,
        IDC_TOT_PAGATE = 1049,
        IDC_TOT_NON_PAGATE = 1051,
        IDC_TOT_FATTURE = 1052,
        IDC_FILTRO_CATEGORIA = 1064,
        IDC_NUMERO = 1065,
        IDC_FILTRO_NOME_CAPTION = 1101,
        IDC_FILTRO_CATEGORIA_CAPTION = 1102,
        IDC_TOTALI_CAPTION = 1120, // the totals' captions from here on
        IDC_FILTRO_NOME = 1189,
        IDC_FILTRO_NASCOSTO = 1190, // hidden, unused
        IDC_FATTURE = 1214,
        IDC_DDT = 1215,
        IDC_FATTURE_SERVIZI = 1216,
    };

    explicit DlgArchivioFornitori(QWidget* pParent = nullptr);
    ~DlgArchivioFornitori() override;

    QString m_strFiltroNome;
    QString m_strFiltroCategoria;

    void CaricaLista() override;
    void CaricaFiltri();
    int SalvaFiltri() override;
    void AggiornaTotali() override;
    void MostraDettaglio(int nItem) override;
    void RigaDaEditor(int nItem, EditorBase& editor, bool bConId) override;
    void ContiNuovaRiga(int nItem) override;
    // The three money cells of a row from the supplier's invoices.
    void ContiFornitore(int nItem, const QString& strID);
    // The row's three money cells from the supplier's purchases and paid texts.
    void ScriviConti(int nItem, const QString& strTot, const QString& strPag);
    void EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica) override;
    void CaricaCategorie();

    enum Colonna
    {
        ColId = 0,
        ColNome = 1,
        ColTotale = 2,
        ColPagate = 3,
        ColNonPagate = 4,
        ColPIva = 5,
        ColCFiscale = 6,
        ColAddress = 7,
        ColCap = 8,
        ColCitta = 9,
        ColProv = 10,
        ColTelefono = 11,
        ColFax = 12,
        ColMobile = 13,
        ColEmail = 14,
        ColSkype = 15,
        ColWeb = 16,
        ColPagamento = 17,
        ColBanca = 18,
        ColAbi = 19,
        ColCab = 20,
        ColNote = 21,
        ColAvere = 22,
        ColRegione = 23,
        ColConto = 24,
        ColCin = 25,
        ColTelUff = 26,
        ColIban = 27,
    };

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    std::unique_ptr<EditorBase> CreaEditor() override;
    QString NomeRiga(int nItem) const override;
    QString DocumentiCheUsano(const QString& strID) override;
    QString TestoNonCancellabile(const QString& strID, const QString& strUsi) override;
    QString TestoConfermaElimina(const QString& strID, const QString& strNome) override;
    QString SqlElimina(const QString& strID) override;
    void DopoModifica(EditorBase& editor) override;
    void SelezionaDopoAggiunta(bool bDuplica) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    void OnCbnSelchangeCategoria();
    void ApriAcquisti(int nID);
    void OrdinaDecrescente();

    QS_ComboBox* m_cbCategoria = nullptr;
    QString m_strNumero, m_strTotFatture, m_strTotPagate, m_strTotNonPagate;
    QString m_strFondo; // bottom band
};
