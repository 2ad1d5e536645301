// The payments archive: advances on sites, payments of sales invoices and payments to
// suppliers, filtered by kind, by the client, site or supplier they come from, by invoice and
// by date, with their count and sum in the footer. New and changed payments go through the
// payment editor. The main window opens it plain, the client archive on one client (without
// touching the saved filters) and the sales-invoice editor on one invoice.
#pragma once

#include "forms/ArchivioDocumenti.h"
#include "platform/dao/Dao.h"

#include <QString>

class DlgPagamento;
class QS_ComboBox;
class QS_DateCtrl;

class DlgArchivioPagamenti : public ArchivioDocumenti
{
public:
    enum Id : int {
        IDC_NUMRIGHE = 1049,
        IDC_TIPO = 1063,
        IDC_IMPORTOTOTALE = 1095,
        IDC_LBL_FATTURA = 1156,
        IDC_NOME = 1200,
        IDC_FATTURA = 1201,
        IDC_LBL_NOME = 1211,
    };
    enum Colonna {
        ColId = 0,
        ColCliente = 1,
        ColDescrizione = 2,
        ColData = 3,
        ColRif = 4,
        ColImporto = 5,
        ColTipo = 6,
        ColIdCol = 7,
        ColIdFatt = 8,
    };

    explicit DlgArchivioPagamenti(QWidget* pParent = nullptr);
    ~DlgArchivioPagamenti() override;

    QString m_strFiltroTipo;  // "0" to "4"
    QString m_strIDCliente;   // client, site or supplier chosen by name
    QString m_strCliente;     // the name shown
    QString m_strIDFattura = QStringLiteral("0");
    QString m_strFattura;     // the invoice's number
    int m_bPreset = 0;        // opened on one client: the saved filters stay as they are
    QString m_strNumRighe;
    QString m_strImportoTotale;

    void CaricaLista() override { RiempiLista(); }
    void RiempiLista();
    void RiempiNomi();
    void RiempiFatture();
    void CalcolaTotaliLista();
    void CaricaFiltri();
    int SalvaFiltri() override;
    void AggiornaEtichetta();
    void AbilitaFiltri();
    void OnCbnSelchangeTipo();
    void OnCbnSelchangeNome();
    void OnCbnSelchangeFattura();

    // The payer's name of a row, as the list shows it.
    static QString NomePagante(const QString& strTipo, const QString& strIDCol);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void AggiornaTotali() override { CalcolaTotaliLista(); }
    void MostraDettaglio(int nItem) override { Q_UNUSED(nItem); }
    void RigaDaEditor(int nItem, EditorBase& editor, bool bConId) override;
    std::unique_ptr<EditorBase> CreaEditor() override;
    QString NomeRiga(int nItem) const override;
    QString DocumentiCheUsano(const QString&) override { return QString(); }
    QString TestoNonCancellabile(const QString&, const QString&) override { return QString(); }
    QString TestoConfermaElimina(const QString& strID, const QString& strNome) override;
    QString SqlElimina(const QString& strID) override;
    int EseguiElimina(const QString& strID) override;
    // Whether a listed payment belongs to the chosen client or site (by identity).
    bool PagantePassa(const CDaoRecordset& rs, const QString& strTipo, const QString& strIDCol,
                      const QString& strNomePagante, const QString& strNome) const;
    QString TitoloEditor(Comando comando, int nItem) const override;
    // The fill computes the footer: the filter handlers only fill and save.
    void Rinnova() override;

private:
    void Normalizza();

    QS_ComboBox* m_cbTipo = nullptr;
    QS_ComboBox* m_cbNome = nullptr;
    QS_ComboBox* m_cbFattura = nullptr;
};
