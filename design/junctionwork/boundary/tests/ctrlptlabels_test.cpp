// Control point labels on small junctions: the grade and length texts, the
// side they go to, the arrow to the lower point, the shorter way round a
// closed boundary, and the commands that label, refresh and re-elevate.
#include "junctionwork/boundary/ctrlptlabels.h"

#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/crosswayset.h"

#include "boundarytest.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"
#include "ed/aced.h"
#include "win/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using boundarytest::At;
using boundarytest::kX0;
using boundarytest::kY0;
using boundarytest::Pick;

struct Label {
    std::wstring text;
    double x, y; // the alignment point from the origin
};

class ControlLabelTest : public boundarytest::BoundaryTest {
protected:
    void SetUp() override {
        BoundaryTest::SetUp();
        ASSERT_TRUE(WritePrivateProfileString(L"交叉口", L"修改角点标高", L"0", L"T:\\Prj\\kvvrcfg.ini"));
    }
    AcDbObjectId Junction(std::initializer_list<std::pair<double, double>> corners) {
        return Pline(corners, true, L"PP-DL-JCKBJ");
    }
    static void Point(double x, double y, double z) {
        ASSERT_TRUE(junctionwork::InsertControlPointBlock(AcGePoint3d(kX0 + x, kY0 + y, z)));
    }
    std::vector<Label> Texts() {
        std::vector<Label> out;
        suitetest::ForEachEntity<AcDbText>(
            Db(),
            [&](const AcDbText& t) {
                out.push_back({t.textStringConst(), t.alignmentPoint().x - kX0, t.alignmentPoint().y - kY0});
            },
            suitetest::EntityFilter().Layer(L"JCK-CtrlPointDim"));
        return out;
    }
    const Label* Find(const std::vector<Label>& labels, const wchar_t* text) {
        for (const Label& l : labels)
            if (l.text == text) return &l;
        return nullptr;
    }
    bool HasLine(double x1, double y1, double x2, double y2) {
        bool found = false;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& l) {
                found = found || (l.startPoint().distanceTo(At(x1, y1)) < 1e-6 && l.endPoint().distanceTo(At(x2, y2)) < 1e-6);
            },
            suitetest::EntityFilter().Layer(L"JCK-CtrlPointDim"));
        return found;
    }
};

TEST_F(ControlLabelTest, TwoPointsOnAStraightBoundaryGetOneLabelOutsideTheJunction) {
    Junction({{0, 0}, {40, 0}, {40, 30}, {0, 30}});
    Point(10, 0, 10.0);
    Point(30, 0, 9.9);
    Script(L"\n");
    Eval(L"(dljck_dimctrlpoint)");
    // Automatic: the pair twice, the second label replacing the first.
    const std::vector<Label> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    const Label* grade = Find(texts, L"i=0.500%");
    const Label* length = Find(texts, L"20.000");
    ASSERT_NE(grade, nullptr);
    ASSERT_NE(length, nullptr);
    // f 0.5 and h 4 at 1:1000, below the boundary: outside.
    EXPECT_NEAR(grade->x, 20, 1e-6);
    EXPECT_NEAR(grade->y, -5, 1e-6);
    EXPECT_NEAR(length->y, -4, 1e-6);
    // The arrow ends at the lower point's end of the dimension line.
    EXPECT_TRUE(HasLine(29, -4.75, 30, -4.5));
    // Every entity of the label names both control points.
    for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"JCK-CtrlPointDim"))) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
        resbuf* data = e->xData(L"CtrlPointDim");
        int handles = 0;
        for (resbuf* rb = data; rb != nullptr; rb = rb->rbnext)
            handles += rb->restype == 1005 ? 1 : 0;
        acutRelRb(data);
        e->close();
        EXPECT_EQ(handles, 2);
    }
}

TEST_F(ControlLabelTest, PairsAlongTheBoundary) {
    const struct {
        const char* what;
        double x1, y1, z1, x2, y2, z2;
        bool drawn;
        const wchar_t* grade;
        const wchar_t* length;
        double lengthX, lengthY; // where the length text sits
    } rows[] = {
        {"equal elevations", 5, 0, 10, 20, 0, 10, true, L"i=0.000%", L"15.000", 12.5, -4},
        // On the 100-long square, 90 and 20 along it: 30 the short way,
        // the middle 5 along, the arc's centre (12.5, 10) and the label
        // outside, 4 from the middle.
        {"round the start of a closed boundary", 0, 10, 10, 20, 0, 10.3, true, L"i=1.000%", L"30.000", 5 - 2.4, -3.2},
        {"the same place twice", 10, 0, 10, 10, 0, 10, false, nullptr, nullptr, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        const AcDbObjectId boundary = Junction({{0, 0}, {25, 0}, {25, 25}, {0, 25}});
        Point(row.x1, row.y1, row.z1);
        if (row.x1 != row.x2 || row.y1 != row.y2) Point(row.x2, row.y2, row.z2);
        junctionwork::CCrosswayEntitySet set(boundary);
        ASSERT_EQ(set.Load(boundary, AcGePoint3dArray()), Acad::eOk);
        EXPECT_EQ(set.LabelControlPointPair(At(row.x1, row.y1), At(row.x2, row.y2), At(0, 0), false), row.drawn);
        const std::vector<Label> texts = Texts();
        if (!row.drawn) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_NE(Find(texts, row.grade), nullptr);
        const Label* length = Find(texts, row.length);
        ASSERT_NE(length, nullptr);
        EXPECT_NEAR(length->x, row.lengthX, 1e-6);
        EXPECT_NEAR(length->y, row.lengthY, 1e-6);
        // Equal elevations: the arrow ends at the first point's end.
        if (row.z1 == row.z2) {
            EXPECT_TRUE(HasLine(6, -4.75, 5, -4.5));
        }
    }
}

TEST_F(ControlLabelTest, PlacedLabelsAndNewElevationsWaitForTheRefresh) {
    Junction({{0, 0}, {40, 0}, {40, 30}, {0, 30}});
    Point(10, 0, 10.0);
    Point(30, 0, 9.9);
    // Placed 10 from the boundary.
    Script(L"S\n" + Pick(10, 0) + L"\n" + Pick(30, 0) + L"\n" + Pick(20, -10) + L"\n\n");
    Eval(L"(dljck_dimctrlpoint)");
    std::vector<Label> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_NE(Find(texts, L"20.000"), nullptr);
    EXPECT_NEAR(Find(texts, L"20.000")->y, -10, 1e-6);

    // A new elevation: the old grade until the refresh.
    Script(Pick(30, 0) + L"\n9.5\n\n");
    Eval(L"(dljck_modifyctrlptelev)");
    texts = Texts();
    EXPECT_NE(Find(texts, L"i=0.500%"), nullptr);

    Script(L"\n");
    Eval(L"(dljck_refreshctrlptdim)");
    texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(Find(texts, L"i=2.500%"), nullptr);
    ASSERT_NE(Find(texts, L"20.000"), nullptr);
    EXPECT_NEAR(Find(texts, L"20.000")->y, -4, 1e-6); // back at the default offset
}

// A control point lies in the junction by its insertion point, on any side
// of the boundary (its block's label, to the upper right, lies outside for
// the top and right sides): four on a 40 x 40 junction's four sides are the
// set's four, and the automatic labels join all four pairs round it.
TEST_F(ControlLabelTest, ControlPointsOnEverySideBelongToTheJunction) {
    const AcDbObjectId boundary = Junction({{0, 0}, {40, 0}, {40, 40}, {0, 40}});
    Point(20, 0, 10.0);  // bottom
    Point(40, 20, 10.4); // right
    Point(20, 40, 10.8); // top
    Point(0, 20, 10.2);  // left
    junctionwork::CCrosswayEntitySet set(boundary);
    ASSERT_EQ(set.Load(boundary, AcGePoint3dArray()), Acad::eOk);
    EXPECT_EQ(set.GetIds(junctionwork::kControlPoint).length(), 4);
    Script(L"\n");
    Eval(L"(dljck_dimctrlpoint)");
    const std::vector<Label> texts = Texts();
    ASSERT_EQ(texts.size(), 8u); // a grade and a length a label
    int lengths = 0;
    for (const Label& l : texts) lengths += l.text == L"40.000" ? 1 : 0;
    EXPECT_EQ(lengths, 4);
    for (const wchar_t* grade : {L"i=1.000%", L"i=1.500%", L"i=0.500%"}) EXPECT_NE(Find(texts, grade), nullptr) << grade;
}

} // namespace
