/*
 * Moves a dialog's controls when its size changes and keeps window positions in an ini file.
 * InitDlg has to come first, since it takes the client area that later sizes are measured against.
 * AddCtrl then records where a control starts, ModiCtrl shifts that record, and ResizeAllCtrl
 * works out the new places from the records. SaveWinPos and RestoreWinPos use none of this state
 * and share only the file and its keys.
 */
#include "roadstore/ctrlresize.h"

#include "commonkit/folders.h"
#include "ui/gdi.h"
#include "ui/wnd.h"
#include "win/profile.h"

#include <algorithm>
#include <cmath>

namespace {

// "<install>\Using\WindowPos.ini"; empty when the install folder is unknown.
CString WindowPosFile() {
    CString install;
    if (!KV::GetInstallDir(install) || install.IsEmpty()) return CString();
    return install + L"Using\\WindowPos.ini";
}

int Trunc(double v) {
    return static_cast<int>(std::trunc(v));
}

} // namespace

void CCtrlResize::InitDlg(CWnd* dialog) {
    m_dialog = dialog;
    if (dialog) dialog->GetClientRect(&m_reference);
}

void CCtrlResize::AddCtrl(int id, double fx, double fy, double fw, double fh) {
    if (!m_dialog) return;
    CWnd* control = m_dialog->GetDlgItem(id);
    if (!control) return;
    CRect rect;
    control->GetWindowRect(&rect);
    // MoveWindow places a child in its parent's client coordinates, so the record is kept in them
    // too.
    m_dialog->ScreenToClient(&rect);
    Record r;
    r.id = id;
    const double factors[4] = {fx, fy, fw, fh};
    for (int i = 0; i < 4; ++i) {
        r.factor[i] = factors[i];
        // Mode 1 keeps the value fixed; mode 2 adds the factor's share of the dialog's growth.
        r.mode[i] = factors[i] == 0 ? 1 : 2;
    }
    r.left = rect.left;
    r.top = rect.top;
    r.width = rect.Width();
    r.height = rect.Height();
    m_controls[id] = r;
}

// Changes only the record; the control itself moves at the next ResizeAllCtrl.
void CCtrlResize::ModiCtrl(int id, int dLeft, int dTop, int dWidth, int dHeight) {
    auto it = m_controls.find(id);
    if (it == m_controls.end()) return;
    it->second.left += dLeft;
    it->second.top += dTop;
    it->second.width += dWidth;
    it->second.height += dHeight;
}

void CCtrlResize::ResizeAllCtrl(int width, int height) {
    if (!m_dialog) return;
    // Growth is measured from the InitDlg size, not the last size, so rounding does not add up
    // over many resizes.
    const double dx = m_reference.left + width - m_reference.right;
    const double dy = m_reference.top + height - m_reference.bottom;
    for (const auto& [id, r] : m_controls) {
        const double x = r.mode[0] == 1 ? r.left : r.left + dx * r.factor[0];
        // The right edge starts from the truncated left. With dx = 100, left 10, width 80 and both
        // factors 0.5, x is 60, right is 190 and the new width 130.
        const double right = r.mode[2] == 1 ? Trunc(x) + r.width : Trunc(x) + r.width + dx * r.factor[2];
        const double y = r.mode[1] == 1 ? r.top : r.top + dy * r.factor[1];
        const double bottom = r.mode[3] == 1 ? Trunc(y) + r.height : Trunc(y) + r.height + dy * r.factor[3];
        CWnd* control = m_dialog->GetDlgItem(id);
        if (!control) continue;
        control->MoveWindow(Trunc(x), Trunc(y), Trunc(right) - Trunc(x), Trunc(bottom) - Trunc(y), TRUE);
    }
}

void CCtrlResize::SaveWinPos(const wchar_t* section, HWND window, int withSize) {
    CString file = WindowPosFile();
    if (file.IsEmpty() || !section || !::IsWindow(window)) return;
    RECT rect{};
    CWnd::FromHandle(window)->GetWindowRect(&rect);
    auto write = [&](const wchar_t* key, long value) {
        CString text;
        text.Format(L"%d", static_cast<int>(value));
        ::WritePrivateProfileString(section, key, text, file);
    };
    write(L"TopLX", rect.left);
    write(L"TopLY", rect.top);
    if (!withSize) return;
    write(L"Width", rect.right - rect.left);
    write(L"Height", rect.bottom - rect.top);
}

void CCtrlResize::RestoreWinPos(const wchar_t* section, HWND window, int withSize) {
    CString file = WindowPosFile();
    if (file.IsEmpty() || !section || !::IsWindow(window)) return;
    auto read = [&](const wchar_t* key) {
        return static_cast<int>(::GetPrivateProfileInt(section, key, -1, file));
    };
    const int x = read(L"TopLX");
    const int y = read(L"TopLY");
    const int screenW = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenH = ::GetSystemMetrics(SM_CYSCREEN);
    // A missing key reads as -1, so a window never saved stays where it is.
    if (x < 0 || y < 0 || x > screenW - 10 || y > screenH - 20) return;
    if (withSize) {
        const int w = read(L"Width");
        const int h = read(L"Height");
        // Without a usable saved size the window is still moved below, keeping its present size.
        if (w > 0 && h > 0) {
            CWnd::FromHandle(window)->SetWindowPos(nullptr, x, y, std::min(w, screenW), std::min(h, screenH),
                                                   SWP_NOZORDER);
            return;
        }
    }
    CWnd::FromHandle(window)->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
}
