// The control point coordinate table: the rows of the selected road nodes
// (their order, coordinates and the nearest road's design elevation, the
// vertical curves included, in the drawing, the document and the
// workbook), the view kept, the dialog's output settings, and the command
// drawing the table or nothing.
#include "officeread.h"
#include "scheduleuitest.h"

#include "scheduleui/creation/ctrlpointdlg.h"

#include "dbframe/appxdata.h"
#include "modulekit/rbchain.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;

// Draws two parallel roads with different profiles, places numbered nodes near them and checks the
// coordinates and elevations that the control point table gives. Some tests call the gathering
// functions directly; the others run the command, whose script first selects nodes by handle and
// then answers the dialog. DialogDriver lets a test look at the open dialog between script steps.
// The expected elevations depend on which road is nearer, so the 30 m between the roads and the
// offsets of the nodes belong together.
class CtrlPointTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads({L"K1", L"主路", L"K2", L"支路"});
        // K1 along y = kY rising 0.1 a metre from 100; K2 along y = kY + 30,
        // level at 200.
        DrawRoad(L"K1", L"主路");
        DrawRoad(L"K2", L"支路", 30.0);
        // Each profile is named after the stake code of its road and lies in the project folder;
        // tests that need another profile overwrite or remove this file.
        suitetest::WriteText(L"T:\\Prj\\K1.bgs", L"0 100\r\n500 150\r\n");
        suitetest::WriteText(L"T:\\Prj\\K2.bgs", L"0 200\r\n500 200\r\n");
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The registered pointer refers to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    // A road node: a reference of block "DLVR" numbered by its "RJCDBH" data.
    AcDbObjectId DrawNode(const wchar_t* number, double x, double y) {
        AcDbBlockTableRecord* block = nullptr;
        AcDbBlockTable* blocks = nullptr;
        EXPECT_EQ(Db()->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId blockId;
        // The block definition is made for the first node only; later nodes find it by name and
        // refer to the same one.
        if (blocks->getAt(L"DLVR", blockId) != Acad::eOk) {
            block = new AcDbBlockTableRecord;
            block->setName(L"DLVR");
            EXPECT_EQ(blocks->add(blockId, block), Acad::eOk);
            // Once added, the record belongs to the database, so it is closed and not deleted.
            block->close();
        }
        blocks->close();
        auto* node = new AcDbBlockReference(AcGePoint3d(x, y, 0), blockId);
        const AcDbObjectId id = AddToModelSpace(node);
        // The extended data is attached only after the reference is in the database, through a
        // second opening for write.
        AcDbObject* opened = nullptr;
        EXPECT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
        // The number is the application's first text.
        Tarvel::CAppXdata numbered(L"RJCDBH");
        // 1000 is the group code of a text in extended data, and the closing 0 ends the argument
        // list.
        numbered.attach(acutBuildList(1000, number, 0));
        EXPECT_EQ(numbered.setXdata(opened), Acad::eOk);
        opened->close();
        return id;
    }
    static std::wstring SelectLines(std::initializer_list<AcDbObjectId> ids) {
        std::wstring lines;
        for (const AcDbObjectId& id : ids)
            lines += L"handle " + std::wstring(Tarvel::objIdToHandleStr(id).GetString()) + L"\n";
        // The extra line break is the Enter that ends the selection: two ids give two handle lines
        // and then an empty one. No ids would give the Enter alone.
        return lines + L"\n";
    }
    static CString Fixed(double value) {
        CString text;
        // The rows hold texts, so expected values need the same six decimals: 110 is compared as
        // "110.000000".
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
    // N1 is 10 m from K1 and 20 m from K2, so it takes K1's 100 + 0.1 × 100 = 110. N2 is 25 m from
    // K1 but 5 m from K2 and takes the level 200.
    nodes.append(DrawNode(L"N1", kX + 100, kY + 10)); // K1 at 100: 110
    nodes.append(DrawNode(L"N2", kX + 200, kY + 25)); // K2 (5 away, K1 25): 200
    nodes.append(DrawNode(L"N3", kX + 500, kY));      // K1's end: 150
    CtrlPntArray rows;
    scheduleui::GatherCtrlPntRows(nodes, rows);
    // Checked as fatal because the loop below reads rows 0 to 2 without a further check.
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
    // The order matters: the first case still has the profile, so its zero comes from the layer
    // filter alone, and the removal in the second lasts to the end of the test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.removeProfile) suitetest::fs::remove(suitetest::Native(L"T:\\Prj\\K1.bgs"));
        // The filter asks for curves by type and, with group code 8, by layer; NOSUCH matches none
        // of the roads.
        modulekit::RbChain filter(acutBuildList(RTDXF0, L"*polyline,line,arc", 8, c.filterLayer, 0));
        // The point is 5 m from K1 and 25 m from K2. With K1's profile gone the result is 0, not
        // the 200 of the farther road that still has one.
        EXPECT_EQ(scheduleui::GetDesignElevationAt(AcGePoint3d(kX + 100, kY + 5, 0), filter.get()), 0.0);
    }
}

TEST_F(CtrlPointTest, TheCommandDrawsTheNodesTableAndKeepsTheViewItHadBefore) {
    const AcDbObjectId n1 = DrawNode(L"N1", kX + 100, kY + 10);
    const AcDbObjectId n2 = DrawNode(L"N2", kX + 200, kY + 25);
    // Taken after the nodes are drawn and before the command, so that only a change made by the
    // command could make the two texts differ.
    const std::wstring view = ViewCentre();
    SetEcho(1);
    std::wstring viewInDialog;
    m_driver.onStep = [&](CCtrlPointDlg& dialog) {
        // Read while the dialog is open, that is after the selection and before the table is
        // placed.
        viewInDialog = ViewCentre();
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, L"道路控制点坐标表");
        // Nothing has been stored by an earlier run here, so this is the frame chosen at a first
        // opening.
        EXPECT_EQ(dialog.m_cbFrame.GetCurSel(), 3);
    };
    Script(SelectLines({n1, n2}) + L"ok\n500000,3000000\n");
    Eval(L"(command \"CreateCtrlPntTable\")");
    EXPECT_EQ(viewInDialog, view);
    EXPECT_EQ(Echo(), 1);
    const std::vector<PageSeen> pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].type, kCtrlPntTable);
    // The rows come from picked nodes that may lie by different roads, and the page names neither
    // a road file nor a stake code.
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
        // Empties the printed text, so a message of the previous case cannot satisfy this one.
        Printed();
        Script(c.script);
        Eval(L"(command \"CreateCtrlPntTable\")");
        // The message must appear when no node was selected and must be absent when the dialog was
        // merely cancelled.
        EXPECT_EQ(Printed().find(L"未选中任何实体！") != std::wstring::npos, c.message);
        EXPECT_TRUE(Pages().empty());
        EXPECT_EQ(Echo(), 1);
    }
}

TEST_F(CtrlPointTest, TheOutputSettingsComeBackAtTheNextOpening) {
    const AcDbObjectId n1 = DrawNode(L"N1", kX + 100, kY + 10);
    // The first run ends with ok and no insertion point, because the workbook is written instead
    // of a table being drawn.
    Script(SelectLines({n1}) +
           step::Lines({step::Check(CCtrlPointDlg::IDC_DRAW_BORDER), step::Choose(CCtrlPointDlg::IDC_FRAME, 1),
                        step::Check(CCtrlPointDlg::IDC_EXCEL), L"ok"}) +
           L"\n");
    Eval(L"(command \"CreateCtrlPntTable\")");
    bool seen = false;
    m_driver.onStep = [&](CCtrlPointDlg& dialog) {
        seen = true;
        // 4 is the value this dialog holds when the Excel output is chosen.
        EXPECT_EQ(dialog.m_nDrawtype, 4);
        EXPECT_EQ(dialog.m_cbFrame.GetCurSel(), 1);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CCtrlPointDlg::IDC_DRAW_BORDER), BST_CHECKED);
        // The frame list is off although the frame is ticked: with Excel chosen, the output type
        // decides, and the style button is off as well.
        EXPECT_FALSE(dialog.GetDlgItem(CCtrlPointDlg::IDC_FRAME)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(CCtrlPointDlg::IDC_STYLE)->IsWindowEnabled());
    };
    Script(SelectLines({n1}) + L"cancel\n");
    Eval(L"(command \"CreateCtrlPntTable\")");
    EXPECT_TRUE(seen);
}

// A heading of the design elevation column, as the outputs word it.
bool IsCtrlPointElevationHeading(const std::wstring& text) {
    return text == L"设计标高" || text == L"设计高程";
}

// Road K1's grade points (-2.5 % to K0+140, a sag of R 1200 there, then
// +5 %) and each node's design elevation worked out from them: the grade
// line, and inside the vertical curve (its tangent T = R × |grade change| /
// 2 either side of the point) the grade line before the point raised by the
// parabola's (x − (140 − T))² / 2R. In the drawn table, the document and the
// workbook the elevation of each node stands in its row under the heading.
TEST_F(CtrlPointTest, TheDesignElevationOfANodeIncludesTheVerticalCurveInEveryOutput) {
    const std::string missing = MissingReader();
    if (!missing.empty()) SUITE_ORACLE_MISSING(missing.c_str());
    InstallShippedTemplate(L"CtrlPntTb.docx");
    const double stake[] = {0, 140, 500}, level[] = {20, 16.5, 34.5}, radius = 1200;
    // Replaces the straight profile of SetUp; the third number of a row is the curve radius, 0 at
    // both ends.
    suitetest::WriteText(L"T:\\Prj\\K1.bgs", L"0 20 0\r\n140 16.5 1200\r\n500 34.5 0\r\n");
    const double before = (level[1] - level[0]) / (stake[1] - stake[0]);
    const double after = (level[2] - level[1]) / (stake[2] - stake[1]);
    // With grades of -0.025 and 0.05 the tangent is 1200 × 0.075 / 2 = 45, so the curve runs from
    // 95 to 185.
    const double tangent = radius * std::fabs(after - before) / 2;
    const auto designElevation = [&](double x) {
        if (x <= stake[1] - tangent) return level[1] + before * (x - stake[1]);
        if (x >= stake[1] + tangent) return level[1] + after * (x - stake[1]);
        const double into = x - (stake[1] - tangent);
        // At 130 the grade line gives 16.75 and the curve adds 35² / 2400 = 0.510, so 17.260. At
        // 185 it gives 15.375 + 3.375 = 18.75, the same as the grade line after the point, so the
        // pieces meet.
        return level[1] + before * (x - stake[1]) + into * into / (2 * radius);
    };
    // Beside the road (K2 lies 30 m north): on the tangents and either side
    // of the point inside the curve.
    const struct {
        const wchar_t* number;
        double station, offset;
    } nodes[] = {{L"N1", 50, 3}, {L"N2", 130, -4}, {L"N3", 160, 2}, {L"N4", 300, -2}};
    std::map<std::wstring, double> expected;
    std::wstring select;
    for (const auto& node : nodes) {
        expected[node.number] = designElevation(node.station);
        select += SelectLines({DrawNode(node.number, kX + node.station, kY + node.offset)});
        // Drops the Enter that SelectLines adds, which would end the selection after the first
        // node; one Enter is added back after the loop.
        select.pop_back(); // one selection of all nodes
    }
    select += L"\n";
    // Guards the test itself: at N2 the curve adds about 0.510, so an output that ignored the
    // curve would miss the expected value by far more than the tolerance below.
    ASSERT_GT(std::fabs(expected[L"N2"] - (level[1] + before * (130 - stake[1]))), 0.5)
        << "the node lies where the curve departs from the grade line";
    const auto expect = [&](const std::map<std::wstring, std::wstring>& shown, const char* where) {
        // The equal size catches a node that was not found before the numbers are compared one by
        // one.
        ASSERT_EQ(shown.size(), expected.size()) << where;
        for (const auto& [number, elevation] : expected) {
            const auto at = shown.find(number);
            ASSERT_NE(at, shown.end()) << where << ": " << platform::WideToUtf8(number);
            // A text without a number becomes NaN, which is near nothing and so fails. The
            // tolerance is half a unit of the third decimal, with a little more for floating point
            // error.
            EXPECT_NEAR(NumberIn(at->second).value_or(std::nan("")), elevation, 0.0005 + 1e-9)
                << where << ": " << platform::WideToUtf8(number) << " shows "
                << platform::WideToUtf8(at->second);
        }
    };
    const auto isNode = [&](const std::wstring& text) { return expected.count(text) > 0; };

    Script(select + L"ok\n500000,3000000\n");
    Eval(L"(command \"CreateCtrlPntTable\")");
    const DrawingSeen drawing = ReadDrawing(Db(), L"T:\\Prj\\ctrl.dxf");
    ASSERT_EQ(drawing.tables.size(), 1u);
    const DrawnTable& table = drawing.tables[0];
    // Stays -1 when no heading matches, which the check after the loop turns into a failure.
    int column = -1;
    for (const DrawnText& t : table.texts)
        if (IsCtrlPointElevationHeading(t.text)) column = table.Column(t.x);
    ASSERT_GE(column, 0) << "the drawn table has its elevation column";
    // A node number and an elevation are paired when both texts fall in the same table row,
    // whatever their exact heights within it.
    std::map<std::wstring, std::wstring> drawn;
    for (const DrawnText& node : table.texts)
        if (isNode(node.text))
            for (const DrawnText& t : table.ColumnTexts(column))
                if (table.Row(t.y) == table.Row(node.y)) drawn[node.text] = t.text;
    expect(drawn, "drawn");

    // The document: a node's elevation in its row, under the nearest heading
    // right of its number.
    Script(select + step::Lines({step::Check(CCtrlPointDlg::IDC_WORD), L"ok"}) + L"\n");
    Eval(L"(command \"CreateCtrlPntTable\")");
    std::map<std::wstring, std::wstring> documented;
    // Kept outside the loops, so headings found in one table still apply to rows of later ones.
    std::set<std::size_t> headings;
    for (const DocTable& rows : ReadDocument(L"T:\\Prj\\道路控制点坐标表.docx"))
        for (const std::vector<std::wstring>& row : rows) {
            // Headings of a row are collected before its nodes are looked up, so a heading row
            // counts from then on.
            for (std::size_t i = 0; i < row.size(); ++i)
                if (IsCtrlPointElevationHeading(row[i])) headings.insert(i);
            for (std::size_t i = 0; i < row.size(); ++i) {
                // Gives the first heading strictly right of the number. With headings at cells 5
                // and 11, a number at cell 0 reads cell 5 and one at cell 6 reads cell 11, which
                // keeps tables set side by side apart.
                const auto heading = headings.upper_bound(i);
                // A row may have fewer cells than the heading row, hence the check of the index
                // before it is read.
                if (isNode(row[i]) && heading != headings.end() && *heading < row.size())
                    documented[row[i]] = row[*heading];
            }
        }
    expect(documented, "document");

    // The workbook likewise, by columns.
    Script(select + step::Lines({step::Check(CCtrlPointDlg::IDC_EXCEL), L"ok"}) + L"\n");
    Eval(L"(command \"CreateCtrlPntTable\")");
    const SheetSeen sheet = ReadWorkbook(L"T:\\Prj\\道路控制点坐标表.xlsx");
    // All heading columns are gathered in a first pass over the sheet, so the second does not
    // depend on the order of its cells.
    std::set<long> columns;
    for (const auto& [at, value] : sheet.cells)
        if (IsCtrlPointElevationHeading(value)) columns.insert(at.second);
    std::map<std::wstring, std::wstring> written;
    for (const auto& [at, value] : sheet.cells) {
        const auto heading = columns.upper_bound(at.second);
        // The first part of a cell's key is its row and the second its column, so this reads the
        // elevation from the node's own row.
        if (isNode(value) && heading != columns.end()) written[value] = sheet.At(at.first, *heading);
    }
    expect(written, "workbook");
}

} // namespace
} // namespace scheduleuitest
