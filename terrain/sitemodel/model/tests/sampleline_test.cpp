// Sample lines across a straight alignment at survey coordinates: the
// local frame, the labels, the shape taken from a drawn polyline, the
// grips, copies, and the older record.
#include "sitemodel/model/alignment.h"
#include "sitemodel/model/sampleline.h"

#include "dbframe/dbutil.h"
#include "dbframe/stream.h"
#include "testkit/drawing.h"

#include "db/dbents.h"
#include "db/dbfiler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace sampleline_test {

// Builds sample lines on a straight alignment that runs 100 units along x, and checks their
// vertices both in the station's own frame and in drawing coordinates. The fixture adds the
// alignment to the drawing and the tests create lines that refer to it by id. In the local frame
// the first coordinate is the distance across, negative to the left, and the second the distance
// along the direction of travel. A line's shape then changes through a drawn polyline, through its
// grips or through an offset copy. Two tests go through filed records, one in an older layout
// written by hand.
constexpr double kX = 500000.0, kY = 3000000.0;
constexpr double kTol = 1e-6;

// Takes offsets from the survey origin. As the alignment starts there and runs along x, dx is also
// the station, and dy is positive to its left.
AcGePoint3d P(double dx, double dy) {
    return AcGePoint3d(kX + dx, kY + dy, 0.0);
}

void ExpectNear(const AcGePoint3d& a, const AcGePoint3d& b) {
    EXPECT_NEAR(a.x, b.x, kTol);
    EXPECT_NEAR(a.y, b.y, kTol);
}

// The texts a sample line draws.
class Labels : public Tarvel::CStreamAcad {
public:
    using CStreamAcad::CStreamAcad;
    std::vector<std::wstring> texts;
    void Entity(AcDbEntity* entity, bool) override {
        // Other entities handed to the stream are ignored, so the list holds label texts only.
        if (auto* text = AcDbMText::cast(entity)) {
            wchar_t* contents = text->contents();
            // Empty contents still add an entry, so a label without text changes the count and is
            // noticed.
            texts.push_back(contents != nullptr ? contents : L"");
            delete[] contents;
        }
    }
};

AcDbPolyline* Drawn(std::initializer_list<AcGePoint3d> points, bool closed = false, double bulge = 0.0) {
    auto* polyline = new AcDbPolyline();
    // The bulge goes to each vertex, so a value other than 0 turns every segment into an arc. The
    // caller owns the polyline.
    for (const AcGePoint3d& p : points)
        polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(p.x, p.y), bulge);
    polyline->setClosed(closed);
    return polyline;
}

class SampleLineTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }
    void SetUp() override {
        // The base class has to run first: Db() is used right after it.
        DrawingTest::SetUp();
        auto* alignment = new CCivilDbAlignment(0.0);
        alignment->setDatabaseDefaults(Db());
        alignment->AddLine(P(0, 0), P(100, 0));
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(alignment, m_alignment, Db()), Acad::eOk);
    }
    // A line of the number at the station with the widths, in the drawing.
    CCivilDbSampleLine* Line(Adesk::UInt16 number, double station, double left, double right) {
        // The line is not yet appended to model space, so the caller owns it and either holds it
        // in a unique_ptr or passes it to addToModelSpaceAndClose.
        auto* line = new CCivilDbSampleLine(number, m_alignment, AcDbObjectId(), station, left, right);
        line->setDatabaseDefaults(Db());
        EXPECT_EQ(line->Update(), 0);
        return line;
    }
    AcDbObjectId m_alignment;
};

// Widths -10 and 15 (the left width's sign ignored) at station 50.
TEST_F(SampleLineTest, TheWidthsBecomeVerticesInTheStationsFrame) {
    for (double left : {-10.0, 10.0}) {
        std::unique_ptr<CCivilDbSampleLine> line(Line(7, 50.0, left, 15.0));
        ASSERT_EQ(line->GetLeftVertices().length(), 1);
        EXPECT_EQ(line->GetLeftVertices()[0], AcGePoint2d(-10.0, 0.0));
        EXPECT_EQ(line->GetRightVertices()[0], AcGePoint2d(15.0, 0.0));
        EXPECT_TRUE(line->GetStationPointFlag());
        // The order is left end, station point, right end. Local -10 comes out at y + 10 and local
        // 15 at y - 15, because right of an alignment running along x is negative y.
        AcGePoint3dArray vertices;
        line->GetVertices(vertices);
        ASSERT_EQ(vertices.length(), 3);
        ExpectNear(vertices[0], P(50, 10)); // left of the direction of travel
        ExpectNear(vertices[1], P(50, 0));
        ExpectNear(vertices[2], P(50, -15));
        EXPECT_EQ(AcDbPolyline::cast(line->GetCurve())->numVerts(), 3u);
        // Without the flag the curve goes straight from end to end, so one of its three vertices
        // disappears while the lengths on either side stay the same.
        line->SetStationPointFlag(false);
        EXPECT_EQ(AcDbPolyline::cast(line->GetCurve())->numVerts(), 2u);
        EXPECT_NEAR(line->GetLeftLength(), 10.0, kTol);
        EXPECT_NEAR(line->GetRightLength(), 15.0, kTol);
    }
}

TEST_F(SampleLineTest, BothEndsOfLineSevenReadSevenDashSeven) {
    CCivilDbSampleLine* line = Line(7, 50.0, 10.0, 15.0);
    AcDbObjectId id;
    // Appending closes the line and hands it to the drawing, so it has to be opened again by id
    // before it can be used.
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(line, id, Db()), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    Labels stream(Db());
    EXPECT_EQ(line->Draw(&stream), Acad::eOk);
    EXPECT_EQ(std::wstring(line->GetName().GetString()), L"断面线7");
    line->close();
    EXPECT_EQ(stream.texts, (std::vector<std::wstring>{L"7-7", L"7-7"}));
}

// Only an open polyline of straight segments crossing the alignment once
// gives the line its shape; a vertex on the crossing is dropped.
TEST_F(SampleLineTest, ADrawnPolylineGivesTheShapeOnlyWhenItCrossesOnce) {
    // The first polyline crosses at 45 and again at 55, while the last crosses once, at 50. The
    // polylines are created with the table, and each is taken over by a unique_ptr in its own
    // round.
    const struct {
        const char* what;
        AcDbPolyline* drawn;
        Acad::ErrorStatus status;
    } rows[] = {
        {"crossing twice", Drawn({P(40, 10), P(50, -10), P(60, 10)}), Acad::eNotApplicable},
        {"with an arc", Drawn({P(40, 20), P(60, -20)}, false, 0.5), Acad::eNotApplicable},
        {"closed", Drawn({P(40, 20), P(60, -20), P(70, 20)}, true), Acad::eNotApplicable},
        {"once", Drawn({P(40, 20), P(60, -20)}), Acad::eOk},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::unique_ptr<AcDbPolyline> drawn(row.drawn);
        // Starts at station 30 with widths of 5, values that none of the polylines would give, so
        // a refused shape that still changed the line is noticed.
        std::unique_ptr<CCivilDbSampleLine> line(Line(1, 30.0, 5.0, 5.0));
        EXPECT_EQ(line->SetCurve(drawn.get()), row.status);
        if (row.status != Acad::eOk) {
            EXPECT_NEAR(line->GetStation(), 30.0, kTol); // unchanged
            EXPECT_EQ(line->GetLeftVertices()[0], AcGePoint2d(-5.0, 0.0));
            continue;
        }
        EXPECT_NEAR(line->GetStation(), 50.0, kTol);
        ASSERT_EQ(line->GetLeftVertices().length(), 1);
        // The point at (40, 20) is 20 left of the alignment and 10 short of station 50, hence
        // (-20, -10). The other end at (60, -20) mirrors it as (20, 10).
        EXPECT_NEAR(line->GetLeftVertices()[0].x, -20.0, kTol);
        EXPECT_NEAR(line->GetLeftVertices()[0].y, -10.0, kTol);
        ASSERT_EQ(line->GetRightVertices().length(), 1);
        EXPECT_NEAR(line->GetRightVertices()[0].x, 20.0, kTol);
        EXPECT_NEAR(line->GetRightVertices()[0].y, 10.0, kTol);
        ExpectNear(line->GetLeftEnd(), P(40, 20));
    }
    // The middle vertex lies on the alignment, where two segments meet. That must count as one
    // crossing, and the vertex must not turn up on either side as a shape point.
    std::unique_ptr<AcDbPolyline> through(Drawn({P(50, 10), P(50.0005, 0), P(50, -10)}));
    std::unique_ptr<CCivilDbSampleLine> line(Line(1, 30.0, 5.0, 5.0));
    ASSERT_EQ(line->SetCurve(through.get()), Acad::eOk);
    EXPECT_EQ(line->GetLeftVertices().length(), 1);
    EXPECT_EQ(line->GetRightVertices().length(), 1);
}

TEST_F(SampleLineTest, GripsMoveTheStationInsideTheAlignmentAndTheEndsOutward) {
    std::unique_ptr<CCivilDbSampleLine> line(Line(1, 50.0, 10.0, 15.0));
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    line->getGripPoints(grips, modes, ids);
    ASSERT_EQ(grips.length(), 3);
    // The moves act on one line in turn, so the order of the rows matters: the station of 70 from
    // the second row carries over to the others. The first asks for 50 + 60 = 110, past the
    // alignment's end at 100, and leaves 50. In the third the left end would go from 10 left to 5
    // right of the station, so it stays at -10.
    const struct {
        const char* what;
        int grip;
        AcGeVector3d offset;
        double station;
        AcGePoint2d left;
    } rows[] = {
        {"the station past the end", 0, AcGeVector3d(60, 0, 0), 50.0, AcGePoint2d(-10, 0)},
        {"the station along", 0, AcGeVector3d(20, 0, 0), 70.0, AcGePoint2d(-10, 0)},
        {"the left end back past the station", 1, AcGeVector3d(0, -15, 0), 70.0, AcGePoint2d(-10, 0)},
        {"the left end outward", 1, AcGeVector3d(0, 5, 0), 70.0, AcGePoint2d(-15, 0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        AcDbIntArray indices;
        indices.append(row.grip);
        // A move that is not carried out also returns eOk, so the values below are what tells the
        // two cases apart.
        EXPECT_EQ(line->moveGripPointsAt(indices, row.offset), Acad::eOk);
        EXPECT_NEAR(line->GetStation(), row.station, kTol);
        EXPECT_NEAR(line->GetLeftVertices()[0].x, row.left.x, kTol);
        EXPECT_NEAR(line->GetLeftVertices()[0].y, row.left.y, kTol);
    }
}

// Moving is refused; an offset copy lands at station + distance only
// inside the alignment.
TEST_F(SampleLineTest, CopiesFollowTheAlignmentAndMovingIsRefused) {
    std::unique_ptr<CCivilDbSampleLine> line(Line(3, 50.0, 10.0, 15.0));
    EXPECT_EQ(line->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))), Acad::eNotImplementedYet);
    AcDbVoidPtrArray copies;
    ASSERT_EQ(line->getOffsetCurves(20.0, copies), Acad::eOk);
    ASSERT_EQ(copies.length(), 1);
    // The array holds untyped pointers to AcRxObject, so the cast goes back through that class
    // first. The copy is not in a drawing and belongs to the caller.
    std::unique_ptr<CCivilDbSampleLine> copy(static_cast<CCivilDbSampleLine*>(static_cast<AcRxObject*>(copies[0])));
    EXPECT_NEAR(copy->GetStation(), 70.0, kTol);
    ExpectNear(copy->GetStationPoint(), P(70, 0));
    ExpectNear(copy->GetRightEnd(), P(70, -15));
    // Station 50 + 60 = 110 lies past the end. That is no error: the call succeeds and adds
    // nothing.
    AcDbVoidPtrArray none;
    ASSERT_EQ(line->getOffsetCurves(60.0, none), Acad::eOk);
    EXPECT_TRUE(none.isEmpty());
    AcDbEntity* skewed = nullptr;
    // A fresh matrix is the identity, so this one entry makes it a shear, which would skew the
    // line. The copy is refused and the output pointer stays null.
    AcGeMatrix3d shear;
    shear.entry[0][1] = 0.5;
    EXPECT_EQ(line->getTransformedCopy(shear, skewed), 136);
    EXPECT_EQ(skewed, nullptr);
}

// Version 1: widths 0 and 5 give no vertices; no alignment.
TEST_F(SampleLineTest, AVersionOneRecordOfWidthsZeroAndFiveHasNoVertices) {
    // Two negative widths give two vertices on the left, two positive ones two on the right, and
    // mixed signs one on each side. A zero drops both, even when the other width is 5.
    const struct {
        double d1, d2;
        int left, right;
    } rows[] = {{0.0, 5.0, 0, 0}, {-3.0, -8.0, 2, 0}, {8.0, 3.0, 0, 2}, {-3.0, 4.0, 1, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.d1);
        CCivilDbSampleLine blank;
        AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
        // Files the base class part alone. The fields after it are written one by one in the order
        // the version 1 reader expects, so these calls must not be reordered.
        blank.Tarvel::CCivilDbEntity::dwgOutFields(&filer);
        filer.writeUInt32(1);
        filer.writeDouble(12.5);
        filer.writeUInt16(4);
        filer.writeHardPointerId(AcDbHardPointerId());
        filer.writeHardPointerId(AcDbHardPointerId());
        filer.writeUInt16(0);
        filer.writeUInt16(0);
        filer.writePoint3d(AcGePoint3d::kOrigin);
        filer.writePoint3d(AcGePoint3d::kOrigin);
        filer.writeDouble(row.d1);
        filer.writeDouble(row.d2);
        filer.writePoint3d(P(12.5, 0));
        filer.writeVector3d(AcGeVector3d::kXAxis);
        filer.seek(0, 0);
        CCivilDbSampleLine line;
        ASSERT_EQ(line.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(line.GetLeftVertices().length(), row.left);
        EXPECT_EQ(line.GetRightVertices().length(), row.right);
        EXPECT_TRUE(line.GetAlignmentId().isNull());
        EXPECT_EQ(line.GetNumber(), 4);
    }
}

TEST_F(SampleLineTest, TheCurrentRecordReadsBackTheSameLine) {
    std::unique_ptr<CCivilDbSampleLine> line(Line(9, 50.0, 10.0, 15.0));
    AcDbMemoryDwgFiler filer(Db(), AcDb::kFileFiler);
    ASSERT_EQ(line->dwgOutFields(&filer), Acad::eOk);
    filer.seek(0, 0);
    CCivilDbSampleLine back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.GetNumber(), 9);
    EXPECT_EQ(back.GetAlignmentId(), m_alignment);
    AcGePoint3dArray a, b;
    line->GetVertices(a);
    // Update is not called on the line read back, so its vertices have to come out of the filed
    // values alone.
    back.GetVertices(b);
    ASSERT_EQ(a.length(), b.length());
    for (int i = 0; i < a.length(); ++i)
        ExpectNear(a[i], b[i]);
    // Three vertices show that the station point flag was filed as well.
    EXPECT_EQ(AcDbPolyline::cast(back.GetCurve())->numVerts(), 3u);
}

} // namespace sampleline_test
