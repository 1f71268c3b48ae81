// The elevation design start dialog "开始挡土墙立面设计" (resource 453):
// the side of the road and, by mode, the wall elevation result file and
// the intersection-point file. Mode 1 starts the elevation design (side
// only), 2 the wall plan and elevation sheets (both files), 3 the
// expansion joints (the result file).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "ui/dialog.h"

class CSelLeftRightDlg : public CDialog {
public:
    enum {
        IDD = 453,
        IDC_SL_SIDE = 495,
        IDC_SL_STAKECODE = 496,
        IDC_SL_RESULT = 324,
        IDC_SL_RESULT_LABEL = 498,
        IDC_SL_RESULT_BROWSE = 500,
        IDC_SL_JD = 1001,
        IDC_SL_JD_LABEL = 499,
        IDC_SL_JD_BROWSE = 1007,
    };
    explicit CSelLeftRightDlg(CWnd* parent = nullptr);

    int m_nSide = 0; // 0 left, 1 right
    CString m_strStakeCode;
    CString m_strDtqLMFile;
    CString m_strJdFile;
    int m_nMode = -1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowseResult();
    void OnBrowseJd();
    DECLARE_MESSAGE_MAP()

private:
    void TakeControls();
};

#pragma GCC visibility pop
