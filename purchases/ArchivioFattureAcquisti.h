// What the two purchase-invoice archives (goods and services) share: the supplier, paid and date
// filters with their two-column combos, the date range, the footer, the editor titles, and a
// delete whose statements run in one transaction. Each archive gives its list, its saved filter
// columns and its delete statements.
#pragma once

#include "forms/ArchivioDocumenti.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QGridLayout;
class QS_ComboBox;

class ArchivioFattureAcquisti : public ArchivioDocumenti
{
public:
    enum Id : int
    {
        IDC_NUMERO_RIGHE = 1049,
        IDC_FORNITORE = 1064,
        IDC_PAGATE = 1063,
    };

    // Supplier filter: preset by the supplier archive (identity and name).
    QString m_strIDFornitore;
    QString m_strFornitore;
    // "1" paid (DATAPG set), "2" unpaid; empty or "0" no filter.
    QString m_strFiltroPagate;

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
    // After every refill that the user caused: the fill, the saved filters, the footer, row 0.
    void Rinnova() override;

    void DoDataExchange(CDataExchange* pDX) override;
    QString NomeRiga(int nItem) const override { Q_UNUSED(nItem); return QString(); }
    void MostraDettaglio(int nItem) override { Q_UNUSED(nItem); }
    QString DocumentiCheUsano(const QString&) override { return QString(); }
    QString TestoNonCancellabile(const QString&, const QString&) override { return QString(); }
    QString SqlElimina(const QString& strID) override { return SqlEliminaFattura(strID).value(0); }

    void OnCbnSelchangeFornitore();
    void OnCbnSelchangePagate();

    QString m_strTabella;
    QS_ComboBox* m_cbFornitore = nullptr;
    QS_ComboBox* m_cbPagate = nullptr;
    QGridLayout* m_pPiede = nullptr;
};
