/*
 * Builds the editor's main window and connects it with the shared GroundEditor. OnCreate makes the
 * toolbar, mode list, status bar and chart bar, then hands the editor a pointer to the list and
 * callbacks into the frame; OnClose clears these again before the window goes. Commands act on the
 * shared editor, and those that would replace its data first call ConfirmReplace with Save as the
 * callback. A pick request runs through OnPick, which records the request, writes the exchange
 * file and closes the window by way of OnClose. The persistent base restores the window's place on
 * first activation and stores it on destruction.
 */
#include "levelsheet/frame/mainframe.h"
#include "commonkit/rowfile.h"

#include "levelsheet/doc/handoff.h"
#include "levelsheet/doc/makelistdlg.h"
#include "levelsheet/frame/elevdlg.h"
#include "levelsheet/frame/setdlg.h"
#include "levelsheet/view/levelsheetview.h"
#include "levelsheet/view/offsetdlg.h"
#include "toolimages.h"

#include "base/iconfile.h"
#include "base/resources.h"
#include "commonkit/message.h"
#include "roadstore/curprj.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"
#include "roadstore/share.h"
#include "ui/accel.h"
#include "ui/gdi.h"
#include "ui/menu.h"
#include "win/cursor.h"
#include "win/input.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

constexpr const wchar_t* kTitle = L"Tarvel市政道路-横断面数据编辑器";
constexpr const wchar_t* kPlaceSection = L"MainWnd";
constexpr int kLeastWidth = 500, kLeastHeight = 400;
constexpr UINT kChartBarId = 124, kChartId = 2005;
// This number is shared by the chart's popup menu and by the toolbar whose images that menu shows;
// the resource types differ, so they do not clash.
constexpr UINT IDR_CHART_MENU = 156;
constexpr UINT kAccelerators = 128;
constexpr UINT IDR_EXPORT_MENU = 159;
constexpr COLORREF kPlotFill = RGB(192, 192, 192);
// Index into kToolButtons with separators counted: they stand at 5, 8, 14 and 18, so 18 is the
// fourth. Adding or removing a button before it means changing this number too, or the list would
// cover another item.
constexpr int kModeListPosition = 18;
constexpr UINT kExportButton = 32833;
// The ground line's series and the points' offsets on the centre line.
constexpr COLORREF kGroundLine = RGB(255, 0, 0);

// The main toolbar's buttons (0: a separator).
constexpr UINT kToolButtons[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_IMPORT_CUSTOM, kExportButton, ID_FILE_SAVE, 0,
                             ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_BROWSE_STAKE, ID_PROFILE_GROUND, ID_FIXED_OFFSET,
                             ID_INSERT_SECTION, ID_DELETE_SECTION, 0, ID_STAKE_LIST, ID_SETTINGS, ID_SORT_BY_STAKE,
                             0, 0xE140, 0, ID_FULL_SCREEN, 0, ID_IMPORT_EXCEL, ID_EXPORT_EXCEL};
constexpr UINT kFullScreenButtons[] = {ID_FULL_SCREEN};
constexpr UINT kChartMenuButtons[] = {ID_CHART_LINES, ID_CHART_DOTS};
constexpr UINT IDR_MAINFRAME = 128, IDR_FULL_SCREEN = 132;
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// A toolbar resource and its images, one a button.
template <std::size_t N> platform::BinaryResource ToolBar(UINT id, const UINT (&buttons)[N]) {
    return ui::ToolBarResource(id, std::vector<UINT>(buttons, buttons + N), levelsheet::kToolImageWidth,
                               levelsheet::kToolImageHeight);
}
// The strip holds pictures for real buttons only, so separators are left out of the count. For
// kToolButtons, 25 entries less 6 separators give 19 images.
template <std::size_t N> platform::BinaryResource ToolBarBitmap(UINT id, const UINT (&buttons)[N]) {
    const auto images = std::count_if(buttons, buttons + N, [](UINT b) { return b != ID_SEPARATOR; });
    return {.type = RT_BITMAP, .name = id, .bytes = levelsheet::ToolBarImages(static_cast<int>(images))};
}

// The program's small icon: a red ground line over a grey field.
std::vector<BYTE> ProgramIcon() {
    // The ground row rises from 10 near the sides to 7 in the middle: x = 1 gives 10 - 0, x = 7
    // gives 10 - 3, and x = 8 gives 10 - 3 again. Rows above the line are light, rows below it
    // darker, and the outermost pixels form the border.
    return platform::IconFileBytes(16, 16, [](int x, int y) -> std::uint32_t {
        if (x == 0 || y == 0 || x == 15 || y == 15) return 0xFF404040u;
        const int ground = 10 - (x < 8 ? x / 2 : (15 - x) / 2);
        return y == ground ? 0xFFFF0000u : y > ground ? 0xFF808080u : 0xFFC0C0C0u;
    });
}

// Both popup menus are wrapped in one unnamed top-level entry, because the handlers load the menu
// and track GetSubMenu(0). The toolbar, its bitmap, the icon and the accelerators can all use 128,
// since a resource is found by type and number together.
const platform::ResourceRegistration kFrameResources({
    .strings = {{ID_INDICATOR_CAPS, L"大写"}, {ID_INDICATOR_NUM, L"数字"}, {ID_INDICATOR_SCRL, L"滚动"}},
    .menus = {{IDR_CHART_MENU, {{L"", 0, MF_POPUP, {{L"点线式", ID_CHART_LINES}, {L"点式", ID_CHART_DOTS}}}}},
              {IDR_EXPORT_MENU,
               {{L"",
                 0,
                 MF_POPUP,
                 {{L"绝对高程", ID_EXPORT_ABSOLUTE},
                  {L"相对中桩", ID_EXPORT_RELATIVE_CENTRE},
                  {L"相对前点", ID_EXPORT_RELATIVE_PREVIOUS}}}}}},
    .binaries = {ToolBar(IDR_MAINFRAME, kToolButtons), ToolBarBitmap(IDR_MAINFRAME, kToolButtons),
                 ToolBar(IDR_FULL_SCREEN, kFullScreenButtons), ToolBarBitmap(IDR_FULL_SCREEN, kFullScreenButtons),
                 ToolBar(IDR_CHART_MENU, kChartMenuButtons), ToolBarBitmap(IDR_CHART_MENU, kChartMenuButtons),
                 {.type = RT_GROUP_ICON, .name = IDR_MAINFRAME, .bytes = ProgramIcon()},
                 ui::AcceleratorResource(
        kAccelerators,
        {{FVIRTKEY | FCONTROL, 'B', ID_BROWSE_STAKE},   {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
         {FVIRTKEY | FCONTROL, 'D', ID_DELETE_SECTION}, {FVIRTKEY | FCONTROL, 'I', ID_INSERT_SECTION},
         {FVIRTKEY | FCONTROL, 'L', ID_STAKE_LIST},     {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
         {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},      {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
         {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},      {FVIRTKEY | FCONTROL, 'T', ID_PICK},
         {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},     {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
         {FVIRTKEY | FSHIFT, VK_DELETE, 0xE123},        {FVIRTKEY, VK_F6, 0xE150},
         {FVIRTKEY | FSHIFT, VK_F6, 0xE151},            {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
         {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE}, {FVIRTKEY | FCONTROL, 'X', 0xE123},
         {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO}})},
});

} // namespace

// The persistent frame.

IMPLEMENT_DYNAMIC(CPersistentFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CPersistentFrame, CFrameWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CRect CPersistentFrame::StoredRect(const CString& text) {
    // The default is returned as it stands, without the minimum check below: from 10 to 500 it is
    // 490 wide.
    if (text.IsEmpty()) return CRect(10, 10, kLeastWidth, kLeastHeight);
    // The fields the frame wrote, five characters each (no number: 0).
    auto at = [&](int position) {
        CString field = text.Mid(position, 5);
        field.Trim();
        int value = 0;
        KV::ReadWholeInt(field, value);
        return value;
    };
    // OnDestroy writes four digits and a blank per value, hence the steps of five: "0100 0050 1100
    // 0850" gives (100, 50, 1100, 850). The format and these positions must change together.
    CRect r(at(0), at(5), at(10), at(15));
    // Width and height are checked separately. Left 100 and right 400 become 0 and 500, while a
    // sufficient height keeps its stored top and bottom.
    if (r.right - r.left < kLeastWidth) {
        r.left = 0;
        r.right = kLeastWidth;
    }
    if (r.bottom - r.top < kLeastHeight) {
        r.top = 0;
        r.bottom = kLeastHeight;
    }
    return r;
}

// The first call ignores cmdShow and takes the place and show state from the profile; later calls
// go straight to the base. The flag is cleared before anything else, so an activation caused by
// the steps below does not restore again.
void CPersistentFrame::ActivateFrame(int cmdShow) {
    if (!m_bFirstTime) return CFrameWnd::ActivateFrame(cmdShow);
    m_bFirstTime = false;
    CWinApp* app = AfxGetApp();
    const CString stored = app ? app->GetProfileString(kPlaceSection, L"Rect", L"") : CString();
    const CRect r = StoredRect(stored);
    int show = SW_SHOWNORMAL;
    // The "Icon" entry wins over "Max" when both are set. Without an application object the window
    // opens normally in the default rectangle.
    if (app && app->GetProfileInt(kPlaceSection, L"Icon", 0))
        show = SW_SHOWMINNOACTIVE;
    else if (app && app->GetProfileInt(kPlaceSection, L"Max", 0))
        show = SW_SHOWMAXIMIZED;
    // The bars whose state is loaded must exist by now; OnCreate has made them while the window
    // was being created.
    if (app && app->m_pszProfileName) LoadBarState(app->m_pszProfileName);
    MoveWindow(&r);
    CFrameWnd::ActivateFrame(show);
}

void CPersistentFrame::OnDestroy() {
    CRect r;
    GetWindowRect(&r);
    CString text;
    text.Format(L"%04d %04d %04d %04d", static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                static_cast<int>(r.bottom));
    // The bar layout is saved before the base handler runs, while the docked bars are still in
    // place.
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileString(kPlaceSection, L"Rect", text);
        if (app->m_pszProfileName) SaveBarState(app->m_pszProfileName);
    }
    CFrameWnd::OnDestroy();
}

// The chart bar.

BEGIN_MESSAGE_MAP(CCoolBar, CSizingControlBar)
ON_WM_SIZE()
ON_WM_RBUTTONDOWN()
ON_MESSAGE(WM_CHART_POINT_TEXT, &CCoolBar::OnPointText)
END_MESSAGE_MAP()

CString CCoolBar::PointTip(const CDataPoint& point) {
    CString x, y;
    x.Format(L"%.4f", point.m_dX);
    y.Format(L"%.4f", point.m_dY);
    return L"平距:" + DL::TrimRight0(x) + L"\n" + L"高程:" + DL::TrimRight0(y);
}

LRESULT CCoolBar::OnPointText(WPARAM wParam, LPARAM lParam) {
    const auto* point = reinterpret_cast<const CDataPoint*>(wParam);
    auto* text = reinterpret_cast<CString*>(lParam);
    // The sender passes the addresses of its point and of the text to fill. The answer travels
    // through lParam, and the returned 0 carries no information.
    if (point && text) *text = PointTip(*point);
    return 0;
}

BOOL CCoolBar::Create(LPCTSTR windowName, CWnd* parent, UINT id, DWORD style) {
    // Stored before the base creates the window, so that WindowProc can forward notifications from
    // the start. The handle is kept because docking later gives the bar another parent window, a
    // dock bar.
    m_hNotifyWnd = parent ? parent->GetSafeHwnd() : nullptr;
    return CSizingControlBar::Create(windowName, parent, id, style);
}

BOOL CCoolBar::Create(LPCTSTR windowName, CWnd* parent, CSize sizeDefault, BOOL hasGripper, UINT id, DWORD style) {
    m_hNotifyWnd = parent ? parent->GetSafeHwnd() : nullptr;
    return CSizingControlBar::Create(windowName, parent, sizeDefault, hasGripper, id, style);
}

// Docked horizontally, the gripper is a strip to the left of the client area, so the button goes
// 14 pixels left of it. Otherwise the strip is on top, and the button sits above the right-hand
// end. The result is in the same coordinates as `client`.
void CCoolBar::PlaceCloseButton(const CRect& client) {
    if (IsHorzDocked())
        m_ptClose = CPoint(client.left - 14, client.top);
    else
        m_ptClose = CPoint(client.right - 12, client.top - 14);
}

void CCoolBar::NcCalcClient(LPRECT rect, UINT dockBarId) {
    rect->left += kBorder;
    rect->top += kBorder;
    rect->right -= kBorder;
    rect->bottom -= kBorder;
    if (!HasGripper()) return;
    // The gripper takes its 12 pixels from the left in a top or bottom dock, and from the top
    // elsewhere. The docking side comes from the argument, as the layout may be worked out for a
    // new place.
    if (dockBarId == AFX_IDW_DOCKBAR_TOP || dockBarId == AFX_IDW_DOCKBAR_BOTTOM)
        rect->left += kGripper;
    else
        rect->top += kGripper;
    // A bar smaller than its borders and gripper would give an inverted rectangle; it is reduced
    // to an empty one instead.
    if (rect->right < rect->left) rect->right = rect->left;
    if (rect->bottom < rect->top) rect->bottom = rect->top;
    PlaceCloseButton(CRect(*rect));
}

CRect CCoolBar::CloseButtonRect() {
    if (!HasGripper()) return CRect();
    // The position is worked out anew on each call, because m_ptClose may still hold coordinates
    // from NcCalcClient, whose rectangle has a different origin.
    PlaceCloseButton(GetClientArea());
    return CRect(m_ptClose, CSize(kCloseButton, kCloseButton));
}

void CCoolBar::NcPaintGripper(CDC* dc, CRect client) {
    if (!dc || !HasGripper()) return;
    PlaceCloseButton(client);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT), shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // Two raised lines beside the button, 3 pixels wide.
    for (const int at : {3, 7}) {
        if (IsHorzDocked()) {
            const CRect line(m_ptClose.x + at, m_ptClose.y + 16, m_ptClose.x + at + 3, client.bottom);
            if (line.bottom > line.top) dc->Draw3dRect(&line, light, shadow);
        } else {
            const CRect line(client.left, m_ptClose.y + at, m_ptClose.x - 3, m_ptClose.y + at + 3);
            if (line.right > line.left) dc->Draw3dRect(&line, light, shadow);
        }
    }
    const CRect button(m_ptClose, CSize(kCloseButton, kCloseButton));
    // The border swaps its two colours to look pressed, appears raised under the cursor and is
    // absent otherwise.
    if (m_bClosePushed)
        dc->Draw3dRect(&button, shadow, light);
    else if (m_bCloseHover)
        dc->Draw3dRect(&button, light, shadow);
    CFont glyph;
    // The size is in tenths of a point and is scaled against the screen resolution to keep the
    // glyph's pixel size: 60 at 96 dpi and 30 at 192 dpi both come to 8 pixels. In Marlett the
    // letter "r" is the close cross.
    if (!glyph.CreatePointFont(60 * 96 / std::max(1, dc->GetDeviceCaps(LOGPIXELSX)), L"Marlett", dc)) return;
    CFont* old = dc->SelectObject(&glyph);
    dc->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->TextOut(button.left + 3, button.top + 3, L"r");
    dc->SetBkMode(oldMode);
    // The old font must go back before `glyph` is destroyed, since GDI does not delete a font
    // properly while it is selected.
    if (old) dc->SelectObject(old);
}

// Runs with the framework's regular command updates, so hover and press are polled here instead of
// being followed through mouse messages.
void CCoolBar::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) {
    CSizingControlBar::OnUpdateCmdUI(target, disableIfNoHandler);
    if (!m_hWnd) return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    // Screen coordinates become window coordinates, the system CloseButtonRect uses.
    cursor.Offset(-window.left, -window.top);
    const bool hover = CloseButtonRect().PtInRect(cursor) != FALSE;
    const bool pushed = hover && ::GetKeyState(VK_LBUTTON) < 0;
    const HWND focus = ::GetFocus();
    const bool inside = focus && ::IsChild(m_hWnd, focus);
    // Comparing with the last state avoids repainting the gripper, and the flicker that brings, on
    // each update when nothing has changed.
    if (hover == m_bCloseHover && pushed == m_bClosePushed && inside == m_bFocusInside) return;
    m_bCloseHover = hover;
    m_bClosePushed = pushed;
    m_bFocusInside = inside;
    SendMessage(WM_NCPAINT, 0, 0);
}

LRESULT CCoolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NOTIFY:
        // The chart's notifications would otherwise end at the bar. They are passed to the window
        // given at creation, and that window's result is not returned to the sender.
        if (m_hNotifyWnd && ::IsWindow(m_hNotifyWnd)) ::SendMessage(m_hNotifyWnd, WM_NOTIFY, wParam, lParam);
        return 0;
    case WM_NCHITTEST: {
        const LRESULT hit = CSizingControlBar::WindowProc(message, wParam, lParam);
        if (hit != HTCLIENT) return hit;
        CPoint point(AFX_POINT_OF(lParam));
        CRect window;
        GetWindowRect(&window);
        point.Offset(-window.left, -window.top);
        // Reporting HTCLOSE over the drawn button makes the system treat it as a close button.
        // Hits outside the client code keep the base result.
        return CloseButtonRect().PtInRect(point) ? HTCLOSE : hit;
    }
    case WM_SETTEXT: {
        const LRESULT result = CSizingControlBar::WindowProc(message, wParam, lParam);
        // The base stores the new title, then the non-client area is painted again to match it.
        SendMessage(WM_NCPAINT, 0, 0);
        return result;
    }
    default:
        return CSizingControlBar::WindowProc(message, wParam, lParam);
    }
}

void CCoolBar::OnSize(UINT type, int cx, int cy) {
    CSizingControlBar::OnSize(type, cx, cy);
    // Size messages also arrive while the bar is being created, before OnCreate of the frame has
    // set m_pChart.
    if (!m_pChart || !m_pChart->GetSafeHwnd()) return;
    const CRect area = GetClientArea();
    m_pChart->MoveWindow(&area);
}

void CCoolBar::OnRButtonDown(UINT flags, CPoint point) {
    CMenu menu;
    if (!menu.LoadMenu(IDR_CHART_MENU)) return;
    // The images are loaded at the first right click and reused afterwards; a found picture for
    // ID_CHART_LINES means they are already there. Without images the menu still opens as plain
    // text.
    if (m_menuImages.Image(ID_CHART_LINES) || m_menuImages.Load(IDR_CHART_MENU)) m_menuImages.Apply(menu);
    ClientToScreen(&point);
    // The owner is the parent frame, so the chosen command reaches CMainFrame::OnChartStyle.
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, GetParentFrame());
}

// The main frame.

IMPLEMENT_DYNCREATE(CMainFrame, CPersistentFrame)

BEGIN_MESSAGE_MAP(CMainFrame, CPersistentFrame)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_SYSCOMMAND()
ON_WM_GETMINMAXINFO()
ON_MESSAGE(WM_INITMENU, &CMainFrame::OnInitMenu)
ON_MESSAGE(WM_NCLBUTTONDOWN, &CMainFrame::OnNcLButtonDown)
ON_COMMAND(ID_BROWSE_STAKE, &CMainFrame::OnBrowse)
ON_COMMAND(ID_FIXED_OFFSET, &CMainFrame::OnFixedOffset)
ON_COMMAND(ID_SETTINGS, &CMainFrame::OnSettings)
ON_COMMAND(ID_STAKE_LIST, &CMainFrame::OnStakeList)
ON_COMMAND_RANGE(ID_PICK, ID_PICK, &CMainFrame::OnPick)
ON_COMMAND_RANGE(ID_CYCLE_PICK, ID_CYCLE_PICK, &CMainFrame::OnPick)
ON_COMMAND(ID_CENTRE_OFFSET, &CMainFrame::OnCentreOffset)
ON_COMMAND_RANGE(ID_CHART_LINES, ID_CHART_DOTS, &CMainFrame::OnChartStyle)
ON_COMMAND(ID_FULL_SCREEN, &CMainFrame::OnFullScreen)
ON_COMMAND(kExportButton, &CMainFrame::OnExportMenu)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() { m_strTitle = kTitle; }

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    m_strTitle = kTitle;
    return CPersistentFrame::PreCreateWindow(cs);
}

BOOL CMainFrame::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, void* context) {
    // The base call has to come first, because the menu that receives the images exists only after
    // it.
    if (!CPersistentFrame::LoadFrame(resourceId, style, parent, context)) return FALSE;
    // The menu shows the main toolbar's images.
    if (CMenu* menu = GetMenu(); menu && m_menuImages.Load(IDR_MAINFRAME)) m_menuImages.Apply(*menu);
    return TRUE;
}

// Returning -1 makes the window's creation fail. That is the answer to a missing main toolbar or
// status bar; a mode list, chart bar or chart that cannot be created is simply left out.
int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CPersistentFrame::OnCreate(cs) == -1) return -1;
    m_bHandOffClose = false;
    m_bSpecialFormat = false;
    LoadAccelTable(MAKEINTRESOURCE(kAccelerators));
    levelsheet::GroundEditor& editor = levelsheet::Editor();
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    // The elevation-mode list stands in the fourth separator.
    {
        CClientDC dc(this);
        // The grid's font is selected before measuring, because the list uses the same font and
        // its size is counted in characters and lines.
        CFont* old = editor.gridFont ? dc.SelectObject(editor.gridFont) : nullptr;
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        if (old) dc.SelectObject(old);
        const int w = tm.tmAveCharWidth, h = tm.tmHeight + tm.tmExternalLeading;
        // Widens the separator before its rectangle is read, so the list gets the new width. With
        // characters 8 pixels wide, the gap becomes 104 pixels and the list starts 16 pixels into
        // it.
        m_wndToolBar.SetButtonInfo(kModeListPosition, IDC_MODE_LIST, TBBS_SEPARATOR, 13 * w);
        CRect r;
        m_wndToolBar.GetItemRect(kModeListPosition, &r);
        r.OffsetRect(2 * w, 0);
        // For a drop-down list the height given at creation includes the opened part, here about
        // twelve text lines, not just the closed box.
        r.bottom = r.top + 12 * h;
        if (m_modeList.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, r, &m_wndToolBar, IDC_MODE_LIST)) {
            for (const wchar_t* item : {L"绝对高程", L"相对中桩", L"相对前点"})
                m_modeList.AddString(item);
            m_modeList.SetCurSel(0);
            if (editor.gridFont) m_modeList.SetFont(editor.gridFont);
            // The editor keeps a bare pointer to a member of this frame, which OnClose must
            // therefore clear.
            editor.modeList = &m_modeList;
        }
    }
    if (!m_wndStatusBar.Create(this) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    // Docking needs consent from both sides: the bar and the frame are enabled before
    // DockControlBar is called.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    if (HICON icon = ::LoadIcon(kFrameResources.Module(), MAKEINTRESOURCE(IDR_MAINFRAME))) SetIcon(icon, FALSE);
    DockControlBar(&m_wndToolBar);
    if (editor.platform == 1 &&
        m_wndChartBar.Create(L"自然地面线", this, CSize(200, 100), TRUE, kChartBarId, WS_CHILD | WS_VISIBLE | CBRS_TOP)) {
        m_wndChartBar.SetBarStyle(m_wndChartBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
        m_wndChartBar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndChartBar, AFX_IDW_DOCKBAR_BOTTOM);
        if (m_chart.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100}, &m_wndChartBar, kChartId)) {
            m_wndChartBar.m_pChart = &m_chart;
            m_chart.SetBkColor(::GetSysColor(COLOR_WINDOW));
            m_chart.m_chart.m_scale.SetAxisColor(::GetSysColor(COLOR_WINDOWTEXT));
            m_chart.m_legend.SetEntryTextColor(::GetSysColor(COLOR_WINDOWTEXT));
            m_chart.m_chart.m_scale.m_crPlotFill = kPlotFill;
            m_chart.SetChartType(editor.chartType);
            for (int axis : {kAxisX, kAxisY})
                m_chart.SetAxisStyle(axis | m_chart.m_chart.m_scale.GetStyle(axis) | kTickLabels);
            // Placeholder ranges, shown until BrowseStake sets the ranges from a section's own
            // points.
            m_chart.SetAxisRange(kAxisX, 0, 24);
            m_chart.m_chart.m_scale.SetSteps(kAxisX, 0.5, 0.5);
            m_chart.SetAxisRange(kAxisY, 0, 100);
            m_chart.m_chart.m_scale.SetSteps(kAxisY, 20, 20);
            m_chart.m_chart.m_scale.SetFormat(kAxisX, L"%.3f");
            m_chart.m_chart.m_scale.SetFormat(kAxisY, L"%.3f");
            m_chart.m_bShowHeader = false;
            m_chart.RecalcLayout();
            m_chart.m_bShowFooter = false;
            m_chart.RecalcLayout();
            m_chart.RedrawAll(true);
            m_chart.Refresh();
            // Installed only when the chart window exists. The callback captures this frame, so it
            // must not outlive it.
            editor.chartSection = [this](int index) { BrowseStake(index); };
        }
    }
    editor.toggleFullScreen = [this] { ToggleFullScreen(); };
    m_wndToolBar.SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
    // The extended style draws the arrow, and the button style makes that one button a drop-down.
    // The index is looked up by command, so moving the button in kToolButtons does no harm here.
    const int exportAt = m_wndToolBar.CommandToIndex(kExportButton);
    if (exportAt >= 0) m_wndToolBar.SetButtonStyle(exportAt, m_wndToolBar.GetButtonStyle(exportAt) | TBBS_DROPDOWN);
    return 0;
}

CLevelsheetDoc* CMainFrame::Document() const { return dynamic_cast<CLevelsheetDoc*>(GetActiveDocument()); }

int CMainFrame::CurrentSection() const {
    const auto* view = dynamic_cast<const CLevelsheetView*>(GetActiveView());
    // A section takes three grid rows: rows 0 to 2 belong to section 0, rows 3 to 5 to section 1.
    // Without a grid view the answer is 0, which need not exist in empty data, so callers check it
    // against the size.
    return view ? view->GetCurRow() / 3 : 0;
}

bool CMainFrame::Save() {
    CLevelsheetDoc* doc = Document();
    return doc && doc->OnFileSave();
}

int CMainFrame::UserType() const { return DL::GetUserType(); }

void CMainFrame::InitFileMenu() {
    // m_bSpecialFormat also records that the items are in, as this runs each time the menu opens.
    // It is set only once the File menu has been found, so an earlier attempt without a menu is
    // repeated.
    if (m_bSpecialFormat || UserType() != 0) return;
    CMenu* menu = GetMenu();
    CMenu* file = menu ? menu->GetSubMenu(0) : nullptr;
    if (!file) return;
    m_bSpecialFormat = true;
    CString import, exportText;
    import.LoadString(ID_IMPORT_INSTITUTE);
    exportText.LoadString(ID_EXPORT_INSTITUTE);
    // The positions count on the insertions before them: import takes place 3, export 4 and the
    // separator 5, and the former item 3 ends up at 6.
    file->InsertMenu(3, MF_BYPOSITION | MF_STRING, ID_IMPORT_INSTITUTE, import);
    file->InsertMenu(4, MF_BYPOSITION | MF_STRING, ID_EXPORT_INSTITUTE, exportText);
    file->InsertMenu(5, MF_BYPOSITION | MF_SEPARATOR);
}

LRESULT CMainFrame::OnNcLButtonDown(WPARAM, LPARAM) {
    // A click on the caption or a border first stores the cell being edited.
    if (auto* view = dynamic_cast<CLevelsheetView*>(GetActiveView())) view->CommitCellEdit();
    return Default();
}

LRESULT CMainFrame::OnInitMenu(WPARAM, LPARAM) {
    Default();
    InitFileMenu();
    return 0;
}

// Draws the section as one line from the left points through the centre to the right points. Left
// offsets become negative and right ones positive whatever sign they were stored with. Points
// within kSameStake of the centre are dropped, because the centre elevation is added separately.
void CMainFrame::BrowseStake(int index) {
    const levelsheet::GroundEditor& editor = levelsheet::Editor();
    if (index < 0 || index >= editor.data.GetSize() || !m_chart.GetSafeHwnd()) return;
    const Bghn::OneHDMData& section = editor.data[index];
    Bghn::PingJuArray left, right;
    for (INT_PTR i = section.LeftArr.GetSize() - 1; i >= 0; --i)
        if (std::fabs(section.LeftArr[i].PingJu) >= road::kSameStake)
            left.Add(Bghn::PingJu_GaoChen(-std::fabs(section.LeftArr[i].PingJu), section.LeftArr[i].GaoCheng));
    Bghn::OneHDMData::SortP_GArr(left, false);
    for (const Bghn::PingJu_GaoChen& p : section.RightArr)
        if (std::fabs(p.PingJu) >= road::kSameStake) right.Add(Bghn::PingJu_GaoChen(std::fabs(p.PingJu), p.GaoCheng));
    Bghn::OneHDMData::SortP_GArr(right, false);
    std::vector<Bghn::PingJu_GaoChen> points(left.begin(), left.end());
    points.emplace_back(0, section.MidElev1);
    // A second centre elevation adds another point at offset 0, which draws a vertical step. A
    // value within kSameStake of zero counts as not given.
    if (std::fabs(section.MidElev2) > road::kSameStake) points.emplace_back(0, section.MidElev2);
    points.insert(points.end(), right.begin(), right.end());
    // front() is valid even for a section without side points, because the centre point has been
    // added in any case.
    double minX = points.front().PingJu, maxX = minX, minY = points.front().GaoCheng, maxY = minY;
    for (const auto& p : points) {
        minX = std::min(minX, p.PingJu);
        maxX = std::max(maxX, p.PingJu);
        minY = std::min(minY, p.GaoCheng);
        maxY = std::max(maxY, p.GaoCheng);
    }
    // A single offset or level ground would give an axis of no length. Ground at 100 throughout
    // gets a range from 99 to 101, and so steps of 0.2.
    if (maxX - minX < road::kSameStake) {
        minX -= 1;
        maxX += 1;
    }
    if (maxY - minY < road::kSameStake) {
        minY -= 1;
        maxY += 1;
    }
    // Written as negated comparisons so that a range that is not a number ends here too. This
    // comes before the series is removed, so the previous drawing stays.
    if (!(minX < maxX) || !(maxY > minY)) return;
    m_chart.m_chart.m_series.RemoveAll();
    m_chart.m_legend.RemoveAllEntries();
    m_chart.m_chart.m_scale.SetTitle(kAxisY, L"桩号:" + DL::TrimRight0(section.Zh));
    m_chart.m_chart.m_scale.m_crPlotFill = kPlotFill;
    m_chart.SetChartType(editor.chartType);
    m_chart.SetAxisRange(kAxisX, minX, maxX);
    m_chart.m_chart.m_scale.SetSteps(kAxisX, 2, 2);
    m_chart.SetAxisRange(kAxisY, minY, maxY);
    m_chart.m_chart.m_scale.SetSteps(kAxisY, (maxY - minY) * 0.1, (maxY - minY) * 0.1);
    m_chart.AddSeries(L"线2", kGroundLine);
    for (const auto& p : points)
        m_chart.AddPoint(CDataPoint(p.PingJu, p.GaoCheng), 0);
    m_chart.RedrawAll(true);
    m_chart.Refresh();
}

void CMainFrame::ApplyChartStyle() {
    if (!m_chart.GetSafeHwnd()) return;
    m_chart.SetChartType(levelsheet::Editor().chartType);
    m_chart.RedrawAll(true);
    m_chart.Refresh();
}

void CMainFrame::ToggleFullScreen() {
    if (!m_bFullScreen) {
        // The chart bar stays as it is; only the status bar and the main toolbar are hidden, and
        // leaving the mode shows both again.
        ShowControlBar(&m_wndStatusBar, FALSE, FALSE);
        ShowControlBar(&m_wndToolBar, FALSE, FALSE);
        GetWindowRect(&m_rcBeforeFullScreen);
        CRect client;
        GetClientRect(&client);
        ClientToScreen(&client);
        m_rcFullScreen = CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        // Grows the rectangle so that the client area, not the window, covers the screen. With a
        // window at (100, 100, 900, 700), its client at (108, 150, 892, 692) and a 1920 by 1080
        // screen, the result is (-8, -50, 1928, 1088).
        m_rcFullScreen.left -= client.left - m_rcBeforeFullScreen.left;
        m_rcFullScreen.top -= client.top - m_rcBeforeFullScreen.top;
        m_rcFullScreen.right += m_rcBeforeFullScreen.right - client.right;
        m_rcFullScreen.bottom += m_rcBeforeFullScreen.bottom - client.bottom;
        m_pFullScreenBar = std::make_unique<CToolBar>();
        if (m_pFullScreenBar->CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC) &&
            m_pFullScreenBar->LoadToolBar(IDR_FULL_SCREEN)) {
            m_pFullScreenBar->SetWindowText(L"Full Screen");
            m_pFullScreenBar->SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
        // Set before MoveWindow, because OnGetMinMaxInfo raises the size limit only with this flag
        // and the rectangle in place; otherwise Windows could cut the oversized window down.
        m_bFullScreen = true;
        MoveWindow(&m_rcFullScreen);
        return;
    }
    if (m_pFullScreenBar) {
        m_pFullScreenBar->DestroyWindow();
        m_pFullScreenBar.reset();
    }
    // Cleared before the window moves back, so the ordinary size limits apply again.
    m_bFullScreen = false;
    ShowControlBar(&m_wndStatusBar, TRUE, FALSE);
    ShowControlBar(&m_wndToolBar, TRUE, FALSE);
    MoveWindow(&m_rcBeforeFullScreen);
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
    CPersistentFrame::OnGetMinMaxInfo(info);
    if (!m_bFullScreen || !info) return;
    info->ptMaxSize = CPoint(m_rcFullScreen.Width(), m_rcFullScreen.Height());
    info->ptMaxTrackSize = info->ptMaxSize;
}

void CMainFrame::OnFullScreen() { ToggleFullScreen(); }

void CMainFrame::OnExportMenu() {
    CMenu menu;
    if (!menu.LoadMenu(IDR_EXPORT_MENU)) return;
    CRect button(0, 0, 0, 0);
    const int index = m_wndToolBar.CommandToIndex(kExportButton);
    // If the button is not found, the rectangle stays empty and the menu opens at the toolbar's
    // upper left corner.
    if (index >= 0) m_wndToolBar.GetItemRect(index, &button);
    m_wndToolBar.ClientToScreen(&button);
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, button.left, button.bottom, this);
}

void CMainFrame::OnBrowse() {
    if (levelsheet::Editor().platform != 1 || !m_wndChartBar.GetSafeHwnd()) return;
    // The command toggles the bar, and the chart is brought up to date in both directions, so a
    // hidden bar already holds the section last asked for.
    ShowControlBar(&m_wndChartBar, !m_wndChartBar.IsWindowVisible(), FALSE);
    BrowseStake(CurrentSection());
}

void CMainFrame::OnFixedOffset() { levelsheet::RunFixedOffset(levelsheet::Editor(), GetSafeHwnd()); }

void CMainFrame::OnSettings() {
    levelsheet::GroundEditor& editor = levelsheet::Editor();
    CSetDlg dialog(editor.colors, editor.chartType, this);
    // The result is not needed: the dialog edits copies and hands them back on OK, so after a
    // cancel the steps below just redraw the old settings.
    dialog.DoModal();
    if (editor.platform == 1) ApplyChartStyle();
    if (CView* view = GetActiveView()) view->Invalidate();
}

void CMainFrame::OnStakeList() {
    levelsheet::GroundEditor& editor = levelsheet::Editor();
    // The question about unsaved changes comes before the stake list dialog; a refusal leaves the
    // data untouched.
    if (!levelsheet::ConfirmReplace(editor, [this] { return Save(); })) return;
    levelsheet::RunStakeList(editor, true);
}

void CMainFrame::OnPick(UINT id) {
    levelsheet::GroundEditor& editor = levelsheet::Editor();
    if (!g_bFromCad) {
        KV::MsgBox(GetSafeHwnd(), L"\n此功能只能在CAD中运行!!!", MB_OK);
        return;
    }
    // Serves two commands. ID_CYCLE_PICK sends this fixed text as its request, while ID_PICK
    // replaces it with the current section's stake, or does nothing when there is no section.
    CString request = L"循环提取";
    if (id == ID_PICK) {
        const int index = CurrentSection();
        if (index >= editor.data.GetSize()) return;
        request = DL::TrimRight0(editor.data[index].Zh);
    }
    // The request is recorded before the window closes, so a failure here leaves the program open
    // with nothing written to the exchange file.
    if (!Share::SetTmtqZhByExeHWnd(g_hMainWnd, request)) {
        KV::ShowMessage(GetSafeHwnd(), L"不能在横断面设计的交换记录中留下提取请求, 程序保持打开。", L"X");
        return;
    }
    editor.data.SaveDataToFile(Bghn::JueDuiGaoCheng, g_strExchangeFile, nullptr);
    // Tells OnClose that this is a hand-off: PrepareClose then asks no question and keeps the
    // exchange file just written.
    m_bHandOffClose = true;
    // SendMessage returns after the close has run, by which time the frame may be gone. Nothing
    // may touch its members after this line.
    SendMessage(WM_CLOSE, 0, 0);
}

void CMainFrame::OnCentreOffset() { levelsheet::RunCentreLineOffset(levelsheet::Editor(), [this] { return Save(); }); }

void CMainFrame::OnChartStyle(UINT id) {
    // The same two values that the settings dialog uses for the chart style: 1 for lines, 3 for
    // dots.
    levelsheet::Editor().chartType = id == ID_CHART_LINES ? 1 : 3;
    ApplyChartStyle();
}

void CMainFrame::OnClose() {
    if (!levelsheet::PrepareClose(levelsheet::Editor(), m_bHandOffClose, [this] { return Save(); })) {
        // A close that was turned down also ends the hand-off; otherwise the next ordinary close
        // would skip its save question.
        m_bHandOffClose = false;
        return;
    }
    levelsheet::GroundEditor& editor = levelsheet::Editor();
    // The editor object outlives this window, so its pointer and both callbacks are removed before
    // the base destroys what they refer to.
    editor.modeList = nullptr;
    editor.chartSection = nullptr;
    editor.toggleFullScreen = nullptr;
    CPersistentFrame::OnClose();
}

void CMainFrame::OnDropFiles(HDROP drop) {
    wchar_t path[MAX_PATH] = {};
    // Takes the first file of the drop; further ones are ignored. The path is copied out before
    // DragFinish releases the handle, and the save question can then wait as long as the user
    // likes.
    const UINT length = DragQueryFile(drop, 0, path, MAX_PATH);
    DragFinish(drop);
    if (length == 0) return;
    levelsheet::GroundEditor& editor = levelsheet::Editor();
    if (!levelsheet::ConfirmReplace(editor, [this] { return Save(); })) return;
    levelsheet::OpenGroundFile(editor, path);
}

void CMainFrame::OnSysCommand(UINT id, LPARAM lParam) {
    // The system uses the lowest four bits of the command for itself, so they are masked off:
    // 0xF022 still compares equal to SC_MINIMIZE, 0xF020. Started from the CAD side, the window
    // shrinks to 11 by 11 pixels in the screen's corner instead of being minimised.
    if ((id & 0xFFF0) == SC_MINIMIZE && g_bFromCad) {
        MoveWindow(0, 0, 11, 11);
        return;
    }
    CPersistentFrame::OnSysCommand(id, lParam);
}
