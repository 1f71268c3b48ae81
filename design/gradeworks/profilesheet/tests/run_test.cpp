// The drawing run in the host stand-in: the scripted corner and blank band
// offsets, the sheets stacked by their drawn height, the anchors with their
// records and tags, ESC between sheets, a cancelled prompt, the drawing
// scale throughout.
#include "gradeworks/profilesheet/zdmdraw.h"

#include "sheetrun.h"

#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/entityhelpers.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "modulekit/rbchain.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using gradeworks::CZdmDraw;

using ProfileRunTest = sheetrun::SheetRunTest;

TEST_F(ProfileRunTest, SheetsStackByTheirHeightAndCarryRecordsAndTags) {
    m_job.m_Set.m_bDrawGrid = 1;
    Script(L"500000,3000000\n1.5,2\n");
    ASSERT_TRUE(m_job.DrawProfile(true));
    EXPECT_EQ(m_job.m_arrBlankOffsets, (std::vector<double>{1.5, 2}));
    for (const wchar_t* layer : gradeworks::kProfileLayers)
        EXPECT_TRUE(modulekit::RbChain(acdbTblSearch(L"layer", layer, 0))) << platform::WideToUtf8(layer);
    const std::vector<AcGePoint3d> anchors = Anchors();
    ASSERT_EQ(anchors.size(), 2u);
    // Corner (500000, 3000000), header 150, bands 20: the anchor.
    EXPECT_DOUBLE_EQ(anchors[0].x, 500150);
    EXPECT_DOUBLE_EQ(anchors[0].y, 3000020);
    // The next sheet 50 mm above the border's height (the ruler of sheet 1
    // is lower: 6 m at 1:100 over the ruler gap and the bands).
    CBorderManager border;
    ASSERT_TRUE(border.SetBorderType(A0, false, L""));
    ASSERT_GT(border.GetHight(), 100);
    EXPECT_DOUBLE_EQ(anchors[1].y - anchors[0].y, border.GetHight() + 50);
    ASSERT_EQ(suitetest::EntitiesOf<AcDbBlockReference>(Db()).size(), 2u);
    for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbBlockReference>(Db(), L"纵断_表头")) {
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk);
        CString handle;
        DL::GetHandle(ref, handle);
        EXPECT_EQ(ref->scaleFactors().sx, 1);
        AcDbBlockTableRecord* block = nullptr;
        ASSERT_EQ(acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead), Acad::eOk);
        const wchar_t* name = nullptr;
        block->getName(name);
        EXPECT_EQ(std::wstring(name), L"kvvrzdbt");
        block->close();
        resbuf* head = ref->xData(m_job.SheetHeadApp());
        resbuf* stakes = ref->xData(L"StakeInfo");
        EXPECT_NE(head, nullptr);
        EXPECT_NE(stakes, nullptr);
        acutRelRb(head);
        acutRelRb(stakes);
        ref->close();
        std::vector<int> kinds;
        suitetest::ForEachEntity<AcDbEntity>(
            Db(),
            [&](const AcDbEntity& entity) {
                resbuf* tag = entity.xData(handle);
                if (tag != nullptr && tag->rbnext != nullptr) kinds.push_back(tag->rbnext->resval.rint);
                acutRelRb(tag);
            },
            suitetest::EntityFilter().Tag(handle.GetString()));
        for (int kind : {1, 4, 5, 6})
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
    }
}

TEST_F(ProfileRunTest, AProfileTallerThanItsBorderPushesTheNextSheetUp) {
    m_job.m_Set.m_nVScale = 1; // 6 m of ruler are 6000 mm
    Script(L"500000,3000000\n\n");
    ASSERT_TRUE(m_job.DrawProfile(true));
    const std::vector<AcGePoint3d> anchors = Anchors();
    ASSERT_EQ(anchors.size(), 2u);
    // From the corner: bands 20, ruler gap 20, ruler 6000, then 50.
    EXPECT_DOUBLE_EQ(anchors[1].y - anchors[0].y, 20 + 20 + 6000 + 50);
}

TEST_F(ProfileRunTest, WithBordersEachSheetSitsInTheDrawingAreaOfItsBorder) {
    Script(L"500000,3000000\n\n");
    ASSERT_TRUE(m_job.DrawProfile(false));
    CBorderManager border;
    ASSERT_TRUE(border.SetBorderType(A0, false, L""));
    const std::vector<AcGePoint3d> anchors = Anchors();
    ASSERT_EQ(anchors.size(), 2u);
    const std::vector<AcDbObjectId> all = suitetest::EntitiesOf<AcDbBlockReference>(Db());
    ASSERT_EQ(all.size(), 4u); // two borders, two anchors
    const AcGePoint3d corner = border.GetDrawArea(AcGePoint3d(500000, 3000000, 0)).minPoint();
    EXPECT_DOUBLE_EQ(anchors[0].x, corner.x + 150);
    EXPECT_DOUBLE_EQ(anchors[0].y, corner.y + 20);
    EXPECT_DOUBLE_EQ(anchors[1].y - anchors[0].y, border.GetHight() + 50);
}

// A road climbing 8 to 15 m every 100 m, drawn at 1:1000 and 1:100 on A3
// sheets whose bands take 20 mm and the ruler gap 20 mm, its ruler margins
// 5 m and 5 m: the largest step of a sheet, 15 m, is more than a 10 m ruler
// holds, and with the span the program offers (as a designer takes it in
// "重新输入标尺的有效高度") every sheet's ruler would be 25 m, 250 mm over a
// base 40 mm above the frame's drawing area, 277 mm high. Read back from
// the drawing: on each sheet every entity of the profile's layers (ruler,
// grid, ground line) stands inside its frame and under the line of the
// frame's title strip, and the ground line stays within the height of the
// ruler it is drawn on.
TEST_F(ProfileRunTest, ASteepRoadsSheetsKeepTheirProfileUnderTheTitleStrip) {
    suitetest::WriteText(L"T:\\Road\\sys\\kvvrzdbt.dat", L"150 3 0 5 5 0 5 1 20 0\r\n"
                                                         L"6 10 3 桩号 桩号 1\r\n"
                                                         L"12 10 3 空栏 空栏 0\r\n");
    m_job.m_Set.m_nSheetSize = 3;
    m_job.m_Set.m_nRulerStyle = 0;
    m_job.m_Set.m_bDrawGrid = 1;
    m_job.m_GroundFile.groundPoints.RemoveAll();
    m_job.m_arrStakeList.clear();
    for (auto [stake, elevation] :
         {std::pair{500000.0, 10.0}, {500100.0, 25.0}, {500200.0, 36.0}, {500300.0, 50.0}, {500400.0, 58.0}}) {
        m_job.m_GroundFile.groundPoints.Add(ZDM::CBgzData(stake, elevation));
        m_job.m_arrStakeList.emplace_back(stake, L"");
    }
    double offered = 0;
    ASSERT_TRUE(DrawTakingTheOfferedSpan(m_job, offered));
    EXPECT_DOUBLE_EQ(offered, 15);

    const std::vector<sheetrun::ProfileFrame> frames = ProfileFrames();
    ASSERT_EQ(frames.size(), 2u);
    for (const sheetrun::ProfileFrame& frame : frames) {
        EXPECT_GT(frame.entities, 20u);
        EXPECT_LE(frame.top, frame.strip) << frame.top - frame.strip;
        EXPECT_LE(frame.right, frame.outer.maxPoint().x);
        EXPECT_GE(frame.grounds, 1u);
        EXPECT_EQ(frame.groundsOffTheirRuler, 0u);
    }
}

TEST_F(ProfileRunTest, EscBeforeTheSecondSheetKeepsTheFirst) {
    // Polls: before sheet 1, before its segment and after it, before sheet 2.
    Script(L"500000,3000000\n\n<break:3>\n");
    ASSERT_TRUE(m_job.DrawProfile(true));
    EXPECT_EQ(Anchors().size(), 1u);
}

TEST_F(ProfileRunTest, EnterAtTheCornerDrawsNothing) {
    Script(L"\n");
    EXPECT_FALSE(m_job.DrawProfile(true));
    EXPECT_TRUE(Anchors().empty());
}

TEST_F(ProfileRunTest, TheDrawingScaleScalesTheSheet) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    Script(L"500000,3000000\n\n");
    ASSERT_TRUE(m_job.DrawProfile(true));
    EXPECT_DOUBLE_EQ(m_job.m_dScale, 0.5);
    const std::vector<AcGePoint3d> anchors = Anchors();
    ASSERT_EQ(anchors.size(), 2u);
    EXPECT_DOUBLE_EQ(anchors[0].x, 500075);
    for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbBlockReference>(Db())) {
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk);
        EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 0.5);
        EXPECT_DOUBLE_EQ(ref->scaleFactors().sz, 1);
        ref->close();
    }
}

} // namespace
