// The module's message box (planmessage.h).
#include "planworks/boards/planmessage.h"

#include "base/winconst.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

// Shows the text over the CAD frame window, or with no owner window when there is no frame.
void ShowPlanMessage(const wchar_t* text) {
    CWnd* frame = acedGetAcadFrame();
    ::MessageBox(frame != nullptr ? frame->GetSafeHwnd() : nullptr, text, L"Tarvel提示",
                 MB_OK | MB_ICONINFORMATION);
}
