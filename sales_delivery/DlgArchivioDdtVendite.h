// The archive of the sales and transfer delivery notes: filtered by kind of movement with its
// site, client or supplier, by date, by the departure and destination names and by an article
// on the lines; new, modify, copy through the delivery-note editor, and delete with the stock of
// both sites. The main window opens it on every note, the stock window on one site and article.
#pragma once

#include "forms/ArchivioDocumenti.h"

#include <QDate>
#include <QString>

class QS_ComboBox;

class DlgArchivioDdtVendite : public ArchivioDocumenti
{
public:
    enum Id : int {
        IDC_NUMERO = 1049,
        IDC_TOT_IMPONIBILE = 1100,
        IDC_TOT_IVA = 1205,
        IDC_TOT_TOTALE = 1099,
        IDC_TIPO = 1063,
        IDC_FILTRO_DA = 1189,
        IDC_FILTRO_A = 1190,
        IDC_FILTRO_ARTICOLO = 1191,
        IDC_ETICHETTA_NOME = 1199,
        IDC_NOME = 1200,
    };
    enum Colonna {
        ColId = 0, ColDa = 1, ColA = 2, ColData = 3, ColCodice = 4, ColFattura = 5, ColImponibile = 6,
        ColSconto = 7, ColIva = 8, ColTotale = 9, ColTipoD = 10, ColTrasporto = 11, ColAspetto = 12,
        ColCausale = 13, ColPorto = 14, ColColli = 15, ColPeso = 16, ColDataT = 17, ColNote = 18,
        ColIdDa = 19, ColIdA = 20, ColSpese = 21, ColDestina = 22,
    };
    // Timers: the first fill, then the three text filters.
    enum Timer : UINT_PTR { TimerDa = 2, TimerA = 3, TimerArticolo = 4 };

    explicit DlgArchivioDdtVendite(QWidget* pParent = nullptr);
    ~DlgArchivioDdtVendite() override;

    // Presets of the stock window: its site's name and the article of its current row.
    QString m_strFiltroCantiere;
    QString m_strFiltroArticolo;
    QString m_strFiltroDestinazione;
    QString m_strTipo;      // kind key "0" to "5"
    QString m_strIDScelto;  // site, client or supplier chosen for the kind
    QString m_strNomeScelto;
    // Footer.
    QString m_strNumero, m_strTotImponibile, m_strTotIva, m_strTotTotale;

    void CaricaLista() override;
    int SalvaFiltri() override;
    void CaricaFiltri();
    // The name combo for the kind.
    void RiempiNomi();
    // The kind's criterion on DDTVEN ("" for none).
    QString CriterioTipo() const;
    // Keeps only the rows whose note has a line with an article named like the filter.
    void RestringiPerArticolo();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void AggiornaTotali() override;
    void MostraDettaglio(int nItem) override { Q_UNUSED(nItem); }
    void RigaDaEditor(int nItem, EditorBase& editor, bool bConId) override;
    void EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica) override;
    std::unique_ptr<EditorBase> CreaEditor() override;
    QString NomeRiga(int nItem) const override;
    QString DocumentiCheUsano(const QString&) override { return QString(); }
    QString TestoNonCancellabile(const QString&, const QString&) override { return QString(); }
    QString TestoConfermaElimina(const QString& strID, const QString& strNome) override;
    QString SqlElimina(const QString& strID) override;
    // The note with its lines, and the stock of its two sites, in one transaction; -1 after its
    // own box when nothing was changed.
    int EseguiElimina(const QString& strID) override;

private:
    void OnCbnSelchangeTipo();
    void OnCbnSelchangeNome();
    void Abilita();

    QS_ComboBox* m_cbTipo = nullptr;
    QS_ComboBox* m_cbNome = nullptr;
    QString m_strFiltroArticoloPrima;
};
