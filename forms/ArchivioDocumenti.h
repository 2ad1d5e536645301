// What the document archives share on top of the archive base (estimates, sales and commission
// invoices, delivery notes, credit notes, payments, purchases): the button row, the date filter
// (its combo, the two range pickers with their labels, the criterion counted from the program's
// clock and the three ULTIMO columns it is kept in), the client combo with identities, the footer
// sums and the place where a new or copied document's row goes. Each archive gives its columns,
// statements, texts and what it does differently.
#pragma once

#include "forms/ArchivioBase.h"
#include "platform/dao/Dao.h"

#include <QDate>
#include <QString>

#include <initializer_list>

class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QS_ComboBox;
class QS_DateCtrl;

class ArchivioDocumenti : public ArchivioBase
{
public:
    // The date filter: "0" none, "1" Ultimo mese, "2" Ultimo anno, "3" from m_dtDal to m_dtAl.
    QString m_strFiltroData;
    COleDateTime m_dtDal = COleDateTime::GetCurrentTime();
    COleDateTime m_dtAl = COleDateTime::GetCurrentTime();

    void OnCbnSelchangeData();

protected:
    explicit ArchivioDocumenti(QWidget* pParent);

    // The command row: Nuovo, Duplica, Modifica, Elimina, then `altri` (id, caption), a stretch,
    // Aiuto and the close button. With bDuplica false the copy button is there but hidden.
    struct Bottone
    {
        int nID;
        const char* testo;
    };
    QHBoxLayout* CreaBottoni(const QString& strChiudi = QStringLiteral("Chiudi"), bool bDuplica = true,
                             std::initializer_list<Bottone> altri = {}, bool bScorciatoie = true);
    // "Fatturazione && Magazzino" centred under everything.
    void CreaFondo();

    // ---- The date filter ----
    // The combo (with its items) into a row or a grid cell; the labels and pickers into a row.
    QS_ComboBox* CreaComboData(QBoxLayout* riga, int nLarghezza = 170);
    QS_ComboBox* CreaComboData(QGridLayout* griglia, int nRiga, int nColonna);
    void CreaDateFiltro(QBoxLayout* riga);
    // Fills the combo with the four choices, each code also the item's data.
    void RiempiFiltroData();
    // Members and controls both ways; call from DoDataExchange.
    void ScambiaFiltroData(CDataExchange* pDX);
    // The pickers and their labels are enabled only for the range.
    void AbilitaDate();
    // The criterion on `strColonna` ("" for none).
    QString CriterioFiltroData(const QString& strColonna) const;
    // The saved code and dates from the ULTIMO row being read.
    void LeggiFiltroData(CDaoRecordset& rs, const char* colCodice, const char* colDal, const char* colAl);
    // The archive's other filter values and the date filter's three into the ULTIMO row (dates
    // written in `formato`); 0 or -1 after the warning box.
    int SalvaUltimo(QList<QPair<QString, QString>> valori, const char* colCodice, const char* colDal,
                    const char* colAl, const QString& formato = QStringLiteral("%d/%m/%y"));
    // What a changed filter runs: by default the fill, the saved filters, the members into the
    // controls and the footer.
    virtual void Rinnova();
    LRESULT OnDateChange(WPARAM wParam, LPARAM lParam);

    // ---- The client combo ----
    // Clients that have a document: "SELECT DISTINCTROW CLIENTI.ID, CLIENTI.NOME FROM CLIENTI INNER
    // JOIN " + strJoin; each name with its identity in the second column.
    void RiempiComboClienti(QS_ComboBox* pCombo, const QString& strJoin, int nLargCodice = 30);
    // The identity of the combo's current client; "" for none or the no-filter entry.
    static QString IdScelto(const QS_ComboBox* pCombo);

    // ---- The footer ----
    struct SommaPiede
    {
        int nColonna;
        QString* pTesto;
    };
    // The listed rows' count into *pNumero (when given) and each column's sum, at the cent, into
    // its text; then the members into the controls.
    void ScriviPiede(QString* pNumero, std::initializer_list<SommaPiede> somme);

    QS_ComboBox* m_cbData = nullptr;
    QS_DateCtrl* m_dtcDal = nullptr;
    QS_DateCtrl* m_dtcAl = nullptr;
    QString m_strFondo = QStringLiteral("Fatturazione && Magazzino");
};
