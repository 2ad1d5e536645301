// The article archive: every article filtered by supplier, category, code and name, a panel with
// the three sale prices and the price with VAT, the stock on hand over all sites, the first
// photo and the description; articles created, modified, copied and deleted through the article
// editor; the list printed; and the article picker of the document editors.
#pragma once

#include "ArchivioCatalogo.h"

class DlgArchivioArticoli : public ArchivioCatalogo
{
public:
    // Control ids.
    enum Id : int
    {
        IDC_FORNITORE = 1060,
        IDC_FILTRO_FORNITORE = 1062,
        IDC_FORNITORE_LINK = 1073,
        IDC_DISPO = 1102,
        IDC_DISPO_CAPTION = 1208,
    };

    explicit DlgArchivioArticoli(QWidget* pParent = nullptr);
    ~DlgArchivioArticoli() override;

    QString m_strFiltroFornitore;

    void CaricaLista() override;
    void CaricaFiltri();
    int SalvaFiltri() override;
    void MostraDettaglio(int nItem) override;
    void RigaDaEditor(int nItem, EditorBase& editor, bool bConId) override;
    void CaricaCategorie() override;
    void CaricaFornitori();

    enum Colonna
    {
        ColId = 0,
        ColCod = 1,
        ColNome = 2,
        ColPrezzoAcq = 3,
        ColIva = 4,
        ColPrezzo1 = 5,
        ColFornitore = 6,
        ColPrezzo2 = 11,
        ColPrezzo3 = 12,
        ColCategoria = 33,
        ColNote = 38,
        ColLink = 42,
        ColVisibile = 45,
        NumColonne = 46
    };

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    int RighePannello(QGridLayout* g, int r, PuntoPannello punto) override;
    void CalcolaPrezzoIva() override;
    std::unique_ptr<EditorBase> CreaEditor() override;
    QString DocumentiCheUsano(const QString& strID) override;
    QString TestoNonCancellabile(const QString& strID, const QString& strUsi) override;
    QString TestoConfermaElimina(const QString& strID, const QString& strNome) override;
    QString SqlElimina(const QString& strID) override;

private:
    void OnCbnSelchangeFornitore();
    void OnCbnSelchangeCategoria();

    QString m_strFornitorePannello, m_strDispo;
};
