#include "kit_test.h"

#include "commonkit/adoforvc.h"

#include "ado/ado.h"
#include "mfc/collections.h"

#include <cwchar>
#include <vector>

namespace {

using kittest::KitTest;

std::vector<CString> ToVector(const CStringArray& a) {
    std::vector<CString> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back(a[i]);
    return v;
}

// A small database T:\db\a.mdb with a table of three rows, made through ADO.
class AdoForVcTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kittest::WriteText(L"T:\\db\\a.mdb", L""); // an empty database file
        ASSERT_EQ(db.OpenAccess(L"T:\\db\\a.mdb"), 1);
        ASSERT_EQ(db.ExecuteSQL(L"CREATE TABLE [规范] (ID LONG, [名称] TEXT(50), [值] DOUBLE)"), 1);
        for (const wchar_t* row :
             {L"INSERT INTO [规范] VALUES (1, 'ab  ', 1.5)", L"INSERT INTO [规范] VALUES (2, NULL, 2.5)",
              L"INSERT INTO [规范] VALUES (3, 'c', NULL)"})
            ASSERT_EQ(db.ExecuteSQL(row), 1);
    }
    CAdoForVc db;
};

TEST_F(AdoForVcTest, ConnectionStringsAndReconnects) {
    EXPECT_EQ(db.GetCnString(),
              L"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=T:\\db\\a.mdb;Persist Security Info=False");
    EXPECT_EQ(db.GetCnState(), 1);
    CString upper = db.GetCnString();
    upper.MakeUpper();
    EXPECT_EQ(db.ConnectToDB(upper), 1);
    EXPECT_EQ(db.GetCnString(),
              L"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=T:\\db\\a.mdb;Persist Security Info=False");
    EXPECT_EQ(db.ConnectToDB(nullptr), 1);

    CAdoForVc empty;
    EXPECT_EQ(empty.ConnectToDB(L""), 0);
    EXPECT_EQ(empty.OpenAccess(L"T:\\db\\missing.mdb"), 0); // silent
    EXPECT_EQ(empty.GetCnState(), 0);
    EXPECT_FALSE(kittest::NativeExists(L"T:\\db\\missing.mdb"));
    EXPECT_EQ(empty.ExecuteSQL(L"DELETE FROM [规范] WHERE ID=1"), 0); // closed: no message

    CAdoForVc byString(db.GetCnString());
    EXPECT_EQ(byString.GetCnState(), 1);
}

TEST_F(AdoForVcTest, QueriesFillAFlatArrayRowByRow) {
    CStringArray values;
    EXPECT_EQ(db.GetRecordFromDB(L"SELECT ID, [名称] FROM [规范] ORDER BY ID", values), 3);
    EXPECT_EQ(ToVector(values), (std::vector<CString>{L"1", L"ab", L"2", L"", L"3", L"c"}));
    EXPECT_EQ(ToVector(db.GetFieldNames()), (std::vector<CString>{L"ID", L"名称"}));
    EXPECT_EQ(db.GetFieldTypes()[1], static_cast<UINT>(adVarWChar));

    // No rows: 0, the outputs emptied, the field names of the query filled.
    EXPECT_EQ(db.GetRecordFromDB(L"SELECT [值] FROM [规范] WHERE ID=99", values), 0);
    EXPECT_EQ(values.GetSize(), 0);
    EXPECT_EQ(ToVector(db.GetFieldNames()), (std::vector<CString>{L"值"}));

    // An error: -1, told apart from no rows, with the message and the code.
    values.Add(L"stale");
    Script(L"ok");
    EXPECT_EQ(db.GetRecordFromDB(L"SELECT nothing FROM [无此表]", values), -1);
    EXPECT_EQ(values.GetSize(), 0);
    EXPECT_EQ(db.GetFieldNames().GetSize(), 0);
    EXPECT_NE(db.GetLastErrorCode(), 0);
    auto transcript = platform::Interaction::Instance().Transcript();
    ASSERT_FALSE(transcript.empty());
    EXPECT_NE(transcript[0].find(L"取数据失败!"), std::wstring::npos);
}

TEST_F(AdoForVcTest, BoundParametersKeepTextOutOfTheStatement) {
    CStringArray params, values;
    params.Add(L"x' OR '1'='1");
    EXPECT_EQ(db.GetRecordFromDB(L"SELECT ID FROM [规范] WHERE [名称]=?", params, values), 0);
    params.RemoveAll();
    params.Add(L"c");
    EXPECT_EQ(db.GetRecordFromDB(L"SELECT ID FROM [规范] WHERE [名称]=?", params, values), 1);
    EXPECT_EQ(values[0], L"3");

    params.RemoveAll();
    params.Add(L"4");
    params.Add(L"d'quote");
    EXPECT_EQ(db.ExecuteSQL(L"INSERT INTO [规范] (ID, [名称]) VALUES (?, ?)", params), 1);
    EXPECT_EQ(db.GetRecordFromDB(L"SELECT [名称] FROM [规范] WHERE ID=4", values), 1);
    EXPECT_EQ(values[0], L"d'quote");
}

TEST_F(AdoForVcTest, DeleteRecordsQuotesTheTableAndRefusesAnEmptyCondition) {
    CStringArray values;
    EXPECT_EQ(db.KVDelRecord(L"规范", L""), 0);
    EXPECT_EQ(db.KVDelRecord(L"规范", L"   "), 0);
    EXPECT_EQ(db.KVDelRecord(L"规范]; DROP TABLE [规范", L"ID=1"), 0);
    EXPECT_EQ(db.GetRecordFromDB(L"SELECT ID FROM [规范]", values), 3);

    EXPECT_EQ(db.KVDelRecord(L"规范", L"ID=3"), 1);
    CStringArray params;
    params.Add(L"2");
    EXPECT_EQ(db.KVDelRecord(L"规范", L"ID=?", params), 1);
    EXPECT_EQ(db.GetRecordFromDB(L"SELECT ID FROM [规范]", values), 1);
    EXPECT_EQ(db.KVDelRecord(L"规范", nullptr), 1);
    EXPECT_EQ(db.GetRecordFromDB(L"SELECT ID FROM [规范]", values), 0);

    Script(L"ok");
    EXPECT_EQ(db.ExecuteSQL(L"DELETE FROM [无此表] WHERE ID=1"), 0);
    auto transcript = platform::Interaction::Instance().Transcript();
    ASSERT_FALSE(transcript.empty());
    EXPECT_NE(transcript[0].find(L"执行SQL语句失败!"), std::wstring::npos);
}

TEST_F(AdoForVcTest, ListsUserTables) {
    ASSERT_EQ(db.ExecuteSQL(L"CREATE TABLE [Other] (A LONG)"), 1);
    CStringArray names;
    names.Add(L"kept");
    EXPECT_EQ(db.GetAllTableName(names), 1);
    std::vector<CString> v = ToVector(names);
    EXPECT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], L"kept");
    EXPECT_NE(std::find(v.begin(), v.end(), CString(L"规范")), v.end());
    EXPECT_NE(std::find(v.begin(), v.end(), CString(L"Other")), v.end());
}

TEST_F(AdoForVcTest, FileIsOpenedByItsPathWhateverItHolds) {
    // A ";" and a key in the folder name would end the Data Source of a
    // connection string pasted together.
    kittest::WriteText(L"T:\\db\\x;Data Source=T:\\db\\a.mdb;\\b.mdb", L"");
    CAdoForVc other;
    ASSERT_EQ(other.OpenAccess(L"T:\\db\\x;Data Source=T:\\db\\a.mdb;\\b.mdb"), 1);
    ASSERT_EQ(other.ExecuteSQL(L"CREATE TABLE [Only] (A LONG)"), 1);
    CStringArray names;
    other.GetAllTableName(names);
    EXPECT_EQ(ToVector(names), (std::vector<CString>{L"Only"}));
    EXPECT_EQ(other.OpenAccess(L"T:\\db\\x;Data Source=T:\\db\\a.mdb;\\b.mdb"), 1); // already open
    names.RemoveAll();
    db.GetAllTableName(names);
    EXPECT_EQ(ToVector(names), (std::vector<CString>{L"规范"})); // a.mdb untouched
}

TEST_F(AdoForVcTest, ReplacingRowsIsAllOrNothing) {
    ASSERT_EQ(db.ExecuteSQL(L"CREATE TABLE [路] ([代号] TEXT(255) PRIMARY KEY, [名称] TEXT(255))"), 1);
    CStringArray columns, values, read;
    columns.Add(L"代号");
    columns.Add(L"名称");
    for (const wchar_t* v : {L"R'1", L"主线;", L"R2", L"匝道"})
        values.Add(v);
    ASSERT_EQ(db.ReplaceTableRows(L"路", columns, values), 1);
    EXPECT_EQ(db.GetRecordFromDB(L"SELECT [代号], [名称] FROM [路]", read), 2);
    EXPECT_EQ(ToVector(read), ToVector(values));

    CStringArray twice;
    for (const wchar_t* v : {L"R3", L"a", L"R3", L"b"})
        twice.Add(v);
    Script(L"ok");
    EXPECT_EQ(db.ReplaceTableRows(L"路", columns, twice), 0); // the second row breaks the key
    EXPECT_EQ(db.GetRecordFromDB(L"SELECT [代号], [名称] FROM [路]", read), 2);
    EXPECT_EQ(ToVector(read), ToVector(values));

    CStringArray uneven;
    uneven.Add(L"R4");
    EXPECT_EQ(db.ReplaceTableRows(L"路", columns, uneven), 0);
    EXPECT_EQ(db.GetRecordFromDB(L"SELECT [代号] FROM [路]", read), 2);

    CStringArray none;
    EXPECT_EQ(db.ReplaceTableRows(L"路", columns, none), 1);
    EXPECT_EQ(db.GetRecordFromDB(L"SELECT [代号] FROM [路]", read), 0);
}

TEST_F(AdoForVcTest, TypedValuesAreBoundAndRealsReadBackExactly) {
    const double sum = 0.1 + 0.2;
    DbParams insert = {DbParam::Integer(5), DbParam::Text(L"x'; DROP"), DbParam::Real(sum)};
    ASSERT_EQ(db.ExecuteSQL(L"INSERT INTO [规范] (ID, [名称], [值]) VALUES (?, ?, ?)", insert), 1);
    CStringArray values;
    ASSERT_EQ(db.GetRecordFromDB(L"SELECT [名称], [值] FROM [规范] WHERE ID = ?",
                                 DbParams{DbParam::Integer(5)}, values),
              1);
    EXPECT_EQ(values[0], L"x'; DROP");
    EXPECT_EQ(std::wcstod(values[1], nullptr), sum) << "every bit of the real read back";
    EXPECT_EQ(db.GetRecordFromDB(L"SELECT ID FROM [规范] WHERE [值] = ?",
                                 DbParams{DbParam::Real(std::wcstod(values[1], nullptr))}, values),
              1);
    EXPECT_EQ(values[0], L"5");
    EXPECT_EQ(
        db.GetRecordFromDB(L"SELECT [值] FROM [规范] WHERE ID = ?", DbParams{DbParam::Integer(1)}, values),
        1);
    EXPECT_EQ(values[0], L"1.5") << "a short real stays short";
}

TEST_F(AdoForVcTest, RolledBackStatementsLeaveNothing) {
    CStringArray values;
    ASSERT_EQ(db.BeginTrans(), 1);
    ASSERT_EQ(db.ExecuteSQL(L"DELETE FROM [规范] WHERE ID = ?", DbParams{DbParam::Integer(1)}), 1);
    ASSERT_EQ(db.RollbackTrans(), 1);
    EXPECT_EQ(db.GetRecordFromDB(L"SELECT ID FROM [规范]", values), 3);
    ASSERT_EQ(db.BeginTrans(), 1);
    ASSERT_EQ(db.ExecuteSQL(L"DELETE FROM [规范] WHERE ID = ?", DbParams{DbParam::Integer(1)}), 1);
    ASSERT_EQ(db.CommitTrans(), 1);
    EXPECT_EQ(db.GetRecordFromDB(L"SELECT ID FROM [规范]", values), 2);
    Script(L"ok");
    EXPECT_EQ(db.CommitTrans(), 0) << "no transaction open";
    CAdoForVc closed;
    EXPECT_EQ(closed.BeginTrans(), 0);
}

} // namespace
