// The LISP function mk3dm: polyface meshes over runs of points.
#include "db/dbpolyface.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"

#include "drafting_test.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Builds polyface meshes with mk3dm and checks them once as database objects and once as entity
// lists. Meshes collects the ids of the meshes in the current space, and Read copies points, faces
// and layer out of one of them. Both close what they open, since mk3dm has to write to the same
// space between two calls.
class MeshTest : public draftingtest::DraftingTest {
protected:
    using Face = std::array<Adesk::Int16, 4>;
    // The meshes of the drawing, newest last.
    std::vector<AcDbObjectId> Meshes() {
        std::vector<AcDbObjectId> out;
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, Db()->currentSpaceId(), AcDb::kForRead), Acad::eOk);
        if (ms == nullptr) return out;
        for (const AcDbObjectId& id : ms->entityIds()) {
            AcDbEntity* e = nullptr;
            // Objects that do not open as entities are passed over; the ones that do are closed
            // again whether or not they are meshes.
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            if (AcDbPolyFaceMesh::cast(e)) out.push_back(id);
            e->close();
        }
        ms->close();
        return out;
    }
    void Read(AcDbObjectId id, std::vector<AcGePoint3d>& pts, std::vector<Face>& faces, std::wstring& layer) {
        AcDbPolyFaceMesh* m = nullptr;
        // On failure this leaves Read alone, and the caller goes on with its empty vectors.
        ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
        m->meshData(pts, faces);
        layer = m->layer().GetString();
        m->close();
    }
};

TEST_F(MeshTest, FacesFollowThePointCount) {
    // Faces hold vertex numbers counted from 1, with 0 for no fourth corner. More than four points
    // are split into a fan about vertex 1. A negative number hides the edge starting at that
    // vertex: for five points, -4 in the first face and -1 in the second hide their shared edge
    // between 4 and 1.
    struct Row {
        const wchar_t* expr;
        size_t points;
        std::vector<Face> faces;
    } rows[] = {
        {L"(mk3dm \"TIN\" '(0.0 0.0 1.0) '(4.0 0.0 2.0) '(4.0 3.0 3.0))", 3, {{1, 2, 3, 0}}},
        {L"(mk3dm \"TIN\" '(0.0 0.0) '(4.0 0.0) '(4.0 3.0) '(0.0 3.0))", 4, {{1, 2, 3, 4}}},
        {L"(mk3dm \"TIN\" '(0.0 0.0) '(4.0 0.0) '(4.0 3.0) '(2.0 5.0) '(0.0 3.0))",
         5,
         {{1, 2, 3, -4}, {-1, 4, 5, 0}}},
        {L"(mk3dm \"TIN\" '(0.0 0.0) '(4.0 0.0) '(4.0 3.0) '(3.0 5.0) '(1.0 5.0) '(0.0 3.0))",
         6,
         {{1, 2, 3, -4}, {-1, 4, -5, 0}, {-1, 5, 6, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.expr));
        // Meshes of earlier rows stay in the drawing, so the check is for one more than before.
        size_t before = Meshes().size();
        Printed();
        Eval(row.expr);
        EXPECT_EQ(Printed(), L"");
        std::vector<AcDbObjectId> meshes = Meshes();
        ASSERT_EQ(meshes.size(), before + 1);
        std::vector<AcGePoint3d> pts;
        std::vector<Face> faces;
        std::wstring layer;
        Read(meshes.back(), pts, faces, layer);
        EXPECT_EQ(layer, L"TIN");
        EXPECT_EQ(faces, row.faces);
        EXPECT_EQ(pts.size(), row.points);
        // The rows disagree on z, so the point is compared with its own z and x and y alone are
        // tested.
        EXPECT_EQ(pts[1], AcGePoint3d(4, 0, pts[1].z));
        if (meshes.size() == 1) {
            EXPECT_EQ(pts[2], AcGePoint3d(4, 3, 3)); // 3d points keep their z
        }
    }
}

TEST_F(MeshTest, RefusedCallsTellWhyAndMakeNothing) {
    // At least three points are needed, and a value that is no point ends up in the same message
    // as too few points. The layer name has to come first.
    struct Row {
        const wchar_t* expr;
        const wchar_t* printed;
    } rows[] = {
        {L"(mk3dm)", L"\nError:mk3dm 没输入参数."},
        {L"(mk3dm '(0.0 0.0) '(1.0 0.0) '(1.0 1.0))", L"\nError:mk3dm 没输入参数lay."},
        {L"(mk3dm \"TIN\" '(0.0 0.0) '(1.0 0.0))", L"\nError:mk3dm 没输入参数pt太少."},
        {L"(mk3dm \"TIN\" 5)", L"\nError:mk3dm 没输入参数pt太少."},
    };
    for (const Row& row : rows) {
        Printed();
        Eval(row.expr);
        EXPECT_EQ(Printed(), row.printed) << platform::WideToUtf8(row.expr);
    }
    EXPECT_TRUE(Meshes().empty());
}

TEST_F(MeshTest, MeshReadsBackThroughEntityLists) {
    Eval(L"(mk3dm \"TIN\" '(0.0 0.0 1.0) '(4.0 0.0 2.0) '(4.0 3.0 3.0) '(0.0 3.0 4.0) '(-2.0 1.0 5.0))");
    // In entity lists a polyface mesh appears as a POLYLINE with flag 64; group 71 counts its
    // vertices and 72 its faces.
    EXPECT_EQ(Eval(L"(cdr (assoc 0 (entget (entlast))))"), L"\"POLYLINE\"");
    EXPECT_EQ(Eval(L"(cdr (assoc 70 (entget (entlast))))"), L"64");
    EXPECT_EQ(Eval(L"(cdr (assoc 71 (entget (entlast))))"), L"5");
    EXPECT_EQ(Eval(L"(cdr (assoc 72 (entget (entlast))))"), L"2");
    // The first face record follows the five position vertices.
    ads_name at, next;
    ASSERT_EQ(acdbEntLast(at), RTNORM);
    // Six steps from the mesh itself: five over the positions and one more onto the first face.
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(acdbEntNext(at, next), RTNORM);
        ads_name_set(next, at);
    }
    resbuf* face = acdbEntGet(at);
    ASSERT_NE(face, nullptr);
    std::wstring seen;
    // Collects type, layer, flag and the four corners in list order. The hidden edge must survive
    // as -4, so the sign is part of the comparison.
    for (const resbuf* rb = face; rb; rb = rb->rbnext) {
        if (rb->restype == 0 || rb->restype == 8) seen += std::wstring(rb->resval.rstring) + L";";
        if (rb->restype >= 70 && rb->restype <= 74) seen += std::to_wstring(rb->resval.rint) + L";";
    }
    acutRelRb(face);
    EXPECT_EQ(seen, L"VERTEX;TIN;128;1;2;3;-4;");
}

} // namespace
