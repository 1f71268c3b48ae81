// The trim method of the sheet cutting engine on a road at survey
// coordinates: one sheet a segment in its frame, stacked upward, the
// drawing as it was afterwards, the sheet numbers, the trim passes and the
// refusals.
#include "planworks/sheets/sheetcut.h"

#include "plantest.h"
#include "sheettest.h"

#include "roadcore/frame/appinfo.h"

#include "commonkit/inisetting.h"
#include "planworks/sheets/cuttestsettings.h"

#include "db/dbsymtb.h"
#include "ed/acedcmd.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using plantest::At;
using plantest::P;
using sheettest::Shown;

// The plan of sheettest::SheetRoadTest cut by trimming, the base point
// answered.
class TrimCutTest : public sheettest::SheetRoadTest {
protected:
    void Cut(const std::vector<StakeSeg>& segs) {
        planworks::CCutDWG cut;
        cut.m_pRoadStake = &m_road;
        cut.m_pCutStyle = &m_style;
        cut.m_strRoadName = L"主线";
        cut.SetStakeSegs(segs);
        Script(At(0, -500));
        cut.CutSheetsByTrim();
    }
};

TEST_F(TrimCutTest, EachSegmentIsASheetInItsFrameStackedUpwardAndTheDrawingStaysAsItWas) {
    const auto before = Shapes();
    Cut({{0, 280}, {280, 560}, {560, 840}});

    const auto sheets = Sheets();
    ASSERT_EQ(sheets.size(), 3u);
    for (size_t i = 0; i < sheets.size(); ++i) {
        EXPECT_EQ(sheets[i].first, L"lykvvrcut" + std::to_wstring(i + 1));
        EXPECT_NEAR(sheets[i].second.y - sheets[0].second.y, 297 * 1.2 * static_cast<double>(i), 1e-6)
            << "stacked upward by 1.2 frame heights";
        EXPECT_NEAR(sheets[i].second.x, P(217.5, 0).x, 1e-6) << "the drawing area's centre";
    }
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-PM-TK").Kind(AcDbBlockReference::desc()))
                  .size(),
              3u)
        << "one frame a sheet";
    // The road's edges cut at the segment's stakes, the tree row at the
    // sheet's width (15 on both sides of the road's 16.5).
    EXPECT_EQ(BlockLines(L"lykvvrcut1", L"Road"), (std::vector<double>{280, 280}));
    const auto trees = BlockLines(L"lykvvrcut1", L"Tree");
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_NEAR(trees[0], 20, 1e-6) << "the hedge whole";
    EXPECT_NEAR(trees[1], 2 * (15 + 16.5 / 2), 1e-6) << "the tree row trimmed to the sheet";
    EXPECT_TRUE(BlockLines(L"lykvvrcut2", L"Tree").empty());
    EXPECT_FALSE(BlockLines(L"lykvvrcut1", L"VORL_FGZH").empty()) << "the stake marks";

    auto after = Shapes();
    for (auto it = after.begin(); it != after.end();)
        it = before.count(it->first) == 0 ? after.erase(it) : std::next(it);
    EXPECT_EQ(after, before) << "every entity of the user's drawing as it was";
    EXPECT_TRUE(HasBlock(L"USERBLK")) << "an unused block of the user survives";
    EXPECT_EQ(TempFiles(), 0u) << "the sheet files are gone";
}

// Each frame gets its north arrow and the stake range of its own segment.
TEST_F(TrimCutTest, EachFrameHasItsNorthArrowAndItsSegmentsStakeRange) {
    const CString arrow = DL::GetZhiBeiZhenPath();
    ASSERT_FALSE(arrow.IsEmpty());
    sheettest::SaveLineDrawing(arrow.GetString(), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0));
    Cut({{0, 280}, {280, 560}, {560, 840}});
    const std::wstring arrowName = std::filesystem::path(suitetest::Native(arrow.GetString())).stem().wstring();
    size_t arrows = 0;
    suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& ref) {
        AcDbObjectPointer<AcDbBlockTableRecord> block(ref.blockTableRecord(), AcDb::kForRead);
        const wchar_t* name = nullptr;
        if (block.openStatus() == Acad::eOk && block->getName(name) == Acad::eOk && arrowName == name) ++arrows;
    });
    EXPECT_EQ(arrows, 3u) << "one north arrow a sheet";
    std::vector<std::wstring> texts;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { texts.emplace_back(text.textStringConst()); });
    for (const wchar_t* range : {L"主线 (K0+000 ~ K0+280)", L"主线 (K0+280 ~ K0+560)", L"主线 (K0+560 ~ K0+840)"})
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [&](const std::wstring& t) { return t.find(range) != std::wstring::npos; }),
                  1)
            << range;
}

TEST_F(TrimCutTest, TheNextSheetNumberFollowsTheDrawingsSheetBlocks) {
    UserBlock(L"CUT5");
    Cut({{0, 280}});
    const auto sheets = Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].first, L"lykvvrcut6");
}

TEST_F(TrimCutTest, WithoutTrimPassesAWindowPolygonKeepsOnlyWhatLiesWhollyInside) {
    {
        INISetting ini(planworks::CutTestSettingsPath());
        ASSERT_TRUE(ini.SetSetting(L"Trim次数", L"0", L"Setting"));
    }
    Cut({{0, 280}});
    EXPECT_EQ(BlockLines(L"lykvvrcut1", L"Tree"), std::vector<double>{20}) << "the crossing tree row stays out";
    EXPECT_TRUE(BlockLines(L"lykvvrcut1", L"Road").empty()) << "the long edges cross the fence";
}

TEST_F(TrimCutTest, AProjectFolderWithBlanksTakesItsSheetFiles) {
    const std::wstring folder = L"T:\\My Prj";
    std::filesystem::create_directories(suitetest::Native(folder));
    suitetest::WriteText(folder + L"\\Prj.dlproj", L"<project/>");
    ASSERT_TRUE(DL::SetCurPrj((folder + L"\\Prj.dlproj").c_str()));
    Cut({{0, 280}, {280, 560}});
    EXPECT_EQ(Sheets().size(), 2u);
    EXPECT_TRUE(std::filesystem::is_empty(suitetest::Native(folder + L"\\kvvrtemp")));
}

TEST_F(TrimCutTest, AnEmptySegmentListWritesNothingButAsksForTheBasePoint) {
    Cut({});
    EXPECT_TRUE(Sheets().empty());
    EXPECT_TRUE(Shown(L"请选择裁图插入基点"));
    EXPECT_TRUE(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-PM-TK")).empty());
}

TEST_F(TrimCutTest, ACancelledBasePointInsertsNothingAndLeavesNoFile) {
    planworks::CCutDWG cut;
    cut.m_pRoadStake = &m_road;
    cut.m_pCutStyle = &m_style;
    cut.SetStakeSegs({{0, 280}});
    Script(L"<esc>");
    const auto before = Shapes();
    cut.CutSheetsByTrim();
    EXPECT_EQ(Shapes(), before);
    EXPECT_EQ(TempFiles(), 0u);
    EXPECT_FALSE(HasBlock(L"lykvvrcut1"));
}

TEST_F(TrimCutTest, WithUndoOffTheCutIsRefusedBeforeTheDrawingIsTouched) {
    ASSERT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_Control", RTSTR, L"_None", RTNONE), RTNORM);
    const auto before = Shapes();
    Cut({{0, 280}});
    EXPECT_EQ(Shapes(), before);
    EXPECT_TRUE(Sheets().empty());
    EXPECT_NE(plantest::LastMessageBox().find(L"UNDO"), std::wstring::npos);
}

} // namespace
