/*
 * Takes benching records through their text file and through the list helpers. The fixture's tests
 * write one path, read it back, mostly through a chain with a single break, and compare the
 * records and the messages raised. Reading appends, so several tests start from a list that
 * already holds a record, to tell kept entries from added ones. The last test needs no file and
 * covers search, removal, sorting and tolerances.
 */
#include "store_test.h"

#include "roadstore/brokenchain.h"
#include "roadstore/wtjfile.h"

#include "store_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The outer list holds units, each inner list the points of one unit. An empty outer list gives a
// record without units, while an empty inner list gives a unit without points.
HDM::StakeStep Record(double stake, std::initializer_list<std::initializer_list<HDM::Distance_Elev>> units) {
    HDM::StakeStep r;
    r.m_dStake = stake;
    for (const auto& pts : units) {
        HDM::StepUnit u;
        for (const HDM::Distance_Elev& p : pts)
            u.m_points.Add(p);
        r.m_units.Add(u);
    }
    return r;
}

class WtjFileTest : public storetest::StoreTest {
protected:
    const CString path = L"T:\\road.wtj";
    void SetUp() override {
        storetest::StoreTest::SetUp();
        // From continuous stake 1000 on, the written stakes run 100 ahead, so 1050 stands in the
        // file as b1150 and must be read back as 1050.
        chain.AddOneBC(1000, 1100);
    }
    CBrokenChain chain;
};

TEST_F(WtjFileTest, OneLineARecordAndBack) {
    HDM::StakeStepArray records;
    records.Add(Record(120, {{{1, 10, 9}, {3, 9, 9}}, {{2, 8, 8}}}));
    records.Add(Record(1050, {{{-4.5, 3.25, 3}}}));
    records.Add(Record(1500, {}));                // no units: written, not read back
    records.Add(Record(1600, {{}, {{1, 1, 1}}})); // its first unit has no point
    ASSERT_TRUE(HDM::WriteWtjFile(path, records, &chain));
    const std::string text = suitetest::ReadBytes(path.GetString());
    const std::string first = CStringA(chain.GetBCStake(120, false)).GetString() +
                              std::string(" 1.000000 10.000000 9.000000 3.000000 9.000000 9.000000,"
                                          " 2.000000 8.000000 8.000000\r\n");
    EXPECT_EQ(text.substr(0, first.size()), first);

    HDM::StakeStepArray back;
    // This record must survive as back[0]; the two readable records follow it, giving 1 + 2 = 3.
    back.Add(Record(1, {{{0, 0, 0}}}));
    ASSERT_TRUE(HDM::ReadWtjFile(path, back, &chain));
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_TRUE(back[1] == records[0]);
    EXPECT_TRUE(back[2] == records[1]);
}

TEST_F(WtjFileTest, LooseLines) {
    // Trailing commas add no units, so stake 10 keeps one unit of two points. Comment and empty
    // lines are passed over, the comma after 3 splits stake 20 into two units, and stake 30 has no
    // point and is dropped.
    suitetest::WriteText(path.GetString(),
                         L"10 1 2 3 4 5 6,,,\r\n; a comment\r\n\r\n20 1 2 3, 4 5 6 ,\r\n30\r\n");
    HDM::StakeStepArray records;
    ASSERT_TRUE(HDM::ReadWtjFile(path, records, nullptr));
    ASSERT_EQ(records.GetSize(), 2);
    ASSERT_EQ(records[0].m_units.GetSize(), 1);
    ASSERT_EQ(records[0].m_units[0].m_points.GetSize(), 2);
    EXPECT_EQ(records[0].m_units[0].m_points[1].m_dElev2, 6);
    EXPECT_EQ(records[1].m_dStake, 20);
    EXPECT_EQ(records[1].m_units.GetSize(), 2);

    records.Add(Record(5, {}));
    EXPECT_FALSE(HDM::ReadWtjFile(L"T:\\none.wtj", records, nullptr));
    EXPECT_EQ(records.GetSize(), 3);
}

// Every word of a line by the row rule: a stake through the chains, points
// of three plain numbers. A line with a word that is none (an elevation
// `abc` read as 0, `1e2` as 100), a point short of its words (its words
// dropped), a number past a double's or a stake past a road's (the line
// dropped) refuses the file, every such line named by its line in the file;
// the list is left as it was. Good files of every line end read whole.
TEST_F(WtjFileTest, ALineWithAWordThatIsNoNumberRefusesTheFileNamedByItsLine) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::wstring> named; // empty: read
    } cases[] = {
        {"faults14/wtj-elevation-abc.wtj", "100 -12 abc 19.6 -10 19.8 19.8\r\n",
         {L"挖台阶文件T:\\road.wtj第1行有错:  高程 abc 表示有问题"}},
        {"an elevation in exponent form after a comment", "; note\r\n\r\n100 -12 1e2 19.6\r\n",
         {L"第3行有错:  高程 1e2 表示有问题"}},
        {"a second unit's distance abc", "100 -12 19.6 19.6, abc 19.8 19.8\r\n", {L"第1行有错:  距离 abc 表示有问题"}},
        {"a point short of its words", "100 1 2 3 4 5 6 7\r\n",
         {L"第1行有错:  数据个数不对(有7个,\"台阶点\"每行应为3的倍数)"}},
        {"numbers past a double's and a stake past a road's, three lines",
         "1e999 1 2 3\r\n40 1 2e999 3\r\n2e7 1 2 3\r\n50 1 2 3\r\n",
         {L"第1行有错:  桩号 1e999 表示有问题", L"第2行有错:  高程 2e999 表示有问题",
          L"第3行有错:  桩号 2e7 表示有问题"}},
        {"a stake of no chain", "c1e2 1 2 3\r\n", {L"第1行有错:  桩号 c1e2 表示有问题"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        suitetest::WriteBytes(path.GetString(), c.bytes);
        HDM::StakeStepArray records;
        records.Add(Record(5, {{{1, 1, 1}}}));
        // Set before the call because the refusal raises a message; the accepted forms below set
        // nothing and expect none.
        Script(L"ok");
        EXPECT_FALSE(HDM::ReadWtjFile(path, records, &chain));
        storetest::ExpectFileRefusedNaming(c.named);
        ASSERT_EQ(records.GetSize(), 1);
        EXPECT_EQ(records[0].m_dStake, 5);
    }

    const std::string good = "100 -12 19.6 19.6 -10 19.8 19.8, 12 19.6 19.6\r\nb1150 -3 10 9.5\r\n";
    const struct {
        const char* name;
        std::string bytes;
    } forms[] = {
        {"CR LF", good},
        {"LF", "100 -12 19.6 19.6 -10 19.8 19.8, 12 19.6 19.6\nb1150 -3 10 9.5\n"},
        {"a lone CR", "100 -12 19.6 19.6 -10 19.8 19.8, 12 19.6 19.6\rb1150 -3 10 9.5\r"},
        {"tabs", "100\t-12\t19.6\t19.6\t-10\t19.8\t19.8,\t12\t19.6\t19.6\r\nb1150\t-3\t10\t9.5\r\n"},
        {"no final line end", "100 -12 19.6 19.6 -10 19.8 19.8, 12 19.6 19.6\r\nb1150 -3 10 9.5"},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        suitetest::WriteBytes(path.GetString(), f.bytes);
        HDM::StakeStepArray records;
        const std::size_t before = storetest::MessageCount();
        ASSERT_TRUE(HDM::ReadWtjFile(path, records, &chain));
        EXPECT_EQ(storetest::MessageCount(), before);
        ASSERT_EQ(records.GetSize(), 2);
        EXPECT_TRUE(records[0] == Record(100, {{{-12, 19.6, 19.6}, {-10, 19.8, 19.8}}, {{12, 19.6, 19.6}}}));
        EXPECT_TRUE(records[1] == Record(1050, {{{-3, 10, 9.5}}}));
    }
}

TEST(WtjRecords, FindRemoveAndSort) {
    HDM::StakeStepArray records;
    // Stake 100 occurs twice, at indexes 2 and 4. The later one then gets elevation 2 so that the
    // two can be told apart.
    for (double s : {30.0, 10.0, 100.0, 20.0, 100.0})
        records.Add(Record(s, {{{s, 1, 1}}}));
    records[4].m_units[0].m_points[0].m_dElev = 2;
    HDM::StakeStep* found = nullptr;
    // 100.0009 is within kStepEqualTol (0.001) of 100, while 100.002 is 0.002 away and finds
    // nothing. The result points at the array's own element, so adding or removing records can
    // invalidate it.
    ASSERT_TRUE(HDM::Find_Wtj(100.0009, records, found));
    EXPECT_EQ(found, &records[2]);
    found = nullptr;
    EXPECT_FALSE(HDM::Find_Wtj(100.002, records, found));
    EXPECT_EQ(found, nullptr);

    // Index 2 goes and the later entries move down: the list is now 30, 10, 20, 100, with the
    // marked record at index 3.
    ASSERT_TRUE(HDM::RemoveStakeStep(100, records));
    ASSERT_EQ(records.GetSize(), 4);
    EXPECT_EQ(records[3].m_units[0].m_points[0].m_dElev, 2); // only the first went
    EXPECT_FALSE(HDM::RemoveStakeStep(55, records));

    records.RemoveAt(3);
    HDM::Sort_Wtj(records);
    EXPECT_EQ(records[0].m_dStake, 10);
    EXPECT_EQ(records[1].m_dStake, 20);
    EXPECT_EQ(records[2].m_dStake, 30);

    HDM::StakeStep rec = Record(0, {{{5, 1, 1}, {-2, 1, 1}, {3, 1, 1}}});
    HDM::Sort_DisElev(rec);
    EXPECT_EQ(rec.m_units[0].m_points[0].m_dDist, -2);
    EXPECT_EQ(rec.m_units[0].m_points[2].m_dDist, 5);
    HDM::Distance_Elev* point = nullptr;
    ASSERT_TRUE(HDM::FindDistElev(3.0005, rec.m_units[0], point));
    EXPECT_EQ(point->m_dDist, 3);

    EXPECT_TRUE(HDM::Distance_Elev(1, 2, 3) == HDM::Distance_Elev(1.0009, 2, 3));
    EXPECT_FALSE(HDM::Distance_Elev(1, 2, 3) == HDM::Distance_Elev(1, 2, 3.002));
    // Ordering uses the finer kStepDistOrderTol (0.0001): 1 < 1.0002 - 0.0001 holds, 1 < 1.00005 -
    // 0.0001 does not. Distances 1 and 1.0002 are therefore ordered by < and yet equal by ==, so
    // neither operator can stand in for the other.
    EXPECT_TRUE(HDM::Distance_Elev(1, 0, 0) < HDM::Distance_Elev(1.0002, 0, 0));
    EXPECT_FALSE(HDM::Distance_Elev(1, 0, 0) < HDM::Distance_Elev(1.00005, 0, 0));
}

} // namespace
