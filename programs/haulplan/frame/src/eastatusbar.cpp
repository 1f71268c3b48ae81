#include "haulplan/frame/eastatusbar.h"

#include "ui/gdiregion.h"
#include "win/msgbox.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(CEaStatusBar, CXTPStatusBar)

BEGIN_MESSAGE_MAP(CEaStatusBar, CXTPStatusBar)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
constexpr wchar_t kDistanceFirst[] = L"  运距优先";
constexpr wchar_t kFillFirst[] = L"  填料优先";
constexpr RECT kPrincipleRect{1, 4, 70, 19};
constexpr RECT kCursorRect{72, 2, 300, 18};
} // namespace

CEaStatusBar& TheStatusBar() {
    static CEaStatusBar bar;
    return bar;
}

CEaStatusBar::~CEaStatusBar() {
    delete m_pPrincipleBox;
    delete m_pCursorBox;
    delete m_pFont;
}

void CEaStatusBar::OnDestroy() {
    // The boxes go with the bar's window; the next frame makes new ones.
    for (CEdit** box : {&m_pPrincipleBox, &m_pCursorBox}) {
        if (*box && (*box)->GetSafeHwnd()) (*box)->DestroyWindow();
        delete *box;
        *box = nullptr;
    }
    CXTPStatusBar::OnDestroy();
}

void CEaStatusBar::SetCursorText(float x, float y, float z) {
    if (!m_pCursorBox || !m_pCursorBox->GetSafeHwnd()) return;
    wchar_t text[160];
    std::swprintf(text, sizeof text / sizeof text[0], L"%5.5f, %5.5f, %5.5f", static_cast<double>(x),
                  static_cast<double>(y), static_cast<double>(z));
    m_pCursorBox->SetWindowText(text);
}

void CEaStatusBar::SetPrincipleText(int flag) {
    if (!m_pPrincipleBox || !m_pPrincipleBox->GetSafeHwnd()) return;
    m_pPrincipleBox->SetWindowText(flag ? kFillFirst : kDistanceFirst);
}

bool CEaStatusBar::CreateBox(CEdit*& box, UINT id, DWORD style, const RECT& rect, LPCTSTR text) {
    if (box) return true;
    auto* edit = new CEdit;
    if (!GetSafeHwnd() || !edit->Create(style, rect, this, id)) {
        delete edit;
        ::MessageBox(GetSafeHwnd(), L"error", L"Tarvel提示", MB_OK);
        return false;
    }
    box = edit;
    box->SetReadOnly(TRUE);
    box->SetFont(m_pFont);
    box->SetWindowText(text);
    box->SetFocus();
    return true;
}

bool CEaStatusBar::CreateBoxes() {
    if (!m_pFont) {
        m_pFont = new CFont;
        m_pFont->CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_STROKE_PRECIS,
                            CLIP_STROKE_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH, L"宋体");
    }
    if (GetSafeHwnd()) SetFont(m_pFont);
    if (!CreateBox(m_pPrincipleBox, kPrincipleBoxId, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                   kPrincipleRect, kDistanceFirst))
        return false;
    return CreateBox(m_pCursorBox, kCursorBoxId, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                     kCursorRect, L"0.00000, 0.00000, 0.00000");
}
