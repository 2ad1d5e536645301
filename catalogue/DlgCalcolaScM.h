// Turns up to three chained discounts (each on what the previous ones leave) into the one
// equivalent percentage; the article editor takes m_dScontoTotale after IDOK.
#pragma once

#include "platform/ui/Dialog.h"

class DlgCalcolaScM : public CDialog
{
public:
    // Control ids.
    enum Id : int
    {
        IDC_SCONTO1 = 1195,
        IDC_SCONTO2 = 1196,
        IDC_SCONTO3 = 1197,
        IDC_SCONTO_TOTALE = 1198,
        IDC_SCONTO_CAPTION = 1200, // the three discounts' captions from here on
        IDC_PIU = 1210,            // the two "+" from here on
        IDC_TOTALE_CAPTION = 1213,
        IDC_PERCENTO = 1214,
    };

    explicit DlgCalcolaScM(QWidget* pParent = nullptr);

    double m_dSconto1 = 0;
    double m_dSconto2 = 0;
    double m_dSconto3 = 0;
    double m_dScontoTotale = 0;

    // total = 100 - (100 - s1) x (1 - s2/100) x (1 - s3/100)
    void CalcolaSconto();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    void OnChangeSconto();
    bool m_bAggiorna = false;
};
