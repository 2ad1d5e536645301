// The sales-invoice editor: the progress statement window opens it on an invoice of its site or
// for a new invoice filled from the site's rows; until its own window is built it says so.
#pragma once

#include "forms/DlgProvvisorio.h"

class DlgFatturaVen : public DlgProvvisorio
{
public:
    explicit DlgFatturaVen(QWidget* pParent = nullptr)
        : DlgProvvisorio(QStringLiteral("Fattura Vendita"), pParent)
    {
    }
    // Presets: the invoice to edit (m_strID and m_strIDCarica), or the client and site of a new
    // one; m_bDaSAL fills a new invoice from the site's rows not yet invoiced.
    QString m_strTitolo;
    QString m_strID;
    QString m_strIDCarica;
    QString m_strCliente;
    QString m_strCantiere;
    QString m_strIDCliente;
    QString m_strIDCantiere;
    int m_bDaSAL = 0;
};
