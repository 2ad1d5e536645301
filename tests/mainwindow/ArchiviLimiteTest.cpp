// The document archives that list at most 10,000 documents: when the cap cuts the list, the
// documents left out are the oldest (a document of today is listed, one dated long ago but
// written last is not), the count says how many there are (in the archives whose footer counts
// nothing else too, the credit notes' under their sums), and the list keeps its order.
#include "MainWindowFixture.h"

#include "QS_Func/QS_ListCtrl.h"
#include "certificates/DlgArchivioCertificati.h"
#include "credit_payments/DlgArchivioNoteAccredito.h"
#include "credit_payments/DlgArchivioPagamenti.h"
#include "estimates/DlgArchivioPreventivi.h"
#include "purchases/DlgArchivioDdtAcquisti.h"
#include "purchases/DlgArchivioFattureAcqSer.h"
#include "purchases/DlgArchivioFattureAcquisto.h"
#include "sales_delivery/DlgArchivioDdtVendite.h"
#include "sales_invoices/DlgArchivioFattureVen.h"
#include "sales_invoices/DlgArchivioFattureVenProv.h"

#include <sqlite3.h>

#include <functional>
#include <memory>

namespace {

void Sql(const QString& sql)
{
    char* errore = nullptr;
    const int rc = sqlite3_exec(theApp.m_pDB->handle(), sql.toUtf8().constData(), nullptr, nullptr, &errore);
    ASSERT_EQ(rc, SQLITE_OK) << (errore ? errore : "") << "\n" << qPrintable(sql);
}

qlonglong Id(const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(theApp.m_pDB->handle(), sql.toUtf8().constData(), -1, &st, nullptr);
    const qlonglong id = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return id;
}

} // namespace

TEST_F(MainWindowTest, UnArchivioTagliatoLasciaFuoriIDocumentiPiuVecchi)
{
    COleDateTime::SetClockForTests(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
    Sql(QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('Rossi Mario')"));
    const qlonglong rossi = Id(QStringLiteral("SELECT max(ID) FROM CLIENTI"));
    Sql(QStringLiteral("INSERT INTO CANTIERI (NOME, IDCL) VALUES ('Villa Rossi', %1)").arg(rossi));
    const qlonglong villa = Id(QStringLiteral("SELECT max(ID) FROM CANTIERI"));
    Sql(QStringLiteral("INSERT INTO FORNITORI (NOME) VALUES ('Edilmateriali')"));
    const qlonglong edil = Id(QStringLiteral("SELECT max(ID) FROM FORNITORI"));
    Sql(QStringLiteral("INSERT INTO ARTICOLI (COD, NOME) VALUES ('TUB-20', 'Tubo rame')"));
    const qlonglong tubo = Id(QStringLiteral("SELECT max(ID) FROM ARTICOLI"));

    // Each archive's table: the columns written, their values, the filter saved that every
    // document passes (the window's own name tests where it has them, else the statement's).
    const struct Caso
    {
        const char* nome;
        const char* tabella;
        QString colonne;
        QString valori;
        QStringList filtrati; // ULTIMO settings, one case each
        std::function<ArchivioBase*()> crea;
        int nConteggio; // the count's box
        QString righe = {}; // lines written for each document
        bool bSoloTagliata = false; // the count shown only while the cap cuts the list
    } casi[] = {
        {"preventivi", "PREVENTIVI", "IDCL, COD, IMPONIBILE, IVA, TOTALE", QStringLiteral("%1, 'P', 1, 0.22, 1.22").arg(rossi),
         {"FIL_PR1 = 'rossi'"}, [] { return new DlgArchivioPreventivi; }, DlgArchivioPreventivi::IDC_NUMERO},
        {"fatture di vendita", "FATTUREV", "IDCL, IDCANT, COD, IMPONIBILE, IVA, TOTALE",
         QStringLiteral("%1, %2, 'F', 1, 0.22, 1.22").arg(rossi).arg(villa),
         {"FIL_FV1 = 'rossi'", "FIL_FV8 = 'tubo'"}, [] { return new DlgArchivioFattureVen; },
         DlgArchivioFattureVen::IDC_NUMERO_FATTURE,
         "INSERT INTO FATTUREVEL (IDFATTV, NOME) SELECT ID, 'Tubo rame' FROM FATTUREV"},
        {"fatture provvigionali", "FATTUREVP", "IDCL, IDCANT, COD, IMPONIBILE, IVA, TOTALE",
         QStringLiteral("%1, %2, 'V', 1, 0.22, 1.22").arg(rossi).arg(villa), {},
         [] { return new DlgArchivioFattureVenProv; }, ArchivioBase::IDC_CONTEGGIO_TAGLIO, {}, true},
        {"note di accredito", "NOTEACCR", "COD, IMPONIBILE, IVA, TOTALE", "'N', 1, 0.22, 1.22", {"FIL_NACC2 = '2'"},
         [] { return new DlgArchivioNoteAccredito; }, ArchivioBase::IDC_CONTEGGIO_TAGLIO, {}, true},
        {"pagamenti", "PAGAMENTI", "TIPO, IDCOL, NOMEAC, IMPORTO", QStringLiteral("3, %1, 'Saldo', 10").arg(edil),
         {"FIL_PAG1 = '4'"}, [] { return new DlgArchivioPagamenti; }, DlgArchivioPagamenti::IDC_NUMRIGHE},
        {"ddt di vendita", "DDTVEN", "IDCANTDA, IDCANTA, IDTIPO, COD, IMPONIBILE, IVA, TOTALE",
         QStringLiteral("%1, %1, 1, 'D', 1, 0.22, 1.22").arg(villa), {"FIL_DDTV1 = 'villa'", "FIL_DDTV8 = 'tubo'"},
         [] { return new DlgArchivioDdtVendite; }, DlgArchivioDdtVendite::IDC_NUMERO,
         QStringLiteral("INSERT INTO DDTVENEL (IDDDTV, IDART) SELECT ID, %1 FROM DDTVEN").arg(tubo)},
        {"ddt di acquisto", "DDTACQ", "IDFOR, COD, IMPONIBILE, IVA, TOTALE", QStringLiteral("%1, 'A', 1, 0.22, 1.22").arg(edil),
         {"FIL_DDTA2 = 'a'"}, [] { return new DlgArchivioDdtAcquisti; }, DlgArchivioDdtAcquisti::IDC_NUMERO},
        {"fatture di acquisto", "FATTUREACQ", "IDFOR, COD, IMPONIBILE, IVA, TOTALE",
         QStringLiteral("%1, 'Q', 1, 0.22, 1.22").arg(edil), {QStringLiteral("FIL_FA1 = '%1'").arg(edil)},
         [] { return new DlgArchivioFattureAcquisto; }, ArchivioFattureAcquisti::IDC_NUMERO_RIGHE},
        {"fatture di acquisto servizi", "FATTACQS", "IDFOR, IDCANT, COD, IMPONIBILE, IVA, TOTALE",
         QStringLiteral("%1, %2, 'S', 1, 0.22, 1.22").arg(edil).arg(villa), {"FIL_FAS1 = 'edil'"},
         [] { return new DlgArchivioFattureAcqSer; }, ArchivioFattureAcquisti::IDC_NUMERO_RIGHE},
        {"dichiarazioni", "CERTIF", "NOMECOM, NR", "'Rossi Mario', '1'", {"FIL_CER1 = 'Rossi Mario'"},
         [] { return new DlgArchivioCertificati; }, ArchivioBase::IDC_CONTEGGIO_TAGLIO, {}, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // 10,049 documents of 2025, fifty a day from 1 January; then one of today, and last one
        // of 2024 written late. 10,051 in all: the cap leaves out the 51 oldest, 1 January's
        // fifty and the one of 2024.
        Sql(QStringLiteral("BEGIN"));
        Sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 10048) "
                           "INSERT INTO %1 (%2, DATA) SELECT %3, date('2025-01-01', '+' || (i / 50) || ' days') FROM n")
                .arg(QLatin1String(c.tabella), c.colonne, c.valori));
        const qlonglong primo = Id(QStringLiteral("SELECT min(ID) FROM %1").arg(QLatin1String(c.tabella)));
        Sql(QStringLiteral("INSERT INTO %1 (%2, DATA) VALUES (%3, '2026-03-16')")
                .arg(QLatin1String(c.tabella), c.colonne, c.valori));
        const qlonglong oggi = Id(QStringLiteral("SELECT max(ID) FROM %1").arg(QLatin1String(c.tabella)));
        Sql(QStringLiteral("INSERT INTO %1 (%2, DATA) VALUES (%3, '2024-06-30')")
                .arg(QLatin1String(c.tabella), c.colonne, c.valori));
        const qlonglong vecchio = oggi + 1;
        if (!c.righe.isEmpty()) Sql(c.righe);
        Sql(QStringLiteral("COMMIT"));
        ASSERT_EQ(oggi, primo + 10049);

        QStringList filtri{QString()};
        filtri << c.filtrati;
        for (const QString& filtro : filtri) {
            SCOPED_TRACE(filtro.toStdString());
            // Every saved filter cleared, then the case's own.
            Sql(QStringLiteral("DELETE FROM ULTIMO"));
            Sql(QStringLiteral("INSERT INTO ULTIMO (ID) VALUES (1)"));
            if (!filtro.isEmpty()) Sql(QStringLiteral("UPDATE ULTIMO SET %1 WHERE ID = 1").arg(filtro));
            std::unique_ptr<ArchivioBase> a(c.crea());
            a->InitDialog();
            a->FireTimer(1);
            const QS_ListCtrl* l = a->Lista();
            ASSERT_EQ(l->GetItemCount(), ArchivioBase::kMaxRighe);
            // Listed: 2 January 2025 on, and today's; in the identities' order, as always.
            bool bInOrdine = true, bOggi = false, bVecchi = false;
            for (int r = 0; r < l->GetItemCount(); ++r) {
                const qlonglong id = l->GetItemText(r, 0).toLongLong();
                bOggi = bOggi || id == oggi;
                bVecchi = bVecchi || id == vecchio || id < primo + 50;
                if (r > 0 && id <= l->GetItemText(r - 1, 0).toLongLong()) bInOrdine = false;
            }
            EXPECT_TRUE(bOggi) << "today's document not listed";
            EXPECT_FALSE(bVecchi) << "an older document listed in its place";
            EXPECT_TRUE(bInOrdine);
            EXPECT_EQ(l->GetItemText(0, 0).toLongLong(), primo + 50);
            EXPECT_EQ(a->GetDlgItemText(c.nConteggio), QStringLiteral("10.000 di 10.051"));
            EXPECT_FALSE(a->GetDlgItem(c.nConteggio)->isHidden());
        }

        // The 51 oldest gone, nothing is cut: every document listed, and a footer that counts
        // nothing else shows no count.
        Sql(QStringLiteral("DELETE FROM %1 WHERE ID < %2 OR ID = %3")
                .arg(QLatin1String(c.tabella))
                .arg(primo + 50)
                .arg(vecchio));
        Sql(QStringLiteral("DELETE FROM ULTIMO"));
        Sql(QStringLiteral("INSERT INTO ULTIMO (ID) VALUES (1)"));
        std::unique_ptr<ArchivioBase> a(c.crea());
        a->InitDialog();
        a->FireTimer(1);
        EXPECT_EQ(a->Lista()->GetItemCount(), ArchivioBase::kMaxRighe);
        EXPECT_EQ(a->GetDlgItemText(c.nConteggio), QStringLiteral("10.000"));
        EXPECT_EQ(a->GetDlgItem(c.nConteggio)->isHidden(), c.bSoloTagliata);
    }
    COleDateTime::SetClockForTests(QDateTime());
}
