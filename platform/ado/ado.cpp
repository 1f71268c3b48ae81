// ADO connections and record sets over SQLite.
#include "ado/ado.h"

#include "ado/jetsql.h"
#include "ado/sqlcallback.h"
#include "base/codepage.h"
#include "base/pathmap.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cwctype>
#include <fstream>
#include <sys/stat.h>

namespace {

// These names go into the raised _com_error as its source, so a handler can tell a connection
// failure from a record set failure. The command code passes the literal ADODB.Command instead.
const wchar_t kConnSource[] = L"ADODB.Connection";
const wchar_t kRsSource[] = L"ADODB.Recordset";

// Reports a failure as a _com_error with description and source. _com_raise_error throws, so code
// after a call may rely on the condition that was tested, and a function may end in Raise without
// returning a value.
[[noreturn]] void Raise(HRESULT hr, const std::wstring& description, const wchar_t* source = kConnSource) {
    _com_raise_error(hr, description.c_str(), source);
}

// The size test comes first, because the loop uses the length of a to index b as well.
bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}

// Cuts the front first and then the back. For a string of blanks the first erase empties it and
// the second gets an empty range, so the result is an empty string.
std::wstring Trim(std::wstring s) {
    auto notSpace = [](wchar_t c) { return !std::iswspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// ---- UTF-8 helpers for the Jet functions ----
std::vector<std::string> CodePoints(const unsigned char* s) {
    // One entry per code point lets the text functions count characters and not bytes. A null
    // pointer gives an empty list.
    std::vector<std::string> out;
    if (!s) return out;
    while (*s) {
        // The top bits of the lead byte give the length: below 0x80 one byte, 110 two, 1110 three,
        // otherwise four. For 道 (E9 81 93), 0xE9 >> 4 is 14, so three bytes form one entry.
        int len = (*s < 0x80) ? 1 : (*s >> 5) == 6 ? 2 : (*s >> 4) == 14 ? 3 : 4;
        std::string cp;
        // Testing *s inside the loop stops at the terminating zero when a sequence is cut short,
        // so the pointer does not run past the end of the text.
        for (int i = 0; i < len && *s; ++i)
            cp += static_cast<char>(*s++);
        out.push_back(cp);
    }
    return out;
}

// Clips at the end of the list: a start at or past it gives an empty string, and a count larger
// than what is left gives the rest. JetLeft and JetMid rely on this instead of checking the
// length.
std::string Join(const std::vector<std::string>& cps, std::size_t from, std::size_t count) {
    std::string r;
    for (std::size_t i = from; i < cps.size() && i < from + count; ++i)
        r += cps[i];
    return r;
}

void JetLeft(sqlite3_context* c, int, sqlite3_value** v) {
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) return sqlite3_result_null(c);
    auto cps = CodePoints(sqlite3_value_text(v[0]));
    // A negative count becomes 0 here, and so an empty string; at the cast to an unsigned type it
    // would turn into a huge number.
    long long n = std::max<long long>(0, sqlite3_value_int64(v[1]));
    std::string r = Join(cps, 0, static_cast<std::size_t>(n));
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because r ends with this
    // function.
    sqlite3_result_text(c, r.c_str(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}
void JetRight(sqlite3_context* c, int, sqlite3_value** v) {
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) return sqlite3_result_null(c);
    auto cps = CodePoints(sqlite3_value_text(v[0]));
    auto n = static_cast<std::size_t>(std::max<long long>(0, sqlite3_value_int64(v[1])));
    // The start is the size less n: the last 2 of 5 characters begin at index 3. When n reaches
    // the whole length the start is 0, which avoids an unsigned underflow and returns the full
    // text.
    std::string r = Join(cps, cps.size() > n ? cps.size() - n : 0, n);
    sqlite3_result_text(c, r.c_str(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}
void JetMid(sqlite3_context* c, int argc, sqlite3_value** v) {
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) return sqlite3_result_null(c);
    auto cps = CodePoints(sqlite3_value_text(v[0]));
    // Positions count from 1, and a lower start is raised to 1. For "abcdef", 2, 3 Join gets start
    // 1 and count 3 and gives "bcd". Without a third argument the count is the whole length, which
    // Join clips to the rest.
    long long start = std::max<long long>(1, sqlite3_value_int64(v[1]));
    std::size_t n =
        argc > 2 ? static_cast<std::size_t>(std::max<long long>(0, sqlite3_value_int64(v[2]))) : cps.size();
    std::string r = Join(cps, static_cast<std::size_t>(start - 1), n);
    sqlite3_result_text(c, r.c_str(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}
void JetLen(sqlite3_context* c, int, sqlite3_value** v) {
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) return sqlite3_result_null(c);
    sqlite3_result_int64(c, static_cast<long long>(CodePoints(sqlite3_value_text(v[0])).size()));
}
void JetCase(sqlite3_context* c, int, sqlite3_value** v) {
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) return sqlite3_result_null(c);
    // One function serves UCASE and LCASE; the user data given at registration is non-null for
    // UCASE. The folding works on wide characters, so letters beyond ASCII change too, as far as
    // the current C locale knows them.
    bool upper = sqlite3_user_data(c) != nullptr;
    std::wstring w = platform::Utf8ToWide(reinterpret_cast<const char*>(sqlite3_value_text(v[0])));
    for (auto& ch : w)
        ch = static_cast<wchar_t>(upper ? std::towupper(ch) : std::towlower(ch));
    std::string r = platform::WideToUtf8(w);
    sqlite3_result_text(c, r.c_str(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}
// A value that is not Null passes through unchanged, with its type. Null becomes the second
// argument if there is one, otherwise the number 0.
void JetNz(sqlite3_context* c, int argc, sqlite3_value** v) {
    if (sqlite3_value_type(v[0]) != SQLITE_NULL) return sqlite3_result_value(c, v[0]);
    if (argc > 1) return sqlite3_result_value(c, v[1]);
    sqlite3_result_int(c, 0);
}
void JetVal(sqlite3_context* c, int, sqlite3_value** v) {
    // sqlite3_value_text returns a null pointer for Null, which becomes 0.0 below. atof reads a
    // leading number and ignores the rest: "12abc" gives 12 and "abc" gives 0.
    const char* s = reinterpret_cast<const char*>(sqlite3_value_text(v[0]));
    sqlite3_result_double(c, s ? std::atof(s) : 0.0);
}
void JetNow(sqlite3_context* c, int, sqlite3_value**) {
    time_t now = time(nullptr);
    struct tm tmv;
    localtime_r(&now, &tmv);
    char buf[32];
    // Local time in the same layout as DateText, so stored dates and NOW() compare in time order
    // as plain strings.
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tmv);
    sqlite3_result_text(c, buf, -1, SQLITE_TRANSIENT);
}

// Jet's text form of a value in a "&" join: Null is empty, whole reals have
// no fraction.
void JetStr(sqlite3_context* c, int, sqlite3_value** v) {
    switch (sqlite3_value_type(v[0])) {
    case SQLITE_NULL:
        return sqlite3_result_text(c, "", 0, SQLITE_STATIC);
    case SQLITE_FLOAT: {
        std::string s = platform::WideToUtf8(_bstr_t(_variant_t(sqlite3_value_double(v[0]))).str());
        return sqlite3_result_text(c, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    default:
        // Integers and text both come through sqlite3_value_text, which yields 42 as "42". The
        // length -1 makes SQLite measure up to the terminating zero.
        return sqlite3_result_text(c, reinterpret_cast<const char*>(sqlite3_value_text(v[0])), -1,
                                   SQLITE_TRANSIENT);
    }
}

// Every function runs guarded: nothing it throws crosses SQLite.
template <platform::ado::SqlFunction Fn>
void Define(sqlite3* db, const char* name, int argc, int flags, void* data = nullptr) {
    sqlite3_create_function(db, name, argc, flags, data, platform::ado::GuardedSqlFunction<Fn>, nullptr,
                            nullptr);
}

void RegisterFunctions(sqlite3* db) {
    // Functions belong to one connection, so OpenSource calls this after opening.
    // SQLITE_DETERMINISTIC promises equal results for equal arguments, which lets SQLite save
    // repeated calls; NOW is registered without it because its value changes.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    Define<JetStr>(db, "JET_STR", 1, flags);
    Define<JetLeft>(db, "JET_LEFT", 2, flags);
    Define<JetRight>(db, "JET_RIGHT", 2, flags);
    // SQLite picks an implementation by name and argument count, so an optional last argument
    // takes two registrations of the same function. argc then tells JetMid and JetNz which form
    // was used.
    Define<JetMid>(db, "MID", 2, flags);
    Define<JetMid>(db, "MID", 3, flags);
    Define<JetLen>(db, "LEN", 1, flags);
    Define<JetCase>(db, "UCASE", 1, flags, reinterpret_cast<void*>(1));
    Define<JetCase>(db, "LCASE", 1, flags);
    Define<JetNz>(db, "NZ", 1, flags);
    Define<JetNz>(db, "NZ", 2, flags);
    Define<JetVal>(db, "VAL", 1, flags);
    Define<JetNow>(db, "NOW", 0, SQLITE_UTF8);
}

// ---- values ----
std::string DateText(DATE d) {
    // An OLE date counts days from 1899-12-30, with the time as the fraction: 2.5 gives
    // "1900-01-01 12:00:00". The fields run from year to second with fixed width, so the texts
    // sort in time order.
    SYSTEMTIME st{};
    VariantTimeToSystemTime(d, &st);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour,
                  st.wMinute, st.wSecond);
    return buf;
}

// Stores a VARIANT into parameter index, which counts from 1, and returns an SQLite result code
// that callers turn into their own error. Empty, Null and a missing optional argument become SQL
// NULL.
int Bind(sqlite3_stmt* st, int index, const VARIANT& v) {
    switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return sqlite3_bind_null(st, index);
    case VT_ERROR:
        return IsMissing(v) ? sqlite3_bind_null(st, index) : SQLITE_MISMATCH;
    case VT_BSTR: {
        // SysStringLen gives the length, so characters after an embedded zero are kept. A null
        // BSTR binds as an empty string and not as NULL.
        std::string s =
            platform::WideToUtf8(v.bstrVal ? std::wstring_view(v.bstrVal, SysStringLen(v.bstrVal)) : L"");
        return sqlite3_bind_text(st, index, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    case VT_BOOL:
        // True goes in as -1, the value of VARIANT_TRUE and of Jet, so conditions that compare a
        // flag with -1 match.
        return sqlite3_bind_int(st, index, v.boolVal ? -1 : 0);
    case VT_R4:
        return sqlite3_bind_double(st, index, v.fltVal);
    case VT_R8:
        return sqlite3_bind_double(st, index, v.dblVal);
    case VT_DATE: {
        std::string s = DateText(v.date);
        return sqlite3_bind_text(st, index, s.c_str(), -1, SQLITE_TRANSIENT);
    }
    case VT_CY:
        // A currency value counts ten-thousandths: 12.34 is held as 123400, and the division gives
        // back 12.34.
        return sqlite3_bind_double(st, index, static_cast<double>(v.cyVal.int64) / 10000.0);
    case VT_DECIMAL:
        return sqlite3_bind_double(st, index, static_cast<double>(_variant_t(v)));
    default:
        break;
    }
    // The remaining types are widened to a 64-bit integer. A value that VariantChangeType cannot
    // turn into one is refused with SQLITE_MISMATCH.
    _variant_t n;
    if (FAILED(VariantChangeType(&n, &v, 0, VT_I8))) return SQLITE_MISMATCH;
    return sqlite3_bind_int64(st, index, n.llVal);
}

long DefinedSizeOf(const std::string& declared, int type) {
    switch (type) {
    case adVarWChar: {
        // VARCHAR(50) gives 50, since atol starts behind the opening bracket and stops at the
        // closing one. Without a bracket the size is 255.
        auto p = declared.find('(');
        return p == std::string::npos ? 255 : std::atol(declared.c_str() + p + 1);
    }
    case adLongVarWChar:
        return 536870910;
    case adSmallInt:
        return 2;
    case adUnsignedTinyInt:
        return 1;
    case adBoolean:
        return 2;
    case adSingle:
        return 4;
    case adInteger:
        return 4;
    default:
        return 8;
    }
}

// A raw SQLite value as the VARIANT of an ADO type.
_variant_t Convert(sqlite3_stmt* st, int col, int type) {
    // The storage class is read before the text, because sqlite3_column_text may convert the value
    // in place, after which sqlite3_column_type is no longer meaningful.
    int storage = sqlite3_column_type(st, col);
    if (storage == SQLITE_NULL) {
        _variant_t v;
        v.vt = VT_NULL;
        return v;
    }
    std::wstring text;
    if (storage == SQLITE_TEXT || storage == SQLITE_BLOB)
        text =
            platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                                  static_cast<std::size_t>(sqlite3_column_bytes(st, col))));
    auto fromText = [&](VARTYPE vt) -> _variant_t {
        _variant_t src(text.c_str()), out;
        if (SUCCEEDED(VariantChangeType(&out, &src, 0, vt))) return out;
        return src; // a value the column type cannot hold stays text
    };
    auto asNumber = [&](VARTYPE vt) -> _variant_t {
        // SQLite lets a numeric column hold text, so the stored form decides the way: text is
        // parsed, integers and reals are converted as numbers. When a conversion fails, the value
        // comes back in its stored form and no error is raised.
        if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) return fromText(vt);
        _variant_t src, out;
        if (storage == SQLITE_INTEGER)
            src = static_cast<long long>(sqlite3_column_int64(st, col));
        else
            src = sqlite3_column_double(st, col);
        if (storage == SQLITE_FLOAT && vt != VT_R8 && vt != VT_R4 && vt != VT_CY && vt != VT_DECIMAL &&
            vt != VT_DATE && vt != VT_BOOL) {
            double d = sqlite3_column_double(st, col);
            // VariantChangeType would round the fraction away. In an integer column 2.5 is
            // returned as the double 2.5, while 3.0 passes this test and becomes the integer 3.
            if (d != std::floor(d)) return src; // a fraction in an integer column stays a double
        }
        if (SUCCEEDED(VariantChangeType(&out, &src, 0, vt))) return out;
        return src;
    };
    switch (type) {
    case adSmallInt:
        return asNumber(VT_I2);
    case adInteger:
        return asNumber(VT_I4);
    case adUnsignedTinyInt:
        return asNumber(VT_UI1);
    case adBigInt:
        return asNumber(VT_I8);
    case adSingle:
        return asNumber(VT_R4);
    case adDouble:
        return asNumber(VT_R8);
    case adCurrency:
        return asNumber(VT_CY);
    case adNumeric:
    case adDecimal:
        return asNumber(VT_DECIMAL);
    case adBoolean:
        return asNumber(VT_BOOL);
    case adDate:
        // Bind writes dates as text, which is parsed here. A stored number is taken as an OLE
        // date, that is, as a count of days.
        return storage == SQLITE_TEXT ? fromText(VT_DATE) : asNumber(VT_DATE);
    default:
        break;
    }
    if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) return _variant_t(text.c_str());
    _variant_t src;
    if (storage == SQLITE_INTEGER)
        src = static_cast<long long>(sqlite3_column_int64(st, col));
    else
        src = sqlite3_column_double(st, col);
    // A text column can hold a number in SQLite; a request for a text type still gets a string, so
    // 42 becomes "42". For types not listed above, the number goes out as it is.
    if (type == adVarWChar || type == adLongVarWChar || type == adGUID) return _variant_t(_bstr_t(src));
    return src;
}

// Describes a result column by its ADO type code. Run stores 0 while the type of an expression is
// still open and replaces it before returning. The defaults also serve OpenSchema, which sets just
// name and type.
struct Column {
    std::wstring name;
    int type = adVarWChar;
    long definedSize = 255;
};

// One fetched record, with values in column order. rowid is the SQLite key by which Update and
// Delete find the record again; it stays 0 when the query ran without the extra rowid column.
struct Row {
    long long rowid = 0;
    std::vector<_variant_t> values;
};

// A complete result held in memory. Run fills it, and a record set then moves over it with no open
// statement behind it, so reading needs no connection, while saving and deleting do.
struct Result {
    std::vector<Column> columns;
    std::vector<Row> rows;
};

std::wstring SqliteMessage(sqlite3* db) {
    return platform::Utf8ToWide(sqlite3_errmsg(db));
}

// Extended result codes are switched on in OpenSource, so the low byte is compared: a unique
// violation is 2067, and 2067 & 0xFF is 19, SQLITE_CONSTRAINT. A missing table has no code of its
// own, hence the look into the message.
HRESULT CodeOf(int rc, const std::wstring& msg) {
    if ((rc & 0xFF) == SQLITE_CONSTRAINT) return DB_E_INTEGRITYVIOLATION;
    if (msg.find(L"no such table") != std::wstring::npos) return DB_E_NOTABLE;
    if ((rc & 0xFF) == SQLITE_READONLY || (rc & 0xFF) == SQLITE_PERM) return E_ACCESSDENIED;
    return DB_E_ERRORSINCOMMAND;
}

} // namespace

// ---- class identities ----
const GUID& Connection::ClassUuid() {
    static const GUID id{0x00000514, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
    return id;
}
const GUID& Recordset::ClassUuid() {
    static const GUID id{0x00000535, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
    return id;
}

const GUID& Command::ClassUuid() {
    static const GUID id{0x00000507, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
    return id;
}
const GUID& Parameter::ClassUuid() {
    static const GUID id{0x0000050B, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
    return id;
}

namespace {
// The constructor of the static g_registrar runs during static initialisation and registers a
// factory for the four classes, under class id and ProgID, with no explicit call.
struct Registrar {
    Registrar() {
        platform::RegisterComClass(Connection::ClassUuid(), L"ADODB.Connection",
                                   []() -> IUnknown* { return new _Connection; });
        platform::RegisterComClass(Recordset::ClassUuid(), L"ADODB.Recordset",
                                   []() -> IUnknown* { return new _Recordset; });
        platform::RegisterComClass(Command::ClassUuid(), L"ADODB.Command",
                                   []() -> IUnknown* { return new _Command; });
        platform::RegisterComClass(Parameter::ClassUuid(), L"ADODB.Parameter",
                                   []() -> IUnknown* { return new _Parameter; });
    }
} g_registrar;
} // namespace

// Prepares a name for SQL text, where names cannot be bound as parameters. Square brackets have no
// escape for "]", so names with brackets or control characters are refused, and so are empty ones.
// " Plan " becomes "[Plan]", as outer blanks are cut.
std::wstring platform::ado::QuoteName(std::wstring_view name) {
    std::wstring n = Trim(std::wstring(name));
    if (n.empty()) Raise(E_INVALIDARG, L"名称为空");
    for (wchar_t c : n)
        if (c == L'[' || c == L']' || c < 0x20 || c == 0x7F)
            Raise(E_INVALIDARG, L"名称含有不允许的字符: " + n);
    return L"[" + n + L"]";
}

// ---- connection ----
struct _Connection::Impl {
    // Null means closed; Require and GetState go by this pointer.
    sqlite3* db = nullptr;
    std::wstring connectionString;
    std::wstring dataSource;
    long mode = adModeUnknown;
    long cursorLocation = adUseServer;
    // Depth of nested transactions: 0 is none, 1 a real BEGIN, and higher levels are savepoints
    // named level2, level3 and so on.
    int transLevel = 0;

    void Require() const {
        if (!db) Raise(adErrObjectClosed, L"对象关闭时，不允许操作。(数据库连接没有打开)");
    }

    // Answers the translator's question whether a name is a table. The name is bound as a
    // parameter and compared without regard to ASCII case. Views give false, and so does a failed
    // prepare.
    bool IsTable(const std::string& name) const {
        sqlite3_stmt* st = nullptr;
        bool found = false;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE",
                               -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            found = sqlite3_step(st) == SQLITE_ROW;
        }
        sqlite3_finalize(st);
        return found;
    }

    // Turns Jet SQL into SQLite SQL. addRowid is a request; the withRowid flag of the result tells
    // whether the rowid column was put in, and that flag has to be handed to Run. JetSqlError is
    // changed into the _com_error that the rest of this class raises.
    platform::jet::Translated Translate(const std::wstring& sql, bool addRowid) const {
        platform::jet::Options o;
        o.isTable = [this](const std::string& n) { return IsTable(n); };
        o.addRowid = addRowid;
        try {
            return platform::jet::Translate(sql, o);
        } catch (const platform::jet::JetSqlError& e) {
            Raise(DB_E_ERRORSINCOMMAND, L"SQL 语句错误: " + platform::Utf8ToWide(e.what()));
        }
    }

    // The caller owns the returned statement and should put it into a StmtGuard at once. On
    // failure the message is copied before sqlite3_finalize, because a later SQLite call may
    // replace it. original is the caller's SQL and serves the error text.
    sqlite3_stmt* Prepare(const std::string& sql, const std::wstring& original) const {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr);
        if (rc != SQLITE_OK) {
            std::wstring msg = SqliteMessage(db);
            sqlite3_finalize(st);
            Raise(CodeOf(rc, msg), L"执行 SQL 语句出错: " + msg + L"。语句: " + original);
        }
        return st;
    }

    // Runs a prepared statement to its end, collecting rows when it has any.
    void Run(sqlite3_stmt* st, const std::wstring& original, Result* result, bool withRowid,
             long* affected) const {
        int ncol = sqlite3_column_count(st);
        // With withRowid, statement column 0 is the key, so statement column i belongs to result
        // column i - 1.
        int first = withRowid ? 1 : 0;
        std::vector<int> types;
        if (result && ncol > 0) {
            for (int i = first; i < ncol; ++i) {
                Column c;
                c.name = platform::Utf8ToWide(sqlite3_column_name(st, i) ? sqlite3_column_name(st, i) : "");
                // SQLite has no declared type for an expression such as COUNT(*) and returns null.
                // Type 0 then marks the column as undecided until a value shows up.
                const char* decl = sqlite3_column_decltype(st, i);
                c.type = decl ? platform::jet::AdoTypeOfDeclared(decl) : 0;
                c.definedSize = DefinedSizeOf(decl ? decl : "", c.type);
                result->columns.push_back(c);
            }
        }
        int rc;
        bool typed = false;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            // Without a result the rows are skipped, but the loop still steps on to SQLITE_DONE so
            // that the statement runs to completion.
            if (!result) continue;
            if (!typed) {
                // Expressions take the type of their first value.
                for (int i = first; i < ncol; ++i) {
                    Column& c = result->columns[static_cast<std::size_t>(i - first)];
                    if (c.type) continue;
                    switch (sqlite3_column_type(st, i)) {
                    case SQLITE_INTEGER:
                        c.type = adInteger;
                        break;
                    case SQLITE_FLOAT:
                        c.type = adDouble;
                        break;
                    case SQLITE_NULL:
                        // Null tells nothing about the type, so the column stays open and the next
                        // row is tried. typed turns true once no column is open, which ends this
                        // check for the remaining rows.
                        continue;
                    default:
                        c.type = adVarWChar;
                        break;
                    }
                    c.definedSize = DefinedSizeOf("", c.type);
                }
                typed = std::all_of(result->columns.begin(), result->columns.end(),
                                    [](const Column& c) { return c.type != 0; });
            }
            Row row;
            if (withRowid) row.rowid = sqlite3_column_int64(st, 0);
            for (int i = first; i < ncol; ++i) {
                int type = result->columns[static_cast<std::size_t>(i - first)].type;
                // A type that is still 0 at this point means that the value is Null, for which
                // Convert ignores the type, so passing adVarWChar changes nothing.
                row.values.push_back(Convert(st, i, type ? type : adVarWChar));
            }
            result->rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) {
            std::wstring msg = SqliteMessage(db);
            Raise(CodeOf(rc, msg), L"执行 SQL 语句出错: " + msg + L"。语句: " + original);
        }
        // An expression column that held nothing but Null, or whose result had no rows, ends up as
        // text of size 255.
        if (result)
            for (auto& c : result->columns)
                if (!c.type) {
                    c.type = adVarWChar;
                    c.definedSize = 255;
                }
        // -1 says that the statement returns rows, so a count of changed rows does not apply.
        if (affected) *affected = ncol > 0 ? -1 : sqlite3_changes(db);
    }

    void Exec(const char* sql) const {
        // sqlite3_exec allocates its message, so the text is copied before sqlite3_free releases
        // it.
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::wstring msg = platform::Utf8ToWide(err ? err : "");
            sqlite3_free(err);
            Raise(E_FAIL, L"数据库事务操作失败: " + msg);
        }
    }
};

// Finalizes the statement when the scope ends, also when Raise throws. A statement held here must
// not be finalized by hand as well.
struct StmtGuard {
    sqlite3_stmt* st;
    ~StmtGuard() { sqlite3_finalize(st); }
};

// ---- record set internals ----
struct _Recordset::Impl {
    // Keeps the connection object alive while this record set refers to it.
    _ConnectionPtr conn;
    bool open = false;
    Result data;
    // Position in data.rows: -1 is before the first row, 0 to Count() - 1 is a row, and Count() is
    // after the last.
    long pos = 0;
    // Set by Delete. The next row has then moved to pos, and the flag keeps it from being read as
    // the current row until the cursor moves.
    bool currentDeleted = false;
    std::string baseTable;
    // True when the lock type allows writing and the query delivered rowids; without a rowid, a
    // row could not be found again in the table.
    bool editable = false;
    long editMode = adEditNone;
    // Pending values of the row being edited or added, one per column; dirty marks those that were
    // put. Both have meaning while editMode is not adEditNone. data.rows stays untouched until
    // Update has written them.
    std::vector<_variant_t> editValues;
    std::vector<bool> dirty;
    std::wstring source;
    long cursorType = adOpenForwardOnly;

    long Count() const { return static_cast<long>(data.rows.size()); }
    void Require() const {
        if (!open) Raise(adErrObjectClosed, L"对象关闭时，不允许操作。(记录集没有打开)", kRsSource);
    }
    void RequireCurrent() const {
        Require();
        // A row being added counts as current although it has no position yet, so this test comes
        // before the check of pos.
        if (editMode == adEditAdd) return;
        if (currentDeleted || pos < 0 || pos >= Count())
            Raise(adErrNoCurrentRecord,
                  L"BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除，所需的操作要求一个当前的记录。",
                  kRsSource);
    }
    int IndexOf(const _variant_t& index) const {
        Require();
        int n = static_cast<int>(data.columns.size());
        // A string is taken as a field name, even "3". Names ignore case, and the first match wins
        // when two columns share one. Other types are converted to a number that counts from 0.
        if (index.vt == VT_BSTR) {
            std::wstring name = index.bstrVal ? index.bstrVal : L"";
            for (int i = 0; i < n; ++i)
                if (EqualNoCase(data.columns[static_cast<std::size_t>(i)].name, name)) return i;
            Raise(adErrItemNotFound, L"在对应所需名称或序数的集合中，未找到项目。(字段: " + name + L")",
                  kRsSource);
        }
        long i = -1;
        try {
            i = static_cast<long>(index);
        } catch (const _com_error&) {
            Raise(adErrItemNotFound, L"在对应所需名称或序数的集合中，未找到项目。", kRsSource);
        }
        if (i < 0 || i >= n)
            Raise(adErrItemNotFound,
                  L"在对应所需名称或序数的集合中，未找到项目。(序号: " + std::to_wstring(i) + L")",
                  kRsSource);
        return static_cast<int>(i);
    }
    _variant_t Value(int i) const {
        RequireCurrent();
        // During an edit or an add the pending values are returned, so a caller reads back what it
        // has just put.
        if (editMode != adEditNone) return editValues[static_cast<std::size_t>(i)];
        return data.rows[static_cast<std::size_t>(pos)].values[static_cast<std::size_t>(i)];
    }
    void BeginEdit() {
        if (!editable)
            Raise(adErrFeatureNotAvailable,
                  L"当前记录集不支持更新。这可能是提供者的限制，也可能是选定锁定类型的限制。", kRsSource);
        // The first Put copies the current row and clears the marks. While an edit or an add is
        // under way this is skipped, so several Put calls gather into one Update.
        if (editMode == adEditNone) {
            RequireCurrent();
            editValues = data.rows[static_cast<std::size_t>(pos)].values;
            dirty.assign(editValues.size(), false);
            editMode = adEditInProgress;
        }
    }
    void Put(int i, const _variant_t& v) {
        BeginEdit();
        // The value is kept as given, not converted to the column type; the typed form appears
        // when Update reads the row back.
        editValues[static_cast<std::size_t>(i)] = v;
        dirty[static_cast<std::size_t>(i)] = true;
    }
};

// ---- _Connection ----
_Connection::_Connection() : m_impl(std::make_unique<Impl>()) {}
// An open transaction is rolled back when the object goes away, so uncommitted work is lost.
// sqlite3_close_v2 also accepts a connection with unfinalized statements and releases it after the
// last of them.
_Connection::~_Connection() {
    if (m_impl->db) {
        if (m_impl->transLevel > 0) sqlite3_exec(m_impl->db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_impl->db);
    }
}

void _Connection::Open(const _bstr_t& connectionString, const _bstr_t&, const _bstr_t&, long) {
    Impl& d = *m_impl;
    if (d.db) Raise(adErrObjectOpen, L"对象打开时，不允许操作。(数据库连接已经打开)");
    // An empty argument falls back to the string set with PutConnectionString or kept from an
    // earlier open.
    std::wstring cs = connectionString.length() ? connectionString.str() : d.connectionString;
    // Key=value pairs separated by ";"; values may be quoted.
    std::wstring provider, source, modeText;
    std::size_t i = 0;
    // For Provider=Microsoft.Jet.OLEDB.4.0;Data Source="D:\a;b.mdb";Mode=Read the loop runs three
    // times. The quoted path keeps its semicolon, because the search for ";" starts at the closing
    // quote; without quotes the value would end at D:\a. Unknown keys are skipped, and a repeated
    // key overrides the earlier one.
    while (i < cs.size()) {
        std::size_t eq = cs.find(L'=', i);
        if (eq == std::wstring::npos) break;
        std::wstring key = Trim(cs.substr(i, eq - i));
        std::size_t j = eq + 1;
        while (j < cs.size() && cs[j] == L' ')
            ++j;
        std::wstring value;
        if (j < cs.size() && (cs[j] == L'"' || cs[j] == L'\'')) {
            wchar_t q = cs[j];
            std::size_t close = cs.find(q, j + 1);
            // A missing closing quote makes the value run to the end of the string; the search for
            // ";" then finds nothing and the loop ends.
            if (close == std::wstring::npos) close = cs.size();
            value = cs.substr(j + 1, close - j - 1);
            j = cs.find(L';', close);
        } else {
            std::size_t semi = cs.find(L';', j);
            value = Trim(cs.substr(j, semi == std::wstring::npos ? std::wstring::npos : semi - j));
            j = semi;
        }
        if (EqualNoCase(key, L"Provider"))
            provider = value;
        else if (EqualNoCase(key, L"Data Source") || EqualNoCase(key, L"DBQ"))
            source = value;
        else if (EqualNoCase(key, L"Mode"))
            modeText = value;
        if (j == std::wstring::npos) break;
        i = j + 1;
    }
    std::wstring prov = provider;
    for (auto& c : prov)
        c = static_cast<wchar_t>(std::towlower(c));
    // A string without a provider is accepted. rfind at position 0 tests the prefix, so differing
    // version suffixes pass, while providers for other data sources are refused.
    if (!provider.empty() && prov.rfind(L"microsoft.jet.oledb", 0) != 0 &&
        prov.rfind(L"microsoft.ace.oledb", 0) != 0)
        Raise(E_FAIL,
              L"不支持的数据提供程序 \"" + provider + L"\"：只能打开 Jet/ACE 数据库连接字符串所指的文件。");
    if (source.empty()) Raise(E_FAIL, L"连接字符串中没有指定数据库文件 (Data Source)。连接字符串: " + cs);
    // The mask keeps the read and write bits: read alone is 1 & 3 = 1, while unknown is 0 and
    // counts as read-write. A Mode entry in the string can add read-only but cannot lift it.
    bool readOnly = (d.mode & adModeReadWrite) == adModeRead;
    if (!modeText.empty()) {
        std::wstring m = modeText;
        for (auto& c : m)
            c = static_cast<wchar_t>(std::towlower(c));
        if (m == L"read" || m == L"1") readOnly = true;
    }
    OpenSource(source, readOnly, cs);
}

// Takes the path as it is, without parsing, so ";" or quotes in it do no harm. The composed
// connection string is stored for GetConnectionString.
void _Connection::OpenFile(const _bstr_t& path) {
    Impl& d = *m_impl;
    if (d.db) Raise(adErrObjectOpen, L"对象打开时，不允许操作。(数据库连接已经打开)");
    const std::wstring source = path.str();
    if (source.empty()) Raise(E_FAIL, L"没有指定数据库文件。");
    OpenSource(source, (d.mode & adModeReadWrite) == adModeRead,
               L"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + source);
}

void _Connection::OpenSource(const std::wstring& source, bool readOnly, const std::wstring& cs) {
    Impl& d = *m_impl;
    std::string path = platform::MapPath(source);
    struct stat sb {};
    // A missing path or a folder is refused before SQLite sees it, with a message that names the
    // source as the caller wrote it.
    if (::stat(path.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode))
        Raise(E_FAIL, L"找不到文件 '" + source + L"'。");
    {
        std::ifstream in(path, std::ios::binary);
        char head[64] = {};
        in.read(head, sizeof head);
        std::string h(head, static_cast<std::size_t>(in.gcount()));
        // The Jet signature follows a few leading bytes, so it is searched for within the first 64
        // bytes and not just at the start.
        if (h.find("Standard Jet DB") != std::string::npos || h.find("Standard ACE DB") != std::string::npos)
            Raise(E_FAIL, L"文件 '" + source +
                              L"' 是 Windows 的 Jet/Access 数据库，本系统不能直接打开，文件未作任何改动。"
                              L"请用数据库转换工具把它转换为本系统的格式。");
        // The explicit length 16 keeps the closing zero byte that belongs to the SQLite signature.
        // An empty file passes, since SQLite treats it as a database without tables.
        if (!h.empty() && h.rfind(std::string("SQLite format 3\0", 16), 0) != 0)
            Raise(E_FAIL, L"文件 '" + source + L"' 不是可识别的数据库文件。");
    }
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    // sqlite3_open_v2 does not yet read the file. This small query forces SQLite to read header
    // and schema, so a damaged file is reported here and not at the first real statement.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Even after a failed open there is usually a handle; it holds the message and still has
        // to be closed, so the message is copied first.
        std::wstring msg = db ? SqliteMessage(db) : L"";
        sqlite3_close_v2(db);
        Raise(E_FAIL, L"无法打开数据库文件 '" + source + L"': " + msg);
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_extended_result_codes(db, 1);
    RegisterFunctions(db);
    // The members change after the last step that can fail, so a failed open leaves the object
    // closed, with its former connection string.
    d.db = db;
    d.dataSource = source;
    d.connectionString = cs;
    d.transLevel = 0;
}

// Open transactions are rolled back. Record sets fetched earlier stay readable, since their rows
// are in memory, but their Update and Delete fail in Require once db is null.
void _Connection::Close() {
    Impl& d = *m_impl;
    d.Require();
    if (d.transLevel > 0) sqlite3_exec(d.db, "ROLLBACK", nullptr, nullptr, nullptr);
    d.transLevel = 0;
    sqlite3_close_v2(d.db);
    d.db = nullptr;
}

namespace {
// Wraps a finished result as a read-only record set, because editable stays false. A statement
// without columns gives a closed record set, which GetState shows. The false argument adopts the
// reference from new without adding another.
_RecordsetPtr MakeRecordset(_Connection* conn, Result&& result, bool hasRows, long cursor) {
    _RecordsetPtr rs(new _Recordset, false);
    auto& r = rs->impl();
    r.conn = conn;
    r.data = std::move(result);
    r.open = hasRows;
    r.pos = 0;
    r.cursorType = cursor;
    rs->PutCursorType(cursor);
    return rs;
}
} // namespace

_RecordsetPtr _Connection::Execute(const _bstr_t& commandText, const VARIANT* recordsAffected, long options) {
    Impl& d = *m_impl;
    d.Require();
    std::wstring sql = commandText.str();
    // Masking out the text bit lets the table flag count alone or together with it. An option of
    // -1, for unspecified, gives 0xFE and is treated as SQL text.
    if ((options & 0xFF & ~adCmdText) == adCmdTable) sql = L"SELECT * FROM " + platform::ado::QuoteName(sql);
    auto tr = d.Translate(sql, false);
    StmtGuard g{d.Prepare(tr.sql, sql)};
    // SQLite would run a statement with unbound markers and read them as NULL. Such statements are
    // refused here; ExecuteParams takes the values they need.
    if (sqlite3_bind_parameter_count(g.st) > 0)
        Raise(DB_E_ERRORSINCOMMAND, L"语句含有参数标记 ?，请用带参数的调用执行。语句: " + sql);
    Result result;
    long affected = 0;
    d.Run(g.st, sql, &result, false, &affected);
    // ADO declares this argument const although it is an output, hence the const_cast.
    // VariantClear releases what the caller's VARIANT held before the count goes in.
    if (recordsAffected && !IsMissing(*recordsAffected)) {
        auto* out = const_cast<VARIANT*>(recordsAffected);
        VariantClear(out);
        out->vt = VT_I4;
        out->lVal = affected;
    }
    bool hasRows = sqlite3_column_count(g.st) > 0;
    return MakeRecordset(this, std::move(result), hasRows, adOpenForwardOnly);
}

_RecordsetPtr _Connection::ExecuteParams(const _bstr_t& commandText, const std::vector<_variant_t>& values,
                                         long* recordsAffected) {
    Impl& d = *m_impl;
    d.Require();
    std::wstring sql = commandText.str();
    auto tr = d.Translate(sql, false);
    StmtGuard g{d.Prepare(tr.sql, sql)};
    // Too few and too many values are both refused. Values fill the markers by position, where
    // SQLite counts from 1 and the vector from 0.
    int want = sqlite3_bind_parameter_count(g.st);
    if (want != static_cast<int>(values.size()))
        Raise(E_INVALIDARG, L"参数个数不符: 语句需要 " + std::to_wstring(want) + L" 个，给出 " +
                                std::to_wstring(values.size()) + L" 个。语句: " + sql);
    for (int i = 0; i < want; ++i)
        if (Bind(g.st, i + 1, values[static_cast<std::size_t>(i)]) != SQLITE_OK)
            Raise(DISP_E_TYPEMISMATCH,
                  L"第 " + std::to_wstring(i + 1) + L" 个参数的类型不能存入数据库。语句: " + sql);
    Result result;
    long affected = 0;
    d.Run(g.st, sql, &result, false, &affected);
    if (recordsAffected) *recordsAffected = affected;
    bool hasRows = sqlite3_column_count(g.st) > 0;
    return MakeRecordset(this, std::move(result), hasRows, adOpenForwardOnly);
}

// Replaces the content of a table as one unit: after an error the old rows are back. Values belong
// to columns by position. With an empty column list the table is just emptied.
void _Connection::ReplaceTableRows(const _bstr_t& table, const std::vector<_bstr_t>& columns,
                                   const std::vector<std::vector<_variant_t>>& rows) {
    Impl& d = *m_impl;
    d.Require();
    std::wstring t = platform::ado::QuoteName(table.str());
    std::wstring cols, marks;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        cols += (i ? L"," : L"") + platform::ado::QuoteName(columns[i].str());
        marks += i ? L",?" : L"?";
    }
    // Row lengths are checked before the transaction starts, so wrong input does not touch the
    // table.
    for (const auto& r : rows)
        if (r.size() != columns.size())
            Raise(E_INVALIDARG, L"替换表 " + t + L" 的数据时，某一行的值个数与字段个数不符，表未改动。");
    BeginTrans();
    try {
        std::wstring del = L"DELETE FROM " + t;
        // The text is built in SQLite's own syntax with bracketed names, so it goes to Prepare
        // without passing Translate.
        StmtGuard gd{d.Prepare(platform::WideToUtf8(del), del)};
        d.Run(gd.st, del, nullptr, false, nullptr);
        if (!columns.empty()) {
            std::wstring ins = L"INSERT INTO " + t + L" (" + cols + L") VALUES (" + marks + L")";
            StmtGuard gi{d.Prepare(platform::WideToUtf8(ins), ins)};
            for (const auto& r : rows) {
                // A statement that has run must be reset before new values can be bound; the
                // insert is prepared once and reused for the rows.
                sqlite3_reset(gi.st);
                sqlite3_clear_bindings(gi.st);
                for (std::size_t i = 0; i < r.size(); ++i)
                    if (Bind(gi.st, static_cast<int>(i + 1), r[i]) != SQLITE_OK)
                        Raise(DISP_E_TYPEMISMATCH, L"值的类型不能存入表 " + t);
                d.Run(gi.st, ins, nullptr, false, nullptr);
            }
        }
        CommitTrans();
    } catch (...) {
        // The guards inside the try block have finalized their statements by now. If the caller
        // already had a transaction open, this undoes just the nested level and leaves the outer
        // one running.
        RollbackTrans();
        throw;
    }
}

// Returns the new depth. SQLite has no nested BEGIN, so further levels are savepoints: the second
// call runs SAVEPOINT level2. The count rises after Exec has succeeded, so a failed call leaves it
// unchanged.
long _Connection::BeginTrans() {
    Impl& d = *m_impl;
    d.Require();
    if (d.transLevel == 0)
        d.Exec("BEGIN");
    else
        d.Exec(("SAVEPOINT level" + std::to_string(d.transLevel + 1)).c_str());
    return ++d.transLevel;
}

void _Connection::CommitTrans() {
    Impl& d = *m_impl;
    d.Require();
    if (d.transLevel == 0) Raise(E_FAIL, L"没有活动的事务。");
    // An inner level releases its savepoint; its changes then belong to the outer level and can
    // still be rolled back with it. COMMIT at level 1 makes them permanent.
    if (d.transLevel == 1)
        d.Exec("COMMIT");
    else
        d.Exec(("RELEASE level" + std::to_string(d.transLevel)).c_str());
    --d.transLevel;
}

void _Connection::RollbackTrans() {
    Impl& d = *m_impl;
    d.Require();
    if (d.transLevel == 0) Raise(E_FAIL, L"没有活动的事务。");
    if (d.transLevel == 1) {
        d.Exec("ROLLBACK");
    } else {
        // ROLLBACK TO undoes the changes but leaves the savepoint on SQLite's stack. RELEASE
        // removes it, so that the stack matches transLevel again.
        std::string n = "level" + std::to_string(d.transLevel);
        d.Exec(("ROLLBACK TO " + n).c_str());
        d.Exec(("RELEASE " + n).c_str());
    }
    --d.transLevel;
}

_RecordsetPtr _Connection::OpenSchema(long schema, const _variant_t&, const _variant_t&) {
    Impl& d = *m_impl;
    d.Require();
    auto text = [](const std::wstring& s) { return _variant_t(s.c_str()); };
    _variant_t null;
    null.vt = VT_NULL;
    // Both schema kinds give their row values by position, so these must stay in step with the
    // list of column names above them: a new name needs a value at the same place.
    Result r;
    struct Entry {
        std::wstring name, type;
    };
    std::vector<Entry> tables;
    {
        sqlite3_stmt* st =
            d.Prepare("SELECT name, type FROM sqlite_master WHERE type IN ('table','view')", L"");
        StmtGuard g{st};
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::wstring name =
                platform::Utf8ToWide(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            // Names that start with sqlite_ belong to SQLite itself and are reported as system
            // tables. The column listing leaves them out, along with views.
            std::wstring t = type == "view"                   ? L"VIEW"
                             : name.rfind(L"sqlite_", 0) == 0 ? L"SYSTEM TABLE"
                                                              : L"TABLE";
            tables.push_back({name, t});
        }
    }
    // Sorting by type and then by name puts SYSTEM TABLE before TABLE and TABLE before VIEW.
    std::sort(tables.begin(), tables.end(), [](const Entry& a, const Entry& b) {
        return a.type != b.type ? a.type < b.type : a.name < b.name;
    });
    if (schema == adSchemaTables) {
        for (const wchar_t* n :
             {L"TABLE_CATALOG", L"TABLE_SCHEMA", L"TABLE_NAME", L"TABLE_TYPE", L"TABLE_GUID", L"DESCRIPTION",
              L"TABLE_PROPID", L"DATE_CREATED", L"DATE_MODIFIED"}) {
            Column c;
            c.name = n;
            c.type = c.name == L"TABLE_GUID"          ? adGUID
                     : c.name == L"TABLE_PROPID"      ? adInteger
                     : c.name.rfind(L"DATE_", 0) == 0 ? adDate
                                                      : adVarWChar;
            r.columns.push_back(c);
        }
        for (const auto& t : tables)
            r.rows.push_back({0, {null, null, text(t.name), text(t.type), null, null, null, null, null}});
    } else if (schema == adSchemaColumns) {
        for (const wchar_t* n :
             {L"TABLE_CATALOG", L"TABLE_SCHEMA", L"TABLE_NAME", L"COLUMN_NAME", L"ORDINAL_POSITION",
              L"IS_NULLABLE", L"DATA_TYPE", L"CHARACTER_MAXIMUM_LENGTH"}) {
            Column c;
            c.name = n;
            c.type = c.name == L"ORDINAL_POSITION" || c.name == L"CHARACTER_MAXIMUM_LENGTH" ? adInteger
                     : c.name == L"IS_NULLABLE"                                             ? adBoolean
                     : c.name == L"DATA_TYPE"                                               ? adSmallInt
                                                                                            : adVarWChar;
            r.columns.push_back(c);
        }
        for (const auto& t : tables) {
            if (t.type != L"TABLE") continue;
            std::string q = "SELECT name, type, \"notnull\" FROM pragma_table_info(?)";
            StmtGuard g{d.Prepare(q, L"")};
            std::string tn = platform::WideToUtf8(t.name);
            sqlite3_bind_text(g.st, 1, tn.c_str(), -1, SQLITE_TRANSIENT);
            long ord = 0;
            while (sqlite3_step(g.st) == SQLITE_ROW) {
                std::string decl = reinterpret_cast<const char*>(sqlite3_column_text(g.st, 1));
                int type = platform::jet::AdoTypeOfDeclared(decl);
                if (!type) type = adVarWChar;
                _variant_t len = null;
                // A length applies to text columns; for other types the field stays Null.
                if (type == adVarWChar || type == adLongVarWChar) len = _variant_t(DefinedSizeOf(decl, type));
                r.rows.push_back(
                    {0,
                     {null, null, text(t.name),
                      text(platform::Utf8ToWide(reinterpret_cast<const char*>(sqlite3_column_text(g.st, 0)))),
                      _variant_t(++ord), _variant_t(sqlite3_column_int(g.st, 2) == 0),
                      _variant_t(static_cast<short>(type)), len}});
            }
        }
    } else {
        Raise(adErrFeatureNotAvailable, L"不支持的架构查询 (" + std::to_wstring(schema) + L")。");
    }
    return MakeRecordset(this, std::move(r), true, adOpenStatic);
}

long _Connection::GetState() {
    return m_impl->db ? adStateOpen : adStateClosed;
}
long _Connection::GetMode() {
    return m_impl->mode;
}
void _Connection::PutMode(long mode) {
    // The mode is read while the connection opens, so a change afterwards would have no effect and
    // is refused.
    if (m_impl->db) Raise(adErrObjectOpen, L"对象打开时，不允许操作。(打开后不能改变连接模式)");
    m_impl->mode = mode;
}
_bstr_t _Connection::GetConnectionString() {
    return m_impl->connectionString;
}
void _Connection::PutConnectionString(const _bstr_t& s) {
    if (m_impl->db) Raise(adErrObjectOpen, L"对象打开时，不允许操作。(打开后不能改变连接字符串)");
    m_impl->connectionString = s.str();
}
long _Connection::GetCursorLocation() {
    return m_impl->cursorLocation;
}
void _Connection::PutCursorLocation(long v) {
    m_impl->cursorLocation = v;
}
_bstr_t _Connection::GetProvider() {
    return L"Microsoft.Jet.OLEDB.4.0";
}

// ---- _Recordset ----
_Recordset::_Recordset() : m_impl(std::make_unique<Impl>()) {}
_Recordset::~_Recordset() = default;

void _Recordset::Open(const _variant_t& source, _Connection* activeConnection, long cursorType, long lockType,
                      long options) {
    Impl& d = *m_impl;
    if (d.open) Raise(adErrObjectOpen, L"对象打开时，不允许操作。(记录集已经打开)", kRsSource);
    if (!activeConnection) Raise(E_POINTER, L"打开记录集时没有给出数据库连接。", kRsSource);
    _Connection::Impl& c = activeConnection->impl();
    c.Require();
    std::wstring src = _bstr_t(source).str();
    // Unspecified arguments take the values kept in the object, and the final choice is stored
    // there again after a successful open.
    if (cursorType == adOpenUnspecified) cursorType = m_cursorType;
    if (lockType == adLockUnspecified) lockType = m_lockType;
    long cmd = options & 0xFFFF & ~adExecuteNoRecords;
    bool asTable = cmd == adCmdTable || cmd == adCmdTableDirect;
    if (cmd == adCmdUnknown || cmd == adCmdUnspecified || cmd == 0) {
        // With the command kind left open, the text decides: "Plan" has no blank and is a table,
        // "[My Plan]" is one because of its brackets, and "SELECT * FROM Plan" is SQL.
        std::wstring t = Trim(src);
        asTable = !t.empty() && t.find_first_of(L" \t\r\n") == std::wstring::npos;
        if (t.size() > 2 && t.front() == L'[' && t.back() == L']') asTable = true;
    }
    if (asTable) {
        std::wstring t = Trim(src);
        // The brackets are removed first, because QuoteName refuses them and adds its own.
        if (t.size() > 2 && t.front() == L'[' && t.back() == L']') t = t.substr(1, t.size() - 2);
        src = L"SELECT * FROM " + platform::ado::QuoteName(t);
    }
    // The rowid is requested when the lock type allows writing. If the translator leaves it out,
    // the record set still opens but is not editable.
    bool wantEdit = lockType != adLockReadOnly;
    auto tr = c.Translate(src, wantEdit);
    StmtGuard g{c.Prepare(tr.sql, src)};
    if (sqlite3_bind_parameter_count(g.st) > 0)
        Raise(DB_E_ERRORSINCOMMAND, L"语句含有参数标记 ?，请用带参数的调用执行。语句: " + src, kRsSource);
    Result result;
    c.Run(g.st, src, &result, tr.withRowid, nullptr);
    if (sqlite3_column_count(g.st) == 0)
        Raise(adErrObjectClosed, L"语句不返回记录，不能作为记录集打开。语句: " + src, kRsSource);
    // The rows are fetched in full before d is touched, so an earlier error leaves the record set
    // as it was. The fresh Impl clears position, deletion flag and edit state.
    d = Impl{};
    d.conn = activeConnection;
    d.data = std::move(result);
    d.open = true;
    d.baseTable = tr.withRowid ? tr.baseTable : std::string();
    d.editable = wantEdit && tr.withRowid;
    // Stored after the rewriting, as full SQL, which is the form Requery passes back.
    d.source = src;
    d.cursorType = cursorType;
    m_cursorType = cursorType;
    m_lockType = lockType;
}

void _Recordset::Open(const _variant_t& source, const _variant_t& activeConnection, long cursorType,
                      long lockType, long options) {
    // Both kinds share one pointer slot in the VARIANT union, so punkVal serves VT_DISPATCH too.
    // dynamic_cast yields null for a foreign object as well as for a null pointer.
    if (activeConnection.vt == VT_DISPATCH || activeConnection.vt == VT_UNKNOWN) {
        auto* conn = dynamic_cast<_Connection*>(activeConnection.punkVal);
        if (!conn) Raise(E_INVALIDARG, L"ActiveConnection 不是数据库连接。", kRsSource);
        return Open(source, conn, cursorType, lockType, options);
    }
    if (activeConnection.vt == VT_BSTR) {
        // A connection string opens a connection of its own. The record set holds it through its
        // conn member, so it lasts after this local pointer is gone.
        _ConnectionPtr conn(new _Connection, false);
        conn->Open(_bstr_t(activeConnection));
        return Open(source, conn.GetInterfacePtr(), cursorType, lockType, options);
    }
    if (m_impl->conn) return Open(source, m_impl->conn.GetInterfacePtr(), cursorType, lockType, options);
    Raise(E_INVALIDARG, L"打开记录集时没有给出数据库连接。", kRsSource);
}

void _Recordset::Close() {
    Impl& d = *m_impl;
    d.Require();
    // Frees the rows and drops a pending edit without saving it. Source and connection stay in
    // place.
    d.open = false;
    d.data = Result{};
    d.editMode = adEditNone;
}

namespace {
// Saves a pending edit before the cursor leaves the row. An error from Update comes out of the
// calling method, and the cursor has not moved then. After AddNew, a successful Update puts the
// cursor on the new last row, and the move starts from there.
void LeaveRow(_Recordset& rs, _Recordset::Impl& d) {
    if (d.editMode != adEditNone) rs.Update();
}
} // namespace

void _Recordset::MoveNext() {
    Impl& d = *m_impl;
    d.Require();
    LeaveRow(*this, d);
    // After Delete the next row already sits at pos. With B deleted from A, B, C, pos 1 holds C,
    // so clearing the flag is the whole move; adding 1 would skip C.
    if (d.currentDeleted) {
        d.currentDeleted = false;
        return;
    }
    if (d.pos >= d.Count())
        Raise(adErrNoCurrentRecord,
              L"BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除，所需的操作要求一个当前的记录。",
              kRsSource);
    ++d.pos;
}

void _Recordset::MovePrevious() {
    Impl& d = *m_impl;
    d.Require();
    LeaveRow(*this, d);
    // The flag needs no special step here: with B deleted from A, B, C, pos 1 less 1 is A.
    d.currentDeleted = false;
    // Stepping back from the first row gives -1, which is BOF; a further step raises the error.
    if (d.pos < 0)
        Raise(adErrNoCurrentRecord,
              L"BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除，所需的操作要求一个当前的记录。",
              kRsSource);
    --d.pos;
}

void _Recordset::MoveFirst() {
    Impl& d = *m_impl;
    d.Require();
    LeaveRow(*this, d);
    d.currentDeleted = false;
    // In an empty record set pos 0 equals Count(), so EOF and BOF both report true and no error is
    // raised here.
    d.pos = 0;
}

void _Recordset::MoveLast() {
    Impl& d = *m_impl;
    d.Require();
    LeaveRow(*this, d);
    d.currentDeleted = false;
    d.pos = d.Count() > 0 ? d.Count() - 1 : 0;
}

void _Recordset::Move(long n) {
    Impl& d = *m_impl;
    d.Require();
    LeaveRow(*this, d);
    d.currentDeleted = false;
    // Limited to the two end positions: from row 0 of 3 rows, Move(100) stops at 3, which is EOF,
    // and Move(-5) at -1, which is BOF.
    d.pos = std::clamp<long>(d.pos + n, -1, d.Count());
}

void _Recordset::Requery(long) {
    Impl& d = *m_impl;
    d.Require();
    // Copies are taken because Open replaces the Impl that owns them; the smart pointer keeps the
    // connection alive meanwhile. The stored source is already SQL, so adCmdText rules out reading
    // it as a table name.
    _ConnectionPtr conn = d.conn;
    std::wstring src = d.source;
    long cursor = m_cursorType, lock = m_lockType;
    Close();
    Open(_variant_t(src.c_str()), conn.GetInterfacePtr(), cursor, lock, adCmdText);
}

VARIANT_BOOL _Recordset::GetadoEOF() {
    Impl& d = *m_impl;
    d.Require();
    return (d.Count() == 0 || d.pos >= d.Count()) ? VARIANT_TRUE : VARIANT_FALSE;
}
VARIANT_BOOL _Recordset::GetBOF() {
    Impl& d = *m_impl;
    d.Require();
    return (d.Count() == 0 || d.pos < 0) ? VARIANT_TRUE : VARIANT_FALSE;
}
long _Recordset::GetRecordCount() {
    Impl& d = *m_impl;
    d.Require();
    // ADO's -1 for an unknown count is returned for a forward-only cursor, even though the rows
    // are in memory and could be counted.
    return m_cursorType == adOpenForwardOnly ? -1 : d.Count();
}
long _Recordset::GetState() {
    return m_impl->open ? adStateOpen : adStateClosed;
}
long _Recordset::GetAbsolutePosition() {
    Impl& d = *m_impl;
    d.Require();
    // ADO positions count from 1 and pos from 0, so the first row gives 1. Outside the rows the
    // result is -1.
    return (d.pos < 0 || d.pos >= d.Count()) ? -1 : d.pos + 1;
}
long _Recordset::GetEditMode() {
    return m_impl->editMode;
}
FieldsPtr _Recordset::GetFields() {
    m_impl->Require();
    return FieldsPtr(new ::Fields(this), false);
}

_variant_t _Recordset::GetCollect(const _variant_t& index) {
    return m_impl->Value(m_impl->IndexOf(index));
}
void _Recordset::PutCollect(const _variant_t& index, const _variant_t& value) {
    m_impl->Put(m_impl->IndexOf(index), value);
}

_variant_t _Recordset::GetRows(long rows, const _variant_t&, const _variant_t&) {
    Impl& d = *m_impl;
    d.Require();
    LeaveRow(*this, d);
    if (d.pos < 0 || d.pos >= d.Count())
        Raise(adErrNoCurrentRecord,
              L"BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除，所需的操作要求一个当前的记录。",
              kRsSource);
    long available = d.Count() - d.pos;
    // A negative count asks for the rest. At pos 1 of 5 rows 4 are available: GetRows(2) copies
    // the rows at 1 and 2 and leaves pos at 3.
    long n = rows < 0 ? available : std::min(rows, available);
    auto nf = static_cast<ULONG>(d.data.columns.size());
    // The first dimension runs over the fields and the second over the records; idx below has to
    // follow the same order.
    SAFEARRAYBOUND bounds[2] = {{nf, 0}, {static_cast<ULONG>(n), 0}};
    SAFEARRAY* psa = SafeArrayCreate(VT_VARIANT, 2, bounds);
    for (long r = 0; r < n; ++r)
        for (ULONG f = 0; f < nf; ++f) {
            LONG idx[2] = {static_cast<LONG>(f), static_cast<LONG>(r)};
            SafeArrayPutElement(psa, idx, &d.data.rows[static_cast<std::size_t>(d.pos + r)].values[f]);
        }
    d.pos += n;
    _variant_t v;
    v.vt = VT_ARRAY | VT_VARIANT;
    // From here v owns the array and frees it when cleared, so psa must not be destroyed
    // separately.
    v.parray = psa;
    return v;
}

void _Recordset::AddNew(const _variant_t& fieldList, const _variant_t& values) {
    Impl& d = *m_impl;
    d.Require();
    // An earlier pending edit is saved first, since its values and marks are about to be
    // overwritten.
    LeaveRow(*this, d);
    if (!d.editable)
        Raise(adErrFeatureNotAvailable,
              L"当前记录集不支持更新。这可能是提供者的限制，也可能是选定锁定类型的限制。", kRsSource);
    _variant_t null;
    null.vt = VT_NULL;
    // The new row starts with Null values and no marks. Fields that are not put are left out of
    // the INSERT, so the table's defaults apply to them.
    d.editValues.assign(d.data.columns.size(), null);
    d.dirty.assign(d.data.columns.size(), false);
    d.editMode = adEditAdd;
    d.currentDeleted = false;
    // With a field and its value given, the row is saved in this call. Otherwise it stays pending
    // until Update or a move.
    if (!IsMissing(fieldList) && fieldList.vt != VT_EMPTY) {
        d.Put(d.IndexOf(fieldList), values);
        Update();
    }
}

// Writes the pending row and then refreshes it in memory. If the write raises an error, editMode
// and the pending values remain, so the caller can correct a value and call Update again, or give
// up with CancelUpdate.
void _Recordset::Update(const _variant_t& fields, const _variant_t& values) {
    Impl& d = *m_impl;
    d.Require();
    if (!IsMissing(fields) && fields.vt != VT_EMPTY) d.Put(d.IndexOf(fields), values);
    if (d.editMode == adEditNone) return;
    _Connection::Impl& c = d.conn->impl();
    c.Require();
    std::wstring table = platform::ado::QuoteName(platform::Utf8ToWide(d.baseTable));
    std::vector<std::size_t> changed;
    // Fields that were not put take no part, so the statement leaves those columns alone.
    for (std::size_t i = 0; i < d.dirty.size(); ++i)
        if (d.dirty[i]) changed.push_back(i);
    std::wstring sql;
    if (d.editMode == adEditAdd) {
        std::wstring cols, marks;
        for (std::size_t k = 0; k < changed.size(); ++k) {
            cols += (k ? L"," : L"") + platform::ado::QuoteName(d.data.columns[changed[k]].name);
            marks += k ? L",?" : L"?";
        }
        // An added row without values needs its own form, because SQLite does not accept empty
        // column and value lists.
        sql = changed.empty() ? L"INSERT INTO " + table + L" DEFAULT VALUES"
                              : L"INSERT INTO " + table + L" (" + cols + L") VALUES (" + marks + L")";
    } else {
        if (changed.empty()) {
            d.editMode = adEditNone;
            return;
        }
        std::wstring sets;
        for (std::size_t k = 0; k < changed.size(); ++k)
            sets += (k ? L"," : L"") + platform::ado::QuoteName(d.data.columns[changed[k]].name) + L"=?";
        // With two changed fields this reads UPDATE [T] SET [a]=?,[b]=? WHERE _rowid_=?. The
        // values go to markers 1 and 2 and the rowid to marker 3, which is changed.size() + 1.
        sql = L"UPDATE " + table + L" SET " + sets + L" WHERE _rowid_=?";
    }
    StmtGuard g{c.Prepare(platform::WideToUtf8(sql), sql)};
    for (std::size_t k = 0; k < changed.size(); ++k)
        if (Bind(g.st, static_cast<int>(k + 1), d.editValues[changed[k]]) != SQLITE_OK)
            Raise(DISP_E_TYPEMISMATCH,
                  L"字段 " + d.data.columns[changed[k]].name + L" 的值的类型不能存入数据库。", kRsSource);
    if (d.editMode != adEditAdd)
        sqlite3_bind_int64(g.st, static_cast<int>(changed.size() + 1),
                           d.data.rows[static_cast<std::size_t>(d.pos)].rowid);
    c.Run(g.st, sql, nullptr, false, nullptr);

    // Read the row back, so that defaults, counters and column types show.
    long long rowid = d.editMode == adEditAdd ? sqlite3_last_insert_rowid(c.db)
                                              : d.data.rows[static_cast<std::size_t>(d.pos)].rowid;
    std::wstring cols;
    for (std::size_t i = 0; i < d.data.columns.size(); ++i)
        cols += (i ? L"," : L"") + platform::ado::QuoteName(d.data.columns[i].name);
    std::wstring back =
        L"SELECT _rowid_," + cols + L" FROM " + table + L" WHERE _rowid_=" + std::to_wstring(rowid);
    // Starts from the edited values, which stay if the read-back yields no row. Otherwise
    // statement column i + 1 replaces value i, because column 0 is the rowid.
    Row row{rowid, d.editValues};
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(c.db, platform::WideToUtf8(back).c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        for (std::size_t i = 0; i < d.data.columns.size(); ++i)
            row.values[i] = Convert(st, static_cast<int>(i + 1), d.data.columns[i].type);
    sqlite3_finalize(st);
    // An added row goes to the end of the rows in memory and becomes current, whatever order the
    // query asked for.
    if (d.editMode == adEditAdd) {
        d.data.rows.push_back(std::move(row));
        d.pos = d.Count() - 1;
    } else {
        d.data.rows[static_cast<std::size_t>(d.pos)] = std::move(row);
    }
    d.editMode = adEditNone;
}

void _Recordset::CancelUpdate() {
    Impl& d = *m_impl;
    d.Require();
    // The stored row was not changed during the edit, so leaving edit mode is enough to bring its
    // values back.
    d.editMode = adEditNone;
}

void _Recordset::Delete(long affect) {
    Impl& d = *m_impl;
    d.Require();
    if (affect != adAffectCurrent) Raise(adErrFeatureNotAvailable, L"只能删除当前记录。", kRsSource);
    // A row being added is not in the database yet, so dropping the pending values is enough and
    // no statement runs.
    if (d.editMode == adEditAdd) {
        d.editMode = adEditNone;
        return;
    }
    d.editMode = adEditNone;
    if (!d.editable)
        Raise(adErrFeatureNotAvailable,
              L"当前记录集不支持更新。这可能是提供者的限制，也可能是选定锁定类型的限制。", kRsSource);
    d.RequireCurrent();
    _Connection::Impl& c = d.conn->impl();
    c.Require();
    std::wstring sql =
        L"DELETE FROM " + platform::ado::QuoteName(platform::Utf8ToWide(d.baseTable)) + L" WHERE _rowid_=?";
    StmtGuard g{c.Prepare(platform::WideToUtf8(sql), sql)};
    sqlite3_bind_int64(g.st, 1, d.data.rows[static_cast<std::size_t>(d.pos)].rowid);
    c.Run(g.st, sql, nullptr, false, nullptr);
    // The row leaves memory after the database has accepted the deletion, so a failed statement
    // keeps both in step. pos is kept and now points to the following row or to EOF, which is why
    // currentDeleted is set.
    d.data.rows.erase(d.data.rows.begin() + d.pos);
    d.currentDeleted = true;
}

// ---- Fields / Field ----
Fields::Fields(_Recordset* rs) : m_rs(rs) {
    // The destructor holds the matching Release, so the record set lives as long as this
    // collection, even if the caller lets go of it.
    m_rs->AddRef();
}
Fields::~Fields() {
    m_rs->Release();
}
long Fields::GetCount() {
    m_rs->impl().Require();
    return static_cast<long>(m_rs->impl().data.columns.size());
}
FieldPtr Fields::GetItem(const _variant_t& index) {
    int i = m_rs->impl().IndexOf(index);
    return FieldPtr(new Field(m_rs, i), false);
}

// Keeps the column index and no value: reads and writes go to the row that is current at that
// moment, so one Field can be held while the cursor moves.
Field::Field(_Recordset* rs, int index) : m_rs(rs), m_index(index) {
    m_rs->AddRef();
}
Field::~Field() {
    m_rs->Release();
}
_bstr_t Field::GetName() {
    return m_rs->impl().data.columns[static_cast<std::size_t>(m_index)].name;
}
DataTypeEnum Field::GetType() {
    return static_cast<DataTypeEnum>(m_rs->impl().data.columns[static_cast<std::size_t>(m_index)].type);
}
long Field::GetDefinedSize() {
    return m_rs->impl().data.columns[static_cast<std::size_t>(m_index)].definedSize;
}
long Field::GetActualSize() {
    _variant_t v = GetValue();
    if (v.vt == VT_NULL) return 0;
    // The size is in bytes, two per character, so a text of 4 characters gives 8. Types other than
    // text report their defined size.
    if (v.vt == VT_BSTR) return static_cast<long>(SysStringLen(v.bstrVal)) * 2;
    return GetDefinedSize();
}
long Field::GetAttributes() {
    return 0;
}
_variant_t Field::GetValue() {
    return m_rs->impl().Value(m_index);
}
void Field::PutValue(const _variant_t& v) {
    m_rs->impl().Put(m_index, v);
}
_variant_t Field::GetOriginalValue() {
    auto& d = m_rs->impl();
    d.RequireCurrent();
    // A new row has no stored value, so the result is empty. In an edit, the stored row is read
    // and not the pending values that GetValue returns.
    if (d.editMode == adEditAdd) return _variant_t();
    return d.data.rows[static_cast<std::size_t>(d.pos)].values[static_cast<std::size_t>(m_index)];
}

// ---- Parameters / _Command ----
_ParameterPtr Parameters::GetItem(const _variant_t& index) {
    if (index.vt == VT_BSTR) {
        std::wstring name = index.bstrVal ? index.bstrVal : L"";
        for (const auto& p : m_items)
            if (EqualNoCase(p->GetName().str(), name)) return p;
        Raise(adErrItemNotFound, L"在对应所需名称或序数的集合中，未找到项目。(参数: " + name + L")",
              L"ADODB.Command");
    }
    // A value that cannot be converted leaves i at -1 and so ends in the same not-found error as
    // an index out of range.
    long i = -1;
    try {
        i = static_cast<long>(index);
    } catch (const _com_error&) {
    }
    if (i < 0 || i >= GetCount())
        Raise(adErrItemNotFound,
              L"在对应所需名称或序数的集合中，未找到项目。(参数序号: " + std::to_wstring(i) + L")",
              L"ADODB.Command");
    return m_items[static_cast<std::size_t>(i)];
}

void Parameters::Append(IDispatch* parameter) {
    // dynamic_cast gives null for a null argument as well as for an object of another class. The
    // pointer put into m_items takes a reference of its own, so the caller keeps the one it has.
    auto* p = dynamic_cast<_Parameter*>(parameter);
    if (!p) Raise(E_INVALIDARG, L"只能加入由 CreateParameter 创建的参数。", L"ADODB.Command");
    m_items.push_back(_ParameterPtr(p));
}

void Parameters::Delete(const _variant_t& index) {
    _ParameterPtr p = GetItem(index);
    // GetItem raises an error when nothing matches, so find has a pointer to look for that is in
    // the list.
    m_items.erase(std::find(m_items.begin(), m_items.end(), p.GetInterfacePtr()));
}

_Command::_Command() : m_parameters(new ::Parameters, false) {}
_Command::~_Command() = default;

// Creates the parameter but does not add it to the command; the caller does that with Append, and
// the order of those calls decides which marker it fills.
_ParameterPtr _Command::CreateParameter(const _bstr_t& name, long type, long direction, long size,
                                        const _variant_t& value) {
    _ParameterPtr p(new _Parameter, false);
    p->PutName(name);
    p->PutType(static_cast<DataTypeEnum>(type));
    p->PutDirection(direction);
    p->PutSize(size);
    if (!IsMissing(value)) p->PutValue(value);
    return p;
}

namespace {
// A parameter's value in the form its declared type asks for.
_variant_t ParameterValue(_Parameter& p, long position) {
    _variant_t v = p.GetValue();
    // These become SQL NULL before the declared type is looked at, so a Null passes for any type.
    if (v.vt == VT_NULL || v.vt == VT_EMPTY || IsMissing(v)) {
        _variant_t null;
        null.vt = VT_NULL;
        return null;
    }
    VARTYPE want = VT_EMPTY;
    switch (p.GetType()) {
    case adBSTR:
    case adChar:
    case adWChar:
    case adVarChar:
    case adVarWChar:
    case adLongVarChar:
    case adLongVarWChar:
    case adGUID:
        want = VT_BSTR;
        break;
    case adInteger:
        want = VT_I4;
        break;
    case adSmallInt:
        want = VT_I2;
        break;
    case adUnsignedTinyInt:
        want = VT_UI1;
        break;
    case adBigInt:
        want = VT_I8;
        break;
    case adDouble:
        want = VT_R8;
        break;
    case adSingle:
        want = VT_R4;
        break;
    case adBoolean:
        want = VT_BOOL;
        break;
    case adDate:
    case adDBDate:
    case adDBTimeStamp:
        want = VT_DATE;
        break;
    case adCurrency:
        want = VT_CY;
        break;
    case adNumeric:
    case adDecimal:
        want = VT_DECIMAL;
        break;
    default:
        // Types not listed go on unconverted, and Bind decides whether it can store the value.
        return v;
    }
    _variant_t out;
    HRESULT hr = VariantChangeType(&out, &v, 0, want);
    if (FAILED(hr))
        Raise(hr,
              L"第 " + std::to_wstring(position) + L" 个参数 (" + p.GetName().str() +
                  L") 的值不能转换为它的类型。",
              L"ADODB.Command");
    // Text that is too long is refused and not cut: 12 characters with size 10 raise an error. The
    // check follows the conversion, so it also covers a number turned into text. Size 0 sets no
    // limit, and the long text types are exempt.
    if (want == VT_BSTR && p.GetSize() > 0 && static_cast<long>(SysStringLen(out.bstrVal)) > p.GetSize() &&
        p.GetType() != adLongVarWChar && p.GetType() != adLongVarChar)
        Raise(E_INVALIDARG,
              L"第 " + std::to_wstring(position) + L" 个参数 (" + p.GetName().str() + L") 的文字长度超过 " +
                  std::to_wstring(p.GetSize()) + L" 个字符。",
              L"ADODB.Command");
    return out;
}
} // namespace

// Values come from the parameters argument, an array or a single value, or else from the command's
// own collection. Values from the argument skip the type conversion of ParameterValue. They fill
// the markers by order; parameter names play no part.
_RecordsetPtr _Command::Execute(const VARIANT* recordsAffected, const VARIANT* parameters, long options) {
    if (!m_connection)
        Raise(adErrObjectClosed, L"命令没有指定数据库连接 (ActiveConnection)。", L"ADODB.Command");
    std::vector<_variant_t> values;
    if (parameters && !IsMissing(*parameters) && parameters->vt != VT_EMPTY) {
        if (parameters->vt == (VT_ARRAY | VT_VARIANT)) {
            // These start values describe an empty array, so the loop does not run if the bounds
            // cannot be read.
            LONG lo = 0, hi = -1;
            SafeArrayGetLBound(parameters->parray, 1, &lo);
            SafeArrayGetUBound(parameters->parray, 1, &hi);
            for (LONG i = lo; i <= hi; ++i) {
                _variant_t v;
                SafeArrayGetElement(parameters->parray, &i, &v);
                values.push_back(v);
            }
        } else {
            values.push_back(_variant_t(*parameters));
        }
    } else {
        long k = 0;
        for (const auto& p : m_parameters->m_items)
            values.push_back(ParameterValue(*p, ++k));
    }
    long affected = 0;
    std::wstring text = m_text.str();
    // Either the options of this call or the type set on the command can make the text a table
    // name.
    if ((options & 0xFF & ~adCmdText) == adCmdTable || m_type == adCmdTable)
        text = L"SELECT * FROM " + platform::ado::QuoteName(text);
    // ExecuteParams compares the number of values with the number of markers, so no count is
    // checked here.
    _RecordsetPtr rs = m_connection->ExecuteParams(text.c_str(), values, &affected);
    if (recordsAffected && !IsMissing(*recordsAffected)) {
        auto* out = const_cast<VARIANT*>(recordsAffected);
        VariantClear(out);
        out->vt = VT_I4;
        out->lVal = affected;
    }
    return rs;
}
