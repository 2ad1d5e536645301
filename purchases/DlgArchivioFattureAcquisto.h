// The Archivio Fatture Acquisto window: the main window opens it; until its own window is built it says so.
#pragma once

#include "forms/DlgProvvisorio.h"

class DlgArchivioFattureAcquisto : public DlgProvvisorio
{
public:
    explicit DlgArchivioFattureAcquisto(QWidget* pParent = nullptr)
        : DlgProvvisorio(QStringLiteral("Archivio Fatture Acquisto"), pParent)
    {
    }
    // Preset of the supplier archive's button: the current supplier (both empty without one).
    QString m_strIDFornitore;
    QString m_strFornitore;
};
