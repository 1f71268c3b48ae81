// Calculation line labels and end elevations on small fixtures at survey
// coordinates: ends labelled once, division points by the crown, the text
// direction and justification, the commands' modes and the elevation edit.
#include "junctionwork/calclines/calclinedims.h"

#include "junctionwork/model/roadcove.h"

#include "junctiontest.h"

#include "roadcore/frame/drawsettings.h"

#include "testkit/entities.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/format.h"
#include "db/dbents.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using junctiontest::kX0;
using junctiontest::kY0;

AcGePoint3d Spot(double x, double y, double z = 0) {
    return AcGePoint3d(kX0 + x, kY0 + y, z);
}
std::wstring PickSpot(double x, double y, double z = 0) {
    return platform::Format(L"%.6f,%.6f,%.6f", kX0 + x, kY0 + y, z);
}

struct Label {
    std::wstring text;
    double x, y, height, rotation;
    int horizontal;
};

class CalcLineDimTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    void SetUp() override {
        JunctionTest::SetUp();
        for (const wchar_t* layer : {L"PP-DL-JCKBJ", L"PP-DL-JCKJSX", L"JCK-CalcLineDim"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
        auto* pline = new AcDbPolyline();
        const double corners[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        for (unsigned i = 0; i < 4; ++i)
            pline->addVertexAt(i, AcGePoint2d(kX0 + corners[i][0], kY0 + corners[i][1]));
        pline->setClosed(true);
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(pline, id), Acad::eOk);
        pline->setLayer(L"PP-DL-JCKBJ");
        pline->close();
        ASSERT_TRUE(DL::SetDrawingScale(1000));
    }
    static AcDbObjectId CalcLine(AcGePoint3d a, AcGePoint3d b) {
        AcDbObjectId id;
        auto* line = new AcDbLine(a, b);
        EXPECT_EQ(KV::Append(line, id), Acad::eOk);
        line->setLayer(L"PP-DL-JCKJSX");
        line->close();
        return id;
    }
    std::vector<Label> Labels() {
        std::vector<Label> out;
        suitetest::ForEachEntity<AcDbText>(
            Db(),
            [&](const AcDbText& t) {
                out.push_back({t.textStringConst(), t.alignmentPoint().x - kX0, t.alignmentPoint().y - kY0,
                               t.height(), t.rotation(), static_cast<int>(t.horizontalMode())});
            },
            suitetest::EntityFilter().Layer(L"JCK-CalcLineDim"));
        std::sort(out.begin(), out.end(), [](const Label& a, const Label& b) {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        });
        return out;
    }
};

TEST_F(CalcLineDimTest, EndsOnceDivisionPointsByTheCrownAndReadableTexts) {
    AcDbObjectIdArray lines;
    lines.append(CalcLine(Spot(50, 50, 10), Spot(90, 50, 9)));
    lines.append(CalcLine(Spot(50, 50, 10), Spot(50, 90, 9.5)));
    lines.append(CalcLine(Spot(80, 20, 8), Spot(20, 20, 7))); // east to west
    junctionwork::DimCalcLineElevations(lines, junctionwork::kCoveLine, 1.0 / 3, 1, 1.4);
    std::vector<Label> labels = Labels();
    // The shared ridge end once: five labels for six ends.
    ASSERT_EQ(labels.size(), 5u);
    const Label& west = labels[0]; // (20, 20), the third line's end, left of its start
    EXPECT_EQ(west.text, L"7.000");
    EXPECT_EQ(west.horizontal, AcDb::kTextRight);
    EXPECT_NEAR(west.rotation, 0, 1e-12); // east to west reads left to right
    EXPECT_NEAR(west.height, 0.8, 1e-12);
    const Label& east = labels[4]; // (90, 50), right of its start
    EXPECT_EQ(east.text, L"9.000");
    EXPECT_EQ(east.horizontal, AcDb::kTextLeft);
    // The dot: 0.4 across at a text height of 0.8.
    bool dot = false;
    suitetest::ForEachEntity<AcDbPolyline>(
        Db(),
        [&](const AcDbPolyline& p) {
            double width = 0;
            AcGePoint2d a, b;
            p.getConstantWidth(width);
            p.getPointAt(0, a);
            p.getPointAt(1, b);
            dot = dot || (std::fabs(width - 0.2) < 1e-9 && std::fabs(a.distanceTo(b) + width - 0.4) < 1e-9);
        },
        suitetest::EntityFilter().Layer(L"JCK-CalcLineDim"));
    EXPECT_TRUE(dot);

    // Four parts on a linear and on a parabolic crown: three division points
    // a line, none again where a label is.
    const struct {
        const char* what;
        int crown;
        double z1, z2, z3;
    } rows[] = {
        {"linear", junctionwork::kCoveLine, 9.75, 9.5, 9.25},
        {"quadratic parabola from the higher end", junctionwork::kCoveParabola2, 9.9375, 9.75, 9.4375},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"JCK-CalcLineDim"))) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        AcDbObjectIdArray one;
        one.append(lines[0]);
        one.append(CalcLine(Spot(70.05, 50, 3), Spot(70.05, 10, 3))); // its start beside a division point
        junctionwork::DimCalcLineElevations(one, row.crown, 1.0 / 3, 4, 2.0);
        labels = Labels();
        std::vector<Label> onFirst;
        for (const Label& l : labels)
            if (std::fabs(l.y - 50) < 1e-9 && l.x < 90.5 && l.x > 49.5) onFirst.push_back(l);
        ASSERT_EQ(onFirst.size(), 5u);
        EXPECT_EQ(onFirst[1].text, platform::Format(L"%.3f", row.z1));
        EXPECT_EQ(onFirst[2].text, platform::Format(L"%.3f", row.z2)); // at x 70: the second line's start is not labelled
        EXPECT_EQ(onFirst[3].text, platform::Format(L"%.3f", row.z3));
        // The second line: its end and its three division points.
        EXPECT_EQ(labels.size(), 9u);
    }
}

TEST_F(CalcLineDimTest, TheCommandsModesAndTheElevationEdit) {
    CalcLine(Spot(50, 50, 10), Spot(90, 50, 9));
    // All with 1 part.
    Script(L"\n\n");
    EXPECT_EQ(Eval(L"(dljck_dimcalcline)"), L"T");
    EXPECT_EQ(Labels().size(), 2u);
    // All again replaces them.
    Script(L"\n2\n");
    EXPECT_EQ(Eval(L"(dljck_dimcalcline)"), L"T");
    EXPECT_EQ(Labels().size(), 3u);
    // Esc at the count: the old labels stay; Esc at the mode: nil, nothing.
    Script(L"\n<esc>\n");
    Eval(L"(dljck_dimcalcline)");
    EXPECT_EQ(Labels().size(), 3u);
    Script(L"<esc>\n");
    EXPECT_EQ(Eval(L"(dljck_dimcalcline)"), L"nil");
    EXPECT_EQ(Labels().size(), 3u);
    // Select adds beside the existing labels (a second line here).
    CalcLine(Spot(20, 20, 8), Spot(20, 80, 7));
    Script(L"S\n\n" + PickSpot(20, 50, 7.5) + L"\n\nE\n");
    EXPECT_EQ(Eval(L"(dljck_dimcalcline)"), L"T");
    EXPECT_EQ(Labels().size(), 5u);

    // A pick at the midpoint edits the end point; a word is refused.
    acedClearCommandLineText();
    Script(PickSpot(70, 50, 9.5) + L"\nabc\n8.25\n\n");
    EXPECT_EQ(Eval(L"(dljck_modifycalclineelev)"), L"nil");
    EXPECT_NE(std::wstring(acedCommandLineText()).find(L"\n无效,请重新输入!!!"), std::wstring::npos);
    bool edited = false;
    suitetest::ForEachEntity<AcDbLine>(
        Db(),
        [&](const AcDbLine& l) {
            edited = edited || (std::fabs(l.endPoint().z - 8.25) < 1e-12 && std::fabs(l.startPoint().z - 10) < 1e-12);
        },
        suitetest::EntityFilter().Layer(L"PP-DL-JCKJSX"));
    EXPECT_TRUE(edited);
}

} // namespace
