// The purchase delivery-note archive: the DDTACQ headers with the number of the purchase invoice
// that claims them, narrowed by supplier, receiving site, invoiced state, date, an article name
// on the lines and the note's number; new, modify, copy and delete through the note's editor.
// Opened by the main window, and with presets by the supplier and site archives and the stock
// window of a site.
#pragma once

#include "forms/ArchivioDocumenti.h"

#include <QString>

class QS_ComboBox;

class DlgArchivioDdtAcquisti : public ArchivioDocumenti
{
public:
    enum Id : int {
        IDC_NUMERO = 1050,
        IDC_FATTURATI = 1063,
        IDC_FORNITORE = 1064,
        IDC_TOTALE = 1099,
        IDC_TOT_IMPONIBILE = 1100,
        IDC_FILTRO_ARTICOLO = 1189,
        IDC_FILTRO_NUMERO = 1190,
        IDC_CANTIERE = 1201,
        IDC_TOT_IVA = 1205,
    };
    enum Colonna {
        ColId = 0,
        ColFornitore = 1,
        ColData = 2,
        ColNumero = 3,
        ColFattura = 4,
        ColImponibile = 5,
        ColSconto = 6,
        ColIva = 7,
        ColTotale = 8,
        ColNote = 9,
        ColSpese = 10,
        ColIdFor = 11,
        ColIdFattura = 12,
    };
    // Timers: the first fill, then the article-name and number text filters.
    enum : UINT_PTR { kTimerPrimo = 1, kTimerArticolo = 2, kTimerNumero = 3 };

    explicit DlgArchivioDdtAcquisti(QWidget* pParent = nullptr);
    ~DlgArchivioDdtAcquisti() override;

    // Presets: the supplier archive's current supplier; the site archive's and the stock
    // window's site, and the stock window's article name.
    QString m_strIDFornitore, m_strFornitore;
    QString m_strCantiere, m_strIDCantiere;
    QString m_strFiltroArticolo;
    QString m_strFiltroNumero;
    QString m_strFiltroFatturati; // "0" all, "1" invoiced, "2" not invoiced
    QString m_strNumeroDdt, m_strTotImponibile, m_strTotIva, m_strTotDdt;
    const QString m_strNoFiltro = NO_FILTRO;

    // 1 after a complete fill, 0 after a database error.
    int RiempiLista();
    void CaricaFornitori();
    void CaricaCantieri();
    void CaricaFiltri();
    int SalvaFiltri() override;
    void AggiornaTotali() override;
    // The filter handlers (also run by tests as the controls' notifications would).
    void OnCbnSelchangeFornitore();
    void OnCbnSelchangeCantiere();
    void OnCbnSelchangeFatturati();

protected:
    // A timer's fill: a longer text of the same filter only narrows the rows listed.
    void CaricaLista() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void MostraDettaglio(int nItem) override { Q_UNUSED(nItem); }
    void RigaDaEditor(int nItem, EditorBase& editor, bool bConId) override;
    void EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica) override;
    std::unique_ptr<EditorBase> CreaEditor() override;
    QString NomeRiga(int nItem) const override;
    QString RifiutoElimina(const QString& strID) override;
    QString DocumentiCheUsano(const QString&) override { return QString(); }
    QString TestoNonCancellabile(const QString&, const QString&) override { return QString(); }
    QString TestoConfermaElimina(const QString& strID, const QString& strNome) override;
    QString SqlElimina(const QString& strID) override;
    int EseguiElimina(const QString& strID) override;

private:
    // The whole fill, whatever the text filters: what every filter box runs.
    void Rinnova() override;

    QS_ComboBox* m_cbFornitore = nullptr;
    QS_ComboBox* m_cbCantiere = nullptr;
    QS_ComboBox* m_cbFatturati = nullptr;
    // The text filters as the listed rows reflect them.
    QString m_strArticoloListato, m_strNumeroListato;
};
