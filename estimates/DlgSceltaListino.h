// The choice of the sale price list for the articles an estimate takes from the purchase
// delivery notes of its site.
#pragma once

#include "platform/ui/Dialog.h"

class DlgSceltaListino : public CDialog
{
public:
    enum : int { IDC_LISTINO1 = 1183, IDC_LISTINO2 = 1184, IDC_LISTINO3 = 1185, IDC_GRUPPO = 1186 };

    explicit DlgSceltaListino(QWidget* pParent = nullptr);

    // The list chosen: 1, 2 or 3 (1 when none was ticked).
    int m_nListino = 1;

protected:
    BOOL OnInitDialog() override;
};
