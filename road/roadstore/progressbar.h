// The shared progress dialog of long calculations: a bar, its percentage, a
// line of information and an optional "退出" button that asks the
// calculation to stop.
//
// CProgressBar drives the one progress dialog of the process from the
// caller's thread. The dialog is modeless and lives on that thread; each
// SetPos and SetInfomation hands the pending input to the dialog, so the exit
// button and Escape reach it while the calculation runs. They set the
// cancelled flag only while the button is shown; the dialog stays open, and
// the calculation polls IsCanceled, stops by itself and calls Release.
//
//     CProgressBar::Init(nullptr, true);
//     for (...) { CProgressBar::SetPos(done * 100 / total); if (CProgressBar::IsCanceled()) break; }
//     CProgressBar::Release();
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "mfc/cstring.h"

class CProgressBar {
public:
    // Shows the dialog (reusing a shown one, whose cancelled flag stays) and
    // shows or hides its exit button. Returns without a dialog when it cannot
    // be made. Never waits for anything.
    static void Init(HWND owner, bool showButton);
    // The bar and "p%"; nothing without a dialog.
    static void SetPos(int percent);
    // The information line; nothing without a dialog.
    static void SetInfomation(const wchar_t* text);
    static bool IsCanceled();
    static void SetCanceled(bool cancelled);
    // Shows 100%, then closes the dialog; nothing without one.
    static void Release();

    // The dialog's window, null when none.
    static HWND Window();
};

// The dialog's control ids.
inline constexpr UINT IDD_PROGRESS = 1014;
inline constexpr UINT IDC_PROGRESS_BAR = 1007;
inline constexpr UINT IDC_PROGRESS_PERCENT = 1008;
inline constexpr UINT IDC_PROGRESS_INFO = 1009;

// A pipe trench or pipeline of a road-board template: shape ("圆形" round,
// "方形" square), kind, width and height in mm, distance from the centre
// line in m (negative to the left) and burial depth in m.
class GGGXData {
public:
    CString m_strShape;
    CString m_strKind;
    double m_dWidth = 0;
    double m_dHeight = 0;
    double m_dDist = 0;
    double m_dDepth = 0;
};

#pragma GCC visibility pop
