// The stake coordinate table dialog (resource 28003, "逐桩坐标表"): the road
// (the main road to start with, or a picked centre line), the stake list
// (from the road's range with its whole-interval and curve stakes, from its
// ground elevation file or from the drawing's plan stake labels), the
// offset from the centre line, the output and the sheet size. "绘制" checks
// the input, writes the rows to the run's table file and draws or exports
// them. Its name "reporttables:ZzzbbDrawDlg" keys its stored output
// ("m_nDrawType"), offset ("m_dDist") and sheet size ("m_nBorderType").
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakelistwnd.h"
#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "ui/controls.h"

class CZzzbbDrawDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CZzzbbDrawDlg)
public:
    enum {
        IDD = 28003,
        IDR_STAKE_MENU = 200,
        IDC_SCREEN = 203,
        IDC_SELECT_ROAD = 204,
        IDC_WORD = 209,
        IDC_EXCEL = 210,
        IDC_STAKE_CODE = 211,
        IDC_ROAD_NAME = 212,
        IDC_FROM_DRAWING = 224,
        IDC_STAKE_LIST = 229,
        IDC_SHEET_SIZE = 236,
        IDC_BY_RANGE = 238,
        IDC_FROM_GROUND = 239,
        IDC_OFFSET = 2004,
        IDC_GROUND_FILE = 1070,
        IDC_BROWSE = 1080,
        IDC_DRAW = 21004,
        IDC_START = 21009,
        IDC_END = 21010,
        ID_ADD_STAKE = 32768,
        ID_DELETE_STAKE = 32769,
        ID_ADD_CURVE_STAKES = 32770,
    };

    // The module's own template when no resource instance is given.
    explicit CZzzbbDrawDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The road of the stake code from the drawing: its stake model, chains
    // and range; false when the drawing has none, or (after the message)
    // when its pieces do not join.
    bool FindRoad(const CString& stakeCode);
    // The stakes of the list mode, shown in the list window.
    void MakeStakeList();
    // The list window's stakes within the range, equal neighbours once.
    void CollectStakes();
    // The continuous stakes of plan stake label texts, read in the road's
    // broken chain numbering: "1200.000", or a label's "K1+200" (chain
    // letters, the prefix, units of the label settings' length and metres);
    // a text that is no stake is left out.
    static void LabelStakes(const CStringArray& texts, const CBrokenChain& chain, int unitLength,
                            CArray<double, double>& stakes);

    CStakeListWnd m_stakeList;
    CSuperEdit m_offsetEdit;
    CComboBox m_cbSheetSize;
    CString m_strGroundFile;
    CString m_strStartStake = L"0";
    CString m_strEndStake = L"0";
    double m_dOffset = 0;
    CString m_strRoadName;
    CString m_strStakeCode;
    int m_nListMode = 0;
    int m_nDrawType = 0;
    int m_nBorderType = 3;
    CString m_strProjectFolder;
    CString m_strMainStakeCode;
    CRoadStake m_roadStake;
    CArray<double, double> m_stakes;
    CBrokenChain m_brokenChain;
    double m_dRangeStart = 0;
    double m_dRangeEnd = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBtnSelectRoad();
    void OnRadioByRange();
    void OnRadioFromGround();
    void OnRadioFromDrawing();
    void OnRadioCad();
    void OnRadioWord();
    void OnRadioExcel();
    void OnSelchangeBorder();
    void OnBtnBrowse();
    void OnBtnDraw();
    LRESULT OnStakeListMenu(WPARAM wParam, LPARAM lParam);
    void OnAddStake();
    void OnDeleteStake();
    void OnAddCurveStakes();
    DECLARE_MESSAGE_MAP()

private:
    void SetListMode(int mode);
    void SetOutput(int output);
    void ShowRange();
    void ReadGroundStakes();
    void ShowStakeList();
    bool CheckInput();
    CString GroundFileOf(const CString& stakeCode) const;
    void Tip(CWnd* window, const CString& text);
};

namespace reporttables {
// (bl_drawzzzbb): the stake coordinate table, a handler of the module's LISP table (RTNORM when it
// ran its course, RTCAN or RTERROR when it stopped).
int BlDrawZzzbbFn();
} // namespace reporttables

#pragma GCC visibility pop
