// The trim method of the sheet cutting engine on a road at survey
// coordinates: one sheet a segment in its frame, stacked upward, the
// drawing as it was afterwards, the sheet numbers, the trim passes and the
// refusals.
#include "planworks/sheets/sheetcut.h"

#include "plantest.h"
#include "sheettest.h"

#include "commonkit/inisetting.h"
#include "planworks/sheets/cuttestsettings.h"

#include "db/dbsymtb.h"
#include "ed/acedcmd.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using plantest::At;
using plantest::P;
using sheettest::Shown;

// What an entity of the user's drawing is: its layer and plan extents.
struct TrimCutShape {
    std::wstring layer;
    double x0, y0, x1, y1;
    bool operator==(const TrimCutShape&) const = default;
};

// A road staked 0 to 1000 along x, its edges at 7.5 and 10.5 on the left
// and 6 on the right; a tree row across it at stake 150, a short hedge
// inside the first sheet, an unused block definition; A3 at 1:1000 with 15
// on both sides.
class TrimCutTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        m_checkMessageBoxes = false;
        for (const wchar_t* layer : {L"Road", L"XRoad", L"Tree", L"PP-PM-TK"})
            AddLayer(layer);
        sheettest::InstallA3Border();
        m_pieces.append(StakedAxis(P(0, 0), P(1000, 0), 0, 1000));
        Line(P(0, 7.5), P(1000, 7.5), L"Road");
        Line(P(0, 10.5), P(1000, 10.5), L"XRoad");
        Line(P(0, -6), P(1000, -6), L"Road");
        m_tree = Line(P(150, -100), P(150, 100), L"Tree");
        m_hedge = Line(P(100, 2), P(120, 2), L"Tree");
        UserBlock(L"USERBLK");
        ASSERT_TRUE(m_road.Set(m_pieces, false));
        m_style.m_dExtWidth = 15;
        m_style.m_dPreLength = 0;
        m_style.m_dLastLength = 0;
        m_style.m_dTextHeight = 2.5;
        m_style.m_nCutLineOut = 5;
        m_style.m_nBreakLen = 5;
        m_style.m_nBreakLineOut = 5;
        m_style.m_dEndStake = 1000;
    }
    // A block definition holding one line, referenced nowhere.
    void UserBlock(const wchar_t* name) {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbBlockTableRecord();
        record->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, record), Acad::eOk);
        table->close();
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        record->appendAcDbEntity(line);
        line->close();
        record->close();
    }
    bool HasBlock(const wchar_t* name) {
        AcDbBlockTable* table = nullptr;
        if (Db()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
        const bool has = table->has(name);
        table->close();
        return has;
    }
    // The model space's entities by handle.
    std::map<std::wstring, TrimCutShape> Shapes() {
        std::map<std::wstring, TrimCutShape> shapes;
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            AcDbExtents ext;
            e->getGeomExtents(ext);
            const CString layer = e->layer();
            shapes[sheettest::Handle(id)] = {layer.GetString(), ext.minPoint().x, ext.minPoint().y,
                                             ext.maxPoint().x, ext.maxPoint().y};
            e->close();
        }
        return shapes;
    }
    // The sheet references ("lykvvrcut<n>" blocks) in drawing order: block
    // name and position.
    std::vector<std::pair<std::wstring, AcGePoint3d>> Sheets() {
        std::vector<std::pair<std::wstring, AcGePoint3d>> sheets;
        suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& ref) {
            AcDbBlockTableRecord* record = nullptr;
            if (acdbOpenObject(record, ref.blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
            const wchar_t* name = nullptr;
            record->getName(name);
            const std::wstring text = name != nullptr ? name : L"";
            record->close();
            if (text.rfind(L"lykvvrcut", 0) == 0) sheets.emplace_back(text, ref.position());
        });
        return sheets;
    }
    // The lengths of the lines on the layer in the block.
    std::vector<double> BlockLines(const std::wstring& block, const wchar_t* layer) {
        std::vector<double> lengths;
        AcDbBlockTable* table = nullptr;
        if (Db()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return lengths;
        AcDbBlockTableRecord* record = nullptr;
        const Acad::ErrorStatus es = table->getAt(block.c_str(), record, AcDb::kForRead);
        table->close();
        if (es != Acad::eOk) return lengths;
        AcDbBlockTableRecordIterator* it = nullptr;
        record->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
            const auto* line = AcDbLine::cast(e);
            const CString on = e->layer();
            if (line != nullptr && on.CompareNoCase(layer) == 0)
                lengths.push_back(line->startPoint().distanceTo(line->endPoint()));
            e->close();
        }
        delete it;
        record->close();
        std::sort(lengths.begin(), lengths.end());
        return lengths;
    }
    size_t TempFiles() {
        const auto folder = suitetest::Native(std::wstring(roadtest::kProject) + L"\\kvvrtemp");
        if (!std::filesystem::exists(folder)) return 0;
        size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            (void)entry;
            ++count;
        }
        return count;
    }
    // A cut of the segments with the base point answered.
    void Cut(const std::vector<StakeSeg>& segs) {
        planworks::CCutDWG cut;
        cut.m_pRoadStake = &m_road;
        cut.m_pCutStyle = &m_style;
        cut.m_strRoadName = L"主线";
        cut.SetStakeSegs(segs);
        Script(At(0, -500));
        cut.CutSheetsByTrim();
    }
    AcDbObjectIdArray m_pieces;
    CRoadStake m_road;
    planworks::CCutStyle m_style;
    AcDbObjectId m_tree, m_hedge;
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
