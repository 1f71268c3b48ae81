// The earthwork calculation table dialog (resource 1006, "Tarvel科技<土方计算
// 表自动计算生成>"): the earthwork result file, the stake range (the file's
// first and last station to start with), the statistics type, the kilometre
// subtotals, the topsoil split (clearing type only), the output and the
// sheet size (screen output only). Its name "reporttables::CTfjsbDlg" keys
// its stored sheet size ("m_nBorderType"), stored by OK before its checks.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "ui/controls.h"

class CTfjsbDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CTfjsbDlg)
public:
    enum {
        IDD = 1006,
        IDC_BROWSE = 220,
        IDC_KM_SUBTOTALS = 223,
        IDC_SPLIT = 225,
        IDC_SHEET_SIZE = 236,
        IDC_SCREEN = 1001,
        IDC_WORD = 1002,
        IDC_EXCEL = 1003,
        IDC_TABLE_TYPE = 1004,
        IDC_FILE = 2004,
        IDC_START = 29040,
        IDC_END = 29041,
    };

    // The module's own template when no resource instance is given.
    explicit CTfjsbDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The records of the file and its first and last station; a file that
    // yields no record leaves no records and the range 0 to 0.
    bool ReadEarthworkFile();

    CSuperEdit m_startEdit;
    CSuperEdit m_endEdit;
    CComboBox m_cbSheetSize;
    int m_nOutputType = 0;
    int m_nTableType = 0;
    CString m_strEndStake = L"0";
    CString m_strStartStake = L"0";
    CString m_strFile;
    BOOL m_bKmSubtotals = FALSE;
    BOOL m_bSplit = FALSE;
    int m_nSheetSize = 3;
    HDM::CEwkDataArray m_records;
    double m_dRangeStart = 0;
    double m_dRangeEnd = 0;
    CBrokenChain m_brokenChain;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBnClickedBrowse();
    void OnCbnSelchangeTableType();
    void OnCbnSelchangeSheetSize();
    void OnBnClickedScreen();
    void OnBnClickedOffice();
    DECLARE_MESSAGE_MAP()

private:
    void SetRangeTexts();
};

namespace reporttables {
// (tfjsb): the earthwork result file of the main road, else one asked for, a handler of the module's LISP
// table (RTNORM when it ran its course, RTCAN or RTERROR when it stopped).
int TfjsbFn();
} // namespace reporttables

#pragma GCC visibility pop
