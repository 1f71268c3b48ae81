// The profile elevation editor pane "纵断标高编辑工具": one dock bar of the
// module in which a road's design elevations (stake, elevation, vertical
// curve radius: the road's .bgs) or ground elevations along the centre line
// (stake, first and optional second elevation: the road's .bgz) are edited,
// checked and saved. The loaders fill it; its save writes the road's file,
// records it in the project index and the project, and starts the dynamic
// update when the road's own file changed.
//
// Saving refuses a row that has an elevation but no stake (the row is
// selected and named), sorts the rows by their continuous stakes on the
// pane's broken chains (chain letters included), and reports a write that
// failed, leaving the modified flag, the index and the project untouched
// and starting no update. Closing with unsaved changes asks first; "Yes"
// closes only once the save completed.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/brokenchain.h"
#include "roadstore/kvlistctrl.h"

#include "hostui/palette.h"
#include "hostui/toolbar.h"
#include "ui/controls.h"
#include "ui/gdi.h"

class CBgsBgzInputDockPane : public CAcUiDockControlBar {
public:
    enum : UINT {
        IDC_LIST = 580,
        ID_TITLE = 32780,
        ID_ADD_ROW = 32775,
        ID_DELETE_ROW = 32776,
        ID_OPEN_FILE = 32777,
        ID_SAVE_FILE = 32778,
        ID_TOGGLE_UPDATE = 32803,
        ID_UPDATE_SETTINGS = 32804,
        IDR_MENU = 219,
    };
    // Columns of the table.
    enum : int { kStakeColumn = 0, kValueColumn = 1, kSecondColumn = 2 };

    CBgsBgzInputDockPane();
    ~CBgsBgzInputDockPane() override;

    // The pane's window under `parent` (the host frame when null), 350 x 200,
    // docked on the left (left and right allowed).
    BOOL CreatePane(CWnd* parent);

    // Fill the table (the modified flag stays as it is). The data is only
    // read; `stakeList` marks a table of stakes awaiting elevations.
    void LoadDesignData(const ZDM::CZdmSjgFile& data, const CString& stakeCode, bool stakeList);
    void LoadGroundData(const ZDM::CZdmZrgFile& data, const CString& stakeCode, bool stakeList);

    // The commands of the toolbar and the context menu.
    void OnAddRow();
    void OnDeleteRow();
    void OnOpenFile();
    // True when the table was written (false: refused, cancelled or failed).
    bool SaveFile();
    void OnSaveFile() { SaveFile(); }
    void OnToggleUpdate();
    void OnUpdateSettings();
    // The user closes the pane: true when it may close (nothing unsaved,
    // "No", or "Yes" with the save completed); "Cancel" keeps it.
    bool OnClosing();

    void SizeChanged(CRect* rect, BOOL floating, int flags) override;

    bool IsDesignMode() const { return m_design; }
    bool IsModified() const { return m_modified; }
    bool IsStakeList() const { return m_stakeList; }
    const CString& StakeCode() const { return m_stakeCode; }
    double FirstStake() const { return m_firstStake; }
    double LastStake() const { return m_lastStake; }
    bool UpdateSwitch() const { return m_updateOn; }
    CKVListCtrl& List() { return m_list; }
    CString TitleText() const;
    CButton& UpdateCheckBox() { return m_updateCheck; }
    CButton& SettingsButton() { return m_settingsButton; }

protected:
    int OnCreate(LPCREATESTRUCT create) override;
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnContextMenu(CWnd* window, CPoint point) override;
    // The pane's own right-button messages are taken and ignored.
    void OnRButtonDown(UINT, CPoint) override {}
    void OnRButtonUp(UINT, CPoint) override {}
    DECLARE_MESSAGE_MAP()

private:
    void BuildColumns();
    // The mode, columns, title, road, chains and update object of a load.
    void BeginLoad(bool design, const CString& stakeCode, bool stakeList);
    void SetPaneTitle(const wchar_t* text);
    CString StakeText(double stake) const;
    // The rows in table order, refused when one holds an elevation without a
    // stake (selected, with the message).
    bool RowsHaveStakes();
    void SortRows();
    bool CheckRows();
    // Whether writing to `path` changes the road's registered file of the
    // mode: it is that file and the file is missing or holds other data (the
    // design data compared read with the pane's chains, the ground data read
    // with `groundChain`).
    bool RoadFileChanges(const CString& stakeCode, const CString& path, const ZDM::CZdmSjgFile& design,
                         const ZDM::CZdmZrgFile& ground, CBrokenChain& groundChain);
    ZDM::CZdmSjgFile DesignRows() const;
    ZDM::CZdmZrgFile GroundRows() const;
    void SelectRow(int row);

    CToolBar m_toolBar;
    CStatic m_title;
    CButton m_updateCheck;
    CButton m_settingsButton;
    CKVListCtrl m_list;
    CFont m_titleFont;

    bool m_design = false;
    bool m_modified = false;
    double m_firstStake = 0.0;
    double m_lastStake = 0.0;
    bool m_stakeList = false;
    CString m_stakeCode;
    CBrokenChain m_chain;
    bool m_updateOn = true;
    CDynUpdate m_update;
};

// The module's pane (its window made at the module's load).
CBgsBgzInputDockPane& ElevationPane();

// Show the pane when it is hidden, then load the data.
void ShowDesignData(const ZDM::CZdmSjgFile& data, const CString& stakeCode, bool stakeList);
void ShowGroundData(const ZDM::CZdmZrgFile& data, const CString& stakeCode, bool stakeList);

// Two ground lines are the same: as many points (more than none), the same
// first and last stakes, and point by point the same stake, first elevation
// and second-elevation flag, and the second elevation where flagged.
bool IsSameGroundData(const ZDM::CZdmZrgFile& a, const ZDM::CZdmZrgFile& b);

#pragma GCC visibility pop
