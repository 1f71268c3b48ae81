// The layouts of a drawing job: the stake filter, columns of ten stakes, the
// stakes left out for want of results, and sheets in title frames with the
// grid centred on each frame.
#include "drawtest.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/groupmark.h"

#include "dbframe/appxdata.h"

#include "testkit/install.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using drawtest::kSurveyBase;

class LayoutsTest : public drawtest::SectionDrawTest {
protected:
    static BatchUnit Job(double from, double to) {
        BatchUnit job;
        job.NewGroupId();
        job.stakeRange.Set(from, to);
        job.basePoint.set(kSurveyBase.x, kSurveyBase.y, 0);
        return job;
    }
    // The centre lines' midpoints in drawing order.
    std::vector<AcGePoint2d> Centres() const {
        std::vector<AcGePoint2d> centres;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& line) {
                centres.emplace_back(line.startPoint().x, (line.startPoint().y + line.endPoint().y) / 2);
            },
            suitetest::EntityFilter().Layer(hdmlayer::kCentre));
        return centres;
    }
};

TEST_F(LayoutsTest, ColumnsOfTenStakesUpwardsAtTheSetSpacingAtEveryScale) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    auto draw = Road({});
    for (int i = 0; i < 12; ++i) {
        draw->elevTotal.m_groundSections.Add(drawtest::LevelGround(i * 2, 95));
        draw->results.Add(drawtest::FillResult(i * 2));
        draw->earthwork.Add(drawtest::Earthwork(i * 2));
    }
    ASSERT_TRUE(draw->DrawInColumns(Job(0, 40)));
    const std::vector<AcGePoint2d> centres = Centres();
    ASSERT_EQ(centres.size(), 12u);
    // 200 mm rows and columns at 1:500: 100 drawing units.
    EXPECT_NEAR(centres[1].y - centres[0].y, 100, drawtest::kDrawTol);
    EXPECT_NEAR(centres[9].y - centres[0].y, 900, drawtest::kDrawTol);
    EXPECT_NEAR(centres[10].x - centres[0].x, 100, drawtest::kDrawTol);
    EXPECT_NEAR(centres[10].y, centres[0].y, drawtest::kDrawTol);
    EXPECT_NEAR(centres[0].x, kSurveyBase.x, drawtest::kDrawTol);
    EXPECT_EQ(draw->Job().entityIds.length(), 12);
}

TEST_F(LayoutsTest, StakeWithoutSlopeResultsReportedTheOthersDrawn) {
    auto draw = Road({0, 10, 20});
    draw->results.RemoveAt(1);
    ASSERT_TRUE(draw->DrawInColumns(Job(0, 40)));
    EXPECT_EQ(Centres().size(), 2u);
    const std::wstring printed = suitetest::CommandLineText();
    const std::wstring line = L"\n桩号：" + std::wstring(draw->chain.GetBCStake(10, true).GetString()) +
                              L" 没有绘制成功，请重新计算横断后再绘制此桩。";
    EXPECT_NE(printed.find(line), std::wstring::npos) << platform::WideToUtf8(printed);
}

TEST_F(LayoutsTest, NothingDrawnWithoutTwoStationsOrWithoutAStakeInTheRange) {
    auto draw = Road({10, 20});
    draw->elevTotal.m_designSections.RemoveAt(1);
    EXPECT_FALSE(draw->DrawInColumns(Job(0, 40)));
    auto outside = Road({10, 20});
    EXPECT_FALSE(outside->DrawInColumns(Job(30, 40)));
    EXPECT_TRUE(All().empty());
}

class SheetsTest : public LayoutsTest {
protected:
    void SetUp() override {
        LayoutsTest::SetUp();
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    }
    static double DrawAreaHeight() {
        CBorderManager border;
        EXPECT_TRUE(border.SetBorderType(A3, false, L""));
        return border.GetTopLeftPt().y - border.GetRightBottomPt().y;
    }
    static double FrameHeight() {
        CBorderManager border;
        EXPECT_TRUE(border.SetBorderType(A3, false, L""));
        return border.GetHight();
    }
    // The data a frame carries.
    struct FrameData {
        int page = 0, pages = 0;
        double start = -1, end = -1;
        CString roadName;
    };
    static bool ReadFrameData(AcDbObjectId frame, FrameData& data) {
        int borderKind = 0;
        CString name, identifier;
        AcGeVector3d vector;
        return BorderPub::GetMyBorderData(frame, borderKind, name, data.page, data.pages, data.roadName,
                                          data.start, data.end, vector, identifier);
    }
    // The frames' positions, in drawing order.
    std::vector<AcGePoint3d> Frames() const {
        std::vector<AcGePoint3d> frames;
        suitetest::ForEachEntity<AcDbBlockReference>(
            Db(), [&](const AcDbBlockReference& reference) { frames.push_back(reference.position()); },
            suitetest::EntityFilter().Layer(hdmlayer::kFrame));
        return frames;
    }
};

TEST_F(SheetsTest, NineStakesInOneColumnOfFourMakeThreeSheetsTheLastWithOneStakeAtTheLowestRow) {
    // Sections low enough for the lowest row (1:1000 in height).
    Settings(L"[横断面出图设置]\r\n每幅列数=1\r\n每列桩数=4\r\n纵向比例=1000\r\n");
    auto draw = Road({0, 4, 8, 12, 16, 20, 24, 28, 32});
    BatchUnit job = Job(0, 40);
    job.mode = BatchUnit::kSheets;
    ASSERT_TRUE(draw->DrawBatch(job));
    const std::vector<AcGePoint3d> frames = Frames();
    ASSERT_EQ(frames.size(), 3u);
    // Stacked upwards, 50 frame units apart.
    EXPECT_NEAR(frames[1].y - frames[0].y, FrameHeight() + 50, drawtest::kDrawTol);
    const std::vector<AcGePoint2d> centres = Centres();
    ASSERT_EQ(centres.size(), 9u);
    // Rows centred on the frame, a quarter of its drawing area apart (the
    // default 200 would put the outer rows beyond the frame).
    EXPECT_NEAR(centres[1].y - centres[0].y, std::floor(DrawAreaHeight() / 4), drawtest::kDrawTol);
    EXPECT_NEAR(centres[8].y - frames[2].y, centres[0].y - frames[0].y, drawtest::kDrawTol);
    EXPECT_NEAR(centres[8].x - frames[2].x, centres[0].x - frames[0].x, drawtest::kDrawTol);
}

TEST_F(SheetsTest, SectionsStayWithinTheirFrameAtTheSetSpacingOrTheShareOfTheFrameTheyHave) {
    struct Row {
        const wchar_t* settings;
        double rowSpacing;    // 0: a quarter of the drawing area's height
        double columnSpacing; // 0: a third of its width; -1: one column
    } rows[] = {
        // Sections low enough for the lowest row (1:1000 in height).
        {L"[横断面出图设置]\r\n纵向比例=1000\r\n", 0,
         -1}, // the layout's defaults, one column of four 200 apart
        {L"[横断面出图设置]\r\n每幅列数=3\r\n每列桩数=4\r\n列间距=5000\r\n行间距=50\r\n纵向比例=1000\r\n", 50,
         0},
        {L"[横断面出图设置]\r\n每幅列数=3\r\n每列桩数=4\r\n列间距=100\r\n行间距=60\r\n纵向比例=1000\r\n", 60,
         100},
    };
    for (const Row& row : rows) {
        EraseAll();
        Settings(row.settings);
        auto draw = Road({0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44});
        ASSERT_TRUE(draw->DrawBatch(Job(0, 50)));
        const std::vector<AcGePoint3d> frames = Frames();
        ASSERT_FALSE(frames.empty());
        CBorderManager border;
        ASSERT_TRUE(border.SetBorderType(A3, false, L""));
        const AcDbExtents area = border.GetDrawArea(frames[0]);
        const std::vector<AcGePoint2d> centres = Centres();
        ASSERT_GE(centres.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_GT(centres[i].y, area.minPoint().y) << i;
            EXPECT_LT(centres[i].y, area.maxPoint().y) << i;
            EXPECT_GT(centres[i].x, area.minPoint().x) << i;
            EXPECT_LT(centres[i].x, area.maxPoint().x) << i;
        }
        const double height = area.maxPoint().y - area.minPoint().y;
        const double width = area.maxPoint().x - area.minPoint().x;
        EXPECT_NEAR(centres[1].y - centres[0].y, row.rowSpacing > 0 ? row.rowSpacing : std::floor(height / 4),
                    drawtest::kDrawTol);
        if (row.columnSpacing >= 0) {
            ASSERT_GT(centres.size(), 4u);
            EXPECT_NEAR(centres[4].x - centres[0].x,
                        row.columnSpacing > 0 ? row.columnSpacing : std::floor(width / 3),
                        drawtest::kDrawTol);
        }
    }
}

// A fill of 5 m at 1:100 hangs its ground line and texts 80 units below
// the design line, further than a row of four has on an A3 sheet: the
// sections on a sheet are as many as stand clear of each other within the
// frame's drawing area (three, raised off its bottom edge and stacked), the
// fourth goes to the next sheet.
TEST_F(SheetsTest, TallFillsStandClearOfEachOtherWithinTheDrawingAreaAsManyToASheetAsFit) {
    Settings(L"[横断面出图设置]\r\n每幅列数=1\r\n每列桩数=4\r\n");
    auto draw = Road({0, 4, 8, 12});
    ASSERT_TRUE(draw->DrawBatch(Job(0, 40)));
    const std::vector<AcGePoint3d> frames = Frames();
    ASSERT_EQ(frames.size(), 2u);
    CBorderManager border;
    ASSERT_TRUE(border.SetBorderType(A3, false, L""));
    const double tol = drawtest::kDrawTol;
    // Each section's extents (its members by the centre line their group
    // entry names), a justified text by its alignment point at most its
    // height below.
    std::map<std::wstring, AcDbExtents> sections;
    for (const AcDbObjectId& id : All()) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        AcDbExtents extents;
        const bool measured = entity->getGeomExtents(extents) == Acad::eOk;
        if (const AcDbText* text = AcDbText::cast(entity); text != nullptr && !text->isDefaultAlignment())
            extents.addPoint(text->alignmentPoint() - AcGeVector3d(0, text->height(), 0));
        Tarvel::CAppXdata group(L"HDMGroupEnt_R1");
        group.getXdata(entity);
        const bool frame = std::wstring(entity->layer().GetString()) == hdmlayer::kFrame;
        AcDbHandle own;
        entity->getAcDbHandle(own);
        entity->close();
        if (frame || !measured) continue;
        Tarvel::CXdataList list;
        AcDbHandle key = own;
        int kind = 0;
        if (group.getList(HDM::kGroupMarkTag, list)) {
            Tarvel::CXdataListIterator it(list);
            ASSERT_TRUE(it.getHandle(key) && it.getInteger(kind));
        }
        wchar_t name[32];
        key.getIntoAsciiBuffer(name);
        sections[name].addExt(extents);
    }
    ASSERT_EQ(sections.size(), 4u);
    std::vector<AcDbExtents> drawn;
    for (const auto& [key, extents] : sections)
        drawn.push_back(extents);
    std::sort(drawn.begin(), drawn.end(),
              [](const AcDbExtents& a, const AcDbExtents& b) { return a.minPoint().y < b.minPoint().y; });
    const AcDbExtents first = border.GetDrawArea(frames[0]);
    const AcDbExtents second = border.GetDrawArea(frames[1]);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const AcDbExtents& area = i < 3 ? first : second;
        EXPECT_GE(drawn[i].minPoint().y, area.minPoint().y + 1 - tol) << i;
        EXPECT_LE(drawn[i].maxPoint().y, area.maxPoint().y + tol) << i;
        if (i > 0 && i < 3) EXPECT_GE(drawn[i].minPoint().y, drawn[i - 1].maxPoint().y + 1 - tol) << i;
    }
}

TEST_F(SheetsTest, OddColumnCountPutsTheMiddleColumnOnTheFrameCentre) {
    struct Row {
        int columns;
        bool middleOnCentre;
    };
    for (const Row& row : {Row{3, true}, Row{2, false}}) {
        EraseAll();
        Settings(L"[横断面出图设置]\r\n每列桩数=1\r\n每幅列数=" + std::to_wstring(row.columns) + L"\r\n");
        auto draw = Road({0, 4, 8});
        ASSERT_TRUE(draw->DrawBatch(Job(0, 40)));
        CBorderManager border;
        ASSERT_TRUE(border.SetBorderType(A3, false, L""));
        const std::vector<AcGePoint3d> frames = Frames();
        ASSERT_FALSE(frames.empty());
        const AcGePoint3d centre = border.GetCenterPt(frames.back());
        const std::vector<AcGePoint2d> centres = Centres();
        const bool onCentre = std::any_of(centres.begin(), centres.end(), [&](const AcGePoint2d& p) {
            return std::fabs(p.x - centre.x) < drawtest::kDrawTol;
        });
        EXPECT_EQ(onCentre, row.middleOnCentre) << row.columns;
    }
}

TEST_F(SheetsTest, EscAtTheThirdStakeFinishesTheSheetForTheStakesOnIt) {
    Settings(L"[横断面出图设置]\r\n每幅列数=1\r\n每列桩数=4\r\n");
    auto draw = Road({0, 4, 8, 12, 16, 20, 24, 28, 32});
    platform::Interaction::Instance().Push(L"<break:2>");
    ASSERT_TRUE(draw->DrawBatch(Job(0, 40)));
    const std::vector<AcDbObjectId> frames =
        suitetest::EntitiesOf<AcDbBlockReference>(Db(), hdmlayer::kFrame);
    ASSERT_EQ(frames.size(), 1u);
    // Its page texts and stake range at the corners.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbText>(Db(), hdmlayer::kFrame).size(), 3u);
    EXPECT_EQ(Centres().size(), 2u);
    // The frame is a member (kind 30) of both sections and carries its data.
    EXPECT_EQ(MemberKinds(frames[0]), std::vector<int>(2, kMemberFrame));
    FrameData data;
    ASSERT_TRUE(ReadFrameData(frames[0], data));
    EXPECT_EQ(data.page, 1);
    EXPECT_EQ(data.pages, 3);
    EXPECT_EQ(data.start, 0);
    EXPECT_EQ(data.end, 4);
    EXPECT_EQ(data.roadName, L"一号路");
}

TEST_F(SheetsTest, AdaptiveEscBeforeAStakeFinishesTheSheetForTheStakesOnIt) {
    struct Row {
        const wchar_t* answer;
        size_t centres;
        double end; // the frame's last stake
    } rows[] = {
        {L"<break:2>", 2, 4},  // within the first sheet
        {L"<break:4>", 4, 12}, // at the second sheet's first stake: no frame for it
    };
    for (const Row& row : rows) {
        EraseAll();
        // Sections low enough for four rows on a sheet.
        Settings(L"[横断面出图设置]\r\n每幅列数=1\r\n每列桩数=4\r\n纵向比例=1000\r\n");
        auto draw = Road({0, 4, 8, 12, 16, 20, 24, 28, 32});
        BatchUnit job = Job(0, 40);
        job.adaptive = true;
        platform::Interaction::Instance().Push(row.answer);
        ASSERT_TRUE(draw->DrawBatch(job));
        const std::vector<AcDbObjectId> frames =
            suitetest::EntitiesOf<AcDbBlockReference>(Db(), hdmlayer::kFrame);
        ASSERT_EQ(frames.size(), 1u) << platform::WideToUtf8(row.answer);
        EXPECT_EQ(Centres().size(), row.centres);
        EXPECT_EQ(suitetest::EntitiesOf<AcDbText>(Db(), hdmlayer::kFrame).size(), 3u);
        FrameData data;
        ASSERT_TRUE(ReadFrameData(frames[0], data));
        EXPECT_EQ(data.start, 0);
        EXPECT_EQ(data.end, row.end);
        // The frame is a member (kind 30) of each section drawn on it.
        EXPECT_EQ(MemberKinds(frames[0]), std::vector<int>(row.centres, kMemberFrame));
    }
}

TEST_F(SheetsTest, MeasuredSectionsFromTheirWidestSideAndHighestPoint) {
    auto draw = Road({20});
    double width = 0, height = 0;
    ASSERT_TRUE(draw->MeasureTransect(20, width, height));
    // 10 m of lane and 7.5 m of slope a side, 5 m margin, factor 2; the
    // slope's 5 m fall and 20 m margin, factor 10.
    EXPECT_NEAR(width, 2 * (17.5 + 5) * 2, drawtest::kDrawTol);
    EXPECT_NEAR(height, 2 * (5 + 20) * 10, drawtest::kDrawTol);
    EXPECT_FALSE(draw->MeasureTransect(30, width, height));
}

TEST_F(SheetsTest, AdaptiveSheetsNarrowedToTheColumnsAWideSectionLeavesAtLeastOne) {
    struct Row {
        double laneWidth;
        size_t sheets;
    };
    for (const Row& row : {Row{10, 1}, Row{500, 3}}) {
        EraseAll();
        Settings(L"[横断面出图设置]\r\n每幅列数=3\r\n每列桩数=1\r\n");
        auto draw = Road({0, 4, 8});
        for (HDM::CSesData& section :
             {std::ref(draw->elevTotal.m_designSections[0]), std::ref(draw->elevTotal.m_designSections[1])}) {
            section.m_LeftBlkArr[0].m_dWidth = row.laneWidth;
            section.m_RightBlkArr[0].m_dWidth = row.laneWidth;
        }
        BatchUnit job = Job(0, 40);
        job.adaptive = true;
        ASSERT_TRUE(draw->DrawBatch(job));
        EXPECT_EQ(suitetest::EntitiesOf<AcDbBlockReference>(Db(), hdmlayer::kFrame).size(), row.sheets)
            << row.laneWidth;
        EXPECT_EQ(Centres().size(), 3u);
    }
}

} // namespace
