// Editor of a long description text. DoModal gives IDOK (m_strTesto then holds the text) or
// IDCANCEL; closing with changes asks through DlgMesageConf.
#pragma once

#include "platform/ui/Dialog.h"

class QPlainTextEdit;
class QS_Button;

class DlgModifica : public CDialog
{
public:
    // Control ids.
    enum : int {
        IDC_TITOLO = 1001,
        IDC_GRUPPO = 1002,
        IDC_TESTO = 1032,
        IDC_INCOLLA = 1177,
        IDC_TAGLIA = 1178,
        IDC_COPIA = 1179,
        IDC_ANNULLA = 1180,
        IDC_RIPRISTINA = 1181,
    };

    explicit DlgModifica(QWidget* pParent = nullptr);

    QString m_strTitolo;
    QString m_strTesto;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnBnClickedIncolla();
    void OnBnClickedTaglia();
    void OnBnClickedCopia();
    void OnBnClickedAnnulla();
    void OnBnClickedCancel();

private:
    void Chiudi();

    BOOL m_bModificato = FALSE;
    BOOL m_bFocusTesto = FALSE;
    QPlainTextEdit* m_editTesto = nullptr;
    QS_Button* m_btnOK = nullptr;
    QS_Button* m_btnCancel = nullptr;
    QS_Button* m_btnHelp = nullptr;
};
