// The dialog of the slope-protection works table (护坡工程量表, kind 8): the
// road's earthwork result file cut into stake segments where a side's slope
// reaches the minimum height the command asked for; under each segment its
// slope height ranges, each with a protection type whose materials come
// from the types file "bpfhlx.xml" (edited here for this run only); the
// stake range and the output settings, stored under "VORL::CSlopeWorkDlg".
// After "绘制" every segment carries its ranges with their materials.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/slopeworkstable.h"

#include "roadcore/sectiondata/protectiontypes.h"
#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "ui/controls.h"

#include <map>
#include <memory>

class CSlopeWorkDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CSlopeWorkDlg)
public:
    enum {
        IDD = 145,
        IDC_BROWSE = 220,
        IDC_FRAME = 236,
        IDC_TREE = 337,
        IDC_TYPE = 338,
        IDC_HEIGHT_FROM = 339,
        IDC_HEIGHT_TO = 340,
        IDC_MATERIALS = 341,
        IDC_MODEL = 1103,
        IDC_SINGLE_LAYOUT = 1104,
        IDC_START = 1106,
        IDC_END = 1107,
        IDC_LAYOUTS = 1108,
        IDC_WORD = 1111,
        IDC_EXCEL = 1112,
        IDC_DRAW_BORDER = 1116,
        IDC_FILE = 1215,
        IDC_STYLE = 1274,
        IDR_RANGE_MENU = 146,
        ID_ADD_RANGE = 32782,
        ID_DELETE_RANGE = 32783,
    };
    explicit CSlopeWorkDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // Set by the command.
    CString m_strStakeCode;
    double m_dMinHeight = 0.0;

    CBrokenChain m_BrokenChain;
    CString m_strFilePath;
    HDM::CEwkDataArray m_arrEwk;
    // The first and last record's stake; after "绘制" the chosen range.
    double m_dFirstStake = 0.0;
    double m_dLastStake = 0.0;
    CString m_strStartStake = L"0";
    CString m_strEndStake = L"0";
    double m_dMaxHeight = 0.0;
    double m_dHeightFrom = 0.0;
    double m_dHeightTo = 0.0;
    int m_nPrecision = 3;
    // One a top-level item of the tree, in its order; after "绘制" each with
    // the ranges whose type has materials.
    CArray<fhDlgData, const fhDlgData&> m_arrFhData;
    int m_nDrawType = 0;
    BOOL m_bDrawBorder = TRUE;
    int m_nBorderType = 3;

    CTreeCtrl m_tree;
    CComboBox m_cbType;
    CKVListCtrl m_listMaterials;
    CComboBox m_cbFrame;

    // The range record of a tree item; null for a segment item.
    const FHType* RangeOf(HTREEITEM item) const;
    // The types as read from the types file and edited since.
    const slopeprotection::ProtectionTypeMap& Types() const { return m_types.Types(); }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    void OnTreeRightClick(NMHDR* header, LRESULT* result);
    void OnTreeSelChanged(NMHDR* header, LRESULT* result);
    void OnTypeDropDown();
    void OnTypeSelChange();
    void OnHeightKillFocus();
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnAddRange();
    void OnDeleteRange();
    void OnOutputChanged();
    void OnFrameChanged();
    void OnStyle();
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    // The file's records, refused (with a message) when unreadable, empty or
    // older than version 300; the range shown from the first and last.
    bool ReadSlopeEwkFile();
    // The tree and the segments made afresh from the records.
    void SegmentBySlopeHeight();
    void EmitSegment(double start, double end);
    HTREEITEM AddRange(HTREEITEM segment, HTREEITEM after, double from, double to, const wchar_t* type);
    void SetRange(HTREEITEM item, double from, double to, const CString& type);
    // Every segment's ranges non-empty and apart; the first at fault is
    // selected with a message.
    bool CheckHeightRanges();
    void ShowMaterials(const CString& type);
    void CollectMaterials(const CString& type);
    CString TypeText() const;
    CString HeightText(double height) const;
    CString RangeLabel(double from, double to) const;
    void Tell(const CString& text);

    slopeprotection::ProtectionTypesFile m_types;
    std::map<HTREEITEM, std::unique_ptr<FHType>> m_ranges;
    CSuperEdit m_editFrom;
    CSuperEdit m_editTo;
    bool m_bListEdited = false;
};

#pragma GCC visibility pop
