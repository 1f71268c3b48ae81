// "统计护坡工程量" (resource 1469), run by hdm_drawtongjihupo: the road's
// earthwork result file cut into statistics segments where a side's slope
// reaches the minimum height, each segment's slope height bands with their
// protection types (a tree: one item a segment, one child a band), the
// materials of the types (the types file, edited here for this run only) and
// the stake range in broken-chain notation. After OK the segments carry
// their bands and materials for CTongJiHuPoTable.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopetables/protectiontypes.h"
#include "sectionwork/slopetables/slopeewkdlg.h"
#include "sectionwork/slopetables/tongjihupotable.h"

#include "roadstore/brokenchain.h"
#include "roadstore/kvlistctrl.h"

#include "ui/controls.h"

#include <map>
#include <memory>

class CTongJiHuPoDlg : public CSlopeEwkDlg {
    DECLARE_DYNAMIC(CTongJiHuPoDlg)
public:
    enum {
        IDD = 1469,
        IDC_TJHP_TYPE = 355,
        IDC_TJHP_ADD = 449,
        IDC_TJHP_DELETE = 451,
        IDC_TJHP_MATERIALS = 551,
        IDC_TJHP_RANGE = 555,
        IDC_TJHP_FILE = 1000,
        IDC_TJHP_TREE = 1558,
        IDC_TJHP_BROWSE = 1560,
        IDC_TJHP_LOWER = 11011,
        IDC_TJHP_UPPER = 11012,
        IDC_TJHP_START = 11013,
        IDC_TJHP_END = 11014,
    };
    static constexpr const wchar_t* kTypes[] = {L"草皮", L"框格", L"封面", L"护面墙", L"干砌片石", L"浆砌片石"};

    explicit CTongJiHuPoDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // Set before the dialog opens.
    double m_dMinHeight = 0;
    // After OK: the segments with their bands and materials; the range is
    // m_dStart to m_dEnd.
    sectionwork::fhDlgDataArray m_segments;
    int m_nDecimals = 3;
    CBrokenChain m_brokenChain;
    CString m_strLower, m_strUpper;
    CTreeCtrl m_tree;
    CKVListCtrl m_listMaterials;
    sectionwork::ProtectionTypesFile m_types;

    // The band record of a tree item; null for a segment item.
    const sectionwork::FHType* BandOf(HTREEITEM item) const;
    // The side heights of a record (sums of its components' height
    // differences); false when a side has no component.
    static bool StationSlopeHeights(const HDM::CEwkData& record, double& left, double& right);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    void OnTreeRightClick(NMHDR* header, LRESULT* result);
    void OnTreeSelChanged(NMHDR* header, LRESULT* result);
    void OnAddRange();
    void OnDeleteRange();
    void OnTypeSelChange();
    void OnTypeDropDown();
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnHeightChange();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    bool ReadEarthworkFile();
    void BuildSegmentTree();
    void EmitSegment(double start, double end, double largest);
    HTREEITEM AddBand(HTREEITEM segment, HTREEITEM after, const sectionwork::FHType& band);
    void SetItemRange(HTREEITEM item, double lower, double upper, const CString& type);
    bool CheckRanges();
    // The message over the CAD window, the band selected; false.
    bool RefuseBand(HTREEITEM item, const wchar_t* text);
    bool CheckStakes();
    void ShowTypeMaterials(const sectionwork::HuPoCaiLiaoArray* list);
    void StoreTypeMaterials(const CString& type);
    CString TypeText() const;
    CString StakeText(double stake) const;
    CString Number(double value) const;
    void ShowTip(int id, const CString& text);

    std::map<HTREEITEM, std::unique_ptr<sectionwork::FHType>> m_bands;
    CSuperEdit m_editLower, m_editUpper;
    CString m_strShownType;
    bool m_bEdited = false;
    bool m_bFilling = false;
};

#pragma GCC visibility pop
