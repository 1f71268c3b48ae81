/*
 * Checks that a clip outline with its plane, clip distances and on/off flag is validated when set
 * and comes back unchanged from storage. The same three-point outline is both the input and the
 * expected value throughout, so a comparison covers the number of points, their order and their
 * exact coordinates. The first test works on a filter in memory, the second passes one through a
 * DXF filer and a DWG filer, and the third stores one in a whole drawing under a reference's
 * extension dictionary. Objects in a drawing are closed before it is written or before they are
 * opened again.
 */
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbspfilt.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A corner of 10 by 8 units at large coordinates. These whole numbers are exact in a double, so
// the tests can compare points for equality, with no tolerance.
AcGePoint2dArray Outline() {
    AcGePoint2dArray points;
    points.append(AcGePoint2d(500000, 3000000));
    points.append(AcGePoint2d(500010, 3000000));
    points.append(AcGePoint2d(500010, 3000008));
    return points;
}

TEST(SpatialFilter, DefinitionIsCheckedAndKept) {
    AcDbSpatialFilter filter;
    // The normal is given with length 2 on purpose: it has to read back as the unit Z axis.
    EXPECT_EQ(filter.setDefinition(Outline(), AcGeVector3d(0, 0, 2), 1.5, AcDbSpatialFilter::kInfinity,
                                   -AcDbSpatialFilter::kInfinity, true),
              Acad::eOk);
    AcGePoint2dArray one;
    one.append(AcGePoint2d(1, 1));
    AcGePoint2dArray bad = Outline();
    bad[1].x = std::numeric_limits<double>::quiet_NaN();
    // Three definitions are refused in turn: a single point, an outline with a NaN coordinate, and
    // a normal of zero length. The filter still holds its first definition, and the reads below
    // show that a refused call changed none of the values checked.
    EXPECT_EQ(filter.setDefinition(one, AcGeVector3d::kZAxis, 0, 1, -1, true), Acad::eInvalidInput);
    EXPECT_EQ(filter.setDefinition(bad, AcGeVector3d::kZAxis, 0, 1, -1, true), Acad::eInvalidInput);
    EXPECT_EQ(filter.setDefinition(Outline(), AcGeVector3d(), 0, 1, -1, true), Acad::eInvalidInput);
    AcGePoint2dArray points;
    AcGeVector3d normal;
    // The start values differ from the expected 1.5, infinity and true, so an output left unfilled
    // would fail the checks.
    double elevation = 0, front = 0, back = 0;
    Adesk::Boolean enabled = false;
    ASSERT_EQ(filter.getDefinition(points, normal, elevation, front, back, enabled), Acad::eOk);
    EXPECT_EQ(points, Outline());
    EXPECT_EQ(normal, AcGeVector3d::kZAxis) << "unit length";
    EXPECT_EQ(elevation, 1.5);
    EXPECT_EQ(front, AcDbSpatialFilter::kInfinity);
    EXPECT_TRUE(enabled);
}

TEST(SpatialFilter, FilesThroughDxfAndDwgWithOrWithoutClipDistances) {
    AcDbDatabase db(true, true);
    // The first row has no clipping in front or behind, the second has two finite distances, so
    // both forms are stored and read.
    struct Row {
        double front, back;
    } rows[] = {{AcDbSpatialFilter::kInfinity, -AcDbSpatialFilter::kInfinity}, {4.5, -2.25}};
    for (const Row& row : rows) {
        AcDbSpatialFilter filter(Outline(), AcGeVector3d::kZAxis, 0.5, row.front, row.back, false);
        AcDbResBufDxfFiler out(&db);
        ASSERT_EQ(filter.dxfOutFields(&out), Acad::eOk);
        AcDbResBufDxfFiler in(&db);
        // The items written by one filer become the input of the other, so the DXF round trip
        // needs no text in between.
        in.setItems(out.items());
        AcDbSpatialFilter back;
        ASSERT_EQ(back.dxfInFields(&in), Acad::eOk);
        AcDbMemoryDwgFiler dwg(&db);
        ASSERT_EQ(filter.dwgOutFields(&dwg), Acad::eOk);
        // Goes back to the start of the memory filer; without it the read would begin behind the
        // last value written.
        dwg.seek(0, 0);
        AcDbSpatialFilter again;
        ASSERT_EQ(again.dwgInFields(&dwg), Acad::eOk);
        // One loop checks both copies, so DXF and DWG are held to the same result.
        for (const AcDbSpatialFilter* read : {&back, &again}) {
            AcGePoint2dArray points;
            AcGeVector3d normal;
            double elevation = 0, front = 0, backClip = 0;
            // Starts as true because the filter was made with false.
            Adesk::Boolean enabled = true;
            read->getDefinition(points, normal, elevation, front, backClip, enabled);
            EXPECT_EQ(points, Outline());
            EXPECT_EQ(elevation, 0.5);
            EXPECT_EQ(front, row.front);
            EXPECT_EQ(backClip, row.back);
            EXPECT_FALSE(enabled);
        }
    }
}

// A clipped reference as drawings keep it: the filter in "ACAD_FILTER" of
// the reference's extension dictionary survives a DXF save and read.
TEST(SpatialFilter, AClippedReferenceKeepsItsFilterThroughADrawingFile) {
    AcDbDatabase db(true, true);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* reference = new AcDbBlockReference(AcGePoint3d(500000, 3000000, 0), db.modelSpaceId());
    AcDbObjectId referenceId;
    ASSERT_EQ(ms->appendAcDbEntity(referenceId, reference), Acad::eOk);
    ms->close();
    // The reference is still open for write after the append, which creating its extension
    // dictionary needs. It is closed once the dictionary has been opened by its id.
    ASSERT_EQ(reference->createExtensionDictionary(), Acad::eOk);
    AcDbDictionary* extension = nullptr;
    ASSERT_EQ(acdbOpenObject(extension, reference->extensionDictionary(), AcDb::kForWrite), Acad::eOk);
    reference->close();
    auto* filters = new AcDbDictionary;
    AcDbObjectId id;
    // The new dictionary belongs to the database from here on but stays open, so the filter can be
    // put into it before it is closed.
    ASSERT_EQ(extension->setAt(L"ACAD_FILTER", filters, id), Acad::eOk);
    extension->close();
    auto* filter =
        new AcDbSpatialFilter(Outline(), AcGeVector3d::kZAxis, 0, 3.0, -AcDbSpatialFilter::kInfinity, true);
    ASSERT_EQ(filters->setAt(L"SPATIAL", filter, id), Acad::eOk);
    filters->close();
    filter->close();

    std::string text;
    ASSERT_EQ(acdbDxfWriteString(&db, text), Acad::eOk);
    EXPECT_NE(text.find("SPATIAL_FILTER"), std::string::npos);
    AcDbDatabase back(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&back, text.data(), text.size()), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, back.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectIdArray ids = space->entityIds();
    space->close();
    ASSERT_EQ(ids.length(), 1);
    AcDbEntity* read = nullptr;
    ASSERT_EQ(acdbOpenObject(read, ids[0], AcDb::kForRead), Acad::eOk);
    // The chain is followed by ids alone, from entity to extension dictionary to filter
    // dictionary, and each object is closed once the next id is known.
    const AcDbObjectId extensionId = read->extensionDictionary();
    read->close();
    AcDbDictionary* dictionary = nullptr;
    ASSERT_EQ(acdbOpenObject(dictionary, extensionId, AcDb::kForRead), Acad::eOk);
    AcDbObjectId filtersId;
    ASSERT_EQ(dictionary->getAt(L"ACAD_FILTER", filtersId), Acad::eOk);
    dictionary->close();
    ASSERT_EQ(acdbOpenObject(dictionary, filtersId, AcDb::kForRead), Acad::eOk);
    AcDbObject* object = nullptr;
    // This form of getAt opens the entry itself, so the object has to be closed separately from
    // the dictionary.
    ASSERT_EQ(dictionary->getAt(L"SPATIAL", object, AcDb::kForRead), Acad::eOk);
    dictionary->close();
    // The cast gives null for an object of another class, so the assertion also proves that the
    // entry was read back as a filter.
    const AcDbSpatialFilter* readFilter = AcDbSpatialFilter::cast(object);
    ASSERT_NE(readFilter, nullptr);
    AcGePoint2dArray points;
    AcGeVector3d normal;
    double elevation = 1, front = 0, backClip = 0;
    Adesk::Boolean enabled = false;
    readFilter->getDefinition(points, normal, elevation, front, backClip, enabled);
    // The object is closed only after its values have been copied into local variables.
    object->close();
    EXPECT_EQ(points, Outline());
    EXPECT_EQ(front, 3.0);
    // A mixed case: the front is clipped at 3.0 while the back stays unlimited, so one distance
    // must not decide for the other.
    EXPECT_EQ(backClip, -AcDbSpatialFilter::kInfinity);
    EXPECT_TRUE(enabled);
}

} // namespace
