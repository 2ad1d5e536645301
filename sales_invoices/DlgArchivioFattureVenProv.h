// The archive of the agents' commission invoices (FATTUREVP): every invoice listed once at
// opening, with no filters, footer or colours; new, modify, copy and delete through the
// commission-invoice editor. Only the main window opens it, from a button it keeps hidden.
#pragma once

#include "forms/ArchivioDocumenti.h"

class DlgFatturaVenProv;

class DlgArchivioFattureVenProv : public ArchivioDocumenti
{
public:
    enum Id : int
    {
        IDC_STAMPA = 57679,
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
        NumColonne
    };

    explicit DlgArchivioFattureVenProv(QWidget* pParent = nullptr);
    ~DlgArchivioFattureVenProv() override;

    // The fill: 1 complete, 0 after the warning box (the rows read so far stay).
    int RiempiLista();

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void CaricaLista() override { RiempiLista(); }
    int SalvaFiltri() override { return 0; }
    void AggiornaTotali() override {}
    void MostraDettaglio(int) override {}
    void RigaDaEditor(int nItem, EditorBase& editor, bool bConId) override;
    std::unique_ptr<EditorBase> CreaEditor() override;
    QString NomeRiga(int nItem) const override;
    QString DocumentiCheUsano(const QString&) override { return QString(); }
    QString TestoNonCancellabile(const QString&, const QString&) override { return QString(); }
    QString TestoConfermaElimina(const QString& strID, const QString& strNome) override;
    QString SqlElimina(const QString& strID) override;
    // The invoice and its lines go together or not at all; no stock follows commission lines.
    int EseguiElimina(const QString& strID) override;
    QString TitoloEditor(Comando comando, int nItem) const override;
};
