// The sales and transfer delivery-note editor: a DDTVEN note with its article lines, on the
// shared document editor. A note moves goods from a departure site to another site (sale,
// viewing) or to a supplier (return, repair); its lines unload the departure's stock and load a
// destination site's.
#pragma once

#include "documents/EditorDocumento.h"

#include "platform/dao/Dao.h"

#include <memory>

class QS_Stampa;

class DlgDdtVendita : public EditorDocumento
{
public:
    enum
    {
        IDC_DA_CANTIERE = 1154,
        IDC_LBL_DA_CANTIERE = 1131,
        IDC_CAUSALE_TIPO = 1063, // the reason of the movement
        IDC_LBL_A_CANTIERE = 1089,
        IDC_DESTINATARIO = 1120,
        IDC_DESTINAZIONE = 1115,
        IDC_TRASPORTO = 1111,
        IDC_ASPETTO = 1112,
        IDC_CAUSALE = 1117,
        IDC_PORTO = 1118,
        IDC_COLLI = 1113,
        IDC_PESO = 1038,
        IDC_DATA_TRASPORTO = 1163,
        IDC_STAMPA_DESCR = 1132,
        IDC_SOLO_PREZZO = 1133,
        IDC_SOLO_DA_CANTIERE = 1173,
        IDC_SOLO_PRESENTI = 1181,
        IDC_CONTROLLO_STAMPA = 1116,
        IDC_CONFERMATO = 1130,
    };

    // Grid columns of the note beyond the shared ones.
    enum
    {
        COL_SCONTO_ACQ = 16,
        COL_ORDINAMENTO = 17,
    };

    explicit DlgDdtVendita(QWidget* pParent = nullptr);
    ~DlgDdtVendita() override;

    static VarianteDocumento Descrizione();

    // ---- Header ----
    COleDateTime m_dtData;
    COleDateTime m_dtDataTrasporto; // null while its picker shows no date
    QString m_strCantiereDa, m_strIDCantiereDa;
    QString m_strTipoDdt, m_strIDTipo = QStringLiteral("1");
    QString m_strCantiereA, m_strIDCantiereA;
    QString m_strDestinatario, m_strDestina, m_strDestinM;
    QString m_strTrasporto, m_strAspetto, m_strCausale, m_strPorto, m_strNColli, m_strPeso;
    int m_bSoloPrezzoTotale = 0;
    int m_bSoloDaCantiere = 1;
    int m_bSoloPresenti = 1;
    QString m_strFiltroArticolo;
    const QString m_strNoFiltro = QStringLiteral("  *** NO FILTRO ***");

    QString m_strIndirizzoDa, m_strCapDa, m_strCittaDa, m_strProvDa;
    QString m_strIndirizzoA, m_strCapA, m_strCittaA, m_strProvA;
    QString m_strIntestNome, m_strIntestIndirizzo, m_strIntestCitta, m_strIntestPIva, m_strIntestCF;
    bool m_bDestinazioneScelta = false;
    // The departure list is made from every site: the first destination list is taken from it
    // instead of reading the sites again.
    bool m_bSitiInPartenza = false;

    // ---- Print ----
    int m_nRighePiede = 12;
    int m_nYPiede = 0;
    // The print engine, made at its first use.

    // ---- Header routines ----
    void OnCbnSelchangeDaCantiere();
    void OnCbnSelchangeTipoDdt();
    void OnCbnSelchangeACantiere();
    // The destination list for the reason: sites but the departure, or suppliers.
    void CaricaDestinazioni();
    // The sites of the departure list but the departure, in its order, around the new-site entry.
    void DestinazioniDaPartenza();
    void AggiornaEtichettaDestinazione();
    int DBImpostaDatiMittente();
    int DBImpostaDatiDestinatario();
    int CaricaIntestatario();
    void CreaNuovoCantiereDestinazione();
    // Stock on hand of every line at the departure site.
    void AggiornaDispo();

    // ---- Lines and totals ----
    LRESULT OnListEditBeginDdt(WPARAM wParam, LPARAM lParam);
    void CalcolaTotali() override;

    // ---- Saving and loading ----
    int CaricaDocumento(int nModo = 0) override;
    int CaricaTestata();
    static QString TestoTipo(const QString& strIDTipo);

    // ---- Print and mail ----
    void Stampa();
    LRESULT OnPrintPage(WPARAM wParam, LPARAM lParam);
    void InviaMail();
    void OnBnClickedStampa() override;
    void OnBnClickedAnteprima() override;
    void OnBnClickedEmail() override;
    // The item-table record of grid row r ("|" in a cell becomes "¦").
    QString RecordRiga(int r) const;

protected:
    std::vector<ColonnaRecord> CampiTestata() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void RiempiDopoApertura() override;
    void InitToolTips() override;
    bool Controlla() override;
    int SalvaDocumento() override;
    QString SqlInsertTestata() override;
    QString SqlAgiornaTestata() override;
    QString SqlInsertRiga(int r) override;
    QString SqlAgiornaRiga(int r) override;
    int AggiornaOrdinam(const QString& strIDRiga, const QString& strOrdinam) override;
    // A line is a row with an article.
    bool RigaDaSalvare(int r) const override;
    // Stock: the departure unloads, a destination site (sale, viewing) loads; the pairs as
    // stored before the save and as written by it, so that old sites and articles follow too.
    void MagazzinoMemorizzato(StockRecomputeSet& set) override;
    void MagazzinoRiga(int r, StockRecomputeSet& set) override;
    void MagazzinoEliminata(const RigaEliminata& e, StockRecomputeSet& set) override;

private:
    // The departure combo's item of a site identity (-1 for none).
    int IndiceDaCantiere(const QString& strID) const;
    void SelezionaDaCantiere();
    // The departure list: every site, the departure selected.
    void CaricaPartenze();
    // While a site list waits, its box shows the site `strID` as the list would: by its name,
    // or nothing where the list would not hold it.
    void MostraSitoInAttesa(QS_ComboBox* cb, const QString& strID);
    QString ValoriRiga(int r) const;
    // The departure is a site, the reason known and the destination a site other than the
    // departure (sale, viewing) or a supplier (return, repair); else the box, and false.
    bool ControllaSiti();

};
