/*
 * Builds the library's import dialog under the name this module uses.
 */
#include "refitwork/markdialogs/importmarkdlg.h"

namespace refitwork {

CRRImportMarkDlg::CRRImportMarkDlg(CWnd* parent, HINSTANCE resources)
    : CImportMarkDlg(parent, resources, kImportMarkDialogName) {}

} // namespace refitwork
