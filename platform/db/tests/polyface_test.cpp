// Polyface meshes: building them, their geometry, their files and their
// entity lists.
#include "db/dbents2.h"
#include "db/dbidmap.h"
#include "db/dbpolyface.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "db/entdata.h"
#include "dbimpl.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// If the open fails, the expectation is recorded and an empty array returned, so callers can go on
// without touching a null record.
AcDbObjectIdArray modelSpace(AcDbDatabase* db) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray ids = ms ? ms->entityIds() : AcDbObjectIdArray();
    if (ms) ms->close();
    return ids;
}

// The entity passes to the database but stays open, so the caller must still close it.
AcDbObjectId addToModel(AcDbDatabase* db, AcDbEntity* e) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
    ms->close();
    return id;
}

// A square of four vertices split into two triangles along its diagonal,
// the diagonal hidden.
AcDbPolyFaceMesh* square() {
    // The mesh is in no database yet, so the caller has to delete it or hand it to one. Parts it
    // accepts become its own.
    auto* m = new AcDbPolyFaceMesh;
    for (AcGePoint3d p :
         {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 1), AcGePoint3d(4, 3, 2), AcGePoint3d(0, 3, 3)})
        EXPECT_EQ(m->appendVertex(new AcDbPolyFaceMeshVertex(p)), Acad::eOk);
    // Corners number the vertices from 1, and 0 leaves the fourth corner unused. A minus sign
    // hides the edge that starts at that corner: -3 hides the edge from vertex 3 back to vertex 1.
    // In the second face -1 hides the same diagonal from the other side.
    EXPECT_EQ(m->appendFaceRecord(new AcDbFaceRecord(1, 2, -3, 0)), Acad::eOk);
    EXPECT_EQ(m->appendFaceRecord(new AcDbFaceRecord(3, 4, -1, 0)), Acad::eOk);
    return m;
}

std::string polyfaceDxfOf(AcDbDatabase* db) {
    std::string s;
    EXPECT_EQ(acdbDxfWriteString(db, s), Acad::eOk);
    return s;
}

// The database starts without default contents, so what it holds afterwards comes from the text.
std::unique_ptr<AcDbDatabase> readBack(const std::string& text) {
    auto db = std::make_unique<AcDbDatabase>(false, true);
    EXPECT_EQ(acdbDxfReadBuffer(db.get(), text.data(), text.size()), Acad::eOk);
    return db;
}

TEST(PolyFaceMesh, CountsExtentsAndExplodeBeforeAndInTheDrawing) {
    std::unique_ptr<AcDbPolyFaceMesh> m(square());
    EXPECT_EQ(m->numVertices(), 4);
    EXPECT_EQ(m->numFaces(), 2);
    AcDbExtents ext;
    ASSERT_EQ(m->getGeomExtents(ext), Acad::eOk);
    EXPECT_EQ(ext.minPoint(), AcGePoint3d(0, 0, 0));
    // The bounds are taken per axis. No vertex lies at (4, 3, 3): x and y reach 4 and 3 at the
    // third vertex, and z reaches 3 at the fourth.
    EXPECT_EQ(ext.maxPoint(), AcGePoint3d(4, 3, 3));

    AcDbVoidPtrArray parts;
    ASSERT_EQ(m->explode(parts), Acad::eOk);
    ASSERT_EQ(parts.length(), 2);
    // Each face of the mesh becomes one AcDbFace, which counts its corners and edges from 0,
    // whereas the face records count vertices from 1.
    auto* f = AcDbFace::cast(static_cast<AcDbEntity*>(parts[0]));
    ASSERT_NE(f, nullptr);
    AcGePoint3d p;
    f->getVertexAt(2, p);
    EXPECT_EQ(p, AcGePoint3d(4, 3, 2));
    f->getVertexAt(3, p); // a triangle repeats its last corner
    EXPECT_EQ(p, AcGePoint3d(4, 3, 2));
    bool visible = true;
    f->isEdgeVisibleAt(0, visible);
    EXPECT_TRUE(visible);
    // Edge 2 starts at the corner stored as -3, so the minus sign has come through the explode as
    // a hidden edge.
    f->isEdgeVisibleAt(2, visible);
    EXPECT_FALSE(visible);
    // The exploded faces are new entities in no database, so the test must delete them itself.
    for (void* e : parts)
        delete static_cast<AcDbEntity*>(e);

    // In the drawing: the vertices are entities the mesh owns, in order.
    AcDbDatabase db(true, false);
    AcDbObjectId id = addToModel(&db, m.get());
    // The database owns the mesh after the append, so the unique_ptr has to let go or the mesh
    // would be deleted twice. The mesh is still open for write here, which transformBy below
    // relies on.
    AcDbPolyFaceMesh* mesh = m.release();
    std::vector<std::string> kinds;
    AcDbObjectIterator* it = mesh->vertexIterator();
    for (; !it->done(); it->step()) {
        AcDbVertex* v = nullptr;
        ASSERT_EQ(mesh->openVertex(v, it->objectId(), AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(v->ownerId(), id);
        // Face records are opened through the same AcDbVertex pointer as the positions, so a cast
        // is what tells the two kinds apart.
        kinds.push_back(AcDbFaceRecord::cast(v) ? "face" : "vertex");
        v->close();
    }
    // The iterator belongs to the caller and is no part of the mesh.
    delete it;
    EXPECT_EQ(kinds, (std::vector<std::string>{"vertex", "vertex", "vertex", "vertex", "face", "face"}));
    AcGeMatrix3d move;
    move.setToTranslation(AcGeVector3d(10, 20, 30));
    ASSERT_EQ(mesh->transformBy(move), Acad::eOk);
    ASSERT_EQ(mesh->getGeomExtents(ext), Acad::eOk);
    // The move reaches the vertices themselves: (0,0,0) becomes (10,20,30) and the upper corner
    // (4,3,3) becomes (14,23,33).
    EXPECT_EQ(ext.minPoint(), AcGePoint3d(10, 20, 30));
    EXPECT_EQ(ext.maxPoint(), AcGePoint3d(14, 23, 33));
    // The six ids are kept now, while the mesh is open, to compare with the copy's ids and to
    // check the erase later.
    AcDbObjectIdArray parts2 = mesh->vertexIds();
    mesh->close();

    // A copy owns copies of the vertices and faces.
    AcDbObjectIdArray toCopy;
    toCopy.append(id);
    AcDbIdMapping map;
    ASSERT_EQ(db.deepCloneObjects(toCopy, db.modelSpaceId(), map), Acad::eOk);
    // Only the key is filled in. compute looks the source id up in the map and puts the copy's id
    // in the value.
    AcDbIdPair pair(id, AcDbObjectId(), false);
    ASSERT_TRUE(map.compute(pair));
    AcDbPolyFaceMesh* copy = nullptr;
    ASSERT_EQ(acdbOpenObject(copy, pair.value(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(copy->numVertices(), 4);
    EXPECT_EQ(copy->numFaces(), 2);
    for (const AcDbObjectId& v : copy->vertexIds()) {
        // A shared id would mean that the copy still pointed at the first mesh's parts, so
        // changing or erasing one would damage the other.
        EXPECT_FALSE(parts2.contains(v));
        EXPECT_EQ(dbimpl::peek(v)->ownerId(), pair.value());
    }
    copy->close();

    ASSERT_EQ(acdbOpenObject(mesh, id, AcDb::kForWrite), Acad::eOk);
    // Erasing the mesh must take its vertices and faces with it, since they would otherwise be
    // left without an owner.
    ASSERT_EQ(mesh->erase(), Acad::eOk);
    mesh->close();
    for (const AcDbObjectId& v : parts2)
        EXPECT_TRUE(v.isErased());
}

// Each row tries one bad part on a fresh square, so the valid corner numbers are 1 to 4 with
// either sign. Both 5 and -7 fall outside that range, and four zeros name no corner at all.
TEST(PolyFaceMesh, RefusedPartsLeaveTheMeshAsItWas) {
    struct Row {
        const char* name;
        bool vertex; // else a face
        std::array<Adesk::Int16, 4> face;
        Acad::ErrorStatus es;
    } rows[] = {
        {"face naming a vertex the mesh lacks", false, {1, 2, 5, 0}, Acad::eInvalidIndex},
        {"hidden edge naming a vertex the mesh lacks", false, {1, -7, 2, 0}, Acad::eInvalidIndex},
        {"face without corners", false, {0, 0, 0, 0}, Acad::eInvalidInput},
        {"vertex after the faces", true, {0, 0, 0, 0}, Acad::eInvalidInput},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<AcDbPolyFaceMesh> m(square());
        if (row.vertex) {
            auto* v = new AcDbPolyFaceMeshVertex(AcGePoint3d(9, 9, 9));
            EXPECT_EQ(m->appendVertex(v), row.es);
            // A refused part was not taken over by the mesh, so it is still the test's to delete.
            // Deleting an accepted one would leave the mesh with a dangling pointer.
            delete v;
        } else {
            auto* f = new AcDbFaceRecord(row.face[0], row.face[1], row.face[2], row.face[3]);
            EXPECT_EQ(m->appendFaceRecord(f), row.es);
            delete f;
        }
        EXPECT_EQ(m->numVertices(), 4);
        EXPECT_EQ(m->numFaces(), 2);
    }
    // An empty mesh has no points to bound, so it reports invalid extents instead of a box at the
    // origin.
    AcDbPolyFaceMesh m;
    EXPECT_EQ(m.appendVertex(static_cast<AcDbPolyFaceMeshVertex*>(nullptr)), Acad::eNullObjectPointer);
    AcDbExtents ext;
    EXPECT_EQ(m.getGeomExtents(ext), Acad::eInvalidExtents);
}

TEST(PolyFaceMesh, OtherProgramsMeshReadWrittenAndReadAgain) {
    // The text has no subclass markers. Group 70 separates the two kinds of VERTEX: the four with
    // 192 carry positions, and the two with 128 carry corner numbers in groups 71 to 73. No group
    // 74 is given, and the check below expects the fourth corner to read as 0.
    const std::string mesh =
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nPOLYLINE\n  5\n40\n  8\nMESH\n 66\n1\n 70\n64\n 71\n4\n 72\n2\n"
        "  0\nVERTEX\n  5\n41\n  8\nMESH\n 10\n0\n 20\n0\n 30\n0\n 70\n192\n"
        "  0\nVERTEX\n  5\n42\n  8\nMESH\n 10\n1\n 20\n0\n 30\n0\n 70\n192\n"
        "  0\nVERTEX\n  5\n43\n  8\nMESH\n 10\n1\n 20\n1\n 30\n2\n 70\n192\n"
        "  0\nVERTEX\n  5\n44\n  8\nMESH\n 10\n0\n 20\n1\n 30\n2\n 70\n192\n"
        "  0\nVERTEX\n  5\n45\n  8\nMESH\n 10\n0\n 20\n0\n 30\n0\n 70\n128\n 71\n1\n 72\n2\n 73\n-3\n"
        "  0\nVERTEX\n  5\n46\n  8\nMESH\n 10\n0\n 20\n0\n 30\n0\n 70\n128\n 71\n-1\n 72\n3\n 73\n4\n"
        "  0\nSEQEND\n  5\n47\n  8\nMESH\n"
        "  0\nENDSEC\n  0\nEOF\n";
    auto db = readBack(mesh);
    AcDbObjectIdArray ids = modelSpace(db.get());
    ASSERT_EQ(ids.length(), 1); // vertices and faces belong to the mesh
    // The same check serves the first reading and the second. An ASSERT inside it leaves the
    // lambda alone, so the test itself carries on after such a failure.
    auto check = [](AcDbDatabase* d, AcDbObjectId id) {
        AcDbPolyFaceMesh* m = nullptr;
        ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
        EXPECT_STREQ(m->layer().GetString(), L"MESH");
        EXPECT_EQ(m->numVertices(), 4);
        EXPECT_EQ(m->numFaces(), 2);
        std::vector<AcGePoint3d> pts;
        std::vector<std::array<Adesk::Int16, 4>> faces;
        m->meshData(pts, faces);
        ASSERT_EQ(pts.size(), 4u);
        EXPECT_EQ(pts[2], AcGePoint3d(1, 1, 2));
        ASSERT_EQ(faces.size(), 2u);
        // The signs of the corners are kept, because they hold the hidden edges.
        EXPECT_EQ(faces[0], (std::array<Adesk::Int16, 4>{1, 2, -3, 0}));
        EXPECT_EQ(faces[1], (std::array<Adesk::Int16, 4>{-1, 3, 4, 0}));
        m->close();
        (void)d;
    };
    check(db.get(), ids[0]);
    std::string text = polyfaceDxfOf(db.get());
    // From here each search starts at the last place found, so the order of the records is tested
    // along with their presence.
    std::size_t at = text.find("  0\nPOLYLINE\n");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(text.find("100\nAcDbPolyFaceMesh\n 66\n1\n", at), std::string::npos);
    EXPECT_NE(text.find(" 70\n64\n 71\n4\n 72\n2\n", at), std::string::npos);
    // Four positions and two faces make six VERTEX records. Starting one character past the last
    // hit avoids finding the same one again. The loop leaves the position at the sixth record, the
    // second face, which the searches after it look into.
    for (int i = 0; i < 6; ++i) {
        at = text.find("  0\nVERTEX\n", at + 1);
        ASSERT_NE(at, std::string::npos) << i;
    }
    EXPECT_EQ(text.find("  0\nVERTEX\n", at + 1), std::string::npos);
    EXPECT_NE(text.find("100\nAcDbFaceRecord\n", at), std::string::npos);
    EXPECT_NE(text.find(" 71\n-1\n 72\n3\n 73\n4\n", at), std::string::npos);
    EXPECT_NE(text.find("  0\nSEQEND\n", at), std::string::npos);
    // Written in this program's form, it reads back the same.
    auto again = readBack(text);
    AcDbObjectIdArray ids2 = modelSpace(again.get());
    ASSERT_EQ(ids2.length(), 1);
    check(again.get(), ids2[0]);
    // Writing again must give the identical text, so anything lost or changed in reading shows up
    // even where check does not look.
    EXPECT_EQ(polyfaceDxfOf(again.get()), text);
}

// The entity calls below take no database, so the fixture makes its own the working one. TearDown
// resets that to null before the member is destroyed, so the host is not left pointing at a
// deleted database.
struct PolyFaceEntData : ::testing::Test {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, false)};
    void SetUp() override { acdbHostApplicationServices()->setWorkingDatabase(db.get()); }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }
    // Takes over the list and frees it whether or not the entity was made, so callers can pass
    // acutBuildList's result straight in.
    static int make(resbuf* list) {
        int rc = acdbEntMake(list);
        acutRelRb(list);
        return rc;
    }
    // Returns the first group with the code, or null if there is none. The result points into the
    // list, so it must be used before acutRelRb frees it.
    static const resbuf* find(const resbuf* rb, int code) {
        for (; rb; rb = rb->rbnext)
            if (rb->restype == code) return rb;
        return nullptr;
    }
};

TEST_F(PolyFaceEntData, EntMakeSequenceThenEntGetAndEntNext) {
    ads_point o = {0, 0, 0}, a = {0, 0, 1}, b = {5, 0, 2}, c = {5, 5, 3};
    // The POLYLINE opens a sequence, the VERTEX calls add to it, and SEQEND completes it. The
    // header gives its counts, 3 vertices and 1 face, before they exist.
    ASSERT_EQ(make(acutBuildList(0, L"POLYLINE", 8, L"TIN", 10, o, 66, 1, 70, 64, 71, 3, 72, 1, 0)), RTNORM);
    for (double* p : {a, b, c})
        ASSERT_EQ(make(acutBuildList(0, L"VERTEX", 8, L"TIN", 10, p, 70, 192, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(0, L"VERTEX", 8, L"TIN", 10, o, 70, 128, 71, 1, 72, 2, 73, -3, 74, 0, 0)),
              RTNORM);
    ASSERT_EQ(make(acutBuildList(0, L"SEQEND", 0)), RTNORM);

    ads_name last;
    // The last entity is the mesh itself, although its vertices and face were made after the
    // header.
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    resbuf* got = acdbEntGet(last);
    ASSERT_NE(got, nullptr);
    EXPECT_STREQ(find(got, 0)->resval.rstring, L"POLYLINE");
    EXPECT_STREQ(find(got, 8)->resval.rstring, L"TIN");
    EXPECT_EQ(find(got, 70)->resval.rint, 64);
    EXPECT_EQ(find(got, 71)->resval.rint, 3);
    EXPECT_EQ(find(got, 72)->resval.rint, 1);
    acutRelRb(got);

    // entnext walks the mesh, its vertices and its face.
    std::vector<int> flags;
    ads_name at, next;
    // The walk starts at the mesh and steps on from each entity found. Because each one must be a
    // VERTEX and just four are expected, the SEQEND is not among them.
    ads_name_set(last, at);
    while (acdbEntNext(at, next) == RTNORM) {
        resbuf* v = acdbEntGet(next);
        ASSERT_NE(v, nullptr);
        EXPECT_STREQ(find(v, 0)->resval.rstring, L"VERTEX");
        flags.push_back(find(v, 70)->resval.rint);
        if (flags.back() == 128) {
            EXPECT_EQ(find(v, 73)->resval.rint, -3);
        } else {
            EXPECT_NE(find(v, 10), nullptr);
        }
        acutRelRb(v);
        ads_name_set(next, at);
    }
    EXPECT_EQ(flags, (std::vector<int>{192, 192, 192, 128}));

    AcDbObjectId id;
    acdbGetObjectId(id, last);
    AcDbPolyFaceMesh* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(m->numVertices(), 3);
    EXPECT_EQ(m->numFaces(), 1);
    m->close();
}

TEST_F(PolyFaceEntData, BadSequencesAreRefused) {
    ads_point o = {0, 0, 0};
    ASSERT_EQ(make(acutBuildList(0, L"POLYLINE", 10, o, 66, 1, 70, 64, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(0, L"VERTEX", 10, o, 70, 192, 0)), RTNORM);
    // A face naming a vertex not made yet.
    EXPECT_EQ(make(acutBuildList(0, L"VERTEX", 10, o, 70, 128, 71, 1, 72, 2, 73, 3, 0)), RTERROR);
    EXPECT_EQ(acdbErrorStatus(), Acad::eInvalidIndex);
    // The three corners may all name the same vertex; it is enough that the vertex exists.
    ASSERT_EQ(make(acutBuildList(0, L"VERTEX", 10, o, 70, 128, 71, 1, 72, 1, 73, 1, 0)), RTNORM);
    // A position vertex after a face.
    EXPECT_EQ(make(acutBuildList(0, L"VERTEX", 10, o, 70, 192, 0)), RTERROR);
    ASSERT_EQ(make(acutBuildList(0, L"SEQEND", 0)), RTNORM);
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    AcDbObjectId id;
    acdbGetObjectId(id, last);
    AcDbPolyFaceMesh* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    // Just the accepted vertex and face are counted, so neither refused call left a part behind.
    EXPECT_EQ(m->numVertices(), 1);
    EXPECT_EQ(m->numFaces(), 1);
    m->close();
}

} // namespace
