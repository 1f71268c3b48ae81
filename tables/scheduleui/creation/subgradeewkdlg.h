// The dialog of the subgrade earthwork table (路基土石方计算表, kind 10): the
// data source (the earthwork allocation file ".ewh", or the earthwork
// result file ".ewk" with the soil and rock proportions by stake range,
// their utilisation rates and the conversion factors, through the table
// module's proportion list), the counting options and the output settings,
// stored under "VORL::CSubgradeEwkDlg".
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/proportionlist.h"
#include "schedules/kinds/ewkalloc.h"
#include "schedules/kinds/subgradeewktable.h"

#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"
#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"
#include "ui/controls.h"

namespace scheduleui {

class CSubgradeEwkDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CSubgradeEwkDlg)
public:
    enum {
        IDD = 134,
        IDR_LIST_MENU = 135,
        IDC_ADD_ROW = 1101,
        IDC_DELETE_ROW = 1102,
        IDC_MODEL = 1103,
        IDC_SINGLE_LAYOUT = 1104,
        IDC_WORD = 1111,
        IDC_EXCEL = 1112,
        IDC_DRAW_BORDER = 1116,
        IDC_EWK_FILE = 1215,
        IDC_BROWSE_EWK = 1216,
        IDC_CLEARING = 1217,
        IDC_GROUP = 1218,
        IDC_FRAME = 1234,
        IDC_PER_KM = 1258,
        IDC_FACTORS = 1259,
        IDC_BROWSE_ALLOC = 1261,
        IDC_FROM_ALLOC = 1262,
        IDC_FROM_EWK = 1263,
        IDC_INTEGER = 1264,
        IDC_PROPORTIONS = 1266,
        IDC_ALLOC_FILE = 1267,
        IDC_ROAD_NAME = 1268,
        IDC_SAVE_FILE = 1269,
        IDC_OPEN_FILE = 1270,
        IDC_CHOOSE_SET = 1271,
        IDC_ADD_TO_SETS = 1272,
        IDC_LAYOUTS = 1273,
        IDC_STYLE = 1274,
    };
    enum FileType : int { kAllocationFile = 0, kEarthworkFile = 1 };

    explicit CSubgradeEwkDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    void SetStakeAndRoad(const CString& stakeCode, const CString& roadName);
    int GetBorderType() const { return m_nBoderType; }
    const SoilFactor& GetSoilFactor() const { return m_soilFactor; }
    // A copy of the proportion rows taken by "绘制".
    void GetEarthProArray(EarthProArray& rows) const;

    CString m_strStakeCode;
    CString m_strRoadName;
    int m_nFileType = kAllocationFile;
    CString m_strAllocFile;
    CString m_strEwkFile;
    HDM::CEwkDataArray m_arrEwk;
    // The smallest and the largest stake of the records.
    double m_dFirstStake = 0;
    double m_dLastStake = 0;
    CBrokenChain m_BrokenChain;
    int m_type = 0;
    BOOL m_bDrawBorder = TRUE;
    int m_nBoderType = 3;
    BOOL m_bStatPerKm = TRUE;
    BOOL m_bSetInteger = FALSE;
    BOOL m_bClearing = FALSE;
    SoilFactor m_soilFactor;
    EarthProArray m_proArr;

    CKVListCtrl m_list;
    CComboBox m_cbFrame;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    void OnSource();
    void OnBrowseAlloc();
    void OnBrowseEwk();
    void OnFactors();
    void OnAddRow();
    void OnDeleteRow();
    void OnMenuDeleteRow();
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnAddToSets();
    void OnChooseSet();
    void OnSet(UINT command);
    void OnOpenFile();
    void OnSaveFile();
    void OnOutputChanged();
    void OnFrameChanged();
    void OnStyle();
    DECLARE_MESSAGE_MAP()

private:
    // The records of the earthwork file and their range shown in the group;
    // false, after its message, when the file does not read.
    bool LoadEwkFile();
    void EnableBySource();
    CString ProjectFolder() const;

    schedules::CProportionList m_proportions;
};

} // namespace scheduleui

#pragma GCC visibility pop
