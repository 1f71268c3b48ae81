// The program's main window: an MDI frame with the ribbon instead of a menu
// bar, the document windows as tabs of a tabbed workspace, the status bar
// (TheStatusBar()) and two docking panes, the operation list (pane 4000)
// and the overview map (pane 4001), whose windows are made the first time
// the panes show. The frame handles only opening an ".ewh" file, the save
// fallback while no document is open and the customise sheet; every other
// command of the ribbon goes to the view, the document or the application.
// Closing writes the ribbon's state ("CommandBars") and the panes' layout
// ("NormalLayout") to the registry; neither is read back. The views reach
// the frame as HaulplanViewFrame (the operation list, the overview map's
// scene, the status bar's boxes).
#pragma once
#pragma GCC visibility push(default)

#include "haulplan/frame/minimap.h"
#include "haulplan/model/allocrecords.h"
#include "haulplan/view/viewframe.h"

#include "roadstore/kvlistctrl.h"
#include "ui/xtpcommandbars.h"
#include "ui/xtpdockingpane.h"

#include <memory>
#include <string>
#include <vector>

class CDbDatabase;

// One row of the operation list as read back.
struct OperationListRow {
    int number = 0;
    std::wstring source;
    std::wstring target;
    double soil = 0;
    double rock = 0;
    double distance = 0;
};

// In the program's namespace: levelsheet has a main frame of this name too.
namespace haulplan {

class CMainFrame : public CXTPMDIFrameWnd, public HaulplanViewFrame {
    DECLARE_DYNCREATE(CMainFrame)
public:
    static constexpr UINT kOperationPane = 4000;
    static constexpr UINT kMiniMapPane = 4001;

    CMainFrame();
    ~CMainFrame() override;

    // The operation list: one row a record (row number, from, to, soil,
    // rock, haul distance). Records handed over before the pane's window
    // exists are shown when it is made.
    void RefreshOperationList(const std::vector<HaulRecord>& records);
    // Appends the rows in display order.
    void ReadOperationList(std::vector<OperationListRow>& rows) const;
    void ClearOperationList();
    // Hands the scene (may be null) to the overview map.
    void SetMiniMapScene(CDbDatabase* scene) override;
    // The program's status bar's boxes (TheStatusBar()).
    void SetCursorText(float x, float y, float z) override;
    void SetPrincipleText(int flag) override;

    CXTPDockingPaneManager& GetPaneManager() { return m_paneManager; }
    // The pane windows' contents: null until their panes first show.
    CKVListCtrl* GetOperationList() override;
    CAllocationMiniMapWnd* GetMiniMap();
    CXTPTabClientWnd& GetTabWorkspace() { return m_tabWorkspace; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnClose() override;
    void OnShowWindow(BOOL show, UINT status) override;
    LRESULT OnDockingPaneNotify(WPARAM wParam, LPARAM lParam);
    void OnFileOpen();
    void OnFileSave();
    void OnCustomize();
    DECLARE_MESSAGE_MAP()

private:
    bool BuildRibbon();
    void FillOperationList(const std::vector<HaulRecord>& records);

    CXTPDockingPaneManager m_paneManager;
    CXTPOfficeBorder<CKVListCtrl> m_wndOperationList;
    CXTPOfficeBorder<CAllocationMiniMapWnd> m_wndMiniMap;
    CXTPTabClientWnd m_tabWorkspace;
    // The records last handed to the list while it had no window.
    std::vector<HaulRecord> m_pendingRecords;
    bool m_hasPending = false;
};

} // namespace haulplan

// The frame of one document window: the framework's child frame.
class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
};

#pragma GCC visibility pop
