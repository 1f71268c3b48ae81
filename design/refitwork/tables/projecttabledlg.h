// The quantity table dialogs: the rows of the selected rebuild objects
// summed by type, which the user checks, orders and corrects before the
// table is drawn, and the table style dialog behind "表格样式".
#pragma once
#pragma GCC visibility push(default)

#include "refitwork/tables/projecttable.h"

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

class CRRCreateProjectTableStyleDlg : public CAcUiDialog {
public:
    enum {
        IDD = 209,
        IDC_TITLE = 207,
        IDC_ROW_HEIGHT = 208,
        IDC_SPLIT = 209,
        IDC_NO_SPLIT = 210,
        IDC_COLUMNS = 211,
        IDC_ALL = 212,
        IDC_ROWS_PER_BLOCK = 213,
        IDC_TITLE_HEIGHT = 216,
        IDC_HEAD_HEIGHT = 218,
        IDC_TITLE_STYLE = 219,
        IDC_HEAD_ALIGN = 222,
        IDC_HEAD_STYLE = 223,
        IDC_DATA_HEIGHT = 224,
        IDC_DATA_ALIGN = 225,
        IDC_DATA_STYLE = 226,
        IDC_UP = 3,
        IDC_DOWN = 4,
    };
    explicit CRRCreateProjectTableStyleDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    RRTableStyle m_style; // the caller's copy; replaced on OK
    CKVListCtrl m_columns;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    void OnSplit();
    void OnAll();
    void OnUp();
    void OnDown();
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};

} // namespace refitwork

#pragma GCC visibility pop
