#include "ui/maskedit.h"

#include <algorithm>
#include <cwctype>

IMPLEMENT_DYNAMIC(CXTMaskEdit, CEdit)

BEGIN_MESSAGE_MAP(CXTMaskEdit, CEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

bool IsMaskCharacter(wchar_t m) {
    return m == L'0' || m == L'9' || m == L'#' || m == L'L' || m == L'?' || m == L'A' || m == L'a' ||
           m == L'&' || m == L'H' || m == L'X';
}

} // namespace

BOOL CXTMaskEdit::SetEditMask(LPCTSTR mask, LPCTSTR literal, LPCTSTR defaultText) {
    const CString m = mask ? mask : L"";
    const CString l = literal ? literal : L"";
    if (m.GetLength() != l.GetLength()) return FALSE;
    m_mask = m;
    m_literal = l;
    if (m_hWnd) {
        const CString d = defaultText ? defaultText : L"";
        SetWindowText(d.GetLength() == m.GetLength() ? d : l);
        SetSel(0, 0);
    }
    return TRUE;
}

void CXTMaskEdit::SetPromptChar(TCHAR prompt) {
    // The empty places of the literal text and of the text change with it.
    std::wstring literal = m_literal.str();
    CString text;
    if (m_hWnd) GetWindowText(text);
    std::wstring shown = text.str();
    for (int i = 0; i < m_mask.GetLength(); ++i) {
        if (!IsInputPlace(i)) continue;
        const auto at = static_cast<std::size_t>(i);
        if (at < literal.size() && literal[at] == m_prompt) literal[at] = prompt;
        if (at < shown.size() && shown[at] == m_prompt) shown[at] = prompt;
    }
    m_prompt = prompt;
    m_literal = literal.c_str();
    if (m_hWnd && shown != text.str()) SetWindowText(shown.c_str());
}

bool CXTMaskEdit::IsInputPlace(int pos) const {
    return pos >= 0 && pos < m_mask.GetLength() && IsMaskCharacter(m_mask.GetAt(pos));
}

BOOL CXTMaskEdit::ProcessMask(TCHAR& ch, int pos) {
    if (!IsInputPlace(pos)) return FALSE;
    const wint_t c = static_cast<wint_t>(ch);
    const bool digit = ch >= L'0' && ch <= L'9';
    const bool letter = std::iswalpha(c) != 0;
    const bool space = ch == L' ';
    const bool hex = digit || (ch >= L'a' && ch <= L'f') || (ch >= L'A' && ch <= L'F');
    switch (m_mask.GetAt(pos)) {
    case L'0':
        return digit;
    case L'9':
        return digit || space;
    case L'#':
        return digit || space || ch == L'+' || ch == L'-';
    case L'L':
        return letter;
    case L'?':
        return letter || space;
    case L'A':
        return letter || digit;
    case L'a':
        return letter || digit || space;
    case L'&':
        return std::iswprint(c) != 0;
    case L'H':
        return hex;
    case L'X':
        return hex || space;
    default:
        return FALSE;
    }
}

CString CXTMaskEdit::GetMaskedText(int startPos) const {
    CString text;
    GetWindowText(text);
    if (!CanUseMask()) return text.Mid(startPos);
    std::wstring out;
    const std::wstring shown = text.str();
    for (int i = std::max(startPos, 0); i < static_cast<int>(shown.size()); ++i)
        if (IsInputPlace(i)) out.push_back(shown[static_cast<std::size_t>(i)]);
    return CString(out.c_str());
}

void CXTMaskEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (!CanUseMask() || (GetStyle() & ES_READONLY)) {
        CEdit::OnChar(ch, repeat, flags);
        return;
    }
    CString current;
    GetWindowText(current);
    std::wstring text = current.str();
    // A text that lost its shape (set as a whole) is filled out from the literal text.
    const std::wstring literal = m_literal.str();
    if (text.size() != literal.size()) text = literal;
    int start = 0, end = 0;
    GetSel(start, end);
    const int n = static_cast<int>(text.size());
    start = std::clamp(std::min(start, end), 0, n);
    end = std::clamp(std::max(start, end), 0, n);
    auto clearPlaces = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            if (IsInputPlace(i)) text[static_cast<std::size_t>(i)] = m_prompt;
    };
    auto apply = [&](int caret) {
        if (text != current.str()) {
            SetWindowText(text.c_str());
            SetModify(TRUE);
        }
        SetSel(caret, caret);
    };
    if (ch == L'\b') {
        if (end > start) {
            clearPlaces(start, end);
            apply(start);
            return;
        }
        int at = start - 1;
        while (at >= 0 && !IsInputPlace(at))
            --at;
        if (at < 0) return;
        text[static_cast<std::size_t>(at)] = m_prompt;
        apply(at);
        return;
    }
    if (ch < 0x20) return;
    int at = start;
    auto c = static_cast<TCHAR>(ch);
    // Typing a literal where it stands passes over it.
    if (at < n && !IsInputPlace(at) && text[static_cast<std::size_t>(at)] == c) {
        clearPlaces(start, end);
        apply(at + 1);
        return;
    }
    while (at < n && !IsInputPlace(at))
        ++at;
    if (at >= n || !ProcessMask(c, at)) return; // refused: nothing changes
    clearPlaces(start, end);
    text[static_cast<std::size_t>(at)] = c;
    int caret = at + 1;
    while (caret < n && !IsInputPlace(caret))
        ++caret;
    apply(caret);
}

void CXTMaskEdit::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key != VK_DELETE || !CanUseMask() || (GetStyle() & ES_READONLY)) {
        CEdit::OnKeyDown(key, repeat, flags);
        return;
    }
    CString current;
    GetWindowText(current);
    std::wstring text = current.str();
    if (text.size() != static_cast<std::size_t>(m_literal.GetLength())) return;
    int start = 0, end = 0;
    GetSel(start, end);
    if (end == start) ++end;
    for (int i = std::max(start, 0); i < end && i < static_cast<int>(text.size()); ++i)
        if (IsInputPlace(i)) text[static_cast<std::size_t>(i)] = m_prompt;
    if (text != current.str()) {
        SetWindowText(text.c_str());
        SetModify(TRUE);
    }
    SetSel(start, start);
}
