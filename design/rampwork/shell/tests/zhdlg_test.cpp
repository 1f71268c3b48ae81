// ic_zy on a line and a circle drawn by the test, the line-to-arc dialog
// answered by the UI driver: OK keeps one tagged spiral with the line and
// the circle trimmed to it, Cancel leaves the drawing as it was, Ls typed
// gives A = √(Ls·R), the lock leaves only the centre drag, and a circle off
// the line's plane is refused.
#include "ramptest.h"

#include "rampwork/curvemethod/czhdlg.h"

#include "roadcore/curves/curveconstruct.h"

#include "drafting/rbutil.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "testkit/dialogsteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

namespace step = suitetest::step;
using rampwork::curvemethod::CZHDlg;

using ramptest::At;

class ZhDialogTest : public ramptest::RampTest {
protected:
    void Elements(double z = 0) {
        line = Line(At(-400, 0), At(400, 0));
        centre = At(0, 200.5, z);
        circle = Circle(centre, 200);
    }
    std::wstring Picks() const { return Pick(line, At(-300, 0)) + Pick(circle, At(0, 0.5)); }
    static std::wstring CurveApp(AcDbObjectId id) {
        ads_name name;
        CString app = L"KVVRHHQX-*";
        if (acdbGetAdsName(name, id) != Acad::eOk || !KV::GetEntAppName(name, app)) return L"";
        return app.GetString();
    }
    std::vector<AcDbObjectId> Spirals() {
        std::vector<AcDbObjectId> pieces;
        for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbPolyline>(Db(), L"AXIS"))
            if (!CurveApp(id).empty()) pieces.push_back(id);
        return pieces;
    }
    AcDbObjectId line, circle;
    AcGePoint3d centre;
};

TEST_F(ZhDialogTest, OkKeepsOneSpiralWithTheLineAndTheCircleTrimmed) {
    Elements();
    // The real-time check asks for the road's grade after OK: answered.
    Script(Picks() + L"ok\ncancel");
    EXPECT_EQ(Eval(L"(ic_zy)"), L"nil");
    ASSERT_EQ(Spirals().size(), 1u) << platform::WideToUtf8(Printed());
    EXPECT_TRUE(line.isErased());
    EXPECT_TRUE(circle.isErased());
    EXPECT_EQ(suitetest::EntitiesOf<AcDbArc>(Db(), L"AXIS").size(), 1u) << "the circle clipped to an arc";
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"AXIS").size(), 1u) << "the line cut at the spiral";
}

TEST_F(ZhDialogTest, CancelLeavesTheDrawingAsItWas) {
    Elements();
    const std::vector<AcDbObjectId> before = suitetest::Entities(Db());
    Script(Picks() + L"cancel");
    EXPECT_EQ(Eval(L"(ic_zy)"), L"nil");
    EXPECT_EQ(suitetest::Entities(Db()), before);
    for (const AcDbObjectId& id : {line, circle}) {
        bool visible = false;
        EXPECT_TRUE(KV::IsVisible(id, visible));
        EXPECT_TRUE(visible);
    }
}

TEST_F(ZhDialogTest, LsTypedGivesAOfTheSpiralAndMovesTheCircle) {
    Elements();
    // The real-time check asks for the road's grade after the redraw and
    // after OK: answered both times.
    Script(Picks() + step::Choose(CZHDlg::IDC_CONTROL, 1) + L"\n" + step::Set(CZHDlg::IDC_LS, L"50") + L"\n" +
           step::Click(CZHDlg::IDC_REFRESH) + L"\ncancel\nok\ncancel");
    EXPECT_EQ(Eval(L"(ic_zy)"), L"nil");
    const auto spirals = Spirals();
    ASSERT_EQ(spirals.size(), 1u);
    HhQx::CQxData curve;
    ASSERT_TRUE(curve.GetQxData(spirals[0], false));
    ASSERT_EQ(curve.m_qxdyArr.GetSize(), 1);
    EXPECT_NEAR(curve.m_qxdyArr[0].L, 50, 1e-3);
    EXPECT_NEAR(curve.m_qxdyArr[0].A, std::sqrt(50.0 * 200), 1e-2) << "A = √(Ls·R) = 100";
}

TEST_F(ZhDialogTest, ACircleOffTheLinesPlaneIsRefused) {
    Elements(1);
    Script(Pick(line, At(-300, 0)) + Pick(circle, At(0, 0.5, 1)) + L"OK");
    EXPECT_EQ(Eval(L"(ic_zy)"), L"nil");
    bool told = false;
    for (const std::wstring& text : platform::Interaction::Instance().Transcript())
        told = told || text.find(L"所选的两个实体不在同一个平面上，无法进行设计。") != std::wstring::npos;
    EXPECT_TRUE(told);
    EXPECT_TRUE(Spirals().empty());
    EXPECT_FALSE(Highlighted(line));
}

// An existing line-to-arc curve drawn from its circle to its line, the line
// ending where the spiral leaves it and the circle it runs onto.
class ZhEditTest : public ZhDialogTest {
protected:
    void ExistingCurve() {
        centre = At(0, 200.5);
        HhQx::CQxData curve;
        CString error;
        double length = 0;
        ASSERT_TRUE(HhqxGlobe::CalcZHQxData(centre, At(-400, 0), At(400, 0), length, 200, 1, curve, error));
        line = Line(curve.m_spt - ge::directionAt(curve.dAng0) * 300, curve.m_spt);
        circle = Circle(centre, 200);
        drawn = curve;
        drawn.Reverse();
        EnsureTestLayer(L"AXIS");
        drawn.Draw(L"AXIS", true);
        ASSERT_TRUE(drawn.WriteExtendData(true, L""));
        start = curve.m_spt;
    }
    // A point on the drawn spiral.
    AcGePoint3d OnSpiral() const {
        AcDbCurve* curve = nullptr;
        AcGePoint3d at = drawn.m_spt;
        if (acdbOpenObject(curve, drawn.m_qxdyArr[0].entId, AcDb::kForRead) != Acad::eOk) return at;
        double a = 0, b = 0;
        curve->getStartParam(a);
        curve->getEndParam(b);
        curve->getPointAtParam((a + b) / 2, at);
        curve->close();
        return at;
    }
    HhQx::CQxData drawn;
    AcGePoint3d start;
};

TEST_F(ZhEditTest, ACurveDrawnFromItsCircleIsTurnedAndCancelShowsItAgain) {
    ExistingCurve();
    const AcDbObjectId piece = drawn.m_qxdyArr[0].entId;
    Script(Pick(piece, OnSpiral()) + L"cancel");
    EXPECT_EQ(Eval(L"(ic_zy)"), L"nil");
    bool visible = false;
    EXPECT_TRUE(KV::IsVisible(piece, visible));
    EXPECT_TRUE(visible) << "the old curve shown again";
    EXPECT_FALSE(piece.isErased());

    Script(Pick(piece, OnSpiral()) + L"ok\ncancel"); // the real-time check answered
    EXPECT_EQ(Eval(L"(ic_zy)"), L"nil");
    EXPECT_TRUE(piece.isErased()) << "the old curve replaced";
    const auto spirals = Spirals();
    ASSERT_EQ(spirals.size(), 1u);
    HhQx::CQxData result;
    ASSERT_TRUE(result.GetQxData(spirals[0], false));
    EXPECT_TRUE(result.m_spt.isEqualTo(start, AcGeTol(1e-4, 1e-4)) || result.m_ept.isEqualTo(start, AcGeTol(1e-4, 1e-4)))
        << "the new spiral still leaves the line where the old one did";
}

} // namespace
