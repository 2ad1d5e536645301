// The program's question and notice box: a yes/no question in large type (m_nTipo 0), or a
// notice without the OK button (m_nTipo 1). DoModal gives IDOK or IDCANCEL.
#pragma once

#include "platform/ui/Dialog.h"

class QS_Button;
class QS_Label;

class DlgMesage : public CDialog
{
public:
    // Control ids.
    enum : int { IDC_MESSAGGIO = 1001 };

    explicit DlgMesage(QWidget* pParent = nullptr);
    // Shown as the program's question: only the keys meant for it answer it (shell::TastiDellaDomanda).
    int exec() override;

    QString m_strMessaggio;
    int m_nTipo = 0; // 0 question, 1 notice

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    QS_Label* m_lblMessaggio = nullptr;
    QS_Button* m_btnOK = nullptr;
    QS_Button* m_btnCancel = nullptr;
    QS_Button* m_btnHelp = nullptr;
};
