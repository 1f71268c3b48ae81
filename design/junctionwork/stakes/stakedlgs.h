// The dialogs of the road-based junction design: a new junction stake code
// ("交叉口定义桩号", 208), each junction road's grade-point file
// ("选择桩号代号对应的设计标高文件", 209, remembered in "JckZh.set"), the
// input files of a road's corner elevations ("道路板块角点标高计算", 1022)
// and the board sizes of the road-based partition ("板块设置", 1007); with
// "dljck_newstake" and "dljck_getbgspath".
#pragma once
#pragma GCC visibility push(default)

#include "commonkit/listctrlex.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "ui/dialog.h"

namespace junctionwork {

// A junction stake code: one to four ASCII letters or digits.
bool IsValidStakeCode(const CString& code);

class CDefineZhDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CDefineZhDlg)
public:
    enum { IDD = 208, IDC_CODE = 210, IDC_NAME = 211, IDC_LIST = 213 };
    explicit CDefineZhDlg(CWnd* parent = nullptr);

    CString m_strCode;
    CString m_strName;
    CStringArray m_codes; // the drawing's junction stake codes
    CStringArray m_names; // and their road names

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void CollectCodes();

    CListCtrlEx m_list;
};

class CSetBgsPathDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CSetBgsPathDlg)
public:
    enum { IDD = 209, IDC_LIST = 214 };
    CSetBgsPathDlg(const CStringArray& codes, CWnd* parent = nullptr);

    CStringArray m_codes;
    CStringArray m_paths; // set by OK, in row order

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    LRESULT OnInPlaceCtrl(WPARAM code, LPARAM info);
    void Refuse(int row, const wchar_t* message);
    DECLARE_MESSAGE_MAP()

    CListCtrlEx m_list;
};

class CBgJsDlg : public CDialog {
    DECLARE_DYNAMIC(CBgJsDlg)
public:
    enum {
        IDD = 1022,
        IDC_PROJECT = 1030,
        IDC_FOLDER = 1031,
        IDC_MAINROAD = 1032,
        IDC_BGS = 1033,
        IDC_SES = 1034,
        IDC_CG = 1036,
        IDC_BROWSE_BGS = 1037,
        IDC_BROWSE_SES = 1039,
        IDC_BROWSE_CG = 1042,
        IDC_MAINSTAKE = 1078,
    };
    explicit CBgJsDlg(CWnd* parent = nullptr);
    // Shown with the module's resources.
    INT_PTR DoModal() override;

    CString m_strProject, m_strFolder, m_strMainStake, m_strMainRoad;
    CString m_strBgs, m_strSes, m_strCg;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnBrowseBgs();
    void OnBrowseSes();
    void OnBrowseCg();
    void Browse(CString& field, const wchar_t* extension, const wchar_t* filter);
    DECLARE_MESSAGE_MAP()
};

class CBkhfDlg : public CDialog {
    DECLARE_DYNAMIC(CBkhfDlg)
public:
    enum {
        IDD = 1007,
        IDC_LANES = 1020,
        IDC_WIDTHS = 1021,
        IDC_LFAST_LEN = 1003,
        IDC_LFAST_WID = 1004,
        IDC_LFAST_ONE = 1005,
        IDC_LFAST_TWO = 1006,
        IDC_LSLOW_LEN = 1007,
        IDC_LSLOW_WID = 1008,
        IDC_LSLOW_ONE = 1009,
        IDC_LSLOW_TWO = 1010,
        IDC_RFAST_LEN = 1011,
        IDC_RFAST_WID = 1012,
        IDC_RFAST_ONE = 1013,
        IDC_RFAST_TWO = 1014,
        IDC_RSLOW_ONE = 1015,
        IDC_RSLOW_TWO = 1016,
        IDC_RSLOW_LEN = 1017,
        IDC_RSLOW_WID = 1018,
    };
    explicit CBkhfDlg(CWnd* parent = nullptr);
    // Shown with the module's resources.
    INT_PTR DoModal() override;

    CString m_strLanes, m_strWidths;
    int m_nMode = 0; // 0 to 4, set by the caller
    double m_dLFastLen = 0, m_dLFastWid = 0, m_dLSlowLen = 0, m_dLSlowWid = 0;
    double m_dRFastLen = 0, m_dRFastWid = 0, m_dRSlowLen = 0, m_dRSlowWid = 0;
    int m_nLFastForm = -1, m_nLSlowForm = -1, m_nRFastForm = -1, m_nRSlowForm = -1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void Mirror(int from, int to);
    void OnLFastLen() { Mirror(IDC_LFAST_LEN, IDC_RFAST_LEN); }
    void OnLFastWid() { Mirror(IDC_LFAST_WID, IDC_RFAST_WID); }
    void OnLSlowLen() { Mirror(IDC_LSLOW_LEN, IDC_RSLOW_LEN); }
    void OnLSlowWid() { Mirror(IDC_LSLOW_WID, IDC_RSLOW_WID); }
    DECLARE_MESSAGE_MAP()
};

// The paths of the roads' grade-point files by the paths dialog; false for
// no codes or when it is not confirmed.
bool EditRoadBgsPaths(const CStringArray& codes, CStringArray& paths);

// "dljck_newstake": (code name) after OK, no value after Cancel.
int NewStakeFn();
// "dljck_getbgspath": the chosen path of one stake code, or nil.
int GetBgsPathFn();

} // namespace junctionwork

#pragma GCC visibility pop
