// The credit-note editor: the sales-invoice editor opens it on the invoice's credit note or on a
// new one preset from the invoice; until its own window is built it says so.
#pragma once

#include "forms/DlgProvvisorio.h"

class DlgNotaAccredito : public DlgProvvisorio
{
public:
    explicit DlgNotaAccredito(QWidget* pParent = nullptr)
        : DlgProvvisorio(QStringLiteral("Nota Accredito"), pParent)
    {
    }
    // The note to edit (m_strID and m_strIDCarica), or a new note's presets from the invoice.
    QString m_strID;
    QString m_strIDCarica;
    QString m_strTitolo;
    int m_bImportoSuddiviso = 0;
    QString m_strIDCliente;
    QString m_strCliente;
    QString m_strFattura;   // the invoice's number
    QString m_strIDFattura; // the invoice's identity, stored with the note
    // The invoice the note comes from; "0" when opened from the credit-note archive.
    QString m_strIDFatturaReso = QStringLiteral("0");
    QString m_strCantiere;
    QString m_strNote;
    QString m_strScontoU;
    QString m_strSpese;
    int m_bStampaDettagliata = 0;
    // Read back after OK: the note's number.
    QString m_strCodice;
};
