// Jet SQL to SQLite: a token walk that rewrites the forms the suite sends.
#include "ado/jetsql.h"

#include "base/codepage.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <vector>

namespace platform::jet {

namespace {

// String covers both quoted text and #dates#, since either is already a finished SQLite literal
// once tokenized.
enum class Kind { Space, Word, Bracket, String, Number, Param, LParen, RParen, Comma, Semicolon, Punct };

// The text is what Translate finally emits, while kind keeps describing the token as it was read.
// Later passes drop a token by clearing its text rather than erasing it, so indexes held elsewhere
// stay valid and a blanked parenthesis still counts towards the depth.
struct Token {
    Kind kind;
    std::wstring text;
};

std::string Utf8(std::wstring_view s) {
    return WideToUtf8(s);
}

// Throws with the whole statement appended to the message. Being noreturn, it lets callers carry
// on below the call as if the checked condition holds.
[[noreturn]] void Fail(const std::string& what, std::wstring_view sql) {
    throw JetSqlError(what + " (语句: " + Utf8(sql) + ")");
}

// Works on its own copy and maps character by character, so the length never changes and the
// caller's spelling survives for output.
std::wstring Upper(std::wstring s) {
    for (auto& c : s)
        c = static_cast<wchar_t>(std::towupper(c));
    return s;
}

// Everything from 0x80 up counts as part of a word, so table and field names in Chinese can be
// written without brackets.
bool IsWordChar(wchar_t c) {
    return std::iswalnum(c) || c == L'_' || c == L'$' || c >= 0x80;
}

// Builds a single-quoted literal and doubles each inner quote, so q's comes out as 'q''s' and the
// value cannot end the literal early.
std::wstring SqlQuote(std::wstring_view s) {
    std::wstring r = L"'";
    for (wchar_t c : s) {
        if (c == L'\'') r += L'\'';
        r += c;
    }
    return r + L"'";
}

// "#1/2/2020 10:30:00 PM#" → "'2020-01-02 22:30:00'".
std::wstring DateLiteral(std::wstring_view body, std::wstring_view sql) {
    // Time parts that the text does not give stay 0, so a bare date means midnight.
    int a = 0, b = 0, c = 0, h = 0, mi = 0, se = 0;
    wchar_t s1 = 0, s2 = 0;
    std::wstring text(body);
    int consumed = 0;
    // %n is not counted in the result, so 5 means all three numbers and both separators were read.
    // The separators must match: 1/2/2009 and 1-2-2009 pass, 1/2-2009 is refused.
    if (std::swscanf(text.c_str(), L" %d%lc%d%lc%d%n", &a, &s1, &b, &s2, &c, &consumed) < 5 || s1 != s2 ||
        (s1 != L'/' && s1 != L'-'))
        Fail("无法识别的日期 #" + Utf8(body) + "#", sql);
    int y, m, d;
    // A first number above 31 can be neither month nor day, so 2009-1-2 is read year first.
    // Anything else is month first: 1/2/2009 is 2 January.
    if (a > 31) {
        y = a;
        m = b;
        d = c;
    } else {
        m = a;
        d = b;
        // Two-digit years pivot at 30: 29 becomes 2029 and 30 becomes 1930. Years of 100 and above
        // are taken as written.
        y = c < 100 ? (c < 30 ? 2000 + c : 1900 + c) : c;
    }
    // The count stored by %n is where the date ended, so what is left is the time and its AM or PM
    // mark.
    std::wstring rest = text.substr(static_cast<std::size_t>(consumed));
    if (!rest.empty()) {
        int n = std::swscanf(rest.c_str(), L" %d:%d:%d", &h, &mi, &se);
        // Two numbers are enough, so 10:30 is accepted with zero seconds.
        if (n >= 2) {
            std::wstring up = Upper(rest);
            // The 12-hour clock needs both corrections: 10 PM becomes 22 and 12 AM becomes 0,
            // while 12 PM stays 12.
            if (up.find(L"PM") != std::wstring::npos && h < 12) h += 12;
            if (up.find(L"AM") != std::wstring::npos && h == 12) h = 0;
        } else {
            h = mi = se = 0;
        }
    }
    if (m < 1 || m > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59)
        Fail("无法识别的日期 #" + Utf8(body) + "#", sql);
    wchar_t buf[64];
    // Zero padding gives each part a fixed width, so dates with four-digit years compare correctly
    // as text in SQLite.
    std::swprintf(buf, 64, L"'%04d-%02d-%02d %02d:%02d:%02d'", y, m, d, h, mi, se);
    return buf;
}

// Walks the text once, and each branch must move i forward or throw, or the loop would not end.
// Quoted text, bracketed names and dates become single tokens, so a semicolon, keyword or & inside
// them is never seen as syntax by the later passes.
std::vector<Token> Tokenize(std::wstring_view sql) {
    std::vector<Token> out;
    std::size_t i = 0, n = sql.size();
    while (i < n) {
        wchar_t c = sql[i];
        std::size_t start = i;
        if (std::iswspace(c)) {
            while (i < n && std::iswspace(sql[i]))
                ++i;
            // A run of blanks, tabs or line breaks shrinks to one blank, so later code can treat
            // one neighbouring Space token as the whole gap.
            out.push_back({Kind::Space, L" "});
        } else if (c == L'\'' || c == L'"') {
            std::wstring value;
            ++i;
            bool closed = false;
            while (i < n) {
                if (sql[i] == c) {
                    // A doubled quote stands for one quote character inside the text. Only the
                    // quote that opened the literal counts, so "it's" is closed by the double
                    // quote and not by the apostrophe.
                    if (i + 1 < n && sql[i + 1] == c) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += sql[i++];
            }
            if (!closed) Fail("字符串没有结束", sql);
            // Double-quoted text is also emitted in single quotes, because SQLite reads double
            // quotes as an identifier first.
            out.push_back({Kind::String, SqlQuote(value)});
        } else if (c == L'[') {
            std::size_t close = sql.find(L']', i);
            if (close == std::wstring_view::npos) Fail("方括号没有结束", sql);
            // The brackets stay in the text because SQLite accepts [name] as a quoted identifier.
            // NameOf relies on both being there.
            out.push_back({Kind::Bracket, std::wstring(sql.substr(i, close - i + 1))});
            i = close + 1;
        } else if (c == L'#') {
            std::size_t close = sql.find(L'#', i + 1);
            if (close == std::wstring_view::npos) Fail("日期没有结束", sql);
            out.push_back({Kind::String, DateLiteral(sql.substr(i + 1, close - i - 1), sql)});
            i = close + 1;
        } else if (std::iswdigit(c) || (c == L'.' && i + 1 < n && std::iswdigit(sql[i + 1]))) {
            // A sign belongs to the number only straight after an e, so 1e-5 is one token while
            // 5-3 is three. Looking back at sql[i - 1] stays in range because the first character
            // is a digit or a point.
            while (i < n &&
                   (std::iswalnum(sql[i]) || sql[i] == L'.' ||
                    ((sql[i] == L'+' || sql[i] == L'-') && (sql[i - 1] == L'e' || sql[i - 1] == L'E'))))
                ++i;
            out.push_back({Kind::Number, std::wstring(sql.substr(start, i - start))});
        } else if (IsWordChar(c)) {
            while (i < n && IsWordChar(sql[i]))
                ++i;
            out.push_back({Kind::Word, std::wstring(sql.substr(start, i - start))});
        } else if (c == L'?') {
            ++i;
            out.push_back({Kind::Param, L"?"});
        } else if (c == L'(') {
            ++i;
            out.push_back({Kind::LParen, L"("});
        } else if (c == L')') {
            ++i;
            out.push_back({Kind::RParen, L")"});
        } else if (c == L',') {
            ++i;
            out.push_back({Kind::Comma, L","});
        } else if (c == L';') {
            ++i;
            out.push_back({Kind::Semicolon, L";"});
        } else if (c == L'&') {
            ++i;
            // Two-character operators are kept whole so that IsOperandBoundary can compare them as
            // one text, such as <= or <>.
            out.push_back({Kind::Punct, L"&"});
        } else if ((c == L'<' || c == L'>' || c == L'!' || c == L'|') && i + 1 < n &&
                   (sql[i + 1] == L'=' || sql[i + 1] == L'>' || sql[i + 1] == L'|')) {
            i += 2;
            out.push_back({Kind::Punct, std::wstring(sql.substr(start, 2))});
        } else if (c == L'-' && i + 1 < n && sql[i + 1] == L'-') {
            // This is reached only outside literals and brackets, so '--' within quoted text is
            // fine. Arithmetic such as 5--3 is refused as well, since SQLite would take the rest
            // as a comment.
            Fail("语句中不允许注释", sql);
        } else if (c == L'/' && i + 1 < n && sql[i + 1] == L'*') {
            Fail("语句中不允许注释", sql);
        } else {
            ++i;
            out.push_back({Kind::Punct, std::wstring(1, c)});
        }
    }
    return out;
}

// Compares without regard to case; the second argument must already be upper case. A bracketed
// name never matches, so a field called [WHERE] is not mistaken for the keyword.
bool IsWord(const Token& t, const wchar_t* upper) {
    return t.kind == Kind::Word && Upper(t.text) == upper;
}

// Gives the bare name, so [Road Table] becomes Road Table. Cutting two characters is in range
// because Tokenize makes a Bracket only when it has found the closing one.
std::string NameOf(const Token& t) {
    if (t.kind == Kind::Bracket) return Utf8(std::wstring_view(t.text).substr(1, t.text.size() - 2));
    return Utf8(t.text);
}

// Index of the next non-space token from i (or size).
std::size_t Next(const std::vector<Token>& t, std::size_t i) {
    while (i < t.size() && t[i].kind == Kind::Space)
        ++i;
    return i;
}

// Pairs a Jet type name with the name written into the SQLite schema. The text flag makes
// MapColumn add COLLATE NOCASE.
struct TypeMap {
    const wchar_t* jet;
    const wchar_t* declared; // "" keeps the size arguments on TEXT
    bool text;
};

// Each declared name here also has an entry in AdoTypeOfDeclared. A new one needs adding there
// too, or its columns would be reported as type 0.
const TypeMap kTypes[] = {
    {L"TEXT", L"TEXT", true},
    {L"VARCHAR", L"TEXT", true},
    {L"CHAR", L"TEXT", true},
    {L"CHARACTER", L"TEXT", true},
    {L"NVARCHAR", L"TEXT", true},
    {L"NCHAR", L"TEXT", true},
    {L"STRING", L"TEXT", true},
    {L"ALPHANUMERIC", L"TEXT", true},
    {L"MEMO", L"LONGTEXT", true},
    {L"LONGTEXT", L"LONGTEXT", true},
    {L"LONGCHAR", L"LONGTEXT", true},
    {L"NOTE", L"LONGTEXT", true},
    {L"NTEXT", L"LONGTEXT", true},
    {L"LONG", L"INTEGER", false},
    {L"INTEGER", L"INTEGER", false},
    {L"INT", L"INTEGER", false},
    {L"INTEGER4", L"INTEGER", false},
    {L"SHORT", L"SMALLINT", false},
    {L"SMALLINT", L"SMALLINT", false},
    {L"INTEGER2", L"SMALLINT", false},
    {L"BYTE", L"TINYINT", false},
    {L"TINYINT", L"TINYINT", false},
    {L"INTEGER1", L"TINYINT", false},
    {L"DOUBLE", L"DOUBLE", false},
    {L"FLOAT", L"DOUBLE", false},
    {L"FLOAT8", L"DOUBLE", false},
    {L"NUMBER", L"DOUBLE", false},
    {L"IEEEDOUBLE", L"DOUBLE", false},
    {L"SINGLE", L"REAL4", false},
    {L"REAL", L"REAL4", false},
    {L"FLOAT4", L"REAL4", false},
    {L"IEEESINGLE", L"REAL4", false},
    {L"YESNO", L"YESNO", false},
    {L"BIT", L"YESNO", false},
    {L"LOGICAL", L"YESNO", false},
    {L"LOGICAL1", L"YESNO", false},
    {L"BOOLEAN", L"YESNO", false},
    {L"DATETIME", L"DATETIME", false},
    {L"DATE", L"DATETIME", false},
    {L"TIME", L"DATETIME", false},
    {L"TIMESTAMP", L"DATETIME", false},
    {L"CURRENCY", L"CURRENCY", false},
    {L"MONEY", L"CURRENCY", false},
    {L"DECIMAL", L"DECIMAL", false},
    {L"NUMERIC", L"DECIMAL", false},
    {L"DEC", L"DECIMAL", false},
    {L"GUID", L"GUID", false},
    {L"UNIQUEIDENTIFIER", L"GUID", false},
    {L"BINARY", L"BINARY", false},
    {L"VARBINARY", L"BINARY", false},
    {L"LONGBINARY", L"LONGBLOB", false},
    {L"OLEOBJECT", L"LONGBLOB", false},
    {L"IMAGE", L"LONGBLOB", false},
    {L"GENERAL", L"LONGBLOB", false},
};

// Returns null for an unknown type. The counter types are not in the table, so MapColumn must
// recognise them before asking.
const TypeMap* FindType(const std::wstring& word) {
    std::wstring up = Upper(word);
    for (const auto& t : kTypes)
        if (up == t.jet) return &t;
    return nullptr;
}

// Rewrites one column definition [first, last) in place.
void MapColumn(std::vector<Token>& t, std::size_t first, std::size_t last, std::wstring_view sql) {
    first = Next(t, first);
    // Nothing but blanks between two commas, or an empty list, is left as it is.
    if (first >= last) return;
    if (t[first].kind == Kind::Word) {
        std::wstring up = Upper(t[first].text);
        // Table-level clauses share the list with the columns but carry no type, so they pass
        // through unchanged.
        if (up == L"CONSTRAINT" || up == L"PRIMARY" || up == L"UNIQUE" || up == L"FOREIGN" || up == L"CHECK")
            return;
    }
    std::size_t ti = Next(t, first + 1);
    if (ti >= last || t[ti].kind != Kind::Word) Fail("字段定义缺少类型", sql);
    std::wstring up = Upper(t[ti].text);
    bool counter = up == L"COUNTER" || up == L"AUTOINCREMENT" || up == L"IDENTITY";
    const TypeMap* m = counter ? nullptr : FindType(t[ti].text);
    if (!counter && !m) Fail("不支持的字段类型 " + Utf8(t[ti].text), sql);
    // "DOUBLE PRECISION" is one type.
    std::size_t after = ti + 1;
    if (up == L"DOUBLE") {
        std::size_t k = Next(t, after);
        if (k < last && IsWord(t[k], L"PRECISION")) {
            t[k].text.clear();
            after = k + 1;
        }
    }
    // Size arguments.
    std::wstring args;
    std::size_t k = Next(t, after);
    // Collects the size, such as (50) or (10,2), and blanks it where it stood. It is written again
    // below only for types that keep it.
    if (k < last && t[k].kind == Kind::LParen) {
        std::size_t j = k;
        while (j < last && t[j].kind != Kind::RParen) {
            args += t[j].text;
            t[j].text.clear();
            ++j;
        }
        if (j >= last) Fail("类型参数没有结束", sql);
        args += L")";
        t[j].text.clear();
        after = j + 1;
    }
    std::wstring decl;
    if (counter) {
        // SQLite allows AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY, so
        // the key has to be part of the type here.
        decl = L"INTEGER PRIMARY KEY AUTOINCREMENT";
        // Its own key clause would repeat the primary key.
        for (std::size_t j = after; j < last; ++j) {
            // Handles a named key: in COUNTER CONSTRAINT pk PRIMARY KEY the first two words are
            // blanked here and the last two just below. Other constraints keep their text.
            if (IsWord(t[j], L"CONSTRAINT")) {
                std::size_t nm = Next(t, j + 1);
                std::size_t pk = Next(t, nm + 1);
                if (pk < last && IsWord(t[pk], L"PRIMARY")) {
                    t[j].text.clear();
                    if (nm < last) t[nm].text.clear();
                }
            }
            if (IsWord(t[j], L"PRIMARY")) {
                std::size_t key = Next(t, j + 1);
                t[j].text.clear();
                if (key < last && IsWord(t[key], L"KEY")) t[key].text.clear();
            }
        }
        args.clear();
    } else {
        decl = m->declared;
        if (m->text) {
            // TEXT(50) keeps its size and a bare VARCHAR gets TEXT(255). The memo types map to
            // LONGTEXT and lose any size given.
            if (decl == L"TEXT") decl += args.empty() ? L"(255)" : args;
            decl += L" COLLATE NOCASE";
        } else if (decl == L"DECIMAL" || decl == L"BINARY") {
            // DECIMAL(10,2) keeps its arguments; for the remaining non-text types they are
            // dropped.
            decl += args;
        }
        // A bare TEXT in the OLE DB dialect is a memo.
        if (up == L"TEXT" && args.empty()) decl = L"LONGTEXT COLLATE NOCASE";
    }
    // The whole declaration goes into the single type token, so the token count and the caller's
    // loop index are undisturbed.
    t[ti].text = decl;
}

// Splits a parenthesised list at top-level commas and maps each column.
void MapColumnList(std::vector<Token>& t, std::size_t open, std::wstring_view sql) {
    // Depth is 1 inside the list itself, so the comma in DECIMAL(10,2), at depth 2, does not split
    // a column. This still works after MapColumn has blanked those parentheses, because their kind
    // is unchanged.
    int depth = 0;
    std::size_t start = open + 1;
    for (std::size_t i = open; i < t.size(); ++i) {
        if (t[i].kind == Kind::LParen) ++depth;
        if (t[i].kind == Kind::RParen) {
            if (--depth == 0) {
                // The last column has no comma after it and is mapped when the list closes.
                // Whatever follows the list is left alone.
                MapColumn(t, start, i, sql);
                return;
            }
        }
        if (t[i].kind == Kind::Comma && depth == 1) {
            MapColumn(t, start, i, sql);
            start = i + 1;
        }
    }
    Fail("括号没有结束", sql);
}

// Words that can follow a table name or end a condition. Translate uses this to spot an empty
// WHERE and to tell an alias from the next clause.
bool IsClauseWord(const Token& t) {
    static const wchar_t* words[] = {L"WHERE", L"ORDER", L"GROUP", L"HAVING", L"UNION", L"JOIN", L"INNER",
                                     L"LEFT",  L"RIGHT", L"OUTER", L"LIMIT",  L"ON",    L"INTO", L"FROM"};
    if (t.kind != Kind::Word) return false;
    std::wstring up = Upper(t.text);
    for (auto* w : words)
        if (up == w) return true;
    return false;
}

// Once RewriteJoins has changed the text to || the token no longer matches, so a join is not
// handled twice.
bool IsJoin(const Token& t) {
    return t.kind == Kind::Punct && t.text == L"&";
}

// Where an operand of "&" ends: Jet binds arithmetic tighter than "&", and
// "&" tighter than comparisons and the logical words.
bool IsOperandBoundary(const Token& t) {
    // Arithmetic signs are not boundaries: a + 1 & b becomes JET_STR(a + 1) || JET_STR(b), while
    // in x = a & b the left operand stops at the equals sign.
    if (t.kind == Kind::Comma || t.kind == Kind::Semicolon) return true;
    if (t.kind == Kind::Punct) {
        static const wchar_t* ops[] = {L"=", L"<>", L"<", L">", L"<=", L">=", L"!="};
        for (auto* o : ops)
            if (t.text == o) return true;
        return false;
    }
    if (t.kind != Kind::Word) return false;
    static const wchar_t* words[] = {
        L"SELECT", L"FROM", L"WHERE",  L"AND",  L"OR",   L"NOT",   L"AS",       L"ORDER", L"GROUP", L"BY",
        L"HAVING", L"SET",  L"VALUES", L"ON",   L"JOIN", L"LIKE",  L"BETWEEN",  L"IN",    L"IS",    L"THEN",
        L"ELSE",   L"WHEN", L"END",    L"CASE", L"INTO", L"UNION", L"DISTINCT", L"TOP"};
    std::wstring up = Upper(t.text);
    for (auto* w : words)
        if (up == w) return true;
    return false;
}

// "a & b & c" becomes "JET_STR(a) || JET_STR(b) || JET_STR(c)": Jet's join
// has its own precedence, treats Null as empty text and writes whole numbers
// without a fraction.
void RewriteJoins(std::vector<Token>& t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!IsJoin(t[i])) continue;
        // The left operand of the first join of a chain.
        std::size_t start = i;
        int depth = 0;
        // Walks left from the join, skipping balanced parentheses whole, so commas inside a call
        // do not end the operand. An opening parenthesis at depth 0 encloses the join itself and
        // stops the walk.
        while (start > 0) {
            const Token& k = t[start - 1];
            if (k.kind == Kind::RParen) ++depth;
            if (k.kind == Kind::LParen) {
                if (depth == 0) break;
                --depth;
            }
            if (depth == 0 && IsOperandBoundary(k)) break;
            --start;
        }
        std::vector<std::pair<std::size_t, std::size_t>> operands; // [first, last]
        // Moves both ends inwards past blanks, so the call wraps the operand itself and the
        // spacing around the operator stays outside.
        auto trim = [&](std::size_t a, std::size_t b) {
            while (a < b && t[a].kind == Kind::Space)
                ++a;
            while (b > a && t[b].kind == Kind::Space)
                --b;
            return std::make_pair(a, b);
        };
        operands.push_back(trim(start, i - (i > 0 ? 1 : 0)));
        std::size_t j = i;
        // Follows the chain to the right. For a & b & c each pass turns one & into || and stops at
        // the next, giving the operands a, b and c.
        while (j < t.size() && IsJoin(t[j])) {
            t[j].text = L"||";
            std::size_t begin = j + 1, end = begin;
            depth = 0;
            while (end < t.size()) {
                const Token& k = t[end];
                if (k.kind == Kind::LParen) ++depth;
                if (k.kind == Kind::RParen) {
                    if (depth == 0) break;
                    --depth;
                }
                if (depth == 0 && (IsOperandBoundary(k) || IsJoin(k))) break;
                ++end;
            }
            if (end > begin) operands.push_back(trim(begin, end - 1));
            j = end;
        }
        for (const auto& [a, b] : operands) {
            // A join with nothing on its left can give a range that ends before it starts; such a
            // range is skipped.
            if (a > b || a >= t.size()) continue;
            // The call is added to the text of the end tokens instead of inserting new ones, which
            // would shift the other stored ranges. For a one-token operand both changes land on
            // the same token.
            t[a].text = L"JET_STR(" + t[a].text;
            t[b].text += L")";
        }
        i = j;
    }
}

} // namespace

// Tokenizes, checks, rewrites tokens in place, then joins their text. The statement's first word
// picks the special handling; other verbs, such as INSERT and UPDATE, get just the general
// rewrites. Throws JetSqlError on text it refuses.
Translated Translate(std::wstring_view sql, const Options& options) {
    std::vector<Token> t = Tokenize(sql);
    // One statement only.
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind != Kind::Semicolon) continue;
        // Trailing blanks and further semicolons are tolerated, so "DELETE FROM T; ;" passes and
        // is cut at the first semicolon.
        for (std::size_t j = i + 1; j < t.size(); ++j)
            if (t[j].kind != Kind::Space && t[j].kind != Kind::Semicolon) Fail("一次只能执行一条语句", sql);
        t.resize(i);
        break;
    }
    // Dropping trailing blanks also guarantees that the last token is a real one, which the ALTER
    // branch relies on when it indexes the result of Next directly.
    while (!t.empty() && t.back().kind == Kind::Space)
        t.pop_back();
    std::size_t first = Next(t, 0);
    if (first >= t.size()) Fail("语句为空", sql);

    RewriteJoins(t);

    // Context-free rewrites.
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind != Kind::Word) continue;
        std::wstring up = Upper(t[i].text);
        // Jet stores True as -1, so comparing with 1 would not match those values.
        if (up == L"TRUE") t[i].text = L"-1";
        if (up == L"FALSE") t[i].text = L"0";
        if (up == L"LEFT" || up == L"RIGHT") {
            std::size_t k = Next(t, i + 1);
            // LEFT and RIGHT are functions only when a parenthesis follows; in LEFT JOIN the word
            // must stay as it is.
            if (k < t.size() && t[k].kind == Kind::LParen) t[i].text = L"JET_" + up;
        }
        if (up == L"MOD") t[i].text = L"%";
    }

    // A WHERE with nothing after it.
    {
        int depth = 0;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i].kind == Kind::LParen) ++depth;
            if (t[i].kind == Kind::RParen) --depth;
            if (IsWord(t[i], L"WHERE")) {
                std::size_t k = Next(t, i + 1);
                // Refuses a WHERE at the end of the text, before a closing parenthesis as in a
                // subquery, or straight before another clause, as in WHERE ORDER BY a.
                if (k >= t.size() || t[k].kind == Kind::RParen ||
                    (t[k].kind == Kind::Word && IsClauseWord(t[k]) && !IsWord(t[k], L"LEFT") &&
                     !IsWord(t[k], L"RIGHT")))
                    Fail("WHERE 后面没有条件", sql);
            }
        }
    }

    Translated out;
    std::wstring verb = t[first].kind == Kind::Word ? Upper(t[first].text) : L"";
    std::wstring limit;
    bool orderByRowid = false;
    if (verb == L"DELETE") {
        std::size_t k = Next(t, first + 1);
        // SQLite has no DELETE * form, so the star and the blank after it are removed: DELETE *
        // FROM T becomes DELETE FROM T.
        if (k < t.size() && t[k].kind == Kind::Punct && t[k].text == L"*") {
            t[k].text.clear();
            if (k + 1 < t.size() && t[k + 1].kind == Kind::Space) t[k + 1].text.clear();
        }
    } else if (verb == L"CREATE") {
        std::size_t k = Next(t, first + 1);
        if (k < t.size() && IsWord(t[k], L"TABLE")) {
            // The first parenthesis after TABLE opens the column list; later ones belong to that
            // list or follow it.
            for (std::size_t j = k; j < t.size(); ++j)
                if (t[j].kind == Kind::LParen) {
                    MapColumnList(t, j, sql);
                    break;
                }
        }
    } else if (verb == L"ALTER") {
        std::size_t k = Next(t, first + 1);
        if (k < t.size() && IsWord(t[k], L"TABLE")) {
            std::size_t name = Next(t, k + 1);
            std::size_t op = Next(t, name + 1);
            if (op < t.size() && IsWord(t[op], L"ADD")) {
                std::size_t col = Next(t, op + 1);
                if (col < t.size() && IsWord(t[col], L"COLUMN")) col = col + 1;
                // SQLite adds one column per ALTER TABLE, so a parenthesised list cannot be
                // translated to a single statement.
                if (col < t.size() && t[col].kind == Kind::LParen) Fail("一次只能增加一个字段", sql);
                if (col < t.size() && !IsWord(t[Next(t, col)], L"CONSTRAINT")) {
                    // Both spellings end up the same: the keyword is put into the ADD token and a
                    // COLUMN that was already there is blanked, so it does not appear twice.
                    t[op].text = L"ADD COLUMN";
                    std::size_t kw = Next(t, op + 1);
                    if (IsWord(t[kw], L"COLUMN")) {
                        t[kw].text.clear();
                        if (kw + 1 < t.size() && t[kw + 1].kind == Kind::Space) t[kw + 1].text.clear();
                    }
                    MapColumn(t, col, t.size(), sql);
                }
            } else if (op < t.size() && IsWord(t[op], L"ALTER")) {
                Fail("不支持修改字段类型 (ALTER COLUMN)", sql);
            }
        }
    } else if (verb == L"SELECT") {
        out.isSelect = true;
        std::size_t k = Next(t, first + 1);
        bool distinct = false;
        if (k < t.size() && (IsWord(t[k], L"DISTINCT") || IsWord(t[k], L"DISTINCTROW"))) {
            t[k].text = L"DISTINCT";
            distinct = true;
            k = Next(t, k + 1);
        } else if (k < t.size() && IsWord(t[k], L"ALL")) {
            k = Next(t, k + 1);
        }
        std::size_t listStart = k;
        if (k < t.size() && IsWord(t[k], L"TOP")) {
            std::size_t num = Next(t, k + 1);
            if (num >= t.size() || t[num].kind != Kind::Number) Fail("TOP 后面应为行数", sql);
            std::size_t pct = Next(t, num + 1);
            if (pct < t.size() && IsWord(t[pct], L"PERCENT")) Fail("不支持 TOP … PERCENT", sql);
            // Jet puts the row count in front and SQLite at the end, so the number is saved here
            // and TOP 5 is blanked; LIMIT 5 is appended last.
            limit = t[num].text;
            for (std::size_t j = k; j < pct; ++j)
                t[j].text.clear();
            listStart = pct;
        }
        // The clauses at the top level.
        int depth = 0;
        // Zero can mean "not found" because the verb always comes before these words, so no real
        // position is 0.
        std::size_t from = 0, where = 0;
        bool hasOrder = false, complex = false;
        for (std::size_t i = listStart; i < t.size(); ++i) {
            if (t[i].kind == Kind::LParen) ++depth;
            if (t[i].kind == Kind::RParen) --depth;
            // Words inside parentheses belong to subqueries or calls and must not be taken for
            // clauses of the outer SELECT.
            if (depth != 0 || t[i].kind != Kind::Word) continue;
            std::wstring up = Upper(t[i].text);
            if (up == L"FROM" && !from)
                from = i;
            else if (up == L"WHERE" && !where)
                where = i;
            else if (up == L"ORDER")
                hasOrder = true;
            else if (up == L"GROUP" || up == L"UNION" || up == L"HAVING" || up == L"JOIN" || up == L"INTO" ||
                     up == L"LIMIT")
                complex = true;
        }
        if (from && !complex) {
            std::size_t nm = Next(t, from + 1);
            // A subquery in FROM starts with a parenthesis, so it does not count as a single
            // table.
            bool single = nm < t.size() && (t[nm].kind == Kind::Word || t[nm].kind == Kind::Bracket);
            std::size_t after = single ? Next(t, nm + 1) : t.size();
            if (single && after < t.size() && IsWord(t[after], L"AS"))
                after = Next(t, after + 1) + 1;
            else if (single && after < t.size() && t[after].kind == Kind::Word && !IsClauseWord(t[after]))
                after = after + 1;
            after = Next(t, after);
            // Accepts FROM T, FROM T AS x and FROM T x when the end, WHERE or ORDER comes next. In
            // FROM T, U the comma fails this test, so no base table is reported.
            if (single && (after >= t.size() || after == where || IsWord(t[after], L"ORDER"))) {
                std::string name = NameOf(t[nm]);
                if (options.isTable && options.isTable(name)) {
                    out.baseTable = name;
                    // Without an ORDER BY SQLite promises no row order, so rowid order is
                    // requested to keep results steady.
                    if (!hasOrder && !distinct) orderByRowid = true;
                    // The row id becomes the first result column, and withRowid tells the caller
                    // it is there. DISTINCT is left out because a unique id would make all rows
                    // different.
                    if (options.addRowid && !distinct) {
                        t[listStart].text = L"_rowid_, " + t[listStart].text;
                        out.withRowid = true;
                    }
                }
            }
        }
    }

    std::wstring text;
    for (const auto& tok : t)
        text += tok.text;
    // SQLite requires ORDER BY before LIMIT, so these two lines must stay in this order.
    if (orderByRowid) text += L" ORDER BY _rowid_";
    if (!limit.empty()) text += L" LIMIT " + limit;
    out.sql = WideToUtf8(text);
    return out;
}

// Maps a declared column type back to an ADO type number, using the text before the first blank or
// parenthesis: TEXT(50) COLLATE NOCASE gives 202 and INTEGER PRIMARY KEY AUTOINCREMENT gives 3.
// Empty or unknown types give 0.
int AdoTypeOfDeclared(std::string_view declared) {
    std::string up;
    for (char c : declared) {
        if (c == '(' || c == ' ') break;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which bytes of a UTF-8 name can be.
        up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (up.empty()) return 0;
    struct Entry {
        const char* name;
        int type;
    };
    static const Entry entries[] = {
        {"TEXT", 202},      {"VARCHAR", 202},  {"CHAR", 202},    {"NVARCHAR", 202}, {"NCHAR", 202},
        {"CHARACTER", 202}, {"LONGTEXT", 203}, {"MEMO", 203},    {"CLOB", 203},     {"NTEXT", 203},
        {"INTEGER", 3},     {"INT", 3},        {"LONG", 3},      {"COUNTER", 3},    {"MEDIUMINT", 3},
        {"SMALLINT", 2},    {"SHORT", 2},      {"TINYINT", 17},  {"BYTE", 17},      {"BIGINT", 20},
        {"DOUBLE", 5},      {"FLOAT", 5},      {"NUMBER", 5},    {"REAL4", 4},      {"SINGLE", 4},
        {"REAL", 4},        {"YESNO", 11},     {"BIT", 11},      {"BOOLEAN", 11},   {"LOGICAL", 11},
        {"DATETIME", 7},    {"DATE", 7},       {"TIME", 7},      {"TIMESTAMP", 7},  {"CURRENCY", 6},
        {"MONEY", 6},       {"DECIMAL", 131},  {"NUMERIC", 131}, {"GUID", 72},      {"BINARY", 128},
        {"VARBINARY", 204}, {"LONGBLOB", 205}, {"BLOB", 205},
    };
    for (const auto& e : entries)
        if (up == e.name) return e.type;
    return 0;
}

} // namespace platform::jet
