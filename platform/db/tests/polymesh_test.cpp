// Polygon meshes made here: vertices kept in the database in row order,
// written to DXF as other programs write them and read back whole.
#include "db/dbpolymesh.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr double kX = 500000, kY = 3000000;

TEST(PolygonMesh, VerticesKeepTheirOrderAndTheMeshIsWrittenAsAPolylineOfFlag16) {
    auto db = std::make_unique<AcDbDatabase>(true, true);
    auto* mesh = new AcDbPolygonMesh;
    // A size of 1 is refused: a mesh needs at least two rows to have a face.
    EXPECT_EQ(mesh->setMSize(1), Acad::eInvalidInput);
    ASSERT_EQ(mesh->setMSize(2), Acad::eOk);
    ASSERT_EQ(mesh->setNSize(3), Acad::eOk);
    // Only the N direction is closed, so the flags to be written are 16 for a mesh plus 32 for
    // closed in N, which makes 48.
    ASSERT_EQ(mesh->makeNClosed(), Acad::eOk);
    // A refused null adds nothing; the count below is still 6.
    EXPECT_EQ(mesh->appendVertex(nullptr), Acad::eNullObjectPointer);
    // Column runs fastest, so the vertex of row r and column c lands at index r * 3 + c. The mesh
    // takes its vertices here before it belongs to a database.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(mesh->appendVertex(new AcDbPolygonMeshVertex(AcGePoint3d(kX + 10 * c, kY + 10 * r, r))),
                      Acad::eOk);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(ms->appendAcDbEntity(id, mesh), Acad::eOk);
    ms->close();
    AcDbObjectIdArray vertices = mesh->vertexIds();
    ASSERT_EQ(vertices.length(), 6);
    AcDbVertex* v = nullptr;
    // Index 4 is row 1, column 1 (1 * 3 + 1), hence x + 10, y + 10 and z 1.
    ASSERT_EQ(mesh->openVertex(v, vertices[4], AcDb::kForRead), Acad::eOk);
    ASSERT_NE(AcDbPolygonMeshVertex::cast(v), nullptr);
    EXPECT_EQ(AcDbPolygonMeshVertex::cast(v)->position(), AcGePoint3d(kX + 10, kY + 10, 1));
    v->close();
    // This id is valid but is the mesh's own, not that of one of its vertices.
    EXPECT_EQ(mesh->openVertex(v, id, AcDb::kForRead), Acad::eKeyNotFound);
    AcDbExtents ext;
    ASSERT_EQ(mesh->getGeomExtents(ext), Acad::eOk);
    // The far corner comes from column 2 (x + 20) and row 1 (y + 10, z 1).
    EXPECT_EQ(ext.maxPoint(), AcGePoint3d(kX + 20, kY + 10, 1));
    mesh->close();

    std::string text;
    ASSERT_EQ(acdbDxfWriteString(db.get(), text), Acad::eOk);
    // Later searches start from this spot, so groups of earlier records can't satisfy them.
    const std::size_t at = text.find("AcDbPolygonMesh\n 66\n1\n");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(text.find(" 70\n48\n 71\n2\n 72\n3\n", at), std::string::npos);
    std::size_t vertex = at, count = 0;
    // Starting one past the last hit moves the search on; from the hit itself it would find the
    // same marker forever.
    while ((vertex = text.find("100\nAcDbPolygonMeshVertex\n", vertex + 1)) != std::string::npos)
        ++count;
    EXPECT_EQ(count, 6u);
    EXPECT_NE(text.find("  0\nSEQEND\n", at), std::string::npos);

    auto back = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(back.get(), text.data(), text.size()), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(ms, back->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    // The six vertices belong to the mesh, so model space lists one entity.
    ASSERT_EQ(ids.length(), 1);
    // Read back whole: the class's own filed data comes with it.
    AcDbPolygonMesh* read = nullptr;
    ASSERT_EQ(acdbOpenObject(read, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(read->mSize(), 2);
    EXPECT_EQ(read->nSize(), 3);
    EXPECT_TRUE(read->isNClosed());
    EXPECT_FALSE(read->isMClosed());
    vertices = read->vertexIds();
    ASSERT_EQ(vertices.length(), 6);
    ASSERT_EQ(read->openVertex(v, vertices[4], AcDb::kForRead), Acad::eOk);
    ASSERT_NE(AcDbPolygonMeshVertex::cast(v), nullptr);
    EXPECT_EQ(AcDbPolygonMeshVertex::cast(v)->position(), AcGePoint3d(kX + 10, kY + 10, 1));
    v->close();
    read->close();
    std::string again;
    ASSERT_EQ(acdbDxfWriteString(back.get(), again), Acad::eOk);
    EXPECT_NE(again.find(" 70\n48\n 71\n2\n 72\n3\n"), std::string::npos);
}

} // namespace
