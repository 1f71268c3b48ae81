// Message boxes with the suite's caption and commonkit's string table.
#include "commonkit/message.h"

#include "resource_ids.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "win/msgbox.h"

namespace KV {

bool LoadStr(UINT id, CString& text) {
    const std::wstring* found = platform::FindStringResource(platform::ThisModule(), id);
    if (!found) return false;
    text = *found;
    return true;
}

CString GetMsgBoxCaption() {
    CString caption;
    if (!LoadStr(IDS_KV_MSGBOX_CAPTION, caption)) caption.Empty();
    return caption;
}

int ShowMessage(HWND owner, const wchar_t* text, const wchar_t* style) {
    UINT type = MB_TASKMODAL;
    bool buttons = false;
    for (const wchar_t* p = style ? style : L""; *p; ++p) {
        switch (*p) {
        case L'!':
            type += MB_ICONEXCLAMATION;
            break;
        case L'?':
            type += MB_ICONQUESTION;
            break;
        case L'I':
        case L'i':
            type += MB_ICONINFORMATION;
            break;
        case L'X':
        case L'x':
            type += MB_ICONERROR;
            break;
        case L'Y':
        case L'y':
        case L'N':
        case L'n':
            if (!buttons) type += MB_YESNO;
            buttons = true;
            break;
        default:
            break;
        }
    }
    return MessageBox(owner, text ? text : L"", GetMsgBoxCaption(), type);
}

int MsgBox(HWND owner, const wchar_t* text, UINT style) {
    return MessageBox(owner, text ? text : L"", GetMsgBoxCaption(), style);
}

void MsgOk(HWND owner, const wchar_t* text) {
    MsgBox(owner, text, MB_OK);
}

bool MsgYesNo(HWND owner, const wchar_t* text, bool yesIsDefault) {
    UINT style = MB_YESNO | (yesIsDefault ? MB_DEFBUTTON1 : MB_DEFBUTTON2);
    return MsgBox(owner, text, style) == IDYES;
}

} // namespace KV
