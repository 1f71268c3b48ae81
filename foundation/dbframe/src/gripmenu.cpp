#include "gripmenu.h"

#include "dbframe/services.h"

#include "ui/app.h"
#include "ui/menu.h"
#include "ui/wnd.h"

namespace Tarvel {
namespace {

// The hidden popup window that owns the menu: a WM_COMMAND from it goes to
// the pending callback with the command's whole WPARAM.
class CMsgWnd : public CWnd {
public:
    using CWnd::Create;
    BOOL Create(CWnd* parent) {
        return CreateEx(0, L"KvGripMenuWnd", L"", WS_POPUP, RECT{0, 0, 0, 0}, parent, 0);
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg && msg->message == WM_COMMAND) {
            firePendingGripMenu(static_cast<unsigned>(msg->wParam));
            return TRUE;
        }
        return CWnd::PreTranslateMessage(msg);
    }

protected:
    // This host delivers the menu's command to the window directly.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        firePendingGripMenu(static_cast<unsigned>(wParam));
        return TRUE;
    }
};

GripMenuItemCallback g_pendingCallback = nullptr;
AcDbObjectId g_pendingEntity;
CMsgWnd* g_window = nullptr;

} // namespace

void setPendingGripMenu(const AcDbObjectId& entityId, GripMenuItemCallback callback) {
    g_pendingEntity = entityId;
    g_pendingCallback = callback;
}

void firePendingGripMenu(unsigned item) {
    if (g_pendingCallback) g_pendingCallback(g_pendingEntity, item);
}

void trackGripMenu(HMENU menu, int x, int y) {
    if (g_window == nullptr) {
        g_window = new CMsgWnd;
        CView* view = getEditorServices()->GetDrawingView();
        if (!g_window->Create(view)) {
            delete g_window;
            g_window = nullptr;
            return;
        }
    }
    ::TrackPopupMenu(menu, 0, x, y, 0, g_window->GetSafeHwnd(), nullptr);
}

void destroyGripMenuWindow() {
    if (g_window == nullptr) return;
    g_window->DestroyWindow();
    delete g_window;
    g_window = nullptr;
}

} // namespace Tarvel
