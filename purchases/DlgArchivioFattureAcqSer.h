// The archive of the service purchase invoices: filtered by supplier, paid state, date and by
// text in the supplier's and the site's names (refilled at each keystroke), with new, modify and
// copy through the invoice editor and a delete that takes the lines with the header. The main
// window opens it on every invoice, the supplier archive on its current supplier's.
#pragma once

#include "ArchivioFattureAcquisti.h"

class DlgArchivioFattureAcqSer : public ArchivioFattureAcquisti
{
public:
    enum Colonna
    {
        ColId = 0,
        ColFornitore,
        ColCantiere,
        ColData,
        ColNumero,
        ColImponibile,
        NumColonne
    };
    enum : int
    {
        IDC_FILTRO_FORNITORE = 1189,
        IDC_FILTRO_CANTIERE = 1190,
        IDC_IMPONIBILE = 1100,
    };

    explicit DlgArchivioFattureAcqSer(QWidget* pParent = nullptr);
    ~DlgArchivioFattureAcqSer() override;

    QString m_strFiltroNomeFornitore, m_strFiltroNomeCantiere;
    QString m_strNumeroRighe, m_strImponibile;

    void CaricaLista() override;
    int SalvaFiltri() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void AggiungiFiltri(QHBoxLayout* riga) override;
    void CaricaFiltriSalvati() override;
    void AggiornaTotali() override;
    void RigaDaEditor(int nItem, EditorBase& editor, bool bConId) override;
    std::unique_ptr<EditorBase> CreaEditor() override;
    QString NomeRiga(int nItem) const override;
    QString TestoConfermaElimina(const QString& strID, const QString& strNome) override;
    QStringList SqlEliminaFattura(const QString& strID) override;
    QString TitoloEditor(Comando comando, int nItem) const override;

private:
    void OnFiltroTesto();
};
