// The question before a window with unsaved changes closes (m_nTipo 1: before the program
// ends). DoModal gives 1 "Chiudi e SALVA", 7 "Chiudi e NON SALVARE" or 2 "Rimani nella finestra".
#pragma once

#include "platform/ui/Dialog.h"

class QS_Button;
class QS_Label;

class DlgMesageConf : public CDialog
{
public:
    // Control ids.
    enum : int { IDC_MESSAGGIO = 1001 };

    explicit DlgMesageConf(QWidget* pParent = nullptr);
    // Shown as the program's question: only the keys meant for it answer it (shell::TastiDellaDomanda).
    int exec() override;

    QString m_strMessaggio;
    int m_nTipo = 0; // 1: the program is ending

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnBnClickedNonSalvare();

private:
    QS_Label* m_lblMessaggio = nullptr;
    QS_Button* m_btnRimani = nullptr;
    QS_Button* m_btnNonSalvare = nullptr;
    QS_Button* m_btnSalva = nullptr;
    QS_Button* m_btnHelp = nullptr;
};
