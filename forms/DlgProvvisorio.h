// Stand-in for an archive window whose subsystem is not built yet: it says so and closes.
#pragma once

#include "platform/ui/Dialog.h"

class DlgProvvisorio : public CDialog
{
public:
    // `titolo` is the caption; the window names it in its message.
    explicit DlgProvvisorio(const QString& titolo, QWidget* pParent = nullptr);
};
