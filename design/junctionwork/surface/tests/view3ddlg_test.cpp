// The three-dimensional view dialog by the UI driver: its first opening,
// the faces it draws from the board corner elevations with the vertical
// factor, and a cancel that keeps the settings and draws nothing.
#include "junctionwork/surface/view3ddlg.h"

#include "junctionwork/contours/contours.h"
#include "junctionwork/model/crosswayset.h"

#include "junctionwork/model/cornerlabel.h"
#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayattr.h"

#include "boundarytest.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace view3dtest {

using boundarytest::At;
using boundarytest::kX0;
using boundarytest::kY0;
using junctionwork::CCross3dViewDlg;
namespace step = suitetest::step;

// Drives the dialog through the LISP function, with a UI driver that takes a snapshot of the
// controls at each opening and then plays the scripted steps. The fixture gives five corner
// markers elevations on a tilted plane, so a face vertex can be checked against the formula times
// the vertical factor of 10. Snapshots pile up in shown, which a test clears between openings; the
// drawn faces are read back from their layer.
double ViewPlane(double x, double y) {
    return 10 + 0.01 * x + 0.02 * y;
}

// Each flag starts as the opposite of what the first opening must show, so a snapshot that was not
// filled in fails the checks.
struct ViewShown {
    bool byCalcLines = false, addCtrlPt = true, newTin = false, newTinOn = true, spacingOn = false;
    std::wstring factor, spacing;
};

class View3dTest : public boundarytest::BoundaryTest {
protected:
    void SetUp() override {
        BoundaryTest::SetUp();
        m_boundary = Pline({{-5, -5}, {45, -5}, {45, 35}, {-5, 35}}, true, L"PP-DL-JCKBJ");
        junctionwork::CCrosswayAttribute attribute;
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, m_boundary, AcDb::kForWrite), Acad::eOk);
        ASSERT_TRUE(attribute.WriteXdata(e));
        e->close();
        // These points are corner markers with elevations, not control points. The inner one gets
        // 10 + 0.2 + 0.2 = 10.4, which a face shows as 104.
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {40.0, 0.0}, {40.0, 30.0}, {0.0, 30.0}, {20.0, 10.0}}) {
            AcDbObjectId id;
            ASSERT_TRUE(junctionwork::CreateCornerMarker(At(x, y), id));
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            const double z = ViewPlane(x, y);
            junctionwork::SetCornerElevation(e, &z, 0.8, 1, 3, 0);
            e->close();
        }
        // Runs before the scripted steps, so the snapshot holds the values the dialog opened with
        // and not those the script sets.
        driver.onOpen = [&](CCross3dViewDlg& dialog) {
            ViewShown s;
            s.byCalcLines = dialog.IsDlgButtonChecked(CCross3dViewDlg::IDC_BY_CALCLINES) == BST_CHECKED;
            s.addCtrlPt = dialog.IsDlgButtonChecked(CCross3dViewDlg::IDC_ADD_CTRLPT) == BST_CHECKED;
            s.newTin = dialog.IsDlgButtonChecked(CCross3dViewDlg::IDC_NEW_TIN) == BST_CHECKED;
            s.newTinOn = dialog.GetDlgItem(CCross3dViewDlg::IDC_NEW_TIN)->IsWindowEnabled();
            s.spacingOn = dialog.GetDlgItem(CCross3dViewDlg::IDC_SPACING)->IsWindowEnabled();
            CString text;
            dialog.GetDlgItemText(CCross3dViewDlg::IDC_FACTOR, text);
            s.factor = static_cast<const wchar_t*>(text);
            dialog.GetDlgItemText(CCross3dViewDlg::IDC_SPACING, text);
            s.spacing = static_cast<const wchar_t*>(text);
            shown.push_back(s);
        };
        // The driver is a member of the fixture and is installed by address, once its hook is in
        // place.
        ui::SetDriver(&driver);
    }
    void TearDown() override {
        // Detached before the fixture, and the driver in it, is destroyed; otherwise the UI would
        // keep a dangling pointer.
        ui::SetDriver(nullptr);
        BoundaryTest::TearDown();
    }
    std::vector<AcDbObjectId> Faces() { return suitetest::EntitiesOf<AcDbFace>(Db(), L"PP-DL-JCKFZ"); }
    // Checks all four vertices that an AcDbFace has, a triangle included. With no faces the loop
    // passes without checking anything, so callers first assert that there are some.
    void ExpectFacesAtTenTimesThePlane() {
        for (AcDbObjectId id : Faces()) {
            AcDbFace* face = nullptr;
            ASSERT_EQ(acdbOpenObject(face, id, AcDb::kForRead), Acad::eOk);
            for (unsigned short i = 0; i < 4; ++i) {
                AcGePoint3d v;
                ASSERT_EQ(face->getVertexAt(i, v), Acad::eOk);
                EXPECT_NEAR(v.z, 10 * ViewPlane(v.x - kX0, v.y - kY0), 1e-6) << i;
            }
            face->close();
        }
    }

    AcDbObjectId m_boundary;
    suitetest::OnOpenDriver<CCross3dViewDlg> driver;
    std::vector<ViewShown> shown;
};

TEST_F(View3dTest, FirstRunThenFacesFromTheCornersAtTenTimesTheirElevation) {
    // Chooses the corners and accepts; accepting is what stores the choice for the next opening.
    Script(step::Lines({step::Check(CCross3dViewDlg::IDC_BY_CORNERS), L"ok"}));
    EXPECT_EQ(Eval(L"(dljck_view3d)"), L"nil");
    ASSERT_EQ(shown.size(), 1u);
    // Still the calculation lines, although the script picks the corners: this is the state before
    // its first step. The triangulation box is checked but disabled for this method, while the
    // spacing can be edited.
    EXPECT_TRUE(shown[0].byCalcLines);
    EXPECT_FALSE(shown[0].addCtrlPt);
    EXPECT_TRUE(shown[0].newTin);
    EXPECT_FALSE(shown[0].newTinOn);
    EXPECT_TRUE(shown[0].spacingOn);
    // Compared as numbers, so the number of decimals shown in the box does not matter.
    EXPECT_EQ(std::stod(shown[0].factor), 10.0);
    EXPECT_EQ(std::stod(shown[0].spacing), 1.0);

    const std::vector<AcDbObjectId> faces = Faces();
    // Five points with four on the hull always give 2 * 5 - 2 - 4 = 4 triangles, however they are
    // joined.
    ASSERT_EQ(faces.size(), 4u); // the four triangles about the inner corner
    ExpectFacesAtTenTimesThePlane();

    // The next opening shows the corners chosen; cancelled it draws nothing.
    for (AcDbObjectId id : faces) {
        // The accepted run's faces are erased, so a face found after the cancel could only have
        // been drawn by the cancelled dialog.
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        e->erase();
        e->close();
    }
    shown.clear();
    Script(step::Lines({step::Set(CCross3dViewDlg::IDC_FACTOR, L"3"), L"cancel"}));
    EXPECT_EQ(Eval(L"(dljck_view3d)"), L"nil");
    ASSERT_EQ(shown.size(), 1u);
    // The corners accepted before are remembered, and with them the spacing, which belongs to the
    // calculation lines, is disabled.
    EXPECT_FALSE(shown[0].byCalcLines);
    EXPECT_FALSE(shown[0].spacingOn);
    EXPECT_TRUE(Faces().empty());
    // A third opening, cancelled at once, is needed to see what the second one stored: the factor
    // must be 10, not the 3 typed before the cancel.
    shown.clear();
    Script(L"cancel");
    Eval(L"(dljck_view3d)");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::stod(shown[0].factor), 10.0);
}

TEST_F(View3dTest, FacesFromTheContoursOfTheCorners) {
    junctionwork::CCrosswayAttribute attribute;
    // Selects contours drawn from the corner elevations; this fixture has no control points to
    // draw them from.
    attribute.m_nContourMethod = 2;
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, m_boundary, AcDb::kForWrite), Acad::eOk);
    ASSERT_TRUE(attribute.WriteXdata(e));
    e->close();
    {
        // The contours must be in the drawing before the dialog runs, as the dialog is asked to
        // build its faces from them.
        junctionwork::CCrosswayEntitySet set(m_boundary);
        ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
        ASSERT_TRUE(junctionwork::CreateCrosswayContours(set));
    }
    // Through the new triangulation (the box's default) and the old one.
    for (const wchar_t* newTin : {L"", L"uncheck"}) {
        SCOPED_TRACE(testing::Message() << (*newTin ? "old" : "new"));
        if (*newTin)
            Script(step::Lines({step::Check(CCross3dViewDlg::IDC_BY_CONTOURS),
                                step::Uncheck(CCross3dViewDlg::IDC_NEW_TIN), L"ok"}));
        else
            Script(step::Lines({step::Check(CCross3dViewDlg::IDC_BY_CONTOURS), L"ok"}));
        EXPECT_EQ(Eval(L"(dljck_view3d)"), L"nil");
        ASSERT_FALSE(Faces().empty());
        // Contours cut from a plane lie on that plane, so either triangulation of them must give
        // the same heights.
        ExpectFacesAtTenTimesThePlane();
    }
}

} // namespace view3dtest
