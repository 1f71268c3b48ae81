// The terrain extraction on a planar terrain (z = a + b·x + c·y at the
// tagged points, so the triangulation gives the plane everywhere inside):
// the sample offsets, the samples' elevations, a drawing with too few
// points, a break half-way, widths kept when the plan search finds none,
// and the returned file taken into the project.
#include "groundtest.h"

#include "sectionwork/groundtools/dxttbgdlg.h"
#include "sectionwork/groundtools/dxttiqubghn.h"

#include "roadcore/model/stakedef.h"
#include "roadcore/sectiondata/terrainaccess.h"
#include "roadstore/projmanager.h"

#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using groundtest::kGroundX0;
using groundtest::kGroundY0;

// A plane is reproduced exactly by linear interpolation in any triangle, so the expected elevation
// does not depend on how the points are triangulated. For example, 50 m along the road and 20 m to
// its left gives 100 + 0.5 + 0.4 = 100.9.
double PlanarElev(double x, double y) {
    return 100 + 0.01 * (x - kGroundX0) + 0.02 * (y - kGroundY0);
}

// Copies into a vector so that whole lists can be compared with one EXPECT_EQ.
std::vector<double> OffsetValues(const CArray<double, double>& values) {
    return std::vector<double>(values.GetData(), values.GetData() + values.GetSize());
}

// A kind of -1 means that no offer was made, which the unreadable file's test relies on.
struct OfferSeen {
    int kind = -1;
    std::wstring text;
};
// Global because SeeOffer is a free function and has no object to write to; SetUp clears it so
// that no test sees the offer of an earlier one.
OfferSeen g_offerSeen;

void SeeOffer(int kind, const CString& stakeCode, const CString& description) {
    g_offerSeen.kind = kind;
    g_offerSeen.text = std::wstring(stakeCode.GetString()) + L" " + description.GetString();
}

// Fixture with a drawing that holds one road axis, where stake s lies at x = kGroundX0 + s.
// Terrain points are added by each test that needs them, since their number is itself a case.
class DxtTiQuBghnTest : public groundtest::GroundToolsTest {
protected:
    void SetUp() override {
        GroundToolsTest::SetUp();
        platform::Interaction::Instance().Reset();
        g_offerSeen = OfferSeen{};
        AddLayer(L"AXIS");
        AddLayer(L"PP-DX-PT");
        // Road K from 0 to 100 along x.
        auto* line = new AcDbLine(AcGePoint3d(kGroundX0, kGroundY0, 0), AcGePoint3d(kGroundX0 + 100, kGroundY0, 0));
        line->setLayer(L"AXIS");
        ASSERT_EQ(KV::Append(line, m_axis), Acad::eOk);
        // The line is closed first because WriteStakeDef reaches it again through its id.
        line->close();
        ASSERT_TRUE(DL::WriteStakeDef(m_axis, L"K", L"路", 0, 100, 1, false));
    }
    void TearDown() override {
        // Triangulations live outside the fixture, so they are removed one after another from
        // index 0 until none is left; otherwise a later test could find the terrain of this one.
        while (DL::Destory_Triangle(0)) {
        }
        GroundToolsTest::TearDown();
    }
    static void TerrainPoint(double x, double y) {
        auto* point = new AcDbPoint(AcGePoint3d(x, y, PlanarElev(x, y)));
        point->setLayer(L"PP-DX-PT");
        AcDbObjectId id;
        ASSERT_EQ(KV::Append(point, id), Acad::eOk);
        point->close();
        // The elevation is stored as a tagged real as well as in the point's z. The tag is written
        // through the id, hence after the close above.
        ASSERT_TRUE(OxData(id).SetxData(L"ZRBG", 1040, PlanarElev(x, y)));
    }
    // Points every 20 m from 20 m before the road to 20 m after it, 40 m
    // either side.
    static void PlanarTerrain() {
        // This gives 8 by 5 points, 40 in all. The farthest samples lie 26 m from the axis, so the
        // 40 m on either side keep them inside the triangulation.
        for (double dx = -20; dx <= 120; dx += 20)
            for (double dy = -40; dy <= 40; dy += 20)
                TerrainPoint(kGroundX0 + dx, kGroundY0 + dy);
    }
    // The road picked, the typed widths 20 and 20 with the default interval
    // and extension confirmed, then `after`.
    void ScriptRun(const std::wstring& after) {
        // The pick point is the middle of the axis, at stake 50. With the typed width of 20 the
        // default extension of 6 puts the outermost sample at 26.
        Script(std::to_wstring(kGroundX0 + 50) + L"," + std::to_wstring(kGroundY0) + L"\n" +
               step::Lines({step::Check(CDxtTbgDlg::IDC_DXT_SOURCE_WIDTH), step::Click(IDOK)}) + L"\n" + after);
    }
    AcDbObjectId m_axis;
};

// The limit closes the list unless the last multiple already reaches it within the tolerance: 24
// stands for 24.0005, and 8 is not listed twice. An interval of 30 beyond a limit of 26 leaves
// only the limit.
TEST(DxtSampleOffsets, EveryIntervalThenTheLimitOrTheOffsetWithinTheToleranceOfIt) {
    const struct {
        double interval, limit;
        std::vector<double> offsets;
    } rows[] = {
        {4, 26, {4, 8, 12, 16, 20, 24, 26}},
        {4, 24.0005, {4, 8, 12, 16, 20, 24}},
        {30, 26, {26}},
        {4, 8, {4, 8}},
    };
    for (const auto& row : rows) {
        CArray<double, double> offsets;
        CDxtTiQuBghn::SampleOffsets(row.interval, row.limit, offsets);
        EXPECT_EQ(OffsetValues(offsets), row.offsets) << row.interval << " " << row.limit;
    }
}

TEST_F(DxtTiQuBghnTest, APlanarTerrainGivesThePlaneAtEverySampleAndTheFileIsTheRoads) {
    PlanarTerrain();
    // The scripted editor saves the work file it was given under the name that the project must
    // record afterwards.
    Plan({"save T:\\Prj\\Kdx.bghn"});
    ScriptRun(L"");
    // Another extraction's work file in the shared folder stays its own.
    suitetest::WriteText(L"T:\\Prj\\kvvrtemp\\K.tmp", L"another run's work");
    CDxtTiQuBghn extraction(SeeOffer);
    extraction.Run();

    const std::vector<std::wstring> runs = EditorRuns();
    ASSERT_EQ(runs.size(), 1u);
    // The work file: a name of this run's own in the project's kvvrtemp.
    const std::wstring open = runs[0].substr(0, runs[0].find(L"|project="));
    const std::wstring folder = L"args=1|open=T:\\Prj\\kvvrtemp\\K";
    // rfind from position 0 finds the text only at the start, so this is a prefix test. The rest
    // of the name is left open because it differs from run to run.
    ASSERT_EQ(open.rfind(folder, 0), 0u) << platform::WideToUtf8(open);
    EXPECT_EQ(open.substr(open.size() - 4), L".TMP");
    EXPECT_EQ(suitetest::ReadText(L"T:\\Prj\\kvvrtemp\\K.tmp"), L"another run's work");
    Bghn::BghArray sections;
    ASSERT_TRUE(Bghn::ReadBghnFile(L"T:\\Prj\\Kdx.bghn", sections, nullptr));
    // The start and end stakes are certain; how many lie between them is not fixed here.
    ASSERT_GE(sections.GetSize(), 2);
    EXPECT_EQ(sections[0].m_dZh, 0);
    EXPECT_EQ(sections[sections.GetSize() - 1].m_dZh, 100);
    const std::vector<double> offsets{4, 8, 12, 16, 20, 24, 26};
    for (const Bghn::CBghData& section : sections) {
        SCOPED_TRACE(section.m_dZh);
        const double x = kGroundX0 + section.m_dZh;
        EXPECT_NEAR(section.m_dMidElev1, PlanarElev(x, kGroundY0), Bghn::kGroundTol);
        ASSERT_EQ(section.m_LeftArr.GetSize(), 7);
        ASSERT_EQ(section.m_RightArr.GetSize(), 7);
        for (int i = 0; i < 7; ++i) {
            // Left offsets are stored negative, and left is +y because the road runs along +x. At
            // stake 50 the first samples are 100.58 on the left and 100.42 on the right.
            EXPECT_EQ(section.m_LeftArr[i].m_dPingJu, -offsets[i]);
            EXPECT_NEAR(section.m_LeftArr[i].m_dGaoCheng1, PlanarElev(x, kGroundY0 + offsets[i]), Bghn::kGroundTol);
            EXPECT_EQ(section.m_RightArr[i].m_dPingJu, offsets[i]);
            EXPECT_NEAR(section.m_RightArr[i].m_dGaoCheng1, PlanarElev(x, kGroundY0 - offsets[i]), Bghn::kGroundTol);
        }
    }
    CString recorded;
    // The returned file has to be registered for road K, not merely exist on disk.
    ASSERT_TRUE(CProjManager::FileExist(CProjManager::eBghn, L"K"));
    CProjManager::GetFilePath(CProjManager::eBghn, L"K", recorded, false);
    EXPECT_EQ(recorded, CString(L"T:\\Prj\\Kdx.bghn"));
    EXPECT_EQ(g_offerSeen.kind, 17);
    EXPECT_EQ(g_offerSeen.text, L"K 横断地形图提取自然标高");
}

// A triangulation needs three points, and the count is tested before the road is asked for. No
// answers are scripted, so a prompt would have nothing to read.
TEST_F(DxtTiQuBghnTest, TwoTaggedPointsEndBeforeAnyPrompt) {
    TerrainPoint(kGroundX0, kGroundY0);
    TerrainPoint(kGroundX0 + 10, kGroundY0);
    (void)Printed();
    CDxtTiQuBghn extraction(SeeOffer);
    extraction.Run();
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"\n 当前图中自然标高离散点小于三个,不能自动提取标高!"), std::wstring::npos);
    EXPECT_EQ(printed.find(L"道路中心线"), std::wstring::npos) << "no road prompt";
    EXPECT_TRUE(EditorRuns().empty());
}

TEST_F(DxtTiQuBghnTest, ABreakHalfWayHandsOverOnlyTheStakesExtracted) {
    PlanarTerrain();
    Plan({"save T:\\Prj\\Kdx.bghn"});
    // The break comes after the road and the dialog have been answered, so it falls into the
    // extraction itself.
    ScriptRun(L"<break:1>\n");
    (void)Printed();
    CDxtTiQuBghn extraction(SeeOffer);
    extraction.Run();
    Bghn::BghArray sections;
    ASSERT_TRUE(Bghn::ReadBghnFile(L"T:\\Prj\\Kdx.bghn", sections, nullptr));
    // A break keeps finished sections and still hands them to the editor. The second stake's value
    // is left open, so its elevation is compared with the plane at whatever stake it carries.
    ASSERT_EQ(sections.GetSize(), 2);
    EXPECT_EQ(sections[0].m_dZh, 0);
    EXPECT_NEAR(sections[1].m_dMidElev1, PlanarElev(kGroundX0 + sections[1].m_dZh, kGroundY0), Bghn::kGroundTol);
    EXPECT_NE(Printed().find(L"已提取2个桩号"), std::wstring::npos);
}

TEST_F(DxtTiQuBghnTest, AnUnreadableStandardSectionFileEndsWithItsMessage) {
    m_checkMessageBoxes = false; // the error box is the case
    PlanarTerrain();
    // The file exists, so the dialog accepts it as the source; the failure comes only when it is
    // read afterwards.
    suitetest::WriteText(L"T:\\Prj\\K.hdm", L"no sections\r\n");
    Script(std::to_wstring(kGroundX0 + 50) + L"," + std::to_wstring(kGroundY0) + L"\n" +
           step::Lines({step::Click(IDOK)}) + L"\nok\n");
    CDxtTiQuBghn extraction(SeeOffer);
    extraction.Run();
    EXPECT_EQ(groundtest::TimesTold(L"读取文件:T:\\Prj\\K.hdm 时发生错误,请检查文件是否正确."), 1);
    EXPECT_TRUE(EditorRuns().empty());
    // Neither the editor nor the offer may be reached after the read error.
    EXPECT_EQ(g_offerSeen.kind, -1);
}

// PrepareSamples is called directly with the members that the dialog would otherwise fill. The
// drawing holds only the axis, so the plan search has no road edge to find.
TEST_F(DxtTiQuBghnTest, AFailedPlanSearchKeepsTheWidthsBefore) {
    CDxtTiQuBghn extraction;
    AcDbObjectIdArray ids;
    ids.append(m_axis);
    ASSERT_TRUE(extraction.m_road.Set(ids, false));
    extraction.m_nWidthSource = CDxtTbgDlg::kWidthFromPlan;
    extraction.m_dLeftWidth = 7;
    extraction.m_dRightWidth = 9;
    extraction.m_arrStakes.Add(10);
    extraction.m_arrStakes.Add(20);
    extraction.PrepareSamples();
    ASSERT_EQ(extraction.m_ground.GetSize(), 2);
    for (const Bghn::OneHDMData& record : extraction.m_ground) {
        ASSERT_FALSE(record.LeftArr.IsEmpty());
        // The widths set beforehand survive and only the extension of 6 is added: 7 + 6 = 13 on
        // the left, 9 + 6 = 15 on the right.
        EXPECT_EQ(record.LeftArr[record.LeftArr.GetSize() - 1].PingJu, 13);
        EXPECT_EQ(record.RightArr[record.RightArr.GetSize() - 1].PingJu, 15);
    }
}

} // namespace
