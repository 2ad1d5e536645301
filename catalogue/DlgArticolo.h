// The article editor: one row of ARTICOLI with its codes and barcode, purchase price and
// discount, three sale prices with their mark-ups, VAT, unit, packaging, stock levels, supplier,
// category, group, web link, description and up to five photos. New suppliers, categories and
// the cascade discount are reached from here; a new article draws its barcode at opening.
#pragma once

#include "EditorCatalogo.h"

class QS_ComboBox;
class QS_Label;

class DlgArticolo : public EditorCatalogo
{
public:
    explicit DlgArticolo(QWidget* pParent = nullptr);

    QString m_strCod, m_strNome, m_strPrezzoAcq, m_strIva, m_strPrezzo1, m_strFornitore, m_strCarico,
        m_strScorta, m_strPrezzo2, m_strPrezzo3, m_strBarcode, m_strMisura, m_strRicarico, m_strImballo,
        m_strPeso, m_strRicarIng, m_strIdFor, m_strUbicazione, m_strIdCat, m_strCategoria, m_strScoAcq,
        m_strRicarTre, m_strNote, m_strReparto, m_strCodiceF, m_strImmagine, m_strLink, m_strIdGruppo,
        m_strNGruppo;
    int m_bVisibile = 1;
    QString m_strWebFornitore; // base of the link: the chosen supplier's web address
    QString m_strCosto, m_strCostoIva;

    // Routines of the editor.
    void DBCaricaArticolo(const QString& strID);
    int DBInsertArticolo() { return InserisciInTabella(); }
    int DBAgiornaArticolo() { return AggiornaInTabella(); }
    QString DBGetLastCodArticolo() { return UltimoIDInTabella(QStringLiteral("Articolo")); }
    // 1 another article has the supplier code, 0 none (or an empty code), -1 after the warning.
    int DBEsisteCodiceF();
    void CaricaCategorie();
    void CaricaFornitori();
    void CalcolaPrezzi();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnHelpInfo() override;
    bool Controlla() override;
    void PreparaSalvataggio() override;
    void Carica(const QString& strID) override { DBCaricaArticolo(strID); }
    int DBInserisci() override { return DBInsertArticolo(); }
    int DBAggiorna() override { return DBAgiornaArticolo(); }
    QString DBUltimoID() override;
    QString TabellaRecord() const override { return QStringLiteral("ARTICOLI"); }
    std::vector<ColonnaRecord> ColonneRecord() override;

private:
    void OnCambioBase();
    void OnCambioRicarico(int nIdRicarico);
    void OnCambioPrezzo(int nIdPrezzo);
    void OnCambioCodiceF();
    void OnKillFocusCodiceF();
    void OnCambioLink();
    void OnSelchangeFornitore();
    void OnSelchangeCategoria();
    void OnSelchangeGruppo();
    void OnBnClickedNuovoFornitore();
    void OnBnClickedNuovaCategoria();
    void OnBnClickedModificaCategoria();
    void OnBnClickedCancellaCategoria();
    void OnBnClickedCalcola();
    // The supplier of that name: identity and web address, then the link.
    void ScegliFornitore(const QString& strNome);
    // The category of that name: identity and the abbreviation in front of the name.
    void ScegliCategoria(const QString& strNome);
    double CostoNetto() const;
    QString& PrezzoDi(int nIdRicarico);
    QString& RicaricoDi(int nIdPrezzo);

    QS_ComboBox* m_cbFornitore = nullptr;
    QS_ComboBox* m_cbCategoria = nullptr;
    QS_ComboBox* m_cbGruppo = nullptr;
    QS_ComboBox* m_cbMisura = nullptr;
    QS_Label* m_lblLink = nullptr;
    int m_nContaCategorie = 0;
    int m_nDecimali = 2;
};
