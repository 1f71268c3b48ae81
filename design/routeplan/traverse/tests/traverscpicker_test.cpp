// The S/C curve picks on lines and on a designed pair, scripted at survey
// coordinates, the first design of both corners, and which two curves make
// an S/C pair.
#include "routeplan/traverse/traverscpicker.h"

#include "traversctest.h"

#include "base/interaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace traversctest;
using HhQx::CQxData;

// JD1 where the first line (running east) meets the common tangent (40°,
// 300 long), JD2 where the common tangent meets the second line (east).
class TraverSCPickerTest : public SCDrawingTest {
protected:
    void SetUp() override {
        SCDrawingTest::SetUp();
        jd1 = At(300, 0);
        jd2 = ge::polar(jd1, 40 * kDeg, 300);
    }
    void Draw(double z1 = 0, double z2 = 0) {
        line1 = Line(At(0, 0) + AcGeVector3d(0, 0, z1), jd1 + AcGeVector3d(0, 0, z2));
        tangent = Line(jd1, jd2);
        line2 = Line(jd2, ge::polar(jd2, 0, 300));
    }
    std::wstring ThreePicks() {
        return Pick(line1, At(100, 0)) + Pick(line2, ge::polar(jd2, 0, 100)) +
               Pick(tangent, ge::polar(jd1, 40 * kDeg, 120));
    }
    // Whether the text was on the command line or in a message box.
    bool Said(const std::wstring& text) {
        m_commandLine += suitetest::CommandLineText();
        if (m_commandLine.find(text) != std::wstring::npos) return true;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
    std::wstring m_commandLine;
    // The first design of both corners from a successful pick.
    void FirstDesign(CTraverSCPicker& picker, CQxData& first, CQxData& second) {
        ASSERT_TRUE(picker.CalcInitCurve(picker.m_firstLine, picker.m_tangentLine, picker.m_pick1,
                                         picker.m_middle, picker.m_jd1, first));
        ASSERT_TRUE(picker.CalcInitCurve(picker.m_tangentLine, picker.m_secondLine, picker.m_middle,
                                         picker.m_pick2, picker.m_jd2, second));
    }
    AcGePoint3d jd1, jd2;
    AcDbObjectId line1, tangent, line2;
};

TEST_F(TraverSCPickerTest, ThreeLinesGiveTwoCurvesMeetingAtTheMiddle) {
    Draw();
    Script(ThreePicks());
    CTraverSCPicker picker;
    ASSERT_TRUE(picker.Select());
    EXPECT_FALSE(picker.m_existing);
    EXPECT_EQ(picker.m_firstLine, line1);
    EXPECT_EQ(picker.m_secondLine, line2);
    EXPECT_EQ(picker.m_tangentLine, tangent);
    EXPECT_TRUE(Near(picker.m_jd1, jd1));
    EXPECT_TRUE(Near(picker.m_jd2, jd2));
    const AcGePoint3d middle = ge::polar(jd1, 40 * kDeg, 150);
    EXPECT_TRUE(Near(picker.m_middle, middle));

    CQxData first, second;
    FirstDesign(picker, first, second);
    for (const CQxData* c : {&first, &second}) {
        ASSERT_EQ(c->m_qxdyArr.GetSize(), 3);
        EXPECT_EQ(c->nQxType, 1);
        EXPECT_NEAR(c->m_qxdyArr[0].L, c->m_qxdyArr[1].L, 1e-9);
        EXPECT_NEAR(c->m_qxdyArr[2].L, c->m_qxdyArr[1].L, 1e-9);
    }
    EXPECT_EQ(first.k, -1); // left at JD1
    EXPECT_EQ(second.k, 1); // right at JD2
    double T1 = 0, T2 = 0, t1 = 0, t2 = 0;
    ASSERT_TRUE(first.CalcCurveT(T1, T2));
    ASSERT_TRUE(second.CalcCurveT(t1, t2));
    EXPECT_NEAR(T2, 150, 1e-6);
    EXPECT_NEAR(t1, 150, 1e-6);
    EXPECT_TRUE(Near(first.m_ept, middle, 1e-6));
    EXPECT_TRUE(Near(second.m_spt, middle, 1e-6));
}

TEST_F(TraverSCPickerTest, PicksThatEndIt) {
    struct Row {
        const char* name;
        int picks; // how many of the three lines are picked before Enter
    };
    const Row rows[] = {{"Enter at the first line", 0}, {"at the second", 1}, {"at the common tangent", 2}};
    Draw();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::wstring script;
        if (r.picks > 0) script += Pick(line1, At(100, 0));
        if (r.picks > 1) script += Pick(line2, ge::polar(jd2, 0, 100));
        Script(script + L"\n");
        CTraverSCPicker picker;
        EXPECT_FALSE(picker.Select());
    }
}

TEST_F(TraverSCPickerTest, LinesInTwoPlanesAreRefusedWithAMessageBox) {
    m_checkMessageBoxes = false;
    // The second line lies 10 above the others.
    line1 = Line(At(0, 0), jd1);
    tangent = Line(jd1, jd2);
    line2 = Line(jd2 + AcGeVector3d(0, 0, 10), ge::polar(jd2, 0, 300) + AcGeVector3d(0, 0, 10));
    Script(ThreePicks());
    Script(L"OK\n");
    CTraverSCPicker picker;
    EXPECT_FALSE(picker.Select());
    EXPECT_TRUE(Said(L"所选的两根导线不在同一个平面上，无法进行设计。"));
}

TEST_F(TraverSCPickerTest, SkewLinesCrossingInPlanAreFlattened) {
    // The first line climbs to 5 at JD1: it misses the common tangent in
    // space, its plan crosses it.
    Draw(0, 5);
    Script(ThreePicks());
    CTraverSCPicker picker;
    ASSERT_TRUE(picker.Select());
    EXPECT_TRUE(
        Said(L"\n提示：所选的第一根导线与公切线不在同一平面上，程序已自动将两根直线修正到XY平面上。"));
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(line1, s, e));
    EXPECT_EQ(s.z, 0);
    EXPECT_EQ(e.z, 0);
    EXPECT_TRUE(Near(picker.m_jd1, jd1));
}

TEST_F(TraverSCPickerTest, AFirstLineParallelToTheTangentEndsThePick) {
    line1 = Line(At(0, -100), ge::polar(At(0, -100), 40 * kDeg, 200));
    tangent = Line(jd1, jd2);
    line2 = Line(jd2, ge::polar(jd2, 0, 300));
    Script(Pick(line1, ge::polar(At(0, -100), 40 * kDeg, 50)) + Pick(line2, ge::polar(jd2, 0, 100)) +
           Pick(tangent, ge::polar(jd1, 40 * kDeg, 120)));
    CTraverSCPicker picker;
    EXPECT_FALSE(picker.Select());
    EXPECT_TRUE(Said(L"\n提示：所选的第一根导线与公切线平行或重合，不能进行设计，请重新选择。"));
    // Nothing was flattened or announced as such.
    EXPECT_FALSE(Said(L"程序已自动将两根直线修正到XY平面上"));
}

class TraverSCExistingPair : public TraverSCPickerTest {
protected:
    void SetUp() override {
        TraverSCPickerTest::SetUp();
        Draw();
        Script(ThreePicks());
        CTraverSCPicker picker;
        ASSERT_TRUE(picker.Select());
        FirstDesign(picker, first, second);
        for (CQxData* c : {&first, &second}) {
            c->Draw(L"AXIS", true);
            ASSERT_TRUE(c->WriteExtendData(true, L""));
        }
    }
    // A pick of the middle element of the curve, on it.
    std::wstring PickUnit(const CQxData& c) {
        const AcDbObjectId id = c.m_qxdyArr[1].entId;
        AcDbCurve* curve = nullptr;
        AcGePoint3d s, e, on;
        EXPECT_EQ(acdbOpenObject(curve, id, AcDb::kForRead), Acad::eOk);
        if (curve == nullptr) return L"\n";
        curve->getStartPoint(s);
        curve->getEndPoint(e);
        curve->getClosestPointTo(s + (e - s) / 2, on);
        curve->close();
        return Pick(id, on);
    }
    CQxData first, second;
};

TEST_F(TraverSCExistingPair, PickedSecondUnitFirstIsSwapped) {
    Script(PickUnit(second) + PickUnit(first));
    CTraverSCPicker picker;
    ASSERT_TRUE(picker.Select());
    EXPECT_TRUE(picker.m_existing);
    EXPECT_TRUE(Near(picker.m_unit1.m_spt, first.m_spt, 1e-3));
    EXPECT_TRUE(Near(picker.m_unit2.m_ept, second.m_ept, 1e-3));
    EXPECT_TRUE(picker.m_tangentLine.isNull());
}

TEST_F(TraverSCExistingPair, TheSameUnitTwiceIsRefused) {
    Script(PickUnit(first) + PickUnit(first) + L"\n");
    CTraverSCPicker picker;
    EXPECT_FALSE(picker.Select());
    EXPECT_TRUE(Said(L"\n提示：所选曲线不是导线法S/C型曲线，请重新选择。"));
}

TEST(TraverSCUnitPair, TheJointTurnsByWholeHalfTurns) {
    const AcGePoint3d joint(500000.25, 3000000.75, 0);
    struct Row {
        double k; // the joint's direction change in half turns
        bool pair;
    };
    const Row rows[] = {{0, true},    {2.0005, true},  {1.9995, true},
                        {1.5, false}, {1.0011, false}, {0.9989, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.k);
        CQxData a, b;
        a.m_spt = AcGePoint3d(joint.x - 100, joint.y, 0);
        a.m_ept = joint;
        a.dAng0 = 0.3;
        a.k = -1;
        a.dTurnAng1 = 0.4; // leaves the joint at 0.7
        b.m_spt = joint;
        b.m_ept = AcGePoint3d(joint.x + 100, joint.y + 50, 0);
        b.dAng0 = 0.7 + r.k * kPi;
        EXPECT_EQ(IsSCUnitPair(a, b), r.pair);
        // Given the other way round they are swapped.
        CQxData c = a, d = b;
        EXPECT_EQ(IsSCUnitPair(d, c), r.pair);
        if (r.pair) {
            EXPECT_TRUE(d.m_ept.isEqualTo(joint));
        }
    }
    CQxData same;
    same.m_spt = joint;
    same.m_ept = AcGePoint3d(joint.x + 100, joint.y, 0);
    CQxData twin = same;
    EXPECT_FALSE(IsSCUnitPair(same, twin));
}

} // namespace
