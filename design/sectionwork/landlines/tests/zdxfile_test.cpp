// The land acquisition file's records written from a point pair and read
// back onto the centre line.
#include "zdxtest.h"

#include "roadstore/zdmjfile.h"

#include <filesystem>
#include <vector>

namespace {

using zdxtest::kX0;
using zdxtest::kY0;
using zdxtest::kZdmj;
using zdxtest::kZdxTol;

// A pair of points at the stakes, `left` and `right` from the centre line.
ZDXPair PairAt(const std::vector<double>& stakes, double left, double right) {
    ZDXPair pair;
    for (double stake : stakes) {
        ZDXTableInf point;
        point.m_dZh = stake;
        point.m_dDist = left;
        point.m_pt = AcGePoint3d(kX0 + stake, kY0 + left, 0);
        pair.left.Add(point);
        point.m_dDist = right;
        point.m_pt = AcGePoint3d(kX0 + stake, kY0 - right, 0);
        pair.right.Add(point);
    }
    return pair;
}

class ZdxFileTest : public zdxtest::ZdxProjectTest {
protected:
    static HDM::CZdmjStakeArray Records() {
        HDM::CZdmjStakeArray records;
        double version = 0;
        EXPECT_TRUE(HDM::ReadZdmjData(kZdmj, records, version, nullptr));
        return records;
    }
};

TEST_F(ZdxFileTest, StripAreasRunFromThePreviousPairAndTheFirstIsZero) {
    CDrawZDX zdx(zdxtest::kCode);
    ASSERT_TRUE(zdx.InitRoadByCode());
    ASSERT_TRUE(zdx.SaveZdmj(kZdmj, PairAt({0, 20, 20, 50}, 10, 10)));
    const HDM::CZdmjStakeArray records = Records();
    ASSERT_EQ(records.GetSize(), 4);
    const double areas[] = {0, 400, 0, 600}; // the equal-stake pair encloses nothing
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(records[i][HDM::CZdmjStake::kArea], areas[i], kZdxTol) << i;
    EXPECT_NEAR(records[1][HDM::CZdmjStake::kLeftX], kX0 + 20, kZdxTol);
    EXPECT_NEAR(records[1][HDM::CZdmjStake::kLeftY], kY0 + 10, kZdxTol);
    EXPECT_NEAR(records[1][HDM::CZdmjStake::kRightY], kY0 - 10, kZdxTol);
}

TEST_F(ZdxFileTest, DistancesAreWrittenAsComputed) {
    CDrawZDX zdx(zdxtest::kCode);
    ASSERT_TRUE(zdx.InitRoadByCode());
    ASSERT_TRUE(zdx.SaveZdmj(kZdmj, PairAt({0, 40}, 12.345678, 3.5)));
    const HDM::CZdmjStakeArray records = Records();
    ASSERT_EQ(records.GetSize(), 2);
    EXPECT_NEAR(records[1][HDM::CZdmjStake::kLeftOffset], 12.345678, kZdxTol);
    EXPECT_NEAR(records[1][HDM::CZdmjStake::kRightOffset], 3.5, kZdxTol);
    EXPECT_NEAR(records[1][HDM::CZdmjStake::kArea], 40 * (12.345678 + 3.5), kZdxTol);
}

TEST_F(ZdxFileTest, PairsThatCannotBeWrittenLeaveNoFile) {
    CDrawZDX zdx(zdxtest::kCode);
    ASSERT_TRUE(zdx.InitRoadByCode());
    ZDXPair uneven = PairAt({0, 20}, 10, 10);
    uneven.right.RemoveAt(1);
    EXPECT_FALSE(zdx.SaveZdmj(kZdmj, uneven));
    EXPECT_FALSE(zdx.SaveZdmj(kZdmj, ZDXPair()));
    EXPECT_FALSE(std::filesystem::exists(Native(kZdmj)));
}

TEST_F(ZdxFileTest, ReadingPlacesThePointsOnTheCentreLineWithTheirRules) {
    // Stored coordinates that are not read back.
    suitetest::WriteText(kZdmj, L"VORL9\r\n"
                                L"0 10 10 1 2 3 4 0\r\n"
                                L"20 10 12 1 2 3 4 400\r\n"
                                L"40 10 12 1 2 3 4 440\r\n");
    CDrawZDX zdx(zdxtest::kCode);
    zdx.SetSettings(zdxtest::Rules({zdxtest::Rule(0, 20, 0, 0, 0, 1, 5), zdxtest::Rule(20, 40, 0, 0, 0, 2, 7)}));
    ASSERT_TRUE(zdx.InitRoadByCode());
    ZDXPair pair;
    ASSERT_TRUE(zdx.ReadZdmj(kZdmj, pair, false));
    ASSERT_EQ(pair.left.GetSize(), 3);
    ASSERT_EQ(pair.right.GetSize(), 3);
    EXPECT_EQ(pair.left[2].m_strName, L"L3");
    EXPECT_EQ(pair.right[2].m_strName, L"R3");
    EXPECT_NEAR(pair.left[1].m_pt.x, kX0 + 20, kZdxTol);
    EXPECT_NEAR(pair.left[1].m_pt.y, kY0 + 10, kZdxTol);
    EXPECT_NEAR(pair.right[1].m_pt.y, kY0 - 12, kZdxTol);
    // The first rule holding the stake gives its label and leader.
    const int labels[] = {1, 1, 2};
    const double leaders[] = {5, 5, 7};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pair.left[i].m_nOutlineType, labels[i]) << i;
        EXPECT_EQ(pair.left[i].m_dOutlineLen, leaders[i]) << i;
    }
}

TEST_F(ZdxFileTest, AFileOfOneRecordReadsButIsNoLine) {
    suitetest::WriteText(kZdmj, L"VORL9\r\n20 10 10 1 2 3 4 0\r\n");
    CDrawZDX zdx(zdxtest::kCode);
    ASSERT_TRUE(zdx.InitRoadByCode());
    ZDXPair pair;
    EXPECT_FALSE(zdx.ReadZdmj(kZdmj, pair, true));
    EXPECT_TRUE(zdx.ZdmjReadable());
    EXPECT_EQ(pair.left.GetSize(), 1);
}

} // namespace
