// The UI driver's step on the notification area (win/shellnotify.h):
//   tray left [N]      clicks icon N (from 0, in the order the icons were
//   tray right [N]     added; the first when N is left out) with that button:
//   tray double [N]    the button's press and release (a double click: press,
//                      release, double click, release) reach the icon's window
//                      as its callback message, one message each
//   tray balloon [N]   clicks the balloon the icon shows (NIN_BALLOONUSERCLICK)
// The step fails when there is no icon N, it has no callback message, or
// (balloon) it shows no balloon.
#include "base/winconst.h"
#include "ui/driver.h"
#include "win/shellnotify.h"

#include <cwchar>
#include <cwctype>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool ClickTray(const std::wstring& rest, std::wstring& error) {
    std::wistringstream words(rest);
    std::wstring how;
    words >> how;
    for (auto& c : how)
        c = static_cast<wchar_t>(std::towlower(c));
    long place = 0;
    if (std::wstring n; words >> n) {
        wchar_t* end = nullptr;
        place = std::wcstol(n.c_str(), &end, 10);
        if (end == n.c_str() || *end != 0 || place < 0) {
            error = L"the icon is given by its place, a number from 0";
            return false;
        }
    }
    std::vector<UINT> messages;
    if (how == L"left")
        messages = {WM_LBUTTONDOWN, WM_LBUTTONUP};
    else if (how == L"right")
        messages = {WM_RBUTTONDOWN, WM_RBUTTONUP};
    else if (how == L"double")
        messages = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    else if (how == L"balloon")
        messages = {NIN_BALLOONUSERCLICK};
    else {
        error = L"tray needs left, right, double or balloon";
        return false;
    }
    const std::vector<platform::TrayIcon> icons = platform::TrayIcons();
    if (static_cast<std::size_t>(place) >= icons.size()) {
        error = L"the notification area has no icon " + std::to_wstring(place);
        return false;
    }
    const platform::TrayIcon& icon = icons[static_cast<std::size_t>(place)];
    if (how == L"balloon" && icon.balloon.empty()) {
        error = L"the icon shows no balloon";
        return false;
    }
    for (UINT m : messages)
        if (!platform::ClickTrayIcon(icon.window, icon.id, m)) {
            error = L"the icon has no callback message";
            return false;
        }
    return true;
}

const bool gTrayStepAdded = (ui::SetHostStep(L"tray", ClickTray), true);

} // namespace
