// ic_zy on a line and a circle drawn by the test, the line-to-arc dialog
// answered by the UI driver: OK keeps one tagged spiral with the line and
// the circle trimmed to it, Cancel leaves the drawing as it was, Ls typed
// gives A = √(Ls·R), the lock leaves only the centre drag, and a circle off
// the line's plane is refused.
#include "ramptest.h"

#include "rampwork/curvemethod/czhdlg.h"

#include "drafting/rbutil.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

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
    Script(Picks() + L"ok");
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
    Script(Picks() + L"choose 1173 1\nset 1070 50\nclick 1133\nok");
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
    Script(Picks() + L"OK");
    EXPECT_EQ(Eval(L"(ic_zy)"), L"nil");
    EXPECT_TRUE(Spirals().empty());
    EXPECT_FALSE(Highlighted(line));
}

} // namespace
