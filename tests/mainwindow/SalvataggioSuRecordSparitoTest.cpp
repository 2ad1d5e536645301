// Every editor opened by "Modifica" whose record another program takes away before OK: deleted
// through the engine as the sqlite3 tool deletes it (a document with its lines), or the whole
// file replaced by another copied over it in place. A change typed and OK: one box that says what
// happened, the editor open with what the clerk typed, and nothing written.
#include "documents/DocumentoFixture.h"

#include "QS_Func/QS_Edit.h"
#include "catalogue/DlgArticolo.h"
#include "catalogue/DlgServizio.h"
#include "certificates/DlgCertif.h"
#include "clients_suppliers/DlgCliente.h"
#include "clients_suppliers/DlgFornitore.h"
#include "credit_payments/DlgNotaAccredito.h"
#include "credit_payments/DlgPagamento.h"
#include "estimates/DlgPreventivo.h"
#include "forms/DlgMesage.h"
#include "purchases/DlgDdtAcquisto.h"
#include "purchases/DlgFatturaAcqSer.h"
#include "purchases/DlgFatturaAcquisto.h"
#include "sales_delivery/DlgDdtVendita.h"
#include "sales_invoices/DlgFatturaVen.h"
#include "sales_invoices/DlgFatturaVenProv.h"
#include "sites/DlgCantiere.h"
#include "sites/DlgSAL_el.h"

#include <sqlite3.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QFile>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

// A statement run on the file by another program through the engine (the sqlite3 tool).
void ConIlMotore(const QString& file, const QString& sql)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(h);
    sqlite3_close(h);
}

QByteArray Contenuto(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Another file's bytes written over the database in place, as a file manager or a share writes.
void CopiaSopra(const QByteArray& bytes, const QString& file)
{
    QFile g(file);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
    g.write(bytes);
}

bool InUnaGriglia(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

// The first box of free text the clerk reaches by Tab: not a number, a list, a grid's cell.
QLineEdit* PrimaCasellaDiTesto(QWidget* finestra)
{
    int passi = 0;
    for (QWidget* w = finestra->nextInFocusChain(); w && w != finestra && passi < 5000;
         w = w->nextInFocusChain(), ++passi) {
        auto* e = qobject_cast<QLineEdit*>(w);
        if (!e || e->window() != finestra || !e->isVisible() || !e->isEnabled() || e->isReadOnly() ||
            InUnaGriglia(e) || qobject_cast<QComboBox*>(e->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            continue;
        if (auto* q = qobject_cast<QS_Edit*>(e); q && q->IsNumberBox()) continue;
        return e;
    }
    return nullptr;
}

// One editor kind: how "Modifica" opens it on a record, the record's table and, for a document,
// its lines' table with the column naming the document.
struct Editore
{
    const char* nome;
    const char* tabella;
    const char* righe;
    const char* colonnaRighe;
    std::function<std::unique_ptr<EditorBase>(const QString& id)> apri;
    // A line typed into the grid's empty row too: it must not go in under a header that is gone.
    bool bRigaNuova = false;
};

template <class D> std::function<std::unique_ptr<EditorBase>(const QString&)> ApriPerModifica()
{
    return [](const QString& id) {
        auto d = std::make_unique<D>();
        d->m_strTitolo = QStringLiteral("Modifica");
        d->m_strID = d->m_strIDCarica = id;
        return std::unique_ptr<EditorBase>(std::move(d));
    };
}

class SalvataggioSuRecordSparito : public DocumentoTest
{
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        COleDateTime::SetClockForTests(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        const QString idCl = cliente(QStringLiteral("Rossi Costruzioni"));
        const QString deposito = cantiere(QStringLiteral("Deposito"), idCl);
        m_idCantiere = cantiere(QStringLiteral("Villa Rosa"), idCl);
        const QString idArt = articolo(QStringLiteral("A1"), QStringLiteral("Cavo"));
        const QString idSer = servizio(QStringLiteral("S1"), QStringLiteral("Posa"));
        const QString c = m_idCantiere;
        const QStringList righe = {
            QStringLiteral("INSERT INTO FORNITORI (NOME, PIVA) VALUES ('Edilforniture', '0')"),
            QStringLiteral(
                "INSERT INTO PREVENTIVI (IDCL, DATA, COD, IDCANT, NOME) VALUES (%1, #2026/03/01#, '1', "
                "%2, 'Bagno')")
                .arg(idCl, c),
            QStringLiteral(
                "INSERT INTO PREVENTIVIEL (IDPREV, IDART, TIPO, NOME, MISURA, QUANTITA, PREZZO, TOTALE, "
                "IVA) SELECT ID, %1, 1, 'Cavo', 'PZ', 1, 100, 100, 22 FROM PREVENTIVI")
                .arg(idArt),
            QStringLiteral(
                "INSERT INTO FATTUREV (IDCL, DATA, COD, IDCANT, IMPONIBILE, IVA, TOTALE) VALUES (%1, "
                "#2026/03/01#, '1', %2, 100, 22, 122)")
                .arg(idCl, c),
            QStringLiteral(
                "INSERT INTO FATTUREVEL (IDFATTV, IDARTSER, TIPO, NOME, MISURA, QUANTITA, PREZZO, "
                "IMPORTO, IVA, TOTALE, IDCANT) SELECT ID, %1, 1, 'Cavo', 'PZ', 1, 100, 10, 22, 100, %2 "
                "FROM FATTUREV")
                .arg(idArt, c),
            QStringLiteral(
                "INSERT INTO FATTUREVP (IDCL, DATA, COD, IDCANT) VALUES (%1, #2026/03/01#, '1', %2)")
                .arg(idCl, c),
            QStringLiteral("INSERT INTO FATTUREVPEL (IDFATTV, IDARTSER, TIPO, QUANTITA, PREZZO, IVA, TOTALE) "
                           "SELECT ID, %1, 2, 1, 100, 22, 100 FROM FATTUREVP")
                .arg(idSer),
            QStringLiteral(
                "INSERT INTO DDTVEN (DATA, COD, IDCANTDA, IDCANTA, IDTIPO, CAUSALE, DESTINM) VALUES "
                "(#2026/03/01#, '1', %1, %2, 1, 'VENDITA', 'Villa Rosa')")
                .arg(deposito, c),
            QStringLiteral(
                "INSERT INTO DDTVENEL (IDDDTV, IDART, QUANTITA, PREZZO, IMPORTO, IVA, TOTALE, IDCANTDA, "
                "IDCANTA) SELECT ID, %1, 1, 20, 20, 22, 24.4, %2, %3 FROM DDTVEN")
                .arg(idArt, deposito, c),
            QStringLiteral(
                "INSERT INTO PAGAMENTI (IDCOL, NOMEAC, DATA, IMPORTO, RIF, TIPO) SELECT ID, 'Acconto "
                "lavori', #2026/03/02#, 50, 'Contanti', 2 FROM FATTUREV"),
            QStringLiteral(
                "INSERT INTO DDTACQ (DATA, COD, IDFOR, NFORNITORE) SELECT #2026/03/01#, '1', ID, NOME "
                "FROM FORNITORI"),
            QStringLiteral(
                "INSERT INTO DDTACQEL (IDDDT, IDART, NOMEART, MISURA, QUANTITA, PREZZO, IMPORTO, IVA, "
                "IDCANTIERE) SELECT ID, %1, 'Cavo', 'PZ', 1, 10, 10, 22, %2 FROM DDTACQ")
                .arg(idArt, c),
            QStringLiteral(
                "INSERT INTO FATTUREACQ (DATA, COD, IDFOR) SELECT #2026/03/01#, '1', ID FROM FORNITORI"),
            QStringLiteral(
                "INSERT INTO FATTACQS (DATA, COD, IDFOR, IDCANT) SELECT #2026/03/01#, '1', ID, %1 FROM "
                "FORNITORI")
                .arg(c),
            QStringLiteral(
                "INSERT INTO NOTEACCR (DATA, COD, IDFATT) SELECT #2026/03/03#, '1', ID FROM FATTUREV"),
            QStringLiteral(
                "INSERT INTO SAL (IDCANTIERE, IDSER, DESCRIZIONE, QUANTITA, PREZZO) VALUES (%1, %2, "
                "'Posa in opera', 1, 100)")
                .arg(c, idSer),
            QStringLiteral("INSERT INTO CERTIF (NR, NOMECOM, DATA) VALUES (1, 'Rossi Costruzioni', "
                           "#2026/03/01#)")};
        for (const QString& sql : righe) {
            try {
                exec(sql);
            } catch (const CDaoException& e) {
                ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(e.m_strDescription);
            }
        }
        // The newest of each register, which its editor's case takes away, is in no document.
        cliente(QStringLiteral("Bianchi Impianti"));
        cantiere(QStringLiteral("Villa Bellucci"), idCl);
        articolo(QStringLiteral("A2"), QStringLiteral("Tubo"));
        servizio(QStringLiteral("S2"), QStringLiteral("Collaudo"));
        exec(QStringLiteral("INSERT INTO FORNITORI (NOME, PIVA) VALUES ('Idrotermica', '0')"));
        desk->onModal<DlgMesage>([this](DlgMesage& d) {
            m_avvisi << d.m_strMessaggio;
            return IDOK;
        });
    }
    void TearDown() override
    {
        COleDateTime::SetClockForTests(QDateTime());
        DocumentoTest::TearDown();
    }

    std::vector<Editore> Editori() const
    {
        const QString cantiere = m_idCantiere;
        return {
            {"cliente", "CLIENTI", nullptr, nullptr, ApriPerModifica<DlgCliente>()},
            {"fornitore", "FORNITORI", nullptr, nullptr, ApriPerModifica<DlgFornitore>()},
            {"articolo", "ARTICOLI", nullptr, nullptr, ApriPerModifica<DlgArticolo>()},
            {"servizio", "SERVIZI", nullptr, nullptr, ApriPerModifica<DlgServizio>()},
            {"cantiere", "CANTIERI", nullptr, nullptr, ApriPerModifica<DlgCantiere>()},
            {"riga del SAL", "SAL", nullptr, nullptr,
             [cantiere](const QString& id) {
                 auto d = std::make_unique<DlgSAL_el>();
                 d->m_strTitolo = QStringLiteral("Modifica EL -> Posa in opera");
                 d->m_strIDCantiere = cantiere;
                 d->m_strID = d->m_strIDCarica = id;
                 return std::unique_ptr<EditorBase>(std::move(d));
             }},
            {"pagamento", "PAGAMENTI", nullptr, nullptr, ApriPerModifica<DlgPagamento>()},
            {"certificato", "CERTIF", nullptr, nullptr, ApriPerModifica<DlgCertif>()},
            {"preventivo", "PREVENTIVI", "PREVENTIVIEL", "IDPREV", ApriPerModifica<DlgPreventivo>(), true},
            // The credit note and the payment before the invoice they name.
            {"nota di accredito", "NOTEACCR", "NOTEACCREL", "IDNOTAACC", ApriPerModifica<DlgNotaAccredito>()},
            {"fattura", "FATTUREV", "FATTUREVEL", "IDFATTV", ApriPerModifica<DlgFatturaVen>(), true},
            {"fattura provvigioni", "FATTUREVP", "FATTUREVPEL", "IDFATTV",
             ApriPerModifica<DlgFatturaVenProv>()},
            {"DDT di vendita", "DDTVEN", "DDTVENEL", "IDDDTV", ApriPerModifica<DlgDdtVendita>()},
            {"DDT di acquisto", "DDTACQ", "DDTACQEL", "IDDDT", ApriPerModifica<DlgDdtAcquisto>()},
            {"fattura di servizi", "FATTACQS", "FATTACQSEL", "IDFATTAS", ApriPerModifica<DlgFatturaAcqSer>()},
            {"fattura di acquisto", "FATTUREACQ", nullptr, nullptr, ApriPerModifica<DlgFatturaAcquisto>()},
        };
    }

    // The editor opened on the newest record of its table and shown, its fill run; a new line
    // typed where the case asks; `sottrai` takes the record away; a change typed in the first
    // text box; then OK. Returns the editor.
    std::unique_ptr<EditorBase> ModificaEOk(const Editore& e, const QString& id,
                                            const std::function<void()>& sottrai, QString* digitato)
    {
        std::unique_ptr<EditorBase> d = e.apri(id);
        d->InitDialog();
        d->show();
        d->FireTimer(6);
        QApplication::processEvents();
        QLineEdit* casella = PrimaCasellaDiTesto(d.get());
        EXPECT_NE(casella, nullptr) << "a text box to type in";
        if (!casella) return d;
        if (auto* doc = dynamic_cast<EditorDocumento*>(d.get()); doc && e.bRigaNuova) {
            const int r = doc->Griglia()->GetItemCount() - 1;
            Digita(*doc, r, COL_CODICE, QStringLiteral("A1"));
            EXPECT_EQ(T(*doc, r, COL_NOME), QStringLiteral("Cavo"));
        }
        sottrai();
        QTest::mouseClick(casella, Qt::LeftButton, {}, casella->rect().center());
        QTest::keyClick(casella, Qt::Key_End);
        QTest::keyClicks(casella, QStringLiteral(" E"));
        *digitato = casella->text();
        desk->boxes.clear();
        m_avvisi.clear();
        qobject_cast<QAbstractButton*>(d->GetDlgItem(IDOK))->click();
        QApplication::processEvents();
        // Only the clerk's text is in the box still.
        EXPECT_EQ(casella->text(), *digitato);
        return d;
    }

    // Every box and notice shown since OK.
    QStringList Detti() const { return desk->boxTexts() + m_avvisi; }

    QString m_idCantiere;
    QStringList m_avvisi;
};

} // namespace

TEST_F(SalvataggioSuRecordSparito, UnRecordEliminatoDaUnAltroProgrammaNonVieneDatoPerSalvato)
{
    const QString db = folder->databasePath();
    for (const Editore& e : Editori()) {
        SCOPED_TRACE(e.nome);
        const QString tabella = QLatin1String(e.tabella);
        const QString id = ultimo(e.tabella);
        ASSERT_FALSE(id.isEmpty());
        const QString righe = e.righe ? QStringLiteral("SELECT Count(*) FROM %1 WHERE %2 = %3")
                                            .arg(QLatin1String(e.righe), QLatin1String(e.colonnaRighe), id)
                                      : QString();
        QString sqlElimina = QStringLiteral("DELETE FROM %1 WHERE ID = %2;").arg(tabella, id);
        if (e.righe)
            sqlElimina += QStringLiteral("DELETE FROM %1 WHERE %2 = %3;")
                              .arg(QLatin1String(e.righe), QLatin1String(e.colonnaRighe), id);
        QString digitato;
        const std::unique_ptr<EditorBase> d = ModificaEOk(
            e, id, [&] { ConIlMotore(db, sqlElimina); }, &digitato);

        const QStringList detti = Detti();
        EXPECT_EQ(detti.size(), 1) << qPrintable(detti.join(QStringLiteral(" | ")));
        if (detti.isEmpty()) continue;
        EXPECT_TRUE(detti.first().contains(QStringLiteral("è stato eliminato da un altro programma")))
            << qPrintable(detti.first());
        EXPECT_TRUE(detti.first().contains(QStringLiteral("La modifica non è stata salvata")))
            << qPrintable(detti.first());
        EXPECT_FALSE(d->IsEnded()) << "the editor stays open";
        // Nothing written: the record is not back, no line went in under it, no new row.
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM %1 WHERE ID = %2").arg(tabella, id)),
                  QStringLiteral("0"));
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM %1 WHERE ID > %2").arg(tabella, id)),
                  QStringLiteral("0"));
        if (e.righe) {
            EXPECT_EQ(text(righe), QStringLiteral("0"));
        }
        d->EndDialog(IDCANCEL);
    }
}

// The file replaced in place under each editor (another copy of the database, its record
// changed): one OK, one box that says so, and the copy keeps every byte.
TEST_F(SalvataggioSuRecordSparito, UnDatabaseSostituitoSottoLEditorDaUnSoloMessaggio)
{
    const QString db = folder->databasePath();
    const QString altro = db + QStringLiteral(".altro");
    ASSERT_TRUE(QFile::copy(db, altro));
    ConIlMotore(altro, QStringLiteral("UPDATE CLIENTI SET NOME = 'ALTRO'"));
    ASSERT_TRUE(theApp.m_pDB->KeepFileMark()); // as the program's connection does at start
    const QByteArray originale = Contenuto(db);
    const QByteArray copia = Contenuto(altro);
    for (const Editore& e : Editori()) {
        SCOPED_TRACE(e.nome);
        // The program's own file back under it, and the connection opened on it again.
        delete theApp.m_pDB;
        theApp.m_pDB = nullptr;
        CopiaSopra(originale, db);
        theApp.m_pDB = new CDaoDatabase;
        theApp.m_pDB->Open(db);
        ASSERT_TRUE(theApp.m_pDB->KeepFileMark());
        const QString id = ultimo(e.tabella);
        QString digitato;
        const std::unique_ptr<EditorBase> d = ModificaEOk(
            e, id, [&] { CopiaSopra(copia, db); }, &digitato);

        const QStringList detti = Detti();
        EXPECT_EQ(detti.size(), 1) << qPrintable(detti.join(QStringLiteral(" | ")));
        if (detti.isEmpty()) continue;
        EXPECT_TRUE(
            detti.first().contains(QStringLiteral("è stato sostituito mentre il programma era aperto")))
            << qPrintable(detti.first());
        EXPECT_TRUE(detti.first().contains(QStringLiteral("La modifica non è stata salvata")))
            << qPrintable(detti.first());
        EXPECT_FALSE(d->IsEnded());
        EXPECT_TRUE(Contenuto(db) == copia) << "the copy is as it was, byte for byte";
        d->EndDialog(IDCANCEL);
    }
}

// A read the save makes for a value fails (another tool took away the client categories' table):
// its box alone is shown, never the same failure again as a number that does not read nor the
// engine's refusal of what took the value's place; nothing is written.
TEST_F(SalvataggioSuRecordSparito, UnaLetturaFallitaPreparandoIlSalvataggioDaUnSoloMessaggio)
{
    const QString id = ultimo("CLIENTI");
    exec(QStringLiteral("INSERT INTO CATCLI (NOME) VALUES ('Imprese')"));
    exec(QStringLiteral("UPDATE CLIENTI SET IDCAT = %1 WHERE ID = %2").arg(ultimo("CATCLI"), id));
    const QString nome = text(QStringLiteral("SELECT NOME FROM CLIENTI WHERE ID = ") + id);
    QString digitato;
    const std::unique_ptr<EditorBase> d = ModificaEOk(
        {"cliente", "CLIENTI", nullptr, nullptr, ApriPerModifica<DlgCliente>()}, id,
        [&] { ConIlMotore(folder->databasePath(), QStringLiteral("DROP TABLE CATCLI")); }, &digitato);
    const QStringList detti = Detti();
    EXPECT_EQ(detti.size(), 1) << qPrintable(detti.join(QStringLiteral(" | ")));
    EXPECT_FALSE(d->IsEnded());
    EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CLIENTI WHERE ID = ") + id), nome);
    d->EndDialog(IDCANCEL);
}
