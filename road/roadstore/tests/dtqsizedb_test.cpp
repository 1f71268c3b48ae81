/*
 * Runs the reading of retaining-wall size tables against a real Access file, so the SQL, the
 * grouping into sets and the fallbacks are tested together. The fixture copies the built database
 * for each test; a test may alter that copy through Change, then Read fills the shared sets and
 * positions that the expectations look at. The last cases need less: one feeds InitDtqSizeArr flat
 * string arrays without a database, the other opens a path where there is no file.
 */
#include "store_messages.h"
#include "store_test.h"

#include "roadstore/dtq.h"
#include "roadstore/stkcd.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

// The size database the build makes from tests/data/dtqsize.sql, copied
// into the sandbox, where a case may change it.
class DtqSizeDbTest : public storetest::StoreTest {
protected:
    const CString path = L"T:\\KvDtqSize.mdb";
    // An unset variable stops here at the assertion, before a path is built from null, and the
    // test body is then not run. copy_file without options throws when the target exists, so each
    // test has to start without this file.
    void SetUp() override {
        storetest::StoreTest::SetUp();
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        fs::copy_file(fs::path(build) / "data" / "roadstore" / "dtqsize.mdb", Native(path.GetString()));
    }
    // The connection is local, so it is gone before Read opens the same file. A failed assertion
    // returns from Change only: the calling test goes on and reads the data as it was.
    void Change(const wchar_t* sql) {
        CAdoForDL db;
        ASSERT_EQ(db.OpenAccess(path), 1);
        ASSERT_NE(db.ExecuteSQL(sql), 0) << CString(sql).GetString();
    }
    bool Read() { return Dtq::ReadDtqSizeMdb(path, sets, positions); }

    CArray<Dtq::CDtqData, const Dtq::CDtqData&> sets;
    CArray<Dtq::TfDtqDingWei, const Dtq::TfDtqDingWei&> positions;
};

TEST_F(DtqSizeDbTest, StandardSetsThenUserWallsAndPositioning) {
    sets.Add(Dtq::CDtqData()); // emptied first
    ASSERT_TRUE(Read());
    ASSERT_EQ(sets.GetSize(), 6);
    const wchar_t* names[] = {L"YXS", L"FXS", L"ZLS", L"HZS", L"台阶墙", L"空墙"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(sets[i].m_strName, CString(names[i])) << i;
        // The four standard sets come first in type order, 1 to 4, and every user wall after them
        // has the one custom type, so only the name tells user walls apart.
        EXPECT_EQ(sets[i].m_nType, i < 4 ? i + 1 : Dtq::kCustom) << i;
        EXPECT_EQ(sets[i].m_nMaiShen, 1000);
        EXPECT_EQ(sets[i].m_nMaxH, 5000);
    }
    // Rows by each table's columns; sizes the table lacks are 0.
    ASSERT_EQ(sets[0].m_sizeArr.GetSize(), 2);
    const Dtq::DtqSizeNoN& y = sets[0].m_sizeArr[1];
    EXPECT_EQ(y.nUse, 1);
    EXPECT_EQ(y.h, 3000);
    EXPECT_EQ(y.b, 1200);
    EXPECT_EQ(y.h2, 200);
    EXPECT_EQ(y.b3, 0);
    const Dtq::DtqSizeNoN& f = sets[1].m_sizeArr[0];
    EXPECT_EQ(f.b3, 700);
    EXPECT_EQ(f.b, 1300);
    EXPECT_EQ(f.h2, 120);
    const Dtq::DtqSizeNoN& hz = sets[3].m_sizeArr[0];
    EXPECT_EQ(hz.h1, 2400);
    EXPECT_EQ(hz.b1, 600);
    EXPECT_EQ(hz.b4, 300);
    EXPECT_EQ(hz.h4, 1200);
    EXPECT_EQ(hz.h2, 0);
    EXPECT_EQ(sets[1].m_dN2, 0.2);
    EXPECT_EQ(sets[3].m_dN1, 0.45);

    // The user-defined walls: (500, 300), (800, 0); the trailing 0/0 pair
    // skipped, and a wall of nothing but zero pairs has no rows.
    ASSERT_EQ(sets[4].m_sizeArr.GetSize(), 2);
    EXPECT_EQ(sets[4].m_sizeArr[0].h, 500);
    EXPECT_EQ(sets[4].m_sizeArr[0].b1, 300);
    EXPECT_EQ(sets[4].m_sizeArr[1].h, 800);
    // A pair is dropped only when both values are 0; (800, 0) still makes a row.
    EXPECT_EQ(sets[4].m_sizeArr[1].b1, 0);
    EXPECT_EQ(sets[5].m_sizeArr.GetSize(), 0);
    EXPECT_EQ(sets[5].m_dN1, 0.45); // the ratios of the last standard type

    ASSERT_EQ(positions.GetSize(), 4);
    EXPECT_EQ(positions[1].nType, Dtq::kFXS);
    EXPECT_EQ(positions[1].nMode, 1);
    EXPECT_EQ(positions[1].dDist, 150);
    EXPECT_EQ(positions[3].dRatio, 0.75);

    // Unlike Read, which empties its outputs, this call appends: the entry put in first stays at
    // index 0 and the two walls follow it.
    CStringArray walls;
    walls.Add(L"kept");
    ASSERT_TRUE(Dtq::GetCustomDTQNames(path, walls));
    ASSERT_EQ(walls.GetSize(), 3);
    EXPECT_EQ(walls[1], CString(L"台阶墙"));
    EXPECT_EQ(walls[2], CString(L"空墙"));
}

TEST_F(DtqSizeDbTest, MissingRatiosAndPositioningRows) {
    Change(L"DELETE FROM [PoDu] WHERE [DtqType]='FXS'");
    Change(L"DELETE FROM [ConnectPt] WHERE [类型]='HZS'");
    ASSERT_TRUE(Read());
    EXPECT_EQ(sets[1].m_dN0, 0.2); // FXS takes the ratios of YXS
    EXPECT_EQ(sets[1].m_dN3, 0.1);
    EXPECT_EQ(sets[2].m_dN1, 0.4);
    EXPECT_EQ(positions.GetSize(), 0); // three rows: none read
}

// A false result does not mean empty outputs here: the four standard sets and the positioning rows
// are still filled in.
TEST_F(DtqSizeDbTest, NoUserWallsGivesFalseWithTheStandardSets) {
    Change(L"DELETE FROM [CustomSize]");
    EXPECT_FALSE(Read());
    EXPECT_EQ(sets.GetSize(), 4);
    EXPECT_EQ(positions.GetSize(), 4);
    CStringArray walls;
    EXPECT_FALSE(Dtq::GetCustomDTQNames(path, walls));
}

TEST_F(DtqSizeDbTest, NamesAreBoundNotPasted) {
    // Doubled quotes are SQL escapes, so the stored name is x' OR '1'='1. Pasted into a query
    // between quotes it would make the condition true for every wall; the single row of 700 shows
    // that only its own was matched.
    Change(L"INSERT INTO [CustomSize] VALUES ('x'' OR ''1''=''1', 700, 100, 0, 0, 0, 0)");
    ASSERT_TRUE(Read());
    ASSERT_EQ(sets.GetSize(), 7);
    EXPECT_EQ(sets[6].m_strName, CString(L"x' OR '1'='1"));
    ASSERT_EQ(sets[6].m_sizeArr.GetSize(), 1);
    EXPECT_EQ(sets[6].m_sizeArr[0].h, 700);
}

TEST(DtqSizeRows, InitFromValuesByTypeDropsAnIncompleteRow) {
    Dtq::CDtqData d;
    d.m_nType = Dtq::kZLS;
    CStringArray sizes, podu;
    // A ZLS row takes seven values, so these nine make one row and a rest of two. The third value,
    // 500, lands in b3 and the seventh, 100, in h2.
    for (const wchar_t* v : {L"1500", L"400", L"500", L"800", L"0", L"0", L"100", L"2500", L"450"})
        sizes.Add(v);
    // Ratios come in groups of five, a type name and four numbers. The lower-case zls still
    // matches, giving 0.5 to 0.8 and not the 1 to 4 of the first group.
    for (const wchar_t* v : {L"YXS", L"1", L"2", L"3", L"4", L"zls", L"0.5", L"0.6", L"0.7", L"0.8"})
        podu.Add(v);
    d.m_sizeArr.Add(Dtq::DtqSizeNoN());
    d.InitDtqSizeArr(sizes, podu);
    ASSERT_EQ(d.m_sizeArr.GetSize(), 1); // the 2-value rest is no row
    EXPECT_EQ(d.m_sizeArr[0].b3, 500);
    EXPECT_EQ(d.m_sizeArr[0].h2, 100);
    EXPECT_EQ(d.m_dN0, 0.5);
    EXPECT_EQ(d.m_dN3, 0.8);

    Dtq::CDtqData custom;
    custom.m_nType = Dtq::kCustom;
    custom.m_sizeArr.Add(Dtq::DtqSizeNoN());
    custom.InitDtqSizeArr(sizes, podu);
    EXPECT_EQ(custom.m_sizeArr.GetSize(), 0); // emptied, then nothing for type 5
    EXPECT_EQ(custom.m_dN0, 0.2);
}

TEST_F(DtqSizeDbTest, AMissingDatabaseGivesFalseAndEmptyOutputs) {
    sets.Add(Dtq::CDtqData());
    m_expectDry = true; // the connection failure may show its message
    EXPECT_FALSE(Dtq::ReadDtqSizeMdb(L"T:\\none.mdb", sets, positions));
    EXPECT_EQ(sets.GetSize(), 0);
}

} // namespace
