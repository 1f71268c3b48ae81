// Plan sheets in paper space on roads at survey coordinates: the single
// layout's columns of six, a north-south road's turned viewport, the north
// arrow at the drawing scale, and Esc among the layouts of one a sheet.
#include "planworks/sheets/sheetlayouts.h"

#include "plantest.h"
#include "sheettest.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"

#include "db/dbdict.h"
#include "db/dbents3.h"
#include "db/dblayout.h"
#include "db/dbsymtb.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using plantest::At;
using plantest::P;

class SheetLayoutTest : public sheettest::SheetRoadTest {
protected:
    void SetUp() override {
        SheetRoadTest::SetUp();
        m_expectDry = true;
    }
    // A cut of the road of the fixture into the segments, 20 each side.
    planworks::CCutLayout Cut(const CRoadStake& road, const std::vector<StakeSeg>& segs, int scale = 1000) {
        planworks::CCutLayout cut;
        cut.SetStakeCode(L"K");
        cut.SetLeftWidth(20);
        cut.SetRightWidth(20);
        cut.SetFrameSize(3);
        cut.SetDrawingScale(scale);
        double start = 0, end = 0;
        road.GetStakeRange(start, end);
        cut.SetStakeRange(start, end);
        cut.SetRoadStake(road);
        cut.SetSegments(segs);
        return cut;
    }
    template <class T> std::vector<AcDbObjectId> OnLayout(const wchar_t* layout) {
        return plantest::LayoutEntities(Db(), layout, T::desc());
    }
    std::vector<AcGePoint3d> FramesOn(const wchar_t* layout) {
        std::vector<AcGePoint3d> at;
        for (const AcDbObjectId& id : OnLayout<AcDbBlockReference>(layout)) {
            AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
            const CString on = ref->layer();
            if (on.CompareNoCase(L"PP-PM-TK") == 0) at.push_back(ref->position());
        }
        return at;
    }
    // The north arrow drawing the sheets take, a line 10 long.
    static void InstallNorthArrow() {
        const CString path = DL::GetZhiBeiZhenPath();
        ASSERT_FALSE(path.IsEmpty());
        sheettest::SaveLineDrawing(path.GetString(), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0));
    }
};

TEST_F(SheetLayoutTest, SevenSheetsOnOneLayoutFillAColumnOfSixAndStartTheNextAtTheCorner) {
    std::vector<StakeSeg> segs;
    for (int i = 0; i < 7; ++i)
        segs.emplace_back(140.0 * i, 140.0 * (i + 1));
    planworks::CCutLayout cut = Cut(m_road, segs);
    Script(L"100,50");
    ASSERT_TRUE(cut.CutToSingleLayout());
    const auto frames = FramesOn(L"平面裁图");
    ASSERT_EQ(frames.size(), 7u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(frames[i].x, 100, 1e-6) << i;
        EXPECT_NEAR(frames[i].y, 50 + (297 + 30) * static_cast<double>(i), 1e-6) << i;
    }
    EXPECT_NEAR(frames[6].x, 100 + 420 + 30, 1e-6) << "the second column";
    EXPECT_NEAR(frames[6].y, 50, 1e-6) << "at the corner's height";
    EXPECT_EQ(OnLayout<AcDbViewport>(L"平面裁图").size(), 1u + 7u)
        << "the layout's own paper-space viewport (the host's default one of the model removed), and a "
           "viewport a sheet";
}

TEST_F(SheetLayoutTest, ANorthSouthRoadIsTurnedAndItsViewportTakesTheWholeBand) {
    AcDbObjectIdArray pieces;
    pieces.append(StakedAxis(P(2000, 0), P(2000, 1000), 0, 1000, L"NS"));
    CRoadStake road;
    ASSERT_TRUE(road.Set(pieces, false));
    planworks::CCutLayout cut = Cut(road, {{100, 400}});
    Script(L"");
    ASSERT_TRUE(cut.CutToSingleLayout());
    std::vector<AcDbObjectId> sheets;
    for (const AcDbObjectId& id : OnLayout<AcDbViewport>(L"平面裁图")) {
        AcDbObjectPointer<AcDbViewport> vp(id, AcDb::kForRead);
        if (vp->isLocked()) sheets.push_back(id);
    }
    ASSERT_EQ(sheets.size(), 1u);
    AcDbObjectPointer<AcDbViewport> vp(sheets[0], AcDb::kForRead);
    EXPECT_NEAR(vp->twistAngle(), -std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(vp->width(), 300, 1e-6) << "along the road as the sheet shows it";
    EXPECT_NEAR(vp->height(), 40, 1e-6) << "across it, 20 each side";
    EXPECT_TRUE(vp->isNonRectClipOn());
}

TEST_F(SheetLayoutTest, TheNorthArrowIsSizedByTheDrawingScale) {
    InstallNorthArrow();
    for (const int scale : {1000, 500}) {
        ASSERT_TRUE(DL::SetDrawingScale(scale));
        planworks::CCutLayout cut = Cut(m_road, {{0, 280}}, scale);
        Script(L"");
        ASSERT_TRUE(cut.CutToSingleLayout());
        double size = 0;
        for (const AcDbObjectId& id : OnLayout<AcDbBlockReference>(L"平面裁图")) {
            AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
            AcDbObjectPointer<AcDbBlockTableRecord> block(ref->blockTableRecord(), AcDb::kForRead);
            const wchar_t* name = nullptr;
            block->getName(name);
            if (name != nullptr && std::wstring(name) == L"b09031") size = ref->scaleFactors().sx;
        }
        EXPECT_NEAR(size, scale / 1000.0, 1e-9) << scale;
        acdbLayoutManager()->deleteLayout(L"平面裁图");
    }
}

TEST_F(SheetLayoutTest, ASheetLayoutIsNumberedOnePastTheLargestNumberAlreadyUsed) {
    for (const wchar_t* name : {L"平面裁图3", L"平面裁图X"}) {
        AcDbObjectId layout, block;
        ASSERT_EQ(acdbLayoutManager()->createLayout(name, layout, block, Db()), Acad::eOk);
    }
    planworks::CCutLayout cut = Cut(m_road, {{0, 280}});
    ASSERT_TRUE(cut.CutToLayouts());
    EXPECT_EQ(FramesOn(L"平面裁图4").size(), 1u);
    EXPECT_TRUE(FramesOn(L"平面裁图3").empty());
}

TEST_F(SheetLayoutTest, EscKeepsTheLayoutsMadeClearsTheMeterAndGivesFalse) {
    planworks::CCutLayout cut = Cut(m_road, {{0, 280}, {280, 560}, {560, 840}});
    cut.SetStartIndex(5);
    Script(L"<break:2>");
    EXPECT_FALSE(cut.CutToLayouts());
    EXPECT_EQ(FramesOn(L"平面裁图1").size(), 1u);
    EXPECT_EQ(FramesOn(L"平面裁图2").size(), 1u);
    EXPECT_EQ(acdbLayoutManager()->findLayoutNamed(L"平面裁图3", Db()), AcDbObjectId::kNull);
    EXPECT_TRUE(sheettest::Shown(L"[progress] done"));
}

} // namespace
