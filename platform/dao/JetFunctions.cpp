// The collation and functions every connection needs for Jet's rules: text compared without
// case (accented capitals included), Like with Jet's wildcards, case, accents and apostrophes
// aside, YEAR/MONTH/DAY on date texts.
#include "platform/dao/DaoPrivate.h"
#include "platform/dao/TestoPiegato.h"

#include <sqlite3.h>

#include <QChar>

#include <cstdio>

#include <vector>

namespace {

// Next code point of a UTF-8 buffer, case-folded; advances p.
inline char32_t nextFolded(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p++;
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? char32_t(c + 32) : char32_t(c);
    char32_t cp;
    int extra;
    if ((c & 0xE0) == 0xC0) {
        cp = c & 0x1F;
        extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
        cp = c & 0x0F;
        extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
        cp = c & 0x07;
        extra = 3;
    } else {
        return 0xFFFD;
    }
    while (extra-- > 0 && p < end && (*p & 0xC0) == 0x80)
        cp = (cp << 6) | (*p++ & 0x3F);
    return QChar::toCaseFolded(cp);
}

// The letter without its accent, for ordering: accented letters sort with their base letter.
inline char32_t baseLetter(char32_t folded)
{
    if (folded < 0xC0) return folded;
    const QString d = QChar::decomposition(folded);
    if (d.isEmpty() || QChar::decompositionTag(folded) != QChar::Canonical) return folded;
    return QChar::toCaseFolded(d.at(0).isHighSurrogate() && d.size() > 1
                                   ? QChar::surrogateToUcs4(d.at(0), d.at(1))
                                   : char32_t(d.at(0).unicode()));
}

// JETNOCASE: equal when the case-folded texts are equal; ordered by base letters first, so
// that "Èlite" sorts among the E's, then by the folded letters themselves.
int jetNoCase(void*, int la, const void* a, int lb, const void* b)
{
    auto pa = static_cast<const unsigned char*>(a);
    auto pb = static_cast<const unsigned char*>(b);
    const unsigned char* ea = pa + la;
    const unsigned char* eb = pb + lb;
    int tie = 0;
    while (pa < ea && pb < eb) {
        const char32_t ca = nextFolded(pa, ea);
        const char32_t cb = nextFolded(pb, eb);
        if (ca == cb) continue;
        const char32_t ba = baseLetter(ca), bb = baseLetter(cb);
        if (ba != bb) return ba < bb ? -1 : 1;
        if (tie == 0) tie = ca < cb ? -1 : 1;
    }
    if (pa < ea) return 1;
    if (pb < eb) return -1;
    return tie;
}

// A case-folded code point as Like compares it: its accent dropped, an apostrophe nothing (0).
inline char32_t perRicerca(char32_t folded)
{
    switch (folded) {
    case U'\'':
    case U'`':
    case 0x00B4: // acute accent typed alone
    case 0x2018:
    case 0x2019:
        return 0;
    default:
        break;
    }
    if (folded < 0xC0) return folded;
    // The accented Latin letters a name holds, looked up rather than decomposed at each row.
    constexpr char32_t kTabella = 0x250;
    static const auto tabella = [] {
        std::vector<char32_t> t(kTabella);
        for (char32_t c = 0; c < kTabella; ++c)
            t[c] = baseLetter(QChar::toCaseFolded(c));
        return t;
    }();
    return folded < kTabella ? tabella[folded] : baseLetter(folded);
}

std::vector<char32_t> folded(const unsigned char* s, int len)
{
    std::vector<char32_t> out;
    out.reserve(size_t(len));
    const unsigned char* end = s + len;
    while (s < end)
        if (const char32_t c = perRicerca(nextFolded(s, end))) out.push_back(c);
    return out;
}

// The same form of a QString's code points.
// `apostrofo` hears of each apostrophe the form leaves out.
template <class F, class G> void piegaTesto(const QString& testo, F&& aggiungi, G&& apostrofo)
{
    const qsizetype n = testo.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t cp = testo.at(i).unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < n && testo.at(i + 1).isLowSurrogate())
            cp = QChar::surrogateToUcs4(char16_t(cp), testo.at(++i).unicode());
        const char32_t f = cp < 0x80 ? ((cp >= U'A' && cp <= U'Z') ? cp + 32 : cp) : QChar::toCaseFolded(cp);
        if (const char32_t c = perRicerca(f))
            aggiungi(c);
        else
            apostrofo();
    }
}

template <class F> void piegaTesto(const QString& testo, F&& aggiungi)
{
    piegaTesto(testo, aggiungi, [] {});
}

// A Jet pattern, compiled once per statement: * any run, ? one character, # one digit,
// [abc] [a-z] [!abc] one character of (or not of) the set; everything else literal.
struct JetPattern
{
    struct Item
    {
        enum Kind : unsigned char
        {
            Char,
            Any,
            Digit,
            Star,
            Set
        } kind = Char;
        char32_t c = 0;
        bool negate = false;
        std::vector<std::pair<char32_t, char32_t>> ranges;
    };
    std::vector<Item> items;
    bool valid = true;

    explicit JetPattern(const std::vector<char32_t>& p)
    {
        for (size_t i = 0; i < p.size(); ++i) {
            Item it;
            switch (p[i]) {
            case U'*':
                it.kind = Item::Star;
                break;
            case U'?':
                it.kind = Item::Any;
                break;
            case U'#':
                it.kind = Item::Digit;
                break;
            case U'[': {
                size_t j = i + 1;
                it.kind = Item::Set;
                if (j < p.size() && p[j] == U'!') {
                    it.negate = true;
                    ++j;
                }
                bool closed = false;
                for (; j < p.size(); ++j) {
                    if (p[j] == U']' && (j > i + 1 + (it.negate ? 1 : 0))) {
                        closed = true;
                        break;
                    }
                    if (j + 2 < p.size() && p[j + 1] == U'-' && p[j + 2] != U']') {
                        it.ranges.emplace_back(p[j], p[j + 2]);
                        j += 2;
                    } else {
                        it.ranges.emplace_back(p[j], p[j]);
                    }
                }
                if (!closed) {
                    valid = false;
                    return;
                }
                i = j;
                break;
            }
            default:
                it.c = p[i];
            }
            items.push_back(std::move(it));
        }
    }

    bool matchOne(const Item& it, char32_t c) const
    {
        switch (it.kind) {
        case Item::Char:
            return it.c == c;
        case Item::Any:
            return true;
        case Item::Digit:
            return c >= U'0' && c <= U'9';
        case Item::Set: {
            bool in = false;
            for (const auto& r : it.ranges)
                if (c >= r.first && c <= r.second) in = true;
            return in != it.negate;
        }
        case Item::Star:
            break;
        }
        return false;
    }

    bool match(const std::vector<char32_t>& s) const
    {
        size_t pi = 0, si = 0, starP = size_t(-1), starS = 0;
        while (si < s.size()) {
            if (pi < items.size() && items[pi].kind == Item::Star) {
                starP = pi++;
                starS = si;
            } else if (pi < items.size() && matchOne(items[pi], s[si])) {
                ++pi;
                ++si;
            } else if (starP != size_t(-1)) {
                pi = starP + 1;
                si = ++starS;
            } else {
                return false;
            }
        }
        while (pi < items.size() && items[pi].kind == Item::Star)
            ++pi;
        return pi == items.size();
    }
};

void deletePattern(void* p)
{
    delete static_cast<JetPattern*>(p);
}

// like(pattern, value): the function SQLite calls for "value LIKE pattern".
void jetLike(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto* pattern = static_cast<JetPattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        const auto* p = sqlite3_value_text(argv[0]);
        pattern = new JetPattern(folded(p, sqlite3_value_bytes(argv[0])));
        sqlite3_set_auxdata(ctx, 0, pattern, deletePattern);
        pattern = static_cast<JetPattern*>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) { // SQLite may drop it at once: match with a local copy
            const JetPattern local(folded(p, sqlite3_value_bytes(argv[0])));
            if (!local.valid) {
                sqlite3_result_error(ctx, "Pattern non valido", -1);
                return;
            }
            const auto* v = sqlite3_value_text(argv[1]);
            sqlite3_result_int(ctx, local.match(folded(v, sqlite3_value_bytes(argv[1]))) ? 1 : 0);
            return;
        }
    }
    if (!pattern->valid) {
        sqlite3_result_error(ctx, "Pattern non valido", -1);
        return;
    }
    const auto* v = sqlite3_value_text(argv[1]);
    sqlite3_result_int(ctx, pattern->match(folded(v, sqlite3_value_bytes(argv[1]))) ? 1 : 0);
}

// YEAR/MONTH/DAY of a stored date text ('YYYY-MM-DD[ HH:MM:SS]'); NULL gives NULL.
void datePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* s = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int len = sqlite3_value_bytes(argv[0]);
    int y = 0, m = 0, d = 0;
    if (len < 10 || std::sscanf(s, "%4d-%2d-%2d", &y, &m, &d) != 3) {
        sqlite3_result_error(ctx, "Tipo di dati non corrispondente nell'espressione criterio.", -1);
        return;
    }
    const int part = int(reinterpret_cast<quintptr>(sqlite3_user_data(ctx)));
    sqlite3_result_int(ctx, part == 0 ? y : part == 1 ? m : d);
}

// One folded character onto `s`, in two halves where it needs them.
void Aggiungi(QString& s, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        s += QChar(QChar::highSurrogate(c));
        s += QChar(QChar::lowSurrogate(c));
    } else {
        s += QChar(char16_t(c));
    }
}

} // namespace

QString TestoPiegato(const QString& testo)
{
    QString s;
    s.reserve(testo.size());
    piegaTesto(testo, [&](char32_t c) { Aggiungi(s, c); });
    return s;
}

QString NomePiegato(const QString& testo)
{
    QString s;
    s.reserve(testo.size());
    // The break met since the last letter: a blank wins over a dot or an apostrophe beside it.
    QChar giunto;
    const auto separa = [&](QChar c) {
        if (giunto != QLatin1Char(' ')) giunto = c;
    };
    const auto lettera = [&](char32_t c) {
        if (!giunto.isNull() && !s.isEmpty()) s += giunto;
        giunto = QChar();
        Aggiungi(s, c);
    };
    piegaTesto(
        testo,
        [&](char32_t c) {
            if (c < 0x80) {
                if (c == U'.')
                    separa(QLatin1Char('.'));
                else if (c == U' ' || (c >= U'\t' && c <= U'\r'))
                    separa(QLatin1Char(' '));
                else
                    lettera(c);
                return;
            }
            // A blank of another kind, or an accent typed apart from its letter.
            if (QChar::isSpace(c))
                separa(QLatin1Char(' '));
            else if (QChar::category(c) != QChar::Mark_NonSpacing)
                lettera(c);
        },
        [&] { separa(QLatin1Char('.')); });
    if (!giunto.isNull() && !s.isEmpty()) s += giunto;
    return s;
}

bool ContienePiegato(const QString& testo, const QString& cercato)
{
    if (cercato.isEmpty()) return true;
    // An archive asks with one filter for every row: that filter is folded once.
    thread_local QString s_cercato;
    thread_local QString s_piegato;
    if (cercato != s_cercato) {
        s_piegato = TestoPiegato(cercato);
        s_cercato = cercato;
    }
    return TestoPiegato(testo).contains(s_piegato);
}

void registerJetFunctions(sqlite3* db)
{
    sqlite3_create_collation_v2(db, "JETNOCASE", SQLITE_UTF8, nullptr, jetNoCase, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, jetLike, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "YEAR", 1, flags, reinterpret_cast<void*>(0), datePart, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "MONTH", 1, flags, reinterpret_cast<void*>(1), datePart, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "DAY", 1, flags, reinterpret_cast<void*>(2), datePart, nullptr, nullptr,
                               nullptr);
}
