// ActiveX Data Objects over SQLite: connections and record sets opened with
// Jet connection strings ("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=
// D:\db\a.mdb;…"), whose Data Source names an SQLite database file under the
// same name and extension. Statements are Jet SQL, translated by jetsql.h.
//
// Object model (no namespace, as the suite imports it):
//   _ConnectionPtr cn; cn.CreateInstance(__uuidof(Connection)) or ("ADODB.Connection");
//   cn->Mode = adModeReadWrite; cn->Open(str, "", "", -1);
//   cn->Execute(sql, nullptr, adCmdText | adExecuteNoRecords);
//   _RecordsetPtr rs("ADODB.Recordset");
//   rs->Open(sql, cn.GetInterfacePtr(), adOpenForwardOnly, adLockReadOnly, adCmdText);
//   while (!rs->adoEOF) { _variant_t v = rs->Fields->Item[L"名称"]->Value; rs->MoveNext(); }
// End of file is `adoEOF` (the name EOF is the C library's macro); BOF is `BOF`.
// Properties are members that convert to their value (and accept assignment
// where ADO lets them be set); each also has its GetX/PutX method.
//
// Values from outside never go into the statement text: use a command with
// parameters (_CommandPtr, CreateParameter, Parameters->Append, Execute) or
// _Connection::ExecuteParams, and QuoteName for a table or column name.
//
// Every failure raises _com_error whose Description names the cause (the file,
// the statement, the field) in Chinese, with the engine's own message.
//
// Differences from Windows worth knowing:
// - A missing database file is an error (nothing is created); a Windows Jet or
//   ACE file (header "Standard Jet DB"/"Standard ACE DB") is refused and never
//   written; mkdb (Database.cmake) makes the suite's databases.
// - Only one statement per call; a WHERE with no condition is refused.
// - RecordCount is -1 for forward-only record sets, as ADO gives.
// - Record sets hold their rows in memory; every cursor type may move both ways.
// - "&" joins follow Jet (Null joins as empty text, whole numbers without a
//   fraction), but dates in a join read as yyyy-mm-dd hh:mm:ss; a password in
//   the connection string is ignored (the files carry none).
#pragma once
#pragma GCC visibility push(default)

#include "base/comutil.h"

#include <memory>
#include <string>
#include <vector>

enum CursorTypeEnum {
    adOpenUnspecified = -1,
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3
};
enum LockTypeEnum {
    adLockUnspecified = -1,
    adLockReadOnly = 1,
    adLockPessimistic = 2,
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4
};
enum CommandTypeEnum {
    adCmdUnspecified = -1,
    adCmdUnknown = 8,
    adCmdText = 1,
    adCmdTable = 2,
    adCmdStoredProc = 4,
    adCmdFile = 256,
    adCmdTableDirect = 512
};
enum ExecuteOptionEnum {
    adOptionUnspecified = -1,
    adAsyncExecute = 16,
    adAsyncFetch = 32,
    adExecuteNoRecords = 128
};
// Options combine command types with execute options, as in adCmdText | adExecuteNoRecords.
inline long operator|(CommandTypeEnum a, ExecuteOptionEnum b) {
    return static_cast<long>(a) | static_cast<long>(b);
}
inline long operator|(ExecuteOptionEnum a, CommandTypeEnum b) {
    return static_cast<long>(a) | static_cast<long>(b);
}
enum ConnectModeEnum {
    adModeUnknown = 0,
    adModeRead = 1,
    adModeWrite = 2,
    adModeReadWrite = 3,
    adModeShareDenyRead = 4,
    adModeShareDenyWrite = 8,
    adModeShareExclusive = 12,
    adModeShareDenyNone = 16
};
enum ConnectOptionEnum { adConnectUnspecified = -1, adAsyncConnect = 16 };
enum ObjectStateEnum { adStateClosed = 0, adStateOpen = 1 };
enum CursorLocationEnum { adUseNone = 1, adUseServer = 2, adUseClient = 3 };
enum SchemaEnum { adSchemaColumns = 4, adSchemaIndexes = 12, adSchemaTables = 20, adSchemaPrimaryKeys = 28 };
enum GetRowsOptionEnum { adGetRowsRest = -1 };
enum AffectEnum { adAffectCurrent = 1, adAffectGroup = 2, adAffectAll = 3 };
enum EditModeEnum { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2, adEditDelete = 4 };
enum DataTypeEnum {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adBoolean = 11,
    adVariant = 12,
    adDecimal = 14,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adBigInt = 20,
    adGUID = 72,
    adBinary = 128,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adDBDate = 133,
    adDBTime = 134,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adVarBinary = 204,
    adLongVarBinary = 205
};
// ADO's own error codes, as HRESULTs.
#define adErrNoCurrentRecord MAKE_HRESULT_VALUE(0x800A0BCD)
#define adErrItemNotFound MAKE_HRESULT_VALUE(0x800A0CC1)
#define adErrObjectClosed MAKE_HRESULT_VALUE(0x800A0E78)
#define adErrObjectOpen MAKE_HRESULT_VALUE(0x800A0E79)
#define adErrFeatureNotAvailable MAKE_HRESULT_VALUE(0x800A0CB3)
#define DB_E_ERRORSINCOMMAND MAKE_HRESULT_VALUE(0x80040E14)
#define DB_E_INTEGRITYVIOLATION MAKE_HRESULT_VALUE(0x80040E2F)
#define DB_E_NOTABLE MAKE_HRESULT_VALUE(0x80040E37)
#define DB_SEC_E_AUTH_FAILED MAKE_HRESULT_VALUE(0x80040E4D)
#define DB_E_FILE_NOT_FOUND MAKE_HRESULT_VALUE(0x80004005)

class _Connection;
class _Recordset;
class Fields;
class Field;
typedef _com_ptr_t<_Connection> _ConnectionPtr;
typedef _com_ptr_t<_Recordset> _RecordsetPtr;
typedef _com_ptr_t<Fields> FieldsPtr;
typedef _com_ptr_t<Field> FieldPtr;
class _Command;
class _Parameter;
class Parameters;
typedef _com_ptr_t<_Command> _CommandPtr;
typedef _com_ptr_t<_Parameter> _ParameterPtr;
typedef _com_ptr_t<Parameters> ParametersPtr;
enum ParameterDirectionEnum {
    adParamUnknown = 0,
    adParamInput = 1,
    adParamOutput = 2,
    adParamInputOutput = 3,
    adParamReturnValue = 4
};

// Class identities for __uuidof and CreateInstance.
struct Connection {
    static const GUID& ClassUuid();
};
struct Recordset {
    static const GUID& ClassUuid();
};
struct Command {
    static const GUID& ClassUuid();
};
struct Parameter {
    static const GUID& ClassUuid();
};

namespace ado_detail = com_detail;

class Field : public IDispatch {
public:
    _bstr_t GetName();
    DataTypeEnum GetType();
    long GetDefinedSize();
    long GetActualSize();
    long GetAttributes();
    _variant_t GetValue();
    void PutValue(const _variant_t& v);
    _variant_t GetOriginalValue();

    ado_detail::Prop<Field, _bstr_t, &Field::GetName> Name{this};
    ado_detail::Prop<Field, DataTypeEnum, &Field::GetType> Type{this};
    ado_detail::Prop<Field, long, &Field::GetDefinedSize> DefinedSize{this};
    ado_detail::Prop<Field, long, &Field::GetActualSize> ActualSize{this};
    ado_detail::PutProp<Field, _variant_t, const _variant_t&, &Field::GetValue, &Field::PutValue> Value{this};

private:
    friend class _Recordset;
    friend class Fields;
    Field(_Recordset* rs, int index);
    _Recordset* m_rs;
    int m_index;
    ~Field() override;
};

class Fields : public IDispatch {
public:
    long GetCount();
    // A field by position (from 0) or by name (letter case ignored); raises
    // adErrItemNotFound naming the field when there is none.
    FieldPtr GetItem(const _variant_t& index);
    void Refresh() {}

    class ItemProp {
    public:
        explicit ItemProp(Fields* o) : m_o(o) {}
        ItemProp(const ItemProp&) = delete;
        FieldPtr operator[](const _variant_t& index) const { return m_o->GetItem(index); }

    private:
        Fields* m_o;
    };
    ado_detail::Prop<Fields, long, &Fields::GetCount> Count{this};
    ItemProp Item{this};

private:
    friend class _Recordset;
    explicit Fields(_Recordset* rs);
    ~Fields() override;
    _Recordset* m_rs;
};

class _Connection : public IDispatch {
public:
    _Connection();
    ~_Connection() override;

    // Opens the database a connection string names. The provider must be a
    // Jet or ACE OLE DB provider; "Data Source" (or "DBQ") names the file,
    // mapped through the platform's path mapper; Mode=Read or the Mode
    // property adModeRead opens it read-only. Other keys are accepted and
    // ignored (locking mode, persisted security, passwords).
    void Open(const _bstr_t& connectionString, const _bstr_t& userId = L"", const _bstr_t& password = L"",
              long options = adConnectUnspecified);
    // Opens the database file at `path` (a Windows or native path, mapped
    // through the path mapper) as Open does for a connection string naming it,
    // without one: the path is never parsed, so any character it holds is
    // part of the name. ConnectionString then reads as a Jet string naming it.
    void OpenFile(const _bstr_t& path);
    void Close();

    // Runs one Jet statement. A statement that returns rows gives an open
    // forward-only record set, otherwise a closed one. recordsAffected may be
    // null or vtMissing.
    _RecordsetPtr Execute(const _bstr_t& commandText, const VARIANT* recordsAffected = nullptr,
                          long options = adCmdText);
    // Runs one statement whose "?" marks take `values` in order, bound as
    // values (never pasted into the text). The same result as Execute.
    _RecordsetPtr ExecuteParams(const _bstr_t& commandText, const std::vector<_variant_t>& values,
                                long* recordsAffected = nullptr);
    // Replaces every row of `table` with `rows` (values of `columns` in
    // order) in one transaction: on any failure nothing changes. The table
    // and column names are checked and quoted, the values bound.
    void ReplaceTableRows(const _bstr_t& table, const std::vector<_bstr_t>& columns,
                          const std::vector<std::vector<_variant_t>>& rows);

    // Transactions nest; BeginTrans gives the new level.
    long BeginTrans();
    void CommitTrans();
    void RollbackTrans();

    // adSchemaTables: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE
    // ("TABLE", "VIEW", "SYSTEM TABLE"), DESCRIPTION; adSchemaColumns:
    // TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, DATA_TYPE,
    // CHARACTER_MAXIMUM_LENGTH, IS_NULLABLE. Restrictions are not applied.
    _RecordsetPtr OpenSchema(long schema, const _variant_t& restrictions = vtMissing,
                             const _variant_t& schemaId = vtMissing);

    long GetState();
    long GetMode();
    void PutMode(long mode);
    _bstr_t GetConnectionString();
    void PutConnectionString(const _bstr_t& s);
    long GetCursorLocation();
    void PutCursorLocation(long v);
    long GetConnectionTimeout() { return 15; }
    void PutConnectionTimeout(long) {}
    long GetCommandTimeout() { return 30; }
    void PutCommandTimeout(long) {}
    _bstr_t GetProvider();
    _bstr_t GetVersion() { return L"2.8"; }

    ado_detail::Prop<_Connection, long, &_Connection::GetState> State{this};
    ado_detail::PutProp<_Connection, long, long, &_Connection::GetMode, &_Connection::PutMode> Mode{this};
    ado_detail::PutProp<_Connection, _bstr_t, const _bstr_t&, &_Connection::GetConnectionString,
                        &_Connection::PutConnectionString>
        ConnectionString{this};
    ado_detail::PutProp<_Connection, long, long, &_Connection::GetCursorLocation,
                        &_Connection::PutCursorLocation>
        CursorLocation{this};
    ado_detail::PutProp<_Connection, long, long, &_Connection::GetConnectionTimeout,
                        &_Connection::PutConnectionTimeout>
        ConnectionTimeout{this};
    ado_detail::PutProp<_Connection, long, long, &_Connection::GetCommandTimeout,
                        &_Connection::PutCommandTimeout>
        CommandTimeout{this};

    struct Impl;
    Impl& impl() { return *m_impl; }

private:
    void OpenSource(const std::wstring& source, bool readOnly, const std::wstring& connectionString);
    std::unique_ptr<Impl> m_impl;
};

class _Recordset : public IDispatch {
public:
    _Recordset();
    ~_Recordset() override;

    // Opens a query (adCmdText), a table (adCmdTable/adCmdTableDirect) or,
    // with adCmdUnknown, a table when the source is one name. The connection
    // is an open _Connection (as IDispatch in a variant) or a connection
    // string. A record set with a lock other than adLockReadOnly over one
    // table may be edited (AddNew/Update/Delete, Value and PutCollect).
    void Open(const _variant_t& source, const _variant_t& activeConnection,
              long cursorType = adOpenUnspecified, long lockType = adLockUnspecified,
              long options = adCmdUnspecified);
    void Open(const _variant_t& source, _Connection* activeConnection, long cursorType = adOpenUnspecified,
              long lockType = adLockUnspecified, long options = adCmdUnspecified);
    void Close();

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long numRecords);
    void Requery(long options = -1);

    VARIANT_BOOL GetadoEOF();
    VARIANT_BOOL GetBOF();
    long GetRecordCount();
    long GetState();
    FieldsPtr GetFields();
    long GetAbsolutePosition(); // from 1; -1 at BOF/EOF
    long GetEditMode();
    long GetCursorType() { return m_cursorType; }
    long GetLockType() { return m_lockType; }
    void PutCursorLocation(long) {}
    long GetCursorLocation() { return adUseServer; }
    void PutCursorType(long v) { m_cursorType = v; }
    void PutLockType(long v) { m_lockType = v; }

    _variant_t GetCollect(const _variant_t& index);
    void PutCollect(const _variant_t& index, const _variant_t& value);

    // Rows from the current one: a 2-dimensional array (fields, rows) of
    // VARIANT; the cursor moves past the last row fetched.
    _variant_t GetRows(long rows = adGetRowsRest, const _variant_t& start = vtMissing,
                       const _variant_t& fields = vtMissing);

    void AddNew(const _variant_t& fieldList = vtMissing, const _variant_t& values = vtMissing);
    void Update(const _variant_t& fields = vtMissing, const _variant_t& values = vtMissing);
    void CancelUpdate();
    void Delete(long affect = adAffectCurrent);

    ado_detail::Prop<_Recordset, VARIANT_BOOL, &_Recordset::GetadoEOF> adoEOF{this};
    ado_detail::Prop<_Recordset, VARIANT_BOOL, &_Recordset::GetBOF> BOF{this};
    ado_detail::Prop<_Recordset, long, &_Recordset::GetRecordCount> RecordCount{this};
    ado_detail::Prop<_Recordset, long, &_Recordset::GetState> State{this};
    ado_detail::Prop<_Recordset, FieldsPtr, &_Recordset::GetFields> Fields{this};
    ado_detail::Prop<_Recordset, long, &_Recordset::GetEditMode> EditMode{this};
    ado_detail::PutProp<_Recordset, long, long, &_Recordset::GetCursorType, &_Recordset::PutCursorType>
        CursorType{this};
    ado_detail::PutProp<_Recordset, long, long, &_Recordset::GetLockType, &_Recordset::PutLockType> LockType{
        this};
    ado_detail::PutProp<_Recordset, long, long, &_Recordset::GetCursorLocation,
                        &_Recordset::PutCursorLocation>
        CursorLocation{this};

    struct Impl;
    Impl& impl() { return *m_impl; }

private:
    friend class Field;
    friend class ::Fields;
    friend class _Connection;
    std::unique_ptr<Impl> m_impl;
    long m_cursorType = adOpenForwardOnly;
    long m_lockType = adLockReadOnly;
};

// A value bound to one "?" of a command, converted to its type when the
// command runs (a text longer than its size is refused).
class _Parameter : public IDispatch {
public:
    _bstr_t GetName() { return m_name; }
    void PutName(const _bstr_t& v) { m_name = v; }
    DataTypeEnum GetType() { return m_type; }
    void PutType(DataTypeEnum v) { m_type = v; }
    long GetDirection() { return m_direction; }
    void PutDirection(long v) { m_direction = v; }
    long GetSize() { return m_size; }
    void PutSize(long v) { m_size = v; }
    _variant_t GetValue() { return m_value; }
    void PutValue(const _variant_t& v) { m_value = v; }

    ado_detail::PutProp<_Parameter, _bstr_t, const _bstr_t&, &_Parameter::GetName, &_Parameter::PutName> Name{
        this};
    ado_detail::PutProp<_Parameter, DataTypeEnum, DataTypeEnum, &_Parameter::GetType, &_Parameter::PutType>
        Type{this};
    ado_detail::PutProp<_Parameter, long, long, &_Parameter::GetDirection, &_Parameter::PutDirection>
        Direction{this};
    ado_detail::PutProp<_Parameter, long, long, &_Parameter::GetSize, &_Parameter::PutSize> Size{this};
    ado_detail::PutProp<_Parameter, _variant_t, const _variant_t&, &_Parameter::GetValue,
                        &_Parameter::PutValue>
        Value{this};

private:
    _bstr_t m_name;
    DataTypeEnum m_type = adVariant;
    long m_direction = adParamInput;
    long m_size = 0;
    _variant_t m_value;
};

class Parameters : public IDispatch {
public:
    long GetCount() { return static_cast<long>(m_items.size()); }
    // By position (from 0) or by name; adErrItemNotFound otherwise.
    _ParameterPtr GetItem(const _variant_t& index);
    void Append(IDispatch* parameter);
    void Delete(const _variant_t& index);
    void Refresh() {}

    class ItemProp {
    public:
        explicit ItemProp(Parameters* o) : m_o(o) {}
        ItemProp(const ItemProp&) = delete;
        _ParameterPtr operator[](const _variant_t& index) const { return m_o->GetItem(index); }

    private:
        Parameters* m_o;
    };
    ado_detail::Prop<Parameters, long, &Parameters::GetCount> Count{this};
    ItemProp Item{this};

private:
    friend class _Command;
    std::vector<_ParameterPtr> m_items;
};

// A statement with "?" marks whose values come from its Parameters, bound as
// values: the safe form for anything that comes from outside.
class _Command : public IDispatch {
public:
    _Command();
    ~_Command() override;
    _ConnectionPtr GetActiveConnection() { return m_connection; }
    void PutRefActiveConnection(_Connection* connection) { m_connection = connection; }
    _bstr_t GetCommandText() { return m_text; }
    void PutCommandText(const _bstr_t& text) { m_text = text; }
    long GetCommandType() { return m_type; }
    void PutCommandType(long type) { m_type = type; }
    long GetCommandTimeout() { return 30; }
    void PutCommandTimeout(long) {}
    VARIANT_BOOL GetPrepared() { return VARIANT_FALSE; }
    void PutPrepared(VARIANT_BOOL) {}
    ParametersPtr GetParameters() { return m_parameters; }

    _ParameterPtr CreateParameter(const _bstr_t& name, long type, long direction, long size,
                                  const _variant_t& value = vtMissing);
    // Runs the statement with the parameters (or, when `parameters` holds a
    // value or an array of values, with those). Records affected as Execute.
    _RecordsetPtr Execute(const VARIANT* recordsAffected = nullptr, const VARIANT* parameters = nullptr,
                          long options = adCmdText);

    ado_detail::PutProp<_Command, _ConnectionPtr, _Connection*, &_Command::GetActiveConnection,
                        &_Command::PutRefActiveConnection>
        ActiveConnection{this};
    ado_detail::PutProp<_Command, _bstr_t, const _bstr_t&, &_Command::GetCommandText,
                        &_Command::PutCommandText>
        CommandText{this};
    ado_detail::PutProp<_Command, long, long, &_Command::GetCommandType, &_Command::PutCommandType>
        CommandType{this};
    ado_detail::PutProp<_Command, long, long, &_Command::GetCommandTimeout, &_Command::PutCommandTimeout>
        CommandTimeout{this};
    ado_detail::PutProp<_Command, VARIANT_BOOL, VARIANT_BOOL, &_Command::GetPrepared, &_Command::PutPrepared>
        Prepared{this};
    ado_detail::Prop<_Command, ParametersPtr, &_Command::GetParameters> Parameters{this};

private:
    _ConnectionPtr m_connection;
    _bstr_t m_text;
    long m_type = adCmdText;
    ParametersPtr m_parameters;
};

namespace platform::ado {
// "[name]" for a table or column name that comes from outside; raises
// _com_error(E_INVALIDARG) for an empty name or one holding "[", "]" or a
// control character.
std::wstring QuoteName(std::wstring_view name);
} // namespace platform::ado

#pragma GCC visibility pop
