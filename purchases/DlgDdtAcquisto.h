// The purchase delivery-note editor: a DDTACQ header and its DDTACQEL lines on the shared
// document editor. Each line names the site that receives the goods; saving a line loads that
// site's stock.
#pragma once

#include "documents/EditorDocumento.h"

#include "platform/dao/Dao.h"

class DlgDdtAcquisto : public EditorDocumento
{
public:
    // The grid columns, in the order of the DDTACQEL columns.
    enum Colonna
    {
        C_ID = 0,
        C_CANTIERE = 1,
        C_CODICE = 2,
        C_NOME = 3,
        C_UM = 4,
        C_QTA = 5,
        C_PREZZO = 6,
        C_SCONTO = 7,
        C_IMPORTO = 8,
        C_IVA = 9,
        C_GRUPPO = 10,
        C_IDDDT = 11,
        C_IDCANTIERE = 12,
        C_IDART = 13,
        C_QUANTITAR = 14,
        C_IDGRUPPO = 15,
        C_SPESE = 16,
        C_NUMERO = 17
    };
    enum
    {
        IDC_FORNITORE = 1089,
        IDC_SCELTA_FORNITORE = 1110,
        IDC_MODIFICA_ARTICOLO = 1109,
        IDC_ETICHETTA = 1197,
    };

    explicit DlgDdtAcquisto(QWidget* pParent = nullptr);

    static VarianteDocumento Descrizione();

    COleDateTime m_dtData;
    QString m_strFornitore, m_strIDFornitore;
    QString m_strFiltroArticolo;
    QString m_strUltimoCantiere, m_strIDUltimoCantiere;
    QString m_strIDGruppo;
    const QString m_strNuovo = QStringLiteral("  ***** Nuovo *****  ");
    const QString m_strSeleziona = QStringLiteral("  ***** Seleziona *****  ");

    void CalcolaTotali() override;
    int CaricaDocumento(int nModo = 0) override;
    int CaricaTestata();

    LRESULT OnListEditBegin(WPARAM wParam, LPARAM lParam);
    LRESULT OnListEditEnd(WPARAM wParam, LPARAM lParam);
    // The column a new line begins in: its site until one is known, then its code.
    void InizioRiga();
    void OnCbnSelchangeFornitore();
    void OnBnClickedSceltaFornitore();
    void OnBnClickedModificaArticolo();
    // The duplicate-number warning when the number or supplier box loses the focus.
    void ControllaDoppione();
    bool DBEsisteDdt();

    bool RigaDaSalvare(int r) const override;

protected:
    std::vector<ColonnaRecord> CampiTestata() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void InitToolTips() override;
    QString SqlInsertTestata() override;
    QString SqlAgiornaTestata() override;
    QString SqlInsertRiga(int r) override;
    QString SqlAgiornaRiga(int r) override;
    bool ControllaValori() override;
    void MagazzinoMemorizzato(StockRecomputeSet& set) override;
    void MagazzinoRiga(int r, StockRecomputeSet& set) override;
    void MagazzinoEliminata(const RigaEliminata& e, StockRecomputeSet& set) override;
    void DopoDocumentoScritto() override;
    RigaEliminata Rimossa(int r) const override;

private:
    bool CaricaFornitori();

public:
    // Fills a supplier box with the suppliers of articles (their category supplies articles; one
    // saved without a category counts as category 1, as its editor shows it). False after a
    // database error, shown.
    static bool CaricaFornitoriArticoli(QComboBox* cb);

private:
    // The supplier name shown by the box, added to it when the box does not list it.
    void MostraFornitore(const QString& strNome);
    QString DBGetIdDaNome(const QString& strTabella, const QString& strNome, bool* pTrovato = nullptr);
    // A stored note that a purchase invoice gathers keeps its supplier: the invoice would hold
    // another supplier's goods. The refusal naming the invoice when strIDFornitore is another
    // supplier, else nothing.
    QString CambioFornitoreRifiutato(const QString& strIDFornitore) const;
    // The site chosen in a row's site cell (new, picked or by name) into the row.
    void ApplicaCantiere(int r, QString testo);
    // The article of the criterion into row r; false after a database error.
    bool CercaArticolo(int r, const QString& strCriterio);
    // The amount of row r from its price, discount and quantity.
    void ImportoRiga(int r, bool bCent = false);
    QString V(int r, int c, int nTipo) const { return Cella(r, c, nTipo); }
};
