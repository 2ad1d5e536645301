// The site archive: every construction site with its amounts (works done and at completion,
// still to collect on works and on invoices), filtered by name, client, site, finished or not
// and opening date; a panel with the address and its route map, the first photo and the
// documents; sites created, copied, modified and deleted through the site editor (never while
// anything still names them); the site's stock, progress statement and purchase delivery notes;
// and the site picker of the document editors.
#pragma once

#include "app/MainAppQueries.h"
#include "catalogue/CartelleFoto.h"
#include "forms/ArchivioBase.h"
#include "platform/dao/Dao.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

class QS_ComboBox;
class QS_DateCtrl;
class QS_ImageSt;
class QS_Label;
class QS_ScrollHelper;
class QResizeEvent;
class QWheelEvent;

class DlgArchivioCantieri : public ArchivioBase
{
public:
    enum : int {
        IDC_PIEDE = 1002,
        IDC_VIA = 1019,
        IDC_CAP = 1020,
        IDC_CITTA = 1021,
        IDC_PROV = 1022,
        IDC_ETICHETTA_VIA = 1029,
        IDC_NOTE = 1032,
        IDC_NUMERO = 1049,
        IDC_TIPO = 1063,
        IDC_TIPO_DATA = 1065,
        IDC_CLIENTE = 1077,
        IDC_INIZIO = 1079,
        IDC_FINE = 1081,
        IDC_ETICHETTA_DAL = 1083,
        IDC_ETICHETTA_AL = 1084,
        IDC_FOTO = 1089,
        IDC_DOCUMENTI = 1102,
        IDC_VISUALIZZA_FOTO = 1105,
        IDC_MAGAZZINO = 1109,
        IDC_SAL = 1110,
        IDC_AL = 1168,
        IDC_DAL = 1178,
        IDC_FILTRO_NOME = 1189,
        IDC_FILTRO_CLIENTE = 1190,
        IDC_CANTIERE = 1201,
        IDC_LAVORI = 1207,
        IDC_FINE_LAVORI = 1208,
        IDC_DA_INCASSARE = 1210,
        IDC_DDT_ACQ = 1220,
    };
    enum Colonna
    {
        ColId = 0,
        ColNome = 1,
        ColCliente = 2,
        ColIndirizzo = 3,
        ColCap = 4,
        ColCitta = 5,
        ColProv = 6,
        ColInizio = 7,
        ColFine = 8,
        ColIdCliente = 9,
        ColImmagini = 10,
        ColNote = 11,
        ColRegione = 12,
        ColLavori = 13,
        ColFineLavori = 14,
        ColDaIncassare = 15,
        ColCosto = 16,
        ColIncassC = 17,
        ColIncassF = 18,
        NumColonne = 19
    };
    // Most rows one fill lists.
    static constexpr int kMaxRighe = 10000;

    explicit DlgArchivioCantieri(QWidget* pParent = nullptr);
    ~DlgArchivioCantieri() override;

    // Client-name filter; preset by the client archive, then the saved filters are not restored.
    QString m_strFiltroCliente;
    // The other filters.
    QString m_strFiltroNome;
    QString m_strFiltroCantiere; // identity, "" for none
    QString m_strTipo;           // "0" none, "1" finished, "2" not finished
    QString m_strTipoData;       // "0" none, "1" this month, "2" this year, "3" between two dates
    COleDateTime m_dtDal;
    COleDateTime m_dtAl;

    void CaricaLista() override;
    int OrdineLettura() const override { return ColId; }
    void CaricaFiltri();
    int SalvaFiltri() override;
    void AggiornaTotali() override;
    void MostraDettaglio(int nItem) override;
    void RigaDaEditor(int nItem, EditorBase& editor, bool bConId) override;
    // The criteria after "SELECT * FROM CANTIERI" for the filters as they are.
    QString CriteriLista() const;

    void OnBnClickedMagazzino();
    void OnBnClickedSAL();
    void OnBnClickedDdtAcq();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica) override;
    void DopoEditor(EditorBase& editor, INT_PTR nRisultato) override;
    void DopoElimina(const QString& strID, int nItem) override;
    std::unique_ptr<EditorBase> CreaEditor() override;
    QString NomeRiga(int nItem) const override;
    QString DocumentiCheUsano(const QString& strID) override;
    QString TestoNonCancellabile(const QString& strID, const QString& strUsi) override;
    QString TestoConfermaElimina(const QString& strID, const QString& strNome) override;
    QString SqlElimina(const QString& strID) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void CreaModulo();
    void RiempiCombo();
    void OnCbnSelchangeCantiere();
    void OnCbnSelchangeTipo();
    void OnCbnSelchangeTipoData();
    LRESULT OnDateChange(WPARAM wParam, LPARAM lParam);
    // Refill after a combo or date filter: the panel keeps the row it showed.
    void RicaricaDaFiltro();
    void AbilitaDate(bool bAbilita);
    // The six amount columns of a listed site: from the fill's grouped sums when it read them,
    // else from the site's own.
    void CalcolaImporti(int nItem, const QString& strID, const QString& strScontoU);
    // Those six texts, columns ColLavori to ColIncassF; false after a database error, whose
    // description then stands for the first two.
    bool Importi(const QString& strID, const QString& strScontoU, QStringList& importi);
    // The route-map link, the photo and the documents of a row.
    void MostraCollegamenti(const QString& strID, const QString& strCitta, const QString& strVia,
                            const QString& strCap);
    void ImpostaSortIniziale();

    CartelleFoto m_cartelle;
    std::unique_ptr<QS_ScrollHelper> m_pScrollHelper;
    QS_ComboBox* m_cbCantiere = nullptr;
    QS_ComboBox* m_cbTipo = nullptr;
    QS_ComboBox* m_cbTipoData = nullptr;
    QS_DateCtrl* m_dcDal = nullptr;
    QS_DateCtrl* m_dcAl = nullptr;
    QS_ImageSt* m_pFoto = nullptr;
    int m_nSortColonna = -1;
    BOOL m_bSortCrescente = TRUE;
    bool m_bSortLetto = false;
    // Every site's sums, read by a fill once its list grows long; empty otherwise.
    QHash<QString, SommeCantiere> m_somme;
    bool m_bSommeInBlocco = false;
    // With the grouped sums: the sites that have an invoice with a withholding (the others have
    // nothing withheld, so no statement per row asks).
    QSet<QString> m_conRitenuta;

    // Detail panel and footer.
    QString m_strVia, m_strCap, m_strCitta, m_strProv, m_strCliente, m_strInizio, m_strFine, m_strNote,
        m_strFondo;
    QString m_strNumero, m_strLavori, m_strFineLavori, m_strDaIncassare;
};
