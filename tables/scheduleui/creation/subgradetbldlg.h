// The dialog of the subgrade design table (路基设计表, kind 11): the road
// (picked, or the project's main road), the stake range within its standard
// cross-sections, the seven road data files the table is computed from (the
// first four required), the stakes to tabulate, the pavement structure
// thickness and the output settings, stored under "VORL::CSubgradeTblDlg".
// Beside it the stake lists a subgrade design table of a road lists and the
// range of a standard cross-section file, which the dynamic update uses too.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/stakelistwnd.h"
#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "ui/controls.h"

class CSubgradeTblDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CSubgradeTblDlg)
public:
    enum {
        IDD = 138,
        IDC_FRAME = 236,
        IDC_START = 242,
        IDC_END = 243,
        IDC_GROUND_FILE = 300,   // the seven file edits, 300 to 306
        IDC_GROUND_BROWSE = 307, // their browse buttons, 307 to 313
        IDC_THICKNESS_FROM_SECTIONS = 314,
        IDC_STAKE_LIST = 315,
        IDC_THICKNESS = 316,
        IDC_PICK_ROAD = 317,
        IDC_MODEL = 1103,
        IDC_SINGLE_LAYOUT = 1104,
        IDC_STAKE_CODE = 1105,
        IDC_ROAD_NAME = 1106,
        IDC_LAYOUTS = 1108,
        IDC_WORD = 1111,
        IDC_EXCEL = 1112,
        IDC_DRAW_BORDER = 1116,
        IDC_STYLE = 1274,
    };
    // The seven files in their order (edit IDC_GROUND_FILE + n, button
    // IDC_GROUND_BROWSE + n).
    enum DataFile { kGround, kDesign, kSlope, kSections, kSuper, kWiden, kJd, kDataFiles };
    static constexpr int FileEdit(DataFile file) { return IDC_GROUND_FILE + static_cast<int>(file); }

    explicit CSubgradeTblDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // Appends the stakes of the list, in its order, from the first stake −
    // 0.01 to the last + 0.01, both ends included.
    void GetStakeListInRange(CArray<double, double>& stakes);

    CString m_strStakeCode;
    CString m_strRoadName;
    CString m_strPrjDir;
    CString m_strStartStake = L"0";
    CString m_strEndStake = L"0";
    // The range as continuous stakes; after "绘制" the chosen start and end.
    double m_dFirstStake = 0.0;
    double m_dLastStake = 0.0;
    CString m_strFiles[kDataFiles];
    double m_dThickness = 0.46;
    BOOL m_bThicknessFromSections = FALSE;
    int m_nDrawType = 0;
    BOOL m_bDrawBorder = TRUE;
    int m_nBorderType = 3;
    // Set on "绘制": the range chosen is the road's whole stake range.
    int m_bWholeRoad = 0;
    CBrokenChain m_BrokenChain;
    CStakeListWnd m_stakeList;

    CComboBox m_cbFrame;
    CSuperEdit m_editThickness;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPickRoad();
    void OnBrowse(UINT id);
    void OnThicknessFromSections();
    void OnOutputChanged();
    void OnFrameChanged();
    void OnStyle();
    DECLARE_MESSAGE_MAP()

private:
    // The project's file of each type for the road; a path that names no
    // file becomes empty.
    void FillDefaultFiles();
    void FillStakeList(const CString& stakeCode);
    // The range from the standard cross-section file, shown as texts.
    void RangeFromSections();
    void ShowRange();
    // The file checks of "绘制", each failure in a message box.
    bool CheckFiles();
};

namespace scheduleui {

// The stakes a subgrade design table of the road lists: its ends, the whole
// stakes between them, the curve main points, the grade points and vertical
// curve ends, the superelevation and widening changes, the ends of the
// structures and junctions of its composite profile data (less the stakes
// inside them) and the stations of its standard cross-section file,
// ascending without repeats. True.
bool GetSubgradeStkArr(const CString& stakeCode, CArray<double, double>& stakes);
// The stakes of the first and last station of the standard cross-section
// file; false (after "打开标准断面文件%s错误!" or "标准断面文件%s数据定义有错误!"),
// both unchanged, when it cannot be used or holds no station.
bool GetSesStkRange(double& first, double& last, const CString& path, const CBrokenChain& chain);
// Appends the file's stations, sorted; false with the same messages.
bool ReadSesDataArr(const CString& path, const CBrokenChain& chain, HDM::CSesDataArray& sections);

} // namespace scheduleui

#pragma GCC visibility pop
