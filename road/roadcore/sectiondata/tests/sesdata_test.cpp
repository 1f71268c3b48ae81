// The cross-section record: surface and base nodes, point lists, labels, the
// consistency check and the merging of boards.
#include "frame_test.h"

#include "roadcore/sectiondata/sesdata.h"

#include "base/interaction.h"
#include "mfc/archive.h"
#include "mfc/file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using HDM::CBlkData;
using HDM::CNodeUnit;
using HDM::CSesData;

// Node elevations are sums of a few products of decimals.
constexpr double kNodeTol = 1e-9;
// Points at survey coordinates: a few ulps of 3e6 and more.
constexpr double kPointTol = 1e-6;
// A survey point where the section is drawn.
const AcGePoint2d kSesDataOrigin(500120.5, 3000340.25);

// Kerb height comes before thickness in this argument list. Slopes are in percent and positive
// when the board rises outward.
CBlkData SesDataBoard(int type, double width, double slope, bool twoWay = false, double curb = 0, double thick = 0,
               double curbWidth = 0) {
    CBlkData b;
    b.m_nType = type;
    b.m_dWidth = width;
    b.m_dCrossSlope = slope;
    b.m_bTwoWay = twoWay;
    b.m_dCurbHeight = curb;
    b.m_dThick = thick;
    b.m_dCurbWidth = curbWidth;
    return b;
}

// Boards are given from the axis outward. The default stake of 100 is the one that appears as
// 100.000 in the expected messages.
CSesData SesDataSection(std::initializer_list<CBlkData> left, std::initializer_list<CBlkData> right,
                 double stake = 100) {
    CSesData s;
    s.m_dStake = stake;
    for (const CBlkData& b : left)
        s.m_LeftBlkArr.Add(b);
    for (const CBlkData& b : right)
        s.m_RightBlkArr.Add(b);
    return s;
}

// Walks the transcript backwards, so the newest message box is returned. The rfind with position 0
// tests only the beginning of a line, so the same word further in does not match. Without a box
// the result is empty.
std::wstring SesDataLastMessage() {
    auto lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

class SesDataTest : public frametest::BlankDrawingTest {};

// The first board falls 3 * 1.5 % = 0.045. The crowned one is 4 m wide, so its middle node lies at
// 3 + 2 = 5 and another 2 * 2 % = 0.04 lower, and its end at 7 is back at -0.045.
TEST_F(SesDataTest, ACrownedBoardEndsAtItsStartHeight) {
    const CSesData s = SesDataSection({SesDataBoard(1, 3, -1.5), SesDataBoard(1, 4, -2, true)}, {});
    CNodeUnit mid, end;
    bool twoWay = false;
    ASSERT_TRUE(s.GetFaceNode(1, mid, end, twoWay, true));
    EXPECT_TRUE(twoWay);
    EXPECT_NEAR(mid.m_dDist, 5, kNodeTol);
    EXPECT_NEAR(mid.m_dHigh, -0.045 - 0.04, kNodeTol);
    EXPECT_NEAR(end.m_dDist, 7, kNodeTol);
    EXPECT_NEAR(end.m_dHigh, -0.045, kNodeTol);
    EXPECT_FALSE(end.m_bCurb);
}

// The lane ends at 3 * -2 % = -0.06 and the 0.18 kerb lifts the surface to 0.12. The next board
// starts from that upper level and rises 2 * 1 % to 0.14; starting from the lower one it would end
// at -0.04.
TEST_F(SesDataTest, AKerbStepsTheSurfaceAndTheNextBoardStartsAboveIt) {
    const CSesData s = SesDataSection({}, {SesDataBoard(1, 3, -2, false, 0.18), SesDataBoard(4, 2, 1)});
    CNodeUnit mid, end;
    bool twoWay = true;
    ASSERT_TRUE(s.GetFaceNode(0, mid, end, twoWay, false));
    EXPECT_TRUE(end.m_bCurb);
    EXPECT_NEAR(end.m_dHigh, -0.06, kNodeTol);
    EXPECT_NEAR(end.m_dHighAfter, 0.12, kNodeTol);
    ASSERT_TRUE(s.GetFaceNode(1, mid, end, twoWay, false));
    EXPECT_NEAR(end.m_dHigh, 0.14, kNodeTol);
    EXPECT_FALSE(end.m_bCurb);
}

// The step in the base lies 0.25 m beyond the board's end at 3 m, under the start of the next
// board.
TEST_F(SesDataTest, TheBaseBreaksBeyondTheKerbWidthWhereLevelsDiffer) {
    // No kerb on the surface, but the two boards' layers differ.
    const CSesData s = SesDataSection({SesDataBoard(1, 3, -2, false, 0, 0.5, 0.25), SesDataBoard(4, 2, 1, false, 0, 0.3)}, {});
    CNodeUnit mid, end;
    bool twoWay = false;
    ASSERT_TRUE(s.GetBaseNode(0, mid, end, twoWay, true));
    EXPECT_NEAR(end.m_dDist, 3.25, kNodeTol);
    // The first layer keeps its own slope over the extra 0.25 m: -0.06 - 0.5 - 0.25 * 2 % =
    // -0.565. The layer of the next board at the same distance is -0.06 - 0.3 + 0.25 * 1 % =
    // -0.3575. The curb flag marks this difference, although the surface has no kerb.
    EXPECT_NEAR(end.m_dHigh, -0.06 - 0.5 - 0.005, kNodeTol);
    EXPECT_NEAR(end.m_dHighAfter, -0.06 - 0.3 + 0.0025, kNodeTol);
    EXPECT_TRUE(end.m_bCurb);
    // The last board: its own layer under the surface end.
    ASSERT_TRUE(s.GetBaseNode(1, mid, end, twoWay, true));
    // With no board after it there is no step to shift, so the node stays at the full width of 3 +
    // 2 = 5.
    EXPECT_NEAR(end.m_dDist, 5, kNodeTol);
    EXPECT_NEAR(end.m_dHigh, -0.06 + 0.02 - 0.3, kNodeTol);
}

TEST_F(SesDataTest, NodesOfAnEmptySideOrABadIndexAreRefused) {
    const CSesData s = SesDataSection({SesDataBoard(1, 3, -2)}, {});
    CNodeUnit mid, end;
    bool twoWay = false;
    // Index 0 on the side without boards, then one index below and one above the range of the side
    // that has a single board.
    for (const auto& [index, left] : {std::pair{0, false}, std::pair{-1, true}, std::pair{1, true}}) {
        EXPECT_FALSE(s.GetFaceNode(index, mid, end, twoWay, left)) << index << left;
        EXPECT_FALSE(s.GetBaseNode(index, mid, end, twoWay, left)) << index << left;
    }
}

// Left points run towards smaller x. The large origin makes the coordinates lose digits, hence the
// wider tolerance for points than for nodes.
TEST_F(SesDataTest, PointListsRunOutwardFromTheOriginAtSurveyCoordinates) {
    const CSesData s = SesDataSection({SesDataBoard(3, 2, 0, false, 0, 0.2), SesDataBoard(1, 4, -2, true, 0.15, 0.6)}, {});
    AcArray<AcGePoint2d> face;
    // The vertical scale is 10: the crowned lane drops 2 * 2 % = 0.04 to its middle, drawn as 0.4,
    // and the kerb of 0.15 is drawn as 1.5. The five points are the origin, the end of the belt,
    // the middle and end of the lane and the top of the kerb.
    s.GetFacePtArr(kSesDataOrigin, face, true, 1, 10, false);
    ASSERT_EQ(face.length(), 5);
    EXPECT_TRUE(face[0].isEqualTo(kSesDataOrigin, AcGeContext::gTol));
    EXPECT_NEAR(face[1].x, kSesDataOrigin.x - 2, kPointTol);
    EXPECT_NEAR(face[2].x, kSesDataOrigin.x - 4, kPointTol);
    EXPECT_NEAR(face[2].y, kSesDataOrigin.y - 0.4, kPointTol);
    EXPECT_NEAR(face[3].y, kSesDataOrigin.y, kPointTol);
    // The kerb's after-step point ends the list.
    EXPECT_NEAR(face[4].y, kSesDataOrigin.y + 1.5, kPointTol);
    AcArray<AcGePoint2d> right;
    s.GetFacePtArr(kSesDataOrigin, right, false, 1, 1, true);
    // A side without boards still yields one surface point, so callers cannot take a non-empty
    // list as proof that there are boards. The base list further down does stay empty in that
    // case.
    EXPECT_EQ(right.length(), 1);

    AcArray<AcGePoint2d> base;
    s.GetBasePtArr(kSesDataOrigin, base, true, 1, 1, true);
    ASSERT_GE(base.length(), 2);
    EXPECT_NEAR(base[0].y, kSesDataOrigin.y + 0.2, kPointTol);
    AcArray<AcGePoint2d> none;
    s.GetBasePtArr(kSesDataOrigin, none, false, 1, 1, false);
    EXPECT_EQ(none.length(), 0);
}

// The belt rises 2 * 1 % = 0.02 and its kerb adds 0.2, so the lane begins at 0.22, 2 m from the
// centre. Its slope of 2 % carried back over those 2 m adds 0.04, which gives 0.26 on the centre
// line.
TEST_F(SesDataTest, TheLaneBesideTheDividerIsExtendedToTheCentreLine) {
    const CSesData s =
        SesDataSection({SesDataBoard(3, 2, 1, false, 0.2), SesDataBoard(1, 3.5, -2)}, {SesDataBoard(4, 2, 1), SesDataBoard(1, 3.5, -2)});
    AcArray<AcGePoint2d> points;
    s.GetKcdExtendPtArr(kSesDataOrigin, points, true, 1, 1);
    ASSERT_EQ(points.length(), 2);
    EXPECT_NEAR(points[0].x, kSesDataOrigin.x, kPointTol);
    EXPECT_NEAR(points[0].y, kSesDataOrigin.y + 0.26, kPointTol);
    EXPECT_NEAR(points[1].x, kSesDataOrigin.x - 2, kPointTol);
    EXPECT_NEAR(points[1].y, kSesDataOrigin.y + 0.22, kPointTol);
    // A sidewalk first, or a belt alone: nothing.
    AcArray<AcGePoint2d> none;
    // The same array goes through both refused calls, so its final length of 0 covers the two of
    // them.
    s.GetKcdExtendPtArr(kSesDataOrigin, none, false, 1, 1);
    SesDataSection({SesDataBoard(3, 2, 1)}, {}).GetKcdExtendPtArr(kSesDataOrigin, none, true, 1, 1);
    EXPECT_EQ(none.length(), 0);
}

// The order is that of the drawing, not of the arrays: the left side is read from its last board
// inward, then the right side outward.
TEST_F(SesDataTest, LabelsRunFromTheLeftEdgeToTheRightEdge) {
    const CSesData s = SesDataSection({SesDataBoard(1, 3, -2), SesDataBoard(4, 2, 1)}, {SesDataBoard(1, 3, -2)});
    const AcGePoint3d base(500000, 3000000, 0);
    CArray<HDM::CTfDmDim, const HDM::CTfDmDim&> dims;
    ASSERT_TRUE(s.GetTfDmDim(dims, base, 1));
    ASSERT_EQ(dims.GetSize(), 3);
    const double from[] = {-5, -3, 0};
    const double to[] = {-3, 0, 3};
    // The base point is subtracted before comparing, which leaves plain offsets from the centre
    // line: the 2 m sidewalk from -5 to -3 and the lanes from -3 to 0 and from 0 to 3.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(dims[i].m_ptFirst.x - base.x, from[i], kNodeTol) << i;
        EXPECT_NEAR(dims[i].m_ptSecond.x - base.x, to[i], kNodeTol) << i;
    }
    EXPECT_EQ(std::wstring(dims[0].m_strName.GetString()), L"人行道");
    // Both lanes are stored with slope -2; the left label keeps that sign and the right one turns
    // it round.
    EXPECT_EQ(dims[1].m_dSlope, -2);
    EXPECT_EQ(dims[2].m_dSlope, 2);
}

// With both sides empty only the left one is reported, since the check stops at the first problem
// it meets.
TEST_F(SesDataTest, CheckReportsTheFirstInconsistency) {
    struct Case {
        CSesData section;
        bool ok;
        const wchar_t* message;
    };
    // The last two cases mark the limit for a crowned lane: -0.5 is refused and 0 is accepted.
    // Both put a belt first, because a crowned first board is refused for a different reason.
    const Case cases[] = {
        {SesDataSection({}, {}), false, L"数据错误，100.000桩号的左侧无数据!"},
        {SesDataSection({SesDataBoard(1, 3, -2)}, {}), false, L"数据错误，100.000桩号的右侧无数据!"},
        {SesDataSection({SesDataBoard(1, 3, -2, true)}, {SesDataBoard(1, 3, -2)}), false, L"左侧第一个板块不能为双坡!"},
        {SesDataSection({SesDataBoard(1, 3, -2)}, {SesDataBoard(1, 3, -2), SesDataBoard(4, 2, 1, true)}), false,
         L"除快车道和绿化带外其他板块类型不能为双坡(100.000桩号的右侧第2个板块)!"},
        {SesDataSection({SesDataBoard(3, 2, 0), SesDataBoard(1, 3, -0.5, true)}, {SesDataBoard(1, 3, -2)}), false,
         L"快车道为双坡时坡值不能为负(100.000桩号的左侧第2个板块)!"},
        {SesDataSection({SesDataBoard(3, 2, 0), SesDataBoard(1, 3, 0, true)}, {SesDataBoard(1, 3, -2)}), true, L""},
    };
    for (const Case& c : cases) {
        // Only refused sections are given an answer for the message box. The accepted one must
        // leave the transcript at the same length, so that a box shown by mistake is noticed.
        if (!c.ok) Script(L"ok");
        const std::size_t before = platform::Interaction::Instance().Transcript().size();
        EXPECT_EQ(c.section.checkSes(nullptr), c.ok) << std::wstring(c.message).size();
        if (c.ok) {
            EXPECT_EQ(platform::Interaction::Instance().Transcript().size(), before);
        } else {
            EXPECT_NE(SesDataLastMessage().find(c.message), std::wstring::npos) << SesDataLastMessage().size();
        }
    }
}

// On the left the lane of 3.5 takes in the belt of 2 and the lane of 3, giving 8.5, and keeps its
// own type and slope. The sidewalk is not merged and stays the second board.
TEST_F(SesDataTest, GreenBeltsFoldIntoTheBoardInsideThem) {
    CSesData s =
        SesDataSection({SesDataBoard(1, 3.5, -1.5, false, 0, 0.7), SesDataBoard(3, 2, 0), SesDataBoard(2, 3, -2), SesDataBoard(4, 2, 1)},
                {SesDataBoard(3, 1, 0), SesDataBoard(1, 3.5, -2)});
    ASSERT_TRUE(s.IgnoreGreenBelt(true));
    ASSERT_EQ(s.m_LeftBlkArr.GetSize(), 2);
    EXPECT_EQ(s.m_LeftBlkArr[0].m_nType, 1);
    EXPECT_NEAR(s.m_LeftBlkArr[0].m_dWidth, 8.5, kNodeTol);
    EXPECT_EQ(s.m_LeftBlkArr[0].m_dCrossSlope, -1.5);
    EXPECT_EQ(s.m_LeftBlkArr[1].m_nType, 4);
    // The central belt became a lane and took the next lane in.
    ASSERT_EQ(s.m_RightBlkArr.GetSize(), 1);
    // 1 + 3.5 = 4.5, with the slope of the lane and not the belt's 0: here the inner board does
    // not pass its slope on.
    EXPECT_NEAR(s.m_RightBlkArr[0].m_dWidth, 4.5, kNodeTol);
    EXPECT_EQ(s.m_RightBlkArr[0].m_dCrossSlope, -2);
    CSesData empty;
    // A side without boards has nothing to merge and is reported as false.
    EXPECT_FALSE(empty.IgnoreOneSide(true, false));
}

// Two sections can be equal without every field matching, so the fields outside the comparison are
// checked one by one.
TEST_F(SesDataTest, RoadKindSymmetryEqualityAndTheArchiveForm) {
    CSesData s = SesDataSection({SesDataBoard(3, 2, 0), SesDataBoard(1, 3, -2), SesDataBoard(4, 2, 1)},
                         {SesDataBoard(3, 2, 0), SesDataBoard(1, 3, -2), SesDataBoard(4, 2, 1)});
    // The road kind and the symmetry flag are derived from the boards, so they have to be computed
    // again after the boards change.
    s.ResetBlockType();
    EXPECT_EQ(s.m_nRoadType, 2);
    EXPECT_EQ(s.m_nSymmetric, 1);
    CSesData other = s;
    // The broadening type takes no part in equality, while a board width that differs by 0.1 does.
    other.m_nLeftBroadenType = 1;
    EXPECT_TRUE(other == s);
    other.m_RightBlkArr[1].m_dWidth = 3.1;
    EXPECT_TRUE(other != s);

    CMemFile file;
    {
        // The inner block matters: the archive buffers its output and writes it to the file when
        // it is destroyed, which must happen before the file is rewound and read.
        CArchive ar(&file, CArchive::store);
        s.Serialize(ar);
    }
    file.SeekToBegin();
    // The target starts with a board of its own; equality after loading shows that the loaded
    // boards replace it and are not added to it.
    CSesData back = SesDataSection({SesDataBoard(5, 1, 0)}, {});
    back.m_nRightBroadenType = 2;
    {
        CArchive ar(&file, CArchive::load);
        back.Serialize(ar);
    }
    EXPECT_TRUE(back == s);
    EXPECT_EQ(back.m_nRoadType, 2);
    // Still the 2 set before loading, so reading a section does not reset this field and the
    // caller has to take care of it.
    EXPECT_EQ(back.m_nRightBroadenType, 2);
    EXPECT_EQ(CSesData::TypeColor(6), 68);
    EXPECT_EQ(std::wstring(CSesData::TypeStr(7).GetString()), L"");
}

} // namespace
