#include "modulemanager/modules/sendcommand.h"

#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/window.h"

#include <string>

namespace modulemanager::modules {
namespace {

Acad::ErrorStatus SendToDocManager(AcApDocument* doc, const wchar_t* text, bool activate, bool wrapUp,
                                   bool echo) {
    return acDocManager->sendStringToExecute(doc, text, activate, wrapUp, echo);
}

DocumentSender g_sender = SendToDocManager;

void FocusFrame() {
    if (CMDIFrameWnd* frame = acedGetAcadFrame()) ::SetFocus(frame->GetSafeHwnd());
}

} // namespace

DocumentSender SetDocumentSender(DocumentSender sender) {
    DocumentSender previous = g_sender;
    g_sender = sender != nullptr ? sender : SendToDocManager;
    return previous;
}

void SendCommandToDocument(const wchar_t* text) {
    if (adsw_acadDocWnd() == nullptr) return;
    std::wstring line;
    resbuf active{};
    if (acedGetVar(L"cmdactive", &active) == RTNORM && active.restype == RTSHORT && active.resval.rint != 0)
        line.assign(3, wchar_t{27});
    line += text != nullptr ? text : L"";
    line += L' ';
    FocusFrame();
    if (AcApDocument* doc = acDocManager->curDocument()) {
        g_sender(doc, line.c_str(), true, false, false);
        FocusFrame();
    }
}

} // namespace modulemanager::modules
