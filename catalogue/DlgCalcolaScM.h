// Turns up to three chained discounts (each on what the previous ones leave) into the one
// equivalent percentage; the article editor takes m_dScontoTotale after IDOK.
#pragma once

#include "platform/ui/Dialog.h"

class DlgCalcolaScM : public CDialog
{
public:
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
