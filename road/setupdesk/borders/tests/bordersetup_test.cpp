// The border palette's panes and its add, delete, current and insert
// commands, on styles and drawings the tests make.
#include "borders_test.h"

#include "setupdesk/borders/slidelist.h"

#include "roadcore/frame/bordermanager.h"

#include "base/interaction.h"
#include "ed/acdocman.h"
#include "ge/getol.h"
#include "ui/gdi.h"
#include "win/cursor.h"

#include <algorithm>
#include <filesystem>

namespace {

using namespace borderstest;

// Drives a border panel through its command handlers and compares what they leave behind: the
// entries in the catalogue, the files on disk and the items of the pane. Answers queues the
// replies before a handler is called, since the handler takes them while it runs. Adding and
// inserting end in a queued function call; the base fixture defines those functions so that they
// keep their argument, and QueuedCall runs the queue and hands that argument back. One test builds
// the whole palette instead and sends it window messages.
const AcGeTol kSame; // the host's default tolerance

class BorderSetupTest : public BorderTest {
protected:
    void SetUp() override {
        BorderTest::SetUp();
        // The catalogue has to be written before OnInitDialog, which fills the panes from it. The
        // style "abc" has files named "abc-file", so a test can tell whether code goes by the
        // style name or by the file name.
        Catalogue({{3, L"Plan", L"Plan.dwg", L"Plan.sld", true},
                   {3, L"abc", L"abc-file.dwg", L"abc-file.sld", false},
                   {4, L"Only", L"Only.dwg", L"Only.sld", true}});
        m_panel = new CBorderSetupPanelChildDlg;
        ASSERT_TRUE(m_panel->OnInitDialog());
    }
    // Picks the line of the new frame and answers the five points.
    static std::vector<std::wstring> FramePicks() {
        // The first point is the middle of the diagonal from (0,0) to (420,297), so the pick hits
        // the line; the empty step is the Enter that ends the selection. The five points follow in
        // the order of the prompts: drawing area top left and bottom right, page count, page
        // number, stake range. Tests append the style name or an escape.
        return {At(kE + 210, kN + 148.5), L"",
                At(kE + 25, kN + 287),    At(kE + 410, kN + 10),
                At(kE + 380, kN + 290),   At(kE + 400, kN + 290),
                At(kE + 200, kN + 5)};
    }
};

TEST_F(BorderSetupTest, PanesListEachSizesStylesWithTheCurrentMarked) {
    ASSERT_EQ(m_panel->Panes().GetPaneCount(), 5);
    // Pane indexes equal the size digits, so pane 3 is the A3 pane, and it is the one open at the
    // start.
    EXPECT_EQ(m_panel->Panes().GetOpenPane(), 3);
    const CSlideListPanel* a3 = m_panel->Panel(3);
    ASSERT_EQ(a3->GetItemCount(), 2);
    EXPECT_EQ(CString(a3->GetItem(1).m_name), CString(L"abc"));
    // The caption comes from the catalogue's name and the slide path from its slide file name,
    // inside the folder of the size.
    EXPECT_EQ(CString(a3->GetItem(1).m_slide), CString(L"T:\\Road\\Using\\图框\\A3\\abc-file.sld"));
    EXPECT_EQ(a3->GetCurrentItem(), 0);
    EXPECT_EQ(m_panel->Panel(0)->GetItemCount(), 0);
}

TEST_F(BorderSetupTest, AnAddedStyleIsWrittenListedAndItsSlideQueued) {
    const AcDbObjectId line = AddLine(AcGePoint3d(kE, kN, 0), AcGePoint3d(kE + 420, kN + 297, 0));
    std::vector<std::wstring> steps = FramePicks();
    steps.push_back(L"New");
    Answers(steps);
    m_panel->OnAddBorder();
    EXPECT_TRUE(Shown(L"提示：图框定义成功。"));
    // A new style goes to the end of its size and is not made current, so "Plan" keeps its mark.
    EXPECT_EQ(Entries(3), (std::vector<std::wstring>{L"Plan:1", L"abc:0", L"New:0"}));
    EXPECT_TRUE(std::filesystem::exists(Native(StyleFile(3, L"New.dwg"))));
    ASSERT_EQ(g_borderSelection.length(), 1);
    EXPECT_EQ(g_borderSelection[0], line);
    EXPECT_EQ(QueuedCall(L"DL_BorderAdd"), L"New 3 0");

    // The style drawing holds the points relative to its own lower left.
    CBorderManager reader;
    ASSERT_TRUE(reader.SetBorderType(A3, false, L"New"));
    // The frame was drawn at (500000, 3000000) and its corner picked at (500025, 3000287). Less
    // the frame's lower left that gives (25, 287), the same as in a frame drawn at the origin.
    EXPECT_TRUE(reader.GetTopLeftPt().isEqualTo(AcGePoint3d(25, 287, 0), kSame));
    EXPECT_TRUE(reader.GetStkRangePt().isEqualTo(AcGePoint3d(200, 5, 0), kSame));

    // What DL_BorderAdd does after its slide: the pane gets the new style.
    m_panel->RefreshPane(3, CBorderSetupPanelChildDlg::kAdded);
    const CSlideListPanel* a3 = m_panel->Panel(3);
    ASSERT_EQ(a3->GetItemCount(), 3);
    EXPECT_EQ(CString(a3->GetItem(2).m_slide), CString(L"T:\\Road\\Using\\图框\\A3\\New.sld"));
    EXPECT_EQ(a3->GetItem(2).m_name, L"New"); // the slide's own name
    EXPECT_EQ(a3->GetCurrentItem(), 0);
}

TEST_F(BorderSetupTest, ANameTakenInAnyCaseOrNoPlainFileNameIsAskedAgain) {
    AddLine(AcGePoint3d(kE, kN, 0), AcGePoint3d(kE + 420, kN + 297, 0));
    std::vector<std::wstring> steps = FramePicks();
    // "ABC" collides with "abc", the next four are refused as file names, and "Plan2" ends the
    // questions. The points are answered once: a refused name repeats the name prompt and not the
    // picks.
    for (const wchar_t* name : {L"ABC", L"a*b", L"..\\x", L"a/b", L"", L"Plan2"})
        steps.push_back(name);
    Answers(steps);
    m_panel->OnAddBorder();
    EXPECT_TRUE(Shown(L"和已有图框重名，请重新操作。"));
    EXPECT_TRUE(Shown(L"图框名称不能含有"));
    EXPECT_EQ(Entries(3), (std::vector<std::wstring>{L"Plan:1", L"abc:0", L"Plan2:0"}));
    EXPECT_FALSE(std::filesystem::exists(Native(StyleFile(3, L"a*b.dwg"))));
    // From the A3 folder "..\x" would lead one level up, so that is where a stray drawing would
    // lie.
    EXPECT_FALSE(std::filesystem::exists(Native(L"T:\\Road\\Using\\图框\\x.dwg")));
    // An empty queue proves that each refused name used up exactly one answer and that the command
    // did not stop early.
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);

    // Two dots in a row are refused even inside a name, as in "a..b". The full-width colon of the
    // first case is allowed while the ASCII colon is not.
    struct Case {
        const wchar_t* name;
        bool valid;
    } const cases[] = {{L"平面：一", true}, {L"A-3 plan", true}, {L"..", false},  {L"a..b", false},
                       {L"a\tb", false},    {L"a|b", false},     {L"a:b", false}, {L"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(CBorderSetupPanelChildDlg::IsValidStyleName(c.name), c.valid) << c.name;
}

TEST_F(BorderSetupTest, CancellingAnyPromptAddsNothing) {
    AddLine(AcGePoint3d(kE, kN, 0), AcGePoint3d(kE + 420, kN + 297, 0));
    const std::vector<std::wstring> picks = FramePicks();
    // There are seven steps, so the escape comes at the selection (0), at one of the five points
    // (2 to 6) and at the name prompt (7).
    for (size_t answered = 0; answered <= picks.size(); ++answered) {
        std::vector<std::wstring> steps(picks.begin(), picks.begin() + static_cast<long>(answered));
        if (answered == 1) continue; // Enter after the pick ends the selection
        steps.push_back(L"<esc>");
        Answers(steps);
        m_panel->OnAddBorder();
        EXPECT_EQ(Entries(3).size(), 2u) << answered;
    }
    // One look after the loop covers the runs before it, because QueuedCall reports any call made
    // since the last look.
    EXPECT_EQ(QueuedCall(L"DL_BorderAdd"), L"");
}

TEST_F(BorderSetupTest, DeletingRemovesExactlyTheStylesOwnFiles) {
    // A file a wildcard delete of the name would take, and a file named after
    // the style that is not its own.
    suitetest::WriteText(StyleFile(3, L"abc.dwg"), L"not abc's drawing");
    suitetest::WriteText(StyleFile(3, L"abc-file2.dwg"), L"another");
    // The delete command works on the selected item of the open pane; index 1 is "abc", whose
    // files are "abc-file.dwg" and "abc-file.sld".
    m_panel->Panel(3)->SetSelection(1);
    m_panel->OnDeleteBorder();
    EXPECT_EQ(Entries(3), (std::vector<std::wstring>{L"Plan:1"}));
    EXPECT_FALSE(std::filesystem::exists(Native(StyleFile(3, L"abc-file.dwg"))));
    EXPECT_FALSE(std::filesystem::exists(Native(StyleFile(3, L"abc-file.sld"))));
    EXPECT_TRUE(std::filesystem::exists(Native(StyleFile(3, L"abc.dwg"))));
    EXPECT_TRUE(std::filesystem::exists(Native(StyleFile(3, L"abc-file2.dwg"))));
    EXPECT_TRUE(std::filesystem::exists(Native(StyleFile(3, L"Plan.dwg"))));
    // OnDeleteBorder takes the item out of the pane itself; no RefreshPane is needed, unlike after
    // an add.
    EXPECT_EQ(m_panel->Panel(3)->GetItemCount(), 1);

    // The last style of a size stays, with its files.
    m_panel->Panel(3)->SetSelection(0);
    m_panel->OnDeleteBorder();
    EXPECT_EQ(Entries(3), (std::vector<std::wstring>{L"Plan:1"}));
    EXPECT_TRUE(std::filesystem::exists(Native(StyleFile(3, L"Plan.dwg"))));
    EXPECT_TRUE(std::filesystem::exists(Native(StyleFile(3, L"Plan.sld"))));
}

TEST_F(BorderSetupTest, DeletingTheCurrentStyleMakesTheFirstCurrent) {
    Catalogue({{3, L"Plan", L"Plan.dwg", L"Plan.sld", false},
               {3, L"abc", L"abc.dwg", L"abc.sld", true},
               {3, L"Third", L"Third.dwg", L"Third.sld", false}});
    // SetUp filled the panes from the earlier catalogue, so they are filled again before an item
    // is selected by its index.
    ASSERT_TRUE(m_panel->OnInitDialog());
    m_panel->Panel(3)->SetSelection(1);
    m_panel->OnDeleteBorder();
    // "Third" moves up to the deleted style's index 1, yet the mark goes to index 0. A size that
    // has styles thus keeps one in use.
    EXPECT_EQ(Entries(3), (std::vector<std::wstring>{L"Plan:1", L"Third:0"}));
    EXPECT_EQ(m_panel->Panel(3)->GetCurrentItem(), 0);
}

TEST_F(BorderSetupTest, SetCurrentAndInsertActOnTheSelectedStyleOfTheExpandedPane) {
    m_panel->Panel(3)->SetSelection(1);
    m_panel->OnSetCurrentBorder();
    // Marking "abc" also clears the mark of "Plan", so one style of the size stays in use.
    EXPECT_EQ(Entries(3), (std::vector<std::wstring>{L"Plan:0", L"abc:1"}));
    EXPECT_EQ(m_panel->Panel(3)->GetCurrentItem(), 1);
    m_panel->OnPreviewBorder();
    // The argument is the size and the index of the style within it, not its name.
    EXPECT_EQ(QueuedCall(L"DL_DrawBorder"), L"3 1");
    m_panel->Panes().OpenPane(4);
    m_panel->OnPreviewBorder();
    // Pane 4 has a selection of its own: nothing was selected there by the test, and its first
    // style is the one inserted.
    EXPECT_EQ(QueuedCall(L"DL_DrawBorder"), L"4 0");
}

TEST_F(BorderSetupTest, ARedefinedStyleKeepsItsCaptionAndCurrentMark) {
    m_panel->Panel(3)->SetSelection(0);
    // RefreshPane is given the size and the kind of change but no name, so the name is put into
    // the panel beforehand.
    m_panel->m_strBorderName = L"Plan";
    m_panel->RefreshPane(3, CBorderSetupPanelChildDlg::kRedefined);
    const CSlideListPanel* a3 = m_panel->Panel(3);
    EXPECT_EQ(CString(a3->GetItem(0).m_name), CString(L"Plan"));
    EXPECT_EQ(CString(a3->GetItem(0).m_slide), CString(L"T:\\Road\\Using\\图框\\A3\\Plan.sld"));
    EXPECT_EQ(a3->GetCurrentItem(), 0);
}

TEST_F(BorderSetupTest, ThePaletteMakesItsDialogWithTheFivePanes) {
    CBorderSetupPalette palette;
    ASSERT_TRUE(palette.Create(WS_CHILD | WS_VISIBLE, L"设置图框", nullptr));
    ASSERT_TRUE(palette.Panel().GetSafeHwnd());
    EXPECT_EQ(palette.Panel().Panes().GetPaneCount(), 5);
    palette.Panel().OnOK(); // Enter and Esc leave the palette open
    palette.Panel().OnCancel();
    EXPECT_TRUE(::IsWindow(palette.Panel().GetSafeHwnd()));
    EXPECT_FALSE(palette.CanFrameworkTakeFocus()); // in no palette set

    // The five buttons with their tooltips; Set current acts on the selection.
    const struct {
        UINT id;
        const wchar_t* tip;
    } buttons[] = {{268, L"添加图框样式"},
                   {269, L"删除图框样式"},
                   {275, L"修改图框样式"},
                   {276, L"置为当前"},
                   {271, L"预览"}};
    for (const auto& button : buttons) {
        EXPECT_EQ(palette.Panel().ButtonTip(button.id), button.tip) << button.id;
        // Each shows its 16 by 16 icon.
        const auto icon = reinterpret_cast<HICON>(
            palette.Panel().GetDlgItem(static_cast<int>(button.id))->SendMessage(BM_GETIMAGE, IMAGE_ICON, 0));
        platform::CursorInfo info;
        ASSERT_TRUE(icon && platform::GetCursorInfoOf(icon, info)) << button.id;
        // Icons and cursors share one kind of handle in Windows, so the flag is checked to make
        // sure that the button holds an icon.
        EXPECT_TRUE(info.icon);
        EXPECT_EQ(info.size.cx, 16) << button.id;
        EXPECT_EQ(info.size.cy, 16) << button.id;
    }
    palette.Panel().Panel(3)->SetSelection(1);
    // This is the message a real click sends: the button id in the low word and BN_CLICKED in the
    // high word. Unlike a direct call of the handler it also tests the message map.
    palette.Panel().SendMessage(WM_COMMAND, MAKEWPARAM(276, BN_CLICKED),
                                reinterpret_cast<LPARAM>(palette.Panel().GetDlgItem(276)->GetSafeHwnd()));
    EXPECT_EQ(Entries(3), (std::vector<std::wstring>{L"Plan:0", L"abc:1"}));

    // A resize lays the pane control out below the buttons; a paint fills
    // the palette grey.
    CBorderSetupPanelChildDlg& dialog = palette.Panel();
    dialog.SendMessage(WM_SIZE, 0, MAKELPARAM(260, 500));
    CRect placed;
    dialog.Panes().GetWindowRect(&placed);
    dialog.ScreenToClient(&placed);
    // With a width of 260 the control keeps 15 pixels free on both sides (15 to 245), starts 30
    // below the top and reaches the bottom at 500.
    EXPECT_EQ(placed, CRect(15, 30, 245, 500));
    // Earlier paints are dropped from the log, so a fill found below comes from the WM_PAINT sent
    // here.
    ui::ClearPaintLog(dialog.GetSafeHwnd());
    dialog.SendMessage(WM_PAINT, 0, 0);
    CRect client;
    // The WM_SIZE above was only sent, without resizing the window, so the expected fill is built
    // from the real client rectangle and not from 260 by 500.
    dialog.GetClientRect(&client);
    CString fill;
    fill.Format(L"FillSolidRect(%d,%d,%d,%d,#EEEDE8)", client.left, client.top, client.right, client.bottom);
    const std::vector<std::wstring> painted = ui::PaintLog(dialog.GetSafeHwnd());
    EXPECT_NE(std::find(painted.begin(), painted.end(), std::wstring(fill.GetString())), painted.end());
}

TEST_F(BorderSetupTest, EnterAtTheSelectionImportsADrawingOpenedOnce) {
    FrameDrawing(L"T:\\Road\\source.dwg");
    const int documents = acDocManager->documentCount();
    // Enter without a pick leads to the import. The source frame lies at the origin, so its points
    // are answered without the survey offset.
    Answers({L"", L"file T:\\Road\\source.dwg", L"25,287", L"410,10", L"380,290", L"400,290", L"200,5",
             L"Imported"});
    m_panel->OnAddBorder();
    EXPECT_EQ(acDocManager->documentCount(), documents + 1);
    EXPECT_EQ(CString(acDocManager->curDocument()->fileName()).CompareNoCase(L"T:\\Road\\source.dwg"), 0);
    EXPECT_EQ(Entries(3), (std::vector<std::wstring>{L"Plan:1", L"abc:0", L"Imported:0"}));
    EXPECT_TRUE(std::filesystem::exists(Native(StyleFile(3, L"Imported.dwg"))));

    // The drawing already open is made active again, not opened twice.
    AcApDocument* source = acDocManager->curDocument();
    // The test's own drawing is made current again; otherwise the source would be current already
    // and the second import would prove nothing.
    acDocManager->activateDocument(acDocManager->document(Db()));
    // The path differs from the first in letter case alone, so the match with the open drawing has
    // to ignore case. The escape then ends the command before a style is added.
    Answers({L"", L"file t:\\road\\SOURCE.dwg", L"<esc>"});
    m_panel->OnAddBorder();
    EXPECT_EQ(acDocManager->documentCount(), documents + 1);
    EXPECT_EQ(acDocManager->curDocument(), source);
    EXPECT_EQ(Entries(3).size(), 3u);
}

// The last "[menu]" line of the transcript.
std::wstring LastMenu() {
    std::wstring last;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.rfind(L"[menu] ", 0) == 0) last = line;
    return last;
}

TEST_F(BorderSetupTest, ASlidesRightClickShowsTheWholeMenuTheModifyButtonOnlyItsChanges) {
    // Unused places in `hidden` are null and are skipped in the loop below; `shown` has no such
    // check, so a row must fill its four places.
    const struct {
        bool modifyOnly;
        const wchar_t* shown[4];  // in the menu
        const wchar_t* hidden[3]; // not in it
    } rows[] = {
        {false, {L"修改绘图区域 (32793)", L"删除 (32803)", L"绘制 (32805)", L"重置 (32807)"}, {}},
        {true,
         {L"修改绘图区域 (32793)", L"修改\"共X页\"位置 (32797)", L"修改桩号范围位置 (32799)",
          L"重置 (32807)"},
         {L"删除", L"置为当前", L"绘制"}},
    };
    for (const auto& row : rows) {
        // The answer is queued before the menu opens and closes it without a command, which is why
        // the catalogue is unchanged at the end.
        Answers({L"cancel"});
        if (row.modifyOnly) {
            m_panel->OnModifyMenu();
        } else {
            m_panel->OnSlideRightClick(0, 0);
        }
        const std::wstring menu = LastMenu();
        for (const wchar_t* text : row.shown)
            EXPECT_NE(menu.find(text), std::wstring::npos) << text;
        for (const wchar_t* text : row.hidden)
            if (text) {
                EXPECT_EQ(menu.find(text), std::wstring::npos) << text;
            }
    }
    EXPECT_EQ(Entries(3), (std::vector<std::wstring>{L"Plan:1", L"abc:0"}));
}

TEST_F(BorderSetupTest, TheCommandChosenOnASlideActsOnItAndADoubleClickInsertsIt) {
    m_panel->Panel(3)->SetSelection(1);
    Answers({L"menu 32804"});
    // The first argument is 0 while item 1 is selected, and "abc" becomes current: the handler
    // goes by the selection, not by the index in the message.
    m_panel->OnSlideRightClick(0, 0);
    EXPECT_EQ(Entries(3), (std::vector<std::wstring>{L"Plan:0", L"abc:1"}));
    m_panel->OnSlideDoubleClick(0, 0);
    EXPECT_EQ(QueuedCall(L"DL_DrawBorder"), L"3 1");
    EXPECT_FALSE(m_panel->RunStyleCommand(32800));
    // In the host's convention TRUE keeps the keyboard focus in the window that answers.
    EXPECT_EQ(m_panel->OnAcadKeepFocus(0, 0), TRUE);
}

} // namespace
