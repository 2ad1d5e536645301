// The template database the build makes from resources/db: its tables and column order, the
// rows it ships with, and the Jet rules its columns keep (kinds, case, AutoNumber).
#include "platform/dao/Dao.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QMap>
#include <QStringList>

#include <functional>
#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class SchemaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(testenv::templateDatabase())) << qPrintable(testenv::templateDatabase());
        db.Open(folder.databasePath());
    }

    // The tables of the file, by name.
    QStringList tables()
    {
        return strings("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT GLOB 'sqlite_*' "
                       "ORDER BY name");
    }

    QStringList columns(const QString& table)
    {
        return strings(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table));
    }

    // First column of every row of a statement run directly on SQLite (no Jet translation).
    QStringList strings(const QString& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db.handle(), sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db.handle());
        QStringList out;
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return out;
    }

    int rawExec(const QString& sql)
    {
        return sqlite3_exec(db.handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }

    // One field of the first row of a Jet statement; VT_EMPTY when there is no row.
    COleVariant field(const QString& sql, int index = 0)
    {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, sql);
        return rs.IsEOF() ? COleVariant() : rs.GetFieldValue(index);
    }

    long errorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const CDaoException& e) {
            return e.m_lErrorCode;
        }
        return 0;
    }

    testenv::ProgramFolder folder;
    CDaoDatabase db;
};

const QStringList kArticoli = {
    "ID",         "COD",       "NOME",      "PREZZOACQ",  "IVA",       "PREZZO1",  "FORNITORE", "CARICO",
    "SCORTA",     "VALORE",    "SCONTO",    "PREZZO2",    "PREZZO3",   "BARCODE",  "MISURA",    "RICARICO",
    "PROVVIGION", "IMBALLO",   "SCOMAX",    "PESO",       "INGROSSO",  "CARICHI",  "SCARICHI",  "RICARING",
    "ETICHETTE",  "IDFOR",     "CODICEART", "UBICAZIONE", "PRZBASE1",  "PRZBASE2", "CHECKIVA1", "CHECKIVA2",
    "IDCAT",      "CATEGORIA", "SCOACQ",    "PRZBASE3",   "CHECKIVA3", "RICARTRE", "NOTE",      "REPARTO",
    "CODICEF",    "IMMAGINE",  "LINK",      "IDGRUPPO",   "NGRUPPO",   "VISIBILE"};

const QStringList kDdtAcqEl = {"ID",         "NOMECANT", "CODARTD",   "NOMEART",  "MISURA",  "QUANTITA",
                               "PREZZO",     "SCONTO",   "IMPORTO",   "IVA",      "NGRUPPO", "IDDDT",
                               "IDCANTIERE", "IDART",    "QUANTITAR", "IDGRUPPO", "SPESE",   "ANNO"};

const QStringList kDdtAcq = {"ID",  "NFORNITORE", "DATA", "COD",   "CODEFATTURA", "IMPONIBILE", "SCONTOU",
                             "IVA", "TOTALE",     "NOTE", "SPESE", "IDFOR",       "IDFATTURA"};

TEST_F(SchemaTest, TablesAndColumnOrder)
{
    const QMap<QString, int> counts = {
        {"ARTICOLI", 46},    {"CANTIERI", 14},   {"CATCLI", 3},    {"CATEGOR", 3},     {"CATFOR", 4},
        {"CATPAG", 2},       {"CATSERVIZI", 3},  {"CERTIF", 39},   {"CITTA", 5},       {"CLIENTI", 26},
        {"DDTACQ", 13},      {"DDTACQEL", 18},   {"DDTVEN", 26},   {"DDTVENEL", 14},   {"FATTACQS", 13},
        {"FATTACQSEL", 13},  {"FATTUREACQ", 12}, {"FATTUREV", 19}, {"FATTUREVEL", 18}, {"FATTUREVP", 14},
        {"FATTUREVPEL", 11}, {"FORNITORI", 26},  {"GRUPPI", 2},    {"INTESTA", 32},    {"MAGAZZINIC", 7},
        {"NOTEACCR", 12},    {"NOTEACCREL", 4},  {"PAGAMENTI", 8}, {"PREVENTIVI", 17}, {"PREVENTIVIEL", 15},
        {"SAL", 16},         {"SERVIZI", 15},    {"TIPOPAG", 2},   {"ULTIMO", 85},     {"_BARCODEGEN", 2}};
    EXPECT_EQ(tables(), QStringList(counts.keys()));
    for (auto it = counts.begin(); it != counts.end(); ++it)
        EXPECT_EQ(columns(it.key()).size(), it.value()) << qPrintable(it.key());

    // These are read with SELECT * by position.
    EXPECT_EQ(columns("ARTICOLI"), kArticoli);
    EXPECT_EQ(columns("DDTACQEL"), kDdtAcqEl);
    EXPECT_EQ(columns("DDTACQ"), kDdtAcq);
}

// The archive and the purchase editor read these rows by position, each field with its kind.
TEST_F(SchemaTest, RowsReadByPositionGiveEachFieldItsKind)
{
    // The article editor's insert writes REPARTO as a quoted text.
    db.Execute(
        "INSERT INTO ARTICOLI (COD, NOME, PREZZOACQ, IVA, IDFOR, IDCAT, CATEGORIA, [NOTE], REPARTO, "
        "IDGRUPPO, NGRUPPO, VISIBILE) VALUES ('A1', 'Cavo', 1.25, 22, 3, 2, 'Materiale idraulico', 'n', "
        "'7', 1, 'MERCE', TRUE)");
    CDaoRecordset art(&db);
    art.Open(dbOpenDynaset, "SELECT * FROM ARTICOLI");
    ASSERT_FALSE(art.IsEOF());
    ASSERT_EQ(art.GetFieldCount(), 46);
    struct Field
    {
        int pos;
        unsigned short vt;
    };
    for (const Field& f : {Field{3, VT_R8}, Field{4, VT_R8}, Field{7, VT_R8}, Field{25, VT_I4},
                           Field{32, VT_I4}, Field{33, VT_BSTR}, Field{38, VT_BSTR}, Field{39, VT_I4},
                           Field{43, VT_I4}, Field{44, VT_BSTR}, Field{45, VT_BOOL}})
        EXPECT_EQ(art.GetFieldValue(f.pos).vt, f.vt) << "ARTICOLI field " << f.pos;
    EXPECT_EQ(art.GetFieldValue(39).lVal, 7);
    EXPECT_DOUBLE_EQ(art.GetFieldValue(3).dblVal, 1.25);
    EXPECT_EQ(art.GetFieldValue(33).strVal, "Materiale idraulico");
    EXPECT_TRUE(art.GetFieldValue(45).boolVal);

    db.Execute(
        "INSERT INTO DDTACQ (NFORNITORE, DATA, COD, IMPONIBILE, IVA, TOTALE, [NOTE], IDFOR, SCONTOU, SPESE) "
        "VALUES ('Rossi', '2025 3 5', '12/A', 100, 22, 122, '', 4, 0, 0)");
    db.Execute(
        "INSERT INTO DDTACQEL (NOMECANT, CODARTD, NOMEART, MISURA, QUANTITA, PREZZO, SCONTO, IMPORTO, IVA, "
        "NGRUPPO, IDDDT, IDCANTIERE, IDART, QUANTITAR, IDGRUPPO, SPESE) VALUES ('MAGAZZINO', 'A1', 'Cavo', "
        "'PZ', 2.5, 4, 10, 9, 22, 'MERCE', 1, 1, 1, 2.5, 1, 0)");
    CDaoRecordset line(&db);
    line.Open(dbOpenDynaset, "SELECT * FROM DDTACQEL WHERE IDDDT = 1");
    ASSERT_FALSE(line.IsEOF());
    EXPECT_EQ(line.GetFieldValue(3).strVal, "Cavo");
    EXPECT_EQ(line.GetFieldValue(5).vt, VT_R8);
    EXPECT_DOUBLE_EQ(line.GetFieldValue(5).dblVal, 2.5);
    EXPECT_EQ(line.GetFieldValue(12).vt, VT_I4);
    EXPECT_EQ(line.GetFieldValue(16).vt, VT_R8);

    CDaoRecordset note(&db);
    note.Open(dbOpenDynaset, "SELECT * FROM DDTACQ");
    ASSERT_FALSE(note.IsEOF());
    EXPECT_EQ(note.GetFieldValue(2).vt, VT_DATE);
    EXPECT_EQ(note.GetFieldValue(2).date.Format("%d/%m/%y"), "05/03/25");
    EXPECT_EQ(note.GetFieldValue(12).vt, VT_I4);
    EXPECT_EQ(note.GetFieldValue(12).lVal, 0) << "a new note is not invoiced";
}

TEST_F(SchemaTest, ShipsItsSingleRowAndLookupRows)
{
    for (const char* table : {"INTESTA", "ULTIMO", "_BARCODEGEN"}) {
        EXPECT_EQ(strings(QStringLiteral("SELECT ID FROM %1").arg(table)), QStringList{"1"}) << table;
    }
    const QString barcode = field("SELECT CODICE FROM _BARCODEGEN").strVal;
    bool isNumber = false;
    barcode.toDouble(&isNumber);
    EXPECT_TRUE(isNumber) << qPrintable(barcode);

    // Every filter starts off: codes "0", texts empty, no dates.
    EXPECT_EQ(field("SELECT FIL_PR4, FIL_PR5 FROM ULTIMO WHERE ID=1", 1).strVal, "0");
    EXPECT_EQ(field("SELECT FIL_CL3 FROM ULTIMO WHERE ID=1").strVal, "");
    EXPECT_EQ(field("SELECT FIL_DDTA7 FROM ULTIMO WHERE ID=1").vt, VT_NULL);

    EXPECT_EQ(strings("SELECT ID || ' ' || NOME FROM CATPAG ORDER BY ID"),
              (QStringList{"1 Acconto cantiere", "2 Pagamento fattura", "3 Pagamento fornitore"}));
    // Defaults the editors rely on: group 1 "MERCE" for a new article, category 1 for a record
    // saved without one, site 1 for documents without a site.
    EXPECT_EQ(field("SELECT ID FROM GRUPPI  WHERE NOME = 'merce'").lVal, 1);
    for (const char* table : {"CATCLI", "CATFOR", "CANTIERI"})
        EXPECT_EQ(strings(QStringLiteral("SELECT ID FROM %1 WHERE ID = 1").arg(table)).size(), 1) << table;
    for (const char* table : {"TIPOPAG", "CATSERVIZI"})
        EXPECT_GT(strings(QStringLiteral("SELECT ID FROM %1").arg(table)).size(), 0) << table;
    // The article editor numbers a new category as the row count plus one.
    const QStringList categories = strings("SELECT ID FROM CATEGOR ORDER BY ID");
    ASSERT_FALSE(categories.isEmpty());
    EXPECT_EQ(categories.last().toInt(), categories.size());
    // Nothing else ships: no user data.
    for (const char* table :
         {"CLIENTI", "FORNITORI", "ARTICOLI", "SERVIZI", "FATTUREV", "MAGAZZINIC", "PAGAMENTI"})
        EXPECT_TRUE(strings(QStringLiteral("SELECT 1 FROM %1").arg(table)).isEmpty()) << table;
}

TEST_F(SchemaTest, TownsAreShipped)
{
    EXPECT_GT(strings("SELECT COMUNE FROM CITTA").size(), 7800);
    // Postcodes keep their leading zero; every town has a postcode of five digits and a province.
    EXPECT_TRUE(strings("SELECT COMUNE FROM CITTA WHERE CAP NOT GLOB '[0-9][0-9][0-9][0-9][0-9]' "
                        "OR length(PROVS) <> 2 OR REGIONE = '' OR REGIONE IS NULL")
                    .isEmpty());

    struct Town
    {
        const char* name;
        const char* cap;
        const char* prov;
        const char* regione;
    };
    // The town combos look a town up by the name chosen, whatever its case.
    for (const Town& t :
         {Town{"L''AQUILA", "67100", "AQ", "Abruzzo"}, Town{"roma", "00100", "RM", "Lazio"},
          Town{"Forlì", "47100", "FC", "Emilia-Romagna"}, Town{"FORLÌ", "47100", "FC", "Emilia-Romagna"},
          Town{"Aosta", "11100", "AO", "Valle d'Aosta"}}) {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset,
                QStringLiteral("SELECT CAP, PROVS, REGIONE FROM CITTA  WHERE COMUNE = '%1'").arg(t.name));
        ASSERT_FALSE(rs.IsEOF()) << t.name;
        EXPECT_EQ(rs.GetFieldValue(0).strVal, t.cap) << t.name;
        EXPECT_EQ(rs.GetFieldValue(1).strVal, t.prov) << t.name;
        EXPECT_EQ(rs.GetFieldValue(2).strVal, t.regione) << t.name;
    }
}

// A number column refuses a text that is not a number (Jet's type mismatch) but takes a number
// written in quotes, as the program writes site identities and ARTICOLI.REPARTO.
TEST_F(SchemaTest, ColumnsKeepTheirKinds)
{
    struct Case
    {
        const char* sql;
        long error;
    };
    for (const Case& c : {
             Case{"INSERT INTO ARTICOLI (COD, IVA) VALUES ('X1', 'abc')", DAOERR_TYPE_MISMATCH},
             Case{"INSERT INTO SAL (IDCANTIERE, DESCRIZIONE) VALUES ('12a', 'x')", DAOERR_TYPE_MISMATCH},
             Case{"INSERT INTO MAGAZZINIC (IDCANT, IDART, QINIZ) VALUES (1, 1, '')", DAOERR_TYPE_MISMATCH},
             Case{"INSERT INTO CANTIERI (NOME, STAMPAD) VALUES ('x', 'si')", DAOERR_TYPE_MISMATCH},
             Case{"INSERT INTO SAL (IDCANTIERE, QUANTITA, DESCRIZIONE) VALUES ('12', '2.5', 'quoted')", 0},
             Case{"UPDATE SAL SET IDCANTIERE = '13' WHERE DESCRIZIONE = 'quoted'", 0},
         })
        EXPECT_EQ(errorOf([&] { db.Execute(c.sql); }), c.error) << c.sql;

    const COleVariant site = field("SELECT IDCANTIERE, QUANTITA FROM SAL WHERE DESCRIZIONE = 'quoted'");
    EXPECT_EQ(site.vt, VT_I4);
    EXPECT_EQ(site.lVal, 13);
    EXPECT_EQ(strings("SELECT typeof(QUANTITA) FROM SAL"), QStringList{"real"});
    EXPECT_TRUE(strings("SELECT 1 FROM ARTICOLI").isEmpty()) << "a refused row is not stored";

    // Dates are stored as ISO text and nothing else, whoever writes them.
    for (const char* bad : {"'2025-02-30'", "'2025 3 5'", "'05/03/25'", "20250305", "'abc'"})
        EXPECT_NE(rawExec(QStringLiteral("INSERT INTO FATTUREV (COD, DATA) VALUES ('x', %1)").arg(bad)),
                  SQLITE_OK)
            << bad;
    EXPECT_EQ(rawExec("INSERT INTO FATTUREV (COD, DATA) VALUES ('ok', '2024-02-29')"), SQLITE_OK);
    EXPECT_NE(rawExec("INSERT INTO PREVENTIVI (COD, CONF) VALUES ('x', 2)"), SQLITE_OK);

    // Columns left out of an insert take Jet's defaults: numbers and Yes/No 0, dates and texts null.
    db.Execute("INSERT INTO FATTUREVEL (IDFATTV, TIPO, NOME) VALUES (1, 3, 'Materiale')");
    EXPECT_EQ(
        strings(
            "SELECT SCONTO || ' ' || IVA || ' ' || IDSALEL || ' ' || ifnull(NOTE, 'null') FROM FATTUREVEL"),
        QStringList{"0.0 0.0 0 null"});
}

TEST_F(SchemaTest, TextComparisonsIgnoreCase)
{
    // Every text column carries SQLite's own case-folding collation, which every tool knows.
    for (const QString& table : tables()) {
        for (const QString& column : columns(table)) {
            const char* type = nullptr;
            const char* collation = nullptr;
            ASSERT_EQ(sqlite3_table_column_metadata(db.handle(), "main", table.toUtf8().constData(),
                                                    column.toUtf8().constData(), &type, &collation, nullptr,
                                                    nullptr, nullptr),
                      SQLITE_OK);
            if (QString::fromUtf8(type) == "TEXT") {
                EXPECT_STREQ(collation, "NOCASE") << qPrintable(table + "." + column);
            }
        }
    }
    db.Execute("INSERT INTO CLIENTI (NOME) VALUES ('Élite Impianti')");
    EXPECT_EQ(field("SELECT ID FROM CLIENTI WHERE NOME = 'ÉLITE IMPIANTI'").vt, VT_I4);
}

TEST_F(SchemaTest, AutoNumberIsNeverReused)
{
    // After deleting the newest row, the next insert still gets a new identity: a reused invoice
    // identity would inherit the deleted invoice's payments.
    db.Execute("INSERT INTO FATTUREV (COD) VALUES ('0001')");
    const long first = field("SELECT TOP 1 ID FROM FATTUREV ORDER BY ID DESC").lVal;
    db.Execute(QStringLiteral("DELETE FROM FATTUREV WHERE ID = %1").arg(first));
    db.Execute("INSERT INTO FATTUREV (COD) VALUES ('0001')");
    EXPECT_GT(field("SELECT TOP 1 ID FROM FATTUREV ORDER BY ID DESC").lVal, first);

    // The same for every table with an engine-given identity, shipped rows included.
    ASSERT_EQ(rawExec("BEGIN"), SQLITE_OK);
    for (const QString& table : tables()) {
        if (table == "CATEGOR" || !columns(table).contains("ID")) continue;
        const QString top = QStringLiteral("SELECT max(ID) FROM %1").arg(table);
        ASSERT_EQ(rawExec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)), SQLITE_OK)
            << qPrintable(table);
        const long long last = strings(top).value(0).toLongLong();
        ASSERT_EQ(rawExec(QStringLiteral("DELETE FROM %1 WHERE ID = %2").arg(table).arg(last)), SQLITE_OK);
        ASSERT_EQ(rawExec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)), SQLITE_OK);
        EXPECT_EQ(strings(top).value(0).toLongLong(), last + 1) << qPrintable(table);
    }
    ASSERT_EQ(rawExec("COMMIT"), SQLITE_OK);
    // Shipped rows hold the first identities: a new site is never site 1.
    db.Execute("INSERT INTO CANTIERI (NOME) VALUES ('Villa')");
    EXPECT_GT(field("SELECT ID FROM CANTIERI WHERE NOME = 'Villa'").lVal, 1);
}

// The documents are found by their identities (payments and credit notes point at invoices,
// progress rows at estimate lines): their tables must never hand out a deleted identity again.
TEST_F(SchemaTest, DocumentTablesDeclareAutoIncrement)
{
    for (const char* table : {"PREVENTIVI", "PREVENTIVIEL", "FATTUREV", "FATTUREVEL", "FATTUREVP", "FATTUREVPEL",
                              "SAL", "PAGAMENTI", "NOTEACCR"}) {
        SCOPED_TRACE(table);
        const QString ddl =
            strings(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(table))
                .value(0);
        EXPECT_TRUE(ddl.contains(QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT"))) << qPrintable(ddl);
    }
}

// The article editor numbers a new category itself, from a count that a deletion makes stale;
// a clash must not leave two categories under one identity.
TEST_F(SchemaTest, ClashingCategoryIdentityMovesToAFreeOne)
{
    const int shipped = strings("SELECT ID FROM CATEGOR").size();
    db.Execute("DELETE FROM CATEGOR WHERE ID = 1");
    db.Execute(
        QStringLiteral("INSERT INTO CATEGOR (ID, NOME, ABREV) VALUES (%1, 'Nuova', 'NU')").arg(shipped));
    EXPECT_EQ(field("SELECT ID FROM CATEGOR  WHERE NOME = 'Nuova'").lVal, shipped + 1);
    EXPECT_EQ(strings(QStringLiteral("SELECT ID FROM CATEGOR WHERE ID = %1").arg(shipped)).size(), 1);
    db.Execute(
        QStringLiteral("INSERT INTO CATEGOR (ID, NOME, ABREV) VALUES (%1, 'Altra', 'AL')").arg(shipped + 5));
    EXPECT_EQ(field("SELECT ID FROM CATEGOR  WHERE NOME = 'Altra'").lVal, shipped + 5)
        << "a free identity is kept";
}

TEST_F(SchemaTest, EveryReferenceColumnIsIndexed)
{
    // Leading columns of the indexes, as TABLE.COLUMN.
    const QStringList indexed =
        strings("SELECT m.tbl_name || '.' || i.name FROM sqlite_master AS m, pragma_index_info(m.name) AS i "
                "WHERE m.type = 'index' AND i.seqno = 0");
    int references = 0;
    for (const QString& table : tables()) {
        for (const QString& column : columns(table)) {
            // IDTIPO is a kind, not a reference.
            if (!column.startsWith("ID") || column == "ID" || column == "IDTIPO") continue;
            ++references;
            EXPECT_TRUE(indexed.contains(table + "." + column)) << qPrintable(table + "." + column);
        }
    }
    EXPECT_GT(references, 50);
}

} // namespace

namespace {

// Runs the standard sqlite3 shell on a file: its output, or "<not run>".
QString Sqlite3(const QString& file, const QString& sql)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file, sql});
    if (!p.waitForFinished(60000)) return QStringLiteral("<not run>");
    return QString::fromUtf8(p.readAll()).trimmed();
}

} // namespace

TEST_F(SchemaTest, IlFileSiLeggeConLoStrumentoStandard)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) GTEST_SKIP() << "no sqlite3 shell";
    // Rows written by the program, accented letters and indexed text columns included.
    db.Execute("INSERT INTO CLIENTI (NOME, CITTA) VALUES ('Élite Impianti', 'Forlì')");
    db.Execute("INSERT INTO CLIENTI (NOME, CITTA) VALUES ('edil rossi', 'Città di Castello')");
    db.Execute("INSERT INTO FORNITORI (NOME) VALUES ('Öl & Co')");
    db.Close();
    const QString file = folder.databasePath();
    EXPECT_EQ(Sqlite3(file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(Sqlite3(testenv::templateDatabase(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(Sqlite3(file, QStringLiteral("SELECT CITTA FROM CLIENTI WHERE NOME = 'EDIL ROSSI'")),
              QStringLiteral("Città di Castello"));
    EXPECT_EQ(Sqlite3(file, QStringLiteral("SELECT count(*) FROM CLIENTI WHERE NOME > 'a' ORDER BY NOME")),
              QStringLiteral("2"));
}

TEST_F(SchemaTest, IlProgrammaPiegaAncheLeLettereAccentate)
{
    // The program keeps Jet's rule for every letter: equal ignoring case, accented letters
    // among their base letters in the order.
    for (const char* nome : {"Zeta Srl", "ÈLITE", "Elia Spa", "Fabbri", "èlite bis"})
        db.Execute(QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES ('%1')").arg(QString::fromUtf8(nome)));
    EXPECT_EQ(field("SELECT Count(ID) FROM CLIENTI WHERE NOME = 'èlite'").lVal, 1);
    EXPECT_EQ(field("SELECT Count(ID) FROM CLIENTI WHERE CLIENTI.NOME <> 'Èlite'").lVal, 4);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenSnapshot, QStringLiteral("SELECT NOME FROM CLIENTI ORDER BY CLIENTI.NOME DESC"), 0);
    QStringList ordine;
    while (!rs.IsEOF()) {
        ordine << rs.GetFieldValue(0).strVal;
        rs.MoveNext();
    }
    EXPECT_EQ(ordine, (QStringList{QStringLiteral("Zeta Srl"), QStringLiteral("Fabbri"), QStringLiteral("èlite bis"),
                                   QStringLiteral("ÈLITE"), QStringLiteral("Elia Spa")}));
}
