// Design elevations from the junction's surface on a planar fixture: the
// control points lie on z = 10 + 0.01 x + 0.02 y (from the survey origin),
// so every corner inside them takes the plane's elevation.
#include "junctionwork/surface/surface.h"

#include "junctionwork/contours/contours.h"

#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/cornerlabel.h"
#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswayset.h"

#include "boundarytest.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using boundarytest::At;
using boundarytest::kX0;
using boundarytest::kY0;
using boundarytest::Pick;

// Tests compare the elevations and labels that CCrosswayEntitySet computes with a closed formula,
// on a junction whose control points all lie on one tilted plane. The fixture writes the
// boundary's attributes and inserts the control points before each test; a test then places
// corners, loads a set from the boundary, runs a calculation and reads the result back from the
// drawing. The formula takes offsets from the survey origin, so kX0 and kY0 are added to positions
// but left out of its arguments. Where a calculation asks for input, the answers are queued with
// Script before the call.
double Plane(double x, double y) {
    return 10 + 0.01 * x + 0.02 * y;
}

class SurfaceTest : public boundarytest::BoundaryTest {
protected:
    void SetUp() override {
        BoundaryTest::SetUp();
        KV::CreateLayer(L"PP-DL-JCKKZD", L"Continuous", 7, false);
        // The boundary runs 5 units outside the 40 by 30 rectangle of control points, which leaves
        // a strip that is inside the junction but outside the points' hull.
        m_boundary = Pline({{-5, -5}, {45, -5}, {45, 35}, {-5, 35}}, true, L"PP-DL-JCKBJ");
        junctionwork::CCrosswayAttribute attribute;
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, m_boundary, AcDb::kForWrite), Acad::eOk);
        ASSERT_TRUE(attribute.WriteXdata(e));
        e->close();
        // Four points span the hull and the fifth lies inside it. Each z comes from the formula,
        // for example 11.0 at (40, 30), so any triangulation of them gives the same plane.
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {40.0, 0.0}, {40.0, 30.0}, {0.0, 30.0}, {20.0, 15.0}})
            ASSERT_TRUE(junctionwork::InsertControlPointBlock(AcGePoint3d(kX0 + x, kY0 + y, Plane(x, y))));
    }
    // A failed creation is reported with EXPECT, because the ASSERT macros return void and cannot
    // stand in a function that returns a value.
    static AcDbObjectId Corner(double x, double y) {
        AcDbObjectId id;
        EXPECT_TRUE(junctionwork::CreateCornerMarker(At(x, y), id));
        return id;
    }
    // Empty both when the entity cannot be opened and when its mark carries no elevation; the z
    // filled in by the call is used only if the mark has one.
    static std::optional<double> Elevation(AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return std::nullopt;
        double z = 0;
        const bool has = junctionwork::HasCornerMarkElevation(e, z);
        e->close();
        return has ? std::optional<double>(z) : std::nullopt;
    }
    std::vector<std::wstring> Labels() {
        std::vector<std::wstring> out;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& t) { out.push_back(t.textStringConst()); },
            suitetest::EntityFilter().Layer(L"PP-COM"));
        return out;
    }
    AcDbObjectId m_boundary;
};

// The last corner, (42, 32), lies within the boundary, which ends at (45, 35), but beyond the
// hull, which ends at (40, 30). It must therefore end without an elevation.
TEST_F(SurfaceTest, EveryCornerTakesThePlanesElevation) {
    const struct {
        double x, y;
        bool inside; // within the control points' hull
    } corners[] = {{10, 5, true}, {33.3, 22.2, true}, {0, 0, true}, {39.9, 29.9, true}, {42, 32, false}};
    // Kept parallel to the corners array: ids[i] is the marker of corners[i], and the last id is
    // the outside corner.
    std::vector<AcDbObjectId> ids;
    for (const auto& c : corners)
        ids.push_back(Corner(c.x, c.y));
    // The outside corner had an elevation and a label: both go.
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, ids.back(), AcDb::kForWrite), Acad::eOk);
    // No point of this plane within the boundary is as low as 7, so a value left over cannot pass
    // for a computed one.
    const double old = 7;
    junctionwork::SetCornerElevation(e, &old, 0.8, 1, 3, 0);
    e->close();

    // From the control points alone, then with the grid fitted over them
    // first (a plane stays a plane; the grid ends at their hull).
    for (int fit : {0, 1}) {
        SCOPED_TRACE(fit);
        junctionwork::CCrosswayAttribute attribute;
        // The choice reaches the calculation through the boundary's stored attributes alone, so it
        // is written before the set is created and loaded.
        attribute.m_nFitSurface = fit;
        ASSERT_EQ(acdbOpenObject(e, m_boundary, AcDb::kForWrite), Acad::eOk);
        ASSERT_TRUE(attribute.WriteXdata(e));
        e->close();
        junctionwork::CCrosswayEntitySet set(m_boundary);
        ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
        ASSERT_TRUE(set.CalcBoardCornerDesignElev(1, 1, true, false, true));
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const std::optional<double> z = Elevation(ids[i]);
            ASSERT_EQ(z.has_value(), corners[i].inside) << i;
            // The fitted grid is given a wider tolerance, 1e-6 against 1e-9 for the control points
            // used directly. At (33.3, 22.2) both must come to 10.777.
            if (z) EXPECT_NEAR(*z, Plane(corners[i].x, corners[i].y), fit == 0 ? 1e-9 : 1e-6) << i;
        }
        // Labels of the inside corners only, e.g. 10.200 at (10, 5).
        const std::vector<std::wstring> labels = Labels();
        // Five corners less the outside one. The second pass runs over the first pass's labels, so
        // the same count also shows that labels are not doubled.
        EXPECT_EQ(labels.size(), 4u);
        EXPECT_NE(std::find(labels.begin(), labels.end(), L"0.200"), labels.end());
    }
}

// The test holds on to the text's id: a rerun that erased the label and drew another would make
// the later open of that id fail.
TEST_F(SurfaceTest, SelectionRerunKeepsTheLabelsPlace) {
    const AcDbObjectId id = Corner(10, 5);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    const double old = 3;
    junctionwork::SetCornerElevation(e, &old, 0.8, 1, 3, 0);
    e->close();
    // The label moved, turned and enlarged by hand.
    const std::vector<AcDbObjectId> texts = suitetest::EntitiesOf<AcDbText>(Db(), L"PP-COM");
    ASSERT_EQ(texts.size(), 1u);
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, texts[0], AcDb::kForWrite), Acad::eOk);
    text->setPosition(At(12, 8));
    text->setRotation(1.0);
    text->setHeight(2.0);
    // The text has to be closed before the calculation, since an object open for write cannot be
    // opened again to change its string.
    text->close();

    junctionwork::CCrosswayEntitySet set(m_boundary);
    ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
    // Answers the selection prompt: ALL takes the whole drawing and the empty line ends the
    // selection.
    Script(L"ALL\n\n");
    ASSERT_TRUE(set.CalcBoardCornerDesignElev(1, 1, true, false, false));
    // 10 + 0.01 * 10 + 0.02 * 5 = 10.2, in place of the old 3.
    EXPECT_NEAR(*Elevation(id), 10.2, 1e-9);
    ASSERT_EQ(acdbOpenObject(text, texts[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(std::wstring(text->textStringConst()), L"0.200");
    EXPECT_NEAR(text->position().distanceTo(At(12, 8)), 0, 1e-9);
    EXPECT_NEAR(text->rotation(), 1.0, 1e-12);
    EXPECT_NEAR(text->height(), 2.0, 1e-12);
    text->close();
}

TEST_F(SurfaceTest, QueriedPointsBecomeLabelledCorners) {
    junctionwork::CCrosswayEntitySet set(m_boundary);
    ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
    // The first pick lies beyond the boundary's (45, 35) and must be refused without ending the
    // query; the second is answered, and the empty line finishes.
    Script(Pick(50, 50) + L"\n" + Pick(30, 10) + L"\n\n");
    // Earlier output is read and dropped, so the text examined below comes from the query.
    Printed();
    ASSERT_TRUE(set.QueryCrosswayPointElev(1, 1, true, false));
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"\n超出范围，不能计算！"), std::wstring::npos);
    // 10 + 0.01 * 30 + 0.02 * 10 = 10.500.
    EXPECT_NE(printed.find(L"\n标高为：10.500"), std::wstring::npos);
    const std::vector<AcDbObjectId> corners = suitetest::EntitiesOf<AcDbCircle>(Db(), L"PP-DL-JCKPT");
    // One circle for two picks: the refused point leaves no corner behind.
    ASSERT_EQ(corners.size(), 1u);
    AcDbCircle* circle = nullptr;
    ASSERT_EQ(acdbOpenObject(circle, corners[0], AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(circle->center().distanceTo(At(30, 10)), 0, 1e-9);
    // The marker stays at z = 0; its elevation is held by the mark and read with
    // HasCornerMarkElevation.
    EXPECT_EQ(circle->center().z, 0);
    circle->close();
    EXPECT_NEAR(*Elevation(corners[0]), 10.5, 1e-9);
}

TEST_F(SurfaceTest, CornersAndFacesFromTheContours) {
    // With a corner present the refusal below can only concern the contours, not a lack of
    // corners.
    Corner(10, 5);
    junctionwork::CCrosswayEntitySet before(m_boundary);
    ASSERT_EQ(before.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
    Printed();
    EXPECT_FALSE(before.CalcBoardCornerDesignElev(2, 1, true, false, true));
    EXPECT_NE(Printed().find(L"\n请首先生成等高线！"), std::wstring::npos);

    // The contours of the control points' plane, 0.1 apart.
    junctionwork::CCrosswayAttribute attribute;
    attribute.m_nContourMethod = 1;
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, m_boundary, AcDb::kForWrite), Acad::eOk);
    ASSERT_TRUE(attribute.WriteXdata(e));
    e->close();
    {
        // This set serves to draw the contours; the sets in the loop are loaded afterwards and so
        // find them in the drawing.
        junctionwork::CCrosswayEntitySet set(m_boundary);
        ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
        ASSERT_TRUE(junctionwork::CreateCrosswayContours(set));
    }
    const struct {
        double x, y;
    } corners[] = {{10, 5}, {20, 15}, {33.3, 22.2}};
    std::vector<AcDbObjectId> ids;
    for (const auto& c : corners)
        ids.push_back(Corner(c.x, c.y));
    for (bool oldTin : {true, false}) {
        SCOPED_TRACE(oldTin);
        junctionwork::CCrosswayEntitySet set(m_boundary);
        ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
        ASSERT_TRUE(set.CalcBoardCornerDesignElev(2, 1, oldTin, false, true));
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const std::optional<double> z = Elevation(ids[i]);
            ASSERT_TRUE(z.has_value()) << i;
            EXPECT_NEAR(*z, Plane(corners[i].x, corners[i].y), 1e-6) << i;
        }
        ASSERT_TRUE(set.DrawSurfaceFromContours(1, 10, false, oldTin));
        const std::vector<AcDbObjectId> faces = suitetest::EntitiesOf<AcDbFace>(Db(), L"PP-DL-JCKFZ");
        ASSERT_FALSE(faces.empty());
        AcDbFace* face = nullptr;
        ASSERT_EQ(acdbOpenObject(face, faces.front(), AcDb::kForRead), Acad::eOk);
        AcGePoint3d v;
        face->getVertexAt(0, v);
        face->close();
        // The second argument of the drawing call scales z by 10, so a vertex at (10, 5) would
        // stand at 102. The origin is taken off before the formula is applied.
        EXPECT_NEAR(v.z, 10 * Plane(v.x - kX0, v.y - kY0), 1e-5);
    }
}

// The control points are there but no corner has been created, so the calculation has nothing to
// fill and must return false with its message.
TEST_F(SurfaceTest, NoCornersIsRefused) {
    junctionwork::CCrosswayEntitySet set(m_boundary);
    ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
    Printed();
    EXPECT_FALSE(set.CalcBoardCornerDesignElev(1, 1, true, false, true));
    EXPECT_NE(Printed().find(L"\n请首先进行板块处理！"), std::wstring::npos);
}

} // namespace
