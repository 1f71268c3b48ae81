// The dialog of the total mileage and broken-chain stake table (总里程及断链
// 桩号表, kind 0): the road (its stake code, picked from a drawn centre line
// or the project's main road), its broken-chain file (".dl") and the output
// settings, stored under "VORL::CBCStakeTblDlg".
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"

#include "hostui/acui.h"
#include "ui/controls.h"

class CBCStakeTblDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CBCStakeTblDlg)
public:
    enum {
        IDD = 147,
        IDC_STAKE_CODE = 357,
        IDC_PICK = 317,
        IDC_FILE = 358,
        IDC_BROWSE = 220,
        IDC_MODEL = 1103,
        IDC_SINGLE_LAYOUT = 1104,
        IDC_LAYOUTS = 1108,
        IDC_WORD = 1111,
        IDC_EXCEL = 1112,
        IDC_DRAW_BORDER = 1101,
        IDC_FRAME = 1102,
        IDC_STYLE = 1274,
    };

    explicit CBCStakeTblDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // Set by the command before the dialog opens.
    CString m_strStakeCode;
    CString m_strRoadName;
    CString m_strFilePath;
    int m_nDrawType = 0;
    int m_nBorderType = 3;
    BOOL m_bDrawBorder = FALSE;
    CRoadStake m_roadStake;
    bool m_bRoadFound = false;

    CComboBox m_cbFrame;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPick();
    void OnBrowse();
    void OnOutputChanged();
    void OnFrameChanged();
    void OnStyle();
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    // "<project folder>\<code>.dl" when that file exists, else empty.
    CString RoadFile() const;
};

#pragma GCC visibility pop
