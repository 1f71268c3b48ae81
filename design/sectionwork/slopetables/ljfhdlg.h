// "路基防护设置" (resource 471), run by hdm_tongjihupo_xmszydz: the road's
// earthwork result file, the stake range (continuous stakes) and per side
// (or one list for both, "左右对称") the slope height ranges with their
// protection types, at most one range a type. OK checks both sides; the
// table (ljfhtable.h) is drawn by DrawTable once the dialog has closed.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopetables/ljfhtable.h"
#include "sectionwork/slopetables/slopeewkdlg.h"

#include "roadstore/kvlistctrl.h"

class CFendoLjfhDlg : public CSlopeEwkDlg {
    DECLARE_DYNAMIC(CFendoLjfhDlg)
public:
    enum {
        IDD = 471,
        IDC_LJFH_DELETE = 475,
        IDC_LJFH_ADD = 476,
        IDC_LJFH_OK = 514,
        IDC_LJFH_BROWSE = 550,
        IDC_LJFH_RANGE = 555,
        IDC_LJFH_HEIGHTS = 561,
        IDC_LJFH_LIST = 562,
        IDC_LJFH_SYMMETRIC = 563,
        IDC_LJFH_LEFT = 564,
        IDC_LJFH_RIGHT = 565,
        IDC_LJFH_FILE = 1000,
        IDC_LJFH_START = 1010,
        IDC_LJFH_END = 1011,
    };

    explicit CFendoLjfhDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // After OK: the table of the ranges over the stake range; false when
    // nothing was drawn.
    bool DrawTable();

    int m_bSymmetric = 0;
    int m_nSide = 0; // 0 left, 1 right
    double m_dLeftMax = 0, m_dRightMax = 0;
    sectionwork::hpDefineArray m_left, m_right;
    CKVListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOk();
    void OnBrowse();
    void OnLeftSide();
    void OnRightSide();
    void OnSymmetric();
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnAddRow();
    void OnDeleteRow();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    bool ReadEarthworkFile();
    bool MaxSlopeHeights();
    bool InitRanges();
    void ShowSideRanges(const sectionwork::hpDefineArray& ranges);
    void StoreListRanges();
    // The message, the row selected; false.
    bool RefuseRow(int row, const wchar_t* text);
    bool CheckList();
    bool CheckBeforeOk();
    void ShowSide(int side);
    void SortRows();
    void EnableSides();
};

#pragma GCC visibility pop
