// The archive of the agents' commission invoices (FATTUREVP): every invoice listed once at
// opening, with no filters, footer or colours; new, modify, copy and delete through the
// commission-invoice editor. Only the main window opens it, from a button it keeps hidden.
#pragma once

#include "forms/ArchivioBase.h"

class DlgFatturaVenProv;

class DlgArchivioFattureVenProv : public ArchivioBase
{
public:
    enum Id : int
    {
        IDC_FONDO = 1002,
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
    void LeggiRiga(int nItem, DlgFatturaVenProv& dlg, bool bCopia);
    void ScriviRiga(int nItem, DlgFatturaVenProv& dlg, bool bNuova);

    void OnBnClickedNuovo();
    void OnBnClickedModifica();
    void OnBnClickedDuplica();
    void OnBnClickedElimina();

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

private:
    // After an editor's OK: the new row at m_nRighe, then current and selected alone.
    void AggiungiRiga(DlgFatturaVenProv& dlg);
    void SelezionaRiga(int nItem);

    QString m_strFondo;
};
