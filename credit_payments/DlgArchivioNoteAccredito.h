// The Archivio Note Accredito window: the main window opens it; until its own window is built it says so.
#pragma once

#include "forms/DlgProvvisorio.h"

class DlgArchivioNoteAccredito : public DlgProvvisorio
{
public:
    explicit DlgArchivioNoteAccredito(QWidget* pParent = nullptr)
        : DlgProvvisorio(QStringLiteral("Archivio Note Accredito"), pParent)
    {
    }
    // Presets of the client archive's "Note Acc." button.
    QString m_strIDCliente;
    QString m_strCliente;
};
