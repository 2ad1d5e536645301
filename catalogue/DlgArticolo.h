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
    // Control ids.
    enum Id : int
    {
        IDC_COD = 1017,
        IDC_PREZZO_ACQ = 1023,
        IDC_SCONTO_ACQ = 1024,
        IDC_PREZZO1 = 1025,
        IDC_RICARICO1 = 1026,
        IDC_PREZZO2 = 1027,
        IDC_RICARICO2 = 1028,
        IDC_COSTO = 1029,
        IDC_PREZZO3 = 1031,
        IDC_NOTE = 1032,
        IDC_RICARICO3 = 1033,
        IDC_IVA = 1034,
        IDC_SCORTA = 1035,
        IDC_CARICO = 1036,
        IDC_IMBALLO = 1037,
        IDC_PESO = 1038,
        IDC_UBICAZIONE = 1039,
        IDC_REPARTO = 1040,
        IDC_COSTO_IVA = 1041,
        IDC_IMMAGINE = 1042,
        IDC_CODICEF = 1056,
        IDC_BARCODE = 1059,
        IDC_CATEGORIA = 1061,
        IDC_FORNITORE = 1062,
        IDC_MISURA = 1063,
        IDC_CATEGORIA_NUOVA = 1067,
        IDC_CODICE = 1068,
        IDC_NOME = 1070,
        IDC_GRUPPO = 1075,
        IDC_CALCOLA = 1079,
        IDC_LINK_APRI = 1081,
        IDC_LINK = 1082,
        IDC_VISIBILE = 1107,
        IDC_CATEGORIA_CANCELLA = 1187,
        IDC_CATEGORIA_MODIFICA = 1188,
        IDC_COD_CAPTION = 1301,
        IDC_BARCODE_CAPTION = 1302,
        IDC_CODICE_CAPTION = 1303,
        IDC_CODICEF_CAPTION = 1304,
        IDC_NOME_CAPTION = 1305,
        IDC_FORNITORE_CAPTION = 1306,
        IDC_CATEGORIA_CAPTION = 1307,
        IDC_GRUPPO_CAPTION = 1308,
        IDC_MISURA_CAPTION = 1309,
        IDC_IVA_CAPTION = 1310,
        IDC_PREZZO_ACQ_CAPTION = 1311,
        IDC_SCONTO_ACQ_CAPTION = 1312,
        IDC_COSTO_CAPTION = 1313,
        IDC_COSTO_IVA_CAPTION = 1314,
        IDC_RICARICO_CAPTION = 1320, // then every second id, one per sales price list
        IDC_PREZZO_CAPTION = 1321,   // likewise
        IDC_CARICO_CAPTION = 1330,
        IDC_SCORTA_CAPTION = 1331,
        IDC_IMBALLO_CAPTION = 1332,
        IDC_PESO_CAPTION = 1333,
        IDC_UBICAZIONE_CAPTION = 1334,
        IDC_REPARTO_CAPTION = 1335,
        IDC_ACQUISTO_GRUPPO = 1401,
        IDC_VENDITA_GRUPPO = 1402, // the three sales price lists from here on
        IDC_VARIE_GRUPPO = 1405,
        IDC_DESCRIZIONE_GRUPPO = 1406,
        IDC_FOTO_GRUPPO = 1407,
        IDC_FORNITORE_NUOVO = 57672,
    };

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
    // What the supplier's code last proposed as "Codice" in this visit ("" none).
    QString m_strCodProposto;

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
    // The remembered supplier of a new article with its own web address, when its identity and
    // name are those of a supplier of this database; else none.
    void FornitoreRicordato();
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
