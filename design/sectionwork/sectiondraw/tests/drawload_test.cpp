// A drawing filled from the road's files as the calculate-and-draw dialog
// fills it: what it reads and the job it makes, the checks of the files
// before anything is read, the ground at the stakes asked for, and the
// road's sections drawn in sheets from it.
#include "sectionwork/sectiondraw/drawload.h"

#include "roadfiles.h"

#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using drawtest::kSurveyBase;

class DrawLoadTest : public drawtest::RoadFilesTest {
protected:
    static HdmDrawRequest Request() {
        HdmDrawRequest request;
        request.stakeCode = drawtest::kRoadFilesCode;
        request.start = 0;
        request.end = 40;
        request.basePoint.set(kSurveyBase.x, kSurveyBase.y, 0);
        return request;
    }
};

TEST_F(DrawLoadTest, TheRoadsFilesFillTheDrawingAndTheJob) {
    CHdmDraw draw;
    BatchUnit job;
    CString message = L"x";
    ASSERT_TRUE(FillHdmDraw(Request(), draw, job, message)) << platform::WideToUtf8(message.GetString());
    EXPECT_TRUE(message.IsEmpty());
    EXPECT_EQ(draw.stakeCode, L"R1");
    EXPECT_EQ(draw.roadName, L"一号路");
    EXPECT_EQ(draw.elevTotal.m_groundSections.GetSize(), 5);
    EXPECT_EQ(draw.elevTotal.m_designSections.GetSize(), 3);
    EXPECT_EQ(draw.elevTotal.m_designElev.gradePoints.GetSize(), 3);
    EXPECT_EQ(draw.results.GetSize(), 4);
    EXPECT_EQ(draw.earthwork.GetSize(), 4);
    EXPECT_EQ(draw.soilReplacement.GetSize(), 1);
    // The two centre elevations at 20.
    EXPECT_TRUE(draw.elevTotal.m_groundSections[2].m_bHasMidElev2);

    EXPECT_EQ(job.sources.paths[HdmSourceFiles::kGround], L"T:\\Prj\\R1.bghn");
    EXPECT_EQ(job.sources.paths[HdmSourceFiles::kSlopeResults], L"T:\\Prj\\R1.hdr");
    EXPECT_EQ(job.sources.paths[HdmSourceFiles::kThickness], L"T:\\Prj\\R1.hthn");
    EXPECT_TRUE(job.sources.paths[HdmSourceFiles::kBenching].IsEmpty());
    EXPECT_FALSE(job.batchId.IsEmpty());
    EXPECT_EQ(job.mode, BatchUnit::kSheets);
    EXPECT_EQ(job.frameKind, 3);
    EXPECT_EQ(job.basePoint, Request().basePoint);
    EXPECT_EQ(job.stakeRange.m_start, 0);
    EXPECT_EQ(job.stakeRange.m_end, 40);
    EXPECT_FALSE(job.adaptive);
}

TEST_F(DrawLoadTest, AdaptiveSheetsFromTheSettingsColumnsNever) {
    struct Row {
        const wchar_t* setting;
        int mode;
        bool adaptive;
    } rows[] = {
        {L"自适应出图=1\r\n", BatchUnit::kSheets, true},
        {L"自适应出图=0\r\n", BatchUnit::kSheets, false},
        {L"", BatchUnit::kSheets, false},
        {L"自适应出图=1\r\n", BatchUnit::kColumns, false},
    };
    for (const Row& row : rows) {
        Settings(std::wstring(L"[横断面出图设置]\r\n") + row.setting);
        HdmDrawRequest request = Request();
        request.mode = row.mode;
        CHdmDraw draw;
        BatchUnit job;
        CString message;
        ASSERT_TRUE(FillHdmDraw(request, draw, job, message));
        EXPECT_EQ(job.adaptive, row.adaptive) << platform::WideToUtf8(row.setting) << row.mode;
    }
}

TEST_F(DrawLoadTest, AMissingOrMisnamedFileStopsTheRunWithItsMessage) {
    struct Row {
        const wchar_t* remove; // file taken away
        const wchar_t* make;   // file put in its place
        const wchar_t* message;
    } rows[] = {
        {L"T:\\Prj\\R1.bghn", nullptr, L"没有横断面自然标高文件,不能绘图!"},
        {L"T:\\Prj\\R1.bgs", nullptr, L"没有设计标高文件,不能绘图!"},
        {L"T:\\Prj\\R1.hdm", nullptr, L"没有横断面定义文件,不能绘图!"},
        {L"T:\\Prj\\R1.hdr", nullptr, L"没有放坡结果文件,不能绘图!"},
        {L"T:\\Prj\\R1.ewk", nullptr, L"没有土方结果文件,不能绘图!"},
    };
    for (const Row& row : rows) {
        const std::filesystem::path path = suitetest::Native(row.remove);
        const std::filesystem::path kept = path.string() + ".kept";
        std::filesystem::rename(path, kept);
        CHdmDraw draw;
        BatchUnit job;
        CString message;
        EXPECT_FALSE(FillHdmDraw(Request(), draw, job, message));
        EXPECT_EQ(message, row.message);
        EXPECT_TRUE(draw.elevTotal.m_groundSections.IsEmpty());
        std::filesystem::rename(kept, path);
    }
}

// The road's benching file damaged (an elevation "1g.5"): named by its
// reader and nothing drawn, where the sections were drawn without it.
TEST_F(DrawLoadTest, ABenchingFileThatDoesNotReadStopsTheRun) {
    suitetest::WriteText(L"T:\\Prj\\R1.wtj", L"10 0 1g.5 97 5 96 96\r\n");
    platform::Interaction::Instance().Reset();
    platform::Interaction::Instance().Push(L"ok");
    CHdmDraw draw;
    BatchUnit job;
    CString message;
    EXPECT_FALSE(FillHdmDraw(Request(), draw, job, message));
    int named = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(L"挖台阶文件T:\\Prj\\R1.wtj第1行有错:  高程 1g.5 表示有问题，该文件未读入。") != std::wstring::npos)
            ++named;
    EXPECT_EQ(named, 1);
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    std::filesystem::remove(suitetest::Native(L"T:\\Prj\\R1.wtj"));
}

TEST_F(DrawLoadTest, TheGroundAtTheStakesAskedForAndNoneBeforeTheFirst) {
    HdmDrawRequest request = Request();
    request.stakes.Add(5);
    request.stakes.Add(20);
    CHdmDraw draw;
    BatchUnit job;
    CString message;
    ASSERT_TRUE(FillHdmDraw(request, draw, job, message));
    ASSERT_EQ(draw.elevTotal.m_groundSections.GetSize(), 2);
    EXPECT_EQ(draw.elevTotal.m_groundSections[0].m_dZh, 5);
    EXPECT_NEAR(draw.elevTotal.m_groundSections[0].m_dMidElev1, 98, drawtest::kDrawTol);

    request.stakes.RemoveAll();
    request.stakes.Add(-5);
    CHdmDraw before;
    EXPECT_FALSE(FillHdmDraw(request, before, job, message));
    EXPECT_TRUE(message.IsEmpty());
}

TEST_F(DrawLoadTest, TheRoadDrawnInTwoSheetsTheStakeWithoutResultsReported) {
    CHdmDraw draw;
    BatchUnit job;
    CString message;
    ASSERT_TRUE(FillHdmDraw(Request(), draw, job, message));
    ASSERT_TRUE(draw.DrawBatch(job));
    EXPECT_EQ(suitetest::EntitiesOf<AcDbBlockReference>(Db(), hdmlayer::kFrame).size(), 2u);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), hdmlayer::kCentre).size(), 4u);
    EXPECT_EQ(draw.Job().entityIds.length(), 4);
    const std::wstring printed = suitetest::CommandLineText();
    const std::wstring line = L"\n桩号：" + std::wstring(draw.chain.GetBCStake(40, true).GetString()) +
                              L" 没有绘制成功，请重新计算横断后再绘制此桩。";
    EXPECT_NE(printed.find(line), std::wstring::npos) << platform::WideToUtf8(printed);
    // Two ground lines a section, two more for the replaced soil at 20.
    EXPECT_EQ(On(hdmlayer::kGround).size(), 10u);
    // The wall at 30, the last stake drawn.
    EXPECT_TRUE(draw.WallDrawn(true));
    EXPECT_FALSE(draw.WallDrawn(false));
}

} // namespace

TEST_F(DrawLoadTest, AWallStandsUnderTheSlopeLineOfItsFaceOnEitherSide) {
    // 直立式 fill walls at 30 on both sides, 3 m high, top b1 0.5 m, base b
    // 1.5 m, positioned 0.3 m along the top from the back's top corner, 0.2 m
    // short of the face's: the calculation lays the slope from the edge
    // 0.2 m outward along the top,
    // then down the battered face to its foot, 1.0 m further out and 3 m
    // down; the vertical back stands 0.5 m inside the face's top corner.
    HDM::CHdrDataArray results;
    for (double stake : drawtest::kRoadFilesDrawn) {
        HDM::CHdrData result = Result(stake, false);
        if (stake == 30) {
            for (bool left : {true, false}) {
                HDM::CHdrUnit& unit = (left ? result.m_leftUnits : result.m_rightUnits)[0];
                unit.m_slpData.m_nComType = HDM::CSlpData::kWall;
                unit.m_nDtqFlag = 1;
                unit.m_dtq.m_nType = Dtq::kZLS;
                unit.m_dtq.m_bFill = true;
                unit.m_dtq.m_dDingWeiDist = 300;
                unit.m_dtq.m_size.h = 3000;
                unit.m_dtq.m_size.b1 = 500;
                unit.m_dtq.m_size.b = 1500;
                unit.m_outline.RemoveAll();
                unit.m_outline.Add(HDM::CDist_High(left ? -0.2 : 0.2, 0));
                unit.m_outline.Add(HDM::CDist_High(left ? -1.0 : 1.0, -3));
            }
        }
        results.Add(result);
    }
    ASSERT_TRUE(HDM::WriteHdrFile(L"T:\\Prj\\R1.hdr", results));
    CHdmDraw draw;
    BatchUnit job;
    CString message;
    ASSERT_TRUE(FillHdmDraw(Request(), draw, job, message));
    ASSERT_TRUE(draw.DrawBatch(job));
    ASSERT_TRUE(draw.WallDrawn(true));
    ASSERT_TRUE(draw.WallDrawn(false));
    std::vector<std::vector<AcGePoint2d>> walls, slopes;
    suitetest::ForEachEntity<AcDbPolyline>(
        Db(),
        [&](const AcDbPolyline& line) {
            std::vector<AcGePoint2d> points(line.numVerts());
            for (unsigned i = 0; i < line.numVerts(); ++i)
                line.getPointAt(i, points[i]);
            (line.isClosed() ? walls : slopes).push_back(points);
        },
        suitetest::EntityFilter().Layer(hdmlayer::kSlope));
    ASSERT_EQ(walls.size(), 2u);
    int faces = 0;
    for (const std::vector<AcGePoint2d>& slope : slopes) {
        if (slope.size() != 3) continue; // the slopes without a wall
        const AcGePoint2d edge = slope[0], top = slope[1], foot = slope[2];
        const double outward = top.x < edge.x ? -1 : 1;
        ++faces;
        // The wall whose outline holds the face's top.
        const std::vector<AcGePoint2d>* wall = nullptr;
        for (const std::vector<AcGePoint2d>& outline : walls)
            for (const AcGePoint2d& p : outline)
                if (p.isEqualTo(top)) wall = &outline;
        ASSERT_NE(wall, nullptr) << "no wall outline holds the face top at " << top.x - edge.x;
        bool footHeld = false;
        const AcGeVector2d face = foot - top;
        for (const AcGePoint2d& p : *wall) {
            footHeld = footHeld || p.isEqualTo(foot);
            // Nothing of the wall stands beyond its face.
            const AcGeVector2d to = p - top;
            EXPECT_LE(outward * (face.x * to.y - face.y * to.x), drawtest::kDrawTol);
        }
        EXPECT_TRUE(footHeld);
        EXPECT_NEAR(std::fabs(foot.x - top.x), 5 * std::fabs(top.x - edge.x), drawtest::kDrawTol) << "battered";
        // The back of the wall is b1 inside the face at the top.
        double inner = top.x;
        for (const AcGePoint2d& p : *wall)
            if (std::fabs(p.y - top.y) <= drawtest::kDrawTol && outward * (inner - p.x) > 0) inner = p.x;
        EXPECT_NEAR(std::fabs(inner - top.x), 0.5 * (std::fabs(top.x - edge.x) / 0.2), drawtest::kDrawTol);
    }
    EXPECT_EQ(faces, 2);
}
