// The control point coordinate table: the rows of the selected road nodes
// (their order, coordinates and the nearest road's design elevation), the
// view kept, the dialog's output settings, and the command drawing the
// table or nothing.
#include "scheduleuitest.h"

#include "scheduleui/creation/ctrlpointdlg.h"

#include "dbframe/appxdata.h"
#include "modulekit/rbchain.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <string>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;

class CtrlPointTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads({L"K1", L"主路", L"K2", L"支路"});
        // K1 along y = kY rising 0.1 a metre from 100; K2 along y = kY + 30,
        // level at 200.
        DrawRoad(L"K1", L"主路");
        DrawRoad(L"K2", L"支路", 30.0);
        suitetest::WriteText(L"T:\\Prj\\K1.bgs", L"0 100\r\n500 150\r\n");
        suitetest::WriteText(L"T:\\Prj\\K2.bgs", L"0 200\r\n500 200\r\n");
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    // A road node: a reference of block "DLVR" numbered by its "RJCDBH" data.
    AcDbObjectId DrawNode(const wchar_t* number, double x, double y) {
        AcDbBlockTableRecord* block = nullptr;
        AcDbBlockTable* blocks = nullptr;
        EXPECT_EQ(Db()->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId blockId;
        if (blocks->getAt(L"DLVR", blockId) != Acad::eOk) {
            block = new AcDbBlockTableRecord;
            block->setName(L"DLVR");
            EXPECT_EQ(blocks->add(blockId, block), Acad::eOk);
            block->close();
        }
        blocks->close();
        auto* node = new AcDbBlockReference(AcGePoint3d(x, y, 0), blockId);
        const AcDbObjectId id = AddToModelSpace(node);
        AcDbObject* opened = nullptr;
        EXPECT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
        // The number is the application's first text.
        Tarvel::CAppXdata numbered(L"RJCDBH");
        numbered.attach(acutBuildList(1000, number, 0));
        EXPECT_EQ(numbered.setXdata(opened), Acad::eOk);
        opened->close();
        return id;
    }
    static std::wstring SelectLines(std::initializer_list<AcDbObjectId> ids) {
        std::wstring lines;
        for (const AcDbObjectId& id : ids)
            lines += L"handle " + std::wstring(Tarvel::objIdToHandleStr(id).GetString()) + L"\n";
        return lines + L"\n";
    }
    static CString Fixed(double value) {
        CString text;
        text.Format(L"%.6f", value);
        return text;
    }
    static std::wstring ViewCentre() {
        resbuf value;
        if (acedGetVar(L"viewctr", &value) != RTNORM) return L"?";
        return std::to_wstring(value.resval.rpoint[0]) + L"," + std::to_wstring(value.resval.rpoint[1]);
    }
    DialogDriver<CCtrlPointDlg> m_driver;
};

TEST_F(CtrlPointTest, NodesSelectedInOrderGiveRowsInTheReverseOrderWithTheNearestRoadsElevation) {
    AcDbObjectIdArray nodes;
    nodes.append(DrawNode(L"N1", kX + 100, kY + 10)); // K1 at 100: 110
    nodes.append(DrawNode(L"N2", kX + 200, kY + 25)); // K2 (5 away, K1 25): 200
    nodes.append(DrawNode(L"N3", kX + 500, kY));      // K1's end: 150
    CtrlPntArray rows;
    scheduleui::GatherCtrlPntRows(nodes, rows);
    ASSERT_EQ(rows.GetSize(), 3);
    const struct {
        const wchar_t* number;
        double x, y, elevation;
    } expected[] = {
        {L"N3", kX + 500, kY, 150.0},
        {L"N2", kX + 200, kY + 25, 200.0},
        {L"N1", kX + 100, kY + 10, 110.0},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CTRLPTB_STRUCT& row = rows[i];
        EXPECT_EQ(row.m_text[0], expected[i].number);
        EXPECT_EQ(row.m_text[3], Fixed(expected[i].x));
        EXPECT_EQ(row.m_text[4], Fixed(expected[i].y));
        // Without a coordinate relation the survey columns repeat the
        // drawing's x and y.
        EXPECT_EQ(row.m_text[1], row.m_text[3]);
        EXPECT_EQ(row.m_text[2], row.m_text[4]);
        EXPECT_EQ(row.m_text[5], Fixed(expected[i].elevation));
    }
}

TEST_F(CtrlPointTest, ANodeWithoutRoadFileOrCurveGetsElevationZero) {
    const struct {
        const char* what;
        const wchar_t* filterLayer;
        bool removeProfile;
    } cases[] = {
        {"no curve on the layer", L"NOSUCH", false},
        {"no profile of the road", L"AXIS", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.removeProfile) suitetest::fs::remove(suitetest::Native(L"T:\\Prj\\K1.bgs"));
        modulekit::RbChain filter(acutBuildList(RTDXF0, L"*polyline,line,arc", 8, c.filterLayer, 0));
        EXPECT_EQ(scheduleui::GetDesignElevationAt(AcGePoint3d(kX + 100, kY + 5, 0), filter.get()), 0.0);
    }
}

TEST_F(CtrlPointTest, TheCommandDrawsTheNodesTableAndKeepsTheViewItHadBefore) {
    const AcDbObjectId n1 = DrawNode(L"N1", kX + 100, kY + 10);
    const AcDbObjectId n2 = DrawNode(L"N2", kX + 200, kY + 25);
    const std::wstring view = ViewCentre();
    SetEcho(1);
    std::wstring viewInDialog;
    m_driver.onStep = [&](CCtrlPointDlg& dialog) {
        viewInDialog = ViewCentre();
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, L"道路控制点坐标表");
        EXPECT_EQ(dialog.m_cbFrame.GetCurSel(), 3);
    };
    Script(SelectLines({n1, n2}) + L"ok\n500000,3000000\n");
    Eval(L"(command \"CreateCtrlPntTable\")");
    EXPECT_EQ(viewInDialog, view);
    EXPECT_EQ(Echo(), 1);
    const std::vector<PageSeen> pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].type, kCtrlPntTable);
    EXPECT_EQ(pages[0].file, L"");
    EXPECT_EQ(pages[0].stakeCode, L"");
    EXPECT_EQ(pages[0].rows, 2);
    Eval(L"(command \"_.UNDO\" \"1\")");
    EXPECT_TRUE(Pages().empty());
}

TEST_F(CtrlPointTest, NothingSelectedOrTheDialogCancelledDrawsNothing) {
    const AcDbObjectId n1 = DrawNode(L"N1", kX + 100, kY + 10);
    const AcDbObjectId plain = DrawPlainLine(50.0);
    const struct {
        const char* what;
        std::wstring script;
        bool message;
    } cases[] = {
        {"Enter at once", L"\n", true},
        {"only a line, which the filter refuses", SelectLines({plain}), true},
        {"dialog cancelled", SelectLines({n1}) + L"cancel\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetEcho(1);
        Printed();
        Script(c.script);
        Eval(L"(command \"CreateCtrlPntTable\")");
        EXPECT_EQ(Printed().find(L"未选中任何实体！") != std::wstring::npos, c.message);
        EXPECT_TRUE(Pages().empty());
        EXPECT_EQ(Echo(), 1);
    }
}

TEST_F(CtrlPointTest, TheOutputSettingsComeBackAtTheNextOpening) {
    const AcDbObjectId n1 = DrawNode(L"N1", kX + 100, kY + 10);
    Script(SelectLines({n1}) +
           step::Lines({step::Check(CCtrlPointDlg::IDC_DRAW_BORDER), step::Choose(CCtrlPointDlg::IDC_FRAME, 1),
                        step::Check(CCtrlPointDlg::IDC_EXCEL), L"ok"}) +
           L"\n");
    Eval(L"(command \"CreateCtrlPntTable\")");
    bool seen = false;
    m_driver.onStep = [&](CCtrlPointDlg& dialog) {
        seen = true;
        EXPECT_EQ(dialog.m_nDrawtype, 4);
        EXPECT_EQ(dialog.m_cbFrame.GetCurSel(), 1);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CCtrlPointDlg::IDC_DRAW_BORDER), BST_CHECKED);
        EXPECT_FALSE(dialog.GetDlgItem(CCtrlPointDlg::IDC_FRAME)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(CCtrlPointDlg::IDC_STYLE)->IsWindowEnabled());
    };
    Script(SelectLines({n1}) + L"cancel\n");
    Eval(L"(command \"CreateCtrlPntTable\")");
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace scheduleuitest
