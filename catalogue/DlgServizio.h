// The service editor: one row of SERVIZI (code, name, barcode, list price, maximum discount,
// VAT, unit, category, supplier, cost, link, visibility, description) with up to five photos
// and any number of documents. A copy is opened with the template's identity in m_strCodice.
#pragma once

#include "EditorCatalogo.h"

class QS_ComboBox;
class QS_Label;

class DlgServizio : public EditorCatalogo
{
public:
    // Control ids.
    enum Id : int
    {
        IDC_COD = 1017,
        IDC_PREZZO = 1023,
        IDC_SCONTO = 1024,
        IDC_COSTO = 1029,
        IDC_NOTE = 1032,
        IDC_IVA = 1034,
        IDC_BARCODE = 1059,
        IDC_CATEGORIA = 1061,
        IDC_FORNITORE = 1062,
        IDC_MISURA = 1063,
        IDC_CATEGORIA_NUOVA = 1067,
        IDC_CODICE = 1068,
        IDC_NOME = 1070,
        IDC_CATEGORIA_CANCELLA = 1073,
        IDC_LINK_APRI = 1081,
        IDC_LINK = 1082,
        IDC_DOCUMENTO_NUOVO = 1104,
        IDC_GESTIONE_DOCUMENTI = 1105,
        IDC_DOCUMENTI = 1106, // the document count
        IDC_VISIBILE = 1107,
        IDC_CATEGORIA_MODIFICA = 1188,
        IDC_COD_CAPTION = 1301,
        IDC_BARCODE_CAPTION = 1302,
        IDC_CODICE_CAPTION = 1303,
        IDC_FORNITORE_CAPTION = 1304,
        IDC_NOME_CAPTION = 1305,
        IDC_CATEGORIA_CAPTION = 1306,
        IDC_PREZZO_CAPTION = 1307,
        IDC_SCONTO_CAPTION = 1308,
        IDC_COSTO_CAPTION = 1309,
        IDC_IVA_CAPTION = 1310,
        IDC_MISURA_CAPTION = 1311,
        IDC_DOCUMENTI_CAPTION = 1320,
        IDC_DESCRIZIONE_GRUPPO = 1401,
        IDC_DOCUMENTI_GRUPPO = 1402,
        IDC_FOTO_GRUPPO = 1403,
    };

    explicit DlgServizio(QWidget* pParent = nullptr);

    QString m_strCodice, m_strNome, m_strPrezzo, m_strSconto, m_strIva, m_strBarcode, m_strMisura,
        m_strIDCat = QStringLiteral("0"), m_strCategoria, m_strNote, m_strLink, m_strCosto, m_strIDFor,
        m_strFornitore;
    int m_bVisibile = 0;

    void DBCaricaServizio(const QString& strID);
    int DBInsertServizio() { return InserisciInTabella(); }
    int DBAgiornaServizio() { return AggiornaInTabella(); }
    // The newest identity, 0 for an empty table.
    int DBGetLastCodServizio();
    // 1 the code exists, 0 not, -1 after the warning box.
    int DBExistCodServizio();
    void CaricaCategorie();
    void CaricaFornitori();
    // The document count label IDC_DOCUMENTI.
    void AggiornaDocumenti();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool Controlla() override;
    void PreparaSalvataggio() override;
    int DBInserisci() override { return DBInsertServizio(); }
    int DBAggiorna() override { return DBAgiornaServizio(); }
    QString DBUltimoID() override;
    QString TabellaRecord() const override { return QStringLiteral("SERVIZI"); }
    std::vector<ColonnaRecord> ColonneRecord() override;

private:
    void OnSelchangeCategoria();
    void OnSelchangeFornitore();
    void OnBnClickedNuovaCategoria();
    void OnBnClickedModificaCategoria();
    void OnBnClickedCancellaCategoria();
    void OnBnClickedGestioneDocumenti();

    QS_ComboBox* m_cbFornitore = nullptr;
    QS_ComboBox* m_cbCategoria = nullptr;
    QS_Label* m_lblDocumenti = nullptr;
    int m_nContaCategorie = 0;
    QString m_strDocumenti;
};
