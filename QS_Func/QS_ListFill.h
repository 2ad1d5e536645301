// A fill of a list's rows: rows added after the last while it is open reach the list's views
// when it closes, in one insertion, instead of one insertion per row. Inside it the fill only
// writes rows and cells; selecting or scrolling to a row waits until it is closed.
#pragma once

#include <QString>

#include <vector>

class QS_ListCtrl;
class QS_ListCtrlModel;

// Columns put after the last of a list without columns yet, told to its view in one insertion,
// each then sized as InsertColumn sizes it (a width of 0 hides it, below 0 the default).
struct QS_ListNewColumn
{
    QString heading;
    int nFormat; // LVCFMT_ alignment
    int nWidth;
};
void QS_ListAppendColumns(QS_ListCtrl* list, const std::vector<QS_ListNewColumn>& columns);

class QS_ListFill
{
public:
    explicit QS_ListFill(QS_ListCtrl* list);
    ~QS_ListFill();
    QS_ListFill(const QS_ListFill&) = delete;
    QS_ListFill& operator=(const QS_ListFill&) = delete;

    // The rows added so far reach the views now, in one insertion; the fill goes on.
    void Flush();

private:
    QS_ListCtrlModel* m_pModel;
};
