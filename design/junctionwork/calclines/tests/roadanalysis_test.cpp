// The automatic road analysis on small junctions at survey coordinates: a
// cross of four roads gives its roads with their turning and kerb tangent
// points, the western road first; too few points or entries are refused
// with the reason, the records kept.
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswaycheck.h"
#include "junctionwork/model/controlpoint.h"
#include "junctionwork/dialogs/attributedlg.h"

#include "junctiontest.h"
#include "tworoads.h"

#include "roadcore/frame/propitems.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "db/dbents.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/format.h"
#include "base/interaction.h"
#include "db/dbmain.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using junctiontest::kX0;
using junctiontest::kY0;

AcGePoint3d RingAt(double x, double y) {
    return AcGePoint3d(kX0 + x, kY0 + y, 0);
}

class RoadAnalysisTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    static AcDbObjectId Add(AcDbEntity* entity) {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        entity->close();
        return id;
    }
    static AcDbObjectId Boundary(const std::vector<AcGePoint2d>& corners) {
        auto* pline = new AcDbPolyline();
        for (unsigned i = 0; i < corners.size(); ++i)
            pline->addVertexAt(i, AcGePoint2d(kX0 + corners[i].x, kY0 + corners[i].y));
        pline->setClosed(true);
        return Add(pline);
    }
    // A cross: four mouths 20 wide at 50 from the centre, two points on
    // each corner between them; counter-clockwise from the east mouth.
    static AcDbObjectId Cross() {
        return Boundary({{50, -10}, {50, 10},   {25, 15},   {15, 25},   {10, 50},   {-10, 50},  {-15, 25},  {-25, 15},
                         {-50, 10}, {-50, -10}, {-25, -15}, {-15, -25}, {-10, -50}, {10, -50},  {15, -25},  {25, -15}});
    }
    static AcDbObjectIdArray Ridges(std::initializer_list<std::pair<AcGePoint2d, AcGePoint2d>> lines) {
        AcDbObjectIdArray ids;
        for (const auto& [a, b] : lines) ids.append(Add(new AcDbLine(RingAt(a.x, a.y), RingAt(b.x, b.y))));
        return ids;
    }
    static void Near(const AcGePoint3d& p, double x, double y, const char* what) {
        EXPECT_NEAR(p.x - kX0, x, 1e-6) << what;
        EXPECT_NEAR(p.y - kY0, y, 1e-6) << what;
    }
};

TEST_F(RoadAnalysisTest, FourRoadsOfACross) {
    const AcDbObjectId boundary = Cross();
    const AcDbObjectIdArray ridges = Ridges({{{-50, 0}, {50, 0}}, {{0, -50}, {0, 50}}});
    junctionwork::CCrosswayAttribute attribute;
    junctionwork::CCrosswayCheck check(&attribute, boundary, ridges);
    ASSERT_TRUE(check.AnalyseRoads()) << static_cast<const wchar_t*>(check.ErrorText());
    Near(attribute.m_ptCentre, 0, 0, "centre");
    ASSERT_EQ(attribute.RoadCount(), 4);
    // West, then south, east and north along the boundary.
    const struct {
        double entry[2], left[2][2], right[2][2];
    } rows[] = {
        {{-50, 0}, {{-50, 10}, {-25, 15}}, {{-50, -10}, {-25, -15}}},
        {{0, -50}, {{-10, -50}, {-15, -25}}, {{10, -50}, {15, -25}}},
        {{50, 0}, {{50, -10}, {25, -15}}, {{50, 10}, {25, 15}}},
        {{0, 50}, {{10, 50}, {15, 25}}, {{-10, 50}, {-15, 25}}},
    };
    for (int i = 0; i < 4; ++i) {
        const junctionwork::CCrosswayRoad* road = attribute.Road(i);
        Near(road->m_ptEntry, rows[i].entry[0], rows[i].entry[1], "entry");
        for (int k = 0; k < 2; ++k) {
            Near(road->m_ptLeft[k], rows[i].left[k][0], rows[i].left[k][1], "left");
            Near(road->m_ptRight[k], rows[i].right[k][0], rows[i].right[k][1], "right");
        }
    }
}

TEST_F(RoadAnalysisTest, TooFewPointsOrEntriesKeepTheRecords) {
    const struct {
        const char* what;
        bool square;
        std::vector<std::pair<AcGePoint2d, AcGePoint2d>> ridges;
    } rows[] = {
        {"a ring of 8 points", true, {{{-50, 0}, {50, 0}}, {{0, -50}, {0, 50}}}},
        {"two entry points", false, {{{-50, 0}, {50, 0}}}},
    };
    for (const auto& row : rows) {
        const AcDbObjectId boundary =
            row.square ? Boundary({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}) : Cross();
        AcDbObjectIdArray ridges;
        for (const auto& [a, b] : row.ridges) ridges.append(Add(new AcDbLine(RingAt(a.x, a.y), RingAt(b.x, b.y))));
        junctionwork::CCrosswayAttribute attribute;
        attribute.AddRoad(std::make_unique<junctionwork::CCrosswayRoad>())->m_strName = L"旧路";
        junctionwork::CCrosswayCheck check(&attribute, boundary, ridges);
        EXPECT_FALSE(check.AnalyseRoads()) << row.what;
        EXPECT_FALSE(check.ErrorText().IsEmpty()) << row.what;
        ASSERT_EQ(attribute.RoadCount(), 1) << row.what;
        EXPECT_EQ(attribute.Road(0)->m_strName, L"旧路") << row.what;
    }
    // Read-only attributes are never rebuilt.
    const junctionwork::CCrosswayAttribute fixed;
    junctionwork::CCrosswayCheck check(&fixed, Cross(), AcDbObjectIdArray());
    EXPECT_FALSE(check.AnalyseRoads());
}

TEST_F(RoadAnalysisTest, SortRoadsStartsInTheWest) {
    const AcDbObjectId boundary = Cross();
    junctionwork::CCrosswayAttribute attribute;
    // Entered as north, west, east, south.
    for (const AcGePoint3d& entry : {RingAt(0, 50), RingAt(-50, 0), RingAt(50, 0), RingAt(0, -50)})
        attribute.AddRoad(std::make_unique<junctionwork::CCrosswayRoad>())->m_ptEntry = entry;
    junctionwork::CCrosswayCheck check(&attribute, boundary, AcDbObjectIdArray());
    check.SortRoads();
    const double expected[4][2] = {{-50, 0}, {0, -50}, {50, 0}, {0, 50}};
    for (int i = 0; i < 4; ++i) Near(attribute.Road(i)->m_ptEntry, expected[i][0], expected[i][1], "order");
}

// The cross with its control points: the centre at 10, the entries at 9,
// the turning points at 8.9 and the kerb tangent points at 8.8; lines
// every 10 along ridge pieces of 50.
class CornerLinesTest : public RoadAnalysisTest {
protected:
    void SetUp() override {
        RoadAnalysisTest::SetUp();
        KV::CreateLayer(L"PP-DL-JCKKZD", L"Continuous", 7, false);
        m_boundary = Cross();
    }
    void Design(junctionwork::CCrosswayAttribute& attribute, const AcDbObjectIdArray& ridges) {
        junctionwork::CCrosswayCheck analysis(&attribute, m_boundary, ridges);
        ASSERT_TRUE(analysis.AnalyseRoads());
        attribute.m_ptCentre.z = 10;
        ASSERT_TRUE(junctionwork::InsertControlPointBlock(attribute.m_ptCentre));
        for (int i = 0; i < attribute.RoadCount(); ++i) {
            junctionwork::CCrosswayRoad& road = *attribute.Road(i);
            road.m_ptEntry.z = 9;
            road.m_ptLeft[0].z = road.m_ptRight[0].z = 8.9;
            road.m_ptLeft[1].z = road.m_ptRight[1].z = 8.8;
            for (const AcGePoint3d& p : {road.m_ptEntry, road.m_ptLeft[0], road.m_ptRight[0], road.m_ptLeft[1], road.m_ptRight[1]})
                ASSERT_TRUE(junctionwork::InsertControlPointBlock(p));
        }
        attribute.m_dCalcLineSpacing = 10;
    }
    AcDbObjectIdArray CrossRidges() { return Ridges({{{-50, 0}, {50, 0}}, {{0, -50}, {0, 50}}}); }
    static void Near3(const AcGePoint3d& p, double x, double y, double z, const char* what) {
        Near(p, x, y, what);
        EXPECT_NEAR(p.z, z, 1e-6) << what;
    }

    AcDbObjectId m_boundary;
};

TEST_F(CornerLinesTest, LinesFanOutOverEveryCorner) {
    junctionwork::CCrosswayAttribute attribute;
    const AcDbObjectIdArray ridges = CrossRidges();
    Design(attribute, ridges);
    junctionwork::CCrosswayCheck check(&attribute, m_boundary, ridges);
    AcArray<AcDbLine*> lines;
    ASSERT_TRUE(check.GenerateCalcLines(lines, nullptr, false)) << static_cast<const wchar_t*>(check.ErrorText());
    ASSERT_EQ(lines.length(), 4 * 11); // 5 + 5 parts a corner, 11 lines
    // The first corner, west to south: from the west entry to its right
    // turning point, from the centre to the corner's middle (by length, on
    // its middle segment), from the south entry to its left turning point.
    Near3(lines[0]->startPoint(), -50, 0, 9, "first ridge point");
    Near3(lines[0]->endPoint(), -50, -10, 8.9, "first outer end");
    Near3(lines[1]->startPoint(), -40, 0, 9.2, "second ridge point");
    Near3(lines[5]->startPoint(), 0, 0, 10, "centre");
    Near3(lines[5]->endPoint(), -20, -20, 8.8, "middle of the corner");
    Near3(lines[10]->startPoint(), 0, -50, 9, "last ridge point");
    Near3(lines[10]->endPoint(), -10, -50, 8.9, "last outer end");
    for (AcDbLine* line : lines) delete line;
}

// Ridge pieces of 50 at a spacing of 150 still make one part each: three
// lines a corner, from the entry, the centre and the next entry.
TEST_F(CornerLinesTest, ShortRidgePiecesAreOnePart) {
    junctionwork::CCrosswayAttribute attribute;
    const AcDbObjectIdArray ridges = CrossRidges();
    Design(attribute, ridges);
    attribute.m_dCalcLineSpacing = 150;
    junctionwork::CCrosswayCheck check(&attribute, m_boundary, ridges);
    AcArray<AcDbLine*> lines;
    ASSERT_TRUE(check.GenerateCalcLines(lines, nullptr, false)) << static_cast<const wchar_t*>(check.ErrorText());
    ASSERT_EQ(lines.length(), 4 * 3);
    Near3(lines[1]->startPoint(), 0, 0, 10, "centre");
    Near3(lines[1]->endPoint(), -20, -20, 8.8, "middle of the corner");
    for (AcDbLine* line : lines) delete line;
}

TEST_F(CornerLinesTest, RefusedDesigns) {
    const struct {
        const char* what;
        int ridges; // 2 the cross, 1 the west-east line only
        double interval;
        int keepRoads;
        const wchar_t* error;
    } rows[] = {
        {"key points within one interval", 2, 5.0, 4, L"交叉口的点标高或等高距定义有误"},
        {"a ridge line missing", 1, 0.1, 4, L"交叉口属性定义有误!"},
        {"one road", 2, 0.1, 1, L"道路数目不能少于2条"},
    };
    for (const auto& row : rows) {
        junctionwork::CCrosswayAttribute attribute;
        const AcDbObjectIdArray cross = CrossRidges();
        Design(attribute, cross);
        attribute.m_dContourInterval = row.interval;
        while (attribute.RoadCount() > row.keepRoads) attribute.RemoveRoad(attribute.Road(attribute.RoadCount() - 1));
        AcDbObjectIdArray ridges = cross;
        if (row.ridges == 1) ridges.removeLast();
        junctionwork::CCrosswayCheck check(&attribute, m_boundary, ridges);
        AcArray<AcDbLine*> lines;
        EXPECT_FALSE(check.GenerateCalcLines(lines, nullptr, false)) << row.what;
        EXPECT_EQ(check.ErrorText(), row.error) << row.what;
        EXPECT_TRUE(lines.isEmpty()) << row.what;
    }
    junctionwork::CCrosswayCheck none(nullptr, m_boundary, AcDbObjectIdArray());
    AcArray<AcDbLine*> lines;
    EXPECT_FALSE(none.GenerateCalcLines(lines, nullptr, false));
    EXPECT_EQ(none.ErrorText(), L"交叉口属性没有定义");
}

TEST_F(CornerLinesTest, DenseDesignPointsTripleTheSpacing) {
    junctionwork::CCrosswayAttribute attribute;
    const AcDbObjectIdArray ridges = CrossRidges();
    Design(attribute, ridges);
    junctionwork::CCrosswayCheck check(&attribute, m_boundary, ridges);
    AcGePoint3dArray normal, dense;
    ASSERT_TRUE(check.GenerateDesignPoints(normal, false)) << static_cast<const wchar_t*>(check.ErrorText());
    ASSERT_TRUE(check.GenerateDesignPoints(dense, true));
    // Each of the 44 lines gives its intervals and one more point; a third
    // of the spacing gives three times the whole intervals, and at most two
    // more of the rest of a line.
    const int lines = 44;
    const int intervals = normal.length() - lines, denseIntervals = dense.length() - lines;
    ASSERT_GT(intervals, 0);
    EXPECT_GE(denseIntervals, 3 * intervals);
    EXPECT_LE(denseIntervals, 3 * intervals + 2 * lines);
    for (const AcGePoint3d& p : dense) {
        EXPECT_GE(p.z, 8.8 - 1e-6);
        EXPECT_LE(p.z, 10 + 1e-6);
    }
}

// The junction of two roads through the module's steps as a designer takes
// them, with the attribute dialog answered as it opens.
class TwoRoadsControlPointsTest : public tworoads::TwoRoadsTest {
protected:
    using Dlg = junctionwork::CCrosswayAttributeDlg;
    void SetUp() override {
        TwoRoadsTest::SetUp();
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        TwoRoadsTest::TearDown();
    }
    static void Edit(Dlg& dialog, UINT id, const std::wstring& text) {
        CXTPPropertyGridItem* item = dialog.Grid().FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_TRUE(item->Edit(text.c_str())) << id;
    }
    static void SelectRoad(Dlg& dialog, int index) {
        HTREEITEM item = dialog.Tree().GetChildItem(dialog.Tree().GetRootItem());
        for (int i = 0; i < index && item != nullptr; ++i) item = dialog.Tree().GetNextSiblingItem(item);
        ASSERT_NE(item, nullptr);
        dialog.Tree().SelectItem(item);
    }
    struct Block {
        double x, y;
        std::wstring elevation;
    };
    // The control points in the drawing: where each block stands and the
    // elevation its attribute shows.
    std::vector<Block> ControlPointBlocks() {
        std::vector<Block> blocks;
        for (AcDbObjectId id : suitetest::EntitiesOf<AcDbBlockReference>(Db(), L"PP-DL-JCKKZD")) {
            AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
            if (ref.openStatus() != Acad::eOk) continue;
            Block block{ref->position().x - kX0, ref->position().y - kY0, L""};
            std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
            for (; !it->done(); it->step()) {
                AcDbAttribute* a = nullptr;
                if (ref->openAttribute(a, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
                if (std::wstring(a->tagConst()) == L"BG") block.elevation = a->textStringConst();
                a->close();
            }
            blocks.push_back(block);
        }
        return blocks;
    }
    // Whether a message box or the command line showed the text.
    static bool Shown(const wchar_t* text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
    // The attribute dialog on the junction whose ridge lines are defined:
    // the centre at 19.000, each entry's design elevation, a cross fall of
    // −1.5 % and 生成基本控制点. Every road's entry, turning points (the
    // mouth's corners) and kerb tangent points (where its kerb returns meet
    // its edges) hold one control point each, at that road's elevation: the
    // grade from the centre to the entry at the foot on the centre line,
    // then the cross fall.
    void ExpectControlPointsAtEachRoadsElevation() {
        const double centre = 19, fall = -0.015;
        // Each arm from the centre (40, 0): its direction, its grade, the
        // distance to its mouth, its kerbs' offset; the kerb returns end 5
        // nearer the centre than the mouth.
        const struct Arm {
            double ux, uy, grade, mouth, kerb;
        } arms[] = {{-1, 0, 0.025, 31, 7}, {1, 0, 0.015, 31, 7}, {0, -1, -0.005, 32, 6}, {0, 1, 0.010, 32, 6}};
        auto armOf = [&](const AcGePoint3d& entry) -> const Arm* {
            for (const Arm& arm : arms)
                if (std::hypot(entry.x - kX0 - (40 + arm.ux * arm.mouth), entry.y - kY0 - arm.uy * arm.mouth) < 1e-6)
                    return &arm;
            return nullptr;
        };
        Script(L"OK\n"); // 生成完毕！
        m_driver.onOpen = [&](Dlg& dialog) {
            junctionwork::CCrosswayAttribute& a = dialog.Attribute();
            ASSERT_EQ(a.RoadCount(), 4);
            Edit(dialog, Dlg::kCentreElevation, L"19");
            for (int i = 0; i < a.RoadCount(); ++i) {
                const Arm* arm = armOf(a.Road(i)->m_ptEntry);
                ASSERT_NE(arm, nullptr) << i;
                SelectRoad(dialog, i);
                Edit(dialog, Dlg::kEntryElevation, platform::Format(L"%.3f", centre + arm->grade * arm->mouth));
                Edit(dialog, Dlg::kCrossSlope, L"-1.5");
            }
            ui::ApplyStep(dialog, suitetest::step::Click(Dlg::IDC_GENERATE_CONTROLS));
            ui::ApplyStep(dialog, L"ok");
        };
        EXPECT_EQ(Eval(L"(dljck_setattribute)"), L"T");

        const std::vector<Block> blocks = ControlPointBlocks();
        // No two control points at one place.
        for (size_t i = 0; i < blocks.size(); ++i)
            for (size_t j = i + 1; j < blocks.size(); ++j)
                EXPECT_GT(std::hypot(blocks[i].x - blocks[j].x, blocks[i].y - blocks[j].y), 0.001)
                    << blocks[i].x << "," << blocks[i].y << ": " << blocks[i].elevation << " and "
                    << blocks[j].elevation;
        struct Place {
            double x, y, z;
        };
        std::vector<Place> places{{40, 0, centre}};
        for (const Arm& arm : arms) {
            for (const double along : {arm.mouth, arm.mouth - 5}) {
                for (const double off : {-arm.kerb, 0.0, arm.kerb}) {
                    if (off == 0 && along != arm.mouth) continue; // the entry is on the mouth
                    places.push_back({40 + arm.ux * along - arm.uy * off, arm.uy * along + arm.ux * off,
                                      centre + arm.grade * along + fall * std::fabs(off)});
                }
            }
        }
        ASSERT_EQ(places.size(), 21u);
        for (const Place& place : places) {
            SCOPED_TRACE(platform::Format(L"(%g, %g)", place.x, place.y));
            std::vector<std::wstring> there;
            for (const Block& block : blocks)
                if (std::hypot(block.x - place.x, block.y - place.y) < 0.001) there.push_back(block.elevation);
            ASSERT_EQ(there.size(), 1u);
            EXPECT_EQ(there[0], platform::Format(L"%.3f", place.z));
        }
    }
    suitetest::OnOpenDriver<Dlg> m_driver;
};

// The automatic boundary, the ridge lines along both centre lines (picked
// beyond the boundary, cut to it), then the dialog.
TEST_F(TwoRoadsControlPointsTest, EachPlaceHoldsOneControlPointAtItsRoadsElevation) {
    DrawRoads();
    Script(L"\n" + boundarytest::Pick(3, -60) + L"\n" + boundarytest::Pick(80, 60) + L"\n\nE\n");
    Eval(L"(dljck_createbj)");
    ASSERT_EQ(Boundaries().size(), 1u);
    Script(boundarytest::Pick(20, 0) + L"\n" + boundarytest::Pick(tworoads::kSideAxis, 50) + L"\n\n");
    Eval(L"(dljck_defineroadridge)");
    ExpectControlPointsAtEachRoadsElevation();
}

// After the boundary, the designer draws the ridge lines from one mouth of
// the boundary to the other: the main road's over its centre line, the side
// road's where its centre line is no longer drawn. Each is defined whole
// (it meets the boundary only at its ends), and the next steps take them: the
// dialog's control points as with the centre lines, then the calculation
// lines of the whole junction.
TEST_F(TwoRoadsControlPointsTest, RidgeLinesDrawnFromMouthToMouthAreTakenByTheNextSteps) {
    DrawRoads();
    Script(L"\n" + boundarytest::Pick(3, -60) + L"\n" + boundarytest::Pick(80, 60) + L"\n\nE\n");
    Eval(L"(dljck_createbj)");
    ASSERT_EQ(Boundaries().size(), 1u);
    for (AcDbObjectId id : suitetest::EntitiesOf<AcDbLine>(Db(), L"AXIS")) {
        AcDbObjectPointer<AcDbLine> axis(id, AcDb::kForWrite);
        if (std::fabs(axis->startPoint().x - kX0 - tworoads::kSideAxis) < 1e-6) axis->erase();
    }
    // The mouths: across the main road 31 from the centre (40, 0), across
    // the side road 32 from it.
    Line(9, 0, 71, 0, L"0");
    Line(tworoads::kSideAxis, -32, tworoads::kSideAxis, 32, L"0");
    Printed();
    Script(boundarytest::Pick(20, 0) + L"\n" + boundarytest::Pick(tworoads::kSideAxis, 20) + L"\n\n");
    Eval(L"(dljck_defineroadridge)");
    EXPECT_EQ(Printed().find(L"没有定义到图层"), std::wstring::npos);
    const std::vector<AcDbObjectId> ridges = suitetest::EntitiesOf<AcDbLine>(Db(), L"RROAD");
    ASSERT_EQ(ridges.size(), 2u);
    ExpectControlPointsAtEachRoadsElevation();
    EXPECT_FALSE(Shown(L"请先定义路脊线!!!"));

    Script(L"\n"); // <全部生成>
    EXPECT_EQ(Eval(L"(dljck_createcalcline)"), L"T");
    EXPECT_FALSE(suitetest::EntitiesOf<AcDbLine>(Db(), L"PP-DL-JCKJSX").empty());
}

} // namespace
