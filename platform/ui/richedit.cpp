#include "ui/richedit.h"

#include "base/codepage.h"
#include "controlstate.h"
#include "native.h"
#include "ui/rtf.h"
#include "win/clipboard.h"
#include "win/memory.h"

#include <algorithm>
#include <cstring>
#include <optional>

using namespace ui::detail;

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

namespace ui::detail {
namespace {

constexpr COLORREF kRichSystemColor = 0xFFFFFFFF;

rtf::CharFormat RichDefaultFormat() {
    rtf::CharFormat f;
    f.halfPoints = 20;
    return f;
}

struct RichEditState : EditState {
    std::vector<rtf::CharFormat> formats; // one per character
    std::vector<int> alignments;          // one per paragraph
    rtf::CharFormat defaultFormat = RichDefaultFormat();
    std::optional<rtf::CharFormat> insertion; // set on an empty selection
    COLORREF background = kRichSystemColor;
    DWORD eventMask = 0;
    std::wstring streamError;

    RichEditState() { limit = 32767; }

    void Sync(const std::wstring& before, const std::wstring& after, bool replacedAll) {
        if (replacedAll) {
            formats.assign(after.size(), defaultFormat);
            alignments.assign(rtf::ParagraphStarts(after).size(), rtf::kLeft);
            insertion.reset();
            return;
        }
        formats.resize(before.size(), defaultFormat);
        std::size_t p = 0;
        const std::size_t n = std::min(before.size(), after.size());
        while (p < n && before[p] == after[p])
            ++p;
        std::size_t s = 0;
        while (s < n - p && before[before.size() - 1 - s] == after[after.size() - 1 - s])
            ++s;
        const rtf::CharFormat inserted =
            insertion ? *insertion
                      : (p > 0 ? formats[p - 1] : (formats.empty() ? defaultFormat : formats[0]));
        const auto from = formats.begin() + static_cast<std::ptrdiff_t>(p);
        formats.erase(from, from + static_cast<std::ptrdiff_t>(before.size() - s - p));
        formats.insert(formats.begin() + static_cast<std::ptrdiff_t>(p), after.size() - s - p, inserted);
        // Paragraphs: those the change joined go, those it made take the
        // alignment of the paragraph it began in.
        const auto starts = rtf::ParagraphStarts(before);
        const std::size_t first =
            static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), p) - starts.begin()) - 1;
        alignments.resize(starts.size(), rtf::kLeft);
        const int kept = alignments[first];
        const std::size_t count = rtf::ParagraphStarts(after).size();
        while (alignments.size() > count)
            alignments.erase(alignments.begin() + static_cast<std::ptrdiff_t>(first) + 1);
        while (alignments.size() < count)
            alignments.insert(alignments.begin() + static_cast<std::ptrdiff_t>(first) + 1, kept);
    }

    // The format new text gets at the caret.
    rtf::CharFormat AtCaret() const {
        if (insertion) return *insertion;
        const int at = std::min(selStart, selEnd);
        if (at > 0 && static_cast<std::size_t>(at) <= formats.size())
            return formats[static_cast<std::size_t>(at) - 1];
        return formats.empty() ? defaultFormat : formats[0];
    }

    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) override;
};

void RichToCharFormat(const rtf::CharFormat& f, DWORD mask, CHARFORMAT& out) {
    out.dwMask = mask;
    out.dwEffects = (f.bold ? CFE_BOLD : 0) | (f.italic ? CFE_ITALIC : 0) |
                    (f.underline ? CFE_UNDERLINE : 0) | (f.autoColor ? CFE_AUTOCOLOR : 0);
    out.yHeight = f.halfPoints * 10;
    out.yOffset = 0;
    out.crTextColor = f.autoColor ? 0 : f.color;
    out.bCharSet = 134;
    out.bPitchAndFamily = 0;
    std::memset(out.szFaceName, 0, sizeof out.szFaceName);
    std::copy_n(f.face.begin(), std::min<std::size_t>(f.face.size(), 31), out.szFaceName);
}

void RichApplyFormat(const CHARFORMAT& in, rtf::CharFormat& f) {
    if (in.dwMask & CFM_BOLD) f.bold = (in.dwEffects & CFE_BOLD) != 0;
    if (in.dwMask & CFM_ITALIC) f.italic = (in.dwEffects & CFE_ITALIC) != 0;
    if (in.dwMask & CFM_UNDERLINE) f.underline = (in.dwEffects & CFE_UNDERLINE) != 0;
    if (in.dwMask & CFM_COLOR) {
        f.autoColor = (in.dwEffects & CFE_AUTOCOLOR) != 0;
        f.color = f.autoColor ? 0 : in.crTextColor;
    }
    if ((in.dwMask & CFM_SIZE) && in.yHeight >= 10) f.halfPoints = static_cast<int>(in.yHeight / 10);
    if (in.dwMask & CFM_FACE) f.face = std::wstring(in.szFaceName, wcsnlen(in.szFaceName, 32));
}

// The properties all of `formats` share.
DWORD RichSharedMask(const std::vector<rtf::CharFormat>& formats, std::size_t from, std::size_t to) {
    DWORD mask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_SIZE | CFM_FACE;
    for (std::size_t i = from + 1; i < to; ++i) {
        const rtf::CharFormat& a = formats[from];
        const rtf::CharFormat& b = formats[i];
        if (a.bold != b.bold) mask &= ~CFM_BOLD;
        if (a.italic != b.italic) mask &= ~CFM_ITALIC;
        if (a.underline != b.underline) mask &= ~CFM_UNDERLINE;
        if (a.autoColor != b.autoColor || (!a.autoColor && a.color != b.color)) mask &= ~CFM_COLOR;
        if (a.halfPoints != b.halfPoints) mask &= ~CFM_SIZE;
        if (a.face != b.face) mask &= ~CFM_FACE;
    }
    return mask;
}

std::string RichReadStream(EDITSTREAM& es, bool& failed) {
    std::string bytes;
    failed = false;
    if (!es.pfnCallback) return bytes;
    char buffer[4096];
    for (int guard = 0; guard < 1 << 20; ++guard) {
        LONG got = 0;
        const DWORD r = es.pfnCallback(es.dwCookie, reinterpret_cast<LPBYTE>(buffer), sizeof buffer, &got);
        if (r != 0) {
            es.dwError = r;
            failed = true;
            return {};
        }
        if (got <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(std::min<LONG>(got, sizeof buffer)));
    }
    return bytes;
}

long RichWriteStream(EDITSTREAM& es, const std::string& bytes) {
    if (!es.pfnCallback) return 0;
    std::size_t done = 0;
    std::string chunk;
    while (done < bytes.size()) {
        chunk = bytes.substr(done, 4096);
        LONG wrote = 0;
        const DWORD r = es.pfnCallback(es.dwCookie, reinterpret_cast<LPBYTE>(chunk.data()),
                                       static_cast<LONG>(chunk.size()), &wrote);
        if (r != 0) {
            es.dwError = r;
            break;
        }
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    return static_cast<long>(done);
}

LRESULT RichEditState::Proc(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) {
    const bool changes = m == WM_SETTEXT || m == EM_REPLACESEL || m == WM_CHAR || m == WM_CLEAR ||
                         m == WM_CUT || m == EM_UNDO || m == WM_UNDO;
    const bool own =
        (m >= EM_EXGETSEL && m <= EM_STREAMOUT) || m == EM_SETSEL || m == WM_COPY || m == WM_PASTE;
    if (!changes && !own) return EditState::Proc(h, m, w, l, handled);
    handled = true;
    std::wstring text = WindowText(h);
    formats.resize(text.size(), defaultFormat);
    const auto selection = [&] {
        const int n = static_cast<int>(text.size());
        const int a = std::clamp(std::min(selStart, selEnd), 0, n);
        const int b = std::clamp(std::max(selStart, selEnd), 0, n);
        return std::pair<std::size_t, std::size_t>(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
    };
    switch (m) {
    case EM_EXSETSEL: {
        const auto* r = reinterpret_cast<const CHARRANGE*>(l);
        if (!r) return 0;
        return Proc(h, EM_SETSEL, static_cast<WPARAM>(r->cpMin), r->cpMax, handled);
    }
    case EM_SETSEL:
        insertion.reset();
        return EditState::Proc(h, m, w, l, handled);
    case EM_EXGETSEL: {
        auto* r = reinterpret_cast<CHARRANGE*>(l);
        const auto [a, b] = selection();
        if (r) *r = CHARRANGE{static_cast<LONG>(a), static_cast<LONG>(b)};
        return 0;
    }
    case EM_EXLIMITTEXT:
        limit = l > 0 ? static_cast<int>(l) : 32767;
        return 0;
    case EM_GETSELTEXT: {
        const auto [a, b] = selection();
        if (auto* out = reinterpret_cast<wchar_t*>(l)) {
            std::copy(text.begin() + static_cast<std::ptrdiff_t>(a),
                      text.begin() + static_cast<std::ptrdiff_t>(b), out);
            out[b - a] = 0;
        }
        return static_cast<LRESULT>(b - a);
    }
    case EM_GETCHARFORMAT: {
        auto* out = reinterpret_cast<CHARFORMAT*>(l);
        if (!out) return 0;
        const auto [a, b] = selection();
        if (w == SCF_DEFAULT) {
            RichToCharFormat(defaultFormat,
                             CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_SIZE | CFM_FACE, *out);
        } else if (a == b) {
            RichToCharFormat(AtCaret(),
                             CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_SIZE | CFM_FACE, *out);
        } else {
            RichToCharFormat(formats[a], RichSharedMask(formats, a, b), *out);
        }
        return static_cast<LRESULT>(out->dwMask);
    }
    case EM_SETCHARFORMAT: {
        const auto* in = reinterpret_cast<const CHARFORMAT*>(l);
        if (!in) return FALSE;
        auto [a, b] = selection();
        if (w & SCF_ALL) {
            a = 0;
            b = text.size();
        } else if (!(w & SCF_SELECTION)) {
            RichApplyFormat(*in, defaultFormat);
            return TRUE;
        }
        if (a == b && !(w & SCF_ALL)) {
            rtf::CharFormat f = AtCaret();
            RichApplyFormat(*in, f);
            insertion = f;
            return TRUE;
        }
        for (std::size_t i = a; i < b; ++i)
            RichApplyFormat(*in, formats[i]);
        return TRUE;
    }
    case EM_GETPARAFORMAT:
    case EM_SETPARAFORMAT: {
        auto* pf = reinterpret_cast<PARAFORMAT*>(l);
        if (!pf) return 0;
        const auto starts = rtf::ParagraphStarts(text);
        alignments.resize(starts.size(), rtf::kLeft);
        const auto [a, b] = selection();
        const auto index = [&](std::size_t at) {
            return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), at) -
                                            starts.begin()) -
                   1;
        };
        const std::size_t first = index(a), last = index(b);
        if (m == EM_SETPARAFORMAT) {
            if (!(pf->dwMask & PFM_ALIGNMENT)) return TRUE;
            const int align =
                pf->wAlignment >= PFA_LEFT && pf->wAlignment <= PFA_JUSTIFY ? pf->wAlignment : PFA_LEFT;
            for (std::size_t i = first; i <= last; ++i)
                alignments[i] = align;
            return TRUE;
        }
        pf->dwMask = PFM_ALIGNMENT;
        for (std::size_t i = first; i <= last; ++i)
            if (alignments[i] != alignments[first]) pf->dwMask = 0;
        pf->wAlignment = static_cast<WORD>(alignments[first]);
        return static_cast<LRESULT>(pf->dwMask);
    }
    case EM_SETBKGNDCOLOR: {
        const COLORREF old = background;
        background = w ? kRichSystemColor : static_cast<COLORREF>(l);
        return static_cast<LRESULT>(old);
    }
    case EM_SETEVENTMASK: {
        const DWORD old = eventMask;
        eventMask = static_cast<DWORD>(l);
        return static_cast<LRESULT>(old);
    }
    case EM_GETEVENTMASK:
        return static_cast<LRESULT>(eventMask);
    case EM_STREAMIN: {
        auto* es = reinterpret_cast<EDITSTREAM*>(l);
        if (!es) return 0;
        es->dwError = 0;
        bool failed = false;
        const std::string bytes = RichReadStream(*es, failed);
        if (failed) return 0;
        rtf::Document doc;
        const int kind = static_cast<int>(w) & 0xFF;
        if (kind & SF_RTF) {
            std::wstring why;
            if (!rtf::Read(bytes, doc, why)) {
                streamError = why;
                es->dwError = static_cast<DWORD>(ERROR_INVALID_DATA);
                return 0;
            }
        } else {
            doc.text = (kind & SF_UNICODE) ? platform::Utf16LEToWide(bytes.data(), bytes.size())
                                           : platform::AnsiToWide(bytes);
            doc.formats.assign(doc.text.size(), (w & SFF_SELECTION) ? AtCaret() : defaultFormat);
            doc.alignments.assign(rtf::ParagraphStarts(doc.text).size(), rtf::kLeft);
        }
        streamError.clear();
        const auto [a, b] =
            (w & SFF_SELECTION) ? selection() : std::pair<std::size_t, std::size_t>(0, text.size());
        const std::wstring after = text.substr(0, a) + doc.text + text.substr(b);
        // The paragraphs around the new text keep theirs; the new text brings its own.
        const auto starts = rtf::ParagraphStarts(text);
        alignments.resize(starts.size(), rtf::kLeft);
        const auto index = [&](std::size_t at) {
            return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), at) -
                                            starts.begin()) -
                   1;
        };
        std::vector<int> aligns(alignments.begin(),
                                alignments.begin() + static_cast<std::ptrdiff_t>(index(a)));
        aligns.insert(aligns.end(), doc.alignments.begin(), doc.alignments.end());
        aligns.insert(aligns.end(), alignments.begin() + static_cast<std::ptrdiff_t>(index(b)) + 1,
                      alignments.end());
        std::vector<rtf::CharFormat> fs(formats.begin(), formats.begin() + static_cast<std::ptrdiff_t>(a));
        fs.insert(fs.end(), doc.formats.begin(), doc.formats.end());
        fs.insert(fs.end(), formats.begin() + static_cast<std::ptrdiff_t>(b), formats.end());
        undo = text;
        SetRawText(h, after);
        formats = std::move(fs);
        alignments = std::move(aligns);
        alignments.resize(rtf::ParagraphStarts(after).size(), rtf::kLeft);
        insertion.reset();
        selStart = selEnd = static_cast<int>(a + doc.text.size());
        if (!(w & SFF_SELECTION)) selStart = selEnd = 0;
        if (eventMask & ENM_CHANGE) ui::NotifyParentCommand(h, EN_CHANGE);
        return static_cast<LRESULT>(doc.text.size());
    }
    case EM_STREAMOUT: {
        auto* es = reinterpret_cast<EDITSTREAM*>(l);
        if (!es) return 0;
        es->dwError = 0;
        const auto [a, b] =
            (w & SFF_SELECTION) ? selection() : std::pair<std::size_t, std::size_t>(0, text.size());
        const int kind = static_cast<int>(w) & 0xFF;
        std::string bytes;
        if (kind & SF_RTF) {
            rtf::Document doc;
            doc.text = text.substr(a, b - a);
            doc.formats.assign(formats.begin() + static_cast<std::ptrdiff_t>(a),
                               formats.begin() + static_cast<std::ptrdiff_t>(b));
            const auto starts = rtf::ParagraphStarts(text);
            alignments.resize(starts.size(), rtf::kLeft);
            const auto index = [&](std::size_t at) {
                return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), at) -
                                                starts.begin()) -
                       1;
            };
            doc.alignments.assign(alignments.begin() + static_cast<std::ptrdiff_t>(index(a)),
                                  alignments.begin() + static_cast<std::ptrdiff_t>(index(b)) + 1);
            bytes = rtf::Write(doc);
        } else if (kind & SF_UNICODE) {
            bytes = platform::WideToUtf16LE(text.substr(a, b - a));
        } else {
            bytes = platform::WideToAnsi(text.substr(a, b - a));
        }
        return RichWriteStream(*es, bytes);
    }
    case WM_COPY:
    case WM_CUT: {
        const auto [a, b] = selection();
        if (a == b) return 0;
        const std::wstring part = text.substr(a, b - a);
        if (::OpenClipboard(h)) {
            ::EmptyClipboard();
            HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (part.size() + 1) * sizeof(wchar_t));
            if (auto* p = static_cast<wchar_t*>(::GlobalLock(block))) {
                std::copy(part.begin(), part.end(), p);
                p[part.size()] = 0;
                ::GlobalUnlock(block);
                ::SetClipboardData(CF_UNICODETEXT, block);
            }
            ::CloseClipboard();
        }
        if (m == WM_COPY) return 0;
        break;
    }
    case WM_PASTE: {
        std::wstring pasted;
        if (::OpenClipboard(h)) {
            if (HANDLE block = ::GetClipboardData(CF_UNICODETEXT))
                if (const auto* p = static_cast<const wchar_t*>(::GlobalLock(block))) {
                    pasted = p;
                    ::GlobalUnlock(block);
                }
            ::CloseClipboard();
        }
        if (pasted.empty()) return 0;
        return Proc(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()), handled);
    }
    default:
        break;
    }
    const LRESULT r = EditState::Proc(h, m == WM_CUT ? WM_CLEAR : m, w, l, handled);
    if (changes) {
        const std::wstring after = WindowText(h);
        if (m == WM_SETTEXT || after != text) Sync(text, after, m == WM_SETTEXT);
    }
    return r;
}

} // namespace

std::unique_ptr<ControlState> MakeRichEditState() {
    return std::make_unique<RichEditState>();
}

} // namespace ui::detail

namespace ui {

std::wstring RichEditStreamError(HWND richEdit) {
    return StateOf<RichEditState>(richEdit).streamError;
}

COLORREF RichEditBackground(HWND richEdit) {
    return StateOf<RichEditState>(richEdit).background;
}

} // namespace ui

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, NativeClassName(), nullptr, style, rect, parent, id);
}
void CRichEditCtrl::SetSel(long start, long end) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
}
void CRichEditCtrl::SetSel(CHARRANGE& range) {
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}
void CRichEditCtrl::GetSel(long& start, long& end) const {
    CHARRANGE r{0, 0};
    GetSel(r);
    start = r.cpMin;
    end = r.cpMax;
}
void CRichEditCtrl::GetSel(CHARRANGE& range) const {
    ::SendMessageW(m_hWnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
}
void CRichEditCtrl::ReplaceSel(LPCTSTR text, BOOL canUndo) {
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
}
CString CRichEditCtrl::GetSelText() const {
    CHARRANGE r{0, 0};
    GetSel(r);
    std::wstring buffer(static_cast<std::size_t>(std::max<LONG>(r.cpMax - r.cpMin, 0)) + 1, L'\0');
    ::SendMessageW(m_hWnd, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(buffer.size() - 1);
    return CString(buffer.c_str());
}
long CRichEditCtrl::GetTextLength() const {
    return static_cast<long>(::GetWindowTextLengthW(m_hWnd));
}
int CRichEditCtrl::GetLineCount() const {
    return static_cast<int>(::SendMessageW(m_hWnd, EM_GETLINECOUNT, 0, 0));
}
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& format) const {
    return static_cast<DWORD>(
        ::SendMessageW(m_hWnd, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
}
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& format) {
    return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
}
DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& format) const {
    return static_cast<DWORD>(
        ::SendMessageW(m_hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format)));
}
BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& format) {
    return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format)));
}
DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& format) const {
    return static_cast<DWORD>(::SendMessageW(m_hWnd, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)));
}
BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& format) {
    return static_cast<BOOL>(SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)));
}
long CRichEditCtrl::StreamIn(int format, EDITSTREAM& stream) {
    return static_cast<long>(
        SendMessage(EM_STREAMIN, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&stream)));
}
long CRichEditCtrl::StreamOut(int format, EDITSTREAM& stream) {
    return static_cast<long>(
        SendMessage(EM_STREAMOUT, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&stream)));
}
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL sysColor, COLORREF color) {
    return static_cast<COLORREF>(
        SendMessage(EM_SETBKGNDCOLOR, static_cast<WPARAM>(sysColor), static_cast<LPARAM>(color)));
}
DWORD CRichEditCtrl::SetEventMask(DWORD mask) {
    return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, static_cast<LPARAM>(mask)));
}
DWORD CRichEditCtrl::GetEventMask() const {
    return static_cast<DWORD>(::SendMessageW(m_hWnd, EM_GETEVENTMASK, 0, 0));
}
BOOL CRichEditCtrl::SetReadOnly(BOOL readOnly) {
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly), 0));
}
void CRichEditCtrl::LimitText(long max) {
    SendMessage(EM_EXLIMITTEXT, 0, max);
}
BOOL CRichEditCtrl::CanUndo() const {
    return static_cast<BOOL>(::SendMessageW(m_hWnd, EM_CANUNDO, 0, 0));
}
BOOL CRichEditCtrl::Undo() {
    return static_cast<BOOL>(SendMessage(EM_UNDO));
}
void CRichEditCtrl::Clear() {
    SendMessage(WM_CLEAR);
}
void CRichEditCtrl::Cut() {
    SendMessage(WM_CUT);
}
void CRichEditCtrl::Copy() {
    SendMessage(WM_COPY);
}
void CRichEditCtrl::Paste() {
    SendMessage(WM_PASTE);
}
