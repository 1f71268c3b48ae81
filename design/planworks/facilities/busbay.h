// Bus bays cut into a road edge: CGangWanTKZHDlg ("港湾停靠站") takes the bay
// lane width W, the deceleration taper L1, the platform L, the acceleration
// taper L2 and the four reverse fillets R1 to R4, checks the radii against
// the tapers and the platform and the lengths against the norms, and places
// bays on a picked edge ("选线布置") or at a stake ("桩号定位布置"): the edge
// cut between the taper ends, the bay line and the tapers on the edge's
// layer, the corners rounded, dimensions on "PP-COM" and the feature stakes.
// Each bay's stake range is kept pending in the road's list; "确  定" after a
// bay refreshes the section file over the pending ranges (the shared
// RefreshSectionRanges, data kind "定义港湾停靠站").
// `planworks_gangwantingkaozhan` asks for the road and shows the dialog.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/preview.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

namespace planworks {

class SectionRefreshTarget;

// (planworks_gangwantingkaozhan): arguments ignored; no value.
int BusBayFn();

class CGangWanTKZHDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1037,
        IDC_R1 = 1087,
        IDC_L1 = 1088,
        IDC_R2 = 1089,
        IDC_R4 = 1090,
        IDC_L2 = 1091,
        IDC_R3 = 1092,
        IDC_L = 1093,
        IDC_W = 1094,
        IDC_DIM = 1119,
        IDC_SELECT_LINE = 1182,
        IDC_BY_STAKE = 1195,
        IDC_HINT = 1240,
        IDC_BROWSE = 1389,
        IDC_UPDATE_SETTINGS = 1391,
        IDC_SECTION_PATH = 1392,
        IDC_UPDATE = 1393,
        IDC_SAVE_SECTION = 1394,
        IDC_LAYOUT = 1395,
        IDC_PREVIEW = 1481,
        IDC_DIM_STAKES = 1485,
    };
    // The layouts of placing by stake.
    enum { kAlongSeparator = 0, kAlongSidewalk = 1 };

    explicit CGangWanTKZHDlg(CWnd* parent = nullptr);
    ~CGangWanTKZHDlg() override;

    // Before DoModal: the pieces of the road's centre line.
    AcDbObjectIdArray m_centreLine;
    // What the section refresh reads, writes and starts; null (the default)
    // for the road's .hdm file and the dynamic update.
    SectionRefreshTarget* m_refreshTarget = nullptr;

    double m_dW = 3.0, m_dL1 = 12.0, m_dL = 30.0, m_dL2 = 15.0;
    double m_dR1 = 50.0, m_dR2 = 50.0, m_dR3 = 50.0, m_dR4 = 50.0;
    BOOL m_bDim = FALSE, m_bDimStakes = FALSE, m_bSaveSection = FALSE, m_bUpdate = FALSE;
    int m_nLayout = kAlongSeparator;
    CString m_strSectionPath;
    CString m_strHint;

    // The radii against the two tapers (R1 + R2, R3 + R4) and the platform
    // (t1·R2 + t2·R3 against L); false with the proposals in m_strHint.
    bool CheckRadii();
    // The norm texts of the values that break the bay norms, after
    // "如下参数不满足规范要求："; empty when all are met.
    CString CheckNorms() const;

    // Whether a bay was drawn since the last "确  定".
    bool BayDrawn() const { return m_drawn; }

    // The stations of one bay on its edge.
    struct Bay;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnClickedSelectLine();
    void OnClickedByStake();
    void OnSwitch();
    void OnBrowse();
    void OnUpdateSettings();
    void OnSetfocusEdit(UINT id);
    void OnKillfocusEdit(UINT id);

private:
    void LoadSettings();
    void SaveSettings();
    bool StartPlacement();
    void EndPlacement(bool drawn);
    bool PickBayEdge(AcDbObjectId& edge);
    bool PlaceBay(AcDbObjectId edge, AcGePoint3d middle, bool checkBoards);
    int CheckBoards(AcDbObjectId edge, AcGePoint3d middle, AcGePoint3d side, AcDbObjectIdArray& lines);
    bool DrawBay(Bay& bay, bool labels);
    bool DrawTapers(Bay& bay, bool labels);
    void RecordBayRange(const Bay& bay);
    void UpdateSections();

    CSuperEdit m_edits[8];
    CComboBox m_layout;
    CGsPreviewBlink m_preview;
    CRoadStake m_stake;
    CBrokenChain m_chains;
    CString m_stakeCode;
    bool m_staked = false;
    bool m_drawn = false;
    AcDbObjectId m_dimStyle;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
