// The curve dialogs' numeric edit box.
#include "routeplan/curves/numedit.h"

#include "commonkit/debugtrace.h"

#include "base/crt.h"
#include "base/winconst.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Reads one number with nothing after it but white space. The text is read
// as a double, so that a value just above the maximum is not rounded into
// the range; infinities and NaN do not count as numbers.
bool ReadNumber(const CString& text, double& value) {
    double read = 0;
    wchar_t rest[2] = {};
    // The second conversion skips white space and counts only if a character is left, so "12 "
    // gives 1 and passes while "12a" gives 2 and fails. Empty text gives EOF.
    if (swscanf(text.GetString(), L"%lf%1ls", &read, rest) != 1 || !std::isfinite(read)) return false;
    value = read;
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(CNumEdit, CEdit)
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_SETFOCUS()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CNumEdit::CNumEdit() {
    // The edit box has no window yet, so the tip is created without a parent. The maximum width is
    // what makes the newlines in the tip text break lines.
    if (m_tip.Create(nullptr, TTS_ALWAYSTIP)) {
        m_tip.SetMaxTipWidth(400);
        m_tip.Activate(FALSE);
    }
}

CNumEdit::~CNumEdit() {
    if (m_tip.IsWindow()) m_tip.DestroyWindow();
}

CString CNumEdit::FormatNumber(double value) {
    CString text;
    text.Format(L"%f", value);
    // Zeros go before the point: 2.500000 becomes 2.5, and 100.000000 becomes "100." and then
    // "100". Without the test for a point, a text such as "100" would shrink to "1".
    if (text.Find(L'.') >= 0) {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    return text;
}

void CNumEdit::SetAllValue(double defaultValue, double minimum, double maximum) {
    // Reversed limits collapse the range onto the maximum: 10 and 5 give a minimum, default and
    // maximum of 5.
    m_min = std::min(minimum, maximum);
    m_default = std::max(m_min, std::min(defaultValue, maximum));
    m_max = maximum;
    if (m_hWnd) SetWindowText(FormatNumber(m_default));
}

double CNumEdit::GetValue() const {
    CString text;
    GetWindowText(text);
    double value = 0;
    // Text that is no complete number still yields its leading part, so "12a" reads as 12 and "-"
    // as 0.
    return ReadNumber(text, value) ? value : _wtof(text);
}

int CNumEdit::IsValid(const CString& text) const {
    if (text == L"+" || text == L"-") return kSignOnly;
    double value = 0;
    if (!ReadNumber(text, value)) return kNotANumber;
    return value > m_max || value < m_min ? kOutOfRange : kValid;
}

int CNumEdit::IsValid() const {
    CString text;
    GetWindowText(text);
    if (text == L"+" || text == L"-") return kSignOnly;
    if (text == L"." || text == L"-.") return kPointOnly;
    return IsValid(text);
}

void CNumEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch == L' ') return;
    // Deletions are not checked, so the text may become empty or fall out of range; OnKillFocus
    // then puts the default back.
    if (ch == VK_BACK) {
        int start = 0, end = 0;
        GetSel(start, end);
        if (start == end && start > 0) SetSel(start - 1, start);
        Clear();
        return;
    }
    CString before;
    GetWindowText(before);
    wchar_t typed[2] = {static_cast<wchar_t>(ch), 0};
    ReplaceSel(typed);
    // The character is inserted first and the whole text judged afterwards, which covers typing in
    // the middle or over a selection. With a range of 100 to 500, "1" and "12" stay as beginnings
    // of "120", but "600" is undone.
    int result = IsValid();
    bool keep = result == kValid || result == kSignOnly || result == kPointOnly;
    if (result == kOutOfRange) {
        double value = GetValue();
        keep = value >= 0.0 && value <= m_min; // on the way to a number within the range
    }
    if (keep) return;
    SetWindowText(before);
    SetSel(before.GetLength(), before.GetLength());
    MSG msg;
    // Characters already queued for this box are dropped with the refused one, so a held key does
    // not go on typing.
    while (::PeekMessageW(&msg, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE)) {
    }
}

void CNumEdit::OnKillFocus(CWnd* newWnd) {
    CString text;
    GetWindowText(text);
    // A lone sign or point is tolerated while typing but not on leaving: only kValid escapes the
    // default.
    if (IsValid(text) != kValid) SetWindowText(FormatNumber(m_default));
    CEdit::OnKillFocus(newWnd);
}

void CNumEdit::OnSetFocus(CWnd* oldWnd) {
    CEdit::OnSetFocus(oldWnd);
    if (!m_tip.IsWindow()) return;
    if (m_tipText.IsEmpty()) m_tipText.Format(L"最小值:%g\n最大值:%g\n默认值:%g", m_min, m_max, m_default);
    if (m_tip.GetToolCount() == 0) {
        CRect client;
        GetClientRect(&client);
        if (!m_tip.AddTool(this, m_tipText, &client, 1)) DebugPrintf(L"\nCreate ToolTip Error");
    }
    m_tip.Activate(TRUE);
    m_tip.Pop();
}

void CNumEdit::OnMouseMove(UINT flags, CPoint point) {
    if (m_tip.IsWindow()) m_tip.Pop();
    CEdit::OnMouseMove(flags, point);
}
