// The user-defined wall manager "管理自定义挡墙" (resource 508): the named
// wall outlines of the size database's "CustomSize", each a list of steps
// (height and width increments, mm) shown in the outline sketch; walls
// added, renamed, deleted or picked from a closed polyline of the drawing,
// steps added, edited and deleted; "确定" checks the walls and rebuilds the
// table in one transaction.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/walldesign/customwalls.h"

#include "roadstore/dtqsketch.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/stkcd.h"

#include "hostui/acui.h"

class CManageCustomDTQDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CManageCustomDTQDlg)
public:
    enum {
        IDD = 508,
        IDC_MC_NAMES = 536,
        IDC_MC_ROWS = 512,
        IDC_MC_SKETCH = 668,
        IDC_MC_ADD_WALL = 664,
        IDC_MC_DELETE_WALL = 665,
        IDC_MC_PICK = 1007,
        IDC_MC_ADD_ROW = 666,
        IDC_MC_DELETE_ROW = 667,
    };

    // Without a resource instance the module's own template is used.
    explicit CManageCustomDTQDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CManageCustomDTQDlg() override;

    // The walls in the name list's order.
    sectionwork::walldesign::CustomWalls m_walls;
    CKVListCtrl m_listNames;
    CKVListCtrl m_listRows;
    CCustomDTQSketchCtrl m_sketch;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAddWall();
    void OnDeleteWall();
    void OnPick();
    void OnAddRow();
    void OnDeleteRow();
    void OnNameChanged(NMHDR* header, LRESULT* result);
    void OnNameClick(NMHDR* header, LRESULT* result);
    void OnNameBeginEdit(NMHDR* header, LRESULT* result);
    void OnNameEndEdit(NMHDR* header, LRESULT* result);
    void OnRowChanged(NMHDR* header, LRESULT* result);
    void OnRowBeginEdit(NMHDR* header, LRESULT* result);
    void OnRowEndEdit(NMHDR* header, LRESULT* result);
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    int SelectedName() const;
    void ShowWall(int index);
    void ClearWall();
    void Redraw(int index);
    void SelectName(int index);
    void Tip(CWnd& over, const CString& text);
    // The outline tips after a change of the wall's steps.
    void TellOutline(int index);

    bool m_bConnected = false;
    CAdoForDL m_db;
};

#pragma GCC visibility pop
