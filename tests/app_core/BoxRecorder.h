// Answers and records the message boxes shown while it is installed.
#pragma once

#include "platform/shell/Desktop.h"

#include <QStringList>

class BoxRecorder : public shell::Desktop
{
public:
    BoxRecorder() { shell::Desktop::install(this); }
    ~BoxRecorder() override { shell::Desktop::install(nullptr); }

    int messageBox(const QString& text, const QString&, UINT type) override
    {
        texts << text;
        types << type;
        return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    }

    QStringList texts;
    QList<UINT> types;
};
