// A change of road width on one side between two stakes of the centre line:
// the edge line runs from the start offset to the end offset, linearly or
// along the higher-order parabola. `dl_centerlfbk` asks for a staked centre
// line and shows CDLLFBKCenterDlg again after each edge until it is
// cancelled.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

namespace planworks {

// (dl_centerlfbk): arguments ignored; no value.
int CentreWidthChangeFn();

// The width change dialog: its values are kept under
// "planworks:CDLLFBKCenterDlg"; stakes are shown in the road's broken-chain
// notation.
class CDLLFBKCenterDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1065,
        IDC_LEFT = 1259,
        IDC_RIGHT = 1067,
        IDC_POSITIONING = 1260,
        IDC_TRANSITION = 1261,
        IDC_PICK_START = 1262,
        IDC_PICK_END = 1263,
        IDC_LAYER = 1264,
        IDC_START_WIDTH = 1087,
        IDC_END_WIDTH = 1088,
        IDC_START_STAKE = 1089,
        IDC_END_STAKE = 1090,
        IDC_LENGTH = 1091,
        IDC_PARTS = 1092,
        IDC_ADJUST_VIEW = 3
    };
    // How the stakes are given (combo 1260).
    enum Positioning { kStartAndEnd = 0, kStartAndLength = 1, kEndAndLength = 2 };

    explicit CDLLFBKCenterDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CDLLFBKCenterDlg() override;

    // Before DoModal: the centre line, the road's stake code and the layer
    // names the edge may go on.
    AcDbObjectId m_centreLine;
    CString m_stakeCode;
    CStringArray m_layers;

    int m_nDWType = kStartAndEnd;
    double m_dEndWidth = 0;
    double m_dStartWidth = 0;
    CString m_strEndZH = L"0";
    double m_dZHRange = 0;
    CString m_strStartZH = L"0";
    int m_nRoadDir = 0; // 0 left, 1 right
    int m_nPart = 0;
    int m_nGDType = 0;
    int m_nLayer = 0;

    BOOL DestroyWindow() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnPositioningChange();
    void OnStakeFieldLeft();
    void OnBnClickedPickStart();
    void OnBnClickedPickEnd();
    void OnBnClickedAdjustView();

private:
    void LoadDialogData();
    void SaveDialogData();
    void ReadControls();
    void FillControls();
    // Enables the fields of the positioning mode and computes its dependent
    // value.
    void UpdatePositioning();
    // Recomputes the dependent value of the mode from the fields.
    void UpdateStakes();
    // The checks of OK, each refusal in a message box; the continuous stakes
    // when they pass.
    bool ValidateStakes(double& start, double& end);
    CString StakeText(double stake) const;
    double Stake(const CString& text) const;
    void PickStake(const wchar_t* prompt, CString& text);

    CComboBox m_layer;
    CAcUiPickButton m_pickEnd;
    CAcUiPickButton m_pickStart;
    CSuperEdit m_editParts;
    CComboBox m_transition;
    CSuperEdit m_editStartWidth;
    CSuperEdit m_editEndWidth;
    CSuperEdit m_editStartStake;
    CSuperEdit m_editLength;
    CSuperEdit m_editEndStake;
    CComboBox m_positioning;
    CRoadStake m_stake;
    CBrokenChain m_chains;
    bool m_staked = false;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
