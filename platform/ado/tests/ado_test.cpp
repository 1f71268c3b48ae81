#include "ado/ado.h"
#include "ado/jetsql.h"
#include "base/codepage.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::wstring W(const std::string& s) {
    return platform::Utf8ToWide(s);
}

// A null is tested first because turning a VT_NULL variant into _bstr_t raises
// DISP_E_TYPEMISMATCH. The marker also keeps a database null apart from an empty text in the
// expected rows.
std::wstring Text(const _variant_t& v) {
    return v.vt == VT_NULL ? L"<null>" : _bstr_t(v).str();
}

// A temporary drive D: holding an empty database D:\db\a.mdb.
class AdoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep folders apart when several tests run at once in
        // separate processes.
        root = fs::temp_directory_path() / ("ado_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "db");
        // Must come before Open: the connection string names D:\db\a.mdb, and this variable is
        // what ties drive D: to the temporary root.
        setenv("SUITE_DRIVE_D", root.c_str(), 1);
        MakeEmpty(root / "db" / "a.mdb");
        cn.CreateInstance(__uuidof(Connection));
        cn->Mode = adModeReadWrite;
        cn->Open(ConnStr(L"D:\\db\\a.mdb"), L"", L"", -1);
    }
    void TearDown() override {
        // A test may have closed the connection itself, and Close on a closed connection raises,
        // so the state is checked first. The null check covers a setup that stopped before the
        // object was created.
        if (cn && cn->State == adStateOpen) cn->Close();
        // The connection is let go before its folder is deleted, so no database handle outlives
        // the file.
        cn = nullptr;
        fs::remove_all(root);
        unsetenv("SUITE_DRIVE_D");
    }
    static void MakeEmpty(const fs::path& p) {
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        // SQLite puts off writing a new file until something changes. Setting user_version forces
        // the header page to disk, so the file is a real database without tables and not one of
        // zero length.
        sqlite3_exec(db, "PRAGMA user_version=1", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // The blanks around the path are deliberate: the parser has to trim them, or the file would
    // not be found. The keys after the path are ones a Jet connection string commonly carries.
    static _bstr_t ConnStr(const std::wstring& path) {
        return (L"Provider=Microsoft.Jet.OLEDB.4.0;Data Source= " + path +
                L" ;Jet OLEDB:Database Locking Mode=1;Persist Security Info=False")
            .c_str();
    }
    // Errors are not caught here, so a refused statement reaches the test as _com_error. Tests
    // rely on this both in EXPECT_THROW and in their own catch blocks.
    void Exec(const wchar_t* sql) { cn->Execute(sql, nullptr, adCmdText | adExecuteNoRecords); }
    // All rows of a query, each row's values joined by "|".
    std::vector<std::wstring> Rows(const wchar_t* sql) {
        // Each call opens its own forward-only record set on the fixture's connection, so it sees
        // what that connection has written so far, including work in an open transaction.
        _RecordsetPtr rs("ADODB.Recordset");
        rs->Open(sql, cn.GetInterfacePtr(), adOpenForwardOnly, adLockReadOnly, adCmdText);
        std::vector<std::wstring> out;
        while (!rs->adoEOF) {
            std::wstring line;
            // The bar goes before each value but the first, so a row holding K2 and a null reads
            // "K2|<null>". A value that itself contains a bar could not be told from two columns.
            for (long i = 0; i < rs->Fields->Count; ++i)
                line += (i ? L"|" : L"") + Text(rs->Fields->Item[i]->Value);
            out.push_back(line);
            rs->MoveNext();
        }
        rs->Close();
        return out;
    }
    fs::path root;
    _ConnectionPtr cn;
};

TEST_F(AdoTest, JetConnectionStringOpensItsFile) {
    EXPECT_EQ(cn->State, adStateOpen);
    EXPECT_EQ(cn->Mode, adModeReadWrite);
    Exec(L"CREATE TABLE T (a LONG)");
    cn->Close();
    EXPECT_EQ(cn->State, adStateClosed);
    // The file is reopened with plain SQLite after the connection is closed. Finding T there
    // proves that the D: path led to this file on disk and that the table was written to it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((root / "db" / "a.mdb").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "SELECT * FROM T", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    // Other spellings of the same string, and the record set's own connection string.
    for (const wchar_t* s :
         {L"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=D:\\db\\A.MDB;Persist Security Info=False",
          L"provider=microsoft.ace.oledb.12.0; data source=\"d:/db/a.mdb\";", L"Data Source=D:\\db\\a.mdb"}) {
        // The three strings vary the letter case of file, keys and provider, use forward slashes
        // and a quoted path, and drop the provider altogether. Each has to lead to the same a.mdb.
        _ConnectionPtr c2("ADODB.Connection");
        c2->Open(s);
        EXPECT_EQ(c2->State, adStateOpen) << s;
    }
    _RecordsetPtr rs("ADODB.Recordset");
    rs->Open(L"T", ConnStr(L"D:\\db\\a.mdb"), adOpenStatic, adLockReadOnly, adCmdTable);
    // A static record set knows its size, so an empty table gives 0. A forward-only one reports
    // -1, as a later test shows.
    EXPECT_EQ(rs->RecordCount, 0);
}

TEST_F(AdoTest, BadDatabasesAreRefusedNamingTheFile) {
    // The explicit length of 20 is needed because the text holds zero bytes: 4 bytes, 15 letters
    // and blanks, and a closing zero. Without it the string would end at its first byte.
    const std::string jet = std::string("\0\1\0\0Standard Jet DB\0", 20) + std::string(200, 'x');
    const std::string ace = std::string("\0\1\0\0Standard ACE DB\0", 20) + std::string(200, 'y');
    // The stream is a temporary, destroyed at the end of the statement, so its content is flushed
    // and the file closed before any connection looks at it.
    std::ofstream(root / "db" / "win.mdb", std::ios::binary) << jet;
    std::ofstream(root / "db" / "ace.accdb", std::ios::binary) << ace;
    std::ofstream(root / "db" / "text.mdb", std::ios::binary) << "just some text, not a database";
    struct Case {
        std::wstring conn;
        std::wstring mentions;
    } cases[] = {
        {ConnStr(L"D:\\db\\missing.mdb").str(), L"D:\\db\\missing.mdb"},
        {ConnStr(L"D:\\db\\win.mdb").str(), L"Jet"},
        {ConnStr(L"D:\\db\\ace.accdb").str(), L"D:\\db\\ace.accdb"},
        {ConnStr(L"D:\\db\\text.mdb").str(), L"D:\\db\\text.mdb"},
        {L"Provider=SQLOLEDB;Data Source=D:\\db\\a.mdb", L"SQLOLEDB"},
        {L"Provider=Microsoft.Jet.OLEDB.4.0;", L"Data Source"},
    };
    // Each bad source gets a fresh connection. Besides failing, the error text has to name the
    // file, provider or key at fault, so that a user can tell what to mend.
    for (const auto& c : cases) {
        _ConnectionPtr c2("ADODB.Connection");
        try {
            c2->Open(c.conn.c_str());
            ADD_FAILURE() << "opened " << _bstr_t(c.conn.c_str()).operator const char*();
        } catch (const _com_error& e) {
            EXPECT_TRUE(FAILED(e.Error()));
            EXPECT_NE(e.Description().str().find(c.mentions), std::wstring::npos)
                << static_cast<const char*>(e.Description());
        }
        // A failed Open leaves the object closed, not half open, so its state can still be relied
        // on.
        EXPECT_EQ(c2->State, adStateClosed);
    }
    // The Windows files are untouched and nothing was created.
    std::ifstream in(root / "db" / "win.mdb", std::ios::binary);
    // The whole file is read back byte for byte, because SQLite could otherwise have written its
    // own header over a foreign database.
    std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(back, jet);
    EXPECT_FALSE(fs::exists(root / "db" / "missing.mdb"));
    EXPECT_FALSE(fs::exists(root / "db" / "win.mdb-journal"));
}

TEST_F(AdoTest, CreateTableWithJetTypesReadsBackTypesAndValues) {
    Exec(L"CREATE TABLE [所有类型] (ID COUNTER CONSTRAINT PK PRIMARY KEY, Txt TEXT(50), M MEMO, L LONG, I "
         L"INTEGER, "
         L"S SHORT, B BYTE, D DOUBLE, F SINGLE, Y YESNO, Bt BIT, Dt DATETIME, C CURRENCY, A LONG)");
    // ID is left out so that the counter supplies 1. The values probe the ranges: 70000 does not
    // fit 16 bits, 250 does not fit a signed byte, and 1.2345 uses all four decimals of a
    // currency.
    Exec(L"INSERT INTO [所有类型] (Txt, M, L, I, S, B, D, F, Y, Bt, Dt, C, A) VALUES ('t', 'memo', 70000, 5, "
         L"-3, 250, "
         L"0.125, 1.5, True, False, #12/31/2023 23:59:58#, 1.2345, 7)");
    _RecordsetPtr rs = cn->Execute(L"SELECT * FROM [所有类型]", nullptr, adCmdText);
    struct Expect {
        const wchar_t* name;
        DataTypeEnum type;
        VARTYPE vt;
        const wchar_t* text;
    } expect[] = {
        {L"ID", adInteger, VT_I4, L"1"},
        {L"Txt", adVarWChar, VT_BSTR, L"t"},
        {L"M", adLongVarWChar, VT_BSTR, L"memo"},
        {L"L", adInteger, VT_I4, L"70000"},
        {L"I", adInteger, VT_I4, L"5"},
        {L"S", adSmallInt, VT_I2, L"-3"},
        {L"B", adUnsignedTinyInt, VT_UI1, L"250"},
        {L"D", adDouble, VT_R8, L"0.125"},
        {L"F", adSingle, VT_R4, L"1.5"},
        {L"Y", adBoolean, VT_BOOL, L"-1"},
        {L"Bt", adBoolean, VT_BOOL, L"0"},
        {L"Dt", adDate, VT_DATE, L"2023/12/31 23:59:58"},
        {L"C", adCurrency, VT_CY, L"1.2345"},
        {L"A", adInteger, VT_I4, L"7"},
    };
    // This is an ASSERT because the loop below uses the field index on the expect array; with more
    // fields than entries it would read past the end.
    ASSERT_EQ(rs->Fields->Count, static_cast<long>(std::size(expect)));
    for (long i = 0; i < rs->Fields->Count; ++i) {
        FieldPtr f = rs->Fields->Item[i];
        const auto& e = expect[i];
        EXPECT_EQ(f->Name.get().str(), e.name);
        EXPECT_EQ(f->Type, e.type) << i;
        _variant_t v = f->Value;
        EXPECT_EQ(v.vt, e.vt) << i;
        EXPECT_EQ(Text(v), e.text) << i;
    }
    // Field names are looked up without regard to case, so "txt" finds Txt. The size 50 comes from
    // the declared TEXT(50), not from the one-letter value stored.
    EXPECT_EQ(rs->Fields->Item[L"txt"]->DefinedSize, 50);
    EXPECT_THROW(rs->Fields->Item[L"nope"], _com_error);
    EXPECT_THROW(rs->Fields->Item[99L], _com_error);
}

TEST_F(AdoTest, JetStatementFormsRun) {
    Exec(L"CREATE TABLE [T] ([名称] TEXT(255), [值] DOUBLE, [日期] DATETIME)");
    _variant_t affected;
    for (const wchar_t* s :
         {L"insert into T values ('a', 1.5, #1/2/2024#)", L"insert into T values ('b', 2.000, #2024-02-03#)",
          L"INSERT INTO [T] ([名称], [值]) VALUES (\"c\", 3)"})
        cn->Execute(s, &affected, adCmdText);
    // The same variant is overwritten by each run, so this is the count of the last insert alone,
    // not a total of 3.
    EXPECT_EQ(static_cast<long>(affected), 1);
    // The rows hold 1.5, 2 and 3. Two of them exceed 1.9 and become 2.5 and 3.5, which the queries
    // below build on.
    cn->Execute(L"update T set [值] = [值] + 0.5 where [值] > 1.9", &affected, adExecuteNoRecords);
    EXPECT_EQ(static_cast<long>(affected), 2);
    EXPECT_EQ(Rows(L"select [名称] & '-' & [值] from T order by [值] asc"),
              (std::vector<std::wstring>{L"a-1.5", L"b-2.5", L"c-3.5"}));
    // Jet's join: arithmetic first, whole numbers without a fraction, Null as empty text.
    EXPECT_EQ(Rows(L"select [名称] & [值] * 2 & [日期] from T where [名称] & 'x' = 'cx'"),
              (std::vector<std::wstring>{L"c7"}));
    EXPECT_EQ(Rows(L"SELECT TOP 2 [名称] FROM T ORDER BY [值] DESC"),
              (std::vector<std::wstring>{L"c", L"b"}));
    // The literal is month first. Dates are kept as yyyy-mm-dd text, whose alphabetical order is
    // also date order. Row b falls in February, and row c has a null date, which no comparison
    // matches.
    EXPECT_EQ(Rows(L"select [名称] from T where [日期] < #1/31/2024#"), (std::vector<std::wstring>{L"a"}));
    EXPECT_EQ(Rows(L"select count(*) from T where [值] >= 1.500"), (std::vector<std::wstring>{L"3"}));
    Exec(L"ALTER TABLE T ADD [序号] long");
    Exec(L"update T set [序号] = 7 where [名称] = 'b'");
    // Rows that existed before the column was added read as null in it; only b was given a value.
    EXPECT_EQ(Rows(L"select [序号] from T"), (std::vector<std::wstring>{L"<null>", L"7", L"<null>"}));
    cn->Execute(L"delete from T where [名称] = 'a'", &affected, adExecuteNoRecords);
    EXPECT_EQ(static_cast<long>(affected), 1);
    cn->Execute(L"DELETE * FROM T", &affected, adExecuteNoRecords);
    EXPECT_EQ(static_cast<long>(affected), 2);
    EXPECT_TRUE(Rows(L"select * from T").empty());
}

TEST_F(AdoTest, TextLookupsIgnoreCaseAndRowsKeepInsertionOrder) {
    Exec(L"CREATE TABLE kv_stkcd ([桩号代号] TEXT(255), [道路名称] TEXT(255))");
    // The index matters to the order checks: SQLite may read rows through it, which would return
    // them sorted by key. The ORDER BY _rowid_ added in translation keeps insertion order all the
    // same.
    Exec(L"CREATE INDEX ix ON kv_stkcd ([桩号代号])");
    for (const wchar_t* s :
         {L"insert into kv_stkcd values ('zeta', '1')", L"insert into kv_stkcd values ('Alpha', '2')",
          L"insert into kv_stkcd values ('mid', '3')", L"insert into kv_stkcd values ('ALPHA2', '4')"})
        Exec(s);
    EXPECT_EQ(Rows(L"select [道路名称] from kv_stkcd where [桩号代号] = 'ALPHA'"),
              (std::vector<std::wstring>{L"2"}));
    EXPECT_EQ(Rows(L"select [道路名称] from kv_stkcd where [桩号代号] like 'alpha%'"),
              (std::vector<std::wstring>{L"2", L"4"}));
    EXPECT_EQ(Rows(L"select [桩号代号] from kv_stkcd"),
              (std::vector<std::wstring>{L"zeta", L"Alpha", L"mid", L"ALPHA2"}));
    // An index range scan would give mid before zeta. The expected order is that of insertion, so
    // the added ordering has to hold with a WHERE clause too.
    EXPECT_EQ(Rows(L"select [桩号代号] from kv_stkcd where [桩号代号] > 'b'"),
              (std::vector<std::wstring>{L"zeta", L"mid"}));
    // Tells the two ways of comparing apart: byte by byte, ALPHA2 sorts before Alpha because L
    // comes before l. Ignoring case, Alpha is a prefix of ALPHA2 and comes first.
    EXPECT_EQ(Rows(L"select [桩号代号] from kv_stkcd order by [桩号代号]").front(), L"Alpha");
}

TEST_F(AdoTest, OutsideValuesGoThroughBoundParameters) {
    Exec(L"CREATE TABLE kv_stkBC ([桩号代号] TEXT(255), [关联断链文件] MEMO)");
    // Pasted into a statement, this text would close the literal and start a second command. Bound
    // to a mark it is plain data, and the same string has to be found again by the queries below.
    const wchar_t* nasty = L"K1'); DROP TABLE kv_stkBC; --\"x\"";
    long affected = 0;
    cn->ExecuteParams(L"insert into kv_stkBC ([桩号代号], [关联断链文件]) values (?, ?)", {nasty, L"是"},
                      &affected);
    EXPECT_EQ(affected, 1);
    _RecordsetPtr rs =
        cn->ExecuteParams(L"select [关联断链文件] from kv_stkBC where [桩号代号] = ?", {nasty});
    ASSERT_FALSE(rs->adoEOF);
    EXPECT_EQ(Text(rs->GetCollect(0L)), L"是");
    // Case-insensitive through parameters too.
    std::wstring upper = nasty;
    for (auto& c : upper)
        c = static_cast<wchar_t>(towupper(c));
    EXPECT_FALSE(cn->ExecuteParams(L"select * from kv_stkBC where [桩号代号] = ?", {upper.c_str()})->adoEOF);
    cn->ExecuteParams(L"update kv_stkBC set [关联断链文件] = ? where [桩号代号] = ?", {L"否", nasty},
                      &affected);
    EXPECT_EQ(affected, 1);
    EXPECT_EQ(Rows(L"select * from kv_stkBC"), (std::vector<std::wstring>{std::wstring(nasty) + L"|否"}));
    // Wrong counts of values, and marks in a plain Execute, are refused.
    EXPECT_THROW(cn->ExecuteParams(L"select * from kv_stkBC where [桩号代号] = ?", {}), _com_error);
    // Plain Execute has no values to bind, so a mark raises an error instead of being run as null,
    // which would quietly match nothing.
    EXPECT_THROW(cn->Execute(L"select * from kv_stkBC where [桩号代号] = ?", nullptr, adCmdText), _com_error);
    // Names from outside are quoted or refused.
    EXPECT_EQ(platform::ado::QuoteName(L" kv_stkBC "), L"[kv_stkBC]");
    // A closing bracket would end the quoted name early and let the rest run as SQL, so such a
    // name is refused.
    EXPECT_THROW(platform::ado::QuoteName(L"a]; drop table x; --"), _com_error);
    EXPECT_THROW(platform::ado::QuoteName(L""), _com_error);
}

TEST_F(AdoTest, CommandParametersBindValues) {
    Exec(L"CREATE TABLE kv_stkcd ([桩号代号] TEXT(10), [道路名称] TEXT(255), n LONG)");
    _CommandPtr cmd;
    ASSERT_EQ(cmd.CreateInstance(__uuidof(Command)), S_OK);
    cmd->ActiveConnection = cn;
    cmd->CommandText = L"insert into kv_stkcd ([桩号代号], [道路名称], n) values (?, ?, ?)";
    cmd->CommandType = adCmdText;
    cmd->Parameters->Append(cmd->CreateParameter(L"code", adVarWChar, adParamInput, 10, L"K'1"));
    cmd->Parameters->Append(cmd->CreateParameter(L"name", adVarWChar, adParamInput, 255, L"a\"; b"));
    // The value is given as text but the parameter is declared adInteger, so it is converted: "42"
    // is stored as the number 42.
    cmd->Parameters->Append(cmd->CreateParameter(L"n", adInteger, adParamInput, 4, L"42"));
    _variant_t affected;
    cmd->Execute(&affected, nullptr, adCmdText | adExecuteNoRecords);
    EXPECT_EQ(static_cast<long>(affected), 1);
    // Values may be replaced and run again; too long a text or a bad number is refused.
    cmd->Parameters->Item[L"code"]->Value = L"K2";
    // Parameters count from 0, so index 2 is n. An empty variant is stored as null. The name
    // parameter is not touched and keeps its earlier value, hence the second expected row.
    cmd->Parameters->Item[2L]->Value = _variant_t();
    cmd->Execute(nullptr, nullptr, adCmdText);
    // Eleven characters against a declared size of 10. The text is refused, not cut short.
    cmd->Parameters->Item[L"code"]->Value = L"12345678901";
    EXPECT_THROW(cmd->Execute(nullptr, nullptr, adCmdText), _com_error);
    // The code is made valid again first, so that the next failure can only come from "x" not
    // being a number.
    cmd->Parameters->Item[L"code"]->Value = L"K3";
    cmd->Parameters->Item[L"n"]->Value = L"x";
    EXPECT_THROW(cmd->Execute(nullptr, nullptr, adCmdText), _com_error);
    EXPECT_EQ(Rows(L"select * from kv_stkcd"),
              (std::vector<std::wstring>{L"K'1|a\"; b|42", L"K2|a\"; b|<null>"}));

    _CommandPtr query("ADODB.Command");
    query->ActiveConnection = cn;
    query->CommandText = L"select [道路名称] from kv_stkcd where [桩号代号] = ?";
    // The parameter has no name: values are matched to the marks by position. Lower-case k'1 still
    // finds K'1, since the column ignores case.
    query->Parameters->Append(query->CreateParameter(L"", adVarWChar, adParamInput, 255, L"k'1"));
    _RecordsetPtr rs = query->Execute(nullptr, nullptr, adCmdText);
    ASSERT_FALSE(rs->adoEOF);
    EXPECT_EQ(_bstr_t(rs->GetCollect(0L)).str(), L"a\"; b");
    EXPECT_EQ(query->Parameters->Count, 1);
    EXPECT_THROW(query->Parameters->Item[L"none"], _com_error);
    _CommandPtr orphan("ADODB.Command");
    EXPECT_THROW(orphan->Execute(nullptr, nullptr, adCmdText), _com_error);
}

TEST_F(AdoTest, UnsafeOrMalformedStatementsAreRefusedAndChangeNothing) {
    Exec(L"CREATE TABLE T (a TEXT(10))");
    Exec(L"INSERT INTO T VALUES ('x')");
    // The list covers a WHERE without a condition, at the end or before ORDER BY, a second
    // statement, a trailing comment, an open literal, an open bracket and an ALTER form that is
    // not supported. All must fail with the same error code.
    for (const wchar_t* s :
         {L"delete from T where ", L"delete from T where  ", L"update T set a='y' where",
          L"select * from T where order by a", L"delete from T; drop table T",
          L"select * from T where a = 'x' -- comment", L"insert into T values ('unterminated)",
          L"select * from [T", L"ALTER TABLE T ALTER COLUMN a LONG"}) {
        try {
            Exec(s);
            ADD_FAILURE() << "ran: " << static_cast<const char*>(_bstr_t(s));
        } catch (const _com_error& e) {
            EXPECT_EQ(e.Error(), DB_E_ERRORSINCOMMAND);
            EXPECT_FALSE(e.Description().str().empty());
        }
    }
    // The row is still there, so "delete from T; drop table T" was refused as a whole; its first
    // half did not run.
    EXPECT_EQ(Rows(L"select * from T"), (std::vector<std::wstring>{L"x"}));
}

TEST_F(AdoTest, ReplaceTableRowsIsOneTransaction) {
    Exec(L"CREATE TABLE kv_stkcd ([桩号代号] TEXT(255) NOT NULL, [道路名称] TEXT(255))");
    Exec(L"INSERT INTO kv_stkcd VALUES ('old', 'road')");
    cn->ReplaceTableRows(L"kv_stkcd", {L"桩号代号", L"道路名称"}, {{L"K1", L"主线"}, {L"K'2", L"a;b"}});
    EXPECT_EQ(Rows(L"select * from kv_stkcd"), (std::vector<std::wstring>{L"K1|主线", L"K'2|a;b"}));
    // A failing row (NOT NULL) leaves the table as it was.
    _variant_t null;
    // A fresh _variant_t is VT_EMPTY, so the type is set by hand to get a database null.
    null.vt = VT_NULL;
    // K9 is a good row placed before the bad one. By the time the null fails, the old rows are
    // deleted and K9 may be in, so only a rollback can bring the table back.
    EXPECT_THROW(cn->ReplaceTableRows(L"kv_stkcd", {L"桩号代号", L"道路名称"}, {{L"K9", L"x"}, {null, L"y"}}),
                 _com_error);
    EXPECT_EQ(Rows(L"select * from kv_stkcd"), (std::vector<std::wstring>{L"K1|主线", L"K'2|a;b"}));
    // The row has one value for two columns, and the call is refused.
    EXPECT_THROW(cn->ReplaceTableRows(L"kv_stkcd", {L"桩号代号", L"道路名称"}, {{L"K9"}}), _com_error);
    // An empty row list is valid and simply empties the table.
    cn->ReplaceTableRows(L"kv_stkcd", {L"桩号代号", L"道路名称"}, {});
    EXPECT_TRUE(Rows(L"select * from kv_stkcd").empty());
}

TEST_F(AdoTest, TransactionsCommitRollBackAndNest) {
    Exec(L"CREATE TABLE T (a LONG)");
    // BeginTrans returns the nesting depth, 1 for the outermost.
    EXPECT_EQ(cn->BeginTrans(), 1);
    Exec(L"INSERT INTO T VALUES (1)");
    EXPECT_EQ(cn->BeginTrans(), 2);
    Exec(L"INSERT INTO T VALUES (2)");
    // Undoes only the inner level, dropping 2. The commit that follows closes the outer level and
    // keeps 1; the later 3 is rolled back, so 1 is the sole row left.
    cn->RollbackTrans();
    cn->CommitTrans();
    cn->BeginTrans();
    Exec(L"INSERT INTO T VALUES (3)");
    cn->RollbackTrans();
    EXPECT_EQ(Rows(L"select a from T"), (std::vector<std::wstring>{L"1"}));
    // Every level is closed by now, so there is nothing to commit and the call raises.
    EXPECT_THROW(cn->CommitTrans(), _com_error);
}

TEST_F(AdoTest, RecordSetShapesForTheFlatResultLayout) {
    Exec(L"CREATE TABLE T (k TEXT(20), v DOUBLE)");
    Exec(L"INSERT INTO T VALUES ('ab  ', 1.5)");
    Exec(L"INSERT INTO T (k) VALUES ('c')");
    Exec(L"INSERT INTO T VALUES (NULL, 3)");
    _RecordsetPtr rs;
    rs.CreateInstance(__uuidof(Recordset));
    // Here the connection travels as an IDispatch inside a variant, another way for callers to
    // pass it besides the interface pointer used elsewhere.
    rs->Open(L"select * from T", _variant_t(static_cast<IDispatch*>(cn.GetInterfacePtr())), 0, 1, 1);
    ASSERT_EQ(rs->Fields->Count, 2);
    EXPECT_EQ(rs->Fields->GetItem(0L)->GetName().str(), L"k");
    EXPECT_EQ(rs->Fields->GetItem(1L)->GetType(), adDouble);
    EXPECT_FALSE(rs->BOF);
    EXPECT_EQ(rs->RecordCount, -1); // forward-only
    // An argument of -1 fetches all remaining rows and leaves the record set at its end, which is
    // why a second GetRows and a MoveNext raise further down.
    _variant_t all = rs->GetRows(-1);
    EXPECT_TRUE(rs->adoEOF);
    ASSERT_EQ(all.vt, VT_ARRAY | VT_VARIANT);
    LONG lo = 0, hiF = 0, hiR = 0;
    // The first dimension counts fields and the second rows, so two fields and three rows give
    // upper bounds of 1 and 2.
    ASSERT_EQ(SafeArrayGetDim(all.parray), 2u);
    SafeArrayGetLBound(all.parray, 1, &lo);
    SafeArrayGetUBound(all.parray, 1, &hiF);
    SafeArrayGetUBound(all.parray, 2, &hiR);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hiF, 1);
    EXPECT_EQ(hiR, 2);
    std::vector<std::wstring> flat;
    for (LONG r = 0; r <= hiR; ++r)
        for (LONG f = 0; f <= hiF; ++f) {
            // Field first, then row. The loops run rows outermost, so the value of field f in row
            // r lands at flat position r * 2 + f.
            LONG idx[2] = {f, r};
            _variant_t v;
            SafeArrayGetElement(all.parray, idx, &v);
            try {
                flat.push_back(_bstr_t(v).str());
            } catch (const _com_error& e) {
                EXPECT_EQ(e.Error(), DISP_E_TYPEMISMATCH); // a database null has no text
                // An empty text is pushed for a null so that later values keep their places. Null
                // v in row 1 fills position 3, and null k in row 2 fills position 4.
                flat.push_back(L"");
            }
        }
    EXPECT_EQ(flat, (std::vector<std::wstring>{L"ab  ", L"1.5", L"c", L"", L"", L"3"}));
    EXPECT_THROW(rs->GetRows(-1), _com_error); // at the end
    EXPECT_THROW(rs->MoveNext(), _com_error);
    rs->Close();
    EXPECT_EQ(rs->State, adStateClosed);

    // An empty result: BOF and EOF both true, fields still described.
    rs->Open(L"select k from T where v > 100", cn.GetInterfacePtr(), adOpenForwardOnly, adLockReadOnly,
             adCmdText);
    EXPECT_TRUE(rs->BOF && rs->adoEOF);
    EXPECT_EQ(rs->Fields->Item[0L]->Name.get().str(), L"k");
    // The name comes from the query's description and needs no row, but a value needs a current
    // row, and an empty result has none.
    EXPECT_THROW(rs->Fields->Item[0L]->Value.get(), _com_error);
}

TEST_F(AdoTest, OpenSchemaListsTablesByType) {
    Exec(L"CREATE TABLE Zeta (id COUNTER)");
    Exec(L"CREATE TABLE [表一] (a TEXT(5))");
    Exec(L"CREATE VIEW V AS SELECT * FROM Zeta");
    _RecordsetPtr rs = cn->OpenSchema(adSchemaTables);
    std::vector<std::wstring> seen;
    while (!rs->adoEOF) {
        seen.push_back(_bstr_t(rs->Fields->Item[L"TABLE_TYPE"]->Value).str() + L":" +
                       _bstr_t(rs->Fields->Item[L"TABLE_NAME"]->Value).str());
        rs->MoveNext();
    }
    // Sorted by type, then by name. SQLite creates sqlite_sequence itself for the AUTOINCREMENT
    // key that COUNTER turns into; it is reported as a system table so that callers listing TABLE
    // entries can skip it.
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"SYSTEM TABLE:sqlite_sequence", L"TABLE:Zeta", L"TABLE:表一",
                                               L"VIEW:V"}));
    _RecordsetPtr cols = cn->OpenSchema(adSchemaColumns);
    ASSERT_FALSE(cols->adoEOF);
    EXPECT_EQ(_bstr_t(cols->GetCollect(L"COLUMN_NAME")).str(), L"id");
    EXPECT_EQ(static_cast<long>(cols->GetCollect(L"DATA_TYPE")), adInteger);
    EXPECT_THROW(cn->OpenSchema(99), _com_error);
}

TEST_F(AdoTest, EditableRecordSetAddsUpdatesAndDeletes) {
    Exec(L"CREATE TABLE T (id COUNTER, name TEXT(20), n LONG)");
    _RecordsetPtr rs("ADODB.Recordset");
    // Keyset with optimistic locking on a whole table gives an editable record set; the read-only
    // one at the end refuses the same edits.
    rs->Open(L"T", cn.GetInterfacePtr(), adOpenKeyset, adLockOptimistic, adCmdTable);
    for (int i = 1; i <= 3; ++i) {
        rs->AddNew();
        rs->PutCollect(L"name", (L"n" + std::to_wstring(i)).c_str());
        rs->Fields->Item[L"n"]->Value = _variant_t(i * 10);
        rs->Update();
        EXPECT_EQ(static_cast<long>(rs->GetCollect(L"id")), i); // the counter is read back
    }
    EXPECT_EQ(rs->RecordCount, 3);
    // The walk edits each row differently: row 1 goes from 10 to 99, row 2 is set to 0 but
    // cancelled and stays 20, and row 3 is deleted.
    rs->MoveFirst();
    rs->PutCollect(L"n", 99L);
    rs->MoveNext(); // moving on saves the edit
    rs->PutCollect(L"n", 0L);
    rs->CancelUpdate();
    rs->MoveNext();
    rs->Delete();
    // Deleting does not move on by itself. This step leaves the deleted last row and reaches the
    // end.
    rs->MoveNext();
    EXPECT_TRUE(rs->adoEOF);
    EXPECT_EQ(Rows(L"select name, n from T"), (std::vector<std::wstring>{L"n1|99", L"n2|20"}));

    // Read-only record sets refuse edits.
    _RecordsetPtr ro("ADODB.Recordset");
    ro->Open(L"select * from T", cn.GetInterfacePtr(), adOpenStatic, adLockReadOnly, adCmdText);
    EXPECT_THROW(ro->PutCollect(L"n", 1L), _com_error);
    EXPECT_THROW(ro->AddNew(), _com_error);
}

TEST_F(AdoTest, ReadOnlyModeRefusesWrites) {
    Exec(L"CREATE TABLE T (a LONG)");
    _ConnectionPtr ro("ADODB.Connection");
    // The mode has to be set before Open; changing it on an open connection raises, as the last
    // check shows.
    ro->Mode = adModeRead;
    ro->Open(ConnStr(L"D:\\db\\a.mdb"));
    EXPECT_THROW(ro->Execute(L"INSERT INTO T VALUES (1)", nullptr, adExecuteNoRecords), _com_error);
    EXPECT_THROW(ro->Mode = adModeReadWrite, _com_error);
}

TEST_F(AdoTest, ClosedObjectsRaise) {
    cn->Close();
    EXPECT_THROW(cn->Close(), _com_error);
    EXPECT_THROW(cn->Execute(L"select 1", nullptr, adCmdText), _com_error);
    _RecordsetPtr rs("ADODB.Recordset");
    EXPECT_THROW(rs->MoveNext(), _com_error);
    // A smart pointer that holds no object raises _com_error on use, so callers can handle it like
    // any other failure.
    _RecordsetPtr null;
    EXPECT_THROW(null->MoveNext(), _com_error);
    _ConnectionPtr bad;
    // Creating an unknown class reports through the returned HRESULT and does not throw, so
    // callers must look at the result.
    EXPECT_TRUE(FAILED(bad.CreateInstance(L"ADODB.Nothing")));
}

TEST(AdoBuiltDatabase, MadeByTheBuildFromText) {
    const char* build = std::getenv("SUITE_BUILD_DIR");
    // Checked before use, since building a path from a null pointer is undefined. The test
    // therefore needs SUITE_BUILD_DIR set and the sample database already built.
    ASSERT_NE(build, nullptr);
    fs::path db = fs::path(build) / "data" / "ado_sample.mdb";
    ASSERT_TRUE(fs::exists(db));
    _ConnectionPtr cn("ADODB.Connection");
    cn->Mode = adModeRead;
    cn->Open((L"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + W(db.string()) + L";").c_str());
    _RecordsetPtr rs = cn->Execute(L"select * from kv_stkcd where [桩号代号] = 'B3'", nullptr, adCmdText);
    ASSERT_FALSE(rs->adoEOF);
    EXPECT_EQ(_bstr_t(rs->GetCollect(1L)).str(), L"Ramp \"B\"; north");
    rs = cn->Execute(L"select Dt, Money, Flag, Memo1 from Types", nullptr, adCmdText);
    EXPECT_EQ(_bstr_t(rs->GetCollect(0L)).str(), L"2024/3/15 10:30:00");
    EXPECT_EQ(rs->Fields->Item[1L]->Type, adCurrency);
    EXPECT_EQ(static_cast<bool>(rs->GetCollect(2L)), true);
    EXPECT_EQ(rs->Fields->Item[3L]->Type, adLongVarWChar);
}

TEST(JetTranslation, FormsTheSuiteSends) {
    platform::jet::Options o;
    // Only T and 表 count as tables. "select * from V" therefore gets no ORDER BY _rowid_, as a
    // view has no row id to sort by.
    o.isTable = [](const std::string& n) { return n == "T" || n == "表"; };
    struct Case {
        const wchar_t* jet;
        const char* sqlite;
    } cases[] = {
        {L"select * from T", "select * from T ORDER BY _rowid_"},
        {L"select * from [表] where [名] = 'a'", "select * from [表] where [名] = 'a' ORDER BY _rowid_"},
        {L"select * from T order by a asc", "select * from T order by a asc"},
        {L"select * from V", "select * from V"},
        {L"SELECT TOP 5 a FROM T ORDER BY a", "SELECT a FROM T ORDER BY a LIMIT 5"},
        {L"select distinct top 1 a from T", "select DISTINCT a from T LIMIT 1"},
        {L"select a & \"x\" & 'it''s' from T;",
         "select JET_STR(a) || JET_STR('x') || JET_STR('it''s') from T ORDER BY _rowid_"},
        {L"select * from T where a & b = 'xy' and c",
         "select * from T where JET_STR(a) || JET_STR(b) = 'xy' and c ORDER BY _rowid_"},
        {L"select f(a, b * 2 & 'x') from T",
         "select f(a, JET_STR(b * 2) || JET_STR('x')) from T ORDER BY _rowid_"},
        {L"select * from T where d = #1/2/2024 1:05:00 PM#",
         "select * from T where d = '2024-01-02 13:05:00' ORDER BY _rowid_"},
        {L"select * from T where f = True or g = false",
         "select * from T where f = -1 or g = 0 ORDER BY _rowid_"},
        {L"select a, count(*) from T group by a", "select a, count(*) from T group by a"},
        {L"select * from T, U where T.a = U.a", "select * from T, U where T.a = U.a"},
        {L"select left(a, 2), right(a,1) from T",
         "select JET_LEFT(a, 2), JET_RIGHT(a,1) from T ORDER BY _rowid_"},
        {L"delete * from T", "delete from T"},
        {L"CREATE TABLE T (a TEXT(20), b MEMO, c LONG, d COUNTER, e YESNO, f TEXT)",
         "CREATE TABLE T (a TEXT(20) COLLATE NOCASE, b LONGTEXT COLLATE NOCASE, c INTEGER, d INTEGER PRIMARY "
         "KEY "
         "AUTOINCREMENT, e YESNO, f LONGTEXT COLLATE NOCASE)"},
        {L"ALTER TABLE T ADD col long", "ALTER TABLE T ADD COLUMN col INTEGER"},
        {L"alter table [T] add column [x] text(8)", "alter table [T] ADD COLUMN [x] TEXT(8) COLLATE NOCASE"},
    };
    // Whole strings are compared, so spacing and keyword case count too. In the join cases & binds
    // looser than * but tighter than =, so b * 2 goes into one JET_STR while = 'xy' stays outside.
    for (const auto& c : cases)
        EXPECT_EQ(platform::jet::Translate(c.jet, o).sql, c.sqlite);

    o.addRowid = true;
    // With addRowid the row id leads the select list and baseTable names its source, which is what
    // an editable record set needs to find the row behind an edit.
    auto t = platform::jet::Translate(L"select a, b from T where a > 1", o);
    EXPECT_EQ(t.sql, "select _rowid_, a, b from T where a > 1 ORDER BY _rowid_");
    EXPECT_EQ(t.baseTable, "T");
    EXPECT_TRUE(t.withRowid);
}

} // namespace

namespace {

TEST_F(AdoTest, FileOpenedByPathTakesEveryCharacterAsPartOfTheName) {
    // A folder whose name would end the Data Source of a connection string
    // and start another key.
    const fs::path odd = root / "db" / "x;Data Source=a.mdb;'\"";
    fs::create_directories(odd);
    MakeEmpty(odd / "b.mdb");
    _ConnectionPtr other;
    other.CreateInstance(__uuidof(Connection));
    // OpenFile takes a bare path with no connection string to parse, so the semicolon, quotes and
    // "Data Source=" in the folder name stay part of the name.
    other->OpenFile(W((odd / "b.mdb").string()).c_str());
    other->Execute(L"CREATE TABLE t (v TEXT(10))", nullptr, adCmdText | adExecuteNoRecords);
    other->Close();
    // Had the path been cut at the semicolon, t would have been created in a.mdb, which cn has
    // open, and this statement would succeed.
    EXPECT_THROW(Exec(L"DELETE FROM t WHERE v = 'x'"), _com_error); // no such table in a.mdb

    // The object is reused after Close, when its mode may be changed again. The failed insert
    // shows that OpenFile honours the read-only mode.
    other->Mode = adModeRead;
    other->OpenFile(W((odd / "b.mdb").string()).c_str());
    EXPECT_THROW(other->Execute(L"INSERT INTO t VALUES ('x')", nullptr, adCmdText | adExecuteNoRecords),
                 _com_error);
    other->Close();
    EXPECT_THROW(other->OpenFile(W((odd / "none.mdb").string()).c_str()), _com_error);
    EXPECT_THROW(other->OpenFile(L""), _com_error);
}

} // namespace
