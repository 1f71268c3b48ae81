// loaderretire: takes the loader module of the older sibling product out of
// use. The installation runs it once; it renames the module named in that
// product's loader key by appending "_" (deleting it when the rename is
// refused) and ends without showing anything.
//
// All the work happens when its only dialog starts; the dialog is kept as
// the program's resource but ends before it could be seen.
#pragma once
#pragma GCC visibility push(default)

#include "ui/app.h"
#include "ui/dialog.h"

#include <string>

namespace loaderretire {

// The old product's loader key under HKEY_LOCAL_MACHINE and its value that
// names the module.
inline constexpr wchar_t kLoaderKey[] = L"SOFTWARE\\Pelmora\\Loader\\";
inline constexpr wchar_t kModuleValue[] = L"MODULE";
// The most the value may take as ANSI text, its terminator included; a
// longer value reads as none.
inline constexpr std::size_t kModuleValueBytes = 2048;

// The module's path from the loader key (query access only); empty when the
// key or the value is missing, is not text, or does not fit.
std::wstring ReadModulePath();

// Retires the module at `path`: when it names a regular file (a symbolic
// link counts as the link itself), the file is renamed to the path with "_"
// appended, never replacing an existing entry; when the rename is refused
// the file is deleted. Anything else the path names (a folder, a device) is
// left alone, and so is everything when the path names nothing. Failures
// are not reported.
void RetireModule(const std::wstring& path);

} // namespace loaderretire

// The program's only dialog: it does the work in OnInitDialog and ends as if
// OK had been pressed, moved to (0, 0) with zero size before it is shown.
class CLoaderRetireDlg : public CDialog {
public:
    enum { IDD = 102 };
    explicit CLoaderRetireDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    // Minimised (never, in practice), the dialog draws its icon centred on
    // the icon background; its drag image is its icon.
    void OnPaint() override;
    HCURSOR OnQueryDragIcon() override;

    HICON m_hIcon = nullptr;
    DECLARE_MESSAGE_MAP()
};

// Enables control containment and the three-dimensional control look, then
// runs the dialog as the main window; InitInstance returns FALSE, so the
// program ends without a message loop.
class CLoaderRetireApp : public CWinApp {
public:
    BOOL InitInstance() override;
};

#pragma GCC visibility pop
