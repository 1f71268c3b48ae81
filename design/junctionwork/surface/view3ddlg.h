// "三维视图": from what the junction's surface faces are built (calculation
// lines, board corner elevations or contours), with the control points or not, the
// vertical factor and the spacing along the lines; on OK the faces are drawn
// on "PP-DL-JCKFZ". The values persist under "CrossWay:CCross3dViewDlg".
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "hostui/acui.h"

namespace junctionwork {

class CCross3dViewDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CCross3dViewDlg)
public:
    enum {
        IDD = 216,
        IDC_ADD_CTRLPT = 224,
        IDC_NEW_TIN = 225,
        IDC_FACTOR = 226,
        IDC_SPACING = 227,
        IDC_BY_CALCLINES = 1008,
        IDC_BY_CORNERS = 1009,
        IDC_BY_CONTOURS = 1010,
    };
    static constexpr const wchar_t* kDialogKey = L"CrossWay:CCross3dViewDlg";

    explicit CCross3dViewDlg(AcDbObjectId boundary, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CCross3dViewDlg() override;

    int m_nCalcType = 0;
    int m_bIsAddKZD = 0;
    int m_bIsUseNewTin = 1;
    double m_dVScale = 10.0;
    double m_dLsjj = 1.0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnMethodClicked();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    void UpdateEnabling();
    AcDbObjectId m_boundary;
    CSuperEdit m_editFactor, m_editSpacing;
};

// "dljck_view3d": the dialog for the chosen junction, its view zoomed to
// the junction meanwhile; nil.
int View3dFn();

} // namespace junctionwork

#pragma GCC visibility pop
