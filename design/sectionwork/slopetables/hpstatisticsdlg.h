// The slope protection quantity table "边坡防护工程量表": "边坡护坡工程量统计"
// (resource 467), run by hdm_drawhpstatistics. It takes the road's earthwork
// result file, a stake range, the stakes per table (kept as "strNum" under
// "VORL:DRAWHPSTATISTICS") and a protection type whose materials per square
// metre it shows and lets the user edit (the types file, protectiontypes.h);
// OK writes the types file and keeps the type, its materials and the range
// for SlopeProtectionTable, which draws one table a side: per stake interval
// the protected length and each material's quantity, the area of slope face
// times the usage, in pages with subtotals and the section total.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopetables/protectiontypes.h"
#include "sectionwork/slopetables/slopeewkdlg.h"
#include "sectionwork/slopetables/slopeunits.h"

#include "roadstore/kvlistctrl.h"

#include "ge/point3d.h"

class CDrawHPStatisticsDlg : public CSlopeEwkDlg {
    DECLARE_DYNAMIC(CDrawHPStatisticsDlg)
public:
    enum {
        IDD = 467,
        IDC_HPS_TYPE = 355,
        IDC_HPS_BROWSE = 550,
        IDC_HPS_MATERIALS = 551,
        IDC_HPS_RANGE = 553,
        IDC_HPS_FILE = 1000,
        IDC_HPS_START = 1010,
        IDC_HPS_END = 1011,
        IDC_HPS_ROWS = 1012,
    };
    static constexpr const wchar_t* kDialogKey = L"VORL:DRAWHPSTATISTICS";
    static constexpr const wchar_t* kTypes[] = {L"草皮", L"框格", L"封面", L"护面墙", L"干砌片石", L"浆砌片石"};
    // Material columns of the table.
    static constexpr int kMaterialColumns = 7;

    explicit CDrawHPStatisticsDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CString m_strNum;
    // After OK: the type, its materials as listed, the range (within the
    // records') and the stakes per table.
    CString m_strType;
    sectionwork::HuPoCaiLiaoArray m_materials;
    int m_nRowsPerPage = 30;
    // The types file as read, and as edited.
    sectionwork::ProtectionTypesFile m_types;
    CKVListCtrl m_listMaterials;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    void OnTypeSelChange();
    void OnTypeDropDown();
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    void ShowTypeMaterials(const sectionwork::HuPoCaiLiaoArray* list);
    // The listed rows stored under the type; a list without rows stores
    // nothing.
    void StoreTypeMaterials(const CString& type);
    sectionwork::HuPoCaiLiaoArray ListedMaterials() const;
    CString TypeText() const;
    void LoadSettings();
    void SaveSettings();

    CSuperEdit m_editRows;
    CString m_strShownType; // the type whose rows the list shows
    bool m_bEdited = false;
};

namespace sectionwork {

// The tables of one type over a stake range, slope-face lengths.
class SlopeProtectionTable {
public:
    bool Compute(const HDM::CEwkDataArray& records, double start, double end);
    // Asks for the side's corner and draws its table there.
    void DrawSideTable(bool left);
    // The side's table from its top-left corner.
    void DrawSideTableAt(bool left, const AcGePoint3d& corner);
    // "%.3f" without trailing zeros and point: 12.500 → "12.5".
    static CString FormatQuantity(double value);
    // The quantity of material `index` (zero-based) over an area; the
    // seventh is counted in whole units: within 0.001 of a whole number that
    // number, else the next whole number above.
    static double Quantity(double area, double usage, int index);
    // A quantity in whole units: within 0.001 of a whole number that number,
    // else the next whole number above.
    static double WholeUnits(double quantity);

    CString m_strType;
    HuPoCaiLiaoArray m_materials;
    double m_dTextHeight = 2.5;
    int m_nRowsPerPage = 30;
    BPTableDataArray m_leftRows, m_rightRows;
};

} // namespace sectionwork

#pragma GCC visibility pop
