// The Archivio Servizi window: the main window opens it; until its own window is built it says so.
#pragma once

#include "forms/DlgProvvisorio.h"

class DlgArchivioServizi : public DlgProvvisorio
{
public:
    explicit DlgArchivioServizi(QWidget* pParent = nullptr) : DlgProvvisorio(QStringLiteral("Archivio Servizi"), pParent) {}
};
