// The Archivio Clienti window: the main window opens it; until its own window is built it says so.
#pragma once

#include "app/DlgProvvisorio.h"

class DlgArchivioClienti : public DlgProvvisorio
{
public:
    explicit DlgArchivioClienti(QWidget* pParent = nullptr) : DlgProvvisorio(QStringLiteral("Archivio Clienti"), pParent) {}
    QString m_strTitolo;
};
