// The mark import dialog of the rebuild module: the road library's import
// dialog (the blocks of a drawing file with check boxes and a preview)
// keeping its file and place under the module's own dialog name.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/markdialogs.h"

namespace refitwork {

// The name its file and place are kept under.
inline constexpr const wchar_t* kImportMarkDialogName = L"refitwork:CRRImportMarkDlg";

class CRRImportMarkDlg : public CImportMarkDlg {
public:
    explicit CRRImportMarkDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
};

} // namespace refitwork

#pragma GCC visibility pop
