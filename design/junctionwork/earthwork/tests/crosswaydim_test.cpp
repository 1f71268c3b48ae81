// The junction dimensions: slope texts and directions, arrow heads, and a
// run of dljck_crosswaydim on a four-road junction at 1:1000 (the style,
// the width dimensions, the centre's coordinates) and on one without
// attributes.
#include "junctionwork/earthwork/crosswaydim.h"

#include "junctionwork/model/crosswayattr.h"

#include "junctiontest.h"

#include "roadcore/frame/drawsettings.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/codepage.h"
#include "base/format.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using junctiontest::kX0;
using junctiontest::kY0;

// Plan offsets from the shared survey origin, so the tests work with small numbers at full-size
// coordinates. At(0.5, 0.25) is the junction's centre throughout.
AcGePoint3d At(double x, double y) {
    return AcGePoint3d(kX0 + x, kY0 + y, 0);
}

constexpr double kDeg = std::numbers::pi / 180;

// The fixture for the dimension tests. Each test sets up its own drawing, and Junction adds the
// square that the command is then asked to dimension.
class CrosswayDimTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    void SetUp() override {
        JunctionTest::SetUp();
        // The layers come first because setLayer by name needs a layer that is already in the
        // drawing. Junction puts its boundary on PP-DL-JCKBJ and the tests move old lines to
        // PP-DL-JCKDim.
        for (const wchar_t* layer : {L"PP-DL-JCKBJ", L"PP-DL-JCKDim"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
        // The installation's line type file.
        const auto to = suitetest::Native(L"T:\\Road\\Sys\\acad.lin");
        // copy_file does not make missing folders, so the parent path is created before it.
        // overwrite_existing lets the copy succeed when an earlier test has already left the file
        // there; without it the copy would throw.
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(suitetest::SourceRoot() / "design/junctionwork/data/Sys/acad.lin", to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // A square junction of 100 around the centre (0.5, 0.25) with roads
    // east, north, west and south, 15 wide, entries 40 out.
    AcDbObjectId Junction(bool withAttributes) {
        auto* pline = new AcDbPolyline();
        const double corners[4][2] = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
        for (unsigned i = 0; i < 4; ++i)
            pline->addVertexAt(i, AcGePoint2d(kX0 + corners[i][0], kY0 + corners[i][1]));
        pline->setClosed(true);
        pline->setLayer(L"PP-DL-JCKBJ");
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(pline, id), Acad::eOk);
        // Without attributes the polyline alone is appended, which is the case the last test
        // needs. With them, four roads are built and written to the polyline as extended data.
        if (withAttributes) {
            junctionwork::CCrosswayAttribute attribute;
            attribute.m_ptCentre = At(0.5, 0.25);
            attribute.m_ptCentre.z = 10; // the grades come from the entries' elevations
            const double dirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
            // One grade of each kind: two rising away from the centre, one falling and one level.
            // The entries then lie at 10.6, 10.8, 9.6 and 10, from 10 + 40 × grade.
            const double grades[4] = {0.015, 0.02, -0.01, 0};
            for (int i = 0; i < 4; ++i) {
                auto road = std::make_unique<junctionwork::CCrosswayRoad>();
                const double ux = dirs[i][0], uy = dirs[i][1];
                road->m_strName = platform::Format(L"R%d", i + 1).c_str();
                road->m_dGrade = grades[i];
                road->m_dCrossSlope = -0.015;
                road->m_ptEntry = At(0.5 + 40 * ux, 0.25 + 40 * uy);
                road->m_ptEntry.z = 10 + 40 * grades[i];
                // (-uy, ux) is the road's direction turned a quarter left, so the left point lies
                // 7.5 to the left of the axis, 20 out, and the right point mirrors it. For the
                // east road they are (20.5, 7.75) and (20.5, -7.25), the two points the width
                // dimension is checked against.
                road->m_ptLeft[0] = At(0.5 + 20 * ux - 7.5 * uy, 0.25 + 20 * uy + 7.5 * ux);
                road->m_ptRight[0] = At(0.5 + 20 * ux + 7.5 * uy, 0.25 + 20 * uy - 7.5 * ux);
                attribute.AddRoad(std::move(road));
            }
            EXPECT_TRUE(attribute.WriteXdata(pline));
        }
        // The polyline stays open after Append so that WriteXdata can write to it. It must be
        // closed before the command runs, or the command could not open it.
        pline->close();
        return id;
    }
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& t) { texts.push_back(t.textStringConst()); },
            suitetest::EntityFilter().Layer(L"PP-DL-JCKDim"));
        return texts;
    }
    // Compares whole strings, so "2%" is not found inside a longer text such as "12.345%".
    static bool Has(const std::vector<std::wstring>& texts, const wchar_t* text) {
        for (const std::wstring& t : texts)
            if (t == text) return true;
        return false;
    }
};

TEST_F(CrosswayDimTest, SlopeTextsAndReadableDirections) {
    // The text drops the sign and trailing zeros: -0.015 reads 1.5% and 0.02 reads 2%, while
    // 0.12345 keeps its three decimals.
    const struct {
        double slope;
        const wchar_t* text;
    } slopes[] = {{0.015, L"1.5%"}, {0.02, L"2%"}, {-0.015, L"1.5%"}, {0, L"0%"}, {0.12345, L"12.345%"}};
    for (const auto& row : slopes)
        EXPECT_EQ(std::wstring(junctionwork::SlopeText(row.slope)), row.text) << row.slope;
    // Angles above 90 and up to 270 degrees are turned by half a circle so that text is not upside
    // down: 100 becomes 280 and 270 becomes 90. The limits differ, as 90 stays while 270 turns.
    const struct {
        double in, out;
    } angles[] = {{200, 20}, {100, 280}, {45, 45}, {180, 0}, {270, 90}, {300, 300}, {90, 90}};
    for (const auto& row : angles)
        EXPECT_NEAR(junctionwork::ReadableAngle(row.in * kDeg), row.out * kDeg, 1e-12) << row.in;
}

TEST_F(CrosswayDimTest, ArrowsPointDownhillWithTheirHeads) {
    // The head is 2.5 long at 1:1000 and scales with the drawing, so on a line of 10 it starts at
    // 7.5, and at 1:500 at 10 - 1.25 = 8.75. Its width follows the same ratio. A line shorter than
    // the head has no shaft, hence two vertices instead of three.
    const struct {
        const char* what;
        int scale;
        double length;
        unsigned vertices;
        double headAt; // where the head starts, from `from`
        double width;
    } rows[] = {
        {"at 1:1000", 1000, 10, 3, 7.5, 0.8333},
        {"shorter than its head: a bare head", 1000, 1, 2, 0, 0.8333},
        {"at 1:500", 500, 10, 3, 8.75, 0.41665},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(DL::SetDrawingScale(row.scale));
        junctionwork::CCrosswayAttribute attribute;
        junctionwork::CCrosswayDim dims(&attribute);
        const AcDbObjectId id = dims.DrawArrowLine(At(0, 0), At(row.length, 0));
        AcDbPolyline* p = nullptr;
        ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(p->numVerts(), row.vertices);
        // The head is the last segment: index 1 after a shaft, index 0 when it stands alone. Its
        // width runs from the full value to 0 at the tip.
        const unsigned head = row.vertices == 3 ? 1 : 0;
        AcGePoint2d at;
        double start = 0, end = 0;
        p->getPointAt(head, at);
        p->getWidthsAt(head, start, end);
        EXPECT_NEAR(at.x - kX0, row.headAt, 1e-9);
        EXPECT_NEAR(start, row.width, 1e-9);
        EXPECT_EQ(end, 0);
        AcGePoint2d last;
        p->getPointAt(p->numVerts() - 1, last);
        // A bare head keeps its full length, so with a line of 1 the tip lies at 2.5, beyond the
        // end point that was asked for.
        EXPECT_NEAR(last.x - kX0, std::max(row.length, 2.5 * row.scale / 1000), 1e-9);
        EXPECT_EQ(p->colorIndex(), 60);
        // Erasing needs the polyline open for write. It also keeps these arrows out of the count
        // of one further down.
        p->erase();
        p->close();
    }
    // A rising slope turns the arrow round: it points downhill.
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    junctionwork::CCrosswayAttribute attribute;
    junctionwork::CCrosswayDim dims(&attribute);
    dims.DrawSlopeArrow(At(0, 0), At(10, 0), 0.02, 0.8, L"R1");
    const std::vector<AcDbObjectId> arrows = suitetest::EntitiesOf<AcDbPolyline>(Db(), L"PP-DL-JCKDim");
    ASSERT_EQ(arrows.size(), 1u);
    AcDbPolyline* p = nullptr;
    ASSERT_EQ(acdbOpenObject(p, arrows[0], AcDb::kForRead), Acad::eOk);
    AcGePoint2d first;
    p->getPointAt(0, first);
    // The first vertex is the tail. Drawn from (0, 0) to (10, 0) with a slope of 0.02, the arrow
    // starts at 10 and so points back towards 0.
    EXPECT_NEAR(first.x - kX0, 10, 1e-9);
    p->close();
    const std::vector<std::wstring> texts = Texts();
    EXPECT_TRUE(Has(texts, L"2%"));
    EXPECT_TRUE(Has(texts, L"R1"));
}

TEST_F(CrosswayDimTest, AJunctionGetsItsDimensionsInTheJunctionStyle) {
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    Junction(true);
    // An old dimension line nearby goes.
    AcDbObjectId old;
    ASSERT_TRUE(KV::CreateLine(At(0, 0), At(10, 10), old));
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, old, AcDb::kForWrite), Acad::eOk);
    e->setLayer(L"PP-DL-JCKDim");
    e->close();
    // The answers are queued before the command starts: an empty line, then a point at (30, 30),
    // which lies inside the square.
    Script(platform::Format(L"\n%.6f,%.6f\n", kX0 + 30, kY0 + 30));
    Eval(L"(dljck_crosswaydim)");
    // Starts at the opposite of the expected value, so a call that left it untouched would not
    // pass.
    bool erased = false;
    ASSERT_TRUE(KV::IsErased(old, erased));
    EXPECT_TRUE(erased);

    AcDbDimStyleTable* table = nullptr;
    ASSERT_EQ(Db()->getDimStyleTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId styleId;
    ASSERT_EQ(table->getAt(L"JckDim", styleId), Acad::eOk);
    table->close();
    // The style must be the drawing's current one as well as exist in the table.
    EXPECT_EQ(Db()->dimstyle(), styleId);
    AcDbDimStyleTableRecord* style = nullptr;
    ASSERT_EQ(acdbOpenObject(style, styleId, AcDb::kForRead), Acad::eOk);
    EXPECT_DOUBLE_EQ(style->dimasz(), 2.5);
    EXPECT_DOUBLE_EQ(style->dimtxt(), 0.8);
    style->close();

    const std::vector<std::wstring> texts = Texts();
    // The falling grade of -0.01 shows as 1%. X is the northing and Y the easting, so X takes the
    // centre's 0.25 from the y offset and Y its 0.5 from the x offset.
    for (const wchar_t* t : {L"1.5%", L"2%", L"1%", L"0%", L"R1", L"R4", L"X=3000000.25", L"Y=500000.5"})
        EXPECT_TRUE(Has(texts, t)) << platform::WideToUtf8(t);
    // The width across the first road's entry lies 0.17 × 40 beyond its
    // right turning point.
    bool across = false;
    suitetest::ForEachEntity<AcDbAlignedDimension>(
        Db(),
        [&](const AcDbAlignedDimension& d) {
            across = across || (d.xLine1Point().distanceTo(At(20.5, 7.75)) < 1e-9 &&
                                d.xLine2Point().distanceTo(At(20.5, -7.25)) < 1e-9 &&
                                d.dimLinePoint().distanceTo(At(20.5 + 6.8, -7.25)) < 1e-9);
        },
        suitetest::EntityFilter().Layer(L"PP-DL-JCKDim"));
    EXPECT_TRUE(across);
    // The exact count for the four roads also catches a dimension that is drawn twice.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbAlignedDimension>(Db(), L"PP-DL-JCKDim").size(), 12u);
    // Four angles at the centre, each from a road to the next at a fifth of
    // the way to the entries.
    std::vector<double> angles;
    suitetest::ForEachEntity<AcDb3PointAngularDimension>(
        Db(),
        [&](const AcDb3PointAngularDimension& d) {
            double m = 0;
            d.measurement(m);
            angles.push_back(m);
            EXPECT_NEAR(d.centerPoint().distanceTo(At(0.5, 0.25)), 0, 1e-9);
            // A fifth of the 40 to the entries is 8.
            EXPECT_NEAR(d.xLine1Point().distanceTo(d.centerPoint()), 8, 1e-9);
        },
        suitetest::EntityFilter().Layer(L"PP-DL-JCKDim"));
    ASSERT_EQ(angles.size(), 4u);
    // measurement gives radians. The roads run east, north, west and south, so neighbours are a
    // quarter circle apart.
    for (double a : angles)
        EXPECT_NEAR(a, std::numbers::pi / 2, 1e-12);
    // The line type of the junction's centre lines is in the drawing.
    AcDbLinetypeTable* types = nullptr;
    ASSERT_EQ(Db()->getLinetypeTable(types, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(types->has(L"CENTER"));
    types->close();
}

// The command has to find the attributes before it erases anything. Here it finds none, reports
// that and leaves the old line standing.
TEST_F(CrosswayDimTest, AJunctionWithoutAttributesKeepsItsOldDimensions) {
    Junction(false);
    AcDbObjectId old;
    ASSERT_TRUE(KV::CreateLine(At(0, 0), At(10, 10), old));
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, old, AcDb::kForWrite), Acad::eOk);
    e->setLayer(L"PP-DL-JCKDim");
    e->close();
    // Clears the earlier output so that the message found below comes from this run.
    acedClearCommandLineText();
    Eval(L"(dljck_crosswaydim)");
    EXPECT_NE(std::wstring(acedCommandLineText()).find(L"\n提取交叉口基本参数失败，请先输入基本参数!"),
              std::wstring::npos);
    bool erased = true;
    ASSERT_TRUE(KV::IsErased(old, erased));
    EXPECT_FALSE(erased);
}

} // namespace
