// CAdoForVc over the platform's ADO.
#include "commonkit/adoforvc.h"

#include "commonkit/debugtrace.h"

#include "ado/ado.h"
#include "base/winconst.h"
#include "mfc/collections.h"
#include "win/msgbox.h"

#include <cwchar>
#include <vector>

struct CAdoForVc::Impl {
    int lastError = 0;
    CStringArray fieldNames;
    CUIntArray fieldTypes;
    int created = 0;
    int state = 0;
    CString connectionString;
    CString filePath; // set when opened by path: reconnecting opens it again
    _ConnectionPtr connection;
    bool comStarted = false;
};

namespace {

void Report(const wchar_t* what, const _com_error& e) {
    CString text = what;
    text += static_cast<const wchar_t*>(e.Description());
    AfxMessageBox(text, MB_OK);
}

std::vector<_variant_t> Bind(const CStringArray& parameters) {
    std::vector<_variant_t> values;
    for (INT_PTR i = 0; i < parameters.GetSize(); ++i)
        values.emplace_back(parameters[i].GetString());
    return values;
}

std::vector<_variant_t> Bind(const DbParams& parameters) {
    std::vector<_variant_t> values;
    for (const DbParam& p : parameters) {
        switch (p.kind) {
        case DbParam::kInteger: {
            _variant_t v;
            v.vt = VT_I8;
            v.llVal = p.integer;
            values.push_back(v);
            break;
        }
        case DbParam::kReal:
            values.emplace_back(p.real);
            break;
        case DbParam::kText:
            values.emplace_back(p.text.GetString());
            break;
        }
    }
    return values;
}

// The shortest of 15 to 17 significant digits that reads back as `v`.
CString ExactText(double v) {
    wchar_t buf[64] = {};
    for (int digits = 15; digits <= 17; ++digits) {
        std::swprintf(buf, 64, L"%.*G", digits, v);
        if (std::wcstod(buf, nullptr) == v) break;
    }
    return buf;
}

CString ValueText(const _variant_t& value, bool exact = false) {
    if (value.vt == VT_NULL || value.vt == VT_EMPTY) return CString();
    if (exact && value.vt == VT_R8) return ExactText(value.dblVal);
    try {
        CString text = static_cast<const wchar_t*>(_bstr_t(value));
        text.TrimRight();
        return text;
    } catch (const _com_error&) {
        return CString();
    }
}

} // namespace

CAdoForVc::CAdoForVc() : m_impl(std::make_unique<Impl>()) {
    m_impl->comStarted = SUCCEEDED(CoInitialize(nullptr));
    if (!CreateConnection()) AfxMessageBox(L"创建ADO连接对象失败!", MB_OK);
}

CAdoForVc::CAdoForVc(const wchar_t* connectionString) : CAdoForVc() {
    m_impl->connectionString = connectionString ? connectionString : L"";
    if (m_impl->created) ConnectToDB(nullptr);
}

CAdoForVc::~CAdoForVc() {
    DeConnectDB();
    m_impl->connection = nullptr;
    if (m_impl->comStarted) CoUninitialize();
}

bool CAdoForVc::CreateConnection() {
    try {
        m_impl->connection.CreateInstance(L"ADODB.Connection");
    } catch (const _com_error&) {
        m_impl->connection = nullptr;
    }
    m_impl->created = m_impl->connection.GetInterfacePtr() ? 1 : 0;
    return m_impl->created != 0;
}

int CAdoForVc::ConnectToDB(const wchar_t* connectionString) {
    Impl& d = *m_impl;
    if (!d.created && !CreateConnection()) {
        AfxMessageBox(L"再次试图创建ADO连接对象失败!", MB_OK);
        return 0;
    }
    if (!connectionString || !*connectionString) {
        if (d.connectionString.IsEmpty()) {
            d.state = 0;
            return 0;
        }
        if (!d.state) DoConnectDB();
        return d.state;
    }
    if (d.state) {
        if (d.connectionString.CompareNoCase(connectionString) == 0) return 1;
        if (!DeConnectDB()) return 0;
    }
    d.connectionString = connectionString;
    d.filePath.Empty();
    DoConnectDB();
    return d.state;
}

int CAdoForVc::OpenAccess(const wchar_t* databasePath) {
    Impl& d = *m_impl;
    if (!d.created && !CreateConnection()) {
        AfxMessageBox(L"再次试图创建ADO连接对象失败!", MB_OK);
        return 0;
    }
    const CString path = databasePath ? databasePath : L"";
    if (d.state) {
        if (!d.filePath.IsEmpty() && d.filePath == path) return 1;
        if (!DeConnectDB()) return 0;
    }
    // The text names the file for GetCnString; the file is opened by its path.
    d.connectionString =
        L"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + L";Persist Security Info=False";
    d.filePath = path;
    DoConnectDB();
    return d.state;
}

int CAdoForVc::GetCnState() const {
    return m_impl->state;
}

CString CAdoForVc::GetCnString() const {
    return m_impl->connectionString;
}

void CAdoForVc::DoConnectDB() {
    Impl& d = *m_impl;
    try {
        d.connection->Mode = adModeReadWrite;
        if (!d.filePath.IsEmpty())
            d.connection->OpenFile(d.filePath.GetString());
        else
            d.connection->Open(d.connectionString.GetString(), L"", L"", -1);
        d.state = 1;
    } catch (const _com_error& e) {
        DebugPrintf(L"数据库连接失败: %s\n", static_cast<const wchar_t*>(e.Description()));
    }
}

int CAdoForVc::DeConnectDB() {
    Impl& d = *m_impl;
    if (!d.state || !d.created) return 1;
    try {
        d.connection->Close();
        d.state = 0;
        return 1;
    } catch (const _com_error& e) {
        Report(L"断开数据库连接失败!\n错误描述:", e);
        return 0;
    }
}

int CAdoForVc::QuoteNeeded(unsigned int adoType) {
    switch (adoType) {
    case adDate:
    case adBSTR:
    case adChar:
    case adWChar:
    case adDBDate:
    case adDBTime:
    case adDBTimeStamp:
    case adVarChar:
    case adLongVarChar:
    case adVarWChar:
    case adLongVarWChar:
        return 1;
    default:
        return 0;
    }
}

int CAdoForVc::ExecuteSQL(const wchar_t* sql) {
    CStringArray none;
    return ExecuteSQL(sql, none);
}

int CAdoForVc::ExecuteSQL(const wchar_t* sql, const CStringArray& parameters) {
    Impl& d = *m_impl;
    if (!d.created || !d.state) return 0;
    try {
        if (parameters.GetSize() == 0)
            d.connection->Execute(sql ? sql : L"", nullptr, adCmdText | adExecuteNoRecords);
        else
            d.connection->ExecuteParams(sql ? sql : L"", Bind(parameters));
        return 1;
    } catch (const _com_error& e) {
        Report(L"执行SQL语句失败!\n错误描述:", e);
        return 0;
    }
}

int CAdoForVc::ReplaceTableRows(const wchar_t* table, const CStringArray& columns,
                                const CStringArray& values) {
    Impl& d = *m_impl;
    if (!d.created || !d.state) return 0;
    const INT_PTR width = columns.GetSize();
    if (width == 0 || values.GetSize() % width != 0) return 0;
    std::vector<_bstr_t> names;
    for (INT_PTR k = 0; k < width; ++k)
        names.emplace_back(columns[k].GetString());
    std::vector<std::vector<_variant_t>> rows;
    for (INT_PTR i = 0; i < values.GetSize(); i += width) {
        std::vector<_variant_t> row;
        for (INT_PTR k = 0; k < width; ++k)
            row.emplace_back(values[i + k].GetString());
        rows.push_back(std::move(row));
    }
    try {
        d.connection->ReplaceTableRows(table ? table : L"", names, rows);
        return 1;
    } catch (const _com_error& e) {
        Report(L"执行SQL语句失败!\n错误描述:", e);
        return 0;
    }
}

int CAdoForVc::KVDelRecord(const wchar_t* table, const wchar_t* condition) {
    CStringArray none;
    return KVDelRecord(table, condition, none);
}

int CAdoForVc::KVDelRecord(const wchar_t* table, const wchar_t* condition, const CStringArray& parameters) {
    if (condition && CString(condition).Trim().IsEmpty()) {
        DebugPrintf(L"KVDelRecord: 删除条件为空，未删除任何记录\n");
        return 0;
    }
    CString sql;
    try {
        sql = L"delete from " + CString(platform::ado::QuoteName(table ? table : L""));
    } catch (const _com_error&) {
        DebugPrintf(L"KVDelRecord: 表名无效: %s\n", table ? table : L"");
        return 0;
    }
    if (condition) sql += CString(L" where ") + condition;
    return ExecuteSQL(sql, parameters);
}

int CAdoForVc::GetAllTableName(CStringArray& names) {
    Impl& d = *m_impl;
    if (!d.created) return 0;
    try {
        _RecordsetPtr rs = d.connection->OpenSchema(adSchemaTables);
        while (!rs->adoEOF) {
            CString type = ValueText(rs->Fields->Item[L"TABLE_TYPE"]->Value);
            if (type.CompareNoCase(L"TABLE") == 0)
                names.Add(ValueText(rs->Fields->Item[L"TABLE_NAME"]->Value));
            rs->MoveNext();
        }
        rs->Close();
    } catch (const _com_error& e) {
        DebugPrintf(L"GetAllTableName: %s\n", static_cast<const wchar_t*>(e.Description()));
        return 0;
    }
    return 1;
}

int CAdoForVc::GetRecordFromDB(const wchar_t* sql, CStringArray& values) {
    CStringArray none;
    return GetRecordFromDB(sql, none, values);
}

int CAdoForVc::GetRecordFromDB(const wchar_t* sql, const CStringArray& parameters, CStringArray& values) {
    return Query(sql, Bind(parameters), values, false);
}

int CAdoForVc::GetRecordFromDB(const wchar_t* sql, const DbParams& parameters, CStringArray& values) {
    return Query(sql, Bind(parameters), values, true);
}

int CAdoForVc::Query(const wchar_t* sql, const std::vector<_variant_t>& parameters, CStringArray& values,
                     bool exact) {
    Impl& d = *m_impl;
    values.RemoveAll();
    d.fieldNames.RemoveAll();
    d.fieldTypes.RemoveAll();
    if (!d.created || !d.state) return -1;
    _RecordsetPtr rs;
    try {
        if (parameters.empty()) {
            rs.CreateInstance(L"ADODB.Recordset");
            rs->Open(sql ? sql : L"", d.connection.GetInterfacePtr(), adOpenForwardOnly, adLockReadOnly,
                     adCmdText);
        } else {
            rs = d.connection->ExecuteParams(sql ? sql : L"", parameters);
        }
    } catch (const _com_error& e) {
        Report(L"取数据失败!\n错误描述:", e);
        d.lastError = e.Error();
        return -1;
    }
    int rows = 0;
    try {
        FieldsPtr fields = rs->Fields;
        long count = fields->Count;
        for (long k = 0; k < count; ++k) {
            FieldPtr field = fields->Item[k];
            d.fieldNames.Add(CString(static_cast<const wchar_t*>(field->GetName())));
            d.fieldTypes.Add(static_cast<UINT>(field->GetType()));
        }
        while (!rs->adoEOF) {
            for (long k = 0; k < count; ++k)
                values.Add(ValueText(fields->Item[k]->Value, exact));
            ++rows;
            rs->MoveNext();
        }
        rs->Close();
    } catch (const _com_error& e) {
        Report(L"取数据失败!\n错误描述:", e);
        d.lastError = e.Error();
        values.RemoveAll();
        return -1;
    }
    return rows;
}

int CAdoForVc::ExecuteSQL(const wchar_t* sql, const DbParams& parameters) {
    Impl& d = *m_impl;
    if (!d.created || !d.state) return 0;
    try {
        d.connection->ExecuteParams(sql ? sql : L"", Bind(parameters));
        return 1;
    } catch (const _com_error& e) {
        Report(L"执行SQL语句失败!\n错误描述:", e);
        return 0;
    }
}

int CAdoForVc::BeginTrans() {
    return Transaction(0);
}

int CAdoForVc::CommitTrans() {
    return Transaction(1);
}

int CAdoForVc::RollbackTrans() {
    return Transaction(2);
}

int CAdoForVc::Transaction(int step) {
    Impl& d = *m_impl;
    if (!d.created || !d.state) return 0;
    try {
        if (step == 0)
            d.connection->BeginTrans();
        else if (step == 1)
            d.connection->CommitTrans();
        else
            d.connection->RollbackTrans();
        return 1;
    } catch (const _com_error& e) {
        Report(L"执行SQL语句失败!\n错误描述:", e);
        return 0;
    }
}

const CStringArray& CAdoForVc::GetFieldNames() const {
    return m_impl->fieldNames;
}

const CUIntArray& CAdoForVc::GetFieldTypes() const {
    return m_impl->fieldTypes;
}

int CAdoForVc::GetLastErrorCode() const {
    return m_impl->lastError;
}
