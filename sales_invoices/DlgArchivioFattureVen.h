// The Archivio Fatture Vendita window: the main window opens it; until its own window is built it says so.
#pragma once

#include "forms/DlgProvvisorio.h"

class DlgArchivioFattureVen : public DlgProvvisorio
{
public:
    explicit DlgArchivioFattureVen(QWidget* pParent = nullptr)
        : DlgProvvisorio(QStringLiteral("Archivio Fatture Vendita"), pParent)
    {
    }
    // Presets of the client archive's "Fatture" button.
    QString m_strIDCliente;
    QString m_strCliente;
    // Presets of the stock window's button: the site's name and the article of its current row.
    QString m_strFiltroCantiere;
    QString m_strFiltroArticolo;
};
