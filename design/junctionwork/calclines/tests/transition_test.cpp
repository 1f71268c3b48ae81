// Transition sections on a small junction at survey coordinates: which
// curves qualify, how crossed calculation lines are cut and take the
// transition elevations, the definition command and the cut by hand.
#include "junctionwork/calclines/transition.h"

#include "junctionwork/model/controlpoint.h"

#include "junctiontest.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/format.h"
#include "db/dbents.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using junctiontest::kX0;
using junctiontest::kY0;

// Positions in the tests are offsets from the junction's survey corner. Only x and y are shifted;
// z passes through, so elevations can be compared directly.
AcGePoint3d At(double x, double y, double z = 0) {
    return AcGePoint3d(kX0 + x, kY0 + y, z);
}
// A pick on a line at its elevation there (the host picks in space).
std::wstring Pick(double x, double y, double z = 0) {
    return platform::Format(L"%.6f,%.6f,%.6f", kX0 + x, kY0 + y, z);
}

struct Piece {
    AcGePoint3d start, end;
    int colour;
};

class TransitionTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    // Builds the fixture every test starts from: the four layers, then a closed square boundary of
    // 100 by 100 units. The layers must exist before the first Add, because setLayer fails on a
    // layer name the drawing does not have.
    void SetUp() override {
        JunctionTest::SetUp();
        for (const wchar_t* layer : {L"PP-DL-JCKBJ", L"PP-DL-JCKJSX", L"PP-DL-JCKGdd", L"OTHER"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
        auto* pline = new AcDbPolyline();
        const double corners[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        for (unsigned i = 0; i < 4; ++i)
            pline->addVertexAt(i, AcGePoint2d(kX0 + corners[i][0], kY0 + corners[i][1]));
        pline->setClosed(true);
        m_boundary = Add(pline, L"PP-DL-JCKBJ");
    }
    // Hands the entity to the drawing and returns its id. The pointer must not be used afterwards,
    // as the entity is closed here. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    static AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer) {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
        entity->close();
        return id;
    }
    static AcDbObjectId Line(AcGePoint3d a, AcGePoint3d b, const wchar_t* layer) {
        return Add(new AcDbLine(a, b), layer);
    }
    // A failed ASSERT leaves only this helper; the calling test carries on without the point.
    static void Point(double x, double y, double z) {
        ASSERT_TRUE(junctionwork::InsertControlPointBlock(At(x, y, z)));
    }
    // Reads the calculation lines back sorted by their smaller x, so tests can index the pieces
    // from left to right whatever order they were created in. Start and end are kept as drawn, not
    // swapped.
    std::vector<Piece> CalcLines() {
        std::vector<Piece> pieces;
        suitetest::ForEachEntity<AcDbLine>(
            Db(), [&](const AcDbLine& l) { pieces.push_back({l.startPoint(), l.endPoint(), l.colorIndex()}); },
            suitetest::EntityFilter().Layer(L"PP-DL-JCKJSX"));
        std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
            return std::min(a.start.x, a.end.x) < std::min(b.start.x, b.end.x);
        });
        return pieces;
    }
    AcDbObjectIdArray CalcLineIds() {
        AcDbObjectIdArray ids;
        for (AcDbObjectId id : suitetest::EntitiesOf<AcDbLine>(Db(), L"PP-DL-JCKJSX"))
            ids.append(id);
        return ids;
    }
    AcDbObjectId m_boundary;
};

TEST_F(TransitionTest, ALineCrossedByTwoTransitionsIsCutIntoThreeWithTheirElevations) {
    // x = 30 from 10 to 18 and x = 60 at 20 along their length.
    Line(At(30, 10), At(30, 90), L"PP-DL-JCKGdd");
    // The control points sit on the ends of the section, so at y = 50, halfway from 10 to 90, its
    // elevation is 10 + 8 × 40/80 = 14.
    Point(30, 10, 10);
    Point(30, 90, 18);
    Line(At(60, 10), At(60, 90), L"PP-DL-JCKGdd");
    Point(60, 10, 20);
    Point(60, 90, 20);
    // Uncut, this line would stand at 5 + 20 × 20/80 = 10 at x = 30 and at 17.5 at x = 60. Finding
    // 14 and 20 there proves that the elevations come from the transitions.
    Line(At(10, 50, 5), At(90, 50, 25), L"PP-DL-JCKJSX");
    // Touching a transition only at its own start: not cut.
    Line(At(30, 70, 1), At(50, 70, 1), L"PP-DL-JCKJSX");
    // The constructor gathers the transitions and takes the list of line ids, so everything drawn
    // above has to exist by now.
    junctionwork::CCrossWayGdd gdd(m_boundary, CalcLineIds());
    EXPECT_EQ(gdd.TransitionCount(), 2);
    // The result counts lines cut, not pieces made: one line becomes three pieces and still counts
    // once.
    EXPECT_EQ(gdd.Process(), 1);
    std::vector<Piece> pieces;
    for (const Piece& p : CalcLines())
        if (std::fabs(p.start.y - kY0 - 50) < 1e-9) pieces.push_back(p);
    ASSERT_EQ(pieces.size(), 3u);
    const struct {
        double x1, z1, x2, z2;
        int colour;
    } expected[] = {{10, 5, 30, 14, 0}, {30, 14, 60, 20, 3}, {60, 20, 90, 25, 57}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(pieces[i].start.x - kX0, expected[i].x1, 1e-6);
        EXPECT_NEAR(pieces[i].start.z, expected[i].z1, 1e-6);
        EXPECT_NEAR(pieces[i].end.x - kX0, expected[i].x2, 1e-6);
        EXPECT_NEAR(pieces[i].end.z, expected[i].z2, 1e-6);
        EXPECT_EQ(pieces[i].colour, expected[i].colour);
    }
    EXPECT_EQ(CalcLines().size(), 4u); // the touching line stays whole
}

TEST_F(TransitionTest, WhichCurvesAreTransitionSections) {
    const struct {
        const char* what;
        bool circle;
        std::vector<std::pair<double, double>> points; // control points (x, y)
        bool qualifies;
    } rows[] = {
        {"one control point", false, {{20, 10}}, false},
        {"open, no control point at one end", false, {{20, 10}, {20, 50}}, false},
        {"open, control points at both ends", false, {{20, 10}, {20, 90}}, true},
        // The circle round (50, 50) of radius 20 needs no end points.
        {"closed with two control points", true, {{70, 50}, {30, 50}}, true},
    };
    // Every row starts again from the boundary alone. Control points left by an earlier row would
    // otherwise lie on the next row's curve and could make it qualify.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            if (id == m_boundary) continue;
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        const AcDbObjectId curve = row.circle
                                       ? Add(new AcDbCircle(At(50, 50), AcGeVector3d::kZAxis, 20), L"PP-DL-JCKGdd")
                                       : Line(At(20, 10), At(20, 90), L"PP-DL-JCKGdd");
        // One elevation serves for all points, since only their number and position decide whether
        // a curve qualifies.
        for (const auto& [x, y] : row.points)
            Point(x, y, 10);
        AcDbObjectIdArray curves;
        curves.append(curve);
        std::vector<junctionwork::Jsx_Gdd> records;
        junctionwork::BuildGddRecords(curves, records);
        EXPECT_EQ(records.size(), row.qualifies ? 1u : 0u);
    }
}

// The old transition reaches below the junction to y = -10 and the other line reaches left of it
// to x = -20, so each needs cutting at a different side.
TEST_F(TransitionTest, DefinitionCutsToTheJunctionAndReplacesAnOldOne) {
    const AcDbObjectId old = Line(At(80, -10), At(80, 50), L"PP-DL-JCKGdd");
    const AcDbObjectId across = Line(At(-20, 50), At(50, 50), L"OTHER");
    Add(new AcDbCircle(At(50, 80), AcGeVector3d::kZAxis, 10), L"OTHER");
    // Each pick lies on one curve: the old transition, the crossing line and the circle's
    // rightmost point. The empty line at the end is the Enter that finishes the selection.
    Script(Pick(80, 20) + L"\n" + Pick(20, 50) + L"\n" + Pick(60, 80) + L"\n\n");
    Eval(L"(dljck_gdddefine)");
    bool erased = false;
    ASSERT_TRUE(KV::IsErased(old, erased));
    EXPECT_TRUE(erased);
    // A source on another layer must survive; only the former transition section is replaced.
    ASSERT_TRUE(KV::IsErased(across, erased));
    EXPECT_FALSE(erased);
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    suitetest::ForEachEntity<AcDbLine>(
        Db(), [&](const AcDbLine& l) { lines.emplace_back(l.startPoint(), l.endPoint()); },
        suitetest::EntityFilter().Layer(L"PP-DL-JCKGdd"));
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& [a, b] : lines) {
        EXPECT_GE(std::min(a.x, b.x) - kX0, -1e-6);
        EXPECT_GE(std::min(a.y, b.y) - kY0, -1e-6);
    }
    // The circle spans y = 70 to 90, wholly inside the junction, so it must come through as a
    // circle and not as arcs.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbCircle>(Db(), L"PP-DL-JCKGdd").size(), 1u);
}

TEST_F(TransitionTest, ACrossingCutByHand) {
    Line(At(10, 50, 5), At(90, 50, 25), L"PP-DL-JCKJSX");
    // No transition section at the pick: nothing changes.
    acedClearCommandLineText();
    // The pick's z of 10 is the line's own elevation at x = 30. The command line text was emptied
    // just before, so the message found below belongs to this call.
    Script(Pick(30, 50, 10) + L"\n\n");
    EXPECT_EQ(Eval(L"(dljck_gddprocbyhand)"), L"nil");
    EXPECT_NE(std::wstring(acedCommandLineText()).find(L"\n找不到过渡段,或者过渡段上的控制点个数不够!!!"),
              std::wstring::npos);
    EXPECT_EQ(CalcLines().size(), 1u);

    Line(At(30, 10), At(30, 90), L"PP-DL-JCKGdd");
    Point(30, 10, 10);
    Point(30, 90, 18);
    Script(Pick(30, 50, 10) + L"\n\n");
    // The function gives nil on success too, so the outcome has to be read from the pieces: the
    // cut end moves from elevation 10 to 14.
    EXPECT_EQ(Eval(L"(dljck_gddprocbyhand)"), L"nil");
    const std::vector<Piece> pieces = CalcLines();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(pieces[0].end.x - kX0, 30, 1e-6);
    EXPECT_NEAR(pieces[0].end.z, 14, 1e-6);
    EXPECT_NEAR(pieces[1].start.z, 14, 1e-6);
    EXPECT_EQ(pieces[0].colour, 0);
    EXPECT_EQ(pieces[1].colour, 3);
}

} // namespace
