#include "roadstore/numedit.h"
#include "ui/dialog.h"

#include "win/clipboard.h"
#include "win/memory.h"
#include "win/msgbox.h"
#include "win/window.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

int KvNumberRules::Check(const CString& text, bool pointState, HWND owner) const {
    int state = kNumValid;
    if (text == L"+" || text == L"-") {
        state = kNumSignOnly;
    } else if (pointState && (text == L"." || text == L"-.")) {
        state = kNumPointOnly;
    } else {
        double value = 0;
        if (!ui::ReadTypedNumber(text, value))
            state = kNumNotNumber;
        else if (value > maximum || value < minimum)
            state = kNumOutOfRange;
    }
    if (showMessage && (state == kNumOutOfRange || state == kNumNotNumber))
        ::MessageBoxW(owner,
                      state == kNumOutOfRange ? L"Given value is out of range.\n"
                                              : L"Characters must be a number.\n",
                      nullptr, MB_OK | MB_ICONERROR);
    return state;
}

CString KvNumberRules::Format(double value) {
    wchar_t shown[64] = {};
    std::swprintf(shown, 64, L"%.15G", value);
    if (const wchar_t* point = std::wcschr(shown, L'.')) {
        const size_t after = std::wcslen(point + 1);
        decimals = static_cast<BYTE>(std::max<size_t>(decimals, std::min<size_t>(after, 0xFF)));
    }
    CString format;
    format.Format(L"%%.%df", static_cast<int>(decimals));
    return format;
}

double KvNumberRules::ValueOf(const CString& text, int state) const {
    double value = minimum;
    if (state != kNumValid || !ui::ReadTypedNumber(text, value)) return minimum;
    return value;
}

int KvNumberRules::CheckWindow(CWnd& edit) const {
    CString text;
    edit.GetWindowText(text);
    return Check(text, true, edit.m_hWnd);
}

double KvNumberRules::ValueOfWindow(CWnd& edit) const {
    CString text;
    edit.GetWindowText(text);
    return ValueOf(text, Check(text, true, edit.m_hWnd));
}

BOOL KvNumberRules::ShowValue(CWnd& edit, double value) {
    if (!(value >= minimum && value <= maximum)) return FALSE;
    CString text;
    text.Format(Format(value).GetString(), value);
    edit.SetWindowText(text);
    return TRUE;
}

void FocusNeighbour(CWnd* from, bool previous) {
    if (from == nullptr || from->m_hWnd == nullptr) return;
    const HWND start = from->m_hWnd;
    HWND h = start;
    for (;;) {
        HWND next = ::GetWindow(h, previous ? GW_HWNDPREV : GW_HWNDNEXT);
        if (next == nullptr) next = ::GetWindow(h, previous ? GW_HWNDLAST : GW_HWNDFIRST);
        if (next == nullptr || next == start) return;
        h = next;
        const LONG style = ::GetWindowLongW(h, GWL_STYLE);
        if ((style & WS_TABSTOP) && ::IsWindowEnabled(h) && ::IsWindowVisible(h)) {
            CWnd::FromHandle(h)->SetFocus();
            return;
        }
    }
}

void DiscardQueuedChars(HWND window) {
    MSG queued{};
    while (::PeekMessageW(&queued, window, WM_CHAR, WM_CHAR, PM_REMOVE)) {
    }
}

IMPLEMENT_DYNAMIC(CKvNumEdit, CEdit)

BEGIN_MESSAGE_MAP(CKvNumEdit, CEdit)
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

double CKvNumEdit::GetValue() {
    return m_rules.ValueOfWindow(*this);
}

BOOL CKvNumEdit::SetValue(double value) {
    return m_rules.ShowValue(*this, value);
}

int CKvNumEdit::IsValid() {
    return m_rules.CheckWindow(*this);
}

int CKvNumEdit::IsValid(const CString& text) {
    return m_rules.Check(text, false, m_hWnd);
}

BOOL CKvNumEdit::StepValue(int steps) {
    const double value = std::clamp(GetValue() + steps * m_rules.step, m_rules.minimum, m_rules.maximum);
    return SetValue(value);
}

template <class Edit> void CKvNumEdit::CheckedEdit(Edit edit) {
    CString before;
    GetWindowText(before);
    KvNumberRules silent = m_rules;
    silent.showMessage = FALSE;
    const int beforeState = silent.Check(before, true, nullptr);
    const double beforeValue = silent.ValueOf(before, beforeState);
    edit();
    const int state = IsValid();
    if (state == kNumValid) {
        m_rules.Format(GetValue());
    } else if (state == kNumOutOfRange || state == kNumNotNumber) {
        // A field that held no number (empty, a sign being typed) gets its
        // text back, not the minimum.
        if (beforeState == kNumValid)
            SetValue(beforeValue);
        else
            SetWindowText(before);
        SetSel(0, -1);
        DiscardQueuedChars(m_hWnd);
    }
}

void CKvNumEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch == L' ') return;
    CheckedEdit([&] { CEdit::OnChar(ch, repeat, flags); });
}

void CKvNumEdit::OnSetFocus(CWnd* oldWnd) {
    CEdit::OnSetFocus(oldWnd);
    if (m_selectOnFirstClick)
        m_firstClick = 0;
    else if (GetWindowTextLength() > 0)
        SetSel(0, -1);
}

void CKvNumEdit::OnLButtonDown(UINT flags, CPoint point) {
    if (m_selectOnFirstClick) {
        if (m_firstClick == 0) SetSel(0, -1);
        m_firstClick = 1;
    }
    CEdit::OnLButtonDown(flags, point);
}

LRESULT CKvNumEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PASTE:
        CheckedEdit([&] {
            if (!::OpenClipboard(m_hWnd)) return;
            CString pasted;
            if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT))
                if (const auto* text = static_cast<const wchar_t*>(::GlobalLock(data))) {
                    pasted = text;
                    ::GlobalUnlock(data);
                }
            ::CloseClipboard();
            ReplaceSel(pasted, TRUE);
        });
        return 0;
    case WM_CLEAR:
    case WM_CUT:
        CheckedEdit([&] { CEdit::WindowProc(message, wParam, lParam); });
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_DELETE) {
            CheckedEdit([&] {
                int start = 0, end = 0;
                GetSel(start, end);
                if (start == end) SetSel(start, start + 1);
                Clear();
            });
            return 0;
        }
        break;
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

BOOL CKvNumEdit::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd) {
        if (msg->wParam == VK_UP) {
            FocusNeighbour(this, true);
            return TRUE;
        }
        if (msg->wParam == VK_DOWN || msg->wParam == VK_RETURN) {
            FocusNeighbour(this, false);
            return TRUE;
        }
    }
    return CEdit::PreTranslateMessage(msg);
}
