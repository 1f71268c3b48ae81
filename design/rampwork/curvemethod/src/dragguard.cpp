/*
 * Runs a drag callback and turns a throw into an error box, a completed editor command and a
 * closing dialog, so that no C++ exception leaves the drag.
 */
#include "dragguard.h"

#include "hostui/hostwnd.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "win/msgbox.h"

#include <exception>

namespace rampwork::curvemethod {
namespace {

// The longest reason a box shows.
constexpr int kMostReasonChars = 510;

} // namespace

bool RunGuardedDrag(CAcUiDialog& dialog, const wchar_t* caption, const wchar_t* program,
                    const std::function<void()>& drag) {
    bool failed = false;
    try {
        drag();
    } catch (const std::exception& e) {
        // what() is read as UTF-8 and widened first, so the limit of 510 counts wide characters,
        // not bytes.
        const CString reason = CString(platform::Utf8ToWide(e.what()).c_str()).Left(kMostReasonChars);
        CString text;
        text.Format(L"动态拖动时发生错误，错误原因：%s\n请重新启动%s后重试。", reason.GetString(), program);
        ::MessageBox(adsw_acadMainWnd(), text.GetString(), caption, MB_ICONERROR);
        failed = true;
    } catch (...) {
        CString text;
        text.Format(L"发生未知错误，\n请重新启动%s后重试。", program);
        ::MessageBox(adsw_acadMainWnd(), text.GetString(), caption, MB_ICONERROR);
        failed = true;
    }
    if (!failed) return true;
    dialog.CompleteEditorCommand();
    // Posted, not sent: the close is handled from the message queue, after this call has returned
    // to its caller.
    dialog.PostMessage(WM_CLOSE);
    return false;
}

} // namespace rampwork::curvemethod
