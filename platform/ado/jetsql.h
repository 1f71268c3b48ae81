// Jet SQL to SQLite.
//
// What is translated (outside string literals and bracketed names):
// - column types in CREATE TABLE and ALTER TABLE … ADD: TEXT(n), MEMO, LONG,
//   INTEGER, SHORT, BYTE, DOUBLE, SINGLE, COUNTER/AUTOINCREMENT, YESNO/BIT,
//   DATETIME, CURRENCY, DECIMAL … become declared types the engine keeps and
//   that read back as the same ADO type; text columns compare without regard
//   to case (COLLATE NOCASE); COUNTER is an autoincrement key;
// - SELECT [DISTINCT] TOP n … becomes … LIMIT n;
// - #m/d/yyyy [h:mm:ss]# and #yyyy-mm-dd# dates become 'yyyy-mm-dd hh:mm:ss';
// - "text" literals become 'text'; & joins become ||; TRUE/FALSE become -1/0;
//   DELETE * FROM becomes DELETE FROM; LEFT( / RIGHT( call the Jet functions;
// - a SELECT from one table without ORDER BY gets ORDER BY _rowid_, so rows
//   come back in insertion order.
// Refused (JetSqlError): a WHERE with no condition, more than one statement,
// an unterminated literal or bracket.
#pragma once
#pragma GCC visibility push(default)

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::jet {

class JetSqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error; // message in UTF-8
};

struct Translated {
    std::string sql;        // UTF-8 SQLite text
    bool isSelect = false;  // returns rows
    std::string baseTable;  // the one table a plain SELECT reads, else empty
    bool withRowid = false; // the first column is the row id of baseTable
};

struct Options {
    // True when `name` is a table (not a view); used for ordering and editing.
    std::function<bool(const std::string& name)> isTable;
    // Put the base table's row id first in the select list (editable sets).
    bool addRowid = false;
};

Translated Translate(std::wstring_view jetSql, const Options& options = {});

// The ADO type code (adInteger …) of a declared column type, 0 when unknown.
int AdoTypeOfDeclared(std::string_view declared);

} // namespace platform::jet

#pragma GCC visibility pop
