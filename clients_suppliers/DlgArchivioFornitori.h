// The Archivio Fornitori window: the main window opens it; until its own window is built it says so.
#pragma once

#include "app/DlgProvvisorio.h"

class DlgArchivioFornitori : public DlgProvvisorio
{
public:
    explicit DlgArchivioFornitori(QWidget* pParent = nullptr) : DlgProvvisorio(QStringLiteral("Archivio Fornitori"), pParent) {}
    QString m_strTitolo;
};
