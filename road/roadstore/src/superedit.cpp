/*
 * Checks the text of an edit control as it changes and shows the verdict as the background colour.
 * A change repaints the control, painting asks CtlColor for a brush, and CtlColor runs Validate.
 * That judges the characters, the float syntax or the parent's answer, and Finish then adds the
 * length and value checks, stores the verdict flags and tells the parent when the overall validity
 * flips. The getters and OnKillFocus rely on those stored flags, and m_set decides both the
 * allowed characters and how numbers are read and written.
 */
#include "roadstore/superedit.h"

#include "win/msgbox.h"
#include "win/window.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <limits>

namespace {

// COLORREF keeps red in the low byte, so this is pure red and the next one a light yellow.
constexpr COLORREF kErrorColour = 0x000000FF;
constexpr COLORREF kWarningColour = 0x0080FFFF;
constexpr COLORREF kCustom1Colour = 0x00C4C4FF;
constexpr COLORREF kCustom2Colour = 0x00FFBEBE;

// Context menu commands of the edit.
enum : UINT {
    kCmdUndo = 32773,
    kCmdCut = 32774,
    kCmdCopy = 32775,
    kCmdPaste = 32776,
    kCmdClear = 32777,
    kCmdSelectAll = 32778,
};

CString TrimLeftOf(const CString& text, const wchar_t* chars) {
    CString t = text;
    t.TrimLeft(chars);
    return t;
}

// The length of the leading run of characters from `chars`.
int LeadingRun(const CString& text, const wchar_t* chars) {
    int n = 0;
    while (n < text.GetLength() && std::wcschr(chars, text[n]))
        ++n;
    return n;
}

bool HoldsNonZeroDigit(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] >= L'1' && text[i] <= L'9') return true;
    return false;
}

// The lowest bit is taken first and each later one goes in front of it: 6 builds "0", "10", "110".
// Zero would skip the loop and give an empty text, so it is handled apart.
CString Binary(std::uint32_t v) {
    if (v == 0) return L"0";
    CString s;
    for (; v; v >>= 1)
        s.Insert(0, (v & 1) ? L'1' : L'0');
    return s;
}

// Reads an unsigned 32-bit value in `base` (the leading part that reads).
std::uint64_t ReadUnsigned(const CString& text, int base) {
    // wcstoull sets errno only when it fails, so an ERANGE left by an earlier call has to be
    // cleared first.
    errno = 0;
    unsigned long long v = std::wcstoull(text.GetString(), nullptr, base);
    return errno == ERANGE ? std::numeric_limits<std::uint64_t>::max() : v;
}

} // namespace

BEGIN_MESSAGE_MAP(CSuperEdit, CEdit)
ON_WM_CREATE()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_SETFOCUS()
ON_WM_CTLCOLOR_REFLECT()
ON_CONTROL_REFLECT_EX(EN_CHANGE, &CSuperEdit::OnChange)
END_MESSAGE_MAP()

CSuperEdit::CSuperEdit() {
    m_emptyBrush.CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
    m_validBrush.CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
    m_errorBrush.CreateSolidBrush(kErrorColour);
    m_warningBrush.CreateSolidBrush(kWarningColour);
    m_custom1Brush.CreateSolidBrush(kCustom1Colour);
    m_custom2Brush.CreateSolidBrush(kCustom2Colour);
    SetValidCharSet(VVEall);
}

CSuperEdit::~CSuperEdit() {
    if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
}

// --- configuration

void CSuperEdit::SetInputInt(int def, int min, int max, int emptyValid, int showTip, const wchar_t* tip) {
    // The character set and m_emptyValid come before SetAllValue, which may write the default into
    // the window and uses both to decide whether and in what format.
    SetValidCharSet(VVEdecimal);
    m_emptyValid = emptyValid;
    m_disabled = 0;
    m_rangeCheck = 1;
    m_lengthCheck = 1;
    m_valueCheck = 1;
    SetAllValue(def, min, max);
    m_tipEnabled = showTip;
    SetTipText(tip);
}

void CSuperEdit::SetInputSInt(int def, int min, int max, int emptyValid, int showTip, const wchar_t* tip) {
    SetInputInt(def, min, max, emptyValid, showTip, tip);
    SetValidCharSet(VVEsigned);
}

void CSuperEdit::SetInputFloat(double def, double min, double max, int emptyValid, int showTip,
                               const wchar_t* tip) {
    SetValidCharSet(VVEfloat);
    m_emptyValid = emptyValid;
    m_disabled = 0;
    m_rangeCheck = 1;
    m_lengthCheck = 1;
    m_valueCheck = 1;
    SetAllValue(def, min, max);
    m_tipEnabled = showTip;
    SetTipText(tip);
}

void CSuperEdit::SetInputIntSim(int def, int emptyValid, int showTip, const wchar_t* tip) {
    SetInputInt(def, 0, 100000, emptyValid, showTip, tip);
}
void CSuperEdit::SetInputSIntSim(int def, int emptyValid, int showTip, const wchar_t* tip) {
    SetInputSInt(def, -100000, 100000, emptyValid, showTip, tip);
}
void CSuperEdit::SetInputFloatSim(double def, int emptyValid, int showTip, const wchar_t* tip) {
    SetInputFloat(def, 0, 1e30, emptyValid, showTip, tip);
}

// Characters below 256 are looked up in m_table, higher ones in m_wideChars. Each call starts from
// an empty selection, so sets do not add up.
void CSuperEdit::SetValidCharSet(VVEset set, const wchar_t* chars) {
    std::fill(std::begin(m_table), std::end(m_table), false);
    m_wideChars.clear();
    m_anyChar = false;
    // A user set without a list allows no character at all, and m_set and m_rangeCheck keep their
    // earlier values.
    if (set == VVEuser && !chars) return;
    auto allow = [this](const wchar_t* list) {
        for (const wchar_t* p = list; *p; ++p)
            if (static_cast<unsigned>(*p) < 256)
                m_table[static_cast<unsigned>(*p)] = true;
            else
                m_wideChars.insert(*p);
    };
    auto range = [this](wchar_t from, wchar_t to) {
        for (wchar_t c = from; c <= to; ++c)
            m_table[static_cast<unsigned>(c)] = true;
    };
    switch (set) {
    case VVEuser:
        allow(chars);
        break;
    case VVEall:
        m_anyChar = true;
        break;
    case VVEalphaNum:
        range(L'0', L'9');
        [[fallthrough]];
    case VVEalpha:
        m_table[static_cast<unsigned>(L' ')] = true;
        range(L'a', L'z');
        range(L'A', L'Z');
        break;
    case VVEdecimal:
        range(L'0', L'9');
        break;
    case VVEsigned:
        allow(L"-+0123456789");
        break;
    case VVEhexadecimal:
        allow(L"abcdefABCDEF0123456789");
        break;
    case VVEoctal:
        range(L'0', L'7');
        break;
    case VVEbinary:
        allow(L"01");
        break;
    case VVEfloat:
        allow(L"0123456789+-.Ee");
        break;
    }
    // This relies on the order of VVEset: the numeric sets must stand at VVEdecimal or after it.
    // CheckValueOutRange relies on the same order. An earlier setting of m_rangeCheck is
    // overwritten here.
    m_rangeCheck = set >= VVEdecimal ? 1 : 0;
    m_set = set;
}

// Changes the allowed characters only. m_set stays, so numbers are still read and written in the
// same base.
void CSuperEdit::SetValidChars(const wchar_t* chars) {
    std::fill(std::begin(m_table), std::end(m_table), false);
    m_wideChars.clear();
    m_anyChar = false;
    for (const wchar_t* p = chars; p && *p; ++p)
        if (static_cast<unsigned>(*p) < 256)
            m_table[static_cast<unsigned>(*p)] = true;
        else
            m_wideChars.insert(*p);
}

// Only characters below 256 are listed; those in m_wideChars do not appear.
void CSuperEdit::GetValidChars(CString& out) const {
    out.Empty();
    if (m_anyChar || m_disabled) {
        for (int c = 33; c <= 255; ++c)
            out += static_cast<wchar_t>(c);
        return;
    }
    for (int c = 32; c <= 254; ++c)
        if (m_table[c]) out += static_cast<wchar_t>(c);
}

// Reversed limits are swapped, and a default outside them becomes the minimum: 50 with limits 10
// and 0 gives limits 0 to 10 and default 0. Without a window the values are just stored, and
// OnCreate or PreSubclassWindow applies them later.
void CSuperEdit::SetAllValue(double def, double min, double max) {
    if (min > max) std::swap(min, max);
    if (def > max || def < min) def = min;
    m_default = def;
    m_min = min;
    m_max = max;
    if (!m_hWnd) return;
    CString text = Text();
    double value = std::wcstod(text.GetString(), nullptr);
    if ((!m_emptyValid && text.IsEmpty()) || value > max + m_prec || value < min - m_prec)
        SetWindowValue(def);
}

bool CSuperEdit::GetAllValue(double& def, double& min, double& max) const {
    if (!m_valueCheck) return false;
    def = m_default;
    min = m_min;
    max = m_max;
    return true;
}

// A limit outside 0 to 65535 falls back to that end of the span, and reversed limits are swapped:
// 20 and 5 mean 5 to 20. EM_LIMITTEXT holds back typing but not text set by the program, so
// CheckLen still has to look at the maximum.
void CSuperEdit::SetTextLenMinMax(int min, int max) {
    if (max < 0 || max > 65535) max = 65535;
    if (min < 0 || min > 65535) min = 0;
    if (min > max) std::swap(min, max);
    m_minLen = min;
    m_maxLen = max;
    if (m_hWnd) SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(max));
}

// A null tip clears m_ownTip, and OnSetFocus then builds a text from the limits and the default.
void CSuperEdit::SetTipText(const wchar_t* tip) {
    m_tip = tip ? tip : L"";
    m_ownTip = tip ? 1 : 0;
}

// Index 1 belongs to the parent's answer 10 and index 2 to answer 11. The flag decides whether
// Validate accepts that answer as valid; other indexes are ignored.
void CSuperEdit::SetCustomErrorIsValid(int index, int value) {
    if (index == 1) m_custom10Valid = value;
    if (index == 2) m_custom11Valid = value;
}

bool CSuperEdit::GetCustomErrorIsValid(int index, int& value) const {
    if (index == 1)
        value = m_custom10Valid;
    else if (index == 2)
        value = m_custom11Valid;
    else
        return false;
    return true;
}

// The cast is sound because this overload runs on a non-const object; the mapping itself is kept
// in one place.
CBrush* CSuperEdit::BrushOf(int which) {
    return const_cast<CBrush*>(static_cast<const CSuperEdit*>(this)->BrushOf(which));
}

const CBrush* CSuperEdit::BrushOf(int which) const {
    // These are the numbers m_state takes: 3 bad syntax, 4 unfinished input, 5 too short, 6 too
    // long, 7 beyond the number type, 8 below the minimum, 9 above the maximum, 10 and 11 the
    // parent's own.
    switch (which) {
    case 0:
    case 1:
        return &m_emptyBrush;
    case 2:
        return &m_validBrush;
    case 3:
    case 8:
    case 9:
        return &m_errorBrush;
    case 4:
    case 5:
    case 6:
    case 7:
        return &m_warningBrush;
    case 10:
        return &m_custom1Brush;
    case 11:
        return &m_custom2Brush;
    default:
        return nullptr;
    }
}

// States that share a brush change together: a new colour for 4 also applies to 5, 6 and 7. The
// window is not repainted here.
int CSuperEdit::SetBrushColour(VVEbrush which, COLORREF colour) {
    CBrush* brush = BrushOf(which);
    if (!brush) return 0;
    // The old GDI brush has to go first, as a CBrush that still holds a handle cannot take
    // another.
    brush->DeleteObject();
    brush->CreateSolidBrush(colour);
    return 0;
}

COLORREF CSuperEdit::GetBrushColour(VVEbrush which) const {
    const CBrush* brush = BrushOf(which);
    if (!brush) return ::GetSysColor(COLOR_WINDOW);
    LOGBRUSH lb{};
    if (brush->m_hObject && brush->GetLogBrush(&lb)) return lb.lbColor;
    switch (which) {
    case 3:
    case 8:
    case 9:
        return kErrorColour;
    case 4:
    case 5:
    case 6:
    case 7:
        return kWarningColour;
    case 10:
        return kCustom1Colour;
    case 11:
        return kCustom2Colour;
    default:
        return ::GetSysColor(COLOR_WINDOW);
    }
}

// --- values

CString CSuperEdit::Text() const {
    CString text;
    if (m_hWnd) GetWindowText(text);
    return text;
}

// False does not mean that value is untouched: the integer branches store what they read before
// the checks. The float branch leaves it alone when the number does not fit.
bool CSuperEdit::GetWindowValue(long& value) const {
    CString text = Text();
    int check = 0;
    switch (m_set) {
    case VVEhexadecimal:
    case VVEoctal:
    case VVEbinary: {
        int base = m_set == VVEhexadecimal ? 16 : m_set == VVEoctal ? 8 : 2;
        // The low 32 bits are taken as a signed number, so the hexadecimal text FFFFFFFF gives -1.
        value = static_cast<long>(
            static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadUnsigned(text, base))));
        check = CheckRange(m_set, text.GetString());
        break;
    }
    case VVEfloat: {
        double d = 0;
        bool ok = GetWindowValue(d);
        // Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2.
        d = std::trunc(d);
        if (!ok || d < -2147483648.0 || d > 2147483647.0) return false;
        value = static_cast<long>(d);
        return true;
    }
    case VVEdecimal:
        value =
            static_cast<long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadUnsigned(text, 10))));
        check = CheckRange(VVEdecimal, text.GetString());
        break;
    default:
        value = static_cast<long>(static_cast<std::int32_t>(std::wcstoll(text.GetString(), nullptr, 10)));
        check = CheckRange(VVEsigned, text.GetString());
        break;
    }
    // IsValidSyntax returns the verdict stored by the latest validation and does not examine the
    // text again. With m_rangeCheck off, a number too large for the type is not refused here.
    if (check != 0 && m_rangeCheck) return false;
    return IsValidSyntax();
}

bool CSuperEdit::GetWindowValue(unsigned long& value) const {
    CString text = Text();
    int check = 0;
    switch (m_set) {
    case VVEhexadecimal:
    case VVEoctal:
    case VVEbinary: {
        int base = m_set == VVEhexadecimal ? 16 : m_set == VVEoctal ? 8 : 2;
        value = static_cast<std::uint32_t>(ReadUnsigned(text, base));
        check = CheckRange(m_set, text.GetString());
        break;
    }
    case VVEfloat: {
        double d = 0;
        bool ok = GetWindowValue(d);
        d = std::trunc(d);
        if (!ok || d > 4294967295.0) return false;
        value = static_cast<std::uint32_t>(static_cast<std::int64_t>(d));
        return true;
    }
    default:
        value = static_cast<std::uint32_t>(ReadUnsigned(text, 10));
        check = CheckRange(VVEdecimal, text.GetString());
        break;
    }
    if (check != 0 && m_rangeCheck) return false;
    return IsValidSyntax();
}

// Integer sets go through the overload that knows their base, so 1F in the hexadecimal set gives
// 31.
bool CSuperEdit::GetWindowValue(double& value) const {
    switch (m_set) {
    case VVEdecimal:
    case VVEhexadecimal:
    case VVEoctal:
    case VVEbinary: {
        unsigned long u = 0;
        bool ok = GetWindowValue(u);
        value = static_cast<double>(u);
        return ok;
    }
    case VVEfloat: {
        CString text = Text();
        value = std::wcstod(text.GetString(), nullptr);
        if (m_rangeCheck && CheckRange(VVEfloat, text.GetString()) != 0) return false;
        return IsValidSyntax();
    }
    default: {
        long l = 0;
        bool ok = GetWindowValue(l);
        value = static_cast<double>(l);
        return ok;
    }
    }
}

// A result of 0 stands both for a real 0 and for a text that cannot be read; the bool overloads
// tell them apart.
double CSuperEdit::GetWindowValue() const {
    double value = 0;
    return GetWindowValue(value) ? value : 0;
}

bool CSuperEdit::SetWindowValue(double value) {
    CString text;
    // Converting a double beyond the 64-bit range to an integer is undefined, so it is clamped
    // first, and infinities and NaN become 0. The low 32 bits remain: -1 becomes 4294967295, which
    // the signed format turns back into -1.
    auto low32 = [](double v) {
        return std::isfinite(v) ? static_cast<std::uint32_t>(static_cast<std::int64_t>(
                                      std::trunc(std::fmax(std::fmin(v, 9.2e18), -9.2e18))))
                                : 0u;
    };
    switch (m_set) {
    case VVEdecimal:
        text.Format(L"%u", low32(value));
        break;
    case VVEhexadecimal:
        text.Format(L"%x", low32(value));
        break;
    case VVEoctal:
        text.Format(L"%o", low32(value));
        break;
    case VVEbinary:
        text = Binary(low32(value));
        break;
    case VVEfloat:
        // Eight significant digits are kept, so 1234567.891 is shown as 1234567.9 and reads back
        // as that.
        text.Format(L"%0.8g", value);
        break;
    default:
        text.Format(L"%d", static_cast<int>(static_cast<std::int32_t>(low32(value))));
        SetWindowText(text);
        return IsValidSyntax() && CheckRange(VVEsigned, value) == 0;
    }
    SetWindowText(text);
    // The value is checked as well as the text, which holds just its low 32 bits: 4294967296 in
    // the decimal set writes 0 and returns false.
    return IsValidSyntax() && CheckRange(m_set, value) == 0;
}

bool CSuperEdit::SetWindowValue(unsigned long value) {
    if (m_set == VVEfloat) return SetWindowValue(static_cast<double>(value));
    auto v = static_cast<std::uint32_t>(value);
    CString text;
    switch (m_set) {
    case VVEhexadecimal:
        text.Format(L"%x", v);
        break;
    case VVEoctal:
        text.Format(L"%o", v);
        break;
    case VVEbinary:
        text = Binary(v);
        break;
    case VVEsigned:
        text.Format(L"%d", static_cast<int>(static_cast<std::int32_t>(v)));
        break;
    default:
        text.Format(L"%u", v);
        break;
    }
    SetWindowText(text);
    return IsValidSyntax();
}

bool CSuperEdit::SetWindowValue(long value) {
    if (m_set == VVEfloat) return SetWindowValue(static_cast<double>(value));
    auto v = static_cast<std::int32_t>(value);
    CString text;
    switch (m_set) {
    case VVEhexadecimal:
        text.Format(L"%x", static_cast<std::uint32_t>(v));
        break;
    case VVEoctal:
        text.Format(L"%o", static_cast<std::uint32_t>(v));
        break;
    case VVEbinary:
        text = Binary(static_cast<std::uint32_t>(v));
        break;
    // The sign is lost in this set: -1 is written as 4294967295.
    case VVEdecimal:
        text.Format(L"%u", static_cast<std::uint32_t>(v));
        break;
    default:
        text.Format(L"%d", static_cast<int>(v));
        break;
    }
    SetWindowText(text);
    return IsValidSyntax();
}

// --- validity

bool CSuperEdit::IsValid() const {
    return m_disabled || m_valid;
}
bool CSuperEdit::IsValidSyntax() const {
    return m_disabled || m_syntaxValid;
}
bool CSuperEdit::IsValidLength() const {
    return m_disabled || m_emptyValid || !m_lengthCheck || m_lengthValid;
}
bool CSuperEdit::IsValidValue() const {
    return m_disabled || !m_valueCheck || m_valueValid;
}

// Returns 0 if the number fits its type, 1 if it is too large and -1 if it is too small. This
// concerns the 32-bit or double type, not the user's minimum and maximum, which CheckValueOutRange
// tests.
int CSuperEdit::CheckRange(VVEset set, const wchar_t* text) {
    CString t = text ? text : L"";
    switch (set) {
    case VVEhexadecimal:
        // Eight hexadecimal digits fill 32 bits, so once leading zeros are gone the length alone
        // decides: 00FFFFFFFF fits, 100000000 does not.
        return TrimLeftOf(t, L"0 ").GetLength() > 8 ? 1 : 0;
    case VVEoctal: {
        CString rest = TrimLeftOf(t, L"0");
        // Eleven octal digits can hold 33 bits, so the count alone is not enough: 77777777777
        // passes it and is then refused by its value.
        if (LeadingRun(rest, L"01234567") > 11) return 1;
        return ReadUnsigned(rest, 8) > 037777777777ULL ? 1 : 0;
    }
    case VVEbinary:
        return TrimLeftOf(t, L"0 ").GetLength() > 32 ? 1 : 0;
    case VVEfloat: {
        CString rest = TrimLeftOf(t, L"0 ");
        wchar_t* end = nullptr;
        double v = std::wcstod(rest.GetString(), &end);
        CString after = end ? end : L"";
        after.MakeUpper();
        if (after.Find(L"INF") >= 0) return 1;
        // Overflow reads as infinity, as with 1e999. Underflow reads as 0 although the text has a
        // digit other than 0, as with 1e-999, and gives -1.
        if (v != 0) return std::isfinite(v) ? 0 : 1;
        return HoldsNonZeroDigit(rest) ? -1 : 0;
    }
    default: {
        // The length test comes before the conversion and refuses long runs of digits by
        // themselves.
        if (LeadingRun(TrimLeftOf(t, L"0-+ "), L"-+0123456789") > 11) return 1;
        long long v = std::wcstoll(t.GetString(), nullptr, 10);
        if (set == VVEdecimal) return v < 0 ? -1 : v >= 4294967296LL ? 1 : 0;
        return v < -2147483648LL ? -1 : v > 2147483647LL ? 1 : 0;
    }
    }
}

int CSuperEdit::CheckRange(VVEset set, double value) {
    if (!std::isfinite(value)) return 1;
    switch (set) {
    case VVEdecimal:
    case VVEhexadecimal:
    case VVEoctal:
    case VVEbinary:
        return value < 0 ? -1 : value > 4294967295.0 ? 1 : 0;
    case VVEfloat:
        return 0;
    default:
        return value < -2147483648.0 ? -1 : value > 2147483647.0 ? 1 : 0;
    }
}

int CSuperEdit::CheckRange() const {
    return CheckRange(m_set, Text().GetString());
}

// Returns -1 for too short, 1 for too long and 0 for a fitting length or a check that is off.
int CSuperEdit::CheckLen(const CString& text) const {
    if (!m_lengthCheck || m_disabled) return 0;
    if (text.GetLength() < m_minLen) return -1;
    if (text.GetLength() > m_maxLen) return 1;
    return 0;
}

// Only the sign of the result matters to Finish: negative is below the minimum, positive above the
// maximum. Both limits are widened by m_prec, so a value off by a rounding error still passes.
int CSuperEdit::CheckValueOutRange(double value) const {
    if (!m_valueCheck || m_disabled || m_set < VVEdecimal) return 0;
    if (value > m_max + m_prec) return 2;
    if (value < m_min - m_prec) return -1;
    return 0;
}

// Unlike the overload with a value, this one reads the window and stores m_valueValid. An empty
// text gives -1 unless m_emptyValid is set.
int CSuperEdit::CheckValueOutRange() {
    CString text = Text();
    if (text.IsEmpty()) {
        m_valueValid = m_emptyValid != 0;
        return m_emptyValid ? 0 : -1;
    }
    double value = 0;
    // A text that cannot be read counts as 0, so with limits 5 to 10 it is reported as below the
    // minimum.
    if (!GetWindowValue(value)) value = 0;
    int result = CheckValueOutRange(value);
    m_valueValid = result == 0;
    return result;
}

// m_anyChar is not looked at here, so callers have to test it first, as Validate and OnChar do.
bool CSuperEdit::CharAllowed(wchar_t ch) const {
    auto code = static_cast<unsigned>(ch);
    if (code < 256) return m_table[code];
    return m_wideChars.count(ch) != 0;
}

// Lets the parent window judge the text. It gets the control and its present state in an NMHDR and
// the text as a pointer, and its answer becomes the new state. The wait is limited, so a busy
// parent in another thread does not hang the control.
CBrush* CSuperEdit::CustomValidation(const CString& text) {
    m_customAnswered = false;
    DWORD_PTR answer = 0;
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (parent) {
        NMHDR header{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(m_state)};
        if (!::SendMessageTimeoutW(parent, kSuperEditQuery, reinterpret_cast<WPARAM>(&header),
                                   reinterpret_cast<LPARAM>(text.GetString()), SMTO_BLOCK, 1, &answer))
            answer = 0;
    }
    // Zero covers a missing parent, a timeout and a message nobody handled. m_customAnswered then
    // stays false, which Finish needs to tell silence from a verdict.
    if (answer == 0) {
        m_state = 0;
        return &m_emptyBrush;
    }
    m_customAnswered = true;
    switch (answer) {
    case 1:
        m_state = 1;
        return &m_emptyBrush;
    case 2:
        m_state = 2;
        return &m_validBrush;
    case 3:
        m_state = 3;
        return &m_errorBrush;
    case 4:
    case 5:
    case 6:
    case 7:
        m_state = static_cast<int>(answer);
        return &m_warningBrush;
    case 10:
        m_state = 10;
        return &m_custom1Brush;
    case 11:
        m_state = 11;
        return &m_custom2Brush;
    default:
        // Answers outside the list, 8 and 9 among them, end as state 0, yet they still count as
        // answered.
        m_state = 0;
        return &m_emptyBrush;
    }
}

// The parent learns the new validity from lParam and the detailed state from the code field of the
// header.
void CSuperEdit::ValidationChanged(int valid) {
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!parent) return;
    NMHDR header{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(m_state)};
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(parent, kSuperEditValidity, reinterpret_cast<WPARAM>(&header), valid ? 1 : 0,
                          SMTO_BLOCK, 1, &ignored);
}

CBrush* CSuperEdit::Validate() {
    // Floats have a syntax of their own, so they leave here, unless m_custom hands the verdict to
    // the parent.
    if (m_set == VVEfloat && !m_custom) return CheckFloat();
    CString text = Text();
    // The brush doubles as the verdict: as long as it points to m_validBrush no check has failed.
    // Finish compares the pointer too, so the addresses matter and not the colours.
    CBrush* brush = &m_validBrush;
    m_customAnswered = false;
    if (m_custom && !m_disabled) {
        brush = CustomValidation(text);
    } else if (!m_anyChar) {
        // OnChar stops wrong keys, but pasted or program-set text does not pass through it, so the
        // whole text is checked.
        for (int i = 0; i < text.GetLength(); ++i)
            if (!CharAllowed(text[i])) {
                m_state = 3;
                brush = &m_errorBrush;
                break;
            }
        if (brush == &m_validBrush && m_set == VVEsigned) {
            CString t = text;
            t.Trim(L" ");
            // A sign may stand only in front, so the loop starts at 1: -12 passes, 12-3 is an
            // error.
            for (int i = 1; i < t.GetLength(); ++i)
                if (t[i] == L'+' || t[i] == L'-' || t[i] == L' ') {
                    m_state = 3;
                    brush = &m_errorBrush;
                    break;
                }
            // A lone sign may be the start of a number, so it gets the warning colour and not the
            // error colour.
            if (t == L"+" || t == L"-") {
                m_state = 4;
                brush = &m_warningBrush;
            }
        }
    }
    // The parent's answers 10 and 11 count as valid only when their flag is set by
    // SetCustomErrorIsValid.
    bool customAccepted =
        m_custom && m_customAnswered &&
        ((brush == &m_custom1Brush && m_custom10Valid) || (brush == &m_custom2Brush && m_custom11Valid));
    return Finish(text, brush, customAccepted);
}

CBrush* CSuperEdit::CheckFloat() {
    CString text = Text();
    CBrush* brush = &m_emptyBrush;
    // The steps are 0 before the number, 1 before the point, 2 after it, 3 right after E and 4 in
    // the exponent. For -1.5e3 the sign warns and leads to 1, the point leads to 2, e warns and
    // leads to 3, and the 3 leads to 4 and ends valid. Stopping at -1.5e leaves the warning,
    // because the exponent is missing.
    int parse = 0;
    auto isDigit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    for (int i = 0; i < text.GetLength(); ++i) {
        wchar_t c = text[i];
        bool error = false;
        switch (parse) {
        case 0:
            if (c == L'\t' || c == L' ') break;
            if (c == L'+' || c == L'-' || c == L'.') {
                parse = c == L'.' ? 2 : 1;
                m_state = 4;
                brush = &m_warningBrush;
            } else if (isDigit(c)) {
                parse = 1;
                --i; // read again in the mantissa
            } else if (c == L'E' || c == L'e') {
                parse = 3;
                m_state = 4;
                brush = &m_warningBrush;
            } else {
                error = true;
            }
            break;
        case 1:
        case 2:
            if (isDigit(c)) {
                m_state = 2;
                brush = &m_validBrush;
            } else if (c == L'.' && parse == 1) {
                brush = &m_validBrush;
                parse = 2;
            } else if (c == L'E' || c == L'e') {
                parse = 3;
                m_state = 4;
                brush = &m_warningBrush;
            } else {
                error = true;
            }
            break;
        case 3:
            if (c == L'+' || c == L'-') {
                parse = 4;
                m_state = 4;
                brush = &m_warningBrush;
            } else if (isDigit(c)) {
                parse = 4;
                // Stepping back lets the digit be read again as part of the exponent, which marks
                // the text valid.
                --i;
            } else {
                error = true;
            }
            break;
        default:
            if (isDigit(c)) {
                m_state = 2;
                brush = &m_validBrush;
            } else {
                error = true;
            }
            break;
        }
        if (error) {
            m_state = 3;
            brush = &m_errorBrush;
            break;
        }
    }
    m_customAnswered = false;
    return Finish(text, brush, false);
}

// Later checks override the state and brush of earlier ones: type range, then length, then empty
// text, then the user's limits. The state shown is thus the last failure found, while the validity
// combines length, syntax and value.
CBrush* CSuperEdit::Finish(const CString& text, CBrush* brush, bool customAccepted) {
    // The warning brush set here makes the syntax test below fail, so a number too large for its
    // type, such as 4294967296 in the decimal set, is not valid.
    if (m_rangeCheck && brush == &m_validBrush && CheckRange(m_set, text.GetString()) != 0) {
        m_state = 7;
        brush = &m_warningBrush;
    }
    int len = CheckLen(text);
    bool syntax = customAccepted || brush == &m_validBrush;
    bool lengthValid = len == 0;
    // CheckFloat returns the empty brush for an empty text, which would otherwise count as a
    // syntax error.
    if (m_emptyValid && text.IsEmpty()) syntax = lengthValid = true;
    // With m_custom at 1, a parent that gives no answer does not block the input.
    if (m_custom == 1 && !m_customAnswered) syntax = true;
    // The value is read with this validation's syntax verdict, not the last one's.
    m_syntaxValid = syntax;
    // Besides returning the result, this call sets m_valueValid, which is used for the final
    // verdict below.
    int value = CheckValueOutRange();
    bool empty = false;
    if (syntax && !customAccepted && len == 0) {
        m_state = 2;
        brush = &m_validBrush;
    } else {
        if (syntax && !customAccepted) {
            m_state = len < 0 ? 5 : 6;
            brush = &m_warningBrush;
        }
        if (len != 0 && m_lengthCheck) {
            m_state = len < 0 ? 5 : 6;
            brush = &m_warningBrush;
        }
    }
    if (text.IsEmpty()) {
        empty = true;
        // An empty text is accepted only with m_minLen at 0 and m_emptyValid set. Otherwise
        // lengthValid is cleared, even where it was set to true above.
        if (m_minLen == 0 && m_emptyValid) {
            m_state = 1;
            brush = &m_emptyBrush;
        } else {
            m_state = 0;
            brush = &m_errorBrush;
            lengthValid = false;
        }
    }
    (void)empty;
    // A forbidden empty text also arrives here as -1, so with m_valueCheck on it ends in state 8
    // and not in 0.
    if (m_valueCheck && value != 0) {
        m_state = value < 0 ? 8 : 9;
        brush = &m_errorBrush;
    }
    m_lengthValid = lengthValid;
    int valid = lengthValid && syntax && m_valueValid ? 1 : 0;
    // The parent is told only when the verdict flips, not on each keystroke. m_valid is stored
    // first, so a parent that asks IsValid in its handler gets the new value.
    if (valid != m_valid) {
        m_valid = valid;
        ValidationChanged(valid);
    }
    return brush;
}

// Without a window or a repaint the check runs directly, so the flags are renewed although no
// colour is shown.
void CSuperEdit::DoValidation(int repaint) {
    if (m_hWnd && repaint) {
        Invalidate(TRUE);
        UpdateWindow(); // painting asks for the colours, which validates
        return;
    }
    Validate();
}

// --- messages

HBRUSH CSuperEdit::CtlColor(CDC* dc, UINT) {
    // A null brush leaves the colours to the parent or the system. Validate is not called on this
    // path, so the flags keep their last values.
    if (m_disabled || !IsWindowEnabled() || (GetStyle() & ES_READONLY)) return nullptr;
    CBrush* brush = Validate();
    if (dc) {
        LOGBRUSH lb{};
        // The text background is drawn in its own colour, so it has to match the brush or the
        // characters would stand in boxes.
        if (brush->GetLogBrush(&lb)) dc->SetBkColor(lb.lbColor);
    }
    // The brush remains a member of this object; whoever receives the handle must not delete it.
    return static_cast<HBRUSH>(*brush);
}

int CSuperEdit::OnCreate(LPCREATESTRUCT cs) {
    if (CEdit::OnCreate(cs) == -1) return -1;
    if (m_valueCheck) SetAllValue(m_default, m_min, m_max);
    return 0;
}

// A control attached to an existing dialog item gets no WM_CREATE, so values set before there was
// a window are applied here as well.
void CSuperEdit::PreSubclassWindow() {
    CEdit::PreSubclassWindow();
    if (m_valueCheck) SetAllValue(m_default, m_min, m_max);
}

BOOL CSuperEdit::OnChange() {
    DoValidation(TRUE);
    return FALSE; // the parent hears of the change too
}

void CSuperEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    // Codes below 32 are control characters such as Backspace and must reach the edit. With
    // m_allCharEntry any key is let in, and Validate marks a wrong one by colour instead.
    if (m_disabled || m_anyChar || m_allCharEntry || ch < 32 || CharAllowed(static_cast<wchar_t>(ch))) {
        CEdit::OnChar(ch, repeat, flags);
        return;
    }
    ::MessageBeep(MB_OK);
}

// Leaving the control with an invalid text replaces it by the default, provided m_valueCheck is
// on.
void CSuperEdit::OnKillFocus(CWnd* newWnd) {
    CEdit::OnKillFocus(newWnd);
    if (m_valueCheck && !m_disabled && !IsValid()) SetWindowValue(m_default);
}

void CSuperEdit::OnSetFocus(CWnd* oldWnd) {
    CEdit::OnSetFocus(oldWnd);
    // The tooltip is created on the first focus, when the control's window exists, and then kept
    // until the destructor.
    if (!m_toolTip.m_hWnd) {
        m_toolTip.Create(this);
        m_toolTip.Activate(FALSE);
        m_toolTip.SetMaxTipWidth(400);
    }
    // While m_ownTip is 0 the text is built anew on each focus, so it follows changed limits. The
    // old tool is removed so that the block below adds it again with the new text.
    if ((!m_ownTip || m_tip.IsEmpty()) && m_tipEnabled && m_valueCheck) {
        m_tip.Format(L"最小值:%g\n最大值:%g\n默认值:%g", m_min, m_max, m_default);
        if (m_toolTip.GetToolCount() > 0) m_toolTip.DelTool(this, 1);
    }
    if (m_toolTip.GetToolCount() == 0) {
        CRect rect;
        GetClientRect(&rect);
        if (!m_toolTip.AddTool(this, m_tip, &rect, 1)) {
            MessageBox(L"Create ToolTip Error!");
            return;
        }
    }
    m_toolTip.Activate(TRUE);
    m_toolTip.UpdateTipText(m_tip, this, 1);
}

BOOL CSuperEdit::PreTranslateMessage(MSG* msg) {
    // The tooltip sees the mouse only through the messages relayed here, so m_tipEnabled at 0
    // keeps it from appearing by hovering.
    if (m_tipEnabled && m_toolTip.m_hWnd) m_toolTip.RelayEvent(msg);
    return CEdit::PreTranslateMessage(msg);
}

void CSuperEdit::SelectAll() {
    // An edit normally shows its selection only while it has the focus, so that is set first.
    SetFocus();
    SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SCROLLCARET);
}

// The menu commands are sent to the control as ordinary edit messages, and the command then goes
// on to the base class, whether or not it was one of these.
BOOL CSuperEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case kCmdUndo:
        SendMessage(EM_UNDO);
        break;
    case kCmdCut:
        SendMessage(WM_CUT);
        break;
    case kCmdCopy:
        SendMessage(WM_COPY);
        break;
    case kCmdPaste:
        SendMessage(WM_PASTE);
        break;
    case kCmdClear:
        SendMessage(WM_CLEAR);
        break;
    case kCmdSelectAll:
        SelectAll();
        break;
    default:
        break;
    }
    return CEdit::OnCommand(wParam, lParam);
}
