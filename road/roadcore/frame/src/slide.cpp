/*
 * A slide picture control that shows a stock empty slide when it has no file. The name may be set
 * before the window exists, but enabling needs the window.
 */
#include "roadcore/frame/slide.h"

#include "roadcore/frame/appinfo.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "ui/gdi.h"

// The framework's run-time class of the control is a window's.
IMPLEMENT_DYNCREATE(CSlide, CWnd)

CSlide::CSlide() = default;
CSlide::~CSlide() = default;

void CSlide::SetFileName(const wchar_t* path) {
    m_strFileName = path != nullptr ? path : L"";
    if (!m_strFileName.IsEmpty()) {
        SetSlideName(m_strFileName);
        return;
    }
    // m_strFileName stays empty while the stock slide is shown; if that is missing too, the
    // picture is not changed.
    CString empty;
    empty.Format(L"%s\\Commres\\Image\\empty.sld",
                 g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->Location() : L"");
    if (KV::IsExist(empty))
        SetSlideName(empty);
    else
        DebugPrintf(L"\nUnexpect slide file not exist:%s", empty.GetString());
}

void CSlide::SetBkColor(COLORREF colour) {
    Tarvel::CSlideButton::SetBkColor(colour);
    if (GetSafeHwnd() == nullptr) return;
    Invalidate(TRUE);
    UpdateWindow();
}

// Without a window the request is dropped, not remembered.
void CSlide::SetEnabled(bool enabled) {
    if (GetSafeHwnd() != nullptr) EnableWindow(enabled ? TRUE : FALSE);
}

bool CSlide::GetEnabled() const {
    return GetSafeHwnd() != nullptr && IsWindowEnabled();
}
