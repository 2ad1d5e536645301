/*
 * Puts the question in a Yes/No box; any result but IDYES counts as No.
 */
#include "SalvarePrima.h"

#include "platform/shell/Desktop.h"

bool SalvarePrima(const QString& strDomanda)
{
    return AfxMessageBox(strDomanda, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}
