// The two spirals between two circles apart that meet at a point of zero
// curvature on a common tangent: CYYCDlg, "曲线法设计圆圆C型缓和曲线" (both
// circles on one side, one turn), and CYYSCDlg, "曲线法设计圆圆S型缓和曲线"
// (opposite sides and turns). The designer fixes the ratio Ls1/Ls2 or one
// length; the other is solved, and each spiral is drawn as its own record.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/circlespiraldlg.h"

class CCirclePairSpiralDlg : public CCircleSpiralDlg {
public:
    enum {
        IDC_R1 = 1090,
        IDC_R2 = 1092,
        IDC_X1 = 1117,
        IDC_Y1 = 1119,
        IDC_X2 = 1123,
        IDC_Y2 = 1124,
        IDC_BY_RATIO = 1012,
        IDC_BY_LS1 = 1013,
        IDC_BY_LS2 = 1018,
        IDC_RATIO = 1129,
        IDC_LS1 = 1042,
        IDC_LS2 = 1046,
        IDC_A1 = 1127,
        IDC_A2 = 1126,
    };

    CCirclePairSpiralDlg(UINT templateId, CWnd* parent, bool sShape);
    ~CCirclePairSpiralDlg() override;

    int m_mode = 0; // 0 the ratio, 1 Ls1, 2 Ls2 is fixed
    CString m_ratio, m_Ls1, m_Ls2;
    CString m_A1, m_A2, m_LsSum; // the results, "%.5f"
    CNumEdit m_editRatio, m_editLs1, m_editLs2;

    void FillPickedTexts() override;

    void OnByRatio() { SetMode(0); }
    void OnByLs1() { SetMode(1); }
    void OnByLs2() { SetMode(2); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    bool Design() override;

private:
    void SetMode(int mode);
    void EnableModeEdits();
    bool Refuse(const wchar_t* message);
    bool m_sShape;

    DECLARE_MESSAGE_MAP()
};

class CYYCDlg : public CCirclePairSpiralDlg {
public:
    enum { IDD = 1019 };
    explicit CYYCDlg(CWnd* parent = nullptr);
    ~CYYCDlg() override;
};

class CYYSCDlg : public CCirclePairSpiralDlg {
public:
    enum { IDD = 1017 };
    explicit CYYSCDlg(CWnd* parent = nullptr);
    ~CYYSCDlg() override;
};

#pragma GCC visibility pop
