// The segment parameters dialog: its checks as a table, the overlap with
// the stored segments, the exposure question and the remembered values.
#include "guttertest.h"

#include "sawgutter/dialogs/addsegdlg.h"

#include "testkit/dialoghooks.h"

#include <functional>

namespace {

using guttertest::GutterTest;
using guttertest::SketchProbe;
using sawgutter::CAddSegDlg;
using sawgutter::CZZCSegData;

// Runs the segment dialog modally on a sketch made for each test. A driver installed for the
// test's lifetime calls back once the dialog is open; the callback edits grid items by their
// captions, reads what it needs and closes the dialog. The tests then compare the messages, the
// return value and the segment data left in the dialog object. Values remembered from one dialog
// to the next live outside that object, so the last test depends on the order of its blocks.
class AddSegDlgTest : public GutterTest {
protected:
    void SetUp() override {
        GutterTest::SetUp();
        m_ruler = MakeSketch(m_sketch); // stakes 100 to 300
        m_previous = ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver is a member of the fixture, so the earlier one goes back before the member is
        // destroyed.
        ui::SetDriver(m_previous);
        GutterTest::TearDown();
    }
    // Runs the dialog; `act` works on it once it is open and ends it.
    INT_PTR Run(CAddSegDlg& dialog, std::function<void(CAddSegDlg&)> act) {
        // The ruler is set before DoModal, since the checks compare the typed stakes with that
        // ruler's sketch and stored segments.
        dialog.SetRulerId(m_ruler);
        m_driver.onOpen = std::move(act);
        return dialog.DoModal();
    }
    static void Set(CAddSegDlg& dialog, const wchar_t* caption, const wchar_t* value) {
        CXTPPropertyGridItem* item = dialog.Item(caption);
        // A failed ASSERT leaves only this helper, not the test that called it; it also keeps the
        // null item from being used.
        ASSERT_NE(item, nullptr) << CStringA(caption).GetString();
        item->Edit(value);
    }
    void StoreSegment(double from, double to) {
        CZZCSegData segment;
        segment.m_dStartStk = from;
        segment.m_dEndStk = to;
        ASSERT_TRUE(sawgutter::CZZCSketchMap::WriteSegments(m_ruler, {segment}));
    }
    SketchProbe m_sketch;
    AcDbObjectId m_ruler;
    suitetest::OnOpenDriver<CAddSegDlg> m_driver;
    ui::UiDriver* m_previous = nullptr;
};

TEST_F(AddSegDlgTest, TheChecksRefuseInTheirOrder) {
    // The stored range 150 to 200 is what the last three rows are measured against: 200 to 250
    // only touches its end and passes, 160 to 190 lies inside it, and 140 to 210 encloses it.
    StoreSegment(150, 200);
    // An empty message means the row passes. The rows sit close to the limits: a start of 99.999
    // is still taken for the sketch's 100 while 99.998 is refused, and a spacing of 0.001 passes
    // while 0.0009 counts as not positive.
    const struct {
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* spacing;
        const wchar_t* gullyOut;
        const wchar_t* message;
    } rows[] = {
        {L"99.999", L"140", L"40", L"0.18", L""},
        {L"99.998", L"140", L"40", L"0.18", L"输入的起始桩号(=99.998)比草图的起始桩号(=100.000)还要小，请检查。"},
        {L"x", L"140", L"40", L"0.18", L"“起始桩号”必须为实数！"},
        {L"120", L"300.002", L"40", L"0.18", L"输入的结束桩号(=300.002)比草图的结束桩号(=300.000)还要大，请检查。"},
        {L"120", L"120", L"40", L"0.18", L"开始桩号应小于结束桩号！"},
        {L"100", L"140", L"0.001", L"0.18", L""},
        {L"100", L"140", L"0.0009", L"0.18", L"“雨水口间距”必须为正实数！"},
        {L"100", L"140", L"0", L"0.18", L"“雨水口间距”必须为正实数！"},
        {L"100", L"140", L"abc", L"0.18", L"“雨水口间距”必须为实数！"},
        {L"100", L"140", L"40", L"0", L"“雨水口处缘石外露高度”必须为正实数！"},
        {L"200", L"250", L"40", L"0.18", L""},
        {L"160", L"190", L"40", L"0.18", L"桩号有重叠，请重新输入！"},
        {L"140", L"210", L"40", L"0.18", L"桩号有重叠，请重新输入！"},
    };
    for (const auto& row : rows) {
        CAddSegDlg dialog;
        CString message;
        // All four items are set in each row, so a result does not hang on the defaults or on the
        // row before.
        Run(dialog, [&](CAddSegDlg& open) {
            Set(open, L"起始桩号", row.start);
            Set(open, L"结束桩号", row.end);
            Set(open, L"雨水口间距(m)", row.spacing);
            Set(open, L"雨水口处缘石外露高度(m)", row.gullyOut);
            // CheckValues returns its message instead of being reached through OK, so no message
            // box has to be answered here.
            message = open.CheckValues();
            open.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(std::wstring(message.GetString()), row.message) << CStringA(row.start).GetString();
    }
}

TEST_F(AddSegDlgTest, InEditModeTheSegmentsOwnRangeIsFree) {
    StoreSegment(150, 200);
    // The segment is read back from the ruler, so the dialog edits the record as it was stored.
    SketchProbe loaded;
    ASSERT_TRUE(loaded.LoadFromRuler(m_ruler));
    CAddSegDlg dialog;
    dialog.SetEditMode(true);
    // The dialog holds the segment 150 to 200 itself, so 160 to 190 passes here although the same
    // range is refused as an overlap when a segment is added.
    dialog.m_segData = loaded.m_segments[0];
    CString message, caption;
    Run(dialog, [&](CAddSegDlg& open) {
        // The caption has to be read while the window exists; it is gone once DoModal returns.
        open.GetWindowText(caption);
        Set(open, L"起始桩号", L"160");
        Set(open, L"结束桩号", L"190");
        message = open.CheckValues();
        open.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(caption, L"编辑街沟分段");
    EXPECT_EQ(message, L"");
}

TEST_F(AddSegDlgTest, ALowGullyExposureAsksAndTheValuesAreRememberedOnlyOnOk) {
    m_checkMessageBoxes = false;
    {
        // Changed, then closed with 退出: nothing remembered.
        CAddSegDlg dialog;
        Run(dialog, [&](CAddSegDlg& open) {
            Set(open, L"起始桩号", L"120");
            // The command goes through the dialog's own cancel handling, which a direct EndDialog
            // would bypass.
            open.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        });
    }
    {
        // A new object shows only what outlives a dialog. This block must come before the one that
        // presses OK, which would replace the default of 100 by 120.
        CAddSegDlg dialog;
        CString start;
        Run(dialog, [&](CAddSegDlg& open) {
            start = open.Item(L"起始桩号")->GetValue();
            open.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(start, L"100") << "the default";
    }
    {
        // A gully exposure of 0.10 under the watershed's 0.12: No keeps the
        // dialog open, Yes takes it.
        CAddSegDlg dialog;
        bool stayed = false;
        // One answer for each of the two OK commands below, used in that order.
        Script(L"No\nYes");
        const INT_PTR result = Run(dialog, [&](CAddSegDlg& open) {
            Set(open, L"起始桩号", L"120");
            Set(open, L"雨水口处缘石外露高度(m)", L"0.10");
            open.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
            // SendMessage returns only after the command is handled, so the window's state here is
            // the outcome of the answer No.
            stayed = ::IsWindow(open.GetSafeHwnd()) && open.IsWindowVisible();
            open.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        });
        EXPECT_TRUE(stayed);
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dialog.m_segData.m_dStartStk, 120);
        EXPECT_EQ(dialog.m_segData.m_dGullyOutH, 0.10);
    }
    {
        CAddSegDlg dialog;
        CString start;
        Run(dialog, [&](CAddSegDlg& open) {
            start = open.Item(L"起始桩号")->GetValue();
            open.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(start, L"120") << "remembered on OK";
    }
}

} // namespace
