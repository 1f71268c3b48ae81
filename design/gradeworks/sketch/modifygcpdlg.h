// "修改变坡点": one grade change point of a profile and its vertical curve.
// The point is placed by stake and elevation, by elevation and the straights
// before and after it, or by the grades before and after it (where the two
// grade lines meet); the curve by radius, external distance or tangent
// length. Straight and grade edits are written into the caller's grade
// points when their box loses the focus, the rest at 试算 and 确定; a cancel
// undoes nothing. The caller sets the grade points, the point's index and
// the road's chains (the stake texts' and the typed stakes'), and pushes the
// module's resources.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"

class CModifyGCPDlg : public CAdUiDialog {
public:
    enum {
        IDD = 241,
        IDC_ELEV_BY_STAKE = 251,
        IDC_ELEV_BY_LENGTH = 252,
        IDC_PRE_GRADE = 253,
        IDC_EXTERNAL = 295,
        IDC_TANGENT = 296,
        IDC_MODE_STAKE = 365,
        IDC_STAKE = 366,
        IDC_PRE_LENGTH = 367,
        IDC_MODE_LENGTH = 368,
        IDC_SUCC_LENGTH = 369,
        IDC_GRADE_STAKE = 370,
        IDC_MODE_GRADE = 371,
        IDC_SUCC_GRADE = 372,
        IDC_BY_RADIUS = 373,
        IDC_BY_EXTERNAL = 374,
        IDC_BY_TANGENT = 375,
        IDC_RADIUS = 376,
        IDC_APPLY = 377,
    };

    explicit CModifyGCPDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // Borrowed; the caller keeps it.
    void SetGradeData(ZDM::CZdmSjgFile* data) { m_pGradeData = data; }
    void SetGcpIndex(int index) { m_nGcpIndex = index; }

    CBrokenChain m_brokenChain;
    int m_nGcpIndex = -1;
    int m_nCount = 0;
    int m_nPrec = 3;
    double m_dMinStake = 0;
    double m_dMaxStake = 0;
    int m_nMode = 0;
    int m_nCurveParam = 0;
    CString m_strStake = L"0";
    double m_dElevByStake = 0;
    double m_dElevByLength = 0;
    double m_dPreLength = 0;
    double m_dSuccLength = 0;
    double m_dPreGrade = 0;
    double m_dSuccGrade = 0;
    CString m_strGradeStake = L"0";
    double m_dRadius = 0;
    double m_dExternal = 0;
    double m_dTangent = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnRadio();
    void OnApply() { ApplyInput(); }
    void OnKillFocusPreLength();
    void OnKillFocusSuccLength();
    void OnKillFocusPreGrade();
    void OnKillFocusSuccGrade();
    DECLARE_MESSAGE_MAP()

private:
    void LoadGcpValues();
    void UpdateControlStates();
    void ClampRadius(int index);
    // False (the message shown, the stake box focused) for a mode 0 stake
    // outside the limits; the stake read.
    bool CheckStake(double& stake);
    void ApplyInput();
    // A grade edit: the point where the edited grade line meets the other
    // one; false with the message (the old grade back in its box).
    void EditGrade(bool before);
    void ReadDialog();
    void PutDialog();
    CString StakeText(double stake) const;
    double Rounded(double value) const;

    ZDM::CZdmSjgFile* m_pGradeData = nullptr;
    CSuperEdit m_edits[10];
};

#pragma GCC visibility pop
