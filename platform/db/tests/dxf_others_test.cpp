// Drawings from other programs: entities laid out as other writers lay them
// out (no subclass markers, common groups before the AcDbEntity marker,
// groups our classes do not read) keep their geometry.
#include "db/dbdict.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbhatch.h"
#include "db/dbpolyface.h"
#include "db/dbpolymesh.h"
#include "db/dbshape.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "db/entdata.h"
#include "ge/circarc2d.h"
#include "ge/getol.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// These offsets put the test points at the size of survey coordinates, where a tolerance or a
// number format that holds near the origin can still lose digits. The python scripts and several
// literals below write the sums out by hand (500040 is kX + 40, 3000030 is kY + 30), so changing
// either constant means changing those texts too.
const double kX = 500000.0, kY = 3000000.0;

// ASCII text of a wide string.
std::string dxf_utf8(const wchar_t* s) {
    std::string out;
    for (; *s; ++s)
        out += static_cast<char>(*s < 128 ? *s : '?');
    return out;
}

// A file with only an ENTITIES section holding body.
std::string entitiesFile(const std::string& body) {
    // The body must be whole records, each line ended by a newline, because the 0 group of ENDSEC
    // is appended directly to it. There is no HEADER section, so the reader gets no $ACADVER and
    // no code page from these files; releaseFile builds files that have them.
    return "  0\nSECTION\n  2\nENTITIES\n" + body + "  0\nENDSEC\n  0\nEOF\n";
}

// "10\n<x>\n20\n<y>\n30\n<z>\n" for a point at kX + dx, kY + dy.
std::string pt(int code, double dx, double dy, double z = 0) {
    // The y and z codes follow from the first one: pt(11, 10, 0, 2) writes groups 11, 21 and 31
    // with 500010, 3000000 and 2. The same arithmetic serves extended data, where 1010 leads to
    // 1020 and 1030. std::to_string writes six decimals and the codes get no padding, so the text
    // is "10\n500000.000000\n", which a search for the padded code " 10" with its value written
    // short does not find.
    return std::to_string(code) + "\n" + std::to_string(kX + dx) + "\n" + std::to_string(code + 10) + "\n" +
           std::to_string(kY + dy) + "\n" + std::to_string(code + 20) + "\n" + std::to_string(z) + "\n";
}

// The same without its z (vertices of hatch boundaries).
std::string pt2(int code, double dx, double dy) {
    // Leaving out the z matters where a list of vertices has x and y groups alone, as in an
    // LWPOLYLINE or a hatch boundary: pt2(10, 20, 0) writes just group 10 with 500020 and group 20
    // with 3000000, and the next line may already be the next vertex.
    return std::to_string(code) + "\n" + std::to_string(kX + dx) + "\n" + std::to_string(code + 10) + "\n" +
           std::to_string(kY + dy) + "\n";
}

AcGePoint3d othersAt(double dx, double dy, double z = 0) {
    // This is the expected value that goes with pt: a point written by pt(11, 5, 6) must be read
    // back equal to othersAt(5, 6), so the checks can use the same small offsets as the file text.
    return AcGePoint3d(kX + dx, kY + dy, z);
}

// The entities of a database's model space, then of its paper space,
// opened for read one at a time.
void eachEntity(AcDbDatabase* db, const std::function<void(AcDbEntity*)>& fn) {
    // Model space comes before paper space, so a callback that counts along with an expected list
    // sees the entities in that order. The visitor opens and closes the entity itself: the pointer
    // is good during the call, and a callback that needs the entity longer has to open it again by
    // its id. A failed ASSERT inside a callback returns from the callback alone, so the close
    // still runs and the walk goes on.
    for (AcDbObjectId space : {db->modelSpaceId(), db->paperSpaceId()}) {
        AcDbBlockTableRecord* ms = nullptr;
        // A database without one of the two spaces is no error here, and neither is a record or an
        // entity that does not open: they are skipped without a word. That is why the tests count
        // the calls as well as checking what they are given; otherwise an empty database would
        // pass.
        if (space.isNull() || acdbOpenObject(ms, space, AcDb::kForRead) != Acad::eOk) continue;
        for (const AcDbObjectId& id : ms->entityIds()) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            fn(e);
            e->close();
        }
        ms->close();
    }
}

// Works for the classes that share AcDbFourPointEntity, so one helper covers 3DFACE, SOLID and
// TRACE. The corners are compared by position in the list, so two corners read in the wrong order
// fail even though the same four points are present. The failed cast names the class that was read
// instead.
void expectCorners(AcDbEntity* e, std::initializer_list<AcGePoint3d> corners) {
    auto* four = AcDbFourPointEntity::cast(e);
    ASSERT_NE(four, nullptr) << e->isA()->name();
    Adesk::UInt16 i = 0;
    for (const AcGePoint3d& want : corners) {
        AcGePoint3d got;
        // The index moves on inside the assertion, so when the next line prints a corner it has to
        // subtract one to name the corner just fetched. An index the entity does not have returns
        // a status other than eOk and ends the helper.
        ASSERT_EQ(four->getPointAt(i++, got), Acad::eOk);
        EXPECT_TRUE(got.isEqualTo(want, ge::kCurveTol)) << "corner " << i - 1;
    }
}

// One row of the table that layouts() builds. The name goes into the failure trace, the body is
// put into a whole file and into one cut off at its end, and the check runs on the entity both
// after the first read and after the second one.
struct Layout {
    const char* name;
    // Holds a single record and no section around it. It must start with "  0\n" and the type's
    // line, because the test takes the type name from the fifth character up to the next newline
    // to know what ezdxf should print.
    std::string body;
    // Gets the entity open for read and must not close it. It has to hold for the entity as read
    // from the file and as read back from our save, so it may test only what survives both.
    std::function<void(AcDbEntity*)> check;
};

// The four z values differ (1 to 4), so a corner that takes another corner's z is caught along
// with one whose x or y is wrong. The four groups 10 to 13 are the whole geometry of a 3DFACE, a
// SOLID and a TRACE, which lets three layouts share this text.
const std::string kFourCorners = pt(10, 0, 0, 1) + pt(11, 10, 0, 2) + pt(12, 10, 10, 3) + pt(13, 0, 10, 4);

// A cubic through four control points at survey coordinates.
const std::string kSpline = " 70\n8\n 71\n3\n 72\n8\n 73\n4\n 74\n0\n 42\n1e-10\n 43\n1e-10\n"
                            " 40\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n1\n 40\n1\n 40\n1\n 40\n1\n" +
                            pt(10, 0, 0) + pt(10, 10, 5) + pt(10, 20, -5) + pt(10, 30, 0);

// The MVIEW list an R12 writer keeps a viewport's view in: target
// (kX + 1, kY + 2, 3), straight down, twisted 15 degrees, 500 high about
// (kX + 40, kY + 30); one frozen layer.
const std::string kMview =
    "1001\nACAD\n1000\nMVIEW\n1002\n{\n1070\n16\n" + pt(1010, 1, 2, 3) +
    "1010\n0\n1020\n0\n1030\n1\n1040\n15\n1040\n500\n1040\n" + std::to_string(kX + 40) + "\n1040\n" +
    std::to_string(kY + 30) +
    "\n1040\n50\n1040\n0\n1040\n0\n1070\n0\n1070\n100\n1070\n1\n1070\n3\n1070\n0\n1070\n0\n1070\n0\n"
    "1070\n0\n1040\n0\n1040\n0\n1040\n0\n1040\n10\n1040\n10\n1040\n10\n1040\n10\n1070\n0\n1002\n{\n"
    "1003\n0\n1002\n}\n1002\n}\n";

// Modeler data of another program (encoded lines, continued in a 3 group).
const std::string kModeler = " 70\n1\n  1\nqnrtp mn 7 ]JK nnkl 1 ol\n  3\nV [PWV k\n  1\n^ MB] MPNK\n";

// Builds the table of single-entity layouts. The lambdas at the top are the checks that more than
// one row uses; the other rows carry their own. Adding a row needs no change in the test, which
// derives the expected ezdxf output from the body, but the body must leave exactly one entity in
// the database.
std::vector<Layout> layouts() {
    // Both SHAPE layouts give the same size, name, rotation and width factor, so they share this
    // check. DXF writes the rotation in degrees and the class returns radians: group 50 with 30
    // has to come back as 30 * pi / 180, about 0.5236.
    auto shape = [](AcDbEntity* e) {
        auto* s = AcDbShape::cast(e);
        ASSERT_NE(s, nullptr) << e->isA()->name();
        EXPECT_TRUE(s->position().isEqualTo(othersAt(2, 2), ge::kCurveTol));
        EXPECT_NEAR(s->size(), 1.5, ge::kParamTol);
        EXPECT_STREQ(s->name(), L"TRACK1");
        EXPECT_NEAR(s->rotation(), 30 * 3.14159265358979323846 / 180, ge::kParamTol);
        EXPECT_NEAR(s->widthFactor(), 0.9, ge::kParamTol);
        EXPECT_EQ(e->layer(), L"ROAD");
    };
    // The modeler data is not interpreted here, so the check goes through the entity's group list
    // and looks at the raw strings. That shows both that the record became a region and that its
    // encoded lines were neither joined nor reordered.
    auto region = [](AcDbEntity* e) {
        ASSERT_NE(AcDbRegion::cast(e), nullptr) << e->isA()->name();
        EXPECT_EQ(e->layer(), L"ROAD");
        // Its data goes back out as it came.
        ads_name n;
        // acdbEntGet works from an ads_name, so the object id is turned into one first. The list
        // it returns belongs to the caller, which is why it is released before the comparison
        // instead of after it.
        ASSERT_EQ(acdbGetAdsName(n, e->objectId()), Acad::eOk);
        resbuf* list = acdbEntGet(n);
        std::string data;
        // Prefixing each string with its group code keeps the division into lines visible: if the
        // continuation in group 3 were merged into the line before it, the joined text would lose
        // a "|3:" and no longer match.
        for (const resbuf* rb = list; rb; rb = rb->rbnext)
            if ((rb->restype == 1 || rb->restype == 3) && rb->resval.rstring)
                data += std::to_string(rb->restype) + ":" + dxf_utf8(rb->resval.rstring) + "|";
        acutRelRb(list);
        // The third line stands in the file as "^ MB] MPNK" and is expected here as "^MB] MPNK".
        // In the caret form of DXF text a caret followed by a blank stands for the caret itself,
        // so the value in memory is one character shorter than the one in the file.
        EXPECT_EQ(data, "1:qnrtp mn 7 ]JK nnkl 1 ol|3:V [PWV k|1:^MB] MPNK|");
    };
    // Used by two rows that put the same curve in different surroundings. Index 2 is the third
    // control point, (20, -5): it is reached correctly only when the repeated group 10 starts a
    // new point each time. Both rows give colour 2 and layer ROAD, so the common groups are
    // checked along with the curve.
    auto spline = [](AcDbEntity* e) {
        auto* s = AcDbSpline::cast(e);
        ASSERT_NE(s, nullptr) << e->isA()->name();
        EXPECT_EQ(s->degree(), 3);
        ASSERT_EQ(s->numControlPoints(), 4);
        AcGePoint3d p;
        ASSERT_EQ(s->getControlPointAt(2, p), Acad::eOk);
        EXPECT_TRUE(p.isEqualTo(othersAt(20, -5), ge::kCurveTol));
        EXPECT_EQ(e->layer(), L"ROAD");
        EXPECT_EQ(e->colorIndex(), 2);
    };
    // Matches kFourCorners point for point, the z values included, and adds the layer, because in
    // some of these layouts the layer stands before the AcDbEntity marker or without any marker.
    auto corners = [](AcDbEntity* e) {
        expectCorners(e, {othersAt(0, 0, 1), othersAt(10, 0, 2), othersAt(10, 10, 3), othersAt(0, 10, 4)});
        EXPECT_EQ(e->layer(), L"ROAD");
    };
    // Each row is a trace name, the text of one record and its check. The bodies are split into
    // string pieces around pt and pt2 wherever a survey coordinate is needed; a forgotten newline
    // between two pieces would shift the pairs of code and value for the rest of the file.
    return {
        {"3DFACE without subclass markers", "  0\n3DFACE\n  8\nROAD\n" + kFourCorners, corners},
        {"SOLID without subclass markers", "  0\nSOLID\n  8\nROAD\n" + kFourCorners, corners},
        {"TRACE with its common groups before the AcDbEntity marker",
         "  0\nTRACE\n  8\nROAD\n 62\n3\n100\nAcDbEntity\n100\nAcDbTrace\n" + kFourCorners,
         [&](AcDbEntity* e) {
             corners(e);
             EXPECT_EQ(e->colorIndex(), 3);
         }},
        {"3DFACE with groups it does not read inside its subclass",
         "  0\n3DFACE\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbFace\n 90\n7\n" + pt(10, 0, 0, 1) + "1071\n5\n" +
             pt(11, 10, 0, 2) + pt(12, 10, 10, 3) + "300\nnote\n" + pt(13, 0, 10, 4),
         corners},
        {"HATCH with its common groups before the AcDbEntity marker",
         "  0\nHATCH\n  8\nROAD\n 62\n1\n370\n25\n100\nAcDbEntity\n100\nAcDbHatch\n 10\n0\n 20\n0\n 30\n0\n"
         "210\n0\n220\n0\n230\n1\n  2\nSOLID\n 70\n1\n 71\n0\n 91\n1\n 92\n2\n 72\n0\n 73\n1\n 93\n3\n" +
             pt2(10, 0, 0) + pt2(10, 20, 0) + pt2(10, 20, 10) + " 97\n0\n 75\n0\n 76\n1\n 98\n0\n",
         [](AcDbEntity* e) {
             // The record gives its layer, colour and lineweight ahead of the AcDbEntity marker,
             // and nothing repeats them after it. They reach the entity only if the reader takes
             // common groups from the part before the first marker. The number of loops shows that
             // the boundary was read in spite of that.
             auto* h = AcDbHatch::cast(e);
             ASSERT_NE(h, nullptr);
             EXPECT_EQ(h->numLoops(), 1);
             EXPECT_EQ(e->layer(), L"ROAD");
             EXPECT_EQ(e->colorIndex(), 1);
             // Group 370 counts hundredths of a millimetre, so 25 in the file is the 0.25 mm
             // weight.
             EXPECT_EQ(e->lineWeight(), AcDb::kLnWt025);
         }},
        {"HATCH named _SOLID with the solid flag",
         "  0\nHATCH\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbHatch\n 10\n0\n 20\n0\n 30\n0\n"
         "210\n0\n220\n0\n230\n1\n  2\n_SOLID\n 70\n1\n 71\n0\n 91\n1\n 92\n2\n 72\n0\n 73\n1\n 93\n3\n" +
             pt2(10, 0, 0) + pt2(10, 20, 0) + pt2(10, 20, 10) + " 97\n0\n 75\n0\n 76\n1\n 98\n0\n",
         [](AcDbEntity* e) {
             auto* h = AcDbHatch::cast(e);
             ASSERT_NE(h, nullptr);
             // The pattern name is _SOLID and not SOLID, while group 70 says 1. The hatch must
             // count as a solid fill, so the flag has to decide and not a comparison with the
             // usual name.
             EXPECT_TRUE(h->isSolidFill());
             EXPECT_EQ(h->numLoops(), 1);
         }},
        {"HATCH whose boundary points carry a 30 group",
         "  0\nHATCH\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbHatch\n 10\n0\n 20\n0\n 30\n0\n"
         "210\n0\n220\n0\n230\n1\n  2\nSOLID\n 70\n1\n 71\n0\n 91\n2\n 92\n2\n 72\n1\n 73\n1\n 93\n3\n" +
             pt(10, 0, 0) + " 42\n0.5\n" + pt(10, 20, 0) + " 42\n0\n" + pt(10, 20, 10) + " 42\n0\n 97\n0\n" +
             " 92\n1\n 93\n2\n 72\n1\n" + pt(10, 30, 0) + pt(11, 40, 0) + " 72\n1\n" + pt(10, 40, 0) +
             pt(11, 30, 0) + " 97\n0\n 75\n0\n 76\n1\n 98\n1\n" + pt(10, 5, 2),
         [](AcDbEntity* e) {
             auto* h = AcDbHatch::cast(e);
             ASSERT_NE(h, nullptr);
             // The file announces two boundaries in group 91: a polyline path of three vertices
             // with bulges, and a path of two line edges. Both carry a 30 group after their
             // points, which the normal layout does not have. Had the extra groups thrown the
             // reader out of step, the second loop would be missing or the vertex count wrong.
             ASSERT_EQ(h->numLoops(), 2);
             Adesk::Int32 type = 0;
             AcGePoint2dArray verts;
             AcGeDoubleArray bulges;
             ASSERT_EQ(h->getLoopAt(0, type, verts, bulges), Acad::eOk);
             ASSERT_EQ(verts.length(), 3);
             // The second vertex is the telling one: it stands after the first vertex's 30 and 42
             // groups, so it comes out right only if the z was passed over and the bulge was given
             // to the vertex before it.
             EXPECT_TRUE(verts[1].isEqualTo(AcGePoint2d(kX + 20, kY), ge::kCurveTol));
             EXPECT_NEAR(bulges[0], 0.5, ge::kParamTol);
         }},
        {"DIMENSION with groups 73, 74 and 75 before its defining points",
         "  0\nDIMENSION\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbDimension\n  2\n*D7\n" + pt(10, 0, 5) +
             pt(11, 5, 6) +
             " 70\n32\n 71\n5\n 42\n10\n 73\n0\n 74\n0\n 75\n0\n  3\nStandard\n"
             "100\nAcDbAlignedDimension\n" +
             pt(13, 0, 0) + pt(14, 10, 0) + "100\nAcDbRotatedDimension\n 50\n30\n",
         [](AcDbEntity* e) {
             // The class must be the rotated dimension, which the last marker names. Groups 73, 74
             // and 75 stand among the common dimension groups, before groups 13 and 14, so the two
             // extension line points show that reading went on past them. The 30 degrees of group
             // 50 are compared in radians.
             auto* d = AcDbRotatedDimension::cast(e);
             ASSERT_NE(d, nullptr) << e->isA()->name();
             EXPECT_TRUE(d->xLine1Point().isEqualTo(othersAt(0, 0), ge::kCurveTol));
             EXPECT_TRUE(d->xLine2Point().isEqualTo(othersAt(10, 0), ge::kCurveTol));
             EXPECT_NEAR(d->rotation(), 30 * 3.14159265358979323846 / 180, ge::kParamTol);
         }},
        {"ELLIPSE with a group it does not read before its axis",
         "  0\nELLIPSE\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbEllipse\n" + pt(10, 5, 5) +
             " 90\n3\n 11\n4\n 21\n0\n 31\n0\n 40\n0.5\n 41\n0\n 42\n6.283185307179586\n",
         [](AcDbEntity* e) {
             auto* el = AcDbEllipse::cast(e);
             ASSERT_NE(el, nullptr);
             EXPECT_TRUE(el->center().isEqualTo(othersAt(5, 5), ge::kCurveTol));
             // The major axis is a vector from the centre and not a point, so it is written and
             // expected without the survey offset: (4, 0, 0) while the centre lies at kX + 5. The
             // unread group 90 stands between the two and must not end the reading.
             EXPECT_TRUE(el->majorAxis().isEqualTo(AcGeVector3d(4, 0, 0), ge::kCurveTol));
             EXPECT_NEAR(el->radiusRatio(), 0.5, ge::kParamTol);
         }},
        {"WIPEOUT with proxy graphics before its subclass",
         "  0\nWIPEOUT\n100\nAcDbEntity\n  8\nROAD\n 92\n4\n160\n4\n310\n00000000\n100\nAcDbRasterImage\n"
         " 90\n0\n" +
             pt(10, 0, 0) +
             " 11\n10\n 21\n0\n 31\n0\n 12\n0\n 22\n10\n 32\n0\n 13\n1\n 23\n1\n"
             " 70\n7\n280\n1\n 71\n2\n 91\n4\n 14\n-0.5\n 24\n-0.5\n 14\n0.5\n 24\n-0.5\n 14\n0.5\n 24\n0.5\n"
             " 14\n-0.5\n 24\n-0.5\n100\nAcDbWipeout\n",
         [](AcDbEntity* e) {
             // A block of proxy graphics with its own 92, 160 and 310 groups stands in the entity
             // part, ahead of the image part. Origin and u vector come out right only when those
             // groups are passed over without being taken for the image's.
             auto* w = AcDbWipeout::cast(e);
             ASSERT_NE(w, nullptr);
             AcGePoint3d origin;
             AcGeVector3d u, v;
             w->getOrientation(origin, u, v);
             EXPECT_TRUE(origin.isEqualTo(othersAt(0, 0), ge::kCurveTol));
             EXPECT_TRUE(u.isEqualTo(AcGeVector3d(10, 0, 0), ge::kCurveTol));
             // The file counts four clip points (group 91), but the fourth, (-0.5, -0.5), repeats
             // the first to close the outline. The class gives the outline without the repeated
             // point, hence three.
             EXPECT_EQ(w->clipBoundary().length(), 3);
         }},
        {"WIPEOUT in the standard layout with a clip boundary of five points",
         "  0\nWIPEOUT\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbWipeout\n 90\n0\n" + pt(10, 0, 0) +
             " 11\n10\n 21\n0\n 31\n0\n 12\n0\n 22\n8\n 32\n0\n 13\n1\n 23\n1\n340\n0\n 70\n7\n280\n1\n"
             "281\n50\n282\n50\n283\n0\n360\n0\n 71\n2\n 91\n5\n 14\n-0.5\n 24\n0.5\n 14\n0.5\n 24\n0.2\n"
             " 14\n0.3\n 24\n-0.5\n 14\n-0.5\n 24\n-0.5\n 14\n-0.5\n 24\n0.5\n290\n0\n",
         [](AcDbEntity* e) {
             // Here the image groups stand directly under the AcDbWipeout marker, with no
             // AcDbRasterImage part, and the record must still become a wipeout with a full image
             // frame. The v vector of (0, 8, 0) differs in length from u, so a mix-up of the two
             // would show.
             auto* w = AcDbWipeout::cast(e);
             ASSERT_NE(w, nullptr) << e->isA()->name();
             AcGePoint3d origin;
             AcGeVector3d u, v;
             w->getOrientation(origin, u, v);
             EXPECT_TRUE(origin.isEqualTo(othersAt(0, 0), ge::kCurveTol));
             EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 8, 0), ge::kCurveTol));
             const AcGePoint2dArray clip = w->clipBoundary();
             // Five points in the file, the last one equal to the first, give a boundary of four.
             // The two points checked below are the uneven ones, (0.5, 0.2) and (0.3, -0.5), which
             // no default rectangle would contain.
             ASSERT_EQ(clip.length(), 4);
             EXPECT_TRUE(clip[1].isEqualTo(AcGePoint2d(0.5, 0.2), ge::kCurveTol));
             EXPECT_TRUE(clip[2].isEqualTo(AcGePoint2d(0.3, -0.5), ge::kCurveTol));
             EXPECT_EQ(e->layer(), L"ROAD");
         }},
        {"DIMENSION of an R12 file with its groups in another order",
         "  0\nDIMENSION\n  8\nROAD\n  2\n*D7\n" + pt(13, 0, 0) + pt(14, 10, 0) + " 50\n30\n" + pt(10, 0, 5) +
             pt(11, 5, 6) + " 70\n128\n  1\n<> m\n 53\n10\n  3\nStandard\n",
         [](AcDbEntity* e) {
             // Without subclass markers the type comes from group 70 alone. Its value of 128
             // leaves the low bits at 0, which is the rotated kind; the 128 itself is a flag. The
             // extension line points also stand before groups 10 and 11 here, so the reading
             // cannot rely on the order our own writer uses.
             auto* d = AcDbRotatedDimension::cast(e);
             ASSERT_NE(d, nullptr) << e->isA()->name();
             EXPECT_TRUE(d->xLine1Point().isEqualTo(othersAt(0, 0), ge::kCurveTol));
             EXPECT_TRUE(d->xLine2Point().isEqualTo(othersAt(10, 0), ge::kCurveTol));
             // On the dimension line through (0, 5) at 30 degrees.
             const double turn = 30 * 3.14159265358979323846 / 180;
             // Only the line is tested, not the point's place along it: a dimension line is the
             // same wherever on it the defining point lies. The direction is the dimension's 30
             // degrees, through the file's point at (0, 5).
             EXPECT_TRUE(AcGeLine3d(othersAt(0, 5), AcGeVector3d(std::cos(turn), std::sin(turn), 0))
                             .isOn(d->dimLinePoint(), ge::kCurveTol));
             EXPECT_TRUE(d->textPosition().isEqualTo(othersAt(5, 6), ge::kCurveTol));
             EXPECT_NEAR(d->rotation(), 30 * 3.14159265358979323846 / 180, ge::kParamTol);
             // The "<>" in a dimension text stands for the measured value, so the text must stay
             // as it is and not be filled in on reading. The text rotation comes from group 53,
             // separate from the 50 that turns the dimension line.
             EXPECT_STREQ(d->dimensionText().GetString(), L"<> m");
             EXPECT_NEAR(d->textRotation(), 10 * 3.14159265358979323846 / 180, ge::kParamTol);
         }},
        {"VIEWPORT of an R12 file without subclass markers",
         "  0\nVIEWPORT\n  8\nVPORTS\n 67\n1\n" + pt(10, 100, 50) + " 40\n200\n 41\n150\n 68\n2\n 69\n3\n",
         [](AcDbEntity* e) {
             // Group 67 with 1 puts the record into paper space, so the visitor meets it on its
             // second round. With no markers at all, 40 and 41 must be taken as width and height
             // of the viewport and 69 as its number.
             auto* v = AcDbViewport::cast(e);
             ASSERT_NE(v, nullptr) << e->isA()->name();
             EXPECT_TRUE(v->centerPoint().isEqualTo(othersAt(100, 50), ge::kCurveTol));
             EXPECT_NEAR(v->width(), 200, ge::kParamTol);
             EXPECT_NEAR(v->height(), 150, ge::kParamTol);
             EXPECT_EQ(v->number(), 3);
             EXPECT_EQ(e->layer(), L"VPORTS");
         }},
        {"VIEWPORT of an R12 file with its view in its MVIEW extended data",
         "  0\nVIEWPORT\n  8\nVPORTS\n 67\n1\n" + pt(10, 100, 50) + " 40\n200\n 41\n150\n 68\n2\n 69\n3\n" +
             kMview,
         [](AcDbEntity* e) {
             // The place of the viewport on the paper comes from the record's own groups, while
             // the view through it has to come from the MVIEW list: centre, height, target,
             // direction and twist. An R12 viewport record has no groups for the view, so defaults
             // would show here if the list were ignored.
             auto* v = AcDbViewport::cast(e);
             ASSERT_NE(v, nullptr) << e->isA()->name();
             EXPECT_TRUE(v->centerPoint().isEqualTo(othersAt(100, 50), ge::kCurveTol));
             EXPECT_TRUE(v->viewCenter().isEqualTo(AcGePoint2d(kX + 40, kY + 30), ge::kCurveTol));
             EXPECT_NEAR(v->viewHeight(), 500, ge::kParamTol);
             EXPECT_TRUE(v->viewTarget().isEqualTo(othersAt(1, 2, 3), ge::kCurveTol));
             EXPECT_TRUE(v->viewDirection().isEqualTo(AcGeVector3d(0, 0, 1), ge::kCurveTol));
             // The list gives the twist as 15 in a 1040 group, in degrees; the class holds
             // radians, about 0.2618.
             EXPECT_NEAR(v->twistAngle(), 15 * 3.14159265358979323846 / 180, ge::kParamTol);
             // The extended data stays as the file gave it.
             resbuf* xd = e->xData(L"ACAD");
             // The first item of the chain is the application's name, so the second one holds the
             // string MVIEW. Both are asserted to exist before they are dereferenced.
             ASSERT_NE(xd, nullptr);
             ASSERT_NE(xd->rbnext, nullptr);
             EXPECT_STREQ(xd->rbnext->resval.rstring, L"MVIEW");
             int items = 0;
             for (const resbuf* rb = xd; rb; rb = rb->rbnext)
                 ++items;
             // The file has 37 groups in this list, but each of its two points (1010, 1020, 1030)
             // becomes a single item, so 37 - 4 = 33 items, the application name included. A lost
             // closing brace or a point split into three values would change the count.
             EXPECT_EQ(items, 33);
             acutRelRb(xd);
         }},
        {"MTEXT with its defined height",
         "  0\nMTEXT\n  8\nROAD\n100\nAcDbEntity\n100\nAcDbMText\n" + pt(10, 1, 2) +
             " 40\n2.5\n 41\n30\n 46\n12.5\n 71\n1\n 72\n1\n  1\nK0+100\n",
         [](AcDbEntity* e) {
             auto* t = AcDbMText::cast(e);
             ASSERT_NE(t, nullptr) << e->isA()->name();
             // For this class height() is the defined height of the text frame from group 46. The
             // height of the letters is the 2.5 of group 40 and is not what is returned here.
             EXPECT_NEAR(t->height(), 12.5, ge::kParamTol);
             EXPECT_NEAR(t->width(), 30, ge::kParamTol);
             EXPECT_TRUE(t->location().isEqualTo(othersAt(1, 2), ge::kCurveTol));
         }},
        {"SHAPE of an R12 file without subclass markers",
         "  0\nSHAPE\n  8\nROAD\n" + pt(10, 2, 2) + " 40\n1.5\n  2\nTRACK1\n 50\n30\n 41\n0.9\n", shape},
        {"SHAPE with its common groups before the AcDbEntity marker and a group it does not read",
         "  0\nSHAPE\n  8\nROAD\n 62\n5\n100\nAcDbEntity\n100\nAcDbShape\n 90\n7\n" + pt(10, 2, 2) +
             " 40\n1.5\n  2\nTRACK1\n 50\n30\n 41\n0.9\n",
         [&](AcDbEntity* e) {
             shape(e);
             EXPECT_EQ(e->colorIndex(), 5);
         }},
        {"REGION of another modeler without subclass markers", "  0\nREGION\n  8\nROAD\n" + kModeler, region},
        {"REGION with its common groups before the AcDbEntity marker",
         "  0\nREGION\n  8\nROAD\n 62\n3\n100\nAcDbEntity\n100\nAcDbModelerGeometry\n" + kModeler,
         [&](AcDbEntity* e) {
             region(e);
             EXPECT_EQ(e->colorIndex(), 3);
         }},
        {"LINE with its common groups before the AcDbEntity marker and groups it does not read",
         "  0\nLINE\n  8\nROAD\n 62\n1\n100\nAcDbEntity\n100\nAcDbLine\n 90\n3\n" + pt(10, 0, 0, 1) +
             "1071\n5\n" + pt(11, 10, 5, 2),
         [](AcDbEntity* e) {
             // The three unread groups stand at awkward places: 90 right after the line's marker
             // and 1071 between the two end points. The end point keeps its own z of 2, so neither
             // of them may end the record or shift the pairs.
             auto* l = AcDbLine::cast(e);
             ASSERT_NE(l, nullptr) << e->isA()->name();
             EXPECT_TRUE(l->startPoint().isEqualTo(othersAt(0, 0, 1), ge::kCurveTol));
             EXPECT_TRUE(l->endPoint().isEqualTo(othersAt(10, 5, 2), ge::kCurveTol));
             EXPECT_EQ(e->layer(), L"ROAD");
             EXPECT_EQ(e->colorIndex(), 1);
         }},
        {"ARC of an R12 file without subclass markers",
         "  0\nARC\n  8\nROAD\n" + pt(10, 5, 5) + " 40\n2.5\n 50\n30\n 51\n120\n",
         [](AcDbEntity* e) {
             auto* a = AcDbArc::cast(e);
             ASSERT_NE(a, nullptr) << e->isA()->name();
             EXPECT_TRUE(a->center().isEqualTo(othersAt(5, 5), ge::kCurveTol));
             EXPECT_NEAR(a->radius(), 2.5, ge::kParamTol);
             // The sweep is compared instead of the two angles: 120 - 30 = 90 degrees. It holds
             // for either way of normalizing the angles as long as the arc still runs from the
             // first to the second.
             EXPECT_NEAR(a->endAngle() - a->startAngle(), 90 * 3.14159265358979323846 / 180, ge::kParamTol);
         }},
        {"LWPOLYLINE with groups it does not read between its vertices",
         "  0\nLWPOLYLINE\n  8\nROAD\n100\nAcDbEntity\n100\nAcDbPolyline\n 90\n2\n 70\n1\n" + pt2(10, 0, 0) +
             " 91\n7\n 42\n0.5\n" + pt2(10, 10, 0) + " 91\n8\n",
         [](AcDbEntity* e) {
             // Each vertex is followed by an unread 91 group. The bulge of the first vertex stands
             // after such a group, so it must still be counted to the vertex before it and not be
             // lost or moved on to the second. Group 70 with 1 closes the polyline.
             auto* pl = AcDbPolyline::cast(e);
             ASSERT_NE(pl, nullptr) << e->isA()->name();
             ASSERT_EQ(pl->numVerts(), 2u);
             AcGePoint2d p;
             pl->getPointAt(1, p);
             EXPECT_TRUE(p.isEqualTo(AcGePoint2d(kX + 10, kY), ge::kCurveTol));
             double b = 0;
             pl->getBulgeAt(0, b);
             EXPECT_NEAR(b, 0.5, ge::kParamTol);
             EXPECT_TRUE(pl->isClosed());
         }},
        {"TEXT and POINT of an R12 file without subclass markers",
         "  0\nTEXT\n  8\nROAD\n" + pt(10, 1, 2) + " 40\n2.5\n  1\nK0+100\n 50\n90\n 72\n1\n" + pt(11, 3, 2) +
             " 73\n2\n",
         [](AcDbEntity* e) {
             auto* t = AcDbText::cast(e);
             ASSERT_NE(t, nullptr) << e->isA()->name();
             // With a horizontal mode of 1 and a vertical mode of 2 the text is placed by its
             // alignment point in group 11, not by its insertion point in group 10, so the
             // alignment point is what must survive a save and a second read.
             EXPECT_TRUE(t->alignmentPoint().isEqualTo(othersAt(3, 2), ge::kCurveTol));
             EXPECT_EQ(t->horizontalMode(), AcDb::kTextCenter);
             EXPECT_EQ(t->verticalMode(), AcDb::kTextVertMid);
             EXPECT_STREQ(t->textStringConst(), L"K0+100");
         }},
        {"CIRCLE with its common groups before the AcDbEntity marker and a group it does not read",
         "  0\nCIRCLE\n  8\nROAD\n 62\n4\n100\nAcDbEntity\n100\nAcDbCircle\n 90\n1\n" + pt(10, 3, 4) +
             " 40\n7.25\n",
         [](AcDbEntity* e) {
             // Centre and radius follow a 90 group that the class does not read, and the colour
             // stands ahead of the first marker; the check covers both sides of the AcDbEntity
             // marker.
             auto* c = AcDbCircle::cast(e);
             ASSERT_NE(c, nullptr) << e->isA()->name();
             EXPECT_TRUE(c->center().isEqualTo(othersAt(3, 4), ge::kCurveTol));
             EXPECT_NEAR(c->radius(), 7.25, ge::kParamTol);
             EXPECT_EQ(e->colorIndex(), 4);
         }},
        {"ATTDEF of an R12 file without subclass markers",
         "  0\nATTDEF\n  8\nROAD\n" + pt(10, 1, 2) +
             " 40\n0.5\n  1\nK0+000\n  3\nStation?\n  2\nSTATION\n 70\n4\n",
         [](AcDbEntity* e) {
             auto* a = AcDbAttributeDefinition::cast(e);
             ASSERT_NE(a, nullptr) << e->isA()->name();
             EXPECT_TRUE(a->position().isEqualTo(othersAt(1, 2), ge::kCurveTol));
             // The tag (2), the prompt (3) and the default text (1) are three strings that can
             // only be told apart by their codes, since no marker says where the attribute part
             // begins. The flag 4 in group 70 makes the definition verifiable.
             EXPECT_STREQ(a->tagConst(), L"STATION");
             EXPECT_STREQ(a->promptConst(), L"Station?");
             EXPECT_TRUE(a->isVerifiable());
         }},
        {"POINT of an R12 file without subclass markers", "  0\nPOINT\n  8\nROAD\n" + pt(10, 7, 8, 9),
         [](AcDbEntity* e) {
             auto* p = AcDbPoint::cast(e);
             ASSERT_NE(p, nullptr) << e->isA()->name();
             // All three coordinates differ from one another (7, 8, 9), so a swapped axis is
             // caught. This record is as short as an entity can be: a type, a layer and a point.
             EXPECT_TRUE(p->position().isEqualTo(othersAt(7, 8, 9), ge::kCurveTol));
         }},
        {"SPLINE with its common groups before the AcDbEntity marker",
         "  0\nSPLINE\n  8\nROAD\n 62\n2\n100\nAcDbEntity\n100\nAcDbSpline\n210\n0\n220\n0\n230\n1\n" +
             kSpline,
         spline},
        {"SPLINE without subclass markers, with groups it does not read",
         "  0\nSPLINE\n  8\nROAD\n 62\n2\n 90\n7\n" + kSpline + "300\nnote\n", spline},
        {"XLINE with its common groups before the AcDbEntity marker",
         "  0\nXLINE\n  8\nROAD\n 62\n4\n100\nAcDbEntity\n100\nAcDbXline\n" + pt(10, 5, 5) +
             " 11\n0.6\n 21\n0.8\n 31\n0\n",
         [](AcDbEntity* e) {
             auto* x = AcDbXline::cast(e);
             ASSERT_NE(x, nullptr) << e->isA()->name();
             // XLINE and RAY have the same groups, a base point and a direction, so only the
             // record's type separates them. The null cast proves that the line did not become a
             // ray.
             EXPECT_EQ(AcDbRay::cast(e), nullptr);
             EXPECT_TRUE(x->basePoint().isEqualTo(othersAt(5, 5), ge::kCurveTol));
             EXPECT_TRUE(x->unitDir().isEqualTo(AcGeVector3d(0.6, 0.8, 0), ge::kCurveTol));
             EXPECT_EQ(e->colorIndex(), 4);
         }},
        {"RAY without subclass markers", "  0\nRAY\n  8\nROAD\n" + pt(10, 5, 5) + " 11\n0\n 21\n1\n 31\n0\n",
         [](AcDbEntity* e) {
             auto* r = AcDbRay::cast(e);
             ASSERT_NE(r, nullptr) << e->isA()->name();
             EXPECT_TRUE(r->basePoint().isEqualTo(othersAt(5, 5), ge::kCurveTol));
             // The direction is already a unit vector in the file, so it can be compared directly.
             // Like an ellipse's axis it is written without the survey offset.
             EXPECT_TRUE(r->unitDir().isEqualTo(AcGeVector3d(0, 1, 0), ge::kCurveTol));
             EXPECT_EQ(e->layer(), L"ROAD");
         }},
    };
}

// Each layout keeps its entity's geometry, also when the file is cut off
// in the 0 group after the entity (its section and EOF missing), and after our save
// and a second read; every one of our saves loads in ezdxf and audits clean
// with the entity in place.
TEST(DxfOtherWriters, EntitiesLaidOutByOtherWritersKeepTheirGeometry) {
    namespace fs = std::filesystem;
    // The process id in the directory's name keeps two runs of the suite at the same time from
    // writing into each other's files.
    fs::path dir = fs::temp_directory_path() / ("dxfothers" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The two strings grow side by side: files is the argument list for the python script and
    // kinds is the output the script must print for it, one line per file. A file added to one
    // must be added to the other in the same turn.
    std::string files, kinds;
    int saves = 0;
    for (const Layout& l : layouts()) {
        SCOPED_TRACE(l.name);
        const std::string whole = entitiesFile(l.body);
        // The text stops after the code line of a 0 group, with no value, no ENDSEC and no EOF.
        // The entity before it is still complete, because the 0 group is what ends a record, so it
        // must be kept and only the end of the file be reported as damaged.
        const std::string cut = "  0\nSECTION\n  2\nENTITIES\n" + l.body + "  0\n";
        for (const std::string* text : {&whole, &cut}) {
            // The arguments ask for a database without the default drawing, so that everything in
            // it comes from the text that is read, and without a document around it.
            auto db = std::make_unique<AcDbDatabase>(false, true);
            AcDbDxfReadReport report;
            ASSERT_EQ(acdbDxfReadBuffer(db.get(), text->data(), text->size(), &report), Acad::eOk);
            // The loop goes over pointers, so comparing the address tells which of the two texts
            // is being read: the whole one must give an empty damage text and the cut one must
            // not.
            EXPECT_EQ(report.endDamage.empty(), text == &whole);
            int n = 0;
            eachEntity(db.get(), [&](AcDbEntity* e) {
                ++n;
                l.check(e);
            });
            // Needed because the checks live in a callback: with no entity in the database none of
            // them would run, and with two the test would accept a record split in half.
            EXPECT_EQ(n, 1);
            // And so after our save and a second read.
            std::string saved;
            ASSERT_EQ(acdbDxfWriteString(db.get(), saved), Acad::eOk);
            auto again = std::make_unique<AcDbDatabase>(false, true);
            ASSERT_EQ(acdbDxfReadBuffer(again.get(), saved.data(), saved.size()), Acad::eOk);
            // The second database must satisfy the same check as the first. That finds values that
            // were read into memory but never reach our writer, which one read could not show.
            eachEntity(again.get(), l.check);
            // The cut text yields a database too, but just one save per layout goes to ezdxf, so
            // the numbering, files and kinds are advanced for the whole text alone.
            if (text != &whole) continue;
            const fs::path file = dir / (std::to_string(saves++) + ".dxf");
            std::ofstream(file, std::ios::binary) << saved;
            files += " " + file.string();
            // Character 4 is the first one after "  0\n", and the name runs to the next newline: "
            // 0\n3DFACE\n" gives substr(4, 6), which is "3DFACE".
            kinds += l.body.substr(4, l.body.find('\n', 4) - 4) + "\n";
        }
    }
    const std::string python = platform::test::EzdxfPython();
    if (!python.empty()) {
        // The script takes the entities of model space and of Layout1 together, because the
        // viewport layouts put theirs into paper space. It prints the bare type when there is
        // exactly one and a whole list otherwise, so a missing or doubled entity breaks the
        // comparison just as an audit error does.
        std::ofstream(dir / "load.py") << "import sys, ezdxf\n"
                                          "for name in sys.argv[1:]:\n"
                                          "    doc = ezdxf.readfile(name)\n"
                                          "    a = doc.audit()\n"
                                          "    for e in a.errors: print('ERROR', name, e.message)\n"
                                          "    kinds = [e.dxftype() for e in doc.modelspace()]\n"
                                          "    kinds += [e.dxftype() for e in doc.layout('Layout1')]\n"
                                          "    print(kinds[0] if len(kinds) == 1 else kinds)\n";
        std::string out;
        // All files go through one python process, since starting it takes far longer than reading
        // a small drawing. The exit status catches a file that does not load at all, the output
        // everything else.
        EXPECT_EQ(platform::test::RunPython(python, dir / "load.py", files, out), 0);
        EXPECT_EQ(out, kinds);
    }
    // After a failure the directory stays where it is, with the saved drawings and the script in
    // it, so the failing file can be opened by hand.
    if (!HasFailure()) fs::remove_all(dir);
    // Stands last, so that the checks that need no python have already run on a machine without
    // ezdxf.
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
}

// An R12 file of another program (ezdxf): its viewport's view, kept in the
// viewport's extended data, is the one that program was given, and its
// dimension, whose groups come in another order than ours, and its meshes
// are what it reads from its own file, as it reads them from our save.
TEST(DxfOtherWriters, IndependentReaderSeesTheR12EntitiesWeReadAsItWroteThem) {
    namespace fs = std::filesystem;
    // The drawing under test is made by ezdxf itself, so unlike in the test above there is nothing
    // to check without it, and the question comes first.
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    fs::path dir = fs::temp_directory_path() / ("dxfr12" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Makes one paper-space viewport with a view of its own, a linear dimension turned by 30
    // degrees, a polyface with one triangle and a 2 x 3 mesh. The mesh vertices get i as their z
    // (0 to 5), so a changed order of rows and columns would be seen.
    std::ofstream(dir / "make.py")
        << "import sys, ezdxf\n"
           "doc = ezdxf.new('R12')\n"
           "vp = doc.layout().add_viewport(center=(100, 50), size=(200, 150),\n"
           "                               view_center_point=(500040, 3000030), view_height=500)\n"
           "vp.dxf.view_twist_angle = 15\n"
           "vp.dxf.view_target_point = (500001, 3000002, 3)\n"
           "msp = doc.modelspace()\n"
           "msp.add_linear_dim(base=(500000, 3000005), p1=(500000, 3000000), p2=(500010, 3000000),\n"
           "                   angle=30).render()\n"
           "m = msp.add_polyface()\n"
           "m.append_face([(500000, 3000000, 1), (500001, 3000000, 2), (500001, 3000001, 3)])\n"
           "g = msp.add_polymesh(size=(2, 3))\n"
           "for i in range(6):\n"
           "    g.set_mesh_vertex((i // 3, i % 3), (500000 + i // 3, 3000000 + i % 3, i))\n"
           "doc.saveas(sys.argv[1])\n";
    // Prints the drawing in a form that can be compared as text: coordinates are rounded to six
    // places, so differences in the last digits of a float do not count. The viewport numbered 1,
    // the one for the sheet itself, is skipped, and a vertex without face indices prints zeros for
    // them.
    std::ofstream(dir / "dump.py")
        << "import sys, ezdxf\n"
           "doc = ezdxf.readfile(sys.argv[1])\n"
           "a = doc.audit()\n"
           "for e in a.errors: print('ERROR', e.message)\n"
           "r = lambda v: tuple(round(c, 6) for c in v)\n"
           "for v in doc.layout().query('VIEWPORT'):\n"
           "    if v.dxf.id == 1: continue\n"
           "    d = v.dxf\n"
           "    print('VIEWPORT', r(d.center), d.width, d.height, r(d.view_center_point), d.view_height,\n"
           "          round(d.view_twist_angle, 6), r(d.view_target_point), r(d.view_direction_vector))\n"
           "for e in doc.modelspace():\n"
           "    if e.dxftype() == 'DIMENSION':\n"
           "        d = e.dxf\n"
           "        print('DIMENSION', r(d.defpoint2), r(d.defpoint3), round(d.angle, 6), d.dimstyle)\n"
           "    elif e.dxftype() == 'POLYLINE':\n"
           "        print(e.get_mode(), [r(v.dxf.location) for v in e.vertices],\n"
           "              [[v.dxf.get(k, 0) for k in ('vtx0', 'vtx1', 'vtx2', 'vtx3')] for v in "
           "e.vertices])\n";
    // Joins the script's name to the directory and passes one file as its argument. The return
    // value is the exit status; the printed text goes into the reference given as the last
    // argument.
    auto run = [&](const std::string& script, const fs::path& file, std::string& out) {
        return platform::test::RunPython(python, dir / script, file.string(), out);
    };
    std::string theirs, ours, out;
    // The file is dumped once before we touch it: this output is the standard for the drawing we
    // save later, so no expected values for the dimension and the meshes have to be written into
    // the test.
    ASSERT_EQ(run("make.py", dir / "r12.dxf", out), 0) << out;
    ASSERT_EQ(run("dump.py", dir / "r12.dxf", theirs), 0) << theirs;
    AcDbDatabase db(false, true);
    ASSERT_EQ(acdbDxfInDatabase(&db, (dir / "r12.dxf").wstring().c_str()), Acad::eOk);
    int viewports = 0;
    eachEntity(&db, [&](AcDbEntity* e) {
        auto* v = AcDbViewport::cast(e);
        // Skips the sheet's own viewport like the script does, leaving the one that was added with
        // a view. The count after the walk proves that it was found.
        if (v == nullptr || v->number() == 1) return;
        ++viewports;
        EXPECT_TRUE(v->viewCenter().isEqualTo(AcGePoint2d(kX + 40, kY + 30), ge::kCurveTol));
        EXPECT_NEAR(v->viewHeight(), 500, ge::kParamTol);
        EXPECT_NEAR(v->twistAngle(), 15 * 3.14159265358979323846 / 180, ge::kParamTol);
        EXPECT_TRUE(v->viewTarget().isEqualTo(othersAt(1, 2, 3), ge::kCurveTol));
    });
    EXPECT_EQ(viewports, 1);
    ASSERT_EQ(acdbDxfOutDatabase(&db, (dir / "ours.dxf").wstring().c_str()), Acad::eOk);
    EXPECT_EQ(run("dump.py", dir / "ours.dxf", ours), 0) << ours;
    // ezdxf takes no view from the MVIEW data of its own R12 file: the view
    // is the one it was given; the rest as it reads its own file.
    const std::size_t view = theirs.find("VIEWPORT ");
    ASSERT_NE(view, std::string::npos) << theirs;
    // Removes the whole viewport line, its newline included: from its first character, (position
    // of the newline + 1 - start) characters. What remains is the dimension and the meshes as
    // ezdxf reads them from its own file.
    theirs.erase(view, theirs.find('\n', view) + 1 - view);
    // The viewport line can simply be put in front, because the script prints the viewports before
    // it goes over model space. Its values are those given to add_viewport when the file was made,
    // with a direction straight down that was not set there.
    EXPECT_EQ(ours, "VIEWPORT (100.0, 50.0, 0.0) 200.0 150.0 (500040.0, 3000030.0, 0.0) 500.0 15.0 "
                    "(500001.0, 3000002.0, 3.0) (0.0, 0.0, 1.0)\n" +
                        theirs);
    if (!HasFailure()) fs::remove_all(dir);
}

// The value of the first group `code` after the first record of `type`.
std::size_t valueAt(const std::string& text, const std::string& type, const std::string& code) {
    // The search starts at the word ENTITIES so that a block's or a table's record of the same
    // type is not taken. Both the record and the group must exist in the text; the two
    // expectations report it when they do not.
    std::size_t rec = text.find("  0\n" + type + "\n", text.find("ENTITIES"));
    EXPECT_NE(rec, std::string::npos);
    // The code has to be given as the file writes it, blanks included: " 11" and not "11". The
    // newline in front keeps it from matching the end of a longer line. The search is not limited
    // to the record, so a code the record does not have would be found in a later one.
    std::size_t g = text.find("\n" + code + "\n", rec);
    EXPECT_NE(g, std::string::npos);
    // The match begins at the newline before the code, so the value starts after that newline, the
    // code itself and the newline behind it: for " 11" that is 1 + 3 + 1 = 5 characters on.
    return g + code.size() + 2;
}

void replaceValue(std::string& text, const std::string& type, const std::string& code, const std::string& v) {
    std::size_t at = valueAt(text, type, code);
    // The replacement ends before the newline, so the file keeps its number of lines and its pairs
    // of code and value. As each coordinate has a code of its own, one call changes one
    // coordinate: " 11" moves a corner's x and leaves its y and z alone.
    text.replace(at, text.find('\n', at) - at, v);
}

// Appends to model space and closes the entity, so afterwards it belongs to the database and has
// to be opened again through the returned id. The pointer handed in must be a new entity that is
// in no database yet, with its properties already set.
AcDbObjectId appendTo(AcDbDatabase* db, AcDbEntity* e) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
    e->close();
    // The record was opened for write and must be closed before anything else walks or saves this
    // database, since a record open for write cannot be opened for read.
    ms->close();
    return id;
}

// The position of an old-style polyline's or a mesh's first vertex.
AcGePoint3d firstVertex(AcDbEntity* e) {
    // The old polyline classes and the two meshes keep their vertices as objects of their own, and
    // each class has its own way to list them. The casts that do not fit return null, so just the
    // fitting one fills the list.
    AcDbObjectIdArray ids;
    if (auto* pl = AcDbPolylineBase::cast(e)) ids = pl->vertexIds();
    if (auto* faces = AcDbPolyFaceMesh::cast(e)) ids = faces->vertexIds();
    if (auto* grid = AcDbPolygonMesh::cast(e)) ids = grid->vertexIds();
    EXPECT_FALSE(ids.isEmpty()) << e->isA()->name();
    // This value is returned when there is no vertex or it does not open. It lies far from the
    // survey coordinates, so a caller's comparison fails instead of passing by chance.
    AcGePoint3d p(-1, -1, -1);
    AcDbEntity* v = nullptr;
    if (ids.isEmpty() || acdbOpenObject(v, ids[0], AcDb::kForRead) != Acad::eOk) return p;
    // The vertex is opened as a plain entity, because its class depends on its owner's, and then
    // asked for its position through whichever of the four vertex classes it is. The position is
    // copied out before the close.
    if (auto* v2 = AcDb2dVertex::cast(v)) p = v2->position();
    if (auto* v3 = AcDb3dPolylineVertex::cast(v)) p = v3->position();
    if (auto* vf = AcDbPolyFaceMeshVertex::cast(v)) p = vf->position();
    if (auto* vm = AcDbPolygonMeshVertex::cast(v)) p = vm->position();
    v->close();
    return p;
}

AcGePoint3dArray threePoints() {
    // Shared by the two polylines and the polyface mesh. The first point is at offset (0, 0),
    // which is the one the edits move and firstVertex returns.
    AcGePoint3dArray pts;
    pts.append(othersAt(0, 0));
    pts.append(othersAt(10, 0));
    pts.append(othersAt(10, 10));
    return pts;
}

// Another program moves a corner or changes a value of a standard entity in
// our file: the edit survives our next read and save (no binary record of
// ours undoes it).
TEST(DxfOtherWriters, EditsOtherProgramsMakeToStandardEntitiesSurvive) {
    // Describes one change made in the text of a saved drawing: make builds the entity, type and
    // code say which value is replaced, and check tests the result. The code is padded as our
    // writer pads it. The entity from make passes to the database in appendTo.
    struct Edit {
        const char* name;
        std::function<AcDbEntity*()> make;
        const char* type;
        const char* code;
        std::string value;
        std::function<void(AcDbEntity*)> check;
    } edits[] = {
        {"3DFACE corner moved", [] { return new AcDbFace(othersAt(0, 0), othersAt(10, 0), othersAt(10, 10), othersAt(0, 10)); },
         "3DFACE", " 11", std::to_string(kX + 12),
         [](AcDbEntity* e) {
             AcGePoint3d p;
             ASSERT_EQ(AcDbFace::cast(e)->getPointAt(1, p), Acad::eOk);
             // Replacing group 11 moves the second corner's x from 10 to 12. Its y is in group 21
             // and stays, hence (12, 0).
             EXPECT_TRUE(p.isEqualTo(othersAt(12, 0), ge::kCurveTol));
         }},
        {"SOLID corner moved", [] { return new AcDbSolid(othersAt(0, 0), othersAt(10, 0), othersAt(0, 10), othersAt(10, 10)); },
         "SOLID", " 12", std::to_string(kX + 3),
         [](AcDbEntity* e) {
             AcGePoint3d p;
             ASSERT_EQ(AcDbSolid::cast(e)->getPointAt(2, p), Acad::eOk);
             // The solid's third corner starts at (0, 10), because a SOLID lists its corners in
             // zigzag order; with the x in group 12 replaced by kX + 3 it becomes (3, 10).
             EXPECT_TRUE(p.isEqualTo(othersAt(3, 10), ge::kCurveTol));
         }},
        {"ELLIPSE ratio changed",
         [] { return new AcDbEllipse(othersAt(5, 5), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5); },
         "ELLIPSE", " 40", "0.25",
         [](AcDbEntity* e) { EXPECT_NEAR(AcDbEllipse::cast(e)->radiusRatio(), 0.25, ge::kParamTol); }},
        {"2d POLYLINE vertex moved",
         [] { return new AcDb2dPolyline(AcDb::k2dSimplePoly, threePoints(), 0, false); }, "VERTEX", " 10",
         std::to_string(kX + 1),
         [](AcDbEntity* e) { EXPECT_TRUE(firstVertex(e).isEqualTo(othersAt(1, 0), ge::kCurveTol)); }},
        {"3d POLYLINE vertex raised",
         [] { return new AcDb3dPolyline(AcDb::k3dSimplePoly, threePoints(), true); }, "VERTEX", " 30", "7.5",
         [](AcDbEntity* e) { EXPECT_TRUE(firstVertex(e).isEqualTo(othersAt(0, 0, 7.5), ge::kCurveTol)); }},
        {"polyface mesh vertex moved",
         [] {
             // The three vertices go in before the face, whose record names them by number
             // counting from 1. The fourth number of 0 says that the face has no fourth corner, so
             // it is the triangle 1, 2, 3.
             auto* m = new AcDbPolyFaceMesh;
             for (const AcGePoint3d& p : threePoints())
                 m->appendVertex(new AcDbPolyFaceMeshVertex(p));
             m->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 0));
             return m;
         },
         "VERTEX", " 20", std::to_string(kY + 2),
         [](AcDbEntity* e) {
             EXPECT_TRUE(firstVertex(e).isEqualTo(othersAt(0, 2), ge::kCurveTol));
             // The face has to survive the edit of a vertex, since the file lists it as one more
             // VERTEX record behind the three positions and the reader must tell the two kinds
             // apart.
             EXPECT_EQ(AcDbPolyFaceMesh::cast(e)->numFaces(), 1);
         }},
        {"polygon mesh vertex moved",
         [] {
             auto* m = new AcDbPolygonMesh;
             // Integer division and remainder spread the four vertices over a square: i = 0 to 3
             // gives (0, 0), (0, 1), (1, 0) and (1, 1), with i as the z.
             for (int i = 0; i < 4; ++i)
                 m->appendVertex(new AcDbPolygonMeshVertex(othersAt(i / 2, i % 2, i)));
             return m;
         },
         "VERTEX", " 10", std::to_string(kX - 3),
         [](AcDbEntity* e) {
             EXPECT_TRUE(firstVertex(e).isEqualTo(othersAt(-3, 0), ge::kCurveTol));
             // Moving one vertex must not change the number of them; the mesh is still read as a
             // grid of four.
             EXPECT_EQ(AcDbPolygonMesh::cast(e)->vertexIds().length(), 4);
         }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        // Here the database starts as a complete new drawing, since it is built by the host and
        // not read from a file. The first two databases after it are empty ones to read into.
        AcDbDatabase db(true, true);
        appendTo(&db, edit.make());
        std::string text;
        ASSERT_EQ(acdbDxfWriteString(&db, text), Acad::eOk);
        // No record of the save may carry a binary copy of an entity. If it did, the text could be
        // edited without effect, because reading would restore the old state from the copy.
        EXPECT_EQ(text.find("AcDbDwgFilerData"), std::string::npos);
        // The edit is made on the bare text, as another program's save would leave it: nothing
        // tells our reader that the value has changed.
        replaceValue(text, edit.type, edit.code, edit.value);
        auto first = std::make_unique<AcDbDatabase>(false, true);
        ASSERT_EQ(acdbDxfReadBuffer(first.get(), text.data(), text.size()), Acad::eOk);
        std::string saved;
        ASSERT_EQ(acdbDxfWriteString(first.get(), saved), Acad::eOk);
        auto second = std::make_unique<AcDbDatabase>(false, true);
        ASSERT_EQ(acdbDxfReadBuffer(second.get(), saved.data(), saved.size()), Acad::eOk);
        // The first database shows that the edited value is read, the second that it is also what
        // we write. A save that went back to the old value would pass in the first and fail in the
        // second.
        for (AcDbDatabase* db2 : {first.get(), second.get()})
            eachEntity(db2, edit.check);
    }
}

// A minsert with attributes is followed by its ATTRIB records and a SEQEND
// (with "66 1" and nothing after it other readers refused the file).
TEST(DxfOtherWriters, MInsertWithAttributesWritesThemAfterIt) {
    AcDbDatabase db(true, true);
    AcDbBlockTable* bt = nullptr;
    // The block has to be in the table before the insert is made, because the insert refers to it
    // by its id. Both the record and the table are closed again before the insert is appended to
    // model space.
    ASSERT_EQ(db.getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* mark = new AcDbBlockTableRecord;
    mark->setName(L"MARK");
    AcDbObjectId markId;
    ASSERT_EQ(bt->add(markId, mark), Acad::eOk);
    mark->appendAcDbEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    mark->close();
    bt->close();
    // The check at the end reads this call back as three columns and two rows with a row spacing
    // of 4. Rows and columns differ in number and in spacing, so a swap of the two directions on
    // saving or reading cannot go unnoticed.
    auto* m = new AcDbMInsertBlock(othersAt(0, 0), markId, 3, 2, 5, 4);
    AcDbObjectId mid = appendTo(&db, m);
    AcDbMInsertBlock* open = nullptr;
    // The insert was closed when it was appended, so it is opened again for write to take its
    // attribute. The attribute is a separate object with its own close.
    ASSERT_EQ(acdbOpenObject(open, mid, AcDb::kForWrite), Acad::eOk);
    auto* att = new AcDbAttribute(othersAt(1, 1), L"K0+120", L"STATION");
    open->appendAttribute(att);
    att->close();
    open->close();

    std::string text;
    ASSERT_EQ(acdbDxfWriteString(&db, text), Acad::eOk);
    // Searching from ENTITIES on keeps the block's own records out of the way. The positions of
    // the records in the text are compared next, since the order is what other readers depend on.
    std::size_t ins = text.find("  0\nINSERT\n", text.find("ENTITIES"));
    ASSERT_NE(ins, std::string::npos);
    std::size_t attrib = text.find("  0\nATTRIB\n", ins), seqend = text.find("  0\nSEQEND\n", ins);
    EXPECT_LT(attrib, seqend);
    // Starting four characters on skips the insert's own "  0\n". The next 0 group found must then
    // be the one of the ATTRIB, so no record may come between the insert and its attribute.
    EXPECT_EQ(text.find("  0\n", ins + 4), attrib);
    auto back = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(back.get(), text.data(), text.size()), Acad::eOk);
    int seen = 0;
    eachEntity(back.get(), [&](AcDbEntity* e) {
        auto* mi = AcDbMInsertBlock::cast(e);
        ASSERT_NE(mi, nullptr);
        // Counts the inserts that were read back; the count of one is checked afterwards, as the
        // assertions in the callback would not run on an empty database.
        ++seen;
        EXPECT_EQ(mi->columns(), 3);
        EXPECT_EQ(mi->rows(), 2);
        EXPECT_NEAR(mi->rowSpacing(), 4, ge::kParamTol);
        ASSERT_EQ(mi->attributeIds().length(), 1);
    });
    EXPECT_EQ(seen, 1);
}

// Transparency ByLayer, ByBlock and by alpha travels with every entity,
// whether our writer or a class's own filing writes it.
TEST(DxfOtherWriters, TransparencyByLayerByBlockAndAlphaRoundTrips) {
    // The three values stand for the three methods: a default object, one switched to ByBlock and
    // one with an alpha of 77. Alpha 77 is neither fully clear nor opaque, so it can be confused
    // with no special case.
    AcCmTransparency byBlock, alpha(77);
    byBlock.setMethod(AcCmTransparency::kByBlock);
    const AcCmTransparency kinds[] = {AcCmTransparency(), byBlock, alpha};
    // Functions and not entities, because every pass of the outer loop fills a database of its own
    // and an entity can belong to one database only.
    std::function<AcDbEntity*()> makers[] = {
        [] { return new AcDbLine(othersAt(0, 0), othersAt(5, 5)); },
        [] { return new AcDbPoint(othersAt(1, 1)); },
        [] { return new AcDbSolid(othersAt(0, 0), othersAt(1, 0), othersAt(0, 1)); },
        [] { return new AcDbEllipse(othersAt(5, 5), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5); },
    };
    for (const AcCmTransparency& t : kinds) {
        AcDbDatabase db(true, true);
        for (auto& make : makers) {
            AcDbEntity* e = make();
            // Set before the entity is appended: appendTo closes it, and after that a change would
            // need it opened for write again.
            e->setTransparency(t);
            appendTo(&db, e);
        }
        std::string text;
        ASSERT_EQ(acdbDxfWriteString(&db, text), Acad::eOk);
        auto back = std::make_unique<AcDbDatabase>(false, true);
        ASSERT_EQ(acdbDxfReadBuffer(back.get(), text.data(), text.size()), Acad::eOk);
        int n = 0;
        eachEntity(back.get(), [&](AcDbEntity* e) {
            SCOPED_TRACE(e->isA()->name());
            ++n;
            EXPECT_TRUE(e->transparency() == t);
        });
        // Four makers, four entities. A record that another value of the transparency made
        // unreadable would be missing here, and its comparison would never have run.
        EXPECT_EQ(n, 4);
    }
}

// A gradient hatch of another program: its gradient groups, and its pixel
// size and seed point as our writer writes them.
const std::string kGradient = "450\n1\n451\n0\n460\n0.5\n461\n0\n452\n0\n462\n1\n453\n2\n463\n0\n"
                              " 63\n5\n421\n255\n463\n1\n 63\n2\n421\n16776960\n470\nLINEAR\n";
// This is the text our writer produces for a pixel size of 0.25 and one seed point at (kX + 15, kY
// + 2): codes padded to three characters and whole numbers without decimals. The input below gives
// the same point through pt2, with six decimals, so the two texts are not the same and the search
// must use this one.
const std::string kSeed = " 47\n0.25\n 98\n1\n 10\n500015\n 20\n3000002\n";
// The hatch has an elevation of 12.5 in the 30 group at its head, a triangle as boundary, one seed
// point and, at the very end, the gradient groups. The seed point uses codes 10 and 20 like the
// elevation point and the vertices, so the reader has to tell them apart by their place.
const std::string kGradientHatch = entitiesFile(
    "  0\nHATCH\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbHatch\n 10\n0\n 20\n0\n 30\n12.5\n"
    "210\n0\n220\n0\n230\n1\n  2\nSOLID\n 70\n1\n 71\n0\n 91\n1\n 92\n2\n 72\n0\n 73\n1\n 93\n3\n" +
    pt2(10, 0, 0) + pt2(10, 20, 0) + pt2(10, 20, 10) + " 97\n0\n 75\n0\n 76\n1\n 47\n0.25\n 98\n1\n" +
    pt2(10, 15, 2) + kGradient);

// A gradient hatch of another program keeps its gradient groups, seed
// points and pixel size through our save, and its seed point no longer
// takes the place of its elevation.
TEST(DxfOtherWriters, GradientHatchKeepsItsGradientAndSeedPoints) {
    const std::string& gradient = kGradient;
    const std::string& text = kGradientHatch;
    auto db = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(db.get(), text.data(), text.size()), Acad::eOk);
    // The elevation is the z of the head's point. Reading 12.5 shows that the later points with
    // the same codes 10 and 20 did not replace that head point.
    eachEntity(db.get(), [](AcDbEntity* e) {
        auto* h = AcDbHatch::cast(e);
        ASSERT_NE(h, nullptr);
        EXPECT_NEAR(h->elevation(), 12.5, ge::kParamTol);
    });
    std::string saved;
    ASSERT_EQ(acdbDxfWriteString(db.get(), saved), Acad::eOk);
    // The gradient is searched for as one piece of text, so its groups must come out complete, in
    // the file's order and with nothing in between, repeated codes such as 463, 63 and 421
    // included.
    EXPECT_NE(saved.find(gradient), std::string::npos);
    EXPECT_NE(saved.find(kSeed), std::string::npos) << saved;
    auto again = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(again.get(), saved.data(), saved.size()), Acad::eOk);
    std::string resaved;
    ASSERT_EQ(acdbDxfWriteString(again.get(), resaved), Acad::eOk);
    // Saving what was read from our own save must give the same bytes. It is a stronger test than
    // looking for the two pieces again, as it also covers what nobody listed.
    EXPECT_EQ(resaved, saved);
}

// The gradient, pixel size and seed points of a hatch are part of what undo,
// cancel and copies restore (undoing a change to such a hatch dropped them).
TEST(DxfOtherWriters, GradientAndSeedPointsSurviveUndoCancelAndCopy) {
    // Opens the hatch and changes its elevation from 12.5 to 1, but leaves it open: the caller
    // decides by close or cancel what happens to the change. It returns null when the hatch does
    // not open, so callers test the pointer.
    auto changeElevation = [](AcDbObjectId id) -> AcDbHatch* {
        AcDbHatch* h = nullptr;
        if (acdbOpenObject(h, id, AcDb::kForWrite) != Acad::eOk) {
            // ASSERT macros return without a value and cannot be used in a lambda that returns a
            // pointer, so the failure is added by hand and null is returned.
            ADD_FAILURE() << "not opened";
            return nullptr;
        }
        h->setElevation(1);
        return h;
    };
    // One way of bringing a hatch back to the state it was read in. After each of them the saved
    // text must still hold the gradient and the seed point, and the elevation must again be 12.5.
    struct Way {
        const char* name;
        std::function<void(AcDbDatabase*, AcDbObjectId)> run;
    } ways[] = {
        {"a change undone",
         [&](AcDbDatabase* db, AcDbObjectId id) {
             // Undo recording has to be on before the mark is set, or there is nothing to go back
             // to. The change counts only once the hatch is closed, so the close comes before
             // undoBackTo.
             db->disableUndoRecording(false);
             int mark = db->setUndoMark();
             if (AcDbHatch* h = changeElevation(id)) h->close();
             EXPECT_TRUE(db->undoBackTo(mark));
         }},
        {"a change cancelled",
         [&](AcDbDatabase*, AcDbObjectId id) {
             // cancel closes the hatch like close does, but throws away what was changed since it
             // was opened; no undo mark is involved here.
             if (AcDbHatch* h = changeElevation(id)) h->cancel();
         }},
        {"a copy in its place",
         [](AcDbDatabase* db, AcDbObjectId id) {
             AcDbEntity* e = nullptr;
             ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
             // The copy is taken while the original is open and before it is erased. It is not in
             // the database, so it is appended as a new entity once the original has been erased
             // and closed.
             auto* copy = AcDbEntity::cast(e->clone());
             e->erase();
             e->close();
             ASSERT_NE(copy, nullptr);
             appendTo(db, copy);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        auto db = std::make_unique<AcDbDatabase>(false, true);
        ASSERT_EQ(acdbDxfReadBuffer(db.get(), kGradientHatch.data(), kGradientHatch.size()), Acad::eOk);
        AcDbObjectId id;
        // The drawing holds one hatch, so the last id seen is the one wanted.
        eachEntity(db.get(), [&](AcDbEntity* e) { id = e->objectId(); });
        way.run(db.get(), id);
        std::string saved;
        ASSERT_EQ(acdbDxfWriteString(db.get(), saved), Acad::eOk);
        EXPECT_NE(saved.find(kGradient), std::string::npos) << saved;
        EXPECT_NE(saved.find(kSeed), std::string::npos) << saved;
        // For undo and cancel this proves that the elevation of 1 was taken back; for the copy it
        // proves that the clone carried the elevation over along with the gradient.
        eachEntity(db.get(),
                   [](AcDbEntity* e) { EXPECT_NEAR(AcDbHatch::cast(e)->elevation(), 12.5, ge::kParamTol); });
    }
}

// The points of a hatch's boundaries and its seed points lie in its plane:
// DXF gives them x and y groups only (a 30 group among them made other
// readers refuse the file). Only the elevation point has its z.
TEST(DxfOtherWriters, HatchBoundaryAndSeedPointsAreWrittenWithoutZ) {
    AcDbDatabase db(true, true);
    auto* h = new AcDbHatch;
    h->setPattern(AcDbHatch::kPreDefined, L"SOLID");
    // Gives the one point of the record that does have a z a value other than 0, so that it can be
    // found again in the text and after reading.
    h->setElevation(12.5);
    AcGePoint2dArray verts;
    verts.append(AcGePoint2d(kX, kY));
    verts.append(AcGePoint2d(kX + 20, kY));
    verts.append(AcGePoint2d(kX + 20, kY + 10));
    AcGeDoubleArray bulges;
    // One bulge per vertex: 0.5 makes an arc of the side from the first to the second vertex,
    // while the other two sides are straight.
    bulges.append(0.5);
    bulges.append(0);
    bulges.append(0);
    // The polyline flag goes with the arrays of vertices and bulges; the loop of curves further
    // down takes the other form of the call, with edges and their types. Both forms are used
    // because a vertex and an edge's end points are written in different places.
    ASSERT_EQ(h->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, verts, bulges), Acad::eOk);
    // The line from (30, 0) to (40, 0) and the half circle of radius 5 about (35, 0) share their
    // end points, so together they close a loop: the arc runs from angle 0 at (40, 0) to pi at
    // (30, 0).
    AcGeLineSeg2d line(AcGePoint2d(kX + 30, kY), AcGePoint2d(kX + 40, kY));
    AcGeCircArc2d arc(AcGePoint2d(kX + 35, kY), 5, 0, 3.14159265358979323846);
    AcGeVoidPointerArray edges;
    edges.append(&line);
    edges.append(&arc);
    // The array of types runs parallel to the array of pointers. The pointers are untyped, so this
    // is the one place that says which class stands behind each of them; the two must be filled in
    // the same order.
    AcGeIntArray types;
    types.append(AcDbHatch::kLine);
    types.append(AcDbHatch::kCirArc);
    ASSERT_EQ(h->appendLoop(AcDbHatch::kDefault, edges, types), Acad::eOk);
    appendTo(&db, h);
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(&db, text), Acad::eOk);
    std::size_t rec = text.find("  0\nHATCH\n", text.find("ENTITIES"));
    ASSERT_NE(rec, std::string::npos);
    // Cuts out the one record: from its 0 group up to the next one. The search for that next one
    // starts four characters on, behind the hatch's own "  0\n".
    const std::string hatch = text.substr(rec, text.find("  0\n", rec + 4) - rec);
    const std::size_t z = hatch.find("\n 30\n");
    EXPECT_NE(z, std::string::npos);
    // The first 30 group is the elevation's and there must be no second. The search goes from the
    // position after the first hit to the end of the hatch, so it covers both loops and any seed
    // points.
    EXPECT_EQ(hatch.find("\n 30\n", z + 1), std::string::npos) << hatch;
    // The third vertex, (kX + 20, kY + 10), must be followed directly by its bulge in group 42.
    // This pins the place where a z would have stood, in the form our writer gives the numbers.
    EXPECT_NE(hatch.find(" 10\n500020\n 20\n3000010\n 42\n"), std::string::npos) << hatch;
    auto back = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(back.get(), text.data(), text.size()), Acad::eOk);
    eachEntity(back.get(), [](AcDbEntity* e) {
        auto* b = AcDbHatch::cast(e);
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(b->elevation(), 12.5, ge::kParamTol);
        ASSERT_EQ(b->numLoops(), 2);
        Adesk::Int32 type = 0;
        AcGePoint2dArray v;
        AcGeDoubleArray bl;
        ASSERT_EQ(b->getLoopAt(0, type, v, bl), Acad::eOk);
        ASSERT_EQ(v.length(), 3);
        // Checks the last vertex, the one reached after the others: without z groups the reader
        // has to step from one point to the next by the repeated 10 alone.
        EXPECT_TRUE(v[2].isEqualTo(AcGePoint2d(kX + 20, kY + 10), ge::kCurveTol));
    });
}

// The flag bits above 8 of another program's spline (1024 here) stay as the
// file gives them through our save, a second read and a copy.
TEST(DxfOtherWriters, SplineFlagBitsAbove8AreKept) {
    // Builds on kSpline, whose flags group holds 8, and puts the subclass markers in front, so the
    // record has the plain standard layout and nothing is unusual but the flags.
    std::string body = "  0\nSPLINE\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbSpline\n" + kSpline;
    body.replace(body.find(" 70\n8\n"), 7, " 70\n1032\n");
    const std::string text = entitiesFile(body);
    auto db = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(db.get(), text.data(), text.size()), Acad::eOk);
    std::string saved;
    ASSERT_EQ(acdbDxfWriteString(db.get(), saved), Acad::eOk);
    // The flags are 1024 + 8 = 1032. Five characters are compared, the newline included, so
    // "10320" would not pass for 1032.
    EXPECT_EQ(saved.substr(valueAt(saved, "SPLINE", " 70"), 5), "1032\n");
    auto again = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(again.get(), saved.data(), saved.size()), Acad::eOk);
    // The copies go into a database of their own, so the flags found in its save can only have
    // come through clone and not from the original.
    AcDbDatabase copies(true, true);
    eachEntity(again.get(), [&](AcDbEntity* e) {
        auto* copy = AcDbEntity::cast(e->clone());
        ASSERT_NE(copy, nullptr);
        appendTo(&copies, copy);
    });
    std::string copied;
    ASSERT_EQ(acdbDxfWriteString(&copies, copied), Acad::eOk);
    EXPECT_EQ(copied.substr(valueAt(copied, "SPLINE", " 70"), 5), "1032\n");
    // With unknown bits kept in the flags, the spline must still be the same curve: the degree and
    // the number of control points show that the bits changed nothing in how the record is
    // understood.
    eachEntity(&copies, [](AcDbEntity* e) {
        auto* s = AcDbSpline::cast(e);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->degree(), 3);
        EXPECT_EQ(s->numControlPoints(), 4);
    });
}

// A whole file of a release: its HEADER with $ACADVER (and $DWGCODEPAGE
// when given), then the sections.
std::string releaseFile(const char* version, const char* codePage, const std::string& sections) {
    // A null code page leaves out $DWGCODEPAGE, as the rows for newer releases do; the bytes of
    // strings in older files are read by the page named here. The sections given must be complete
    // ones from section(), since this function only adds the header in front and EOF behind.
    std::string out = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n" + std::string(version) + "\n";
    if (codePage) out += "  9\n$DWGCODEPAGE\n  3\n" + std::string(codePage) + "\n";
    return out + "  0\nENDSEC\n" + sections + "  0\nEOF\n";
}
std::string section(const char* name, const std::string& body) {
    // Wraps records into a named section. Like entitiesFile it needs a body that ends in a
    // newline, or is empty.
    return "  0\nSECTION\n  2\n" + std::string(name) + "\n" + body + "  0\nENDSEC\n";
}
std::string table(const char* name, const char* handle, const std::string& records) {
    // The number in group 70 is 1 for every table, whatever number of records follows, so a reader
    // must go on to ENDTAB and not trust the count. The handle is the table's own; the records
    // bring theirs, or have none.
    return "  0\nTABLE\n  2\n" + std::string(name) + "\n  5\n" + handle + "\n 70\n1\n" + records + "  0\nENDTAB\n";
}
std::string layer(const std::string& name) {
    // The record has no handle. Its first ten characters are "  0\nLAYER\n", and one case further
    // down cuts them off with substr(10) to put a handle and an owner in between, so this
    // beginning must keep its length.
    return "  0\nLAYER\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\n" + name +
           "\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n";
}
std::string emptyBlock(const std::string& name) {
    // A BLOCK and its ENDBLK with nothing between them. The name is written twice, in groups 2 and
    // 3, and the empty value of group 1 is a line of its own: leaving that line out would shift
    // the pairs.
    return "  0\nBLOCK\n  8\n0\n  2\n" + name + "\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\n" + name +
           "\n  1\n\n  0\nENDBLK\n  8\n0\n";
}
std::string layout(const char* handle, const char* name, int tab, const char* block) {
    // The layout has two groups 330 with different meanings: the first, 1A, is the owner and
    // stands in the record's head, matching the dictionary that dictionaries() makes; the second,
    // at the end of the AcDbLayout part, names the block record.
    std::string out = "  0\nLAYOUT\n  5\n" + std::string(handle) +
                      "\n330\n1A\n100\nAcDbPlotSettings\n100\nAcDbLayout\n  1\n" + name + "\n 70\n1\n 71\n" +
                      std::to_string(tab) + "\n";
    // With a null block the second 330 is left out altogether, which gives a layout without a
    // link, as opposed to one whose link names nothing.
    return block ? out + "330\n" + block + "\n" : out;
}
// The named-object dictionary (C) with one entry (its own dictionary 1A
// with the entries given), as OBJECTS begins.
std::string dictionaries(const char* key, const std::string& entries) {
    // The entries are pairs of a name (3) and a handle (350), written directly behind the inner
    // dictionary's groups. The objects they name must follow in the same section and give 1A as
    // their owner.
    return "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n  3\n" + std::string(key) +
           "\n350\n1A\n  0\nDICTIONARY\n  5\n1A\n330\nC\n100\nAcDbDictionary\n281\n1\n" + entries;
}

// The records of one type in a file's text, each as its groups.
using Groups = std::vector<std::pair<int, std::string>>;
std::vector<Groups> recordsOf(const std::string& text, const std::string& type) {
    // Reads two lines at a time, a code and its value. A 0 group starts a record, and groups are
    // collected only while the current record is of the wanted type, compared exactly and with
    // regard to case. Records nested behind a table's head are separate records, so the groups of
    // a TABLE end at its first entry.
    std::vector<Groups> out;
    std::istringstream in(text);
    std::string code, value;
    Groups* cur = nullptr;
    while (std::getline(in, code) && std::getline(in, value)) {
        // std::stoi skips the blanks in front of a padded code, so "  0" and " 62" become numbers;
        // a line that is no number throws, which ends the test and shows that the pairs are out of
        // step.
        int c = std::stoi(code);
        if (c == 0) {
            // cur points into the result vector. A further emplace_back may move the elements, but
            // it happens here together with a new value for cur, so no old pointer is used
            // afterwards.
            cur = value == type ? &out.emplace_back() : nullptr;
            continue;
        }
        if (cur) cur->emplace_back(c, value);
    }
    return out;
}
std::string groupIn(const Groups& record, int code) {
    // Gives the first group of that code and an empty string when there is none. A group that is
    // there with an empty value looks the same, so callers that need the difference have to look
    // through the record themselves.
    for (const auto& [c, v] : record)
        if (c == code) return v;
    return "";
}

// The entities of the block of that name.
std::vector<AcDbObjectId> blockEntities(AcDbDatabase* db, const wchar_t* name) {
    // Lists the ids of what a block holds, for entities that eachEntity does not reach because
    // they are in neither space. An unknown block name gives an empty list, and the callers assert
    // the size they expect.
    AcDbBlockTable* bt = nullptr;
    std::vector<AcDbObjectId> out;
    if (db->getBlockTable(bt, AcDb::kForRead) != Acad::eOk) return out;
    AcDbBlockTableRecord* b = nullptr;
    if (bt->getAt(name, b, AcDb::kForRead) == Acad::eOk) {
        for (const AcDbObjectId& id : b->entityIds())
            out.push_back(id);
        b->close();
    }
    bt->close();
    return out;
}

// Each layout of the layout dictionary and its block name each other; the
// blocks' names as expected.
void expectLayoutsLinked(AcDbDatabase* db, const std::map<std::wstring, std::wstring>& blockOf) {
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(db->getLayoutDictionary(dict, AcDb::kForRead), Acad::eOk);
    // The number of entries is compared first, as the loop alone would not notice an expected
    // layout that the dictionary lacks.
    EXPECT_EQ(dict->numEntries(), blockOf.size());
    // The iterator is an object the caller has to delete; the dictionary stays open until the loop
    // is done, since the iterator walks over it.
    AcDbDictionaryIterator* it = dict->newIterator();
    for (; it && !it->done(); it->next()) {
        AcDbLayout* l = nullptr;
        ASSERT_EQ(acdbOpenObject(l, it->objectId(), AcDb::kForRead), Acad::eOk);
        SCOPED_TRACE(dxf_utf8(l->layoutName()));
        AcDbBlockTableRecord* b = nullptr;
        ASSERT_EQ(acdbOpenObject(b, l->getBlockTableRecordId(), AcDb::kForRead), Acad::eOk);
        // The link is checked from both ends: the layout names a block record, and that record
        // must name this same layout. One direction can be right while the other still points to
        // something that does not exist.
        EXPECT_EQ(b->getLayoutId(), l->objectId());
        auto want = blockOf.find(l->layoutName());
        ASSERT_NE(want, blockOf.end());
        EXPECT_STREQ(b->name(), want->second.c_str());
        b->close();
        l->close();
    }
    delete it;
    dict->close();
}

// One row for whole files: the text, a check that gets the database and the text saved from it,
// and what the first read should report as left out. The second read of our own save must leave
// out nothing, whatever stands here.
struct OtherFile {
    const char* name;
    std::string text;
    // After the first read and after our save and a second read, with the
    // save of that database.
    std::function<void(AcDbDatabase*, const std::string& saved)> check;
    // The default of 0 means that a row which does not mention it also asserts that nothing was
    // lost, so a new loss in an old row is a failure.
    std::size_t leftOut = 0; // entities (or values) the first read leaves out
    // Where the first of them is: the first match of this text starts the
    // group whose line the report names (empty: not checked).
    std::string firstLeftOut = {};
};

// The data of the XRECORD of that handle (the caller releases it; null when
// none), and its groups' codes.
resbuf* xrecordData(AcDbDatabase* db, const wchar_t* handle, std::vector<int>& codes) {
    // Cleared first, so a caller that reuses the vector, or a handle that names nothing, never
    // leaves old codes in it. An empty vector then means either no such record or one without
    // data.
    codes.clear();
    AcDbObjectId id;
    AcDbXrecord* x = nullptr;
    // The handle is looked up without making an object for it, so asking for a record that was
    // left out of the drawing does not change the drawing.
    if (db->getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk ||
        acdbOpenObject(x, id, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    resbuf* data = nullptr;
    // The chain is a copy for the caller to release, and the record can be closed before it is
    // read. The codes are collected separately because most rows compare the whole sequence of
    // codes in one expectation.
    x->rbChain(&data);
    x->close();
    for (const resbuf* rb = data; rb; rb = rb->rbnext)
        codes.push_back(rb->restype);
    return data;
}

std::vector<OtherFile> otherFiles() {
    // The rows below give the shapes of whole files. Their checks run twice, so they may not
    // change the database, and whatever they open they have to close again before the second save
    // and read.
    const std::string entities = "  0\nSECTION\n  2\nENTITIES\n";
    // Finds the single entity of a drawing and hands it out open for read; the caller closes it.
    // It comes back as null when there is none, and the count reports it when there is not exactly
    // one.
    auto only = [](AcDbDatabase* db) {
        AcDbEntity* found = nullptr;
        int n = 0;
        eachEntity(db, [&](AcDbEntity* e) {
            ++n;
            AcDbEntity* open = nullptr;
            // The visitor closes its own pointer when the callback returns, so the entity is
            // opened a second time here to stay usable afterwards. Several openings for read are
            // allowed at once.
            if (acdbOpenObject(open, e->objectId(), AcDb::kForRead) == Acad::eOk) {
                // With more than one entity the earlier one is closed before it is replaced, so at
                // most one stays open for the caller to close.
                if (found) found->close();
                found = open;
            }
        });
        EXPECT_EQ(n, 1);
        return found;
    };
    auto mtext = [](const std::string& groups) {
        // The common beginning of the MTEXT rows: attachment 5, the middle centre, and a direction
        // of (0.8, 0.6, 0) in group 11. The special groups of each row are added behind it, which
        // is where an embedded object has to stand.
        return section("ENTITIES", "  0\nMTEXT\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbMText\n" + pt(10, 1, 2) +
                                       " 40\n2.5\n 41\n30\n 71\n5\n 72\n1\n  1\nK0+100\n 11\n0.8\n 21\n0.6\n 31\n0\n" +
                                       groups);
    };
    return {
        {"an R12 LINE with its coordinates grouped by axis",
         releaseFile("AC1009", "ANSI_1252",
                     section("ENTITIES", "  0\nLINE\n  8\nROAD\n 10\n" + std::to_string(kX) + "\n 11\n" +
                                             std::to_string(kX + 10) + "\n 20\n" + std::to_string(kY) +
                                             "\n 21\n" + std::to_string(kY + 5) + "\n 30\n1\n 31\n2\n")),
         [=](AcDbDatabase* db, const std::string&) {
             AcDbEntity* e = only(db);
             ASSERT_NE(AcDbLine::cast(e), nullptr);
             // The file gives x, x, y, y, z, z: groups 10, 11, 20, 21, 30, 31. A reader that
             // expects 20 and 30 directly behind 10 would lose them; the coordinates have to be
             // joined by their codes and not by their places.
             EXPECT_TRUE(AcDbLine::cast(e)->startPoint().isEqualTo(othersAt(0, 0, 1), ge::kCurveTol));
             EXPECT_TRUE(AcDbLine::cast(e)->endPoint().isEqualTo(othersAt(10, 5, 2), ge::kCurveTol));
             e->close();
         }},
        {"an R2000 file in code page 1252",
         releaseFile("AC1015", "ANSI_1252",
                     section("TABLES", table("LAYER", "2", layer("Caf\xE9"))) +
                         section("ENTITIES", "  0\nTEXT\n  8\nCaf\xE9\n" + pt(10, 1, 2) +
                                                 " 40\n2.5\n  1\nStra\xDF" "e \xB0 K0+100\n")),
         [=](AcDbDatabase* db, const std::string&) {
             AcDbEntity* e = only(db);
             ASSERT_NE(AcDbText::cast(e), nullptr);
             // In code page 1252 the bytes E9, DF and B0 are the letters é and ß and the degree
             // sign. The layer's name is in both the table and the text's group 8, and both must
             // come out the same for the text to be on that layer.
             EXPECT_EQ(e->layer(), L"Caf\u00E9");
             EXPECT_STREQ(AcDbText::cast(e)->textStringConst(), L"Stra\u00DFe \u00B0 K0+100");
             e->close();
         }},
        {"an R2004 file in code page 936",
         releaseFile("AC1018", "ANSI_936",
                     section("TABLES", table("LAYER", "2", layer("\xB5\xC0\xC2\xB7"))) +
                         section("ENTITIES", "  0\nTEXT\n  8\n\xB5\xC0\xC2\xB7\n" + pt(10, 1, 2) +
                                                 " 40\n2.5\n  1\nK0+100 \xB5\xC0\xC2\xB7\n")),
         [=](AcDbDatabase* db, const std::string&) {
             AcDbEntity* e = only(db);
             ASSERT_NE(AcDbText::cast(e), nullptr);
             // In code page 936 each character takes two bytes: B5 C0 is 道 and C2 B7 is 路. A
             // reader that goes byte by byte would make four characters of them, and the layer
             // would not match either.
             EXPECT_EQ(e->layer(), L"道路");
             EXPECT_STREQ(AcDbText::cast(e)->textStringConst(), L"K0+100 道路");
             e->close();
         }},
        {"a layer named with \\U+ escapes and a text with \\M+ and \\U+ escapes",
         releaseFile("AC1018", "ANSI_1252",
                     section("TABLES", table("LAYER", "2", layer("\\U+0391\\U+0392"))) +
                         section("ENTITIES", "  0\nTEXT\n  8\n\\U+0391\\U+0392\n" + pt(10, 1, 2) +
                                                 " 40\n2.5\n  1\n\\M+5B5C0\\U+00E9\n")),
         [=](AcDbDatabase* db, const std::string&) {
             AcDbEntity* e = only(db);
             ASSERT_NE(AcDbText::cast(e), nullptr);
             // A \U+ escape holds four hexadecimal digits of a Unicode value, so the layer is
             // named by the two Greek capitals 0391 and 0392, in the table and in the entity
             // alike.
             EXPECT_EQ(e->layer(), L"\u0391\u0392");
             // The \M+ form names a code page by its first digit and then gives two bytes in that
             // page: 5 is page 936, and B5C0 is the same 道 as in the row above. The two escapes
             // stand directly next to each other, so the first must take exactly five characters
             // behind its \M+.
             EXPECT_STREQ(AcDbText::cast(e)->textStringConst(), L"道\u00E9");
             e->close();
         }},
        {"an R2018 MTEXT with an embedded object and a background",
         releaseFile("AC1032", nullptr,
                     mtext(" 73\n2\n 44\n1.25\n 90\n1\n 63\n3\n 45\n1.5\n441\n33554560\n101\nEmbedded Object\n"
                           " 70\n1\n 10\n1\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n 40\n30\n 41\n0\n 42\n30\n"
                           " 43\n10\n 71\n2\n 72\n1\n 44\n30\n 45\n1.25\n 73\n0\n 74\n0\n 46\n0\n")),
         [=](AcDbDatabase* db, const std::string& saved) {
             AcDbEntity* e = only(db);
             auto* t = AcDbMText::cast(e);
             ASSERT_NE(t, nullptr);
             // Behind the 101 marker the embedded object repeats the codes 10, 11, 40, 41, 44, 45,
             // 70 to 74 with other values. If any of them were taken for the text's own, the
             // location would be (1, 0) and the height 30, so the values checked here all come
             // from before the marker.
             EXPECT_TRUE(t->location().isEqualTo(othersAt(1, 2), ge::kCurveTol));
             EXPECT_TRUE(t->direction().isEqualTo(AcGeVector3d(0.8, 0.6, 0), ge::kCurveTol));
             EXPECT_NEAR(t->textHeight(), 2.5, ge::kParamTol);
             EXPECT_NEAR(t->width(), 30, ge::kParamTol);
             // The text's 71 is 5, the middle centre; the embedded object has a 71 of 2.
             EXPECT_EQ(t->attachment(), AcDbMText::kMiddleCenter);
             EXPECT_EQ(t->lineSpacingStyle(), AcDb::kExactly);
             EXPECT_NEAR(t->lineSpacingFactor(), 1.25, ge::kParamTol);
             // Group 90 is 1, a background in a colour of its own, which group 63 gives as 3. So
             // the fill is on, but it neither follows the drawing's background nor draws a frame.
             EXPECT_TRUE(t->backgroundFillOn());
             EXPECT_FALSE(t->useBackgroundColorOn());
             EXPECT_FALSE(t->showBorders());
             AcCmColor fill;
             t->getBackgroundFillColor(fill);
             EXPECT_EQ(fill.colorIndex(), 3);
             double scale = 0;
             t->getBackgroundScaleFactor(scale);
             EXPECT_NEAR(scale, 1.5, ge::kParamTol);
             AcCmTransparency clear;
             t->getBackgroundTransparency(clear);
             // Group 441 holds 33554560, which is 0x02000080: the low byte 0x80 is the alpha of
             // 128, and the bits above say that an alpha is given.
             EXPECT_TRUE(clear == AcCmTransparency(128));
             e->close();
             const std::vector<Groups> saves = recordsOf(saved, "MTEXT");
             ASSERT_EQ(saves.size(), 1u);
             // The embedded object is not interpreted but has to be written back behind the text's
             // own groups. Group 43 occurs in the embedded object alone, so finding its 10 means
             // the object's contents are still there.
             EXPECT_EQ(groupIn(saves[0], 101), "Embedded Object");
             EXPECT_EQ(groupIn(saves[0], 43), "10");
         }},
        {"an MTEXT whose embedded object holds \\U+ escapes and a control character",
         releaseFile("AC1032", nullptr,
                     mtext("101\nEmbedded Object\n 70\n1\n  1\nK0+100 \\U+00C4\x0C\n 10\n1\n 20\n0\n 30\n0\n")),
         [=](AcDbDatabase*, const std::string& saved) {
             // The embedded object as written, the control character in the
             // caret form (ezdxf keeps an embedded object as it reads it).
             const std::vector<Groups> saves = recordsOf(saved, "MTEXT");
             ASSERT_EQ(saves.size(), 1u);
             std::vector<std::string> after;
             bool embedded = false;
             // Group 1 exists twice in this record, as the text and inside the embedded object, so
             // collecting starts only after the 101 group has gone by.
             for (const auto& [code, value] : saves[0]) {
                 embedded = embedded || (code == 101 && value == "Embedded Object");
                 if (embedded && code == 1) after.push_back(value);
             }
             // The byte 0C is written as "^L": a control character becomes a caret and the
             // character 64 places above it, 12 + 64 = 76, which is L. The \U+00C4 escape next to
             // it stays an escape.
             EXPECT_EQ(after, std::vector<std::string>{"K0+100 \\U+00C4^L"});
         }},
        {"an MTEXT with a text frame",
         releaseFile("AC1032", nullptr, mtext(" 73\n1\n 44\n1\n 90\n16\n")),
         [=](AcDbDatabase* db, const std::string&) {
             AcDbEntity* e = only(db);
             auto* t = AcDbMText::cast(e);
             ASSERT_NE(t, nullptr);
             // A value of 16 in group 90 asks for a frame around the text without any fill, so the
             // two properties must be kept apart. Group 73 with 1 is the line spacing of at least
             // the given distance.
             EXPECT_TRUE(t->showBorders());
             EXPECT_FALSE(t->backgroundFillOn());
             EXPECT_EQ(t->lineSpacingStyle(), AcDb::kAtLeast);
             e->close();
         }},
        {"an IMAGE with its display options and an inverted clip",
         releaseFile("AC1024", nullptr,
                     section("ENTITIES", "  0\nIMAGE\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbRasterImage\n 90\n0\n" +
                                             pt(10, 0, 0) +
                                             " 11\n0.1\n 21\n0\n 31\n0\n 12\n0\n 22\n0.1\n 32\n0\n 13\n200\n 23\n100\n"
                                             " 70\n15\n280\n1\n281\n70\n282\n40\n283\n20\n 71\n2\n 91\n5\n"
                                             " 14\n10\n 24\n10\n 14\n150\n 24\n10\n 14\n150\n 24\n90\n 14\n10\n 24\n80\n"
                                             " 14\n10\n 24\n10\n290\n1\n")),
         [=](AcDbDatabase* db, const std::string&) {
             AcDbEntity* e = only(db);
             auto* image = AcDbRasterImage::cast(e);
             ASSERT_NE(image, nullptr);
             // The display options come as one number, 15 = 1 + 2 + 4 + 8. Three of its bits are
             // asked for here: showing the image, showing it when it is not aligned with the
             // screen, and transparency.
             EXPECT_TRUE(image->showImage());
             EXPECT_TRUE(image->isSetDisplayOpt(AcDbRasterImage::kShowUnAligned));
             EXPECT_TRUE(image->isSetDisplayOpt(AcDbRasterImage::kTransparent));
             EXPECT_EQ(image->brightness(), 70);
             EXPECT_EQ(image->contrast(), 40);
             EXPECT_EQ(image->fade(), 20);
             // The flag in group 290 reverses the clip: the part inside the boundary is hidden and
             // not the part outside. It stands behind the boundary points, at the end of the
             // record.
             EXPECT_TRUE(image->isClipInverted());
             // The five points close on the first one, so four remain. The boundary is in pixels,
             // not in drawing units, and so has no survey offset: the third point is (150, 90) in
             // an image of 200 by 100.
             ASSERT_EQ(image->clipBoundary().length(), 4);
             EXPECT_TRUE(image->clipBoundary()[2].isEqualTo(AcGePoint2d(150, 90), ge::kCurveTol));
             e->close();
         }},
        {"a dimension inside a block with its own anonymous block",
         releaseFile("AC1015", "ANSI_1252",
                     section("BLOCKS",
                             "  0\nBLOCK\n  8\n0\n  2\nMARKS\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\nMARKS\n  1\n\n"
                             "  0\nDIMENSION\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbDimension\n  2\n*D7\n" +
                                 pt(10, 10, 5) + pt(11, 4, 7) +
                                 " 70\n32\n  3\nStandard\n100\nAcDbAlignedDimension\n" + pt(13, 0, 0) +
                                 pt(14, 10, 0) + "100\nAcDbRotatedDimension\n 50\n0\n  0\nENDBLK\n  8\n0\n" +
                                 "  0\nBLOCK\n  8\n0\n  2\n*D7\n 70\n1\n 10\n0\n 20\n0\n 30\n0\n  3\n*D7\n  1\n\n"
                                 "  0\nTEXT\n  8\n0\n" +
                                 pt(10, 3, 6.5) + " 40\n1\n  1\n10\n 72\n1\n" + pt(11, 4, 7) +
                                 "  0\nENDBLK\n  8\n0\n") +
                         section("ENTITIES", "  0\nINSERT\n  8\nROAD\n  2\nMARKS\n" + pt(10, 100, 100))),
         [=](AcDbDatabase* db, const std::string& saved) {
             // The dimension is in the block MARKS and not in model space, where there is just the
             // insert, so it is fetched from the block's own list.
             std::vector<AcDbObjectId> ids = blockEntities(db, L"MARKS");
             ASSERT_EQ(ids.size(), 1u);
             AcDbDimension* d = nullptr;
             ASSERT_EQ(acdbOpenObject(d, ids[0], AcDb::kForRead), Acad::eOk);
             EXPECT_TRUE(d->textPosition().isEqualTo(othersAt(4, 7), ge::kCurveTol));
             AcDbBlockTableRecord* pic = nullptr;
             // The block *D7 with the drawn dimension stands behind MARKS in the file, so when the
             // dimension is read its block does not exist yet. The name has to be turned into a
             // link later on, or kept until then.
             ASSERT_EQ(acdbOpenObject(pic, d->dimBlockId(), AcDb::kForRead), Acad::eOk);
             EXPECT_STREQ(pic->name(), L"*D7");
             pic->close();
             d->close();
             const std::vector<Groups> dims = recordsOf(saved, "DIMENSION");
             ASSERT_EQ(dims.size(), 1u);
             // The numbers are compared after std::stod, because the writer may give 500004 where
             // the text here was made with six decimals.
             EXPECT_EQ(std::stod(groupIn(dims[0], 11)), kX + 4);
             EXPECT_EQ(std::stod(groupIn(dims[0], 21)), kY + 7);
         }},
        {"a dimension whose definition point's y follows a damaged subclass marker",
         releaseFile("AC1015", "ANSI_1252",
                     section("ENTITIES", "  0\nDIMENSION\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbDimension\n 10\n" +
                                             std::to_string(kX + 10) + "\n100\nAcDbAlig500000\n 20\n" +
                                             std::to_string(kY + 5) + "\n 30\n0\n" + pt(11, 4, 7) +
                                             " 70\n32\n  1\n<>\n100\nAcDbAlignedDimension\n" + pt(13, 0, 0) +
                                             pt(14, 10, 0) + "100\nAcDbRotatedDimension\n 50\n0\n")),
         [=](AcDbDatabase* db, const std::string& saved) {
             AcDbEntity* e = only(db);
             auto* d = AcDbRotatedDimension::cast(e);
             ASSERT_NE(d, nullptr);
             // The x of the definition point stands before a damaged marker and its y and z behind
             // it. The marker names no known part, so it must not cut the point in two: x = 10 and
             // y = 5 still belong together.
             EXPECT_TRUE(d->dimLinePoint().isEqualTo(othersAt(10, 5), ge::kCurveTol));
             e->close();
             const std::vector<Groups> dims = recordsOf(saved, "DIMENSION");
             ASSERT_EQ(dims.size(), 1u);
             EXPECT_EQ(std::stod(groupIn(dims[0], 10)), kX + 10);
             EXPECT_EQ(std::stod(groupIn(dims[0], 20)), kY + 5);
         }},
        {"a dimension whose parts' markers are all damaged",
         releaseFile("AC1015", "ANSI_1252",
                     section("ENTITIES", "  0\nDIMENSION\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbAlgnedDim\n" +
                                             pt(13, 0, 0) + pt(14, 10, 0) + "100\nAcDbDimensin\n" +
                                             pt(10, 10, 5) + pt(11, 4, 7) + " 70\n32\n  1\n<>\n")),
         [=](AcDbDatabase* db, const std::string& saved) {
             // (Its groups go to their parts as those of a dimension
             // without markers do, and none is lost; ezdxf takes the parts
             // by their places and reads none of these points.)
             AcDbEntity* e = only(db);
             auto* d = AcDbRotatedDimension::cast(e);
             ASSERT_NE(d, nullptr);
             // No marker in this record can be relied on, and groups 13 and 14 stand in front of
             // 10 and 11. The class comes from group 70, whose 32 leaves the low bits at 0, a
             // rotated dimension, and the points are placed by their codes.
             EXPECT_TRUE(d->dimLinePoint().isEqualTo(othersAt(10, 5), ge::kCurveTol));
             EXPECT_TRUE(d->xLine1Point().isEqualTo(othersAt(0, 0), ge::kCurveTol));
             EXPECT_TRUE(d->xLine2Point().isEqualTo(othersAt(10, 0), ge::kCurveTol));
             e->close();
             const std::vector<Groups> dims = recordsOf(saved, "DIMENSION");
             ASSERT_EQ(dims.size(), 1u);
             // What is written back must have the definition point with both its coordinates; the
             // position is checked in the text too, since it is the save that other programs open.
             EXPECT_EQ(std::stod(groupIn(dims[0], 10)), kX + 10);
             EXPECT_EQ(std::stod(groupIn(dims[0], 20)), kY + 5);
         }},
        {"a dimension whose aligned part's marker stands without its AcDbDimension part",
         releaseFile("AC1015", "ANSI_1252",
                     section("ENTITIES", "  0\nDIMENSION\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbAlignedDimension\n" +
                                             pt(10, 10, 5) + pt(11, 4, 7) + " 70\n33\n  1\n<>\n  3\nStandard\n" +
                                             pt(13, 0, 0) + pt(14, 10, 0))),
         [=](AcDbDatabase* db, const std::string& saved) {
             // (The definition point lost its y before; ezdxf takes the
             // parts by their places and reads the definition point, but
             // not the extension lines' points.)
             AcDbEntity* e = only(db);
             // The 33 in group 70 is 32 + 1, and 1 is the aligned kind. Group 10 belongs to the
             // AcDbDimension part that this record does not have, so the reader must accept it
             // under the marker that is there.
             auto* d = AcDbAlignedDimension::cast(e);
             ASSERT_NE(d, nullptr);
             EXPECT_TRUE(d->dimLinePoint().isEqualTo(othersAt(10, 5), ge::kCurveTol));
             EXPECT_TRUE(d->xLine1Point().isEqualTo(othersAt(0, 0), ge::kCurveTol));
             EXPECT_TRUE(d->xLine2Point().isEqualTo(othersAt(10, 0), ge::kCurveTol));
             e->close();
             const std::vector<Groups> dims = recordsOf(saved, "DIMENSION");
             ASSERT_EQ(dims.size(), 1u);
             EXPECT_EQ(std::stod(groupIn(dims[0], 10)), kX + 10);
             EXPECT_EQ(std::stod(groupIn(dims[0], 20)), kY + 5);
         }},
        {"a dimension whose insertion point's y and z come without its x",
         releaseFile("AC1015", "ANSI_1252",
                     section("ENTITIES", "  0\nDIMENSION\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbDimension\n" +
                                             pt(10, 10, 5) + pt(11, 4, 7) + " 22\n" + std::to_string(kY + 7) +
                                             "\n 32\n0\n 70\n32\n  1\n<>\n100\nAcDbAlignedDimension\n" +
                                             pt(13, 0, 0) + pt(14, 10, 0) +
                                             "100\nAcDbRotatedDimension\n 50\n0\n")),
         [=](AcDbDatabase* db, const std::string& saved) {
             // (ezdxf reads no insertion point either: a y alone is no
             // point's.)
             AcDbEntity* e = only(db);
             auto* d = AcDbRotatedDimension::cast(e);
             ASSERT_NE(d, nullptr);
             EXPECT_TRUE(d->dimLinePoint().isEqualTo(othersAt(10, 5), ge::kCurveTol));
             EXPECT_TRUE(d->xLine2Point().isEqualTo(othersAt(10, 0), ge::kCurveTol));
             e->close();
             const std::vector<Groups> dims = recordsOf(saved, "DIMENSION");
             ASSERT_EQ(dims.size(), 1u);
             // The lone y and z must leave no trace: if they were completed by an x of 0, the save
             // would hold a point that the file never gave. The expected report is one omission,
             // at the line of the 22 group.
             for (const auto& [code, value] : dims[0])
                 EXPECT_TRUE(code != 12 && code != 22 && code != 32) << code << " " << value;
         },
         1, " 22\n"},
        {"a spline whose first control point's z comes before its x",
         releaseFile(
             "AC1015", "ANSI_1252",
             section("ENTITIES", "  0\nSPLINE\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbSpline\n"
                                 " 70\n8\n 71\n3\n 72\n8\n 73\n4\n 74\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n0\n"
                                 " 40\n1\n 40\n1\n 40\n1\n 40\n1\n 30\n4\n 10\n" +
                                     std::to_string(kX) + "\n 20\n" + std::to_string(kY) + "\n" +
                                     pt(10, 10, 5) + pt(10, 20, -5) + pt(10, 30, 0))),
         [=](AcDbDatabase* db, const std::string&) {
             // (ezdxf's first control point is at 0, its z no point's.)
             AcDbEntity* e = only(db);
             auto* sp = AcDbSpline::cast(e);
             ASSERT_NE(sp, nullptr);
             AcGePoint3d first;
             ASSERT_EQ(sp->getControlPointAt(0, first), Acad::eOk);
             // The 30 group in front of the first x follows no point, so its 4 is dropped and the
             // first control point keeps z = 0. Giving it to the next point would move the curve,
             // and it is counted as left out at its own line.
             EXPECT_TRUE(first.isEqualTo(othersAt(0, 0, 0), ge::kCurveTol));
             EXPECT_EQ(sp->numControlPoints(), 4);
             e->close();
         },
         1, " 30\n4\n"},
        {"a spline whose control point's z follows a knot instead of its y",
         releaseFile(
             "AC1015", "ANSI_1252",
             section("ENTITIES", "  0\nSPLINE\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbSpline\n"
                                 " 70\n8\n 71\n3\n 72\n8\n 73\n4\n 74\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n0\n"
                                 " 40\n1\n 40\n1\n 40\n1\n 40\n1\n" +
                                     pt(10, 0, 0) + " 10\n" + std::to_string(kX + 10) + "\n 40\n2\n 30\n7\n" +
                                     pt(10, 20, -5) + pt(10, 30, 0))),
         [=](AcDbDatabase* db, const std::string& saved) {
             // (The z that follows no y is no point's and is left out; the
             // knot before it stays a knot, written back as read. ezdxf
             // refuses the file.)
             AcDbEntity* e = only(db);
             auto* sp = AcDbSpline::cast(e);
             ASSERT_NE(sp, nullptr);
             // The second control point has an x, then a knot, then a z, and no y. It still counts
             // as one of the four; only the z that follows no y is left out.
             EXPECT_EQ(sp->numControlPoints(), 4);
             e->close();
             const std::vector<Groups> splines = recordsOf(saved, "SPLINE");
             ASSERT_EQ(splines.size(), 1u);
             std::vector<double> knots;
             for (const auto& [code, value] : splines[0])
                 if (code == 40) knots.push_back(std::stod(value));
             // The ninth value is the 2 that stands between the point's coordinates. It is a knot
             // by its code, so it goes to the end of the knot list although eight would fit the
             // four points.
             EXPECT_EQ(knots, (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1, 2}));
         },
         1, " 30\n7\n"},
        {"a text whose parts' markers are damaged",
         releaseFile("AC1015", "ANSI_1252",
                     section("ENTITIES", "  0\nTEXT\n100\nAcDbEnt1ty\n  8\nROAD\n100\nAcDbTExt\n" + pt(10, 1, 2) +
                                             " 40\n2.5\n  1\nK0+100\n100\nAcDbText\n")),
         [=](AcDbDatabase* db, const std::string&) {
             AcDbEntity* e = only(db);
             auto* t = AcDbText::cast(e);
             ASSERT_NE(t, nullptr);
             // The entity marker and the text marker are both misspelt, and the last marker, which
             // is correct, has no groups behind it. A reader that took the position from correctly
             // marked parts only would find none at all.
             EXPECT_TRUE(t->position().isEqualTo(othersAt(1, 2), ge::kCurveTol));
             EXPECT_NEAR(t->height(), 2.5, ge::kParamTol);
             EXPECT_STREQ(t->textStringConst(), L"K0+100");
             EXPECT_EQ(t->layer(), L"ROAD");
             e->close();
         }},
        {"a text whose type is written in another case and whose markers are misspelt",
         releaseFile("AC1015", "ANSI_1252",
                     section("ENTITIES", "  0\ntEXT\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbTxt\n" +
                                             pt(10, 1, 2) + " 40\n2.5\n  1\nK0+100\n100\nAcDbTxt\n 72\n1\n" +
                                             pt(11, 5, 6))),
         [=](AcDbDatabase* db, const std::string& saved) {
             // (Read as a TEXT, by a text's rules: its position as the
             // file gives it.)
             AcDbEntity* e = only(db);
             auto* t = AcDbText::cast(e);
             ASSERT_NE(t, nullptr);
             // Two unknown markers split the text, and the second part holds the alignment. The
             // insertion point has to stay at (1, 2) as given, even though the text is centred on
             // its alignment point at (5, 6).
             EXPECT_TRUE(t->position().isEqualTo(othersAt(1, 2), ge::kCurveTol));
             EXPECT_TRUE(t->alignmentPoint().isEqualTo(othersAt(5, 6), ge::kCurveTol));
             EXPECT_EQ(t->horizontalMode(), AcDb::kTextCenter);
             e->close();
             const std::vector<Groups> texts = recordsOf(saved, "TEXT");
             ASSERT_EQ(texts.size(), 1u);
             // The save is searched for TEXT in capitals, so the type must have been recognized
             // and not carried along in its odd spelling.
             EXPECT_EQ(std::stod(groupIn(texts[0], 10)), kX + 1);
         }},
        {"a polyface mesh whose type is written in another case",
         releaseFile("AC1015", "ANSI_1252",
                     section("ENTITIES", "  0\nPOLYlINE\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbPolyFaceMesh\n"
                                         " 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n64\n 71\n0\n 72\n0\n")),
         [=](AcDbDatabase* db, const std::string& saved) {
             // (A polyline's class by its flags, as for a POLYLINE.)
             AcDbEntity* e = only(db);
             // The same POLYLINE record stands for several classes, and group 70 decides which: 64
             // is a polyface mesh. The choice must work when the type has a small letter in it,
             // just as it does in capitals.
             EXPECT_NE(AcDbPolyFaceMesh::cast(e), nullptr) << dxf_utf8(e->isA()->name());
             e->close();
             const std::vector<Groups> meshes = recordsOf(saved, "POLYLINE");
             ASSERT_EQ(meshes.size(), 1u);
             // Only the bit for the polyface is tested; other bits may be added by the writer
             // without harm to the check.
             EXPECT_EQ(std::stoi(groupIn(meshes[0], 70)) & 64, 64);
         }},
        {"a text whose last part is another class's (its next record's 0 group lost)",
         releaseFile("AC1015", "ANSI_1252",
                     section("ENTITIES", "  0\nTEXT\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbText\n" + pt(10, 1, 2) +
                                             " 40\n2.5\n  1\nK0+100\n100\nAcDbText\n100\nAcDbSpline\n" +
                                             pt(10, 9, 9))),
         [=](AcDbDatabase* db, const std::string&) {
             AcDbEntity* e = only(db);
             auto* t = AcDbText::cast(e);
             ASSERT_NE(t, nullptr);
             // The second group 10 stands behind the marker of a spline. It belongs to another
             // record whose beginning was lost, so it must not replace the text's position of (1,
             // 2) by (9, 9).
             EXPECT_TRUE(t->position().isEqualTo(othersAt(1, 2), ge::kCurveTol));
             e->close();
         },
         // (The spline's part is left out, and reported at its marker.)
         1, "100\nAcDbSpline\n"},
        {"an MTEXT whose text holds a damaged \\U+ escape before an escape at its first cut",
         releaseFile("AC1015", "ANSI_1252",
                     section("ENTITIES", "  0\nMTEXT\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbMText\n" + pt(10, 1, 2) +
                                             " 40\n2.5\n 41\n30\n 71\n1\n  1\n" + std::string(240, 'x') +
                                             "\\U+0\\U+00C4ab\n")),
         [=](AcDbDatabase* db, const std::string& saved) {
             AcDbEntity* e = only(db);
             auto* t = AcDbMText::cast(e);
             ASSERT_NE(t, nullptr);
             // The first \U+ has one digit and is therefore no escape; it stays as four plain
             // characters. The second has four digits and becomes the character C4.
             EXPECT_EQ(std::wstring(t->contentsConst()), std::wstring(240, L'x') + L"\\U+0\u00C4ab");
             e->close();
             // Each group the text is cut into ends where no \U+ reaches
             // over its end by an escape's length.
             const std::vector<Groups> texts = recordsOf(saved, "MTEXT");
             ASSERT_EQ(texts.size(), 1u);
             std::string joined;
             for (const auto& [code, value] : texts[0]) {
                 // A long MTEXT is written in pieces, with group 3 for every piece but the last
                 // and group 1 for the last. The code-1 piece needs no check of its end, as
                 // nothing follows that an escape could run into.
                 if (code != 3 && code != 1) continue;
                 joined += value;
                 if (code != 3) continue;
                 // A whole escape is 7 characters long. The 240 letters are followed by the
                 // damaged escape at 240 and the good one at 244: a piece of 250 characters would
                 // end in the middle of the good one, and one of 244 would end less than 7
                 // characters after the damaged one. So both must move to the next piece.
                 for (std::size_t at = value.find("\\U+"); at != std::string::npos; at = value.find("\\U+", at + 1))
                     EXPECT_LE(at + 7, value.size()) << value.substr(at);
             }
             EXPECT_EQ(joined, std::string(240, 'x') + "\\U+0\\U+00C4ab");
         }},
        {"an MTEXT followed by a line's groups (the line's 0 group lost)",
         releaseFile(
             "AC1015", "ANSI_1252",
             section("ENTITIES", "  0\nMTEXT\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbMText\n" + pt(10, 1, 2) +
                                     " 40\n2.5\n 41\n30\n 71\n1\n  1\nK0+100\n  8\nKERB\n100\nAcDbLine\n" +
                                     pt(10, 9, 9) + pt(11, 19, 9))),
         [=](AcDbDatabase* db, const std::string&) {
             // (ezdxf reads an MTEXT's entity part and text part by their
             // places, and nothing of a later part: its layer is ROAD.)
             AcDbEntity* e = only(db);
             auto* t = AcDbMText::cast(e);
             ASSERT_NE(t, nullptr);
             // The groups of the lost line follow directly: its layer KERB is still in the text's
             // part, its points stand behind the AcDbLine marker. None of them may reach the text,
             // which keeps its location and its layer ROAD.
             EXPECT_TRUE(t->location().isEqualTo(othersAt(1, 2), ge::kCurveTol));
             EXPECT_STREQ(t->contentsConst(), L"K0+100");
             EXPECT_EQ(e->layer(), L"ROAD");
             e->close();
         },
         1, "100\nAcDbLine\n"},
        {"a line whose extended data names a handle in the file's code page",
         releaseFile("AC1015", "ANSI_936",
                     section("ENTITIES", "  0\nLINE\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbLine\n" +
                                             pt(10, 0, 0) + pt(11, 5, 0) + "1001\nACME\n1005\n\xB5\xC0\n")),
         [=](AcDbDatabase* db, const std::string& saved) {
             AcDbEntity* e = only(db);
             resbuf* xd = e->xData(L"ACME");
             // Closed before the assertions, so that an early return from a failed one leaves no
             // entity open. The extended data was handed out as a list of its own and stays
             // usable.
             e->close();
             ASSERT_NE(xd, nullptr);
             ASSERT_NE(xd->rbnext, nullptr);
             EXPECT_EQ(xd->rbnext->restype, 1005);
             // Group 1005 usually holds a hexadecimal handle. Here it holds the bytes B5 C0, which
             // in page 936 are 道, so the value has to be decoded like any other string instead of
             // being read as a number.
             EXPECT_STREQ(xd->rbnext->resval.rstring, L"道");
             acutRelRb(xd);
             const std::vector<Groups> lines = recordsOf(saved, "LINE");
             ASSERT_EQ(lines.size(), 1u);
             EXPECT_EQ(groupIn(lines[0], 1005), "道");
         }},
        {"layouts named by block records that have no handles",
         releaseFile("AC1015", "ANSI_1252",
                     section("TABLES",
                             table("BLOCK_RECORD", "1",
                                   "  0\nBLOCK_RECORD\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
                                   "  2\n*Model_Space\n340\n22\n"
                                   "  0\nBLOCK_RECORD\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
                                   "  2\n*Paper_Space\n340\n23\n")) +
                         section("BLOCKS", emptyBlock("*Model_Space") + emptyBlock("*Paper_Space")) +
                         section("OBJECTS", dictionaries("ACAD_LAYOUT", "  3\nLayout1\n350\n23\n  3\nModel\n350\n22\n") +
                                                layout("22", "Model", 0, "1F") + layout("23", "Layout1", 1, "1E"))),
         [=](AcDbDatabase* db, const std::string& saved) {
             // The block records have no handles, so the layouts' links 1F and 1E name nothing.
             // The connection can be made from the other side: the records name the layouts 22 and
             // 23 in their 340 groups.
             expectLayoutsLinked(db, {{L"Model", L"*Model_Space"}, {L"Layout1", L"*Paper_Space"}});
             // A 330 of 0 in a saved layout would mean that a link could not be resolved. The
             // check goes over both the owner and the block link, and prints the layout's name
             // when it fails.
             for (const Groups& l : recordsOf(saved, "LAYOUT"))
                 for (const auto& [code, value] : l)
                     EXPECT_FALSE(code == 330 && value == "0") << groupIn(l, 1);
         }},
        {"layouts with a dangling link, with none, and without their paper-space block",
         releaseFile("AC1015", "ANSI_1252",
                     section("TABLES", table("BLOCK_RECORD", "1",
                                             "  0\nBLOCK_RECORD\n  5\n1F\n330\n1\n100\nAcDbSymbolTableRecord\n"
                                             "100\nAcDbBlockTableRecord\n  2\n*Model_Space\n340\n22\n")) +
                         section("BLOCKS", emptyBlock("*Model_Space")) +
                         section("OBJECTS",
                                 dictionaries("ACAD_LAYOUT",
                                              "  3\nLayout1\n350\n23\n  3\nLayout2\n350\n24\n  3\nModel\n350\n22\n") +
                                     layout("22", "Model", 0, "1F") + layout("23", "Layout1", 1, "99") +
                                     layout("24", "Layout2", 2, nullptr))),
         [=](AcDbDatabase* db, const std::string& saved) {
             // Layout1 names a record 99 that does not exist and Layout2 names none, and the file
             // has no paper-space block at all. Both get blocks of their own: the first the active
             // name *Paper_Space, the next one the numbered name *Paper_Space0.
             expectLayoutsLinked(db, {{L"Model", L"*Model_Space"},
                                      {L"Layout1", L"*Paper_Space"},
                                      {L"Layout2", L"*Paper_Space0"}});
             for (const Groups& l : recordsOf(saved, "LAYOUT"))
                 for (const auto& [code, value] : l)
                     EXPECT_FALSE(code == 330 && value == "0") << groupIn(l, 1);
         }},
        {"objects kept as read that name text styles by handle",
         releaseFile("AC1018", "ANSI_1252",
                     section("TABLES",
                             table("STYLE", "30",
                                   "  0\nSTYLE\n  5\n11\n330\n30\n100\nAcDbSymbolTableRecord\n100\n"
                                   "AcDbTextStyleTableRecord\n  2\nROADTEXT\n 70\n0\n 40\n0\n 41\n1\n 50\n0\n"
                                   " 71\n0\n 42\n2.5\n  3\ntxt\n  4\n\n"
                                   "  0\nSTYLE\n  5\nF000000000000001\n330\n30\n100\nAcDbSymbolTableRecord\n100\n"
                                   "AcDbTextStyleTableRecord\n  2\nNOTES\n 70\n0\n 40\n0\n 41\n1\n 50\n0\n"
                                   " 71\n0\n 42\n2.5\n  3\ntxt\n  4\n\n")) +
                         section("OBJECTS",
                                 dictionaries("ACAD_MLEADERSTYLE", "  3\nNotes\n350\n42\n  3\nRoad\n350\n41\n") +
                                     "  0\nMLEADERSTYLE\n  5\n41\n330\n1A\n100\nAcDbMLeaderStyle\n179\n2\n170\n2\n"
                                     "342\n11\n"
                                     "  0\nMLEADERSTYLE\n  5\n42\n330\n1A\n100\nAcDbMLeaderStyle\n179\n2\n170\n2\n"
                                     "342\nF000000000000001\n")),
         [=](AcDbDatabase* db, const std::string& saved) {
             // The style whose table comes after it keeps its handle.
             AcDbObjectId id;
             // The handle 11 from the file must still name the style after reading, because the
             // leader styles, which are kept as raw records, name it by that text.
             ASSERT_EQ(db->getAcDbObjectId(id, false, AcDbHandle(L"11")), Acad::eOk);
             AcDbTextStyleTableRecord* st = nullptr;
             ASSERT_EQ(acdbOpenObject(st, id, AcDb::kForRead), Acad::eOk);
             EXPECT_STREQ(st->name(), L"ROADTEXT");
             st->close();
             std::map<std::string, std::string> styleHandles; // name, handle
             for (const Groups& r : recordsOf(saved, "STYLE"))
                 styleHandles[groupIn(r, 2)] = groupIn(r, 5);
             ASSERT_EQ(styleHandles["ROADTEXT"], "11");
             // The second style comes with a very high handle. Whatever handle it has in the save,
             // the test looks it up by the style's name and does not assume that it is the same as
             // in the file.
             ASSERT_FALSE(styleHandles["NOTES"].empty());
             std::map<std::string, std::string> named; // leader style handle, its text style's
             for (const Groups& r : recordsOf(saved, "MLEADERSTYLE"))
                 named[groupIn(r, 5)] = groupIn(r, 342);
             EXPECT_EQ(named["41"], "11");
             // A record kept as read cannot simply be copied out when an object it names has a new
             // handle: its 342 group must show the handle that the style NOTES has in this very
             // save.
             EXPECT_EQ(named["42"], styleHandles["NOTES"]);
         }},
        {"a CIRCLE of radius 0 beside one of radius 2",
         releaseFile("AC1015", "ANSI_1252",
                     section("ENTITIES", "  0\nCIRCLE\n  8\nROAD\n" + pt(10, 3, 4) + " 40\n0\n  0\nCIRCLE\n  8\nROAD\n" +
                                             pt(10, 5, 4) + " 40\n2\n")),
         [=](AcDbDatabase* db, const std::string&) {
             AcDbEntity* e = only(db);
             ASSERT_NE(AcDbCircle::cast(e), nullptr);
             // The circle of radius 0 is left out and counted, and the one behind it must be read
             // as if nothing had happened: its radius and its centre are its own.
             EXPECT_NEAR(AcDbCircle::cast(e)->radius(), 2, ge::kParamTol);
             EXPECT_TRUE(AcDbCircle::cast(e)->center().isEqualTo(othersAt(5, 4), ge::kCurveTol));
             e->close();
         },
         1},
        {"a layer table whose head holds a layer's groups (its record's 0 group lost)",
         releaseFile(
             "AC1018", "ANSI_1252",
             section("TABLES",
                     "  0\nTABLE\n  2\nLAYER\n  5\n2\n 70\n2\n100\nAcDbSymbolTableRecord\n"
                     "100\nAcDbLayerTableRecord\n  2\nRD\n 70\n0\n 62\n250\n420\n4473924\n  6\nCONTINUOUS\n"
                     "  0\nLAYER\n  5\n10\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n"
                     "  2\nKERB\n 70\n0\n 62\n3\n  6\nCONTINUOUS\n  0\nENDTAB\n") +
                 section("ENTITIES", "  0\nLINE\n  5\n30\n100\nAcDbEntity\n  8\nKERB\n100\nAcDbLine\n" +
                                         pt(10, 0, 0) + pt(11, 10, 0))),
         [=](AcDbDatabase* db, const std::string& saved) {
             // (ezdxf's table holds KERB alone: a head holds no layer.)
             AcDbEntity* e = only(db);
             ASSERT_NE(AcDbLine::cast(e), nullptr);
             EXPECT_EQ(e->layer(), L"KERB");
             AcDbLayerTableRecord* l = nullptr;
             ASSERT_EQ(acdbOpenObject(l, e->layerId(), AcDb::kForRead), Acad::eOk);
             // The groups of the layer RD stand in the table's head, before the first record. Had
             // they been given to the next layer, KERB would have the colour 250 instead of its 3.
             EXPECT_EQ(l->color().colorIndex(), 3);
             l->close();
             e->close();
             AcDbLayerTable* t = nullptr;
             ASSERT_EQ(db->getLayerTable(t, AcDb::kForRead), Acad::eOk);
             EXPECT_FALSE(t->has(L"RD"));
             t->close();
             // The head of a table has no place for colours, so the lost layer's 62 and 420 must
             // not be written back in any table's head either.
             for (const Groups& head : recordsOf(saved, "TABLE"))
                 for (const auto& [code, value] : head)
                     EXPECT_TRUE(code != 62 && code != 420) << groupIn(head, 2);
         },
         1, "100\nAcDbSymbolTableRecord\n"},
        {"an XRECORD whose data an embedded object cuts off",
         releaseFile(
             "AC1032", nullptr,
             section("OBJECTS",
                     dictionaries("ROAD_NOTES", "  3\nK0\n350\n40\n") +
                         "  0\nXRECORD\n  5\n40\n330\n1A\n100\nAcDbXrecord\n280\n1\n  1\nstake\n"
                         " 40\n1.5\n101\nEmbedded Object\n 70\n1\n 10\n1\n 20\n2\n 30\n0\n  1\nafter\n")),
         [=](AcDbDatabase* db, const std::string& saved) {
             // (ezdxf's XRECORD holds the groups before the embedded
             // object alone, and writes none.)
             std::vector<int> codes;
             resbuf* data = xrecordData(db, L"40", codes);
             // An ASSERT, since the two lines below it go through the list: with these two codes
             // there are exactly two items, so data and data->rbnext are not null.
             ASSERT_EQ(codes, (std::vector<int>{1, 40}));
             EXPECT_STREQ(data->resval.rstring, L"stake");
             EXPECT_EQ(data->rbnext->resval.rreal, 1.5);
             acutRelRb(data);
             int kept = 0;
             for (const Groups& r : recordsOf(saved, "XRECORD")) {
                 // A saved drawing may hold other XRECORDs, so the one from the file is picked by
                 // its handle, and the count makes sure that it was met once.
                 if (groupIn(r, 5) != "40") continue;
                 ++kept;
                 EXPECT_EQ(groupIn(r, 1), "stake");
                 EXPECT_EQ(groupIn(r, 101), "");
             }
             EXPECT_EQ(kept, 1);
         },
         1, "101\nEmbedded Object\n"},
        {"an XRECORD whose data holds an elevation, a thickness and a z alone",
         releaseFile("AC1032", nullptr,
                     section("OBJECTS", dictionaries("ROAD_NOTES", "  3\nK0\n350\n40\n") +
                                            "  0\nXRECORD\n  5\n40\n330\n1A\n100\nAcDbXrecord\n280\n1\n"
                                            " 38\n7.5\n 39\n8.5\n 30\n9.5\n 40\n1.25\n  1\nstake\n")),
         [=](AcDbDatabase*, const std::string& saved) {
             // (Each is one value: written as a point, its y and z were
             // groups 48 and 58 … that other programs read as data.)
             Groups data;
             // Groups 38, 39 and 30 have codes near those of points, yet each is one number. Only
             // the record's frame (handle, owner, marker, flag 280 and 102 groups) is taken away,
             // and the rest must equal the written list in codes, values and order.
             for (const Groups& r : recordsOf(saved, "XRECORD"))
                 if (groupIn(r, 5) == "40")
                     for (const auto& [code, value] : r)
                         if (code != 5 && code != 330 && code != 100 && code != 280 && code != 102)
                             data.emplace_back(code, value);
             const Groups written = {
                 {38, "7.5"}, {39, "8.5"}, {30, "9.5"}, {40, "1.25"}, {1, "stake"}};
             EXPECT_EQ(data, written);
         }},
        {"a LINE and a record of a kind the suite does not know whose extended data is followed by a paper space group",
         releaseFile("AC1032", nullptr,
                     section("ENTITIES", "  0\nLINE\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n" + pt(10, 0, 0) +
                                             pt(11, 10, 0) + "1001\nACME\n1000\nx\n 67\n1\n"
                                             "  0\nROAD_GADGET\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nRoadGadget\n"
                                             "  1\nwidget\n1001\nACME\n1000\nx\n 67\n1\n")),
         [=](AcDbDatabase* db, const std::string& saved) {
             // (Groups after the extended data are never the record's: both
             // stay in model space.)
             for (const wchar_t* handle : {L"30", L"31"}) {
                 AcDbObjectId id;
                 ASSERT_EQ(db->getAcDbObjectId(id, false, AcDbHandle(handle)), Acad::eOk);
                 AcDbEntity* e = nullptr;
                 ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
                 // The 67 group that would put an entity into paper space stands behind the
                 // extended data, and so does not count for the record. Both the known LINE and
                 // the unknown record must have model space as their owner.
                 EXPECT_EQ(e->ownerId(), db->modelSpaceId());
                 e->close();
             }
             for (const char* type : {"LINE", "ROAD_GADGET"})
                 for (const Groups& r : recordsOf(saved, type))
                     EXPECT_EQ(groupIn(r, 67), "") << type;
         },
         2, " 67\n1\n"},
        {"an XRECORD whose data holds a 16-bit value past 16 bits and one written as a real",
         releaseFile("AC1032", nullptr,
                     section("OBJECTS", dictionaries("ROAD_NOTES", "  3\nK0\n350\n40\n") +
                                            "  0\nXRECORD\n  5\n40\n330\n1A\n100\nAcDbXrecord\n280\n1\n"
                                            " 76\n70000\n 70\n7.5\n  1\nstake\n")),
         [=](AcDbDatabase* db, const std::string& saved) {
             // (70000 would wrap to another value: left out. An integer
             // written as a real is its whole part, as ezdxf reads it.)
             std::vector<int> codes;
             resbuf* data = xrecordData(db, L"40", codes);
             // The code 76 is missing from the list because 70000 does not fit into 16 bits; cut
             // down it would be 70000 - 65536 = 4464, a plausible but wrong number. The 7.5 under
             // code 70 stays, as 7.
             EXPECT_EQ(codes, (std::vector<int>{70, 1}));
             if (data) EXPECT_EQ(data->resval.rint, 7);
             acutRelRb(data);
             for (const Groups& r : recordsOf(saved, "XRECORD"))
                 EXPECT_EQ(groupIn(r, 76), "");
         },
         1, " 76\n70000\n"},
        {"an XRECORD whose data holds groups of negative codes, which name what a session holds",
         releaseFile("AC1032", nullptr,
                     section("OBJECTS", dictionaries("ROAD_NOTES", "  3\nK0\n350\n40\n") +
                                            "  0\nXRECORD\n  5\n40\n330\n1A\n100\nAcDbXrecord\n280\n1\n"
                                            " -1\nstake\n -4\n<AND\n  1\nstake\n")),
         [=](AcDbDatabase* db, const std::string& saved) {
             // (An entity's name and a filter's operator: no file holds
             // them, and the entity name was lost without a word.)
             std::vector<int> codes;
             // The list is needed only for its codes, so what the helper returns is released in
             // the same statement.
             acutRelRb(xrecordData(db, L"40", codes));
             EXPECT_EQ(codes, (std::vector<int>{1}));
             const std::vector<Groups> records = recordsOf(saved, "XRECORD");
             ASSERT_EQ(records.size(), 1u);
             // Checks every code of the saved record and not just those of its data, so a negative
             // one could not hide in the head either.
             for (const auto& [code, value] : records[0])
                 EXPECT_GE(code, 0) << value;
         },
         1, " -1\nstake\n"},
        {"a record of a kind the suite does not know whose point after its extended data has no y",
         releaseFile("AC1032", nullptr,
                     section("ENTITIES", "  0\nROAD_GADGET\n  5\n22\n100\nAcDbEntity\n  8\n0\n100\nRoadGadget\n"
                                         "  1\nwidget\n1001\nACAD\n1000\nx\n 11\n500001\n 20\n3000002\n")),
         [=](AcDbDatabase* db, const std::string& saved) {
             // (The save writes the groups after the extended data before
             // it, where the point without its y would make the reopened
             // drawing leave the record out: it is damaged on the first
             // reading too.)
             AcDbObjectId id;
             // The whole record is left out, not just the damaged point, since nothing is known
             // about the type that would allow part of it to be kept. Asking for its handle must
             // fail, and the save must not contain its type.
             EXPECT_NE(db->getAcDbObjectId(id, false, AcDbHandle(L"22")), Acad::eOk);
             EXPECT_TRUE(recordsOf(saved, "ROAD_GADGET").empty());
         },
         1, "  0\nROAD_GADGET\n"},
        {"an LWPOLYLINE with a layer in its polyline part",
         releaseFile("AC1032", nullptr,
                     section("ENTITIES", "  0\nLWPOLYLINE\n  5\n30\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbPolyline\n"
                                         "  8\n0\n 90\n2\n 70\n0\n" +
                                             pt2(10, 0, 0) + pt2(10, 10, 0))),
         [=](AcDbDatabase* db, const std::string&) {
             // (ezdxf takes an LWPOLYLINE's layer from its entity part
             // alone, a LINE's from its last 8 wherever it stands: the
             // polyline part's is left out, and reported.)
             AcDbEntity* e = only(db);
             ASSERT_NE(AcDbPolyline::cast(e), nullptr);
             // The 8 in the polyline's part says layer 0, but the entity's part already gave ROAD,
             // and that one stays. The stray group is counted as left out at its own line.
             EXPECT_STREQ(e->layer().kwszPtr(), L"ROAD");
             e->close();
         },
         1, "  8\n0\n 90\n"},
        {"a record of a kind the suite does not know with a tab after a number",
         releaseFile("AC1032", nullptr,
                     section("ENTITIES", "  0\nROAD_GADGET\n  5\n22\n100\nAcDbEntity\n  8\n0\n100\nRoadGadget\n"
                                         " 90\n500\t\n  1\nTab\there\n")),
         [=](AcDbDatabase*, const std::string& saved) {
             // (The number is the reader's 500: written "500^I" in the
             // caret form it would be no number, and the save would not
             // open. A text keeps its tab in the caret form.)
             const std::vector<Groups> gadgets = recordsOf(saved, "ROAD_GADGET");
             ASSERT_EQ(gadgets.size(), 1u);
             // The tab behind the number is dropped from an integer group, while the tab inside
             // the string two lines below it is kept and written as "^I": 9 + 64 = 73, the letter
             // I.
             EXPECT_EQ(groupIn(gadgets[0], 90), "500");
             EXPECT_EQ(groupIn(gadgets[0], 1), "Tab^Ihere");
         }},
        {"an ELLIPSE whose lineweight no lineweight has",
         releaseFile("AC1032", nullptr,
                     section("ENTITIES", "  0\nELLIPSE\n  5\n30\n100\nAcDbEntity\n  8\n0\n370\n16383\n100\nAcDbEllipse\n" +
                                             pt(10, 0, 0) + pt(11, 10, 0) + " 40\n0.5\n 41\n0\n 42\n6.283185307179586\n")),
         [=](AcDbDatabase* db, const std::string&) {
             // (No lineweight is 16383: the entity keeps ByLayer.)
             AcDbEntity* e = only(db);
             ASSERT_NE(AcDbEllipse::cast(e), nullptr);
             // A value that is no lineweight must not be stored as it is. The rest of the ellipse
             // is read normally, and the loss of the weight alone is not counted as something left
             // out.
             EXPECT_EQ(e->lineWeight(), AcDb::kLnWtByLayer);
             e->close();
         }},
        {"a TEXT that runs on into an MTEXT whose 0 group was lost",
         releaseFile("AC1032", nullptr,
                     section("ENTITIES", "  0\nTEXT\n  5\n30\n100\nAcDbEntity\n  8\nROAD\n100\nAcxt\n"
                                         "100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n" +
                                             pt(10, 0, 20) + " 40\n1\n 71\n1\n  1\nLine1\n")),
         [=](AcDbDatabase* db, const std::string&) {
             // (ezdxf reads a TEXT's groups from all its parts: position,
             // height and text as here, the layer its last 8.)
             AcDbEntity* e = only(db);
             auto* t = AcDbText::cast(e);
             ASSERT_NE(t, nullptr);
             EXPECT_TRUE(t->position().isEqualTo(othersAt(0, 20), ge::kCurveTol));
             EXPECT_EQ(t->height(), 1.0);
             EXPECT_STREQ(t->textStringConst(), L"Line1");
             // Two records have run together, and a text reads its groups from all its parts, so
             // the later layer 0 replaces ROAD. The other values can only come from the second
             // half, since the first has none.
             EXPECT_STREQ(e->layer().kwszPtr(), L"0");
             e->close();
         }},
        {"a plain TEXT followed by an embedded object",
         releaseFile("AC1032", nullptr,
                     section("ENTITIES", "  0\nTEXT\n  5\n30\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbText\n" +
                                             pt(10, 1, 2) + " 40\n2.5\n  1\nK0+100\n"
                                             "100\nAcDbText\n101\nEmbedded Object\n 70\n1\n  1\nother\n")),
         [=](AcDbDatabase* db, const std::string& saved) {
             // (A plain text has no embedded object; ezdxf reads the text
             // and drops the object too.)
             AcDbObjectId id;
             ASSERT_EQ(db->getAcDbObjectId(id, false, AcDbHandle(L"30")), Acad::eOk);
             AcDbText* t = nullptr;
             ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
             EXPECT_STREQ(t->textStringConst(), L"K0+100");
             EXPECT_EQ(t->position(), othersAt(1, 2));
             t->close();
             // Neither the save of the first database nor that of the second may hold the embedded
             // object, and its string "other" must not have become the text, though it has the
             // same code 1.
             for (const Groups& r : recordsOf(saved, "TEXT")) {
                 EXPECT_EQ(groupIn(r, 1), "K0+100");
                 EXPECT_EQ(groupIn(r, 101), "");
             }
         },
         1, "101\nEmbedded Object\n"},
        {"an INSERT, in lower case as its 0 group is, whose ATTRIB's AcDbAttribute marker is misspelt",
         releaseFile("AC1032", nullptr,
                     section("BLOCKS", emptyBlock("B")) +
                         section("ENTITIES", "  0\ninsert\n  5\n2A0\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n"
                                             " 66\n1\n  2\nB\n" + pt(10, 0, 0) +
                                             "  0\nATTRIB\n  5\n2A1\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n" +
                                             pt(10, 0, 0) + " 40\n0.5\n  1\nK0+000\n100\nAcDbAtribute\n"
                                             "  2\nSTATION\n 70\n1\n 74\n3\n"
                                             "  0\nSEQEND\n  5\n2A2\n100\nAcDbEntity\n  8\n0\n")),
         [=](AcDbDatabase* db, const std::string& saved) {
             // (Its third part is its attribute part by its place, as ezdxf
             // reads it: the attribute keeps its tag, flags and vertical
             // alignment, and stays its insert's.)
             AcDbEntity* e = only(db);
             auto* br = AcDbBlockReference::cast(e);
             ASSERT_NE(br, nullptr);
             // The ids are copied out before the insert is closed, and the attribute is then
             // opened by its own id, as it is an object separate from its insert.
             const AcDbObjectIdArray atts = br->attributeIds();
             e->close();
             ASSERT_EQ(atts.length(), 1);
             AcDbAttribute* a = nullptr;
             ASSERT_EQ(acdbOpenObject(a, atts[0], AcDb::kForRead), Acad::eOk);
             EXPECT_STREQ(a->tagConst(), L"STATION");
             EXPECT_TRUE(a->isInvisible());
             // The 74 group is the vertical alignment of an attribute; 3 is the top. It stands
             // behind the misspelt marker together with the tag and the invisible flag, so all
             // three show that this third part was read as the attribute's.
             EXPECT_EQ(a->verticalMode(), AcDb::kTextTop);
             EXPECT_STREQ(a->textStringConst(), L"K0+000");
             a->close();
             ASSERT_EQ(recordsOf(saved, "ATTRIB").size(), 1u);
             EXPECT_EQ(groupIn(recordsOf(saved, "ATTRIB")[0], 2), "STATION");
         }},
        {"an ATTDEF whose attribute part repeats the text part's alignment",
         releaseFile("AC1032", nullptr,
                     section("ENTITIES", "  0\nATTDEF\n100\nAcDbEntity\n  8\nROAD\n100\nAcDbText\n" + pt(10, 1, 2) +
                                             " 40\n2.5\n  1\nK0+000\n 72\n1\n" + pt(11, 3, 2) +
                                             "100\nAcDbAttributeDefinition\n280\n0\n  3\nStation?\n  2\nSTATION\n"
                                             " 70\n0\n 74\n2\n 72\n0\n" +
                                             pt(11, 0, 0))),
         [=](AcDbDatabase* db, const std::string&) {
             AcDbEntity* e = only(db);
             auto* a = AcDbAttributeDefinition::cast(e);
             ASSERT_NE(a, nullptr);
             // The text part says centred (72 with 1) and gives the point (3, 2); the attribute
             // part repeats 72 as 0 and gives another point. The text part wins for these two,
             // while the vertical mode of 2 is taken from the attribute part, where 74 belongs.
             EXPECT_EQ(a->horizontalMode(), AcDb::kTextCenter);
             EXPECT_EQ(a->verticalMode(), AcDb::kTextVertMid);
             EXPECT_TRUE(a->alignmentPoint().isEqualTo(othersAt(3, 2), ge::kCurveTol));
             EXPECT_STREQ(a->tagConst(), L"STATION");
             e->close();
         }},
    };
}

// Files in the shapes other programs write (old releases, other code
// pages, newer records, broken links between layouts and blocks): each
// attribute as the file gives it, after the first read and after our save
// and a second read; every one of our saves loads in ezdxf, whose audit
// finds nothing in it that it does not find in the file (a name written
// with escapes, which ezdxf takes for a name with a backslash, is kept as
// written).
TEST(DxfOtherWriters, FilesInTheShapesOtherProgramsWriteKeepEveryAttribute) {
    namespace fs = std::filesystem;
    // Works like the test for single entities, but on whole files, and the files themselves are
    // kept too: ezdxf gets each original next to our save of it.
    fs::path dir = fs::temp_directory_path() / ("dxffiles" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string files, expected;
    int n = 0;
    for (const OtherFile& file : otherFiles()) {
        SCOPED_TRACE(file.name);
        auto db = std::make_unique<AcDbDatabase>(false, true);
        AcDbDxfReadReport report;
        ASSERT_EQ(acdbDxfReadBuffer(db.get(), file.text.data(), file.text.size(), &report), Acad::eOk);
        EXPECT_EQ(report.leftOut, file.leftOut);
        // The line number is 0 as long as nothing was left out, so the two fields of the report
        // must agree about whether there is something to tell.
        EXPECT_EQ(report.firstLeftOutLine != 0, file.leftOut != 0);
        if (!file.firstLeftOut.empty()) {
            // The value line of the group the match starts (lines count
            // from 1).
            const std::size_t at = file.text.find(file.firstLeftOut);
            ASSERT_NE(at, std::string::npos);
            EXPECT_EQ(report.firstLeftOutLine,
                      static_cast<std::size_t>(std::count(
                          file.text.begin(), file.text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) +
                          2);
        }
        std::string saved;
        ASSERT_EQ(acdbDxfWriteString(db.get(), saved), Acad::eOk);
        file.check(db.get(), saved);
        auto again = std::make_unique<AcDbDatabase>(false, true);
        // Reuses the report variable, so this read must set the counts anew. A save of ours that
        // loses anything on the way back in would show here, even where the file itself had
        // left-out parts.
        ASSERT_EQ(acdbDxfReadBuffer(again.get(), saved.data(), saved.size(), &report), Acad::eOk);
        EXPECT_EQ(report.leftOut, 0u);
        std::string resaved;
        ASSERT_EQ(acdbDxfWriteString(again.get(), resaved), Acad::eOk);
        // The check gets the second database with its own save, so the conditions on the saved
        // text are tested on the output of both.
        file.check(again.get(), resaved);
        const fs::path path = dir / (std::to_string(n) + ".dxf");
        // Both names use the same number: the counter goes up in the second one. For the first
        // file that gives 0.dxf and 0-original.dxf.
        const fs::path original = dir / (std::to_string(n++) + "-original.dxf");
        std::ofstream(path, std::ios::binary) << saved;
        std::ofstream(original, std::ios::binary) << file.text;
        // The order within each pair matters, because the script takes every second argument,
        // starting with the first, as the original and the others as our saves.
        files += " " + original.string() + " " + path.string();
        // The script prints this line for a save in which it finds no new error, so the expected
        // output grows by one line per file.
        expected += path.string() + " clean\n";
    }
    const std::string python = platform::test::EzdxfPython();
    if (!python.empty()) {
        // (The entity a message names by its handle: a file's record
        // without one gets one from ezdxf, another from us. A file ezdxf
        // does not read, such as one whose points lack a y, has nothing
        // its audit finds.)
        std::ofstream(dir / "audit.py") << "import re, sys, ezdxf\n"
                                           "def errors(name, strict):\n"
                                           "    try:\n"
                                           "        doc = ezdxf.readfile(name)\n"
                                           "    except Exception:\n"
                                           "        if strict: raise\n"
                                           "        return set()\n"
                                           "    return {re.sub(r'\\(#[0-9A-F]+\\)', '', e.message) for e in doc.audit().errors}\n"
                                           "names = sys.argv[1:]\n"
                                           "for original, name in zip(names[::2], names[1::2]):\n"
                                           "    new = errors(name, True) - errors(original, False)\n"
                                           "    for m in sorted(new): print('ERROR', name, m)\n"
                                           "    if not new: print(name, 'clean')\n";
        std::string out;
        // The original is read leniently, as ezdxf refuses some of these files, but our save
        // strictly: an exception there ends the script with a status other than 0.
        EXPECT_EQ(platform::test::RunPython(python, dir / "audit.py", files, out), 0);
        EXPECT_EQ(out, expected);
    }
    if (!HasFailure()) fs::remove_all(dir);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
}

// The clip boundary of another program's wipeout and image (pixel rows
// run downwards, against the image's v vector) lies where that program put
// it, for us and, after our save, for that program.
TEST(DxfOtherWriters, ClipBoundariesOfWipeoutsAndImagesLieWhereTheirWriterPutThem) {
    namespace fs = std::filesystem;
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    fs::path dir = fs::temp_directory_path() / ("dxfclip" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The wipeout is a quadrangle that is no rectangle, and the image's clip is a triangle off its
    // centre, so an outline turned upside down cannot be mistaken for the right one. The image has
    // 100 x 50 pixels on 20 x 10 units, 0.2 units for each pixel.
    std::ofstream(dir / "make.py")
        << "import sys, ezdxf\n"
           "doc = ezdxf.new('R2010')\n"
           "msp = doc.modelspace()\n"
           "msp.add_wipeout([(500000, 3000000), (500008, 3000000), (500002, 3000006), (500000, 3000006)])\n"
           "d = doc.add_image_def('road.png', size_in_pixel=(100, 50))\n"
           "i = msp.add_image(d, insert=(500020, 3000000), size_in_units=(20, 10))\n"
           "i.set_boundary_path([(10, 5), (90, 5), (10, 40)])\n"
           "doc.saveas(sys.argv[1])\n";
    std::ofstream(dir / "dump.py") << "import sys, ezdxf\n"
                                      "doc = ezdxf.readfile(sys.argv[1])\n"
                                      "for e in doc.modelspace():\n"
                                      "    print(e.dxftype(), [(round(p.x, 6), round(p.y, 6)) for p in "
                                      "e.boundary_path_wcs()])\n";
    auto run = [&](const std::string& script, const fs::path& file, std::string& out) {
        return platform::test::RunPython(python, dir / script, file.string(), out);
    };
    std::string out, theirs, ours;
    ASSERT_EQ(run("make.py", dir / "theirs.dxf", out), 0) << out;
    ASSERT_EQ(run("dump.py", dir / "theirs.dxf", theirs), 0) << theirs;
    AcDbDatabase db(false, true);
    ASSERT_EQ(acdbDxfInDatabase(&db, (dir / "theirs.dxf").wstring().c_str()), Acad::eOk);
    // The first list is the wipeout's corners as given to ezdxf. The second is worked out from
    // pixels: pixel (10, 5) has its centre at 10.5 and 5.5, so x = 20 + 10.5 * 0.2 = 22.1, and y =
    // 10 - 5.5 * 0.2 = 8.9, since the rows count from the top.
    std::vector<std::vector<AcGePoint3d>> want = {{othersAt(0, 0), othersAt(8, 0), othersAt(2, 6), othersAt(0, 6)},
                                                  {othersAt(22.1, 8.9), othersAt(38.1, 8.9), othersAt(22.1, 1.9)}};
    std::size_t n = 0;
    eachEntity(&db, [&](AcDbEntity* e) {
        // A wipeout is a raster image too, so one cast serves for both entities. The trace keeps
        // the class name, to tell which of the two failed.
        auto* image = AcDbRasterImage::cast(e);
        ASSERT_NE(image, nullptr) << e->isA()->name();
        // Asserted before want[n] is used, so an entity too many ends the callback instead of
        // reading behind the list.
        ASSERT_LT(n, want.size());
        SCOPED_TRACE(e->isA()->name());
        AcGePoint3dArray v = image->getVertices();
        // The outline comes back closed, with the first point again at the end, hence one more
        // than the corners expected.
        ASSERT_EQ(static_cast<std::size_t>(v.length()), want[n].size() + 1);
        for (std::size_t k = 0; k < want[n].size(); ++k)
            EXPECT_TRUE(v[static_cast<int>(k)].isEqualTo(want[n][k], ge::kCurveTol)) << k;
        ++n;
    });
    EXPECT_EQ(n, want.size());
    ASSERT_EQ(acdbDxfOutDatabase(&db, (dir / "ours.dxf").wstring().c_str()), Acad::eOk);
    EXPECT_EQ(run("dump.py", dir / "ours.dxf", ours), 0) << ours;
    // Beyond our own numbers, ezdxf must draw both outlines from our save where it draws them from
    // its own file, which finds a mistake made in reading and undone in writing.
    EXPECT_EQ(ours, theirs);
    if (!HasFailure()) fs::remove_all(dir);
}

} // namespace

namespace {

// A new drawing's plot style names are a dictionary with a default that
// names its entry "Normal", in our read of the save and in another reader's,
// which has nothing to repair.
TEST(DxfOtherWriters, PlotStyleNamesKeepTheirDefaultEntry) {
    namespace fs = std::filesystem;
    // A new drawing this time, with the default contents, as those are what is tested. It is
    // checked once as it was made and once as read back from its save.
    AcDbDatabase db(true, true);
    std::string saved;
    ASSERT_EQ(acdbDxfWriteString(&db, saved), Acad::eOk);
    AcDbDatabase read(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&read, saved.data(), saved.size()), Acad::eOk);
    for (AcDbDatabase* d : {&db, &read}) {
        AcDbDictionary* nod = nullptr;
        ASSERT_EQ(d->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
        AcDbObject* o = nullptr;
        ASSERT_EQ(nod->getAt(L"ACAD_PLOTSTYLENAME", o, AcDb::kForRead), Acad::eOk);
        // Closed as soon as the entry has been fetched, because the entry is open on its own by
        // then and does not need the dictionary.
        nod->close();
        auto* styles = AcDbDictionaryWithDefault::cast(o);
        ASSERT_NE(styles, nullptr);
        AcDbObjectId normal;
        EXPECT_EQ(styles->getAt(L"Normal", normal), Acad::eOk);
        EXPECT_FALSE(normal.isNull());
        // A dictionary with a default returns that entry for names it does not have, so the
        // default must be the very object listed as "Normal" and not a second place holder.
        EXPECT_EQ(styles->defaultId(), normal);
        o->close();
        AcDbObject* entry = nullptr;
        ASSERT_EQ(acdbOpenObject(entry, normal, AcDb::kForRead), Acad::eOk);
        EXPECT_NE(AcDbPlaceHolder::cast(entry), nullptr);
        entry->close();
    }
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    fs::path dir = fs::temp_directory_path() / ("dxfplotstyles" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "new.dxf", std::ios::binary) << saved;
    // Prints the repairs of the audit as well as its errors: ezdxf mends a missing default
    // silently, and then just the list of fixes would tell.
    std::ofstream(dir / "check.py") << "import sys, ezdxf\n"
                                       "doc = ezdxf.readfile(sys.argv[1])\n"
                                       "a = doc.audit()\n"
                                       "for e in a.errors: print('ERROR', e.message)\n"
                                       "for f in a.fixes: print('FIX', f.message)\n"
                                       "d = doc.rootdict['ACAD_PLOTSTYLENAME']\n"
                                       "print(d.dxftype(), list(d.keys()), doc.entitydb[d.dxf.default].dxftype())\n";
    std::string out;
    EXPECT_EQ(platform::test::RunPython(python, dir / "check.py", (dir / "new.dxf").string(), out), 0) << out;
    // The whole output is compared, so any ERROR or FIX line in front makes it fail. The line
    // itself names the type of the dictionary, its keys and the type of its default entry.
    EXPECT_EQ(out, "ACDBDICTIONARYWDFLT ['Normal'] ACDBPLACEHOLDER\n");
    if (!HasFailure()) fs::remove_all(dir);
}

// A drawing file of a release newer than the host reads is refused with
// eInvalidDwgVersion and leaves the database empty; the releases it reads,
// and a version text of another form, are read.
TEST(DxfVersion, ANewerReleaseIsRefusedAndTheReleasesTheHostReadsAreRead) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("dxfversion" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The rows lie on both sides of the border: AC1032 is the newest that is read and AC1033 the
    // first that is refused. R2030 has another form than AC and four digits, so it cannot be
    // compared by number and is let through.
    const struct {
        const char* version;
        Acad::ErrorStatus status;
    } rows[] = {
        {"AC1009", Acad::eOk},
        {"AC1032", Acad::eOk},
        {"AC1033", Acad::eInvalidDwgVersion},
        {"AC1040", Acad::eInvalidDwgVersion},
        {"R2030", Acad::eOk},
    };
    for (const auto& row : rows) {
        const fs::path file = dir / (std::string(row.version) + ".dwg");
        // The contents are DXF text although the name ends in .dwg, so readDwgFile has to look at
        // the data. A LINE is included to give a refused file something that could have ended up
        // in the database.
        std::ofstream(file, std::ios::binary) << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n" << row.version
                                              << "\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n"
                                                 " 10\n0\n 20\n0\n 11\n1\n 21\n1\n  0\nENDSEC\n  0\nEOF\n";
        AcDbDatabase db(false, true);
        EXPECT_EQ(db.readDwgFile(file.wstring().c_str()), row.status) << row.version;
        if (row.status != Acad::eOk) {
            // The refusal has to come before anything is stored: a caller that sees the error must
            // still have the empty database it started with.
            EXPECT_EQ(db.approxNumObjects(), 0) << row.version;
        }
    }
    fs::remove_all(dir);
}

} // namespace

namespace {

// A drawing another program wrote, as its bytes (platform/db/tests/data).
std::string peerDrawing(const char* name) {
    // SUITE_SOURCE_DIR names the root of the sources; without it the path is taken from the
    // current directory. A file that cannot be opened gives an empty string and no error, so a
    // caller should make sure of the result before relying on it.
    const char* src = std::getenv("SUITE_SOURCE_DIR");
    std::ifstream in(std::string(src ? src : ".") + "/platform/db/tests/data/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The hexadecimal text of the binary groups of one object of a file, joined.
std::string binaryOfObject(const std::string& file, const std::string& handle) {
    // Collects the 310 groups of one object into one string. Joining them makes the comparison
    // independent of where the lines are broken; whether the groups themselves are kept is left to
    // the python script.
    std::istringstream in(file);
    std::string code, value, hex;
    bool inside = false;
    while (std::getline(in, code) && std::getline(in, value)) {
        auto trim = [](std::string s) {
            // Takes blanks and carriage returns off both ends, so a file with padded codes and one
            // with other line ends compare alike. For a line of blanks only, the first erase
            // empties the string and the second has nothing left to remove.
            s.erase(0, s.find_first_not_of(" \r"));
            s.erase(s.find_last_not_of(" \r") + 1);
            return s;
        };
        code = trim(code);
        value = trim(value);
        // The order of the three tests matters: a 0 group ends the object before, a 5 group says
        // whether the new one is wanted, and only then is a 310 group counted. The handle
        // therefore has to stand before the data, as it does in a record's head.
        if (code == "0") inside = false;
        if (code == "5") inside = value == handle;
        if (inside && code == "310") hex += value;
    }
    return hex;
}

// Drawings of another program open, and saved they read back intact in the
// independent reader: an object's long binary data (an XRECORD holding a
// block preview of 283 binary groups, 35,880 bytes) is kept group for group,
// and texts of every alignment keep the position the file gives them.
TEST(DxfOtherWriters, PeerDrawingsOpenAndSaveIntact) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("dxfpeers" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string files;
    for (const char* name : {"custom_blocks.dxf", "text_alignments.dxf"}) {
        SCOPED_TRACE(name);
        const std::string original = peerDrawing(name);
        // A missing data file would give an empty text, and the failure should say so here and not
        // appear as a reading error.
        ASSERT_FALSE(original.empty());
        auto db = std::make_unique<AcDbDatabase>(false, true);
        ASSERT_EQ(acdbDxfReadBuffer(db.get(), original.data(), original.size()), Acad::eOk);
        std::string saved;
        ASSERT_EQ(acdbDxfWriteString(db.get(), saved), Acad::eOk);
        if (std::string(name) == "custom_blocks.dxf") {
            // The preview's bytes, in the drawing and in the saved file.
            AcDbObjectId id;
            // The handle 206 is the file's own, so finding the record under it already shows that
            // the object has kept its identity.
            ASSERT_EQ(db->getAcDbObjectId(id, false, AcDbHandle(L"206")), Acad::eOk);
            AcDbXrecord* x = nullptr;
            ASSERT_EQ(acdbOpenObject(x, id, AcDb::kForRead), Acad::eOk);
            resbuf* chain = nullptr;
            x->rbChain(&chain);
            x->close();
            std::size_t bytes = 0;
            for (const resbuf* rb = chain; rb; rb = rb->rbnext)
                if (rb->restype == 310) bytes += static_cast<std::size_t>(rb->resval.rbinary.clen);
            acutRelRb(chain);
            EXPECT_EQ(bytes, 35880u);
            EXPECT_EQ(binaryOfObject(saved, "206"), binaryOfObject(original, "206"));
        }
        const fs::path in = dir / name, out = dir / (std::string("saved_") + name);
        std::ofstream(in, std::ios::binary) << original;
        std::ofstream(out, std::ios::binary) << saved;
        // Original and save are handed over as a pair, in this order, since the script walks the
        // arguments two at a time.
        files += " " + in.string() + " " + out.string();
    }
    const std::string python = platform::test::EzdxfPython();
    if (!python.empty()) {
        // Each pair's XRECORDs group for group and texts field for field,
        // by handle: what differs is printed. A left-aligned text's group 11
        // means nothing and is not written.
        std::ofstream(dir / "compare.py")
            << "import sys, ezdxf\n"
               "def summary(name):\n"
               "    doc = ezdxf.readfile(name)\n"
               "    out = {}\n"
               "    for e in doc.entitydb.values():\n"
               "        if e.dxftype() == 'XRECORD':\n"
               "            out[e.dxf.handle] = [(t.code, t.value) for t in e.tags]\n"
               "        elif e.dxftype() == 'TEXT':\n"
               "            # The alignment point counts for a justified text only.\n"
               "            justified = e.dxf.halign or e.dxf.valign\n"
               "            align = tuple(e.dxf.align_point) if justified else None\n"
               "            out[e.dxf.handle] = (e.dxf.text, tuple(e.dxf.insert), align, e.dxf.halign, e.dxf.valign)\n"
               "    return out\n"
               "args = sys.argv[1:]\n"
               "for a, b in zip(args[0::2], args[1::2]):\n"
               "    sa, sb = summary(a), summary(b)\n"
               "    print(a.split('/')[-1], len(sa))\n"
               "    for h in sorted(set(sa) | set(sb)):\n"
               "        if sa.get(h) != sb.get(h): print('differs', h, sa.get(h), sb.get(h))\n";
        std::string printed;
        EXPECT_EQ(platform::test::RunPython(python, dir / "compare.py", files, printed), 0);
        // Both files' objects: the preview's XRECORD among those of the
        // first, the sixteen texts of the second.
        EXPECT_EQ(printed.find("differs"), std::string::npos) << printed;
        // An empty summary on both sides would have no differences either; the count of 16 rules
        // that out for the second drawing.
        EXPECT_NE(printed.find("text_alignments.dxf 16"), std::string::npos) << printed;
    }
    if (!HasFailure()) fs::remove_all(dir);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
}

// A text read from a file keeps its position until something changes it;
// then, like a text the suite adds, it takes its position from its
// alignment point.
TEST(DxfOtherWriters, AReadTextKeepsItsPositionUntilItChanges) {
    const std::string original = peerDrawing("text_alignments.dxf");
    auto db = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(db.get(), original.data(), original.size()), Acad::eOk);
    AcDbText* right = nullptr;
    eachEntity(db.get(), [&](AcDbEntity* e) {
        auto* t = AcDbText::cast(e);
        if (t && std::wstring(t->textStringConst()) == L"RIGHT") right = t;
    });
    ASSERT_NE(right, nullptr);
    const AcDbObjectId id = right->objectId();
    AcDbText* t = nullptr;
    // Opened for write and closed unchanged: the file's position.
    ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForWrite), Acad::eOk);
    t->close();
    ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(t->position().isEqualTo(AcGePoint3d(10, -1, 0))) << t->position().x;
    t->close();
    // Changed: from its alignment point, right-aligned there.
    ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForWrite), Acad::eOk);
    // A real change of the contents. From here on the stored position is no longer the file's but
    // has to be worked out from the text's width.
    t->setTextString(L"RIGHT2");
    t->close();
    ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(t->alignmentPoint().isEqualTo(AcGePoint3d(10, -1, 0)));
    // For a right-aligned text the alignment point marks its right end, so the insertion point at
    // its left end must now lie clearly to the left of x = 10, where the file had put both.
    EXPECT_LT(t->position().x, 10 - ge::kOnCurveTol);
    AcDbExtents ext;
    ASSERT_EQ(t->getGeomExtents(ext), Acad::eOk);
    // The right edge of the text's box touches the alignment point. That checks the new position
    // without knowing how wide the letters are.
    EXPECT_NEAR(ext.maxPoint().x, 10, ge::kOnCurveTol);
    t->close();
}

} // namespace

namespace {

// The groups of the record with that handle (5) in a file's text, its type
// first (as group 0); its owner (330) and 102 groups left out.
Groups recordWithHandle(const std::string& text, const std::string& handle) {
    // Collects the groups of one record after another and stops at the first one that turns out to
    // hold the handle, so the handle may stand anywhere in the record. The owner and the 102
    // groups are dropped because our writer may give others than the file did.
    std::istringstream in(text);
    std::string code, value;
    Groups cur;
    bool found = false;
    auto done = [&] {
        for (const auto& [c, v] : cur)
            if (c == 5 && v == handle) return true;
        return false;
    };
    while (std::getline(in, code) && std::getline(in, value)) {
        int c = std::stoi(code);
        // Removes the blanks in front of a value, since numbers are padded differently by
        // different writers. A value of blanks only is cut at its end and becomes empty.
        std::string v = value.substr(value.find_first_not_of(' ') == std::string::npos ? value.size()
                                                                                        : value.find_first_not_of(' '));
        if (c == 0) {
            // Looked at when the next record begins, because only then is the one before it
            // complete. The loop ends with cur still holding the record that was found.
            if (done()) {
                found = true;
                break;
            }
            // Starts the next record with its type as a group 0, so a caller can compare the types
            // through front().
            cur.assign(1, {0, v});
            continue;
        }
        if (c != 330 && c != 102) cur.emplace_back(c, v);
    }
    // The last record has no 0 group after it to trigger the test in the loop, so it is tested
    // once more here. An empty result means that no record has the handle.
    if (!found && !done()) return {};
    return cur;
}

// The groups of a record from its first subclass marker (100) on.
Groups fromFirstMarker(const Groups& record) {
    // Cuts off the type, the handle and the common groups ahead of the first marker. Two records
    // can then be compared by what their classes wrote, regardless of how the head is arranged; a
    // record without markers gives an empty list.
    for (std::size_t i = 0; i < record.size(); ++i)
        if (record[i].first == 100) return Groups(record.begin() + static_cast<std::ptrdiff_t>(i), record.end());
    return {};
}

// Reads text into db (expecting eOk) and saves it again.
std::string readAndSave(AcDbDatabase* db, const std::string& text, AcDbDxfReadReport* report = nullptr) {
    // Uses EXPECT and not ASSERT, because a function that returns a string cannot leave through
    // ASSERT. The database stays with the caller, loaded, so that it can be looked into or saved
    // again after a change.
    std::string saved;
    EXPECT_EQ(acdbDxfReadBuffer(db, text.data(), text.size(), report), Acad::eOk);
    EXPECT_EQ(acdbDxfWriteString(db, saved), Acad::eOk);
    return saved;
}

// What a python script using ezdxf prints about a saved file: the script's
// body runs with `doc` read from the file and its audit's errors printed
// first. Empty with `python` when there is no ezdxf.
std::string ezdxfOn(const std::string& saved, const std::string& body, std::string& python) {
    namespace fs = std::filesystem;
    // The interpreter's path goes back through the parameter, so the caller can tell "no ezdxf"
    // from a script that printed nothing. Both cases return an empty string.
    python = platform::test::EzdxfPython();
    if (python.empty()) return "";
    // Counts the calls within the process, so a test that asks several times gets a fresh
    // directory each time; the process id keeps apart the tests that run at once.
    static int n = 0;
    const fs::path dir = fs::temp_directory_path() / ("dxfasread" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::create_directories(dir);
    std::ofstream(dir / "saved.dxf", std::ios::binary) << saved;
    // The audit's errors are printed ahead of what the body prints. A caller that compares the
    // complete output thereby also asserts that there were none; the others have to search for the
    // word ERROR.
    std::ofstream(dir / "check.py") << "import sys, ezdxf\n"
                                       "doc = ezdxf.readfile(sys.argv[1])\n"
                                       "for e in doc.audit().errors: print('ERROR', e.message)\n" +
                                           body;
    std::string out;
    EXPECT_EQ(platform::test::RunPython(python, dir / "check.py", (dir / "saved.dxf").string(), out), 0)
        << out;
    fs::remove_all(dir);
    return out;
}

// Another program's proxy entity and proxy object (without their classes):
// every group after the handle and owner is written back as read, and
// another reader finds them as they were.
TEST(DxfOtherWriters, ProxyRecordsAreWrittenBackAsRead) {
    // Sixty-four hexadecimal digits are 32 bytes or 256 bits, which is the number that group 93 of
    // both records gives for the data following it. The graphics in the entity agree with their
    // count in the same way, 32 bytes in 64 digits.
    const std::string chunk(64, 'D');
    const std::string proxyEntity = "  0\nACAD_PROXY_ENTITY\n  5\n40\n100\nAcDbEntity\n  8\nWALL\n 62\n1\n"
                                    "100\nAcDbProxyEntity\n 90\n498\n 91\n500\n 92\n32\n"
                                    "310\n0C000000020000000C000000020000000C000000020000000C00000002000000\n"
                                    " 93\n256\n310\n" + chunk + "\n 94\n0\n 95\n20\n 70\n0\n";
    const std::string proxyObject = "  0\nACAD_PROXY_OBJECT\n  5\n41\n330\nC\n100\nAcDbProxyObject\n 90\n499\n"
                                    " 91\n501\n 93\n256\n310\n" + chunk + "\n330\n40\n 94\n0\n 95\n20\n 70\n0\n";
    const std::string text = releaseFile(
        "AC1015", "ANSI_1252",
        section("TABLES", table("LAYER", "2", layer("WALL"))) + section("ENTITIES", proxyEntity) +
            section("OBJECTS", "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n" + proxyObject));
    // The classes behind the two proxies are declared nowhere in the file, so there is nothing to
    // restore them to and they must go through unread.
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, text);
    for (const char* handle : {"40", "41"}) {
        SCOPED_TRACE(handle);
        const Groups theirs = recordWithHandle(text, handle), ours = recordWithHandle(saved, handle);
        ASSERT_FALSE(ours.empty());
        EXPECT_EQ(ours.front(), theirs.front()); // the type
        // Compared from the first marker on, group by group and as text: number formats, the
        // repeated 310 groups and their order all have to be the same. The type was compared
        // separately, since it stands in front of the marker.
        EXPECT_EQ(fromFirstMarker(ours), fromFirstMarker(theirs));
    }
    // And so after a second read and save.
    AcDbDatabase again(false, true);
    // Saving the save shows whether the records are stable: one that had been read as something
    // else the second time would come out different here.
    const std::string resaved = readAndSave(&again, saved);
    for (const char* handle : {"40", "41"})
        EXPECT_EQ(fromFirstMarker(recordWithHandle(resaved, handle)), fromFirstMarker(recordWithHandle(text, handle)));
    std::string python;
    const std::string out = ezdxfOn(saved,
                                    "for e in doc.modelspace(): print(e.dxftype(), e.dxf.layer, e.dxf.color)\n"
                                    "print([e.dxftype() for e in doc.objects if e.dxf.handle == '41'])\n",
                                    python);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    EXPECT_EQ(out, "ACAD_PROXY_ENTITY WALL 1\n['ACAD_PROXY_OBJECT']\n");
}

// A reference keeps the scale factors its file gives, zero factors (which
// 2-D programs write for z), other scales and mirrors included; setting
// such a factor is still refused.
TEST(DxfOtherWriters, InsertsKeepTheScaleFactorsTheyWereReadWith) {
    // The scales as the file gives them. The six cases are a zero z with equal and with enlarged
    // or reduced scales, a mirror, all zeros and three different factors; their handles 30 to 35
    // follow the order of the records.
    struct Case {
        const char* handle;
        double sx, sy, sz;
    } cases[] = {
        {"30", 1, 1, 0}, {"31", 0.75, 0.75, 0}, {"32", 1.2, 1.2, 0}, {"33", -1, 1, 0}, {"34", 0, 0, 0}, {"35", 2, -3, 4},
    };
    std::string inserts;
    for (const Case& c : cases) {
        std::ostringstream s;
        // The inserts stand side by side, 10 units apart: the difference of the addresses is the
        // index of the case in its array. The numbers are streamed as they are, so a 0 is written
        // and not left out as a default.
        s << "  0\nINSERT\n  5\n" << c.handle << "\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n  2\nMARK\n"
          << pt(10, 10.0 * (&c - cases), 0) << " 41\n" << c.sx << "\n 42\n" << c.sy << "\n 43\n" << c.sz << "\n";
        inserts += s.str();
    }
    const std::string text = releaseFile("AC1015", "ANSI_1252",
                                         section("BLOCKS", emptyBlock("MARK")) + section("ENTITIES", inserts));
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, text);
    AcDbDatabase again(false, true);
    readAndSave(&again, saved);
    for (AcDbDatabase* d : {&db, &again}) {
        std::size_t n = 0;
        eachEntity(d, [&](AcDbEntity* e) {
            auto* br = AcDbBlockReference::cast(e);
            ASSERT_NE(br, nullptr);
            ASSERT_LT(n, std::size(cases));
            // The entities are met in the order of the file, so the running number finds the case
            // that belongs to each. It is asserted to be in range on the line before.
            const Case& c = cases[n++];
            SCOPED_TRACE(c.handle);
            const AcGeScale3d s = br->scaleFactors();
            // Exact comparison of doubles: 0.75 and 1.2 must come back as the very value the text
            // stands for, from the file and from our save alike. A zero replaced by a small number
            // or by 1 would fail.
            EXPECT_EQ(s.sx, c.sx);
            EXPECT_EQ(s.sy, c.sy);
            EXPECT_EQ(s.sz, c.sz);
        });
        EXPECT_EQ(n, std::size(cases));
    }
    // The host's own setter refuses a zero factor as before, and leaves the
    // reference as it was.
    AcDbBlockReference* br = nullptr;
    AcDbObjectId first;
    eachEntity(&db, [&](AcDbEntity* e) {
        if (first.isNull()) first = e->objectId();
    });
    ASSERT_EQ(acdbOpenObject(br, first, AcDb::kForWrite), Acad::eOk);
    // Reading accepts a zero factor but the setter does not: a program that sets one gets
    // eInvalidInput. The first insert still has its x scale of 1 afterwards, so the two valid
    // factors of the refused call were not applied.
    EXPECT_EQ(br->setScaleFactors(AcGeScale3d(2, 2, 0)), Acad::eInvalidInput);
    EXPECT_EQ(br->scaleFactors().sx, 1.0);
    br->close();
    std::string python;
    const std::string out =
        ezdxfOn(saved, "for e in doc.modelspace(): print(e.dxf.handle, e.dxf.xscale, e.dxf.yscale, e.dxf.zscale)\n",
                python);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    std::string want;
    for (const Case& c : cases) {
        std::ostringstream s;
        // As python prints a float (1 is left out, ezdxf's default).
        auto py = [](double v) {
            std::ostringstream f;
            f << v;
            // A factor of 1 is the default and prints as the integer 1, whereas a factor read from
            // the file prints as a float: 0 gives "0.0", -3 gives "-3.0" and 0.75 stays as it is.
            if (v == 1) return std::string("1");
            return v == static_cast<int>(v) ? std::to_string(static_cast<int>(v)) + ".0" : f.str();
        };
        s << c.handle << " " << py(c.sx) << " " << py(c.sy) << " " << py(c.sz) << "\n";
        want += s.str();
    }
    EXPECT_EQ(out, want);
}

// A mesh smoothed as a surface (flags 20, surface type 5, frame vertices 80
// and smoothing vertices 72) and a spline-fit 3d polyline (flags 12, curve
// type 6, control vertices 48 and fit vertices 40) keep their flags, their
// type and each vertex's flags.
TEST(DxfOtherWriters, SmoothedAndSplineFitPolylinesKeepTheirFitData) {
    auto vertex = [](const char* marker, int handle, double dx, double dy, int flags) {
        // Handles are written in hexadecimal and flags in decimal, so the stream is switched back
        // behind the handle; otherwise the flags 80 would appear as 50.
        std::ostringstream s;
        s << "  0\nVERTEX\n  5\n" << std::hex << std::uppercase << handle << std::dec
          << "\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\n" << marker << "\n"
          << pt(10, dx, dy) << " 70\n" << flags << "\n";
        return s.str();
    };
    // In these flags 64 marks a vertex of a polygon mesh, 16 a control vertex of the frame and 8 a
    // vertex made by the smoothing: 64 + 16 = 80 and 64 + 8 = 72. A frame of 3 x 2 and a smoothed
    // grid of 3 x 2 give six of each.
    const std::vector<int> meshFlags = {80, 80, 80, 80, 80, 80, 72, 72, 72, 72, 72, 72};
    // The same with 32 for a vertex of a 3-D polyline: 32 + 16 = 48 for the three control vertices
    // and 32 + 8 = 40 for the four points fitted to them.
    const std::vector<int> polyFlags = {48, 48, 48, 40, 40, 40, 40};
    std::string mesh = "  0\nPOLYLINE\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolygonMesh\n 66\n1\n"
                       " 10\n0\n 20\n0\n 30\n0\n 70\n20\n 71\n3\n 72\n2\n 73\n3\n 74\n2\n 75\n5\n";
    // The vertices take the handles 31 to 3C, below the 50 of the SEQEND; those of the polyline
    // below take 61 to 67, below its 80. Overlapping handles would force the reader to renumber,
    // and the comparison by handle would fail.
    int h = 0x31;
    for (std::size_t i = 0; i < meshFlags.size(); ++i)
        mesh += vertex("AcDbPolygonMeshVertex", h++, static_cast<double>(i % 3), static_cast<double>(i / 3), meshFlags[i]);
    mesh += "  0\nSEQEND\n  5\n50\n100\nAcDbEntity\n  8\n0\n";
    std::string poly = "  0\nPOLYLINE\n  5\n60\n100\nAcDbEntity\n  8\n0\n100\nAcDb3dPolyline\n 66\n1\n"
                       " 10\n0\n 20\n0\n 30\n0\n 70\n12\n 75\n6\n";
    h = 0x61;
    for (std::size_t i = 0; i < polyFlags.size(); ++i)
        poly += vertex("AcDb3dPolylineVertex", h++, 20.0 + static_cast<double>(i), static_cast<double>(i % 2), polyFlags[i]);
    poly += "  0\nSEQEND\n  5\n80\n100\nAcDbEntity\n  8\n0\n";
    const std::string text = releaseFile("AC1015", "ANSI_1252", section("ENTITIES", mesh + poly));
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, text);
    int polylines = 0;
    eachEntity(&db, [&](AcDbEntity* e) {
        if (auto* p = AcDb3dPolyline::cast(e)) {
            ++polylines;
            // The curve type 6 is the cubic B-spline, while the 4 in the polyline's flags of 12
            // says only that it is spline-fit and the 8 that it is a 3-D polyline.
            EXPECT_EQ(p->polyType(), AcDb::k3dCubicSplinePoly);
            // The iterator belongs to the caller. It goes over control vertices and fitted
            // vertices in the order of the file, so the kinds can be compared as one list: three
            // of the first kind, then four of the second.
            AcDbObjectIterator* it = p->vertexIterator();
            std::vector<int> kinds;
            for (; !it->done(); it->step()) {
                AcDb3dPolylineVertex* v = nullptr;
                ASSERT_EQ(acdbOpenObject(v, it->objectId(), AcDb::kForRead), Acad::eOk);
                kinds.push_back(v->vertexType());
                v->close();
            }
            delete it;
            EXPECT_EQ(kinds, (std::vector<int>{AcDb::k3dControlVertex, AcDb::k3dControlVertex, AcDb::k3dControlVertex,
                                               AcDb::k3dFitVertex, AcDb::k3dFitVertex, AcDb::k3dFitVertex,
                                               AcDb::k3dFitVertex}));
        }
    });
    EXPECT_EQ(polylines, 1);
    // Our save, read again and saved once more, holds the file's groups.
    AcDbDatabase again(false, true);
    const std::string resaved = readAndSave(&again, saved);
    for (const std::string* s : {&saved, &resaved}) {
        for (const char* handle : {"30", "60"}) {
            const Groups ours = recordWithHandle(*s, handle), theirs = recordWithHandle(text, handle);
            // Groups that the file does not have for a polyline give an empty string on both
            // sides, so the comparison also finds one that our writer adds, such as mesh counts on
            // a 3-D polyline.
            for (int code : {70, 71, 72, 73, 74, 75})
                EXPECT_EQ(groupIn(ours, code), groupIn(theirs, code)) << handle << " group " << code;
        }
    }
    std::string python;
    const std::string out = ezdxfOn(saved,
                                    "for e in doc.modelspace():\n"
                                    "    print(e.dxf.flags, e.dxf.smooth_type, [v.dxf.flags for v in e.vertices])\n",
                                    python);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    auto list = [](const std::vector<int>& v) {
        // Writes a vector the way python prints a list, "[80, 80, 72]", so that the expected
        // output can be made from the same arrays as the file.
        std::string s = "[";
        for (std::size_t i = 0; i < v.size(); ++i)
            s += (i ? ", " : "") + std::to_string(v[i]);
        return s + "]";
    };
    EXPECT_EQ(out, "20 5 " + list(meshFlags) + "\n12 6 " + list(polyFlags) + "\n");
}

// Paper-space viewports keep the status (their place in the stack, 0 off),
// id, flags, the grid and snap settings and the view's other settings (the
// circle zoom, the UCS ...) they were read with.
TEST(DxfOtherWriters, PaperSpaceViewportsKeepStatusFlagsGridAndSnap) {
    auto viewport = [](const char* handle, int status, int id, const char* snapBase, const char* snap,
                       const char* grid, const char* snapAngle, long flags) {
        // The groups from 10 to 61 are written in full, with the view at the survey coordinates.
        // The snap and grid distances go into both of their axes, so a difference between x and y
        // in the save would be an error of ours.
        std::ostringstream s;
        s << "  0\nVIEWPORT\n  5\n" << handle << "\n100\nAcDbEntity\n 67\n1\n  8\n0\n100\nAcDbViewport\n"
          << " 10\n128.5\n 20\n97.5\n 30\n0\n 40\n205.6\n 41\n156\n 68\n" << status << "\n 69\n" << id << "\n"
          << " 12\n" << kX << "\n 22\n" << kY << "\n 13\n" << snapBase << "\n 23\n" << snapBase << "\n 14\n" << snap
          << "\n 24\n" << snap << "\n 15\n" << grid << "\n 25\n" << grid << "\n 16\n0\n 26\n0\n 36\n1\n"
          << " 17\n0\n 27\n0\n 37\n0\n 45\n688.4\n 50\n" << snapAngle << "\n 51\n0\n 72\n1000\n 90\n" << flags
          << "\n  1\n\n281\n0\n 71\n1\n 74\n0\n110\n0\n120\n0\n130\n0\n111\n1\n121\n0\n131\n0\n"
          << "112\n0\n122\n1\n132\n0\n 79\n0\n146\n0\n170\n0\n 61\n5\n";
        return s.str();
    };
    const std::string text =
        releaseFile("AC1015", "ANSI_1252",
                    section("ENTITIES", viewport("4A7", 1, 1, "0", "10", "10", "0", 819232) +
                                            viewport("4A8", 2, 2, "2.5", "5", "20", "30", 820064) +
                                            viewport("4A9", 0, 3, "0", "1", "1", "0", 32)));
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, text);
    AcDbDatabase again(false, true);
    const std::string resaved = readAndSave(&again, saved);
    for (const std::string* s : {&saved, &resaved}) {
        for (const char* handle : {"4A7", "4A8", "4A9"}) {
            const Groups ours = recordWithHandle(*s, handle), theirs = recordWithHandle(text, handle);
            ASSERT_FALSE(ours.empty()) << handle;
            // These are integers and compared as text. The reals in the next loop are compared by
            // value, because our writer may put 10.0 where the file has 10.
            for (int code : {68, 69, 90, 72, 71, 74, 61})
                EXPECT_EQ(groupIn(ours, code), groupIn(theirs, code)) << handle << " group " << code;
            for (int code : {13, 23, 14, 24, 15, 25, 50})
                EXPECT_EQ(std::stod(groupIn(ours, code)), std::stod(groupIn(theirs, code))) << handle << " group " << code;
        }
    }
    // The one off in the file is off for us; turned on, it is on in a save.
    int off = 0;
    eachEntity(&db, [&](AcDbEntity* e) {
        // Just the third viewport has the status 0. The status is more than on or off: the other
        // two have 1 and 2, their places in the stack, which the loop above compares.
        if (auto* vp = AcDbViewport::cast(e); vp && !vp->isOn()) ++off;
    });
    EXPECT_EQ(off, 1);
    std::string python;
    const std::string out =
        ezdxfOn(saved,
                "for v in sorted(doc.query('VIEWPORT'), key=lambda v: v.dxf.handle):\n"
                "    print(v.dxf.handle, v.dxf.status, v.dxf.id, v.dxf.flags, tuple(v.dxf.snap_base_point)[:2],\n"
                "          tuple(v.dxf.snap_spacing)[:2], tuple(v.dxf.grid_spacing)[:2], v.dxf.snap_angle,\n"
                "          v.dxf.circle_zoom, v.dxf.ucs_per_viewport, tuple(v.dxf.ucs_x_axis))\n",
                python);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    EXPECT_EQ(out, "4A7 1 1 819232 (0.0, 0.0) (10.0, 10.0) (10.0, 10.0) 0.0 1000 1 (1.0, 0.0, 0.0)\n"
                   "4A8 2 2 820064 (2.5, 2.5) (5.0, 5.0) (20.0, 20.0) 30.0 1000 1 (1.0, 0.0, 0.0)\n"
                   "4A9 0 3 32 (0.0, 0.0) (1.0, 1.0) (1.0, 1.0) 0.0 1000 1 (1.0, 0.0, 0.0)\n");
}

// A multiline attribute definition keeps its embedded text object (its
// second line) and writes it back; changing the attribute's text drops it.
TEST(DxfOtherWriters, MultilineAttributeKeepsItsEmbeddedText) {
    // The embedded object repeats the position, the height and the text codes of an MTEXT. Its
    // text holds the second line behind \P, whereas the attribute's own group 1 has the first line
    // alone.
    const std::string embedded = "101\nEmbedded Object\n" + pt(10, 3, 4) + " 40\n2.5\n 41\n20\n 46\n0\n 71\n1\n 72\n5\n"
                                 "  1\nLINE1\\PLINE2 of a multiline attribute\n 73\n1\n 44\n1\n";
    const std::string attdef = "  0\nATTDEF\n  5\n1F2\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n" + pt(10, 3, 4) +
                               " 40\n2.5\n  1\nLINE1\n100\nAcDbAttributeDefinition\n280\n0\n  3\nPrompt\n  2\nTAG\n"
                               " 70\n0\n280\n0\n" + embedded;
    const std::string text = releaseFile("AC1027", nullptr, section("ENTITIES", attdef));
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, text);
    AcDbDatabase again(false, true);
    const std::string resaved = readAndSave(&again, saved);
    auto embeddedGroups = [](const Groups& record) {
        // The embedded object has no end mark of its own; it runs from its 101 group to the end of
        // the record, so everything from there on belongs to it.
        for (std::size_t i = 0; i < record.size(); ++i)
            if (record[i].first == 101) return Groups(record.begin() + static_cast<std::ptrdiff_t>(i), record.end());
        return Groups();
    };
    const Groups theirs = embeddedGroups(recordWithHandle(text, "1F2"));
    ASSERT_FALSE(theirs.empty());
    for (const std::string* s : {&saved, &resaved}) {
        Groups ours = embeddedGroups(recordWithHandle(*s, "1F2"));
        ASSERT_EQ(ours.size(), theirs.size());
        for (std::size_t i = 0; i < ours.size(); ++i) {
            EXPECT_EQ(ours[i].first, theirs[i].first);
            // The codes from 10 to 59 hold reals, which are compared by value because the decimals
            // may be written differently. The others, strings and integers, must be the same text.
            if (ours[i].first >= 10 && ours[i].first < 60)
                EXPECT_EQ(std::stod(ours[i].second), std::stod(theirs[i].second)) << ours[i].first;
            else
                EXPECT_EQ(ours[i].second, theirs[i].second);
        }
    }
    std::string python;
    const std::string out = ezdxfOn(saved,
                                    "for e in doc.modelspace():\n"
                                    "    print(e.dxftype(), e.has_embedded_mtext_entity, e.virtual_mtext_entity().text)\n",
                                    python);
    // A changed text leaves the embedded object out of the next save.
    AcDbObjectId id;
    eachEntity(&db, [&](AcDbEntity* e) { id = e->objectId(); });
    AcDbAttributeDefinition* def = nullptr;
    ASSERT_EQ(acdbOpenObject(def, id, AcDb::kForWrite), Acad::eOk);
    // The embedded text describes the old contents. Once the text is set, keeping it would make
    // another program show the old two lines, so the save after the change must have no 101 group.
    def->setTextString(L"ONE LINE");
    def->close();
    std::string changed;
    ASSERT_EQ(acdbDxfWriteString(&db, changed), Acad::eOk);
    EXPECT_TRUE(embeddedGroups(recordWithHandle(changed, "1F2")).empty());
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    EXPECT_EQ(out, "ATTDEF True LINE1\\PLINE2 of a multiline attribute\n");
}

// An ATTDEF's or ATTRIB's attribute part is its own (in a later release it
// holds 71, single line or multiline, 72 and 11 of the embedded text): the
// text neither mirrors nor turns by it, and the save writes them back in
// the attribute part, where another program reads them; a part of neither
// kind (an AcDbXrecord) gives the text nothing.
TEST(DxfOtherWriters, AnAttributePartKeepsItsOwnGroups) {
    const std::string embedded = "101\nEmbedded Object\n" + pt(10, 0, 0) + " 40\n0.5\n 71\n1\n 72\n5\n"
                                 "  1\nLINE1\\PLINE2\n";
    // Builds a definition with two open places: one at the end of the text part and one at the end
    // of the attribute part, just ahead of the embedded object. Groups 71 and 72 mean different
    // things in the two, and that is what the cases vary.
    auto attdef = [&](const std::string& textPart, const std::string& attributePart) {
        return releaseFile("AC1032", nullptr,
                           section("ENTITIES", "  0\nATTDEF\n  5\n1F2\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n" +
                                                   pt(10, 0, 0) + " 40\n0.5\n  1\nLINE1\n" + textPart +
                                                   "100\nAcDbAttributeDefinition\n  3\nP\n  2\nNOTE\n 70\n0\n" +
                                                   attributePart + embedded));
    };
    // An ATTRIB needs its INSERT, the block that names and a closing SEQEND. Its attribute part
    // has its own 71 and 72 and a point in group 11, which must not become the alignment of the
    // text.
    const std::string attrib =
        releaseFile("AC1032", nullptr,
                    section("BLOCKS", emptyBlock("B")) +
                        section("ENTITIES", "  0\nINSERT\n  5\n2A0\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n"
                                            " 66\n1\n  2\nB\n" + pt(10, 0, 0) +
                                            "  0\nATTRIB\n  5\n2A1\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n" +
                                            pt(10, 0, 0) + " 40\n0.5\n  1\nLINE1\n100\nAcDbAttribute\n  2\nNOTE\n"
                                            " 70\n0\n 71\n2\n 72\n0\n" + pt(11, 5, 2) + embedded +
                                            "  0\nSEQEND\n  5\n2A2\n100\nAcDbEntity\n  8\n0\n"));
    const Groups ownOfADefinition = {{71, "4"}, {72, "0"}};
    // Each case states what the text itself should look like, what the text part and the attribute
    // part should hold in the save, and what ezdxf prints for it. The handle finds the entity
    // again, since the attribute is not in model space's own list.
    const struct {
        const char* name;
        std::string text;
        const char* handle;
        AcGePoint3d at;
        bool mirroredInX;
        const char* textPart71; // "" for none
        Groups attributePart;   // its 71, 72 and 11
        const char* ezdxf;      // type, text generation flags, attribute type, multiline
    } cases[] = {
        {"a multiline ATTDEF (another program's)", peerDrawing("attdef-multiline-71.dxf"), "1F2",
         AcGePoint3d::kOrigin, false, "",
         ownOfADefinition, "ATTDEF 0 4 True"},
        {"a multiline ATTRIB with the alignment point in its attribute part", attrib, "2A1", othersAt(0, 0), false, "",
         {{71, "2"}, {72, "0"}, {11, "500005"}, {21, "3000002"}, {31, "0"}}, "ATTRIB 0 2 True"},
        {"a multiline ATTDEF mirrored in X by its text part", attdef(" 71\n2\n", " 71\n4\n 72\n0\n"), "1F2",
         othersAt(0, 0), true,
         "2", ownOfADefinition, "ATTDEF 2 4 True"},
        {"a multiline ATTDEF with an AcDbXrecord part",
         attdef("", " 71\n4\n 72\n0\n100\nAcDbXrecord\n280\n1\n 70\n4\n 70\n0\n" + pt(10, 9, 9) + " 40\n0\n"),
         "1F2", othersAt(0, 0), false, "", ownOfADefinition, "ATTDEF 0 4 True"},
    };
    auto parts = [](const Groups& record, std::string& text71, Groups& own) {
        text71.clear();
        own.clear();
        std::string part;
        for (const auto& [code, value] : record) {
            if (code == 100) part = value;
            // Stops at the embedded object, which has a 71 and a 72 of its own; counting those
            // would hide a missing group of the attribute part.
            if (code == 101) break;
            if (part == "AcDbText" && code == 71) text71 = value;
            // The part is the marker that was seen last, so the same code is sorted by the place
            // where it stands. Coordinates are cut to whole numbers, which makes "500005.0" and
            // "500005" equal; the test points are whole numbers.
            if ((part == "AcDbAttribute" || part == "AcDbAttributeDefinition") &&
                (code == 71 || code == 72 || code == 11 || code == 21 || code == 31))
                own.emplace_back(code, code == 11 || code == 21 || code == 31
                                           ? std::to_string(static_cast<long long>(std::stod(value)))
                                           : value);
        }
    };
    std::string python, files, expected;
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("dxfattpart" + std::to_string(::getpid()));
    fs::create_directories(dir);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbDatabase db(false, true);
        const std::string saved = readAndSave(&db, c.text);
        AcDbObjectId id;
        ASSERT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(c.handle)), Acad::eOk);
        AcDbText* t = nullptr;
        ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
        // In the text part a 71 of 2 mirrors the text in x and one of 4 in y. The attribute parts
        // hold exactly these values, 2 in the ATTRIB and 4 in the definitions, so if they leaked
        // into the text, it would be mirrored.
        EXPECT_EQ(t->isMirroredInX(), c.mirroredInX);
        EXPECT_FALSE(t->isMirroredInY());
        EXPECT_EQ(t->horizontalMode(), AcDb::kTextLeft);
        EXPECT_TRUE(t->position().isEqualTo(c.at, ge::kCurveTol));
        // The added AcDbXrecord part has a 70 of 4, which in a definition would mean that the
        // value has to be verified. Reading it as the attribute's flags would be seen here.
        if (auto* def = AcDbAttributeDefinition::cast(t)) EXPECT_FALSE(def->isVerifiable());
        t->close();
        AcDbDatabase again(false, true);
        const std::string resaved = readAndSave(&again, saved);
        // The save is already in our own form, so reading and saving it again must give the same
        // bytes.
        EXPECT_EQ(resaved, saved);
        std::string text71;
        Groups own;
        parts(recordWithHandle(saved, c.handle), text71, own);
        EXPECT_EQ(text71, c.textPart71);
        // Compares the codes in order and with their values, so the groups must also stand behind
        // the right marker: a 71 written into the text part would be missing here and be too much
        // in the check before.
        EXPECT_EQ(own, c.attributePart);
        const fs::path path = dir / (std::to_string(n++) + ".dxf");
        std::ofstream(path, std::ios::binary) << saved;
        files += " " + path.string();
        expected += std::string(c.ezdxf) + "\n";
        // A new text is a single line: the attribute part's groups go with
        // the embedded text.
        AcDbText* w = nullptr;
        ASSERT_EQ(acdbOpenObject(w, id, AcDb::kForWrite), Acad::eOk);
        // Done after the files for ezdxf have been made from the save before the change, so the
        // change has no influence on them.
        w->setTextString(L"ONE LINE");
        w->close();
        std::string changed;
        ASSERT_EQ(acdbDxfWriteString(&db, changed), Acad::eOk);
        parts(recordWithHandle(changed, c.handle), text71, own);
        EXPECT_TRUE(own.empty());
    }
    python = platform::test::EzdxfPython();
    if (!python.empty()) {
        std::ofstream(dir / "check.py")
            << "import sys, ezdxf\n"
               "for name in sys.argv[1:]:\n"
               "    doc = ezdxf.readfile(name)\n"
               "    for e in doc.audit().errors: print('ERROR', e.message)\n"
               "    for e in doc.modelspace():\n"
               "        for a in [e] if e.dxftype() == 'ATTDEF' else e.attribs if e.dxftype() == 'INSERT' else []:\n"
               "            print(a.dxftype(), a.dxf.get('text_generation_flag', 0), a.dxf.get('attribute_type'),\n"
               "                  a.has_embedded_mtext_entity)\n";
        std::string out;
        EXPECT_EQ(platform::test::RunPython(python, dir / "check.py", files, out), 0) << out;
        EXPECT_EQ(out, expected);
    }
    // Removed without regard to failures, unlike in the tests above, since the printed output
    // already names the differing values.
    fs::remove_all(dir);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
}

// A MINSERT kept with a zero x scale (another program's) has the extents
// another reader computes for it: each cell is the first moved along the
// columns, not through the inverse of a transform that has none. The drawing's
// extents and the exploded cells say so, and the save's $EXTMIN/$EXTMAX.
TEST(DxfOtherWriters, AMInsertWithAZeroScaleHasTheExtentsOfItsCells) {
    const std::string theirs = peerDrawing("minsert-zero-x-scale.dxf");
    AcDbDatabase db(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&db, theirs.data(), theirs.size()), Acad::eOk);
    AcDbMInsertBlock* m = nullptr;
    eachEntity(&db, [&](AcDbEntity* e) {
        // Opened again inside the callback, so that it stays open after the visitor has closed its
        // own pointer.
        if (AcDbMInsertBlock::cast(e)) ASSERT_EQ(acdbOpenObject(m, e->objectId(), AcDb::kForRead), Acad::eOk);
    });
    ASSERT_NE(m, nullptr);
    AcDbExtents ext;
    ASSERT_EQ(m->getGeomExtents(ext), Acad::eOk);
    AcDbVoidPtrArray parts;
    // The status is stored and the insert closed first; the assertion on it comes after the parts
    // have been deleted. An ASSERT at this place would return with the insert open and the parts
    // lost.
    const Acad::ErrorStatus exploded = m->explode(parts);
    m->close();
    // With an x scale of zero a cell has no width, so the box reaches from the first column at 300
    // to the second at 320, and its height of 10 is that of the cell's line.
    EXPECT_TRUE(ext.minPoint().isEqualTo(othersAt(300, 0), ge::kCurveTol));
    EXPECT_TRUE(ext.maxPoint().isEqualTo(othersAt(320, 10), ge::kCurveTol));
    // Exploded: a cell's line at each column.
    std::vector<double> xs;
    for (void* p : parts) {
        if (auto* l = AcDbLine::cast(static_cast<AcDbEntity*>(p))) {
            xs.push_back(l->startPoint().x);
            EXPECT_NEAR(l->startPoint().y, kY, ge::kCurveTol.equalPoint());
            EXPECT_NEAR(l->endPoint().y, kY + 10, ge::kCurveTol.equalPoint());
        }
        // The exploded parts are new entities that belong to no database, so the caller must
        // delete each of them, also those that are no lines.
        delete static_cast<AcDbEntity*>(p);
    }
    ASSERT_EQ(exploded, Acad::eOk);
    // One line for each of the two columns: their x values of 300 and 320 show that the spacing
    // between the columns is not multiplied by the zero scale.
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[0], kX + 300, ge::kCurveTol.equalPoint());
    EXPECT_NEAR(xs[1], kX + 320, ge::kCurveTol.equalPoint());
    // The drawing's own extents are computed from its entities here, and the save is made after
    // it, so the header can be compared with the same box as the entities.
    ASSERT_EQ(db.updateExt(true), Acad::eOk);
    EXPECT_TRUE(db.extmin().isEqualTo(othersAt(300, 0), ge::kCurveTol));
    EXPECT_TRUE(db.extmax().isEqualTo(othersAt(320, 10), ge::kCurveTol));
    std::string saved;
    ASSERT_EQ(acdbDxfWriteString(&db, saved), Acad::eOk);
    // What another reader computes, of their file and of our save, and our
    // save's header.
    namespace fs = std::filesystem;
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const fs::path dir = fs::temp_directory_path() / ("dxfminsert" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "theirs.dxf", std::ios::binary) << theirs;
    std::ofstream(dir / "ours.dxf", std::ios::binary) << saved;
    std::ofstream(dir / "check.py") << "import sys, ezdxf\n"
                                       "from ezdxf import bbox\n"
                                       "for name in sys.argv[1:]:\n"
                                       "    doc = ezdxf.readfile(name)\n"
                                       "    b = bbox.extents(doc.modelspace())\n"
                                       "    print(*(round(v, 6) for v in (*b.extmin, *b.extmax)))\n"
                                       "print(*(round(v, 6) for v in (*doc.header['$EXTMIN'], *doc.header['$EXTMAX'])))\n";
    std::string out;
    EXPECT_EQ(platform::test::RunPython(python, dir / "check.py",
                                        (dir / "theirs.dxf").string() + " " + (dir / "ours.dxf").string(),
                                        out),
              0)
        << out;
    // The same box three times: computed by ezdxf from the original, computed from our save, and
    // read from the header of the last file, which is our save because it is passed last.
    const std::string box = "500300.0 3000000.0 0.0 500320.0 3000010.0 0.0\n";
    EXPECT_EQ(out, box + box + box);
    fs::remove_all(dir);
}

// A block record's preview image (its 310 groups) is written back line for
// line.
TEST(DxfOtherWriters, BlockRecordPreviewIsWrittenBackLineForLine) {
    std::string longLine;
    // 127 times two digits are 254 characters or 127 bytes, the full length of a binary group. Two
    // such lines followed by a short one look like data that a writer cut into pieces.
    for (int i = 0; i < 127; ++i)
        longLine += "AB";
    auto record = [](const char* handle, const char* name, const std::string& preview) {
        // The preview is put behind the record's other groups as ready-made lines, or left out
        // with an empty string, as for *Paper_Space. That record must come back without any 310
        // group.
        return "  0\nBLOCK_RECORD\n  5\n" + std::string(handle) + "\n330\n1\n100\nAcDbSymbolTableRecord\n"
               "100\nAcDbBlockTableRecord\n  2\n" + name + "\n 70\n0\n280\n1\n281\n0\n" + preview;
    };
    const std::string text = releaseFile(
        "AC1015", "ANSI_1252",
        section("TABLES", table("BLOCK_RECORD", "1",
                                record("12", "*Model_Space", "310\nABABABABABABABABABABABABABABABABABABABAB\n") +
                                    record("13", "*Paper_Space", "") +
                                    record("14", "MARK", "310\n" + longLine + "\n310\n" + longLine + "\n310\n0102030405\n"))) +
            section("BLOCKS", emptyBlock("*Model_Space") + emptyBlock("*Paper_Space") + emptyBlock("MARK")));
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, text);
    AcDbDatabase again(false, true);
    const std::string resaved = readAndSave(&again, saved);
    auto lines = [](const Groups& record) {
        // The lines are kept as a list and not joined, so a save with the same bytes broken at
        // other places would fail.
        std::vector<std::string> out;
        for (const auto& [c, v] : record)
            if (c == 310) out.push_back(v);
        return out;
    };
    for (const std::string* s : {&saved, &resaved})
        for (const char* handle : {"12", "13", "14"})
            EXPECT_EQ(lines(recordWithHandle(*s, handle)), lines(recordWithHandle(text, handle))) << handle;
    std::string python;
    const std::string out = ezdxfOn(saved, "print(sorted(b.name for b in doc.blocks))\n", python);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    EXPECT_EQ(out, "['*Model_Space', '*Paper_Space', 'MARK']\n");
}

// A record whose handle an earlier record holds gets a handle above every
// handle of the file: the later record keeps its own.
TEST(DxfOtherWriters, RepeatedHandleGetsOneAboveEveryHandleOfTheFile) {
    auto xrecord = [](const char* handle, const char* value) {
        // The value in group 1 is what tells the records apart later on, since two of them claim
        // the same handle. None of them is listed in the dictionary.
        return "  0\nXRECORD\n  5\n" + std::string(handle) + "\n330\nC\n100\nAcDbXrecord\n280\n1\n  1\n" + value + "\n";
    };
    const std::string text = releaseFile(
        "AC1015", "ANSI_1252",
        section("OBJECTS", "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n" + xrecord("1FA", "first") +
                               xrecord("1FA", "second") + xrecord("1FB", "third")));
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, text);
    std::map<std::string, std::uint64_t> handles;
    // The handles are hexadecimal text, hence the base of 16; the value of group 1 is the key, so
    // the record that was renumbered can be found although its new handle is not known.
    for (const Groups& x : recordsOf(saved, "XRECORD"))
        handles[groupIn(x, 1)] = std::stoull(groupIn(x, 5), nullptr, 16);
    EXPECT_EQ(handles["first"], 0x1FAu);
    EXPECT_EQ(handles["third"], 0x1FBu);
    // The handle just behind the repeated one, 1FB, belongs to a record that comes later in the
    // file. Taking the next number after 1FA would collide with it, so the new one has to lie
    // above the highest of the file.
    EXPECT_GT(handles["second"], 0x1FBu);
    std::string python;
    const std::string out = ezdxfOn(saved,
                                    "for x in doc.objects.query('XRECORD'):\n"
                                    "    print(x.dxf.handle, [t.value for t in x.tags if t.code == 1])\n",
                                    python);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
    for (const char* line : {"1FA ['first']\n", "1FB ['third']\n"})
        EXPECT_NE(out.find(line), std::string::npos) << out;
    std::ostringstream second;
    // The new handle is not fixed by the test; it is taken from our save and must appear in
    // ezdxf's output in the same form, hexadecimal with capitals.
    second << std::hex << std::uppercase << handles["second"] << " ['second']\n";
    EXPECT_NE(out.find(second.str()), std::string::npos) << out;
}

// A record without a handle gets one above every handle of the file too:
// it takes none that a record made after its owner holds (a vertex of that
// record's polyline, a record of that table).
TEST(DxfOtherWriters, RecordWithoutHandleGetsOneAboveEveryHandleOfTheFile) {
    // The line's handle 2E is just below those of the vertices and of the layer, which begin at
    // 2F. A record that is given the next free number too early would therefore take one of
    // theirs.
    const std::string line = "  0\nLINE\n  5\n2E\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n" + pt(10, 0, 0) + pt(11, 5, 0);
    auto vertex = [](const char* handle, double dx) {
        return "  0\nVERTEX\n  5\n" + std::string(handle) + "\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n" +
               "100\nAcDb2dVertex\n" + pt(10, dx, 0) + " 70\n0\n";
    };
    // kept lists the records that must be found under their own handles, and without names the
    // type of the one that came with none. The python expression in ezdxfHandle says where ezdxf
    // finds that same record.
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<std::string, std::string>> kept; // handle, type
        std::string without;                                   // the type of the record without a handle
        const char* ezdxfHandle; // python: the handle ezdxf finds for it
    } cases[] = {
        {"a POLYLINE", releaseFile("AC1015", "ANSI_1252",
                                   section("ENTITIES", line +
                                                           "  0\nPOLYLINE\n100\nAcDbEntity\n  8\n0\n100\nAcDb2dPolyline\n"
                                                           " 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n0\n" +
                                                           vertex("2F", 0) + vertex("30", 5) +
                                                           "  0\nSEQEND\n  5\n31\n100\nAcDbEntity\n  8\n0\n")),
         {{"2E", "LINE"}, {"2F", "VERTEX"}, {"30", "VERTEX"}}, "POLYLINE",
         "doc.modelspace().query('POLYLINE')[0].dxf.handle"},
        {"a TABLE", releaseFile("AC1015", "ANSI_1252",
                                section("TABLES", "  0\nTABLE\n  2\nLAYER\n 70\n1\n  0\nLAYER\n  5\n2F\n"
                                                  "100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nWALL\n"
                                                  " 70\n0\n 62\n7\n  6\nCONTINUOUS\n  0\nENDTAB\n") +
                                    section("ENTITIES", line)),
         {{"2E", "LINE"}, {"2F", "LAYER"}}, "TABLE", "doc.layers.head.dxf.handle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbDatabase db(false, true);
        const std::string saved = readAndSave(&db, c.text);
        for (const auto& [handle, type] : c.kept) {
            const Groups ours = recordWithHandle(saved, handle);
            ASSERT_FALSE(ours.empty()) << handle;
            EXPECT_EQ(ours.front().second, type) << handle;
        }
        // Looks at the text itself for the highest group 5, read as hexadecimal, so the test needs
        // no second list of handles that would have to be kept in step with the file.
        std::uint64_t highest = 0;
        {
            std::istringstream in(c.text);
            std::string code, value;
            while (std::getline(in, code) && std::getline(in, value))
                if (std::stoi(code) == 5) highest = std::max<std::uint64_t>(highest, std::stoull(value, nullptr, 16));
        }
        std::vector<Groups> records = recordsOf(saved, c.without);
        // A save has a TABLE record for each table, so the list is cut down to the one named
        // LAYER, the one that stood in the file without a handle.
        if (c.without == "TABLE")
            records.erase(std::remove_if(records.begin(), records.end(),
                                         [](const Groups& g) { return groupIn(g, 2) != "LAYER"; }),
                          records.end());
        ASSERT_EQ(records.size(), 1u);
        const std::string handle = groupIn(records.front(), 5);
        EXPECT_GT(std::stoull(handle, nullptr, 16), highest) << handle;
        std::string python;
        // The script prints the handle that ezdxf found, then the type behind each of the kept
        // handles, one per line, in the order in which the expected text is put together below.
        std::string script = "print(";
        script += c.ezdxfHandle;
        script += ")\n";
        for (const auto& [h, type] : c.kept)
            script += "print(doc.entitydb['" + h + "'].dxftype())\n";
        const std::string out = ezdxfOn(saved, script, python);
        if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
        std::string want = handle + "\n";
        for (const auto& [h, type] : c.kept)
            want += type + "\n";
        EXPECT_EQ(out, want);
    }
}

// Dimensions and polylines, ours and another program's records kept as
// read, are types DXF itself defines: no save declares them as classes, so
// that the kept records do not read back as proxies of a class (a second
// save would then declare the class as a proxy, counting both kinds).
TEST(DxfOtherWriters, TypesDxfDefinesAreNotDeclaredAsClasses) {
    const std::string entities =
        // A rotated dimension (ours) and an angular one (kept as read).
        "  0\nDIMENSION\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbDimension\n  2\n*D1\n" + pt(10, 0, 5) +
        pt(11, 5, 6) + " 70\n32\n  3\nStandard\n100\nAcDbAlignedDimension\n" + pt(13, 0, 0) + pt(14, 10, 0) +
        "100\nAcDbRotatedDimension\n 50\n0\n"
        "  0\nDIMENSION\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbDimension\n  2\n*D2\n" + pt(10, 20, 5) +
        pt(11, 25, 6) + " 70\n34\n  3\nStandard\n100\nAcDb2LineAngularDimension\n" + pt(13, 20, 0) +
        pt(14, 30, 0) + pt(15, 20, 0) + pt(16, 20, 10) +
        // A 3-D polyline (ours) and a mesh of one vertex (kept as read).
        "  0\nPOLYLINE\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDb3dPolyline\n 66\n1\n" + pt(10, 0, 0) +
        " 70\n8\n  0\nVERTEX\n  5\n41\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb3dPolylineVertex\n" +
        pt(10, 0, 0) + " 70\n32\n  0\nVERTEX\n  5\n42\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n"
        "100\nAcDb3dPolylineVertex\n" + pt(10, 5, 5) + " 70\n32\n  0\nSEQEND\n  5\n43\n100\nAcDbEntity\n  8\n0\n"
        "  0\nPOLYLINE\n  5\n50\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolygonMesh\n 66\n1\n" + pt(10, 0, 0) +
        " 70\n16\n 71\n1\n 72\n1\n  0\nVERTEX\n  5\n51\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n"
        "100\nAcDbPolygonMeshVertex\n" + pt(10, 40, 0) + " 70\n64\n  0\nSEQEND\n  5\n52\n100\nAcDbEntity\n  8\n0\n";
    const std::string text = releaseFile(
        "AC1015", "ANSI_1252",
        section("BLOCKS", "  0\nBLOCK\n  8\n0\n  2\n*D2\n 70\n1\n 10\n0\n 20\n0\n 30\n0\n  3\n*D2\n  1\n\n"
                          "  0\nENDBLK\n  8\n0\n") +
            section("ENTITIES", entities));
    AcDbDatabase db(false, true);
    // The file mixes entities that become objects of our classes with others that are kept as
    // records: the dimension 30 and the polyline 40 are of the first sort, the angular dimension
    // 31 and the mesh 50 with its single vertex of the second.
    const std::string saved = readAndSave(&db, text);
    AcDbDatabase again(false, true);
    const std::string resaved = readAndSave(&again, saved);
    for (const std::string* s : {&saved, &resaved}) {
        // Looks at the name in group 1 of each CLASS record in both saves. The second save counts
        // most, since it is made from records that were read back and could have turned into
        // proxies in between.
        for (const Groups& c : recordsOf(*s, "CLASS"))
            for (const char* fixed : {"DIMENSION", "POLYLINE"})
                EXPECT_NE(groupIn(c, 1), fixed);
        // The records kept as read are still written as read.
        for (const char* handle : {"31", "50"})
            EXPECT_EQ(fromFirstMarker(recordWithHandle(*s, handle)), fromFirstMarker(recordWithHandle(text, handle)))
                << handle;
    }
    std::string python;
    const std::string out = ezdxfOn(resaved,
                                    "print(sorted(name for name, cpp in doc.classes.classes))\n"
                                    "print(sorted(e.dxf.handle + ' ' + e.dxftype() for e in doc.modelspace()))\n",
                                    python);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
    // The first line of the output is the list of class names. The search is limited to it because
    // the second line is bound to contain DIMENSION and POLYLINE as the types of the entities.
    const std::string classes = out.substr(0, out.find('\n'));
    for (const char* fixed : {"DIMENSION", "POLYLINE"})
        EXPECT_EQ(classes.find(fixed), std::string::npos) << out;
    // The sorted list pairs each handle with its type, so all four entities must be there under
    // their own handles, whichever way they were kept.
    EXPECT_NE(out.find("['30 DIMENSION', '31 DIMENSION', '40 POLYLINE', '50 POLYLINE']"), std::string::npos) << out;
}

// A hatch read from a file writes its edges' numbers and its pattern angles
// back as read (an arc's angles and a line's end points would otherwise come
// back through the curves made of them, changed in their last digits), and
// a hatch that is moved writes where it is now.
TEST(DxfOtherWriters, HatchEdgesAndPatternAnglesAreWrittenBackAsRead) {
    // Numbers another program wrote, the edges moved to survey coordinates.
    const std::string edges =
        " 72\n2\n 10\n500017.36394541511684\n 20\n3000016.60482488377798\n 40\n3.580654964534477\n"
        " 50\n1.278198540839118\n 51\n42.33026300541666\n 73\n1\n"
        " 72\n2\n 10\n500016.58150850776889\n 20\n3000016.56276902888077\n 40\n3.547578948821524\n"
        " 50\n41.52589961494604\n 51\n62.87224356503159\n 73\n1\n"
        " 72\n1\n 10\n500099.9999986038\n 20\n2999650.000000738\n"
        " 11\n499999.9999986038\n 21\n2999650.000000738\n"
        " 72\n1\n 10\n99.9999986037659\n 20\n-349.999999261885\n 11\n-1.3962340972e-06\n 21\n-349.999999261885\n"
        " 72\n3\n 10\n500020.5\n 20\n3000010.25\n 11\n3.264756779115836\n 21\n1.784614696711527\n"
        " 40\n0.4479498364676936\n 50\n27.53776920296689\n 51\n297.9081814185296\n 73\n1\n";
    // Five edges are announced in group 93: two arcs, two lines and an elliptic arc. The pattern
    // behind them has a single line whose angle of -45 is written with noise in its last digit, as
    // is the pattern's own -90.
    const std::string hatch = "  0\nHATCH\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbHatch\n 10\n0\n 20\n0\n 30\n0\n"
                              "210\n0\n220\n0\n230\n1\n  2\nANSI31\n 70\n0\n 71\n0\n 91\n1\n 92\n0\n 93\n5\n" +
                              edges +
                              " 97\n0\n 75\n0\n 76\n1\n 52\n-90.00000000000003\n 41\n1\n 77\n0\n 78\n1\n"
                              " 53\n-45.00000000000003\n 43\n0\n 44\n0\n 45\n-2.245064030267288\n"
                              " 46\n2.245064030267288\n 79\n0\n 98\n0\n";
    const std::string text = releaseFile("AC1015", "ANSI_1252", section("ENTITIES", hatch));
    // The numbers of a record's edges and pattern (from its loop count on).
    auto numbers = [](const Groups& record) {
        // Starts at the loop count, group 91, so that the elevation point in the head, with its 10
        // and 20, is not counted. The values are compared as doubles, so the number of digits in
        // the text does not matter but the value does, to the last bit.
        std::vector<std::pair<int, double>> out;
        bool in = false;
        for (const auto& [code, value] : record) {
            in = in || code == 91;
            if (in && (code == 10 || code == 20 || code == 11 || code == 21 || code == 40 || code == 50 ||
                       code == 51 || code == 52 || code == 53))
                out.emplace_back(code, std::stod(value));
        }
        return out;
    };
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, text);
    const auto theirs = numbers(recordWithHandle(text, "40"));
    // Counted out: five numbers for each arc make 10, four for each line make 8, the ellipse has 7
    // and the two pattern angles 2, together 27. If the count is off, the index of the ellipse's
    // axis used below is wrong too.
    ASSERT_EQ(theirs.size(), 27u);
    EXPECT_EQ(numbers(recordWithHandle(saved, "40")), theirs);
    AcDbDatabase again(false, true);
    // The second save is made from our first one, so a number that is rounded a little at each
    // turn would have moved by now.
    EXPECT_EQ(numbers(recordWithHandle(readAndSave(&again, saved), "40")), theirs);
    std::string python;
    const std::string out = ezdxfOn(
        saved,
        "h = doc.entitydb['40']\n"
        "for e in h.paths[0].edges:\n"
        "    t = type(e).__name__\n"
        "    if t == 'ArcEdge': print(repr(e.start_angle), repr(e.end_angle))\n"
        "    if t == 'LineEdge': print(repr(e.start[0]), repr(e.end[0]))\n"
        "    if t == 'EllipseEdge': print(repr(e.major_axis[0]), repr(e.ratio), repr(e.start_angle))\n"
        "print(repr(h.dxf.pattern_angle), repr(h.pattern.lines[0].angle))\n",
        python);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    EXPECT_EQ(out, "1.278198540839118 42.33026300541666\n41.52589961494604 62.87224356503159\n"
                   "500099.9999986038 499999.9999986038\n99.9999986037659 -1.3962340972e-06\n"
                   "3.264756779115836 0.4479498364676936 27.53776920296689\n"
                   "-90.00000000000003 -45.00000000000003\n");
    // Moved, it is written where it is.
    AcDbHatch* h = nullptr;
    AcDbObjectId id;
    ASSERT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(L"40")), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(h, id, AcDb::kForWrite), Acad::eOk);
    // After this the numbers from the file are no longer true: they must be given up and the edges
    // be written from the curves as they are now.
    ASSERT_EQ(h->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0))), Acad::eOk);
    h->close();
    std::string moved;
    ASSERT_EQ(acdbDxfWriteString(&db, moved), Acad::eOk);
    const auto ours = numbers(recordWithHandle(moved, "40"));
    ASSERT_EQ(ours.size(), theirs.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ours[i].first, theirs[i].first);
        // The x of centres and end points moved by 10 (the ellipse's 11,
        // its 21st number, is its axis).
        const bool x = ours[i].first == 10 || (ours[i].first == 11 && i != 20);
        // A tolerance is used here, in contrast to the exact comparison before the move, because
        // these numbers have gone through the curves and a matrix.
        EXPECT_NEAR(ours[i].second, theirs[i].second + (x ? 10 : 0), ge::kOnCurveTol);
    }
}

// An object of a class read through the class's own reading (a place
// holder) that a dictionary lists is owned by that dictionary, whatever its
// record's owner (330) says and wherever the dictionary stands in the file;
// a second save writes the same owner as the first.
TEST(DxfOtherWriters, DictionaryEntryOfAClassIsOwnedByItsDictionary) {
    // The named-object dictionary lists two others, 2A and 1B. The place holder 20 says that 1B
    // owns it, but it is 2A that lists it, so the record and the dictionary disagree on purpose.
    const std::string nod = "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n"
                            "  3\nA\n350\n2A\n  3\nB\n350\n1B\n";
    const std::string listing = "  0\nDICTIONARY\n  5\n2A\n330\nC\n100\nAcDbDictionary\n281\n1\n  3\nNormal\n350\n20\n";
    const std::string other = "  0\nDICTIONARY\n  5\n1B\n330\nC\n100\nAcDbDictionary\n281\n1\n";
    const std::string holder = "  0\nACDBPLACEHOLDER\n  5\n20\n330\n1B\n";
    // The two cases differ only in whether the listing dictionary stands before or after its
    // entry, since a reader that goes through the file once learns of the entry at different
    // times.
    struct Case {
        const char* name;
        std::string objects;
    } cases[] = {
        {"the dictionary before its entry", nod + listing + other + holder},
        {"the dictionary after its entry", nod + other + holder + listing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = releaseFile("AC1015", "ANSI_1252", section("OBJECTS", c.objects));
        AcDbDatabase db(false, true);
        const std::string saved = readAndSave(&db, text);
        AcDbDatabase again(false, true);
        const std::string resaved = readAndSave(&again, saved);
        for (const std::string* s : {&saved, &resaved}) {
            const std::vector<Groups> holders = recordsOf(*s, "ACDBPLACEHOLDER");
            ASSERT_EQ(holders.size(), 1u);
            // Group 330 of the saved holder must name the dictionary that lists it, not the 1B of
            // its own record.
            EXPECT_EQ(groupIn(holders.front(), 330), "2A");
        }
        // The corrected owner is now in the file, so the second read has nothing to correct and
        // must save the same text.
        EXPECT_EQ(resaved, saved);
        std::string python;
        const std::string out = ezdxfOn(resaved,
                                        "e = doc.entitydb['20']\n"
                                        "print(e.dxftype(), e.dxf.owner, doc.entitydb['2A']['Normal'].dxf.handle)\n",
                                        python);
        if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
        EXPECT_EQ(out, "ACDBPLACEHOLDER 2A 20\n");
    }
}

// A 2-D polyline keeps its linetype-through-the-vertices flag (128) with
// its other flags, through a save, a second read and a copy.
TEST(DxfOtherWriters, TwoDPolylineKeepsItsLinetypeGenerationFlag) {
    std::string entities;
    // The bit 128 alone, together with the closed bit 1, the closed bit alone and none: this shows
    // that the bit is neither lost nor set where the file does not have it.
    const int flags[] = {128, 129, 1, 0};
    int h = 0x30;
    for (int f : flags) {
        std::ostringstream s;
        // The stream stays in hexadecimal for the handles and is switched to decimal for the flags
        // alone, then back. The polyline takes the handle h, its vertices h + 1 to h + 3 and the
        // SEQEND h + 4, which leaves room in each step of 16.
        s << std::hex << std::uppercase;
        s << "  0\nPOLYLINE\n  5\n" << h << "\n100\nAcDbEntity\n  8\n0\n100\nAcDb2dPolyline\n 66\n1\n"
          << pt(10, 0, 0) << " 70\n" << std::dec << f << std::hex << "\n";
        for (int v = 1; v <= 3; ++v)
            s << "  0\nVERTEX\n  5\n" << h + v << "\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n"
              << pt(10, v * 10.0, (v % 2) * 5.0) << " 70\n0\n";
        s << "  0\nSEQEND\n  5\n" << h + 4 << "\n100\nAcDbEntity\n  8\n0\n";
        entities += s.str();
        h += 0x10;
    }
    const std::string text = releaseFile("AC1015", "ANSI_1252", section("ENTITIES", entities));
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, text);
    // A copy of the first keeps it too.
    AcDbObjectId first;
    ASSERT_EQ(db.getAcDbObjectId(first, false, AcDbHandle(L"30")), Acad::eOk);
    AcDbEntity* original = nullptr;
    ASSERT_EQ(acdbOpenObject(original, first, AcDb::kForRead), Acad::eOk);
    // The clone is taken while the original is open for read. It goes into the same database as a
    // further polyline, and this changes nothing in the text saved before.
    AcDbEntity* copy = AcDbEntity::cast(original->clone());
    original->close();
    ASSERT_NE(copy, nullptr);
    const AcDbObjectId copyId = appendTo(&db, copy);
    std::string withCopy;
    ASSERT_EQ(acdbDxfWriteString(&db, withCopy), Acad::eOk);
    AcDbDatabase again(false, true);
    const std::string resaved = readAndSave(&again, saved);
    h = 0x30;
    for (int f : flags) {
        std::ostringstream handle;
        handle << std::hex << std::uppercase << h;
        h += 0x10;
        for (const std::string* s : {&saved, &resaved})
            EXPECT_EQ(groupIn(recordWithHandle(*s, handle.str()), 70), std::to_string(f)) << handle.str();
    }
    // The copy has a handle of its own, which the database gave out, so it is read from the id and
    // turned into the form in which the file writes it.
    std::ostringstream copyHandle;
    copyHandle << std::hex << std::uppercase << copyId.handle().value();
    EXPECT_EQ(groupIn(recordWithHandle(withCopy, copyHandle.str()), 70), "128");
    std::string python;
    const std::string out = ezdxfOn(saved, "print([e.dxf.flags for e in doc.modelspace()])\n", python);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    EXPECT_EQ(out, "[128, 129, 1, 0]\n");
}

// The objects the reader makes for what a damaged file lacks (its other
// tables and their standard records) get handles above every handle of the
// file: the handles of the records it left out (objects inside a table here)
// name nothing.
TEST(DxfOtherWriters, ObjectsTheReaderMakesTakeNoHandleOfARecordLeftOut) {
    const std::string text = releaseFile(
        "AC1015", "ANSI_1252",
        section("TABLES", table("LAYER", "2",
                                "  0\nLAYER\n  5\n10\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n"
                                "  2\nROAD\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n"
                                "  0\nXRECORD\n  5\n11\n100\nAcDbXrecord\n  1\nx\n"
                                "  0\nDICTIONARY\n  5\n12\n100\nAcDbDictionary\n")));
    AcDbDatabase db(false, true);
    AcDbDxfReadReport report;
    const std::string saved = readAndSave(&db, text, &report);
    // The two objects inside the layer table, the XRECORD 11 and the DICTIONARY 12, have no place
    // there and are both left out. The layer ROAD in front of them is read.
    EXPECT_EQ(report.leftOut, 2u);
    for (const char* handle : {"11", "12"}) {
        AcDbObjectId id;
        // The reader has to add what the file lacks, such as the other tables. If it gave one of
        // these the free-looking number 11 or 12, a handle that meant the lost record would now
        // name something else.
        EXPECT_NE(db.getAcDbObjectId(id, false, AcDbHandle(handle)), Acad::eOk) << handle;
        EXPECT_TRUE(recordWithHandle(saved, handle).empty()) << handle;
    }
    // The records of the file keep their handles.
    EXPECT_EQ(groupIn(recordWithHandle(saved, "10"), 2), "ROAD");
    std::string python;
    const std::string out = ezdxfOn(saved,
                                    "print(doc.entitydb.get('11'), doc.entitydb.get('12'), doc.layers.get('ROAD').dxf.handle)\n",
                                    python);
    // Nor of the record a cut file ends in: the records without handles
    // before it get handles above it.
    const std::string lineWithout = "  0\nLINE\n  8\n0\n" + pt(10, 0, 0) + pt(11, 5, 5);
    // The last LINE has the handle 1 and its first point, and then the text ends. Two complete
    // lines without handles stand before it, which would be given 1 if the reader did not look at
    // the handle of the broken record.
    const std::string cut = "  0\nSECTION\n  2\nENTITIES\n" + lineWithout + lineWithout + "  0\nLINE\n  5\n1\n  8\n0\n" +
                            pt(10, 0, 0);
    AcDbDatabase cutDb(false, true);
    const std::string cutSaved = readAndSave(&cutDb, cut, &report);
    AcDbObjectId id;
    EXPECT_NE(cutDb.getAcDbObjectId(id, false, AcDbHandle(L"1")), Acad::eOk);
    EXPECT_TRUE(recordWithHandle(cutSaved, "1").empty());
    // Both lines without handles must be there: only the broken one at the end of the file is
    // missing.
    EXPECT_EQ(recordsOf(cutSaved, "LINE").size(), 2u);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    EXPECT_EQ(out, "None None 10\n");
}

// What the reader leaves out of a damaged file is counted in its report,
// with the line of the first: a text whose groups a 101 marker cuts off,
// an object left inside a table, a table record without a name (a text
// style's too, where its last flags say it is no shape file's). The rest is
// read.
TEST(DxfOtherWriters, RecordsTheReaderLeavesOutAreReported) {
    // The same sound line is added to each file. It has to be read in all the cases, which shows
    // that the reader goes on after what it leaves out.
    const std::string line = "  0\nLINE\n  8\n0\n100\nAcDbLine\n" + pt(10, 0, 0) + pt(11, 5, 0);
    struct Case {
        const char* name;
        std::string text;
        std::string marker; // the first left-out record's offending line starts the first match
        std::size_t leftOut;
    } cases[] = {
        {"a TEXT with 101 for its subclass marker",
         releaseFile("AC1027", nullptr,
                     section("ENTITIES", "  0\nTEXT\n  5\n1F3\n100\nAcDbEntity\n  8\n0\n101\nAcDbText\n" +
                                             pt(10, 1.25, 2.5) + " 40\n2.5\n  1\nABC\n100\nAcDbText\n" +
                                             line)),
         "101\nAcDbText\n", 1},
        {"an ATTDEF with 101 for its subclass marker",
         releaseFile("AC1027", nullptr,
                     section("ENTITIES", "  0\nATTDEF\n  5\n1F3\n100\nAcDbEntity\n  8\n0\n101\nAcDbText\n" +
                                             pt(10, 1.25, 2.5) +
                                             " 40\n2.5\n  1\nABC\n100\nAcDbAttributeDefinition\n"
                                             "  3\nP\n  2\nT\n 70\n0\n" +
                                             line)),
         "101\nAcDbText\n", 1},
        {"a dictionary and an xrecord inside the LAYER table",
         releaseFile("AC1015", "ANSI_1252",
                     section("TABLES",
                             table("LAYER", "2",
                                   layer("ROAD") + "  0\nDICTIONARY\n  5\n70\n100\nAcDbDictionary\n" +
                                       "  0\nXRECORD\n  5\n71\n100\nAcDbXrecord\n  1\nx\n" + layer("KERB"))) +
                         section("ENTITIES", line)),
         "  0\nDICTIONARY\n", 2},
        {"a text style without a name that is no shape file's (a layer named with a '<' beside it is kept)",
         releaseFile(
             "AC1015", "ANSI_1252",
             section("TABLES",
                     table("LAYER", "2",
                           layer("ROAD") + "  0\nLAYER\n  5\n73\n330\n2\n" + layer("A<B").substr(10)) +
                         table("STYLE", "3",
                               "  0\nSTYLE\n  5\n72\n330\n3\n100\nAcDbSymbolTableRecord\n"
                               "100\nAcDbTextStyleTableRecord\n  2\n\n 70\n0\n 40\n0\n 41\n1\n  3\ntxt\n")) +
                 section("ENTITIES", line)),
         "  0\nSTYLE\n  5\n72\n", 1},
        // (Its flags given twice, the last its own, as the style reads them:
        // it was read as a shape file's by the first, saved so, and left
        // out when the save was opened.)
        {"a text style without a name whose first flags say shape file and whose last do not",
         releaseFile("AC1015", "ANSI_1252",
                     section("TABLES", table("STYLE", "3",
                                             "  0\nSTYLE\n  5\n72\n330\n3\n100\nAcDbSymbolTableRecord\n"
                                             "100\nAcDbTextStyleTableRecord\n 70\n1\n  2\n\n 70\n0\n 40\n0\n"
                                             " 41\n1\n  3\ntxt\n")) +
                         section("ENTITIES", line)),
         "  0\nSTYLE\n  5\n72\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbDatabase db(false, true);
        AcDbDxfReadReport report;
        ASSERT_EQ(acdbDxfReadBuffer(&db, c.text.data(), c.text.size(), &report), Acad::eOk);
        EXPECT_EQ(report.leftOut, c.leftOut);
        // The place of the marker in the text is where the report must point to. It has to be the
        // first match in the file, so the markers are chosen long enough to match nowhere earlier.
        const std::size_t at = c.text.find(c.marker);
        ASSERT_NE(at, std::string::npos);
        // The value line after the marker's code line (lines count from 1).
        EXPECT_EQ(report.firstLeftOutLine, static_cast<std::size_t>(std::count(c.text.begin(), c.text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 2);
        int lines = 0, others = 0;
        // The condition picks one of the two counters and the increment works on that one, so a
        // single pass counts the lines and everything else.
        eachEntity(&db, [&](AcDbEntity* e) { ++(AcDbLine::cast(e) ? lines : others); });
        EXPECT_EQ(lines, 1);
        // No half-read text, attribute or other object may be left in the drawing beside the line.
        EXPECT_EQ(others, 0);
    }
}

// A drawing whose model-space record has another name (anonymous, with
// *MODEL_SPACE only in its extended data, as one program writes R14) has
// that record for its model space, holding the file's entities.
TEST(DxfOtherWriters, ModelSpaceRecordUnderAnotherNameIsTheModelSpace) {
    // The block record 1F is named *U, and only its extended data says *MODEL_SPACE. The two
    // entities give 1F as their owner, which would otherwise put them into a block that is not
    // model space.
    const std::string text = releaseFile(
        "AC1014", "ANSI_1252",
        section("TABLES",
                table("APPID", "9", "  0\nAPPID\n  5\n12\n330\n9\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n"
                                    "  2\nACAD\n 70\n0\n") +
                    table("BLOCK_RECORD", "1",
                          "  0\nBLOCK_RECORD\n  5\n1F\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
                          "  2\n*U\n1001\nACAD\n1000\n*MODEL_SPACE\n"
                          "  0\nBLOCK_RECORD\n  5\n1B\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
                          "  2\n*Paper_Space\n")) +
            section("BLOCKS", emptyBlock("*U") + emptyBlock("*Paper_Space")) +
            section("ENTITIES", "  0\nLINE\n  5\n40\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n" + pt(10, 0, 0) +
                                    pt(11, 5, 0) + "  0\nCIRCLE\n  5\n41\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n" +
                                    pt(10, 2, 2) + " 40\n1\n"));
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, text);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    // The record gets the usual name in the usual spelling, not the capitals from the extended
    // data.
    EXPECT_STREQ(ms->name(), L"*Model_Space");
    EXPECT_EQ(ms->entityIds().length(), 2);
    // It must be the file's own record that was renamed, so it still has the handle 1F and the two
    // entities that point to it. A new model space next to it would have another handle.
    EXPECT_EQ(ms->objectId().handle().value(), 0x1Fu);
    ms->close();
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db.getBlockTable(bt, AcDb::kForRead), Acad::eOk);
    // The old name must be gone from the table, or the record could be found under two names.
    EXPECT_FALSE(bt->has(L"*U"));
    bt->close();
    std::string python;
    const std::string out = ezdxfOn(saved,
                                    "print([e.dxftype() for e in doc.modelspace()])\n"
                                    "print(sorted(b.name for b in doc.blocks))\n",
                                    python);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    EXPECT_EQ(out, "['LINE', 'CIRCLE']\n['*Model_Space', '*Paper_Space']\n");
}

// Text styles of shape files have no name (flags 1): a drawing may hold
// several. Each is kept and written back as read; none takes a name or is
// found by one, and the named styles are found as before.
TEST(DxfOtherWriters, ShapeFileStylesWithoutNamesAreKept) {
    // As two programs lay the record out (viewports.dxf, smoothed-polylines.dxf).
    const std::string styles =
        "  0\nSTYLE\n  5\n11\n330\n3\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n"
        "  2\nStandard\n 70\n0\n 40\n0.0\n 41\n1.0\n 50\n0.0\n 71\n0\n 42\n7.5\n  3\nsimplex.shx\n  4\n\n"
        "  0\nSTYLE\n  5\n2AE\n330\n3\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n  2\n\n"
        " 70\n1\n 40\n0.0\n 41\n1.0\n 50\n0.0\n 71\n0\n 42\n7.5\n  3\nltypeshp.shx\n  4\n\n"
        "  0\nSTYLE\n  5\n18C9\n330\n3\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n  2\n\n"
        "  3\nshape.shx\n 70\n1\n 40\n0.0\n 41\n1.0\n 42\n0.0\n 50\n0.0\n";
    // Three styles: one with a name and two with an empty one that have the flag 1. The two
    // unnamed ones give their groups in different orders and must not be taken for the same record
    // because their names are equal.
    const std::string text = releaseFile(
        "AC1015", "ANSI_1252",
        section("TABLES", table("STYLE", "3", styles)) +
            section("ENTITIES", "  0\nTEXT\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n" +
                                    pt(10, 0, 0) + " 40\n2.5\n  1\nA\n  7\nStandard\n100\nAcDbText\n"));
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, text);
    AcDbDatabase again(false, true);
    const std::string resaved = readAndSave(&again, saved);
    for (const std::string* s : {&saved, &resaved}) {
        for (const char* handle : {"2AE", "18C9"}) {
            const Groups ours = recordWithHandle(*s, handle), theirs = recordWithHandle(text, handle);
            ASSERT_FALSE(ours.empty()) << handle;
            EXPECT_EQ(ours.front(), theirs.front()) << handle;
            // The name, the flags and the file's name are compared as text, where an unnamed style
            // has to stay unnamed. The four measures are compared by value, since the file writes
            // 0.0 and our writer may not.
            for (int code : {2, 70, 3})
                EXPECT_EQ(groupIn(ours, code), groupIn(theirs, code)) << handle << " group " << code;
            for (int code : {40, 41, 42, 50})
                EXPECT_EQ(std::stod(groupIn(ours, code)), std::stod(groupIn(theirs, code)))
                    << handle << " group " << code;
        }
    }
    AcDbTextStyleTable* styleTable = nullptr;
    ASSERT_EQ(db.getTextStyleTable(styleTable, AcDb::kForRead), Acad::eOk);
    std::vector<std::string> shapes;
    for (const AcDbObjectId& id : styleTable->recordIds()) {
        AcDbTextStyleTableRecord* st = nullptr;
        ASSERT_EQ(acdbOpenObject(st, id, AcDb::kForRead), Acad::eOk);
        // Picks out the styles with an empty name and notes their font files in the order of the
        // table, with a mark for those that count as shape files.
        if (*st->name() == 0)
            shapes.push_back(dxf_utf8(st->fileName()) + (st->isShapeFile() ? " shape" : ""));
        st->close();
    }
    EXPECT_EQ(shapes, (std::vector<std::string>{"ltypeshp.shx shape", "shape.shx shape"}));
    AcDbObjectId standard, none;
    // The name is looked up in capitals although the file has "Standard", because symbol names are
    // found without regard to case. The handle shows that it is the file's record.
    EXPECT_EQ(styleTable->getAt(L"STANDARD", standard), Acad::eOk);
    EXPECT_EQ(standard.handle().value(), 0x11u);
    // An empty name is not a key: with two nameless styles in the table, returning one of them
    // would be a random choice.
    EXPECT_EQ(styleTable->getAt(L"", none), Acad::eKeyNotFound);
    EXPECT_FALSE(styleTable->has(L""));
    styleTable->close();
    eachEntity(&db, [&](AcDbEntity* e) {
        if (auto* t = AcDbText::cast(e)) EXPECT_EQ(t->textStyle(), standard);
    });
    // Another shape file's style, added by the host, is a third; a named
    // style is still refused an empty name.
    ASSERT_EQ(db.getTextStyleTable(styleTable, AcDb::kForWrite), Acad::eOk);
    auto* third = new AcDbTextStyleTableRecord;
    // The flag is what allows the style to be added without a name, so it must be set before the
    // add.
    third->setIsShapeFile(true);
    third->setFileName(L"more.shx");
    AcDbObjectId thirdId;
    const Acad::ErrorStatus added = styleTable->add(thirdId, third);
    EXPECT_EQ(added, Acad::eOk);
    // Once added, the style belongs to the table and is closed; if the add was refused, it still
    // belongs to the caller and has to be deleted.
    if (added == Acad::eOk)
        third->close();
    else
        delete third;
    auto* unnamed = new AcDbTextStyleTableRecord;
    // Without the shape file flag an empty name is refused. The record was not taken over, so it
    // is deleted here.
    EXPECT_EQ(styleTable->add(unnamed), Acad::eInvalidSymbolTableName);
    delete unnamed;
    styleTable->close();
    std::string python;
    const std::string out = ezdxfOn(saved,
                                    "for h in ('11', '2AE', '18C9'):\n"
                                    "    s = doc.entitydb.get(h)\n"
                                    "    print(h, repr(s.dxf.name), s.dxf.flags, s.dxf.font, s.dxf.height, "
                                    "s.dxf.width, s.dxf.last_height)\n"
                                    "print(doc.styles.get('standard').dxf.handle)\n",
                                    python);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    EXPECT_EQ(out, "11 'Standard' 0 simplex.shx 0.0 1.0 7.5\n"
                   "2AE '' 1 ltypeshp.shx 0.0 1.0 7.5\n"
                   "18C9 '' 1 shape.shx 0.0 1.0 0.0\n"
                   "11\n");
}

// An MTEXT's defined height (46) is written back as its file gave it, 0
// too; a text whose file gave none gets none.
TEST(DxfOtherWriters, MTextKeepsTheDefinedHeightItWasReadWith) {
    auto mtext = [](const char* handle, const std::string& definedHeight) {
        // The text for the defined height is put in by the caller, either a whole 46 group or
        // nothing. This makes a height of 0 and no height at all two different files.
        return "  0\nMTEXT\n  5\n" + std::string(handle) + "\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n" +
               pt(10, 1, 2) + " 40\n2.5\n 41\n30\n" + definedHeight + " 71\n1\n 72\n5\n  1\nA\n";
    };
    const std::string text = releaseFile(
        "AC1021", nullptr,
        section("ENTITIES", mtext("40", " 46\n0.0\n") + mtext("41", " 46\n12.5\n") + mtext("42", "")));
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, text);
    AcDbDatabase again(false, true);
    const std::string resaved = readAndSave(&again, saved);
    for (const std::string* s : {&saved, &resaved}) {
        for (const char* handle : {"40", "41", "42"}) {
            const Groups ours = recordWithHandle(*s, handle), theirs = recordWithHandle(text, handle);
            ASSERT_FALSE(ours.empty()) << handle;
            const std::string want = groupIn(theirs, 46), got = groupIn(ours, 46);
            // Whether the group is there is compared before its value, because groupIn gives an
            // empty string for a missing one and std::stod would throw on it.
            EXPECT_EQ(got.empty(), want.empty()) << handle;
            if (!want.empty() && !got.empty()) EXPECT_EQ(std::stod(got), std::stod(want)) << handle;
        }
    }
    std::string python;
    const std::string out =
        ezdxfOn(saved,
                "for m in sorted(doc.query('MTEXT'), key=lambda m: m.dxf.handle):\n"
                "    print(m.dxf.handle, m.dxf.hasattr('defined_height'), m.dxf.get('defined_height'))\n",
                python);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    // ezdxf tells the two cases apart as well: the text 40 has a defined height of 0.0, and the
    // text 42 has none, which prints as None.
    EXPECT_EQ(out, "40 True 0.0\n41 True 12.5\n42 False None\n");
}

// A linetype table with a higher handle than its records, and without the
// ByLayer record (which the reader then makes): its records are in the same
// order on every save, the file's first, as another reader finds them.
TEST(DxfOtherWriters, LinetypesKeepTheirOrderWhenTheReaderMakesOne) {
    auto ltype = [](const char* handle, const char* name) {
        // Each record names the table 50 as its owner, although its own handle, A or C, is lower.
        // Handles in this file therefore do not rise from a table to its records as they would in
        // a drawing that was made in order.
        return "  0\nLTYPE\n  5\n" + std::string(handle) +
               "\n330\n50\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n  2\n" + name +
               "\n 70\n0\n  3\n\n 72\n65\n 73\n0\n 40\n0.0\n";
    };
    const std::string text =
        releaseFile("AC1021", "ANSI_1252",
                    section("TABLES", table("LTYPE", "50", ltype("A", "ByBlock") + ltype("C", "Continuous"))));
    auto namesIn = [](const std::string& saved) {
        std::vector<std::string> names;
        // The names in the order in which they stand in the saved text, which is the order another
        // program sees.
        for (const Groups& r : recordsOf(saved, "LTYPE"))
            names.push_back(groupIn(r, 2));
        return names;
    };
    AcDbDatabase db(false, true);
    const std::string saved = readAndSave(&db, text);
    AcDbDatabase again(false, true);
    const std::string resaved = readAndSave(&again, saved);
    // The two linetypes of the file stay in front and ByLayer, which the reader added, comes last.
    // On the second read ByLayer is in the file, so the order could change if it were sorted by
    // handle or by name.
    const std::vector<std::string> expected{"ByBlock", "Continuous", "ByLayer"};
    EXPECT_EQ(namesIn(saved), expected);
    EXPECT_EQ(namesIn(resaved), expected);
    EXPECT_EQ(saved, resaved);
    std::string python;
    const std::string out = ezdxfOn(resaved, "print([lt.dxf.name for lt in doc.linetypes])\n", python);
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    EXPECT_EQ(out, "['ByBlock', 'Continuous', 'ByLayer']\n");
}

// A damaged file whose polyline header was cut out leaves that polyline's
// vertices under the one before: the vertices whose flags name another kind
// of polyline are left out and reported (at the first one's line), the
// polyline keeps its own, and its saves are the same.
TEST(DxfOtherWriters, VerticesOfAnotherKindOfPolylineAreLeftOut) {
    auto vertex = [](int handle, const char* marker, double dx, int flags) {
        // Handles in hexadecimal, flags in decimal. The y is half the x and the z is 1.5, so the
        // vertices do not all lie on top of each other.
        std::ostringstream s;
        s << std::hex << std::uppercase << "  0\nVERTEX\n  5\n" << handle << std::dec
          << "\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\n" << marker << "\n"
          << pt(10, dx, dx / 2, 1.5) << " 70\n" << flags << "\n";
        return s.str();
    };
    // Each case has a polyline with two vertices of its own kind followed by two of another. What
    // kind a vertex is can be seen in its flags: 32 for a 3-D polyline, 64 for a mesh, 128 for a
    // face record and 0 for a plain one.
    struct Case {
        const char* name;
        const char* polyline; // its subclass marker and flags
        int polylineFlags;
        const char* ownMarker;
        int ownFlags;
        const char* otherMarker;
        int otherFlags;
    } cases[] = {
        {"3-D vertices under a 2-D polyline", "AcDb2dPolyline", 0, "AcDb2dVertex", 0, "AcDb3dPolylineVertex", 32},
        {"a polyface's face records under a 2-D polyline", "AcDb2dPolyline", 0, "AcDb2dVertex", 0, "AcDbFaceRecord", 128},
        {"mesh vertices under a 3-D polyline", "AcDb3dPolyline", 8, "AcDb3dPolylineVertex", 32,
         "AcDbPolygonMeshVertex", 64},
    };
    std::string python;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream pl;
        pl << "  0\nPOLYLINE\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\n" << c.polyline << "\n 66\n1\n"
           << pt(10, 0, 0) << " 70\n" << c.polylineFlags << "\n";
        // The vertices 33 and 34 are what remains of a polyline whose own header is gone. They
        // stand before the one SEQEND, so by their place alone they would belong to the polyline
        // 30.
        const std::string entities = pl.str() + vertex(0x31, c.ownMarker, 0, c.ownFlags) +
                                     vertex(0x32, c.ownMarker, 10, c.ownFlags) +
                                     vertex(0x33, c.otherMarker, 20, c.otherFlags) +
                                     vertex(0x34, c.otherMarker, 30, c.otherFlags) +
                                     "  0\nSEQEND\n  5\n35\n100\nAcDbEntity\n  8\n0\n";
        const std::string text = releaseFile("AC1015", "ANSI_1252", section("ENTITIES", entities));
        AcDbDatabase db(false, true);
        AcDbDxfReadReport report;
        const std::string saved = readAndSave(&db, text, &report);
        EXPECT_EQ(report.leftOut, 2u);
        // Searches for the whole beginning of the record with its handle, as the text "33" alone
        // could occur in a coordinate or in another group.
        const std::size_t at = text.find("  0\nVERTEX\n  5\n33\n");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(report.firstLeftOutLine,
                  static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 2);
        for (const char* handle : {"31", "32"})
            EXPECT_EQ(groupIn(recordWithHandle(saved, handle), 70), std::to_string(c.ownFlags)) << handle;
        for (const char* handle : {"33", "34"}) {
            AcDbObjectId id;
            // The vertices left out must be gone from the database and from the save alike; one
            // that stayed as an object without an owner would still be found by its handle.
            EXPECT_NE(db.getAcDbObjectId(id, false, AcDbHandle(handle)), Acad::eOk) << handle;
            EXPECT_TRUE(recordWithHandle(saved, handle).empty()) << handle;
        }
        AcDbDatabase again(false, true);
        // The report has told what was lost, and from then on nothing more may be: the save is
        // complete in itself and gives the same text again.
        EXPECT_EQ(readAndSave(&again, saved), saved);
        const std::string out = ezdxfOn(
            saved, "p = doc.modelspace()[0]\nprint(len(p.vertices), [v.dxf.flags for v in p.vertices])\n", python);
        // python is filled by the call inside the loop. The question about a missing ezdxf comes
        // after all the cases, so that their other checks run without it.
        if (!python.empty())
            EXPECT_EQ(out, "2 [" + std::to_string(c.ownFlags) + ", " + std::to_string(c.ownFlags) + "]\n");
    }
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
}

} // namespace
