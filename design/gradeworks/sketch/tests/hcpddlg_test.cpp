// The combined grade calculator through the UI driver: the result and its
// warnings at their bounds, Enter computing instead of closing, the
// collapsed and advanced views, and the two standards tables with their
// merged cells.
#include "gradetest.h"

#include "gradeworks/sketch/hcpddlg.h"

#include "base/interaction.h"
#include "testkit/dialogsteps.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// The grid's shown cells, row by row: a merged range as "text[r0-r1,c0-c1]",
// a single cell as its text.
std::vector<std::wstring> HcpdGridDump(const CGridCtrl& grid) {
    std::vector<std::wstring> rows;
    for (int r = 0; r < grid.GetRowCount(); ++r) {
        std::wstring line;
        for (int c = 0; c < grid.GetColumnCount(); ++c) {
            const CCellRange range = grid.GetMergedRange(r, c);
            // A merged range prints once, at its top-left cell; the cells it covers are skipped
            // without a bar. A heading that spans rows 0 and 1 therefore shows in row 0 only, and
            // row 1 of the dump starts with the text of column 1.
            if (range.GetMinRow() != r || range.GetMinCol() != c) continue;
            if (!line.empty()) line += L"|";
            line += grid.GetItemText(r, c).GetString();
            if (range.GetMaxRow() != r || range.GetMaxCol() != c)
                line += L"[" + std::to_wstring(range.GetMinRow()) + L"-" + std::to_wstring(range.GetMaxRow()) + L"," +
                        std::to_wstring(range.GetMinCol()) + L"-" + std::to_wstring(range.GetMaxCol()) + L"]";
        }
        rows.push_back(line);
    }
    return rows;
}

// Keeps what the dialog showed when it closed.
class HcpdDlgUnderTest : public CCalcHcpdDlg {
public:
    std::wstring result, toggle;
    CSize size;
    std::vector<std::wstring> highway, urban;
    bool highwayEnabled = true;
    int highwayWidth = 0;

protected:
    // Everything is read before the base call, which ends the dialog: the window and its controls
    // are gone once DoModal returns. A dialog that ends as OK leaves the fields at their starting
    // values.
    void OnCancel() override {
        CString text;
        GetDlgItemText(IDC_COMBINED, text);
        result = text.GetString();
        GetDlgItemText(IDC_ADVANCED, text);
        toggle = text.GetString();
        CRect window;
        GetWindowRect(&window);
        size = window.Size();
        highway = HcpdGridDump(m_gridHighway);
        urban = HcpdGridDump(m_gridUrban);
        highwayEnabled = m_gridHighway.IsWindowEnabled() != FALSE;
        for (int c = 0; c < m_gridHighway.GetColumnCount(); ++c)
            highwayWidth += m_gridHighway.GetColumnWidth(c);
        CCalcHcpdDlg::OnCancel();
    }
};

// The tests compare a row's warning with these two by address, so a table row must use the
// constant itself; the same text written out again need not match.
const wchar_t* const kHcpdBelow = L"请注意：当前计算结果小于0.5%。";
const wchar_t* const kHcpdAbove = L"请注意：当前计算结果大于8%。";

class HcpdDlgTest : public gradetest::GradeTest {
protected:
    // Whether a line after the first `seen` of the transcript holds the text.
    static bool ShownSince(std::size_t seen, const std::wstring& text) {
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        for (std::size_t i = seen; i < lines.size(); ++i)
            if (lines[i].find(text) != std::wstring::npos) return true;
        return false;
    }
};

TEST_F(HcpdDlgTest, TheCombinedGradeAndItsWarningsAtTheirBounds) {
    // The results are the root of (design + difference)² + cross²: -3, 1 and 1.5 give the root of
    // 4 + 2.25, which is 2.5, and 0.3, 0 and 0.3 give the root of 0.18, 0.424. Each bound is met
    // from both sides: 0.501 and 7.998 pass without a warning, 0.424 and 8.000 bring one.
    const struct {
        const char* label;
        const wchar_t *design, *diff, *cross;
        const wchar_t* result;
        const wchar_t* warning; // null: none
    } rows[] = {
        {"the defaults", nullptr, nullptr, nullptr, L"4.031", nullptr},
        {"below the drainage minimum", L"0.3", L"0", L"0.3", L"0.424", kHcpdBelow},
        {"just above the minimum", L"0.501", L"0", L"0", L"0.501", nullptr},
        {"exactly 8", L"6", L"2", L"0", L"8.000", kHcpdAbove},
        {"just below 8", L"7.998", L"0", L"0", L"7.998", nullptr},
        {"the difference adds to the design grade", L"-3", L"1", L"1.5", L"2.500", nullptr},
    };
    for (const auto& row : rows) {
        // The transcript runs on from row to row, so its length here marks where this row's lines
        // begin; without it the warning of the 0.424 row would also count for the rows after it.
        const std::size_t seen = platform::Interaction::Instance().Transcript().size();
        std::vector<std::wstring> steps;
        // A null design grade leaves all three boxes as the dialog opens them. The other two are
        // not tested for null, so a row gives three texts or none.
        if (row.design) {
            steps.push_back(step::Set(CCalcHcpdDlg::IDC_DESIGN_GRADE, row.design));
            steps.push_back(step::Set(CCalcHcpdDlg::IDC_GRADE_DIFF, row.diff));
            steps.push_back(step::Set(CCalcHcpdDlg::IDC_CROSS_SLOPE, row.cross));
        }
        steps.push_back(step::Click(IDOK));
        // The warning is a box of its own that waits for an answer, so its OK has to come before
        // the cancel meant for the dialog.
        if (row.warning) steps.push_back(L"OK");
        steps.push_back(L"cancel");
        std::wstring script;
        for (const std::wstring& line : steps)
            script += line + L"\n";
        Script(script);
        HcpdDlgUnderTest dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << row.label;
        EXPECT_EQ(dialog.result, row.result) << row.label;
        // A null warning equals neither constant, so such a row requires that neither text was
        // shown.
        EXPECT_EQ(ShownSince(seen, kHcpdBelow), row.warning == kHcpdBelow) << row.label;
        EXPECT_EQ(ShownSince(seen, kHcpdAbove), row.warning == kHcpdAbove) << row.label;
    }
}

TEST_F(HcpdDlgTest, EnterInAnEditComputesAndKeepsTheDialogOpen) {
    Script(step::Lines({step::Set(CCalcHcpdDlg::IDC_DESIGN_GRADE, L"4"), L"key enter", L"cancel"}));
    HcpdDlgUnderTest dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // 4.472 is the root of 20, which 4 with no difference and a cross slope of 2 gives. Only
    // OnCancel fills the result, so it also shows that Enter left the dialog open.
    EXPECT_EQ(dialog.result, L"4.472");
}

// The close box, pressed by the user where the script presses the toggle.
class HcpdClosedByTheBox : public CCalcHcpdDlg {
protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // WM_CLOSE goes out in place of the toggle's command; TRUE marks the command as handled,
        // and the base class never gets to switch the view.
        if (LOWORD(wParam) == IDC_ADVANCED) {
            SendMessage(WM_CLOSE, 0, 0);
            return TRUE;
        }
        return CCalcHcpdDlg::OnCommand(wParam, lParam);
    }
};

TEST_F(HcpdDlgTest, TheCloseBoxEndsTheDialogAsOk) {
    Script(step::Lines({step::Set(CCalcHcpdDlg::IDC_DESIGN_GRADE, L"1"), step::Click(CCalcHcpdDlg::IDC_ADVANCED)}));
    HcpdClosedByTheBox dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_dDesignGrade, 1);
}

TEST_F(HcpdDlgTest, OpensCollapsedAndShowsTheTablesWhenAdvanced) {
    Script(L"cancel\n");
    HcpdDlgUnderTest collapsed;
    collapsed.DoModal();
    EXPECT_EQ(collapsed.toggle, L"高级>>");

    Script(step::Lines({step::Click(CCalcHcpdDlg::IDC_ADVANCED), L"cancel"}));
    HcpdDlgUnderTest advanced;
    advanced.DoModal();
    EXPECT_EQ(advanced.toggle, L"<<简化");
    EXPECT_LT(collapsed.size.cx, advanced.size.cx);
    EXPECT_LT(collapsed.size.cy, advanced.size.cy);

    Script(step::Lines({step::Click(CCalcHcpdDlg::IDC_ADVANCED), step::Click(CCalcHcpdDlg::IDC_ADVANCED), L"cancel"}));
    HcpdDlgUnderTest back;
    back.DoModal();
    EXPECT_EQ(back.toggle, L"高级>>");
    EXPECT_EQ(back.size, collapsed.size);
}

TEST_F(HcpdDlgTest, TheStandardsTablesWithTheirMergedCells) {
    // The dialog is cancelled without the toggle, so the tables must be filled while the view is
    // still collapsed.
    Script(L"cancel\n");
    HcpdDlgUnderTest dialog;
    dialog.DoModal();
    EXPECT_EQ(dialog.highway,
              (std::vector<std::wstring>{
                  L"公路等级[0-1,0-0]|汽车专用公路[0-0,1-8]|一般公路[0-0,9-14]",
                  L"高速公路[1-1,1-4]|一[1-1,5-6]|二[1-1,7-8]|二[1-1,9-10]|三[1-1,11-12]|四[1-1,13-14]",
                  L"地形|平原微丘|重丘|山岭[2-2,3-4]|平原微丘|山岭重丘|平原微丘|山岭重丘|平原微丘|山岭重丘|平原微丘|"
                  L"山岭重丘|平原微丘|山岭重丘",
                  L"合成坡度(%)|10.0|10.0|10.5|10.5|10.0|10.5|9.0|10.0|9.0|10.0|9.5|10.0|9.5|10.0"}));
    // Six speeds share four limits: 60 and 50 stand over one cell of 6.5, 40 and 30 over one of 7.
    EXPECT_EQ(dialog.urban, (std::vector<std::wstring>{L"计算行车速度(km/h)|80|60|50|40|30|20",
                                                      L"合成坡度(%)|7|6.5[1-1,2-3]|7[1-1,4-5]|8"}));
    EXPECT_FALSE(dialog.highwayEnabled);
    // 1 + 1 + 3 + 10 widths make up the table's 15 columns, 894 in all.
    EXPECT_EQ(dialog.highwayWidth, 81 + 63 + 3 * 40 + 10 * 63);
}

} // namespace
