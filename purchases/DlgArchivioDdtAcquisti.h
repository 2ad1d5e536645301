// The Archivio DDT Acquisti window: the main window opens it; until its own window is built it says so.
#pragma once

#include "forms/DlgProvvisorio.h"

class DlgArchivioDdtAcquisti : public DlgProvvisorio
{
public:
    explicit DlgArchivioDdtAcquisti(QWidget* pParent = nullptr)
        : DlgProvvisorio(QStringLiteral("Archivio DDT Acquisti"), pParent)
    {
    }
    // Preset of the supplier archive's button: the current supplier (both empty without one).
    QString m_strIDFornitore;
    QString m_strFornitore;
    // Presets of the site archive's and the stock window's buttons: the site, and the article of
    // the stock window's current row (empty without one).
    QString m_strCantiere;
    QString m_strIDCantiere;
    QString m_strFiltroArticolo;
};
