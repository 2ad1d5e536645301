#include "Messages.h"

#include <QObject>
#include <QVariant>
#include <QWidget>

LRESULT SendMessage(QObject* target, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (QObject* o = target; o; o = o->parent()) {
        if (auto* t = dynamic_cast<MessageTarget*>(o))
            return t->WindowProc(message, wParam, lParam);
    }
    return 0;
}

LRESULT SendMessage(MessageTarget* target, UINT message, WPARAM wParam, LPARAM lParam)
{
    return target ? target->WindowProc(message, wParam, lParam) : 0;
}

int GetDlgCtrlID(const QWidget* control)
{
    return control ? control->property("ctrlId").toInt() : 0;
}

void SetDlgCtrlID(QWidget* control, int id)
{
    if (control)
        control->setProperty("ctrlId", id);
}
