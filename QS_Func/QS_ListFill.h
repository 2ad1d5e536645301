// A fill of a list's rows: rows added after the last while it is open reach the list's views
// when it closes, in one insertion, instead of one insertion per row. Inside it the fill only
// writes rows and cells; selecting or scrolling to a row waits until it is closed.
#pragma once

class QS_ListCtrl;
class QS_ListCtrlModel;

class QS_ListFill
{
public:
    explicit QS_ListFill(QS_ListCtrl* list);
    ~QS_ListFill();
    QS_ListFill(const QS_ListFill&) = delete;
    QS_ListFill& operator=(const QS_ListFill&) = delete;

private:
    QS_ListCtrlModel* m_pModel;
};
