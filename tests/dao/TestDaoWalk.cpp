// Recordsets that read rows as they are walked, and scoped transactions: what a walk sees
// when the connection writes, rolls back or closes under it, and what a transaction keeps.
#include "platform/dao/Dao.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>
#include <stdexcept>

namespace {

class DaoWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("walk.dat"));
        db.Create(path);
        db.Execute(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT, N INTEGER)"));
        for (int i = 1; i <= 5; ++i)
            db.Execute(QStringLiteral("INSERT INTO T (NOME, N) VALUES ('r%1', %1)").arg(i));
    }

    QStringList names(const QString& where = QString())
    {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT NOME FROM T ") + where + QStringLiteral(" ORDER BY ID"));
        QStringList out;
        for (; !rs.IsEOF(); rs.MoveNext())
            out << rs.GetFieldValue(0).strVal;
        return out;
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

    QTemporaryDir dir;
    QString path;
    CDaoDatabase db;
};

TEST_F(DaoWalk, AWalkKeepsItsRowsThroughWritesRollbacksAndClose)
{
    const QStringList all{"r1", "r2", "r3", "r4", "r5"};
    // The same statement walked inside its own walk, and a write halfway through the outer one.
    {
        CDaoRecordset outer(&db);
        outer.Open(dbOpenDynaset, QStringLiteral("SELECT NOME FROM T  ORDER BY ID")); // as names() has it
        QStringList seen;
        for (int k = 0; !outer.IsEOF(); ++k, outer.MoveNext()) {
            seen << outer.GetFieldValue(0).strVal;
            EXPECT_EQ(names(), k < 2 ? all : QStringList({"r1", "r2", "r4", "r5"}));
            if (k == 1) db.Execute(QStringLiteral("DELETE FROM T WHERE NOME = 'r3'"));
        }
        EXPECT_EQ(seen, all);
        EXPECT_EQ(outer.GetRecordCount(), 5);
        outer.MoveFirst();
        EXPECT_EQ(outer.GetFieldValue(0).strVal, QStringLiteral("r1"));
    }
    // A rollback while a walk is on leaves the walk its rows.
    {
        CDaoRecordset rs(&db);
        auto t = std::make_unique<CDaoTransaction>(&db);
        db.Execute(QStringLiteral("INSERT INTO T (NOME, N) VALUES ('x', 9)"));
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT NOME FROM T ORDER BY ID"));
        rs.MoveNext();
        t.reset();
        QStringList rest;
        for (; !rs.IsEOF(); rs.MoveNext())
            rest << rs.GetFieldValue(0).strVal;
        EXPECT_EQ(rest, QStringList({"r2", "r4", "r5", "x"}));
        EXPECT_EQ(names(QStringLiteral("WHERE NOME = 'x'")), QStringList());
    }
    // The connection closing under a walk: the rest of the rows are still there.
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT NOME, N FROM T ORDER BY ID"));
    CDaoRecordset done(&db);
    done.Open(dbOpenDynaset, QStringLiteral("SELECT NOME FROM T WHERE ID = 1"));
    done.MoveNext();
    ASSERT_TRUE(done.IsEOF());
    db.Close();
    QStringList rest;
    for (; !rs.IsEOF(); rs.MoveNext())
        rest << rs.GetFieldValue(QStringLiteral("NOME")).strVal;
    EXPECT_EQ(rest, QStringList({"r1", "r2", "r4", "r5"}));
    // A walk that had ended cannot read its rows again once the connection is gone.
    EXPECT_EQ(errorOf([&] { done.MoveFirst(); }), DAOERR_NOT_OPEN);
}

TEST_F(DaoWalk, AWalkOutlivesTheStatementCacheAndReleasesTheFileAtItsEnd)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT NOME FROM T ORDER BY ID"));
    // Far more statements than the cache keeps: the walking one must not be finalized.
    for (int i = 0; i < 200; ++i) {
        CDaoRecordset other(&db);
        other.Open(dbOpenDynaset, QStringLiteral("SELECT NOME, N + %1 AS M FROM T WHERE N > %1").arg(i));
    }
    QStringList seen;
    for (; !rs.IsEOF(); rs.MoveNext())
        seen << rs.GetFieldValue(0).strVal;
    EXPECT_EQ(seen, QStringList({"r1", "r2", "r3", "r4", "r5"}));

    // Walked to its end but still open: another program can write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "INSERT INTO T (NOME, N) VALUES ('altro', 0)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(names(QStringLiteral("WHERE N = 0")), QStringList{"altro"});
}

TEST_F(DaoWalk, StatementsDifferingOnlyInNumbersReadTheirOwnRows)
{
    // Identities joined into the text (bound), a TOP and a product (written into the statement),
    // numbers inside literals and names: each text reads what it says, however often its shape
    // came before.
    for (int round = 0; round < 2; ++round) {
        for (int id = 1; id <= 5; ++id) {
            SCOPED_TRACE(id);
            EXPECT_EQ(names(QStringLiteral("WHERE ID = %1 AND N >= %1").arg(id)), QStringList{QStringLiteral("r%1").arg(id)});
            CDaoRecordset rs(&db);
            rs.Open(dbOpenDynaset, QStringLiteral("SELECT TOP %1 N * %1 AS M, 'r%1' AS T FROM T WHERE NOME <> 'r%1' "
                                                  "ORDER BY ID")
                                       .arg(id));
            QStringList seen;
            for (; !rs.IsEOF(); rs.MoveNext())
                seen << QString::number(rs.GetFieldValue(0).lVal) + rs.GetFieldValue(1).strVal;
            QStringList expected;
            for (int n = 1; n <= 5 && expected.size() < id; ++n)
                if (n != id) expected << QString::number(n * id) + QStringLiteral("r%1").arg(id);
            EXPECT_EQ(seen, expected);
        }
    }
}

TEST_F(DaoWalk, TransactionsCommitRollBackOnScopeExitAndNest)
{
    {
        CDaoTransaction t(&db);
        db.Execute(QStringLiteral("INSERT INTO T (NOME, N) VALUES ('kept', 1)"));
        t.Commit();
        EXPECT_FALSE(t.IsActive());
    }
    {
        CDaoTransaction t(&db);
        db.Execute(QStringLiteral("INSERT INTO T (NOME, N) VALUES ('dropped', 1)"));
    }
    try {
        CDaoTransaction t(&db);
        db.Execute(QStringLiteral("INSERT INTO T (NOME, N) VALUES ('thrown', 1)"));
        throw std::runtime_error("leaves the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(names(QStringLiteral("WHERE NOME IN ('kept', 'dropped', 'thrown')")), QStringList{"kept"});

    // Nesting: an inner level undone alone, or kept and then undone with the outer.
    {
        CDaoTransaction outer(&db);
        db.Execute(QStringLiteral("INSERT INTO T (NOME, N) VALUES ('outer', 7)"));
        {
            CDaoTransaction inner(&db);
            db.Execute(QStringLiteral("INSERT INTO T (NOME, N) VALUES ('inner undone', 7)"));
            // Only the innermost level can end.
            EXPECT_EQ(errorOf([&] { outer.Commit(); }), 3219);
        }
        {
            CDaoTransaction inner(&db);
            db.Execute(QStringLiteral("INSERT INTO T (NOME, N) VALUES ('inner kept', 7)"));
            inner.Commit();
        }
        EXPECT_EQ(names(QStringLiteral("WHERE N = 7")), QStringList({"outer", "inner kept"}));
        outer.Commit();
    }
    {
        CDaoTransaction outer(&db);
        CDaoTransaction inner(&db);
        db.Execute(QStringLiteral("INSERT INTO T (NOME, N) VALUES ('gone with outer', 7)"));
        inner.Commit();
        outer.Rollback();
        EXPECT_EQ(errorOf([&] { outer.Commit(); }), 3219);
    }
    EXPECT_EQ(names(QStringLiteral("WHERE N = 7")), QStringList({"outer", "inner kept"}));

    // A read transaction around a walk; a closed database refuses to begin one.
    {
        CDaoTransaction read(&db);
        EXPECT_EQ(names().size(), 8);
        read.Commit();
    }
    CDaoTransaction open(&db);
    db.Close();
    EXPECT_EQ(errorOf([&] { CDaoTransaction t(&db); }), DAOERR_NOT_OPEN);
    db.Open(path);
    // The transaction of the closed connection ended with it; the new one begins afresh.
    open.Rollback();
    CDaoTransaction again(&db);
    again.Commit();
    EXPECT_EQ(names().size(), 8);
}

} // namespace

// Another file copied over the open one in place keeps the file's identity: the mark the
// connection keeps in the header tells it from the file the connection writes. Another program
// writing through the engine keeps the mark, and its rows are read.
TEST_F(DaoWalk, AFileCopiedOverInPlaceIsRefusedBeforeAnyReadOrWrite)
{
    const auto nomiIn = [](const QString& file) {
        sqlite3* h = nullptr;
        QStringList out;
        EXPECT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT NOME FROM T ORDER BY ID", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(h);
        return out;
    };
    const auto scriviCon = [](const QString& file, const char* sql) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    };
    // The other database: the same table with rows of its own.
    const QString altro = dir.filePath(QStringLiteral("altro.dat"));
    ASSERT_TRUE(QFile::copy(path, altro));
    scriviCon(altro, "UPDATE T SET NOME = 'altro' || N");
    const QStringList altri{"altro1", "altro2", "altro3", "altro4", "altro5"};

    ASSERT_TRUE(db.KeepFileMark());
    db.Execute(QStringLiteral("UPDATE T SET N = N WHERE ID = 1")); // a commit of its own renews the mark
    scriviCon(path, "INSERT INTO T (NOME, N) VALUES ('terzo', 6)");
    EXPECT_EQ(names(QStringLiteral("WHERE N = 6")), QStringList{"terzo"});
    {
        CDaoTransaction t(&db);
        db.Execute(QStringLiteral("UPDATE T SET N = 7 WHERE NOME = 'terzo'"));
        t.Commit();
    }
    EXPECT_EQ(errorOf([&] { db.CheckFileMark(); }), 0);

    // Copied over while a walk is under way, as a file manager copies: the same file, new bytes.
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT NOME FROM T ORDER BY ID"));
    {
        QFile f(altro), g(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(g.open(QIODevice::ReadWrite));
        const QByteArray bytes = f.readAll();
        ASSERT_EQ(g.write(bytes), bytes.size());
        ASSERT_TRUE(g.resize(bytes.size()));
    }
    while (!rs.IsEOF())
        rs.MoveNext();
    rs.Close();
    EXPECT_FALSE(db.IsFileRewritten()); // nothing has looked at the file since
    EXPECT_EQ(errorOf([&] { names(); }), DAOERR_FILE_CHANGED);
    EXPECT_TRUE(db.IsFileRewritten());
    EXPECT_EQ(errorOf([&] { db.CheckFileMark(); }), DAOERR_FILE_CHANGED);
    // Nothing is written into the other file, alone or in a transaction.
    EXPECT_NE(errorOf([&] { db.Execute(QStringLiteral("UPDATE T SET NOME = 'scritto'")); }), 0);
    EXPECT_NE(errorOf([&] {
                  CDaoTransaction t(&db);
                  db.Execute(QStringLiteral("UPDATE T SET NOME = 'scritto'"));
                  t.Commit();
              }),
              0);
    EXPECT_EQ(nomiIn(path), altri);
}

// The mark is new at every opening, so that a copy of the file taken before it is told apart; a
// file this process closed and opens again (a backup) stays as it was, unless a restore put
// another file there. A file another program holds in a write, or a file opened read-only, takes
// nothing and keeps the opening waiting no more than a moment.
TEST_F(DaoWalk, EachOpeningMarksTheFileAnewExceptItsOwnReopening)
{
    const auto byte = [this] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto marchio = [&] {
        const QByteArray b = byte().mid(68, 4);
        return b.size() < 4 ? 0u
                            : (quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16) |
                                  (quint32(quint8(b[2])) << 8) | quint32(quint8(b[3]));
    };
    const auto conIlMotore = [this](const char* sql, sqlite3** pTieni = nullptr) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        if (pTieni)
            *pTieni = h;
        else
            sqlite3_close(h);
    };
    db.Close();
    conIlMotore("PRAGMA application_id = 7"); // left by an earlier run of the program

    db.Open(path);
    ASSERT_TRUE(db.KeepFileMark());
    const quint32 primo = marchio();
    EXPECT_NE(primo, 7u);
    EXPECT_NE(primo, 0u);

    // Closed and opened again by this process: the file as it was left.
    db.Close();
    const QByteArray chiuso = byte();
    db.Open(path);
    ASSERT_TRUE(db.KeepFileMark());
    EXPECT_TRUE(byte() == chiuso);

    // Another file put there by a restore, carrying the same mark: marked anew.
    db.Close();
    CDaoDatabase::ForgetFileMark(path);
    db.Open(path);
    ASSERT_TRUE(db.KeepFileMark());
    const quint32 secondo = marchio();
    EXPECT_NE(secondo, primo);
    EXPECT_NE(secondo, 0u);

    // Another program in the middle of a write: the mark the file has is kept, nothing written;
    // the other program's commit keeps the mark, so its row is read.
    db.Close();
    CDaoDatabase::ForgetFileMark(path);
    sqlite3* altro = nullptr;
    conIlMotore("BEGIN IMMEDIATE; INSERT INTO T (NOME, N) VALUES ('altro', 9)", &altro);
    ASSERT_NE(altro, nullptr);
    const QByteArray tenuto = byte();
    db.Open(path);
    EXPECT_TRUE(db.KeepFileMark());
    EXPECT_TRUE(byte() == tenuto);
    EXPECT_EQ(sqlite3_exec(altro, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(altro);
    EXPECT_EQ(marchio(), secondo);
    EXPECT_EQ(names(QStringLiteral("WHERE N = 9")), QStringList{QStringLiteral("altro")});
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("UPDATE T SET N = 10 WHERE N = 9")); }), 0);

    // Opened read-only: no mark, nothing written.
    db.Close();
    CDaoDatabase::ForgetFileMark(path);
    const QByteArray letto = byte();
    db.Open(path, false, true);
    EXPECT_FALSE(db.KeepFileMark());
    EXPECT_TRUE(byte() == letto);
}

// Another program holds a write as the file is opened, so the mark cannot be set then: the mark
// found is carried by every copy taken before. It is set as soon as the file is free, by the next
// read or before the first write, so that such a copy, changed by another tool and copied over
// the file in place, receives nothing; a write that cannot set it, the file still held, is
// refused and says why.
TEST_F(DaoWalk, AMarkNotSetAtABusyOpeningIsSetBeforeAnythingIsWritten)
{
    const auto byte = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto conIlMotore = [](const QString& file, const char* sql, sqlite3** pTieni = nullptr) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        if (pTieni)
            *pTieni = h;
        else
            sqlite3_close(h);
    };
    const auto copiaSopra = [&](const QString& da) {
        QFile g(path);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(byte(da));
    };
    const QString copia = dir.filePath(QStringLiteral("copia.dat"));
    struct Caso
    {
        const char* nome;
        // Between the opening and the copy put in place: the connection reads, or writes first.
        std::function<void()> primaDellaCopia;
    };
    const Caso casi[] = {
        {"una lettura", [&] { EXPECT_EQ(names(QStringLiteral("WHERE N = 9")), QStringList{"altro"}); }},
        {"una scrittura", [&] { EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("UPDATE T SET N = 8 WHERE N = 1")); }), 0); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        db.Close();
        conIlMotore(path, "DELETE FROM T WHERE N >= 9");
        QFile::remove(copia);
        // The copy, taken before the program opens the file, carries the mark the file has.
        ASSERT_TRUE(QFile::copy(path, copia));
        sqlite3* altro = nullptr;
        conIlMotore(path, "BEGIN IMMEDIATE; INSERT INTO T (NOME, N) VALUES ('altro', 9)", &altro);
        ASSERT_NE(altro, nullptr);
        db.Open(path);
        EXPECT_TRUE(db.KeepFileMark());
        EXPECT_EQ(sqlite3_exec(altro, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(altro);
        c.primaDellaCopia();

        // The copy changed by another tool, then copied over the open file in place.
        conIlMotore(copia, "UPDATE T SET NOME = 'copia'");
        const QByteArray copiato = byte(copia);
        copiaSopra(copia);
        EXPECT_NE(errorOf([&] { db.Execute(QStringLiteral("UPDATE T SET NOME = 'scritto'")); }), 0);
        EXPECT_NE(errorOf([&] {
                      CDaoTransaction t(&db);
                      db.Execute(QStringLiteral("UPDATE T SET NOME = 'scritto'"));
                      t.Commit();
                  }),
                  0);
        EXPECT_TRUE(byte(path) == copiato) << "the copy is as it was, byte for byte";
    }

    // The other program still holds its write at the first write: refused, saying why, nothing
    // written.
    db.Close();
    CDaoDatabase::ForgetFileMark(path);
    conIlMotore(path, "DELETE FROM T");
    sqlite3* altro = nullptr;
    conIlMotore(path, "BEGIN IMMEDIATE; INSERT INTO T (NOME, N) VALUES ('altro', 9)", &altro);
    db.Open(path);
    EXPECT_TRUE(db.KeepFileMark());
    EXPECT_EQ(names(), QStringList());
    // A transaction that only reads (a list's) reads on.
    EXPECT_EQ(errorOf([&] {
                  CDaoTransaction t(&db);
                  EXPECT_EQ(names(), QStringList());
                  t.Commit();
              }),
              0);
    QString detto;
    try {
        db.Execute(QStringLiteral("INSERT INTO T (NOME, N) VALUES ('nostro', 1)"));
    } catch (const CDaoException& e) {
        detto = e.m_strDescription;
    }
    EXPECT_EQ(detto, QStringLiteral("Impossibile salvare: il database %1 è in uso da un altro programma, che lo "
                                    "tiene bloccato. La modifica non è stata salvata.\n\nAttendere che l'altro "
                                    "programma abbia finito e ripetere il salvataggio.")
                         .arg(QFileInfo(path).absoluteFilePath()));
    EXPECT_EQ(sqlite3_exec(altro, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(altro);
    EXPECT_EQ(names(), QStringList{"altro"});
    // Once the file is free, the same write is saved.
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("INSERT INTO T (NOME, N) VALUES ('nostro', 1)")); }), 0);
    EXPECT_EQ(names(), (QStringList{"altro", "nostro"}));
}

// Another database, or an older copy of this one, copied over the file in place in the middle of
// a transaction: the commit writes nothing into it and says the file was replaced, and so does
// every read after it, never that the file is damaged or cut short.
TEST_F(DaoWalk, AFileCopiedOverInPlaceDuringATransactionTakesNothingOfIt)
{
    const auto byte = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto descrizione = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const CDaoException& e) {
            return e.m_strDescription;
        }
        return QString();
    };
    const QString vecchia = dir.filePath(QStringLiteral("vecchia.dat"));
    ASSERT_TRUE(QFile::copy(path, vecchia));
    const QString grande = dir.filePath(QStringLiteral("grande.dat"));
    {
        CDaoDatabase g;
        g.Create(grande);
        g.Execute(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT, N INTEGER)"));
        CDaoTransaction t(&g);
        for (int i = 0; i < 2000; ++i)
            g.Execute(QStringLiteral("INSERT INTO T (NOME, N) VALUES ('%1', %2)").arg(QString(200, u'g')).arg(i));
        t.Commit();
    }
    {
        CDaoTransaction t(&db);
        for (int i = 0; i < 2000; ++i)
            db.Execute(QStringLiteral("INSERT INTO T (NOME, N) VALUES ('%1', %2)").arg(QString(100, u'p')).arg(i));
        t.Commit();
    }
    const QByteArray nostro = byte(path);
    struct Caso
    {
        const char* nome;
        QString altro;
        bool bDopoUnaScrittura; // copied between two writes, else after a read
    };
    const Caso casi[] = {
        {"un altro database, dopo una lettura", grande, false},
        {"un altro database, tra due scritture", grande, true},
        {"una copia più vecchia, dopo una lettura", vecchia, false},
        {"una copia più vecchia, tra due scritture", vecchia, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        db.Close();
        CDaoDatabase::ForgetFileMark(path);
        {
            QFile g(path);
            ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
            g.write(nostro);
        }
        db.Open(path);
        ASSERT_TRUE(db.KeepFileMark());
        const QByteArray copiato = byte(c.altro);
        const QString detto = descrizione([&] {
            CDaoTransaction t(&db);
            if (c.bDopoUnaScrittura)
                db.Execute(QStringLiteral("UPDATE T SET N = N + 1 WHERE ID = 3000"));
            else
                names(QStringLiteral("WHERE N > 1990"));
            QFile g(path);
            ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
            g.write(copiato);
            g.close();
            db.Execute(QStringLiteral("UPDATE T SET N = N + 1 WHERE ID = 1000"));
            t.Commit();
        });
        EXPECT_TRUE(detto.contains(QStringLiteral("è stato sostituito mentre il programma era aperto"))) << qPrintable(detto);
        EXPECT_TRUE(byte(path) == copiato) << "the other file is as it was copied";
        const QString letto = descrizione([&] { names(); });
        EXPECT_TRUE(letto.contains(QStringLiteral("è stato sostituito mentre il programma era aperto"))) << qPrintable(letto);
    }
}
