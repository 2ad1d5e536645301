// Helpers of the list tests: a dialog stand-in that records the messages the list sends it,
// and a desktop that answers message boxes.
#pragma once

#include "QS_Func/QS_ListCtrl.h"
#include "support/ScriptedDesktop.h"
#include "platform/ui/Messages.h"

#include <QList>
#include <QStringList>
#include <QWidget>

struct ListMessage
{
    UINT message = 0;
    WPARAM wParam = 0;
    UINT code = 0; // WM_NOTIFY
    int item = -1; // WM_NOTIFY and WM_QS_LISTEDITEND
    int subItem = -1;
    QString text;         // WM_QS_LISTEDITEND
    QString cellText;     // WM_QS_LISTEDITEND: the cell as the dialog finds it
    bool hasList = false; // WM_QS_LISTEDITBEGIN: lParam carried a choice list
};

// The parent window of the list, as a dialog would be: records every message and fills the
// choices of a drop-down column.
class ListDialog : public QWidget, public MessageTarget
{
public:
    ListDialog()
    {
        list = new QS_ListCtrl(this);
        SetDlgCtrlID(list, 1015);
        list->setGeometry(0, 0, 600, 300);
        resize(600, 300);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        ListMessage m;
        m.message = message;
        m.wParam = wParam;
        if (message == WM_NOTIFY) {
            const auto* nm = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
            m.code = nm->hdr.code;
            m.item = nm->iItem;
            m.subItem = nm->iSubItem;
        } else if (message == WM_QS_LISTEDITBEGIN) {
            m.hasList = lParam != 0;
            if (lParam) *reinterpret_cast<QStringList*>(lParam) = choices;
        } else if (message == WM_QS_LISTEDITEND) {
            const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
            m.item = info->item.iItem;
            m.subItem = info->item.iSubItem;
            m.text = info->item.pszText;
            m.cellText = list->GetItemText(info->item.iItem, info->item.iSubItem);
        }
        messages.append(m);
        return 1;
    }

    QList<UINT> Kinds() const
    {
        QList<UINT> kinds;
        for (const ListMessage& m : messages)
            kinds << m.message;
        return kinds;
    }

    QS_ListCtrl* list;
    QStringList choices;
    QList<ListMessage> messages;
};

