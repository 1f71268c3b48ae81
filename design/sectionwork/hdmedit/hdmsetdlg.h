// The cross-section drawing settings (resource 468, "横断面出图设置"): the
// sheet layout of "横断面出图设置" and the labels of "横断面绘制参数" and
// "横断面标注设置" in the settings file kvvrcfg.ini, edited in a property
// grid. OK writes the project copy, "存为默认" the system copy (without
// "自适应出图"), "缺省" reads the system copy into the dialog.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"
#include "ui/propgrid.h"

// Runs the dialog over the project copy and stores what was confirmed.
void EditHdmDrawingSettings();

class CHDMSetDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CHDMSetDlg)
public:
    enum {
        IDD = 468,
        IDC_HDMSET_FRAME = 557,
        IDC_HDMSET_GRID = 1442,
        IDC_HDMSET_SAVEDEFAULT = 333,
        IDC_HDMSET_DEFAULT = 335,
    };
    // The grid's items, numbered in the order they are added.
    enum Item : UINT {
        kColumns = 1,
        kStakesPerColumn,
        kRowSpacing,
        kColumnSpacing,
        kXScale,
        kYScale,
        kCentreLength,
        kAdaptive,
        kCutText,
        kFillText,
        kLeftFormationText,
        kRightFormationText,
        kCutAreaText,
        kFillAreaText,
        kDesignElevText,
        kLeftLandText,
        kRightLandText,
        kLabelStyle,
        kTextStyle,
        kFormation,
        kHeightWithPavement,
        kFormationWidth,
        kLandWidth,
        kBoardSize,
        kEdgeElev,
        kGroundGradePoints,
        kSlopeGrade,
        kAllBoardNodes,
        kBoardGrade,
        kCutGroundAtToe,
    };

    explicit CHDMSetDlg(CWnd* parent = nullptr);
    ~CHDMSetDlg() override;

    // Reads the label settings and the nine layout keys of the system copy
    // (`system`) or the project copy into the working copy, normalised.
    void LoadSettings(bool system);
    // Puts the layout numbers and 文字标注样式 / 自适应出图 in place as read,
    // then normalises the switches and the two three-way choices.
    void SetLayout(const int layout[7], int textStyle, int adaptive);
    // The checks of OK and "存为默认": false after the message of the first
    // that fails; the label texts are trimmed.
    bool Validate();
    // The label settings into the copy `system` chooses.
    bool StoreLabels(bool system);
    // The layout section of the project copy.
    void StoreLayoutInProject() const;
    // Empties and fills the grid from the working copy.
    void FillGrid();

    CStatic m_frame;
    CXTPPropertyGrid m_grid;

    // The working copy.
    CString m_strColumns, m_strStakesPerColumn, m_strRowSpacing, m_strColumnSpacing, m_strXScale, m_strYScale,
        m_strCentreLength;
    CString m_strCutText, m_strFillText, m_strLeftFormationText, m_strRightFormationText, m_strCutAreaText,
        m_strFillAreaText, m_strDesignElevText, m_strLeftLandText, m_strRightLandText;
    CString m_strAdaptive = L"否"; // "是" or "否"
    int m_nLabelStyle = 0;
    int m_nTextStyle = 1;
    int m_nFormation = 0;
    int m_nFormationWidth = 0;
    int m_nLandWidth = 0;
    int m_nBoardSize = 0;
    int m_nEdgeElev = 0;
    int m_nGroundGradePoints = 0;
    int m_nSlopeGrade = 0;
    int m_nAllBoardNodes = 0;
    int m_nBoardGrade = 0;
    int m_nCutGroundAtToe = 0;
    int m_nHeightWithPavement = 1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDefault();
    void OnSaveDefault();
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    LRESULT OnGridNotify(WPARAM wParam, LPARAM lParam);
    void ItemChanged(UINT id, const CString& value);
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
