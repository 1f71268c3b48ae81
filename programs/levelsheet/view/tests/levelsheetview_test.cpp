/*
 * Drives a CLevelsheetView inside a frame window with mouse, key, scroll and command messages, and
 * checks what becomes of the GroundEditor behind it, the current cell, the selection and the
 * recorded drawing calls. A section takes three grid rows: stake and centre elevation, left side,
 * right side, so row r belongs to section r / 3. On a side row the columns go in pairs of distance
 * and elevation, so column c belongs to point c / 2. Questions, file choices and menus are
 * answered from the Interaction queue, which has to be filled before the message that raises them.
 */
#include "levelsheet/view/levelsheetview.h"

#include "base/interaction.h"
#include "roadstore/htmlview.h"
#include "roadstore/roadtol.h"
#include "testkit/sandbox.h"
#include "ui/driver.h"
#include "win/clipboard.h"
#include "win/memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using levelsheet::GroundEditor;

// Two sections at survey stakes: left points at 5 and 10, right at 5 and 10.
constexpr const wchar_t* kFirst = L"501200 105.3 -5 104.8 -10 104.1 5 105 10 104.6";
// One point a side, unlike the first section: the paste test relies on there being no second left
// point to fill.
constexpr const wchar_t* kSecond = L"501220 106 -4 105.5 6 106.2";

// Gives each test a fresh editor with two sections, in rows 0 to 2 and 3 to 5, and a view that
// shows them.
class GridTest : public ::testing::Test {
protected:
    // The editor is registered and filled before the view is created and OnInitialUpdate runs, so
    // the first layout already has both sections.
    void SetUp() override {
        platform::Interaction::Instance().Reset();
        levelsheet::SetEditor(&editor);
        editor.colors.colors = {RGB(206, 255, 255), RGB(147, 141, 194), RGB(193, 255, 193),
                                RGB(231, 231, 182), RGB(255, 202, 228), RGB(26, 32, 113)};
        // Looks up view when it is called, so it can be set before the view exists, but nothing
        // may call it until then.
        editor.refresh = [this] { view->RefreshGrid(true); };
        AddSection(kFirst);
        AddSection(kSecond);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"", WS_OVERLAPPEDWINDOW, RECT{0, 0, 900, 500}));
        owned = std::make_unique<CLevelsheetView>();
        view = owned.get();
        ASSERT_TRUE(view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 880, 460}, frame, AFX_IDW_PANE_FIRST));
        frame->SetActiveView(view);
        view->OnInitialUpdate();
    }
    // The windows go while the editor is still registered; only then is the pointer to this
    // fixture's member withdrawn.
    void TearDown() override {
        frame->DestroyWindow();
        levelsheet::SetEditor(nullptr);
    }
    // Adds to the data only. Once the view is up, a test has to call RefreshGrid as well.
    void AddSection(const wchar_t* line) {
        Bghn::OneHDMData section;
        section.InitBghnOneLine(line, nullptr);
        editor.data.Add(section);
    }
    // The cell's middle in the view's client area.
    CPoint Middle(int row, int col) const {
        // The header row and header column each take one cell, hence the leading w and h. With
        // cells of 96 by 19, cell (1, 0) has its middle at (96 + 48, 19 + 19 + 9) = (144, 47).
        // Scrolling is not taken into account.
        const int w = view->CellWidth(), h = view->RowHeight();
        return CPoint(w + col * w + w / 2, h + row * h + h / 2);
    }
    void Click(CPoint point, UINT keys = 0) {
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(point.x, point.y));
    }
    // An x of 10 lies inside the header column; the row's height is borrowed from its first cell.
    void ClickRowHeader(int row, UINT keys = 0) { Click(CPoint(10, Middle(row, 0).y), keys); }
    // A key pressed in the focused window, its character following.
    void Key(UINT vk, wchar_t ch = 0) {
        // The target is fixed before the key goes out, because the key can close the cell editor
        // and move the focus. The character then goes to the same window, provided it still
        // exists.
        HWND target = ::GetFocus();
        if (!target) target = view->GetSafeHwnd();
        ::SendMessageW(target, WM_KEYDOWN, vk, 0);
        if (ch && ::IsWindow(target)) ::SendMessageW(target, WM_CHAR, ch, 0);
    }
    // Types a value into the open editor and presses Enter.
    void Enter(const wchar_t* value) {
        // A failed ASSERT leaves only this helper; the test itself carries on.
        ASSERT_NE(view->GetCellEditor(), nullptr);
        view->GetCellEditor()->SetWindowText(value);
        Key(VK_RETURN, L'\r');
    }
    // Draws straight into a device context that records its calls as text, so no paint message is
    // needed.
    std::vector<std::wstring> Drawn() {
        CClientDC dc(view);
        view->DrawGrid(&dc);
        return dc.Calls();
    }
    static bool Has(const std::vector<std::wstring>& calls, const std::wstring& text) {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::wstring& call) { return call.find(text) != std::wstring::npos; });
    }

    suitetest::Sandbox sandbox;
    GroundEditor editor;
    CFrameWnd* frame = nullptr;
    CLevelsheetView* view = nullptr;
    std::unique_ptr<CLevelsheetView> owned;
};

TEST_F(GridTest, CellTextsFollowTheElevationMode) {
    struct Case {
        Bghn::ElevMode mode;
        std::vector<std::wstring> left; // the left row's cells
    } cases[] = {
        {Bghn::JueDuiGaoCheng, {L"5", L"104.8", L"10", L"104.1"}},
        {Bghn::XiangDuiMidZh, {L"5", L"-0.5", L"10", L"-1.2"}},
        {Bghn::XiangDuiQianDian, {L"5", L"-0.5", L"5", L"-0.7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The command ids of the modes have to follow one another in the order of the enum values.
        view->SendMessage(WM_COMMAND, ID_MODE_ABSOLUTE + c.mode, 0);
        EXPECT_EQ(editor.data.GetElevMode(), c.mode);
        EXPECT_EQ(editor.modeItem, static_cast<int>(c.mode));
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(std::wstring(view->GetCellText(1, col).GetString()), c.left[col]) << col;
    }
    EXPECT_EQ(std::wstring(view->GetCellText(0, 0).GetString()), L"501200.000");
    EXPECT_EQ(std::wstring(view->GetCellText(0, 2).GetString()), L"105.3");
    // With broken chains the stake is written in their notation.
    editor.chain.AddOneBC(501210, 501250);
    EXPECT_EQ(std::wstring(view->GetCellText(0, 1).GetString()), L"a501200.000");
    EXPECT_EQ(std::wstring(view->GetCellText(3, 1).GetString()), L"b501260.000");
}

// The rectangles follow from cells of 96 by 19 behind one header row and column. Row 1 thus spans
// y 38 to 57, and the stake takes up two columns, x 96 to 288.
TEST_F(GridTest, HeadersLabelsAndSelectedRowsInTheDrawing) {
    ClickRowHeader(1);
    const std::vector<std::wstring> calls = Drawn();
    for (const wchar_t* text : {L"DrawText(\"平距\",96,0,192,19", L"DrawText(\"高程\",192,0,288,19",
                                L"TextOut(20,24,\"桩号-中高\")", L"TextOut(20,43,\"  左边\")",
                                L"TextOut(20,62,\"  右边\")", L"FillSolidRect(0,0,880,460,#505050)",
                                L"DrawText(\"501200.000\",96,19,288,38"})
        EXPECT_TRUE(Has(calls, text)) << CStringA(text).GetString();
    // The selected left row in colour 5, the right row in its own colours.
    EXPECT_TRUE(Has(calls, L"FillSolidRect(96,38,192,57,#1A2071)"));
    // Distance cells use colour 1, RGB(147, 141, 194) or #938DC2, and elevation cells use colour
    // 2.
    EXPECT_TRUE(Has(calls, L"FillSolidRect(96,57,192,76,#938DC2)"));
    EXPECT_TRUE(Has(calls, L"FillSolidRect(192,57,288,76,#C1FFC1)"));
}

TEST_F(GridTest, EnterWalksASideAndATrailingZeroPointEndsIt) {
    // The left side of the first section: past its last point a (0, 0) point
    // is appended; left as (0, 0) it ends the side.
    Click(Middle(1, 0));
    ASSERT_NE(view->GetCellEditor(), nullptr);
    // Opening a cell for editing already marks the data as modified, before a value is stored.
    EXPECT_TRUE(editor.modified);
    Enter(L"6");
    Enter(L"104.7");
    EXPECT_EQ(view->GetCurCol(), 2);
    Enter(L"10");
    Enter(L"104.1");
    // Enter on the last elevation has appended the third point, although nothing has been typed
    // for it yet.
    EXPECT_EQ(editor.data[0].LeftArr.GetSize(), 3);
    EXPECT_EQ(view->GetCurCol(), 4);
    Enter(L"0");
    Enter(L"0");
    EXPECT_EQ(editor.data[0].LeftArr.GetSize(), 2);
    // The 6 was typed without a sign; storing it on the left side makes it negative.
    EXPECT_NEAR(editor.data[0].LeftArr[0].PingJu, -6, road::kSameStake);
    EXPECT_EQ(view->GetCurRow(), 2);
    EXPECT_EQ(view->GetCurCol(), 0);
}

// A (0, 0) point ends a side only if another point stands before it. As the only one it stays, and
// Enter appends the next point.
TEST_F(GridTest, AnOnlyZeroPointGetsAnotherAndTheLastRightSideStartsASection) {
    editor.data[1].RightArr.RemoveAll();
    editor.data[1].RightArr.Add(Bghn::PingJu_GaoChen(0, 0));
    view->RefreshGrid(true);
    // Row 5 is the right side of the second section, the last row of the grid.
    Click(Middle(5, 0));
    Enter(L"0");
    Enter(L"0");
    ASSERT_EQ(editor.data[1].RightArr.GetSize(), 2); // the only point is kept
    EXPECT_EQ(view->GetCurCol(), 2);
    Enter(L"7");
    Enter(L"106.5");
    Enter(L"0");
    Enter(L"0");
    ASSERT_EQ(editor.data.GetSize(), 3);
    EXPECT_DOUBLE_EQ(editor.data[2].Zh, 0.0);
    // The kept (0, 0) and 7/106.5 remain; the trailing zero point was removed when it ended the
    // side. The new section has stake 0 and begins in row 3 * 2 = 6.
    EXPECT_EQ(editor.data[1].RightArr.GetSize(), 2);
    EXPECT_EQ(view->GetCurRow(), 6);
}

TEST_F(GridTest, AnEmptySideGetsItsFirstPointWithEnter) {
    editor.data[0].LeftArr.RemoveAll();
    view->RefreshGrid(true);
    Click(Middle(1, 0));
    // A click finds no point to edit on an empty side, so no editor opens and the Enter below goes
    // to the focused window or the view.
    EXPECT_EQ(view->GetCellEditor(), nullptr);
    Key(VK_RETURN, L'\r');
    ASSERT_EQ(editor.data[0].LeftArr.GetSize(), 1);
    ASSERT_NE(view->GetCellEditor(), nullptr);
    EXPECT_EQ(view->GetCurCol(), 0);
}

TEST_F(GridTest, ClicksLettersAndArrowKeys) {
    // A click past the side's last point edits that point's elevation.
    Click(Middle(2, 7));
    EXPECT_EQ(view->GetCurCol(), 3);
    // "a" and "d" move the cell and are not typed.
    Key('A', L'a');
    EXPECT_EQ(view->GetCurCol(), 2);
    Key('D', L'd');
    // The second "d" has nowhere to go: unlike Enter, it appends no point at the end of a side.
    Key('D', L'd');
    EXPECT_EQ(view->GetCurCol(), 3);
    CString text;
    view->GetCellEditor()->GetWindowText(text);
    // The text is unchanged, so none of the letters got into the editor.
    EXPECT_EQ(std::wstring(text.GetString()), L"104.6");
    // Down stores the text and moves a row.
    view->GetCellEditor()->SetWindowText(L"104.9");
    Key(VK_DOWN);
    EXPECT_EQ(view->GetCurRow(), 3);
    EXPECT_DOUBLE_EQ(editor.data[0].RightArr[1].GaoCheng, 104.9);
    // Scrolling closes the editor without storing.
    Click(Middle(4, 1));
    view->GetCellEditor()->SetWindowText(L"1");
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(view->GetCellEditor(), nullptr);
    EXPECT_DOUBLE_EQ(editor.data[1].LeftArr[0].GaoCheng, 105.5);
}

// Positions are rounded to the nearest row of 19: 28 is nearer to 19 than to 38, while 29 is
// nearer to 38. Likewise 9 falls back to 0 and 10 goes on to 19.
TEST_F(GridTest, ThumbPositionsFallOnWholeRows) {
    // With 32 sections the grid has 96 rows, far more than the window shows, so that there is
    // something to scroll.
    for (int i = 0; i < 30; ++i)
        AddSection(kSecond);
    view->RefreshGrid(true);
    struct Case {
        UINT pos;
        int top;
    } cases[] = {{28, 19}, {29, 38}, {9, 0}, {10, 19}};
    for (const Case& c : cases) {
        view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, c.pos), 0);
        EXPECT_EQ(view->GetScrollPosition().y, c.top) << c.pos;
    }
}

// Lines, pages, the ends and the end of a scroll are not taken while the
// position lies less than a row (a column) from the scroll limit; further
// off they are.
TEST_F(GridTest, StepRequestsNearTheScrollLimitAreIgnored) {
    for (int i = 0; i < 30; ++i)
        AddSection(kSecond);
    // A section of ten points a side makes the grid twenty cells wide.
    std::wstring wide = L"501300 100";
    for (int i = 1; i <= 10; ++i) wide += L" " + std::to_wstring(-i) + L" 100 " + std::to_wstring(i) + L" 100";
    AddSection(wide.c_str());
    view->RefreshGrid(true);
    const int w = view->CellWidth(), h = view->RowHeight();
    CRect client;
    view->GetClientRect(&client);
    // The largest scroll position, at which the end of the grid meets the edge of the window. The
    // cases are laid out from it, so they hold for other cell sizes too.
    const int limitX = view->GetTotalSize().cx - client.Width();
    const int limitY = view->GetTotalSize().cy - client.Height();
    ASSERT_GT(limitX, 2 * w);
    ASSERT_GT(limitY, 2 * h);
    // The pairs a pixel apart mark the boundary: exactly one row or column from the limit is still
    // taken, one pixel less is not. It applies to moves away from the limit as well. The page up
    // case also shows that a page moves by a single row.
    struct Case {
        const char* what;
        UINT message, code;
        int start, expected;
    } cases[] = {
        {"a line down a row from the limit", WM_VSCROLL, SB_LINEDOWN, limitY - h, limitY},
        {"a line down less than a row from it", WM_VSCROLL, SB_LINEDOWN, limitY - h + 1, limitY - h + 1},
        {"a line up less than a row from it", WM_VSCROLL, SB_LINEUP, limitY - 1, limitY - 1},
        {"the top less than a row from it", WM_VSCROLL, SB_TOP, limitY - 1, limitY - 1},
        {"a page up further off", WM_VSCROLL, SB_PAGEUP, limitY - 3 * h, limitY - 4 * h},
        {"the top further off", WM_VSCROLL, SB_TOP, limitY - 3 * h, 0},
        {"a line right a column from the limit", WM_HSCROLL, SB_LINERIGHT, limitX - w, limitX},
        {"a line right less than a column from it", WM_HSCROLL, SB_LINERIGHT, limitX - w + 1, limitX - w + 1},
        {"the left end less than a column from it", WM_HSCROLL, SB_LEFT, limitX - 2, limitX - 2},
        {"a line left further off", WM_HSCROLL, SB_LINELEFT, 2 * w, w},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool vertical = c.message == WM_VSCROLL;
        // Sets the start directly, without a scroll message, so positions near the limit can be
        // reached.
        view->ScrollToPosition(vertical ? CPoint(0, c.start) : CPoint(c.start, 0));
        view->SendMessage(c.message, c.code, 0);
        EXPECT_EQ(vertical ? view->GetScrollPosition().y : view->GetScrollPosition().x, c.expected);
    }
}

// The break runs from 501210 to 501250, so 501230 falls into the gap and names no place on the
// road. The section keeps its old stake of 501220.
TEST_F(GridTest, AStakeTheChainsDoNotHoldIsRefusedWithATip) {
    editor.chain.AddOneBC(501210, 501250);
    Click(Middle(3, 0));
    view->GetCellEditor()->SetWindowText(L"501230");
    view->CommitCellEdit();
    EXPECT_DOUBLE_EQ(editor.data[1].Zh, 501220.0);
    ASSERT_TRUE(DL::BalloonToolTip().IsShown());
    EXPECT_NE(std::wstring(DL::BalloonToolTip().ShownText().GetString()).find(L"Tarvel提示"), std::wstring::npos);
    EXPECT_NE(std::wstring(DL::BalloonToolTip().ShownText().GetString()).find(L"受断链影响,桩号 501230 不存在"),
              std::wstring::npos);
    // A stake the chains hold is stored.
    Click(Middle(3, 0));
    // 501205 lies before the break, where written and real stakes agree.
    view->GetCellEditor()->SetWindowText(L"501205");
    view->CommitCellEdit();
    EXPECT_DOUBLE_EQ(editor.data[1].Zh, 501205.0);
}

TEST_F(GridTest, CopyAndPasteOverwriteWithoutAddingPoints) {
    ClickRowHeader(0);
    ClickRowHeader(1, MK_CONTROL);
    view->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    const HANDLE block = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(block, nullptr);
    // A line begins with a tab, standing for the header column, and distances keep their sign. The
    // last 0 of the stake row is the second centre elevation.
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(GlobalLock(block))),
              L"\t501200\t105.3\t0\n\t-5\t104.8\t-10\t104.1\n");
    GlobalUnlock(block);
    // The clipboard has to be closed again before the paste command can open it.
    CloseClipboard();
    ClickRowHeader(3);
    view->SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    const Bghn::OneHDMData& pasted = editor.data[1];
    EXPECT_DOUBLE_EQ(pasted.Zh, 501200.0);
    EXPECT_DOUBLE_EQ(pasted.MidElev1, 105.3);
    // The copied left row has two points, but the target has only one to overwrite.
    ASSERT_EQ(pasted.LeftArr.GetSize(), 1); // no point added
    EXPECT_DOUBLE_EQ(pasted.LeftArr[0].PingJu, -5.0);
    EXPECT_DOUBLE_EQ(pasted.LeftArr[0].GaoCheng, 104.8);
    // The rest went on to the right side's existing point.
    EXPECT_DOUBLE_EQ(pasted.RightArr[0].PingJu, -10.0);
    EXPECT_EQ(pasted.RightArr.GetSize(), 1);
}

TEST_F(GridTest, SelectionIsInRowOrderForInsertionAndShiftRanges) {
    AddSection(L"501240 107 -3 106.5 3 107.2");
    view->RefreshGrid(true);
    ClickRowHeader(7);
    ClickRowHeader(2, MK_CONTROL);
    // The selection is a set, so its first element is the lowest row and not the one clicked
    // first.
    EXPECT_EQ(*view->GetSelection().begin(), 2);
    ClickRowHeader(4, MK_SHIFT);
    // The range runs from row 2, clicked last, to row 4, and row 7 drops out.
    EXPECT_EQ(view->GetSelection(), (std::set<int>{2, 3, 4}));
    // Insertion copies the section of the lowest selected row after itself.
    view->SendMessage(WM_COMMAND, ID_INSERT_SECTION, 0);
    ASSERT_EQ(editor.data.GetSize(), 4);
    EXPECT_DOUBLE_EQ(editor.data[1].Zh, 501200.0);
    // Row 2 belongs to section 0, so the copy becomes section 1, and its three rows are the new
    // selection.
    EXPECT_EQ(view->GetSelection(), (std::set<int>{3, 4, 5}));
    // Rows of three sections selected: exactly those go.
    ClickRowHeader(0);
    ClickRowHeader(5, MK_CONTROL);
    ClickRowHeader(10, MK_CONTROL);
    view->SendMessage(WM_COMMAND, ID_DELETE_SECTION, 0);
    // Rows 0, 5 and 10 belong to sections 0, 1 and 3. Section 2, the one at 501220, is left.
    ASSERT_EQ(editor.data.GetSize(), 1);
    EXPECT_DOUBLE_EQ(editor.data[0].Zh, 501220.0);
    EXPECT_TRUE(view->GetSelection().empty());
}

TEST_F(GridTest, ModeListAndSortingCloseTheEditorWithoutStoring) {
    Click(Middle(1, 1));
    view->GetCellEditor()->SetWindowText(L"1");
    // The list's command takes its mode from modeItem, so the item is set before the notification
    // is sent.
    editor.modeItem = 2;
    view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_MODE_LIST, CBN_SELENDOK), 0);
    EXPECT_EQ(editor.data.GetElevMode(), Bghn::XiangDuiQianDian);
    EXPECT_EQ(view->GetCellEditor(), nullptr);
    // Neither the typed 1 nor the change of mode touched the stored elevation; the relative value
    // is only a matter of display.
    EXPECT_DOUBLE_EQ(editor.data[0].LeftArr[0].GaoCheng, 104.8);
    editor.data[0].Zh = 501300;
    view->SendMessage(WM_COMMAND, ID_SORT_BY_STAKE, 0);
    EXPECT_DOUBLE_EQ(editor.data[0].Zh, 501220.0);
}

TEST_F(GridTest, TheRowHeadersMenuReachesTheGridsCommands) {
    editor.data[0].Zh = 501300;
    platform::Interaction::Instance().Push(L"menu 32796");
    CPoint at(10, Middle(0, 0).y);
    // WM_CONTEXTMENU carries screen coordinates, while Middle gives client ones.
    view->ClientToScreen(&at);
    view->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view->GetSafeHwnd()), MAKELPARAM(at.x, at.y));
    EXPECT_DOUBLE_EQ(editor.data[0].Zh, 501220.0);
    // An empty queue shows that the menu was opened and took the prepared answer.
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
}

// The file reaches to 501240 but the sections only to 501220, which raises the question. "No"
// leaves both sections alone. "Yes" sets the centre at 501200 to 101 and adds sections at 501210
// and 501240, while 501220 stays, which makes four. The "no" case has to come first, as it expects
// unchanged data.
TEST_F(GridTest, ProfileGroundFileAsksWhenTheRangesDiffer) {
    suitetest::WriteText(L"T:\\P\\z.bgz", L"( 501200.000 101.000 )\r\n( 501210.000 102.000 )\r\n( 501240.000 103.000 )\r\n");
    struct Case {
        const wchar_t* answer;
        int sections;
        double firstCentre;
    } cases[] = {{L"no", 2, 105.3}, {L"yes", 4, 101.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.answer).GetString());
        // Clears the transcript too, so that the question found below belongs to this run.
        platform::Interaction::Instance().Reset();
        platform::Interaction::Instance().Push(L"file T:\\P\\z.bgz");
        platform::Interaction::Instance().Push(c.answer);
        view->SendMessage(WM_COMMAND, ID_PROFILE_GROUND, 0);
        const auto lines = platform::Interaction::Instance().Transcript();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::wstring& l) {
            return l.find(L"桩号范围不一致 横断[501200.000,501220.000] 纵断[501200.000,501240.000],是否继续?") !=
                   std::wstring::npos;
        }));
        ASSERT_EQ(editor.data.GetSize(), c.sections);
        EXPECT_DOUBLE_EQ(editor.data[0].MidElev1, c.firstCentre);
    }
    EXPECT_DOUBLE_EQ(editor.data[1].Zh, 501210.0);
}

// A ground line file whose line is no stake, elevation and second
// elevation (faults12's four words and two lines joined by a lost line
// end, at the sections' stakes; a letter for a zero) gives no section: the
// line is named and left out, the other lines update the sections, and the
// section at 501220 keeps its own centre.
TEST_F(GridTest, ProfileGroundLinesThatAreNoRowAreNamedAndLeftOut) {
    const struct {
        const char* name;
        const wchar_t* file;
        const wchar_t* fault; // of line 2, or line 3 behind a comment
    } files[] = {
        {"four words", L"( 501200.000 101.000 )\r\n501210.000 102.000 100.000 99.000\r\n( 501240.000 103.000 )\r\n",
         L"第2行有错:  数据个数不对(有4个,每行应有2至3个)"},
        {"two lines joined, behind a comment",
         L"; surveyed again\r\n501200.000 101.000\r\n501210.000 102.000 501220.000 104.000\r\n501240.000 103.000\r\n",
         L"第3行有错:  数据个数不对(有4个,每行应有2至3个)"},
        {"a letter for a zero", L"501200 101\r\n501210 1O2\r\n501240 103\r\n", L"第2行有错:  高程 1O2 表示有问题"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // A run changes the sections, so both are set up afresh for each file.
        editor.data.RemoveAll();
        AddSection(kFirst);
        AddSection(kSecond);
        suitetest::WriteText(L"T:\\P\\z.bgz", file.file);
        platform::Interaction::Instance().Reset();
        platform::Interaction::Instance().Push(L"file T:\\P\\z.bgz");
        // The answers are used in order: the file, the message about the faulty line, and the
        // question about the ranges, which still differ because of the 501240 line.
        platform::Interaction::Instance().Push(L"ok");
        platform::Interaction::Instance().Push(L"yes");
        view->SendMessage(WM_COMMAND, ID_PROFILE_GROUND, 0);
        const auto lines = platform::Interaction::Instance().Transcript();
        const std::wstring named = std::wstring(L"自然标高文件T:\\P\\z.bgz") + file.fault + L"，该行未读入。";
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::wstring& l) { return l.find(named) != std::wstring::npos; }));
        ASSERT_EQ(editor.data.GetSize(), 3);
        // The joined line also holds 501220 with 104. A centre of 106 there shows that no part of
        // that line was used, and the missing 501210 shows the same for its first half.
        const double stakes[] = {501200, 501220, 501240}, centres[] = {101, 106, 103};
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(editor.data[i].Zh, stakes[i]) << i;
            EXPECT_DOUBLE_EQ(editor.data[i].MidElev1, centres[i]) << i;
        }
    }
}

} // namespace
