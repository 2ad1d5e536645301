// The Archivio Certificazioni window: the main window opens it; until its own window is built it says so.
#pragma once

#include "forms/DlgProvvisorio.h"

class DlgArchivioCertificati : public DlgProvvisorio
{
public:
    explicit DlgArchivioCertificati(QWidget* pParent = nullptr)
        : DlgProvvisorio(QStringLiteral("Archivio Certificazioni"), pParent)
    {
    }
    // Preset of the client archive's "Certif." button: the commissioner filter's text.
    QString m_strCommittente;
};
