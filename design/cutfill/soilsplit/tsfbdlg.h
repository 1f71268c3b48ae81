// "土石方分类比例" (resource 1000): stretches of a road's stakes with the
// percentages of the six soil and rock classes, the road name and the label
// digits. Rows are added (no overlap with another, the six summing to 100
// in the table's one decimal) and deleted; OK hands the table back as eight
// columns of texts.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/kvlistctrl.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/dialog.h"

namespace cutfill {

// (In the module's namespace: the road tables have a dialog of this name.)
class CBl_tsfbDlg : public CDialog {
    DECLARE_DYNAMIC(CBl_tsfbDlg)
public:
    enum {
        IDD = 1000,
        IDC_TABLE = 1001,
        IDC_START = 1002,
        IDC_END = 1003,
        IDC_CLASS_1 = 1004, // … 1009
        IDC_ADD = 1010,
        IDC_DELETE = 1011,
        IDC_DIGITS = 1012,
        IDC_ROAD = 1013,
    };
    static constexpr int kClasses = 6;
    static constexpr int kColumns = 2 + kClasses;

    explicit CBl_tsfbDlg(CWnd* parent = nullptr);
    ~CBl_tsfbDlg() override;

    CString m_strRoad;
    int m_nDigits = 0;
    double m_dStart = 0;
    double m_dEnd = 0;
    double m_dClass[kClasses] = {0, 0, 0, 0, 0, 0};
    CKVListCtrl m_list;

    // The result: one column of texts each (start, end, class 1 … 6).
    CStringArray m_columns[kColumns];

    // The module holding the template.
    static HINSTANCE Resources();

    void AddRow();
    void DeleteRow();
    // True when [a, b] overlaps a row (after its message).
    bool CheckOverlap(double a, double b);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()
};

} // namespace cutfill

#pragma GCC visibility pop
