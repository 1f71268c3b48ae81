// The horizontal curve table dialog (resource 1003, "Tarvel科技<平曲线表自动
// 输出>"): where the road's alignment comes from (an intersection point file
// or a picked centre line), the output (sheets, word-processor document or
// spreadsheet), the paper size and the stake range, checked against the road
// and its broken chains on OK. Its name "reporttables::CPqxbDlg" keys its
// stored position and paper size ("m_nBorderType").
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "db/adsdef.h"
#include "hostui/acui.h"
#include "ui/controls.h"

class CPqxbDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CPqxbDlg)
public:
    enum {
        IDD = 1003,
        IDC_FROM_FILE = 219,
        IDC_BROWSE = 220,
        IDC_FROM_DRAWING = 221,
        IDC_PICK = 222,
        IDC_PAPER = 236,
        IDC_START = 242,
        IDC_END = 243,
        IDC_SCREEN = 1001,
        IDC_WORD = 1002,
        IDC_EXCEL = 1003,
        IDC_FILE = 2004,
    };

    // The module's own template when no resource instance is given.
    explicit CPqxbDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    int m_nOutputKind = 0;
    CString m_strFilePath;
    int m_nDataSource = 1;
    int m_nBorderType = 3;
    CString m_strStartStake = L"0";
    CString m_strEndStake = L"0";
    // The current range: the road's (rounded to three decimals) until OK
    // accepts the typed one.
    double m_dMinStake = 0;
    double m_dMaxStake = 0;
    // The road's own range, from its file or centre line.
    double m_dRoadMin = 0;
    double m_dRoadMax = 0;
    ads_name m_pickedEntity = {0, 0};
    CBrokenChain m_brokenChain;
    CString m_strRoadName;
    CString m_strStakeCode;

    CComboBox m_cbPaper;
    CSuperEdit m_startEdit;
    CSuperEdit m_endEdit;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFromFile();
    void OnFromDrawing();
    void OnBrowse();
    void OnPick();
    void OnPaperChanged();
    void OnScreen();
    void OnOffice();
    DECLARE_MESSAGE_MAP()

private:
    // The controls of a data source: the file's or the pick's.
    void EnableSource(bool file);
    // The road's range and the stake texts from the file; nothing changes
    // when it does not read or holds no curve units.
    void ReadRangeFromFile();
    // The range and its texts from the road's first and last stakes.
    void SetRange(double first, double last);
    CString StakeText(double stake) const;
};

namespace reporttables {
// (pqxb): the horizontal curve table, a handler of the module's LISP table (RTNORM when it
// ran its course, RTCAN or RTERROR when it stopped).
int PqxbFn();
} // namespace reporttables

#pragma GCC visibility pop
