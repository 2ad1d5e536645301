// The Jet-to-SQLite translation, statement by statement, against a small schema.
#include "platform/dao/Dao.h"
#include "platform/dao/JetSql.h"

#include <gtest/gtest.h>

namespace {

using Kind = JetSql::ColumnKind;

// Runs JetSql::translate on fixed statements and checks what it returns, without opening a
// database. The schema built here is passed to each call, and its column kinds settle how a quoted
// date or a True is rewritten. One test compares the plain SQL text, one the text with
// placeholders and its parameter list, and one expects a CDaoException with a given code. Tables
// absent from the schema, such as T and CATFOR, still translate by the rules that need no column
// kind.
JetSql::Schema schema()
{
    JetSql::Schema s;
    // DATA and DATAPG are dates while COD is text, so one INSERT can show both outcomes: '2008 3
    // 5' becomes '2008-03-05' for DATA and stays as typed for COD.
    for (auto [c, k] : std::initializer_list<std::pair<const char*, Kind>>{{"ID", Kind::Integer},
                                                                           {"IDCL", Kind::Integer},
                                                                           {"DATA", Kind::Date},
                                                                           {"COD", Kind::Text},
                                                                           {"TOTALE", Kind::Real},
                                                                           {"DATAPG", Kind::Date}})
        s.addColumn(QStringLiteral("FATTUREV"), QString::fromLatin1(c), k);
    // CHIUSO is the one Bool column. Comparing it with True gives `<> 0`, which also matches a
    // stored -1, and `<>Yes` gives `=0`. CONF is in no table here, so `CONF=True` gives plain
    // `CONF=1`.
    for (auto [c, k] : std::initializer_list<std::pair<const char*, Kind>>{{"ID", Kind::Integer},
                                                                           {"NOME", Kind::Text},
                                                                           {"DATAA", Kind::Date},
                                                                           {"DATAB", Kind::Date},
                                                                           {"CHIUSO", Kind::Bool}})
        s.addColumn(QStringLiteral("CANTIERI"), QString::fromLatin1(c), k);
    // A text column named like a date column elsewhere: only the table decides.
    s.addColumn(QStringLiteral("NOTE"), QStringLiteral("ID"), Kind::Integer);
    // With this entry `DATA = '2026 1 1'` on NOTE keeps its spaces, though the same literal
    // against DATA of FATTUREV would be padded to '2026-01-01'.
    s.addColumn(QStringLiteral("NOTE"), QStringLiteral("DATA"), Kind::Text);
    return s;
}

// The two texts are compared whole, so the spacing and letter case of untouched parts count too:
// `As SCONTOS` must come back with the same `As`.
struct Case
{
    const char* jet;
    const char* sqlite;
};

TEST(JetSql, TranslatesEveryConstruct)
{
    // `#03/05/2008 10:30:00#` is read month first, as 5 March. Division gains `*1.0` because
    // SQLite divides integers to an integer: 5/2 is 2, 5*1.0/2 is 2.5. True assigned in a SET list
    // is a value, hence 1 and not `<> 0`. TOP becomes a LIMIT at the end of its own SELECT, inside
    // the parenthesis for a subquery. SQLite can't use an alias in the same select list, so
    // IMPORTOC is replaced by its expression in parentheses; the qualified T.X is a real column
    // and stays.
    const Case cases[] = {
        // date literals, and the program's 'yyyy m d' date text against date columns
        {"SELECT ID FROM FATTUREV WHERE (DATA >= #2025/03/01#) AND (DATA <= #2025/3/31#)",
         "SELECT ID FROM FATTUREV WHERE (DATA >= '2025-03-01') AND (DATA <= '2025-03-31')"},
        {"SELECT ID FROM FATTUREV WHERE DATA = #03/05/2008 10:30:00#",
         "SELECT ID FROM FATTUREV WHERE DATA = '2008-03-05 10:30:00'"},
        {"INSERT INTO FATTUREV (IDCL, DATA, COD, DATAPG) VALUES (3, '2008 3 5', '2008 3 5', NULL)",
         "INSERT INTO FATTUREV (IDCL, DATA, COD, DATAPG) VALUES (3, '2008-03-05', '2008 3 5', NULL)"},
        {"UPDATE CANTIERI SET NOME = '2026 1 2', DATAA = '2026 1 2', [DATAB] = NULL WHERE ID = 4",
         "UPDATE CANTIERI SET NOME = '2026 1 2', DATAA = '2026-01-02', [DATAB] = NULL WHERE ID = 4"},
        {"SELECT ID FROM FATTUREV WHERE FATTUREV.DATAPG < '2026 12 31' OR '2026 1 1' > [DATA]",
         "SELECT ID FROM FATTUREV WHERE FATTUREV.DATAPG < '2026-12-31' OR '2026-01-01' > [DATA]"},
        {"SELECT ID FROM NOTE WHERE DATA = '2026 1 1'", "SELECT ID FROM NOTE WHERE DATA = '2026 1 1'"},
        {"SELECT ID FROM FATTUREV WHERE DATA BETWEEN '2026 1 1' AND '2026 2 1'",
         "SELECT ID FROM FATTUREV WHERE DATA BETWEEN '2026-01-01' AND '2026-02-01'"},
        // functions, booleans, TOP, DISTINCTROW
        {"SELECT TOP 1 COD FROM FATTUREV WHERE YEAR([DATA])=2026 ORDER BY ID DESC",
         "SELECT COD FROM FATTUREV WHERE YEAR([DATA])=2026 ORDER BY ID DESC LIMIT 1"},
        {"SELECT NOME FROM CATFOR WHERE CATFOR.FORART=Yes AND (PREVENTIVI.CONF = False) AND X=TRUE AND Y=No",
         "SELECT NOME FROM CATFOR WHERE CATFOR.FORART=1 AND (PREVENTIVI.CONF = 0) AND X=1 AND Y=0"},
        {"SELECT ID FROM CANTIERI WHERE CHIUSO = True AND CANTIERI.CHIUSO<>Yes AND CHIUSO = No",
         "SELECT ID FROM CANTIERI WHERE CHIUSO <> 0 AND CANTIERI.CHIUSO=0 AND CHIUSO = 0"},
        {"UPDATE CANTIERI SET CHIUSO = True, NOME = 'a' WHERE CHIUSO = Yes AND ID IN (SELECT ID FROM "
         "CANTIERI "
         "WHERE CHIUSO = TRUE)",
         "UPDATE CANTIERI SET CHIUSO = 1, NOME = 'a' WHERE CHIUSO <> 0 AND ID IN (SELECT ID FROM CANTIERI "
         "WHERE CHIUSO <> 0)"},
        {"SELECT A FROM T INNER JOIN U ON T.ID = U.ID", "SELECT A FROM T INNER JOIN U ON T.ID = U.ID"},
        {"SELECT ID FROM T WHERE ID IN (SELECT TOP 2 ID FROM U ORDER BY ID) ORDER BY ID",
         "SELECT ID FROM T WHERE ID IN (SELECT ID FROM U ORDER BY ID LIMIT 2) ORDER BY ID"},
        {"SELECT DISTINCTROW CLIENTI.NOME FROM CLIENTI", "SELECT DISTINCT CLIENTI.NOME FROM CLIENTI"},
        {"SELECT DISTINCT TOP 5 NOME FROM CLIENTI", "SELECT DISTINCT NOME FROM CLIENTI LIMIT 5"},
        // real division, Sum as a real, concatenation
        {"SELECT (([PREZZOACQ]*[SCOACQ])/100) AS S FROM ARTICOLI",
         "SELECT (([PREZZOACQ]*[SCOACQ])*1.0/100) AS S FROM ARTICOLI"},
        {"SELECT Sum(SCONTOU) As SCONTOS FROM PREVENTIVI WHERE CONF=True",
         "SELECT CAST(Sum(SCONTOU) AS REAL) As SCONTOS FROM PREVENTIVI WHERE CONF=1"},
        {"SELECT NOME & 'x' AS N FROM T", "SELECT NOME || 'x' AS N FROM T"},
        // an alias used later in the same select list
        {"SELECT ID, ([PREZZO]*[QUANTITA])-((([PREZZO]*[QUANTITA])*SCONTO)/100) AS IMPORTOC, IVA, "
         "(([IMPORTOC]*[IVA])/100)+[IMPORTOC] AS TOTALE FROM FATTACQSEL WHERE IDFATTAS= 7",
         "SELECT ID, ([PREZZO]*[QUANTITA])-((([PREZZO]*[QUANTITA])*SCONTO)*1.0/100) AS IMPORTOC, IVA, "
         "(((([PREZZO]*[QUANTITA])-((([PREZZO]*[QUANTITA])*SCONTO)*1.0/100))*[IVA])*1.0/100)+"
         "(([PREZZO]*[QUANTITA])-((([PREZZO]*[QUANTITA])*SCONTO)*1.0/100)) AS TOTALE FROM FATTACQSEL WHERE "
         "IDFATTAS= 7"},
        {"SELECT A AS X, T.X, [T].[X] FROM T", "SELECT A AS X, T.X, [T].[X] FROM T"},
        // left as they are: literals, brackets, Is Null, Like, trailing ';'
        {"UPDATE ULTIMO SET FIL_CL1 ='l''Aquila -- /* Yes #1# [x]', [NOTE] = \"a\"\"b'c\" WHERE ID = 1;",
         "UPDATE ULTIMO SET FIL_CL1 ='l''Aquila -- /* Yes #1# [x]', [NOTE] = 'a\"b''c' WHERE ID = 1"},
        {"SELECT ID FROM CANTIERI WHERE DATAB Is Null AND NOME Like '*ros?i*' ;  ",
         "SELECT ID FROM CANTIERI WHERE DATAB Is Null AND NOME Like '*ros?i*'"},
        {"SELECT SERVIZI.ID, SERVIZI.ID, 0, TIPO FROM SERVIZI, CANTIERI WHERE "
         "((SERVIZI.ID)=[CANTIERI].[IDCL])",
         "SELECT SERVIZI.ID, SERVIZI.ID, 0, TIPO FROM SERVIZI, CANTIERI WHERE "
         "((SERVIZI.ID)=[CANTIERI].[IDCL])"},
    };
    const JetSql::Schema s = schema();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        // A mismatch lets the loop go on to the next statement, with the trace naming the one that
        // differed. An exception from translate would instead end the whole test, as nothing here
        // catches it.
        EXPECT_EQ(JetSql::translate(QString::fromUtf8(c.jet), s).sql, QString::fromUtf8(c.sqlite));
    }
}

TEST(JetSql, ComparedLiteralsBecomeParameters)
{
    // Four literals are compared with a column and become placeholders. The 1 in ORDER BY stays,
    // because there it means the first result column; a bound value would be a constant and order
    // nothing.
    const JetSql::Translation t = JetSql::translate(
        QStringLiteral("SELECT Sum(TOTALE) AS S FROM FATTUREV WHERE [IDCL] = 42 AND COD <> 'a''b' AND "
                       "DATA >= #2026/01/01# AND TOTALE > 1.5 GROUP BY IDCL ORDER BY 1"),
        schema());
    EXPECT_EQ(t.boundSql,
              QStringLiteral("SELECT CAST(Sum(TOTALE) AS REAL) AS S FROM FATTUREV WHERE [IDCL] = ? AND "
                             "COD <> ? AND DATA >= ? AND TOTALE > ? GROUP BY IDCL ORDER BY 1"));
    // Fatal on a wrong count, since the lines below index up to 3. The entries follow the order of
    // the question marks in the text.
    ASSERT_EQ(t.params.size(), 4u);
    EXPECT_EQ(t.params[0].type, JetSql::Literal::Integer);
    EXPECT_EQ(t.params[0].i, 42);
    // The value is bound and not quoted in the SQL, so the doubled quote of 'a''b' is back to a
    // single one.
    EXPECT_EQ(t.params[1].text, QByteArray("a'b"));
    // A date travels as ISO text. Its zero-padded parts make text order the same as date order,
    // which `DATA >= ?` depends on.
    EXPECT_EQ(t.params[2].text, QByteArray("2026-01-01"));
    EXPECT_EQ(t.params[3].type, JetSql::Literal::Real);
    EXPECT_DOUBLE_EQ(t.params[3].d, 1.5);
}

TEST(JetSql, RefusesWhatJetRefuses)
{
    // An impossible date fails in two ways: as a # literal it is a syntax error, as quoted text
    // meant for a date column it is a type mismatch. A bare ? is refused, but inside a literal it
    // passes, as in the Like case above. Likewise a final `;` is accepted there, and only further
    // text after it gives 3142.
    const struct
    {
        const char* jet;
        long code;
    } cases[] = {
        {"SELECT ID FROM T -- comment", DAOERR_SYNTAX},
        {"SELECT ID FROM T /* comment */", DAOERR_SYNTAX},
        {"SELECT ID FROM T WHERE ID = ?", DAOERR_SYNTAX},
        {"SELECT ID FROM T WHERE NOME = 'open", DAOERR_SYNTAX},
        {"SELECT ID FROM T WHERE DATA = #2026/02/30#", DAOERR_SYNTAX},
        {"SELECT ID FROM T WHERE (ID = 1", DAOERR_SYNTAX},
        {"SELECT ID FROM T; DELETE FROM T", 3142},
        {"INSERT INTO FATTUREV (DATA) VALUES ('0 0 0')", DAOERR_TYPE_MISMATCH},
        {"UPDATE FATTUREV SET DATAPG = '2026 2 30'", DAOERR_TYPE_MISMATCH},
        {"EXPLAIN SELECT 1", 3129},
    };
    const JetSql::Schema s = schema();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        try {
            // The result is dropped because only the throw matters. The failure on the next line
            // is reached just when translate returns normally.
            JetSql::translate(QString::fromUtf8(c.jet), s);
            ADD_FAILURE() << "accepted";
        } catch (const CDaoException& e) {
            // The code must match exactly, while the description need only be non-empty, so its
            // wording can change without touching this table.
            EXPECT_EQ(e.m_lErrorCode, c.code);
            EXPECT_FALSE(e.m_strDescription.isEmpty());
        }
    }
}

} // namespace
