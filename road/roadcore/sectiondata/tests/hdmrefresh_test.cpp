// The standard cross-sections refreshed from the road drawn on the plan
// (ranges combined, extracted sections merged, junction edges) and their
// preview on the plan, stepped through by the user.
#include "modelfixture.h"

#include "roadcore/sectiondata/hdmfile.h"

#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"
#include "testkit/drawing.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace HDM {

// Reaches the merge steps.
class HdmRefreshProbe {
public:
    // Works on the caller's array in place, so the array's length after a call tells whether
    // ranges were joined.
    static void CombineRanges(AcArray<CStakeRange>& ranges) { CHdmDataFile::CombineRanges(ranges); }
};

} // namespace HDM

namespace {

using namespace modeltest;
using HDM::CBlkData;
using HDM::CHdmDataFile;
using HDM::CSesData;
using HDM::CSesDataArray;
using HDM::kFastLane;
using HDM::kGreenBelt;
using HDM::kSidewalk;
using HDM::kSlowLane;

using HdmRefreshBoards = std::vector<std::pair<int, double>>;

// Boards run outwards from the road's centre on both sides: index 0 lies next to the centre and
// the last one is outermost. Tests that read a board by index depend on this order.
CSesData HdmRefreshSection(double stake, const HdmRefreshBoards& left, const HdmRefreshBoards& right) {
    CSesData s;
    s.m_dStake = stake;
    for (const auto& [type, width] : left) {
        CBlkData b;
        b.m_nType = type;
        b.m_dWidth = width;
        s.m_LeftBlkArr.Add(b);
    }
    for (const auto& [type, width] : right) {
        CBlkData b;
        b.m_nType = type;
        b.m_dWidth = width;
        s.m_RightBlkArr.Add(b);
    }
    return s;
}

// A carriageway of this width with a sidewalk of that width, on both sides.
CSesData Road(double stake, double lane, double walk = 0) {
    HdmRefreshBoards side = {{kFastLane, lane}};
    // A walk of 0 adds no board at all, not a board of width 0. The section then has one board a
    // side, a different layout from a section with a sidewalk.
    if (walk > 0) side.push_back({kSidewalk, walk});
    return HdmRefreshSection(stake, side, side);
}

// Keeps the order given and sorts nothing. Callers list sections by rising stake, and for two
// sections at one stake the layout before the change comes first.
CSesDataArray HdmRefreshArray(std::initializer_list<CSesData> sections) {
    CSesDataArray out;
    for (const CSesData& s : sections)
        out.Add(s);
    return out;
}

std::vector<double> HdmRefreshStakes(const CSesDataArray& sections) {
    std::vector<double> out;
    // Rounding to three decimals lets computed stakes be compared exactly with the literals in the
    // tests.
    for (int i = 0; i < sections.GetSize(); ++i)
        out.push_back(std::round(sections[i].m_dStake * 1000) / 1000);
    return out;
}

HdmRefreshBoards HdmRefreshSide(const HDM::CBlkDataArray& side) {
    HdmRefreshBoards out;
    // Four decimals, as interpolated widths such as 9.05 carry floating-point noise that would
    // break an exact comparison.
    for (int i = 0; i < side.GetSize(); ++i)
        out.push_back({side[i].m_nType, std::round(side[i].m_dWidth * 1e4) / 1e4});
    return out;
}

// The distances run from the centre towards lower and higher stakes: centre 500 with 30 before and
// 40 after gives the edges 470 and 540.
ZDM::JckData Junction(double centre, double before, double after, int mode) {
    ZDM::JckData j;
    j.m_centerStake = centre;
    j.m_frontDist = before;
    j.m_backDist = after;
    j.m_mode = mode;
    return j;
}

using RefreshTest = ModelTest;

// The result is not sorted by stake. In the last row {190, 510} bridges {500, 600} and {100, 200};
// the joined {100, 600} stands first and {50, 60}, which touches nothing, stays behind it.
TEST_F(RefreshTest, RangesThatOverlapOrTouchAreCombined) {
    using Ranges = std::vector<std::pair<double, double>>;
    struct Row {
        const char* name;
        Ranges given, combined;
    } rows[] = {
        {"overlapping", {{100, 200}, {150, 300}}, {{100, 300}}},
        {"touching", {{100, 200}, {200, 300}}, {{100, 300}}},
        {"apart", {{100, 150}, {160, 200}}, {{100, 150}, {160, 200}}},
        {"a later range joins two earlier ones", {{100, 150}, {300, 400}, {140, 310}}, {{100, 400}}},
        {"a widened range reaches an earlier one",
         {{500, 600}, {100, 200}, {190, 510}, {50, 60}},
         {{100, 600}, {50, 60}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AcArray<CStakeRange> ranges;
        for (const auto& [a, b] : row.given)
            ranges.append(CStakeRange(a, b));
        // As the refresh does it: until nothing changes.
        for (int before = -1; before != ranges.length();) {
            // The length is the sign of change: a pass that joins nothing leaves it as it was and
            // ends the loop. Starting from -1 makes sure of a first pass, even for an empty array.
            before = ranges.length();
            HDM::HdmRefreshProbe::CombineRanges(ranges);
        }
        Ranges out;
        for (int i = 0; i < ranges.length(); ++i)
            out.push_back({ranges[i].m_start, ranges[i].m_end});
        EXPECT_EQ(out, row.combined);
    }
}

// The stored file runs from 0 to 1000, so the extracted sections at -50 and 1050 are left out. The
// junction covers 470 to 540: in the first two modes the section at 500 gives way to one at each
// edge, while sampling keeps 500 and adds no edge.
TEST_F(RefreshTest, MergingDropsSectionsBeyondTheEndsAndInsideTreatedJunctions) {
    struct Row {
        const char* name;
        int mode;
        std::vector<double> stakes;
    } rows[] = {
        {"road section: edges added, the inside dropped", ZDM::eAsRoad, {0, 400, 470, 540, 600, 1000}},
        {"deducted: the same", ZDM::eDeduction, {0, 400, 470, 540, 600, 1000}},
        {"sampled: kept, no edges", ZDM::eSampling, {0, 400, 500, 600, 1000}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHdmDataFile file;
        // Sections are stored at the two ends alone, so whatever stands between them afterwards
        // came from the extracted sections or the junction edges.
        file.m_SesArr = HdmRefreshArray({Road(0, 7.5), Road(1000, 7.5)});
        file.m_CrossArr.Add(Junction(500, 30, 40, row.mode));
        ASSERT_TRUE(
            file.RefreshPart(HdmRefreshArray({Road(-50, 9), Road(400, 8), Road(500, 9.5), Road(600, 9), Road(1050, 9)}),
                             false, CSesData()));
        EXPECT_EQ(HdmRefreshStakes(file.m_SesArr), row.stakes);
        if (row.mode == ZDM::eSampling) continue;
        // The edges take the layout of the extracted sections around them (the
        // one inside the junction included).
        EXPECT_EQ(HdmRefreshSide(file.m_SesArr[2].m_LeftBlkArr), (HdmRefreshBoards{{kFastLane, 9.05}}));
        // Both edge widths are linear interpolations. At 470, between 8 at 400 and 9.5 at 500: 8 +
        // 1.5 * 70 / 100 = 9.05. At 540, between 9.5 at 500 and 9 at 600: 9.5 - 0.5 * 40 / 100 =
        // 9.3. Dropping 500 before the edges are worked out would change both.
        EXPECT_EQ(HdmRefreshSide(file.m_SesArr[3].m_LeftBlkArr), (HdmRefreshBoards{{kFastLane, 9.3}}));
    }
}

// The extracted sections replace what is stored from 400 to 600, which takes the stored 470 away.
// The edge at 470 must therefore be added even though the file held a section there beforehand,
// and it must appear once, not twice.
TEST_F(RefreshTest, AJunctionEdgeWithAStoredSectionKeepsASection) {
    CHdmDataFile file;
    file.m_SesArr = HdmRefreshArray({Road(0, 7.5), Road(470, 7.5), Road(1000, 7.5)});
    file.m_CrossArr.Add(Junction(500, 30, 40, ZDM::eDeduction));
    ASSERT_TRUE(file.RefreshPart(HdmRefreshArray({Road(400, 8), Road(600, 9)}), false, CSesData()));
    EXPECT_EQ(HdmRefreshStakes(file.m_SesArr), (std::vector<double>{0, 400, 470, 540, 600, 1000}))
        << "the stored section at the edge lies in the replaced stretch";
}

TEST_F(RefreshTest, MergingOneSection) {
    struct Row {
        const char* name;
        CSesData section;
        bool ok;
        std::vector<double> stakes;
        std::vector<double> lanes;
    } rows[] = {
        {"within the width tolerance of both neighbours",
         Road(50, 7.55),
         true,
         {0, 100, 200},
         {7.5, 7.5, 7.5}},
        {"wider than both", Road(50, 8), true, {0, 50, 100, 200}, {7.5, 8, 7.5, 7.5}},
        {"at the last stored stake", Road(200, 8), true, {0, 100, 200}, {7.5, 7.5, 8}},
        {"another layout between two sections", Road(50, 7.5, 3), false, {0, 100, 200}, {7.5, 7.5, 7.5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHdmDataFile file;
        file.m_SesArr = HdmRefreshArray({Road(0, 7.5), Road(100, 7.5), Road(200, 7.5)});
        // Not an ASSERT, because the refused row must go on to show that stakes and widths are
        // unchanged.
        EXPECT_EQ(file.RefreshPart(HdmRefreshArray({row.section}), false, CSesData()), row.ok);
        EXPECT_EQ(HdmRefreshStakes(file.m_SesArr), row.stakes);
        std::vector<double> lanes;
        for (int i = 0; i < file.m_SesArr.GetSize(); ++i)
            lanes.push_back(file.m_SesArr[i].m_LeftBlkArr[0].m_dWidth);
        EXPECT_EQ(lanes, row.lanes);
    }
}

// The section at 50 has boards on its left side only. Its right side is filled from the stored
// sections around it, 7.5 and 3, while its own left width of 8 is kept.
TEST_F(RefreshTest, AnEmptySideTakesTheStoredBoardsAndNothingToMergeChangesNothing) {
    CHdmDataFile file;
    file.m_SesArr = HdmRefreshArray({Road(0, 7.5, 3), Road(100, 7.5, 3), Road(200, 7.5, 3)});
    ASSERT_TRUE(
        file.RefreshPart(HdmRefreshArray({HdmRefreshSection(50, {{kFastLane, 8}, {kSidewalk, 3}}, {})}), false, CSesData()));
    ASSERT_EQ(HdmRefreshStakes(file.m_SesArr), (std::vector<double>{0, 50, 100, 200}));
    EXPECT_EQ(HdmRefreshSide(file.m_SesArr[1].m_RightBlkArr), (HdmRefreshBoards{{kFastLane, 7.5}, {kSidewalk, 3}}));
    EXPECT_EQ(HdmRefreshSide(file.m_SesArr[1].m_LeftBlkArr), (HdmRefreshBoards{{kFastLane, 8}, {kSidewalk, 3}}));

    // Both sections given next, at -10 and 250, lie outside the stored 0 to 200. With nothing left
    // to merge the call returns false and must leave the file equal to this copy.
    const CHdmDataFile before = file;
    EXPECT_FALSE(file.RefreshPart(HdmRefreshArray({Road(-10, 9), Road(250, 9)}), false, CSesData()));
    EXPECT_TRUE(file.IsEqualWith(before));

    // With no stored sections there are no ends to cut the extracted ones against.
    CHdmDataFile empty;
    ASSERT_TRUE(empty.RefreshPart(HdmRefreshArray({Road(0, 9), Road(10, 9)}), false, CSesData()));
    EXPECT_EQ(HdmRefreshStakes(empty.m_SesArr), (std::vector<double>{0, 10})) << "an empty file takes them all";
}

TEST_F(RefreshTest, AWrongSectionIsReplacedWhenAsked) {
    // 100 changes the layout without a pair: the extracted sections are not
    // consistent; the replacement at 100 continues the layout.
    const CSesDataArray extracted = HdmRefreshArray({Road(50, 8), Road(100, 8, 3), Road(150, 8)});
    // The replacement section is passed in both runs, but takes effect only when asked for. The
    // merge has to succeed either way.
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        CHdmDataFile file;
        file.m_SesArr = HdmRefreshArray({Road(0, 7.5), Road(200, 7.5)});
        ASSERT_TRUE(file.RefreshPart(extracted, replace, Road(100, 8.5)));
        CSesData at100;
        file.FindSesData(at100, 100);
        // The board count tells which section was stored: the extracted one at 100 has two boards
        // a side, the replacement has one.
        EXPECT_EQ(at100.m_LeftBlkArr.GetSize(), replace ? 1 : 2);
    }
}

// A straight road of 300 m drawn with its carriageway edges at 7.5 and its
// sidewalk edges at 10.5; the stored sections know a sidewalk of 2.5.
class DrawnRefreshTest : public ModelTest {
protected:
    // The axis runs along y = 0 from x = 0, so x equals the stake and y the distance from the
    // axis. The edges are mirrored to both sides by the sign of side.
    void SetUp() override {
        ModelTest::SetUp();
        for (const wchar_t* layer : {L"Road", L"Road-1", L"XRoad"})
            AddLayer(layer);
        Stake(AxisLine(P(0, 0), P(300, 0)), 0, 300, 1);
        for (double side : {1.0, -1.0}) {
            Line(P(0, side * 7.5), P(300, side * 7.5), L"Road");
            Line(P(0, side * 10.5), P(300, side * 10.5), L"XRoad");
        }
        m_file.m_strRoadCode = L"K";
        // The drawn sidewalk is 10.5 - 7.5 = 3 wide and the stored one 2.5, so a width read back
        // shows whether it came from the drawing or from the file.
        m_file.m_SesArr = HdmRefreshArray({Road(0, 7.5, 2.5), Road(300, 7.5, 2.5)});
    }
    // Reads the second board from the centre on the left side. The result -1 means that the
    // section has no such board, which no real width can be confused with.
    double WalkAt(double stake) const {
        CSesData s;
        EXPECT_GE(m_file.FindSesData(s, stake), 0);
        return s.m_LeftBlkArr.GetSize() > 1 ? std::round(s.m_LeftBlkArr[1].m_dWidth * 1e4) / 1e4 : -1;
    }
    CHdmDataFile m_file;
};

// The sections at 0 and 300 lie outside the refreshed range and must keep the stored 2.5.
TEST_F(DrawnRefreshTest, ARangeIsExtractedAgainFromTheDrawing) {
    ASSERT_TRUE(m_file.RefreshRange(CStakeRange(100, 200), false));
    EXPECT_DOUBLE_EQ(WalkAt(150), 3) << testing::PrintToString(HdmRefreshStakes(m_file.m_SesArr));
    EXPECT_DOUBLE_EQ(WalkAt(0), 2.5);
    EXPECT_DOUBLE_EQ(WalkAt(300), 2.5);
}

TEST_F(DrawnRefreshTest, ARangeThatCannotBeExtractedFailsTheRefreshButNotTheOthers) {
    AcArray<CStakeRange> ranges;
    // Placed first on purpose for the check: the good range after it is still merged, so a false
    // result from several ranges does not mean an unchanged file.
    ranges.append(CStakeRange(5000, 6000)); // beyond the road
    ranges.append(CStakeRange(100, 200));
    EXPECT_FALSE(m_file.RefreshRanges(ranges, false));
    EXPECT_DOUBLE_EQ(WalkAt(150), 3) << "the other range is merged";

    // With the bad range alone, nothing may be merged and the file must equal its copy.
    CHdmDataFile alone;
    alone.m_strRoadCode = L"K";
    alone.m_SesArr = HdmRefreshArray({Road(0, 7.5, 2.5), Road(300, 7.5, 2.5)});
    const CHdmDataFile before = alone;
    EXPECT_FALSE(alone.RefreshRange(CStakeRange(5000, 6000), false));
    EXPECT_TRUE(alone.IsEqualWith(before));
}

// --- the preview ----------------------------------------------------------

// One drawn preview segment: where it starts and ends (from the survey
// origin), its colour.
struct HdmRefreshSegment {
    double x0, y0, x1, y1;
    int color;
};

// Takes every polyline in the current space for a part of the preview, so a test using this must
// not draw polylines of its own there. Other entities fail to open as AcDbPolyline and are passed
// over.
std::vector<HdmRefreshSegment> PreviewSegments() {
    std::vector<HdmRefreshSegment> out;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, acdbCurDwg()->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        AcDbPolyline* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint2d a, b;
        // The first two vertices are enough, as each preview polyline is read as one straight
        // segment.
        line->getPointAt(0, a);
        line->getPointAt(1, b);
        const auto r = [](double v) { return std::round(v * 1000) / 1000; };
        out.push_back({r(a.x - kE), r(a.y - kN), r(b.x - kE), r(b.y - kN), line->colorIndex()});
        line->close();
    }
    // The iterator from newIterator belongs to the caller and must be deleted here; the space
    // record and each opened line must likewise be closed, or later opens for writing would fail.
    delete it;
    space->close();
    return out;
}

// The user at the preview: answers each prompt in turn and notes what the
// prompt said and which segments were on the plan then.
class PreviewUser {
public:
    // The callback holds this object's address, so the object must stay in place and outlive the
    // command under test. It is installed before the command starts.
    explicit PreviewUser(std::vector<std::wstring> answers) : m_answers(std::move(answers)) {
        platform::Interaction::Instance().SetLiveSource([this](std::wstring_view, std::wstring_view shown) {
            m_prompts.emplace_back(shown);
            // Noted before the answer is handed over, so m_seen[i] is the plan as the user saw it
            // at prompt i, and m_prompts[i] is that prompt's text.
            m_seen.push_back(PreviewSegments());
            // When the answers run out, the prompt is still recorded but gets no answer; a surplus
            // prompt therefore shows up in the count.
            if (m_next >= m_answers.size()) return std::optional<std::wstring>();
            return std::optional<std::wstring>(m_answers[m_next++]);
        });
    }
    // Takes the callback away before the object it points to is gone.
    ~PreviewUser() { platform::Interaction::Instance().SetLiveSource(nullptr); }
    PreviewUser(const PreviewUser&) = delete;
    PreviewUser& operator=(const PreviewUser&) = delete;

    std::vector<std::wstring> m_prompts;
    std::vector<std::vector<HdmRefreshSegment>> m_seen;

private:
    std::vector<std::wstring> m_answers;
    std::size_t m_next = 0;
};

class HdmPreviewTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Stake(AxisLine(P(0, 0), P(400, 0)), 0, 400, 1);
        // A sudden change at 250: the sidewalk begins there.
        m_file.m_SesArr =
            HdmRefreshArray({Road(0, 7.5), Road(250, 7.5), Road(250, 7.5, 3), HdmRefreshSection(400, {{kFastLane, 7.5}}, {})});
    }
    // The distinct starting stakes, in the order they were first drawn. Exact comparison works
    // because the coordinates were already rounded.
    static std::vector<double> StartsAlong(const std::vector<HdmRefreshSegment>& segments) {
        std::vector<double> xs;
        for (const HdmRefreshSegment& s : segments)
            if (std::find(xs.begin(), xs.end(), s.x0) == xs.end()) xs.push_back(s.x0);
        return xs;
    }
    CHdmDataFile m_file;
};

TEST_F(HdmPreviewTest, StepsThroughTheSectionsWithASuddenChangeDrawnApart) {
    const CRoadStake road(L"K", false);
    // Each of the four sections is drawn and then prompted for, and a closing prompt follows: five
    // answers.
    PreviewUser user({L"", L"", L"", L"", L""});
    ASSERT_TRUE(m_file.ShowHdmData(road));
    ASSERT_EQ(user.m_prompts.size(), 5u);
    EXPECT_EQ(user.m_prompts[0], L"\n显示下一桩 或者[生成所有(All)]: ");
    EXPECT_EQ(user.m_prompts[4], L"\n回车返回: ");
    // The sections come one by one; the pair of 250 stands 0.05 apart.
    EXPECT_EQ(StartsAlong(user.m_seen[1]), (std::vector<double>{0, 249.95}));
    EXPECT_EQ(StartsAlong(user.m_seen[2]), (std::vector<double>{0, 249.95, 250.05}));
    EXPECT_EQ(StartsAlong(user.m_seen[4]), (std::vector<double>{0, 249.95, 250.05, 400}));
    // After 250.05 the sidewalk (colour 8) lies beyond the carriageway (5).
    std::vector<std::pair<double, int>> after;
    // y1 is the outer end of a board, counted from the axis: 7.5 for the carriageway and 7.5 + 3 =
    // 10.5 for the sidewalk. Sorting makes the check independent of the drawing order.
    for (const HdmRefreshSegment& s : user.m_seen[2])
        if (s.x0 == 250.05) after.push_back({s.y1, s.color});
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (std::vector<std::pair<double, int>>{{-10.5, 8}, {-7.5, 5}, {7.5, 5}, {10.5, 8}}));
    EXPECT_TRUE(PreviewSegments().empty()) << "the end erases the preview";

    // Boards of one type that meet at the centre are reported as one, so 7.5 on each side reads as
    // 15.
    const std::wstring shown = suitetest::CommandLineText();
    EXPECT_NE(shown.find(L"当前桩号250(突变前): (由左向右)快车道15m,"), std::wstring::npos) << shown;
    EXPECT_NE(shown.find(L"当前桩号250(突变后): (由左向右)人行道3m,快车道15m,人行道3m"), std::wstring::npos);
    EXPECT_NE(shown.find(L"当前桩号400: (由左向右)快车道7.5m,"), std::wstring::npos) << "a one-sided section";
}

TEST_F(HdmPreviewTest, AllDrawsTheRestAtOnceAndCancelErases) {
    const CRoadStake road(L"K", false);
    {
        // The first section is drawn before the first prompt, so All covers the remaining three
        // and only the closing prompt is left.
        PreviewUser user({L"All", L""});
        ASSERT_TRUE(m_file.ShowHdmData(road));
        ASSERT_EQ(user.m_prompts.size(), 2u);
        EXPECT_EQ(user.m_prompts[1], L"\n回车返回: ");
        EXPECT_EQ(StartsAlong(user.m_seen[1]), (std::vector<double>{0, 249.95, 250.05, 400}));
        // One segment a board: 2 at 0, 2 at 249.95, 4 at 250.05 and 1 for the one-sided section at
        // 400.
        EXPECT_EQ(user.m_seen[1].size(), 9u);
        const std::wstring shown = suitetest::CommandLineText();
        EXPECT_NE(shown.find(L"当前桩号0:"), std::wstring::npos);
        EXPECT_EQ(shown.find(L"当前桩号250"), std::wstring::npos) << "no text after All";
        EXPECT_TRUE(PreviewSegments().empty());
    }
    {
        // The first answer moves on to the section before the change; the cancel then comes with
        // two sections on the plan, and both must go. The block above has ended by now, so its
        // user no longer holds the live source.
        PreviewUser user({L"", L"<esc>"});
        EXPECT_FALSE(m_file.ShowHdmData(road));
        EXPECT_EQ(user.m_prompts.size(), 2u);
        EXPECT_TRUE(PreviewSegments().empty()) << "a cancel erases what was drawn";
    }
}

// The road ends at 400, so the section at 900 gets neither a drawing nor a prompt, and skipping it
// does not fail the preview.
TEST_F(HdmPreviewTest, ASectionOffTheRoadIsSkipped) {
    const CRoadStake road(L"K", false);
    m_file.m_SesArr = HdmRefreshArray({Road(100, 7.5), Road(900, 7.5)});
    PreviewUser user({L"", L""});
    ASSERT_TRUE(m_file.ShowHdmData(road));
    ASSERT_EQ(user.m_prompts.size(), 2u) << "one section and the closing prompt";
    EXPECT_EQ(StartsAlong(user.m_seen[0]), (std::vector<double>{100}));
}

// Left boards are written from the outside in, then right boards from the centre out. The sign of
// the offset picks the note after the stake: negative for before the change, positive for after
// it, none for 0.
TEST_F(HdmPreviewTest, TheCommandLineText) {
    CBrokenChain none;
    const CSesData four = HdmRefreshSection(120, {{kFastLane, 7.5}, {kGreenBelt, 2}, {kSlowLane, 3.5}, {kSidewalk, 3}},
                                  {{kFastLane, 7.5}, {kGreenBelt, 2}, {kSlowLane, 3.5}, {kSidewalk, 3}});
    // The centre boards are joined only if their types match: 3.5 and 3.5 give 7, while a green
    // belt beside a carriageway stays apart. Numbers keep at most three decimals without trailing
    // zeros (2.1234 gives 2.123), a board of width 0 is still named, and a section without boards
    // gives an empty text.
    struct Row {
        const char* name;
        CSesData section;
        double offset;
        const wchar_t* text;
    } rows[] = {
        {"four boards a side", four, 0,
         L"\n当前桩号120: (由左向右)人行道3m,慢车道3.5m,绿化带2m,快车道15m,绿化带2m,慢车道3.5m,人行道3m"},
        {"the centre boards differ", HdmRefreshSection(120.5, {{kGreenBelt, 1.25}}, {{kFastLane, 7}, {kSidewalk, 0}}),
         -1, L"\n当前桩号120.5(突变前): (由左向右)绿化带1.25m,快车道7m,人行道0m"},
        {"one right board like the first left", HdmRefreshSection(120, {{kFastLane, 3.5}}, {{kFastLane, 3.5}}), 1,
         L"\n当前桩号120(突变后): (由左向右)快车道7m,"},
        {"only a right side", HdmRefreshSection(120, {}, {{kFastLane, 3.5}, {kSidewalk, 2.1234}}), 0,
         L"\n当前桩号120: (由左向右)快车道3.5m,人行道2.123m"},
        {"no boards", HdmRefreshSection(120, {}, {}), 0, L""},
    };
    const CHdmDataFile file;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Turned into std::wstring so that the characters are compared, not two pointers.
        EXPECT_EQ(std::wstring(file.CreateHdmPrompt(row.section, row.offset, none).GetString()), row.text);
    }
}

} // namespace
