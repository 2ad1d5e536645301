// The small dialog that names a new payment type for the supplier editor.
#pragma once

#include "platform/ui/Dialog.h"

class DlgTipoPag : public CDialog
{
public:
    // Control ids.
    enum Id : int
    {
        IDC_NOME = 1074,
        IDC_ID = 1075,
        IDC_NOME_CAPTION = 1076,
    };

    explicit DlgTipoPag(QWidget* pParent = nullptr);

    QString m_strNome;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
