// The side slope area table dialog (resource 205, "边坡面积表"): the road's
// earthwork result file (the main road's "<stake code>.ewk" of the project
// folder to start with), the range within the file's first and last
// station, the statistics type (slope face or projected), the output and
// the sheet size (screen output only). Its name
// "REPORTTABLES:CSideSlopeAreaTableDlg" keys its stored output
// ("m_nTableType"), statistics type ("m_nCountType") and sheet size
// ("m_nBorderType").
//
// A file that does not read leaves no records and the range 0 to 0, and OK
// is refused while there are no records.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "ui/controls.h"

class CSideSlopeAreaTableDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CSideSlopeAreaTableDlg)
public:
    enum {
        IDD = 205,
        IDC_SCREEN = 203,
        IDC_WORD = 209,
        IDC_EXCEL = 210,
        IDC_FILE = 215,
        IDC_BROWSE = 230,
        IDC_RANGE = 231,
        IDC_FACE = 232,
        IDC_PROJECTED = 233,
        IDC_SHEET_SIZE = 236,
        IDC_START = 2005,
        IDC_END = 2006,
    };

    // The module's own template when no resource instance is given.
    explicit CSideSlopeAreaTableDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The records of the result file and its first and last station; false,
    // with no records and the range 0 to 0, when it yields none.
    bool ReadResultFile();
    int GetBorderType() const { return m_nBorderType; }
    // The broken chain file of the result file: its path with the
    // extension "dl".
    CString BrokenChainPath() const;

    CSuperEdit m_fileEdit;
    CSuperEdit m_startEdit;
    CSuperEdit m_endEdit;
    CComboBox m_cbSheetSize;
    CString m_strFile;
    CString m_strRange;
    CString m_strStartStake = L"0";
    CString m_strEndStake = L"0";
    // The file's first and last station; after OK the chosen range.
    double m_dRangeStart = 0;
    double m_dRangeEnd = 0;
    int m_nCountType = 0;
    int m_nTableType = 0;
    int m_nBorderType = 3;
    HDM::CEwkDataArray m_records;
    CBrokenChain m_brokenChain;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    void OnBtnBrowse();
    void OnRadioCad();
    void OnRadioOffice();
    void OnSelchangeBorder();
    DECLARE_MESSAGE_MAP()

private:
};

namespace reporttables {
// (bl_drawssat): the side slope area table, a handler of the module's LISP table (RTNORM when it
// ran its course, RTCAN or RTERROR when it stopped).
int BlDrawSsatFn();
} // namespace reporttables

#pragma GCC visibility pop
