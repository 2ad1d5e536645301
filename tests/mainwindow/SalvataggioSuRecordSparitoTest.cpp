// Every editor opened by "Modifica" whose record another program takes away before OK: deleted
// through the engine as the sqlite3 tool deletes it (a document with its lines), or the whole
// file replaced by another copied over it in place. A change typed and OK: one box that says what
// happened, the editor open with what the clerk typed, and nothing written. The same for a row
// the record claims (a note an invoice takes, the invoice a payment is for), for the firm's
// header under the configuration window and for a category renamed from an editor.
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
#include "forms/DlgCategoria.h"
#include "forms/DlgMesage.h"
#include "main/DlgConfig.h"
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
#include <QCheckBox>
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

// The file back to `bytes` under the program, and its connection opened on it again.
void RiapriSu(const QByteArray& bytes, const QString& file)
{
    delete theApp.m_pDB;
    theApp.m_pDB = nullptr;
    CopiaSopra(bytes, file);
    theApp.m_pDB = new CDaoDatabase;
    theApp.m_pDB->Open(file);
}

// The category's name typed over with "Termoidraulica" and OK clicked; what the name box holds then.
QString RinominaInTermoidraulica(DlgCategoria& k)
{
    auto* nome = k.GetDlgItemAs<QLineEdit>(DlgCategoria::IDC_NOME);
    QTest::mouseClick(nome, Qt::LeftButton, {}, nome->rect().center());
    QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(nome, QStringLiteral("Termoidraulica"));
    qobject_cast<QAbstractButton*>(k.GetDlgItem(IDOK))->click();
    QApplication::processEvents();
    return nome->text();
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

// An editor shown and filled as the office sees it.
std::unique_ptr<EditorBase> InVista(std::unique_ptr<EditorBase> d)
{
    d->InitDialog();
    d->show();
    d->FireTimer(6);
    QApplication::processEvents();
    return d;
}

// The editor of class D opened by "Modifica" on a record, in sight.
template <class D> std::function<std::unique_ptr<EditorBase>(const QString&)> ApriPerModifica()
{
    return [](const QString& id) {
        auto d = std::make_unique<D>();
        d->m_strTitolo = QStringLiteral("Modifica");
        d->m_strID = d->m_strIDCarica = id;
        return InVista(std::move(d));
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
                 return InVista(std::move(d));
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

    // Another program runs `sql` on the file, then OK in `d`: one word that a record is gone, the
    // window still open.
    void OkDopoCheUnAltroProgramma(CDialog& d, const QString& sql);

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
        RiapriSu(originale, db);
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

namespace {

// The words of the box a save that finds its row (or a row it claims) gone shows.
void DettoSparito(const QStringList& detti)
{
    ASSERT_EQ(detti.size(), 1) << qPrintable(detti.join(QStringLiteral(" | ")));
    EXPECT_TRUE(detti.first().contains(QStringLiteral("è stato eliminato da un altro programma")))
        << qPrintable(detti.first());
    EXPECT_TRUE(detti.first().contains(QStringLiteral("La modifica non è stata salvata"))) << qPrintable(detti.first());
}

void SalvataggioSuRecordSparito::OkDopoCheUnAltroProgramma(CDialog& d, const QString& sql)
{
    ConIlMotore(folder->databasePath(), sql);
    desk->boxes.clear();
    m_avvisi.clear();
    qobject_cast<QAbstractButton*>(d.GetDlgItem(IDOK))->click();
    QApplication::processEvents();
    DettoSparito(Detti());
    EXPECT_FALSE(d.IsEnded());
}

QString Testo(CDialog& d, int id)
{
    auto* e = d.GetDlgItemAs<QLineEdit>(id);
    return e ? e->text() : QString();
}

} // namespace

// Each editor that claims rows of other tables, by "Modifica": the claimed row taken away by
// another program before OK. One box names it, nothing is written, the editor stays open with
// what the clerk typed. FA-1 is the invoice: B-100 stored in it (580,00 + 22 %), B-200
// (90,00 + 22 %) chosen in its grid by "B-2" and Enter: 670,00 / 147,40 / 817,40 in sight.
TEST_F(SalvataggioSuRecordSparito, UnRecordRichiamatoEliminatoDaUnAltroProgrammaNonVieneDatoPerSalvato)
{
    const QString db = folder->databasePath();
    const QString idFor = text(QStringLiteral("SELECT ID FROM FORNITORI WHERE NOME = 'Edilforniture'"));
    const QString fa1 = ultimo("FATTUREACQ");
    exec(QStringLiteral("UPDATE FATTUREACQ SET COD = 'FA-1', IMPONIBILE = 580, IVA = 127.6, TOTALE = 707.6 WHERE ID = ") +
         fa1);
    const auto nota = [&](const char* cod, double imponibile, const QString& idFattura) {
        exec(QStringLiteral("INSERT INTO DDTACQ (DATA, COD, IDFOR, IMPONIBILE, IVA, TOTALE, IDFATTURA) VALUES "
                            "(#2026/03/02#, '%1', %2, %3, %4, %5, %6)")
                 .arg(QLatin1String(cod), idFor)
                 .arg(imponibile)
                 .arg(imponibile * 0.22)
                 .arg(imponibile * 1.22)
                 .arg(idFattura));
        const QString id = ultimo("DDTACQ");
        exec(QStringLiteral("INSERT INTO DDTACQEL (IDDDT, IDART, NOMEART, MISURA, QUANTITA, PREZZO, IMPORTO, IVA) "
                            "VALUES (%1, 0, 'Tubo', 'PZ', 1, %2, %2, 22)")
                 .arg(id)
                 .arg(imponibile));
        return id;
    };
    const QString b100 = nota("B-100", 580, fa1);
    const QString b200 = nota("B-200", 90, QStringLiteral("0"));
    const QString fattura = ultimo("FATTUREV");
    const QString pagamento = ultimo("PAGAMENTI");
    const QString villa = text(QStringLiteral("SELECT ID FROM CANTIERI WHERE NOME = 'Villa Bellucci'"));
    // Work done there covers the payment: no question before the save.
    exec(QStringLiteral("INSERT INTO SAL (IDCANTIERE, IDSER, DESCRIZIONE, QUANTITA, PREZZO, SCONTO, SAL, IVA) SELECT %1, "
                        "ID, 'Collaudo', 1, 100, 0, 100, 22 FROM SERVIZI WHERE COD = 'S2'")
             .arg(villa));
    exec(QStringLiteral("INSERT INTO PAGAMENTI (IDCOL, NOMEAC, DATA, IMPORTO, RIF, TIPO) VALUES (%1, 'Acconto "
                        "cantiere', #2026/03/04#, 30, 'Contanti', 1)")
             .arg(villa));
    const QString pagamentoCantiere = ultimo("PAGAMENTI");
    const auto fatturaAcquisto = [](DlgFatturaAcquisto& d) {
        // B-2 and Enter in the notes grid's first blank row, as the issue typed it.
        QS_ListCtrl* l = d.Griglia();
        int r = 0;
        while (r < l->GetItemCount() && !l->GetItemText(r, DlgFatturaAcquisto::COL_IDDDT).trimmed().isEmpty())
            ++r;
        DigitaInCella(l, r, DlgFatturaAcquisto::COL_COD, QStringLiteral("B-2"));
        EXPECT_EQ(l->GetItemText(r, DlgFatturaAcquisto::COL_COD), QStringLiteral("B-200"));
        EXPECT_EQ(Testo(d, DlgFatturaAcquisto::IDC_IMPONIBILE), QStringLiteral("670,00"));
        EXPECT_EQ(Testo(d, DlgFatturaAcquisto::IDC_IVA), QStringLiteral("147,40"));
        EXPECT_EQ(Testo(d, DlgFatturaAcquisto::IDC_TOTALE), QStringLiteral("817,40"));
    };
    struct Caso
    {
        const char* nome;
        std::function<std::unique_ptr<EditorBase>(const QString&)> apri;
        QString id;
        const char* tabella;
        QString sqlElimina;
        // What the clerk chose before the other program struck.
        std::function<void(EditorBase&)> scelta;
        // The rows that must read as before the OK.
        QStringList controlli;
    };
    const QString fa1Righe = QStringLiteral("SELECT COD || '|' || IMPONIBILE || '|' || IVA || '|' || TOTALE || '|' || "
                                            "IFNULL([NOTE], '') FROM FATTUREACQ WHERE ID = ") +
                             fa1;
    const QString fatturaDi = QStringLiteral("SELECT IDFATTURA FROM DDTACQ WHERE ID = %1");
    const std::vector<Caso> casi = {
        {"fattura di acquisto, DDT scelto nella griglia", ApriPerModifica<DlgFatturaAcquisto>(), fa1, "FATTUREACQ",
         QStringLiteral("DELETE FROM DDTACQ WHERE ID = %1; DELETE FROM DDTACQEL WHERE IDDDT = %1").arg(b200),
         [&](EditorBase& e) { fatturaAcquisto(static_cast<DlgFatturaAcquisto&>(e)); },
         {fa1Righe, fatturaDi.arg(b100)}},
        {"fattura di acquisto, DDT già suo", ApriPerModifica<DlgFatturaAcquisto>(), fa1, "FATTUREACQ",
         QStringLiteral("DELETE FROM DDTACQ WHERE ID = %1; DELETE FROM DDTACQEL WHERE IDDDT = %1").arg(b100),
         {}, {fa1Righe, fatturaDi.arg(b200)}},
        {"pagamento di una fattura", ApriPerModifica<DlgPagamento>(), pagamento, "PAGAMENTI",
         QStringLiteral("DELETE FROM FATTUREV WHERE ID = %1; DELETE FROM FATTUREVEL WHERE IDFATTV = %1").arg(fattura),
         {},
         {QStringLiteral("SELECT NOMEAC || '|' || IDCOL || '|' || TIPO FROM PAGAMENTI WHERE ID = ") + pagamento}},
        {"pagamento di un cantiere", ApriPerModifica<DlgPagamento>(), pagamentoCantiere, "PAGAMENTI",
         QStringLiteral("DELETE FROM CANTIERI WHERE ID = %1").arg(villa), {},
         {QStringLiteral("SELECT NOMEAC || '|' || IDCOL || '|' || TIPO FROM PAGAMENTI WHERE ID = ") +
          pagamentoCantiere}},
        {"nota di accredito", ApriPerModifica<DlgNotaAccredito>(), ultimo("NOTEACCR"), "NOTEACCR",
         QStringLiteral("DELETE FROM FATTUREV WHERE ID = %1; DELETE FROM FATTUREVEL WHERE IDFATTV = %1").arg(fattura),
         {},
         {QStringLiteral("SELECT COD || '|' || IDFATT || '|' || IFNULL([NOTE], '') FROM NOTEACCR WHERE ID = ") +
          ultimo("NOTEACCR")}},
    };
    const QByteArray originale = Contenuto(db);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case on the file as the set-up left it.
        RiapriSu(originale, db);
        QStringList prima;
        for (const QString& sql : c.controlli)
            prima << text(sql);
        const QString quanti = QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(c.tabella));
        const QString primaQuanti = text(quanti);
        std::unique_ptr<EditorBase> d = c.apri(c.id);
        if (c.scelta) c.scelta(*d);
        QLineEdit* casella = PrimaCasellaDiTesto(d.get());
        ASSERT_NE(casella, nullptr);
        ConIlMotore(db, c.sqlElimina);
        QTest::mouseClick(casella, Qt::LeftButton, {}, casella->rect().center());
        QTest::keyClick(casella, Qt::Key_End);
        QTest::keyClicks(casella, QStringLiteral(" E"));
        const QString digitato = casella->text();
        desk->boxes.clear();
        m_avvisi.clear();
        qobject_cast<QAbstractButton*>(d->GetDlgItem(IDOK))->click();
        QApplication::processEvents();

        DettoSparito(Detti());
        EXPECT_FALSE(d->IsEnded()) << "the editor stays open";
        EXPECT_EQ(casella->text(), digitato);
        QStringList dopo;
        for (const QString& sql : c.controlli)
            dopo << text(sql);
        EXPECT_EQ(dopo, prima) << "nothing written";
        EXPECT_EQ(text(quanti), primaQuanti) << "no new row";
        if (c.scelta) {
            // The note chosen and the sums it brought are still in sight.
            auto& f = static_cast<DlgFatturaAcquisto&>(*d);
            EXPECT_EQ(Testo(f, DlgFatturaAcquisto::IDC_IMPONIBILE), QStringLiteral("670,00"));
            EXPECT_EQ(Testo(f, DlgFatturaAcquisto::IDC_TOTALE), QStringLiteral("817,40"));
        }
        d->EndDialog(IDCANCEL);
    }
}

// A new sales invoice filled from its site: a progress row and a confirmed estimate's line,
// each taken away by another program before OK. The invoice is not stored billing a row that is
// no longer there: one box, nothing written, the lines still in the grid.
TEST_F(SalvataggioSuRecordSparito, UnaRigaDaFatturareEliminataNonVieneFatturata)
{
    const QString db = folder->databasePath();
    const QString idCl = text(QStringLiteral("SELECT ID FROM CLIENTI WHERE NOME = 'Rossi Costruzioni'"));
    const QString sito = cantiere(QStringLiteral("Casa Verdi"), idCl);
    const QString idSer = text(QStringLiteral("SELECT ID FROM SERVIZI WHERE COD = 'S1'"));
    const QString idArt = text(QStringLiteral("SELECT ID FROM ARTICOLI WHERE COD = 'A1'"));
    exec(QStringLiteral("INSERT INTO SAL (IDCANTIERE, IDSER, DESCRIZIONE, QUANTITA, PREZZO, SCONTO, SAL, IVA) VALUES "
                        "(%1, %2, 'Posa tubi', 2, 100, 0, 50, 22)")
             .arg(sito, idSer));
    const QString rigaSal = ultimo("SAL");
    exec(QStringLiteral("INSERT INTO PREVENTIVI (COD, IDCL, IDCANT, CONF, DATA, NOME) VALUES ('2', %1, %2, TRUE, "
                        "#2026/03/05#, 'Impianto')")
             .arg(idCl, sito));
    exec(QStringLiteral("INSERT INTO PREVENTIVIEL (IDPREV, IDART, TIPO, NOME, MISURA, QUANTITA, PREZZO, SCONTO, IVA, "
                        "IDCANT, TOTALE) VALUES (%1, %2, 1, 'Cavo', 'PZ', 3, 20, 0, 22, %3, 60)")
             .arg(ultimo("PREVENTIVI"), idArt, sito));
    const QString rigaPrev = ultimo("PREVENTIVIEL");
    const QString fatture = QStringLiteral("SELECT Count(*) FROM FATTUREV");
    const QString righe = QStringLiteral("SELECT Count(*) FROM FATTUREVEL");
    const QString primaFatture = text(fatture), primaRighe = text(righe);
    const struct
    {
        const char* nome;
        QString sqlElimina;
    } casi[] = {{"riga del SAL", QStringLiteral("DELETE FROM SAL WHERE ID = ") + rigaSal},
                {"riga del preventivo", QStringLiteral("DELETE FROM PREVENTIVIEL WHERE ID = ") + rigaPrev}};
    const QByteArray originale = Contenuto(db);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        RiapriSu(originale, db);
        DlgFatturaVen d;
        d.m_bDaSAL = 1;
        d.m_strIDCantiere = sito;
        d.m_strCantiere = QStringLiteral("Casa Verdi");
        d.m_strIDCliente = idCl;
        d.m_strCliente = QStringLiteral("Rossi Costruzioni");
        d.InitDialog();
        d.show();
        d.FireTimer(6);
        QApplication::processEvents();
        ASSERT_EQ(T(d, 0, DlgFatturaVen::COL_IDSALEL), rigaSal);
        ASSERT_EQ(T(d, 1, DlgFatturaVen::COL_IDPREVEL), rigaPrev);
        OkDopoCheUnAltroProgramma(d, c.sqlElimina);
        EXPECT_EQ(text(fatture), primaFatture);
        EXPECT_EQ(text(righe), primaRighe);
        EXPECT_EQ(T(d, 0, COL_NOME), QStringLiteral("Posa tubi"));
        EXPECT_EQ(T(d, 1, COL_NOME), QStringLiteral("Cavo"));
        d.EndDialog(IDCANCEL);
    }
}

// A new credit note from the invoice: the invoice line it gives back taken away by another
// program before OK. The note is not stored crediting a line that is no longer there: one box,
// nothing written, the line still in the grid.
TEST_F(SalvataggioSuRecordSparito, UnaRigaDaAccreditareEliminataNonVieneAccreditata)
{
    const QString fattura = ultimo("FATTUREV");
    const QString riga = text(QStringLiteral("SELECT ID FROM FATTUREVEL WHERE IDFATTV = ") + fattura);
    const QString note = QStringLiteral("SELECT Count(*) FROM NOTEACCR");
    const QString righe = QStringLiteral("SELECT Count(*) FROM NOTEACCREL");
    const QString primaNote = text(note), primaRighe = text(righe);
    DlgNotaAccredito d;
    d.m_strTitolo = QStringLiteral("Reso da FatturaVendita -> 1");
    d.m_strIDFatturaReso = d.m_strIDFattura = fattura;
    d.m_strFattura = QStringLiteral("1");
    d.InitDialog();
    d.show();
    d.FireTimer(6);
    QApplication::processEvents();
    ASSERT_EQ(T(d, 0, DlgNotaAccredito::ColIdElFatt), riga);
    OkDopoCheUnAltroProgramma(d, QStringLiteral("DELETE FROM FATTUREVEL WHERE ID = ") + riga);
    EXPECT_EQ(text(note), primaNote);
    EXPECT_EQ(text(righe), primaRighe);
    EXPECT_EQ(T(d, 0, DlgNotaAccredito::ColNome), QStringLiteral("Cavo"));
    d.EndDialog(IDCANCEL);
}

// The configuration window saved into a firm's header another program deleted: one box, the
// window open with what was typed, no header written anywhere.
TEST_F(SalvataggioSuRecordSparito, ConfigurazioneSuUnIntestazioneEliminata)
{
    DlgConfig d;
    d.InitDialog();
    d.show();
    auto* nome = d.GetDlgItemAs<QLineEdit>(DlgConfig::IDC_NOME);
    QTest::mouseClick(nome, Qt::LeftButton, {}, nome->rect().center());
    QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(nome, QStringLiteral("Edil Verdi"));
    OkDopoCheUnAltroProgramma(d, QStringLiteral("DELETE FROM INTESTA"));
    EXPECT_EQ(nome->text(), QStringLiteral("Edil Verdi"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM INTESTA")), QStringLiteral("0"));
}

// "Mod." of the category in each editor that keeps one, after another program deleted the
// category: the form's OK says so and stays open with the name typed; nothing is renamed, and
// the articles filed under the old name keep it (before, four took a name no category has).
TEST_F(SalvataggioSuRecordSparito, CategoriaRinominataDopoCheUnAltroProgrammaLHaEliminata)
{
    const QString db = folder->databasePath();
    exec(QStringLiteral("INSERT INTO CATEGOR (ID, NOME, ABREV) SELECT Max(ID) + 1, 'Idraulica', 'ID' FROM CATEGOR"));
    const QString catArt = text(QStringLiteral("SELECT ID FROM CATEGOR WHERE NOME = 'Idraulica'"));
    exec(QStringLiteral("UPDATE ARTICOLI SET IDCAT = %1, CATEGORIA = 'Idraulica'").arg(catArt));
    for (const char* cod : {"A3", "A4"})
        exec(QStringLiteral("INSERT INTO ARTICOLI (COD, NOME, CATEGORIA, IDCAT) VALUES ('%1', 'Raccordo', 'Idraulica', %2)")
                 .arg(QLatin1String(cod), catArt));
    ASSERT_EQ(text(QStringLiteral("SELECT Count(*) FROM ARTICOLI WHERE CATEGORIA = 'Idraulica'")), QStringLiteral("4"));
    exec(QStringLiteral("INSERT INTO CATSERVIZI (NOME, ABREV) VALUES ('Idraulica', 'ID')"));
    exec(QStringLiteral("UPDATE SERVIZI SET IDCAT = %1").arg(ultimo("CATSERVIZI")));
    exec(QStringLiteral("INSERT INTO CATCLI (NOME) VALUES ('Idraulica')"));
    exec(QStringLiteral("UPDATE CLIENTI SET IDCAT = %1").arg(ultimo("CATCLI")));
    exec(QStringLiteral("INSERT INTO CATFOR (NOME) VALUES ('Idraulica')"));
    exec(QStringLiteral("UPDATE FORNITORI SET IDCAT = %1").arg(ultimo("CATFOR")));
    const struct
    {
        const char* nome;
        std::function<std::unique_ptr<EditorBase>(const QString&)> apri;
        const char* tabella;
        const char* categorie;
        int nModifica;
    } casi[] = {
        {"articolo", ApriPerModifica<DlgArticolo>(), "ARTICOLI", "CATEGOR", DlgArticolo::IDC_CATEGORIA_MODIFICA},
        {"servizio", ApriPerModifica<DlgServizio>(), "SERVIZI", "CATSERVIZI", DlgServizio::IDC_CATEGORIA_MODIFICA},
        {"cliente", ApriPerModifica<DlgCliente>(), "CLIENTI", "CATCLI", EditorAnagrafica::IDC_CATEGORIA_MODIFICA},
        {"fornitore", ApriPerModifica<DlgFornitore>(), "FORNITORI", "CATFOR", EditorAnagrafica::IDC_CATEGORIA_MODIFICA},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<EditorBase> d = c.apri(ultimo(c.tabella));
        ConIlMotore(db, QStringLiteral("DELETE FROM %1 WHERE NOME = 'Idraulica'").arg(QLatin1String(c.categorie)));
        desk->boxes.clear();
        m_avvisi.clear();
        bool bChiusa = true;
        QString nomeDopo;
        desk->onModal<DlgCategoria>(
            [&](DlgCategoria& k) {
                nomeDopo = RinominaInTermoidraulica(k);
                bChiusa = k.IsEnded();
                return IDCANCEL;
            },
            true);
        qobject_cast<QAbstractButton*>(d->GetDlgItem(c.nModifica))->click();
        QApplication::processEvents();

        DettoSparito(Detti());
        EXPECT_FALSE(bChiusa) << "the category form stays open";
        EXPECT_EQ(nomeDopo, QStringLiteral("Termoidraulica"));
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM %1 WHERE NOME = 'Termoidraulica'").arg(QLatin1String(c.categorie))),
                  QStringLiteral("0"));
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ARTICOLI WHERE CATEGORIA = 'Idraulica'")), QStringLiteral("4"));
        d->EndDialog(IDCANCEL);
    }
}

// "Mod." with no category chosen (an article or a client filed under none): a word, no form,
// nothing written (before, the form opened empty and its OK said another program had deleted the
// category).
TEST_F(SalvataggioSuRecordSparito, RinominaSenzaCategoriaSceltaRifiutata)
{
    exec(QStringLiteral("UPDATE ARTICOLI SET IDCAT = 0, CATEGORIA = ''"));
    exec(QStringLiteral("UPDATE CLIENTI SET IDCAT = 0"));
    const struct
    {
        const char* nome;
        std::function<std::unique_ptr<EditorBase>(const QString&)> apri;
        const char* tabella;
        int nModifica;
    } casi[] = {
        {"articolo", ApriPerModifica<DlgArticolo>(), "ARTICOLI", DlgArticolo::IDC_CATEGORIA_MODIFICA},
        {"cliente", ApriPerModifica<DlgCliente>(), "CLIENTI", EditorAnagrafica::IDC_CATEGORIA_MODIFICA},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<EditorBase> d = c.apri(ultimo(c.tabella));
        desk->boxes.clear();
        bool bAperta = false;
        desk->onModal<DlgCategoria>([&](DlgCategoria&) {
            bAperta = true;
            return IDCANCEL;
        });
        qobject_cast<QAbstractButton*>(d->GetDlgItem(c.nModifica))->click();
        QApplication::processEvents();
        EXPECT_FALSE(bAperta);
        EXPECT_EQ(desk->boxTexts(), QStringList{QStringLiteral("Selezionare la categoria da modificare!")});
        EXPECT_FALSE(d->IsEnded());
        d->EndDialog(IDCANCEL);
    }
}

// The rename and the articles that follow it are one write: the articles' update refused, the
// category keeps its name too.
TEST_F(SalvataggioSuRecordSparito, RinominaDellaCategoriaEArticoliInsiemeONiente)
{
    exec(QStringLiteral("INSERT INTO CATEGOR (ID, NOME, ABREV) SELECT Max(ID) + 1, 'Idraulica', 'ID' FROM CATEGOR"));
    const QString catArt = text(QStringLiteral("SELECT ID FROM CATEGOR WHERE NOME = 'Idraulica'"));
    exec(QStringLiteral("UPDATE ARTICOLI SET IDCAT = %1, CATEGORIA = 'Idraulica'").arg(catArt));
    ASSERT_EQ(sqlite3_exec(theApp.m_pDB->handle(),
                           "CREATE TRIGGER rifiuta BEFORE UPDATE OF CATEGORIA ON ARTICOLI BEGIN SELECT "
                           "RAISE(ABORT, 'istruzione rifiutata'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    DlgArticolo d;
    d.m_strTitolo = QStringLiteral("Modifica");
    d.m_strID = d.m_strIDCarica = ultimo("ARTICOLI");
    d.InitDialog();
    d.show();
    d.FireTimer(6);
    QApplication::processEvents();
    desk->boxes.clear();
    bool bChiusa = true;
    desk->onModal<DlgCategoria>(
        [&](DlgCategoria& k) {
            RinominaInTermoidraulica(k);
            bChiusa = k.IsEnded();
            return IDCANCEL;
        },
        true);
    qobject_cast<QAbstractButton*>(d.GetDlgItem(DlgArticolo::IDC_CATEGORIA_MODIFICA))->click();
    QApplication::processEvents();
    EXPECT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(QStringLiteral(" | ")));
    EXPECT_FALSE(bChiusa);
    EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM CATEGOR WHERE ID = ") + catArt), QStringLiteral("Idraulica"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ARTICOLI WHERE CATEGORIA = 'Idraulica'")), QStringLiteral("2"));
}
