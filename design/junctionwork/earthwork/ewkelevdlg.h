// The earthwork corner elevation dialog ("土方角点标高查询修改", 211) and
// "dljcktf_searchcornerptelev", which reads and corrects the natural and
// design elevation of picked earthwork corners.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/cstring.h"

namespace junctionwork {

class CTfElevModiDlg : public CAcUiDialog {
public:
    enum { IDD = 211, IDC_NATURAL = 217, IDC_DESIGN = 218 };
    explicit CTfElevModiDlg(CWnd* parent = nullptr);
    // An elevation as the dialog shows it: "%.4f" without trailing zeros
    // and point.
    static CString Shown(double elevation);
    double m_dDesign = 0;
    double m_dNatural = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
};

int SearchCornerElevFn();

} // namespace junctionwork

#pragma GCC visibility pop
