// The vertical curve data dialog "竖曲线数据" (254): a read-only table of
// one set of design data, a row per grade change point with its stake,
// elevations, radius, the straights and grades on both sides and its
// curve's external distance, tangent and length. The restore point dialog
// shows it for a restore point ("数据预览"); it works on its own copy.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"

#include "hostui/acui.h"
#include "ui/controls.h"

namespace gradeworks::designdlg {

class CVCurveDataDialog : public CAcUiDialog {
    DECLARE_DYNAMIC(CVCurveDataDialog)
public:
    enum { IDD = 254, IDC_DATA_LIST = 399 };

    explicit CVCurveDataDialog(CWnd* parent);

    CListCtrl m_list;
    // The data shown, set before DoModal; an interior radius too large for
    // its room is limited in it while the rows are filled.
    ZDM::CZdmSjgFile m_sjgFile;
    CBrokenChain m_bc;
    // The decimals of every number shown.
    int m_nPrec = 3;

    // Row `index` inserted with its cells.
    void FillRow(int index);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};

} // namespace gradeworks::designdlg

#pragma GCC visibility pop
