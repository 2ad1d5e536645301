// The credit-note archive: the notes with their client, date, invoice and amounts, filtered by
// client, paid state and date, with the listed totals in the footer; new and changed notes go
// through the credit-note editor, and a deleted note takes its lines with it.
#pragma once

#include "forms/ArchivioBase.h"
#include "platform/dao/Dao.h"

#include <QString>

class DlgNotaAccredito;
class QS_ComboBox;
class QS_DateCtrl;

class DlgArchivioNoteAccredito : public ArchivioBase
{
public:
    enum Id : int {
        IDC_FONDO = 1002,
        IDC_IVA = 1034,
        IDC_TIPO = 1063,
        IDC_DATA = 1065,
        IDC_ETICHETTA_DAL = 1077,
        IDC_ETICHETTA_AL = 1078,
        IDC_IMPONIBILE = 1095,
        IDC_TOTALE = 1099,
        IDC_AL = 1168,
        IDC_DAL = 1178,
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
    QString m_strFiltroData;   // "0" to "3"
    COleDateTime m_dtDal = COleDateTime::GetCurrentTime();
    COleDateTime m_dtAl = COleDateTime::GetCurrentTime();
    QString m_strImponibile, m_strIva, m_strTotale;

    void CaricaLista() override;
    void CalcolaTotali();
    void CaricaClienti();
    void CaricaFiltri();
    int SalvaFiltri() override;
    void ScriviRiga(int nItem, DlgNotaAccredito& ed);
    void OnBnClickedModifica();
    void OnBnClickedElimina();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The footer follows the fills, not the single rows.
    void AggiornaTotali() override {}
    void MostraDettaglio(int nItem) override { Q_UNUSED(nItem); }
    void RigaDaEditor(int nItem, EditorBase& editor, bool bConId) override;
    std::unique_ptr<EditorBase> CreaEditor() override;
    QString NomeRiga(int nItem) const override;
    QString DocumentiCheUsano(const QString&) override { return QString(); }
    QString TestoNonCancellabile(const QString&, const QString&) override { return QString(); }
    QString TestoConfermaElimina(const QString& strID, const QString& strNome) override;
    QString SqlElimina(const QString& strID) override;
    void DopoEditor(EditorBase& editor, INT_PTR nRisultato) override;
    QString TitoloEditor(Comando comando, int nItem) const override;

private:
    void OnCbnSelchangeCliente();
    void OnCbnSelchangeTipo();
    void OnCbnSelchangeData();
    LRESULT OnDateChange(WPARAM wParam, LPARAM lParam);
    void AbilitaDate();

    QS_ComboBox* m_cbCliente = nullptr;
    QS_ComboBox* m_cbTipo = nullptr;
    QS_ComboBox* m_cbData = nullptr;
    QS_DateCtrl* m_dtcDal = nullptr;
    QS_DateCtrl* m_dtcAl = nullptr;
    QString m_strFondo;
};
