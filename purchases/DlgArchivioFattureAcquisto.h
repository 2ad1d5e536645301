// The archive of the purchase invoices for goods: filtered by supplier, paid state and date,
// with new and modify through the invoice editor and a delete that frees the invoice's delivery
// notes in the same transaction. The main window opens it on every invoice, the supplier
// archive on its current supplier's.
#pragma once

#include "ArchivioFattureAcquisti.h"

class DlgArchivioFattureAcquisto : public ArchivioFattureAcquisti
{
public:
    enum Colonna
    {
        ColId = 0,
        ColFornitore,
        ColData,
        ColNumero,
        ColImponibile,
        ColSconto,
        ColIva,
        ColTotale,
        ColIdFor,
        ColNote,
        ColScadenza,
        ColPagamento,
        NumColonne
    };
    enum : int
    {
        IDC_IMPONIBILE = 1095,
        IDC_IVA = 1034,
        IDC_TOTALE = 1099,
    };

    explicit DlgArchivioFattureAcquisto(QWidget* pParent = nullptr);
    ~DlgArchivioFattureAcquisto() override;

    QString m_strNumeroRighe, m_strImponibile, m_strIva, m_strTotale;

    void CaricaLista() override;
    int SalvaFiltri() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void CaricaFiltriSalvati() override;
    void AggiornaTotali() override;
    void RigaDaEditor(int nItem, EditorBase& editor, bool bConId) override;
    std::unique_ptr<EditorBase> CreaEditor() override;
    QString NomeRiga(int nItem) const override;
    QString RifiutoElimina(const QString& strID) override;
    QString TestoConfermaElimina(const QString& strID, const QString& strNome) override;
    QStringList SqlEliminaFattura(const QString& strID) override;
    QString TitoloEditor(Comando comando, int nItem) const override;
};
