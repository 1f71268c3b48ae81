#include "sectionwork/controls/inplaceedit.h"
#include "sectionwork/controls/listctrlex.h"

#include "ui/dialog.h"
#include "ui/gdi.h"

#include <algorithm>
#include <cwchar>

namespace sectionwork {

IMPLEMENT_DYNAMIC(CInPlaceEdit, CEdit)

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
ON_WM_CREATE()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CInPlaceEdit::StepValue(int steps) {
    return SetValue(std::clamp(GetValue() + steps * m_rules.step, m_rules.minimum, m_rules.maximum));
}

int CInPlaceEdit::IsValid(const CString& text) {
    return m_rules.Check(text, false, m_hWnd);
}

int CInPlaceEdit::IsValid() {
    return m_rules.CheckWindow(*this);
}

BOOL CInPlaceEdit::SetValue(double value) {
    return m_rules.ShowValue(*this, value);
}

double CInPlaceEdit::GetValue() {
    return m_rules.ValueOfWindow(*this);
}

int CInPlaceEdit::OnCreate(LPCREATESTRUCT cs) {
    if (CEdit::OnCreate(cs) == -1) return -1;
    if (CWnd* list = GetParent()) SetFont(list->GetFont());
    SetFocus();
    return 0;
}

BOOL CInPlaceEdit::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd) {
        CWnd* list = GetParent();
        int start = 0, end = 0;
        GetSel(start, end);
        const bool caretOnly = start == end;
        switch (msg->wParam) {
        case VK_TAB:
        case VK_UP:
        case VK_DOWN:
            // The list may close this editor meanwhile: nothing of it is
            // touched after the call.
            if (list) list->SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
            return TRUE;
        case VK_LEFT:
            if (caretOnly && start == 0) {
                if (list) list->SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
                return TRUE;
            }
            break;
        case VK_RIGHT:
            if (caretOnly && end == GetWindowTextLength()) {
                if (list) list->SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
                return TRUE;
            }
            break;
        case VK_RETURN:
        case VK_ESCAPE:
            SendMessage(WM_CHAR, msg->wParam, msg->lParam);
            return TRUE;
        default:
            break;
        }
    }
    return CEdit::PreTranslateMessage(msg);
}

void CInPlaceEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch == VK_ESCAPE) {
        m_commit = FALSE;
        if (CWnd* list = GetParent()) list->SetFocus();
        return;
    }
    if (ch == VK_RETURN) {
        if (CWnd* list = GetParent()) list->SetFocus();
        return;
    }
    if (ch == L' ') return;
    const double before = GetValue();
    CEdit::OnChar(ch, repeat, flags);
    const int state = IsValid();
    if (m_bNumeric) {
        if (state == kNumValid) {
            m_rules.Format(GetValue());
        } else if (state == kNumOutOfRange || state == kNumNotNumber) {
            CString text;
            GetWindowText(text);
            // Text that does not read as a number counts as 0.
            double typed = 0;
            ui::ReadTypedNumber(text, typed);
            if (typed == 0) {
                SetWindowText(L"0");
                SetSel(1, 1);
            } else {
                SetValue(before);
                SetSel(0, -1);
                DiscardQueuedChars(m_hWnd);
            }
        }
    }
    AdjustSize();
}

void CInPlaceEdit::OnKillFocus(CWnd* newWnd) {
    CEdit::OnKillFocus(newWnd);
    if (newWnd == nullptr) return; // the focus left for no window: stays open
    CWnd* list = GetParent();
    if (list == nullptr) return;
    if (m_commit) {
        CListCtrlEx::_EDITINFO info;
        GetWindowText(info.text);
        // Accepted, the list closes this editor: nothing of it is touched then.
        if (list->SendMessage(WM_INPLACECTRL, kInPlaceCommit, reinterpret_cast<LPARAM>(&info)) != 0)
            SetFocus();
        return;
    }
    list->SendMessage(WM_INPLACECTRL, kInPlaceCancel, 0);
}

void CInPlaceEdit::OnClose() {
    if (CWnd* list = GetParent()) list->SetFocus();
    CEdit::OnClose();
}

BOOL CInPlaceEdit::DestroyWindow() {
    m_commit = FALSE;
    return CEdit::DestroyWindow();
}

void CInPlaceEdit::AdjustSize() {
    CWnd* list = GetParent();
    if (list == nullptr || m_hWnd == nullptr) return;
    CString text;
    GetWindowText(text);
    if (text.IsEmpty()) text = L" ";
    CRect own, room;
    GetWindowRect(&own);
    list->ScreenToClient(&own);
    list->GetClientRect(&room);
    CClientDC dc(list);
    CFont* previous = dc.SelectObject(list->GetFont());
    constexpr UINT kMeasure = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
    CRect narrow(0, 0, own.Width(), 0), wide(0, 0, room.Width(), 0);
    dc.DrawText(text, &narrow, kMeasure);
    dc.DrawText(text, &wide, kMeasure);
    if (previous) dc.SelectObject(previous);
    const CRect& fit = narrow.Height() < wide.Height() ? narrow : wide;
    const int width = fit.Width() + 5, height = fit.Height() + 5;
    CRect placed = own;
    if (own.Width() < width) placed.right = std::min(own.left + width, room.right - 2);
    if (own.Height() < height) {
        placed.bottom = std::min(own.top + height, room.bottom - 2);
        if (placed.bottom < own.top + height) ModifyStyle(0, WS_VSCROLL);
    }
    if (placed != own) MoveWindow(&placed);
}

} // namespace sectionwork
