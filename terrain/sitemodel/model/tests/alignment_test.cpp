// Alignments at survey coordinates: stations and offsets on a tangent and
// an arc, the plan polyline's bulges, the record (empty, with groups, after
// a change of the start station), adopting a drawn polyline.
#include "sitemodel/model/alignment.h"

#include "dbframe/dbutil.h"
#include "testkit/drawing.h"

#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dxffile.h"
#include "mfc/exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace alignment_test {

constexpr double kX = 500000.0, kY = 3000000.0;
constexpr double kPi = 3.141592653589793;
// How closely positions and stations are checked.
constexpr double kTol = 1e-6;

AcGePoint3d P(double dx, double dy, double z = 0.0) {
    return AcGePoint3d(kX + dx, kY + dy, z);
}

void ExpectNear(const AcGePoint3d& a, const AcGePoint3d& b) {
    EXPECT_NEAR(a.x, b.x, kTol);
    EXPECT_NEAR(a.y, b.y, kTol);
    EXPECT_NEAR(a.z, b.z, kTol);
}

class AlignmentTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }
};

TEST_F(AlignmentTest, StationsAndOffsetsOnATangent) {
    CCivilDbAlignment alignment(100.0);
    ASSERT_NE(alignment.AddLine(P(0, 0), P(50, 0)), nullptr);
    const struct {
        double station, offset;
        AcGePoint3d expected;
    } points[] = {{150.0005, 0.0, P(50, 0)}, {120.0, 2.0, P(20, -2)}, {99.9995, -1.0, P(0, 1)}};
    for (const auto& row : points) {
        AcGePoint3d at;
        ASSERT_TRUE(alignment.PointAtStation(row.station, row.offset, at)) << row.station;
        ExpectNear(at, row.expected);
    }
    AcGePoint3d untouched = P(1, 1);
    EXPECT_FALSE(alignment.PointAtStation(151.0, 0.0, untouched));
    ExpectNear(untouched, P(1, 1));
    // The point's plan position counts (changed: also at another elevation).
    for (double z : {0.0, 7.0}) {
        double station = 0.0, offset = 0.0;
        ASSERT_TRUE(alignment.StationOffset(P(20, 3, z), station, offset)) << z;
        EXPECT_NEAR(station, 120.0, kTol);
        EXPECT_NEAR(offset, -3.0, kTol);
    }
    double station = 0.0, offset = 0.0;
    EXPECT_FALSE(alignment.StationOffset(P(60, 1), station, offset)); // beyond the tangent
    AcGeVector3d tangent;
    ASSERT_TRUE(alignment.Tangent(P(10, 0, 4), tangent, AcGeContext::gTol));
    EXPECT_NEAR(tangent.x, 1.0, kTol);
}

// An arc after the tangent starts at its end station; the plan polyline has
// three vertices, the middle with the arc's bulge; a clockwise quarter arc
// has tan(-π/8).
TEST_F(AlignmentTest, AnAppendedArcContinuesTheStationsAndCarriesItsBulge) {
    const struct {
        const char* what;
        AcGePoint3d through, end;
        double bulge;
    } rows[] = {
        {"clockwise quarter", P(50 + 10 * std::sin(kPi / 4), -10 + 10 * std::cos(kPi / 4)), P(60, -10),
         std::tan(-kPi / 8)},
        {"counter-clockwise quarter", P(50 + 10 * std::sin(kPi / 4), 10 - 10 * std::cos(kPi / 4)), P(60, 10),
         std::tan(kPi / 8)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CCivilDbAlignment alignment(100.0);
        alignment.AddLine(P(0, 0), P(50, 0));
        CCivilAlignmentArc* arc = alignment.AddArc(P(50, 0), row.through, row.end);
        ASSERT_NE(arc, nullptr);
        EXPECT_NEAR(arc->StartStation(), 150.0, kTol);
        EXPECT_NEAR(arc->Length(), 10 * kPi / 2, kTol);
        EXPECT_NEAR(alignment.EndStation(), 150.0 + 5 * kPi, kTol);
        const auto* plan = AcDbPolyline::cast(alignment.GetCurve());
        ASSERT_NE(plan, nullptr);
        ASSERT_EQ(plan->numVerts(), 3u);
        double bulge = 1.0;
        plan->getBulgeAt(0, bulge);
        EXPECT_EQ(bulge, 0.0);
        plan->getBulgeAt(1, bulge);
        EXPECT_NEAR(bulge, row.bulge, kTol);
        // Half way round the arc, 2 to the right.
        AcGePoint3d mid;
        ASSERT_TRUE(alignment.PointAtStation(150.0 + 5 * kPi / 2, 2.0, mid));
        double station = 0.0, offset = 0.0;
        ASSERT_TRUE(alignment.StationOffset(mid, station, offset));
        EXPECT_NEAR(station, 150.0 + 5 * kPi / 2, kTol);
        EXPECT_NEAR(offset, 2.0, kTol);
    }
}

// An empty alignment: the feature's record, 1, 0, 0.
TEST_F(AlignmentTest, AnEmptyAlignmentFilesItsVersionAndTwoEmptyCounts) {
    CCivilDbAlignment empty;
    AcDbMemoryDwgFiler base(nullptr, AcDb::kFileFiler), filer(nullptr, AcDb::kFileFiler);
    empty.CCivilDbFeature::dwgOutFields(&base);
    ASSERT_EQ(empty.dwgOutFields(&filer), Acad::eOk);
    ASSERT_EQ(filer.size(), base.size() + 4 + 2 + 2);
    filer.seek(static_cast<Adesk::Int64>(base.size()), 0);
    Adesk::UInt32 version = 0;
    Adesk::UInt16 groups = 9, curves = 9;
    filer.readUInt32(&version);
    filer.readUInt16(&groups);
    filer.readUInt16(&curves);
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(groups, 0);
    EXPECT_EQ(curves, 0);
    filer.seek(0, 0);
    CCivilDbAlignment back(5.0);
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.StartStation(), 5.0);
}

// In the drawing: a null group id is dropped on reading, and a changed
// start station moves the elements' stations and survives a reopen
// (changed).
TEST_F(AlignmentTest, TheStartStationAndTheGroupsSurviveASaveAndReopen) {
    auto* alignment = new CCivilDbAlignment(100.0);
    alignment->setDatabaseDefaults(Db());
    alignment->AddLine(P(0, 0), P(50, 0));
    alignment->AddArc(P(50, 0), P(50 + 10 * std::sin(kPi / 4), -10 + 10 * std::cos(kPi / 4)), P(60, -10));
    alignment->AddSampleLineGroup(Db()->layerTableId());
    alignment->AddSampleLineGroup(AcDbObjectId());
    ASSERT_EQ(alignment->SetStartStation(200.0), Acad::eOk);
    EXPECT_NEAR(alignment->GetCurveAt(1)->StartStation(), 250.0, kTol);
    AcDbObjectId id;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(alignment, id, Db()), Acad::eOk);

    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&reopened, text.data(), text.size()), Acad::eOk);
    AcDbObjectId again;
    ASSERT_EQ(reopened.getAcDbObjectId(again, false, id.handle()), Acad::eOk);
    CCivilDbAlignment* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, again, AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(back->StartStation(), 200.0, kTol);
    ASSERT_EQ(back->CurveCount(), 2);
    EXPECT_NEAR(back->GetCurveAt(1)->StartStation(), 250.0, kTol);
    EXPECT_NE(dynamic_cast<CCivilAlignmentArc*>(back->GetCurveAt(1)), nullptr);
    ASSERT_EQ(back->SampleLineGroups().length(), 1);
    EXPECT_EQ(back->SampleLineGroups()[0].handle(), Db()->layerTableId().handle());
    AcGePoint3d at;
    ASSERT_TRUE(back->PointAtStation(220.0, 0.0, at));
    ExpectNear(at, P(20, 0));
    back->close();
}

// A drawn polyline of a line and an arc becomes a tangent and an arc; a
// host entity that is no curve is refused and nothing changes.
TEST_F(AlignmentTest, ADrawnPolylineBecomesTangentsAndArcs) {
    AcDbPolyline drawn;
    drawn.addVertexAt(0, AcGePoint2d(kX, kY));
    drawn.addVertexAt(1, AcGePoint2d(kX + 50, kY), std::tan(-kPi / 8));
    drawn.addVertexAt(2, AcGePoint2d(kX + 60, kY - 10));
    CCivilDbAlignment alignment(0.0);
    alignment.AddLine(P(0, 100), P(10, 100));
    ASSERT_EQ(alignment.SetCurve(&drawn), Acad::eOk);
    ASSERT_EQ(alignment.CurveCount(), 2);
    EXPECT_NE(dynamic_cast<CCivilAlignmentTangent*>(alignment.GetCurveAt(0)), nullptr);
    auto* arc = dynamic_cast<CCivilAlignmentArc*>(alignment.GetCurveAt(1));
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(arc->IsClockWise());
    EXPECT_NEAR(arc->Radius(), 10.0, kTol);
    ExpectNear(alignment.EndPoint(), P(60, -10));

    EXPECT_EQ(alignment.SetCurve(nullptr), Acad::eNotThatKindOfClass);
    EXPECT_EQ(alignment.CurveCount(), 2);
    bool threw = false;
    try {
        alignment.GetCurveAt(2);
    } catch (CException* e) {
        threw = true;
        e->Delete();
    }
    EXPECT_TRUE(threw); // never read out of bounds
}

// The style lists its components in their order.
TEST_F(AlignmentTest, TheStyleListsLineArcAndSpiral) {
    CCivilDbAlignmentStyle style;
    CStringArray names;
    AcArray<Tarvel::CCivilObject*> components;
    style.GetDisplayComponents(names, components, 0);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(std::wstring(names[0].GetString()), L"直线");
    EXPECT_EQ(std::wstring(names[1].GetString()), L"曲线");
    EXPECT_EQ(std::wstring(names[2].GetString()), L"螺线");
    EXPECT_EQ(components[1], &style.ArcComponent());
}

} // namespace alignment_test
