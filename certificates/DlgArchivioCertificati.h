// The archive of the declarations of conformity: filtered by commissioner and date, with new,
// modify, copy and delete through the certificate editor. The main window opens it on every
// certificate, the client archive on the selected client's.
#pragma once

#include "forms/ArchivioBase.h"
#include "platform/dao/Dao.h"

#include <QDate>
#include <QString>

class QS_ComboBox;
class QS_DateCtrl;

class DlgArchivioCertificati : public ArchivioBase
{
public:
    enum Id : int {
        IDC_COMMITTENTE = 1200,
    };
    enum Colonna { ColId = 0, ColNr = 1, ColCommittente = 2, ColData = 3 };

    explicit DlgArchivioCertificati(QWidget* pParent = nullptr);
    ~DlgArchivioCertificati() override;

    // Commissioner filter; the client archive presets the client's name.
    QString m_strCommittente;
    // Date filter code: "0" none, "1" this month, "2" this year, "3" from m_dtDal to m_dtAl.
    QString m_strFiltroData;
    COleDateTime m_dtDal, m_dtAl;

    void CaricaLista() override;
    void RiempiLista() { CaricaLista(); }
    void CaricaFiltri();
    int SalvaFiltri() override;
    void RiempiCommittenti();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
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
    void DopoElimina(const QString& strID, int nItem) override;

private:
    void OnCbnSelchangeCommittente();
    void OnCbnSelchangeData();
    LRESULT OnDateChange(WPARAM wParam, LPARAM lParam);
    void AbilitaDate();

    QS_ComboBox* m_cbCommittente = nullptr;
    QS_ComboBox* m_cbData = nullptr;
    QS_DateCtrl* m_dtcDal = nullptr;
    QS_DateCtrl* m_dtcAl = nullptr;
    QString m_strFondo;
};
