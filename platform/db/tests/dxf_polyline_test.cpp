// POLYLINE entities of other programs: read as 2d and 3d polylines,
// polygon and polyface meshes with their vertices, all written back.
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbpolyface.h"
#include "db/dbpolymesh.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "ge/getol.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Saves the database to DXF text in memory. A failed save is recorded as a test failure but does
// not stop the test, so the caller still gets whatever text there is. The tests use it for round
// trips: text saved, read by polylineReadBack and saved again must be equal to the character.
std::string polylineDxfOf(AcDbDatabase* db) {
    std::string s;
    EXPECT_EQ(acdbDxfWriteString(db, s), Acad::eOk);
    return s;
}

// Reads DXF text into a new database made without the default drawing, as the text is to fill it.
// The pointer returned is never null, even when the read fails and is recorded as a failure, so
// callers go on to check what the database holds.
std::unique_ptr<AcDbDatabase> polylineReadBack(const std::string& text) {
    auto db = std::make_unique<AcDbDatabase>(false, true);
    EXPECT_EQ(acdbDxfReadBuffer(db.get(), text.data(), text.size()), Acad::eOk);
    return db;
}

// Gives the ids of the entities directly in model space, or an empty array if the block cannot be
// opened. The block is closed before returning, so callers can open the entities, or save the
// database, without it still being open.
AcDbObjectIdArray modelSpace(AcDbDatabase* db) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray ids = ms ? ms->entityIds() : AcDbObjectIdArray();
    if (ms) ms->close();
    return ids;
}

// An entity file section of old form (no handles, no subclass markers).
std::string entities(const std::string& body) {
    // The text has no HEADER or TABLES section, so a layer such as ROAD in the bodies is named by
    // the entities alone. The body must end with a line break, since the closing ENDSEC is put
    // right after it.
    return "  0\nSECTION\n  2\nENTITIES\n" + body + "  0\nENDSEC\n  0\nEOF\n";
}

// A vertex flattened to plain values, so that one table of expected vertices serves 2d and 3d
// polylines. The tables fill it by position, so the order of the members counts: {0, 0, 0, 1,
// AcDb::k2dVertex} is a point at the origin with bulge 1.
struct Vert {
    double x, y, z, bulge;
    int type; // AcDb::Vertex2dType of 2d vertices
};

// Collects the vertices in the order of the polyline's own iterator, which is the order the tests
// check. A vertex that does not open, or is of neither class cast to here, adds no entry, so
// callers compare the size before they index. Bulge and type are 0 for 3d vertices.
std::vector<Vert> verticesOf(const AcDbPolylineBase* pl) {
    std::vector<Vert> out;
    AcDbObjectIterator* it = pl->vertexIterator();
    for (; !it->done(); it->step()) {
        AcDbVertex* v = nullptr;
        if (pl->openVertex(v, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        if (auto* v2 = AcDb2dVertex::cast(v))
            out.push_back(
                {v2->position().x, v2->position().y, v2->position().z, v2->bulge(), v2->vertexType()});
        else if (auto* v3 = AcDb3dPolylineVertex::cast(v))
            out.push_back({v3->position().x, v3->position().y, v3->position().z, 0, 0});
        v->close();
    }
    // The iterator is allocated for the caller, who has to delete it.
    delete it;
    return out;
}

TEST(DxfPolyline, OtherProgramsPolylinesBecomeTheirClasses) {
    struct Row {
        const char* name;
        std::string body;
        bool threeD;
        bool closed;
        AcDb::Poly2dType type;
        std::vector<Vert> verts;
    } rows[] = {
        {"2d with markers, bulge and widths",
         "  0\nPOLYLINE\n100\nAcDbEntity\n  8\nROAD\n100\nAcDb2dPolyline\n 66\n1\n 10\n0\n 20\n0\n 30\n2.5\n "
         "70\n0\n"
         "  0\nVERTEX\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbVertex\n100\nAcDb2dVertex\n 10\n0\n 20\n0\n "
         "30\n0\n"
         " 40\n0.5\n 41\n1\n 42\n1\n 70\n0\n"
         "  0\nVERTEX\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbVertex\n100\nAcDb2dVertex\n 10\n4\n 20\n0\n "
         "30\n0\n"
         " 70\n0\n  0\nSEQEND\n  8\nROAD\n",
         false,
         false,
         AcDb::k2dSimplePoly,
         {{0, 0, 0, 1, AcDb::k2dVertex}, {4, 0, 0, 0, AcDb::k2dVertex}}},
        {"2d curve-fit without markers",
         "  0\nPOLYLINE\n  8\nROAD\n 66\n1\n 70\n3\n"
         "  0\nVERTEX\n 10\n0\n 20\n0\n 70\n0\n  0\nVERTEX\n 10\n1\n 20\n1\n 70\n1\n"
         "  0\nVERTEX\n 10\n2\n 20\n0\n 70\n0\n  0\nSEQEND\n",
         false,
         true,
         AcDb::k2dFitCurvePoly,
         {{0, 0, 0, 0, AcDb::k2dVertex},
          {1, 1, 0, 0, AcDb::k2dCurveFitVertex},
          {2, 0, 0, 0, AcDb::k2dVertex}}},
        {"3d closed",
         "  0\nPOLYLINE\n  8\nROAD\n 66\n1\n 70\n9\n"
         "  0\nVERTEX\n 10\n0\n 20\n0\n 30\n1\n 70\n32\n  0\nVERTEX\n 10\n5\n 20\n0\n 30\n2\n 70\n32\n"
         "  0\nVERTEX\n 10\n5\n 20\n5\n 30\n3\n 70\n32\n  0\nSEQEND\n",
         true,
         true,
         AcDb::k2dSimplePoly,
         {{0, 0, 1, 0, 0}, {5, 0, 2, 0, 0}, {5, 5, 3, 0, 0}}},
    };
    // The flags in the rows are sums: 70 of 3 is closed (1) plus curve-fit (2), and 70 of 9 is
    // closed (1) plus 3d (8). The second and third rows have no subclass markers, so there the
    // flags alone must lead to the right class.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto db = polylineReadBack(entities(row.body));
        AcDbObjectIdArray ids = modelSpace(db.get());
        ASSERT_EQ(ids.length(), 1); // vertices belong to their polyline
        std::string once;
        {
            AcDbPolylineBase* pl = nullptr;
            // Opened through the common base class, as a row may give a 2d or a 3d polyline; the
            // cast below tells which one it became.
            ASSERT_EQ(acdbOpenObject(pl, ids[0], AcDb::kForRead), Acad::eOk);
            EXPECT_EQ(AcDb3dPolyline::cast(pl) != nullptr, row.threeD);
            EXPECT_EQ(pl->isClosed(), row.closed);
            EXPECT_STREQ(pl->layer().GetString(), L"ROAD");
            if (auto* p2 = AcDb2dPolyline::cast(pl)) {
                EXPECT_EQ(p2->polyType(), row.type);
            }
            std::vector<Vert> got = verticesOf(pl);
            // Has to stop the test on a mismatch, because the loop below indexes both lists with
            // the same i.
            ASSERT_EQ(got.size(), row.verts.size());
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_NEAR(got[i].x, row.verts[i].x, 1e-12);
                EXPECT_NEAR(got[i].y, row.verts[i].y, 1e-12);
                EXPECT_NEAR(got[i].z, row.verts[i].z, 1e-12);
                EXPECT_NEAR(got[i].bulge, row.verts[i].bulge, 1e-12);
                EXPECT_EQ(got[i].type, row.verts[i].type);
            }
            if (auto* p2 = AcDb2dPolyline::cast(pl)) {
                // Only the first row has two vertices, and only it sets an elevation (30 of 2.5)
                // and widths (40 of 0.5, 41 of 1). The count stands in for the row here, so
                // another 2d row with two vertices would have to carry the same values. The
                // elevation belongs to the polyline: the vertices are still expected at z 0.
                if (row.verts.size() == 2) {
                    EXPECT_NEAR(p2->elevation(), 2.5, 1e-12);
                    AcDbVertex* v = nullptr;
                    ASSERT_EQ(pl->openVertex(v, pl->vertexIds()[0], AcDb::kForRead), Acad::eOk);
                    EXPECT_NEAR(AcDb2dVertex::cast(v)->startWidth(), 0.5, 1e-12);
                    EXPECT_NEAR(AcDb2dVertex::cast(v)->endWidth(), 1, 1e-12);
                    v->close();
                }
            }
            pl->close();
        }
        // Written in this program's form, it reads back the same.
        once = polylineDxfOf(db.get());
        // The source text has no handles, so it cannot be compared with the save directly; instead
        // the first save is compared with the save of its own reading. The temporary database
        // lives until the end of the full expression, so the pointer from get() is good for the
        // inner call.
        EXPECT_EQ(polylineDxfOf(polylineReadBack(once).get()), once);
    }
}

TEST(DxfPolyline, PolygonMeshesBecomeTheirClassWithTheirVertices) {
    // A 2 x 2 polygon mesh (flag 16), closed in N; its last vertex carries
    // face groups of no meaning to it, which do not hide its position.
    const std::string mesh =
        "  0\nPOLYLINE\n  5\n40\n  8\nMESH\n 66\n1\n 70\n48\n 71\n2\n 72\n2\n 73\n0\n 74\n0\n"
        "  0\nVERTEX\n  5\n41\n  8\nMESH\n 10\n500000\n 20\n3000000\n 30\n0\n 70\n64\n"
        "  0\nVERTEX\n  5\n42\n  8\nMESH\n 10\n500001\n 20\n3000000\n 30\n0\n 70\n64\n"
        "  0\nVERTEX\n  5\n43\n  8\nMESH\n 10\n500000\n 20\n3000001\n 30\n0\n 70\n64\n"
        "  0\nVERTEX\n  5\n44\n  8\nMESH\n 71\n1\n 72\n2\n 10\n500001\n 20\n3000001\n 30\n2\n 70\n64\n"
        " 73\n3\n"
        "  0\nSEQEND\n  5\n45\n  8\nMESH\n";
    auto db = polylineReadBack(entities(mesh));
    AcDbObjectIdArray ids = modelSpace(db.get());
    ASSERT_EQ(ids.length(), 1);
    {
        AcDbPolygonMesh* m = nullptr;
        // Opening with a pointer to this class is itself a check: an entity of another class, such
        // as a proxy, would not give eOk.
        ASSERT_EQ(acdbOpenObject(m, ids[0], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(m->mSize(), 2);
        EXPECT_EQ(m->nSize(), 2);
        EXPECT_TRUE(m->isNClosed());
        EXPECT_FALSE(m->isMClosed());
        AcDbObjectIdArray verts = m->vertexIds();
        ASSERT_EQ(verts.length(), 4);
        const double want[4][3] = {
            {500000, 3000000, 0}, {500001, 3000000, 0}, {500000, 3000001, 0}, {500001, 3000001, 2}};
        for (int i = 0; i < 4; ++i) {
            // Each vertex keeps its handle.
            EXPECT_EQ(verts[i].handle().value(), 0x41u + i);
            AcDbVertex* v = nullptr;
            ASSERT_EQ(m->openVertex(v, verts[i], AcDb::kForRead), Acad::eOk);
            auto* mv = AcDbPolygonMeshVertex::cast(v);
            ASSERT_NE(mv, nullptr);
            EXPECT_TRUE(
                mv->position().isEqualTo(AcGePoint3d(want[i][0], want[i][1], want[i][2]), ge::kCurveTol));
            EXPECT_STREQ(v->layer().GetString(), L"MESH");
            v->close();
        }
        m->close();
    }
    std::string text = polylineDxfOf(db.get());
    // The polyline, its four vertices in order and the end of the sequence.
    std::size_t at = text.find("  0\nPOLYLINE\n  5\n40\n");
    ASSERT_NE(at, std::string::npos);
    // Each search starts where the one before matched, so the loop passes only if the vertices
    // stand in this order after their polyline. The pattern also includes the group 330 with 40,
    // which ties each vertex to the polyline as its owner. A miss must stop the test, since the
    // next search starts from the result.
    for (const char* h : {"41", "42", "43", "44"}) {
        at = text.find(std::string("  0\nVERTEX\n  5\n") + h + "\n330\n40\n", at);
        ASSERT_NE(at, std::string::npos) << h;
    }
    // Searched from the last vertex on, so a SEQEND standing before the vertices would not count.
    EXPECT_NE(text.find("  0\nSEQEND\n", at), std::string::npos);
    EXPECT_EQ(polylineDxfOf(polylineReadBack(text).get()), text);
}

// A polygon mesh of a grid size the class does not take stays a raw record
// with its vertices, written back as it came.
TEST(DxfPolyline, PolygonMeshesOfOtherGridSizesAreKeptRaw) {
    // The grid is 1 by 2, against 2 by 2 in the test above. Flags and vertices are otherwise of
    // the usual mesh form, so the size is what keeps this one from becoming an AcDbPolygonMesh.
    const std::string mesh = "  0\nPOLYLINE\n  5\n40\n  8\nMESH\n 66\n1\n 70\n16\n 71\n1\n 72\n2\n"
                             "  0\nVERTEX\n  5\n41\n  8\nMESH\n 10\n0\n 20\n0\n 30\n0\n 70\n64\n"
                             "  0\nVERTEX\n  5\n42\n  8\nMESH\n 10\n1\n 20\n0\n 30\n0\n 70\n64\n"
                             "  0\nSEQEND\n  5\n43\n  8\nMESH\n";
    auto db = polylineReadBack(entities(mesh));
    AcDbObjectIdArray ids = modelSpace(db.get());
    // The vertices stay with the raw record: were they read as entities of their own, model space
    // would hold more than one.
    ASSERT_EQ(ids.length(), 1);
    AcDbProxyEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(e->originalDxfName(), L"POLYLINE");
    e->close();
    std::string text = polylineDxfOf(db.get());
    std::size_t at = text.find("  0\nPOLYLINE\n  5\n40\n");
    ASSERT_NE(at, std::string::npos);
    for (const char* h : {"41", "42"}) {
        at = text.find(std::string("  0\nVERTEX\n  5\n") + h + "\n330\n40\n", at);
        ASSERT_NE(at, std::string::npos) << h;
    }
    EXPECT_EQ(polylineDxfOf(polylineReadBack(text).get()), text);
}

// Another program inserts a vertex into a polyline of ours: it takes a new
// handle, higher than the others, but its place is where the file puts it.
TEST(DxfPolyline, VerticesKeepTheFilesOrderWhateverTheirHandles) {
    // Starts from a default drawing, as this test builds its polyline in memory and needs a model
    // space to append it to.
    AcDbDatabase db(true, true);
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(500000, 3000000, 0));
    pts.append(AcGePoint3d(500010, 3000000, 0));
    {
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* pl = new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, false);
        ASSERT_EQ(ms->appendAcDbEntity(pl), Acad::eOk);
        // Once appended, the polyline belongs to the database, so it is closed and not deleted.
        // Both it and the block are closed before the save below.
        pl->close();
        ms->close();
    }
    std::string text = polylineDxfOf(&db);
    // The inner search finds the first vertex, and starting one character later makes the outer
    // one find the second. With no vertex at all, npos + 1 wraps to 0 and the outer search also
    // ends in npos, which the next line catches.
    const std::size_t second = text.find("  0\nVERTEX\n", text.find("  0\nVERTEX\n") + 1);
    ASSERT_NE(second, std::string::npos);
    // Inserted just before the second vertex, so it stands between x 500000 and x 500010. It names
    // no owner (330), so its place in the sequence is all that ties it to this polyline.
    text.insert(second, "  0\nVERTEX\n  5\nFFF0\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n"
                        "100\nAcDb3dPolylineVertex\n 10\n500005\n 20\n3000004\n 30\n1.5\n 70\n32\n");
    auto back = polylineReadBack(text);
    AcDbObjectIdArray ids = modelSpace(back.get());
    ASSERT_EQ(ids.length(), 1);
    AcDbPolylineBase* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, ids[0], AcDb::kForRead), Acad::eOk);
    std::vector<Vert> got = verticesOf(pl);
    pl->close();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(AcGePoint3d(got[1].x, got[1].y, got[1].z)
                    .isEqualTo(AcGePoint3d(500005, 3000004, 1.5), ge::kCurveTol));
    EXPECT_TRUE(
        AcGePoint3d(got[2].x, got[2].y, got[2].z).isEqualTo(AcGePoint3d(500010, 3000000, 0), ge::kCurveTol));
    // And so after our save.
    const std::string saved = polylineDxfOf(back.get());
    // Compares places in the text: the inserted vertex's handle must come before the x of the last
    // point. Sorting by handle on saving would put FFF0 after it.
    EXPECT_LT(saved.find("  5\nFFF0\n"), saved.find(" 10\n500010\n"));
    EXPECT_EQ(polylineDxfOf(polylineReadBack(saved).get()), saved);
}

TEST(DxfPolyline, IndependentReaderSeesThePolylinesWrittenBack) {
    const std::string py = platform::test::EzdxfPython();
    if (py.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    // A writable array and not a pointer to a literal, because mkdtemp replaces the six X
    // characters in place with the name it picks.
    char tmpl[] = "/tmp/dxfplXXXXXX";
    fs::path dir = mkdtemp(tmpl);
    // The stream is a temporary, so the script is flushed and closed at the end of the statement,
    // before Python is started on it. The script makes one polyline of each kind, which the counts
    // of 1 further down rely on. In the format 'xyseb' the last number is the bulge, so the first
    // 2d vertex has bulge 0.5.
    std::ofstream(dir / "make.py")
        << "import sys, ezdxf\n"
           "doc = ezdxf.new('R2010')\n"
           "msp = doc.modelspace()\n"
           "msp.add_polyline2d([(0, 0, 0, 0, 0.5), (5, 0), (5, 5)], format='xyseb')\n"
           "msp.add_polyline3d([(0, 0, 1), (3, 0, 2), (3, 3, 4)], close=True)\n"
           "m = msp.add_polyface()\n"
           "m.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0)])\n"
           "g = msp.add_polymesh(size=(2, 2))\n"
           "for i, p in enumerate([(0, 0, 1), (0, 1, 2), (1, 0, 3), (1, 1, 4)]):\n"
           "    g.set_mesh_vertex((i // 2, i % 2), p)\n"
           "doc.saveas(sys.argv[1])\n";
    // Prints kind, closed state, positions and bulges as plain text, so two files can be compared
    // by comparing output. Rounding to six places keeps differences in the last digits of a number
    // out of that comparison. Audit errors make the exit code 1, which run passes on as a result
    // other than 0.
    std::ofstream(dir / "check.py") << "import sys, ezdxf\n"
                                       "doc = ezdxf.readfile(sys.argv[1])\n"
                                       "a = doc.audit()\n"
                                       "for e in a.errors: print('ERROR', e.message)\n"
                                       "for p in doc.modelspace().query('POLYLINE'):\n"
                                       "    print(p.get_mode(), p.is_closed, [tuple(round(c, 6) for c in "
                                       "v.dxf.location) for v in p.vertices],\n"
                                       "          [round(v.dxf.bulge, 6) for v in p.vertices])\n"
                                       "sys.exit(1 if a.has_errors else 0)\n";
    // Runs one script on one file and returns the status of the command, 0 on success. Error
    // output goes into the same out.txt, so a Python traceback ends up in the failure message.
    // Each run overwrites out.txt, so it is read before returning.
    auto run = [&](const char* script, const fs::path& file, std::string& out) {
        std::string cmd = py + " " + (dir / script).string() + " " + file.string() + " >" +
                          (dir / "out.txt").string() + " 2>&1";
        int rc = std::system(cmd.c_str());
        std::ifstream in(dir / "out.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        out = ss.str();
        return rc;
    };
    std::string theirs, ours, out;
    ASSERT_EQ(run("make.py", dir / "a.dxf", out), 0) << out;
    ASSERT_EQ(run("check.py", dir / "a.dxf", theirs), 0) << theirs;
    AcDbDatabase db(false, true);
    ASSERT_EQ(acdbDxfInDatabase(&db, (dir / "a.dxf").wstring().c_str()), Acad::eOk);
    int flat = 0, spatial = 0, faces = 0, grids = 0;
    for (const AcDbObjectId& id : modelSpace(&db)) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
        // Each comparison adds 1 or 0, so an entity that became none of the four classes, such as
        // a raw record, leaves its counter at 0 and fails a check below.
        flat += AcDb2dPolyline::cast(e) != nullptr;
        spatial += AcDb3dPolyline::cast(e) != nullptr;
        faces += AcDbPolyFaceMesh::cast(e) != nullptr;
        grids += AcDbPolygonMesh::cast(e) != nullptr;
        e->close();
    }
    EXPECT_EQ(flat, 1);
    EXPECT_EQ(spatial, 1);
    EXPECT_EQ(faces, 1);
    EXPECT_EQ(grids, 1);
    ASSERT_EQ(acdbDxfOutDatabase(&db, (dir / "b.dxf").wstring().c_str()), Acad::eOk);
    EXPECT_EQ(run("check.py", dir / "b.dxf", ours), 0) << ours;
    // The same polylines, vertices and bulges as the other program wrote.
    EXPECT_EQ(ours, theirs);
    // With an error code, remove_all reports a failure there and does not throw, so a cleanup that
    // fails does not fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// A polyline or mesh left without vertices (its one vertex of another kind
// of polyline left out, its SEQEND right after it, or made so) is written
// with its SEQEND: every kind's save is DXF that another reader takes, in
// its strict mode and in its recover mode, with the polyline in it.
TEST(DxfPolyline, APolylineWithoutVerticesSavesAsDxfOtherReadersTake) {
    const std::string py = platform::test::EzdxfPython();
    // One row for each kind. The vertex flag is chosen to be foreign to the polyline: 64, a mesh
    // vertex, for the 2-D and 3-D kinds, and 32, a 3d polyline vertex, for the two mesh kinds. The
    // function makes a new empty entity on each call, which is then handed to a database.
    const struct {
        const char* name;
        const char* header; // after the layer
        int otherVertex;    // the flags of a vertex of another kind
        const char* mode;   // as the other reader names it
        std::function<AcDbEntity*()> made;
    } kinds[] = {
        {"2-D", " 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n0\n", 64, "AcDb2dPolyline",
         [] { return new AcDb2dPolyline; }},
        {"3-D", " 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n8\n", 64, "AcDb3dPolyline",
         [] { return new AcDb3dPolyline; }},
        {"polyface", " 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n64\n 71\n3\n 72\n1\n", 32, "AcDbPolyFaceMesh",
         [] { return new AcDbPolyFaceMesh; }},
        {"mesh", " 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n16\n 71\n2\n 72\n2\n", 32, "AcDbPolygonMesh",
         [] { return new AcDbPolygonMesh; }},
    };
    char tmpl[] = "/tmp/dxfemptyXXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    std::string files, expected;
    int n = 0;
    // Saves one drawing to a numbered file and adds its path and its expected output line
    // together, so both lists stay in step. The first call expects "0.dxf AcDb2dPolyline 0 LINE":
    // file, kind, vertex count, next entity. Four kinds saved three times each and one file from
    // disk make 13 files, 0.dxf to 12.dxf.
    auto save = [&](AcDbDatabase* db, const char* mode) {
        const std::string saved = polylineDxfOf(db);
        EXPECT_EQ(polylineDxfOf(polylineReadBack(saved).get()), saved);
        const fs::path path = dir / (std::to_string(n++) + ".dxf");
        std::ofstream(path, std::ios::binary) << saved;
        files += " " + path.string();
        expected += path.filename().string() + " " + mode + " 0 LINE\n";
    };
    // Follows the polyline in each drawing built here. Seeing it as a separate entity afterwards
    // shows that the reader found the end of the empty vertex sequence and did not lose what comes
    // next.
    const std::string line = "  0\nLINE\n  8\n0\n 10\n500000\n 20\n3000000\n 30\n0\n 11\n500005\n 21\n3000005\n 31\n0\n";
    const std::string seqend = "  0\nSEQEND\n  8\n0\n";
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        const std::string header = std::string("  0\nPOLYLINE\n  8\n0\n") + k.header;
        const std::string other = "  0\nVERTEX\n  8\n0\n 10\n500001\n 20\n3000002\n 30\n3\n 70\n" +
                                  std::to_string(k.otherVertex) + "\n";
        // The first body loses its only vertex on reading, the second never had one; both must end
        // as the same kind of empty polyline.
        for (const std::string& body : {header + other + seqend + line, header + seqend + line}) {
            auto db = std::make_unique<AcDbDatabase>(false, true);
            AcDbDxfReadReport report;
            const std::string text = entities(body);
            ASSERT_EQ(acdbDxfReadBuffer(db.get(), text.data(), text.size(), &report), Acad::eOk);
            // The vertex of another kind must be reported as left out, not dropped silently, and
            // nothing may be reported for the body without one.
            EXPECT_EQ(report.leftOut, body.find("VERTEX") != std::string::npos ? 1u : 0u);
            ASSERT_EQ(modelSpace(db.get()).length(), 2);
            save(db.get(), k.mode);
        }
        AcDbDatabase db(true, true);
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        // The cast gives both elements of the list the same type, which the loop needs. The order
        // matters too: the expected output names the polyline first and the LINE second.
        for (AcDbEntity* e : {k.made(), static_cast<AcDbEntity*>(new AcDbLine(AcGePoint3d(500000, 3000000, 0),
                                                                             AcGePoint3d(500005, 3000005, 0)))}) {
            ASSERT_EQ(ms->appendAcDbEntity(e), Acad::eOk);
            e->close();
        }
        ms->close();
        save(&db, k.mode);
    }
    {
        // Another program's file: a 2-D polyline whose one vertex has a polyface's flag.
        const char* src = std::getenv("SUITE_SOURCE_DIR");
        std::ifstream in(std::string(src ? src : ".") + "/platform/db/tests/data/polyline-vertex-of-another-kind.dxf",
                         std::ios::binary);
        std::stringstream theirs;
        theirs << in.rdbuf();
        auto db = std::make_unique<AcDbDatabase>(false, true);
        // Each str() call makes its own copy, and both copies live until the end of the statement,
        // so the data pointer stays valid during the read and the size matches it.
        ASSERT_EQ(acdbDxfReadBuffer(db.get(), theirs.str().data(), theirs.str().size()), Acad::eOk);
        save(db.get(), "AcDb2dPolyline");
    }
    // Asked only here, so that the reading and round-trip checks above also run where ezdxf is not
    // installed. The directory is removed first, as the macro comes before the cleanup at the end.
    if (py.empty()) {
        fs::remove_all(dir);
        SUITE_ORACLE_MISSING("python3-ezdxf");
    }
    // Loads each file twice, in strict and in recover mode. Errors do not change the exit code
    // here; they print extra lines, which make the output differ from the expected text. A file
    // that cannot be loaded at all raises an exception and so gives a status other than 0.
    std::ofstream(dir / "check.py")
        << "import os, sys, ezdxf\n"
           "from ezdxf import recover\n"
           "for name in sys.argv[1:]:\n"
           "    strict = ezdxf.readfile(name)\n"
           "    for e in strict.audit().errors: print('ERROR', e.message)\n"
           "    doc, auditor = recover.readfile(name)\n"
           "    for e in auditor.errors: print('RECOVER ERROR', e.message)\n"
           "    msp = strict.modelspace()\n"
           "    print(os.path.basename(name), ' '.join(e.get_mode() + ' ' + str(len(e.vertices)) if e.dxftype() == "
           "'POLYLINE' else e.dxftype() for e in msp))\n";
    // No space is needed before the file list, as each path in it was added with one in front.
    const std::string cmd = py + " " + (dir / "check.py").string() + files + " >" + (dir / "out.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dir / "out.txt");
    std::stringstream out;
    out << in.rdbuf();
    EXPECT_EQ(out.str(), expected);
    fs::remove_all(dir);
}

} // namespace

namespace {

// The kind of each polyline of a drawing, as a reader tells it by its
// flags (70) and as the suite made it: "mesh", "polyface", "3d" or "2d".
std::vector<std::string> polylineKinds(AcDbDatabase* db) {
    std::vector<std::string> out;
    for (const AcDbObjectId& id : modelSpace(db)) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        out.push_back(AcDbPolygonMesh::cast(e)    ? "mesh"
                      : AcDbPolyFaceMesh::cast(e) ? "polyface"
                      : AcDb3dPolyline::cast(e)   ? "3d"
                      : AcDb2dPolyline::cast(e)   ? "2d"
                                                  : "other");
        e->close();
    }
    return out;
}

} // namespace

// A POLYLINE whose groups hold an earlier flags group (70) of another value
// and many groups its class does not read before its last flags group (a
// damaged file whose 0 group was lost between two polylines' groups) is
// the kind its last flags name, and its save's flags name that kind too (a
// mesh once saved with the earlier 70 was reopened as a 2-D polyline):
// the save reopens as that kind and saves to the same file.
TEST(DxfPolyline, APolylineIsSavedWithTheFlagsOfItsKind) {
    // The early flags of each row are those of a different kind in the table: the mesh row starts
    // with 0, which alone would mean 2-D, and the polyface row with 16, which would mean a mesh.
    // Taking the first 70 would therefore give a wrong kind in every row.
    const struct Row {
        const char* kind;
        int early, last; // its first and last flags
    } rows[] = {{"mesh", 0, 16}, {"polyface", 16, 64}, {"3d", 64, 8}, {"2d", 8, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        std::string unread;
        // The count of 70 groups has nothing to do with group code 70; it only puts many unread
        // groups between the two flags.
        for (int i = 0; i < 70; ++i)
            unread += " 98\n1\n";
        // The sizes 71 and 72 of 2 stand after the last flags in each row, though it is the mesh
        // that needs them as its grid. No vertex and no SEQEND follow: the section simply ends
        // after the polyline.
        const std::string text = entities(
            "  0\nPOLYLINE\n  5\n30\n100\nAcDbEntity\n  8\n0\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n" +
            std::to_string(row.early) + "\n" + unread + " 70\n" + std::to_string(row.last) + "\n 71\n2\n 72\n2\n");
        const auto db = polylineReadBack(text);
        EXPECT_EQ(polylineKinds(db.get()), std::vector<std::string>{row.kind});
        const std::string saved = polylineDxfOf(db.get());
        const auto again = polylineReadBack(saved);
        // Checked besides the text, because a save with the wrong flags could still reopen and
        // save to the same text, only as another kind.
        EXPECT_EQ(polylineKinds(again.get()), std::vector<std::string>{row.kind});
        EXPECT_EQ(polylineDxfOf(again.get()), saved);
    }
}
