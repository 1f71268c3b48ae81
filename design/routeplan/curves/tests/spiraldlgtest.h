// What the tests of the spiral dialogs between lines and circles share: a
// driver that runs the case on the open dialog (then leaves it by "退出"),
// circles and known spirals at survey coordinates, and the spirals left in
// the drawing.
#pragma once

#include "curvedesigntest.h"
#include "testkit/entities.h"

#include "routeplan/curves/circlespiraldlg.h"

#include "roadcore/curves/curvedata.h"

#include "drafting/oxdata.h"
#include "drafting/rbutil.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "ge/planegeom.h"
#include "hostui/hostwnd.h"
#include "ui/driver.h"

#include <functional>
#include <string>
#include <vector>

namespace spiraldlgtest {

using namespace curvedesigntest;

class SpiralDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<CCircleSpiralDlg*>(session.window); dialog != nullptr && onOpen) {
            auto body = std::move(onOpen);
            onOpen = nullptr;
            body(*dialog);
            if (!session.ended()) session.escape();
            return;
        }
        ScriptedDriver::RunModal(session);
    }
    std::function<void(CCircleSpiralDlg&)> onOpen;
};

inline CString TextOf(const CWnd* window) {
    CString text;
    if (window != nullptr) window->GetWindowText(text);
    return text;
}

// A spiral placed from `start`; its end direction in `endDirection`.
inline HhQx::CQxdy Spiral(const AcGePoint3d& start, double direction, int turn, double R1, double R2,
                          double value, HhQx::CurvePara para, double& endDirection) {
    HhQx::CQxdy spiral;
    spiral.SetValue(-1, 2, R1, R2, value, para);
    endDirection = spiral.CalcEndPt(start, direction, turn);
    return spiral;
}

// The centre of the circle of radius R a curve reaches at `point` heading
// `direction`, turning `turn` (1 right).
inline AcGePoint3d CentreAt(const AcGePoint3d& point, double direction, int turn, double R) {
    return point + ge::directionAt(direction - turn * kPi / 2) * R;
}

class SpiralDlgTest : public CurveDesignTest {
protected:
    void SetUp() override {
        CurveDesignTest::SetUp();
        ui::SetDriver(&driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        CurveDesignTest::TearDown();
    }
    AcDbObjectId Circle(const AcGePoint3d& centre, double radius) {
        return Post(new AcDbCircle(centre, AcGeVector3d(0, 0, 1), radius), L"AXIS");
    }
    template <class Dialog> void Run(Dialog& dialog, std::function<void(Dialog&)> body) {
        dialog.FillPickedTexts();
        driver.onOpen = [body](CCircleSpiralDlg& d) { body(static_cast<Dialog&>(d)); };
        dialog.DoModal();
    }
    // The polylines (spirals) of the drawing that are not erased.
    std::vector<AcDbObjectId> Spirals() { return suitetest::EntitiesOf<AcDbPolyline>(Db()); }
    // The curve record stored with a drawn spiral.
    static HhQx::CQxData Stored(AcDbObjectId id) {
        HhQx::CQxData curve;
        EXPECT_TRUE(curve.GetQxData(id, false));
        return curve;
    }
    // The curve kind and turn side written on a drawn piece.
    static bool StoredKind(AcDbObjectId id, int& kind, int& turn) {
        ads_name name;
        CString app = L"KVVRHHQX-*";
        if (acdbGetAdsName(name, id) != Acad::eOk || !KV::GetEntAppName(name, app)) return false;
        OxData data(id);
        return data.GetxData(app, 1070, kind, 1) == 1 && data.GetxData(app, 1070, turn, 3) == 3;
    }
    // The ends of a curve entity (polyline, arc, line).
    static bool CurveEnds(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return false;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        curve->close();
        return true;
    }
    static bool IsArc(AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
        const bool arc = AcDbArc::cast(entity) != nullptr;
        entity->close();
        return arc;
    }
    static bool IsCircle(AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
        const bool circle = AcDbCircle::cast(entity) != nullptr;
        entity->close();
        return circle;
    }
    static bool Shown(const std::wstring& text, std::size_t from) {
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::wstring::npos) return true;
        return false;
    }
    static std::size_t Mark() { return platform::Interaction::Instance().Transcript().size(); }
    SpiralDriver driver;
};

} // namespace spiraldlgtest
