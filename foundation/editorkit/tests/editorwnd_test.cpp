/*
 * Checks how windows step aside while the user picks in the drawing, and how a running command
 * line is cancelled. The first test hides and shows a nested pair of windows; the second counts
 * escapes in the transcript before and after.
 */
#include "editorkit/edutil.h"

#include "edkfixture.h"
#include "hostui/hostwnd.h"
#include "ui/driver.h"
#include "ui/wnd.h"

#include <algorithm>

namespace {

class EditorWindowsTest : public edktest::EditorTest {
protected:
    static int Recorded(const std::wstring& line) {
        const auto transcript = platform::Interaction::Instance().Transcript();
        return static_cast<int>(std::count(transcript.begin(), transcript.end(), line));
    }
};

TEST_F(EditorWindowsTest, ADialogChainIsHiddenForPickingAndShownAgain) {
    CWnd* frame = acedGetAcadFrame();
    CWnd outer;
    ASSERT_TRUE(outer.CreateEx(0, L"Outer", L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0));
    CWnd inner;
    ASSERT_TRUE(inner.CreateEx(0, L"Inner", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 50}, &outer, 2));
    // Given the inner window only, the call also hides its parent, and it enables the frame so
    // that the drawing can be picked in.
    Tarvel::beginEditorCommand(&inner);
    EXPECT_FALSE(inner.IsWindowVisible());
    EXPECT_FALSE(outer.IsWindowVisible());
    EXPECT_TRUE(frame->IsWindowEnabled());
    Tarvel::completeEditorCommand(&inner, true);
    EXPECT_TRUE(outer.IsWindowVisible());
    EXPECT_TRUE(inner.IsWindowVisible());
    EXPECT_TRUE(inner.IsWindowEnabled());
    EXPECT_FALSE(frame->IsWindowEnabled());
    // With the windows back the frame is left disabled, as under a modal dialog; it outlives this
    // test, so it is enabled by hand.
    frame->EnableWindow(TRUE);
    // Windows that are no dialogs are not ended.
    Tarvel::completeEditorCommand(&inner, false);
    EXPECT_EQ(EndModalDialogs(&inner), &inner);
    EXPECT_TRUE(::IsWindow(inner.GetSafeHwnd()));
    inner.DestroyWindow();
    outer.DestroyWindow();
}

TEST_F(EditorWindowsTest, CancellingTheCommandLineSendsTwoEscapes) {
    const int before = Recorded(L"[command line] esc");
    cancelCommandLine();
    // The escapes are posted, not handled at once: they are recorded only when the messages are
    // pumped.
    ui::PumpMessages();
    EXPECT_EQ(Recorded(L"[command line] esc"), before + 2);
}

} // namespace
