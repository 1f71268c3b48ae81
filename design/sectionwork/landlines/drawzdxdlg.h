// "绘制征地线" (resource 479): the road, its six input files, the
// stake-range rules of the land acquisition line (one row a rule; the
// distance and label controls show the current row's rule), the table
// options and the land acquisition file; 计算绘制 computes, draws and saves
// the line, 由文件绘制 redraws it from the file. The work runs after the
// dialog has closed, so that the table corners are asked on the command
// line. The option values are kept in the dialog data between uses.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/landlines/drawzdx.h"

#include "roadstore/brokenchain.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

class CDrawZdxDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CDrawZdxDlg)
public:
    enum {
        IDD = 479,
        IDC_ZDX_RULES = 592,
        IDC_ZDX_SPREAD = 524,
        IDC_ZDX_LABEL = 525,
        IDC_ZDX_FIRST = 1011,
        IDC_ZDX_FIRST_LABEL = 589,
        IDC_ZDX_SECOND = 1012,
        IDC_ZDX_SECOND_LABEL = 590,
        IDC_ZDX_DEDUCT = 702,
        IDC_ZDX_DEDUCT_LABEL = 701,
        IDC_ZDX_LEADER = 1013,
        IDC_ZDX_TABLES = 591,
        IDC_ZDX_ROWS = 364,
        IDC_ZDX_COORDS = 506,
        IDC_ZDX_DISTANCES = 507,
        IDC_ZDX_NUMBERS = 653,
        IDC_ZDX_SMALLER = 673,
        IDC_ZDX_LARGER = 674,
        IDC_ZDX_CODE = 572,
        IDC_ZDX_ROAD = 573,
        IDC_ZDX_RANGE = 555,
        IDC_ZDX_HDR = 1000,
        IDC_ZDX_HDM = 1001,
        IDC_ZDX_CG = 1002,
        IDC_ZDX_JK = 1003,
        IDC_ZDX_BGHN = 1004,
        IDC_ZDX_BGS = 1005,
        IDC_ZDX_ZDMJ = 1006,
        IDC_ZDX_BROWSE_HDR = 571,
        IDC_ZDX_BROWSE_HDM = 1007,
        IDC_ZDX_BROWSE_CG = 1008,
        IDC_ZDX_BROWSE_JK = 1009,
        IDC_ZDX_BROWSE_BGHN = 1010,
        IDC_ZDX_BROWSE_BGS = 1014,
        IDC_ZDX_PICK = 475,
        IDC_ZDX_ADD = 395,
        IDC_ZDX_DELETE = 426,
        IDC_ZDX_FROM_FILE = 675,
    };
    enum { kRowStart = 0, kRowEnd = 1 };
    // Rows per table: the mark holds them in 16 bits.
    static constexpr int kMostRows = 32767;
    // The key of the values kept between uses.
    static constexpr const wchar_t* kDialogKey = L"sectionwork:CDrawZdxDlg";
    // What closing chose.
    enum Action { kNone = 0, kCalcDraw, kFromFile };

    // Without a resource instance the module's own template is used.
    explicit CDrawZdxDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CDrawZdxDlg() override;

    // Runs the dialog, then the work its closing chose.
    INT_PTR DoModal() override;

    // The rules, one a row, and the current row.
    ZDXSettingArray m_settings;
    int m_nCurRow = 0;
    // The values kept between uses.
    int m_nSpreadType = 0;
    double m_dLeft = 10;
    double m_dRight = 10;
    double m_dDeduct = 10;
    int m_nOutlineType = 0;
    double m_dOutlineLen = 30;
    int m_bIsDrawTable = 1;
    int m_nHs = 50;
    int m_bIsDrawZb = 1;
    int m_bIsDrawMidSDis = 1;
    int m_bDrawNum = 1;
    int m_nTextSide = 1; // radio index: 0 小桩号侧, 1 大桩号侧
    // The road.
    CString m_strStakeCode;
    CString m_strRoadName;
    double m_dRoadStart = 0;
    double m_dRoadEnd = 0;
    CString m_strPrjDir;
    CBrokenChain m_chain;
    // The files, in the order of the edits 1000 to 1006.
    CString m_strHdr, m_strHdm, m_strCg, m_strJk, m_strBghn, m_strBgs, m_strZdmj;
    // The land acquisition file the work writes (计算绘制).
    CString m_strTarget;
    Action m_action = kNone;

    CKVListCtrl m_listRules;
    CSuperEdit m_editFirst, m_editSecond, m_editDeduct, m_editLeader, m_editRows;

    // The style the switches give.
    ZDXStyle Style() const;
    // Sets the road (stake code and name), its range, the one rule over it
    // and its default files.
    void SetRoad(const CString& stakeCode, const CString& roadName);
    // A stake as the rows show it, and back.
    CString StakeText(double stake) const;
    double RealStake(const CString& text) const;
    // The current row's rule from the controls and its row's texts.
    void StoreCurrentRow();
    // The file check of 计算绘制: false (after its message) to stay.
    bool CheckFiles();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFromFile();
    void OnPickRoad();
    void OnAddRow();
    void OnDeleteRow();
    void OnRuleBeginEdit(NMHDR* header, LRESULT* result);
    void OnRuleEndEdit(NMHDR* header, LRESULT* result);
    void OnRuleChanged(NMHDR* header, LRESULT* result);
    void OnSpreadChanged();
    void OnLabelChanged();
    void OnTablesClicked();
    void OnBrowseHdr();
    void OnBrowseHdm();
    void OnBrowseCg();
    void OnBrowseJk();
    void OnBrowseBghn();
    void OnBrowseBgs();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    void LoadValues();
    void StoreValues();
    void ShowSpreadLabels();
    void EnableTableOptions();
    void DefaultFiles();
    void FillOneRow();
    // A rule over the row's texts with the values of the controls.
    ZDXSetting RuleOf(const CString& start, const CString& end) const;
    void ShowRule(int row);
    bool ReadControls();
    void Browse(int edit, const wchar_t* extension, const wchar_t* name, const wchar_t* filter);
    void Configure(CDrawZDX& zdx) const;
    void RunAction();
    int SelectedRow() const;

    bool m_bFilling = false;
};

#pragma GCC visibility pop
