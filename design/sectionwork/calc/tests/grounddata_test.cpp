// The calculation's ground data and stake lists: the kind of a ground file,
// level sections from a profile ground file, sections at stakes, the stakes
// of a stake list file and of the input data, the benching polylines.
#include "sectionwork/calc/grounddata.h"

#include "calctest.h"

#include "roadcore/sectiondata/elevbasis.h"
#include "roadcore/sectiondata/groundline.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "ge/point2d.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <vector>

namespace {

using calctest::kProjectIni;

// Coordinates of the size found in survey grids. A double still resolves about 5e-10 at three
// million, so the vertex checks can ask for 1e-6.
constexpr double kSurveyX = 500000.0;
constexpr double kSurveyY = 3000000.0;

class GroundDataTest : public calctest::CalcProjectTest {
protected:
    // A profile ground of two points, 100 at 320.5 and 120 at 321.25.
    static void ProfileGround(const std::wstring& path) {
        // The length is tested first because size() - 4 would wrap round for a shorter path and
        // substr would throw. Only the spellings .bgz and .BGZ are written as text, and another
        // extension goes to the saver below.
        if (path.size() > 4 && (path.substr(path.size() - 4) == L".bgz" || path.substr(path.size() - 4) == L".BGZ")) {
            File(path, L"100 320.5\r\n120 321.25\r\n");
            return;
        }
        ZDM::CZdmZrgFile ground;
        ground.groundPoints.Add(ZDM::CBgzData(100, 320.5));
        ground.groundPoints.Add(ZDM::CBgzData(120, 321.25));
        // A failed ASSERT in a helper leaves only the helper. The calling case runs on and then
        // fails at its own load.
        ASSERT_TRUE(ground.Save(path.c_str(), nullptr)) << testing::PrintToString(CString(path.c_str()));
    }
    // Ground falling from left to right through `elev`: one metre higher 5 m to the left, one
    // metre lower 5 m to the right.
    static Bghn::CBghData Section(double stake, double elev) {
        Bghn::CBghData section(stake);
        section.m_dMidElev1 = elev;
        section.m_bHasMidElev = true;
        section.m_LeftArr.Add(Bghn::CDhhData(-5, elev + 1));
        section.m_RightArr.Add(Bghn::CDhhData(5, elev - 1));
        return section;
    }
};

// Only what follows the last dot counts, so K.bghn.txt is not a section ground, and a dot in a
// folder name does no harm. A name without a dot is taken whole, which is why plain "bgz" is
// recognised. An empty path or an empty extension falls to the same type as an unknown one.
TEST_F(GroundDataTest, AGroundFileIsKnownByItsExtensionInAnyCase) {
    const struct {
        const wchar_t* path;
        int type;
    } rows[] = {{L"T:\\Prj\\K.bghn", 8}, {L"K.BGH", 8},       {L"a.b\\K.Xls", 8}, {L"K.xlsx", 8},
                {L"K.bgz", 2},           {L"K.BgZ", 2},       {L"bgz", 2},        {L"K.bgs", 23},
                {L"K.bghn.txt", 23},     {L"K.", 23},         {L"", 23}};
    for (const auto& row : rows)
        EXPECT_EQ(GetGroundFileType(row.path), row.type) << testing::PrintToString(CString(row.path));
}

// Workbooks are classed with the section grounds by GetGroundFileType, yet here they load as
// profile grounds, so the loader must not rely on that type alone.
TEST_F(GroundDataTest, AProfileGroundLoadsAsLevelSectionsOfItsOwnFormsInAnyCase) {
    for (const wchar_t* path : {L"T:\\Prj\\K.BGZ", L"T:\\Prj\\K.Xls", L"T:\\Prj\\K.xlsx"}) {
        ProfileGround(path);
        Bghn::BghArray sections;
        // A section that was there before the load. The count of 2 afterwards, not 3, shows that a
        // successful load replaces the list.
        sections.Add(Section(5, 1));
        ASSERT_TRUE(LoadGroundData(path, sections, nullptr)) << testing::PrintToString(CString(path));
        ASSERT_EQ(sections.GetSize(), 2);
        const Bghn::CBghData& last = sections[1];
        EXPECT_DOUBLE_EQ(last.m_dZh, 120);
        EXPECT_DOUBLE_EQ(last.m_dMidElev1, 321.25);
        // Without the width keys the line spans 1 m each side.
        ASSERT_EQ(last.m_LeftArr.GetSize(), 1);
        ASSERT_EQ(last.m_RightArr.GetSize(), 1);
        EXPECT_DOUBLE_EQ(last.m_LeftArr[0].m_dPingJu, -1);
        EXPECT_DOUBLE_EQ(last.m_LeftArr[0].m_dGaoCheng1, 321.25);
        EXPECT_DOUBLE_EQ(last.m_RightArr[0].m_dPingJu, 1);
        EXPECT_DOUBLE_EQ(last.m_RightArr[0].m_dGaoCheng1, 321.25);
    }
}

TEST_F(GroundDataTest, TheWidthKeysSetTheLevelLinesSpan) {
    // Both widths are written as positive numbers. The left one comes back as -25.5, since
    // distances left of the centre are negative in the section.
    File(kProjectIni, L"[横断面绘制参数]\r\n左侧地形宽=25.5\r\n右侧地形宽=30\r\n");
    ProfileGround(L"T:\\Prj\\K.bgz");
    Bghn::BghArray sections;
    ASSERT_TRUE(LoadGroundData(L"T:\\Prj\\K.bgz", sections, nullptr));
    ASSERT_EQ(sections.GetSize(), 2);
    EXPECT_DOUBLE_EQ(sections[0].m_LeftArr[0].m_dPingJu, -25.5);
    EXPECT_DOUBLE_EQ(sections[0].m_RightArr[0].m_dPingJu, 30);
    EXPECT_DOUBLE_EQ(sections[0].m_RightArr[0].m_dGaoCheng1, 320.5);
}

// The first file is a well-formed section ground and is refused all the same, because this loader
// takes profile grounds only. The others have an unknown extension, do not exist or hold no
// points. After a failure the caller's list must be as before, so it is safe to go on using it.
TEST_F(GroundDataTest, OtherGroundFilesAreRefusedAndTheListKept) {
    File(L"T:\\Prj\\K.bghn", L"100 320.5 -1 320.5 1 320.5\r\n");
    File(L"T:\\Prj\\K.txt", L"100 320.5\r\n");
    File(L"T:\\Prj\\E.bgz", L"");
    for (const wchar_t* path : {L"T:\\Prj\\K.bghn", L"T:\\Prj\\K.txt", L"T:\\Prj\\missing.bgz", L"T:\\Prj\\E.bgz"}) {
        Bghn::BghArray sections;
        sections.Add(Section(5, 1));
        EXPECT_FALSE(LoadGroundData(path, sections, nullptr)) << testing::PrintToString(CString(path));
        EXPECT_EQ(sections.GetSize(), 1);
    }
}

TEST_F(GroundDataTest, ABrokenInstallationIsToldInAMessageBox) {
    m_expectDry = true;
    m_checkMessageBoxes = false;
    // The set-up has already written the system settings file, so it has to be removed here. The
    // ground file is sound, and the load fails for the missing settings alone.
    std::filesystem::remove(suitetest::Native(roadtest::kSysIni));
    ProfileGround(L"T:\\Prj\\K.bgz");
    Bghn::BghArray sections;
    EXPECT_FALSE(LoadGroundData(L"T:\\Prj\\K.bgz", sections, nullptr));
    bool told = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        told = told || line.find(L"软件安装破坏，找不到系统工程配置文件!") != std::wstring::npos;
    EXPECT_TRUE(told);
}

// The ground runs from 0 to 20. Stake 10 could be interpolated but 30 lies beyond the end, and
// that one miss must leave the model's sections untouched rather than half replaced.
TEST_F(GroundDataTest, TheSectionsAtStakesReplaceTheModelsOnlyWhenEveryStakeHasOne) {
    CRoadElevTotal model;
    model.m_groundSections.Add(Section(0, 100));
    model.m_groundSections.Add(Section(20, 102));
    StakeList outside;
    for (double stake : {10.0, 30.0})
        outside.Add(stake);
    EXPECT_FALSE(GetBghDataAtStakes(model, outside));
    ASSERT_EQ(model.m_groundSections.GetSize(), 2);
    EXPECT_DOUBLE_EQ(model.m_groundSections[1].m_dZh, 20);

    StakeList inside;
    // Given in falling order on purpose: the new sections follow the list's order and are not
    // sorted. Stake 10 lies midway between 100 and 102, hence the 101 below.
    for (double stake : {20.0, 10.0})
        inside.Add(stake);
    ASSERT_TRUE(GetBghDataAtStakes(model, inside));
    ASSERT_EQ(model.m_groundSections.GetSize(), 2);
    EXPECT_DOUBLE_EQ(model.m_groundSections[0].m_dZh, 20);
    EXPECT_DOUBLE_EQ(model.m_groundSections[1].m_dZh, 10);
    EXPECT_NEAR(model.m_groundSections[1].m_dMidElev1, 101, 1e-9);
}

// Blank lines, a note, a word and 1e8 are skipped without failing the file, as long as one usable
// stake is left.
TEST_F(GroundDataTest, AStakeListFileGivesTheLinesThatAreStakesOfTheRoad) {
    File(L"T:\\Prj\\K.sl", L"100.5\r\n\r\n;note\r\n1e8\r\nabc\r\n");
    StakeList stakes;
    ASSERT_TRUE(ParseStakeList(L"T:\\Prj\\K.sl", stakes, nullptr));
    EXPECT_EQ(calctest::StakeValues(stakes), (std::vector<double>{100.5}));

    File(L"T:\\Prj\\N.sl", L"\r\nabc\r\n");
    // `stakes` still holds the 100.5 of the first file. Neither a file without stakes nor a
    // missing one may empty it.
    EXPECT_FALSE(ParseStakeList(L"T:\\Prj\\N.sl", stakes, nullptr));
    EXPECT_FALSE(ParseStakeList(L"T:\\Prj\\missing.sl", stakes, nullptr));
    EXPECT_EQ(stakes.GetSize(), 1);
}

TEST_F(GroundDataTest, TheInputDataStakesAreCollectedInOrderThenSortedAndThinned) {
    HDM::CNewRoadSpd slopes;
    HDM::CNewSpdData left;
    left.m_dStartStake = 0;
    left.m_dEndStake = 50;
    slopes.m_left.Add(left);
    HDM::CNewSpdData right;
    right.m_dStartStake = 5;
    right.m_dEndStake = 45;
    slopes.m_right.Add(right);
    CArray<ZDM::FormationData, const ZDM::FormationData&> structures;
    ZDM::FormationData bridge;
    bridge.m_startStake = 12;
    bridge.m_endStake = 18;
    structures.Add(bridge);
    CArray<ZDM::JckData, const ZDM::JckData&> junctions;
    ZDM::JckData junction;
    junction.m_centerStake = 30;
    // The front distance is taken off the centre stake and the back distance added, so this
    // junction gives 30 - 4 = 26, 30 and 30 + 6 = 36.
    junction.m_frontDist = 4;
    junction.m_backDist = 6;
    junctions.Add(junction);

    CRoadElevTotal model;
    model.m_groundSections.Add(Section(20, 100));
    model.m_groundSections.Add(Section(0, 100));
    HDM::CSesData form;
    // Close enough to 0 to count as the same stake. It survives in the raw list and must be gone
    // from the thinned one.
    form.m_dStake = 0.0000001;
    model.m_designSections.Add(form);
    CgJk::RoadSuper curve;
    CgJk::Superelevation row;
    row.m_stake = 40;
    curve.m_rows.Add(row);
    row.m_stake = 44;
    curve.m_rows.Add(row);
    model.m_superelevation.Add(curve);
    CgJk::RoadWiden widen;
    CgJk::HdmWiden widenRow;
    widenRow.m_stake = 41;
    widen.m_rows.Add(widenRow);
    model.m_widening.Add(widen);
    HDM::CHthnDataArray soil;
    HDM::CHthnData replaced;
    replaced.m_dStartStake = 18;
    replaced.m_dEndStake = 60;
    soil.Add(replaced);

    StakeList data;
    // This collector only appends: ground, sections, left slopes, right slopes, structures, then
    // junctions. Repeats stay in, so 0 appears twice beside 0.0000001.
    ASSERT_TRUE(CollectDataStakes(model.m_groundSections, model.m_designSections, slopes, structures, junctions,
                                  data));
    EXPECT_EQ(calctest::StakeValues(data), (std::vector<double>{20, 0, 0.0000001, 0, 50, 5, 45, 12, 18, 26, 30, 36}));

    StakeList all;
    // A stake already in the list stays and is sorted in with the rest. Superelevation adds 40 and
    // 44, widening 41 and soil replacement 18 and 60. The second 18 and the copies of 0 fall out.
    all.Add(-1);
    ASSERT_TRUE(CollectAllDataStakes(model, slopes, structures, junctions, soil, all));
    EXPECT_EQ(calctest::StakeValues(all), (std::vector<double>{-1, 0, 5, 12, 18, 20, 26, 30, 36, 40, 41, 44, 45, 50, 60}));

    StakeList none;
    // A source without rows answers false and adds nothing.
    EXPECT_FALSE(CollectSuperStakes(CgJk::RoadSuperArray(), none));
    EXPECT_FALSE(CollectWidenStakes(CgJk::RoadWidenArray(), none));
    EXPECT_FALSE(CollectSoilStakes(HDM::CHthnDataArray(), none));
}

TEST_F(GroundDataTest, AnEmptyPointListLeavesThePointArrayAsItWas) {
    AcGePoint3dArray out;
    out.append(AcGePoint3d(1, 2, 3));
    ToPoint3dArray(CArray<DL::Point2d, const DL::Point2d&>(), out);
    ASSERT_EQ(out.length(), 1);
    CArray<DL::Point2d, const DL::Point2d&> points;
    points.Add(DL::Point2d(kSurveyX, kSurveyY));
    // Points are appended to what the array already holds, with z set to 0.
    ToPoint3dArray(points, out);
    ASSERT_EQ(out.length(), 2);
    EXPECT_EQ(out[1], AcGePoint3d(kSurveyX, kSurveyY, 0));
}

TEST_F(GroundDataTest, ABenchingStepGetsASecondVertexOnlyBeyondThePointTolerance) {
    HDM::StakeStep record;
    HDM::StepUnit first;
    first.m_points.Add(HDM::Distance_Elev(10, 100, 100.00009)); // 0.0009 drawn: one vertex
    first.m_points.Add(HDM::Distance_Elev(12, 100, 100.5));    // two on one vertical
    record.m_units.Add(first);
    // One point is one vertex and makes no line. It also stands between the two units that join,
    // so it must not break the polyline they share.
    HDM::StepUnit lonely;
    lonely.m_points.Add(HDM::Distance_Elev(30, 90, 90));
    record.m_units.Add(lonely);
    HDM::StepUnit second; // starts where the first ends: joined
    second.m_points.Add(HDM::Distance_Elev(12, 100.5, 100.5));
    second.m_points.Add(HDM::Distance_Elev(15, 101, 101));
    record.m_units.Add(second);

    AcArray<AcDbPolyline*> polylines;
    // The array owns its polylines: the routine deletes what it finds there, so the entries must
    // be heap objects that nobody else keeps. The new ones pass to the caller, who deletes them at
    // the end.
    polylines.append(new AcDbPolyline()); // deleted first
    const AcGePoint3d base(kSurveyX, kSurveyY, 0);
    ASSERT_TRUE(CreateStepPlines(polylines, &record, 2, 10, 95, base));
    ASSERT_EQ(polylines.length(), 1);
    AcDbPolyline* joined = polylines[0];
    ASSERT_EQ(joined->numVerts(), 4u);
    // Drawn x is the distance times 2 and drawn y is the elevation above 95 times 10, both from
    // the base point. Distance 12 at elevation 100.5 becomes 24 and 55. The units meet there, and
    // the shared vertex is listed once.
    const AcGePoint2d expected[] = {{kSurveyX + 20, kSurveyY + 50},
                                    {kSurveyX + 24, kSurveyY + 50},
                                    {kSurveyX + 24, kSurveyY + 55},
                                    {kSurveyX + 30, kSurveyY + 60}};
    for (unsigned i = 0; i < 4; ++i) {
        AcGePoint2d vertex;
        ASSERT_EQ(joined->getPointAt(i, vertex), Acad::eOk);
        EXPECT_NEAR(vertex.x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(vertex.y, expected[i].y, 1e-6) << i;
    }
    delete joined;

    AcArray<AcDbPolyline*> none;
    // A null record and a record without any drawable unit both answer false and leave the array
    // empty.
    EXPECT_FALSE(CreateStepPlines(none, nullptr, 1, 1, 0, base));
    HDM::StakeStep single;
    single.m_units.Add(lonely);
    EXPECT_FALSE(CreateStepPlines(none, &single, 1, 1, 0, base));
    EXPECT_EQ(none.length(), 0);
}

} // namespace
