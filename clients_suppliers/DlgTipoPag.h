// The small dialog that names a new payment type for the supplier editor.
#pragma once

#include "platform/ui/Dialog.h"

class DlgTipoPag : public CDialog
{
public:
    explicit DlgTipoPag(QWidget* pParent = nullptr);

    QString m_strNome;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
