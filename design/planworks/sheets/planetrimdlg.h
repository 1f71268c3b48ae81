// The plan sheet trimming dialog CPlaneTrimDwgDlg ("平面裁图"): the frame
// size, the output (model space, one layout a sheet, one layout for all),
// the trimming method (fixed length, cut lines, layout view frames), the
// road band, the break and cut-line marks, the plot device and paper, and
// the stake segments of the sheets; "裁图" cuts the road's plan (in frame
// mode the caller places view frames from the segments). Shown by
// `planworks_planplot` and, in frame mode, `planworks_buju_createframe`.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/sheets/sheetsegments.h"

#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include <vector>

namespace planworks {

// (planworks_planplot): arguments ignored. The picked staked road in
// CPlaneTrimDwgDlg, which cuts it; RTERROR on Enter or Esc at the road
// prompt or for a centre line without stake code; else nil.
int PlanPlotFn();

class CPlaneTrimDwgDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1082,
        IDC_FRAME_SIZE = 1295,
        IDC_PRINTER = 1296,
        IDC_PAPER = 1297,
        IDC_MODEL = 1298,
        IDC_LAYOUTS = 1299,
        IDC_ONE_LAYOUT = 1313,
        IDC_FIXED = 1300,
        IDC_CUT_LINES = 1301,
        IDC_FRAMES = 1302,
        IDC_LEFT_WIDTH = 1303,
        IDC_RIGHT_WIDTH = 1304,
        IDC_START_INDEX = 1305,
        IDC_BREAK_LEN = 1306,
        IDC_BREAK_OUT = 1307,
        IDC_TRIM_OUT = 1308,
        IDC_STAKE_DIST = 1309,
        IDC_PRE_LENGTH = 1310,
        IDC_LAST_LENGTH = 1311,
        IDC_WRAP = 1312,
        IDC_LIST = 1315,
        IDC_CREATE_LIST = 1316,
        IDC_OPEN_LIST = 1317,
        IDC_SAVE_LIST = 1318,
        IDC_SELECT_ROAD = 1319,
        IDC_DIM_BREAK = 1320,
        IDC_DIM_WIDTH = 1321,
        IDC_DRAG = 1322,
        IDC_RANGE_START = 1323,
        IDC_RANGE_END = 1324
    };

    explicit CPlaneTrimDwgDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CPlaneTrimDwgDlg() override;

    // The road (set by the caller or chosen in the dialog).
    CRoadStake m_RoadStake;
    AcDbObjectIdArray m_pieces;
    CString m_strRoadInfo;
    CString m_strStakeCode;
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    bool m_bRoadChosen = false;
    int m_nFrameMode = 0;
    // Filled at "裁图".
    std::vector<StakeSeg> m_segs;

    // The options.
    int m_nBorderNum = 0;
    int m_nPlotType = 0; // 0 model space, 1 one layout a sheet, 2 one layout
    int m_nTrimType = 0; // 0 fixed length, 1 cut lines, 2 layout view frames
    double m_dLeftWidth = 50;
    double m_dRightWidth = 50;
    int m_nStartIndex = 1;
    int m_nBreakLineLen = 5;
    int m_nBreakLineOutDist = 5;
    int m_nTrimLineOutDist = 5;
    bool m_bDimBreakLine = false;
    bool m_bDimRoadWidth = false;
    CString m_strPrinter;
    CString m_strPaper; // canonical
    double m_dStakeDist = 200;
    double m_dPreLength = 0;
    double m_dLastLength = 0;
    double m_dWrapLength = 0;
    int m_nScale = 1000;
    double m_dTextHeight = 2.5;

protected:
    BOOL OnInitDialog() override;
    void OnBnClickedOk();
    void OnCreateStakeList();
    void OnOpenList();
    void OnSaveList();
    void OnSelectRoad();
    void OnDynamicDrag();
    void OnOptionChanged();
    void OnFrameSizeChanged();
    void OnPrinterChanged();
    void OnBeginEditList(NMHDR* header, LRESULT* result);
    void OnEndEditList(NMHDR* header, LRESULT* result);

private:
    void LoadSettings();
    void SaveSettings();
    void SaveLayoutIniSettings();
    void ReadFields();
    void ShowFields();
    void UpdateControlStates();
    void SetRangeTexts();
    void SelectPaperOfFrame();
    void TrimInModelSpace();
    void TrimToLayouts();

    CComboBox m_comboFrame, m_comboPrinter, m_comboPaper;
    CKVListCtrl m_list;
    CSheetSegmentList m_rows{m_list, CSheetSegmentList::Form::kStakeText};
    CSuperEdit m_editLeft, m_editRight, m_editStakeDist, m_editPre, m_editLast, m_editWrap;
    CStringArray m_printers, m_canonicalPapers, m_paperNames;
    CBrokenChain m_chains;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
