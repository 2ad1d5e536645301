// The Archivio Preventivi window: the main window opens it; until its own window is built it says so.
#pragma once

#include "forms/DlgProvvisorio.h"

class DlgArchivioPreventivi : public DlgProvvisorio
{
public:
    explicit DlgArchivioPreventivi(QWidget* pParent = nullptr)
        : DlgProvvisorio(QStringLiteral("Archivio Preventivi"), pParent)
    {
    }
    // Preset of the client archive's "Preventivi" button: the client filter's text.
    QString m_strCliente;
};
