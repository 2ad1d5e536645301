// The Archivio DDT Vendite window: the main window opens it; until its own window is built it says so.
#pragma once

#include "forms/DlgProvvisorio.h"

class DlgArchivioDdtVendite : public DlgProvvisorio
{
public:
    explicit DlgArchivioDdtVendite(QWidget* pParent = nullptr) : DlgProvvisorio(QStringLiteral("Archivio DDT Vendite"), pParent) {}
    // Presets of the stock window's button: the site's name and the article of its current row.
    QString m_strFiltroCantiere;
    QString m_strFiltroArticolo;
};
