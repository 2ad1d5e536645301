// The invoice archive tests' fixture: the program fixture with two clients, two sites and an
// article, helpers for invoices with their lines and payments, and the program-wide message
// dialogs answered and recorded.
#pragma once

#include "support/ProgramTest.h"

#include "QS_Func/GetColorByIndex.h"
#include "QS_Func/QS_ListCtrl.h"
#include "forms/DlgMesage.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Gives the invoice archive tests a small seeded database and shorthand for adding to it. SetUp
// stores the clients, the article and the sites in that order, because a site row needs its
// client's identity, and keeps every identity as text ready to be spliced into SQL. A test then
// adds an invoice, passes the identity it gets back to the line and payment helpers, and opens a
// dialog on the result. Confirmation dialogs never wait: their text lands in messaggi and they get
// whatever risposta holds.
class ArchiviFattureTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        exec({QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('Rossi Mario')"),
              QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('Bianchi Srl')"),
              QStringLiteral("INSERT INTO ARTICOLI (COD, NOME, IVA) VALUES ('TU01', 'Tubo rame', 22)")});
        rossi = text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'Rossi Mario'"));
        bianchi = text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'Bianchi Srl'"));
        articolo = text(QStringLiteral("SELECT ID FROM ARTICOLI"));
        exec({QStringLiteral("INSERT INTO CANTIERI (NOME, IDCL) VALUES ('Villa Rossi', %1)").arg(rossi),
              QStringLiteral("INSERT INTO CANTIERI (NOME, IDCL) VALUES ('Villa Rossini', %1)").arg(rossi)});
        // Matched by equality, because "Villa Rossi" is also the start of "Villa Rossini".
        villa = text(QStringLiteral("SELECT ID FROM CANTIERI WHERE NOME = 'Villa Rossi'"));
        villaRossini = text(QStringLiteral("SELECT ID FROM CANTIERI WHERE NOME = 'Villa Rossini'"));
        // risposta is read when the dialog opens, not here, so a test can switch from confirming
        // to cancelling midway.
        desk->onModal<DlgMesage>([this](DlgMesage& d) {
            messaggi << d.m_strMessaggio;
            return risposta;
        });
    }

    // An invoice of a client (an identity, "0" for none) and site ("0" for none); its identity.
    QString fattura(const QString& cliente, const QString& cantiere, const QDate& data, const QString& cod,
                    double totale, const QString& tabella = QStringLiteral("FATTUREV"))
    {
        // The first arg call fills %1 to %5 in one pass, the chained ones %6 to %8 in order. The
        // total includes 22% tax: 100 is stored as 81.97 plus 18.03.
        exec(QStringLiteral(
                 "INSERT INTO %1 (IDCL, IDCANT, DATA, COD, IMPONIBILE, IVA, TOTALE) VALUES (%2, %3, "
                 "#%4#, '%5', %6, %7, %8)")
                 .arg(tabella, cliente, cantiere, data.toString(QStringLiteral("yyyy/MM/dd")), cod)
                 .arg(totale / 1.22, 0, 'f', 2)
                 .arg(totale - totale / 1.22, 0, 'f', 2)
                 .arg(totale));
        // The highest identity is the row just inserted, as long as nothing else is inserted in
        // between.
        return text(QStringLiteral("SELECT TOP 1 ID FROM %1 ORDER BY ID DESC").arg(tabella));
    }
    // An article line of an invoice, on the invoice's site (commission lines carry no name).
    QString riga(const QString& idFattura, const QString& nome, double quantita,
                 const QString& tabella = QStringLiteral("FATTUREVEL"))
    {
        const bool bVendita = tabella == QLatin1String("FATTUREVEL");
        // The site is copied from the invoice by the SELECT, so the invoice must exist already:
        // with no match, no line is inserted. Outside FATTUREVEL, nome is dropped and the header
        // is read from FATTUREVP.
        exec(QStringLiteral(
                 "INSERT INTO %1 (IDFATTV, IDARTSER, TIPO, %2QUANTITA, PREZZO, IDCANT) SELECT %3, %4, 1, "
                 "%5%6, 10, IDCANT FROM %7 WHERE ID = %3")
                 .arg(tabella, bVendita ? QStringLiteral("NOME, ") : QString(), idFattura, articolo,
                      bVendita ? QStringLiteral("'%1', ").arg(nome) : QString())
                 .arg(quantita)
                 .arg(bVendita ? QStringLiteral("FATTUREV") : QStringLiteral("FATTUREVP")));
        return text(QStringLiteral("SELECT TOP 1 ID FROM %1 ORDER BY ID DESC").arg(tabella));
    }
    // A payment (kind 2) of an invoice.
    void pagamento(const QString& idFattura, double importo, const QDate& data = QDate(2024, 3, 10))
    {
        exec(QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, TIPO, IMPORTO, DATA) VALUES (%1, 2, %2, #%3#)")
                 .arg(idFattura)
                 .arg(importo)
                 .arg(data.toString(QStringLiteral("yyyy/MM/dd"))));
    }

    // Deselect the row first, or the selection's colour comes back.
    static COLORREF coloreTesto(const QS_ListCtrl* l, int r)
    {
        COLORREF bk = 0, tx = 0;
        l->GetCellDrawColors(r, 1, bk, tx);
        return tx;
    }
    // Values come in list order, so comparing them checks the sorting too.
    static QStringList colonna(const QS_ListCtrl* l, int c)
    {
        QStringList s;
        for (int r = 0; r < l->GetItemCount(); ++r)
            s << l->GetItemText(r, c);
        return s;
    }

    QString rossi, bianchi, articolo, villa, villaRossini;
    QStringList messaggi;
    int risposta = IDOK;
};
