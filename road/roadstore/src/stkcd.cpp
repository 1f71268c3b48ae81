/*
 * Keeps the stake codes of a project, with their road names and break chain entries, in the Access
 * database kv_stkcd.mdb. CAdoForDL wraps the ADO connection and refuses work while it is not open.
 * The DL functions share one such connection through g_stkcdAdo, so ConnectTokv_stkcd has to
 * succeed before the others can read or write. Tables travel as flat string arrays in which a code
 * and its value alternate.
 */
#include "roadstore/stkcd.h"

#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"

#include "pathrules.h"

#include "base/winconst.h"
#include "commonkit/adoforvc.h"
#include "commonkit/debugtrace.h"
#include "makerlibs/corelib.h"
#include "mfc/collections.h"
#include "win/msgbox.h"

// Owned here: set after a successful open, deleted and nulled by DisConnectkv_stkcd. Null means
// not connected, and the DL functions then return false.
CAdoForDL* g_stkcdAdo = nullptr;

namespace {

const wchar_t* const kRoadTable = L"kv_stkcd";
const wchar_t* const kBreakTable = L"kv_stkBC";
const wchar_t* const kCodeColumn = L"桩号代号";
const wchar_t* const kNameColumn = L"道路名称";
const wchar_t* const kBreakColumn = L"关联断链文件";

bool g_connectErrorShown = false; // the connection message, once a process

CStringArray Columns(const wchar_t* second) {
    CStringArray columns;
    columns.Add(kCodeColumn);
    columns.Add(second);
    return columns;
}

// An empty table is a success with 0 records; a negative result is the failure.
bool ReadPairs(const wchar_t* sql, CStringArray& pairs) {
    if (!g_stkcdAdo) return false;
    return g_stkcdAdo->GetRecordFromDB(sql, pairs) >= 0;
}

bool WritePairs(const wchar_t* table, const wchar_t* second, const CStringArray& pairs) {
    if (!g_stkcdAdo) return false;
    if (pairs.GetSize() % 2 != 0) { // a code without its value: refused before anything is deleted
        DebugPrintf(L"\nUnexpect odd item count %d for table %s", static_cast<int>(pairs.GetSize()), table);
        return false;
    }
    return g_stkcdAdo->ReplaceTableRows(table, Columns(second), pairs) != 0;
}

} // namespace

CAdoForDL::CAdoForDL() : m_ado(std::make_unique<CAdoForVc>()) {}

// Defined here, where CAdoForVc is a complete type, as the owning pointer needs that to delete it.
CAdoForDL::~CAdoForDL() = default;

// A missing file returns 0 before a connection is tried, without a message box and with m_state
// untouched. A failed connection clears m_state and shows the box if m_showConnectErrors is set.
int CAdoForDL::OpenAccess(const wchar_t* databasePath) {
    const CString path = databasePath ? databasePath : L"";
    if (!corelib::FileExists(path)) {
        DebugPrintf(L"\nUnexpect file not exist:%s", path.GetString());
        return 0;
    }
    if (m_ado->OpenAccess(path) == 1) {
        m_state = 1;
        return 1;
    }
    m_state = 0;
    if (m_showConnectErrors && !g_connectErrorShown) {
        g_connectErrorShown = true;
        AfxMessageBox(L"数据库连接失败，请检查Ado组件是否正确安装。[重要！]", MB_OK);
    }
    DebugPrintf(L"\nUnexpect connect database failed...");
    return 0;
}

int CAdoForDL::ExecuteSQL(const wchar_t* sql) {
    return m_state ? m_ado->ExecuteSQL(sql) : 0;
}

int CAdoForDL::ExecuteSQL(const wchar_t* sql, const CStringArray& parameters) {
    return m_state ? m_ado->ExecuteSQL(sql, parameters) : 0;
}

// Without a connection the reads return -1, since 0 could be taken for an empty result; the other
// calls return 0.
int CAdoForDL::GetRecordFromDB(const wchar_t* sql, CStringArray& values) {
    return m_state ? m_ado->GetRecordFromDB(sql, values) : -1;
}

int CAdoForDL::GetRecordFromDB(const wchar_t* sql, const CStringArray& parameters, CStringArray& values) {
    return m_state ? m_ado->GetRecordFromDB(sql, parameters, values) : -1;
}

int CAdoForDL::ExecuteSQL(const wchar_t* sql, const DbParams& parameters) {
    return m_state ? m_ado->ExecuteSQL(sql, parameters) : 0;
}

int CAdoForDL::GetRecordFromDB(const wchar_t* sql, const DbParams& parameters, CStringArray& values) {
    return m_state ? m_ado->GetRecordFromDB(sql, parameters, values) : -1;
}

int CAdoForDL::BeginTrans() {
    return m_state ? m_ado->BeginTrans() : 0;
}

int CAdoForDL::CommitTrans() {
    return m_state ? m_ado->CommitTrans() : 0;
}

int CAdoForDL::RollbackTrans() {
    return m_state ? m_ado->RollbackTrans() : 0;
}

int CAdoForDL::ReplaceTableRows(const wchar_t* table, const CStringArray& columns,
                                const CStringArray& values) {
    return m_state ? m_ado->ReplaceTableRows(table, columns, values) : 0;
}

int CAdoForDL::GetAllTableName(CStringArray& names) {
    return m_state ? m_ado->GetAllTableName(names) : 0;
}

CString CAdoForDL::GetCnString() const {
    return m_state ? m_ado->GetCnString() : CString();
}

// Names are compared without regard to case. A failure to list the tables also gives false, so
// false does not prove that the table is absent.
bool CAdoForDL::IsTableExist(const wchar_t* tableName) {
    CStringArray names;
    if (!GetAllTableName(names)) {
        DebugPrintf(L"\nUnexpect get table name failed...");
        return false;
    }
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(tableName ? tableName : L"") == 0) return true;
    return false;
}

namespace DL {

void ConnectTokv_stkcd() {
    CString folder;
    GetCurPrjDir(folder);
    const CString path = roadstore::ProjectFile(folder, L"kv_stkcd.mdb");
    // The earlier connection goes first, or the new pointer would overwrite it and leak it. If the
    // open below fails, g_stkcdAdo therefore stays null.
    DisConnectkv_stkcd();
    auto* ado = new CAdoForDL;
    if (!ado->OpenAccess(path)) {
        delete ado;
        return;
    }
    g_stkcdAdo = ado;
    // A database without the break table gets one here, so that the kv_stkBC functions have a
    // table to work on.
    if (!ado->IsTableExist(kBreakTable))
        ado->ExecuteSQL(L"CREATE TABLE [kv_stkBC] ([桩号代号] TEXT(255), [关联断链文件] MEMO)");
}

void DisConnectkv_stkcd() {
    delete g_stkcdAdo;
    g_stkcdAdo = nullptr;
}

bool ReadStake_Mdb(CStringArray& pairs) {
    return ReadPairs(L"SELECT [桩号代号], [道路名称] FROM [kv_stkcd]", pairs);
}

bool WriteStake_Mdb(const CStringArray& pairs) {
    return WritePairs(kRoadTable, kNameColumn, pairs);
}

bool ModifyStkFile_Mdb(const CString& stakeCode, const CString& roadName) {
    if (!g_stkcdAdo) return false;
    CStringArray parameters;
    // The parameters fill the question marks by position: the new name for SET first, then the
    // code for WHERE.
    parameters.Add(roadName);
    parameters.Add(stakeCode);
    return g_stkcdAdo->ExecuteSQL(L"UPDATE [kv_stkcd] SET [道路名称] = ? WHERE [桩号代号] = ?", parameters) !=
           0;
}

// The code is removed from both tables; if the first delete fails, the second is not run.
bool DeleteStkFile_Mdb(const CString& stakeCode) {
    if (!g_stkcdAdo) return false;
    CStringArray parameters;
    parameters.Add(stakeCode);
    if (!g_stkcdAdo->ExecuteSQL(L"DELETE FROM [kv_stkcd] WHERE [桩号代号] = ?", parameters)) return false;
    return g_stkcdAdo->ExecuteSQL(L"DELETE FROM [kv_stkBC] WHERE [桩号代号] = ?", parameters) != 0;
}

bool ReadStkBC_Mdb(CStringArray& pairs) {
    return ReadPairs(L"SELECT [桩号代号], [关联断链文件] FROM [kv_stkBC]", pairs);
}

bool WriteStkBC_Mdb(const CStringArray& pairs) {
    return WritePairs(kBreakTable, kBreakColumn, pairs);
}

} // namespace DL

// The result says whether the code was found, and hasBreaks carries the answer. It is true unless
// a row with another value than 是 is found, so a caller that ignores the result assumes breaks.
// The call opens and closes the shared connection itself, so one that was open before is gone
// afterwards.
bool CBrokenChain::GetStkDlValue(const CString& stakeCode, bool& hasBreaks) {
    hasBreaks = true;
    DL::ConnectTokv_stkcd();
    CStringArray pairs;
    const bool read = DL::ReadStkBC_Mdb(pairs);
    DL::DisConnectkv_stkcd();
    if (!read) return false;
    // Testing i + 1 keeps the value's index inside the array.
    for (INT_PTR i = 0; i + 1 < pairs.GetSize(); i += 2) {
        if (pairs[i].CompareNoCase(stakeCode) != 0) continue;
        hasBreaks = pairs[i + 1].CompareNoCase(L"是") == 0;
        return true;
    }
    return false;
}
