// The property palette window.
#include "attrpalette/palette/propertydlg.h"

#include "attrpalette/palette/paletteids.h"

#include "drafting/cadvar.h"
#include "modulekit/rbchain.h"

#include "base/resources.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/cursor.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The one palette of the process. It is null before OZMCreatePropertyDlg succeeds and after
// OZMDestroyPropertyDlg, so users of OZMPropertyDlg() must expect null.
COZMPropertyDlg* g_pOZMPropertyDlg = nullptr;

// Straight-line distance in pixels: from (100,100) to (106,108) it is 10, to (108,107) about 10.6.
double Distance(const CPoint& a, const CPoint& b) {
    return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

CPoint CursorPosition() {
    POINT p{};
    ::GetCursorPos(&p);
    return CPoint(p.x, p.y);
}

// Three empty paragraphs, then "无属性显示" centred, bold, black, 9 points,
// in 宋体 (code page 936).
const char kNoRecordNotice[] = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 "
                               "\xcb\xce\xcc\xe5;}}{\\colortbl ;\\red0\\green0\\blue0;}"
                               "\\pard\\par\\par\\par\\qc\\cf1\\b\\f0\\fs18 "
                               "\xce\xde\xca\xf4\xd0\xd4\xcf\xd4\xca\xbe\\b0\\par}";

// The part of the notice not yet handed over; ReadNotice moves it forward from call to call.
struct NoticeStream {
    const char* data;
    size_t left;
};

// The rich edit calls this repeatedly until it reports 0 bytes. A notice shorter than cb goes over
// in the first call, and the second copies nothing and so ends the stream. The return value 0
// means no error.
DWORD ReadNotice(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* done) {
    auto* stream = reinterpret_cast<NoticeStream*>(cookie);
    const size_t n = std::min(stream->left, static_cast<size_t>(cb));
    std::memcpy(buffer, stream->data, n);
    stream->data += n;
    stream->left -= n;
    *done = static_cast<LONG>(n);
    return 0;
}

} // namespace

BEGIN_MESSAGE_MAP(COZMPropertyDlg, CAcUiDialog)
ON_WM_CTLCOLOR()
ON_WM_NCHITTEST()
ON_WM_TIMER()
ON_BN_CLICKED(kIdcLock, &COZMPropertyDlg::OnLock)
ON_BN_CLICKED(kIdcClose, &COZMPropertyDlg::OnClosePalette)
ON_BN_CLICKED(kIdcEdit, &COZMPropertyDlg::OnEdit)
ON_BN_CLICKED(kIdcDisplayOff, &COZMPropertyDlg::OnDisplayOff)
END_MESSAGE_MAP()

COZMPropertyDlg::COZMPropertyDlg(CWnd* parent)
    : CAcUiDialog(kIddPropertyPalette, parent, platform::ThisModule()), m_richEdit(kIdrEditMenu) {}

COZMPropertyDlg::~COZMPropertyDlg() = default;

void COZMPropertyDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, kIdcDescription, m_richEdit);
    DDX_Control(dx, kIdcLock, m_btnLock);
    DDX_Control(dx, kIdcEdit, m_btnEdit);
    DDX_Control(dx, kIdcDisplayOff, m_btnDisplayOff);
    DDX_Control(dx, kIdcClose, m_btnClose);
}

BOOL COZMPropertyDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    const HINSTANCE module = platform::ThisModule();
    // Must be matched by the pop at the end; a return added in between would leave this module's
    // resources on top.
    acDocManager->pushResourceHandle(module);
    // Has to run before m_config.InterfaceColor is read below, because the reload is what fills
    // m_config.
    OZMReload();
    const HICON close = ::LoadIconW(module, MAKEINTRESOURCEW(kIdiClose));
    const HICON pressed = ::LoadIconW(module, MAKEINTRESOURCEW(kIdiPinPressed));
    const HICON flat = ::LoadIconW(module, MAKEINTRESOURCEW(kIdiPinFlat));
    m_btnClose.SetIcons(close);
    m_btnLock.SetIcons(flat, pressed);
    // The colours of the configuration as loaded now; a later reload keeps them.
    const COLORREF face = m_config.InterfaceColor;
    for (CMyButton* button : {&m_btnLock, &m_btnClose, &m_btnEdit, &m_btnDisplayOff})
        button->SetFaceColor(face);
    // A member, since OnCtlColor hands out its handle for as long as the window paints.
    m_brush.CreateSolidBrush(face);
    m_richEdit.SetBackgroundColor(FALSE, face);
    m_tooltip.Create(this);
    m_tooltip.Activate(TRUE);
    m_tooltip.AddTool(&m_btnDisplayOff, L"关闭动态查询");
    m_tooltip.AddTool(&m_btnClose, L"关闭窗口");
    m_tooltip.AddTool(&m_btnEdit, L"编辑");
    m_tooltip.AddTool(&m_btnLock, L"锁定位置");
    // The size is in tenths of a point, so 90 is 9 points. The button keeps only the handle, so
    // the font must live as long as the button.
    m_font.CreatePointFont(90, L"宋体");
    m_btnDisplayOff.SetFont(&m_font);
    acDocManager->popResourceHandle();
    return TRUE;
}

// Sees the messages of the child controls too, so moving over a button also activates the palette
// and sets the flag that OnAcadKeepFocus answers with.
BOOL COZMPropertyDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_MOUSEMOVE) {
        SetActiveWindow();
        m_bKeepFocus = true;
    }
    // Messages can arrive before OnInitDialog has created the tooltip.
    if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(msg);
    return CAcUiDialog::PreTranslateMessage(msg);
}

// The base class's brush is dropped in favour of the palette's own. Transparent mode keeps text
// from painting its own background box over that colour.
HBRUSH COZMPropertyDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    CAcUiDialog::OnCtlColor(dc, wnd, ctlColor);
    if (dc != nullptr) dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

LRESULT COZMPropertyDlg::OnNcHitTest(CPoint point) {
    CAcUiDialog::OnNcHitTest(point);
    return HTCAPTION; // dragged from any free spot
}

// This only ever clears the flag. Once the cursor was found outside, the answer stays FALSE, even
// back over the palette, until PreTranslateMessage sees a mouse move.
LRESULT COZMPropertyDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    CRect rect;
    GetWindowRect(&rect);
    if (!rect.PtInRect(CursorPosition())) m_bKeepFocus = false;
    return m_bKeepFocus ? TRUE : FALSE;
}

// Changes the text at once but leaves opening the window to ShowDelayed. Setting a timer that is
// already running restarts it, so a second entity within the delay waits the full delay again,
// measured from its own trigger point.
void COZMPropertyDlg::ShowEntity(AcDbObjectId id) {
    CString text;
    if (OZMGetEntityText(id, text, m_config)) {
        m_idCurrent = id;
        m_richEdit.SetWindowText(text);
        m_ptTrigger = CursorPosition();
        // A delay set below 0 waits its absolute value: the timer's interval
        // is unsigned.
        SetTimer(kShowTimer, static_cast<UINT>(std::abs(m_nDelay)), nullptr);
        return;
    }
    m_idCurrent = AcDbObjectId::kNull;
    ShowNoRecordNotice();
}

void COZMPropertyDlg::ShowNoRecordNotice() {
    // The terminating null is not part of the RTF, hence the minus one. The structure may stay on
    // the stack because StreamIn finishes reading before it returns.
    NoticeStream data{kNoRecordNotice, sizeof kNoRecordNotice - 1};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&data), 0, ReadNotice};
    m_richEdit.StreamIn(SF_RTF, stream);
}

void COZMPropertyDlg::OnTimer(UINT_PTR id) {
    if (id == kShowTimer) {
        ShowDelayed();
    } else if (id == kHideTimer) {
        HideWhenLeft();
    } else {
        CAcUiDialog::OnTimer(id);
    }
}

void COZMPropertyDlg::ShowDelayed() {
    // Windows timers repeat, so this one is stopped to act once for each ShowEntity.
    KillTimer(kShowTimer);
    const CPoint cursor = CursorPosition();
    // The cursor went on moving, so nothing opens and the anchor stays. A distance of exactly
    // kRestRadius still counts as resting.
    if (Distance(cursor, m_ptTrigger) > kRestRadius) return;
    if (!IsWindowVisible()) {
        // A locked palette reopens where it last stood.
        if (!IsLocked()) {
            CRect rect;
            GetWindowRect(&rect);
            const int width = rect.Width(), height = rect.Height();
            // On a screen 1920 wide with a palette 200 wide, a cursor at 1700 opens it at 1702,
            // and one at 1750 opens it to the left, at 1550. The vertical choice works alike, with
            // the bottom kBottomMargin pixels counted as off the screen.
            const int left = cursor.x + width > ::GetSystemMetrics(SM_CXSCREEN) ? cursor.x - width : cursor.x + 2;
            const int top = cursor.y + height > ::GetSystemMetrics(SM_CYSCREEN) - kBottomMargin ? cursor.y - height
                                                                                                 : cursor.y + 2;
            SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        ShowWindow(SW_SHOW);
        SetTimer(kHideTimer, kHidePeriod, nullptr);
    }
    // Also set when the palette was already visible, so the hide check then measures from the
    // newest resting point.
    m_ptAnchor = cursor;
}

void COZMPropertyDlg::HideWhenLeft() {
    // The timer keeps running while locked, so the first tick after unlocking can hide the
    // palette.
    if (IsLocked()) return;
    const CPoint cursor = CursorPosition();
    CRect rect;
    GetWindowRect(&rect);
    if (Distance(cursor, m_ptAnchor) <= kRestRadius || rect.PtInRect(cursor)) return;
    ShowWindow(SW_HIDE);
    KillTimer(kHideTimer);
}

void COZMPropertyDlg::OnLock() {
    m_btnLock.SetPressed(!m_btnLock.IsPressed());
}

void COZMPropertyDlg::OnClosePalette() {
    ShowWindow(SW_HIDE);
    CancelEditorCommand();
}

void COZMPropertyDlg::OnDisplayOff() {
    OZMDisplayOff();
    ShowWindow(SW_HIDE);
    CancelEditorCommand();
}

void COZMPropertyDlg::OnEdit() {
    ShowWindow(SW_HIDE);
    CancelEditorCommand();
    {
        // Opened only to learn whether the entity still exists. The inner scope closes it again
        // before the selection is made and the command typed.
        AcDbEntityPointer entity(m_idCurrent, AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk) return; // gone: nothing to edit
    }
    ads_name name;
    if (acdbGetAdsName(name, m_idCurrent) != Acad::eOk) return;
    KV::ClearAcadCmdLine();
    // PICKFIRST stays on: the typed command runs after this handler and
    // needs the pick-first set.
    resbuf on{};
    on.restype = RTSHORT;
    on.resval.rint = 1;
    acedSetVar(L"PICKFIRST", &on);
    ads_name set;
    if (acedSSAdd(name, nullptr, set) != RTNORM) return;
    acedSSSetFirst(set, nullptr);
    KV::SendMsgToAcad(m_config.ExtendCmd, true);
    acedSSFree(set);
}

COZMPropertyDlg* OZMPropertyDlg() {
    return g_pOZMPropertyDlg;
}

bool OZMCreatePropertyDlg() {
    if (g_pOZMPropertyDlg != nullptr) return true;
    CWnd* frame = acedGetAcadFrame();
    // Set before Create, because OnInitDialog runs inside Create and code called from there can
    // then already find the palette.
    g_pOZMPropertyDlg = new COZMPropertyDlg(frame);
    if (!g_pOZMPropertyDlg->Create(kIddPropertyPalette, frame)) {
        delete g_pOZMPropertyDlg;
        g_pOZMPropertyDlg = nullptr;
        return false;
    }
    return true;
}

void OZMDestroyPropertyDlg() {
    COZMPropertyDlg* dialog = g_pOZMPropertyDlg;
    // Cleared first, so that nothing run while the window is destroyed can obtain the dying
    // palette. The window goes before the object, while the handlers of the class still exist.
    g_pOZMPropertyDlg = nullptr;
    if (dialog == nullptr) return;
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
}
