/*
 * Ties the model's BeginAppend and EndAppend to an object's lifetime, and gives a list without
 * columns all its headings in one step before sizing them.
 */
#include "QS_ListFill.h"

#include "QS_ListCtrl.h"
#include "QS_ListCtrlModel.h"

#include <QHeaderView>

// A null list or another kind of model leaves the pointer null and the fill does nothing;
// otherwise the model must outlive this object.
QS_ListFill::QS_ListFill(QS_ListCtrl* list)
    : m_pModel(list ? qobject_cast<QS_ListCtrlModel*>(list->model()) : nullptr)
{
    if (m_pModel) m_pModel->BeginAppend();
}

QS_ListFill::~QS_ListFill()
{
    if (m_pModel) m_pModel->EndAppend();
}

void QS_ListFill::Flush()
{
    if (!m_pModel) return;
    // Fills nest, so inside another open fill the rows still wait for the outermost to close.
    m_pModel->EndAppend();
    m_pModel->BeginAppend();
}

void QS_ListAppendColumns(QS_ListCtrl* list, const std::vector<QS_ListNewColumn>& columns)
{
    auto* model = list ? qobject_cast<QS_ListCtrlModel*>(list->model()) : nullptr;
    if (!model) return;
    // A list that has columns already takes them one by one, as it always has.
    if (list->GetColumnCount() > 0) {
        for (const QS_ListNewColumn& c : columns)
            list->InsertColumn(list->GetColumnCount(), c.heading, c.nFormat, c.nWidth);
        return;
    }
    std::vector<std::pair<QString, int>> headings;
    headings.reserve(columns.size());
    for (const QS_ListNewColumn& c : columns)
        headings.emplace_back(c.heading, c.nFormat);
    model->AppendColumns(headings);
    // The list had no columns, so entry n is now column n and can be sized.
    for (int n = 0; n < int(columns.size()); ++n)
        list->SetColumnWidth(n, columns[size_t(n)].nWidth < 0 ? list->horizontalHeader()->defaultSectionSize()
                                                              : columns[size_t(n)].nWidth);
}
