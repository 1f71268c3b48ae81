// The settings of a plan work amount count: which edge lines, how arcs are
// treated and, for one road, the stake ranges counted separately. It picks
// the road's centre line itself and keeps its options between uses.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadstore/adddelbar.h"
#include "roadstore/brokenchain.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "hostui/acui.h"
#include "ui/controls.h"

#include <vector>

class CCountPlaneWorkAmountDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CCountPlaneWorkAmountDlg)
public:
    enum {
        IDD = 1088,
        IDC_ALL = 1201,
        IDC_PICKED = 1202,
        IDC_ONE_ROAD = 1203,
        IDC_SORT_BY_RADIUS = 1198,
        IDC_ARC_AS_LINE = 1204,
        IDC_RADIUS = 1069,
        IDC_RANGES = 1200,
        IDC_BAR = 1079,
        IDC_SEL_ROAD = 3
    };

    explicit CCountPlaneWorkAmountDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    int m_nCountType = 0; // 0 every road, 1 picked edge lines, 2 one road
    int m_bSortByArcRad = 0;
    int m_bRegardArcAsLine = 0;
    double m_dRad = 0;
    std::vector<StakeSeg> m_vecStakeRange; // filled by OK
    AcDbObjectId m_idCenterLine;
    bool m_bHasStakeCode = false;
    double m_dStartStake = 0, m_dEndStake = 0;
    CKVListCtrl m_listStakeRange;
    CAddDelMuMdWndEx m_barAddDel;
    CButton m_btnSelRoad;
    CSuperEdit m_editRad;
    CToolTipCtrl m_toolTip;
    CBrokenChain m_brokenChain;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }

    void OnAllOrPicked();
    void OnOneRoad();
    void OnSelRoad();
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    LRESULT OnBarButton(WPARAM button, LPARAM bar);

    // The range list and its bar usable only for one road with a stake code.
    void ShowRanges(bool on);
    CString StakeText(double stake) const;
    void Tell(const wchar_t* text, UINT icon);

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
