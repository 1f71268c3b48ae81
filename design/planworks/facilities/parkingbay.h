// Roadside parking bays cut into a road edge: CLbtccDlg takes the bay type
// (oblique, parallel, right angle) and its dimensions, and on "设计" lets the
// user place bays one after another on board lines of the road (one undo
// mark a bay, "U" steps back). Each bay replaces a stretch of the edge by
// the bay outline on "ROAD". With stakes, each bay's stake range goes to
// the road's pending-range list and "确定" refreshes the road's section file
// over the pending ranges (the shared RefreshSectionRanges, data kind
// "定义路边停车场"). `planworks_drawlbtcc` asks for the road and shows the
// dialog.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"

namespace planworks {

class SectionRefreshTarget;

// (planworks_drawlbtcc): arguments ignored; no value.
int ParkingBayFn();

class CLbtccDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1090,
        IDC_OBLIQUE = 1349,
        IDC_PARALLEL = 1350,
        IDC_RIGHT_ANGLE = 1351,
        IDC_EDIT_L = 1424,
        IDC_EDIT_B = 1425,
        IDC_EDIT_ANGLE = 1426,
        IDC_EDIT_COUNT = 1427,
        IDC_SECTION_PATH = 1428,
        IDC_BROWSE_SECTION = 1429,
        IDC_UPDATE_SETTINGS = 1430,
        IDC_SAVE_SECTION = 1431,
        IDC_UPDATE = 1432,
        IDC_ANGLE_LABEL = 1433,
        IDC_DESIGN = 1479
    };
    // The bay types (m_eType).
    enum { kOblique = 0, kParallel = 1, kRightAngle = 2 };

    explicit CLbtccDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CLbtccDlg() override;

    // Before DoModal: the pieces of the road's centre line.
    AcDbObjectIdArray m_centreLine;
    // What the section refresh reads, writes and starts; null (the default)
    // for the road's .hdm file and the dynamic update.
    SectionRefreshTarget* m_refreshTarget = nullptr;

    int m_eType = kOblique;
    BOOL m_bSaveSection = TRUE;
    BOOL m_bUpdate = TRUE;
    CString m_strSectionPath;

    // Places bays until the start prompt is cancelled; true when at least
    // one bay was completed. False at once for L ≤ 0, B ≤ 0 or n < 1.
    bool DrawParkingBays();

    // One bay being built on the picked board line.
    struct Bay;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnOblique();
    void OnParallel();
    void OnRightAngle();
    void OnSaveSection();
    void OnUpdateSwitch();
    void OnUpdateSettings();
    void OnBnClickedBrowseSection();
    void OnBnClickedDesign();

private:
    void LoadDialogData();
    void SaveDialogData();
    void UpdateTypeView();
    void ChooseType(int type);
    void ReadSwitches();
    void DesignParkingBays();
    // The refresh of the pending ranges at OK.
    void UpdateSectionFile();

    // The bay by its type; false when it was abandoned.
    bool BuildRightAngle(Bay& bay);
    bool BuildParallel(Bay& bay);
    bool BuildOblique(Bay& bay);
    // The bay's stake range appended to the road's pending list.
    void RecordBayRange(const Bay& bay);

    CSuperEdit m_editL, m_editB, m_editAngle, m_editCount;
    CRoadStake m_stake;
    CBrokenChain m_chains;
    CString m_stakeCode;
    bool m_staked = false;
    bool m_drawn = false;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
