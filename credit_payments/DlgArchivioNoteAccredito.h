// The credit-note archive: the notes with their client, date, invoice and amounts, filtered by
// client, paid state and date, with the listed totals in the footer; new and changed notes go
// through the credit-note editor, and a deleted note takes its lines with it.
#pragma once

#include "forms/ArchivioDocumenti.h"

#include <QString>

class DlgNotaAccredito;
class QS_ComboBox;

class DlgArchivioNoteAccredito : public ArchivioDocumenti
{
public:
    enum Id : int {
        IDC_IVA = 1034,
        IDC_TIPO = 1063,
        IDC_IMPONIBILE = 1095,
        IDC_TOTALE = 1099,
        IDC_CLIENTE = 1200,
        IDC_STAMPA = 57679,
    };
    enum Colonna {
        ColId = 0,
        ColNumero = 1,
        ColCliente = 2,
        ColData = 3,
        ColFattura = 4,
        ColImponibile = 5,
        ColSconto = 6,
        ColIva = 7,
        ColTotale = 8,
    };

    explicit DlgArchivioNoteAccredito(QWidget* pParent = nullptr);
    ~DlgArchivioNoteAccredito() override;

    // Presets of the client archive's "Note Acc." button.
    QString m_strIDCliente;
    QString m_strCliente;
    QString m_strFiltroPagate; // "0" none, "1" paid, "2" not paid
    QString m_strImponibile, m_strIva, m_strTotale;

    void CaricaLista() override;
    void CalcolaTotali();
    void CaricaClienti();
    void CaricaFiltri();
    int SalvaFiltri() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The footer adds up the listed rows, after a fill and after every command.
    void AggiornaTotali() override { CalcolaTotali(); }
    void MostraDettaglio(int nItem) override { Q_UNUSED(nItem); }
    void RigaDaEditor(int nItem, EditorBase& editor, bool bConId) override;
    std::unique_ptr<EditorBase> CreaEditor() override;
    QString NomeRiga(int nItem) const override;
    QString DocumentiCheUsano(const QString&) override { return QString(); }
    QString TestoNonCancellabile(const QString&, const QString&) override { return QString(); }
    QString TestoConfermaElimina(const QString& strID, const QString& strNome) override;
    QString SqlElimina(const QString& strID) override;
    // Header and lines go together or not at all.
    int EseguiElimina(const QString& strID) override;
    QString TitoloEditor(Comando comando, int nItem) const override;
    // The fill computes the footer: the filter handlers only fill and save.
    void Rinnova() override;

private:
    void OnCbnSelchangeCliente();
    void OnCbnSelchangeTipo();

    QS_ComboBox* m_cbCliente = nullptr;
    QS_ComboBox* m_cbTipo = nullptr;
};
