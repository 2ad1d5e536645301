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
    // The document count label 1106.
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
