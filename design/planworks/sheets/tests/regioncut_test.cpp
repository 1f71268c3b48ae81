// The region method of the sheet cutting engine on a road at survey
// coordinates: one anonymous block a sheet in a frame with its border data,
// the user's drawing untouched, a block reference across the boundary
// clipped as placed.
#include "planworks/sheets/sheetcut.h"

#include "plantest.h"
#include "sheettest.h"

#include "roadcore/frame/bordercatalog.h"

#include "db/dbsymtb.h"

#include <cmath>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

namespace {

using plantest::At;
using plantest::P;

// The plan of sheettest::SheetRoadTest cut by regions 20 to each side, the
// first page 4.
class RegionCutTest : public sheettest::SheetRoadTest {
protected:
    void SetUp() override {
        SheetRoadTest::SetUp();
        m_style.m_dLeftWidth = 20;
        m_style.m_dRightWidth = 20;
        m_style.m_strStakeCode = L"K";
    }
    void Cut(const std::vector<StakeSeg>& segs) {
        planworks::CCutDWG cut;
        cut.m_pRoadStake = &m_road;
        cut.m_pCutStyle = &m_style;
        cut.m_strRoadName = L"主线";
        cut.SetStakeSegs(segs);
        cut.SetStartPage(4);
        Script(At(0, -500));
        cut.CutSheetsByRegion();
    }
    // The references to anonymous blocks, with their block's id.
    std::vector<std::pair<AcDbObjectId, AcDbObjectId>> AnonymousSheets() {
        std::vector<std::pair<AcDbObjectId, AcDbObjectId>> sheets;
        suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& ref) {
            AcDbBlockTableRecord* record = nullptr;
            if (acdbOpenObject(record, ref.blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
            const wchar_t* name = nullptr;
            record->getName(name);
            if (record->isAnonymous() && name != nullptr && std::wstring(name).rfind(L"*U", 0) == 0)
                sheets.emplace_back(ref.objectId(), record->objectId());
            record->close();
        });
        return sheets;
    }
    // The lines of the block on the layer (any for null): start and end in
    // its own coordinates.
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> LinesOf(AcDbObjectId block, const wchar_t* layer) {
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
        AcDbBlockTableRecord* record = nullptr;
        if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return lines;
        AcDbBlockTableRecordIterator* it = nullptr;
        record->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
            const CString on = e->layer();
            if (const auto* line = AcDbLine::cast(e); line != nullptr && (layer == nullptr || on.CompareNoCase(layer) == 0))
                lines.emplace_back(line->startPoint(), line->endPoint());
            e->close();
        }
        delete it;
        record->close();
        return lines;
    }
};

TEST_F(RegionCutTest, EachSheetIsAnAnonymousBlockInAFrameWithItsBorderDataAndTheDrawingStays) {
    const auto before = Shapes();
    Cut({{0, 280}, {280, 560}, {560, 840}});

    const auto sheets = AnonymousSheets();
    ASSERT_EQ(sheets.size(), 3u);
    const auto frames =
        suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-PM-TK").Kind(AcDbBlockReference::desc()));
    ASSERT_EQ(frames.size(), 3u);
    const std::wregex registryForm(L"\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
    std::vector<std::wstring> guids;
    for (size_t i = 0; i < frames.size(); ++i) {
        int kind = -1, page = 0, count = 0;
        CString code, name, guid;
        double from = 0, to = 0;
        AcGeVector3d vector;
        ASSERT_TRUE(BorderPub::GetMyBorderData(frames[i], kind, code, page, count, name, from, to, vector, guid));
        EXPECT_EQ(kind, 0);
        EXPECT_EQ(code, L"K");
        EXPECT_EQ(page, 4 + static_cast<int>(i)) << "numbered from the start page";
        EXPECT_EQ(count, 3);
        EXPECT_EQ(name, L"主线");
        EXPECT_DOUBLE_EQ(from, 280.0 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(to, 280.0 * static_cast<double>(i + 1));
        EXPECT_TRUE(std::regex_match(guid.GetString(), registryForm)) << guid.GetString();
        guids.emplace_back(guid.GetString());
    }
    EXPECT_NE(guids[0], guids[1]);
    // The road's edges clipped to the outline, the stake marks with them.
    EXPECT_EQ(LinesOf(sheets[0].second, L"Road").size(), 2u);
    EXPECT_FALSE(LinesOf(sheets[0].second, L"VORL_FGZH").empty());

    auto after = Shapes();
    for (auto it = after.begin(); it != after.end();)
        it = before.count(it->first) == 0 ? after.erase(it) : std::next(it);
    EXPECT_EQ(after, before) << "the user's drawing untouched";
}

TEST_F(RegionCutTest, ABlockReferenceAcrossTheBoundaryGivesItsPlacedContentsClipped) {
    UserBlock(L"ROW"); // a line from (0,0) to (1,1)
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbObjectId row;
        ASSERT_EQ(table->getAt(L"ROW", row), Acad::eOk);
        table->close();
        // (0,0)-(1,1) scaled by 60 and turned by 90°: from the tree row's
        // foot up and to the left, across the sheet's other-layer fence.
        auto* ref = new AcDbBlockReference(P(150, -30), row);
        ref->setScaleFactors(AcGeScale3d(60));
        ref->setRotation(std::numbers::pi / 2);
        ref->setLayer(L"Tree");
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(ref, true, id), Acad::eOk);
    }
    Cut({{0, 280}});
    const auto sheets = AnonymousSheets();
    ASSERT_EQ(sheets.size(), 1u);
    // The sheet's centre is at stake 140 on the centre line; its other
    // layers are clipped 1 outside the 20 each side.
    bool found = false;
    for (const auto& [a, b] : LinesOf(sheets[0].second, nullptr)) {
        const AcGeVector3d d = b - a;
        if (std::fabs(d.x + d.y) > 1e-6 || d.length() < 10) continue; // along (-1, 1), no tick
        found = true;
        EXPECT_NEAR(std::min(a.y, b.y), -21, 1e-6) << "cut at the fence";
        EXPECT_NEAR(std::max(a.y, b.y), 21, 1e-6);
        EXPECT_NEAR(a.x + a.y, 150 - 30 - 140, 1e-6) << "placed by the reference";
    }
    EXPECT_TRUE(found) << "the row's line, placed and clipped";
}

} // namespace
