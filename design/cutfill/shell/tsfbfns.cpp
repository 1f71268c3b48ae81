// arx_tsfb: the soil and rock class split dialog; its table handed back as
// a list ("digits" "road" (start end class1 … class6) …), nil on a cancel.
#include "shell.h"

#include "cutfill/soilsplit/tsfbdlg.h"

#include "modulekit/rbchain.h"

#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/resource.h"

#include <algorithm>
#include <string>

namespace cutfill::shell {

// Runs the split dialog modally and turns its columns into a result list. The resource handle
// points to the dialog's module only while DoModal runs, because the template is looked up there,
// and it is put back before the first return. Cancel gives nil; an answer that is neither Cancel
// nor OK sets no result.
int TsfbFn() {
    cutfill::CBl_tsfbDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(cutfill::CBl_tsfbDlg::Resources());
    const INT_PTR answer = dialog.DoModal();
    AfxSetResourceHandle(previous);
    if (answer == IDCANCEL) {
        acedRetNil();
        return RTNORM;
    }
    if (answer != IDOK) return RTNORM;
    const std::wstring digits = std::to_wstring(dialog.m_nDigits);
    modulekit::RbChain list(acutBuildList(RTSTR, digits.c_str(), RTSTR, dialog.m_strRoad.GetString(), 0));
    // The shortest column sets the row count, so column[row] stays in range for each of them. An
    // empty table gives 0 rows and a list of just the two strings.
    INT_PTR rows = dialog.m_columns[0].GetSize();
    for (const CStringArray& column : dialog.m_columns)
        rows = std::min(rows, column.GetSize());
    resbuf* tail = list.get();
    while (tail->rbnext != nullptr)
        tail = tail->rbnext;
    for (INT_PTR row = 0; row < rows; ++row) {
        tail->rbnext = acutBuildList(RTLB, 0);
        tail = tail->rbnext;
        for (const CStringArray& column : dialog.m_columns) {
            tail->rbnext = acutBuildList(RTSTR, column[row].GetString(), 0);
            tail = tail->rbnext;
        }
        tail->rbnext = acutBuildList(RTLE, 0);
        tail = tail->rbnext;
    }
    acedRetList(list.get());
    return RTNORM;
}

} // namespace cutfill::shell
