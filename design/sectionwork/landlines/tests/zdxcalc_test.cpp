// The land acquisition line's points on the straight test road: each spread
// type's distances, the rules' stake ranges, the steps at deducted runs, the
// cut/fill state of each side from the design and ground elevations.
#include "zdxtest.h"

#include "roadcore/sectiondata/hdmfile.h"


#include "base/codepage.h"
#include "base/interaction.h"

#include <filesystem>
#include <utility>
#include <vector>

namespace {

using zdxtest::kRoadWidth;
using zdxtest::kSlopeWidth;
using zdxtest::Rule;
using zdxtest::Rules;
using zdxtest::StakeDistances;
using Rows = std::vector<std::pair<double, double>>;

class ZdxCalcTest : public zdxtest::ZdxProjectTest {
protected:
    // The pair of the rules over all stakes; false when Calculate fails.
    bool Compute(const ZDXSettingArray& rules, ZDXPair& pair, double deduct = 10) {
        CDrawZDX zdx(zdxtest::kCode);
        zdx.SetSettings(rules);
        zdx.SetDeduct(deduct);
        const bool done = zdx.Calculate(Files(), pair, nullptr);
        m_withoutDesign = zdx.StakesWithoutDesign();
        m_withoutDesignText = zdx.StakesWithoutDesignText();
        return done;
    }
    static Rows Every(double distance) {
        Rows rows;
        for (double stake = 0; stake <= 100; stake += 20)
            rows.emplace_back(stake, distance);
        return rows;
    }
    std::vector<double> m_withoutDesign;
    CString m_withoutDesignText;
};

TEST_F(ZdxCalcTest, EachSpreadTypeGivesItsDistancesOnBothSides) {
    const double outer = kSlopeWidth + kRoadWidth;
    const struct {
        int type;
        double first, second;
        double left, right;
    } rows[] = {
        {ZDXSetting::kOrdinary, 10, 99, outer + 10, outer + 10}, // the second distance not read
        {ZDXSetting::kLeftRight, 3, 5, outer + 3, outer + 5},
        {ZDXSetting::kFromCentre, 2, 6, 2, 6},
    };
    for (const auto& row : rows) {
        ZDXPair pair;
        ASSERT_TRUE(Compute(Rules({Rule(0, 100, row.type, row.first, row.second)}), pair)) << row.type;
        EXPECT_EQ(StakeDistances(pair.left), Every(row.left)) << row.type;
        EXPECT_EQ(StakeDistances(pair.right), Every(row.right)) << row.type;
        ASSERT_EQ(pair.left.GetSize(), 6);
        // North of the road on the left, south on the right, at survey
        // coordinates.
        EXPECT_NEAR(pair.left[2].m_pt.x, zdxtest::kX0 + 40, zdxtest::kZdxTol);
        EXPECT_NEAR(pair.left[2].m_pt.y, zdxtest::kY0 + row.left, zdxtest::kZdxTol);
        EXPECT_NEAR(pair.right[2].m_pt.y, zdxtest::kY0 - row.right, zdxtest::kZdxTol);
    }
}

TEST_F(ZdxCalcTest, AStakeJustOutsideARuleBelongsToItAndTwoRulesGiveTwoPairsInRuleOrder) {
    ZDXPair pair;
    ASSERT_TRUE(Compute(Rules({Rule(20.0005, 39.9995, ZDXSetting::kFromCentre, 1, 1),
                               Rule(40, 60, ZDXSetting::kFromCentre, 2, 2)}),
                        pair));
    EXPECT_EQ(StakeDistances(pair.left), (Rows{{20, 1}, {40, 1}, {40, 2}, {60, 2}}));
}

TEST_F(ZdxCalcTest, CutAndFillStepInAndOutAtDeductedRuns) {
    const double fill = kSlopeWidth + kRoadWidth + 5; // fill distance 5
    const double deducted = kRoadWidth + 10;         // zero-fill/cut distance 10
    const struct {
        const char* name;
        std::set<double> deducted;
        Rows expected;
    } rows[] = {
        {"a run of three",
         {40, 60, 80},
         {{0, fill}, {20, fill}, {40, fill}, {40, deducted}, {60, deducted}, {80, deducted}, {80, fill}, {100, fill}}},
        {"a single stake", {40}, {{0, fill}, {20, fill}, {40, deducted}, {60, fill}, {80, fill}, {100, fill}}},
        {"a run from the first candidate",
         {0, 20},
         {{0, deducted}, {20, deducted}, {20, fill}, {40, fill}, {60, fill}, {80, fill}, {100, fill}}},
        {"a run to the last candidate",
         {80, 100},
         {{0, fill}, {20, fill}, {40, fill}, {60, fill}, {80, fill}, {80, deducted}, {100, deducted}}},
    };
    for (const auto& row : rows) {
        Results({0, 20, 40, 60, 80, 100}, row.deducted);
        ZDXPair pair;
        ASSERT_TRUE(Compute(Rules({Rule(0, 100, ZDXSetting::kByCutFill, 5, 8)}), pair)) << row.name;
        EXPECT_EQ(StakeDistances(pair.left), row.expected) << row.name;
        EXPECT_EQ(StakeDistances(pair.right), row.expected) << row.name;
    }
}

TEST_F(ZdxCalcTest, GroundAboveTheRoadEdgeTakesTheCutDistance) {
    Ground(104);
    ZDXPair pair;
    ASSERT_TRUE(Compute(Rules({Rule(0, 100, ZDXSetting::kByCutFill, 5, 8)}), pair));
    EXPECT_EQ(StakeDistances(pair.left), Every(kSlopeWidth + kRoadWidth + 8));
    EXPECT_TRUE(m_withoutDesign.empty());
}

// With the design line at the centre of a road with a divider, the centre
// elevation moves off the design line only when the line is not on the
// divider's top: here that drop of 0.24 m (the divider's kerb and the
// lane's slope over the divider's width) puts the ground at the road's
// outer edge below or above the road.
TEST_F(ZdxCalcTest, TheDividerFlagOfTheSettingsDecidesTheCentreElevation) {
    // A divider of 2 m with a 0.2 m kerb, then a lane of 7.5 m at -2 %.
    Sections(L"3 2 0 0 0.3 0.2 0.15 1\r\n1 7.5 -2 0 0.3 0 0 1");
    HDM::CHdmDataFile file;
    ASSERT_TRUE(file.ReadSesFile(zdxtest::kHdm, nullptr));
    ASSERT_TRUE(file.SesArrSort(nullptr, false));
    HDM::CSesData section;
    ASSERT_GE(file.FindSesData(section, 40), 0);
    HDM::CNodeUnit inner, outer;
    bool twoWay = false;
    ASSERT_TRUE(section.GetBaseNode(section.GetBlkNum(true) - 1, inner, outer, twoWay, true));
    const double edge = outer.m_bCurb ? outer.m_dHighAfter : outer.m_dHigh;
    // 0.1 m below the edge under the design line, 0.14 m above it 0.24 m
    // lower.
    Ground(100 + edge - 0.1);
    for (const auto& [onDivider, distance] : {std::pair{L"1", 5.0}, std::pair{L"0", 8.0}}) {
        suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini",
                             std::wstring(L"[设计高程线位置]\r\n设计高程线=0\r\n在中分带顶=") + onDivider + L"\r\n");
        ZDXPair pair;
        ASSERT_TRUE(Compute(Rules({Rule(40, 40, ZDXSetting::kByCutFill, 5, 8)}), pair));
        ASSERT_EQ(pair.left.GetSize(), 1);
        EXPECT_NEAR(pair.left[0].m_dDist, kSlopeWidth + 9.5 + distance, zdxtest::kZdxTol) << onDivider;
    }
}

TEST_F(ZdxCalcTest, ATypeOneRuleNeedsTheDesignFileWhereverItStands) {
    ::remove(Native(zdxtest::kBgs).string().c_str());
    Script(L"OK");
    ZDXPair pair;
    EXPECT_FALSE(Compute(Rules({Rule(0, 40, ZDXSetting::kOrdinary, 10, 10), Rule(40, 100, ZDXSetting::kByCutFill, 5, 8)}),
                         pair));
    EXPECT_TRUE(pair.left.IsEmpty());
    EXPECT_EQ(Shown(L"纵断面设计标高文件：T:\\Prj\\K1.bgs不存在。"), 1);
    // Without a type-1 rule the design file is not needed.
    EXPECT_TRUE(Compute(Rules({Rule(0, 100, ZDXSetting::kOrdinary, 10, 10)}), pair));
}

TEST_F(ZdxCalcTest, StakesBeyondTheGradeCountAsFillAndAreNamed) {
    // A design file without grade points.
    suitetest::WriteText(zdxtest::kBgs, L"0\r\n");
    Ground(104);
    ZDXPair pair;
    ASSERT_TRUE(Compute(Rules({Rule(0, 100, ZDXSetting::kByCutFill, 5, 8)}), pair));
    EXPECT_EQ(StakeDistances(pair.left), Every(kSlopeWidth + kRoadWidth + 5));
    EXPECT_EQ(m_withoutDesign, (std::vector<double>{0, 20, 40, 60, 80, 100}));
    EXPECT_EQ(m_withoutDesignText, L"以下桩号没有纵断面设计标高，按填方计算征地线：0, 20, 40, 60, 80, 100");
}

TEST_F(ZdxCalcTest, FilesThatDoNotReadStopTheCalculation) {
    const struct {
        const wchar_t* path;
        const wchar_t* text; // null: missing; "/": a folder there
        const wchar_t* message;
    } rows[] = {
        {zdxtest::kBghn, nullptr, nullptr},
        {zdxtest::kHdr, nullptr, nullptr},
        {zdxtest::kHdm, L"K0\r\nLeft\r\n", L"打开标准断面文件T:\\Prj\\K1.hdm错误!"},
        {zdxtest::kBghn, L"/", L"打开横断面自然标高文件错误！"},
    };
    for (const auto& row : rows) {
        WriteRoadFiles();
        const std::wstring text = row.text != nullptr ? row.text : L"";
        if (row.text == nullptr || text == L"/") std::filesystem::remove(Native(row.path));
        if (text == L"/") std::filesystem::create_directories(Native(row.path));
        if (row.text != nullptr && text != L"/") suitetest::WriteText(row.path, text);
        platform::Interaction::Instance().Reset();
        if (row.message != nullptr) Script(L"OK\nOK");
        ZDXPair pair;
        EXPECT_FALSE(Compute(Rules({Rule(0, 100, ZDXSetting::kOrdinary, 10, 10)}), pair));
        if (row.message != nullptr) {
            EXPECT_EQ(Shown(row.message), 1) << platform::WideToUtf8(row.message);
        }
        platform::Interaction::Instance().Reset();
        std::filesystem::remove_all(Native(row.path));
    }
}

TEST_F(ZdxCalcTest, ASpreadTypeOutsideTheFourStopsAfterTheEarlierRules) {
    ZDXPair pair;
    EXPECT_FALSE(Compute(Rules({Rule(0, 40, ZDXSetting::kFromCentre, 1, 1), Rule(40, 100, 4, 1, 1)}), pair));
    EXPECT_EQ(pair.left.GetSize(), 3);
}

} // namespace
