// The Jet SQL translator: any text is translated or refused (JetSqlError);
// what it hands to SQLite is one statement at most, so nothing in the text can
// append a statement of its own.
#include "fuzzseeds.h"
#include "ado/jetsql.h"
#include "base/codepage.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// Statements of the kinds the suite sends to its desktop databases.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzseeds::Write("select.sql", "SELECT TOP 5 [桩号], Name & \"x\" FROM [Road Table] WHERE a > 1 AND b = 'q''s' "
                                   "AND d = #1/2/2009 10:00:00# ORDER BY a");
    fuzzseeds::Write("create.sql", "CREATE TABLE T (ID COUNTER PRIMARY KEY, Name TEXT(50), Amount CURRENCY, Ok YESNO)");
    fuzzseeds::Write("delete.sql", "DELETE * FROM T WHERE LEFT(Name, 2) = \"K0\"");
    fuzzseeds::Write("update.sql", "UPDATE T SET Ok = TRUE, Name = MID(Name, 2, 3) WHERE NZ(Amount, 0) < 10");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::wstring text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    platform::jet::Translated t;
    try {
        t = platform::jet::Translate(text);
    } catch (const platform::jet::JetSqlError&) {
        return 0;
    }
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open(":memory:", &d);
        return d;
    }();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, t.sql.c_str(), -1, &stmt, &tail) == SQLITE_OK && tail) {
        // only blanks and semicolons may follow the one statement
        for (const char* p = tail; *p; ++p)
            if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') std::abort();
    }
    sqlite3_finalize(stmt);
    return 0;
}
