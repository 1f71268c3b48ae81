// The curve data window: its rows (editable, no points, angles in degrees,
// the arc lengths numbered), the dragged row, and where the window and the
// check text go beside the drawing view.
#include "curverows.h"
#include "curvetestdata.h"
#include "frame_test.h"

#include "roadcore/standards/curvedatadlg.h"

#include "hostui/hostwnd.h"
#include "win/layered.h"
#include "win/window.h"

#include <string>

namespace {

using namespace standardstest;

// Opens the window against the drawing view of a blank drawing. The view is shared with later
// tests, so its place is recorded before a test can resize it and put back afterwards.
class CurveDataDlgTest : public frametest::BlankDrawingTest {
protected:
    void SetUp() override {
        BlankDrawingTest::SetUp();
        acedGetAcadDwgView()->GetWindowRect(&m_viewBefore);
        ASSERT_TRUE(dialog.Create());
    }
    void TearDown() override {
        dialog.DestroyWindow();
        CWnd* view = acedGetAcadDwgView();
        // The saved rectangle is in screen coordinates, but MoveWindow places a child window in
        // its parent's client coordinates. Without the conversion the view would come back shifted
        // by the parent's position on screen.
        CRect r = m_viewBefore;
        view->GetParent()->ScreenToClient(&r);
        view->MoveWindow(&r);
        BlankDrawingTest::TearDown();
    }
    static CRect View() {
        CRect view;
        acedGetAcadDwgView()->GetWindowRect(&view);
        return view;
    }
    CRect WindowRect() {
        CRect r;
        dialog.GetWindowRect(&r);
        return r;
    }
    CRect TextRect() {
        CRect r;
        dialog.CheckText().GetWindowRect(&r);
        return r;
    }
    CShowCurveDataDlg dialog;

private:
    CRect m_viewBefore;
};

TEST_F(CurveDataDlgTest, TheWindowShowsEditableRowsWithoutPointsAndAnglesInDegrees) {
    dialog.ShowQxdyData(BasicCurve(), HhQx::CQxData(), L"");
    // The numbers follow from the basic curve: A = sqrt(300 * 80) = 154.919 for both spirals, and
    // the arc length is 300 * 0.698132 - 80 = 129.440. The infinite radius appears as the plain
    // number 1e8. Unlike in the pane, the arc length row carries an identifier, 1000, and no row
    // is read-only.
    const std::vector<Row> expected = {
        {L"曲线属性", L"", 0, false, true},
        {L"曲线类型", L"基本型", 1007},
        {L"交点类型", L"单交点", 1005},
        {L"切线长T1", L"149.491", 10000000},
        {L"切线长T2", L"149.491", 10000001},
        {L"转向角", L"40.000°", 0},
        {L"转向", L"左转", 0},
        {L"曲线数据", L"", 0, false, true},
        {L"缓和段长Ls", L"80.000", 100000},
        {L"起始半径Rs", L"100000000.000", 0},
        {L"缓和参量A", L"154.919", 1000000},
        {L"圆曲线长Ly", L"129.440", 1000},
        {L"圆曲线半径Ry", L"300.000", 10000},
        {L"缓和段长Ls", L"80.000", 100001},
        {L"终止半径Re", L"100000000.000", 0},
        {L"缓和参量A", L"154.919", 1000001},
    };
    EXPECT_EQ(Dump(dialog.Grid()), expected) << Print(Dump(dialog.Grid()));
    // Two categories and fourteen rows give 16 lines, 288 pixels in all.
    EXPECT_EQ(dialog.RowsHeight(), 16 * 18) << "every category and row, 18 pixels each";

    HhQx::CQxData twoIp = TwoIpCurve();
    dialog.ShowQxdyData(twoIp, HhQx::CQxData(), L"");
    // Index 5 follows the category, the two type rows and the two tangent rows. A second
    // intersection point adds a second angle at index 6, which held the turn before.
    EXPECT_EQ(Dump(dialog.Grid())[5].caption, L"转向角1");
    EXPECT_EQ(Dump(dialog.Grid())[5].value, L"20.000°");
    EXPECT_EQ(Dump(dialog.Grid())[6].caption, L"转向角2");
}

TEST_F(CurveDataDlgTest, ALoneLineOrSpiralShowsNoTangentsOrAngles) {
    struct Case {
        const char* name;
        HhQx::CQxData curve;
        std::vector<std::wstring> captions;
    } cases[] = {
        {"line",
         Curve(0, 1, -1, {Element(-1, 0, kInf, kInf, 42)}),
         {L"曲线属性", L"曲线类型", L"交点类型", L"曲线数据", L"L1"}},
        {"spiral",
         Curve(10, 1, 1, {Element(-1, 2, kInf, 400, 50)}),
         {L"曲线属性", L"曲线类型", L"交点类型", L"转向", L"曲线数据", L"缓和段长Ls", L"起始半径Rs",
          L"终止半径Re", L"缓和参量A"}},
        {"arc",
         Curve(10, 1, 1, {Element(-1, 1, 400, 400, 50)}),
         {L"曲线属性", L"曲线类型", L"交点类型", L"切线长T1", L"切线长T2", L"转向角", L"转向", L"曲线数据",
          L"圆曲线长Ly", L"圆曲线半径Ry"}},
    };
    for (const Case& c : cases) {
        dialog.ShowQxdyData(c.curve, HhQx::CQxData(), L"");
        EXPECT_EQ(Captions(dialog.Grid()), c.captions) << c.name;
    }
}

TEST_F(CurveDataDlgTest, DraggingAnArcLengthSelectsItsRow) {
    struct Case {
        int drag;
        const wchar_t* caption; // null: nothing selected
    } cases[] = {{DRAG_LY1, L"圆曲线长Ly"},  {DRAG_LY2, nullptr},     {10, nullptr},
                 {DRAG_R1, L"圆曲线半径Ry"}, {DRAG_A2, L"缓和参量A"}, {13, nullptr}};
    for (const Case& c : cases) {
        // The rows are filled again for each case, so that a case expecting no selection does not
        // start from the row the case before it selected.
        dialog.ShowQxdyData(BasicCurve(), HhQx::CQxData(), L"");
        dialog.Select(static_cast<DRAGTYPE>(c.drag));
        const CXTPPropertyGridItem* selected = dialog.Grid().GetSelectedItem();
        if (!c.caption) {
            EXPECT_EQ(selected, nullptr) << c.drag;
            continue;
        }
        ASSERT_NE(selected, nullptr) << c.drag;
        // Both spirals have a row with the caption for A, so for that case the caption shows the
        // kind of parameter and not which spiral it belongs to.
        EXPECT_EQ(selected->GetCaption(), c.caption) << c.drag;
    }
}

TEST_F(CurveDataDlgTest, TheCheckTextGoesBelowTheRowsOrBesideThem) {
    const CRect view(100, 50, 900, 650); // 600 high
    struct Case {
        const char* name;
        int rows, width, line;
        // Text width is divided by 190 and rounded up to lines: 190 gives one line, 191 and 380
        // give two. Below the rows, 180 + 12 puts the text from 230 to 242. The text is 191 wide,
        // one pixel more than the window shows.
        CRect text, window;
    } cases[] = {
        {"one line", 180, 190, 12, CRect(100, 230, 291, 242), CRect(100, 50, 290, 242)},
        {"two lines", 180, 191, 12, CRect(100, 230, 291, 254), CRect(100, 50, 290, 254)},
        {"two full lines", 180, 380, 12, CRect(100, 230, 291, 254), CRect(100, 50, 290, 254)},
        {"exactly as tall as the view", 576, 190, 24, CRect(100, 626, 291, 650), CRect(100, 50, 290, 650)},
        {"taller rows", 590, 190, 12, CRect(290, 50, 481, 640), CRect(100, 50, 480, 640)},
        {"taller text", 100, 190 * 60, 12, CRect(290, 50, 481, 770), CRect(100, 50, 480, 770)},
    };
    for (const Case& c : cases) {
        const curverows::CheckTextPlace place =
            curverows::PlaceCheckText(c.rows, c.width, c.line, view, true);
        EXPECT_EQ(place.text, c.text) << c.name;
        EXPECT_EQ(place.window, c.window) << c.name;
    }
    // With no text the place is still one pixel high, from 230 to 231, and not an empty rectangle.
    const curverows::CheckTextPlace empty = curverows::PlaceCheckText(180, 0, 0, view, false);
    EXPECT_EQ(empty.text, CRect(100, 230, 291, 231));
    EXPECT_EQ(empty.window, CRect(100, 50, 290, 231));
}

TEST_F(CurveDataDlgTest, TheWindowSitsAtTheViewsCornerAndGrowsWithTheText) {
    const CRect view = View();
    dialog.ShowQxdyData(BasicCurve(), HhQx::CQxData(), L"");
    const int rows = 16 * 18;
    EXPECT_EQ(WindowRect(), CRect(view.left, view.top, view.left + 190, view.top + rows + 1));
    EXPECT_EQ(TextRect(), CRect(view.left, view.top + rows, view.left + 191, view.top + rows + 1));
    CString text;
    dialog.CheckText().GetWindowText(text);
    EXPECT_EQ(text, L"");

    // ASCII letters are 6 pixels wide in the 12-pixel font: 31 fit a line,
    // 32 do not.
    const int withCategory = rows + 18;
    struct Case {
        // The limit is 190 pixels: 31 * 6 = 186 stays on one line, 32 * 6 = 192 wraps. The window
        // is then 306 + 12 = 318 or 306 + 24 = 330 high.
        int letters, lines;
    } cases[] = {{31, 1}, {32, 2}};
    for (const Case& c : cases) {
        const CString check(std::wstring(static_cast<std::size_t>(c.letters), L'x').c_str());
        dialog.ShowQxdyData(BasicCurve(), HhQx::CQxData(), check);
        EXPECT_EQ(Dump(dialog.Grid()).back().caption, L"实时规范检查");
        EXPECT_EQ(dialog.RowsHeight(), withCategory);
        EXPECT_EQ(WindowRect(),
                  CRect(view.left, view.top, view.left + 190, view.top + withCategory + 12 * c.lines))
            << c.letters;
        EXPECT_EQ(TextRect(), CRect(view.left, view.top + withCategory, view.left + 191,
                                    view.top + withCategory + 12 * c.lines))
            << c.letters;
        dialog.CheckText().GetWindowText(text);
        EXPECT_EQ(text, check);
    }

    // A drawing view lower than the rows and the text: the text beside them.
    CWnd* drawing = acedGetAcadDwgView();
    CRect shorter = view;
    // Leaves 20 pixels under the rows, enough for one 12-pixel line but not for two, so a text
    // that wraps has to go beside the rows.
    shorter.bottom = shorter.top + withCategory + 20;
    drawing->GetParent()->ScreenToClient(&shorter);
    drawing->MoveWindow(&shorter);
    const CString check(
        L"警告：平曲线半径小于一般最小半径，请核查！警告：平曲线半径小于一般最小半径，请核查！");
    dialog.ShowQxdyData(BasicCurve(), HhQx::CQxData(), check);
    EXPECT_EQ(WindowRect(), CRect(view.left, view.top, view.left + 380, view.top + withCategory));
    EXPECT_EQ(TextRect(), CRect(view.left + 190, view.top, view.left + 381, view.top + withCategory));
}

TEST_F(CurveDataDlgTest, TheWindowIsTranslucentAndClicksReachTheDrawing) {
    // Both styles are needed together: a layered window that is also transparent lets mouse input
    // through to what lies beneath it.
    EXPECT_EQ(dialog.GetExStyle() & (WS_EX_LAYERED | WS_EX_TRANSPARENT), WS_EX_LAYERED | WS_EX_TRANSPARENT);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(dialog.GetSafeHwnd(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 150);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
    EXPECT_EQ(dialog.Grid().GetDlgCtrlID(), CShowCurveDataDlg::IDC_GRID);
    EXPECT_EQ(dialog.CheckText().GetDlgCtrlID(), CShowCurveDataDlg::IDC_CHECK_TEXT);
    EXPECT_TRUE(dialog.CheckText().GetStyle() & ES_MULTILINE);

    dialog.ShowWindow(SW_SHOW);
    dialog.ShowQxdyData(BasicCurve(), HhQx::CQxData(), L"");
    const CRect own = WindowRect();
    // The point lies 10 pixels into the window, over the grid's first 18-pixel line, so neither
    // the window nor its child grid may take the hit.
    const HWND under = ui::WindowAt(POINT{own.left + 10, own.top + 10});
    EXPECT_NE(under, dialog.GetSafeHwnd());
    EXPECT_NE(under, dialog.Grid().GetSafeHwnd());
}

} // namespace
