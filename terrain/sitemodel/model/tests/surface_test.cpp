// TIN surfaces: their record (triangles, and the older points and break
// lines), the style's components and contours, the drawing (recorded, and
// in the drawing's SVG picture), the queries on a tilted plane, the name and
// the erase rule.
#include "sitemodel/model/polylineset.h"
#include "sitemodel/model/surface.h"

#include "dbframe/dbutil.h"
#include "dbframe/stream.h"
#include "testkit/drawing.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dxffile.h"
#include "gi/svg.h"
#include "makerlibs/corelib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace {

// Local offsets are added to this survey-size origin, so the code under test works where doubles
// are coarse: near 3,000,000 neighbouring values lie about 4.7e-10 apart. The elevation tolerance
// below stays well above that step.
constexpr double kX = 500000.0, kY = 3000000.0;
// How closely elevations at survey coordinates are checked.
constexpr double kElevationTol = 1e-6;

// The tilted plane z = 0.1 x + 5 over local x.
double Plane(double dx) {
    // Depends on x alone, so points with equal x share an elevation: Plane(0) is 5, Plane(10) is 6
    // and Plane(4) is 5.4.
    return 0.1 * dx + 5.0;
}

// Only x and y are moved to the survey origin; z is taken as it is given.
AcGePoint3d P(double dx, double dy, double z) {
    return AcGePoint3d(kX + dx, kY + dy, z);
}

// Keeps the order and any repeated points, which matters where the array is a ring or a chain to
// be draped.
AcGePoint3dArray Points(std::initializer_list<AcGePoint3d> points) {
    AcGePoint3dArray array;
    for (const AcGePoint3d& p : points)
        array.append(p);
    return array;
}

// A 10 by 10 square on the plane (two faces).
AcGePoint3dArray PlaneSquare() {
    // Corners run anticlockwise from the origin. The elevations are 5 along the left edge and 6
    // along the right, so the mean height is 5.5, which the volume check relies on.
    return Points({P(0, 0, Plane(0)), P(10, 0, Plane(10)), P(10, 10, Plane(10)), P(0, 10, Plane(0))});
}

// A drawing stream that keeps what the surface draws.
class Recorder : public Tarvel::CStreamAcad {
public:
    using CStreamAcad::CStreamAcad;
    // Holds copies of both arrays, so the recorded shell does not depend on the caller's buffers
    // once the call has returned.
    struct Shell {
        std::vector<AcGePoint3d> points;
        // A flat face list: each face is its vertex count followed by that many indices into
        // points, as in 3, 0, 1, 2 for one triangle.
        std::vector<Adesk::Int32> faces;
    };
    std::vector<Shell> shells;
    int closedPolylines = 0;
    // One entry for each pline call, in drawing order. Two families that meet at one level
    // therefore leave that level twice.
    std::vector<double> contourElevations;
    // Edge, face and vertex data are dropped, so a test on this recorder sees geometry but no
    // colours.
    void shell(Adesk::UInt32 n, const AcGePoint3d* vertices, Adesk::UInt32 listSize, const Adesk::Int32* list,
               const AcGiEdgeData*, const AcGiFaceData*, const AcGiVertexData*, const resbuf*, bool) override {
        // The list length counts entries and not faces: a single triangle has 3 vertices and a
        // list of 4.
        shells.push_back({std::vector<AcGePoint3d>(vertices, vertices + n), std::vector<Adesk::Int32>(list, list + listSize)});
    }
    void Polyline(const AcArray<AcGePoint3d>& points, bool closed, int kind, double) override {
        // Counts a ring only when it is closed, of kind 1 and has at least three points; other
        // polylines pass without a trace.
        if (closed && kind == 1 && points.length() > 2) ++closedPolylines;
    }
    void pline(const AcDbPolyline& polyline, Adesk::UInt32, Adesk::UInt32) override {
        contourElevations.push_back(polyline.elevation());
    }
};

// The entity's own record: what the civil entity writes.
std::size_t EntityBytes(const CCivilDbSurfaceTin& surface) {
    // The class-qualified call below skips the surface's own override, so only the leading entity
    // part is written. Its size is the offset at which the surface's data starts in a full record.
    AcDbMemoryDwgFiler filer(surface.database(), AcDb::kFileFiler);
    surface.Tarvel::CCivilDbEntity::dwgOutFields(&filer);
    return filer.size();
}

std::string Bytes(const AcDbMemoryDwgFiler& filer) {
    // The length is passed explicitly because a record contains zero bytes, which would otherwise
    // end the string early.
    return std::string(reinterpret_cast<const char*>(filer.buffer()), filer.size());
}

// Counts by walking the iterator to its end. GetTin() is used without a null test, so a surface
// has to own a TIN even when it is empty or its record was refused.
int FaceCount(CCivilDbSurfaceTin& surface) {
    CTinTriangleIterator faces;
    surface.GetTin()->GetTriangles(faces, 1);
    int count = 0;
    CTinTriangle face;
    while (faces.GetNext(face))
        ++count;
    return count;
}

// Supplies the drawing through Db() and the helpers for two kinds of test: those that build a
// record by hand with Head and Triangles, and those that add a surface to the drawing and record
// what it draws.
class SurfaceTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }

    // A record of the given version whose data the caller appends.
    void Head(AcDbMemoryDwgFiler& filer, Adesk::UInt32 version) {
        // A blank surface writes the entity part, so a handmade record begins just as a real one
        // does and only the data after it is under the test's control.
        CCivilDbSurfaceTin blank;
        blank.Tarvel::CCivilDbEntity::dwgOutFields(&filer);
        // The surface's own version word, fixed at 1. The caller's version goes into the next
        // word, which belongs to the TIN.
        filer.writeUInt32(1);
        filer.writeUInt32(version);
    }
    static void Triangles(AcDbMemoryDwgFiler& filer, const std::vector<AcGePoint3d>& corners) {
        // Three corners make a triangle, so the caller must pass a multiple of three: six corners
        // give a count of 2 and 144 bytes after it.
        filer.writeUInt32(static_cast<Adesk::UInt32>(corners.size() / 3));
        // Each point goes out as its raw 24 bytes, three doubles of 8, and corners shared by two
        // triangles are written again for each.
        for (const AcGePoint3d& p : corners)
            filer.writeBytes(&p, 24);
    }
    // The surface in model space; its id.
    AcDbObjectId Add(const AcGePoint3dArray& points) {
        // The entity is handed to the drawing and closed by the helper below, so callers keep only
        // the id and open the surface again when they need it.
        auto* surface = new CCivilDbSurfaceTin(points);
        surface->setDatabaseDefaults(Db());
        AcDbObjectId id;
        // EXPECT is used here because ASSERT returns without a value and would not compile in a
        // function that returns one.
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(surface, id, Db()), Acad::eOk);
        return id;
    }
    // The default surface style opened for write.
    CCivilDbSurfaceStyle* DefaultStyle() {
        // The caller has to close the style. The pointer stays null when the open fails, so
        // callers test it before use.
        CCivilDbSurfaceStyle* style = nullptr;
        EXPECT_EQ(acdbOpenObject(style, Tarvel::getDefaultStyleId(CCivilDbSurfaceStyle::desc(), Db()), AcDb::kForWrite),
                  Acad::eOk);
        return style;
    }
    // The status is written only when the surface opens; otherwise the caller's initial value
    // stays.
    void Draw(const AcDbObjectId& id, Recorder& recorder, Acad::ErrorStatus* status = nullptr) {
        CCivilDbSurfaceTin* surface = nullptr;
        EXPECT_EQ(acdbOpenObject(surface, id, AcDb::kForRead), Acad::eOk);
        if (surface != nullptr) {
            const Acad::ErrorStatus es = surface->Draw(&recorder);
            if (status != nullptr) *status = es;
            // Closed right after drawing, so a test may open the same surface again, for write as
            // well.
            surface->close();
        }
    }
};

TEST_F(SurfaceTest, TwoTrianglesFileAsTheirCountAndTheirBytes) {
    CCivilDbSurfaceTin surface(PlaneSquare());
    ASSERT_EQ(FaceCount(surface), 2);
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    ASSERT_EQ(surface.dwgOutFields(&filer), Acad::eOk);
    const std::size_t head = EntityBytes(surface);
    // After the entity part come the surface version, the TIN version and the triangle count, 4
    // bytes each, then 2 triangles × 3 corners × 24 bytes = 144.
    ASSERT_EQ(filer.size(), head + 4 + 4 + 4 + 144);
    // Seeks from the start of the record past the entity part, so the next three reads land on the
    // three leading words.
    filer.seek(static_cast<Adesk::Int64>(head), 0);
    Adesk::UInt32 surfaceVersion = 0, tinVersion = 0, count = 0;
    filer.readUInt32(&surfaceVersion);
    filer.readUInt32(&tinVersion);
    filer.readUInt32(&count);
    EXPECT_EQ(surfaceVersion, 1u);
    EXPECT_EQ(tinVersion, 3u);
    EXPECT_EQ(count, 2u);
}

// The stored faces become the surface's faces exactly: a gap between two
// triangles is neither drawn nor written back.
TEST_F(SurfaceTest, StoredTrianglesReadBackAsTheSurfacesOnlyFaces) {
    // The first row has two triangles on the common diagonal from (0, 0) to (10, 10), with its
    // ends stored twice. In the second row the triangles stand apart, one ending at x = 10 and the
    // other starting at x = 20.
    const struct {
        const char* what;
        std::vector<AcGePoint3d> corners;
    } rows[] = {
        {"sharing an edge", {P(0, 0, 5), P(10, 0, 6), P(10, 10, 6), P(0, 0, 5), P(10, 10, 6), P(0, 10, 5)}},
        {"with a gap", {P(0, 0, 5), P(10, 0, 6), P(0, 10, 5), P(20, 0, 7), P(30, 0, 8), P(30, 10, 8)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
        Head(filer, 3);
        Triangles(filer, row.corners);
        // Writing leaves the position at the end, so the record must be rewound before it is read.
        filer.seek(0, 0);
        CCivilDbSurfaceTin surface;
        ASSERT_EQ(surface.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(FaceCount(surface), 2);
        AcDbMemoryDwgFiler again(nullptr, AcDb::kFileFiler);
        ASSERT_EQ(surface.dwgOutFields(&again), Acad::eOk);
        // The 12 bytes are the two version words and the count. A face added to fill the gap would
        // make the record 72 bytes longer, so the size alone shows that none was.
        EXPECT_EQ(again.size(), EntityBytes(surface) + 12 + 144);
    }
    // Nothing between the two triangles of the gap.
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    Head(filer, 3);
    Triangles(filer, rows[1].corners);
    filer.seek(0, 0);
    CCivilDbSurfaceTin gap;
    ASSERT_EQ(gap.dwgInFields(&filer), Acad::eOk);
    double z = 0.0;
    // At y = 1 the first triangle ends at x = 9 and the second begins at x = 21. A new
    // triangulation of the six points would cover x = 15, so a miss here shows that the stored
    // faces were used.
    EXPECT_FALSE(gap.GetElevation(kX + 15.0, kY + 1.0, z));
    // The point (2, 2) lies inside the first triangle, since 2 + 2 is less than 10. It shows that
    // the miss above comes from the gap and not from a surface without faces.
    EXPECT_TRUE(gap.GetElevation(kX + 2.0, kY + 2.0, z));
}

// Points only (1) are triangulated; a break line (2) is an edge of the
// triangulation: the corner at elevation 10 does not pull the diagonal up.
TEST_F(SurfaceTest, OlderRecordsAreTriangulatedAndWrittenBackAsTriangles) {
    // The chosen diagonal decides the centre's elevation: from (0, 0) to (10, 10) it is 0, while
    // from (10, 0) to (0, 10) it is the mean of 0 and 10, which is 5.
    const AcGePoint3dArray corners = Points({P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 10, 10)});
    for (Adesk::UInt32 version : {1u, 2u}) {
        SCOPED_TRACE(version);
        AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
        Head(filer, version);
        // Both older layouts start with a point count and the raw points, here 4 × 24 = 96 bytes,
        // where version 3 has its triangle count.
        filer.writeUInt32(4);
        filer.writeBytes(corners.asArrayPtr(), 4 * 24);
        // Only version 2 goes on after the points, with a set of break lines. The single line here
        // runs along the diagonal at elevation 0.
        if (version == 2) {
            CCivilSetOfPolylines lines;
            lines.append(new AcGePoint3dArray(Points({P(0, 0, 0), P(10, 10, 0)})));
            lines.dwgOutFields(&filer);
        }
        filer.seek(0, 0);
        CCivilDbSurfaceTin surface;
        ASSERT_EQ(surface.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(FaceCount(surface), 2);
        // Without a break line either diagonal gives two valid faces, so version 1 is checked for
        // its face count only.
        if (version == 2) {
            // Starts at a value that is not expected, so a query that reports success without
            // setting z fails the check.
            double z = -1.0;
            ASSERT_TRUE(surface.GetElevation(kX + 5.0, kY + 5.0, z));
            EXPECT_NEAR(z, 0.0, kElevationTol);
        }
        AcDbMemoryDwgFiler again(nullptr, AcDb::kFileFiler);
        ASSERT_EQ(surface.dwgOutFields(&again), Acad::eOk);
        // Skips the entity part and the 4 bytes of the surface version to reach the TIN version,
        // which must be 3 whichever version was read.
        again.seek(static_cast<Adesk::Int64>(EntityBytes(surface)) + 4, 0);
        Adesk::UInt32 written = 0;
        again.readUInt32(&written);
        EXPECT_EQ(written, 3u);
    }
}

TEST_F(SurfaceTest, ANewerRecordOrATriangleCountAboveItsBytesIsRefused) {
    AcDbMemoryDwgFiler newer(nullptr, AcDb::kFileFiler);
    // One above the version 3 that the surface writes. No data follows, so the answer has to come
    // from the version word alone.
    Head(newer, 4);
    newer.seek(0, 0);
    CCivilDbSurfaceTin proxy;
    // eMakeMeProxy tells the database to keep the object as a proxy, which holds on to data this
    // code cannot interpret.
    EXPECT_EQ(proxy.dwgInFields(&newer), Acad::eMakeMeProxy);

    AcDbMemoryDwgFiler tooMany(nullptr, AcDb::kFileFiler);
    Head(tooMany, 3);
    // A count of 1000 would need 72,000 bytes, but only 72 follow: the first three of the square's
    // four points, enough for one triangle.
    tooMany.writeUInt32(1000);
    tooMany.writeBytes(PlaneSquare().asArrayPtr(), 72);
    tooMany.seek(0, 0);
    CCivilDbSurfaceTin refused;
    EXPECT_NE(refused.dwgInFields(&tooMany), Acad::eOk);
    // The filer must carry the error too, so that whatever reads on from the same filer sees it.
    EXPECT_NE(tooMany.filerStatus(), Acad::eOk);
    // The one triangle that is complete in the record must not be kept: a refused record leaves no
    // faces.
    EXPECT_EQ(FaceCount(refused), 0);
}

// A DXF save and reopen gives the same surface record, byte for byte.
TEST_F(SurfaceTest, ADxfSaveAndReopenKeepsTheSurfaceRecord) {
    const AcDbObjectId id = Add(PlaneSquare());
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    // Built without the default drawing contents, as a database has to be when a whole file is
    // read into it.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&reopened, text.data(), text.size()), Acad::eOk);
    AcDbObjectId again;
    // Object ids belong to one database, but the handle is stored in the file, so the handle finds
    // the same surface in the reopened drawing.
    ASSERT_EQ(reopened.getAcDbObjectId(again, false, id.handle()), Acad::eOk);
    std::string records[2];
    const AcDbObjectId ids[2] = {id, again};
    for (int i = 0; i < 2; ++i) {
        CCivilDbSurfaceTin* surface = nullptr;
        ASSERT_EQ(acdbOpenObject(surface, ids[i], AcDb::kForRead), Acad::eOk);
        // Each surface is written with its own database on the filer, so both records are made
        // under the same conditions.
        AcDbMemoryDwgFiler filer(surface->database(), AcDb::kFileFiler);
        surface->dwgOutFields(&filer);
        records[i] = Bytes(filer);
        surface->close();
    }
    EXPECT_EQ(records[0], records[1]);
}

TEST_F(SurfaceTest, TheStyleHasItsDefaultComponentsInOrder) {
    CCivilDbSurfaceStyle style;
    style.SetDefaults(Db());
    EXPECT_EQ(style.GetBoundaryDisplay().GetColorIndex(), 2);
    EXPECT_TRUE(style.GetTriangleDisplay().IsVisible());
    EXPECT_EQ(style.GetTriangleDisplay().GetColorIndex(), 3);
    EXPECT_FALSE(style.GetFirstContourDisplay().IsVisible());
    EXPECT_EQ(style.GetFirstContourDisplay().GetColorIndex(), 3);
    EXPECT_FALSE(style.GetSecondContourDisplay().IsVisible());
    EXPECT_EQ(style.GetSecondContourDisplay().GetColorIndex(), 42);
    CStringArray names;
    AcArray<Tarvel::CCivilObject*> components;
    style.GetDisplayComponents(names, components, 0);
    // The count is asserted first because the loop and the component check below index into the
    // arrays.
    ASSERT_EQ(names.GetSize(), 4);
    const wchar_t* expected[] = {L"边界", L"三角形", L"首曲线", L"计曲线"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::wstring(names[i].GetString()), expected[i]) << i;
    // Compares addresses: the array points at the style's own components and not at copies, and
    // index 1 goes with the second name. The pointers are good only while the style lives.
    EXPECT_EQ(components[1], &style.GetTriangleDisplay());
}

// Version 1 holds the components without their version words and no
// contour values; version 3 keeps the user's contour values (changed).
TEST_F(SurfaceTest, StyleRecordsOldAndNew) {
    CCivilDbSurfaceStyle style;
    style.SetDefaults(Db());
    // This is a copy, so the changes reach the style only through the setter below.
    Tarvel::CDisplayComponent shown = style.GetFirstContourDisplay();
    shown.SetVisible(1);
    shown.SetColorIndex(5);
    style.SetFirstContourDisplay(shown);
    // The three values differ from the defaults of 0, 10 and 2, so a reader that skipped them
    // would be noticed.
    style.SetContourBase(100.0);
    style.SetFirstContourInterval(5.0);
    style.SetSecondContourInterval(1.0);

    AcDbMemoryDwgFiler filer(Db(), AcDb::kFileFiler);
    ASSERT_EQ(style.dwgOutFields(&filer), Acad::eOk);
    filer.seek(0, 0);
    // SetDefaults is not called on this style, so what is checked below does not lean on defaults
    // set by the test.
    CCivilDbSurfaceStyle back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.GetContourBase(), 100.0);
    EXPECT_EQ(back.GetFirstContourInterval(), 5.0);
    EXPECT_EQ(back.GetSecondContourInterval(), 1.0);
    EXPECT_TRUE(back.GetFirstContourDisplay().IsVisible());
    EXPECT_EQ(back.GetFirstContourDisplay().GetColorIndex(), 5);

    AcDbMemoryDwgFiler old(Db(), AcDb::kFileFiler);
    // The old record is put together by hand: the base style's part, version 1, then the four
    // components in the order boundary, triangles, first and second contours.
    style.Tarvel::CCivilDbStyle::dwgOutFields(&old);
    old.writeUInt32(1);
    for (const Tarvel::CDisplayComponent* c : {&style.GetBoundaryDisplay(), &style.GetTriangleDisplay(),
                                               &style.GetFirstContourDisplay(), &style.GetSecondContourDisplay()}) {
        // Each component is written to a filer of its own, so that its first 8 bytes, two words of
        // 4, can be cut off before the rest is appended.
        AcDbMemoryDwgFiler one(Db(), AcDb::kFileFiler);
        c->DwgOutFields(&one);
        old.writeBytes(one.buffer() + 8, one.size() - 8); // without the two version words
    }
    old.seek(0, 0);
    CCivilDbSurfaceStyle oldBack;
    ASSERT_EQ(oldBack.dwgInFields(&old), Acad::eOk);
    // Colour 5 was set above and the default is 3, so this value can only have come from the
    // record.
    EXPECT_EQ(oldBack.GetFirstContourDisplay().GetColorIndex(), 5);
    EXPECT_EQ(oldBack.GetBoundaryDisplay().GetColorIndex(), 2);
    // The style that wrote the record held 100, 5 and 1. An old record has no place for them, so
    // the reader must end up with the defaults.
    EXPECT_EQ(oldBack.GetContourBase(), 0.0);
    EXPECT_EQ(oldBack.GetFirstContourInterval(), 10.0);
    EXPECT_EQ(oldBack.GetSecondContourInterval(), 2.0);
}

TEST_F(SurfaceTest, TheDefaultStyleDrawsOneShellAFaceAndTheClosedBoundary) {
    Recorder drawn(Db());
    Draw(Add(PlaneSquare()), drawn);
    // Two shells, one for each face, and not one shell with both; each therefore numbers its
    // vertices from 0.
    ASSERT_EQ(drawn.shells.size(), 2u);
    for (const auto& shell : drawn.shells) {
        EXPECT_EQ(shell.points.size(), 3u);
        EXPECT_EQ(shell.faces, (std::vector<Adesk::Int32>{3, 0, 1, 2}));
    }
    EXPECT_EQ(drawn.closedPolylines, 1);
    // Both contour families are hidden by default, so no contour may be drawn.
    EXPECT_TRUE(drawn.contourElevations.empty());
}

// Contours start at the base and go upward in their own interval, each
// family on its own; an interval of 0 draws none of its family.
TEST_F(SurfaceTest, ContoursOfEachFamilyAtTheirLevels) {
    // Every surface rises evenly from low to high across the square. Between 101.3 and 108.9 an
    // interval of 2 meets 102, 104, 106 and 108, one of 5 meets 105, and one of 10 meets nothing
    // because 100 and 110 lie outside.
    const struct {
        const char* what;
        double low, high;
        bool first, second;
        double base, firstInterval, secondInterval;
        std::vector<double> levels;
    } rows[] = {
        {"the denser family", 101.3, 108.9, false, true, 0.0, 10.0, 2.0, {102, 104, 106, 108}},
        {"the first family finds no multiple of 10", 101.3, 108.9, true, false, 0.0, 10.0, 2.0, {}},
        {"wholly below the base", -10.0, -2.0, true, true, 0.0, 10.0, 2.0, {}},
        {"both families at one level", 101.3, 108.9, true, true, 0.0, 5.0, 5.0, {105, 105}},
        {"an interval of 0", 101.3, 108.9, true, true, 0.0, 0.0, 2.0, {102, 104, 106, 108}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The same default style serves every row, so each row sets all of its contour values and
        // nothing carries over from the row before.
        CCivilDbSurfaceStyle* style = DefaultStyle();
        ASSERT_NE(style, nullptr);
        Tarvel::CDisplayComponent first = style->GetFirstContourDisplay(), second = style->GetSecondContourDisplay();
        first.SetVisible(row.first ? 1 : 0);
        second.SetVisible(row.second ? 1 : 0);
        style->SetFirstContourDisplay(first);
        style->SetSecondContourDisplay(second);
        style->SetContourBase(row.base);
        style->SetFirstContourInterval(row.firstInterval);
        style->SetSecondContourInterval(row.secondInterval);
        // Must be closed before the surface is drawn: an object open for write cannot be opened
        // for read.
        style->close();
        // Surfaces from earlier rows stay in the drawing, but Draw opens just the one with this
        // id.
        const AcDbObjectId id = Add(Points({P(0, 0, row.low), P(10, 0, row.high), P(10, 10, row.high), P(0, 10, row.low)}));
        Recorder drawn(Db());
        Draw(id, drawn);
        // Sorted so that the check does not depend on the order in which families and levels are
        // drawn.
        std::sort(drawn.contourElevations.begin(), drawn.contourElevations.end());
        // Asserted and not just expected, since the loop below indexes both lists by the same i.
        ASSERT_EQ(drawn.contourElevations.size(), row.levels.size());
        for (std::size_t i = 0; i < row.levels.size(); ++i)
            EXPECT_NEAR(drawn.contourElevations[i], row.levels[i], kElevationTol) << i;
    }
}

TEST_F(SurfaceTest, AStyleThatDoesNotOpenDrawsNothing) {
    const AcDbObjectId id = Add(PlaneSquare());
    CCivilDbSurfaceTin* surface = nullptr;
    ASSERT_EQ(acdbOpenObject(surface, id, AcDb::kForWrite), Acad::eOk);
    // A null id stands for a style that cannot be opened.
    ASSERT_EQ(surface->SetStyleId(AcDbObjectId()), Acad::eOk);
    surface->close();
    // Starts as eOk, so the failure checked below must have been reported by the drawing call.
    Acad::ErrorStatus status = Acad::eOk;
    Recorder drawn(Db());
    Draw(id, drawn, &status);
    EXPECT_EQ(status, 44);
    // Neither faces nor boundary may appear: the style has to be found before anything is drawn.
    EXPECT_TRUE(drawn.shells.empty());
    EXPECT_EQ(drawn.closedPolylines, 0);
}

TEST_F(SurfaceTest, QueriesOnATiltedPlane) {
    CCivilDbSurfaceTin surface(PlaneSquare());
    // The point (5, 5) lies on both possible diagonals, so it tests a query on an edge between two
    // faces; the others fall inside a face.
    const struct {
        double dx, dy;
    } inside[] = {{1.0, 1.0}, {5.0, 5.0}, {9.5, 2.0}, {3.0, 8.0}};
    for (const auto& row : inside) {
        double z = 0.0;
        ASSERT_TRUE(surface.GetElevation(kX + row.dx, kY + row.dy, z)) << row.dx;
        EXPECT_NEAR(z, Plane(row.dx), kElevationTol) << row.dx;
    }
    double z = 0.0;
    // One unit beyond the right edge: a point off the surface returns false and gets no
    // extrapolated elevation.
    EXPECT_FALSE(surface.GetElevation(kX + 11.0, kY + 5.0, z));
    // Straight down from above (4, 6): the plane at 5.4.
    AcGePoint3d hit;
    ASSERT_TRUE(surface.IntersectRay(P(4, 6, 100), AcGeVector3d(0, 0, -1), hit));
    EXPECT_NEAR(hit.z, Plane(4.0), kElevationTol);
    EXPECT_NEAR(hit.x, kX + 4.0, kElevationTol);

    // The first two outputs change places; over the square above level 0
    // the prism holds 100 × 5.5.
    double a = 0, b = 0, c = 0, ka = 0, kb = 0, kc = 0;
    ASSERT_TRUE(surface.Volume(0.0, AcGePoint3dArray(), a, b, c));
    // The qualified call runs the base class's computation directly. It reports success as 0,
    // whereas the surface's own Volume returns true.
    ASSERT_EQ(surface.GetTin()->CTin::Volume(0.0, AcGePoint3dArray(), ka, kb, kc), 0);
    // Exact equality is meant: both calls do the same arithmetic, and only the places of the first
    // two results differ.
    EXPECT_EQ(a, kb);
    EXPECT_EQ(b, ka);
    EXPECT_EQ(c, kc);
    // Taking the largest output checks the prism's volume without fixing which of the three
    // carries it.
    EXPECT_NEAR(std::max({a, b, c}), 550.0, kElevationTol);
}

TEST_F(SurfaceTest, DrapedPointsFollowTheSurface) {
    CCivilDbSurfaceTin surface(PlaneSquare());
    surface.GetTin()->SetDrapeTolerance(1.0);
    // A pair closer than the sample length: its midpoint.
    AcGePoint3dArray near;
    // The points are 0.5 apart, under the length of 1 set above, so a single point at x = 2.25
    // comes back. Its elevation is 5.225, taken from the surface and not from the input's 0.
    ASSERT_TRUE(surface.DrapePoints(Points({P(2, 2, 0), P(2.5, 2, 0)}), near));
    ASSERT_EQ(near.length(), 1);
    EXPECT_NEAR(near[0].x, kX + 2.25, kElevationTol);
    EXPECT_NEAR(near[0].z, Plane(2.25), kElevationTol);
    // Longer pairs: the section points, the joint once.
    AcGePoint3dArray profile;
    ASSERT_TRUE(surface.DrapePoints(Points({P(1, 5, 0), P(5, 5, 0), P(9, 5, 0)}), profile));
    // Only a lower bound, because further section points may fall between the three given ones.
    ASSERT_GE(profile.length(), 3);
    EXPECT_NEAR(profile[0].x, kX + 1.0, kElevationTol);
    EXPECT_NEAR(profile.last().x, kX + 9.0, kElevationTol);
    for (int i = 0; i < profile.length(); ++i) {
        EXPECT_NEAR(profile[i].z, Plane(profile[i].x - kX), kElevationTol) << i;
        // Strictly rising x also proves that the two sections are joined in order, the second
        // starting where the first ends.
        if (i > 0) {
            EXPECT_GT(profile[i].x, profile[i - 1].x) << i; // no repeated joint
        }
    }
}

TEST_F(SurfaceTest, AnUnnamedSurfaceIsNamedByItsHandle) {
    const AcDbObjectId id = Add(PlaneSquare());
    CCivilDbSurfaceTin* surface = nullptr;
    ASSERT_EQ(acdbOpenObject(surface, id, AcDb::kForRead), Acad::eOk);
    wchar_t handle[32] = L"";
    // The handle is written as hexadecimal text, and the expected name is the prefix followed
    // directly by it. The surface must be in a drawing first, since that is where it gets its
    // handle.
    id.handle().getIntoAsciiBuffer(handle, 32);
    EXPECT_EQ(std::wstring(surface->GetName().GetString()), std::wstring(L"曲面") + handle);
    surface->close();
}

// Outside Civil 3D a TIN surface cannot be erased.
TEST_F(SurfaceTest, ErasingNeedsCivil3D) {
    constexpr const wchar_t* kKey = L"Software\\Tarvel\\SitemodelSurfaceTest";
    // Points the application at a key of the test's own, the same one the value is written to
    // below.
    corelib::GetCoreApplication()->SetProductKey(kKey);
    // The row without a value has to come first: once written, the value stays under the key for
    // the rows after it.
    const struct {
        int value; // -1: none
        bool erased;
    } rows[] = {{-1, false}, {1, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        if (row.value >= 0) {
            ASSERT_TRUE(corelib::RegWriteDword(HKEY_LOCAL_MACHINE, kKey, L"IsCivil3D", row.value));
        }
        const AcDbObjectId id = Add(PlaneSquare());
        CCivilDbSurfaceTin* surface = nullptr;
        ASSERT_EQ(acdbOpenObject(surface, id, AcDb::kForWrite), Acad::eOk);
        // Compares success only, so a refusal may carry any error code; the next check makes sure
        // the object's state agrees with it.
        EXPECT_EQ(surface->erase() == Acad::eOk, row.erased);
        EXPECT_EQ(surface->isErased(), row.erased);
        // An erased object is still open and has to be closed like any other.
        surface->close();
    }
    // The application object outlives the test, so it is reset to keep the test's key from
    // reaching others.
    corelib::GetCoreApplication()->Reset();
}

// Undoing back past a surface's creation takes it away, whatever erase
// says: the undo does not go through the entity's erase.
TEST_F(SurfaceTest, UndoingPastTheCreationRemovesTheSurface) {
    // Recording must already be on when the mark is set, or there would be nothing to go back
    // through.
    ASSERT_TRUE(Db()->undoRecording());
    // Set before the surface is added, so that going back to it covers the whole creation.
    const int mark = Db()->setUndoMark();
    const AcDbObjectId id = Add(PlaneSquare());
    ASSERT_FALSE(id.isNull());
    ASSERT_TRUE(Db()->undoBackTo(mark));
    CCivilDbSurfaceTin* surface = nullptr;
    EXPECT_NE(acdbOpenObject(surface, id, AcDb::kForRead), Acad::eOk);
    // Reached with a surface only when the check above has failed; closing it then keeps it from
    // staying open during teardown.
    if (surface != nullptr) surface->close();
}

// The drawing as a user sees it without a CAD program: in the drawing's
// SVG the surface shows its two faces, its closed boundary through the
// square's corners and the denser family's contours where the plane reaches
// their levels (y is flipped in the picture).
TEST_F(SurfaceTest, TheDrawingsSvgShowsTheFacesTheBoundaryAndTheContoursWhereTheyLie) {
    CCivilDbSurfaceStyle* style = DefaultStyle();
    ASSERT_NE(style, nullptr);
    Tarvel::CDisplayComponent second = style->GetSecondContourDisplay();
    second.SetVisible(1);
    // Only the second family is switched on. The first keeps its hidden default, so each contour
    // in the picture belongs to the 2-unit family.
    style->SetSecondContourDisplay(second);
    style->SetContourBase(0.0);
    style->SetSecondContourInterval(2.0);
    // Closed before rendering, because drawing the surface has to open the style.
    style->close();
    // From 101.3 at the left edge to 108.9 at the right one.
    Add(Points({P(0, 0, 101.3), P(10, 0, 108.9), P(10, 10, 108.9), P(0, 10, 101.3)}));
    std::string svg;
    ASSERT_EQ(acgiRenderSvgToString(Db(), svg), Acad::eOk);

    // Each element's name, stroke or fill and points (from "points" or a
    // path's "d"), relative to the survey point, picture y turned back up.
    struct Element {
        std::string name, colour;
        std::vector<AcGePoint2d> points;
    };
    std::vector<Element> elements;
    // Group 1 is the element's name, group 3 its coordinates and group 5 its colour. The lazy gap
    // passes over a fill or stroke that is not a six-digit colour, such as none, and takes the
    // first one that is.
    const std::regex element(
        R"re(<(polygon|polyline|path) (points|d)="([^"]*)"[^>]*?(fill|stroke)="(#[0-9a-f]{6})")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator();
         ++it) {
        Element e{(*it)[1], (*it)[5], {}};
        const std::string coordinates = (*it)[3];
        // Matches only number pairs, so the command letters in a path's data are skipped.
        const std::regex pair(R"re((-?[0-9.]+),(-?[0-9.]+))re");
        // Picture y is the negated drawing y: -3000010 is turned back to 3000010, and taking off
        // the origin leaves a local y of 10.
        for (auto p = std::sregex_iterator(coordinates.begin(), coordinates.end(), pair);
             p != std::sregex_iterator(); ++p)
            e.points.emplace_back(std::stod((*p)[1]) - kX, -std::stod((*p)[2]) - kY);
        elements.push_back(e);
    }
    // True at the four corners of the square and nowhere else, within the tolerance.
    const auto corner = [](const AcGePoint2d& p) {
        return (std::fabs(p.x) < kElevationTol || std::fabs(p.x - 10) < kElevationTol) &&
               (std::fabs(p.y) < kElevationTol || std::fabs(p.y - 10) < kElevationTol);
    };
    int faces = 0, boundaries = 0;
    std::vector<double> contourX;
    std::string boundaryColour, contourColour;
    for (const Element& e : elements) {
        // The element's name tells the components apart: polygons are faces, polylines the
        // boundary, and what remains are the contour paths.
        if (e.name == "polygon") {
            ++faces;
            ASSERT_EQ(e.points.size(), 3u);
            for (const AcGePoint2d& p : e.points)
                EXPECT_TRUE(corner(p)) << p.x << "," << p.y;
        } else if (e.name == "polyline") {
            ++boundaries;
            boundaryColour = e.colour;
            // Four corners and the first one repeated at the end make at least five points.
            ASSERT_GE(e.points.size(), 5u);
            EXPECT_TRUE(e.points.front().isEqualTo(e.points.back())) << "closed";
            for (const AcGePoint2d& p : e.points)
                EXPECT_TRUE(corner(p)) << p.x << "," << p.y;
        } else {
            // A contour runs across the square at one x.
            ASSERT_FALSE(e.points.empty());
            contourColour = e.colour;
            for (const AcGePoint2d& p : e.points)
                EXPECT_NEAR(p.x, e.points.front().x, 1e-3);
            // The contour must span the square's full height of 10, in either direction.
            EXPECT_NEAR(std::fabs(e.points.back().y - e.points.front().y), 10, 1e-3);
            contourX.push_back(e.points.front().x);
        }
    }
    EXPECT_EQ(faces, 2);
    EXPECT_EQ(boundaries, 1);
    std::sort(contourX.begin(), contourX.end());
    // The whole picture is printed on failure, since the count alone would not show which contour
    // is missing or extra.
    ASSERT_EQ(contourX.size(), 4u) << svg;
    // The plane climbs (108.9 - 101.3) / 10 = 0.76 for each unit of x, so level 102 lies at 0.7 /
    // 0.76 = 0.921 and level 108 at 6.7 / 0.76 = 8.816.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(contourX[i], (102.0 + 2 * i - 101.3) / 0.76, 1e-3) << "the contour at " << 102 + 2 * i;
    EXPECT_NE(boundaryColour, contourColour) << "each component in its own colour";
}

} // namespace
