// The table style dialog on numbers of its own, neither module's: every
// field read back through them on OK, a column moved, the move buttons with
// and without their update at opening, and the values it refuses while it
// stays open.
#include "quantitytables/tablestyledlg.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"

#include "base/interaction.h"
#include "base/resources.h"
#include "base/winconst.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

constexpr quantitytables::TableStyleControls kControls{
    .dialog = 4100,
    .title = 4101,
    .rowHeight = 4102,
    .noSplit = 4103,
    .split = 4104,
    .rowsPerBlock = 4105,
    .columns = 4106,
    .all = 4107,
    .up = 4108,
    .down = 4109,
    .titleStyle = 4110,
    .titleHeight = 4111,
    .headStyle = 4112,
    .headHeight = 4113,
    .headAlign = 4114,
    .dataStyle = 4115,
    .dataHeight = 4116,
    .dataAlign = 4117,
};

const platform::ResourceRegistration kResources({.dialogs = {quantitytables::TableStyleTemplate(kControls)}});

HINSTANCE Resources() {
    return kResources.Module();
}
CString CurrentStyle() {
    return L"Standard";
}
void Styles(CStringArray& names) {
    names.Add(L"Standard");
    names.Add(L"HZ");
}

const quantitytables::TableStyleDialogKind kKind{
    .controls = kControls, .resources = Resources, .currentTextStyle = CurrentStyle, .textStyles = Styles};

RRTableStyle ThreeColumns() {
    RRTableStyle style;
    style.columns = {{L"序号", L"序号", 20, 1}, {L"名称", L"名称", 30, 1}, {L"数量", L"数量", 20, 0}};
    style.selectAll = 1;
    return style;
}

class TableStyleDlgTest : public suitetest::DrawingTest {
protected:
    // Whether a line of the transcript after the first `from` holds the text.
    static bool ShownSince(std::size_t from, const std::wstring& text) {
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::wstring::npos) return true;
        return false;
    }
};

TEST_F(TableStyleDlgTest, OkReadsEveryFieldThroughTheNumbersItIsGiven) {
    Script(step::Lines({step::Set(kControls.title, L"雨水口表"), step::Check(kControls.split),
                        step::Set(kControls.rowsPerBlock, L"12"), step::Set(kControls.headHeight, L"4.5"),
                        step::Choose(kControls.headAlign, 0), step::Choose(kControls.dataStyle, L"HZ"),
                        step::Choose(kControls.columns, 1), step::Click(kControls.down), L"ok"}));
    CRRCreateProjectTableStyleDlg dialog(kKind);
    dialog.m_style = ThreeColumns();
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const RRTableStyle& style = dialog.m_style;
    EXPECT_EQ(style.title, CString(L"雨水口表"));
    EXPECT_EQ(style.split, 1);
    EXPECT_EQ(style.rowsPerBlock, 12);
    EXPECT_EQ(style.headHeight, 4.5);
    EXPECT_EQ(style.headAlign, 0);
    EXPECT_EQ(style.dataAlign, 4);
    // No style named: the current one.
    EXPECT_EQ(style.titleStyle, CString(L"Standard"));
    EXPECT_EQ(style.dataStyle, CString(L"HZ"));
    std::vector<std::wstring> keys;
    std::vector<int> shown;
    for (const RRTableHeadCell& column : style.columns) {
        keys.emplace_back(column.key.GetString());
        shown.push_back(column.shown);
    }
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"序号", L"数量", L"名称"}));
    // A moved column keeps its own "shown" flag.
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 1}));
}

TEST_F(TableStyleDlgTest, TheMoveButtonsFollowTheOneSelectedColumnAndAtOpeningOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool atOpening;
        bool upAtOpening, downAtOpening;
    };
    const Case cases[] = {
        {"brought up to date at opening", true, false, false},
        {"left as the template has them", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quantitytables::TableStyleDialogKind kind = kKind;
        kind.movesUpToDateAtOpening = c.atOpening;
        CRRCreateProjectTableStyleDlg dialog(kind);
        dialog.m_style = ThreeColumns();
        using Dialog = CRRCreateProjectTableStyleDlg;
        const auto enabled = [](Dialog& open, UINT id) {
            return open.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE;
        };
        std::vector<bool> seen;
        suitetest::OnOpenDriver<Dialog> driver;
        driver.onOpen = [&](Dialog& open) {
            seen = {enabled(open, kControls.up), enabled(open, kControls.down)};
            // The last column clicked: it can move up only.
            open.m_columns.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
            NMHDR click{open.m_columns.GetSafeHwnd(), kControls.columns, NM_CLICK};
            open.SendMessage(WM_NOTIFY, kControls.columns, reinterpret_cast<LPARAM>(&click));
            seen.push_back(enabled(open, kControls.up));
            seen.push_back(enabled(open, kControls.down));
            // Moved up, the column is in the middle: both ways are open.
            open.SendMessage(WM_COMMAND, MAKEWPARAM(kControls.up, BN_CLICKED), 0);
            seen.push_back(enabled(open, kControls.up));
            seen.push_back(enabled(open, kControls.down));
        };
        ui::UiDriver* previous = ui::SetDriver(&driver);
        Script(L"cancel");
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        ui::SetDriver(previous);
        EXPECT_EQ(seen, (std::vector<bool>{c.upAtOpening, c.downAtOpening, true, false, true, true}));
    }
}

TEST_F(TableStyleDlgTest, AValueOutOfItsBoundsIsRefusedAndTheStyleKept) {
    m_checkMessageBoxes = false;
    struct Case {
        const char* name;
        std::vector<std::wstring> steps;
        const wchar_t* message;
        bool typed = false; // the dialogs' typed-number message, without the caption
    };
    const Case cases[] = {
        {"no rows per block",
         {step::Check(kControls.split), step::Set(kControls.rowsPerBlock, L"0")},
         L"最大行数应在1到100000之间!"},
        {"too many rows per block",
         {step::Check(kControls.split), step::Set(kControls.rowsPerBlock, L"100001")},
         L"最大行数应在1到100000之间!"},
        {"a row height of 0", {step::Set(kControls.rowHeight, L"0")}, L"高度应大于0.001!"},
        {"a data height below the least", {step::Set(kControls.dataHeight, L"0.0005")}, L"高度应大于0.001!"},
        {"rows per block that are no number",
         {step::Check(kControls.split), step::Set(kControls.rowsPerBlock, L"abc")},
         L"Please enter an integer.", true},
        {"rows per block in exponent form",
         {step::Check(kControls.split), step::Set(kControls.rowsPerBlock, L"1e2")},
         L"Please enter an integer.", true},
        {"a row height that is no number", {step::Set(kControls.rowHeight, L"abc")}, L"高度应大于0.001!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t seen = platform::Interaction::Instance().Transcript().size();
        std::wstring script;
        for (const std::wstring& s : c.steps)
            script += s + L"\n";
        Script(script + L"ok\nOK\ncancel");
        CRRCreateProjectTableStyleDlg dialog(kKind);
        dialog.m_style = ThreeColumns();
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(ShownSince(seen, c.typed ? std::wstring(c.message)
                                             : std::wstring(quantitytables::kMessageCaption) + L": " + c.message));
        EXPECT_EQ(dialog.m_style.rowsPerBlock, 50);
        EXPECT_EQ(dialog.m_style.rowHeight, 15.0);
        EXPECT_EQ(dialog.m_style.dataHeight, 3.5);
    }
}

} // namespace
