// The design-road contour dialog: the road's data files, the stake ranges
// and boards that get contours, the contour interval and the break at kerb
// arcs; on "确定" (when the design elevation and section files exist) the
// generator draws the contours. `planworks_CreateDGX` picks the staked
// centre line (Enter takes the main road) and shows it.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/contours/dgxcreator.h"

#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"

namespace planworks {

int CreateDgxFn(); // (planworks_CreateDGX)

class CCreateDGXDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1085,
        IDC_BROWSE_BGS = 1349,
        IDC_BROWSE_HDM = 1350,
        IDC_BGS = 1351,
        IDC_HDM = 1352,
        IDC_CG = 1353,
        IDC_JK = 1354,
        IDC_BROWSE_CG = 1355,
        IDC_BROWSE_JK = 1356,
        IDC_PICKED_BOARDS = 1357,
        IDC_CHOOSE_BOARDS = 1358,
        IDC_PICK_BOARDS = 1359,
        IDC_INTERVAL = 1360,
        IDC_RANGES = 1362,
        IDC_WHOLE_ROAD = 1363,
        IDC_STAKE_RANGES = 1364,
        IDC_CARRIAGEWAYS = 1365,
        IDC_SECTION_BOARDS = 1366,
        IDC_BREAK = 1367,
        IDC_NEW_RANGE = 1368,
        IDC_DELETE_RANGE = 1369,
        IDC_JUNCTIONS = 1372
    };

    CCreateDGXDlg(AcDbObjectId road, CWnd* parent = nullptr);
    ~CCreateDGXDlg() override;

    CCreateDGX m_creator;
    CString m_strStakeCode;
    CString m_strBgs, m_strHdm, m_strCg, m_strJk, m_strZdData;
    int m_nRangeMode = 0;
    int m_nBoardMode = 0;
    BOOL m_bBreak = FALSE;
    double m_dInterval = 0.1;
    // Whether the contours were drawn at OK (false when none were asked).
    bool m_bDrawn = false;

    // The ranges' rows again; "删除" enabled with more than one row.
    void FillRangeList();
    // A range from the last row's end to the road's end.
    void AddRange();
    // The selected row's range, unless it is the last one left.
    void DeleteRange();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnBrowseBgs();
    void OnBrowseHdm();
    void OnBrowseCg();
    void OnBrowseJk();
    void OnWholeRoad();
    void OnStakeRanges();
    void OnBoardMode();
    void OnBreak();
    void OnChooseBoards();
    // Boards picked in the drawing, the dialog hidden meanwhile.
    void OnPickBoards();
    // The junction stretches in CCrossRangeDlg; OK replaces them.
    void OnJunctions();
    void OnRangesClick(NMHDR* header, LRESULT* result);
    void OnRangesEndEdit(NMHDR* header, LRESULT* result);
    void OnRangesMenu(NMHDR* header, LRESULT* result);

private:
    void GetProjectFiles();
    void LoadSettings();
    void SaveSettings();
    void ReadControls();
    void ShowValues();
    void ShowModeControls();
    void CopyToCreator();
    void SelectBoardsOfMode();
    void BrowseFile(int edit, const wchar_t* kind, const wchar_t* extension, CString& path);

    CKVListCtrl m_ranges;
    CSuperEdit m_editInterval;
    double m_dRoadStart = 0;
    double m_dRoadEnd = 0;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
