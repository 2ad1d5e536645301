// The Archivio Pagamenti window: the main window opens it; until its own window is built it says so.
#pragma once

#include "forms/DlgProvvisorio.h"

class DlgArchivioPagamenti : public DlgProvvisorio
{
public:
    explicit DlgArchivioPagamenti(QWidget* pParent = nullptr)
        : DlgProvvisorio(QStringLiteral("Archivio Pagamenti"), pParent)
    {
    }
    // Presets of the client archive's "Pagamenti" button (m_bPreset: saved filters not restored).
    QString m_strIDCliente;
    QString m_strFiltroTipo;
    int m_bPreset = 0;
    QString m_strCliente;
    // A sales invoice's payments only: its identity and number.
    QString m_strIDFattura;
    QString m_strFattura;
};
