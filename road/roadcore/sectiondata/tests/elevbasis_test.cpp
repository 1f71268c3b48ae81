// The elevation basis of a road: ground sections at a stake, the settings
// it starts with and the pipeline condition file.
#include "frame_test.h"

#include "roadcore/sectiondata/elevbasis.h"
#include "roadcore/sectiondata/hdmfile.h"

#include "testkit/sandbox.h"

#include <cwchar>
#include <filesystem>
#include <string>

namespace {

// Builds a ground section with its centre elevation and one point 10 out on either side. The
// elevations are absolute, not differences from the centre.
Bghn::CBghData Ground(double stake, double centre, double leftElev, double rightElev) {
    Bghn::CBghData g(stake);
    g.m_dMidElev1 = centre;
    g.m_bHasMidElev = true;
    g.m_LeftArr.Add(Bghn::CDhhData(10, leftElev));
    g.m_RightArr.Add(Bghn::CDhhData(10, rightElev));
    return g;
}

// The project is opened before StartAppInfo runs, and the tests below write and read their files
// in its folder T:\Prj.
class ElevBasisTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
    }
};

TEST_F(ElevBasisTest, GroundSectionAtAStake) {
    CRoadElevTotal basis;
    Bghn::CBghData out(-1);
    // Without ground sections both queries fail instead of giving a default range.
    EXPECT_FALSE(basis.GetBgnData(100, out));
    double first = 0, last = 0;
    EXPECT_FALSE(basis.GetMinZh_MaxZhByBghnData(first, last));

    basis.m_groundSections.Add(Ground(100, 50, 49, 51));
    ASSERT_TRUE(basis.GetBgnData(100, out)) << "a single section at its own stake";
    EXPECT_EQ(out.m_dZh, 100);
    // One section cannot be extended to other stakes: 120 has no second section to interpolate
    // with.
    EXPECT_FALSE(basis.GetBgnData(120, out));

    basis.m_groundSections.Add(Ground(140, 54, 53, 55));
    // The centre tells a hit from an interpolation. At 100.0001 interpolating would give 50 + 4 ·
    // 0.0001 / 40 = 50.00001, which the 1e-9 tolerance rejects; the section found must be the
    // stored one with 50. Half-way, at 120, the result is (50 + 54) / 2 = 52.
    struct Row {
        const char* name;
        double stake;
        bool found;
        double centre;
    } rows[] = {
        {"within the precision of the first", 100.0001, true, 50},
        {"at the second", 140, true, 54},
        {"half-way", 120, true, 52},
        {"before the first", 99, false, 0},
        {"after the last", 141, false, 0},
    };
    for (const Row& r : rows) {
        // The stake -1 serves as a sentinel: if it is still there after a failed call, the output
        // was not written.
        Bghn::CBghData section(-1);
        EXPECT_EQ(basis.GetBgnData(r.stake, section), r.found) << r.name;
        if (!r.found) {
            EXPECT_EQ(section.m_dZh, -1) << r.name << ": the output untouched";
            continue;
        }
        double centre = 0;
        // Offset 0 asks for the elevation on the centre line.
        ASSERT_TRUE(section.GetElev(0, centre)) << r.name;
        EXPECT_NEAR(centre, r.centre, 1e-9) << r.name;
    }
    Bghn::CBghData half;
    ASSERT_TRUE(basis.GetBgnData(120, half));
    EXPECT_EQ(half.m_dZh, 120) << "exactly the stake asked for";

    // Putting stake 300 in front breaks the order on purpose. The range query returns the stakes
    // of the first and last elements, 300 and 140, and not the smallest and largest, so callers
    // get a true range only from a sorted array.
    basis.m_groundSections.InsertAt(0, Ground(300, 0, 0, 0));
    ASSERT_TRUE(basis.GetMinZh_MaxZhByBghnData(first, last));
    EXPECT_EQ(first, 300) << "as stored, unsorted";
    EXPECT_EQ(last, 140);

    // The copy has its own ground sections: clearing it leaves the three of the source in place.
    CRoadElevTotal copy(basis);
    EXPECT_EQ(copy.m_groundSections.GetSize(), 3);
    copy.ClearData();
    EXPECT_EQ(copy.m_groundSections.GetSize(), 0);
    EXPECT_EQ(basis.m_groundSections.GetSize(), 3);
}

TEST_F(ElevBasisTest, TheFirstGroundSectionWithinThePrecisionIsFound) {
    // Sections closer than the stake precision: the first of them near the
    // stake is the one, whichever side of the stake it lies; a stake between
    // two sections is interpolated between exactly those.
    CRoadElevTotal basis;
    basis.m_groundSections.Add(Ground(100, 50, 49, 51));
    basis.m_groundSections.Add(Ground(200, 60, 59, 61));
    basis.m_groundSections.Add(Ground(200.0004, 70, 69, 71));
    basis.m_groundSections.Add(Ground(200.0008, 80, 79, 81));
    basis.m_groundSections.Add(Ground(300, 90, 89, 91));
    // The differences decide the rows. 199.9997 is 0.0003 from 200. 200.0006 is nearer to the
    // later two sections, yet the first one within the precision wins. 200.0015 is 0.0015 and
    // 0.0011 from the first two and 0.0007 from the third, so it takes the third. 250.0004 is the
    // midpoint of 200.0008 and 300, hence (80 + 90) / 2 = 85; starting from the section at 200
    // would give about 75.
    struct Row {
        const char* name;
        double stake;
        double foundStake;
        double centre;
    } rows[] = {
        {"below the close sections", 199.9997, 200, 60},
        {"among them", 200.0006, 200, 60},
        {"above them, near the last only", 200.0015, 200.0008, 80},
        {"between the first two", 150, 150, 55},
        {"after the close sections", 250.0004, 250.0004, 85},
        {"at the last", 300.0002, 300, 90},
    };
    for (const Row& r : rows) {
        Bghn::CBghData section(-1);
        ASSERT_TRUE(basis.GetBgnData(r.stake, section)) << r.name;
        EXPECT_EQ(section.m_dZh, r.foundStake) << r.name;
        double centre = 0;
        ASSERT_TRUE(section.GetElev(0, centre)) << r.name;
        EXPECT_NEAR(centre, r.centre, 1e-3) << r.name;
    }
    Bghn::CBghData untouched(-1);
    // 0.002 outside either end is past the precision, and there is no extrapolation.
    EXPECT_FALSE(basis.GetBgnData(300.002, untouched));
    EXPECT_FALSE(basis.GetBgnData(99.998, untouched));
    EXPECT_EQ(untouched.m_dZh, -1);
}

// A straight profile at elevation 100 from 0 to 1000, one 7.5 m lane each
// side falling 2 % outwards, flat ground at 99.
CRoadElevTotal FlatRoad() {
    CRoadElevTotal basis;
    basis.m_designElev.gradePoints.Add(ZDM::CBgsData(0, 100, 0));
    basis.m_designElev.gradePoints.Add(ZDM::CBgsData(1000, 100, 0));
    // Design and ground sections stand at both ends of the profile, so every stake from 0 to 1000
    // lies between two of them or on one.
    for (double stake : {0.0, 1000.0}) {
        HDM::CSesData section;
        section.m_dStake = stake;
        HDM::CBlkData lane;
        lane.m_nType = 1;
        lane.m_dWidth = 7.5;
        lane.m_dCrossSlope = -2;
        section.m_LeftBlkArr.Add(lane);
        section.m_RightBlkArr.Add(lane);
        basis.m_designSections.Add(section);
        basis.m_groundSections.Add(Ground(stake, 99, 99, 99));
    }
    return basis;
}

TEST_F(ElevBasisTest, DesignAndGroundElevationsAcrossTheSection) {
    const CRoadElevTotal basis = FlatRoad();
    // The design falls by 2 % of the distance from the centre line, on both sides alike: 5 out
    // gives 100 - 0.1 = 99.9, and the lane's edge at 7.5 gives 99.85. An offset of 7.6 lies
    // outside the only board, so there is no design elevation to return.
    struct Row {
        const char* name;
        double offset;
        bool ok;
        double design;
    } rows[] = {
        {"the centre line", 0, true, 100},    {"right", 5, true, 99.9},           {"left", -5, true, 99.9},
        {"the outer edge", 7.5, true, 99.85}, {"beyond the road", 7.6, false, 0},
    };
    for (const Row& r : rows) {
        double design = -1, ground = -1;
        EXPECT_EQ(basis.GetSjgZrg(500, r.offset, design, ground), r.ok) << r.name;
        // This is checked for the failing row too: a false result can come with a valid ground
        // elevation, so the return value speaks for the design.
        EXPECT_NEAR(ground, 99, 1e-9) << r.name << ": the ground is set first";
        if (r.ok) {
            EXPECT_NEAR(design, r.design, 1e-9) << r.name;
        }
    }
    // The message comes from the row at 7.6; being too far out is reported to the user as well as
    // returned.
    EXPECT_NE(Printed().find(L"距离大于路宽。"), std::wstring::npos);
    double design = 0, ground = 0;
    EXPECT_FALSE(basis.GetSjgZrg(1500, 0, design, ground)) << "no ground there";
}

TEST_F(ElevBasisTest, LoadingFromTheBasisFiles) {
    const CRoadElevTotal flat = FlatRoad();
    // The input files are made by the program's own writers, so the load below also checks that
    // what they write can be read back.
    ASSERT_TRUE(flat.m_designElev.Save(L"T:\\Prj\\K.bgs", nullptr));
    HDM::CHdmDataFile sections;
    sections.m_SesArr.Append(flat.m_designSections);
    ASSERT_TRUE(sections.WriteSesFile(L"T:\\Prj\\K.hdm", nullptr));
    // The row at 100 has two slopes on its left against one board in the sections. The row at 200
    // would fit, but the load below ends with no record at all, so one bad row costs the whole
    // record.
    suitetest::WriteText(L"T:\\Prj\\K.cg",
                         L"VORL40&K\r\nJD1 0\r\n100 -2 -2 = 2\r\n200 -2 = 2\r\n"); // two slopes, one board

    CRoadElevTotal basis;
    CRoadElevTotal::BasisFiles files;
    files.ground = L"T:\\Prj\\K.bghn";
    files.designElev = L"T:\\Prj\\K.bgs";
    files.sections = L"T:\\Prj\\K.hdm";
    files.superelevation = L"T:\\Prj\\K.cg";
    // No ground file was written. With the last argument false this fails the load; with true, as
    // below, the load goes on without ground.
    EXPECT_FALSE(basis.InitByBasisFiles(files, nullptr, false)) << "no ground file";
    // The basis is emptied between loads so that nothing read by the failed one can count towards
    // the sizes checked next.
    basis.ClearData();
    ASSERT_TRUE(basis.InitByBasisFiles(files, nullptr, true));
    EXPECT_EQ(basis.m_designElev.gradePoints.GetSize(), 2);
    EXPECT_EQ(basis.m_designSections.GetSize(), 2);
    EXPECT_EQ(basis.m_superelevation.GetSize(), 0) << "records that do not fit the sections are dropped";
    // A superelevation file that does not read (a row without its "=") is
    // named and the load fails, where it went on without the file.
    suitetest::WriteText(L"T:\\Prj\\K.cg", L"VORL40&K\r\nJD1 0\r\n100 -2 2\r\n");
    basis.ClearData();
    Script(L"ok");
    EXPECT_FALSE(basis.InitByBasisFiles(files, nullptr, true));
    basis.ClearData();
    files.sections = L"T:\\Prj\\none.hdm";
    EXPECT_FALSE(basis.InitByBasisFiles(files, nullptr, true));
}

TEST_F(ElevBasisTest, SettingsWithoutASettingsFile) {
    // Nothing but the constructor runs here, and the test writes no settings file first, so these
    // are the values a new basis starts from.
    const CRoadElevTotal basis;
    EXPECT_EQ(basis.m_nOnCentralDivider, 1);
    EXPECT_EQ(basis.m_nDesignLinePos, 0);
    EXPECT_EQ(basis.m_nWidenKind, 0);
}

TEST_F(ElevBasisTest, PipelineConditionFile) {
    HDM::CSesDataArray sections;
    HDM::CSesData section;
    section.m_dStake = 1100;
    HDM::CBlkData lane;
    lane.m_nType = 1;
    lane.m_dWidth = 7.5;
    lane.m_dCrossSlope = -1.5;
    section.m_LeftBlkArr.Add(lane);
    section.m_RightBlkArr.Add(lane);
    sections.Add(section);
    Bghn::BghArray ground;
    ground.Add(Ground(1100, 44, 43.5, 44.5));
    ZDM::CBgsDataArray grades;
    grades.Add(ZDM::CBgsData(1100, 45.2, 3000));
    CgJk::RoadSuperArray sup;
    CgJk::RoadSuper curve;
    curve.m_axisPos = 1;
    CgJk::Superelevation row;
    row.m_stake = 1150;
    row.m_leftSlopes.Add(-2);
    // 1234.5 prints as the eight characters 1234.500 and fills its column. The expected rows show
    // that a blank still separates it from the "=", here and in the widening row, where the wide
    // value stands on the left.
    row.m_rightSlopes.Add(1234.5);
    curve.m_rows.Add(row);
    sup.Add(curve);
    CgJk::RoadWidenArray widen;
    CgJk::RoadWiden wc;
    CgJk::HdmWiden wrow;
    wrow.m_stake = 1160;
    wrow.m_leftWidths.Add(1234.5);
    wrow.m_rightWidths.Add(3.5);
    wc.m_rows.Add(wrow);
    widen.Add(wc);

    // The three last numbers differ so that a swap would show: 2 is written as the design line
    // position, 1 as the widening kind and 0 as the central divider setting, although the file
    // lists them in another order.
    ASSERT_TRUE(CRoadElevTotal::SaveRoadElevTotalFile(L"T:\\Prj\\K.gx", sections, ground, grades, sup, widen,
                                                      2, 1, 0));
    const std::wstring text = suitetest::ReadText(L"T:\\Prj\\K.gx");
    // Pieces of text are looked for, so the column widths inside a row are fixed by this test but
    // the order of the rows is not. The left ground point is written with a negative offset,
    // -10.000, and the curve's axis position 1 follows its name in "JD1 1".
    for (const wchar_t* part :
         {L"设计高程线位置=2", L"中分带两侧车道延长线交点=0", L"加宽类型=1", L"K1100.000",
          L"1 7.500 -1.500 0 0.000 0.000 0.000 0", L"(1100.000 45.200 3000.000)", L"0.000   44.000",
          L"-10.000   43.500", L"10.000   44.500", L"JD1 1", L"1150.000     -2.000   =  1234.500",
          L"1160.000     1234.500 =  3.500"})
        EXPECT_NE(text.find(part), std::wstring::npos) << CStringA(part).GetString() << "\n"
                                                       << CStringA(text.c_str()).GetString();

    // Empty arrays are valid input: the file is written with its section marks and nothing between
    // them.
    ASSERT_TRUE(CRoadElevTotal::SaveRoadElevTotalFile(L"T:\\Prj\\E.gx", {}, {}, {}, {}, {}, 0, 0, 1));
    const std::wstring empty = suitetest::ReadText(L"T:\\Prj\\E.gx");
    // Cuts out what stands between two marks; the start mark's own length is added so that it is
    // not part of the result.
    const auto between = [&](const wchar_t* start, const wchar_t* end) {
        const std::size_t a = empty.find(start), b = empty.find(end);
        EXPECT_NE(a, std::wstring::npos);
        EXPECT_NE(b, std::wstring::npos);
        return empty.substr(a + std::wcslen(start), b - a - std::wcslen(start));
    };
    // Line breaks are the only characters allowed between the marks. A heading or a row written
    // for an empty array would be found here.
    EXPECT_EQ(between(L"[超高文件开始]", L"[超高文件结束]").find_first_not_of(L"\r\n"), std::wstring::npos);
    EXPECT_EQ(between(L"[加宽文件开始]", L"[加宽文件结束]").find_first_not_of(L"\r\n"), std::wstring::npos);

    // A folder already bears the file's name, so the file cannot be opened for writing. The save
    // must return false and leave the folder where it is.
    std::filesystem::create_directories(suitetest::Native(L"T:\\Prj\\dir.gx"));
    EXPECT_FALSE(CRoadElevTotal::SaveRoadElevTotalFile(L"T:\\Prj\\dir.gx", sections, ground, grades, sup,
                                                       widen, 0, 0, 1))
        << "an unwritable path";
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Prj\\dir.gx"));
}

TEST_F(ElevBasisTest, TheDefaultPathStaysInTheProjectFolder) {
    CString path;
    ASSERT_TRUE(CRoadElevTotal::DefaultGxPath(L"K1", path));
    EXPECT_EQ(path.Right(6), CString(L"\\K1.gx"));
    // These codes would give no file name or lead out of the folder: an empty code, a step up, a
    // separator, a drive letter and the parent folder itself. They are refused, not cleaned up.
    for (const wchar_t* code : {L"", L"..\\x", L"a/b", L"C:x", L".."})
        EXPECT_FALSE(CRoadElevTotal::DefaultGxPath(code, path)) << CStringA(code).GetString();
}

} // namespace
