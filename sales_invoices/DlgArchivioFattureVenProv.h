// The Archivio Fatture Provvigioni window: the main window opens it; until its own window is built it says so.
#pragma once

#include "forms/DlgProvvisorio.h"

class DlgArchivioFattureVenProv : public DlgProvvisorio
{
public:
    explicit DlgArchivioFattureVenProv(QWidget* pParent = nullptr) : DlgProvvisorio(QStringLiteral("Archivio Fatture Provvigioni"), pParent) {}
};
