// CCtrlResize: keeps the controls of a resizable dialog in place as its size
// changes (each recorded control moves and grows by its own share of the
// change), and stores and restores window positions in the install folder's
// "Using\WindowPos.ini" (keys TopLX, TopLY, Width, Height of a section the
// caller names, screen pixels).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <map>

class CWnd;

class CCtrlResize {
public:
    CCtrlResize() = default;

    // Remembers the dialog and its client rectangle as the reference.
    void InitDlg(CWnd* dialog);
    // Records control `id` as it is now, with the shares of the change its
    // left edge, top edge, width and height follow (0: fixed).
    void AddCtrl(int id, double fx, double fy, double fw, double fh);
    // Shifts the recorded reference of control `id`.
    void ModiCtrl(int id, int dLeft, int dTop, int dWidth, int dHeight);
    // Lays every recorded control out for a client area `width` × `height`.
    void ResizeAllCtrl(int width, int height);

    // Writes the window's screen position (and with `withSize` its size).
    static void SaveWinPos(const wchar_t* section, HWND window, int withSize);
    // Places the window as stored, unless its top-left corner would lie off
    // the screen (left edge past the screen width less 10, top edge past the
    // height less 20, or either negative). With `withSize` the stored size,
    // cut to the screen, is applied only when both stored measures are above
    // 0; otherwise the window is only moved.
    static void RestoreWinPos(const wchar_t* section, HWND window, int withSize);

private:
    struct Record {
        int id = 0;
        int mode[4] = {1, 1, 1, 1}; // 1 fixed, 2 follows the change
        double factor[4] = {0, 0, 0, 0};
        double left = 0, top = 0, width = 0, height = 0;
    };
    CWnd* m_dialog = nullptr;
    RECT m_reference{0, 0, 0, 0};
    std::map<int, Record> m_controls;
};

#pragma GCC visibility pop
