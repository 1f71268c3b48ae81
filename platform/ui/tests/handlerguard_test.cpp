// A message handler that throws fails its message only: the failure is
// reported and the window goes on handling messages.
#include "base/interaction.h"
#include "mfc/exceptions.h"
#include "ui/wnd.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Throws the three kinds that the guard has to tell apart: an MFC exception, which is thrown as a
// pointer, a standard exception, and a plain int that carries no text.
class Thrower : public CWnd {
public:
    int handled = 0;
    void OnCException() { AfxThrowInvalidArgException(); }
    void OnStd() { throw std::runtime_error("handler failed"); }
    void OnInt() { throw 5; }
    void OnFine() { ++handled; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Thrower, CWnd)
ON_COMMAND(1, &Thrower::OnCException)
ON_COMMAND(2, &Thrower::OnStd)
ON_COMMAND(3, &Thrower::OnInt)
ON_COMMAND(4, &Thrower::OnFine)
END_MESSAGE_MAP()

TEST(HandlerGuard, AThrowingHandlerIsReportedAndTheWindowGoesOn) {
    auto& in = platform::Interaction::Instance();
    // Starts from an empty transcript, so the lines found below come from this window's messages.
    in.Reset();
    Thrower w;
    ASSERT_TRUE(w.CreateEx(0, L"Thrower", L"", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    const struct {
        UINT id;
        const wchar_t* reported;
    } rows[] = {
        {1, L"error: window message handler: Encountered an improper argument."},
        {2, L"error: window message handler: handler failed"},
        {3, L"error: window message handler: unknown exception"},
    };
    for (const auto& r : rows) {
        // The exception must not come out of SendMessage; the failed command simply yields 0.
        EXPECT_EQ(w.SendMessage(WM_COMMAND, r.id, 0), 0) << r.id;
        std::vector<std::wstring> t = in.Transcript();
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t.back(), r.reported);
        // Sent after each failure to show that the window still dispatches commands: three rows
        // make the three counted below.
        w.SendMessage(WM_COMMAND, 4, 0);
    }
    EXPECT_EQ(w.handled, 3);
    w.DestroyWindow();
    in.Reset();
}

} // namespace
