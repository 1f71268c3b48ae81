// Superelevation and widening applied to standard cross-sections, and the
// design elevation line.
#include "modeltest.h"

#include "roadcore/sectiondata/sesassembly.h"
#include "roadstore/projmanager.h"
#include "roadstore/stkcd.h"

#include "base/interaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using HDM::CBlkData;
using HDM::CSesData;
using SuperArray = CArray<CgJk::RoadSuper, const CgJk::RoadSuper&>;
using WidenArray = CArray<CgJk::RoadWiden, const CgJk::RoadWiden&>;

// Widths and slopes here are sums of a few decimal products.
constexpr double kValueTol = 1e-9;

// Width and heights are in metres and the slope is in percent. A negative slope falls outward from
// the road axis. Thickness comes before kerb height in the argument list, so a kerb cannot be
// given without a thickness.
CBlkData Board(int type, double width, double slope, bool twoWay = false, double thick = 0, double curb = 0) {
    CBlkData b;
    b.m_nType = type;
    b.m_dWidth = width;
    b.m_dCrossSlope = slope;
    b.m_bTwoWay = twoWay;
    b.m_dThick = thick;
    b.m_dCurbHeight = curb;
    return b;
}

// Boards go in from the axis outward on both sides, so index 0 is the board next to the centre
// line.
CSesData Section(double stake, std::vector<CBlkData> left, std::vector<CBlkData> right) {
    CSesData s;
    s.m_dStake = stake;
    for (const CBlkData& b : left)
        s.m_LeftBlkArr.Add(b);
    for (const CBlkData& b : right)
        s.m_RightBlkArr.Add(b);
    return s;
}

// Clears the array first, so a reused list of stakes holds only the new values; an empty list
// leaves it empty.
void Fill(CArray<double, double>& a, std::vector<double> values) {
    a.RemoveAll();
    for (double v : values)
        a.Add(v);
}

// Each point is a stake with one slope for the left side and one for the right. The inner vector
// must hold at least two values, since both are read by index. The resulting record fits sections
// with a single board per side.
CgJk::RoadSuper Super(double from, double to, std::vector<std::pair<double, std::vector<double>>> points,
                      int axis = 0) {
    CgJk::RoadSuper r;
    r.m_startStake = from;
    r.m_endStake = to;
    r.m_axisPos = axis;
    for (const auto& [stake, slopes] : points) {
        CgJk::Superelevation p;
        p.m_stake = stake;
        Fill(p.m_leftSlopes, {slopes[0]});
        Fill(p.m_rightSlopes, {slopes[1]});
        r.m_rows.Add(p);
    }
    return r;
}

// Built like Super, with a left and a right width per stake; here too both values of the inner
// vector are read without a check.
CgJk::RoadWiden Widen(double from, double to, std::vector<std::pair<double, std::vector<double>>> points) {
    CgJk::RoadWiden r;
    r.m_startStake = from;
    r.m_endStake = to;
    for (const auto& [stake, widths] : points) {
        CgJk::HdmWiden p;
        p.m_stake = stake;
        Fill(p.m_leftWidths, {widths[0]});
        Fill(p.m_rightWidths, {widths[1]});
        r.m_rows.Add(p);
    }
    return r;
}

// Two records overlap from 1000 to 1100, so the results show both the interpolation and which
// record is taken where both apply.
TEST(SectionAssembly, SlopesOnAControlStakeBetweenTwoAndFromTheFirstRecord) {
    SuperArray supers;
    supers.Add(Super(1000, 1100, {{1000, {-2, -2}}, {1050, {2, -4}}, {1100, {4, -6}}}));
    supers.Add(Super(1000, 1200, {{1000, {9, 9}}, {1200, {9, 9}}}));
    struct Row {
        double stake;
        bool ok;
        double left;
        double right;
    };
    // 1050.0005 takes the slopes of 1050 as they are; interpolation would give about 2.00002 on
    // the left and miss the tolerance. 1025 is halfway, so the left is (-2 + 2) / 2 = 0 and the
    // right (-2 - 4) / 2 = -3. 1100 lies in both records and the first wins with 4 and -6. 1150 is
    // reached by the second alone, and 1300 by neither, so the section keeps its -1.5.
    const Row rows[] = {{1050.0005, true, 2, -4},
                        {1025, true, 0, -3},
                        {1100, true, 4, -6},
                        {1150, true, 9, 9},
                        {1300, false, -1.5, -1.5}};
    for (const Row& r : rows) {
        CSesData s = Section(r.stake, {Board(1, 3.5, -1.5)}, {Board(1, 3.5, -1.5)});
        EXPECT_EQ(HDM::FindCgData(s, supers), r.ok) << r.stake;
        EXPECT_NEAR(s.m_LeftBlkArr[0].m_dCrossSlope, r.left, kValueTol) << r.stake;
        EXPECT_NEAR(s.m_RightBlkArr[0].m_dCrossSlope, r.right, kValueTol) << r.stake;
    }
    // One control point: unchanged, true; too few slopes: false, unchanged.
    SuperArray one;
    // The stake asked for is exactly the one control point, yet its slope of 5 is not applied.
    one.Add(Super(1000, 1100, {{1050, {5, 5}}}));
    CSesData s = Section(1050, {Board(1, 3.5, -1.5)}, {Board(1, 3.5, -1.5)});
    EXPECT_TRUE(HDM::FindCgData(s, one));
    EXPECT_EQ(s.m_LeftBlkArr[0].m_dCrossSlope, -1.5);
    // The left side has two boards but the records give one slope per side. The call fails as a
    // whole: even the first left board, which has a slope, is not altered.
    CSesData two = Section(1025, {Board(1, 3.5, -1.5), Board(4, 2, 1)}, {Board(1, 3.5, -1.5)});
    EXPECT_FALSE(HDM::FindCgData(two, supers));
    EXPECT_EQ(two.m_LeftBlkArr[0].m_dCrossSlope, -1.5);
}

// Both transition shapes are sampled at their midpoint, widening and narrowing, with a plain board
// on the left and a crowned one on the right.
TEST(SectionAssembly, WidthTransitionsLinearAndHighOrder) {
    struct Row {
        double from;
        double to;
        int kind;
        double width;
        double rise;
    };
    // 25 m into 50 m, slope -2 %: the rise follows the width change.
    const Row rows[] = {{3.0, 3.5, HDM::kWidenLinear, 3.25, -0.02 * 0.25},
                        {3.0, 3.5, HDM::kWidenHighOrder, 3.15625, -0.02 * 0.15625},
                        {3.5, 3.0, HDM::kWidenHighOrder, 3.15625, -0.02 * (3.15625 - 3)},
                        {3.5, 3.0, HDM::kWidenLinear, 3.25, -0.02 * 0.25}};
    for (const Row& r : rows) {
        WidenArray widens;
        widens.Add(Widen(1000, 1050, {{1000, {r.from, r.from}}, {1050, {r.to, r.to}}}));
        CSesData s = Section(1025, {Board(1, 3, -2)}, {Board(1, 3, -2, true)});
        // Both start at 1, a value no row expects, so the zero for the crowned side has to be
        // written by the call.
        double leftRise = 1, rightRise = 1;
        ASSERT_TRUE(HDM::FindJkData(s, r.kind, widens, leftRise, rightRise));
        EXPECT_NEAR(s.m_LeftBlkArr[0].m_dWidth, r.width, kValueTol) << r.width;
        EXPECT_NEAR(leftRise, r.rise, kValueTol) << r.width;
        EXPECT_NEAR(s.m_RightBlkArr[0].m_dWidth, r.width, kValueTol) << r.width;
        EXPECT_EQ(rightRise, 0); // a crowned board adds no rise
    }
}

// A failure on one side must not leave the other side already widened.
TEST(SectionAssembly, AWidthCountMismatchLeavesTheSectionUnchanged) {
    WidenArray widens;
    // Two points at one stake: the first is usable, the second is short.
    CgJk::RoadWiden r =
        Widen(1000, 1100, {{1000, {3, 3}}, {1050, {3.5, 3.5}}, {1050, {3.5, 3.5}}, {1100, {4, 4}}});
    // Empties the left widths of the second point at 1050. Its right widths are still complete,
    // yet the checks below require that the right board keeps its 2 m as well.
    r.m_rows[2].m_leftWidths.RemoveAll();
    widens.Add(r);
    CSesData s = Section(1050, {Board(1, 2, -2)}, {Board(1, 2, -2)});
    double leftRise = 0, rightRise = 0;
    EXPECT_FALSE(HDM::FindJkData(s, HDM::kWidenLinear, widens, leftRise, rightRise));
    EXPECT_EQ(s.m_LeftBlkArr[0].m_dWidth, 2);
    EXPECT_EQ(s.m_RightBlkArr[0].m_dWidth, 2);
    // With no widening record at all the call reports false, which the caller must tell apart from
    // a broken file by other means.
    WidenArray none;
    EXPECT_FALSE(HDM::FindJkData(s, HDM::kWidenLinear, none, leftRise, rightRise));
}

TEST(SectionAssembly, AssemblyTakesTheStandardSectionThenSlopesThenWidths) {
    HDM::CSesDataArray sections;
    sections.Add(Section(1000, {Board(1, 3, -2)}, {Board(1, 3, -2)}));
    sections.Add(Section(1100, {Board(1, 3, -2)}, {Board(1, 3, -2)}));
    SuperArray supers;
    supers.Add(Super(1000, 1100, {{1000, {2, -2}}, {1100, {2, -2}}}));
    WidenArray widens;
    widens.Add(Widen(1000, 1100, {{1000, {3, 3}}, {1100, {4, 3}}}));
    CArray<double, double> stakes;
    // The stakes are deliberately not in ascending order; the results come back in the order of
    // this list.
    Fill(stakes, {1050, 900});
    HDM::CSesDataArray out;
    ASSERT_TRUE(HDM::GetSesDataBy_HDM_Cg_Jk(sections, supers, widens, stakes, out, HDM::kWidenLinear));
    ASSERT_EQ(out.GetSize(), 2); // below the first stake: the first section
    EXPECT_EQ(out[0].m_LeftBlkArr[0].m_dCrossSlope, 2);
    EXPECT_NEAR(out[0].m_LeftBlkArr[0].m_dWidth, 3.5, kValueTol);
    // The stake itself is moved too: the request for 900 returns a section that says 1000, so
    // callers cannot assume that the result carries the stake they asked for.
    EXPECT_EQ(out[1].m_dStake, 1000);
    CSesData one;
    EXPECT_TRUE(HDM::GetSesDataBy_HDM_Cg_Jk(sections, supers, widens, 1050.0, one, HDM::kWidenLinear));
    // Without a standard section there is nothing to apply slopes or widths to, so the call fails
    // although both other arrays are filled.
    EXPECT_FALSE(
        HDM::GetSesDataBy_HDM_Cg_Jk(HDM::CSesDataArray(), supers, widens, 1050.0, one, HDM::kWidenLinear));
    // An empty stake list counts as a failure, not as an empty success.
    Fill(stakes, {});
    EXPECT_FALSE(HDM::GetSesDataBy_HDM_Cg_Jk(sections, supers, widens, stakes, out, HDM::kWidenLinear));

    // Both checks compare the number of values per side with the number of boards in the section
    // at that stake, here one against one.
    EXPECT_TRUE(HDM::CgFileIsValid(supers, sections));
    EXPECT_TRUE(HDM::JkFileIsValid(widens, sections));
    // The point at 1100 now has two right widths for a single right board, which makes the whole
    // widening file invalid.
    widens[0].m_rows[1].m_rightWidths.Add(1);
    EXPECT_FALSE(HDM::JkFileIsValid(widens, sections));
    supers[0].m_rows[0].m_stake = 800;
    EXPECT_TRUE(HDM::CgFileIsValid(supers, sections)); // a stake outside is clamped to the first section
}

// The left lane is 0.7 thick and the right one 0.6, so each expected elevation shows which side it
// was taken from.
TEST(SectionAssembly, DesignLineKindsAndElevations) {
    SuperArray supers;
    // The record covers 1000 to 1100 with axis position 2. The plain section at 1050 lies inside
    // it and the divided one at 1200 beyond it.
    supers.Add(Super(1000, 1100, {{1000, {2, -2}}}, 2));
    const CSesData divided = Section(1200, {Board(3, 2, 1, false, 0.2, 0.2), Board(1, 7.5, -2, false, 0.7)},
                                     {Board(3, 2, 1, false, 0.2, 0.2), Board(1, 7.5, -2, false, 0.6, 0.15)});
    const CSesData plain = Section(1050, {Board(1, 7.5, -2, false, 0.7)}, {Board(1, 7.5, -2, false, 0.6)});
    struct Row {
        int kind;
        const CSesData* section;
        bool ok;
        int resolved;
    };
    // Kind 1 is resolved through the records: 12 inside the one with axis position 2, and 11 at
    // 1200 where no record applies. Kind 2 passes for the section that begins with boards of type
    // 3 and fails for the one that begins with a lane. Kind 3 is refused.
    const Row rows[] = {{0, &plain, true, 0},   {1, &plain, true, 12}, {1, &divided, true, 11},
                        {2, &divided, true, 2}, {2, &plain, false, 0}, {3, &plain, false, 0}};
    for (const Row& r : rows) {
        // Starts at -1 so that the 0 expected from a refused kind is known to have been written.
        int resolved = -1;
        EXPECT_EQ(HDM::CalSupDesignLinePos(r.kind, supers, *r.section, resolved), r.ok) << r.kind;
        EXPECT_EQ(resolved, r.resolved) << r.kind;
    }
    double bed = 0;
    // For kind 0 the divided section leaves the level at 20, without taking off the 0.2 of its
    // first board. The plain one goes down by its left lane: 20 - 0.7 = 19.3.
    EXPECT_TRUE(HDM::Cal_LJ_SJBG(20, bed, 0, 0, divided));
    EXPECT_EQ(bed, 20);
    EXPECT_TRUE(HDM::Cal_LJ_SJBG(20, bed, 0, 0, plain));
    EXPECT_NEAR(bed, 19.3, kValueTol);
    // Kind 2 goes down by 0.6, the thickness of the right lane: 20 - 0.6 = 19.4.
    EXPECT_TRUE(HDM::Cal_LJ_SJBG(20, bed, 2, 0, divided));
    EXPECT_NEAR(bed, 19.4, kValueTol);
    // Position 12 needs boards on the right, and this section has none there.
    EXPECT_FALSE(HDM::Cal_LJ_SJBG(20, bed, 12, 0, Section(0, {Board(1, 3, -2)}, {})));

    double e = 20;
    // From the lane plane extended to the centre down to the surface at the axis: 0.04 for the
    // lane's 2 % over the 2 m belt, 0.2 for the kerb and 0.02 for the belt's own slope, so 20
    // becomes 19.74. The elevation is changed in place, which is why it is reset to 20 before each
    // call.
    EXPECT_TRUE(HDM::CalAixsSJBGFromDesignLine(e, 0, 0, divided));
    EXPECT_NEAR(e, 20 + 2 * -2 * 0.01 - 0.2 - 2 * 1 * 0.01, kValueTol);
    e = 20;
    EXPECT_TRUE(HDM::CalAixsSJBGFromDesignLine(e, 0, 1, divided));
    EXPECT_EQ(e, 20);
    e = 20;
    // Position 12 lies at the outer edge of the 7.5 m lane, and the axis is higher by 7.5 * 2 % =
    // 0.15.
    EXPECT_TRUE(HDM::CalAixsSJBGFromDesignLine(e, 12, 0, plain));
    EXPECT_NEAR(e, 20.15, kValueTol);
    e = 20;
    // Here the lane slope plays no part: only the belt's 0.02 and the kerb's 0.2 are taken off,
    // giving 19.78.
    EXPECT_TRUE(HDM::CalAixsSJBGFromDesignLine(e, 2, 0, divided));
    EXPECT_NEAR(e, 20 - 0.02 - 0.2, kValueTol);
    // Position 11 is the counterpart of 12 and needs boards on the left.
    EXPECT_FALSE(HDM::CalAixsSJBGFromDesignLine(e, 11, 0, Section(0, {}, {Board(1, 3, -2)})));
}

// Searches the entire transcript, so a message from an earlier step also matches; the cases use a
// different file name for each message they look for.
bool Shown(const std::wstring& text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

class AssemblyFilesTest : public frametest::BlankDrawingTest {};

TEST_F(AssemblyFilesTest, TheFilesAreReadAndMissingSlopeAndWidthFilesAreNoError) {
    suitetest::WriteText(L"T:\\Prj\\r.hdm", L"VORL90&R\r\nK100\r\nLeft\r\n1 3 -2 0 0 0 0 0\r\nRight\r\n"
                                            L"1 3 -2 0 0 0 0 0\r\nK200\r\nLeft\r\n1 4 -2 0 0 0 0 0\r\n"
                                            L"Right\r\n1 3 -2 0 0 0 0 0\r\n");
    // 150 is halfway between K100 and K200, whose left lanes are 3 m and 4 m wide, so 3.5 shows
    // that widths are interpolated between standard sections even without a widening file.
    CArray<double, double> stakes;
    Fill(stakes, {150});
    HDM::CSesDataArray out;
    ASSERT_TRUE(
        HDM::GetSesDataBy_HDM_Cg_Jk(L"T:\\Prj\\r.hdm", L"T:\\Prj\\r.cg", L"T:\\Prj\\r.jk", stakes, out));
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_NEAR(out[0].m_LeftBlkArr[0].m_dWidth, 3.5, kValueTol);

    Script(L"ok");
    EXPECT_FALSE(HDM::GetSesDataBy_HDM_Cg_Jk(L"T:\\Prj\\none.hdm", L"", L"", stakes, out));
    EXPECT_TRUE(Shown(L"打开标准断面文件T:\\Prj\\none.hdm错误！"));

    // The file opens and has a stake, but neither side has a board, so the error is about its
    // contents and not about opening it.
    suitetest::WriteText(L"T:\\Prj\\one.hdm", L"VORL90&R\r\nK100\r\nLeft\r\nRight\r\n");
    Script(L"ok\nok");
    EXPECT_FALSE(HDM::GetSesDataBy_HDM_Cg_Jk(L"T:\\Prj\\one.hdm", L"", L"", stakes, out));
    EXPECT_TRUE(Shown(L"标准断面文件T:\\Prj\\one.hdm数据定义有错误!"));
    // The section from the first call is still there: neither failed call cleared or extended the
    // output.
    EXPECT_EQ(out.GetSize(), 1);
}

// Two boards 3 m wide at K100 whose left one is 4 m at K200, in the form of
// the standard cross-section file; `left200` changes the second width.
std::wstring HdmText(const wchar_t* road, const wchar_t* left100 = L"3", const wchar_t* left200 = L"4") {
    return std::wstring(L"VORL90&") + road + L"\r\nK100\r\nLeft\r\n1 " + left100 +
           L" -2 0 0 0 0 0\r\nRight\r\n1 3 -2 0 0 0 0 0\r\nK200\r\nLeft\r\n1 " + left200 +
           L" -2 0 0 0 0 0\r\nRight\r\n1 3 -2 0 0 0 0 0\r\n";
}

class MainRoadAssemblyTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
    }
    void TearDown() override {
        // The stake-code connection is closed before the base class tears down, so that it does
        // not outlast the case that opened it.
        DL::DisConnectkv_stkcd();
        RoadTest::TearDown();
    }
    // The stake-code database with the rows given; its first is the main road.
    static void Roads(std::initializer_list<const wchar_t*> inserts) {
        // ASSERT macros return only from this helper, so a failed insert marks the case as failed
        // but does not stop its body.
        modeltest::MakeDatabase(
            L"T:\\Prj\\kv_stkcd.mdb",
            {L"CREATE TABLE [kv_stkcd] ([桩号代号] TEXT(255) PRIMARY KEY, [道路名称] TEXT(255))"});
        CAdoForDL db;
        ASSERT_EQ(db.OpenAccess(L"T:\\Prj\\kv_stkcd.mdb"), 1);
        for (const wchar_t* sql : inserts)
            ASSERT_NE(db.ExecuteSQL(sql), 0);
    }
};

TEST_F(MainRoadAssemblyTest, TheMainRoadsFilesOfTheIndexAreAssembled) {
    // K comes first and is therefore the main road. Road A gets a file with 9 m lanes, so choosing
    // the wrong road would show at once in the widths.
    Roads({L"INSERT INTO [kv_stkcd] VALUES ('K', '主线')", L"INSERT INTO [kv_stkcd] VALUES ('A', '匝道A')"});
    suitetest::WriteText(L"T:\\Prj\\K.hdm", HdmText(L"K"));
    suitetest::WriteText(L"T:\\Prj\\K.cg", L"VORL40&K\r\nJD1 0\r\n100.000  2.000 = -2.000\r\n"
                                           L"200.000  3.000 = -3.000\r\n");
    suitetest::WriteText(L"T:\\Prj\\A.hdm", HdmText(L"A", L"9", L"9"));
    CArray<double, double> stakes;
    // At 150 the slopes are halfway between 2 and 3, so 2.5 on the left and -2.5 on the right. The
    // second stake falls on a standard section and takes its 3 m directly.
    Fill(stakes, {150, 100});
    HDM::CSesDataArray out;
    // A section placed beforehand moves the results to indexes 1 and 2.
    out.Add(CSesData());
    ASSERT_TRUE(HDM::GetSesDataBy_HDM_Cg_Jk(stakes, out));
    ASSERT_EQ(out.GetSize(), 3); // appended to what was there
    EXPECT_NEAR(out[1].m_LeftBlkArr[0].m_dWidth, 3.5, kValueTol);
    EXPECT_NEAR(out[1].m_LeftBlkArr[0].m_dCrossSlope, 2.5, kValueTol);
    EXPECT_NEAR(out[1].m_RightBlkArr[0].m_dCrossSlope, -2.5, kValueTol);
    EXPECT_EQ(out[2].m_dStake, 100);
    EXPECT_NEAR(out[2].m_LeftBlkArr[0].m_dWidth, 3, kValueTol);

    CSesData one;
    ASSERT_TRUE(HDM::GetSesDataBy_HDM_Cg_Jk(150.0, one));
    EXPECT_NEAR(one.m_LeftBlkArr[0].m_dWidth, 3.5, kValueTol);

    // A file recorded in the project's index wins over the default beside it.
    suitetest::WriteText(L"T:\\Prj\\sub\\main.hdm", HdmText(L"K", L"5", L"5"));
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eHdm, L"K", L"T:\\Prj\\sub\\main.hdm"));
    // Only the section file was redirected: the width is now 5 while the slope of 2.5 still comes
    // from K.cg beside the project.
    ASSERT_TRUE(HDM::GetSesDataBy_HDM_Cg_Jk(150.0, one));
    EXPECT_NEAR(one.m_LeftBlkArr[0].m_dWidth, 5, kValueTol);
    EXPECT_NEAR(one.m_LeftBlkArr[0].m_dCrossSlope, 2.5, kValueTol);
}

TEST_F(MainRoadAssemblyTest, WithoutAMainRoadOrItsSectionFileNothingIsAssembled) {
    CArray<double, double> stakes;
    Fill(stakes, {150});
    HDM::CSesDataArray out;
    CSesData one;
    // A marker stake, compared at the end to prove that the failed calls did not write to the
    // section.
    one.m_dStake = 7;
    EXPECT_FALSE(HDM::GetSesDataBy_HDM_Cg_Jk(stakes, out)) << "no stake-code database";
    // The database now exists but has no rows, which is a different failure from having no
    // database.
    Roads({});
    EXPECT_FALSE(HDM::GetSesDataBy_HDM_Cg_Jk(stakes, out)) << "no main road";
    EXPECT_FALSE(HDM::GetSesDataBy_HDM_Cg_Jk(150.0, one));

    Roads({L"INSERT INTO [kv_stkcd] VALUES ('K', '主线')"});
    // K is now the main road but its section file was never written. Two answers are scripted for
    // the calls below, which both need that file.
    Script(L"ok\nok");
    EXPECT_FALSE(HDM::GetSesDataBy_HDM_Cg_Jk(stakes, out));
    EXPECT_TRUE(Shown(L"K.hdm错误！"));
    EXPECT_FALSE(HDM::GetSesDataBy_HDM_Cg_Jk(150.0, one));
    EXPECT_EQ(out.GetSize(), 0);
    EXPECT_EQ(one.m_dStake, 7);
}

} // namespace
