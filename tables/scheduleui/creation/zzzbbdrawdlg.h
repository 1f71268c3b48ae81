// The stake coordinate table dialog (逐桩坐标表, kind 9): the road (the main
// road to start with, or a picked centre line), the stake list (from the
// road's range with its whole-interval stakes and curve main points, from
// its natural ground file, or from the stakes labelled in the drawing), the
// offset from the centre line and the output settings. "绘制" checks the
// input, closes the dialog and draws the table. Its position and settings
// are stored under "scheduleui::ZzzbbDrawDlg" (the report module's dialog of
// that class name keeps other values under its own name). In the module's
// namespace, beside the report module's class of that name.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakelistwnd.h"
#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "ui/controls.h"

namespace scheduleui {

class CZzzbbDrawDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CZzzbbDrawDlg)
public:
    enum {
        IDD = 140,
        IDR_STAKE_MENU = 141,
        IDC_PICK_ROAD = 317,
        IDC_STAKE_CODE = 211,
        IDC_ROAD_NAME = 212,
        IDC_OFFSET = 2004,
        IDC_BY_RANGE = 238,
        IDC_FROM_GROUND = 239,
        IDC_FROM_DRAWING = 224,
        IDC_GROUND_FILE = 1070,
        IDC_BROWSE = 1080,
        IDC_START = 21009,
        IDC_END = 21010,
        IDC_STAKE_LIST = 229,
        IDC_MODEL = 318,
        IDC_SINGLE_LAYOUT = 319,
        IDC_LAYOUTS = 320,
        IDC_WORD = 321,
        IDC_EXCEL = 322,
        IDC_DRAW_BORDER = 323,
        IDC_FRAME = 324,
        IDC_STYLE = 325,
        IDC_DRAW = 21004,
        ID_ADD_STAKE = 32776,
        ID_ADD_CURVE_STAKES = 32777,
        ID_DELETE_STAKE = 32779,
    };
    // Sources of the stake list.
    enum StakeSource : int { kFromRange = 0, kFromGroundFile = 1, kFromLabels = 2 };

    explicit CZzzbbDrawDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The road of the stake code in the drawing: its pieces, stake model,
    // chain and range (shown); false when the drawing has none, or (after
    // the message) when its pieces do not join.
    bool FindRoad(const CString& stakeCode);
    // The stake list of the source, shown in the list window.
    void MakeStakeList();
    // The list window's stakes in window order within the road's range (by
    // the drawing's precision), a stake equal to the next one dropped.
    void CollectStakes();

    CStakeListWnd m_stakeList;
    CSuperEdit m_offsetEdit;
    CComboBox m_cbFrame;
    CString m_strGroundFile;
    CString m_strStartStake = L"0";
    CString m_strEndStake = L"0";
    double m_dOffset = 0.0;
    CString m_strRoadName;
    CString m_strStakeCode;
    int m_nZhListType = kFromRange;
    int m_nDrawType = 0;
    BOOL m_bDrawBorder = FALSE;
    int m_nBorderType = 3;
    CString m_strPrjDir;
    CString m_strMainStakeCode;
    CRoadStake m_roadStake;
    CArray<double, double> m_stakes;
    CBrokenChain m_brokenChain;
    AcDbObjectIdArray m_roadIds;
    double m_dRoadStart = 0.0;
    double m_dRoadEnd = 0.0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter does nothing: the table is made by "绘制".
    void OnOK() override {}
    void OnPickRoad();
    void OnSourceRange();
    void OnSourceGround();
    void OnSourceLabels();
    void OnBrowse();
    void OnOutputChanged();
    void OnFrameChanged();
    void OnStyle();
    void OnDraw();
    LRESULT OnStakeListMenu(WPARAM wParam, LPARAM lParam);
    void OnAddStake();
    void OnDeleteStake();
    void OnAddCurveStakes();
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void SetSource(int source);
    void ShowRange();
    void ShowStakeList();
    void EnableBrowse();
    // The project's natural ground file of the road, empty when missing.
    CString GroundFileOf(const CString& stakeCode) const;
    // The table of the collected stakes.
    void DrawTable();
};

} // namespace scheduleui

#pragma GCC visibility pop
