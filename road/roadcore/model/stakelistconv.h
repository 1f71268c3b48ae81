// A road's stakes, or stake ranges, shown as continuous stakes and as chain
// stakes (with the chain letter) side by side; either side is edited and
// converted into the other, and OK returns the continuous stakes.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "roadstore/brokenchain.h"
#include "roadstore/hdmboards.h"
#include "roadstore/kvlistctrl.h"
#include "ui/controls.h"

using CStakeRangeArray = CArray<HDM::CDist_High, HDM::CDist_High&>;

class CConvertStkListDlg : public CAcUiDialog {
public:
    enum {
        IDD = 231,
        IDC_PREFIX = 300,
        IDC_REAL = 297,
        IDC_CHAIN = 298,
        IDC_TO_CHAIN = 291,
        IDC_TO_REAL = 292
    };

    explicit CConvertStkListDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CStatic m_prefix;
    CKVListCtrl m_realList;  // continuous stakes: what OK reads
    CKVListCtrl m_chainList; // chain stakes: "a1234.5"
    CArray<double, double> m_stakes;
    CStakeRangeArray m_ranges; // from stake in m_dDist, to stake in m_dHigh
    CBrokenChain m_brokenChain;
    bool m_bRangeMode = false; // set by the caller: the list form or the range form

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Refuses, naming the row in a balloon, a cell that is no number, a range
    // not rising by 0.0001 and any two ranges that overlap.
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }

    void OnBeginEditReal(NMHDR* header, LRESULT* result);
    void OnBeginEditChain(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnToChain();
    void OnToReal();

    CString ChainText(double station) const;
    void Refuse(const CString& message);

    DECLARE_MESSAGE_MAP()
};

namespace DL {
// Shows the road's stakes (continuous, in and out) in both forms. False
// without breaks ("没有找到桩号代号为"..."的道路的断链信息,请检查" shown only
// with `showMessage`) and on Cancel (the list unchanged); on OK the list is
// replaced by the dialog's.
bool ShowConvertStkListDlg(const wchar_t* stakeCode, CArray<double, double>& stakes, bool showMessage);
bool ShowConvertStkListDlg(const wchar_t* stakeCode, CStakeRangeArray& ranges, bool showMessage);
} // namespace DL

#pragma GCC visibility pop
