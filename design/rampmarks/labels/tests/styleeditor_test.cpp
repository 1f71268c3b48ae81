// The curve parameter label style editor by the UI driver on a style file
// made by the test: names of copies and new styles, refused names, the
// reserved styles' buttons, the grid shown and stored, the code settings
// recoding every cell, the file written, read back, imported and exported.
#include "routetest.h"

#include "rampmarks/labels/styleeditor.h"

#include "roadcore/curvetools/labelstyles.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using routetest::LastMessageBox;
namespace step = suitetest::step;
using StyleDlg = rampmarks::CDimPCCParamStyleDlg;

// Runs the editor dialog under a scripted UI driver and judges it mainly by the style file it
// leaves behind. The fixture writes four styles to the user copy; a test then opens the dialog
// through Run, which hands the open dialog to a callback and feeds it the scripted steps, and
// afterwards reads the file from disk again. Two numberings are in use: positions in the file
// count 代号设置, while entries of the dialog's list leave it out, so 甲 is styles[3] in the file but
// entry 2 in the list.
constexpr const wchar_t* kUserStyles = L"T:\\Road\\User\\PCCParamDimStyle.xml";

// Fills the cells from the top left; a cell holds "category;code", as in "半径;R". Cells not given
// keep their default, and nothing checks the bounds, so the lists must fit the style's cell array.
PCCParamStyle Style(const wchar_t* name, std::initializer_list<std::initializer_list<const wchar_t*>> rows) {
    PCCParamStyle style;
    style.name = name;
    int r = 0;
    for (const auto& row : rows) {
        int c = 0;
        for (const wchar_t* cell : row)
            style.cells[r][c++] = cell;
        ++r;
    }
    return style;
}

class StyleEditorTest : public routetest::RouteTest {
protected:
    void SetUp() override {
        RouteTest::SetUp();
        // The tests address these styles by position, so their order matters. 甲 has an empty row
        // between two used ones for the grid test.
        Write(kUserStyles, {Style(L"三单元", {{L"半径;R", L"缓长;Ls"}}), Style(L"代号设置", {{L"切长;T"}}),
                            Style(L"五单元", {{L"半径;R"}}),
                            Style(L"甲", {{L"半径;R"}, {L""}, {L"切长;T"}})});
    }
    static void Write(const std::wstring& path, const std::vector<PCCParamStyle>& styles) {
        std::filesystem::create_directories(suitetest::Native(path).parent_path());
        // A fatal assertion leaves just this helper. Called from SetUp it also keeps the test body
        // from running, but a test that calls Write itself would carry on.
        ASSERT_TRUE(YUXDimPub::SaveToXmlFile(path.c_str(), styles));
    }
    static std::vector<PCCParamStyle> Read(const std::wstring& path) {
        std::vector<PCCParamStyle> styles;
        YUXDimPub::ReadFromXmlFile(path.c_str(), styles);
        return styles;
    }
    // Read in binary so that line ends count too: comparing bytes shows that a file was not
    // rewritten, which comparing the styles read from it could miss.
    static std::string Bytes(const std::wstring& path) {
        std::ifstream in(suitetest::Native(path), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    static std::vector<std::wstring> Names(const std::vector<PCCParamStyle>& styles) {
        std::vector<std::wstring> names;
        for (const auto& s : styles)
            names.emplace_back(s.name.GetString());
        return names;
    }
    // Runs the editor: `act` on it when open, then the steps.
    INT_PTR Run(std::function<void(StyleDlg&)> act, const std::wstring& steps, StyleDlg& dialog) {
        // The driver lives in this stack frame and refers to `act`, so it is installed just before
        // DoModal and taken out again before the function returns. DoModal blocks until the steps
        // have closed the dialog.
        suitetest::OnOpenDriver<StyleDlg> driver;
        driver.onOpen = [&](StyleDlg& d) {
            if (act) act(d);
        };
        ui::SetDriver(&driver);
        Script(steps);
        const INT_PTR result = dialog.DoModal();
        ui::SetDriver(nullptr);
        return result;
    }
    // A click on the entry: it alone is selected.
    static void Select(StyleDlg& d, int entry) {
        // State 0 under the LVIS_SELECTED mask deselects; an entry selected earlier could
        // otherwise stay selected beside the new one.
        for (int i = 0; i < d.m_styleList.GetItemCount(); ++i)
            d.m_styleList.SetItemState(i, 0, LVIS_SELECTED);
        d.m_styleList.SetItemState(entry, LVIS_SELECTED, LVIS_SELECTED);
        // Called directly, so that showing the style does not depend on a notification from the
        // list.
        d.ChooseStyle(entry);
    }
};

TEST_F(StyleEditorTest, CopiesAndNewStylesGetTheNextNumberOfTheirStem) {
    StyleDlg dialog;
    ASSERT_EQ(Run([](StyleDlg& d) { Select(d, 0); },
                  step::Lines({step::Click(StyleDlg::IDC_COPY), step::Click(StyleDlg::IDC_COPY),
                               step::Click(StyleDlg::IDC_ADD), L"ok"}),
                  dialog),
              IDOK);
    EXPECT_EQ(Names(Read(kUserStyles)),
              (std::vector<std::wstring>{L"三单元", L"代号设置", L"五单元", L"甲", L"三单元-1", L"三单元-2", L"新建样式-1"}));
    StyleDlg again;
    // The list now runs 三单元, 五单元, 甲, 三单元-1, 三单元-2, so entry 4 is itself a numbered copy. Its copy
    // becomes 三单元-3 and not 三单元-2-1: the stem is the name without its number.
    ASSERT_EQ(Run([](StyleDlg& d) { Select(d, 4); }, step::Lines({step::Click(StyleDlg::IDC_COPY), L"ok"}), again),
              IDOK);
    EXPECT_EQ(Names(Read(kUserStyles)).back(), L"三单元-3");
}

TEST_F(StyleEditorTest, RenamesToAnEmptyOrTakenNameAreRefused) {
    const struct {
        const wchar_t* name;
        // The first name differs from the existing 三单元 by its outer blanks alone and still counts
        // as taken.
        const wchar_t* message;
    } cases[] = {{L" 三单元 ", L"样式名称不能重复!"}, {L"", L"样式名称不能为空!"}};
    for (const auto& c : cases) {
        StyleDlg dialog;
        // Starts as true, so the test also fails if the callback never runs. The step "OK" answers
        // the message box that RenameStyle raises inside the callback; "cancel" then closes the
        // editor.
        bool renamed = true;
        Run([&](StyleDlg& d) { renamed = d.RenameStyle(3, c.name); }, L"OK\ncancel", dialog);
        EXPECT_FALSE(renamed);
        EXPECT_NE(LastMessageBox().find(c.message), std::wstring::npos) << platform::WideToUtf8(LastMessageBox());
    }
}

TEST_F(StyleEditorTest, TheReservedStylesCanOnlyBeCopied) {
    for (int entry : {0, 1}) { // 三单元, 五单元 (代号设置 is not listed)
        StyleDlg dialog;
        std::vector<bool> enabled;
        Run(
            [&](StyleDlg& d) {
                Select(d, entry);
                for (int id : {StyleDlg::IDC_ADD, StyleDlg::IDC_COPY, StyleDlg::IDC_DELETE, StyleDlg::IDC_ADD_ROW,
                               StyleDlg::IDC_ADD_COLUMN, StyleDlg::IDC_DELETE_ROW})
                    enabled.push_back(d.GetDlgItem(id)->IsWindowEnabled() != FALSE);
            },
            L"cancel", dialog);
        // In the order of the ids above: adding and copying stay enabled, while deleting the style
        // and the three grid buttons are disabled.
        EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, false, false, false})) << entry;
    }
}

TEST_F(StyleEditorTest, TheGridShowsTheLeadingRowsAndStoresItsCellsClosedUp) {
    StyleDlg dialog;
    int shownRows = -1;
    Run(
        [&](StyleDlg& d) {
            Select(d, 2); // 甲: rows 1 and 3 used
            shownRows = d.m_grid.GetItemCount();
            // A row with cells in columns 1 and 3 only, one of a category
            // without a code.
            d.m_grid.InsertColumn(1, L"", LVCFMT_LEFT, 60);
            d.m_grid.InsertColumn(2, L"", LVCFMT_LEFT, 60);
            d.m_grid.InsertColumn(3, L"", LVCFMT_LEFT, 60);
            const int row = d.m_grid.InsertItem(1, L"");
            // The cells get a category alone; saving adds the code, giving "缓长;Ls", and a category
            // without a code keeps the bare separator, "外距;". Column 2 stays blank, so the text of
            // column 3 moves up to cells[1][1].
            d.m_grid.SetItemText(row, 1, L"缓长");
            d.m_grid.SetItemText(row, 3, L"外距");
        },
        L"ok", dialog);
    // The display stops at the first empty row, so 切长 in row 3 is not shown. Saving stores what
    // the grid holds, which is why that row is lost below.
    EXPECT_EQ(shownRows, 1);
    const auto styles = Read(kUserStyles);
    const PCCParamStyle& stored = styles[3];
    EXPECT_EQ(std::wstring(stored.cells[0][0].GetString()), L"半径;R");
    EXPECT_EQ(std::wstring(stored.cells[1][0].GetString()), L"缓长;Ls");
    EXPECT_EQ(std::wstring(stored.cells[1][1].GetString()), L"外距;");
    EXPECT_TRUE(stored.cells[2][0].IsEmpty()) << "the unshown row 3 is gone";
}

TEST_F(StyleEditorTest, ANewCodeRecodesEveryCellOfItsCategoryReservedStylesIncluded) {
    StyleDlg dialog;
    Run(
        [](StyleDlg& d) {
            // A copy is edited, so the dialog's own catalogue is unchanged until ApplyCodes
            // receives the new one.
            rampmarks::CodeCatalogue codes = d.m_codes;
            for (auto& [category, code] : codes)
                if (category == L"半径") code = L"Rc";
            d.ApplyCodes(codes);
        },
        L"ok", dialog);
    const auto styles = Read(kUserStyles);
    EXPECT_EQ(std::wstring(styles[0].cells[0][0].GetString()), L"半径;Rc") << "三单元";
    EXPECT_EQ(std::wstring(styles[2].cells[0][0].GetString()), L"半径;Rc") << "五单元";
    // 代号设置 is not in the list but is saved at its old place; its one cell is a 切长, whose code was
    // not changed.
    EXPECT_EQ(std::wstring(styles[1].cells[0][0].GetString()), L"切长;T") << "代号设置 kept";
}

TEST_F(StyleEditorTest, ImportAndExportLeaveOkWritingTheUserCopy) {
    Write(L"T:\\Other\\in.xml", {Style(L"外来", {{L"半径;R"}})});
    const std::string imported = Bytes(L"T:\\Other\\in.xml");
    StyleDlg dialog;
    // Each "file" step answers the file dialog opened by the click before it. The export comes
    // before "ok", so it writes the styles held by the open dialog.
    ASSERT_EQ(Run(nullptr,
                  step::Lines({step::Click(StyleDlg::IDC_IMPORT), L"file T:\\Other\\in.xml",
                               step::Click(StyleDlg::IDC_EXPORT), L"file T:\\Other\\out.xml", L"ok"}),
                  dialog),
              IDOK);
    // The import replaces the four starting styles instead of joining them, and "ok" still saves
    // to the user copy, not to the file imported from.
    EXPECT_EQ(Names(Read(kUserStyles)), std::vector<std::wstring>{L"外来"}) << "the user copy holds the import";
    EXPECT_EQ(Bytes(L"T:\\Other\\in.xml"), imported) << "the imported file untouched";
    EXPECT_EQ(Names(Read(L"T:\\Other\\out.xml")), std::vector<std::wstring>{L"外来"});
}

TEST_F(StyleEditorTest, AUserCopyThatDoesNotReadIsNotWrittenOver) {
    // An unclosed tag, so the XML cannot be parsed.
    suitetest::WriteText(kUserStyles, L"<平曲线标注样式");
    const std::string before = Bytes(kUserStyles);
    StyleDlg dialog;
    // The first "OK" answers the box about the unreadable file. The added style gives the dialog
    // something to save, yet closing with IDOK leaves the file as it was.
    EXPECT_EQ(Run(nullptr, step::Lines({L"OK", step::Click(StyleDlg::IDC_ADD), L"ok"}), dialog), IDOK);
    EXPECT_EQ(Bytes(kUserStyles), before);
}

// The grid's context menu: its items do what the grid buttons do and are
// greyed as those are, for a right click on a grid cell or on the dialog.
TEST_F(StyleEditorTest, TheGridsContextMenuStandsForItsButtonsGreyedAsThey) {
    const struct {
        const char* name;
        int entry; // the style shown (0 三单元, 2 甲)
        int row;   // the grid row right-clicked; -1: the dialog beside the grid
        UINT command;
        bool taken;
        // Counted from the one row that both styles show at first: 0 after a deletion, 2 after an
        // addition, 1 when the command is greyed.
        int rowsAfter;
    } kCases[] = {
        {"甲, a cell: 删除行", 2, 0, StyleDlg::ID_MENU_DELETE_ROW, true, 0},
        {"甲, a cell: 增加行", 2, 0, StyleDlg::ID_MENU_ADD_ROW, true, 2},
        {"甲, no cell: 增加行", 2, -1, StyleDlg::ID_MENU_ADD_ROW, true, 2},
        {"甲, no cell: 删除行 greyed", 2, -1, StyleDlg::ID_MENU_DELETE_ROW, false, 1},
        {"三单元: 增加行 greyed", 0, 0, StyleDlg::ID_MENU_ADD_ROW, false, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The script errors outlive a dialog, so a greyed command of an earlier case would
        // otherwise be counted again here.
        ui::ClearScriptErrors();
        StyleDlg dialog;
        int rows = -1;
        Run(
            [&](StyleDlg& d) {
                Select(d, c.entry);
                if (c.row < 0) {
                    d.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(d.GetSafeHwnd()), 0);
                } else {
                    // Built by hand as the list control would send it to its parent, with the
                    // clicked row in iItem.
                    NMITEMACTIVATE click{};
                    click.hdr.hwndFrom = d.m_grid.GetSafeHwnd();
                    click.hdr.idFrom = StyleDlg::IDC_GRID;
                    click.hdr.code = NM_RCLICK;
                    click.iItem = c.row;
                    click.iSubItem = 0;
                    d.SendMessage(WM_NOTIFY, StyleDlg::IDC_GRID, reinterpret_cast<LPARAM>(&click));
                }
                // Counted inside the callback, after the menu command has been handled and while
                // the grid window still exists; "cancel" closes the dialog afterwards.
                rows = d.m_grid.GetItemCount();
            },
            L"menu " + std::to_wstring(c.command) + L"\ncancel", dialog);
        EXPECT_EQ(rows, c.rowsAfter);
        const std::vector<std::wstring> errors = ui::ScriptErrors();
        // Choosing a disabled menu item does not stop the run; the driver records it as a script
        // error, which is how greying is seen here.
        const bool greyed = std::any_of(errors.begin(), errors.end(), [](const std::wstring& e) {
            return e.find(L"the command is disabled") != std::wstring::npos;
        });
        EXPECT_EQ(greyed, !c.taken);
    }
}

// A user copy that cannot be written: the failure is told with its path, and
// the dialog stays open with the edits.
TEST_F(StyleEditorTest, AReadOnlyUserCopyIsToldAndTheDialogStaysOpen) {
    const std::string before = Bytes(kUserStyles);
    namespace fs = std::filesystem;
    fs::permissions(suitetest::Native(kUserStyles), fs::perms::owner_read);
    StyleDlg dialog;
    // The click makes an edit, "ok" tries to save, "OK" answers the failure box, and "cancel" can
    // work only if the dialog is still open. The result is kept so that the permissions can be
    // restored before any check.
    const INT_PTR result =
        Run(nullptr, step::Lines({step::Click(StyleDlg::IDC_ADD), L"ok", L"OK", L"cancel"}), dialog);
    fs::permissions(suitetest::Native(kUserStyles), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(result, IDCANCEL) << "still open after the failed save: the next step cancels it";
    EXPECT_NE(LastMessageBox().find(L"保存样式文件失败："), std::wstring::npos) << platform::WideToUtf8(LastMessageBox());
    EXPECT_NE(LastMessageBox().find(kUserStyles), std::wstring::npos);
    EXPECT_EQ(Bytes(kUserStyles), before);
}

} // namespace
