// Line-type design settings: (icdim_linetypedesignset) runs
// CLineTypeDesignSetDlg (dialog 145 "线型设计设置") with the three switches
// of the road library's element design ("线型设计设置" of the project's
// kvvrcfg.ini), written after "确定"; its two "设置" buttons run the
// intersection-point and the curve parameter label settings alone.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"

namespace rampmarks {

// (icdim_linetypedesignset): nil whatever its arguments.
int LineTypeDesignSetFn();

class CLineTypeDesignSetDlg : public CAcUiDialog {
public:
    enum { IDD = 145, IDC_DRAW_IPS = 273, IDC_CURVE_LABELS = 274, IDC_LIVE_CHECK = 275, IDC_IP_SET = 276,
           IDC_CURVE_SET = 277 };

    explicit CLineTypeDesignSetDlg(CWnd* parent = nullptr);
    ~CLineTypeDesignSetDlg() override;

    int m_nDrawIPs = 1, m_nCurveLabels = 1, m_nLiveCheck = 1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSwitch();
    void OnIpSettings();
    void OnCurveSettings();
    DECLARE_MESSAGE_MAP()

private:
    void ReadSwitches();
};

} // namespace rampmarks

#pragma GCC visibility pop
