// The Archivio Articoli window: the main window opens it; until its own window is built it says so.
#pragma once

#include "forms/DlgProvvisorio.h"

class DlgArchivioArticoli : public DlgProvvisorio
{
public:
    explicit DlgArchivioArticoli(QWidget* pParent = nullptr) : DlgProvvisorio(QStringLiteral("Archivio Articoli"), pParent) {}
};
