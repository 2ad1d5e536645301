// The sales-invoice archive (FATTUREV): filtered by client, paid state, date and three texts
// (client, site, an article sold on the invoice), each row coloured by its payments against its
// total, with the footer's count and sums; new, modify and copy through the sales-invoice
// editor, and delete of the newest invoice only. Opened by the main window, by the client
// archive on a client and by the site stock window on a site and an article.
#pragma once

#include "forms/ArchivioDocumenti.h"

#include <QDate>
#include <QString>

class DlgFatturaVen;
class QS_ComboBox;

struct ContoFattura;

class DlgArchivioFattureVen : public ArchivioDocumenti
{
public:
    enum Id : int
    {
        IDC_NUMERO_FATTURE = 1049,
        IDC_PAGATE = 1063,
        IDC_TOT_FATTURE = 1099,
        IDC_TOT_IMPONIBILE = 1100,
        IDC_FILTRO_CLIENTE = 1189,
        IDC_FILTRO_CANTIERE = 1190,
        IDC_FILTRO_ARTICOLO = 1191,
        IDC_CLIENTE = 1200,
        IDC_TOT_IVA = 1205,
        IDC_X = 1223,
    };
    enum Colonna
    {
        ColId = 0,
        ColCliente,
        ColCantiere,
        ColData,
        ColNumero,
        ColImponibile,
        ColSconto,
        ColIva,
        ColTotale,
        ColNote,
        ColIDCliente,
        ColIDCantiere,
        ColDataScadenza,
        ColDataPagamento,
        ColDaIncassare,
        NumColonne
    };
    // The timers: the first fill, then the client, site and article text filters.
    enum Timer : UINT_PTR
    {
        TimerPrimo = 1,
        TimerCliente = 2,
        TimerCantiere = 3,
        TimerArticolo = 4
    };

    explicit DlgArchivioFattureVen(QWidget* pParent = nullptr);
    ~DlgArchivioFattureVen() override;

    // Presets of the openers (the client archive: client; the stock window: site and article);
    // the saved filters never overwrite them.
    QString m_strIDCliente;
    QString m_strCliente;
    QString m_strFiltroCliente;
    QString m_strFiltroCantiere;
    QString m_strFiltroArticolo;
    // Paid "0" any, "1" paid, "2" not paid.
    QString m_strFiltroPagate;
    // Footer.
    QString m_strNumeroFatture, m_strTotImponibile, m_strTotIva, m_strTotFatture;

    // The fill: 1 complete, 0 after the warning box (the rows read so far stay).
    int RiempiLista();
    void CaricaFiltri();
    int SalvaFiltri() override;
    void AggiornaTotali() override;
    // RED while the invoice still owes something, else DARKGREEN; 0 for no identity.
    int ColoraRiga(const QString& strID, int nItem);
    // Red while the invoice still owes something, else dark green.
    void ColoraPagamenti(const ContoFattura& conto, int nItem);
    // Drops the rows whose invoice has no line whose name holds m_strFiltroArticolo.
    void FiltraArticolo();

    void OnCbnSelchangeCliente();
    void OnCbnSelchangePagate();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void CaricaLista() override { RiempiLista(); }
    void MostraDettaglio(int) override {}
    void RigaDaEditor(int nItem, EditorBase& editor, bool bConId) override;
    void EditorDaRiga(int nItem, EditorBase& editor, bool bDuplica) override;
    QString TitoloEditor(Comando comando, int nItem) const override;
    void DopoEditor(EditorBase& editor, INT_PTR nRisultato) override;
    // Only the newest invoice may go.
    bool PuoEliminare(const QString& strID) override;
    // The invoice and its lines deleted and its site's stock recomputed, all or nothing.
    int EseguiElimina(const QString& strID) override;
    std::unique_ptr<EditorBase> CreaEditor() override;
    QString NomeRiga(int nItem) const override;
    QString DocumentiCheUsano(const QString&) override { return QString(); }
    QString TestoNonCancellabile(const QString&, const QString&) override { return QString(); }
    QString TestoConfermaElimina(const QString& strID, const QString& strNome) override;
    QString SqlElimina(const QString& strID) override;
    QString RifiutoElimina(const QString& strID) override;

private:
    QS_ComboBox* m_cbCliente = nullptr;
    QS_ComboBox* m_cbPagate = nullptr;
};
