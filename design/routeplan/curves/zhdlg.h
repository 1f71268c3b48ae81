// CZHDlg, "曲线法设计直圆缓和曲线": the spiral from a picked line to a picked
// circle, its length solved so that the circle's centre lies at its distance
// from the line.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/circlespiraldlg.h"

class CZHDlg : public CCircleSpiralDlg {
public:
    enum {
        IDD = 1011,
        IDC_R = 1040,
        IDC_X1 = 1104,
        IDC_Y1 = 1107,
        IDC_X2 = 1112,
        IDC_Y2 = 1110,
        IDC_XC = 1113,
        IDC_YC = 1115,
    };

    explicit CZHDlg(CWnd* parent = nullptr);
    ~CZHDlg() override;

    CString m_A, m_Ls; // the results, "%.5f"

    void FillPickedTexts() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    bool Design() override;
};

#pragma GCC visibility pop
