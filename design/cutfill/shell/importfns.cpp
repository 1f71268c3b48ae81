// ImportTopographyData: the import dialog with the module's resources
// current.
#include "shell.h"

#include "cutfill/topoimport/importdlg.h"

#include "ed/acdocman.h"
#include "ed/aced.h"

namespace cutfill::shell {

int ImportTopographyFn() {
    acDocManager->pushResourceHandle(CImportTopographyDataDlg::Resources());
    {
        CImportTopographyDataDlg dialog;
        dialog.DoModal();
    }
    acDocManager->popResourceHandle();
    return RTNORM;
}

} // namespace cutfill::shell
