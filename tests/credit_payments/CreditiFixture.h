// The credit-note and payment tests' fixture: a client with an e-mail address and a site
// (identity 12), a second client without invoices, a sales invoice of the site with two lines
// and helpers for further invoices, payments and form input.
#pragma once

#include "support/ProgramTest.h"

#include "forms/DlgMesage.h"
#include "platform/ui/Dialog.h"
#include "QS_Func/QS_ComboBox.h"

#include <QDate>
#include <QLineEdit>
#include <QString>
#include <QStringList>

class CreditiTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        exec({QStringLiteral("INSERT INTO CLIENTI (NOME, ADDRESS, CAP, CITTA, PROV, EMAIL) VALUES ('Rossi Mario', "
                             "'Via Verdi 3', '20100', 'Milano', 'MI', 'rossi@example.it')"),
              QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('Verdi Senza Fatture')"),
              QStringLiteral("INSERT INTO CANTIERI (ID, NOME, IDCL) VALUES (12, 'Villa Bianchi', 1)")});
        m_idCliente = text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'Rossi Mario'"));
        exec(QStringLiteral("UPDATE CANTIERI SET IDCL = %1 WHERE ID = 12").arg(m_idCliente));
        desk->onModal<DlgMesage>([this](DlgMesage& d) {
            messaggi << d.m_strMessaggio;
            return rispostaMessaggi;
        });
    }

    // A sales invoice of site 12; returns its identity.
    QString fattura(double totale, const QString& cod = QStringLiteral("7"), const QString& data = "2025/01/05")
    {
        exec(QStringLiteral("INSERT INTO FATTUREV (IDCL, DATA, COD, IMPONIBILE, IVA, TOTALE, IDCANT) VALUES (%1, "
                            "#%2#, '%3', %4, 0, %4, 12)")
                 .arg(m_idCliente, data, cod)
                 .arg(totale));
        return text(QStringLiteral("SELECT TOP 1 ID FROM FATTUREV ORDER BY ID DESC"));
    }
    // A payment row as stored; returns its identity.
    QString pagamento(int tipo, const QString& idCol, double importo, const QString& data = "2025/01/10",
                      const QString& nome = "Acconto lavori")
    {
        exec(QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, NOMEAC, DATA, IMPORTO, RIF, TIPO) VALUES (%1, '%2', #%3#, "
                            "%4, 'Contanti', %5)")
                 .arg(idCol, nome, data)
                 .arg(importo)
                 .arg(tipo));
        return text(QStringLiteral("SELECT TOP 1 ID FROM PAGAMENTI ORDER BY ID DESC"));
    }
    static QString conta(const QString& tabella) { return text(QStringLiteral("SELECT Count(*) FROM ") + tabella); }

    QString m_idCliente;
    QStringList messaggi;
    int rispostaMessaggi = IDOK;
};

inline void Scrivi(CDialog& d, int id, const QString& testo)
{
    qobject_cast<QLineEdit*>(d.GetDlgItem(id))->setText(testo);
}

// The item whose column holds `valore`, chosen as the user chooses it.
inline void Scegli(CDialog& d, int id, int colonna, const QString& valore)
{
    auto* c = d.GetDlgItemAs<QS_ComboBox>(id);
    int i = -1;
    for (int k = 0; k < c->count() && i < 0; ++k)
        if (c->GetItemText(k, colonna) == valore) i = k;
    ASSERT_GE(i, 0) << qPrintable(valore);
    c->setCurrentIndex(i);
    emit c->activated(i);
}
