// The total length and broken chain stake table dialog (resource 212,
// "总里程及断链桩号表"): the road (the main road to start with, or a picked
// centre line), its broken chain file (the road's "<stake code>.dl" of the
// project folder when it exists, or one chosen) and the sheet size. Its name
// "Word_Excel::CStakeAndBrokenChainDlg" keys its stored sheet size
// ("m_nBorder", "A0" when none was stored).
//
// A road counts as found only when its stake model was built; a picked
// centre line whose pieces do not join is refused.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"

#include "hostui/acui.h"
#include "ui/controls.h"

class CStakeAndBrokenChainDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CStakeAndBrokenChainDlg)
public:
    enum {
        IDD = 212,
        IDC_SELECT_ROAD = 204,
        IDC_SHEET_SIZE = 241,
        IDC_BROWSE = 250,
        IDC_FILE = 2004,
        IDC_STAKE_CODE = 2005,
    };

    // The module's own template when no resource instance is given.
    explicit CStakeAndBrokenChainDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CComboBox m_cbSheetSize;
    CString m_strStakeCode;
    CString m_strRoadName;
    CString m_strFile;
    int m_nBorder = 0;
    CRoadStake m_roadStake;
    bool m_bRoadFound = false;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    void OnBtnSelectRoad();
    void OnBtnBrowse();
    void OnSelchangeSheetSize();
    DECLARE_MESSAGE_MAP()

private:
    // "<project folder>\<code>.dl" when the code is a plain name and the
    // file exists, else empty.
    static CString RoadChainFile(const CString& stakeCode);
};

namespace reporttables {
// (bl_stakebc): the total length and broken chain stake table, a handler of the module's LISP table (RTNORM
// when it ran its course, RTCAN or RTERROR when it stopped).
int BlStakeBcFn();
} // namespace reporttables

#pragma GCC visibility pop
