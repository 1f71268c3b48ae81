// The layer settings: a sheet of four pages (面积类, 长度类, 个体类,
// 综合图层) editing the rows of the layer standard's four rebuild groups,
// checked and saved together at OK.
#pragma once
#pragma GCC visibility push(default)

#include "refitwork/layers/layertable.h"

#include "roadstore/kvlistctrl.h"
#include "roadstore/stkcd.h"

#include "hostui/acui.h"
#include "ui/controls.h"

namespace refitwork {

class CRRLayerSettingPage : public CAcUiTabChildDialog {
public:
    enum { IDD = 4260, IDC_LIST = 4261, IDC_ADD = 4262, IDC_DELETE = 4263 };
    enum { kNameColumn = 0, kMeaningColumn, kColourColumn, kLinetypeColumn, kWeightColumn };

    CRRLayerSettingPage();
    int m_page = 0;
    CKVListCtrl m_list;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The page's rows as the list holds them now.
    std::vector<LAYER_INFO> Rows() const;

private:
    void OnAdd();
    void OnDelete();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    bool General() const { return m_page == kLayerGroups - 1; }

    CAdoForDL m_db;

    DECLARE_MESSAGE_MAP()
};

class CRRLayerSettingSheet : public CAcUiTabMainDialog {
public:
    enum { IDD = 4270, IDC_TAB = 4271 };
    explicit CRRLayerSettingSheet(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CRRLayerSettingPage m_pages[kLayerGroups];
    CTabCtrl m_tabCtrl;
    LayerGroups m_groups; // built at OK

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    void OnTabChange(NMHDR* header, LRESULT* result);

    CAdoForDL m_db;
    bool m_open = false;

    DECLARE_MESSAGE_MAP()
};

} // namespace refitwork

#pragma GCC visibility pop
