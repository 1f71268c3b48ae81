// Desktop database access: one ADO connection to a database opened through
// the Jet provider, statements with bound parameters, the user tables, and
// query results as a flat array of texts.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <memory>
#include <vector>

class CStringArray;
class CUIntArray;
class _variant_t;

// A value bound to one "?" mark with its own type: a whole number, a real
// number (bound with every bit) or a text.
struct DbParam {
    enum Kind { kInteger, kReal, kText };
    Kind kind = kText;
    long long integer = 0;
    double real = 0;
    CString text;

    static DbParam Integer(long long value) {
        DbParam p;
        p.kind = kInteger;
        p.integer = value;
        return p;
    }
    static DbParam Real(double value) {
        DbParam p;
        p.kind = kReal;
        p.real = value;
        return p;
    }
    static DbParam Text(const wchar_t* value) {
        DbParam p;
        p.text = value ? value : L"";
        return p;
    }
};
using DbParams = std::vector<DbParam>;

class CAdoForVc {
public:
    CAdoForVc();
    explicit CAdoForVc(const wchar_t* connectionString);
    virtual ~CAdoForVc();
    CAdoForVc(const CAdoForVc&) = delete;
    CAdoForVc& operator=(const CAdoForVc&) = delete;

    // 1 when the connection is open, else 0. Null or empty: the stored string.
    int ConnectToDB(const wchar_t* connectionString = nullptr);
    // Opens a database file through the Jet provider by its path (never
    // parsed as part of a connection string); GetCnString then names it.
    int OpenAccess(const wchar_t* databasePath);
    int GetCnState() const;
    CString GetCnString() const;

    // Runs a statement that returns no rows; 1 when executed. "?" marks take
    // `parameters` in order, bound as values.
    int ExecuteSQL(const wchar_t* sql);
    int ExecuteSQL(const wchar_t* sql, const CStringArray& parameters);
    // Replaces every row of the table in one transaction by rows of
    // `columns` taken from `values` in order (row r's value k at
    // r * columns + k), all bound as values; the names are checked and quoted.
    // 1 when done; 0 when not connected, when the values do not fill whole
    // rows, or on an error (reported as ExecuteSQL does), the table then
    // unchanged.
    int ReplaceTableRows(const wchar_t* table, const CStringArray& columns, const CStringArray& values);
    // "delete from [table]", with " where " + condition when the condition is
    // not null; an empty condition is refused. The table name is quoted.
    int KVDelRecord(const wchar_t* table, const wchar_t* condition);
    int KVDelRecord(const wchar_t* table, const wchar_t* condition, const CStringArray& parameters);
    // Appends the names of the user tables; 0 without a connection.
    int GetAllTableName(CStringArray& names);
    // Empties `values` and the field lists, then fills them from the query:
    // value k of row r at r * fields + k. The number of rows (0: no rows), or
    // -1 when the query failed.
    int GetRecordFromDB(const wchar_t* sql, CStringArray& values);
    int GetRecordFromDB(const wchar_t* sql, const CStringArray& parameters, CStringArray& values);
    // The same with typed values. Real numbers read back as the shortest text
    // that gives the same double again (0.1 + 0.2 as "0.30000000000000004"),
    // so a row can be found again by the values read.
    int ExecuteSQL(const wchar_t* sql, const DbParams& parameters);
    int GetRecordFromDB(const wchar_t* sql, const DbParams& parameters, CStringArray& values);

    // One transaction on the open connection; 1 on success, 0 when not
    // connected or on failure (reported as ExecuteSQL does).
    int BeginTrans();
    int CommitTrans();
    int RollbackTrans();

    // The fields of the last query, their ADO type codes, and the error code
    // of the last failed query.
    const CStringArray& GetFieldNames() const;
    const CUIntArray& GetFieldTypes() const;
    int GetLastErrorCode() const;

private:
    struct Impl;
    void DoConnectDB();
    int DeConnectDB();
    static int QuoteNeeded(unsigned int adoType);
    int Transaction(int step);
    int Query(const wchar_t* sql, const std::vector<_variant_t>& parameters, CStringArray& values,
              bool exact);
    bool CreateConnection();

    std::unique_ptr<Impl> m_impl;
};

#pragma GCC visibility pop
