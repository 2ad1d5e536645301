// The Archivio Cantieri window: the main window opens it; until its own window is built it says so.
#pragma once

#include "forms/DlgProvvisorio.h"

class DlgArchivioCantieri : public DlgProvvisorio
{
public:
    explicit DlgArchivioCantieri(QWidget* pParent = nullptr)
        : DlgProvvisorio(QStringLiteral("Archivio Cantieri"), pParent)
    {
    }
    // Preset of the client archive's "Cantieri" button: the client-name filter.
    QString m_strFiltroCliente;
};
