// The Archivio Fatture Acquisto window: the main window opens it; until its own window is built it says so.
#pragma once

#include "app/DlgProvvisorio.h"

class DlgArchivioFattureAcquisto : public DlgProvvisorio
{
public:
    explicit DlgArchivioFattureAcquisto(QWidget* pParent = nullptr) : DlgProvvisorio(QStringLiteral("Archivio Fatture Acquisto"), pParent) {}
};
