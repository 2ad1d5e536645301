// The client archive: every client with its balances (invoiced, site value, collected, unpaid
// invoices and sites), filters by VAT number, name and category, the detail panel with its
// contact links, the buttons to the client's other archives, and the client picker of the
// document editors (m_nSeleziona 1; the choice in m_strSelNome and m_strSelID).
#pragma once

#include "ArchivioAnagrafiche.h"

#include <QHash>

class QS_ComboBox;
class QS_Label;

class DlgArchivioClienti : public ArchivioAnagrafiche
{
public:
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

private:
    // The eight sums of the listed clients at once, for the fill (one pass per sum, not per
    // client).
    struct Conti
    {
        double v = 0, t = 0, i = 0, n = 0, w = 0, p = 0, a = 0, s = 0;
        QString strV; // VAT sum as the query gives it
        bool bV = false;
    };
    void PreparaConti(const QStringList& ids);
    void ScriviConti(int nItem, double V, const QString& strV, double T, double I, double N, double W,
                     double P, double A, double S, const QString& strW);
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
    QHash<QString, Conti> m_conti; // filled for one CaricaLista only
    bool m_bContiPronti = false;

    // Detail panel: the hidden payment and bank edits.
    QString m_strPagamento, m_strBanca;
    // Footer.
    QString m_strNumero, m_strTotFatturato, m_strTotCantieri, m_strTotIncassati, m_strTotFattureNP,
        m_strTotCantieriNP;
};
