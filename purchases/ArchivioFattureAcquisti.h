// What the two purchase-invoice archives (goods and services) share: the supplier, paid and date
// filters with their two-column combos, the date range, the footer, the editor titles, and a
// delete whose statements run in one transaction. Each archive gives its list, its saved filter
// columns and its delete statements.
#pragma once

#include "forms/ArchivioBase.h"
#include "platform/dao/Dao.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QGridLayout;
class QS_ComboBox;
class QS_DateCtrl;

class ArchivioFattureAcquisti : public ArchivioBase
{
public:
    enum Id : int
    {
        IDC_FONDO = 1002,
        IDC_NUMERO_RIGHE = 1049,
        IDC_FORNITORE = 1064,
        IDC_PAGATE = 1063,
        IDC_DATA = 1065,
        IDC_ETICHETTA_DAL = 1077,
        IDC_ETICHETTA_AL = 1078,
        IDC_AL = 1168,
        IDC_DAL = 1178,
    };

    // Supplier filter: preset by the supplier archive (identity and name).
    QString m_strIDFornitore;
    QString m_strFornitore;
    // "1" paid (DATAPG set), "2" unpaid; empty or "0" no filter.
    QString m_strFiltroPagate;
    // "1" this month, "2" this year, "3" from m_dtDal to m_dtAl; empty or "0" no filter.
    QString m_strFiltroData;
    COleDateTime m_dtDal, m_dtAl;

    // The supplier combo: the no-filter entry, then every supplier with an invoice of the table.
    void RiempiFornitori();

protected:
    // `strTabella`: the header table whose suppliers and dates are filtered.
    ArchivioFattureAcquisti(const QString& strTabella, QWidget* pParent);

    // Layout: the filters row (with `extra` columns the archive adds) and the list; the footer
    // is the archive's own.
    void CreaFinestra();
    virtual void AggiungiFiltri(QHBoxLayout* riga) { Q_UNUSED(riga); }
    // The shared criteria (" AND ..." for supplier, paid and date) of the archive's statement.
    QString CriteriFiltri() const;
    // The statements that delete the invoice of that identity (run in one transaction).
    virtual QStringList SqlEliminaFattura(const QString& strID) = 0;
    int EseguiElimina(const QString& strID) override;
    // Opening: filters into the combos, saved filters, the first fill.
    void ApriArchivio();
    virtual void CaricaFiltriSalvati() = 0;
    // After every refill that the user caused.
    void Rinnova(bool bSalva = true);

    void DoDataExchange(CDataExchange* pDX) override;
    QString NomeRiga(int nItem) const override { Q_UNUSED(nItem); return QString(); }
    void MostraDettaglio(int nItem) override { Q_UNUSED(nItem); }
    QString DocumentiCheUsano(const QString&) override { return QString(); }
    QString TestoNonCancellabile(const QString&, const QString&) override { return QString(); }
    QString SqlElimina(const QString& strID) override { return SqlEliminaFattura(strID).value(0); }

    void OnCbnSelchangeFornitore();
    void OnCbnSelchangePagate();
    void OnCbnSelchangeData();
    LRESULT OnDateChange(WPARAM wParam, LPARAM lParam);
    void AbilitaDate();

    QString m_strTabella;
    QS_ComboBox* m_cbFornitore = nullptr;
    QS_ComboBox* m_cbPagate = nullptr;
    QS_ComboBox* m_cbData = nullptr;
    QS_DateCtrl* m_dtcDal = nullptr;
    QS_DateCtrl* m_dtcAl = nullptr;
    QGridLayout* m_pPiede = nullptr;
    QString m_strFondo;
};
