// The structures drawer on a sheet made by the test: bridge piers, deck and
// label, the records a range takes, the crossings, culverts and passages,
// the join marks at the design's ends and their reset through LISP.
#include "gradeworks/profilelines/zdmdrawformation.h"

#include "gradetest.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/dbents2.h"
#include "drafting/layerslide.h"
#include "testkit/entities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using gradeworks::CZdmDrawFormation;

// Stake 0 lies at this x and elevation 95 at this y while the range starts at 0, so the assertions
// subtract both and compare plain sheet distances.
constexpr double kSheetX = 500000;
constexpr double kSheetY = 3000000;

// Stakes 0 to 400, design level at 110, ground level at 100; 1:1000, a
// vertical scale of 10, ruler bottom 95: the design at y + 150.
class FormationDrawTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        StakeSettings(50);
        for (const wchar_t* layer : {gradeworks::kStructuresLayer, gradeworks::kProfileNotesLayer, L"纵断_设计线"})
            KV::CreateLayer(layer, L"CONTINUOUS", -1, false);
        // The first and last grade points also become the drawer's design range, here 0 to 400,
        // which is separate from the sheet range set by Place.
        ZDM::CBgsDataArray design;
        design.Add(ZDM::CBgsData(0, 110, 0));
        design.Add(ZDM::CBgsData(400, 110, 0));
        ASSERT_TRUE(m_drawer.SetDesignFile(ZDM::CZdmSjgFile(design)));
        ZDM::CBgzDataArray ground;
        ground.Add(ZDM::CBgzData(0, 100));
        ground.Add(ZDM::CBgzData(400, 100));
        m_drawer.SetGroundFile(ZDM::CZdmZrgFile(ground));
        // One unit per metre along and ten per metre up, so elevation 110 lands at (110 - 95) * 10
        // = 150 and ground 100 at 50.
        m_drawer.SetScale(1, 10);
        Place(0, 400);
    }
    // The base point is where the start stake and the ruler bottom meet. Tests call this again
    // after SetUp to narrow the range, and the design file, ground file and scale stay as they
    // were set.
    void Place(double start, double end) {
        m_drawer.SetBasePoint(AcGePoint3d(kSheetX, kSheetY, 0));
        m_drawer.SetRulerBottom(95);
        m_drawer.SetStakeRange(start, end);
        // In metres like the elevations: at ten units per metre the ruler's top is 300 above the
        // base.
        m_drawer.m_dRulerHeight = 30;
    }
    // The design line of the sheet on its layer.
    void DesignLine(double dy = 0) {
        // The drawer is given no design line id, so a deck depends on finding this polyline by its
        // layer. `dy` is in drawing units, not metres.
        AcDbPolyline* line = new AcDbPolyline();
        line->addVertexAt(0, AcGePoint2d(kSheetX, kSheetY + 150 + dy));
        line->addVertexAt(1, AcGePoint2d(kSheetX + 400, kSheetY + 150 + dy));
        line->setLayer(L"纵断_设计线");
        AcArray<AcDbEntity*> entities;
        entities.append(line);
        AcDbObjectIdArray ids;
        DL::AddToModelSpace(entities, ids);
    }
    // Takes the type as a plain number so that a table can also pass kinds that draw nothing. Each
    // group in `spans` reads count*span*depth or height, joined by "+".
    static ZDM::FormationData Record(int type, double centre, const wchar_t* spans, const wchar_t* label = L"") {
        ZDM::FormationData record;
        record.m_type = static_cast<ZDM::FormationData::FormationType>(type);
        record.m_centerStake = centre;
        record.SeprateStrToSpanArr(spans);
        record.m_label = label;
        // One metre above the ground line, which is 60 units above the base.
        record.m_bottomElev = 101;
        return record;
    }
    // Replaces both the structures and the joins of any earlier call. The result tells whether a
    // record was taken, not whether anything was drawn: a kind without a drawer still gives true.
    bool Draw(std::initializer_list<ZDM::FormationData> records, std::initializer_list<ZDM::JoinData> joins = {}) {
        CArray<ZDM::FormationData, const ZDM::FormationData&> structures;
        for (const auto& record : records)
            structures.Add(record);
        CArray<ZDM::JoinData, const ZDM::JoinData&> joinList;
        for (const auto& join : joins)
            joinList.Add(join);
        m_drawer.SetFormationData(structures, joinList);
        AcDbObjectIdArray ids;
        return m_drawer.Draw(ids);
    }
    // Texts come back in the order the database is walked, and callers compare them by index, so
    // the drawing order of label and stake matters.
    std::vector<std::wstring> Texts(const wchar_t* layer = gradeworks::kStructuresLayer) {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& text) { texts.emplace_back(text.textStringConst()); },
            suitetest::EntityFilter().Layer(layer));
        return texts;
    }
    // x of the vertical lines in colour 4 (abutments, piers, walls), sheet based.
    std::vector<double> Verticals() {
        std::vector<double> xs;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            // Colour 4 is the drawer's structure colour. Label leaders are lines too, but in
            // colour 5, and the design line is a polyline, so neither gets in.
            if (line.colorIndex() == 4 && std::abs(line.startPoint().x - line.endPoint().x) < 1e-9)
                xs.push_back(line.startPoint().x - kSheetX);
        });
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    // The layer filter keeps the sheet's own design line, a polyline on another layer, out of the
    // count.
    size_t Count(const AcRxClass* kind) {
        return suitetest::Entities(Db(), suitetest::EntityFilter().Kind(kind).Layer(gradeworks::kStructuresLayer))
            .size();
    }
    // Default constructed for each test, with no broken chain and a null design line id.
    CZdmDrawFormation m_drawer;
};

TEST_F(FormationDrawTest, BridgeGetsPierPairsDeckAndSpanLabel) {
    DesignLine();
    // 2*20*1.5+1*30*2 around 200: from 165 to 235.
    ASSERT_TRUE(Draw({Record(1, 200, L"2*20*1.5+1*30*2", L"大桥")}));
    const std::vector<std::wstring> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], L"2*20*1.5+1*30*2大桥");
    EXPECT_EQ(texts[1], L"K0+200");
    // Abutments at 165 and 235, a pier pair at 185 and a pair at the group end 205.
    const std::vector<double> expected{165, 184.75, 185.25, 204.75, 205.25, 235};
    const std::vector<double> xs = Verticals();
    // Must stop the test on a mismatch, since the loop below indexes both vectors.
    ASSERT_EQ(xs.size(), expected.size());
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], expected[i], 1e-6);
    // The deck: 15 below the line to the group end, 20 below after it.
    bool deck = false;
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
        if (line.colorIndex() != 1) return;
        deck = true;
        AcGePoint2d first;
        AcGePoint2d last;
        line.getPointAt(0, first);
        line.getPointAt(line.numVerts() - 1, last);
        // The depth is scaled like an elevation: 1.5 * 10 = 15 below 150 gives 135, and 2 * 10 =
        // 20 gives 130.
        EXPECT_NEAR(first.y - kSheetY, 135, 1e-6);
        EXPECT_NEAR(last.y - kSheetY, 130, 1e-6);
    });
    EXPECT_TRUE(deck);
}

TEST_F(FormationDrawTest, SeparatedCrossingOverTheRoadHasSinglePiers) {
    DesignLine();
    ASSERT_TRUE(Draw({Record(2, 200, L"2*20*1.5")}));
    // Two spans of 20 around 200 run from 180 to 220, with one line at the pier stake instead of a
    // pair.
    EXPECT_EQ(Verticals(), (std::vector<double>{180, 200, 220}));
}

TEST_F(FormationDrawTest, DeckFollowsTheRoadsOwnLineNotAnotherNearIt) {
    // The stray line, 0.05 too high, is added first, so a search that took the first polyline near
    // the bridge would put the deck at 140.05 instead of 140.
    DesignLine(0.05);
    DesignLine();
    ASSERT_TRUE(Draw({Record(1, 200, L"1*20*1")}));
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
        if (line.colorIndex() != 1) return;
        AcGePoint2d first;
        line.getPointAt(0, first);
        EXPECT_NEAR(first.y - kSheetY, 140, 1e-6);
    });
}

TEST_F(FormationDrawTest, BridgePastTheSheetEndHasNoEndAbutment) {
    DesignLine();
    Place(0, 200);
    // The bridge runs from 185 to 205 and the sheet stops at 200, so only the start abutment falls
    // on it.
    ASSERT_TRUE(Draw({Record(1, 195, L"1*20*1")}));
    EXPECT_EQ(Verticals(), std::vector<double>{185});
}

TEST_F(FormationDrawTest, CentreOnTheRangeEndIsNotLabelledNorCrossingsDrawn) {
    Place(0, 200);
    // The culvert spans 198 to 202 and is cut at 200. Draw still returns true, because a record is
    // taken when it reaches the range, even if its centre gets no label.
    ASSERT_TRUE(Draw({Record(3, 200, L"1*10*5"), Record(10, 200, L"1*4*2")}));
    EXPECT_TRUE(Texts().empty());
    // Only the box culvert's part on this sheet.
    EXPECT_EQ(Count(AcDbPolyline::desc()), 0u);
    // A cut box can't be a closed outline, so it comes as separate lines; with no label there is
    // no leader among the three.
    EXPECT_EQ(Count(AcDbLine::desc()), 3u);
}

TEST_F(FormationDrawTest, EachKindDrawsItsShape) {
    // Expected entity counts for each type and span text, label leaders left out. Inner walls
    // number one less than the cells, so "3*4*2" adds two lines. For the arch, a height of 2 is
    // just half the span of 4 and leaves no wall, while 3 leaves one metre.
    const struct {
        int type;
        const wchar_t* spans;
        size_t polylines;
        size_t lines;
        size_t ellipses;
    } rows[] = {
        {10, L"1*4*2", 1, 0, 0},  // box: one closed outline
        {10, L"3*4*2", 1, 2, 0},  // with inner walls
        {12, L"1*4*2", 0, 4, 0},  // slab: separate lines
        {14, L"2*4*3", 0, 5, 0},  // passage with an inner wall
        {11, L"1*2*2", 0, 0, 1},  // pipe
        {13, L"1*4*3", 1, 0, 1},  // arch
        {13, L"1*4*2", 0, 0, 0},  // arch without wall height
        {3, L"1*10*5", 1, 0, 0},  // crossing under the road
        {4, L"1*10*5", 1, 1, 0},  // interchange over
        {5, L"1*10*5", 1, 1, 0},  // interchange under
        {6, L"1*4*2", 0, 0, 0},   // no drawer
        {15, L"1*4*2", 0, 0, 0},
    };
    for (const auto& row : rows) {
        // The counts cover the whole layer, so the previous row's entities have to go first.
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForWrite) == Acad::eOk) entity->erase();
            // An opened entity has to be closed before it can be opened again; the pointer stays
            // null when opening failed.
            if (entity != nullptr) entity->close();
        }
        EXPECT_TRUE(Draw({Record(row.type, 200, row.spans)})) << row.type;
        size_t leaders = 0;
        // Leaders share the class and layer of the structure's own lines and differ only by
        // colour, so they are counted here and subtracted below.
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) { leaders += line.colorIndex() == 5; });
        EXPECT_EQ(Count(AcDbPolyline::desc()), row.polylines) << row.type << " " << platform::WideToUtf8(row.spans);
        EXPECT_EQ(Count(AcDbLine::desc()) - leaders, row.lines) << row.type << " " << platform::WideToUtf8(row.spans);
        EXPECT_EQ(Count(AcDbEllipse::desc()), row.ellipses) << row.type;
    }
}

TEST_F(FormationDrawTest, HalfScaleRaisesLabelsFourUnitsAndJoinTextsAQuarter) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    // The first join belongs to the design's start and the second to its end.
    ZDM::JoinData start{L"接G104", true};
    ZDM::JoinData end{L"", true};
    ASSERT_TRUE(Draw({Record(10, 200, L"1*4*2")}, {start, end}));
    std::vector<std::wstring> notes;
    suitetest::ForEachEntity<AcDbText>(
        Db(),
        [&](const AcDbText& text) {
            notes.emplace_back(text.textStringConst());
            if (notes.back() == L"设计起点") {
                EXPECT_NEAR(text.alignmentPoint().x - kSheetX, 0.25, 1e-9);
                // The ruler's top, 30 * 10 = 300, plus the quarter unit of offset.
                EXPECT_NEAR(text.alignmentPoint().y - kSheetY, 300.25, 1e-9);
            }
        },
        suitetest::EntityFilter().Layer(gradeworks::kProfileNotesLayer));
    // A join with an empty name gets only the design end text, so two marks make three texts, not
    // four.
    EXPECT_EQ(notes, (std::vector<std::wstring>{L"设计起点", L"接G104", L"设计终点"}));
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
        if (line.colorIndex() == 5) {
            // The leader starts on the design level taken from the elevation file; no design
            // polyline is drawn in this test.
            EXPECT_NEAR(line.startPoint().y - kSheetY, 150, 1e-9);
        }
    });
    // Four units above the leader's start at 150.
    suitetest::ForEachEntity<AcDbText>(
        Db(), [&](const AcDbText& text) { EXPECT_NEAR(text.alignmentPoint().y - kSheetY, 154, 1e-9); },
        suitetest::EntityFilter().Layer(gradeworks::kStructuresLayer));
}

TEST_F(FormationDrawTest, RecordsOutsideTheRangeAreNotTaken) {
    Place(0, 100);
    EXPECT_FALSE(Draw({Record(10, 300, L"1*4*2")}));
    // Without records the result is false as well, and with no joins passed there are no marks
    // either, so the sheet must stay empty.
    EXPECT_FALSE(Draw({}));
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

class FormationLispTest : public gradetest::GradeTest {
protected:
    // Loads the module that provides the zdm_ functions evaluated below.
    std::vector<std::wstring> Modules() const override { return {L"gradeworks"}; }
};

// The LISP functions share one drawer for the whole module, so what one load leaves behind could
// show up in the next drawing. The first pass proves that the marks are drawn, the second that a
// failed load leaves none of them.
TEST_F(FormationLispTest, FailedLoadDrawsNoEarlierJoinMarksAndTheViewStays) {
    MakeRoads();
    StakeSettings(50);
    KV::CreateLayer(gradeworks::kProfileNotesLayer, L"CONTINUOUS", -1, false);
    suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"0 110\r\n400 110\r\n");
    suitetest::WriteText(L"T:\\Prj\\R1.bgz", L"0 100\r\n400 100\r\n");
    ZDM::CXMLReadDZGZ data;
    data.m_stakeCode = L"R1";
    data.m_joins.Add({L"接G104", true});
    data.m_joins.Add({L"接S201", true});
    ASSERT_TRUE(data.WriteFile(L"T:\\Prj\\R1.ZdData", nullptr));
    // Ground file, design file, composite data, then the horizontal and vertical scales.
    // Backslashes are escaped twice, once for C++ and once for LISP.
    const std::wstring load =
        L"(zdm_initformationdata (list \"T:\\\\Prj\\\\R1.bgz\" \"T:\\\\Prj\\\\R1.bgs\" \"T:\\\\Prj\\\\R1.ZdData\" 1 10.0))";
    // Base point, start and end stakes, ruler bottom and ruler height, the same sheet as in the
    // tests above.
    const std::wstring draw = L"(zdm_drawformation (list '(500000.0 3000000.0) 0 400.0 95.0 30))";
    // A load that works also returns nil, so the outcome has to be read from the entities drawn.
    EXPECT_EQ(Eval(load), L"nil");
    EXPECT_EQ(Eval(draw), L"nil");
    EXPECT_EQ(Printed(), L"");
    // Two named joins with two texts each: the design start or end, and the road joined there.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbText>(Db(), gradeworks::kProfileNotesLayer).size(), 4u);
    // Emptied so that whatever is found after the second drawing must come from it.
    for (const AcDbObjectId& id : suitetest::Entities(Db())) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForWrite) == Acad::eOk) entity->erase();
        if (entity != nullptr) entity->close();
    }
    AcDbViewTableRecord before;
    CadView::CCadView::GetCurrentView(before);
    // Only the ground file does not exist; the composite data with both joins is still there to be
    // read, yet no marks may follow.
    Eval(L"(zdm_initformationdata (list \"T:\\\\Prj\\\\none.bgz\" \"T:\\\\Prj\\\\R1.bgs\" \"T:\\\\Prj\\\\R1.ZdData\" 1 10.0))");
    Eval(draw);
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
    AcDbViewTableRecord after;
    CadView::CCadView::GetCurrentView(after);
    EXPECT_EQ(before.centerPoint(), after.centerPoint());
}

} // namespace
