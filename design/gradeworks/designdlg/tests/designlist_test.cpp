// The vertical section design dialog's grade change point list: the cells
// of end and interior rows, which cells open an editor, the edits turned
// into the sketch's commands with their restore point texts, a new point's
// stake asked for in its row, and the exported table.
#include "designdlgtest.h"
#include "gradewindowtest.h"

#include "gradeworks/designdlg/gcprows.h"

#include "roadcore/frame/numlists.h"
#include "roadstore/superedit.h"

#include "commonkit/folders.h"
#include "commonkit/regkey.h"
#include "office/automation.h"
#include "testing/oracle.h"
#include "testkit/workbooks.h"

#include "base/crt.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using designtest::CVerticalSectionDesignDlg;
using designtest::DesignDlgTest;

ZDM::CZdmSjgFile GcpDesign(std::initializer_list<ZDM::CBgsData> points) {
    ZDM::CZdmSjgFile data;
    for (const ZDM::CBgsData& point : points)
        data.gradePoints.Add(point);
    return data;
}

class DesignListTest : public DesignDlgTest {
protected:
    static bool ClickCell(CVerticalSectionDesignDlg& dialog, int row, int column) {
        return gradewindowtest::ClickCell(dialog.m_gcpList, row, column);
    }
    static void Type(CVerticalSectionDesignDlg& dialog, const wchar_t* text) {
        gradewindowtest::TypeInCell(dialog.m_gcpList, text);
    }
    static std::set<int> FilledColumns(CVerticalSectionDesignDlg& dialog, int row) {
        std::set<int> filled;
        for (int column = 0; column < 12; ++column)
            if (!dialog.m_gcpList.GetItemText(row, column).IsEmpty()) filled.insert(column);
        return filled;
    }
    static std::set<int> EditableColumns(CVerticalSectionDesignDlg& dialog, int row) {
        std::set<int> editable;
        for (int column = 0; column < 12; ++column) {
            if (!ClickCell(dialog, row, column)) continue;
            editable.insert(column);
            dialog.m_gcpList.EndEdit();
        }
        return editable;
    }
    // The sketch's restore points as drawn.
    gradeworks::sketch::OperatorRecordArray Records() {
        sketchtest::SketchProbe sketch;
        sketch.SetSketchId(designtest::VerticalSectionDesignDlg()->m_idSketch);
        EXPECT_TRUE(sketch.Prepare());
        gradeworks::sketch::OperatorRecordArray records;
        sketch.GetOperatorRecords(records);
        return records;
    }
};

TEST_F(DesignListTest, TwoPointsShowOnlyTheirEndColumnsAndEditOnlyThem) {
    CVerticalSectionDesignDlg& dialog = Open();
    dialog.UpdateGcpList(GcpDesign({{1000, 100, 0}, {1480, 104.8, 0}}));
    ASSERT_EQ(dialog.m_gcpList.GetItemCount(), 2);
    EXPECT_EQ(FilledColumns(dialog, 0), (std::set<int>{0, 1, 2, 7, 8}));
    EXPECT_EQ(FilledColumns(dialog, 1), (std::set<int>{0, 1, 2, 5, 6}));
    EXPECT_EQ(dialog.m_gcpList.GetItemText(0, 7), L"480");
    EXPECT_EQ(dialog.m_gcpList.GetItemText(0, 8), L"1");
    EXPECT_EQ(dialog.m_gcpList.GetItemText(1, 6), L"1");
    EXPECT_EQ(EditableColumns(dialog, 0), (std::set<int>{2, 7, 8}));
    EXPECT_EQ(EditableColumns(dialog, 1), (std::set<int>{2, 5, 6}));
    // A single point: only its elevation.
    dialog.UpdateGcpList(GcpDesign({{1000, 100, 0}}));
    EXPECT_EQ(EditableColumns(dialog, 0), (std::set<int>{2}));
}

TEST_F(DesignListTest, AnInteriorRowLimitsItsRadiusAndShowsItsCurve) {
    CVerticalSectionDesignDlg& dialog = Open();
    dialog.UpdateGcpList(GcpDesign({{1000, 100, 0}, {1200, 104, 1e7}, {1400, 100, 0}}));
    ASSERT_EQ(dialog.m_gcpList.GetItemCount(), 3);
    double most = 0, e = 0, t = 0;
    ZDM::CZdmSjgFile copy = dialog.m_sjgFile;
    ASSERT_TRUE(copy.ZdmGetMaxRET(1, most, e, t));
    EXPECT_NEAR(dialog.m_sjgFile.gradePoints[1].radius, std::fabs(most), 1e-9) << "limited in the dialog's copy";
    EXPECT_EQ(dialog.m_gcpList.GetItemText(1, 4), DL::ConvertDoubleToString(std::fabs(most), 3));
    EXPECT_EQ(FilledColumns(dialog, 1), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_NE(dialog.m_gcpList.GetItemText(1, 3), dialog.m_gcpList.GetItemText(1, 2)) << "on the curve";
    EXPECT_EQ(EditableColumns(dialog, 1), (std::set<int>{1, 2, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(DesignListTest, ARadiusBelowATenthIsNoCurveForTheRoadSurface) {
    const CBrokenChain chain;
    const struct {
        double radius;
        bool onGradeLine;
    } rows[] = {{0.05, true}, {0.1, false}};
    for (const auto& row : rows) {
        ZDM::CZdmSjgFile data = GcpDesign({{1000, 100, 0}, {1200, 108, row.radius}, {1400, 100, 0}});
        gradeworks::designdlg::GcpRowTexts cells;
        gradeworks::designdlg::GcpRowCells(data, 1, chain, 8, cells);
        EXPECT_EQ(cells[gradeworks::designdlg::kGcpSurface] == cells[gradeworks::designdlg::kGcpElevation],
                  row.onGradeLine)
            << row.radius << ": " << platform::WideToUtf8(cells[gradeworks::designdlg::kGcpSurface].GetString());
    }
}

TEST_F(DesignListTest, EditsBecomeTheSketchCommandsWithTheirRestorePointTexts) {
    CVerticalSectionDesignDlg& dialog = Open();
    dialog.UpdateGcpList(
        GcpDesign({{1000, 10, 0}, {1100, 12, 0}, {1200, 12, 0}, {1360, 13, 0}, {1480, 12.3, 0}}));
    ASSERT_EQ(dialog.m_gcpList.GetItemCount(), 5);
    ASSERT_EQ(dialog.m_gcpList.GetItemText(2, 1), L"1200");
    const struct {
        int row, column;
        const wchar_t* before;
        const wchar_t* typed;
        const wchar_t* expression; // null: nothing queued
        const wchar_t* history;
    } rows[] = {
        {4, 2, L"12.3", L"12.30", nullptr, L""},
        {4, 2, L"12.3", L"12.3004", nullptr, L""},
        {4, 2, L"12.3", L"12.302", L"(VSD_EditElev 4 12.3020)", L"修改变坡点1480高程，由12.3改为12.302"},
        {2, 4, L"0", L"800", L"(VSD_EditVCurveRad 2 800.0000)", L"修改变坡点1200竖曲线半径，由0改为800"},
        {4, 5, L"120", L"110", L"(VSD_EditNextLen 3 110.0000)", L"修改变坡点1480前直线长，由120改为110"},
        {2, 5, L"100", L"90", L"(VSD_EditPreLen 2 90.0000)", L"修改变坡点1200前直线长，由100改为90"},
        {0, 7, L"100", L"90", L"(VSD_EditPreLen 1 90.0000)", L"修改变坡点1000后直线长，由100改为90"},
        {2, 7, L"160", L"150", L"(VSD_EditNextLen 2 150.0000)", L"修改变坡点1200后直线长，由160改为150"},
        {2, 6, L"0", L"1", L"(VSD_EditPreGrade 2 1.0000)", L"修改变坡点1200前坡度，由0改为1"},
        {2, 8, L"0.625", L"1", L"(VSD_EditNextGrade 2 1.0000)", L"修改变坡点1200后坡度，由0.625改为1"},
        {2, 9, L"0", L"0.5", L"(VSD_EditOutDist 2 0.5000)", L"修改变坡点1200外距，由0改为0.5"},
        {2, 10, L"0", L"20", L"(VSD_EditTangent 2 20.0000)", L"修改变坡点1200切线长，由0改为20"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.row) + " " + std::to_string(row.column) + " " +
                     platform::WideToUtf8(row.typed));
        dialog.m_strPendingUndo = L"earlier";
        CString expression;
        const bool queued = dialog.CellEditCommand(row.row, row.column, row.before, row.typed, expression);
        EXPECT_EQ(queued, row.expression != nullptr);
        EXPECT_EQ(expression, row.expression != nullptr ? row.expression : L"");
        if (row.expression != nullptr || row.history[0] == L'\0') {
            EXPECT_EQ(dialog.m_strPendingUndo, row.history);
        }
    }
    // The same text in another case is no edit at all: the pending text stays.
    dialog.m_strPendingUndo = L"earlier";
    CString expression;
    EXPECT_FALSE(dialog.CellEditCommand(4, 2, L"12.3", L"12.3", expression));
    EXPECT_EQ(dialog.m_strPendingUndo, L"earlier");
}

TEST_F(DesignListTest, AStakeOutsideItsNeighboursOrAGradeWithoutAStraightIsDropped) {
    CVerticalSectionDesignDlg& dialog = Open();
    dialog.UpdateGcpList(GcpDesign({{1000, 10, 0}, {1100, 12, 0}, {1100, 12, 0}, {1360, 13, 0}, {1480, 12.3, 0}}));
    ASSERT_TRUE(ClickCell(dialog, 3, 1)) << "the stake of row 3";
    CString tip = dialog.CellTipText();
    EXPECT_EQ(tip, L"1100 ~ 1480");
    dialog.m_gcpList.EndEdit();
    ASSERT_TRUE(ClickCell(dialog, 3, 1));
    const struct {
        const wchar_t* typed;
        const wchar_t* expression;
    } stakes[] = {{L"1090", nullptr},
                  {L"1490", nullptr},
                  {L"abc", nullptr},
                  {L"1100", L"(VSD_EditStake 3 1100.0000)"},
                  {L"1250", L"(VSD_EditStake 3 1250.0000)"}};
    for (const auto& row : stakes) {
        CString expression;
        EXPECT_EQ(dialog.CellEditCommand(3, 1, L"1360", row.typed, expression), row.expression != nullptr)
            << platform::WideToUtf8(row.typed);
        EXPECT_EQ(expression, row.expression != nullptr ? row.expression : L"");
    }
    dialog.m_gcpList.EndEdit();
    // Row 2 has no straight before it (its stake is row 1's).
    CString expression;
    EXPECT_FALSE(dialog.CellEditCommand(2, 6, L"0", L"1", expression));
    EXPECT_TRUE(dialog.CellEditCommand(2, 8, L"0.385", L"1", expression));
}

TEST_F(DesignListTest, AnEditedCellChangesTheSketchAndNamesItsRestorePoint) {
    CVerticalSectionDesignDlg& dialog = Open();
    DrawThroughTheDialog();
    Eval(L"(vsd_addgcp 1)");
    dialog.m_gcpList.EndEdit();
    const int before = static_cast<int>(Records().GetSize());
    const CString stake = dialog.m_gcpList.GetItemText(1, 1);
    const CString old = dialog.m_gcpList.GetItemText(1, 2);
    ASSERT_TRUE(ClickCell(dialog, 1, 2));
    Type(dialog, L"104.002");
    EXPECT_NEAR(dialog.m_sjgFile.gradePoints[1].elevation, 104.002, 1e-9);
    const auto records = Records();
    ASSERT_EQ(static_cast<int>(records.GetSize()), before + 1);
    EXPECT_EQ(records[records.GetSize() - 1].m_strText, L"修改变坡点" + stake + L"高程，由" + old + L"改为104.002");
    EXPECT_EQ(dialog.m_strPendingUndo, L"") << "taken by the edit";
    EXPECT_EQ(dialog.m_gcpList.GetItemText(1, 2), L"104.002");
    EXPECT_FALSE(dialog.m_tipCtrl.IsActive());
}

TEST_F(DesignListTest, AnAddedPointsStakeIsAskedForInItsRow) {
    CVerticalSectionDesignDlg& dialog = Open();
    DrawThroughTheDialog();
    const int rows = dialog.m_gcpList.GetItemCount();
    Eval(L"(vsd_addgcp 1)");
    ASSERT_EQ(dialog.m_gcpList.GetItemCount(), rows + 1);
    ASSERT_NE(dialog.m_gcpList.GetEditWnd(), nullptr) << "the stake editor is open";
    EXPECT_TRUE(dialog.m_tipCtrl.IsActive());
    const double low = _wtof(dialog.m_gcpList.GetItemText(0, 1).GetString());
    const double high = _wtof(dialog.m_gcpList.GetItemText(2, 1).GetString());
    CString range;
    range.Format(L"%.3f ~ %.3f", low, high);
    EXPECT_EQ(dialog.CellTipText(), range);
    const double stake = (low + high) / 2 + 7;
    Type(dialog, DL::ConvertDoubleToString(stake, 3));
    EXPECT_NEAR(dialog.m_sjgFile.gradePoints[1].stake, stake, 1e-6);
}

TEST_F(DesignListTest, TheExportHasTheElevenColumnsAfterTheNumber) {
    CVerticalSectionDesignDlg& dialog = Open();
    dialog.UpdateGcpList(GcpDesign({{1000, 100, 0}, {1200, 104, 3000}, {1400, 100, 0}}));
    CStringArray titles, cells;
    dialog.GetExportTable(titles, cells);
    ASSERT_EQ(titles.GetSize(), 11);
    EXPECT_EQ(titles[0], L"桩号");
    EXPECT_EQ(titles[10], L"竖曲线长");
    ASSERT_EQ(cells.GetSize(), 33);
    EXPECT_EQ(cells[0], L"1000");
    EXPECT_EQ(cells[11 + 3], dialog.m_gcpList.GetItemText(1, 4));
    EXPECT_EQ(cells[32], L"");
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CVerticalSectionDesignDlg::IDC_EXPORT, 0), 0);
}

// The export button shows the list in the spreadsheet and keeps it: the
// command line names the workbook, in the work folder, whose first row
// openpyxl reads as the eleven titles and the rows below as the list's
// columns 1 to 11, row by row. A workbook that cannot be kept is said.
TEST_F(DesignListTest, TheExportButtonKeepsTheListsWorkbookAndNamesIt) {
    const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    CVerticalSectionDesignDlg& dialog = Open();
    dialog.UpdateGcpList(GcpDesign({{1000, 100, 0}, {1200, 104, 3000}, {1400, 100, 0}}));
    ASSERT_TRUE(KV::SetRegWorkDir(L"T:\\Work"));
    CString work;
    ASSERT_TRUE(KV::GetWorkDir(work));
    Printed();
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CVerticalSectionDesignDlg::IDC_EXPORT, 0), 0);
    const std::wstring kept = suitetest::SavedTableNamed(Printed());
    ASSERT_FALSE(kept.empty()) << "the command line names the workbook";
    EXPECT_EQ(kept.rfind(work.GetString(), 0), 0u) << platform::WideToUtf8(kept);
    const suitetest::XlsxSheet sheet = suitetest::ReadXlsxSheet(python, kept);
    std::vector<std::vector<std::wstring>> rows(static_cast<std::size_t>(dialog.m_gcpList.GetItemCount()));
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (int c = 1; c <= 11; ++c)
            rows[row].emplace_back(dialog.m_gcpList.GetItemText(static_cast<int>(row), c).GetString());
    suitetest::ExpectXlsxSheetHoldsTable(sheet,
                                         {L"桩号", L"变坡点标高", L"路面标高", L"竖曲线半径", L"前直线长", L"前坡度",
                                          L"后直线长", L"后坡度", L"外距", L"切线长", L"竖曲线长"},
                                         rows);

    // Without a work folder, or one that refuses the workbook, nothing is
    // named saved and the command line says that the list was not kept.
    const struct {
        const char* what;
        const wchar_t* work;
        bool refused;
        const wchar_t* said;
    } cases[] = {
        {"no work folder", L"", false, L"没有工作目录，EXCEL表格Book"},
        {"the workbook refused", L"T:\\Work", true, L"未能保存到工作目录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(KV::SetRegWorkDir(c.work));
        std::optional<platform::office::FailingMember> refused;
        if (c.refused) refused.emplace(L"Workbook", L"SaveAs");
        Printed();
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CVerticalSectionDesignDlg::IDC_EXPORT, 0), 0);
        const std::wstring said = Printed();
        EXPECT_EQ(suitetest::SavedTableNamed(said), L"");
        EXPECT_NE(said.find(c.said), std::wstring::npos) << platform::WideToUtf8(said);
    }
}

// A reopened sketch shows the reference point its dialog state stored, so
// the next pull in mode 3 goes where the designer chose; a state without a
// valid choice shows the first point, never an empty list.
TEST_F(DesignListTest, TheReferencePointListShowsTheStoredChoiceElseTheFirst) {
    CVerticalSectionDesignDlg& dialog = Open();
    ZDM::CRfdDataArray points;
    for (double stake : {1100.0, 1250.0, 1300.0})
        points.Add(ZDM::CRfdData(stake, 100.0, L""));
    const struct {
        int stored;
        int shown;
    } rows[] = {{2, 2}, {0, 0}, {-1, 0}, {3, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        gradeworks::sketchcmds::CVSDialogData state;
        dialog.GetDialogState(state);
        state.m_nRefPoint = row.stored;
        dialog.SetSketchParams(state);
        dialog.SetRefPointList(points);
        const auto* list = static_cast<CComboBox*>(dialog.GetDlgItem(CVerticalSectionDesignDlg::IDC_REFPOINT));
        ASSERT_EQ(list->GetCount(), 3);
        EXPECT_EQ(list->GetCurSel(), row.shown);
        dialog.GetDialogState(state);
        EXPECT_EQ(state.m_nRefPoint, row.shown);
    }
}

} // namespace
