// "计算线标注" (resource 129): the elevations, the plan distances between
// the labelled points and the cross slopes of calculation lines, with the
// distance unit, the elevation decimals, the parts per line and the number
// of lines between slope labels. The values persist under
// "junctionwork:CDimCalcLineDlg".
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "ui/controls.h"

namespace junctionwork {

class CDimCalcLineDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CDimCalcLineDlg)
public:
    enum {
        IDD = 129,
        IDC_PREC = 231,
        IDC_DIM_ELEV = 1005,
        IDC_DIM_DIST = 1006,
        IDC_DIM_SLOPE = 1007,
        IDC_UNIT = 1013,
        IDC_INTERVAL = 1014,
        IDC_PARTS = 1015,
    };
    static constexpr const wchar_t* kDialogKey = L"junctionwork:CDimCalcLineDlg";

    explicit CDimCalcLineDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // After OK: the junction's lines labelled as chosen.
    void LabelLines();
    bool DimCalcLines(const AcDbObjectIdArray& lines, int crownType, double ratio, int parts, double power);
    void DrawDistanceDim(const AcGePoint3d& point, const AcGePoint3d& previous, int scale, double height);
    bool DrawSlopeDim(const AcGePoint3d& start, const AcGePoint3d& end, double k0, double slope, double height);
    void DrawSlopeArrow(AcDbObjectIdArray& ids, const AcGePoint3d& end1, const AcGePoint3d& end2,
                        const wchar_t* layer);
    void DrawDot(const AcGePoint3d& point, double height);

    BOOL m_bDimJsxBG = TRUE;
    BOOL m_bDimJsxDist = TRUE;
    BOOL m_bDimJsxHPD = TRUE;
    int m_nEvelPrec = 3;
    int m_nJGNum = 1;
    int m_nDividNum = 1;
    int m_nCurSel = 0; // 0 米, 1 厘米, 2 毫米

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;
    void OnChoiceClicked();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    void UpdateEnabling();
    CSuperEdit m_editPrec, m_editInterval, m_editParts;
    CComboBox m_unitBox;
};

// "dljck_dimcalclinenew": the dialog, then the labels; no value.
int DimCalcLineNewFn();

} // namespace junctionwork

#pragma GCC visibility pop
