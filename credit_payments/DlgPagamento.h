// The payment editor: the progress statement window opens it for a site's advances; until its
// own window is built it says so.
#pragma once

#include "forms/DlgProvvisorio.h"
#include "platform/dao/Dao.h"

class DlgPagamento : public DlgProvvisorio
{
public:
    explicit DlgPagamento(QWidget* pParent = nullptr)
        : DlgProvvisorio(QStringLiteral("Pagamento"), pParent)
    {
    }
    // Presets: the kind ("1" an advance on a site), the site of a new advance (m_strIDCol), the
    // payment to edit (m_strID and m_strIDCarica) or to copy (m_strIDCarica alone).
    QString m_strTitolo;
    QString m_strTipo;
    // A payment of a sales invoice: kind "2", its client, and the invoice total as Italian text.
    QString m_strTipoPagamento;
    QString m_strIDCliente;
    QString m_strTotaleFattura;
    QString m_strIDCol;
    QString m_strID;
    QString m_strIDCarica;
    // Read back after OK: the saved payment, the invoice it settles ("0" or "" for none), its
    // description, amount, reference and date.
    QString m_strFattura;
    QString m_strDescrizione;
    QString m_strImporto;
    QString m_strPagato; // the invoice's payments before this one
    QString m_strRiferimento;
    COleDateTime m_dtData = COleDateTime::GetCurrentTime();
};
