// Edit box in number mode: prices, quantities, amounts and percentages.
#pragma once

#include "QS_Edit.h"

class QS_EditNum : public QS_Edit
{
    Q_OBJECT

public:
    explicit QS_EditNum(QWidget* parent = nullptr);
};
