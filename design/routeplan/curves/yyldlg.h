// CYYLDlg, "曲线法设计圆圆卵型缓和曲线": the egg spiral from the bigger of two
// nested circles to the smaller, its parameter solved from the distance of
// their centres.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/circlespiraldlg.h"

class CYYLDlg : public CCircleSpiralDlg {
public:
    enum {
        IDD = 1015,
        IDC_R1 = 1090,
        IDC_R2 = 1092,
        IDC_X1 = 1117,
        IDC_Y1 = 1119,
        IDC_X2 = 1123,
        IDC_Y2 = 1124,
    };

    explicit CYYLDlg(CWnd* parent = nullptr);
    ~CYYLDlg() override;

    CString m_A, m_Ls; // the results, "%.4f"

    void FillPickedTexts() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    bool Design() override;
};

#pragma GCC visibility pop
