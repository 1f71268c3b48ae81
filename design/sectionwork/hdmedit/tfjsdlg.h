// The earthwork results of a road stake by stake (resource 378, "道路土方计算
// 结果"): a stake's fill and cut areas corrected, stretches left out of the
// totals (average end areas) and the results saved as the road's ".ewk"
// file. Opened on a file (OpenEwk: load at start) or on records the caller
// read, with the road set on the broken chain and as the stake code.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

class CTfjsDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CTfjsDlg)
public:
    enum {
        IDD = 378,
        IDC_TFJS_STAKES = 377,
        IDC_TFJS_FIRST_AREA = 408, // the twelve area edits lie in 408..422
        IDC_TFJS_LAST_AREA = 422,
        IDC_TFJS_FILL_SUM = 423,
        IDC_TFJS_CUT_SUM = 424,
        IDC_TFJS_CLEAR_CUT = 426,
        IDC_TFJS_CLEAR_FILL = 427,
        IDC_TFJS_EXCLUDE = 396,
        IDC_TFJS_RESTORE = 425,
        IDC_TFJS_CONFIRM = 402,
        IDC_TFJS_OPEN = 390,
        IDC_TFJS_SAVE = 373,
        IDC_TFJS_TOTAL_FILL = 1000,
        IDC_TFJS_TOTAL_CUT = 1010,
        IDC_TFJS_TOTAL_CLEAR_CUT = 1011,
        IDC_TFJS_TOTAL_CLEAR_FILL = 1012,
    };
    // The fill and cut edit of each board kind, in record order.
    static const int kFillEdits[6];
    static const int kCutEdits[6];

    explicit CTfjsDlg(CWnd* parent = nullptr);
    ~CTfjsDlg() override;

    // Reads the file into the records: the broken chain of the file's road
    // (else the main road), the list rebuilt, the first record shown,
    // saved; load result 0, or -1 when the file does not read (the records
    // as they were).
    void LoadFile(const CString& path);
    // One entry a record (" * " before a stake left out); the first made
    // current when there are records.
    bool FillStakeList();
    void ShowRecord(int index);
    void CalcTotals();
    // Nothing when saved. Asks for the file (the road's earthwork file
    // proposed), writes it, records it for the road when the index has
    // none and adds it to the project: false only when the write failed.
    bool SaveResult();

    int m_nLoadAtStart = 0;
    int m_nLoadResult = 0;
    CString m_strLoadPath;
    CBrokenChain m_BC;
    // The road of the records (the road of the file read; the caller's
    // otherwise), under which the save is proposed and recorded.
    CString m_strStakeCode;
    HDM::CEwkDataArray m_records;
    CListBox m_listStakes;
    CString m_strFill[6];
    CString m_strCut[6];
    CString m_strFillSum, m_strCutSum;
    CString m_strClearCut, m_strClearFill;
    CString m_strTotalFill, m_strTotalCut, m_strTotalClearCut, m_strTotalClearFill;
    int m_bSaved = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnStakeChanged();
    void OnAreaChanged(UINT id);
    void OnExclude();
    void OnRestore();
    void OnConfirm();
    void OnSave();
    void OnOpenFile();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    // Shows the working texts without taking their change events.
    void ShowValues();
    int CurrentEntry() const;
    // The list rebuilt and the first record shown after a read.
    void TakeRecords(const HDM::CEwkDataArray& records, const CString& path);
    bool m_bShowing = false;
};

#pragma GCC visibility pop
