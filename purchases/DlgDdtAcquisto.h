// The purchase delivery-note editor: until its own window is built it says so; the purchase
// invoice already opens it with the members it sets and reads.
#pragma once

#include "forms/DlgProvvisorio.h"
#include "platform/dao/Dao.h"

class DlgDdtAcquisto : public DlgProvvisorio
{
public:
    explicit DlgDdtAcquisto(QWidget* pParent = nullptr)
        : DlgProvvisorio(QStringLiteral("DDT Acquisto"), pParent)
    {
    }
    QString m_strTitolo;
    QString m_strID, m_strIDCarica;
    QString m_strFornitore, m_strIDFornitore;
    QString m_strCodice;
    COleDateTime m_dtData;
    QString m_strTotale, m_strImponibile, m_strScontoU, m_strIva;
};
