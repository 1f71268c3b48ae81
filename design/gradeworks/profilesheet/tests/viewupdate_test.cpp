// The redraw of drawn profile sheets for the dynamic update: only the runs
// the change concerns, in place at their anchors, the old sheet kept when a
// redraw fails, the groups found without their first anchor, and what each
// kind of change concerns.
#include "gradeworks/profilesheet/viewupdate.h"

#include "sheetrun.h"

#include "roadcore/frame/entityhelpers.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/projmanager.h"

#include "base/codepage.h"
#include "win/module.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using gradeworks::CZdmDraw;

std::vector<std::wstring> g_profileUpdateLog;

bool RecordProfileUpdateLog(int, const wchar_t*, const wchar_t* text, bool, const AcArray<AcDbObjectId>*,
                            const AcArray<AcDbExtents>*, CStringArray*) {
    g_profileUpdateLog.emplace_back(text);
    return true;
}

constexpr const wchar_t* kMainDesign = L"T:\\Prj\\R1.bgs";
constexpr const wchar_t* kOtherDesign = L"T:\\Prj\\R1b.bgs";
// The second run's sheets lie this far above the first's.
constexpr double kSecondRunLift = 100000;

class ViewUpdateTest : public sheetrun::SheetRunTest {
protected:
    void SetUp() override {
        SheetRunTest::SetUp();
        MakeRoads();
        // The stake band and a design elevation band (the grade line's).
        suitetest::WriteText(L"T:\\Road\\sys\\kvvrzdbt.dat", L"150 3 0 1 1 0 5 1 12 0\r\n"
                                                             L"6 10 3 桩号 桩号 1\r\n"
                                                             L"14 10 3 设计高程B 设计高程B 0\r\n");
        suitetest::WriteText(L"T:\\Prj\\R1.bgz", L"500000 10\r\n500100 14\r\n500400 12\r\n");
        suitetest::WriteText(kMainDesign, L"500000 11 0\r\n500400 11 0\r\n");
        suitetest::WriteText(kOtherDesign, L"500000 20 0\r\n500400 20 0\r\n");
        g_profileUpdateLog.clear();
        CDynUpdateLogSink sink;
        sink.addMsg = RecordProfileUpdateLog;
        SetDynUpdateLogSink(sink);
    }
    void TearDown() override {
        SetDynUpdateLogSink(CDynUpdateLogSink{});
        SheetRunTest::TearDown();
    }
    // A run of road R1 with the design file from the corner's y.
    void DrawRun(const wchar_t* design, double y) {
        CZdmDraw job;
        Prepare(job);
        job.m_arrDesignFiles.Add(design);
        ASSERT_TRUE(job.m_DesignFile.Read(design, nullptr));
        CString corner;
        corner.Format(L"500000,%.0f\n", y);
        Script(std::wstring(corner.GetString()));
        ASSERT_TRUE(job.DrawProfile(true));
    }
    // The design elevation labels of the runs below and above kSecondRunLift.
    std::pair<std::vector<std::wstring>, std::vector<std::wstring>> DesignLabels() {
        std::pair<std::vector<std::wstring>, std::vector<std::wstring>> labels;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            if (std::wstring(text.layer().kwszPtr()) != gradeworks::kBandTextLayer) return;
            const std::wstring value = text.textStringConst();
            if (value.find(L"K") != std::wstring::npos || value.find(L"+") != std::wstring::npos) return; // stakes
            (text.position().y < 3000000 + kSecondRunLift ? labels.first : labels.second).push_back(value);
        });
        return labels;
    }
    static bool AllAre(const std::vector<std::wstring>& labels, const wchar_t* value) {
        if (labels.empty()) return false;
        for (const std::wstring& label : labels)
            if (label != value) return false;
        return true;
    }
    // The anchors in drawing order with their handles.
    std::vector<std::pair<AcDbObjectId, CString>> AnchorIds() {
        std::vector<std::pair<AcDbObjectId, CString>> anchors;
        for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbBlockReference>(Db(), L"纵断_表头")) {
            AcDbObject* anchor = nullptr;
            if (acdbOpenObject(anchor, id, AcDb::kForRead) != Acad::eOk) continue;
            CString handle;
            DL::GetHandle(anchor, handle);
            anchor->close();
            anchors.emplace_back(id, handle);
        }
        return anchors;
    }
    size_t EntityCount() { return suitetest::Entities(Db()).size(); }
};

TEST_F(ViewUpdateTest, ADesignChangeRedrawsOnlyTheRunsThatListTheFileInPlace) {
    DrawRun(kMainDesign, 3000000);
    DrawRun(kOtherDesign, 3000000 + kSecondRunLift);
    ASSERT_TRUE(AllAre(DesignLabels().first, L"11"));
    ASSERT_TRUE(AllAre(DesignLabels().second, L"20"));
    const size_t before = EntityCount();
    // The first run's first sheet moved 500 down.
    const auto anchors = AnchorIds();
    ASSERT_EQ(anchors.size(), 4u);
    AcDbBlockReference* moved = nullptr;
    ASSERT_EQ(acdbOpenObject(moved, anchors[0].first, AcDb::kForWrite), Acad::eOk);
    const AcGePoint3d at = moved->position() - AcGeVector3d(0, 500, 0);
    moved->setPosition(at);
    moved->close();

    suitetest::WriteText(kMainDesign, L"500000 30 0\r\n500400 30 0\r\n");
    CDynUpdate update;
    EXPECT_TRUE(gradeworks::UpdateProfileView(L"R1", &update, CDynUpdate::eZongDuanSheJi));
    EXPECT_TRUE(AllAre(DesignLabels().first, L"30"));
    EXPECT_TRUE(AllAre(DesignLabels().second, L"20"));
    EXPECT_EQ(EntityCount(), before);
    EXPECT_EQ(g_profileUpdateLog, (std::vector<std::wstring>{L"更新纵断图成功 1组"}));
    // The moved sheet's band table starts at its anchor.
    bool atAnchor = false;
    suitetest::ForEachEntity<AcDbLine>(
        Db(),
        [&](const AcDbLine& line) {
            resbuf* tag = line.xData(anchors[0].second);
            if (tag != nullptr && tag->rbnext != nullptr && tag->rbnext->resval.rint == gradeworks::kTagBandFrame)
                atAnchor = line.startPoint().y == at.y;
            acutRelRb(tag);
        },
        suitetest::EntityFilter().Tag(anchors[0].second.GetString()));
    EXPECT_TRUE(atAnchor);
}

// The design file changed to one with a word that is no number ("3O" is
// no 3): its reader refuses it and names the line, and the sheets keep the
// grade line they show, neither redrawn on the leading digits nor without
// a grade line.
TEST_F(ViewUpdateTest, ADesignFileItsReaderRefusesKeepsTheSheetsAndIsNamed) {
    DrawRun(kMainDesign, 3000000);
    ASSERT_TRUE(AllAre(DesignLabels().first, L"11"));
    const size_t before = EntityCount();
    suitetest::WriteText(kMainDesign, L"500000 3O 0\r\n500400 30 0\r\n");
    Printed();
    CDynUpdate update;
    EXPECT_TRUE(gradeworks::UpdateProfileView(L"R1", &update, CDynUpdate::eZongDuanSheJi));
    EXPECT_TRUE(AllAre(DesignLabels().first, L"11"));
    EXPECT_EQ(EntityCount(), before);
    EXPECT_TRUE(g_profileUpdateLog.empty());
    EXPECT_NE(Printed().find(L"设计标高文件T:\\Prj\\R1.bgs第1行有错:  高程 3O 表示有问题，该文件未读入。"),
              std::wstring::npos);
}

TEST_F(ViewUpdateTest, TheDynamicUpdateOfADesignChangeRedrawsTheSheetsThroughTheModulesExport) {
    DrawRun(kMainDesign, 3000000);
    suitetest::WriteText(kMainDesign, L"500000 30 0\r\n500400 30 0\r\n");
    HMODULE module = LoadLibrary(L"gradeworks.arx");
    ASSERT_NE(module, nullptr) << platform::WideToUtf8(platform::LastModuleError());
    // The profile sheets alone.
    CDynUpdateContent content;
    for (BOOL* other : {&content.BackUpDwg, &content.BgzFile, &content.BghnFile, &content.TransectResult,
                        &content.StakeDimElev, &content.SubgradeDsgnTable, &content.VertCurveTable})
        *other = FALSE;
    CDynUpdate update(CDynUpdate::eZongDuanSheJi, L"R1", content);
    update.UpdateImplent();
    FreeLibrary(module);
    EXPECT_TRUE(AllAre(DesignLabels().first, L"30"));
    EXPECT_EQ(g_profileUpdateLog, (std::vector<std::wstring>{L"更新纵断图成功 1组"}));
}

// A steep road on A3 sheets (as the drawing run's steep road; ruler margins
// 5 m and 5 m, 10 m of span configured): its first sheet climbs 20 m
// between two stakes, more than a ruler under the title strip holds (13 m
// of span and the top margin), so it keeps the 20 m the program offers,
// while the second, its largest step 14 m, gets the 13 m that fit. A
// change of the ground redraws each sheet with the span it was drawn with:
// the second still under its title strip, the first's ground line still on
// its rulers.
TEST_F(ViewUpdateTest, AGroundChangeRedrawsEachSheetWithTheRulerSpanItWasDrawnWith) {
    suitetest::WriteText(L"T:\\Road\\sys\\kvvrzdbt.dat", L"150 3 0 5 5 0 5 1 20 0\r\n"
                                                         L"6 10 3 桩号 桩号 1\r\n"
                                                         L"12 10 3 空栏 空栏 0\r\n");
    const auto ground = [](double lift) {
        std::wstring text;
        for (auto [stake, elevation] : {std::pair{500000, 10.0}, {500100, 30.0}, {500200, 41.0}, {500300, 55.0},
                                        {500400, 63.0}})
            text += std::to_wstring(stake) + L" " + std::to_wstring(elevation + lift) + L"\r\n";
        return text;
    };
    suitetest::WriteText(L"T:\\Prj\\R1.bgz", ground(0));
    CZdmDraw job;
    Prepare(job);
    job.m_Set.m_nSheetSize = 3;
    job.m_Set.m_nRulerStyle = 0;
    job.m_Set.m_bDrawGrid = 1;
    ASSERT_TRUE(job.m_GroundFile.Read(L"T:\\Prj\\R1.bgz", nullptr));
    job.m_arrStakeList.clear();
    for (double stake : {500000, 500100, 500200, 500300, 500400})
        job.m_arrStakeList.emplace_back(stake, L"");
    double offered = 0;
    ASSERT_TRUE(DrawTakingTheOfferedSpan(job, offered));
    EXPECT_DOUBLE_EQ(offered, 20);
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<sheetrun::ProfileFrame> frames = ProfileFrames();
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_GT(frames[0].top, frames[0].strip); // 20 m of span cannot stay under it
        EXPECT_LE(frames[1].top, frames[1].strip) << frames[1].top - frames[1].strip;
        for (const sheetrun::ProfileFrame& frame : frames) {
            EXPECT_GE(frame.grounds, 1u);
            EXPECT_EQ(frame.groundsOffTheirRuler, 0u);
        }
    };
    check("drawn");
    suitetest::WriteText(L"T:\\Prj\\R1.bgz", ground(0.5));
    CDynUpdate update;
    EXPECT_TRUE(gradeworks::UpdateProfileView(L"R1", &update, CDynUpdate::eZongDuanZiRan));
    EXPECT_EQ(g_profileUpdateLog, (std::vector<std::wstring>{L"更新纵断图成功 1组"}));
    check("updated");
}

TEST_F(ViewUpdateTest, ARedrawStoppedHalfwayKeepsTheOldSheetAndTheGroupIsNotCounted) {
    DrawRun(kMainDesign, 3000000);
    const size_t before = EntityCount();
    suitetest::WriteText(kMainDesign, L"500000 30 0\r\n500400 30 0\r\n");
    // ESC at the first sheet's second poll, after its segment was drawn.
    Script(L"<break:1>\n");
    CDynUpdate update;
    EXPECT_TRUE(gradeworks::UpdateProfileView(L"R1", &update, CDynUpdate::eZongDuanSheJi));
    EXPECT_EQ(EntityCount(), before);
    const std::vector<std::wstring> labels = DesignLabels().first;
    EXPECT_EQ(std::count(labels.begin(), labels.end(), L"11"), std::count(labels.begin(), labels.end(), L"30"));
    EXPECT_TRUE(g_profileUpdateLog.empty());
}

TEST_F(ViewUpdateTest, WithItsFirstAnchorErasedTheOthersFormTheGroup) {
    DrawRun(kMainDesign, 3000000);
    const auto anchors = AnchorIds();
    ASSERT_EQ(anchors.size(), 2u);
    AcDbEntity* first = nullptr;
    ASSERT_EQ(acdbOpenObject(first, anchors[0].first, AcDb::kForWrite), Acad::eOk);
    first->erase();
    first->close();
    std::vector<gradeworks::HeadGroup> groups;
    ASSERT_TRUE(gradeworks::CollectSheetGroups(L"R1", groups));
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].anchors.length(), 1);
    EXPECT_EQ(groups[0].anchors[0], anchors[1].first);
    suitetest::WriteText(kMainDesign, L"500000 30 0\r\n500400 30 0\r\n");
    CDynUpdate update;
    EXPECT_TRUE(gradeworks::UpdateProfileView(L"R1", &update, CDynUpdate::eDuanLian));
    EXPECT_EQ(g_profileUpdateLog, (std::vector<std::wstring>{L"更新纵断图成功 1组"}));
}

TEST_F(ViewUpdateTest, ARoadWithoutSheetsIsDoneWithNothingTouched) {
    CDynUpdate update;
    EXPECT_TRUE(gradeworks::UpdateProfileView(L"R1", &update, CDynUpdate::eZongDuanSheJi));
    EXPECT_TRUE(update.GetBackUpDwgPath().IsEmpty());
    EXPECT_TRUE(g_profileUpdateLog.empty());
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

TEST_F(ViewUpdateTest, WhatEachKindOfChangeConcerns) {
    CString projectDesign, projectJd, projectComposite;
    suitetest::WriteText(L"T:\\Prj\\R1.tjd", L"\r\n");
    suitetest::WriteText(L"T:\\Prj\\other.tjd", L"\r\n");
    suitetest::WriteText(L"T:\\Prj\\R1.ZdData", L"\r\n");
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eBgs, L"R1", projectDesign, true));
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eTjd, L"R1", projectJd, true));
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eZdData, L"R1", projectComposite, true));
    struct Row {
        const char* label;
        int kind;
        CString jd;
        CString design;
        bool affected;
    };
    const Row rows[] = {
        {"broken chains", CDynUpdate::eDuanLian, L"", kOtherDesign, true},
        {"alignment, drawn from another existing file", CDynUpdate::eDaoXian, L"T:\\Prj\\other.tjd", kOtherDesign, false},
        {"alignment, drawn from the project's file", CDynUpdate::eDaoXian, projectJd, kOtherDesign, true},
        {"alignment, drawn from a file since deleted", CDynUpdate::eDaoXian, L"T:\\Prj\\gone.tjd", kOtherDesign, true},
        {"design, listed", CDynUpdate::eZongDuanSheJi, L"", projectDesign, true},
        {"design, not listed", CDynUpdate::eZongDuanSheJi, L"", kOtherDesign, false},
        {"no such kind", CDynUpdate::eNone, L"", projectDesign, false},
    };
    for (const Row& row : rows) {
        CZdmDraw job;
        job.m_strStakeCode = L"R1";
        job.m_strJdFile = row.jd;
        job.m_arrDesignFiles.Add(row.design);
        EXPECT_EQ(job.IsAffected(row.kind), row.affected) << row.label;
    }
    // Sheets drawn without composite data take the project's.
    CZdmDraw job;
    job.m_strStakeCode = L"R1";
    job.m_bZdDataFound = 0;
    EXPECT_TRUE(job.IsAffected(CDynUpdate::eQiaoHanDingYi));
    EXPECT_EQ(job.m_strZdDataFile, projectComposite);
    EXPECT_TRUE(job.m_bZdDataFound);
    CZdmDraw other;
    other.m_strStakeCode = L"R1";
    other.m_strZdDataFile = L"T:\\Prj\\other.ZdData";
    EXPECT_FALSE(other.IsAffected(CDynUpdate::eZongDuanZongHe));
}

} // namespace
