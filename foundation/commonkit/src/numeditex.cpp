// The numeric edit box.
#include "commonkit/numeditex.h"
#include "ui/dialog.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inplacectrl.h"

#include "base/crt.h"
#include "base/winconst.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The typed number by the dialogs' rule (ui::ReadTypedNumber), in a
// float's precision.
bool ReadNumber(const CString& text, double& value) {
    double read = 0;
    if (!ui::ReadTypedNumber(text, read)) return false;
    value = static_cast<float>(read);
    return true;
}

} // namespace

IMPLEMENT_DYNAMIC(CNumEditEx, CEdit)

BEGIN_MESSAGE_MAP(CNumEditEx, CEdit)
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_SETFOCUS()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CNumEditEx::CNumEditEx() {
    if (m_tip.Create(nullptr, TTS_ALWAYSTIP)) {
        m_tip.SetMaxTipWidth(400);
        m_tip.Activate(FALSE);
    }
}

CNumEditEx::~CNumEditEx() {
    if (m_tip.IsWindow()) m_tip.DestroyWindow();
}

void CNumEditEx::ShowDefault() {
    CString text;
    text.Format(L"%f", m_default);
    if (text.Find(L'.') >= 0) {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    SetWindowText(text);
}

void CNumEditEx::SetAllValue(double defaultValue, double minimum, double maximum) {
    m_tipText.Empty();
    m_min = std::min(minimum, maximum);
    m_max = maximum;
    m_default = std::clamp(defaultValue, m_min, m_max);
    if (m_hWnd) ShowDefault();
}

void CNumEditEx::SetAllValue(CString defaultValue, CString minimum, CString maximum) {
    double d = 0, lo = 0, hi = 0;
    ReadNumber(defaultValue, d);
    ReadNumber(minimum, lo);
    ReadNumber(maximum, hi);
    if (minimum.IsEmpty()) {
        SetAllValue(d, 0.0, 1e30);
    } else if (maximum.IsEmpty()) {
        SetAllValue(d, lo, 1e30);
    } else {
        SetAllValue(d, lo, hi);
        m_relay = TRUE;
        // The settings given again: the same values but for rounding.
        constexpr double kSameSetting = 1e-30;
        auto same = [](double a, double b) { return std::fabs(a - b) < kSameSetting; };
        if (same(d, m_default) && same(lo, m_min) && same(hi, m_max) && IsValid(defaultValue) == NUM_VALID &&
            IsValid(minimum) == NUM_VALID && IsValid(maximum) == NUM_VALID)
            m_tipText = L"最小值:" + minimum + L"\n最大值:" + maximum + L"\n默认值:" + defaultValue;
    }
    if (m_tip.IsWindow() && m_tip.GetToolCount() > 0) m_tip.DelTool(this, 1); // the next focus adds it anew
}

void CNumEditEx::SetDefaultValue(double value) {
    SetAllValue(value, m_min, m_max);
}

double CNumEditEx::GetValue() const {
    CString text;
    GetWindowText(text);
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

int CNumEditEx::IsValid(const CString& text) const {
    if (text == L"+" || text == L"-") return NUM_SIGNONLY;
    double value = 0;
    if (!ReadNumber(text, value)) return NUM_NOTANUMBER;
    return value > m_max || value < m_min ? NUM_OUTOFRANGE : NUM_VALID;
}

int CNumEditEx::IsValid() const {
    CString text;
    GetWindowText(text);
    int result;
    if (text == L"." || text == L"-.")
        result = NUM_POINTONLY;
    else
        result = IsValid(text);
    if (m_bIntegerOnly && text.Find(L'.') >= 0) result = NUM_NOTANUMBER;
    return result;
}

void CNumEditEx::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch == L' ') return;
    CString before;
    GetWindowText(before);
    int start = 0, end = 0;
    GetSel(start, end);
    if (ch == VK_BACK) {
        if (start == end && start > 0) SetSel(start - 1, start);
        Clear();
        return;
    }
    wchar_t typed[2] = {static_cast<wchar_t>(ch), 0};
    ReplaceSel(typed);
    int result = IsValid();
    bool keep = result == NUM_VALID || result == NUM_SIGNONLY || result == NUM_POINTONLY;
    if (result == NUM_OUTOFRANGE) {
        double value = GetValue();
        keep = value >= 0.0 && value <= m_min; // on the way to a larger number
    }
    if (keep) return;
    SetWindowText(before);
    SetSel(before.GetLength(), before.GetLength());
    MSG msg;
    while (::PeekMessageW(&msg, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE)) {
    }
}

void CNumEditEx::OnKillFocus(CWnd* newWnd) {
    CString text;
    GetWindowText(text);
    if (IsValid(text) != NUM_VALID) ShowDefault();
    CEdit::OnKillFocus(newWnd);
}

void CNumEditEx::OnSetFocus(CWnd* oldWnd) {
    CEdit::OnSetFocus(oldWnd);
    if (!m_tip.IsWindow()) return;
    if (m_tipText.IsEmpty()) {
        m_tipText.Format(L"最小值:%g\n最大值:%g\n默认值:%g", m_min, m_max, m_default);
        if (m_tip.GetToolCount() > 0) m_tip.DelTool(this, 1);
    }
    if (m_tip.GetToolCount() == 0) {
        CRect client;
        GetClientRect(&client);
        if (!m_tip.AddTool(this, m_tipText, &client, 1)) DebugPrintf(L"\nUnexpect: Create ToolTip Error");
    }
    m_tip.Activate(TRUE);
}

void CNumEditEx::OnMouseMove(UINT flags, CPoint point) {
    CEdit::OnMouseMove(flags, point);
}

BOOL CNumEditEx::PreTranslateMessage(MSG* msg) {
    if (m_relay && m_tip.IsWindow()) m_tip.RelayEvent(msg);
    return CEdit::PreTranslateMessage(msg);
}
