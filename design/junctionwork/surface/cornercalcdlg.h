// "角点标高计算标注" (resource 215): the options of a design elevation run
// (method, spacing, triangulation kind, control points, range) and, on OK,
// the run for one junction: mode 1 the board corners, mode 2 picked points
// ("任意点标高查询标注"), mode 3 the grid points of an earthwork area
// ("设计标高计算方法"). The values persist under "CrossWay:CCorPtCalcDlg".
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "hostui/acui.h"

namespace junctionwork {

class CCorPtCalcDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CCorPtCalcDlg)
public:
    enum {
        IDD = 215,
        IDC_NEW_TIN = 225,
        IDC_USE_CTRLPT = 227,
        IDC_SPACING = 228,
        IDC_WHOLE = 229,
        IDC_SELECTED = 230,
        IDC_BY_CALCLINES = 1008,
        IDC_BY_CTRLPTS = 1009,
        IDC_BY_CONTOURS = 1010,
    };
    static constexpr const wchar_t* kDialogKey = L"CrossWay:CCorPtCalcDlg";

    CCorPtCalcDlg(AcDbObjectId boundary, int mode, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CCorPtCalcDlg() override;

    int m_nCalcType = 0;
    int m_bIsUseCtrlPt = 1;
    double m_dLsjj = 0.0;
    int m_bIsUseNewTin = 0;
    int m_nDimType = 0;
    // Mode 3: the earthwork area and whether all its points are computed
    // (set before the dialog runs); after it, the count of failed points and
    // whether the design elevations were computed at all (false when the
    // design surface could not be built).
    AcDbObjectId m_idEwkBoundary;
    int m_bAllPoints = 1;
    int m_nFailed = 0;
    bool m_bComputed = false;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnMethodClicked();
    void OnBoxClicked();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    void UpdateEnabling();
    AcDbObjectId m_boundary;
    int m_mode = 1;
    CSuperEdit m_editSpacing;
};

// "dljck_cornerpointelevcalc": the dialog in mode 1 for the chosen
// junction; nil when none is chosen. "dljck_pointelevationcalc": mode 2; T.
int CornerPointElevCalcFn();
int PointElevationCalcFn();
// "dljcktf_calc": the natural and design elevations of an earthwork area's
// grid points, then its volumes when no point failed.
int EwkCalcFn();

} // namespace junctionwork

#pragma GCC visibility pop
