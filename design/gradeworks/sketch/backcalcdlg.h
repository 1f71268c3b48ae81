// "反算竖曲线": the radius of the vertical curve that makes the design line
// pass through a typed elevation at a typed stake. The grade change point
// whose curve governs the stake is picked by where the stake and the
// elevation lie; trial radii are written into the caller's grade points, and
// a neighbouring curve the new one overlaps is removed when the radius is
// found. Its caller pushes the module's resources, sets the chains' stake
// code and, after IDOK, reads m_nGcpIndex (the point whose curve changed).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "ui/controls.h"

class CBackCalcVCurveRadDlg : public CAcUiDialog {
public:
    enum {
        IDD = 248,
        IDC_DESIGN_ELEV = 250,
        IDC_RADIUS = 294,
        IDC_STAKE = 382,
        IDC_TRIAL = 383,
        IDC_NATURAL_ELEV = 384,
        IDC_GCP_STAKE = 385,
    };

    explicit CBackCalcVCurveRadDlg(CWnd* parent = nullptr);

    // Borrowed; the caller keeps them.
    void SetGradeData(ZDM::CZdmSjgFile* data) { m_pGradeData = data; }
    void SetGroundLine(ZDM::CZdmZrgFile* ground) { m_pGroundLine = ground; }

    CBrokenChain m_brokenChain;
    int m_nGcpIndex = 1;
    CString m_strStake;
    CString m_strGcpStake;
    double m_dDesignElev = 0;
    double m_dNaturalElev = 0;
    double m_dRadius = 0;
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    int m_nPrec = 3;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // 确定: closes with IDOK once the radius is found.
    void OnOK() override;
    void OnTrialCalc();
    void OnStakeChanged();
    void OnDesignElevChanged();
    DECLARE_MESSAGE_MAP()

private:
    void SelectGradePoint();
    bool CalcRadius();
    bool TryRadius(double radius, double stake);
    // The design elevation at the stake with the radius at the selected
    // point and the neighbours it overlaps removed; the grade points as
    // they were afterwards, the trial radius excepted.
    double ElevationWithRadius(double radius, double stake);
    // The radius at the selected point, the overlapped neighbours removed
    // (their radii kept in before and after); and the neighbours put back.
    void SetTrialRadius(double radius, double& before, double& after);
    void RestoreNeighbours(double before, double after);
    // Zeroes the neighbours of the selected point that its curve overlaps.
    void RemoveOverlappedNeighbours();
    // The members into the controls; the change handlers leave that alone
    // (the values shown are the members).
    void Fill();
    double Rounded(double value) const;
    CString StakeText(double stake) const;

    ZDM::CZdmSjgFile* m_pGradeData = nullptr;
    ZDM::CZdmZrgFile* m_pGroundLine = nullptr;
    CSuperEdit m_editStake;
    CSuperEdit m_editDesignElev;
    CToolTipCtrl m_tip;
    bool m_bFilling = false;
};

#pragma GCC visibility pop
