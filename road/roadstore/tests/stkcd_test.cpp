#include "store_test.h"

#include "roadstore/brokenchain.h"
#include "roadstore/stkcd.h"

#include "base/interaction.h"
#include "mfc/collections.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using storetest::StoreTest;
namespace fs = std::filesystem;

std::vector<CString> ToVector(const CStringArray& a) {
    std::vector<CString> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back(a[i]);
    return v;
}

CStringArray Pairs(std::initializer_list<const wchar_t*> items) {
    CStringArray a;
    for (const wchar_t* item : items)
        a.Add(item);
    return a;
}

// The project T:\P with the stake-code database the build made from text.
class StakeCodeDbTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        UseProjectFolder(L"T:\\P");
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        fs::copy_file(fs::path(build) / "data" / "roadstore" / "kv_stkcd.mdb",
                      Native(L"T:\\P\\kv_stkcd.mdb"));
    }
    void TearDown() override {
        DL::DisConnectkv_stkcd();
        StoreTest::TearDown();
    }
    std::vector<CString> Roads() {
        CStringArray pairs;
        EXPECT_TRUE(DL::ReadStake_Mdb(pairs));
        return ToVector(pairs);
    }
};

TEST_F(StakeCodeDbTest, NothingWorksWithoutAConnection) {
    CStringArray pairs;
    EXPECT_FALSE(DL::ReadStake_Mdb(pairs));
    EXPECT_FALSE(DL::ReadStkBC_Mdb(pairs));
    EXPECT_FALSE(DL::WriteStake_Mdb(Pairs({L"R1", L"a"})));
    EXPECT_FALSE(DL::ModifyStkFile_Mdb(L"R1", L"a"));
    EXPECT_FALSE(DL::DeleteStkFile_Mdb(L"R1"));

    CAdoForDL closed;
    EXPECT_EQ(closed.OpenAccess(L"T:\\P\\missing.mdb"), 0);
    EXPECT_EQ(closed.ExecuteSQL(L"DELETE FROM [kv_stkcd] WHERE [桩号代号] = 'R1'"), 0);
    EXPECT_EQ(closed.GetRecordFromDB(L"SELECT * FROM [kv_stkcd]", pairs), -1);
    EXPECT_TRUE(closed.GetCnString().IsEmpty());
    EXPECT_FALSE(closed.IsTableExist(L"kv_stkcd"));
}

TEST_F(StakeCodeDbTest, ConnectingCreatesTheBreakTableOnce) {
    DL::ConnectTokv_stkcd();
    ASSERT_NE(g_stkcdAdo, nullptr);
    EXPECT_NE(g_stkcdAdo->GetCnString().Find(L"kv_stkcd.mdb"), -1);
    EXPECT_TRUE(g_stkcdAdo->IsTableExist(L"KV_STKbc")); // names ignore case
    EXPECT_FALSE(g_stkcdAdo->IsTableExist(L"kv_stk"));
    ASSERT_TRUE(DL::WriteStkBC_Mdb(Pairs({L"R1", L"是"})));

    DL::ConnectTokv_stkcd(); // a second connect keeps the table and its rows
    CStringArray pairs, names;
    ASSERT_TRUE(DL::ReadStkBC_Mdb(pairs));
    EXPECT_EQ(ToVector(pairs), (std::vector<CString>{L"R1", L"是"}));
    g_stkcdAdo->GetAllTableName(names);
    EXPECT_EQ(names.GetSize(), 2);
    DL::DisConnectkv_stkcd();
    EXPECT_EQ(g_stkcdAdo, nullptr);
}

TEST_F(StakeCodeDbTest, WritesKeepOrderAndValuesStayOutOfTheStatements) {
    DL::ConnectTokv_stkcd();
    ASSERT_NE(g_stkcdAdo, nullptr);
    EXPECT_EQ(Roads(), (std::vector<CString>{L"R1", L"主线", L"R2", L"匝道A"}));
    const CStringArray roads =
        Pairs({L"Z9", L"last'; DELETE FROM [kv_stkcd]; --", L"O'K;1", L"匝道B", L"A1", L"主线"});
    ASSERT_TRUE(DL::WriteStake_Mdb(roads));
    EXPECT_EQ(Roads(), ToVector(roads));

    ASSERT_TRUE(DL::ModifyStkFile_Mdb(L"O'K;1", L"新名"));
    EXPECT_EQ(Roads()[3], CString(L"新名"));
    ASSERT_TRUE(DL::WriteStkBC_Mdb(Pairs({L"O'K;1", L"是"})));
    ASSERT_TRUE(DL::DeleteStkFile_Mdb(L"O'K;1"));
    EXPECT_EQ(Roads(), (std::vector<CString>{L"Z9", L"last'; DELETE FROM [kv_stkcd]; --", L"A1", L"主线"}));
    CStringArray pairs;
    ASSERT_TRUE(DL::ReadStkBC_Mdb(pairs));
    EXPECT_EQ(pairs.GetSize(), 0);
    EXPECT_TRUE(DL::DeleteStkFile_Mdb(L"A1")); // no broken-chain row: still done

    ASSERT_TRUE(DL::WriteStake_Mdb(CStringArray()));
    EXPECT_TRUE(Roads().empty());
}

TEST_F(StakeCodeDbTest, FailedOrOddWritesKeepTheOldRows) {
    DL::ConnectTokv_stkcd();
    ASSERT_NE(g_stkcdAdo, nullptr);
    const std::vector<CString> before = Roads();
    EXPECT_FALSE(DL::WriteStake_Mdb(Pairs({L"R3", L"a", L"R4"}))); // a code without its name
    EXPECT_EQ(Roads(), before);

    Script(L"ok"); // the database's message on the second R3
    m_checkMessageBoxes = false;
    EXPECT_FALSE(DL::WriteStake_Mdb(Pairs({L"R3", L"a", L"R3", L"b"})));
    EXPECT_EQ(Roads(), before);
}

TEST_F(StakeCodeDbTest, BrokenChainEntryOfARoad) {
    DL::ConnectTokv_stkcd();
    ASSERT_TRUE(DL::WriteStkBC_Mdb(Pairs({L"R1", L"是", L"R2", L"否", L"否", L"是"})));
    DL::DisConnectkv_stkcd();
    struct Row {
        const wchar_t* code;
        bool found, hasBreaks;
    } rows[] = {
        {L"r1", true, true},
        {L"R2", true, false},
        {L"R9", false, true},
        {L"否", true, true},
    };
    for (const Row& r : rows) {
        bool hasBreaks = !r.hasBreaks;
        EXPECT_EQ(CBrokenChain::GetStkDlValue(r.code, hasBreaks), r.found) << CString(r.code).GetString();
        EXPECT_EQ(hasBreaks, r.hasBreaks) << CString(r.code).GetString();
    }
    EXPECT_EQ(g_stkcdAdo, nullptr); // each look-up closes its connection

    fs::remove(Native(L"T:\\P\\kv_stkcd.mdb"));
    bool hasBreaks = false;
    EXPECT_FALSE(CBrokenChain::GetStkDlValue(L"R1", hasBreaks));
    EXPECT_TRUE(hasBreaks);
}

TEST_F(StakeCodeDbTest, ProjectFolderWithSeparatorsOfConnectionStrings) {
    UseProjectFolder(L"T:\\a;Data Source=T:\\P\\kv_stkcd.mdb;x");
    fs::copy_file(Native(L"T:\\P\\kv_stkcd.mdb"),
                  Native(L"T:\\a;Data Source=T:\\P\\kv_stkcd.mdb;x\\kv_stkcd.mdb"));
    DL::ConnectTokv_stkcd();
    ASSERT_NE(g_stkcdAdo, nullptr);
    ASSERT_TRUE(DL::WriteStake_Mdb(Pairs({L"N1", L"新"})));
    DL::DisConnectkv_stkcd();
    UseProjectFolder(L"T:\\P");
    DL::ConnectTokv_stkcd();
    EXPECT_EQ(Roads(), (std::vector<CString>{L"R1", L"主线", L"R2", L"匝道A"})); // the other file untouched
}

TEST_F(StakeCodeDbTest, MissingOrDamagedDatabaseLeavesNoConnection) {
    fs::remove(Native(L"T:\\P\\kv_stkcd.mdb"));
    DL::ConnectTokv_stkcd(); // missing: no message
    EXPECT_EQ(g_stkcdAdo, nullptr);

    suitetest::WriteText(L"T:\\P\\kv_stkcd.mdb", L"not a database");
    Script(L"ok");
    DL::ConnectTokv_stkcd();
    EXPECT_EQ(g_stkcdAdo, nullptr);
    DL::ConnectTokv_stkcd(); // the message comes once a process
    EXPECT_EQ(g_stkcdAdo, nullptr);
    const auto transcript = platform::Interaction::Instance().Transcript();
    ASSERT_EQ(transcript.size(), 2u); // the box and its answer
    EXPECT_NE(transcript[0].find(L"数据库连接失败"), std::wstring::npos);
}

} // namespace
