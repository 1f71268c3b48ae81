// The quantity table dialog: the rows of the selected rebuild objects
// summed by type, which the user checks, orders and corrects before the
// table is drawn, and what its table style dialog is made of.
#pragma once
#pragma GCC visibility push(default)

#include "refitwork/tables/projecttable.h"

#include "quantitytables/tablestyledlg.h"

#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"
#include "ui/controls.h"

#include <vector>

namespace refitwork {

class CRRCreateProjectTableDlg : public CAcUiDialog {
public:
    enum {
        IDD = 205,
        IDC_AREAS = 200,
        IDC_CURVES = 201,
        IDC_UNITS = 202,
        IDC_LIST = 204,
        IDC_ALL = 205,
        IDC_STYLE = 3,
        IDC_UP = 4,
        IDC_DOWN = 5,
    };
    // The list's columns.
    enum { kNumberColumn = 0, kNameColumn, kQuantityColumn, kUnitColumn, kRemarkColumn };

    explicit CRRCreateProjectTableDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    std::vector<AcDbObjectId> m_objects; // set by the caller, in selection order
    CKVListCtrl m_list;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL DestroyWindow() override;
    void DoDataExchange(CDataExchange* dx) override;

    const std::vector<RRProjectCell>& Rows() const { return m_rows; }
    const ProjectTableSettings& Settings() const { return m_settings; }
    void FillQuantityList();

private:
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    void OnKinds();
    void OnAll();
    void OnStyle();
    void OnUp();
    void OnDown();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void UpdateMoveButtons();
    void Renumber();

    std::vector<RRProjectCell> m_rows;
    ProjectTableSettings m_settings;
    int m_decimals = 3;
    bool m_loaded = false;
    bool m_syncing = false;

    DECLARE_MESSAGE_MAP()
};

// The table style dialog behind "表格样式": template 209 and its controls;
// the drawing's text styles and the current one as the module reads them.
extern const quantitytables::TableStyleDialogKind kProjectTableStyle;

} // namespace refitwork

#pragma GCC visibility pop
