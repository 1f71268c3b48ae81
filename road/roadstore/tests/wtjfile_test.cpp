#include "store_test.h"

#include "roadstore/brokenchain.h"
#include "roadstore/wtjfile.h"

#include <gtest/gtest.h>

namespace {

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
    back.Add(Record(1, {{{0, 0, 0}}}));
    ASSERT_TRUE(HDM::ReadWtjFile(path, back, &chain));
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_TRUE(back[1] == records[0]);
    EXPECT_TRUE(back[2] == records[1]);
}

TEST_F(WtjFileTest, LooseLines) {
    suitetest::WriteText(path.GetString(),
                         L"10 1 2 3 4 5 6 7,,,\r\n; a comment\r\n\r\n20 1 2 3, 4 5 6 ,\r\n30\r\n");
    HDM::StakeStepArray records;
    ASSERT_TRUE(HDM::ReadWtjFile(path, records, nullptr));
    ASSERT_EQ(records.GetSize(), 2);
    ASSERT_EQ(records[0].m_units.GetSize(), 1);
    ASSERT_EQ(records[0].m_units[0].m_points.GetSize(), 2); // the seventh number ignored
    EXPECT_EQ(records[0].m_units[0].m_points[1].m_dElev2, 6);
    EXPECT_EQ(records[1].m_dStake, 20);
    EXPECT_EQ(records[1].m_units.GetSize(), 2);

    // A number too large for a double would be written back as "inf": the
    // line is skipped.
    suitetest::WriteText(path.GetString(), L"1e999 1 2 3\r\n40 1 2e999 3\r\n50 1 2 3\r\n");
    HDM::StakeStepArray finite;
    ASSERT_TRUE(HDM::ReadWtjFile(path, finite, nullptr));
    ASSERT_EQ(finite.GetSize(), 1);
    EXPECT_EQ(finite[0].m_dStake, 50);
    // A stake beyond a road's is no stake either (it read as stake 0).
    suitetest::WriteText(path.GetString(), L"2e7 1 2 3\r\nb1e999 1 2 3\r\n60 1 2 3\r\n");
    HDM::StakeStepArray onRoad;
    ASSERT_TRUE(HDM::ReadWtjFile(path, onRoad, nullptr));
    ASSERT_EQ(onRoad.GetSize(), 1);
    EXPECT_EQ(onRoad[0].m_dStake, 60);

    records.Add(Record(5, {}));
    EXPECT_FALSE(HDM::ReadWtjFile(L"T:\\none.wtj", records, nullptr));
    EXPECT_EQ(records.GetSize(), 3);
}

TEST(WtjRecords, FindRemoveAndSort) {
    HDM::StakeStepArray records;
    for (double s : {30.0, 10.0, 100.0, 20.0, 100.0})
        records.Add(Record(s, {{{s, 1, 1}}}));
    records[4].m_units[0].m_points[0].m_dElev = 2;
    HDM::StakeStep* found = nullptr;
    ASSERT_TRUE(HDM::Find_Wtj(100.0009, records, found));
    EXPECT_EQ(found, &records[2]);
    found = nullptr;
    EXPECT_FALSE(HDM::Find_Wtj(100.002, records, found));
    EXPECT_EQ(found, nullptr);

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
    EXPECT_TRUE(HDM::Distance_Elev(1, 0, 0) < HDM::Distance_Elev(1.0002, 0, 0));
    EXPECT_FALSE(HDM::Distance_Elev(1, 0, 0) < HDM::Distance_Elev(1.00005, 0, 0));
}

} // namespace
