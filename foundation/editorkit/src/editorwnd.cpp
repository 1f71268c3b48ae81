// The host's windows around a dialog that lets the user pick in the drawing.
#include "editorkit/edutil.h"

#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "ui/wnd.h"

namespace {

bool isDialog(const CWnd* window) {
    return window && window->IsKindOf(RUNTIME_CLASS(CDialog));
}

// The window and its parents below the host's frame, innermost first.
template <class Visit> void eachBelowFrame(CWnd* window, Visit visit) {
    CWnd* frame = acedGetAcadFrame();
    for (CWnd* w = window; w && w != frame; w = w->GetParent())
        visit(w);
}

} // namespace

namespace Tarvel {

void beginEditorCommand(CWnd* dialog) {
    CWnd* frame = acedGetAcadFrame();
    frame->EnableWindow(TRUE);
    eachBelowFrame(dialog, [](CWnd* w) { w->ShowWindow(SW_HIDE); });
    frame->SetFocus();
}

void completeEditorCommand(CWnd* dialog, bool restore) {
    CWnd* frame = acedGetAcadFrame();
    if (restore) {
        frame->EnableWindow(FALSE);
        eachBelowFrame(dialog, [](CWnd* w) { w->ShowWindow(SW_SHOW); });
        if (dialog) {
            dialog->EnableWindow(TRUE);
            dialog->SetFocus();
        }
        return;
    }
    for (CWnd* w = dialog; w && w != frame && isDialog(w); w = w->GetParent())
        static_cast<CDialog*>(w)->EndDialog(IDOK);
}

} // namespace Tarvel

void cancelCommandLine() {
    if (CWnd* line = acedGetAcadDockCmdLine()) {
        line->PostMessage(WM_CHAR, 27, 0);
        line->PostMessage(WM_CHAR, 27, 0);
    }
}

CWnd* EndModalDialogs(CWnd* window) {
    CWnd* frame = acedGetAcadFrame();
    CWnd* last = window;
    for (CWnd* w = window; w && w != frame && isDialog(w); w = w->GetParent()) {
        static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
        last = w->GetParent();
    }
    return last;
}
