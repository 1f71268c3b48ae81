// The polyline jig through scripted picks, keywords and typed values: the
// bulges and vertices it commits in each arc state, and the options that
// refuse, undo or add nothing.
#include "junctionwork/boundary/plinejig.h"

#include "boundarytest.h"

#include "testkit/drawing.h"

#include "db/dbents.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using junctiontest::kX0;
using junctiontest::kY0;

using boundarytest::Pick;

struct Vertex {
    double x, y, bulge, startWidth, endWidth;
};

class PlineJigTest : public junctiontest::JunctionTest {
protected:
    // Runs the jig on the steps; the committed polyline's vertices (x, y
    // relative to the survey origin).
    std::vector<Vertex> Run(const std::wstring& steps, int* result = nullptr, bool* closed = nullptr) {
        Script(steps);
        junctionwork::ARXPline jig;
        const int ended = jig.Draw();
        if (result != nullptr) *result = ended;
        std::vector<Vertex> vertices;
        AcDbPolyline* pline = nullptr;
        if (acdbOpenObject(pline, jig.GetPolylineId(), AcDb::kForRead) != Acad::eOk) return vertices;
        for (unsigned i = 0; i < pline->numVerts(); ++i) {
            AcGePoint2d p;
            Vertex v{};
            pline->getPointAt(i, p);
            pline->getBulgeAt(i, v.bulge);
            pline->getWidthsAt(i, v.startWidth, v.endWidth);
            v.x = p.x - kX0;
            v.y = p.y - kY0;
            vertices.push_back(v);
        }
        if (closed != nullptr) *closed = pline->isClosed();
        EXPECT_EQ(jig.GetVertexCount(), static_cast<int>(vertices.size()));
        pline->close();
        return vertices;
    }
};

TEST_F(PlineJigTest, ArcSegmentsCommitTheirBulges) {
    const struct {
        const char* what;
        std::wstring steps;
        unsigned vertex; // whose bulge is checked
        double bulge;
        double endX, endY; // the last vertex
    } rows[] = {
        // After a line eastwards the cursor at 45° turns the tangent arc by 90°.
        {"tangent arc turning 90°", Pick(0, 0) + L"\n" + Pick(10, 0) + L"\nA\n" + Pick(20, 10) + L"\n\n", 1, 0.414214, 20,
         10},
        {"included angle 90", Pick(0, 0) + L"\nA\nA\n90\n" + Pick(10, 0) + L"\n\n", 0, 0.414214, 10, 0},
        {"included angle typed -30: clockwise", Pick(0, 0) + L"\nA\nA\n-30\n" + Pick(10, 0) + L"\n\n", 0, -0.131652, 10,
         0},
        // Radius 5: the chord of 20 is clamped to the diameter.
        {"radius with a chord above the diameter", Pick(0, 0) + L"\nA\nR\n5\n" + Pick(20, 0) + L"\n\n", 0, 1, 10, 0},
        {"three points turning left", Pick(0, 0) + L"\nA\nS\n" + Pick(1, -1) + L"\n" + Pick(2, 0) + L"\n\n", 0, 1, 2, 0},
        {"three points turning right", Pick(0, 0) + L"\nA\nS\n" + Pick(1, 1) + L"\n" + Pick(2, 0) + L"\n\n", 0, -1, 2, 0},
        // Centre (5,0): from 180° to 90° anticlockwise is 270°.
        {"centre and end point", Pick(0, 0) + L"\nA\nCE\n" + Pick(5, 0) + L"\n" + Pick(5, 5) + L"\n\n", 0,
         std::tan(270.0 / 4 * M_PI / 180), 5, 5},
        // Radius 10 and 90°: the chord 20·sin 45° along the typed direction.
        {"radius, angle and a typed chord direction", Pick(0, 0) + L"\nA\nR\n10\nA\n90\n90\n\n", 0, 0.414214, 0,
         14.142136},
        {"radius, angle and the default chord direction", Pick(0, 0) + L"\nA\nR\n10\nA\n90\n\n\n", 0, 0.414214,
         14.142136, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        int result = -1;
        const std::vector<Vertex> v = Run(row.steps, &result);
        ASSERT_GT(v.size(), row.vertex + 1);
        EXPECT_EQ(result, 1);
        EXPECT_NEAR(v[row.vertex].bulge, row.bulge, 1e-6);
        EXPECT_NEAR(v.back().x, row.endX, 1e-6);
        EXPECT_NEAR(v.back().y, row.endY, 1e-6);
        EXPECT_EQ(v.back().bulge, 0);
    }
}

TEST_F(PlineJigTest, OptionsThatRefuseUndoOrAddNothing) {
    const struct {
        const char* what;
        std::wstring steps;
        std::vector<std::pair<double, double>> vertices;
        const wchar_t* message;
    } rows[] = {
        {"a pick within 0.00001 of the fixed point", Pick(0, 0) + L"\n" + Pick(0.000005, -0.000005) + L"\n\n", {{0, 0}},
         nullptr},
        {"close with one vertex goes on", Pick(0, 0) + L"\nC\n" + Pick(10, 0) + L"\n\n", {{0, 0}, {10, 0}},
         L"\n不能闭合."},
        {"undo to the start", Pick(0, 0) + L"\n" + Pick(10, 0) + L"\nU\nU\n" + Pick(0, 5) + L"\n\n", {{0, 0}, {0, 5}},
         L"\n已经放弃所有线段。"},
        {"length after a line", Pick(0, 0) + L"\n" + Pick(10, 0) + L"\nL\n5\n\n", {{0, 0}, {10, 0}, {15, 0}}, nullptr},
        {"length after an arc appends nothing", Pick(0, 0) + L"\nA\n" + Pick(10, 10) + L"\nL\nL\n5\n\n",
         {{0, 0}, {10, 10}}, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        acedClearCommandLineText();
        const std::vector<Vertex> v = Run(row.steps);
        ASSERT_EQ(v.size(), row.vertices.size());
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_NEAR(v[i].x, row.vertices[i].first, 1e-6) << i;
            EXPECT_NEAR(v[i].y, row.vertices[i].second, 1e-6) << i;
        }
        if (row.message != nullptr) {
            EXPECT_NE(std::wstring(acedCommandLineText()).find(row.message), std::wstring::npos);
        }
    }
}

TEST_F(PlineJigTest, WidthsCloseAndEscape) {
    // Width 0.5 then 1: the segment being drawn tapers, the next ones are 1 wide.
    std::vector<Vertex> v = Run(Pick(0, 0) + L"\nW\n0.5\n1\n" + Pick(10, 0) + L"\n" + Pick(10, 10) + L"\n\n");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_DOUBLE_EQ(v[0].startWidth, 0.5);
    EXPECT_DOUBLE_EQ(v[0].endWidth, 1);
    EXPECT_DOUBLE_EQ(v[1].startWidth, 1);
    EXPECT_DOUBLE_EQ(v[1].endWidth, 1);

    // Halfwidth 0.25 and 0.5: twice the half-widths.
    v = Run(Pick(0, 0) + L"\nH\n0.25\n0.5\n" + Pick(10, 0) + L"\n\n");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_DOUBLE_EQ(v[0].startWidth, 0.5);
    EXPECT_DOUBLE_EQ(v[0].endWidth, 1);

    int result = -1;
    bool closed = false;
    v = Run(Pick(0, 0) + L"\n" + Pick(10, 0) + L"\n" + Pick(10, 10) + L"\nC\n", &result, &closed);
    EXPECT_EQ(v.size(), 3u);
    EXPECT_TRUE(closed);
    EXPECT_EQ(result, 1);

    // Esc keeps what was committed and answers 0.
    v = Run(Pick(0, 0) + L"\n" + Pick(10, 0) + L"\n<esc>\n", &result, &closed);
    EXPECT_EQ(v.size(), 2u);
    EXPECT_FALSE(closed);
    EXPECT_EQ(result, 0);

    // No start point: nothing in the drawing.
    Script(L"<esc>\n");
    junctionwork::ARXPline none;
    EXPECT_EQ(none.Draw(), 0);
    EXPECT_TRUE(none.GetPolylineId().isNull());
}

} // namespace
