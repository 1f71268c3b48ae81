// Right-turn and speed-change lanes at a junction: CDrawYzcdDlg ("右转车道")
// takes the picked kerb edges of the entry road and of the exit road on its
// right, widens the entry kerb before the corner (Ws over Ls, a transition
// Ts back to the old kerb, reverse fillets Rs1 and Rs2) and the exit kerb
// after it (We, Le, Te, Re1, Re2; none for We 0), joins both at the corner
// with the radius R, optionally shapes the outer board lines ("XROAD") the
// same way, and after the user accepts refreshes each road's section file
// over the lane's stake range (the shared RefreshSectionRanges, data kind
// "定义右转车道"), dimensions the lane and labels its feature stakes.
// `planworks_drawyzcd` picks the edges once and shows the dialog until the
// lanes are drawn and kept or it is cancelled.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/junctiontools/junctiondims.h"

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

// (planworks_drawyzcd): arguments ignored; no value.
int DrawRightTurnLaneFn();

// The norm minimums of the lanes (0 where the norm table has no row).
struct RightTurnNorms {
    double entryWidening = 0;
    double entryTransition = 0;
    double entrySpeedChange = 0;
    double exitWidening = 0;
    double exitTransition = 0;
    double exitSpeedChange = 0;
};
// The minimums of the plan norm table for the entry road's grade (main and
// secondary roads their own rows, every other grade the branch road's).
RightTurnNorms FindRightTurnNorms(const PMEditParam::CPMEditParamArray& rows, int entryGrade);

class CDrawYzcdDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1031,
        IDC_R = 1056,
        IDC_DIM = 1119,
        IDC_WS = 1137,
        IDC_TS = 1138,
        IDC_LS = 1139,
        IDC_RS1 = 1140,
        IDC_RS2 = 1141,
        IDC_WE = 1142,
        IDC_TE = 1143,
        IDC_LE = 1144,
        IDC_RE1 = 1145,
        IDC_RE2 = 1146,
        IDC_CONFIRM = 1147,
        IDC_CLOSE = 1148,
        IDC_HINT = 1240,
        IDC_BROWSE_ENTRY = 1349,
        IDC_SETTINGS_ENTRY = 1350,
        IDC_OFFSET_OUTER = 1401,
        IDC_DIM_ENTRY = 1402,
        IDC_DIM_EXIT = 1403,
        IDC_SAVE_EXIT = 1404,
        IDC_UPDATE_EXIT = 1405,
        IDC_PATH_ENTRY = 1406,
        IDC_PATH_EXIT = 1407,
        IDC_BROWSE_EXIT = 1408,
        IDC_SETTINGS_EXIT = 1409,
        IDC_SAVE_ENTRY = 1410,
        IDC_UPDATE_ENTRY = 1411,
        IDC_PREVIEW = 1483,
    };

    explicit CDrawYzcdDlg(CWnd* parent = nullptr);
    ~CDrawYzcdDlg() override;

    // Asks for the entry and the exit edge and reads both roads and the
    // norm minimums; the edges are appended to `picked` (the caller
    // unhighlights them). False when a pick is cancelled or a step fails.
    bool SelectRoads(AcDbObjectIdArray& picked);

    // The sums of the fillet radii against their tapers; false with the
    // proposals in m_strHint.
    bool CheckRadii();
    // The norm texts of the values below their minimums, each followed by
    // ",设计值不符合规范;\n"; empty when all are met.
    CString CheckNorms() const;
    // The construction after the checks: true when the lanes were drawn and
    // accepted (the sections refreshed, the dimensions drawn); false, the
    // drawing back at the undo mark, with the reason in m_strHint.
    bool DrawLanes();

    // One road of the junction.
    struct LaneRoad {
        AcDbObjectId edge;       // the edge the lane is built on
        AcDbObjectId pickedEdge; // the edge the user picked
        AcGePoint3d pick = AcGePoint3d::kOrigin;
        AcGePoint3d pickedPoint = AcGePoint3d::kOrigin;
        AcDbObjectId centre;
        int grade = 0;
        bool staked = false;
        CString stakeCode;
        CRoadStake stake;
        CBrokenChain chains;
        CString sectionPath;
        CString listPath;
        // The lane's start, the first and the second fillet's first tangent
        // point; the lane's start, the end of the speed-change length and of
        // the transition.
        CArray<double, double> sectionStakes;
        CArray<double, double> featureStakes;
    };

    double m_dR = 15, m_dWs = 3.5, m_dTs = 40, m_dLs = 40, m_dRs1 = 50, m_dRs2 = 50;
    double m_dWe = 3.5, m_dTe = 30, m_dLe = 30, m_dRe1 = 50, m_dRe2 = 50;
    BOOL m_bDim = TRUE, m_bDimEntry = TRUE, m_bDimExit = TRUE, m_bOffsetOuter = TRUE;
    BOOL m_bSaveEntry = TRUE, m_bSaveExit = TRUE, m_bUpdateEntry = TRUE, m_bUpdateExit = TRUE;
    CString m_strHint;
    RightTurnNorms m_norms;
    LaneRoad m_entry, m_exit;
    AcGePoint3d m_junction = AcGePoint3d::kOrigin;
    // What the section refresh reads, writes and starts; null (the default)
    // for the roads' .hdm files and the dynamic update.
    SectionRefreshTarget* m_refreshTarget = nullptr;

    CGsPreviewBlink& Preview() { return m_preview; }
    CToolTipCtrl& Tooltip() { return m_tooltip; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnClickedOk();
    void OnSwitch();
    void OnKillfocusWe();
    void OnSetfocusEdit(UINT id);
    void OnKillfocusEdit(UINT id);
    void OnBrowseEntry();
    void OnBrowseExit();
    void OnSettingsEntry();
    void OnSettingsExit();

private:
    struct Corner;
    bool SelectRoad(LaneRoad& road, const wchar_t* prompt, const wchar_t* noCentre, const wchar_t* noGrade,
                    AcDbObjectIdArray& picked);
    void LoadSettings();
    void SaveSettings();
    void UpdateControlStates();
    bool HasExitLane() const;
    void SetHint(const CString& messages);
    bool BuildLanes(bool secondPass, Corner& corner);
    bool RemoveOldCorner();
    bool OffsetEdges(AcDbObjectId& entryLine, AcDbObjectId& exitLine);
    bool BuildLaneSide(AcDbObjectId line, AcDbObjectId edge, AcGePoint3d start, double widening, double length,
                       double transition, double r1, double r2, bool entry, bool secondPass, LaneRoad& road);
    void RestorePickedEdges();
    void UpdateRoadData(LaneRoad& road, BOOL save, BOOL update);
    void DrawDimensions();
    void BrowseSection(int pathControl, CString& path);
    void ShowUpdateSettings(const LaneRoad& road);

    CSuperEdit m_edits[11];
    CGsPreviewBlink m_preview;
    CToolTipCtrl m_tooltip;
    CAliDimArray m_alignedDims;
    CRadiuDimArray m_radialDims;
    AcDbObjectId m_cornerArc;
    AcGePoint3d m_cornerEntry = AcGePoint3d::kOrigin, m_cornerExit = AcGePoint3d::kOrigin;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
