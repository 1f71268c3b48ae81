// The design elevations of an earthwork area's grid points: from the
// design surface, on the boundary from its elevation profile, 9999 with a
// mark outside both; points that already have one kept unless all are
// asked for; another area's points untouched. And "dljcktf_calc" through
// the dialog in its earthwork mode: the volumes when every point has its
// elevations, the failed corners' message when some have not.
#include "junctionwork/surface/cornercalcdlg.h"

#include "junctionwork/earthwork/ewkmodel.h"
#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswayset.h"

#include "boundarytest.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"
#include "testkit/tracelines.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "ge/planpoint.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using boundarytest::At;
using junctionwork::CCorPtCalcDlg;

// The design plane of the fixtures.
double DesignPlane(double x, double y) {
    return 10 + 0.01 * x + 0.02 * y;
}

class EwkDesignTest : public boundarytest::BoundaryTest {
protected:
    void SetUp() override {
        BoundaryTest::SetUp();
        for (const wchar_t* layer : {L"PP-DL-JCKKZD", L"PP-TF-BJ", L"PP-TF-BH", L"PP-TF-PT", L"PP-DX-PT"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
        ASSERT_TRUE(DL::SetDrawingScale(1000));
        // The mark of a point without elevation.
        const auto mark = suitetest::Native(L"T:\\Road\\commres\\block\\dl-c.dwg");
        std::filesystem::copy_file(suitetest::SourceRoot() / "road/roadcore/data/commres/block/dl-c.dwg", mark,
                                   std::filesystem::copy_options::overwrite_existing);
        m_junction = Pline({{0, 0}, {40, 0}, {40, 30}, {0, 30}}, true, L"PP-DL-JCKBJ");
        junctionwork::CCrosswayAttribute attribute;
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, m_junction, AcDb::kForWrite), Acad::eOk);
        ASSERT_TRUE(attribute.WriteXdata(e));
        e->close();
        // Control points on the boundary at (0, 0), (30, 0) and (0, 20): the
        // surface is their triangle, the rest of the junction lies outside it.
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {30.0, 0.0}, {0.0, 20.0}})
            ASSERT_TRUE(junctionwork::InsertControlPointBlock(AcGePoint3d(At(x, y).x, At(x, y).y, DesignPlane(x, y))));
        Eval(L"(dljcktf_definebj)");
        const auto areas = suitetest::EntitiesOf<AcDbPolyline>(Db(), L"PP-TF-BJ");
        ASSERT_EQ(areas.size(), 1u);
        m_area = areas[0];
        AcDbEntity* b = nullptr;
        ASSERT_EQ(acdbOpenObject(b, m_area, AcDb::kForRead), Acad::eOk);
        ASSERT_TRUE(junctionwork::GetEwkAreaApp(b, m_app));
        b->close();
        junctionwork::CCrosswayEntitySet set(m_junction);
        ASSERT_EQ(set.Load(m_junction, AcGePoint3dArray()), Acad::eOk);
        ASSERT_EQ(set.GetIds(junctionwork::kControlPoint).length(), 3);
    }
    // A grid point of the area (or of another one) at the plan position.
    AcDbObjectId GridPoint(double x, double y, const wchar_t* app) {
        acdbRegApp(app);
        auto* p = new AcDbPoint(At(x, y));
        resbuf* data = acutBuildList(1001, app, 1000, L"@", 0);
        p->setXData(data);
        acutRelRb(data);
        return Add(p, L"PP-TF-PT");
    }
    size_t MarksAt(double x, double y) {
        size_t n = 0;
        for (AcDbObjectId id : suitetest::EntitiesOf<AcDbBlockReference>(Db())) {
            AcDbBlockReference* r = nullptr;
            if (acdbOpenObject(r, id, AcDb::kForRead) != Acad::eOk) continue;
            if (ge::planDistance(r->position(), At(x, y)) < road::kSamePoint) ++n;
            r->close();
        }
        return n;
    }

    AcDbObjectId m_junction, m_area;
    CString m_app;
};

TEST_F(EwkDesignTest, GridPointsFromTheSurfaceTheBoundaryOrMarkedAsFailed) {
    using junctionwork::kNoElevation;
    // On the boundary at (40, 10), 50 along it: between the control points
    // at (30, 0) (30 along, 10.3) and (0, 20) (120 along, 10.4).
    const double onBoundary = 10.3 + 0.1 * 20.0 / 90.0;
    const struct {
        bool all;
        double inside, boundary, outside, kept;
        int failed;
    } rows[] = {
        {false, DesignPlane(5, 5), onBoundary, kNoElevation, 55.0, 1},
        {true, DesignPlane(5, 5), onBoundary, kNoElevation, DesignPlane(10, 3), 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.all);
        const AcDbObjectId inside = GridPoint(5, 5, m_app);
        const AcDbObjectId boundary = GridPoint(40, 10, m_app);
        const AcDbObjectId outside = GridPoint(20, 20, m_app);
        const AcDbObjectId kept = GridPoint(10, 3, m_app);
        ASSERT_TRUE(junctionwork::SetEwkValue(kept, junctionwork::kDesignElevApp, 55.0));
        const AcDbObjectId neighbour = GridPoint(8, 2, L"A9");
        const size_t marks = MarksAt(20, 20);
        junctionwork::CCrosswayEntitySet set(m_junction);
        ASSERT_EQ(set.Load(m_junction, AcGePoint3dArray()), Acad::eOk);
        int failed = -1;
        ASSERT_TRUE(set.CalcEwkCornerDesignElev(1, 1.0, true, false, failed, row.all, m_area));
        EXPECT_EQ(failed, row.failed);
        EXPECT_NEAR(junctionwork::GetEwkCornerElev(inside, true), row.inside, 1e-9);
        EXPECT_NEAR(junctionwork::GetEwkCornerElev(boundary, true), row.boundary, 1e-9);
        EXPECT_DOUBLE_EQ(junctionwork::GetEwkCornerElev(outside, true), row.outside);
        EXPECT_NEAR(junctionwork::GetEwkCornerElev(kept, true), row.kept, 1e-9);
        EXPECT_DOUBLE_EQ(junctionwork::GetEwkCornerElev(neighbour, true), kNoElevation); // never written
        EXPECT_EQ(MarksAt(20, 20), marks + 1);
        for (AcDbObjectId id : {inside, boundary, outside, kept, neighbour}) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
    }
}

TEST_F(EwkDesignTest, WithoutPointsToCompute) {
    junctionwork::CCrosswayEntitySet set(m_junction);
    ASSERT_EQ(set.Load(m_junction, AcGePoint3dArray()), Acad::eOk);
    int failed = -1;
    // All points asked for but fewer than three: no net yet.
    GridPoint(5, 5, m_app);
    suitetest::CommandLineText();
    EXPECT_FALSE(set.CalcEwkCornerDesignElev(1, 1.0, true, false, failed, true, m_area));
    EXPECT_NE(suitetest::CommandLineText().find(L"\n请首先进行土方三角网处理！"), std::wstring::npos);
    // Only those without a design elevation: none left after a run.
    ASSERT_TRUE(set.CalcEwkCornerDesignElev(1, 1.0, true, false, failed, false, m_area));
    EXPECT_TRUE(set.CalcEwkCornerDesignElev(1, 1.0, true, false, failed, false, m_area));
    EXPECT_EQ(failed, 0);
}

TEST_F(EwkDesignTest, TheCalculationThroughTheEarthworkMode) {
    // Natural ground 1 below the design plane everywhere.
    for (const auto& [x, y] : {std::pair{-10.0, -10.0}, {50.0, -10.0}, {50.0, 40.0}, {-10.0, 40.0}})
        Add(new AcDbPoint(AcGePoint3d(At(x, y).x, At(x, y).y, DesignPlane(x, y) - 1)), L"PP-DX-PT");
    std::vector<std::wstring> captions;
    std::vector<bool> rangeOn;
    suitetest::OnOpenDriver<CCorPtCalcDlg> driver;
    driver.onOpen = [&](CCorPtCalcDlg& dialog) {
        CString text;
        dialog.GetWindowText(text);
        captions.emplace_back(static_cast<const wchar_t*>(text));
        rangeOn.push_back(dialog.GetDlgItem(CCorPtCalcDlg::IDC_WHOLE)->IsWindowEnabled() ||
                          dialog.GetDlgItem(CCorPtCalcDlg::IDC_SELECTED)->IsWindowEnabled());
        dialog.CheckRadioButton(CCorPtCalcDlg::IDC_BY_CALCLINES, CCorPtCalcDlg::IDC_BY_CONTOURS,
                                CCorPtCalcDlg::IDC_BY_CTRLPTS);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CCorPtCalcDlg::IDC_BY_CTRLPTS, BN_CLICKED), 0);
    };
    ui::SetDriver(&driver);
    // Three points inside the surface: every corner has both elevations.
    const AcDbObjectId points[] = {GridPoint(2, 2, m_app), GridPoint(10, 2, m_app), GridPoint(2, 10, m_app)};
    Script(L"ok");
    suitetest::CommandLineText();
    Eval(L"(dljcktf_calc)");
    EXPECT_NE(suitetest::CommandLineText().find(L"\n计算完毕!!!"), std::wstring::npos);
    for (AcDbObjectId id : points)
        EXPECT_NEAR(junctionwork::GetEwkCornerElev(id, true) - junctionwork::GetEwkCornerElev(id, false), 1.0, 1e-9);
    AcDbEntity* b = nullptr;
    ASSERT_EQ(acdbOpenObject(b, m_area, AcDb::kForRead), Acad::eOk);
    double total = -1;
    EXPECT_TRUE(junctionwork::GetEwkValue(b, L"TotalTf", total));
    b->close();
    // A point outside the surface: the message with the count, no volumes.
    GridPoint(20, 20, m_app);
    m_checkMessageBoxes = false;
    const size_t from = platform::Interaction::Instance().Transcript().size();
    Script(L"ok\nok\nOK");
    suitetest::CommandLineText();
    Eval(L"(dljcktf_calc)");
    EXPECT_EQ(suitetest::CommandLineText().find(L"\n计算完毕!!!"), std::wstring::npos);
    bool shown = false;
    const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
    for (size_t i = from; i < lines.size(); ++i)
        shown = shown || lines[i].find(L"有1个角点的标高计算不正确(图面上有标记),请用角点高修改工具修改后在进行计算!!!") !=
                             std::wstring::npos;
    EXPECT_TRUE(shown);
    ui::SetDriver(nullptr);
    ASSERT_EQ(captions.size(), 2u);
    for (size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(captions[i], L"设计标高计算方法");
        EXPECT_FALSE(rangeOn[i]);
    }
}

TEST_F(EwkDesignTest, AJunctionGoneStopsBeforeTheVolumes) {
    for (const auto& [x, y] : {std::pair{-10.0, -10.0}, {50.0, -10.0}, {50.0, 40.0}})
        Add(new AcDbPoint(AcGePoint3d(At(x, y).x, At(x, y).y, 9)), L"PP-DX-PT");
    for (const auto& [x, y] : {std::pair{2.0, 2.0}, {10.0, 2.0}, {2.0, 10.0}})
        GridPoint(x, y, m_app);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, m_junction, AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();
    suitetest::CommandLineText();
    Eval(L"(dljcktf_calc)");
    const std::wstring said = suitetest::CommandLineText();
    EXPECT_NE(said.find(L"\n找不到土方边界所在的交叉口!"), std::wstring::npos);
    EXPECT_EQ(said.find(L"\n计算完毕!!!"), std::wstring::npos);
    ASSERT_EQ(acdbOpenObject(e, m_area, AcDb::kForRead), Acad::eOk);
    double total = 0;
    EXPECT_FALSE(junctionwork::GetEwkValue(e, L"TotalTf", total));
    e->close();
}

// A junction without control points has no design surface to compute from:
// "dljcktf_calc" says so and writes no design elevation and no volume. A
// control point defined on its boundary answers T where the installation
// holds the block file, nil (with the trace naming the file) where it does
// not; with them back the volumes are computed.
TEST_F(EwkDesignTest, WithoutADesignSurfaceTheVolumesAreNotComputed) {
    for (AcDbObjectId id : suitetest::EntitiesOf<AcDbBlockReference>(Db(), L"PP-DL-JCKKZD")) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        e->erase();
        e->close();
    }
    for (const auto& [x, y] : {std::pair{-10.0, -10.0}, {50.0, -10.0}, {50.0, 40.0}, {-10.0, 40.0}})
        Add(new AcDbPoint(AcGePoint3d(At(x, y).x, At(x, y).y, DesignPlane(x, y) - 1)), L"PP-DX-PT");
    const AcDbObjectId points[] = {GridPoint(2, 2, m_app), GridPoint(10, 2, m_app), GridPoint(2, 10, m_app)};
    suitetest::OnOpenDriver<CCorPtCalcDlg> driver;
    driver.onOpen = [&](CCorPtCalcDlg& dialog) {
        dialog.CheckRadioButton(CCorPtCalcDlg::IDC_BY_CALCLINES, CCorPtCalcDlg::IDC_BY_CONTOURS,
                                CCorPtCalcDlg::IDC_BY_CTRLPTS);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CCorPtCalcDlg::IDC_BY_CTRLPTS, BN_CLICKED), 0);
    };
    ui::SetDriver(&driver);
    const auto totals = [&](double& fill, double& cut) {
        AcDbEntity* b = nullptr;
        EXPECT_EQ(acdbOpenObject(b, m_area, AcDb::kForRead), Acad::eOk);
        const bool filled = junctionwork::GetEwkValue(b, L"TotalTf", fill);
        const bool written = junctionwork::GetEwkValue(b, L"TotalWf", cut) || filled;
        b->close();
        return written;
    };
    Script(L"ok");
    suitetest::CommandLineText();
    Eval(L"(dljcktf_calc)");
    std::wstring said = suitetest::CommandLineText();
    EXPECT_NE(said.find(L"\n不能建立交叉口的设计曲面，没有计算土方！"), std::wstring::npos) << said;
    EXPECT_EQ(said.find(L"\n计算完毕!!!"), std::wstring::npos);
    double fill = 0, cut = 0;
    EXPECT_FALSE(totals(fill, cut));
    for (AcDbObjectId id : points) EXPECT_DOUBLE_EQ(junctionwork::GetEwkCornerElev(id, true), junctionwork::kNoElevation);

    // Control points on the boundary, by the LISP call, with and without the
    // installation's block file.
    const auto define = [&](double x, double y) {
        return Eval(platform::Format(L"(dljck_definecontrolpoint (list %.3f %.3f 0.0) %.3f)", At(x, y).x, At(x, y).y,
                                     DesignPlane(x, y)));
    };
    const auto block = suitetest::Native(L"T:\\Road\\Commres\\BLOCK\\jckkzd.dwg");
    const auto aside = block.parent_path() / "aside.dwg";
    std::filesystem::rename(block, aside);
    {
        suitetest::TraceLines trace;
        EXPECT_EQ(define(0, 0), L"nil");
        bool told = false;
        for (const std::wstring& line : trace.Lines())
            told = told || line.find(L"jckkzd.dwg") != std::wstring::npos;
        EXPECT_TRUE(told);
    }
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbBlockReference>(Db(), L"PP-DL-JCKKZD").empty());
    std::filesystem::rename(aside, block);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {30.0, 0.0}, {0.0, 20.0}}) EXPECT_EQ(define(x, y), L"T");
    junctionwork::CCrosswayEntitySet set(m_junction);
    ASSERT_EQ(set.Load(m_junction, AcGePoint3dArray()), Acad::eOk);
    EXPECT_EQ(set.GetIds(junctionwork::kControlPoint).length(), 3);

    Script(L"ok\nok");
    suitetest::CommandLineText();
    Eval(L"(dljcktf_calc)");
    said = suitetest::CommandLineText();
    EXPECT_NE(said.find(L"\n计算完毕!!!"), std::wstring::npos) << said;
    EXPECT_TRUE(totals(fill, cut));
    ui::SetDriver(nullptr);
}

} // namespace
