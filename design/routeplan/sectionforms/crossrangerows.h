// The intersection range dialog (CHdmXsCrossRangeDlg) and its rows checked
// before they become ranges: empty cells, ranges of no length, and ranges
// that overlap or touch a neighbour in centre-stake order.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/zddata.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"

#include <vector>

// One table row as shown: the centre as chain text, the distances as typed.
struct CrossRangeRow {
    CString centre{}, front{}, back{}, left{}, right{}, interval{};
};

// True when the rows can be taken; else false with the first fault's
// message (rows numbered from 1). Left, right and interval are required in
// mode 2 only. Neighbours are compared in centre-stake order, so any two
// overlapping rows are found; ranges that touch overlap.
bool CheckCrossRangeRows(const std::vector<CrossRangeRow>& rows, int mode, const CBrokenChain& chains,
                         CString& message);

// ---------------------------------------------------------------------------
// The intersection range dialog of one road: the ranges taken from the road's
// profile composite file (.ZdData) or typed into a table. The caller sets the
// road, its allowed centre stakes, its ranges and the mode (0 as the road,
// 1 deducted, 2 sampled) with SetData, runs it, and after IDOK takes the
// result with GetData. The source (0 file, 1 hand) is kept under "m_nType"
// on IDOK only.

class CHdmXsCrossRangeDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1092,
        IDR_MENU = 1040,
        IDC_FROM_FILE = 1215,
        IDC_BY_HAND = 1216,
        IDC_LIST = 1217,
        IDC_PATH = 1069,
        IDC_OPEN = 1058,
        ID_ROW_NEW = 40101,
        ID_ROW_INSERT,
        ID_ROW_DELETE,
        ID_ROW_UP,
        ID_ROW_DOWN,
        ID_ROW_TOP,
        ID_ROW_BOTTOM,
        ID_ROW_CLEAR,
        ID_ROW_COPY,
        ID_ROW_PASTE,
    };
    using CJckArray = CArray<ZDM::JckData, const ZDM::JckData&>;

    explicit CHdmXsCrossRangeDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    void SetData(const CString& stakeCode, double minStake, double maxStake, const CJckArray& ranges,
                 int mode);
    void GetData(CJckArray& ranges) const;

    int m_nType = 0; // 0 from the file, 1 by hand
    CString m_strStakeCode;
    CBrokenChain m_brokenChain;
    double m_dMinStake = 0;
    double m_dMaxStake = 0;
    int m_nMode = 0;
    CString m_strPath;
    CJckArray m_arrHand; // also the result
    CJckArray m_arrFile;
    CKVListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnContextMenu(CWnd* wnd, CPoint point) override;

    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnFromFile();
    void OnByHand();
    void OnOpen();

private:
    int ColumnCount() const;
    void EnableFileControls();
    void FillTable(const CJckArray& ranges);
    std::vector<CrossRangeRow> TableRows() const;
    // The table's rows as ranges of the dialog's mode.
    void RowsToRanges(CJckArray& ranges) const;
    // Reads the file's ranges into m_arrFile; false when it does not read.
    bool ReadFileRanges(const CString& path);

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
