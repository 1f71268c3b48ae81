// Station distance labels: (icdim_stakedist) asks for a road, the dialog
// CDimStakeDistDlg (dialog 136 "标注桩号距离") takes the two stations, the
// offsets L0, L1, L2 and the style, and the drawer dimensions the road's
// length between them on "互通式立交标注_桩号与距离": a dimension line at L0
// beside the centre line with a vertex every 10 m, end marks (short slashes
// or arrows), extension lines towards the centre line, the length in the
// middle and optionally the two station texts.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"

namespace rampmarks {

// (icdim_stakedist): nil whatever its arguments; "cmdecho" as before.
int StakeDistFn();

inline constexpr const wchar_t* kDistanceLayer = L"互通式立交标注_桩号与距离";

// Draws the dimension of the style on the road.
void DrawStakeDistance(const DimStakeDistStyle& style, const CRoadStake& road, const CBrokenChain& chain);

class CDimStakeDistDlg : public CAcUiDialog {
public:
    enum {
        IDD = 136,
        IDC_PICK_START = 143,
        IDC_PICK_END = 144,
        IDC_PICK_L0 = 145,
        IDC_PICK_L1 = 146,
        IDC_PICK_L2 = 147,
        IDC_PREFIX = 157,
        IDC_LEFT = 163,
        IDC_RIGHT = 164,
        IDC_MARK_LENGTH = 216,
        IDC_START = 228,
        IDC_END = 229,
        IDC_L0 = 230,
        IDC_L1 = 231,
        IDC_L2 = 232,
        IDC_TO_START = 236,
        IDC_TO_END = 237,
        IDC_PREFIX_ON = 238,
        IDC_STAKES_ON = 241,
        IDC_SLASH = 242,
        IDC_ARROW = 243,
        IDC_SKETCH = 244,
        IDC_MARK_PREVIEW = 245
    };

    explicit CDimStakeDistDlg(CWnd* parent = nullptr);
    ~CDimStakeDistDlg() override;

    CRoadStake m_road;
    CBrokenChain m_brokenChain;
    DimStakeDistStyle m_style; // filled by "确定"
    CString m_strStartStk = L"0", m_strEndStk = L"0", m_strStkPrefix;
    double m_dL0 = 40, m_dL1 = 10, m_dL2 = 10, m_dArrowLen = 2;
    int m_nDimPos = 0, m_nTextFaceTo = 0, m_nArrowStyle = 0;
    BOOL m_bDimStk = TRUE, m_bStkPrefix = TRUE;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    void OnStakesOn();
    void OnPrefixOn();
    void OnMarkStyle();
    void OnPickStart();
    void OnPickEnd();
    void OnPickL0();
    void OnPickL1();
    void OnPickL2();
    DECLARE_MESSAGE_MAP()

private:
    void ReadControls();
    void ShowControls();
    void UpdateEnabling();
    void PickStation(bool start);
    void PickDistance(double& value);
    // Whether the text is a station of the road inside its range; false
    // after the tooltip on the edit.
    bool CheckStation(int editId, const CString& text, double& station);

    CSuperEdit m_start, m_end, m_l0, m_l1, m_l2, m_markLength;
};

} // namespace rampmarks

#pragma GCC visibility pop
