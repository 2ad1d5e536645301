// The estimate archive: the PREVENTIVI rows with their client's name, narrowed by client,
// confirmation, date and two text filters, with new, modify, copy and delete through the
// estimate editor. Confirmed estimates are dark blue and, like estimates tied to a site, cannot be
// deleted here. The main window opens it on every estimate, the client archive with a client's
// name as preset.
#pragma once

#include "forms/ArchivioDocumenti.h"

#include <QString>

class DlgPreventivo;
class QS_ComboBox;

class DlgArchivioPreventivi : public ArchivioDocumenti
{
public:
    enum Id : int {
        IDC_FILTRO_NOME = 1018,
        IDC_NUMERO = 1049,
        IDC_CONFERMATI = 1063,
        IDC_TOTALE = 1099,
        IDC_TOT_IMPONIBILE = 1100,
        IDC_CLIENTE = 1200,
        IDC_TOT_IVA = 1205,
        IDC_FILTRO_CLIENTE = 1216,
        IDC_ELIMINA_FILTRI = 1223,
    };
    enum Colonna {
        ColId = 0,
        ColCliente = 1,
        ColNome = 2,
        ColData = 3,
        ColNumero = 4,
        ColImponibile = 5,
        ColSconto = 6,
        ColIva = 7,
        ColTotale = 8,
    };
    // Timers: the first fill, then the estimate-name and client-name text filters.
    enum : UINT_PTR { kTimerPrimo = 1, kTimerNome = 2, kTimerCliente = 3 };

    explicit DlgArchivioPreventivi(QWidget* pParent = nullptr);
    ~DlgArchivioPreventivi() override;

    // Preset of the client archive's "Preventivi" button: a client name, also a name filter.
    QString m_strCliente;
    QString m_strIDCliente;
    QString m_strFiltroCliente;
    QString m_strFiltroNome;
    QString m_strFiltroConfermati; // "0" all, "1" confirmed, "2" not confirmed
    QString m_strNumeroPreventivi, m_strTotImponibile, m_strTotIva, m_strTotPreventivi;
    const QString m_strNoFiltro = NO_FILTRO;

    // 1 after a complete fill, 0 after a database error.
    int RiempiLista();
    void RiempiComboClienti();
    void CaricaFiltri();
    int SalvaFiltri() override;
    void AggiornaTotali() override;
    void OnBnClickedEliminaFiltri() override;
    // The filter handlers (also run by tests as the controls' notifications would).
    void OnCbnSelchangeCliente();
    void OnCbnSelchangeConfermati();

protected:
    void CaricaLista() override { RiempiLista(); }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void MostraDettaglio(int nItem) override { Q_UNUSED(nItem); }
    // ScriviRiga: the editor's header into the row's columns 1 to 8.
    void RigaDaEditor(int nItem, EditorBase& editor, bool bConId) override;
    std::unique_ptr<EditorBase> CreaEditor() override;
    QString NomeRiga(int nItem) const override;
    QString TitoloEditor(Comando comando, int nItem) const override;
    QString RifiutoElimina(const QString& strID) override;
    QString DocumentiCheUsano(const QString&) override { return QString(); }
    QString TestoNonCancellabile(const QString&, const QString&) override { return QString(); }
    QString TestoConfermaElimina(const QString& strID, const QString& strNome) override;
    QString SqlElimina(const QString& strID) override;
    int EseguiElimina(const QString& strID) override;

private:
    bool FiltroAttivo() const;

    QS_ComboBox* m_cbCliente = nullptr;
    QS_ComboBox* m_cbConfermati = nullptr;
};
