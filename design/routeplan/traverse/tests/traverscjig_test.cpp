// The S/C pair drag driven by scripted cursor samples at survey coordinates:
// the value a sample gives, the control step and typed values, samples
// without a solution, a failing solver, how the drag ends and the preview.
#include "routeplan/traverse/traverscjig.h"
#include "routeplan/traverse/traverscpicker.h"

#include "traversctest.h"

#include "roadcore/curvetools/curvepreview.h"

#include "base/interaction.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace traversctest;
using HhQx::CQxData;

// A jig that counts the previews the host redraws.
struct CountingJig : CTraverSCJig {
    bool update() override {
        ++updates;
        return CTraverSCJig::update();
    }
    int updates = 0;
};

double Radius(const CQxData& c) {
    for (INT_PTR i = 0; i < c.m_qxdyArr.GetSize(); ++i)
        if (c.m_qxdyArr[i].nType == 1) return c.m_qxdyArr[i].R1;
    return 0;
}

bool Visible(AcDbObjectId id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool visible = e->visibility() == AcDb::kVisible;
    e->close();
    return visible;
}

int Occurrences(const std::wstring& text, const std::wstring& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class TraverSCJigTest : public SCDrawingTest {
protected:
    void SetUp() override {
        SCDrawingTest::SetUp();
        const AcGePoint3d jd1 = At(300, 0), jd2 = ge::polar(jd1, 40 * kDeg, 300);
        const AcDbObjectId line1 = Line(At(0, 0), jd1), tangent = Line(jd1, jd2);
        const AcDbObjectId line2 = Line(jd2, ge::polar(jd2, 0, 300));
        CTraverSCPicker picker;
        picker.m_jd1 = jd1;
        picker.m_jd2 = jd2;
        const AcGePoint3d middle = ge::polar(jd1, 40 * kDeg, 150);
        ASSERT_TRUE(picker.CalcInitCurve(line1, tangent, At(100, 0), middle, jd1, first));
        ASSERT_TRUE(picker.CalcInitCurve(tangent, line2, middle, ge::polar(jd2, 0, 100), jd2, second));
        for (CQxData* c : {&first, &second}) {
            c->Draw(L"AXIS", true);
            ASSERT_TRUE(c->WriteExtendData(true, L""));
        }
        base = first.m_spt + (first.m_ept - first.m_spt) / 2;
    }
    // A radius drag of the first curve, its spirals keeping their length.
    void Drag(CTraverSCJig& jig, const std::wstring& script) {
        jig.m_curve = first;
        jig.m_otherCurve = second;
        jig.m_otherRadius = Radius(second);
        Script(script);
        jig.DragParameter(0, Radius(first), SC_DRAG_R, SC_RADIUS_KEEP_LS);
    }
    // A cursor sample `dx` east of the base point (and `dy` north).
    // (Sample offsets are a little past whole steps: the step cuts toward 0.)
    std::wstring Sample(double dx, double dy = 0) const { return L"drag " + Point(dx, dy) + L"\n"; }
    std::wstring Point(double dx, double dy = 0) const {
        wchar_t text[96];
        swprintf(text, 96, L"%.6f,%.6f", base.x + dx, base.y + dy);
        return text;
    }
    CQxData first, second;
    AcGePoint3d base;
};

TEST_F(TraverSCJigTest, TheValueFollowsTheCursorInWholeSteps) {
    const double R = Radius(first);
    struct Row {
        const char* name;
        std::wstring script;
        bool accepted;
        double radius;
    };
    const Row rows[] = {
        {"12.3456 to the right", Sample(12.3456) + L"\n", true, R + 12.345},
        {"0.0009 to the left", Sample(-0.0009) + L"\n", true, R},
        {"a pick", Sample(-8.0004) + Point(-8.0004) + L"\n", true, R - 8},
        {"Esc", Sample(10.0004) + L"<esc>\n", false, R},
        // Without a solution the last good pair stays and the drag goes on.
        {"no solution, then Enter", Sample(10.0004) + Sample(5000) + L"\n", true, R + 10},
        {"no solution, then a pick", Sample(10.0004) + Sample(5000) + Point(5000) + L"\n", true, R + 10},
        {"a typed 0 leaves the cursor in control", L"J\n0\n" + Sample(5.0004) + L"\n", true, R + 5},
        {"a typed value", L"J\n" + std::to_wstring(R + 3) + L"\n", true, R + 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CTraverSCJig jig;
        Drag(jig, r.script);
        EXPECT_EQ(jig.m_accepted, r.accepted);
        EXPECT_NEAR(Radius(jig.m_curve), r.radius, 1e-6); // a typed value has 6 decimals
        // The pair stays joined.
        EXPECT_LT(jig.m_curve.m_ept.distanceTo(jig.m_otherCurve.m_spt), 0.001);
    }
}

TEST_F(TraverSCJigTest, ATypedValueWithoutSolutionGivesTheCursorBack) {
    const double R = Radius(first);
    CTraverSCJig jig;
    Drag(jig, L"J\n100000\n" + Sample(7.0004) + L"\n");
    EXPECT_NE(suitetest::CommandLineText().find(L"\n提示：输入的参数不合适，无法生成曲线，请重试。"),
              std::wstring::npos);
    EXPECT_TRUE(jig.m_accepted);
    EXPECT_NEAR(Radius(jig.m_curve), R + 7, 1e-9);
}

TEST_F(TraverSCJigTest, OnlyHorizontalMotionRecalculates) {
    CountingJig jig;
    Drag(jig, Sample(10.0004) + Sample(10.0004, 50) + Sample(10.0004, -80) + Sample(11.0004) + L"\n");
    // The preview made at the start, then the samples at x + 10 and x + 11.
    EXPECT_EQ(jig.updates, 3);
    EXPECT_NEAR(Radius(jig.m_curve), Radius(first) + 11, 1e-9);

    // A second drag from the same cursor x shows its preview again.
    jig.updates = 0;
    first = jig.m_curve;
    second = jig.m_otherCurve;
    Drag(jig, Sample(11.0004) + L"\n");
    EXPECT_EQ(jig.updates, 2);
}

TEST_F(TraverSCJigTest, TheStepTakesOnlyValuesFromItsRange) {
    CTraverSCJig jig;
    Drag(jig, L"S\n100\nS\n100.01\nS\n0.0009\n\n");
    EXPECT_EQ(jig.m_step, 100);
    EXPECT_EQ(Occurrences(suitetest::CommandLineText(), L"\n提示: 控制步长不在范围之内!"), 2);
}

TEST_F(TraverSCJigTest, AFailingSolverRestoresTheCurvesWithOneMessage) {
    m_checkMessageBoxes = false;
    CTraverSCJig jig;
    jig.m_curve = first;
    jig.m_otherCurve = second;
    jig.m_otherCurve.m_qxdyArr.RemoveAll(); // the other curve cannot be completed
    jig.m_otherRadius = Radius(second);
    Script(Sample(10) + L"OK\n" + Sample(12) + L"\n");
    jig.DragParameter(0, Radius(first), SC_DRAG_R, SC_RADIUS_KEEP_LS);
    EXPECT_NEAR(Radius(jig.m_curve), Radius(first), 1e-9);
    int boxes = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(L"[msgbox") != std::wstring::npos &&
            line.find(L"计算时发生错误，错误原因：") != std::wstring::npos)
            ++boxes;
    EXPECT_EQ(boxes, 1);
}

TEST_F(TraverSCJigTest, CancelShowsTheCurvesAgain) {
    const AcDbObjectId element = first.m_qxdyArr[1].entId;
    CTraverSCJig jig;
    Drag(jig, Sample(10) + L"<esc>\n");
    EXPECT_FALSE(jig.m_accepted);
    EXPECT_TRUE(Visible(element));
    EXPECT_TRUE(Visible(second.m_qxdyArr[1].entId));

    // Accepted, they stay hidden for the caller to redraw.
    CTraverSCJig accepted;
    Drag(accepted, Sample(10) + L"\n");
    EXPECT_TRUE(accepted.m_accepted);
    EXPECT_FALSE(Visible(element));
}

TEST_F(TraverSCJigTest, ArrowheadArmsAreTenPixels) {
    CTraverSCJig jig;
    Drag(jig, Sample(4) + L"\n");
    resbuf screen, view;
    ASSERT_EQ(acedGetVar(L"screensize", &screen), RTNORM);
    ASSERT_EQ(acedGetVar(L"viewsize", &view), RTNORM);
    const double ppu = screen.resval.rpoint[1] / view.resval.rreal;
    EXPECT_DOUBLE_EQ(jig.GetPixelsPerUnit(), ppu);
    ASSERT_NE(jig.m_preview, nullptr);
    int heads = 0;
    for (INT_PTR i = 0; i < jig.m_preview->shapes.GetSize(); ++i) {
        const ShowStruct& s = jig.m_preview->shapes[i];
        if (i % 2 == 0) continue; // each element is followed by its arrowhead
        ASSERT_EQ(s.points.length(), 3);
        EXPECT_NEAR(s.points[0].distanceTo(s.points[1]) * ppu, 10, 1e-9);
        EXPECT_NEAR(s.points[2].distanceTo(s.points[1]) * ppu, 10, 1e-9);
        ++heads;
    }
    EXPECT_EQ(heads, 6); // three elements in each curve
}

} // namespace
