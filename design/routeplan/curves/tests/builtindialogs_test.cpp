// The curve-unit commands with this module's own dialogs registered: a pick
// of two traverse lines, the dialog designing on them, the drawing left with
// the designed curve.
#include "routeplan/curves/curvedialogs.h"
#include "routeplan/curves/curvelisp.h"
#include "routeplan/curves/jbdlg.h"
#include "routeplan/curves/txdlg.h"

#include "curvedlgtest.h"

#include "base/crt.h"

#include <cmath>
#include <set>
#include <string>

namespace {

using namespace curvedesigntest;
using namespace curvedlgtest;

class BuiltInDialogTest : public CurveDlgTest {
protected:
    void SetUp() override {
        CurveDlgTest::SetUp();
        RegisterBuiltInCurveDialogs();
    }
    void TearDown() override {
        UnregisterBuiltInCurveDialogs();
        CurveDlgTest::TearDown();
    }
    // Two AXIS lines of 1,000 turning by `turnDeg` at their intersection.
    void TwoLines(double turnDeg) {
        ip = At(1000, 0);
        first = Line(At(0, 0), ip);
        second = Line(ip, ge::polar(ip, turnDeg * kDeg, 1000));
    }
    CString Text(CWnd& dialog, int control) {
        CString text;
        dialog.GetDlgItemText(control, text);
        return text;
    }
    AcGePoint3d ip;
    AcDbObjectId first, second;
};

TEST_F(BuiltInDialogTest, JbxqxDesignsABasicCurveOnTwoPickedLines) {
    TwoLines(40);
    std::set<std::wstring> numbers;
    int opened = 0;
    driver.onOpen = [&](CCurveDesignDlg& dialog) {
        ++opened;
        auto& d = dynamic_cast<CJbDlg&>(dialog);
        // Basic method, spirals by A, symmetric, then "设计".
        d.OnBasic();
        d.CheckDlgButton(CJbDlg::IDC_SYMMETRIC, BST_CHECKED);
        d.OnSymmetric();
        d.SetDlgItemText(CJbDlg::IDC_R, L"400");
        d.SetDlgItemText(CJbDlg::IDC_A1, L"200");
        d.OnOK();
        EXPECT_EQ(Text(d, CJbDlg::IDC_LS1), L"100");
        EXPECT_EQ(Text(d, CJbDlg::IDC_LS2), L"100");
        EXPECT_EQ(Text(d, CJbDlg::IDC_T1), L"195.941");
        EXPECT_EQ(Text(d, CJbDlg::IDC_T2), L"195.941");
        EXPECT_EQ(Text(d, CJbDlg::IDC_E), L"26.779");
        std::vector<std::wstring> drawn = CurveEntities();
        ASSERT_EQ(drawn.size(), 3u);
        numbers.insert(drawn.begin(), drawn.end());
        // A second design replaces the curve under a fresh number.
        d.SetDlgItemText(CJbDlg::IDC_R, L"500");
        d.OnOK();
        drawn = CurveEntities();
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(std::set<std::wstring>(drawn.begin(), drawn.end()).size(), 1u);
        EXPECT_EQ(numbers.count(drawn[0]), 0u);
        numbers.insert(drawn[0]);
    };
    // The live standards check asks once for the road's grade and speed.
    Script(Pick(first, At(500, 0)) + Pick(second, ge::polar(ip, 40 * kDeg, 500)) + L"OK\n\n");
    EXPECT_EQ(JbxqxFn(), RTNORM);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(numbers.size(), 2u);
    // The drawing keeps the second design: spiral, arc, spiral under one number.
    const std::vector<std::wstring> drawn = CurveEntities();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_NE(drawn[0], L"");
    EXPECT_EQ(std::set<std::wstring>(drawn.begin(), drawn.end()).size(), 1u);
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(first, s, e));
    EXPECT_LT(e.distanceTo(ip), 1000.0); // the first line ends at the curve
}

TEST_F(BuiltInDialogTest, TxqxDesignsAConvexCurveOnTwoPickedLines) {
    TwoLines(30);
    int opened = 0;
    driver.onOpen = [&](CCurveDesignDlg& dialog) {
        ++opened;
        auto& d = dynamic_cast<CTxDlg&>(dialog);
        d.SetDlgItemText(CTxDlg::IDC_R, L"300");
        d.OnOK();
        EXPECT_EQ(Text(d, CTxDlg::IDC_A1), L"217.08");
        EXPECT_EQ(Text(d, CTxDlg::IDC_LS1), L"157.08");
        EXPECT_EQ(Text(d, CTxDlg::IDC_T1), Text(d, CTxDlg::IDC_T2));
    };
    Script(Pick(first, At(500, 0)) + Pick(second, ge::polar(ip, 30 * kDeg, 500)) + L"OK\n\n");
    EXPECT_EQ(TxqxFn(), RTNORM);
    EXPECT_EQ(opened, 1);
    const std::vector<std::wstring> drawn = CurveEntities();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NE(drawn[0], L"");
    EXPECT_EQ(drawn[0], drawn[1]);
}

} // namespace
