// The estimate editor: the progress statement window opens it on an estimate of its site or
// for a new, confirmed one; until its own window is built it says so.
#pragma once

#include "forms/DlgProvvisorio.h"

class DlgPreventivo : public DlgProvvisorio
{
public:
    explicit DlgPreventivo(QWidget* pParent = nullptr)
        : DlgProvvisorio(QStringLiteral("Preventivo"), pParent)
    {
    }
    // Presets: the estimate to edit (m_strID and m_strIDCarica), or the client and site of a
    // new one; m_bDaSAL when the progress statement opens it.
    QString m_strTitolo;
    QString m_strID;
    QString m_strIDCarica;
    QString m_strCliente;
    QString m_strCantiere;
    QString m_strIDCliente;
    QString m_strIDCantiere;
    int m_bDaSAL = 0;
    // Check box "&Confermato": the estimate's article lines carry its site while it is set.
    int m_bConfermato = 0;
};
