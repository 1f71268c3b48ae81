// The corner elevation calculation dialog by the UI driver: its first
// opening, the controls each method leaves on, the caption of the point
// query, the spacing it hands to the run and keeps, and a stored spacing of
// 0 refused.
#include "junctionwork/surface/cornercalcdlg.h"

#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayattr.h"

#include "boundarytest.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using boundarytest::At;
using boundarytest::kX0;
using boundarytest::kY0;
using junctionwork::CCorPtCalcDlg;
namespace step = suitetest::step;

// What the dialog showed as it opened, recorded because its window is gone once DoModal returns.
// The first four flags start at the opposite of what a first opening shows, so a flag left unread
// would fail that test.
struct Shown {
    std::wstring caption;
    bool byCalcLines = false, useCtrlPt = true, newTin = true, whole = false;
    std::wstring spacing;
    bool spacingOn = false, ctrlPtOn = false, newTinOn = false, wholeOn = false, selectedOn = false;
};

class CornerCalcDlgTest : public boundarytest::BoundaryTest {
protected:
    // The four control points lie in one plane: 10 at (0, 0), 10.4 at (40, 0), 11 at (40, 30) and
    // 10.6 at (0, 30). Whichever diagonal splits their rectangle, a point inside gets the same
    // elevation.
    void SetUp() override {
        BoundaryTest::SetUp();
        KV::CreateLayer(L"PP-DL-JCKKZD", L"Continuous", 7, false);
        m_boundary = Pline({{-5, -5}, {45, -5}, {45, 35}, {-5, 35}}, true, L"PP-DL-JCKBJ");
        junctionwork::CCrosswayAttribute attribute;
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, m_boundary, AcDb::kForWrite), Acad::eOk);
        ASSERT_TRUE(attribute.WriteXdata(e));
        e->close();
        // z = 10 + 0.01 x + 0.02 y
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {40.0, 0.0}, {40.0, 30.0}, {0.0, 30.0}})
            ASSERT_TRUE(junctionwork::InsertControlPointBlock(AcGePoint3d(kX0 + x, kY0 + y, 10 + 0.01 * x + 0.02 * y)));
        // Runs at each opening, also when a LISP command opens the dialog, and appends one record;
        // a test therefore clears shown before it counts.
        driver.onOpen = [&](CCorPtCalcDlg& dialog) {
            Shown s;
            CString text;
            dialog.GetWindowText(text);
            s.caption = static_cast<const wchar_t*>(text);
            s.byCalcLines = dialog.IsDlgButtonChecked(CCorPtCalcDlg::IDC_BY_CALCLINES) == BST_CHECKED;
            s.useCtrlPt = dialog.IsDlgButtonChecked(CCorPtCalcDlg::IDC_USE_CTRLPT) == BST_CHECKED;
            s.newTin = dialog.IsDlgButtonChecked(CCorPtCalcDlg::IDC_NEW_TIN) == BST_CHECKED;
            s.whole = dialog.IsDlgButtonChecked(CCorPtCalcDlg::IDC_WHOLE) == BST_CHECKED;
            dialog.GetDlgItemText(CCorPtCalcDlg::IDC_SPACING, text);
            s.spacing = static_cast<const wchar_t*>(text);
            s.wholeOn = dialog.GetDlgItem(CCorPtCalcDlg::IDC_WHOLE)->IsWindowEnabled();
            s.selectedOn = dialog.GetDlgItem(CCorPtCalcDlg::IDC_SELECTED)->IsWindowEnabled();
            shown.push_back(s);
        };
        ui::SetDriver(&driver);
    }
    void TearDown() override {
        // The driver is a member of this fixture and registered by address, so it is unset before
        // the fixture is destroyed.
        ui::SetDriver(nullptr);
        BoundaryTest::TearDown();
    }
    static bool Enabled(CCorPtCalcDlg& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled(); }

    AcDbObjectId m_boundary;
    suitetest::OnOpenDriver<CCorPtCalcDlg> driver;
    std::vector<Shown> shown;
};

// Both modes expect the same defaults and differ only in the caption and the range buttons. The
// second row also relies on the cancelled first one leaving no changed settings behind.
TEST_F(CornerCalcDlgTest, FirstOpeningAndTheQueryCaption) {
    const struct {
        int mode;
        const wchar_t* caption;
        bool rangeOn;
    } rows[] = {{1, L"角点标高计算标注", true}, {2, L"任意点标高查询标注", false}};
    for (const auto& row : rows) {
        shown.clear();
        Script(L"cancel");
        CCorPtCalcDlg dialog(m_boundary, row.mode);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        ASSERT_EQ(shown.size(), 1u);
        const Shown& s = shown[0];
        EXPECT_EQ(s.caption, row.caption);
        EXPECT_TRUE(s.byCalcLines);
        EXPECT_FALSE(s.useCtrlPt);
        EXPECT_FALSE(s.newTin);
        EXPECT_TRUE(s.whole);
        // Compared as a number, so the count of decimals shown does not matter.
        EXPECT_EQ(std::stod(s.spacing), 1.0);
        EXPECT_EQ(s.wholeOn, row.rangeOn);
        EXPECT_EQ(s.selectedOn, row.rangeOn);
    }
}

TEST_F(CornerCalcDlgTest, EachMethodLeavesItsControlsOn) {
    const struct {
        int id;
        bool ctrlPt, newTin, spacing;
    } rows[] = {
        {CCorPtCalcDlg::IDC_BY_CTRLPTS, false, false, false},
        {CCorPtCalcDlg::IDC_BY_CONTOURS, true, true, true},
        {CCorPtCalcDlg::IDC_BY_CALCLINES, true, false, true},
    };
    for (const auto& row : rows) {
        // Replaces the fixture's hook, so nothing goes into shown here; the checks run inside the
        // hook, while the window still exists.
        driver.onOpen = [&](CCorPtCalcDlg& dialog) {
            dialog.CheckRadioButton(CCorPtCalcDlg::IDC_BY_CALCLINES, CCorPtCalcDlg::IDC_BY_CONTOURS, row.id);
            // CheckRadioButton moves the mark but sends no BN_CLICKED, so the notification is sent
            // by hand to run the dialog's own handler.
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(row.id, BN_CLICKED), 0);
            EXPECT_EQ(Enabled(dialog, CCorPtCalcDlg::IDC_USE_CTRLPT), row.ctrlPt) << row.id;
            EXPECT_EQ(Enabled(dialog, CCorPtCalcDlg::IDC_NEW_TIN), row.newTin) << row.id;
            EXPECT_EQ(Enabled(dialog, CCorPtCalcDlg::IDC_SPACING), row.spacing) << row.id;
        };
        Script(L"cancel");
        CCorPtCalcDlg dialog(m_boundary, 1);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

// The marker at (10, 5) gets 10 + 0.1 + 0.1 = 10.2 from the plane of the control points. The
// control point method leaves the spacing edit disabled, so the typed 0.5 is checked through a
// second opening and not through the elevation.
TEST_F(CornerCalcDlgTest, TheRunTakesTheSpacingAndKeepsIt) {
    const AcDbObjectId corner = [&] {
        AcDbObjectId id;
        // EXPECT and not ASSERT: a failing ASSERT returns no value, which does not compile in a
        // lambda that returns an id.
        EXPECT_TRUE(junctionwork::CreateCornerMarker(At(10, 5), id));
        return id;
    }();
    // The spacing typed before the method that disables it: kept all the same.
    Script(step::Lines({step::Set(CCorPtCalcDlg::IDC_SPACING, L"0.5"), step::Check(CCorPtCalcDlg::IDC_BY_CTRLPTS), L"ok"}));
    Eval(L"(dljck_cornerpointelevcalc)");
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, corner, AcDb::kForRead), Acad::eOk);
    double z = 0;
    EXPECT_TRUE(junctionwork::HasCornerMarkElevation(e, z));
    e->close();
    EXPECT_NEAR(z, 10.2, 1e-9);
    // The next opening shows what was kept.
    shown.clear();
    Script(L"cancel");
    CCorPtCalcDlg dialog(m_boundary, 1);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].byCalcLines);
    // The member outlives the window and can be read after DoModal; 1 is the control point method.
    EXPECT_EQ(dialog.m_nCalcType, 1);
    EXPECT_DOUBLE_EQ(std::stod(shown[0].spacing), 0.5);
}

TEST_F(CornerCalcDlgTest, StoredZeroSpacingIsRefused) {
    {
        Script(L"cancel");
        CCorPtCalcDlg dialog(m_boundary, 1);
        dialog.DoModal();
    }
    {
        // Never opened, this dialog only gives access to the stored settings. The name has to be
        // set before the write, since the value is filed under it.
        CCorPtCalcDlg store(m_boundary, 1);
        store.SetDialogName(CCorPtCalcDlg::kDialogKey);
        ASSERT_TRUE(store.SetDialogData(L"m_dLsjj", L"0.000000"));
    }
    const AcDbObjectId corner = [&] {
        AcDbObjectId id;
        EXPECT_TRUE(junctionwork::CreateCornerMarker(At(10, 5), id));
        return id;
    }();
    // A message box is expected here, so the fixture's check on them is switched off. Of the three
    // answers, the first presses the dialog's button, the second closes the box and the third
    // cancels the dialog, which is still open; hence IDCANCEL.
    m_checkMessageBoxes = false;
    Script(step::Lines({L"ok", L"OK", L"cancel"}));
    CCorPtCalcDlg dialog(m_boundary, 1);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, corner, AcDb::kForRead), Acad::eOk);
    double z = 0;
    // A marker without an elevation shows that the refused spacing led to no calculation.
    EXPECT_FALSE(junctionwork::HasCornerMarkElevation(e, z));
    e->close();
}

} // namespace
