// "cellnumbers_dywg" in the host: two outlines on "PP-TF-DTQ" (30 × 20 and
// beside it another) with grid lines of 10 × 10 squares on "GRID", which is
// off while a point is picked, so the boundary follows the outline.
#include "cellnumbers/define/regiondef.h"
#include "cellnumbers/regions/regionnumbers.h"

#include "searchtest.h"

#include "drafting/cadvar.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using celltest::At;

// Parts of the prompts, looked for inside the shown text to tell which prompt is being answered.
constexpr const wchar_t* kPointPrompt = L"点取闭合域内任一点";
constexpr const wchar_t* kGridPrompt = L"选择要定义的网格线";

// Each test starts from the same drawing, with the module loaded and both outlines in view. Define
// feeds the command a list of answers, while GridPicks and RegionSteps build the lists for the
// first outline.
class DefineTest : public celltest::SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        // The command is called through Eval, so the module must be loaded first; otherwise the
        // setup stops here with the linker's message.
        ASSERT_EQ(acedArxLoad(L"cellnumbers"), RTNORM) << acrxDynamicLinker->lastError();
        m_outline = Polyline({At(0, 0), At(30, 0), At(30, 20), At(0, 20)}, true, L"PP-TF-DTQ");
        Polyline({At(40, 0), At(70, 0), At(70, 20), At(40, 20)}, true, L"PP-TF-DTQ");
        // Four upright and three level lines divide the first outline into six squares, seven
        // lines in all.
        for (int i = 0; i <= 3; ++i)
            m_grid.push_back(Line(At(i * 10.0, 0), At(i * 10.0, 20)));
        for (int j = 0; j <= 2; ++j)
            m_grid.push_back(Line(At(0, j * 10.0), At(30, j * 10.0)));
        // The one grid line of the second outline, running down its middle.
        m_second = Line(At(55, 0), At(55, 20));
        // The command searches what the view shows, so the view has to hold both outlines, from x
        // = 0 to 70.
        CadView::CCadView::SetCurrentView(At(-10, -10), At(80, 30), 1);
    }
    void TearDown() override {
        // The answers are detached before the module is unloaded, so no later prompt reaches a
        // finished test's queue.
        platform::Interaction::Instance().SetLiveSource(nullptr);
        if (acrxDynamicLinker->isModuleLoaded(L"cellnumbers")) acedArxUnload(L"cellnumbers");
        SearchTest::TearDown();
    }
    // Runs the function on the answers, each answer shown to `watch` with
    // the prompt it answers first.
    void Define(const std::vector<std::wstring>& steps, std::function<void(const std::wstring&)> watch = {}) {
        // The queue is shared because the function object may be copied: every copy takes from the
        // same queue, and the check after the run sees what is left.
        auto queue = std::make_shared<std::deque<std::wstring>>(steps.begin(), steps.end());
        platform::Interaction::Instance().SetLiveSource(
            [queue, watch](std::wstring_view, std::wstring_view shown) -> std::optional<std::wstring> {
                // The watcher runs before the answer is taken, so it sees the drawing as it is
                // while the prompt stands.
                if (watch) watch(std::wstring(shown));
                // An exhausted queue gives no answer at all, which differs from an empty string,
                // the answer for Enter.
                if (queue->empty()) return std::nullopt;
                std::wstring next = queue->front();
                queue->pop_front();
                return next;
            });
        EXPECT_EQ(Eval(L"(cellnumbers_dywg)"), L"nil");
        // Answers left over mean the command ended early or asked fewer questions than the test
        // expects.
        EXPECT_TRUE(queue->empty()) << queue->size() << " answers left";
        platform::Interaction::Instance().SetLiveSource(nullptr);
    }
    // The answers picking the grid lines of the first outline.
    std::vector<std::wstring> GridPicks() const {
        // Seven picks by handle and an empty answer that ends the selection, eight answers in all.
        std::vector<std::wstring> picks;
        for (AcDbObjectId id : m_grid)
            picks.push_back(L"handle " + HandleOf(id));
        picks.push_back(L"");
        return picks;
    }
    // The point, Enter to accept the boundary, Enter for the offered number, then the grid picks.
    // The loop is still running afterwards, so a test adds its own last Enter.
    std::vector<std::wstring> RegionSteps(const wchar_t* point) const {
        std::vector<std::wstring> steps{point, L"", L""};
        for (const std::wstring& pick : GridPicks())
            steps.push_back(pick);
        return steps;
    }
    bool LayerOff(const wchar_t* name) {
        layerInfo layer(name);
        return layer.IsOff();
    }
    size_t EntityCount() { return suitetest::Entities(Db()).size(); }
    std::vector<AcDbObjectId> On(const wchar_t* layer) {
        return suitetest::Entities(Db(), suitetest::EntityFilter().Layer(layer));
    }

    // The drawn outline, which must stay unchanged because the command makes a boundary of its
    // own.
    AcDbObjectId m_outline;
    std::vector<AcDbObjectId> m_grid;
    AcDbObjectId m_second;
};

TEST_F(DefineTest, EnterAtTheFirstPromptMakesTheLayersAndKeepsEveryLayerState) {
    // One layer is off and another locked beforehand, so both flags are seen to survive the
    // command.
    AddLayer(L"OTHER");
    layerInfo(L"OTHER").SetIsOff(true);
    layerInfo(L"GRID").SetIsLocked(true);
    const size_t before = EntityCount();
    Define({L""});
    for (const wchar_t* name : cellnumbers::kEarthworkLayers) {
        layerInfo layer(name);
        EXPECT_TRUE(layer.IsExist()) << platform::WideToUtf8(name);
        EXPECT_FALSE(layer.IsOff()) << platform::WideToUtf8(name);
    }
    EXPECT_TRUE(LayerOff(L"OTHER"));
    // The command turned this layer off for its point prompt, so being on here shows that the
    // state was brought back.
    EXPECT_FALSE(LayerOff(L"GRID"));
    EXPECT_TRUE(layerInfo(L"GRID").IsLocked());
    EXPECT_FALSE(LayerOff(L"0"));
    EXPECT_EQ(EntityCount(), before);
    // The marker layer is made last and is therefore the current one.
    EXPECT_EQ(std::wstring(KV::GetCADStrVar(L"CLAYER")), L"PP-TF-BH");
}

TEST_F(DefineTest, ARegionTagsItsBoundaryPiecesMarkerAndGridLines) {
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    AddLayer(L"OTHER");
    layerInfo(L"OTHER").SetIsOff(true);
    // The layers that are on, when each prompt is shown.
    std::vector<std::set<std::wstring>> onAtPoint, onAtLines;
    // Reads the layer table afresh on each call, so it can be used in the middle of the command as
    // well as after it.
    const auto layersOn = [&] {
        std::set<std::wstring> on;
        AcDbLayerTable* table = nullptr;
        if (Db()->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return on;
        AcDbLayerTableIterator* it = nullptr;
        table->newIterator(it);
        for (; it != nullptr && !it->done(); it->step()) {
            AcDbLayerTableRecord* record = nullptr;
            if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
            if (!record->isOff()) on.insert(record->name());
            record->close();
        }
        delete it;
        table->close();
        return on;
    };
    // The point (15, 5) lies in the square from (10, 0) to (20, 10). With the grid visible the
    // boundary would be that 10 × 10 square; with it hidden it is the whole 30 × 20 outline.
    std::vector<std::wstring> steps = RegionSteps(L"500015,3000005");
    steps.push_back(L"");
    Define(steps, [&](const std::wstring& shown) {
        if (shown.find(kPointPrompt) != std::wstring::npos) onAtPoint.push_back(layersOn());
        if (shown.find(kGridPrompt) != std::wstring::npos) onAtLines.push_back(layersOn());
    });
    const std::set<std::wstring> earthwork(std::begin(cellnumbers::kEarthworkLayers),
                                           std::end(cellnumbers::kEarthworkLayers));
    // One prompt for the region and one for the Enter that ends the loop.
    ASSERT_EQ(onAtPoint.size(), 2u);
    for (const std::set<std::wstring>& on : onAtPoint)
        EXPECT_EQ(on, earthwork) << "only the earthwork layers at each point prompt";
    // The prompt may be shown again while lines are being picked, so the first showing is the one
    // compared.
    ASSERT_FALSE(onAtLines.empty());
    std::set<std::wstring> all = earthwork;
    // "OTHER" is missing from the expected set because it was off before the command started.
    all.insert({L"0", L"GRID"});
    EXPECT_EQ(onAtLines.front(), all) << "every layer back in its state while grid lines are chosen";
    EXPECT_EQ(layersOn(), all);

    // The boundary is a polyline and its pieces are lines, so the entity type tells them apart on
    // their common layer.
    const std::vector<AcDbObjectId> outlines = suitetest::EntitiesOf<AcDbPolyline>(Db(), L"PP-TF-BJ");
    ASSERT_EQ(outlines.size(), 1u);
    const AcDbObjectId boundary = outlines.front();
    // Region 1 is named "A1", and that name is the application its data are found under.
    EXPECT_EQ(XData(boundary, L"A1"), (std::vector<std::wstring>{L"{", L"@", L"}"}));
    AcDbExtents extents;
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, boundary, AcDb::kForRead), Acad::eOk);
        entity->getGeomExtents(extents);
        entity->close();
    }
    EXPECT_NEAR(extents.maxPoint().x - extents.minPoint().x, 30.0, road::kSamePoint)
        << "the outline, not a cell";
    EXPECT_NEAR(extents.maxPoint().y - extents.minPoint().y, 20.0, road::kSamePoint);

    const std::vector<AcDbObjectId> pieces = suitetest::EntitiesOf<AcDbLine>(Db(), L"PP-TF-BJ");
    // A closed rectangle breaks up into its four sides.
    EXPECT_EQ(pieces.size(), 4u);
    for (AcDbObjectId piece : pieces) {
        // The whole list of applications is compared, so a region tag on a piece would fail the
        // test.
        EXPECT_EQ(Apps(piece), std::vector<std::wstring>{L"BH"});
        EXPECT_EQ(XData(piece, L"BH"), (std::vector<std::wstring>{L"{", L"A1", L"}"}));
    }

    const std::vector<AcDbObjectId> markers = suitetest::EntitiesOf<AcDbBlockReference>(Db(), L"PP-TF-BH");
    ASSERT_EQ(markers.size(), 1u);
    // In order: the extents, the boundary's handle, the picked point, a zero and the region
    // number. The handle must be that of the new boundary, not of the drawn outline.
    EXPECT_EQ(
        XData(markers[0], L"WGBH"),
        (std::vector<std::wstring>{L"{", L"((500000.000 3000000.000 0) (500030.000 3000020.000 0))",
                                   HandleOf(boundary), L"500015.000 3000005.000 0.000", L"0", L"1", L"}"}));
    EXPECT_EQ(XData(markers[0], L"A1"), (std::vector<std::wstring>{L"{", L"@", L"}"}));
    {
        AcDbBlockReference* reference = nullptr;
        ASSERT_EQ(acdbOpenObject(reference, markers[0], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(reference->colorIndex(), 256);
        EXPECT_NEAR(reference->position().x, 500015.0, road::kSamePoint);
        EXPECT_NEAR(reference->position().y, 3000005.0, road::kSamePoint);
        reference->close();
    }

    // Each of the seven picked lines has to change its layer and carry the same tag as the
    // boundary.
    for (AcDbObjectId line : m_grid) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, line, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(std::wstring(entity->layer()), L"PP-TF-WG");
        entity->close();
        EXPECT_EQ(XData(line, L"A1"), (std::vector<std::wstring>{L"{", L"@", L"}"}));
    }
    AcDbEntity* outline = nullptr;
    ASSERT_EQ(acdbOpenObject(outline, m_outline, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(std::wstring(outline->layer()), L"PP-TF-DTQ") << "the outline itself stays as it was";
    outline->close();
}

TEST_F(DefineTest, AnAttemptThatIsNotFinishedLeavesNothing) {
    // One way to break off an attempt: the answers, whether "GRID" is locked, how often the point
    // prompt must appear and the message expected, or null when none is checked.
    struct Row {
        const char* what;
        std::vector<std::wstring> steps;
        bool lockGrid;
        int pointPrompts;
        const wchar_t* message;
    };
    // A complete set of answers, so this attempt fails only when the command tries to change the
    // first locked line.
    std::vector<std::wstring> locked = RegionSteps(L"500015,3000005");
    locked.push_back(L"");
    // The rows break off later and later. The point (35, 10) lies in the gap between the outlines,
    // so no boundary forms and nothing more is asked. In the third row the Enters accept the
    // boundary, accept the number, choose no line and leave the loop.
    const Row rows[] = {
        {"a point outside every closed area", {L"500035,3000010", L""}, false, 2, nullptr},
        {"the boundary refused", {L"500015,3000005", L"n", L""}, false, 2, nullptr},
        {"no grid line chosen", {L"500015,3000005", L"", L"", L"", L""}, false, 2, nullptr},
        {"grid lines on a locked layer", locked, true, 2, L"\n网格线不能修改, 该区域已回退."},
    };
    // Counted once for all rows, since they share one drawing: anything a row leaves behind also
    // fails the rows after it.
    const size_t before = EntityCount();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        layerInfo(L"GRID").SetIsLocked(row.lockGrid);
        // The printed text grows from row to row, so the message is looked for only in what this
        // row adds.
        const std::wstring printedBefore = Printed();
        int pointPrompts = 0;
        Define(row.steps, [&](const std::wstring& shown) {
            if (shown.find(kPointPrompt) != std::wstring::npos) ++pointPrompts;
        });
        EXPECT_EQ(pointPrompts, row.pointPrompts) << "the prompt returns after the attempt";
        EXPECT_EQ(EntityCount(), before);
        EXPECT_TRUE(On(L"PP-TF-BJ").empty());
        EXPECT_TRUE(On(L"PP-TF-BH").empty());
        EXPECT_TRUE(On(L"PP-TF-WG").empty());
        // The seven lines of the first outline and the one of the second are all back on their
        // layer.
        EXPECT_EQ(On(L"GRID").size(), m_grid.size() + 1);
        // The tags must be gone too, not just the layer change.
        for (AcDbObjectId line : m_grid)
            EXPECT_TRUE(Apps(line).empty());
        if (row.message != nullptr) {
            EXPECT_NE(Printed().substr(printedBefore.size()).find(row.message), std::wstring::npos);
        }
        EXPECT_EQ(layerInfo(L"GRID").IsLocked(), row.lockGrid) << "the layer states are back";
    }
}

TEST_F(DefineTest, UndoTakesTheRegionsBackOneByOne) {
    // Two regions are defined, the second with its single grid line, followed by three "U" answers
    // and Enter. The third "U" has no region left to take back.
    std::vector<std::wstring> steps = RegionSteps(L"500015,3000005");
    for (const wchar_t* step : {L"500060,3000010", L"", L""})
        steps.push_back(step);
    steps.push_back(L"handle " + HandleOf(m_second));
    steps.push_back(L"");
    for (const wchar_t* step : {L"U", L"U", L"U", L""})
        steps.push_back(step);
    std::vector<size_t> markers;
    const std::wstring printedBefore = Printed();
    Define(steps, [&](const std::wstring& shown) {
        // Each region has one marker, so the count at a prompt is the number of regions defined at
        // that moment.
        if (shown.find(kPointPrompt) != std::wstring::npos) markers.push_back(On(L"PP-TF-BH").size());
    });
    // Nothing at first, then one and two regions; the first two "U" answers bring it to one and
    // zero, and the third leaves it at zero.
    EXPECT_EQ(markers, (std::vector<size_t>{0, 1, 2, 1, 0, 0}));
    const std::wstring printed = Printed().substr(printedBefore.size());
    EXPECT_NE(printed.find(L"\n 已全部回退!"), std::wstring::npos);
    // Going back also returns the grid lines to their old layer and removes the boundaries and
    // their pieces.
    EXPECT_TRUE(On(L"PP-TF-WG").empty());
    EXPECT_TRUE(On(L"PP-TF-BJ").empty());
}

TEST_F(DefineTest, TheMarkerIsSizedByTheDrawingScale) {
    struct Row {
        int scale; // 0: the drawing has none
        double radius;
    };
    // The row without a scale must come first, because a scale set by one row stays in the drawing
    // for the next. It expects the same radius as 1000, and 500 gives 500 / 100 = 5.
    for (const Row& row : {Row{0, 10.0}, Row{1000, 10.0}, Row{500, 5.0}}) {
        SCOPED_TRACE(row.scale);
        if (row.scale > 0) {
            ASSERT_TRUE(DL::SetDrawingScale(row.scale));
        }
        // The marker function is called directly here, without the command that would otherwise
        // have made the layer.
        cellnumbers::MakeGridLayer(L"PP-TF-BH");
        AcDbObjectId marker;
        ASSERT_TRUE(cellnumbers::MarkRegionNumber(L"PP-TF-BH", At(5, 5), 7, marker));
        AcDbBlockReference* reference = nullptr;
        ASSERT_EQ(acdbOpenObject(reference, marker, AcDb::kForRead), Acad::eOk);
        // The block is read from the reference while that is open; the circle and the text are in
        // the block, not in the reference.
        const AcDbObjectId block = reference->blockTableRecord();
        EXPECT_EQ(std::wstring(reference->layer()), L"PP-TF-BH");
        reference->close();
        AcDbBlockTableRecord* record = nullptr;
        ASSERT_EQ(acdbOpenObject(record, block, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(record->isAnonymous());
        AcDbBlockTableRecordIterator* it = nullptr;
        ASSERT_EQ(record->newIterator(it), Acad::eOk);
        int circles = 0;
        int texts = 0;
        for (; !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            // By block, so the colour comes from the reference.
            EXPECT_EQ(entity->colorIndex(), 0) << "by block";
            if (auto* circle = AcDbCircle::cast(entity)) {
                ++circles;
                EXPECT_NEAR(circle->radius(), row.radius, road::kSamePoint);
            }
            if (auto* text = AcDbText::cast(entity)) {
                ++texts;
                // 12 for a radius of 10 and 6 for a radius of 5.
                EXPECT_NEAR(text->height(), 1.2 * row.radius, road::kSamePoint);
                EXPECT_EQ(std::wstring(text->textStringConst()), L"7");
                EXPECT_EQ(text->horizontalMode(), AcDb::kTextCenter);
                EXPECT_EQ(text->verticalMode(), AcDb::kTextVertMid);
            }
            entity->close();
        }
        delete it;
        record->close();
        // The checks in the loop would pass on an empty block, so the counts make sure that both
        // parts were there, once each.
        EXPECT_EQ(circles, 1);
        EXPECT_EQ(texts, 1);
    }
}

} // namespace
