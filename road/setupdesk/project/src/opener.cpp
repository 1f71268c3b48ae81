// Opening drawings in the host, shell launch messages, shell icons and the
// loaded-module test.
#include "setupdesk/project/opener.h"

#include "base/winconst.h"
#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "win/cursor.h"
#include "win/files.h"
#include "win/msgbox.h"
#include "win/window.h"

AcApDocument* g_pOpenedDocument = nullptr;
CString g_strDrawingToOpen;

AcApDocument* OpenDrawing(const wchar_t* path) {
    g_pOpenedDocument = nullptr;
    const CString drawing = path ? path : L"";
    WIN32_FIND_DATA found{};
    HANDLE search = drawing.IsEmpty() ? INVALID_HANDLE_VALUE : FindFirstFile(drawing, &found);
    if (search == INVALID_HANDLE_VALUE) {
        CString text;
        text.Format(L"文件 \"%s\" 不存在.", drawing.GetString());
        AfxMessageBox(text, MB_ICONERROR);
        return nullptr;
    }
    FindClose(search);

    AcApDocument* match = nullptr;
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    for (; it && !it->done(); it->step()) {
        AcApDocument* doc = it->document();
        if (doc && drawing.CompareNoCase(doc->fileName()) == 0) {
            match = doc;
            break;
        }
    }
    delete it;
    if (!match) {
        OpenDrawingInAppContext(drawing);
        return g_pOpenedDocument;
    }
    if (match != acDocManager->curDocument() && acDocManager->activateDocument(match) != Acad::eOk) {
        CString text;
        text.Format(L"文件 \"%s\" 已经被打开,但不能被激活.", drawing.GetString());
        AfxMessageBox(text, MB_ICONERROR);
        return nullptr;
    }
    g_pOpenedDocument = match;
    return g_pOpenedDocument;
}

void OpenDrawingInAppContext(const wchar_t* path) {
    acDocManager->enableDocumentActivation();
    if (!acDocManager->isApplicationContext()) return;
    if (acDocManager->appContextOpenDocument(path) != Acad::eOk) return;
    g_pOpenedDocument = acDocManager->curDocument();
}

void CALLBACK OpenDrawingTimerProc(HWND, UINT, UINT_PTR timerId, DWORD) {
    KillTimer(nullptr, timerId);
    OpenDrawing(g_strDrawingToOpen);
}

bool GetShellExecuteErrorText(INT_PTR code, CString& text) {
    if (code > 32) return false;
    switch (code) {
    case 0:
        text = L"内存不足！";
        break;
    case 2:
        text = L"没有发现指定的文件！";
        break;
    case 3:
        text = L"没有发现指定的路径！";
        break;
    case 5:
        text = L"拒绝存取指定的文件！";
        break;
    case 8:
        text = L"There was not enough memory to complete the operation.";
        break;
    case 11:
        text = L"程序文件格式错误，不是一个有效的Win32应用程序！";
        break;
    case 26:
        text = L"A sharing violation occurred.";
        break;
    case 27:
        text = L"此文件类型没有指定关联的程序！";
        break;
    case 28:
        text = L"The DDE transaction could not be completed because the request timed out.";
        break;
    case 29:
        text = L"The DDE transaction failed.";
        break;
    case 30:
        text = L"The DDE transaction could not be completed because other DDE transactions were being "
               L"processed.";
        break;
    case 31:
        text = L"此文件类型没有指定打开的程序！";
        break;
    case 32:
        text = L"The specified dynamic-link library was not found.";
        break;
    default:
        text = L"Unknown error.";
        break;
    }
    return true;
}

bool GetFileTypeIcons(const wchar_t* path, HICON* largeIcon, HICON* smallIcon) {
    SHFILEINFO info{};
    const UINT flags = SHGFI_ICON | SHGFI_USEFILEATTRIBUTES;
    if (smallIcon) {
        *smallIcon = SHGetFileInfo(path, FILE_ATTRIBUTE_NORMAL, &info, sizeof info, flags | SHGFI_SMALLICON)
                         ? info.hIcon
                         : nullptr;
    }
    if (largeIcon) {
        *largeIcon = SHGetFileInfo(path, FILE_ATTRIBUTE_NORMAL, &info, sizeof info, flags | SHGFI_LARGEICON)
                         ? info.hIcon
                         : nullptr;
    }
    return true;
}

bool IsModuleLoaded(const wchar_t* moduleName) {
    const CString wanted = moduleName ? moduleName : L"";
    resbuf* list = acedArxLoaded();
    bool found = false;
    for (resbuf* rb = list; rb && !found; rb = rb->rbnext)
        if (rb->restype == RTSTR && rb->resval.rstring && wanted.CompareNoCase(rb->resval.rstring) == 0)
            found = true;
    acutRelRb(list);
    return found;
}
