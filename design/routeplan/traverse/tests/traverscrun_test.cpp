// "travers_c" with the module's own S/C picks and dialog: three lines picked
// by script, the pair designed in the dialog (a drag of R1 on the way) and
// accepted or cancelled.
#include "routeplan/curves/curvedialogs.h"
#include "routeplan/curves/curvelisp.h"
#include "routeplan/traverse/traverscdlg.h"

#include "traversctest.h"

#include "ui/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace traversctest;

class SCDriver : public ui::ScriptedDriver {
public:
    // The command opens the dialog itself, so the body can only be handed over through onOpen, set
    // before TraversCFn is called. It is used once; other modal windows take their answers from
    // the script.
    void RunModal(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<CTraverSCDlg*>(session.window); dialog != nullptr && onOpen) {
            auto body = std::move(onOpen);
            onOpen = nullptr;
            body(*dialog);
            if (!session.ended()) session.escape();
            return;
        }
        ScriptedDriver::RunModal(session);
    }
    std::function<void(CTraverSCDlg&)> onOpen;
};

class TraverSCRun : public SCDrawingTest {
protected:
    void SetUp() override {
        SCDrawingTest::SetUp();
        ui::SetDriver(&driver);
        // The command gets the module's own picks and dialog through this registration, and
        // TearDown takes it back before the driver is removed.
        RegisterBuiltInCurveDialogs();
        jd1 = At(300, 0);
        jd2 = ge::polar(jd1, 40 * kDeg, 300);
        line1 = Line(At(0, 0), jd1);
        tangent = Line(jd1, jd2);
        line2 = Line(jd2, ge::polar(jd2, 0, 300));
        // A known grade and speed: the standards check asks for nothing.
        for (AcDbObjectId id : {line1, tangent, line2})
            RoadInfo(id);
    }
    void TearDown() override {
        UnregisterBuiltInCurveDialogs();
        ui::SetDriver(nullptr);
        SCDrawingTest::TearDown();
    }
    // The picks follow the order in which the command asks: first line, second line, common
    // tangent last.
    std::wstring Picks() {
        return Pick(line1, At(100, 0)) + Pick(line2, ge::polar(jd2, 0, 100)) +
               Pick(tangent, ge::polar(jd1, 40 * kDeg, 120));
    }
    // The curve elements left on "AXIS".
    int Curves() {
        int lines = 0, curves = 0;
        Count(lines, curves);
        return curves;
    }
    SCDriver driver;
    AcGePoint3d jd1, jd2;
    AcDbObjectId line1, tangent, line2;
};

TEST_F(TraverSCRun, ADraggedPairIsAcceptedOntoTheLines) {
    double R1 = 0, dragged = 0;
    // The body runs inside TraversCFn, so the locals it captures by reference are still alive.
    driver.onOpen = [&](CTraverSCDlg& d) {
        R1 = d.m_values[0][SCV_R];
        // The middle between the curve's ends is the base point of the drag, so a cursor 20 to the
        // west takes 20 off R1. The extra 0.0004 is there because the step cuts toward 0.
        const AcGePoint3d mid = d.m_segment[0].m_spt + (d.m_segment[0].m_ept - d.m_segment[0].m_spt) / 2;
        wchar_t sample[96];
        swprintf(sample, 96, L"drag %.6f,%.6f\n", mid.x - 20.0004, mid.y);
        // The drag is scripted here, once the picks have been used up. The last line break is the
        // Enter that accepts it.
        Script(std::wstring(sample) + L"\n");
        d.OnDragParam(CTraverSCDlg::DragOf(0, SCV_R));
        dragged = d.m_values[0][SCV_R];
        EXPECT_LT(d.m_segment[0].m_ept.distanceTo(d.m_segment[1].m_spt), 0.001);
        d.OnBtnOK();
    };
    Script(Picks());
    EXPECT_EQ(TraversCFn(), RTNORM);
    EXPECT_NEAR(dragged, R1 - 20, 1e-5);
    EXPECT_TRUE(tangent.isErased());
    EXPECT_EQ(Curves(), 6); // spiral, arc, spiral twice
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(line1, s, e));
    // The line now ends at the curve's start: some of its 300 is left, and more than 100 was
    // trimmed off at JD1.
    EXPECT_LT(e.distanceTo(jd1), 300);
    EXPECT_GT(e.distanceTo(jd1), 100);
}

TEST_F(TraverSCRun, ACancelledDesignLeavesTheLinesAsTheyWere) {
    driver.onOpen = [&](CTraverSCDlg& d) { d.OnBtnCancel(); };
    Script(Picks());
    EXPECT_EQ(TraversCFn(), RTNORM);
    // Cancel must undo nothing less than everything: the common tangent is still there, no curve
    // is left and the first line still reaches JD1.
    EXPECT_FALSE(tangent.isErased());
    EXPECT_EQ(Curves(), 0);
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(line1, s, e));
    EXPECT_TRUE(Near(e, jd1));
}

} // namespace
