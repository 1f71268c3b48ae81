// A width change between two road sections: where the stake line passes from
// one centre-line piece to the next with another board layout, CDLLFBKDlg
// finds both sections and their carriageway edges, refuses identical widths,
// has the road library's CDllfbk draw the transition (at once between two
// stakes, or dragged), records the changed stake range for the road's
// cross-section refresh (the shared RefreshSectionRanges, data kind "路幅变宽")
// and labels the transition's stakes and length. `dllfbk` asks for the road
// and shows the dialog.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"

#include "db/dbid.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

namespace planworks {

class SectionRefreshTarget;

// (dllfbk): arguments ignored; no value.
int RoadWidthChangeFn();

class CDLLFBKDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1071,
        IDC_SLIDE = 1001,
        IDC_END_STAKE = 1007,
        IDC_LEFT_KIND = 1064,
        IDC_RIGHT_KIND = 1065,
        IDC_START_STAKE = 1069,
        IDC_LENGTH = 1070,
        IDC_POSITIONING = 1186,
        IDC_PICK_START = 1349,
        IDC_PICK_END = 1350,
        IDC_HDM_PATH = 1380,
        IDC_UPDATE_SETTINGS = 1381,
        IDC_BROWSE_HDM = 1382,
        IDC_DIM_BEFORE = 1383,
        IDC_DIM_AFTER = 1384,
        IDC_DIM_LENGTH = 1385,
        IDC_LABEL_STAKES = 1386,
        IDC_SAVE_HDM = 1387,
        IDC_UPDATE = 1388,
        IDC_CHANGE_POINT = 1396,
        IDC_PICK_CHANGE = 1397
    };
    // How the transition is placed (combo 1186).
    enum Positioning { kStartAndEnd = 0, kChangePoint = 1, kStartDragged = 2, kEndDragged = 3 };
    // The kinds of each side (combos 1064, 1065): "线性", "高次抛物线", "无变宽".
    enum SideKind { kLinear = 0, kParabola = 1, kNoChange = 2 };

    explicit CDLLFBKDlg(CWnd* parent = nullptr);
    ~CDLLFBKDlg() override;

    // Before DoModal: the pieces of the road's centre line.
    AcDbObjectIdArray m_centreLine;

    CString m_strStart; // broken-chain notation
    CString m_strEnd;
    CString m_strChange; // the change point (mode 1)
    CString m_strLength; // metres (mode 1)
    int m_nLeftKind = kParabola;
    int m_nRightKind = kParabola;
    int m_nMode = kChangePoint; // the stored "DwType" decides
    BOOL m_bDimBefore = TRUE;
    BOOL m_bDimAfter = TRUE;
    BOOL m_bDimLength = TRUE;
    BOOL m_bLabelStakes = TRUE;
    BOOL m_bSaveHdm = TRUE;
    BOOL m_bUpdate = TRUE;
    CString m_strHdmPath;
    CString m_stakeCode;

    // What the section refresh reads, writes and starts; null (the default)
    // for the road's .hdm file and the dynamic update.
    SectionRefreshTarget* m_refreshTarget = nullptr;

    // After OK: the transition's final stakes.
    double m_dFinalStart = 0;
    double m_dFinalEnd = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnPositioningChange();
    void OnSwitchChange();
    void OnPickStart();
    void OnPickEnd();
    void OnPickChangePoint();
    void OnBrowseHdm();
    void OnUpdateSettings();

private:
    void ReadControls();
    void FillControls();
    void EnableControls();
    void SaveDialogData();
    double Stake(const CString& text) const;
    CString StakeText(double stake) const;
    void PickStake(const wchar_t* prompt, CString& text);
    // The refusals in the order of the checks, each in a box.
    bool CheckInput();
    bool Refuse(const wchar_t* text);
    // The two pieces, their ranges, sample points, sections and carriageway
    // edges; false after the refusal.
    bool FindRoadSections();
    // The sample of one piece moved 0.5 inside when it lies on an end.
    bool SampleSection(double stake, AcDbObjectId& piece, double& from, double& to, Road& road, int& left,
                       int& right);
    bool CheckRanges();
    // The special stake labels, the board widths before and after and the
    // transition's length dimension, as the switches ask.
    void LabelTransition(double start, double end);
    // The aligned dimensions of every board across the road at the stake and
    // the overall one, on "pp-dl-lkbz", grouped; nothing when the boards
    // cannot be read.
    void DimBoardWidths(double stake);

    CComboBox m_leftKind;
    CComboBox m_rightKind;
    CComboBox m_positioning;
    CRoadStake m_stake;
    CBrokenChain m_chains;
    bool m_staked = false;

    AcDbObjectId m_piece1, m_piece2;
    double m_dZh1Start = 0, m_dZh1End = 0, m_dZh2Start = 0, m_dZh2End = 0;
    Road m_road1, m_road2;
    int m_nRoad1Left = -1, m_nRoad1Right = -1, m_nRoad2Left = -1, m_nRoad2Right = -1;
    double m_dStart = 0, m_dEnd = 0, m_dChange = 0, m_dLength = 0;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
