// The service archive: every service filtered by supplier (by identity), category (by
// identity), code and name, a panel with the price and the price with VAT, the first photo,
// the counts of photos and documents with their links and the description; services created,
// modified, copied and deleted through the service editor; the list printed; and the service
// picker of the document editors and of the progress rows. F12 has no action of its own here:
// the press of Print Screen it once stood for printed nothing (only the key's release prints),
// and no key is ever injected into the system's keyboard input.
#pragma once

#include "ArchivioCatalogo.h"

class QS_Label;

class DlgArchivioServizi : public ArchivioCatalogo
{
public:
    // Control ids.
    enum Id : int
    {
        IDC_FILTRO_FORNITORE = 1064,
        IDC_DOCUMENTI_LINK = 1102,
    };

    explicit DlgArchivioServizi(QWidget* pParent = nullptr);
    ~DlgArchivioServizi() override;

    QString m_strFornitore;            // text of the supplier combo
    QString m_strIDFornitore;          // the supplier filter's identity ("" or "0": none)
    QString m_strIDCategoria = QStringLiteral("0"); // the category filter's identity

    void CaricaLista() override;
    void CaricaFiltri();
    int SalvaFiltri() override;
    void MostraDettaglio(int nItem) override;
    void RigaDaEditor(int nItem, EditorBase& editor, bool bConId) override;
    void CaricaCategorie() override;
    void CaricaFornitori();
    void DBGetIdCategoria();
    QString DBGetNomeCategoria(const QString& strID);

    enum Colonna
    {
        ColId = 0,
        ColCod = 1,
        ColNome = 2,
        ColPrezzo = 3,
        ColIva = 4,
        ColSconto = 5,
        ColBarcode = 6,
        ColMisura = 7,
        ColIdCat = 8,
        ColCheckIva = 9,
        ColNote = 10,
        ColLink = 11,
        ColVisibile = 12,
        ColCosto = 13,
        NumColonne = 14
    };

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    int RighePannello(QGridLayout* g, int r, PuntoPannello punto) override;
    void CalcolaPrezzoIva() override;
    void EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica) override;
    std::unique_ptr<EditorBase> CreaEditor() override;
    QString DocumentiCheUsano(const QString& strID) override;
    QString TestoNonCancellabile(const QString& strID, const QString& strUsi) override;
    QString TestoConfermaElimina(const QString& strID, const QString& strNome) override;
    QString SqlElimina(const QString& strID) override;

private:
    void OnCbnSelchangeFornitore();
    void OnCbnSelchangeCategoria();

    QS_Label* m_lblDocumenti = nullptr;
};
