// The working-hours calculator: a morning and an afternoon range of times of day give the day's
// total as hours and minutes and as decimal hours, which the progress row editor takes as its
// quantity.
#pragma once

#include "platform/ui/Dialog.h"

#include <QDateTime>
#include <QString>

class DlgCalcolatriceOre : public CDialog
{
public:
    // Control ids.
    enum Id : int
    {
        kMattinoDa = 1012,
        kMattinoA = 1013,
        kPomeriggioDa = 1014,
        kPomeriggioA = 1015,
        kOreMinuti = 1199,
        kOreDecimali = 1231,
        kCalcola = 1232,
    };

    explicit DlgCalcolatriceOre(QWidget* pParent = nullptr);

    // The four times of day; only their hour and minute count. They start at the zero time.
    QDateTime m_dtMattinoDa;
    QDateTime m_dtMattinoA;
    QDateTime m_dtPomeriggioDa;
    QDateTime m_dtPomeriggioA;
    // "%d ore %d minuti" of the total.
    QString m_strOreMinuti;
    // The total as decimal hours ("7.50"); empty until computed.
    QString m_strOreDecimali;

    // "Calcolla": the total of the two ranges into the two texts.
    void OnBnClickedCalcola();

    // The two texts of a total in minutes (a range ending before its start counts negative).
    static void TestiTotale(int nMinuti, QString& strOreMinuti, QString& strOreDecimali);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
