/*
 * Puts a QS_Edit in number mode, so IsNumberBox() holds from construction.
 */
#include "QS_EditNum.h"

QS_EditNum::QS_EditNum(QWidget* parent) : QS_Edit(parent)
{
    m_nMode = ModeNumber;
}
