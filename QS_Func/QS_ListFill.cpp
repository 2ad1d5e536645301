#include "QS_ListFill.h"

#include "QS_ListCtrl.h"
#include "QS_ListCtrlModel.h"

QS_ListFill::QS_ListFill(QS_ListCtrl* list)
    : m_pModel(list ? qobject_cast<QS_ListCtrlModel*>(list->model()) : nullptr)
{
    if (m_pModel) m_pModel->BeginAppend();
}

QS_ListFill::~QS_ListFill()
{
    if (m_pModel) m_pModel->EndAppend();
}
