// The module's about box: the suite's about box (roadcore's CAboutDlg) with
// the module's template, icon and picture, its release text and its update
// history from the installation; the fold is remembered under the module's
// name ("rampwork:CAboutDlg", "ShowRecord").
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/aboutdlg.h"

namespace rampwork::shell {

class CAboutDlg : public roadframe::CAboutDlg {
public:
    enum {
        IDI_RAMP = 200,
    };

    explicit CAboutDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The history file under the installation folder and the picture in its
    // resource folder.
    static CString UpdateHistoryPath();
    static CString PicturePath();
};

// "ic_about": the about box over the host's frame, from the module's
// resources; RTNORM.
int AboutFn();

} // namespace rampwork::shell

#pragma GCC visibility pop
