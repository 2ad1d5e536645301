// The client archive over 100,000 clients: the list stops at 10,000 rows, and the first and
// last of them show what a direct query of their record and their balances gives, also when a
// filter leaves rows scattered over the whole table.
#include "ClientiFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "app/NumberText.h"
#include "clients_suppliers/DlgArchivioClienti.h"

#include <QRandomGenerator>

#include <sqlite3.h>

namespace {

constexpr int kClienti = 100000;

void Esegui(sqlite3* h, const char* sql)
{
    ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
}

// Clients and documents in one transaction of prepared inserts.
void Popola(sqlite3* h)
{
    QRandomGenerator rnd(5);
    // The rows are well typed: the type checks (an ephemeral table per check and row) are
    // skipped while they go in, and back on for the test.
    Esegui(h, "PRAGMA ignore_check_constraints = ON");
    Esegui(h, "BEGIN");
    sqlite3_stmt* st = nullptr;
    auto prepara = [&](const char* sql) {
        sqlite3_finalize(st);
        ASSERT_EQ(sqlite3_prepare_v2(h, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    };
    auto passo = [&] {
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(h);
        sqlite3_reset(st);
    };
    auto cliente = [&] { return int(rnd.bounded(kClienti)) + 1; };
    prepara("INSERT INTO CLIENTI (NOME, PIVA, CITTA, EMAIL, AVERE) VALUES (?, ?, 'Milano', ?, ?)");
    for (int i = 1; i <= kClienti; ++i) {
        const QByteArray nome = QStringLiteral("CLIENTE %1 SRL").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray piva = QByteArray::number(10000000000LL + i);
        sqlite3_bind_text(st, 1, nome.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, piva.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, i % 2 ? "a@b.it" : "c@d.it", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 4, i % 4 * 2.5);
        passo();
    }
    // Every client near the two ends of the lists has documents of every kind.
    std::vector<int> conDocumenti{1, 2, 99, 9999, 10000, 10001, 99999, 100000};
    for (int i = 0; i < 20000; ++i)
        conDocumenti.push_back(cliente());
    prepara("INSERT INTO CANTIERI (NOME, IDCL, SCONTOU, DATAA) VALUES ('Cantiere', ?, ?, '2024-01-10')");
    for (int c : conDocumenti) {
        sqlite3_bind_int(st, 1, c);
        sqlite3_bind_double(st, 2, rnd.bounded(100));
        passo();
    }
    const int nCantieri = int(conDocumenti.size());
    prepara("INSERT INTO FATTUREV (IDCL, COD, DATA, IMPONIBILE, IVA, TOTALE, IDCANT) "
            "VALUES (?, '0001', '2024-02-01', ?, ?, ?, ?)");
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < nCantieri; ++i) {
            const double imp = rnd.bounded(100000) / 100.0;
            sqlite3_bind_int(st, 1, conDocumenti[size_t(i)]);
            sqlite3_bind_double(st, 2, imp);
            sqlite3_bind_double(st, 3, imp * 0.22);
            sqlite3_bind_double(st, 4, imp * 1.22);
            sqlite3_bind_int(st, 5, k == 0 ? i + 1 : 0);
            passo();
        }
    }
    prepara("INSERT INTO NOTEACCR (COD, DATA, TOTALE, IDFATT) VALUES ('0001', '2024-03-01', ?, ?)");
    for (int i = 1; i <= nCantieri; i += 2) {
        sqlite3_bind_double(st, 1, rnd.bounded(10000) / 100.0);
        sqlite3_bind_int(st, 2, i);
        passo();
    }
    prepara("INSERT INTO PAGAMENTI (IDCOL, DATA, IMPORTO, TIPO) VALUES (?, '2024-04-01', ?, ?)");
    for (int i = 1; i <= nCantieri; ++i) {
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_double(st, 2, rnd.bounded(50000) / 100.0);
        sqlite3_bind_int(st, 3, i % 3 == 0 ? 1 : 2);
        passo();
    }
    prepara("INSERT INTO SAL (IDCANTIERE, PREZZO, QUANTITA, SCONTO, SAL) VALUES (?, ?, ?, ?, ?)");
    for (int i = 1; i <= nCantieri; ++i) {
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_double(st, 2, rnd.bounded(500));
        sqlite3_bind_double(st, 3, rnd.bounded(20) + 1);
        sqlite3_bind_double(st, 4, rnd.bounded(20));
        sqlite3_bind_double(st, 5, rnd.bounded(101));
        passo();
    }
    prepara("INSERT INTO PREVENTIVI (IDCL, COD, DATA, CONF) VALUES (?, '0001', '2024-01-05', 1)");
    for (int c : conDocumenti) {
        sqlite3_bind_int(st, 1, c);
        passo();
    }
    prepara("INSERT INTO PREVENTIVIEL (IDPREV, TIPO, IMPONIBILE) VALUES (?, 1, ?)");
    for (int i = 1; i <= nCantieri; ++i) {
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_double(st, 2, rnd.bounded(3000));
        passo();
    }
    sqlite3_finalize(st);
    Esegui(h, "UPDATE ULTIMO SET FIL_CL1 = '', FIL_CL2 = '', FIL_CL3 = '  *** NO FILTRO ***' WHERE ID = 1");
    Esegui(h, "COMMIT");
    Esegui(h, "PRAGMA ignore_check_constraints = OFF");
}

// A sum straight from the engine, rounded to cents the way the list reads a sum's text.
double Somma(const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(theApp.m_pDB->handle(), sql.toUtf8().constData(), -1, &st, nullptr);
    double x = 0;
    if (sqlite3_step(st) == SQLITE_ROW) x = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    return StrToDoubleRound(QString::asprintf("%f", x), 2);
}

} // namespace

class ArchivioClientiGrandeTest : public ClientiTest
{
};

TEST_F(ArchivioClientiGrandeTest, PrimaEUltimaRigaComeLaQueryDiretta)
{
    Popola(theApp.m_pDB->handle());
    using C = DlgArchivioClienti;
    struct Caso
    {
        QString filtroNome;
        int righe;
        QString primo, ultimo;
    };
    // Unfiltered, the first 10,000 clients; with "99" in the name, rows all over the table.
    const Caso casi[] = {{QString(), 10000, QStringLiteral("1"), QStringLiteral("10000")},
                         {QStringLiteral("99"), 0, QString(), QString()}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.filtroNome.toStdString());
        DlgArchivioClienti dlg;
        dlg.m_strTitolo = QStringLiteral("Archivio Clienti");
        dlg.InitDialog();
        if (!caso.filtroNome.isEmpty()) {
            dlg.m_strFiltroNome = caso.filtroNome;
            dlg.CaricaLista();
            dlg.AggiornaTotali();
            dlg.Lista()->Resort();
        } else {
            ASSERT_TRUE(dlg.FireTimer(1));
        }
        QS_ListCtrl* l = dlg.Lista();
        const int n = l->GetItemCount();
        if (caso.righe > 0) {
            EXPECT_EQ(n, caso.righe);
            EXPECT_EQ(l->GetItemText(0, C::ColId), caso.primo);
            EXPECT_EQ(l->GetItemText(n - 1, C::ColId), caso.ultimo);
        } else {
            // Every name with "99" among the first 10,000 that have one, in identity order.
            const QString attesi = text(QStringLiteral("SELECT Count(*) FROM CLIENTI WHERE NOME Like '*99*'"));
            EXPECT_EQ(n, std::min(10000, attesi.toInt()));
            EXPECT_EQ(l->GetItemText(n - 1, C::ColId),
                      text(QStringLiteral("SELECT Max(ID) FROM CLIENTI WHERE NOME Like '*99*'")));
            EXPECT_GT(l->GetItemText(n - 1, C::ColId).toInt(), 90000);
        }
        for (int r : {0, n - 1}) {
            const QString id = l->GetItemText(r, C::ColId);
            SCOPED_TRACE(id.toStdString());
            // The record's fields as they are in the table.
            EXPECT_EQ(l->GetItemText(r, C::ColNome), text(QStringLiteral("SELECT NOME FROM CLIENTI WHERE ID = ") + id));
            EXPECT_EQ(l->GetItemText(r, C::ColPIva), text(QStringLiteral("SELECT PIVA FROM CLIENTI WHERE ID = ") + id));
            EXPECT_EQ(l->GetItemText(r, C::ColEmail),
                      text(QStringLiteral("SELECT EMAIL FROM CLIENTI WHERE ID = ") + id));
            EXPECT_EQ(l->GetItemText(r, C::ColAvere),
                      FormatNumber(text(QStringLiteral("SELECT AVERE FROM CLIENTI WHERE ID = ") + id), 2));
            // Invoiced less credit notes, straight from the tables.
            const double fatture = Somma(QStringLiteral("SELECT Sum(TOTALE) FROM FATTUREV WHERE IDCL = ") + id);
            const double note =
                Somma(QStringLiteral("SELECT Sum(NOTEACCR.TOTALE) FROM FATTUREV INNER JOIN NOTEACCR ON FATTUREV.ID = "
                                     "NOTEACCR.IDFATT WHERE FATTUREV.IDCL = ") +
                      id);
            EXPECT_EQ(l->GetItemText(r, C::ColFatturato), FormatMoney(fatture - note));
            // Every balance column as the client's own queries give it.
            QStringList riempimento;
            for (int c : {4, 5, 6, 7, 8, 30}) {
                riempimento << l->GetItemText(r, c);
                l->SetItemText(r, c, QString());
            }
            dlg.CaricaContiCliente(r);
            QStringList diretta;
            for (int c : {4, 5, 6, 7, 8, 30})
                diretta << l->GetItemText(r, c);
            EXPECT_EQ(riempimento, diretta);
            EXPECT_NE(riempimento.at(0), QStringLiteral("0,00")); // the rows checked have documents
        }
    }
}
