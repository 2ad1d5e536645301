#include "platform/dao/JetSql.h"

#include "platform/dao/DaoPrivate.h"
#include "platform/dao/TestoGrezzo.h"

#include <QDate>

#include <algorithm>

namespace {

using Kind = JetSql::ColumnKind;

// One piece of the source, given as a span so that tokenizing copies no text. The passes edit only
// the other fields; rendering emits prefix, then the replacement or source text, then suffix. The
// type may change on the way: a date becomes a String, Yes and No become Numbers.
struct Token
{
    enum Type : unsigned char
    {
        Word,
        Bracket,
        String,
        Number,
        Date,
        Op
    } type = Op;
    // The span keeps its delimiters: quotes, brackets and # signs are counted in len.
    int pos = 0;
    int len = 0;
    // Rendering writes a single blank for a whole run of white space, line breaks included.
    bool space = false;    // white space before it in the source
    bool replaced = false; // out holds its text
    bool param = false;    // a compared literal, bound as a parameter
    bool truth = false;    // Yes or True
    QString out;
    QString prefix;
    // Several passes may append here, so the order of the passes is the order of the texts in the
    // output.
    QString suffix;
};

// Everything beyond ASCII counts as a letter here, so accented names need no brackets.
bool isIdentStart(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() > 0x7f;
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c.unicode() > 0x7f;
}

[[noreturn]] void syntaxError(const QString& near)
{
    throw daoError(DAOERR_SYNTAX, near);
}

// Holds the state of one translation. It keeps references to the source and the schema, so both
// must outlive it, and it serves for one run, because the token list is filled and not cleared.
class Translator
{
public:
    Translator(const QString& src, const JetSql::Schema& schema) : m_src(src), m_schema(schema) {}

    JetSql::Translation run();

private:
    void tokenize();
    // Gives the source text, not the replacement. Tests made through it still see the original
    // operator or keyword after a pass has rewritten the token.
    QStringView text(const Token& t) const { return QStringView(m_src).mid(t.pos, t.len); }
    // False for an index outside the token list, like isOp and isName, so callers can look at i -
    // 1 or i + 2 without checking bounds. The type test keeps a bracketed [Select] or a quoted
    // 'select' from passing as the keyword.
    bool isWord(int i, QStringView w) const
    {
        return i >= 0 && i < n() && m_toks[i].type == Token::Word &&
               text(m_toks[i]).compare(w, Qt::CaseInsensitive) == 0;
    }
    bool isOp(int i, QStringView op) const
    {
        return i >= 0 && i < n() && m_toks[i].type == Token::Op && text(m_toks[i]) == op;
    }
    bool isComparison(int i) const;
    bool isName(int i) const
    {
        return i >= 0 && i < n() && (m_toks[i].type == Token::Word || m_toks[i].type == Token::Bracket);
    }
    QString name(int i) const; // upper-case, brackets removed
    int n() const { return int(m_toks.size()); }

    QString stringValue(const Token& t) const;
    void rewriteTokens();
    // Records a name as a table of the statement if the schema knows it. A name after a dot is a
    // column and one before a parenthesis may be a function, so both are skipped. The table in
    // INSERT INTO T (...) is therefore not recorded; convertDateTexts takes it directly from its
    // place in the statement.
    void noteTable(int i)
    {
        if (isOp(i - 1, u".") || isOp(i + 1, u"(")) return;
        const QString t = name(i);
        if (m_schema.hasTable(t) && !m_tables.contains(t)) m_tables.append(t);
    }
    void convertDateTexts();
    Kind columnKindBefore(int last) const; // column reference ending at token `last`
    Kind columnKindAt(int first) const;    // column reference starting at token `first`
    Kind columnKind(const QString& table, const QString& column) const;
    void foldTexts();
    void processSelects();
    void markParameters();
    QString render(int from, int to, bool bound, std::vector<JetSql::Literal>* params) const;
    QString dateLiteral(const Token& t) const;
    int matchingParen(int open) const;

    const QString& m_src;
    const JetSql::Schema& m_schema;
    std::vector<Token> m_toks;
    // Parenthesis level of each token. Both parentheses of a pair carry the outer level, so the
    // first token with a lower level than a SELECT is the parenthesis that closes it.
    std::vector<int> m_depth;
    QStringList m_tables; // tables named in the statement, upper-case
};

// Splits the source from left to right and throws on the first character or unclosed delimiter
// that fits no token. Digits are tested before identifiers, and a dot opens a number only when a
// digit follows it.
void Translator::tokenize()
{
    const QChar* s = m_src.constData();
    const int len = int(m_src.size());
    int i = 0;
    bool space = false;
    m_toks.reserve(len / 3 + 4);
    while (i < len) {
        const QChar c = s[i];
        if (c.isSpace()) {
            space = true;
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        t.space = space;
        space = false;
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            for (;;) {
                if (j >= len) syntaxError(m_src.mid(i));
                if (s[j] == c) {
                    // A doubled quote is an escaped one and stays inside the token: 'O''Brien' is
                    // one token of 10 characters. The pair is reduced to one quote later, by
                    // stringValue.
                    if (j + 1 < len && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            t.type = Token::String;
            t.len = j + 1 - i;
        } else if (c == u'[') {
            int j = i + 1;
            while (j < len && s[j] != u']')
                ++j;
            if (j >= len) syntaxError(m_src.mid(i));
            t.type = Token::Bracket;
            t.len = j + 1 - i;
        } else if (c == u'#') {
            int j = i + 1;
            while (j < len && s[j] != u'#')
                ++j;
            if (j >= len) syntaxError(m_src.mid(i));
            t.type = Token::Date;
            t.len = j + 1 - i;
        } else if (c.isDigit() || (c == u'.' && i + 1 < len && s[i + 1].isDigit())) {
            int j = i;
            while (j < len && s[j].isDigit())
                ++j;
            if (j < len && s[j] == u'.') {
                ++j;
                while (j < len && s[j].isDigit())
                    ++j;
            }
            if (j < len && (s[j] == u'e' || s[j] == u'E')) {
                int k = j + 1;
                if (k < len && (s[k] == u'+' || s[k] == u'-')) ++k;
                // The exponent is taken only when a digit follows. In 1e+ the scan stays before
                // the e, and the check below then rejects it as a number running into a letter.
                if (k < len && s[k].isDigit()) {
                    while (k < len && s[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            // Without this check 12abc would split into the number 12 and the name abc, which SQL
            // could read as a value with an alias.
            if (j < len && isIdentStart(s[j])) syntaxError(m_src.mid(i, j - i + 1));
            t.type = Token::Number;
            t.len = j - i;
        } else if (isIdentStart(c)) {
            int j = i + 1;
            while (j < len && isIdentChar(s[j]))
                ++j;
            t.type = Token::Word;
            t.len = j - i;
        } else {
            const QChar d = i + 1 < len ? s[i + 1] : QChar();
            // Jet has no comments; one here is not part of any statement the program builds.
            if ((c == u'-' && d == u'-') || (c == u'/' && d == u'*')) syntaxError(m_src.mid(i, 2));
            switch (c.unicode()) {
            case '<':
                // The two-character operators are taken whole, so that a comparison is a single
                // token and its operands are its direct neighbours.
                t.len = (d == u'>' || d == u'=') ? 2 : 1;
                break;
            case '>':
                t.len = d == u'=' ? 2 : 1;
                break;
            case '!':
                if (d != u'=') syntaxError(m_src.mid(i, 1));
                t.len = 2;
                break;
            case '|':
                if (d != u'|') syntaxError(m_src.mid(i, 1));
                t.len = 2;
                break;
            case '(':
            case ')':
            case ',':
            case '.':
            case ';':
            case '=':
            case '+':
            case '-':
            case '*':
            case '/':
            case '&':
            case '%':
                t.len = 1;
                break;
            default:
                // '?', ':', '@', '$' would be parameters to SQLite, '`' and the rest nothing.
                syntaxError(m_src.mid(i, 1));
            }
        }
        m_toks.push_back(t);
        i += t.len;
    }
}

bool Translator::isComparison(int i) const
{
    if (i < 0 || i >= n() || m_toks[i].type != Token::Op) return false;
    const QStringView t = text(m_toks[i]);
    return t == u"=" || t == u"<>" || t == u"<" || t == u">" || t == u"<=" || t == u">=" || t == u"!=";
}

// The form used for every schema and alias lookup, so [Order Date] and [ORDER DATE] give the same
// key. Valid only for a Word or Bracket token, which callers check with isName.
QString Translator::name(int i) const
{
    const Token& t = m_toks[i];
    if (t.type == Token::Bracket) return text(t).mid(1, t.len - 2).trimmed().toString().toUpper();
    return text(t).toString().toUpper();
}

// The text between the quotes, with doubled quotes made single. The quote character is read from
// the source, so it works for both ' and ".
QString Translator::stringValue(const Token& t) const
{
    const QChar q = m_src.at(t.pos);
    QString v = text(t).mid(1, t.len - 2).toString();
    v.replace(QString(2, q), QString(q));
    return v;
}

// Returns -1 when the parenthesis is not closed. Callers must allow for that, because the balance
// of the whole statement is checked only later, in processSelects.
int Translator::matchingParen(int open) const
{
    int depth = 0;
    for (int i = open; i < n(); ++i) {
        if (isOp(i, u"("))
            ++depth;
        else if (isOp(i, u")") && --depth == 0)
            return i;
    }
    return -1;
}

// #yyyy/mm/dd#, #mm/dd/yyyy# (Jet's US order when the year is not first), optional time.
QString Translator::dateLiteral(const Token& t) const
{
    const QString body = text(t).mid(1, t.len - 2).trimmed().toString();
    const QStringList parts = body.split(u' ', Qt::SkipEmptyParts);
    bool ok = !parts.isEmpty() && parts.size() <= 3;
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    if (ok) {
        const QStringList dp = parts[0].split(QRegularExpression(QStringLiteral("[/-]")));
        ok = dp.size() == 3;
        int a = 0, b = 0, c = 0;
        bool o1 = false, o2 = false, o3 = false;
        if (ok) {
            a = dp[0].toInt(&o1);
            b = dp[1].toInt(&o2);
            c = dp[2].toInt(&o3);
            ok = o1 && o2 && o3;
        }
        if (ok) {
            // A first part of three or more digits is the year; anything shorter is read as the
            // month. Two-digit years turn at 30: 29 gives 2029 and 30 gives 1930.
            if (dp[0].size() >= 3) {
                y = a, m = b, d = c;
            } else {
                m = a, d = b, y = c;
                if (dp[2].size() <= 2) y += y < 30 ? 2000 : 1900;
            }
        }
    }
    if (ok && parts.size() >= 2) {
        const QStringList tp = parts[1].split(u':');
        ok = tp.size() >= 2 && tp.size() <= 3;
        bool o1 = false, o2 = false, o3 = true;
        if (ok) {
            hh = tp[0].toInt(&o1);
            mm = tp[1].toInt(&o2);
            if (tp.size() == 3) ss = tp[2].toInt(&o3);
            ok = o1 && o2 && o3;
        }
        if (ok && parts.size() == 3) {
            const QString ap = parts[2].toUpper();
            // Twelve is the special hour: 12:15 PM stays 12:15 and 12:15 AM becomes 00:15.
            if (ap == u"PM" && hh < 12)
                hh += 12;
            else if (ap == u"AM" && hh == 12)
                hh = 0;
            else if (ap != u"AM" && ap != u"PM")
                ok = false;
        }
    }
    const QDate date(y, m, d);
    const QTime time(hh, mm, ss);
    if (!ok || !date.isValid() || !time.isValid() || y < 100) syntaxError(text(t).toString());
    QString iso = date.toString(Qt::ISODate);
    // Midnight is written as a plain date, so #3/5/2024# and #3/5/2024 0:00# give the same text
    // and compare equal.
    if (time != QTime(0, 0)) iso += u' ' + time.toString(Qt::ISODate);
    return u'\'' + iso + u'\'';
}

// Rewrites what can be decided from a token and its neighbours, and collects the tables named in
// the statement. It must finish before any column kind is looked up, since the select list comes
// ahead of the FROM that names its tables.
void Translator::rewriteTokens()
{
    for (int i = 0; i < n(); ++i) {
        Token& t = m_toks[i];
        switch (t.type) {
        case Token::Date:
            t.out = dateLiteral(t);
            t.replaced = true;
            // From here on the date is an ordinary quoted text, so the later passes can use it as
            // a BETWEEN bound or bind it as a parameter.
            t.type = Token::String;
            break;
        case Token::String:
            // The content is unescaped for one quote and escaped for the other: "it's" becomes
            // 'it''s'.
            if (m_src.at(t.pos) == u'"') { // Jet's "text" is a literal, SQLite's an identifier
                QString v = stringValue(t);
                v.replace(u'\'', QStringLiteral("''"));
                t.out = u'\'' + v + u'\'';
                t.replaced = true;
            }
            break;
        case Token::Word: {
            // T.Yes, Yes.Id and Yes(...) use the word as a name, not as a truth value, and must
            // keep it.
            const bool qualifiedPart = isOp(i - 1, u".") || isOp(i + 1, u".") || isOp(i + 1, u"(");
            const QStringView w = text(t);
            if (!qualifiedPart && (w.compare(u"Yes", Qt::CaseInsensitive) == 0 ||
                                   w.compare(u"True", Qt::CaseInsensitive) == 0)) {
                t.out = QStringLiteral("1");
                t.replaced = true;
                t.truth = true;
                t.type = Token::Number;
            } else if (!qualifiedPart && (w.compare(u"No", Qt::CaseInsensitive) == 0 ||
                                          w.compare(u"False", Qt::CaseInsensitive) == 0)) {
                t.out = QStringLiteral("0");
                t.replaced = true;
                t.type = Token::Number;
            } else if (w.compare(u"DISTINCTROW", Qt::CaseInsensitive) == 0) {
                t.out = QStringLiteral("DISTINCT");
                t.replaced = true;
            } else if (w.compare(u"Sum", Qt::CaseInsensitive) == 0 && isOp(i + 1, u"(") &&
                       !isOp(i - 1, u".")) {
                // Jet gives a Double for every Sum; SQLite keeps whole numbers whole.
                const int close = matchingParen(i + 1);
                // Sum(Qty) becomes CAST(Sum(Qty) AS REAL). The text goes on the two end tokens, so
                // the argument between them can still be rewritten on its own.
                if (close > 0) {
                    t.prefix = QStringLiteral("CAST(");
                    m_toks[close].suffix += QStringLiteral(" AS REAL)");
                }
            } else {
                noteTable(i);
            }
            break;
        }
        case Token::Bracket:
            noteTable(i);
            break;
        case Token::Op:
            if (text(t) == u"/") { // Jet's division never truncates
                // The left operand is made a real number first: 7/2 is sent as 7*1.0/2 and gives
                // 3.5, where SQLite's integer division would give 3.
                t.out = QStringLiteral("*1.0/");
                t.replaced = true;
            } else if (text(t) == u"&") {
                t.out = QStringLiteral("||");
                t.replaced = true;
            }
            break;
        default:
            break;
        }
    }
}

// Tries the given qualifier first. A qualifier may be an alias the schema does not know, so the
// search then goes through the statement's tables in order of appearance, and the first one that
// has the column decides.
Kind Translator::columnKind(const QString& table, const QString& column) const
{
    if (!table.isEmpty()) {
        const Kind k = m_schema.kind(table, column);
        if (k != Kind::Unknown) return k;
    }
    for (const QString& t : m_tables) {
        const Kind k = m_schema.kind(t, column);
        if (k != Kind::Unknown) return k;
    }
    return Kind::Unknown;
}

Kind Translator::columnKindBefore(int last) const
{
    if (!isName(last) || isOp(last + 1, u"(")) return Kind::Unknown;
    if (isOp(last - 1, u".") && isName(last - 2)) return columnKind(name(last - 2), name(last));
    return columnKind(QString(), name(last));
}

Kind Translator::columnKindAt(int first) const
{
    if (!isName(first)) return Kind::Unknown;
    if (isOp(first + 1, u".") && isName(first + 2)) return columnKind(name(first), name(first + 2));
    if (isOp(first + 1, u"(")) return Kind::Unknown;
    return columnKind(QString(), name(first));
}

// 'yyyy m d' (the program's date text) is a date wherever it meets a date column: the values
// of an INSERT, the SET of an UPDATE, a comparison or a BETWEEN.
void Translator::convertDateTexts()
{
    static const QRegularExpression ymd(QStringLiteral("^\\s*(\\d{1,4}) (\\d{1,2}) (\\d{1,2})\\s*$"));

    // One entry per token, set only for a text that is a whole item of the VALUES list.
    std::vector<Kind> insertKinds(m_toks.size(), Kind::Unknown);
    if (isWord(0, u"INSERT") && isWord(1, u"INTO") && isName(2)) {
        const QString table = name(2);
        QStringList cols;
        int k = 3;
        if (isOp(3, u"(")) {
            const int close = matchingParen(3);
            for (int j = 4; j > 0 && j < close; ++j)
                if (isName(j)) cols.append(name(j));
            // An unclosed column list makes close -1 and k 0, and the test below then skips the
            // VALUES part.
            k = close + 1;
        } else {
            // Without a column list the values follow the table's own column order, which the
            // schema keeps for this purpose.
            cols = m_schema.columns(table);
        }
        if (k > 0 && isWord(k, u"VALUES") && isOp(k + 1, u"(")) {
            const int close = matchingParen(k + 1);
            int item = 0, itemStart = k + 2, depth = 0;
            for (int j = k + 2; j > 0 && j <= close; ++j) {
                if (isOp(j, u"("))
                    ++depth;
                else if (j != close && isOp(j, u")"))
                    --depth;
                // Only commas outside nested parentheses separate items, so in VALUES (1, F(2, 3),
                // '2024 3 5') the date is the third item. The closing parenthesis ends the last
                // item as a comma would.
                if ((depth == 0 && isOp(j, u",")) || j == close) {
                    // A text inside a longer expression is not the column's value and gets no
                    // kind. Values beyond the known columns are ignored as well.
                    if (j - itemStart == 1 && m_toks[itemStart].type == Token::String && item < cols.size())
                        insertKinds[itemStart] = m_schema.kind(table, cols[item]);
                    ++item;
                    itemStart = j + 1;
                }
            }
        }
    }

    // The assignments of an UPDATE: from SET to the WHERE of the same level.
    int setFrom = -1, setTo = -1;
    if (isWord(0, u"UPDATE")) {
        int depth = 0;
        for (int i = 1; i < n(); ++i) {
            if (isOp(i, u"("))
                ++depth;
            else if (isOp(i, u")"))
                --depth;
            else if (depth == 0 && setFrom < 0 && isWord(i, u"SET"))
                setFrom = i;
            else if (depth == 0 && setFrom >= 0 && isWord(i, u"WHERE")) {
                setTo = i;
                break;
            }
        }
        // An UPDATE without WHERE has assignments up to its end. In other statements both limits
        // stay -1 and no token counts as an assignment.
        if (setFrom >= 0 && setTo < 0) setTo = n();
    }

    for (int i = 0; i < n(); ++i) {
        Token& t = m_toks[i];
        // In SET Flag = Yes the sign assigns, so it must stay "= 1". Turned into a test it would
        // become "<> 0", which is no assignment.
        const bool assignment = i > setFrom && i < setTo;
        // "= Yes" on a Yes/No column: any value but 0 is true (Jet itself stores -1).
        if (t.truth && !assignment && (isOp(i - 1, u"=") || isOp(i - 1, u"<>")) &&
            columnKindBefore(i - 2) == Kind::Bool) {
            // Flag = Yes becomes Flag <> 0, and Flag <> Yes becomes Flag = 0. Comparing with 1
            // would miss rows holding -1.
            m_toks[i - 1].out = isOp(i - 1, u"=") ? QStringLiteral("<>") : QStringLiteral("=");
            m_toks[i - 1].replaced = true;
            t.out = QStringLiteral("0");
            continue;
        }
        if (t.type != Token::String || t.replaced) continue;
        Kind k = insertKinds[i];
        if (k == Kind::Unknown && isComparison(i - 1)) k = columnKindBefore(i - 2);
        // Covers the reversed form, with the text on the left and the column on the right of the
        // sign.
        if (k == Kind::Unknown && isComparison(i + 1)) k = columnKindAt(i + 2);
        if (k == Kind::Unknown && isWord(i - 1, u"BETWEEN")) k = columnKindBefore(i - 2);
        // The upper bound of Col BETWEEN 'a' AND 'b' finds its column four tokens back. The checks
        // on the tokens between keep a plain logical AND from being taken for the one that belongs
        // to BETWEEN.
        if (k == Kind::Unknown && isWord(i - 1, u"AND") && i >= 3 && m_toks[i - 2].type == Token::String &&
            isWord(i - 3, u"BETWEEN"))
            k = columnKindBefore(i - 4);
        if (k != Kind::Date) continue;
        const auto m = ymd.match(stringValue(t));
        if (!m.hasMatch()) continue;
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!date.isValid() || date.year() < 100)
            throw daoError(DAOERR_TYPE_MISMATCH); // '0 0 0' and other dates no calendar has
        t.out = u'\'' + date.toString(Qt::ISODate) + u'\'';
        t.replaced = true;
    }
}

// Jet compares texts ignoring the case of every letter. The schema's NOCASE folds A to Z only,
// so that the file stays readable by standard SQLite tools; the program's own folding
// (JETNOCASE, registered on every connection) is added where NOCASE would differ: a compared
// text holding letters beyond ASCII, and the order of a text column.
void Translator::foldTexts()
{
    static const QString kCollate = QStringLiteral(" COLLATE JETNOCASE");
    for (int i = 0; i < n(); ++i) {
        Token& t = m_toks[i];
        if (t.type != Token::String || t.replaced) continue;
        const bool compared = isComparison(i - 1) || isComparison(i + 1) || isWord(i - 1, u"BETWEEN") ||
                              (isWord(i - 1, u"AND") && i >= 3 && isWord(i - 3, u"BETWEEN"));
        if (!compared) continue;
        const QString v = stringValue(t);
        // 'José' gets the collation as a suffix, while a plain ASCII text such as 'ROSSI' is left
        // to the column's own NOCASE.
        if (std::any_of(v.cbegin(), v.cend(), [](QChar c) { return c.unicode() > 0x7f; })) t.suffix += kCollate;
    }

    // This pass needs levels before processSelects fills m_depth, so it works them out for itself
    // by the same rule.
    std::vector<int> depth(m_toks.size(), 0);
    int d = 0;
    for (int i = 0; i < n(); ++i) {
        if (isOp(i, u")")) --d;
        depth[size_t(i)] = d;
        if (isOp(i, u"(")) ++d;
    }
    for (int i = 0; i + 1 < n(); ++i) {
        if (!isWord(i, u"ORDER") || !isWord(i + 1, u"BY")) continue;
        const int level = depth[size_t(i)];
        int termStart = i + 2;
        for (int j = termStart; j <= n(); ++j) {
            // The list ends with the statement or with the parenthesis that closes its subquery. A
            // comma at a deeper level belongs to a function call and does not end a term.
            const bool levelEnds = j == n() || depth[size_t(j)] < level;
            const bool termEnds = levelEnds || (depth[size_t(j)] == level && isOp(j, u","));
            if (!termEnds) continue;
            int last = j - 1;
            // The collation must come before the direction, as in Name COLLATE JETNOCASE DESC, so
            // it is attached to the column's last token and not to the end of the term.
            if (isWord(last, u"ASC") || isWord(last, u"DESC")) --last;
            // Only a plain column reference: an expression keeps the collation SQLite gives it.
            const bool column =
                (last == termStart && isName(termStart)) ||
                (last == termStart + 2 && isName(termStart) && isOp(termStart + 1, u".") && isName(last));
            if (column && columnKindAt(termStart) == Kind::Text) m_toks[size_t(last)].suffix += kCollate;
            if (levelEnds) break;
            termStart = j + 1;
        }
    }
}

// Per SELECT level: TOP n becomes LIMIT n at the level's end, and an alias of the select list
// used by a later item of the same list is replaced by its expression (SQLite would read the
// table's column of that name, or find none).
void Translator::processSelects()
{
    m_depth.assign(m_toks.size(), 0);
    int depth = 0;
    for (int i = 0; i < n(); ++i) {
        if (isOp(i, u")")) --depth;
        m_depth[i] = depth;
        if (isOp(i, u"(")) ++depth;
    }
    // A statement with unequal numbers of opening and closing parentheses stops here, before any
    // SELECT level is measured.
    if (depth != 0) syntaxError(m_src);

    for (int s = 0; s < n(); ++s) {
        if (!isWord(s, u"SELECT")) continue;
        const int d = m_depth[s];
        int end = n();
        int from = -1;
        // A level ends at the first token of lower depth, which is its closing parenthesis, or at
        // the end of the statement. Only a FROM at the SELECT's own depth counts, so one inside a
        // subquery of the select list is passed over.
        for (int j = s + 1; j < n(); ++j) {
            if (m_depth[j] < d) {
                end = j;
                break;
            }
            if (from < 0 && m_depth[j] == d && isWord(j, u"FROM")) from = j;
        }
        // Without a FROM the select list runs to the end of the level.
        if (from < 0) from = end;

        int listStart = s + 1;
        QString limit;
        // Loops because these words can be combined, as in SELECT DISTINCT TOP 5. Afterwards
        // listStart is the first token of the first item.
        for (;;) {
            if (isWord(listStart, u"DISTINCT") || isWord(listStart, u"DISTINCTROW") ||
                isWord(listStart, u"ALL")) {
                ++listStart;
            } else if (isWord(listStart, u"TOP") && listStart + 1 < from &&
                       m_toks[listStart + 1].type == Token::Number) {
                if (isWord(listStart + 2, u"PERCENT")) syntaxError(QStringLiteral("PERCENT"));
                limit = text(m_toks[listStart + 1]).toString();
                // Both tokens are emptied rather than erased, so that token indexes and m_depth
                // stay valid. Their blanks go too.
                for (int k : {listStart, listStart + 1}) {
                    m_toks[k].out.clear();
                    m_toks[k].replaced = true;
                    m_toks[k].space = false;
                }
                listStart += 2;
            } else {
                break;
            }
        }
        // The last token of the level takes the LIMIT, which puts it after any ORDER BY and, in a
        // subquery, before the closing parenthesis.
        if (!limit.isEmpty()) m_toks[end - 1].suffix += QStringLiteral(" LIMIT ") + limit;

        QHash<QString, QString> aliases;
        int itemStart = listStart;
        // The position of FROM is included as the end of the last item. Testing j < from first
        // also keeps the index in range when from equals the number of tokens.
        for (int j = listStart; j <= from; ++j) {
            if (j < from && !(m_depth[j] == d && isOp(j, u","))) continue;
            const int itemEnd = j;
            const bool hasAlias =
                itemEnd - itemStart >= 3 && isWord(itemEnd - 2, u"AS") && isName(itemEnd - 1);
            const int exprEnd = hasAlias ? itemEnd - 2 : itemEnd;
            if (!aliases.isEmpty()) {
                for (int k = itemStart; k < exprEnd; ++k) {
                    // Qualified names and function names cannot mean an alias, so they are left
                    // alone.
                    if (!isName(k) || isOp(k - 1, u".") || isOp(k + 1, u".") || isOp(k + 1, u"(")) continue;
                    const auto it = aliases.constFind(name(k));
                    if (it != aliases.constEnd()) {
                        m_toks[k].out = *it;
                        m_toks[k].replaced = true;
                    }
                }
            }
            // The alias is added only after its own item is done, so an item cannot refer to
            // itself. Rendering picks up earlier replacements, which makes chains work: in Price*2
            // AS P, P+1 AS Q, Q*3 the second item becomes (Price*2)+1 and the third
            // ((Price*2)+1)*3. The parentheses keep the expression whole inside its new
            // surroundings.
            if (hasAlias)
                aliases.insert(name(itemEnd - 1),
                               u'(' + render(itemStart, exprEnd, false, nullptr).trimmed() + u')');
            itemStart = j + 1;
        }
    }
}

// Literals compared with a column become parameters, so that statements that differ only in
// an identity share one prepared statement.
void Translator::markParameters()
{
    for (int i = 1; i < n(); ++i) {
        Token& t = m_toks[i];
        // Yes and No are left in place: they are Number tokens whose source text is a word, and
        // rendering reads a parameter's number from the source text.
        if ((t.type == Token::Number || t.type == Token::String) && isComparison(i - 1) &&
            t.prefix.isEmpty() && !isOp(i + 1, u".") && !(t.replaced && t.type == Token::Number))
            t.param = true;
    }
}

// Writes the tokens from "from" up to but not including "to". With bound set, marked literals
// become ? and their values are appended to params, which must not be null then; going left to
// right keeps values and question marks in the same order.
QString Translator::render(int from, int to, bool bound, std::vector<JetSql::Literal>* params) const
{
    QString out;
    out.reserve(m_src.size() + 32);
    for (int i = from; i < to; ++i) {
        const Token& t = m_toks[i];
        if (t.space) out += u' ';
        out += t.prefix;
        if (bound && t.param) {
            out += u'?';
            JetSql::Literal lit;
            if (t.type == Token::String) {
                lit.type = JetSql::Literal::Text;
                // The bound value carries no quotes or escapes: 'it''s' is passed as it's. A
                // rewritten text is taken from its replacement, so a date is bound in its ISO
                // form.
                QString v = t.replaced ? t.out.mid(1, t.out.size() - 2) : stringValue(t);
                if (t.replaced) v.replace(QStringLiteral("''"), QStringLiteral("'"));
                lit.text = ByteDaTesto(v);
            } else {
                const QStringView v = text(t);
                bool ok = false;
                if (!v.contains(u'.') && !v.contains(u'e') && !v.contains(u'E')) {
                    lit.i = v.toLongLong(&ok);
                    lit.type = JetSql::Literal::Integer;
                }
                // Whole numbers too large for 64 bits land here as well: 9223372036854775808 fails
                // as an integer and is bound as a real.
                if (!ok) {
                    lit.d = v.toDouble();
                    lit.type = JetSql::Literal::Real;
                }
            }
            params->push_back(std::move(lit));
        } else if (t.replaced) {
            out += t.out;
        } else {
            out += text(t);
        }
        out += t.suffix;
    }
    return out;
}

JetSql::Translation Translator::run()
{
    JetSql::Translation result;

    // The statement's first word decides what it is; only Jet's own statements are translated.
    int p = 0;
    // Opening parentheses are skipped, so a statement such as (SELECT ...) is still recognized by
    // its first word.
    while (p < m_src.size() && (m_src.at(p).isSpace() || m_src.at(p) == u'('))
        ++p;
    int q = p;
    while (q < m_src.size() && m_src.at(q).isLetter())
        ++q;
    const QString first = m_src.mid(p, q - p).toUpper();
    if (first == u"SELECT") {
        result.kind = JetSql::Translation::Select;
    } else if (first == u"INSERT" || first == u"UPDATE" || first == u"DELETE") {
        result.kind = JetSql::Translation::Action;
    } else if (first == u"CREATE" || first == u"DROP" || first == u"ALTER" || first == u"PRAGMA" ||
               first == u"BEGIN" || first == u"COMMIT" || first == u"ROLLBACK" || first == u"VACUUM" ||
               first == u"ANALYZE" || first == u"REINDEX") {
        result.kind = JetSql::Translation::Passthrough;
        // Both forms get the untouched source and the parameter list stays empty, so callers can
        // use either one.
        result.sql = result.boundSql = m_src;
        return result;
    } else {
        throw daoError(DAOERR_NOT_STATEMENT);
    }

    tokenize();
    for (int i = 0; i < n(); ++i) {
        if (isOp(i, u";")) {
            // A semicolon is accepted only as the last token. One inside a quoted text is part of
            // a String token and is not seen here.
            if (i + 1 < n()) throw daoError(DAOERR_TEXT_AFTER_END);
            m_toks.pop_back();
        }
    }
    if (m_toks.empty()) syntaxError(m_src);

    // The order is fixed. rewriteTokens collects the tables that every column lookup needs.
    // convertDateTexts marks its dates as replaced, so foldTexts passes them over. foldTexts runs
    // before processSelects so that a shared last token reads COLLATE JETNOCASE LIMIT 5 and not
    // the reverse, and so that alias expressions are copied with all earlier rewriting in them.
    rewriteTokens();
    convertDateTexts();
    foldTexts();
    processSelects();
    markParameters();

    result.sql = render(0, n(), false, nullptr).trimmed();
    result.boundSql = render(0, n(), true, &result.params).trimmed();
    return result;
}

} // namespace

// Only the name before a parenthesis counts, so VARCHAR(50) and varchar (50) are both Text. The
// name must match as a whole; any other gives Unknown, which leaves the column's literals without
// special treatment.
JetSql::ColumnKind JetSql::kindFromDeclaredType(QStringView declared)
{
    const QString t = declared.trimmed().toString().toUpper();
    const QStringView base = QStringView(t).left(t.indexOf(u'(') < 0 ? t.size() : t.indexOf(u'(')).trimmed();
    if (base == u"INTEGER" || base == u"LONG" || base == u"INT" || base == u"SMALLINT" || base == u"SHORT" ||
        base == u"BYTE" || base == u"COUNTER" || base == u"AUTOINCREMENT" || base == u"BIGINT")
        return ColumnKind::Integer;
    if (base == u"DOUBLE" || base == u"REAL" || base == u"FLOAT" || base == u"SINGLE" || base == u"NUMERIC" ||
        base == u"DECIMAL" || base == u"CURRENCY" || base == u"MONEY")
        return ColumnKind::Real;
    if (base == u"DATETIME" || base == u"DATE" || base == u"TIMESTAMP") return ColumnKind::Date;
    if (base == u"BOOLEAN" || base == u"YESNO" || base == u"BIT" || base == u"LOGICAL")
        return ColumnKind::Bool;
    if (base == u"TEXT" || base == u"VARCHAR" || base == u"MEMO" || base == u"CHAR" || base == u"LONGTEXT" ||
        base == u"NVARCHAR" || base == u"STRING")
        return ColumnKind::Text;
    return ColumnKind::Unknown;
}

JetSql::ColumnKind JetSql::kindFromDeclaredType(const char* declared)
{
    if (!declared) return ColumnKind::Unknown;
    return kindFromDeclaredType(QString::fromUtf8(declared));
}

// Names are stored in upper case, which the lookups below expect of their arguments. Adding a
// column again changes its kind but keeps its first place in the order, because an INSERT without
// a column list matches values by that order.
void JetSql::Schema::addColumn(const QString& table, const QString& column, ColumnKind kind)
{
    Table& t = m_tables[table.toUpper()];
    const QString c = column.toUpper();
    if (!t.kinds.contains(c)) t.order.append(c);
    t.kinds.insert(c, kind);
}

JetSql::ColumnKind JetSql::Schema::kind(const QString& upperTable, const QString& upperColumn) const
{
    const auto t = m_tables.constFind(upperTable);
    if (t == m_tables.constEnd()) return ColumnKind::Unknown;
    return t->kinds.value(upperColumn, ColumnKind::Unknown);
}

// An unknown table gives an empty list, so none of the values of such an INSERT is taken for a
// date.
QStringList JetSql::Schema::columns(const QString& upperTable) const
{
    return m_tables.value(upperTable).order;
}

// The translator lives only for this call, within which the references it holds to both arguments
// stay valid.
JetSql::Translation JetSql::translate(const QString& jet, const Schema& schema)
{
    return Translator(jet, schema).run();
}
