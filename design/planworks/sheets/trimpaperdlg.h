// The layout trimming dialog CTrimDwgToPaperSpaceDlg ("自动裁图（布局）"):
// the frame size with its lengthening factor, the road band, the sheet
// length and overlap and a stake list of plain numbers; "裁图" puts the
// sheets on the layout "平面裁图". Shown by `planworks_TrimDwgToPaperSpace`.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/sheets/sheetsegments.h"

#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include <vector>

namespace planworks {

// (planworks_TrimDwgToPaperSpace): arguments ignored. The picked road's
// centre line in CTrimDwgToPaperSpaceDlg; nil.
int TrimToPaperSpaceFn();

// The lengthening factors offered for a frame size (index 0 to 4), as shown.
std::vector<CString> FrameLengthFactors(int frameSize);
// The fraction the text shows ("3/2" is 1.5); 0 for any other text.
double FrameFactorValue(const CString& text);

class CTrimDwgToPaperSpaceDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1078,
        IDC_FRAME_SIZE = 1270,
        IDC_FACTOR = 1203,
        IDC_FRAME_LENGTH = 1271,
        IDC_FRAME_WIDTH = 1272,
        IDC_TAG_STYLE = 1204,
        IDC_LANDSCAPE = 1273,
        IDC_PORTRAIT = 1274,
        IDC_FIXED = 1275,
        IDC_BY_LINES = 1276,
        IDC_LIST = 1277,
        IDC_STAKE_DIST = 1278,
        IDC_LEFT_WIDTH = 1279,
        IDC_RIGHT_WIDTH = 1280,
        IDC_PRE_LENGTH = 1281,
        IDC_LAST_LENGTH = 1282,
        IDC_WRAP = 1283,
        IDC_START_INDEX = 1284,
        IDC_CREATE_LIST = 1286,
        IDC_SELECT_ROAD = 1288,
        IDC_SAVE_LIST = 1290,
        IDC_OPEN_LIST = 1292
    };

    explicit CTrimDwgToPaperSpaceDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CTrimDwgToPaperSpaceDlg() override;

    // The road of the centre-line entity (chosen even when its stake model
    // cannot be built).
    void SetRoadEntity(AcDbObjectId entity);

    CRoadStake m_RoadStake;
    CString m_strStakeCode;
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    bool m_bRoadChosen = false;
    std::vector<StakeSeg> m_segs;

    int m_nFrameSize = 0;
    int m_nFrameLength = 1189;
    int m_nFrameWidth = 841;
    int m_nTagStyle = 0;
    int m_nFrameStyle = 0;
    int m_nTrimStyle = 0; // 0 fixed length, 1 cut lines
    double m_dLeftWidth = 50;
    double m_dRightWidth = 50;
    double m_dPreLength = 0;
    double m_dLastLength = 0;
    double m_dWrapLength = 0;
    double m_dStakeDist = 200;
    int m_nStartIndex = 1;
    int m_nScale = 1000;
    double m_dTextHeight = 2.5;

protected:
    BOOL OnInitDialog() override;
    void OnBnClickedOk();
    void OnFrameSizeChanged();
    void OnFactorChanged();
    void OnSelectRoad();
    void OnCreateStakeList();
    void OnOpenList();
    void OnSaveList();
    void OnFixedTrim();
    void OnTrimByLines();
    void OnBeginEditList(NMHDR* header, LRESULT* result);
    void OnEndEditList(NMHDR* header, LRESULT* result);

private:
    void LoadSettings();
    void SaveSettings();
    void ReadFields();
    void ShowFields();
    void FillFactorList();
    void UpdateTrimStates();
    void CutToLayout();

    CComboBox m_comboFrame, m_comboFactor, m_comboTag;
    CKVListCtrl m_list;
    CSheetSegmentList m_rows{m_list, CSheetSegmentList::Form::kNumber};
    CSuperEdit m_editLeft, m_editRight, m_editPre, m_editLast, m_editWrap, m_editStakeDist, m_editLength, m_editWidth;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
