// The editor's main window: the toolbar with the elevation-mode list, the
// status bar, the docking bar "自然地面线" that charts the grid's current
// section, the hand-off commands with the cross-section module, the dialogs
// of the whole program and the close with its save question. The window's
// place is kept under "MainWnd".
#pragma once
#pragma GCC visibility push(default)

#include "levelsheet/chart/chartctrl.h"
#include "levelsheet/doc/grounddoc.h"
#include "levelsheet/doc/menuimages.h"

#include "ui/app.h"
#include "ui/controls.h"
#include "ui/sizingbar.h"
#include "ui/statusbar.h"
#include "ui/toolbar.h"

#include <memory>

// A frame that takes its stored place the first time it is shown and
// stores it when it is destroyed.
class CPersistentFrame : public CFrameWnd {
    DECLARE_DYNAMIC(CPersistentFrame)
public:
    void ActivateFrame(int cmdShow = -1) override;
    // The normal rectangle for a stored "Rect" text: (10, 10, 500, 400)
    // when empty; at least 500 wide and 400 high, else from 0.
    static CRect StoredRect(const CString& text);

protected:
    void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    bool m_bFirstTime = true;
};

// The docking bar of the ground-line chart: a 12-pixel gripper with a close
// button beside the chart, which fills the rest of the bar.
class CCoolBar : public CSizingControlBar {
public:
    static constexpr int kGripper = 12;
    static constexpr int kCloseButton = 13;

    BOOL Create(LPCTSTR windowName, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP) override;
    BOOL Create(LPCTSTR windowName, CWnd* parent, CSize sizeDefault, BOOL hasGripper, UINT id,
                DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP) override;
    using CSizingControlBar::Create;
    // Follows the cursor over the close button, the left button and the
    // focus; repaints the gripper when one of them changed.
    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;
    // The close button in the bar window's coordinates (empty without a
    // gripper).
    CRect CloseButtonRect();

    // The chart's point tip: "平距:" x "\n高程:" y.
    static CString PointTip(const CDataPoint& point);
    CChartCtrl* m_pChart = nullptr;
    // Where the bar's notifications go: the parent given at creation.
    HWND m_hNotifyWnd = nullptr;
    CPoint m_ptClose;
    bool m_bCloseHover = false;
    bool m_bClosePushed = false;
    bool m_bFocusInside = false;
    // The right-click menu's images: those of toolbar 156.
    levelsheet::MenuImages m_menuImages;

protected:
    void NcCalcClient(LPRECT rect, UINT dockBarId) override;
    void NcPaintGripper(CDC* dc, CRect client) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    LRESULT OnPointText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Places the close button beside the client area `client`.
    void PlaceCloseButton(const CRect& client);
};

class CMainFrame : public CPersistentFrame {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();

    // Charts section `index` of the ground data in the bar (nothing past
    // the sections).
    void BrowseStake(int index);
    void ApplyChartStyle();
    void ToggleFullScreen();
    // The framework's frame, then the menu's images.
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                   void* context = nullptr) override;
    // The File menu's two institute items, once, for user type 0.
    void InitFileMenu();

    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    CCoolBar m_wndChartBar;
    CChartCtrl m_chart;
    CComboBox m_modeList;
    bool m_bHandOffClose = false;
    bool m_bFullScreen = false;
    // Full-screen mode: its one-button toolbar, the window's place before,
    // and the screen grown by the frame's borders, caption and menu.
    std::unique_ptr<CToolBar> m_pFullScreenBar;
    CRect m_rcBeforeFullScreen;
    CRect m_rcFullScreen;
    bool m_bSpecialFormat = false;
    // The menu's images: those of the main toolbar.
    levelsheet::MenuImages m_menuImages;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnClose() override;
    void OnDropFiles(HDROP drop) override;
    void OnSysCommand(UINT id, LPARAM lParam) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    LRESULT OnInitMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
    // The design institute's type of this installation.
    virtual int UserType() const;

    void OnBrowse();
    void OnFixedOffset();
    void OnSettings();
    void OnStakeList();
    void OnPick(UINT id);
    void OnCentreOffset();
    void OnChartStyle(UINT id);
    void OnFullScreen();
    // The export button's drop-down: the three elevation modes.
    void OnExportMenu();
    DECLARE_MESSAGE_MAP()

private:
    CLevelsheetDoc* Document() const;
    int CurrentSection() const;
    bool Save();
};

// The frame's commands (and the undo item, shown disabled).
inline constexpr UINT ID_EDIT_UNDO = 0xE12B;
inline constexpr UINT ID_FULL_SCREEN = 110;
inline constexpr UINT ID_BROWSE_STAKE = 32772;
inline constexpr UINT ID_FIXED_OFFSET = 32779;
inline constexpr UINT ID_SETTINGS = 32792;
inline constexpr UINT ID_STAKE_LIST = 32793;
inline constexpr UINT ID_PICK = 32797;
inline constexpr UINT ID_CHART_LINES = 32825;
inline constexpr UINT ID_CHART_DOTS = 32826;
inline constexpr UINT ID_CYCLE_PICK = 32834;
inline constexpr UINT ID_CENTRE_OFFSET = 32843;
// The elevation-mode list on the toolbar.
inline constexpr UINT IDC_MODE_LIST = 222222;

#pragma GCC visibility pop
