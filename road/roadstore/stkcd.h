// The project's stake-code database ("kv_stkcd.mdb" in the project folder)
// and the access class for desktop databases.
//
// Table "kv_stkcd": one row per road, its stake code ("桩号代号") and name
// ("道路名称"); the first row read is the project's first road. Table
// "kv_stkBC": the road's broken-chain entry ("关联断链文件"; "是" means
// yes), created on connecting when missing.
//
// Every value goes into statements as a bound parameter; the table names are
// fixed. Query results are one flat array: row after row, each row's values
// in column order, so both tables read as (stake code, value) pairs.
#pragma once
#pragma GCC visibility push(default)

#include "commonkit/adoforvc.h"
#include "mfc/cstring.h"

#include <memory>

class CStringArray;

class CAdoForDL {
public:
    CAdoForDL();
    virtual ~CAdoForDL();
    CAdoForDL(const CAdoForDL&) = delete;
    CAdoForDL& operator=(const CAdoForDL&) = delete;

    // Opens the database file by its path; 1 when connected, 0 when the file
    // is missing or cannot be opened (the first failure of the process shows
    // a message while showing is allowed).
    int OpenAccess(const wchar_t* databasePath);
    // Statements and queries whose "?" marks take `parameters` in order.
    // ExecuteSQL: non-zero on success, 0 on failure or when not connected.
    int ExecuteSQL(const wchar_t* sql);
    int ExecuteSQL(const wchar_t* sql, const CStringArray& parameters);
    // The number of rows; -1 when not connected or the query failed.
    int GetRecordFromDB(const wchar_t* sql, CStringArray& values);
    int GetRecordFromDB(const wchar_t* sql, const CStringArray& parameters, CStringArray& values);
    // Typed values (see DbParam); real numbers read back at full precision.
    int ExecuteSQL(const wchar_t* sql, const DbParams& parameters);
    int GetRecordFromDB(const wchar_t* sql, const DbParams& parameters, CStringArray& values);
    // One transaction on the open connection; 0 when not connected or on
    // failure.
    int BeginTrans();
    int CommitTrans();
    int RollbackTrans();
    // Replaces the table's rows in one transaction (see CAdoForVc); 0 when
    // not connected or on failure, the table then unchanged.
    int ReplaceTableRows(const wchar_t* table, const CStringArray& columns, const CStringArray& values);
    // Appends the user tables' names; 0 when not connected or on failure.
    int GetAllTableName(CStringArray& names);
    // The connection's text; empty when not connected.
    CString GetCnString() const;
    // True when a table of that name exists (names compared ignoring case).
    bool IsTableExist(const wchar_t* tableName);
    // Whether a failed connection may show its message.
    void AllowShowCntErr(bool allow) { m_showConnectErrors = allow; }

private:
    bool m_showConnectErrors = true;
    int m_state = 0; // 1 connected
    std::unique_ptr<CAdoForVc> m_ado;
};

// The process-wide connection to the current project's stake-code database;
// null when not connected.
extern CAdoForDL* g_stkcdAdo;

namespace DL {

// Opens the project folder's kv_stkcd.mdb as the process-wide connection
// (closing any earlier one) and creates "kv_stkBC" when it is missing. The
// pointer stays null when the file cannot be opened.
void ConnectTokv_stkcd();
void DisConnectkv_stkcd();

// The rows of "kv_stkcd" as (stake code, road name) pairs, replacing
// `pairs`; false when not connected or the query fails.
bool ReadStake_Mdb(CStringArray& pairs);
// Replaces all rows of "kv_stkcd" by the pairs in one transaction: false
// when not connected, when the item count is odd (nothing changed) or when a
// row cannot be stored (the old rows kept).
bool WriteStake_Mdb(const CStringArray& pairs);
// Renames a road; false when not connected or the statement fails.
bool ModifyStkFile_Mdb(const CString& stakeCode, const CString& roadName);
// Removes a road from both tables (a road without a "kv_stkBC" row too).
bool DeleteStkFile_Mdb(const CString& stakeCode);
// The same pair operations on "kv_stkBC" (stake code, broken-chain entry).
bool ReadStkBC_Mdb(CStringArray& pairs);
bool WriteStkBC_Mdb(const CStringArray& pairs);

} // namespace DL

#pragma GCC visibility pop
