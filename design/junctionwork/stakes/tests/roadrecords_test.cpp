// The junction's road records: grade-point files and the grade line with
// its vertical curves, heights across the boards, the standard section file,
// "dljck_getzhbgs" and the junction road file. Elevations are checked
// against values worked by hand.
#include "junctionwork/stakes/roadrecords.h"

#include "junctiontest.h"

#include "testkit/sandbox.h"

#include "roadcore/frame/startup.h"

#include "base/interaction.h"
#include "ed/aced.h"
#include "mfc/archive.h"
#include "mfc/collections.h"
#include "mfc/file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using junctionwork::GradePoint;
using junctionwork::GradePointList;
using junctionwork::VerticalCurveList;

// Most tests write a small file into the sandbox, read it back with the junction's own reader and
// compare the records. The grade file x.bgs is overwritten by each Read.
class RoadRecordsTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    // Looks for the text inside each transcript line, so a message matches even with a title or
    // other words around it.
    static bool Shown(const wchar_t* text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
    // The returned list holds raw pointers that the caller must release with FreeRecordList.
    // Without ok the success of the read goes unchecked, which suits tests that look at the points
    // next.
    static GradePointList Read(const std::wstring& text, bool* ok = nullptr) {
        suitetest::WriteText(L"T:\\Prj\\x.bgs", text);
        GradePointList points;
        const bool read = junctionwork::ReadBgsGradePoints(L"T:\\Prj\\x.bgs", points);
        if (ok != nullptr) *ok = read;
        return points;
    }
};

TEST_F(RoadRecordsTest, GradePointLines) {
    // A point needs two or three numbers, split by any run of blanks or tabs and with or without
    // brackets; a missing radius reads as 0. For dropped lines the three values are not used.
    const struct {
        const wchar_t* line;
        bool kept;
        double stake, elev, radius;
    } rows[] = {
        {L"(120.5 32.10 3000)", true, 120.5, 32.1, 3000},
        {L"  120.5    32.10  ", true, 120.5, 32.1, 0},
        {L"120.5\t32.10\t 2500", true, 120.5, 32.1, 2500},
        {L"120.5", false, 0, 0, 0},
        {L"120.5 32.1 3000 7", false, 0, 0, 0},
        {L"120.5 abc", false, 0, 0, 0},
        {L"()", false, 0, 0, 0},
    };
    for (const auto& row : rows) {
        bool ok = false;
        // The good second line keeps the file readable, so a bad first line is seen to drop only
        // itself: "120.5 abc" leaves one point and not a failed read.
        GradePointList points = Read(std::wstring(row.line) + L"\r\n200 40 0\r\n", &ok);
        ASSERT_TRUE(ok) << row.line;
        // The count has to hold before front() is used below.
        ASSERT_EQ(points.size(), row.kept ? 2u : 1u) << row.line;
        if (row.kept) {
            EXPECT_EQ(points.front()->m_dStake, row.stake) << row.line;
            EXPECT_EQ(points.front()->m_dElev, row.elev) << row.line;
            EXPECT_EQ(points.front()->m_dRadius, row.radius) << row.line;
        }
        junctionwork::FreeRecordList(points);
    }
}

// A grade point file reads line by line whichever line end its writer
// used: a CR alone (one line of six words before, and no point), LF or
// CR LF, a UTF-8 mark before the first.
TEST_F(RoadRecordsTest, GradePointFilesOfEveryLineEndReadTheSamePoints) {
    // The second text has no line end after its last point, and the fourth mixes all three kinds.
    // The UTF-8 mark is a literal of its own because a hex escape takes every hex digit that
    // follows, so the 0 of "0 10" would join \xBF.
    for (const char* bytes : {"0 10\r100 12 3000\r200 11\r", "0 10\n100 12 3000\n200 11", "0 10\r\n100 12 3000\r\n200 11\r\n",
                              "\xEF\xBB\xBF" "0 10\r100 12 3000\r\n200 11\n"}) {
        SCOPED_TRACE(bytes);
        // Written as bytes so that the line ends and the mark stand in the file exactly as listed.
        suitetest::WriteBytes(L"T:\\Prj\\x.bgs", bytes);
        GradePointList points;
        ASSERT_TRUE(junctionwork::ReadBgsGradePoints(L"T:\\Prj\\x.bgs", points));
        std::vector<std::vector<double>> read;
        // Copied into plain numbers, since comparing the lists themselves would compare addresses.
        for (const GradePoint* p : points) read.push_back({p->m_dStake, p->m_dElev, p->m_dRadius});
        EXPECT_EQ(read, (std::vector<std::vector<double>>{{0, 10, 0}, {100, 12, 3000}, {200, 11, 0}}));
        junctionwork::FreeRecordList(points);
    }
}

TEST_F(RoadRecordsTest, GradePointFilesRefused) {
    // In turn: no text, no numbers, stake 100 twice, and a stake falling from 200 to 150. Stakes
    // must rise strictly from point to point.
    const wchar_t* files[] = {L"", L"abc def\r\n", L"100 30\r\n100 31\r\n", L"100 30\r\n200 31\r\n150 32\r\n"};
    for (const wchar_t* text : files) {
        // Starts as true so that the false checked below has to come from the reader.
        bool ok = true;
        GradePointList points = Read(text, &ok);
        EXPECT_FALSE(ok) << text;
        // The points read before the bad one are dropped too, so a caller has nothing to free
        // after a refusal.
        EXPECT_TRUE(points.empty()) << text;
    }
    GradePointList points;
    EXPECT_FALSE(junctionwork::ReadBgsGradePoints(L"T:\\Prj\\missing.bgs", points));
}

// +2 % to the vertex at 100 (elevation 12), then −1 %, R 3000 there:
// ω = −0.03, L = −90, T = 45, the curve from 55 to 145.
TEST_F(RoadRecordsTest, GradeLineWithACrestCurve) {
    GradePointList points = Read(L"0 10\r\n100 12 3000\r\n200 11\r\n");
    VerticalCurveList curves;
    ASSERT_TRUE(junctionwork::BuildVerticalCurves(points, curves));
    ASSERT_EQ(curves.size(), 1u);
    // The length keeps the sign of ω, negative at a crest, while start and end use its size: 100 -
    // 45 and 100 + 45, always in rising order here.
    EXPECT_NEAR(curves.front()->m_dLength, -90, 1e-9);
    EXPECT_NEAR(curves.front()->m_dStart, 55, 1e-9);
    EXPECT_NEAR(curves.front()->m_dEnd, 145, 1e-9);
    const struct {
        // Grade is the height on the straight grades, design the height with the curve. Outside
        // the points the end elevation holds and the slope is not extended: -10 gives 10, not 9.8.
        // At 100.0004 the grade snaps to the vertex's 12, but the curve still measures from the
        // true stake, 145 - 100.0004 = 44.9996.
        double stake, grade, design;
    } rows[] = {
        {-10, 10, 10},                                 // before the first point
        {250, 11, 11},                                 // after the last
        {0.0005, 10, 10},                              // within 0.001 of a point: its elevation
        {199.9995, 11, 11},                            //
        {50, 11, 11},                                  // before the curve
        {100, 12, 12 - 0.3375},                        // the vertex: x 45, y 45²/6000
        {80, 11.6, 11.6 - 25.0 * 25 / 6000},           // x = 45 − 20
        {130, 11.7, 11.7 - 15.0 * 15 / 6000},          // x = 45 − 30
        {100.0004, 12, 12 - 44.9996 * 44.9996 / 6000}, // the point's elevation, then the curve
    };
    for (const auto& row : rows) {
        // Takes the points alone, so the curve has no effect on this value even inside 55 to 145.
        EXPECT_NEAR(junctionwork::InterpolateGradeElevation(row.stake, points), row.grade, 1e-9) << row.stake;
        double elev = 0;
        EXPECT_TRUE(junctionwork::GetDesignElevationAtStake(row.stake, points, curves, elev)) << row.stake;
        EXPECT_NEAR(elev, row.design, 1e-9) << row.stake;
    }
    junctionwork::FreeRecordList(points);
    junctionwork::FreeRecordList(curves);
    double elev = 0;
    // Both lists are empty after the release. With no points the call returns false and sets the
    // elevation to 9999, which a caller must not take for a height.
    EXPECT_FALSE(junctionwork::GetDesignElevationAtStake(50, points, curves, elev));
    EXPECT_EQ(elev, 9999.0);
}

TEST_F(RoadRecordsTest, SagCurveAddsItsOffset) {
    // The grades are -2 % and then +2 %, so ω = 0.04 and T = 40. The offset 40² / 4000 = 0.4 is
    // added at a sag, giving 10.4 at the vertex.
    GradePointList points = Read(L"0 12\r\n100 10 2000\r\n200 12\r\n");
    VerticalCurveList curves;
    junctionwork::BuildVerticalCurves(points, curves);
    double elev = 0;
    ASSERT_TRUE(junctionwork::GetDesignElevationAtStake(100, points, curves, elev));
    EXPECT_NEAR(elev, 10 + 40.0 * 40 / 4000, 1e-9); // L = 2000 × 0.04 = 80
    junctionwork::FreeRecordList(points);
    junctionwork::FreeRecordList(curves);
}

// The curves follow the project's vertical curve formula ("竖曲线公式"), as
// the grade functions do: the parabola's tangent length T = R·|g1 − g2|/2,
// the circle's T = R·tan(|atan g1 − atan g2|/2), the ordinate (T − d)²/2R at
// d from the vertex, below the grades at a crest. A long crest curve of
// R 20000 between +8 % and −2 %: T 1000 and 999.102, at the vertex 25 m and
// 24.955 m below; a sag of R 8000 between −3 % and +5 %.
TEST_F(RoadRecordsTest, VerticalCurvesFollowTheProjectsFormula) {
    // The formula is a global setting, kept here and put back at the end so that other tests run
    // with the value they expect.
    const int before = g_nVerticalCurveFormula;
    const struct {
        const char* name;
        const wchar_t* file;
        double vertex, z, g1, g2, radius;
    } curves[] = {
        {"a long crest", L"0 20\r\n2000 180 20000\r\n4000 140\r\n", 2000, 180, 0.08, -0.02, 20000},
        {"a sag", L"0 60\r\n1000 30 8000\r\n2000 80\r\n", 1000, 30, -0.03, 0.05, 8000},
    };
    for (const bool parabolic : {true, false}) {
        // Set before the curves are built, because start and end already depend on it; the heights
        // are then read under the same setting.
        g_nVerticalCurveFormula = parabolic ? 1 : 0;
        for (const auto& c : curves) {
            SCOPED_TRACE(testing::Message() << c.name << (parabolic ? ", parabolic" : ", circular"));
            // For the sag the parabola gives T = 8000 × 0.08 / 2 = 320, and the vertex rises by
            // 320² / 16000 = 6.4 to 36.4.
            const double t = parabolic ? c.radius * std::fabs(c.g1 - c.g2) / 2
                                       : c.radius * std::tan(std::fabs(std::atan(c.g1) - std::atan(c.g2)) / 2);
            const double sign = c.g2 > c.g1 ? 1 : -1; // up at a sag
            GradePointList points = Read(c.file);
            VerticalCurveList built;
            ASSERT_TRUE(junctionwork::BuildVerticalCurves(points, built));
            ASSERT_EQ(built.size(), 1u);
            EXPECT_NEAR(built.front()->m_dStart, c.vertex - t, 1e-9);
            EXPECT_NEAR(built.front()->m_dEnd, c.vertex + t, 1e-9);
            // The vertex, a point on each side, and one metre inside and outside the end of the
            // curve. In the sag 400 also lies outside, as T is about 320.
            for (const double d : {0.0, -250.0, 400.0, t - 1, t + 1}) {
                const double stake = c.vertex + d;
                // Before the vertex the first grade applies, after it the second; both pass
                // through the vertex height.
                const double grade = c.z + (d < 0 ? c.g1 : c.g2) * d;
                // Distance in from the nearer end of the curve. Outside it this is 0, which leaves
                // the plain grade as the expected height.
                const double x = std::max(0.0, t - std::fabs(d));
                double elev = 0;
                ASSERT_TRUE(junctionwork::GetDesignElevationAtStake(stake, points, built, elev));
                EXPECT_NEAR(elev, grade + sign * x * x / (2 * c.radius), 1e-9) << d;
            }
            junctionwork::FreeRecordList(points);
            junctionwork::FreeRecordList(built);
        }
        // Through "dljck_getzhbgs": at the crest's vertex 25 m below the
        // grades with the parabola, 24.9551 m with the circle.
        suitetest::WriteText(L"T:\\Prj\\x.bgs", curves[0].file);
        // The integer stake comes back as a real. The circle gives 180 - 24.9551 = 155.0449,
        // printed as 155.045.
        EXPECT_EQ(Eval(L"(dljck_getzhbgs \"T:\\\\Prj\\\\x.bgs\" '(2000))"),
                  parabolic ? L"((2000.0 155.0 155.0))" : L"((2000.0 155.045 155.045))");
    }
    g_nVerticalCurveFormula = before;
}

// Slope is in percent, negative falling away from the centre line; the other members keep their
// defaults.
Cross::CBlkData Board(double width, double slope) {
    Cross::CBlkData board;
    board.m_dWidth = width;
    board.m_dSlope = slope;
    return board;
}

// The left side is always one board at -1.5 % and the right is the caller's, so a test can tell
// from the height which side was used. Stakes beyond 500 have no section.
std::vector<Cross::CSesData> Sections(std::vector<Cross::CBlkData> right) {
    Cross::CSesData section;
    section.m_dStartStake = 0;
    section.m_dEndStake = 500;
    section.m_leftBoards = {Board(7.5, -1.5)};
    section.m_rightBoards = std::move(right);
    return {section};
}

TEST(SectionHeightTest, HeightsAcrossTheBoards) {
    // Form 1 uses the first slope at any offset, also past the 7.5 of the board: 9 × -0.015 =
    // -0.135.
    const std::vector<Cross::CBlkData> one = {Board(7.5, -1.5)};
    // Form 2 with three boards holds the second board's slope past the inner two: at 8 the last
    // metre falls 0.02 and does not rise at the third board's 1.5 %.
    const std::vector<Cross::CBlkData> three = {Board(3.5, -2), Board(3.5, -2), Board(2, 1.5)};
    // With five boards form 2 adds up each board by its own slope: at 8 the last metre lies on the
    // third board and rises 0.015.
    const std::vector<Cross::CBlkData> five = {Board(3.5, -2), Board(3.5, -2), Board(2, 1.5), Board(3, -1),
                                               Board(1, 2)};
    // In form 3 an offset on the second board still falls at the first board's slope: 8 × 0.015 =
    // 0.12. Beyond it each board counts by its own slope, so 11 gives -0.105 + 0.06 - 0.02 =
    // -0.065. The boards end at 12; 0.0005 past that is accepted, 0.002 is not.
    const std::vector<Cross::CBlkData> slow = {Board(7, -1.5), Board(3, 2), Board(2, -2)};
    // In form 4 the first three boards add up to 7.5. Past them the third board's -2 % goes on:
    // 8.5 gives -0.13 - 0.02 = -0.15, not a rise at the fourth board's 2 %.
    const std::vector<Cross::CBlkData> twin = {Board(3.5, -2), Board(0.5, 2), Board(3.5, -2), Board(1.5, 2)};
    const struct {
        const char* what;
        const std::vector<Cross::CBlkData>& boards;
        int form;
        double stake, offset;
        bool ok;
        double height;
    } rows[] = {
        {"form 1 by the first slope", one, 1, 100, 3, true, -0.045},
        {"form 1 past its width", one, 1, 100, 9, true, -0.135},
        {"form 2, three boards, past the inner two", three, 2, 100, 8, true, -0.07 - 0.07 - 0.02},
        {"form 2, three boards, inside", three, 2, 100, 5, true, -0.07 - 0.03},
        {"form 2, five boards: accumulation", five, 2, 100, 8, true, -0.07 - 0.07 + 0.015},
        {"form 3 over the slow lane", slow, 3, 100, 8, true, -0.12},
        {"form 3 beyond", slow, 3, 100, 11, true, -0.105 + 0.06 - 0.02},
        {"form 3 0.0005 beyond the boards", slow, 3, 100, 12.0005, true, -0.105 + 0.06 - 2.0005 * 0.02},
        {"form 3 0.002 beyond the boards", slow, 3, 100, 12.002, false, 0},
        {"form 4 beyond E at the previous slope", twin, 4, 100, 8.5, true, -0.07 + 0.01 - 0.07 - 0.02},
        {"form 4 inside E", twin, 4, 100, 5, true, -0.07 + 0.01 - 0.02},
        {"stake outside every section", one, 1, 600, 3, false, 0},
        {"form 5", one, 5, 100, 3, false, 0},
        {"form 3 with one board", one, 3, 100, 3, false, 0},
    };
    for (const auto& row : rows) {
        // Starts at a value no row expects, so a call that returns true without setting the height
        // is caught.
        double h = 99;
        // The third argument is the side, 1 for left and 2 for right. For refused rows the height
        // is not looked at.
        EXPECT_EQ(junctionwork::GetSectionHeightAtOffset(row.stake, row.offset, 2, row.form, Sections(row.boards), h),
                  row.ok)
            << row.what;
        if (row.ok) {
            EXPECT_NEAR(h, row.height, 1e-9) << row.what;
        }
    }
    double h = 0;
    // The form is checked against the boards of the side asked for: the four right boards do not
    // help the left.
    EXPECT_FALSE(junctionwork::GetSectionHeightAtOffset(100, 3, 1, 4, Sections(twin), h)); // one left board
    // A side other than 1 or 2 is refused.
    EXPECT_FALSE(junctionwork::GetSectionHeightAtOffset(100, 3, 3, 1, Sections(one), h));
    // On the left 3 × -0.015 = -0.045; the right boards would have given -0.06.
    ASSERT_TRUE(junctionwork::GetSectionHeightAtOffset(100, 3, 1, 1, Sections(twin), h));
    EXPECT_NEAR(h, -0.045, 1e-12);
}

// Little-endian bytes of a standard section file, as the road tools write it.
struct Bytes {
    std::string data;
    // Each call returns the object itself, so a chain of calls reads in the order of the bytes in
    // the file.
    Bytes& I(int v) {
        data.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    Bytes& D(double v) {
        data.append(reinterpret_cast<const char*>(&v), 8);
        return *this;
    }
    // The last three reals differ from each other so that a reader mixing up their order would
    // show.
    Bytes& Board(int code, double width, double slope) { return I(code).D(width).D(slope).D(0.2).D(0.3).D(0.4); }
};

TEST_F(RoadRecordsTest, StandardSectionFile) {
    Bytes file;
    // The second number is the count of sections, matching the two written below.
    file.I(1).I(2);
    file.D(0).D(150).I(1).Board(3, 7.5, -1.5).I(2).Board(1, 3.5, -2).Board(7, 2, 2);
    // A count of 0 is valid: the section is kept, with no boards on that side.
    file.D(150).D(300).I(0).I(0);
    suitetest::WriteBytes(L"T:\\Prj\\a.ses", file.data);
    std::vector<Cross::CSesData> sections;
    ASSERT_TRUE(junctionwork::ReadRoadStandardSection(L"T:\\Prj\\a.ses", sections));
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].m_dEndStake, 150.0);
    ASSERT_EQ(sections[0].m_leftBoards.size(), 1u);
    // The code in the file is one above the kind in memory: 3 is read as 2, and 1 as 0.
    EXPECT_EQ(sections[0].m_leftBoards[0].m_nType, 2);
    EXPECT_EQ(sections[0].m_leftBoards[0].m_dWidth, 7.5);
    EXPECT_EQ(sections[0].m_leftBoards[0].m_dReal3, 0.4);
    ASSERT_EQ(sections[0].m_rightBoards.size(), 2u);
    EXPECT_EQ(sections[0].m_rightBoards[0].m_nType, 0);
    EXPECT_EQ(sections[0].m_rightBoards[1].m_nType, 0); // code 7 leaves a new board's kind
    EXPECT_EQ(sections[1].m_dStartStake, 150.0);
    EXPECT_TRUE(sections[1].m_rightBoards.empty());

    // The sections just read go straight into the height function: 3 out on the left board gives 3
    // × -0.015.
    double h = 0;
    ASSERT_TRUE(junctionwork::GetSectionHeightAtOffset(100, 3, 1, 1, sections, h));
    EXPECT_NEAR(h, -0.045, 1e-12);

    // Cut after a count, a count larger than the bytes, a missing file: each
    // fails with the message and leaves the array as it was.
    const std::string cuts[] = {file.data.substr(0, 8), file.data.substr(0, 8 + 16 + 4),
                                Bytes().I(1).I(100000).D(0).D(1).I(0).I(0).data};
    // One answer for each message: three damaged files and one that is missing.
    Script(L"OK\nOK\nOK\nOK\n");
    // The first cut ends after the section count, 8 bytes in. The second ends after two stakes and
    // the left count, 8 + 16 + 4, with the board itself gone. The third promises 100000 sections
    // and holds one.
    for (const std::string& cut : cuts) {
        suitetest::WriteBytes(L"T:\\Prj\\b.ses", cut);
        EXPECT_FALSE(junctionwork::ReadRoadStandardSection(L"T:\\Prj\\b.ses", sections));
        // The two sections from the good file must survive, so a reader may not clear or fill the
        // caller's array before the whole file has been read.
        EXPECT_EQ(sections.size(), 2u);
    }
    EXPECT_FALSE(junctionwork::ReadRoadStandardSection(L"T:\\Prj\\none.ses", sections));
    EXPECT_TRUE(Shown(L"打开标准断面文件错误！"));
}

TEST_F(RoadRecordsTest, BoardKindsAndFlagsWrittenBack) {
    CMemFile memory;
    {
        // The archive buffers its output; it is closed inside this block so that all bytes are in
        // memory before the rewind below.
        CArchive ar(&memory, CArchive::store);
        Cross::CBlkData board = Board(3, 1);
        // 9 is not a kind the file format has a code for; it is written as code 0.
        board.m_nType = 9;
        board.Serialize(ar);
        Cross::CNodeUnit node;
        node.m_bFlag = true;
        node.Serialize(ar);
        ar.Close();
    }
    memory.SeekToBegin();
    CArchive ar(&memory, CArchive::load);
    // Starts at -1 so that the 0 checked below must come from the stored bytes.
    int code = -1;
    ar >> code;
    EXPECT_EQ(code, 0);
    // The board's five reals are read past, width and slope first, because the node's data begins
    // right behind them.
    double reals[5];
    for (double& r : reals) ar >> r;
    Cross::CNodeUnit node;
    node.Serialize(ar);
    EXPECT_TRUE(node.m_bFlag);
}

TEST_F(RoadRecordsTest, GetZhBgs) {
    suitetest::WriteText(L"T:\\Prj\\x.bgs", L"0 10\r\n100 12 3000\r\n200 11\r\n");
    const std::wstring path = L"\"T:\\\\Prj\\\\x.bgs\"";
    const struct {
        // Integer and real stakes may be mixed and come back as reals: 100 gives 12 - 45² / 6000 =
        // 11.6625, and 80 gives 11.6 - 625 / 6000 = 11.4958. One entry that is not a number makes
        // the whole result nil.
        std::wstring args;
        std::wstring result;
        const wchar_t* message;
    } rows[] = {
        {L" '(100 200)", L"((100.0 11.6625 11.6625) (200.0 11.0 11.0))", nullptr},
        {L" '(50.0 80 130)", L"((50.0 11.0 11.0) (80.0 11.4958 11.4958) (130.0 11.6625 11.6625))", nullptr},
        {L" '(100 \"a\")", L"nil", L"\n 桩号列表中的桩号应为数"},
        {L" 100", L"nil", L"\n 函数 <DlJck_GetZhBgs> 需要的第二个参数为桩号列表"},
        {L"", L"nil", nullptr},
    };
    for (const auto& row : rows) {
        // The result is dropped on purpose: it takes away earlier output, so the search below sees
        // this row's messages.
        Printed();
        EXPECT_EQ(Eval(L"(dljck_getzhbgs " + path + row.args + L")"), row.result) << row.args;
        if (row.message != nullptr) {
            EXPECT_NE(Printed().find(row.message), std::wstring::npos) << row.args;
        }
    }
    Printed();
    // A number in place of the path is refused with its own message, even though the stake list is
    // good.
    EXPECT_EQ(Eval(L"(dljck_getzhbgs 5 '(100))"), L"nil");
    EXPECT_NE(Printed().find(L"\n 函数 <DlJck_GetZhBgs> 需要的第一个参数为bgs文件的路径 "), std::wstring::npos);
    EXPECT_EQ(Eval(L"(dljck_getzhbgs \"T:\\\\Prj\\\\none.bgs\" '(100))"), L"nil"); // no value
}

TEST_F(RoadRecordsTest, JunctionRoadFileKeepsOtherRoads) {
    // The files must really exist, because reading a road back gives an empty path once its file
    // is gone.
    for (const wchar_t* file : {L"T:\\Prj\\a1.bgs", L"T:\\Prj\\b2.bgs", L"T:\\Prj\\c3.bgs"})
        suitetest::WriteText(file, L"0 10\r\n");
    // Codes and paths belong together by index, so both arrays must be filled in the same order.
    CStringArray codes, paths;
    codes.Add(L"A1");
    codes.Add(L"B2");
    paths.Add(L"T:\\Prj\\a1.bgs");
    paths.Add(L"T:\\Prj\\b2.bgs");
    ASSERT_TRUE(junctionwork::WriteJunctionRoadPaths(codes, paths));
    CStringArray third, thirdPath;
    third.Add(L"C3");
    thirdPath.Add(L"T:\\Prj\\c3.bgs");
    // This write names C3 alone; the entries for A1 and B2 have to stay in the file beside it.
    ASSERT_TRUE(junctionwork::WriteJunctionRoadPaths(third, thirdPath));
    EXPECT_EQ(junctionwork::ReadJunctionRoadPath(L"A1"), L"T:\\Prj\\a1.bgs");
    // Codes are matched without regard to case: b2 finds the road stored as B2.
    EXPECT_EQ(junctionwork::ReadJunctionRoadPath(L"b2"), L"T:\\Prj\\b2.bgs");
    EXPECT_EQ(junctionwork::ReadJunctionRoadPath(L"C3"), L"T:\\Prj\\c3.bgs");
    // An unknown code gives an empty path, the same result as a road whose file has been removed.
    EXPECT_EQ(junctionwork::ReadJunctionRoadPath(L"D4"), L"");
    EXPECT_NE(suitetest::ReadText(L"T:\\Prj\\JckZh.set").find(L"交叉口桩号"), std::wstring::npos);
    // The standard library does not know the sandbox's T: drive, so the path is turned into a
    // native one first.
    std::filesystem::remove(suitetest::Native(L"T:\\Prj\\b2.bgs"));
    EXPECT_EQ(junctionwork::ReadJunctionRoadPath(L"B2"), L""); // a file gone is not offered
}

} // namespace
