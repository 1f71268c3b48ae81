// The drawing stream interface and the display stream, on the recording
// drawing output: traits, sampled curves, component pushes, primitives.
#include "dbframe/civilobject.h"
#include "dbframe/stream.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/circarc3d.h"
#include "ge/line3d.h"
#include "ge/matrix3d.h"
#include "ge/plane.h"
#include "ge/planegeom.h"
#include "gi/gidraw.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kX = 500000, kY = 3000000;
// Near 3000000 doubles lie about 5e-10 apart, so 1e-6 leaves room for rounding and still catches a
// wrong point.
const AcGeTol kTol(1e-6, 1e-6);

// A base stream that keeps the lines it is given.
class LineRecorder : public Tarvel::CStreamAcad {
public:
    using CStreamAcad::CStreamAcad;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    // Curves, surfaces and lines all arrive here from the base stream as single segments, so this
    // one override is enough to see what was drawn and in which order.
    void Line(const AcGePoint3d& a, const AcGePoint3d& b) override { lines.emplace_back(a, b); }
};

// A ray whose parameters start at 2 (bounded below only).
class RayFromTwo : public AcGeRay3d {
public:
    using AcGeRay3d::AcGeRay3d;
    // Sets a lower bound and no upper one, the case between an unbounded line and a segment.
    void getInterval(AcGeInterval& interval) const override { interval.set(true, 2.0); }
};

// An ellipse that counts its own viewport drawings.
class CountingEllipse : public AcDbEllipse {
public:
    using AcDbEllipse::AcDbEllipse;
    int viewportDraws = 0;
    // Counts without drawing, so primitives found in the output must come from another entity.
    void viewportDraw(AcGiViewportDraw*) override { ++viewportDraws; }
};

// Supplies the trait levels and layers that the stream tests need, on the database of the drawing
// fixture.
class StreamTest : public suitetest::DrawingTest {
protected:
    // One level of every trait, as the entity roots push them.
    static void PushDefaults(Tarvel::CStreamAcad& stream, AcDbDatabase* db) {
        stream.PushSelectionMarker(0);
        stream.PushLayer(db->layerZero());
        stream.PushColorIndex(256);
        stream.PushLinetype(db->byLayerLinetype());
        stream.PushFillType(kAcGiFillNever);
        stream.PushLineWeight(AcDb::kLnWtByLayer);
        stream.PushLinetypeScale(1.0);
        stream.PushThickness(0.0);
        stream.PushPlotStyle(AcDb::kPlotStyleNameByLayer, AcDbObjectId());
    }
    AcDbObjectId AddLayer(const wchar_t* name, int colorIndex, bool off = false) {
        // The table is opened for write, as adding a record changes it, and both record and table
        // are closed before the id is returned so that the streams can open the layer. All layers
        // made here have line weight 0.50, which makes a weight taken from a layer easy to
        // recognise.
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(Db()->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(name);
        AcCmColor color;
        color.setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
        layer->setColor(color);
        layer->setLineWeight(AcDb::kLnWt050);
        layer->setIsOff(off);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, layer), Acad::eOk);
        layer->close();
        table->close();
        return id;
    }
};

// Bounded ends are used as they are, and a missing bound is replaced by a length of ten. The line
// runs from -5 to 5 and the ray from 2 to 2 + 10 = 12, while the segment keeps its own ends. First
// start and last end are compared, so the number of pieces does not matter.
TEST_F(StreamTest, CurvesAreSampledOverTheirIntervalOrTenUnitsFromTheirBound) {
    struct Row {
        const char* what;
        double from, to;
    };
    const AcGeLine3d line(AcGePoint3d(kX, kY, 0), AcGeVector3d(1, 0, 0));
    const RayFromTwo ray(AcGePoint3d(kX, kY, 0), AcGeVector3d(1, 0, 0));
    const AcGeLineSeg3d segment(AcGePoint3d(kX + 3, kY, 0), AcGePoint3d(kX + 7, kY, 0));
    const std::pair<const AcGeCurve3d*, Row> rows[] = {
        {&line, {"unbounded both ways", kX - 5, kX + 5}},
        {&ray, {"bounded below at 2", kX + 2, kX + 12}},
        {&segment, {"bounded", kX + 3, kX + 7}},
    };
    for (const auto& [curve, row] : rows) {
        SCOPED_TRACE(row.what);
        LineRecorder stream(Db());
        stream.Curve3d(curve);
        ASSERT_FALSE(stream.lines.empty());
        EXPECT_NEAR(stream.lines.front().first.x, row.from, 1e-9);
        EXPECT_NEAR(stream.lines.back().second.x, row.to, 1e-9);
    }
}

TEST_F(StreamTest, SurfacesDrawFiveIsoCurvesEachWayOfAHundredSegments) {
    LineRecorder stream(Db());
    const AcGeBoundedPlane plane(AcGePoint3d(kX, kY, 0), AcGeVector3d(40, 0, 0), AcGeVector3d(0, 20, 0));
    stream.Surface(&plane);
    ASSERT_EQ(stream.lines.size(), 1000u);
    EXPECT_TRUE(stream.lines[99].second.isEqualTo(AcGePoint3d(kX + 40, kY, 0), kTol));
    EXPECT_TRUE(stream.lines[499].second.isEqualTo(AcGePoint3d(kX + 40, kY + 20, 0), kTol));
    LineRecorder unbounded(Db());
    const AcGePlane open;
    unbounded.Surface(&open);
    EXPECT_TRUE(unbounded.lines.empty());
}

TEST_F(StreamTest, BaseEntityDrawsLinesOnlyAndTraitStacksKeepTheirDepth) {
    LineRecorder stream(Db());
    AcDbLine line(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 1, kY, 0));
    AcDbCircle circle(AcGePoint3d(kX, kY, 0), AcGeVector3d::kZAxis, 2);
    stream.Entity(&line);
    stream.Entity(&circle);
    // The circle adds nothing: the base stream draws lines and ignores this entity, and a derived
    // stream has to handle it.
    EXPECT_EQ(stream.lines.size(), 1u);

    stream.PushColorIndex(1);
    EXPECT_EQ(stream.GetColorIndex(), 1);
    stream.PushTransform(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0)));
    stream.PushTransform(AcGeMatrix3d::translation(AcGeVector3d(2, 0, 0)));
    stream.PopTransform();
    // The base stream answers null even with one push still unmatched, so a caller cannot read a
    // transform back from it.
    EXPECT_EQ(stream.GetTransform(), nullptr);
    stream.PopColor();
    stream.PopColor(); // an empty stack stays empty
    // With no level left the getter gives 256, by layer, instead of reading from an empty stack.
    EXPECT_EQ(stream.GetColorIndex(), 256);
}

// Entity, layers and component are given different colours and weights, so the value on the stack
// names its source. Red has colour 1 and weight 0.50, the entity has 4 and 0.30.
TEST_F(StreamTest, ComponentPushesResolveAgainstTheEntityAndTheLayer) {
    const AcDbObjectId red = AddLayer(L"Red", 1);
    const AcDbObjectId dark = AddLayer(L"Dark", 5, true);
    const AcDbObjectId entityLayer = AddLayer(L"Road", 3);
    AcDbLine entity(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 1, kY, 0));
    entity.setDatabaseDefaults(Db());
    entity.setLayer(entityLayer);
    entity.setColorIndex(4);
    entity.setLineWeight(AcDb::kLnWt030);

    struct Row {
        const char* what;
        AcDbObjectId componentLayer;
        bool onLayer;
        AcDbObjectId layer;
        int color;
        AcDb::LineWeight weight;
    };
    // A component on layer 0 takes layer, colour and weight from the entity. One that is by layer
    // on Red keeps the entity's layer, so Red's colour 1 and weight 0.50 are pushed as plain
    // values; by layer would otherwise be read from Road. On an off layer the component keeps that
    // layer and colour 256, and its by-block weight comes from the entity.
    const Row rows[] = {
        {"by block", Db()->layerZero(), false, entityLayer, 4, AcDb::kLnWt030},
        {"by layer on another layer", red, true, entityLayer, 1, AcDb::kLnWt050},
        {"on an off layer", dark, true, dark, 256, AcDb::kLnWt030},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Tarvel::CStreamAcad stream(Db());
        PushDefaults(stream, Db());
        Tarvel::CDisplayComponent component;
        component.SetLayerId(row.componentLayer);
        if (row.onLayer) {
            component.SetColorIndex(256);
            component.SetLineWeight(row.componentLayer == red ? AcDb::kLnWtByLayer : AcDb::kLnWtByBlock);
            ASSERT_TRUE(stream.PushComponentOnLayer(&component, &entity));
        } else {
            stream.PushComponent(&component, &entity);
        }
        EXPECT_EQ(stream.GetLayer(), row.layer);
        EXPECT_EQ(stream.GetColorIndex(), row.color);
        EXPECT_EQ(stream.GetLineWeight(), row.weight);
        EXPECT_EQ(stream.GetThickness(), 0.0);
        // PopAll takes off just the level that the component pushed; the defaults below it must
        // still be there.
        stream.PopAll();
        EXPECT_EQ(stream.GetLayer(), Db()->layerZero());
        EXPECT_EQ(stream.GetColorIndex(), 256);
    }
    // This stream has no defaults pushed, so the null layer afterwards shows that the refused
    // component left nothing on the stack.
    Tarvel::CStreamAcad stream(Db());
    Tarvel::CDisplayComponent lost;
    lost.SetLayerId(AcDbObjectId());
    lost.SetLinetypeId(AcDbObjectId());
    EXPECT_FALSE(stream.PushComponentOnLayer(&lost, &entity));
    EXPECT_EQ(stream.GetLayer(), AcDbObjectId());
}

TEST_F(StreamTest, DisplayStreamPrimitivesOnTheRecordingOutput) {
    AcGiRecordingDraw output(Db());
    Tarvel::CStreamAcGi stream(Db(), output.worldDraw());
    PushDefaults(stream, Db());
    AcGePoint3dArray square;
    for (auto [dx, dy] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}})
        square.append(AcGePoint3d(kX + dx, kY + dy, 0));
    AcGePoint3dArray triangle;
    for (int i = 0; i < 3; ++i)
        triangle.append(square[i]);

    // Five calls leave four primitives, because an open square with 3 as the third argument draws
    // nothing. Closing is done by repeating the first point, hence five points. The value 5 turns
    // the triangle into a shell, and a width other than 0 turns the polyline into a pline that
    // carries it.
    stream.Polyline(square, true, 2, 0);
    stream.Polyline(triangle, false, 5, 0);
    stream.Polyline(square, false, 0, 0);
    stream.Polyline(square, false, 0, 0.5);
    stream.Polyline(square, false, 3, 0);
    const auto& drawn = output.primitives();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].kind, AcGiPrimitive::kPolyline);
    ASSERT_EQ(drawn[0].points.size(), 5u);
    EXPECT_TRUE(drawn[0].points[4].isEqualTo(drawn[0].points[0]));
    EXPECT_EQ(drawn[1].kind, AcGiPrimitive::kShell);
    // A face list starts with the number of corners, followed by their indices into the points.
    EXPECT_EQ(drawn[1].faces, (std::vector<Adesk::Int32>{3, 0, 1, 2}));
    EXPECT_EQ(drawn[2].kind, AcGiPrimitive::kPolyline);
    EXPECT_EQ(drawn[3].kind, AcGiPrimitive::kPline);
    EXPECT_EQ(drawn[3].constantWidth, 0.5);
}

// About -Z the angles run clockwise in plan, so the arc starts at y = kY - 5 * sin(0.25), about
// 1.24 below the centre. An arc drawn with the same angles about +Z would start as far above it.
TEST_F(StreamTest, AnArcAboutMinusZIsDrawnThroughItsOwnEndPoints) {
    AcGiRecordingDraw output(Db());
    Tarvel::CStreamAcGi stream(Db(), output.worldDraw());
    PushDefaults(stream, Db());
    const AcGeCircArc3d arc(AcGePoint3d(kX, kY, 0), -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 5, 0.25,
                            ge::kPi / 2);
    stream.CircArc3d(arc);
    ASSERT_EQ(output.primitives().size(), 1u);
    const AcGiPrimitive& drawn = output.primitives()[0];
    ASSERT_EQ(drawn.kind, AcGiPrimitive::kArc);
    // The recorded start vector is of unit length.
    const AcGePoint3d start = drawn.points[0] + drawn.startVector * drawn.radius;
    AcGeVector3d endVector = drawn.startVector * drawn.radius;
    // Turning the start vector by the recorded sweep about the recorded normal gives the end
    // point, so a sweep with the wrong sign fails even if the start is right.
    endVector.rotateBy(drawn.sweep, drawn.normal);
    EXPECT_TRUE(start.isEqualTo(arc.startPoint(), kTol));
    EXPECT_TRUE((drawn.points[0] + endVector).isEqualTo(arc.endPoint(), kTol));
}

// The stream writes its current traits into the entity it is given, so the entity is changed after
// the call. The levels pushed after the defaults are on top and are the ones taken; passing true
// as the second argument leaves the entity's traits alone.
TEST_F(StreamTest, AnEntityTakesTheStreamsTraitsUnlessItKeepsItsOwn) {
    const AcDbObjectId layer = AddLayer(L"Kerb", 2);
    AcGiRecordingDraw output(Db());
    Tarvel::CStreamAcGi stream(Db(), output.worldDraw());
    PushDefaults(stream, Db());
    stream.PushLayer(layer);
    stream.PushColorIndex(6);
    stream.PushLineWeight(AcDb::kLnWt035);
    stream.PushLinetypeScale(2.0);
    stream.PushThickness(1.5);
    stream.PushPlotStyle(AcDb::kPlotStyleNameByBlock, AcDbObjectId());
    AcDbLine taking(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 3, kY, 0));
    stream.Entity(&taking);
    EXPECT_EQ(taking.layerId(), layer);
    EXPECT_EQ(taking.colorIndex(), 6);
    EXPECT_EQ(taking.lineWeight(), AcDb::kLnWt035);
    EXPECT_EQ(taking.linetypeScale(), 2.0);
    EXPECT_EQ(taking.thickness(), 1.5);
    AcDbObjectId plotStyle;
    EXPECT_EQ(taking.getPlotStyleNameId(plotStyle), AcDb::kPlotStyleNameByBlock);
    ASSERT_FALSE(output.primitives().empty());

    AcDbLine keeping(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 3, kY, 0));
    keeping.setColorIndex(3);
    stream.Entity(&keeping, true);
    EXPECT_EQ(keeping.colorIndex(), 3);
}

TEST_F(StreamTest, OnAViewportEllipsesDrawThemselvesAndCirclesGoThroughTheGeometry) {
    AcGiRecordingDraw output(Db());
    Tarvel::CStreamAcGi stream(Db(), output.viewportDraw());
    PushDefaults(stream, Db());
    // A stream has one of the two outputs, and the getter for the other gives null, which callers
    // have to test.
    EXPECT_EQ(stream.GetWorldDraw(), nullptr);
    EXPECT_EQ(stream.GetViewportDraw(), output.viewportDraw());
    CountingEllipse ellipse(AcGePoint3d(kX, kY, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5);
    stream.Entity(&ellipse, true);
    EXPECT_EQ(ellipse.viewportDraws, 1);
    AcDbCircle circle(AcGePoint3d(kX, kY, 0), AcGeVector3d::kZAxis, 2);
    stream.Entity(&circle, true);
    // The ellipse was handed to its own viewportDraw, which here draws nothing, so the single
    // primitive is the circle that the stream drew itself.
    ASSERT_EQ(output.primitives().size(), 1u);
    EXPECT_EQ(output.primitives()[0].kind, AcGiPrimitive::kCircle);

    Tarvel::CStreamAcGi world(Db(), output.worldDraw());
    EXPECT_EQ(world.GetWorldDraw(), output.worldDraw());
    EXPECT_EQ(world.GetViewportDraw(), nullptr);
    // Made without a database or an output. Drawing calls are dropped, and the regeneration type
    // falls back to the standard display.
    Tarvel::CStreamAcGi none;
    PushDefaults(none, Db());
    none.Line(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 1, kY, 0)); // draws nothing, safely
    EXPECT_EQ(none.RegenType(), kAcGiStandardDisplay);
}

// A bulge is the tangent of a quarter of the arc's angle, so 1 means half a turn. Between x = 10
// and x = 20 that gives radius 5, and a positive bulge runs counterclockwise, which puts the
// middle at kY - 5; with -1 it lies at kY + 5.
TEST_F(StreamTest, ProxyGraphicsBreakAPolylineIntoSegmentsAndArcsForSaveType2) {
    AcDbPolyline pline;
    pline.addVertexAt(0, AcGePoint2d(kX, kY), 0);
    pline.addVertexAt(1, AcGePoint2d(kX + 10, kY), 1);
    pline.addVertexAt(2, AcGePoint2d(kX + 20, kY), 0);

    struct Row {
        const char* what;
        bool closed;
        double bulge;
        std::vector<AcGiPrimitive::Kind> kinds;
        double midY; // of the arc's middle
    };
    const Row rows[] = {
        {"open, bulges 0 1 0", false, 1, {AcGiPrimitive::kPolyline, AcGiPrimitive::kArc}, kY - 5},
        {"closed",
         true,
         1,
         {AcGiPrimitive::kPolyline, AcGiPrimitive::kArc, AcGiPrimitive::kPolyline},
         kY - 5},
        {"bulge -1", false, -1, {AcGiPrimitive::kPolyline, AcGiPrimitive::kArc}, kY + 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // All rows share one polyline, so closure and bulge are both set again for each of them.
        // Closing adds the straight side from the last vertex back to the first, hence the third
        // primitive.
        pline.setClosed(row.closed);
        pline.setBulgeAt(1, row.bulge);
        AcGiRecordingDraw output(Db());
        Tarvel::CStreamSaveAsProxy stream(Db(), output.worldDraw(), 2);
        PushDefaults(stream, Db());
        stream.pline(pline);
        std::vector<AcGiPrimitive::Kind> kinds;
        for (const AcGiPrimitive& p : output.primitives())
            kinds.push_back(p.kind);
        EXPECT_EQ(kinds, row.kinds);
        // The arc is second in all rows, since the segment before it is straight.
        const AcGiPrimitive& arc = output.primitives()[1];
        AcGeVector3d middle = arc.startVector * arc.radius;
        middle.rotateBy(arc.sweep / 2, arc.normal);
        EXPECT_NEAR(arc.sweep, ge::kPi, 1e-9);
        EXPECT_NEAR((arc.points[0] + middle).y, row.midY, 1e-6);
    }

    // With save type 1 the same polyline goes out whole. It still has the last row's state, open
    // with bulge -1.
    AcGiRecordingDraw output(Db());
    Tarvel::CStreamSaveAsProxy whole(Db(), output.worldDraw(), 1);
    PushDefaults(whole, Db());
    whole.pline(pline);
    ASSERT_EQ(output.primitives().size(), 1u);
    EXPECT_EQ(output.primitives()[0].kind, AcGiPrimitive::kPline);
}

TEST_F(StreamTest, ProxyGraphicsOfAOneVertexPolyline) {
    AcDbPolyline pline;
    pline.addVertexAt(0, AcGePoint2d(kX, kY), 0);
    for (bool closed : {false, true}) {
        pline.setClosed(closed);
        AcGiRecordingDraw output(Db());
        Tarvel::CStreamSaveAsProxy stream(Db(), output.worldDraw(), 2);
        PushDefaults(stream, Db());
        stream.pline(pline);
        // One vertex has no segment while open. Closed, it has one that returns to its own vertex,
        // and that is still sent out as a primitive.
        EXPECT_EQ(output.primitives().size(), closed ? 1u : 0u);
    }
}

} // namespace
