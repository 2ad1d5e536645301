// The client archive: every client with its balances (invoiced, site value, collected, unpaid
// invoices and sites), filters by VAT number, name and category, the detail panel with its
// contact links, the buttons to the client's other archives, and the client picker of the
// document editors (m_nSeleziona 1; the choice in m_strSelNome and m_strSelID).
#pragma once

#include "ArchivioAnagrafiche.h"
#include "app/MainAppQueries.h"

#include <QHash>

class QS_ComboBox;
class QS_Label;

class DlgArchivioClienti : public ArchivioAnagrafiche
{
public:
    // Control ids.
    enum Id : int
    {
        IDC_NOME = 1007, // the client's name over the panel
        IDC_FILTRO_PIVA = 1017,
        IDC_FILTRO_NOME = 1018,
        IDC_PAGAMENTO = 1028,
        IDC_BANCA = 1031,
        IDC_PAGAMENTI = 1045,
        IDC_NUMERO = 1049,
        IDC_TOT_FATTURATO = 1052,
        IDC_FILTRO_CATEGORIA = 1061,
        IDC_TOT_FATTURATO_CAPTION = 1062,
        IDC_TOT_CANTIERI = 1063,
        IDC_TOT_CANTIERI_CAPTION = 1064,
        IDC_TOT_INCASSATI = 1065,
        IDC_TOT_INCASSATI_CAPTION = 1066,
        IDC_TOT_FATTURENP = 1069,
        IDC_TOT_FATTURENP_CAPTION = 1070,
        IDC_TOT_CANTIERINP = 1071,
        IDC_TOT_CANTIERINP_CAPTION = 1073,
        IDC_FILTRO_PIVA_CAPTION = 1100,
        IDC_FILTRO_NOME_CAPTION = 1101,
        IDC_FILTRO_CATEGORIA_CAPTION = 1102,
        IDC_TOTALI_CAPTION = 1103,
        IDC_CANTIERI = 1212,
        IDC_PREVENTIVI = 1213,
        IDC_FATTURE = 1214,
        IDC_NOTE_ACC = 1215,
        IDC_CERTIF = 1216,
        IDC_CANCELLA_FILTRI = 1223, // "&X"
    };

    explicit DlgArchivioClienti(QWidget* pParent = nullptr);
    ~DlgArchivioClienti() override;

    QString m_strFiltroPIva;
    QString m_strFiltroNome;
    QString m_strFiltroCategoria;

    void CaricaLista() override;
    void CaricaFiltri();
    int SalvaFiltri() override;
    void AggiornaTotali() override;
    void MostraDettaglio(int nItem) override;
    void RigaDaEditor(int nItem, EditorBase& editor, bool bConId) override;
    void ContiNuovaRiga(int nItem) override;
    void EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica) override;
    void CaricaCategorie();
    void CancellaFiltri();
    void CaricaContiCliente(int nItem);

    enum Colonna
    {
        ColId = 0,
        ColPIva = 1,
        ColCFiscale = 2,
        ColNome = 3,
        ColFatturato = 4,
        ColCantieri = 5,
        ColIncassati = 6,
        ColFattureNP = 7,
        ColCantieriNP = 8,
        ColDaFatturare = 9,
        ColAddress = 10,
        ColCap = 11,
        ColCitta = 12,
        ColProv = 13,
        ColTelefono = 14,
        ColFax = 15,
        ColMobile = 16,
        ColEmail = 17,
        ColSkype = 18,
        ColWeb = 19,
        ColPagamento = 20,
        ColBanca = 21,
        ColAbi = 22,
        ColCab = 23,
        ColNote = 24,
        ColAvere = 25,
        ColRegione = 26,
        ColConto = 27,
        ColCin = 28,
        ColTelUff = 29,
        ColTotIva = 30,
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
    void DopoModifica(EditorBase&) override { CaricaCategorie(); }
    void OnBnClickedEliminaFiltri() override { CancellaFiltri(); }

private:
    // The balances of the listed clients at once, for the fill (one pass per sum, not per
    // client).
    void PreparaConti(const QStringList& ids);
    // R: the withholdings of the client's invoices, which the client pays to the tax office; RN:
    // those on the labour its credit notes credited, which the notes do not give back.
    void ScriviConti(int nItem, const QString& strV, double T, double I, double N, double P, double A, double S,
                     const QString& strW, double R, double RN);
    void OnCbnSelchangeCategoria();
    void OnBnClickedCantieri();
    void OnBnClickedPreventivi();
    void OnBnClickedFatture();
    void OnBnClickedNoteAcc();
    void OnBnClickedCertif();
    void OnBnClickedPagamenti();
    void AggiornaRigaCorrente(bool bConti);

    QS_ComboBox* m_cbCategoria = nullptr;
    QS_Label* m_lblNome = nullptr;
    QHash<QString, ContiCliente> m_conti; // filled for one CaricaLista only
    bool m_bContiPronti = false;

    // Detail panel: the hidden payment and bank edits.
    QString m_strPagamento, m_strBanca;
    // Footer.
    QString m_strNumero, m_strTotFatturato, m_strTotCantieri, m_strTotIncassati, m_strTotFattureNP,
        m_strTotCantieriNP;
};
