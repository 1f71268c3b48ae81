// Sections by stake and stake segments: comparisons, the conversions both
// ways with their transition kinds, abrupt changes and refusals.
#include "planworks/linetoroad/roadlayout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Boards = std::vector<std::pair<int, double>>; // (road-library kind, width)

// Returns one board for each kind from 1 to kinds, so a smaller count leaves the higher kinds
// without defaults. The thickness is set after SetAsDefault, so that call cannot replace it. Kind
// 4 gets 0.4, the value the transition test looks for.
HDM::CBlkDataArray Defaults(int kinds = 5) {
    HDM::CBlkDataArray defaults;
    for (int kind = 1; kind <= kinds; ++kind) {
        HDM::CBlkData board;
        board.m_nType = kind;
        board.SetAsDefault();
        board.m_dThick = 0.1 * kind; // tells where a board's values came from
        defaults.Add(board);
    }
    return defaults;
}

// Only the kind and the width are set; the other fields stay as constructed. The order of the
// pairs is the order of the boards, which the comparisons go by.
HDM::CBlkDataArray RoadBoards(const Boards& boards) {
    HDM::CBlkDataArray side;
    for (const auto& [kind, width] : boards) {
        HDM::CBlkData board;
        board.m_nType = kind;
        board.m_dWidth = width;
        side.Add(board);
    }
    return side;
}

// Both transition kinds default to 3, the one whose text is 无变宽, so a test names kinds only where
// they matter to it.
HDM::CSesData Section(double stake, const Boards& left, const Boards& right, int leftKind = 3,
                      int rightKind = 3) {
    HDM::CSesData section;
    section.m_dStake = stake;
    section.m_LeftBlkArr.Copy(RoadBoards(left));
    section.m_RightBlkArr.Copy(RoadBoards(right));
    section.m_nLeftBroadenType = leftKind;
    section.m_nRightBroadenType = rightKind;
    return section;
}

// Counterpart of RoadBoards for the plan side. The numbers here are plan kinds, which count
// differently from the road library's, so a list made for one helper must not be given to the
// other.
CBkDataArray PlanBoards(const Boards& boards) {
    CBkDataArray side;
    for (const auto& [kind, width] : boards) {
        CBkData board;
        board.m_nType = static_cast<CBkData::BkType>(kind);
        board.m_dWidth = width;
        side.Add(board);
    }
    return side;
}

// An ordinary segment carries its own boards for both sides; the transition flag stays as the
// constructor leaves it.
CXzdlSegment Ordinary(double from, double to, const Boards& left, const Boards& right) {
    CXzdlSegment segment(from, to);
    segment.m_leftBks.Copy(PlanBoards(left));
    segment.m_rightBks.Copy(PlanBoards(right));
    return segment;
}

// No boards are added: a transition runs between the layouts of its two neighbours and holds only
// its stakes and its kind.
CXzdlSegment Transition(double from, double to, CRdSesData::BroadenType kind) {
    CXzdlSegment segment(from, to);
    segment.m_bTransition = true;
    segment.m_eBroadenType = kind;
    return segment;
}

// Each layout is written twice because the numbering differs: plan kinds 0 and 3 match
// road-library kinds 1 and 4. Narrow and wide differ only in the first board, 7.5 against 10.5, so
// a test that widens one side knows exactly which board changed.
const Boards kNarrow = {{0, 7.5}, {3, 3}}; // plan kinds
const Boards kWide = {{0, 10.5}, {3, 3}};
const Boards kRoadNarrow = {{1, 7.5}, {4, 3}}; // road-library kinds
const Boards kRoadWide = {{1, 10.5}, {4, 3}};

// Keeps the order and the repeated stakes, so an abrupt change shows up as the same number twice,
// as in 0, 100, 100, 200.
std::vector<double> Stakes(const HDM::CSesDataArray& sections) {
    std::vector<double> stakes;
    for (INT_PTR i = 0; i < sections.GetSize(); ++i)
        stakes.push_back(sections[i].m_dStake);
    return stakes;
}

TEST(RoadLayoutNames, TransitionKindsAndTheirTexts) {
    EXPECT_EQ(BroadenTypeName(1), L"线性");
    EXPECT_EQ(BroadenTypeName(2), L"高次抛物线");
    EXPECT_EQ(BroadenTypeName(3), L"无变宽");
    // The two directions fall back differently: the number 0 is named as linear, while a text that
    // is neither linear nor parabola, such as 渐变 below, becomes no broadening.
    EXPECT_EQ(BroadenTypeName(0), L"线性");
    EXPECT_EQ(BroadenTypeFromName(L"线性"), CRdSesData::kLinearBroaden);
    EXPECT_EQ(BroadenTypeFromName(L"高次抛物线"), CRdSesData::kParabolaBroaden);
    EXPECT_EQ(BroadenTypeFromName(L"渐变"), CRdSesData::kNoBroaden);
}

TEST(RoadLayoutCompare, WidthsWithinAMillimetreAreTheSameButNotSymmetric) {
    // The sides differ by 0.0004. That passes as equal when two sections are compared but not when
    // one section is tested for symmetry, so the two functions cannot stand in for each other.
    const HDM::CSesData a = Section(0, {{1, 3.5}}, {{1, 3.5004}});
    EXPECT_FALSE(IsSymmetricSection(a));
    // The last argument picks the left side. Left widths 3.5 and 3.5004 are the same; 3.502 below
    // is 0.002 off and is not.
    EXPECT_TRUE(IsSameSideBoards(a, Section(0, {{1, 3.5004}}, {{1, 3.5}}), true));
    EXPECT_FALSE(IsSameSideBoards(a, Section(0, {{1, 3.502}}, {{1, 3.5}}), true));
    EXPECT_FALSE(IsSameSideBoards(a, Section(0, {{2, 3.5}}, {{1, 3.5}}), true));
    // A matching first board is not enough: the number of boards has to agree too.
    EXPECT_FALSE(IsSameSideBoards(a, Section(0, {{1, 3.5}, {4, 3}}, {{1, 3.5}}), true));
    EXPECT_TRUE(IsSymmetricSection(Section(0, {{1, 3.5}, {4, 3}}, {{1, 3.5}, {4, 3}})));

    HDM::CSesDataArray sections;
    sections.Add(Section(50, {}, {}));
    sections.Add(Section(100.0, {}, {}));
    sections.Add(Section(100.0009, {}, {}));
    // An index no search can return, so the second search shows that a miss leaves the caller's
    // variable alone.
    int index = -7;
    // The exact match is at index 2, but 100.0 at index 1 is only 0.0009 away and comes first. The
    // search stops at the first hit, not the nearest.
    EXPECT_TRUE(FindSectionByStake(100.0009, sections, index));
    EXPECT_EQ(index, 1) << "the first within one millimetre";
    index = -7;
    // 100.002 is 0.002 from one section and 0.0011 from the other, so both lie outside the
    // tolerance.
    EXPECT_FALSE(FindSectionByStake(100.002, sections, index));
    EXPECT_EQ(index, -7);
}

// Each segment contributes its two ends. Where the boards differ, both sections at the shared
// stake stay: in the last row the first 100 closes the narrow layout and the second opens the wide
// one.
TEST(RoadLayoutToSections, SegmentsBecomeSectionsWithAbruptChangesKept) {
    const struct {
        const char* what;
        std::vector<CXzdlSegment> segments;
        std::vector<double> stakes;
    } rows[] = {
        // The section at 100 (one: the second start is the first end) equals
        // both neighbours, and the road library's adjustment drops it.
        {"equal boards meet in one section",
         {Ordinary(0, 100, kNarrow, kNarrow), Ordinary(100, 200, kNarrow, kNarrow)},
         {0, 200}},
        {"a third layout keeps the section where the equal ones meet",
         {Ordinary(0, 100, kNarrow, kNarrow), Ordinary(100, 200, kNarrow, kNarrow),
          Ordinary(200, 300, kWide, kNarrow)},
         {0, 200, 200, 300}},
        {"different boards meet in an abrupt change",
         {Ordinary(0, 100, kNarrow, kNarrow), Ordinary(100, 200, kWide, kNarrow)},
         {0, 100, 100, 200}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CXzdlSegmentArray segments;
        for (const CXzdlSegment& segment : row.segments)
            segments.Add(segment);
        HDM::CSesDataArray sections;
        ASSERT_TRUE(SegmentsToSections(segments, Defaults(), sections));
        // Comparing whole lists also catches a section too many or too few, not just a wrong
        // stake.
        EXPECT_EQ(Stakes(sections), row.stakes);
    }
}

// The left side goes from 7.5 to 10.5 between stakes 100 and 150 while the right stays narrow. The
// kind is stored on the section where the transition begins, and the unchanged right side keeps no
// broadening.
TEST(RoadLayoutToSections, ATransitionGivesItsKindToTheSideThatChanges) {
    CXzdlSegmentArray segments;
    segments.Add(Ordinary(0, 100, kNarrow, kNarrow));
    segments.Add(Transition(100, 150, CRdSesData::kParabolaBroaden));
    segments.Add(Ordinary(150, 300, kWide, kNarrow));
    HDM::CSesDataArray sections;
    ASSERT_TRUE(SegmentsToSections(segments, Defaults(), sections));
    int at = -1;
    ASSERT_TRUE(FindSectionByStake(100, sections, at));
    EXPECT_EQ(sections[at].m_nLeftBroadenType, CRdSesData::kParabolaBroaden);
    EXPECT_EQ(sections[at].m_nRightBroadenType, CRdSesData::kNoBroaden);
    ASSERT_EQ(sections[at].m_LeftBlkArr.GetSize(), 2);
    // Plan kind 3 has become the road library's sidewalk, so kinds are translated and not copied
    // as numbers.
    EXPECT_EQ(sections[at].m_LeftBlkArr[1].m_nType, HDM::kSidewalk);
    EXPECT_DOUBLE_EQ(sections[at].m_LeftBlkArr[1].m_dThick, 0.4) << "completed from the sidewalk's defaults";
}

// A transition needs a layout before and after it, so it can be neither first nor last.
TEST(RoadLayoutToSections, ATransitionAtEitherEndOrNoSegmentIsRefused) {
    const std::vector<std::vector<CXzdlSegment>> rows = {
        {},
        {Transition(0, 50, CRdSesData::kLinearBroaden), Ordinary(50, 100, kNarrow, kNarrow)},
        {Ordinary(0, 50, kNarrow, kNarrow), Transition(50, 100, CRdSesData::kLinearBroaden)},
    };
    for (const auto& row : rows) {
        CXzdlSegmentArray segments;
        for (const CXzdlSegment& segment : row)
            segments.Add(segment);
        HDM::CSesDataArray sections;
        // Put in beforehand to show that a refusal empties the output: callers cannot count on
        // their old sections after a false return.
        sections.Add(Section(0, {}, {}));
        EXPECT_FALSE(SegmentsToSections(segments, Defaults(), sections)) << row.size();
        EXPECT_EQ(sections.GetSize(), 0);
    }
}

TEST(RoadLayoutToSections, ABoardKindWithoutDefaultValuesEndsWithAnError) {
    CXzdlSegmentArray segments;
    segments.Add(Ordinary(0, 100, kNarrow, kNarrow)); // a sidewalk, kind 4
    HDM::CSesDataArray sections;
    // The defaults stop at kind 3, so the sidewalk has none. This case throws, unlike a refused
    // arrangement of segments, which returns false.
    EXPECT_THROW(SegmentsToSections(segments, Defaults(3), sections), std::invalid_argument);
}

// The kinds come from the section that starts the stretch. Parabola results when at least one side
// asks for 2 and neither asks for 1; otherwise the result is linear, even for 3 and 3, because the
// boards do change. The last row takes the right side's 2 although only the left widens.
TEST(RoadLayoutToSegments, DifferingSectionsGiveATransitionOfTheKindTheirSidesAsk) {
    const struct {
        int left;
        int right;
        CRdSesData::BroadenType kind;
    } rows[] = {{3, 1, CRdSesData::kLinearBroaden},   {2, 3, CRdSesData::kParabolaBroaden},
                {2, 1, CRdSesData::kLinearBroaden},   {3, 3, CRdSesData::kLinearBroaden},
                {2, 2, CRdSesData::kParabolaBroaden}, {3, 2, CRdSesData::kParabolaBroaden}};
    for (const auto& row : rows) {
        HDM::CSesDataArray sections;
        sections.Add(Section(0, kRoadNarrow, kRoadNarrow, row.left, row.right));
        sections.Add(Section(50, kRoadWide, kRoadNarrow));
        CXzdlSegmentArray segments;
        ASSERT_TRUE(SectionsToSegments(sections, segments));
        ASSERT_EQ(segments.GetSize(), 1);
        EXPECT_TRUE(segments[0].m_bTransition);
        EXPECT_EQ(segments[0].m_eBroadenType, row.kind) << row.left << " " << row.right;
        EXPECT_EQ(segments[0].GetBkNum(true), 0) << "a transition has no boards";
    }
}

// Stakes 100 and 100.0005 count as one, so the pair between them yields no segment and four
// sections give two segments, not three.
TEST(RoadLayoutToSegments, SameSectionsGiveOrdinarySegmentsAndAbruptChangesNone) {
    HDM::CSesDataArray sections;
    sections.Add(Section(0, kRoadNarrow, kRoadNarrow));
    sections.Add(Section(100, kRoadNarrow, kRoadNarrow));
    sections.Add(Section(100.0005, kRoadWide, kRoadNarrow)); // one stake: an abrupt change
    sections.Add(Section(200, kRoadWide, kRoadNarrow));
    CXzdlSegmentArray segments;
    ASSERT_TRUE(SectionsToSegments(sections, segments));
    ASSERT_EQ(segments.GetSize(), 2);
    EXPECT_FALSE(segments[0].m_bTransition);
    EXPECT_EQ(segments[0].m_dStartStake, 0);
    EXPECT_EQ(segments[0].m_dEndStake, 100);
    ASSERT_EQ(segments[1].GetBkNum(true), 2);
    EXPECT_EQ(segments[1].m_leftBks[0].m_nType, CBkData::kFast);
    EXPECT_EQ(segments[1].m_leftBks[0].m_dWidth, 10.5);
    EXPECT_EQ(segments[1].m_leftBks[1].m_nType, CBkData::kWalk);

    HDM::CSesDataArray one;
    one.Add(Section(30, kRoadNarrow, kRoadWide));
    // A lone section becomes a segment of no length, from 30 to 30. The array still held two
    // segments from the call above, so the count of 1 shows that old contents are replaced.
    ASSERT_TRUE(SectionsToSegments(one, segments));
    ASSERT_EQ(segments.GetSize(), 1);
    EXPECT_EQ(segments[0].m_dStartStake, 30);
    EXPECT_EQ(segments[0].m_dEndStake, 30);
    EXPECT_EQ(segments[0].GetBkNum(false), 2);

    // No section at all is refused, whereas one is enough.
    EXPECT_FALSE(SectionsToSegments(HDM::CSesDataArray(), segments));
}

TEST(RoadLayoutSort, SegmentsSortByTheirStartStake) {
    CXzdlSegmentArray segments;
    // The starts are in neither rising nor falling order, so both directions of the sort have work
    // to do.
    for (double start : {200.0, 0.0, 100.0})
        segments.Add(CXzdlSegment(start, start + 100));
    SortSegments(segments, true);
    EXPECT_EQ(segments[0].m_dStartStake, 0);
    EXPECT_EQ(segments[2].m_dStartStake, 200);
    SortSegments(segments, false);
    EXPECT_EQ(segments[0].m_dStartStake, 200);
    EXPECT_EQ(segments[1].m_dStartStake, 100);
}

} // namespace
