// The progress statement tests' fixture: the program fixture with one site (identity 12) of a
// client with an e-mail address, a service, an article and helpers for its progress rows,
// estimate lines, advances and invoices.
#pragma once

#include "sites/DlgSAL.h"
#include "app/NumberText.h"
#include "support/ProgramTest.h"

#include "QS_Func/QS_ListCtrl.h"
#include "forms/DlgMesage.h"

#include <QString>
#include <QStringList>

class SALTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        exec({QStringLiteral("INSERT INTO CLIENTI (NOME, ADDRESS, CAP, CITTA, PROV, EMAIL) VALUES ('Rossi Mario', "
                             "'Via Verdi 3', '20100', 'Milano', 'MI', 'rossi@example.it')"),
              QStringLiteral("INSERT INTO CANTIERI (ID, NOME, INDIRIZZO, CAP, CITTA, PROV, IDCL) VALUES (12, "
                             "'Villa Bianchi', 'Via dei Pini 7', '20090', 'Segrate', 'MI', 1)"),
              QStringLiteral("INSERT INTO SERVIZI (COD, NOME, PREZZO, IVA) VALUES ('MO01', 'Posa piastrelle', 10, 22)"),
              QStringLiteral("INSERT INTO ARTICOLI (COD, NOME, PREZZOACQ, SCOACQ, IVA) VALUES ('PI01', 'Piastrella', "
                             "4, 0, 22)")});
        m_idCliente = text(QStringLiteral("SELECT ID FROM CLIENTI"));
        exec(QStringLiteral("UPDATE CANTIERI SET IDCL = %1 WHERE ID = 12").arg(m_idCliente));
        m_idServizio = text(QStringLiteral("SELECT ID FROM SERVIZI"));
        m_idArticolo = text(QStringLiteral("SELECT ID FROM ARTICOLI"));
        // Messages of the program-wide dialog, answered OK unless a test says otherwise.
        desk->onModal<DlgMesage>([this](DlgMesage& d) {
            messaggi << d.m_strMessaggio;
            return rispostaMessaggi;
        });
    }

    // A progress row of the site; returns its identity.
    QString riga(double prezzo, double quantita, double sconto, double sal, const QString& descrizione = "Posa",
                 int ordinam = 0, double costo = 0, const QString& note = QString())
    {
        exec(QStringLiteral("INSERT INTO SAL (IDSER, IDCANTIERE, DATA, DESCRIZIONE, QUANTITA, PREZZO, SCONTO, SAL, "
                            "COSTO, ORDINAM, [NOTE]) VALUES (%1, 12, #2009/03/01#, '%2', %3, %4, %5, %6, %7, %8, '%9')")
                 .arg(m_idServizio, descrizione)
                 .arg(quantita)
                 .arg(prezzo)
                 .arg(sconto)
                 .arg(sal)
                 .arg(costo)
                 .arg(ordinam)
                 .arg(note));
        return text(QStringLiteral("SELECT TOP 1 ID FROM SAL ORDER BY ID DESC"));
    }
    // An estimate of the site with one article line; the line carries the site only when the
    // estimate is confirmed. Returns the line's identity.
    QString lineaPreventivo(bool confermato, double prezzo = 20, double quantita = 2)
    {
        exec(QStringLiteral("INSERT INTO PREVENTIVI (IDCL, DATA, COD, IDCANT, CONF) VALUES (%1, #2009/02/10#, "
                            "'P1', 12, %2)")
                 .arg(m_idCliente, confermato ? QStringLiteral("Yes") : QStringLiteral("No")));
        const QString prev = text(QStringLiteral("SELECT TOP 1 ID FROM PREVENTIVI ORDER BY ID DESC"));
        exec(QStringLiteral("INSERT INTO PREVENTIVIEL (IDART, IDPREV, QUANTITA, PREZZO, SCONTO, TIPO, IDCANT, NOME) "
                            "VALUES (%1, %2, %3, %4, 0, 1, %5, 'Piastrella 20x20')")
                 .arg(m_idArticolo, prev)
                 .arg(quantita)
                 .arg(prezzo)
                 .arg(confermato ? 12 : 0));
        return text(QStringLiteral("SELECT TOP 1 ID FROM PREVENTIVIEL ORDER BY ID DESC"));
    }
    QString anticipo(double importo, const QString& nome = "Acconto")
    {
        exec(QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, NOMEAC, DATA, IMPORTO, RIF, TIPO) VALUES (12, '%1', "
                            "#2009/03/02#, %2, 'bonifico', 1)")
                 .arg(nome)
                 .arg(importo));
        return text(QStringLiteral("SELECT TOP 1 ID FROM PAGAMENTI ORDER BY ID DESC"));
    }
    QString fattura(double imponibile, double iva, bool pagata)
    {
        exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, IDCANT, DATAPG) VALUES (%1, "
                            "#2009/03/03#, '7/2009', %2, %3, 12, %4)")
                 .arg(m_idCliente)
                 .arg(imponibile)
                 .arg(iva)
                 .arg(pagata ? QStringLiteral("#2009/03/04#") : QStringLiteral("NULL")));
        return text(QStringLiteral("SELECT TOP 1 ID FROM FATTUREV ORDER BY ID DESC"));
    }

    // The window opened on the site with its deferred load done.
    void apri(DlgSAL& dlg)
    {
        dlg.m_strIDCantiere = QStringLiteral("12");
        dlg.m_strDataInizio = QStringLiteral("01/03/09");
        dlg.InitDialog();
        ASSERT_TRUE(dlg.FireTimer(1));
    }

    // The list row whose column 0 is `id` and whose kind is a progress row (or estimate line).
    static int rigaDi(DlgSAL& dlg, const QString& id, bool bPreventivo = false)
    {
        QS_ListCtrl* l = dlg.ListaSAL();
        for (int i = 0; i < l->GetItemCount(); ++i)
            if (l->GetItemText(i, DlgSAL::ColId) == id &&
                IsNumber(l->GetItemText(i, DlgSAL::ColDataChiusura)) == bPreventivo)
                return i;
        return -1;
    }

    QString m_idCliente, m_idServizio, m_idArticolo;
    QStringList messaggi;
    int rispostaMessaggi = IDOK;
};
