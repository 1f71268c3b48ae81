#include "ui/controls.h"

#include "controlstate.h"
#include "native.h"
#include "ui/gdi.h"
#include "ui/richedit.h"
#include "win/cursor.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <mutex>

using namespace ui::detail;

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace ui::detail {

int CompareNoCase(const std::wstring& a, const std::wstring& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        wchar_t x = a[i], y = b[i];
        if (x >= L'A' && x <= L'Z') x = static_cast<wchar_t>(x - L'A' + L'a');
        if (y >= L'A' && y <= L'Z') y = static_cast<wchar_t>(y - L'A' + L'a');
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

DWORD StyleOf(HWND h) {
    return static_cast<DWORD>(::GetWindowLongW(h, GWL_STYLE));
}

// A list box line in pixels when nobody set or measured another.
constexpr int kDefaultLineHeight = 16;

} // namespace

// --- buttons

LRESULT ButtonState::Proc(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) {
    handled = true;
    switch (m) {
    case BM_GETCHECK:
        return check;
    case BM_SETCHECK:
        check = static_cast<int>(w);
        return 0;
    case BM_GETSTATE:
        return check | (pushed ? BST_PUSHED : 0);
    case BM_SETSTATE:
        pushed = w != 0;
        return 0;
    case BM_SETSTYLE:
        ::SetWindowLongW(h, GWL_STYLE, static_cast<LONG>((StyleOf(h) & ~0xFFFFu) | (w & 0xFFFF)));
        return 0;
    case BM_SETIMAGE: {
        HANDLE old = image;
        image = reinterpret_cast<HANDLE>(l);
        return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(image);
    case BM_CLICK: {
        if (!::IsWindowEnabled(h)) return 0;
        DWORD type = StyleOf(h) & BS_TYPEMASK;
        if (type == BS_AUTOCHECKBOX) {
            check = check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        } else if (type == BS_AUTO3STATE) {
            check = (check + 1) % 3;
        } else if (type == BS_AUTORADIOBUTTON) {
            // Clear the other radio buttons of the group.
            HWND parent = ::GetParent(h);
            std::vector<HWND> kids = ui::ChildWindows(parent);
            auto it = std::find(kids.begin(), kids.end(), h);
            if (it != kids.end()) {
                std::size_t at = static_cast<std::size_t>(it - kids.begin());
                std::size_t first = at;
                while (first > 0 && !(StyleOf(kids[first]) & WS_GROUP))
                    --first;
                for (std::size_t i = first; i < kids.size(); ++i) {
                    if (i != first && (StyleOf(kids[i]) & WS_GROUP)) break;
                    if (kids[i] == h) continue;
                    DWORD t = StyleOf(kids[i]) & BS_TYPEMASK;
                    if (t == BS_AUTORADIOBUTTON || t == BS_RADIOBUTTON)
                        ::SendMessageW(kids[i], BM_SETCHECK, BST_UNCHECKED, 0);
                }
            }
            check = BST_CHECKED;
        }
        ui::NotifyParentCommand(h, BN_CLICKED);
        return 0;
    }
    default:
        handled = false;
        return 0;
    }
}

// --- edits

namespace {
std::vector<std::pair<std::size_t, std::size_t>> Lines(const std::wstring& text) {
    std::vector<std::pair<std::size_t, std::size_t>> lines; // start, length
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = text.find(L'\n', start);
        std::size_t end = nl == std::wstring::npos ? text.size() : nl;
        std::size_t len = end - start;
        if (len > 0 && text[start + len - 1] == L'\r') --len;
        lines.emplace_back(start, len);
        if (nl == std::wstring::npos) break;
        start = nl + 1;
    }
    return lines;
}
} // namespace

LRESULT EditState::Proc(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) {
    handled = true;
    std::wstring text;
    auto load = [&] { text = WindowText(h); };
    auto clampSel = [&] {
        int n = static_cast<int>(text.size());
        selStart = std::clamp(selStart, 0, n);
        selEnd = std::clamp(selEnd, 0, n);
    };
    switch (m) {
    case WM_SETTEXT: {
        LRESULT r = ::DefWindowProcW(h, m, w, l);
        selStart = selEnd = 0;
        modified = false;
        ui::NotifyParentCommand(h, EN_UPDATE);
        ui::NotifyParentCommand(h, EN_CHANGE);
        return r;
    }
    case EM_SETSEL: {
        load();
        int n = static_cast<int>(text.size());
        int s = static_cast<int>(static_cast<LONG_PTR>(w));
        int e = static_cast<int>(l);
        if (s == -1) {
            selStart = selEnd = std::clamp(selEnd, 0, n);
            return 0;
        }
        if (e == -1) e = n;
        selStart = std::clamp(std::min(s, e), 0, n);
        selEnd = std::clamp(std::max(s, e), 0, n);
        return 0;
    }
    case EM_GETSEL:
        load();
        clampSel();
        if (w) *reinterpret_cast<DWORD*>(w) = static_cast<DWORD>(selStart);
        if (l) *reinterpret_cast<DWORD*>(l) = static_cast<DWORD>(selEnd);
        return MAKELONG(selStart, selEnd);
    case EM_REPLACESEL: {
        load();
        clampSel();
        std::wstring ins = l ? reinterpret_cast<const wchar_t*>(l) : L"";
        std::size_t room =
            static_cast<std::size_t>(limit) > text.size() - static_cast<std::size_t>(selEnd - selStart)
                ? static_cast<std::size_t>(limit) -
                      (text.size() - static_cast<std::size_t>(selEnd - selStart))
                : 0;
        if (ins.size() > room) ins.resize(room);
        undo = text;
        text.replace(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selEnd - selStart), ins);
        SetRawText(h, text);
        selStart = selEnd = selStart + static_cast<int>(ins.size());
        modified = true;
        ui::NotifyParentCommand(h, EN_UPDATE);
        ui::NotifyParentCommand(h, EN_CHANGE);
        return 0;
    }
    case WM_CHAR: {
        // A typed character: printable ones replace the selection (or go in
        // at the caret), Backspace takes the selection or the character
        // before the caret; other control characters do nothing.
        if (StyleOf(h) & ES_READONLY) return 0;
        auto ch = static_cast<wchar_t>(w);
        load();
        clampSel();
        if (ch == L'\b') {
            if (selEnd == selStart && selStart > 0) --selStart;
            if (selEnd == selStart) return 0;
            undo = text;
            text.erase(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selEnd - selStart));
            SetRawText(h, text);
            selEnd = selStart;
        } else {
            if (ch < 32 || ch == 0x7F) return 0;
            if ((StyleOf(h) & ES_NUMBER) && (ch < L'0' || ch > L'9')) return 0;
            if (text.size() - static_cast<std::size_t>(selEnd - selStart) >= static_cast<std::size_t>(limit))
                return 0;
            undo = text;
            text.replace(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selEnd - selStart), 1,
                         ch);
            SetRawText(h, text);
            selStart = selEnd = selStart + 1;
        }
        modified = true;
        ui::NotifyParentCommand(h, EN_UPDATE);
        ui::NotifyParentCommand(h, EN_CHANGE);
        return 0;
    }
    case WM_CLEAR:
    case WM_CUT:
        load();
        clampSel();
        if (selEnd > selStart) {
            undo = text;
            text.erase(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selEnd - selStart));
            SetRawText(h, text);
            selEnd = selStart;
            modified = true;
            ui::NotifyParentCommand(h, EN_CHANGE);
        }
        return 0;
    case EM_LIMITTEXT:
        limit = w ? static_cast<int>(w) : 0x7FFFFFFE;
        return 0;
    case EM_GETLIMITTEXT:
        return limit;
    case EM_SETREADONLY:
        ::SetWindowLongW(h, GWL_STYLE,
                         static_cast<LONG>(w ? (StyleOf(h) | ES_READONLY) : (StyleOf(h) & ~ES_READONLY)));
        return TRUE;
    case EM_GETLINECOUNT:
        load();
        return static_cast<LRESULT>(Lines(text).size());
    case EM_GETLINE: {
        load();
        auto lines = Lines(text);
        std::size_t i = static_cast<std::size_t>(w);
        auto* buf = reinterpret_cast<wchar_t*>(l);
        if (!buf || i >= lines.size()) return 0;
        std::size_t max = static_cast<WORD>(buf[0]);
        std::size_t n = std::min(max, lines[i].second);
        std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(lines[i].first), n, buf);
        if (n < max) buf[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case EM_LINEINDEX: {
        load();
        auto lines = Lines(text);
        int line = static_cast<int>(static_cast<LONG_PTR>(w));
        if (line == -1) {
            int caret = selStart;
            for (auto& ln : lines)
                if (static_cast<std::size_t>(caret) <= ln.first + ln.second)
                    return static_cast<LRESULT>(ln.first);
            return 0;
        }
        return line >= 0 && static_cast<std::size_t>(line) < lines.size()
                   ? static_cast<LRESULT>(lines[line].first)
                   : -1;
    }
    case EM_LINEFROMCHAR:
    case EM_LINELENGTH: {
        load();
        auto lines = Lines(text);
        int ch = static_cast<int>(static_cast<LONG_PTR>(w));
        if (ch < 0) ch = selStart;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (static_cast<std::size_t>(ch) <= lines[i].first + lines[i].second)
                return m == EM_LINEFROMCHAR ? static_cast<LRESULT>(i) : static_cast<LRESULT>(lines[i].second);
        return 0;
    }
    case EM_GETMODIFY:
        return modified;
    case EM_SETMODIFY:
        modified = w != 0;
        return 0;
    case EM_CANUNDO:
        return !undo.empty();
    case EM_UNDO:
    case WM_UNDO:
        if (undo.empty()) return FALSE;
        SetRawText(h, undo);
        undo.clear();
        ui::NotifyParentCommand(h, EN_CHANGE);
        return TRUE;
    case 0x00CC: // EM_SETPASSWORDCHAR
        password = static_cast<wchar_t>(w);
        return 0;
    default:
        handled = false;
        return 0;
    }
}

// --- combo and list boxes

int ListState::Insert(HWND h, int index, const std::wstring& text, bool sorted) {
    if (sorted) {
        index = 0;
        while (index < static_cast<int>(items.size()) &&
               CompareNoCase(items[static_cast<std::size_t>(index)].text, text) <= 0)
            ++index;
    } else if (index < 0 || index > static_cast<int>(items.size())) {
        index = static_cast<int>(items.size());
    }
    items.insert(items.begin() + index, Item{text, 0, false, 0});
    if (cur >= index) ++cur;
    return index;
}

int ListState::Find(int after, const std::wstring& text, bool exact) const {
    int n = static_cast<int>(items.size());
    if (n == 0) return -1;
    int start = (after < -1 || after >= n) ? 0 : after + 1;
    for (int k = 0; k < n; ++k) {
        int i = (start + k) % n;
        const std::wstring& t = items[static_cast<std::size_t>(i)].text;
        if (exact ? CompareNoCase(t, text) == 0
                  : (t.size() >= text.size() && CompareNoCase(t.substr(0, text.size()), text) == 0))
            return i;
    }
    return -1;
}

// The line height: set, or asked of the parent once (WM_MEASUREITEM) for an
// owner-drawn list, which the platform measures when it first needs it.
int ListState::ItemHeight(HWND h) {
    if (itemHeight > 0) return itemHeight;
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = static_cast<UINT>(::GetDlgCtrlID(h));
    RECT client{};
    CWnd::FromHandle(h)->GetClientRect(&client);
    mis.itemWidth = static_cast<UINT>(std::max(0L, static_cast<long>(client.right - client.left)));
    mis.itemHeight = kDefaultLineHeight;
    if ((StyleOf(h) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0)
        if (HWND parent = ::GetParent(h))
            ::SendMessageW(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    itemHeight = mis.itemHeight > 0 ? static_cast<int>(mis.itemHeight) : kDefaultLineHeight;
    return itemHeight;
}

void ListState::Select(HWND h, int index) {
    cur = index;
    if (combo) {
        std::wstring t = index >= 0 ? items[static_cast<std::size_t>(index)].text : std::wstring();
        SetRawText(h, t);
    }
}

LRESULT ListState::Proc(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) {
    handled = true;
    const LRESULT err = -1;
    int n = static_cast<int>(items.size());
    int idx = static_cast<int>(static_cast<LONG_PTR>(w));
    bool valid = idx >= 0 && idx < n;
    auto str = [&] { return std::wstring(l ? reinterpret_cast<const wchar_t*>(l) : L""); };
    bool sorted = combo ? (StyleOf(h) & CBS_SORT) != 0 : (StyleOf(h) & LBS_SORT) != 0;
    if (combo) {
        switch (m) {
        case WM_SETTEXT:
            if ((StyleOf(h) & 0x3) == CBS_DROPDOWNLIST) return err;
            handled = false;
            return 0;
        case CB_ADDSTRING:
            return Insert(h, -1, str(), sorted);
        case CB_INSERTSTRING:
            return Insert(h, idx, str(), false);
        case CB_DELETESTRING:
            m = LB_DELETESTRING;
            break;
        case CB_RESETCONTENT:
            m = LB_RESETCONTENT;
            break;
        case CB_SETCURSEL:
            if (!valid) {
                Select(h, -1);
                return err;
            }
            Select(h, idx);
            return idx;
        case CB_GETCURSEL:
            return cur;
        case CB_GETCOUNT:
            return n;
        case CB_GETLBTEXT:
            m = LB_GETTEXT;
            break;
        case CB_GETLBTEXTLEN:
            m = LB_GETTEXTLEN;
            break;
        case CB_FINDSTRING:
            return Find(idx, str(), false);
        case CB_FINDSTRINGEXACT:
            return Find(idx, str(), true);
        case CB_SELECTSTRING: {
            int i = Find(idx, str(), false);
            if (i >= 0) Select(h, i);
            return i;
        }
        case CB_SETITEMDATA:
            m = LB_SETITEMDATA;
            break;
        case CB_GETITEMDATA:
            m = LB_GETITEMDATA;
            break;
        case CB_LIMITTEXT:
            limit = w ? static_cast<int>(w) : 0x7FFFFFFE;
            return TRUE;
        case CB_SHOWDROPDOWN:
            dropped = w != 0;
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return dropped;
        default:
            if (m >= CB_GETEDITSEL && m <= CB_SETEXTENDEDUI + 0x10) return 0;
            handled = false;
            return 0;
        }
    }
    switch (m) {
    case LB_ADDSTRING:
        return Insert(h, -1, str(), sorted);
    case LB_INSERTSTRING:
        return Insert(h, idx, str(), false);
    case LB_DELETESTRING:
        if (!valid) return err;
        items.erase(items.begin() + idx);
        if (cur == idx)
            Select(h, -1);
        else if (cur > idx)
            --cur;
        return n - 1;
    case LB_RESETCONTENT:
        items.clear();
        Select(h, -1);
        top = 0;
        return 0;
    case LB_SETCURSEL:
        if (!valid) {
            cur = -1;
            return idx == -1 ? 0 : err;
        }
        cur = idx;
        caret = idx;
        return idx;
    case LB_GETCURSEL:
        if (StyleOf(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) return caret;
        return cur;
    case LB_GETCOUNT:
        return n;
    case LB_GETTEXT: {
        if (!valid) return err;
        const std::wstring& t = items[static_cast<std::size_t>(idx)].text;
        if (l) std::copy(t.c_str(), t.c_str() + t.size() + 1, reinterpret_cast<wchar_t*>(l));
        return static_cast<LRESULT>(t.size());
    }
    case LB_GETTEXTLEN:
        return valid ? static_cast<LRESULT>(items[static_cast<std::size_t>(idx)].text.size()) : err;
    case LB_FINDSTRING:
        return Find(idx, str(), false);
    case LB_FINDSTRINGEXACT:
        return Find(idx, str(), true);
    case LB_SELECTSTRING: {
        int i = Find(idx, str(), false);
        if (i >= 0) cur = caret = i;
        return i;
    }
    case LB_SETITEMDATA:
        if (!valid) return err;
        items[static_cast<std::size_t>(idx)].data = static_cast<DWORD_PTR>(l);
        return TRUE;
    case LB_GETITEMDATA:
        return valid ? static_cast<LRESULT>(items[static_cast<std::size_t>(idx)].data) : err;
    case LB_SETSEL: {
        int i = static_cast<int>(l);
        if (i == -1) {
            for (auto& it : items)
                it.sel = w != 0;
            return 0;
        }
        if (i < 0 || i >= n) return err;
        items[static_cast<std::size_t>(i)].sel = w != 0;
        caret = i;
        return 0;
    }
    case LB_GETSEL:
        if (!valid) return err;
        if (StyleOf(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) return items[static_cast<std::size_t>(idx)].sel;
        return idx == cur;
    case LB_GETSELCOUNT: {
        if (!(StyleOf(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) return err;
        return std::count_if(items.begin(), items.end(), [](const Item& it) { return it.sel; });
    }
    case LB_GETSELITEMS: {
        if (!(StyleOf(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) return err;
        int* out = reinterpret_cast<int*>(l);
        int k = 0;
        for (int i = 0; i < n && k < idx; ++i)
            if (items[static_cast<std::size_t>(i)].sel) out[k++] = i;
        return k;
    }
    case LB_SELITEMRANGE: {
        int first = LOWORD(l), last = HIWORD(l);
        for (int i = std::max(first, 0); i <= last && i < n; ++i)
            items[static_cast<std::size_t>(i)].sel = w != 0;
        return 0;
    }
    case LB_GETTOPINDEX:
        return top;
    case LB_SETTOPINDEX:
        if (!valid && n > 0) return err;
        top = idx;
        return 0;
    case LB_GETCARETINDEX:
        return caret;
    case ui::LB_STANDIN_SETCHECK:
        if (!valid) return err;
        items[static_cast<std::size_t>(idx)].check = static_cast<int>(l);
        return 0;
    case ui::LB_STANDIN_GETCHECK:
        return valid ? items[static_cast<std::size_t>(idx)].check : err;
    case LB_SETCARETINDEX:
        if (!valid) return err;
        caret = idx;
        return 0;
    case LB_SETHORIZONTALEXTENT:
        extent = std::max(0, idx);
        return 0;
    case LB_GETHORIZONTALEXTENT:
        return extent;
    case LB_SETITEMHEIGHT:
        if (LOWORD(l) == 0 || LOWORD(l) > 255) return err;
        itemHeight = LOWORD(l);
        return 0;
    case LB_GETITEMHEIGHT:
        return ItemHeight(h);
    default:
        handled = false;
        return 0;
    }
}

// --- range controls

void RangeState::Clamp() {
    int lo = std::min(lower, upper), hi = std::max(lower, upper);
    pos = std::clamp(pos, lo, hi);
}

// --- factories

std::unique_ptr<ControlState> MakeControlState(const std::wstring& cls, HWND) {
    if (cls == L"button") return std::make_unique<ButtonState>();
    if (cls == L"edit") return std::make_unique<EditState>();
    if (cls == L"combobox") {
        auto s = std::make_unique<ListState>();
        s->combo = true;
        return s;
    }
    if (cls == L"listbox") return std::make_unique<ListState>();
    if (cls == L"syslistview32") return std::make_unique<ListViewState>();
    if (cls == L"systreeview32") return std::make_unique<TreeState>();
    if (cls == L"systabcontrol32") return std::make_unique<TabState>();
    if (cls == L"msctls_updown32") {
        auto s = std::make_unique<RangeState>();
        s->lower = 100; // the platform's default range runs from 100 down to 0
        s->upper = 0;
        s->pos = 0;
        return s;
    }
    if (cls == L"msctls_trackbar32" || cls == L"msctls_progress32" || cls == L"scrollbar") {
        auto s = std::make_unique<RangeState>();
        if (cls == L"msctls_trackbar32") s->page = 20;
        return s;
    }
    if (cls == L"sysdatetimepick32") return std::make_unique<DateTimeState>();
    if (cls == L"tooltips_class32") return std::make_unique<ToolTipState>();
    if (cls == L"richedit20w" || cls == L"richedit20a" || cls == L"richedit") return MakeRichEditState();
    return nullptr;
}

std::unique_ptr<CWnd> MakeTemporaryWrapper(const std::wstring& cls) {
    if (cls == L"button") return std::make_unique<CButton>();
    if (cls == L"edit") return std::make_unique<CEdit>();
    if (cls == L"combobox") return std::make_unique<CComboBox>();
    if (cls == L"listbox") return std::make_unique<CListBox>();
    if (cls == L"static") return std::make_unique<CStatic>();
    if (cls == L"syslistview32") return std::make_unique<CListCtrl>();
    if (cls == L"systreeview32") return std::make_unique<CTreeCtrl>();
    if (cls == L"systabcontrol32") return std::make_unique<CTabCtrl>();
    if (cls == L"msctls_updown32") return std::make_unique<CSpinButtonCtrl>();
    if (cls == L"msctls_trackbar32") return std::make_unique<CSliderCtrl>();
    if (cls == L"msctls_progress32") return std::make_unique<CProgressCtrl>();
    if (cls == L"scrollbar") return std::make_unique<CScrollBar>();
    if (cls == L"sysdatetimepick32") return std::make_unique<CDateTimeCtrl>();
    if (cls == L"sysheader32") return std::make_unique<CHeaderCtrl>();
    if (cls == L"tooltips_class32") return std::make_unique<CToolTipCtrl>();
    if (cls == L"richedit20w" || cls == L"richedit20a" || cls == L"richedit")
        return std::make_unique<CRichEditCtrl>();
    return std::make_unique<CWnd>();
}

} // namespace ui::detail

namespace {
BOOL CreateControl(CWnd& w, DWORD style, const RECT& rect, CWnd* parent, UINT id, LPCTSTR text = nullptr) {
    return w.CreateEx(0, w.NativeClassName(), text, style, rect, parent, id);
}
} // namespace

// ---------------------------------------------------------------------------
// CStatic, CButton

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(*this, style, rect, parent, id, text);
}
HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CStatic::GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0));
}
HICON CStatic::SetIcon(HICON icon) {
    return reinterpret_cast<HICON>(SendMessage(STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}
HICON CStatic::GetIcon() const {
    return reinterpret_cast<HICON>(SendMessage(STM_GETIMAGE, IMAGE_ICON, 0));
}

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(*this, style, rect, parent, id, caption);
}
int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}
void CButton::SetCheck(int check) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}
UINT CButton::GetState() const {
    return static_cast<UINT>(SendMessage(BM_GETSTATE));
}
void CButton::SetState(BOOL highlight) {
    SendMessage(BM_SETSTATE, highlight ? 1 : 0);
}
UINT CButton::GetButtonStyle() const {
    return GetStyle() & 0xFFFF;
}
void CButton::SetButtonStyle(UINT style, BOOL redraw) {
    SendMessage(BM_SETSTYLE, style, redraw);
}
HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CButton::GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
}
HICON CButton::SetIcon(HICON icon) {
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}
HICON CButton::GetIcon() const {
    return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON));
}

// ---------------------------------------------------------------------------
// CEdit

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(*this, style, rect, parent, id);
}
void CEdit::SetSel(int start, int end, BOOL) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
}
void CEdit::SetSel(DWORD selection, BOOL noScroll) {
    SetSel(static_cast<SHORT>(LOWORD(selection)), static_cast<SHORT>(HIWORD(selection)), noScroll);
}
DWORD CEdit::GetSel() const {
    return static_cast<DWORD>(SendMessage(EM_GETSEL));
}
void CEdit::GetSel(int& start, int& end) const {
    DWORD s = 0, e = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}
void CEdit::ReplaceSel(LPCTSTR text, BOOL canUndo) {
    SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
}
void CEdit::Clear() {
    SendMessage(WM_CLEAR);
}
void CEdit::SetLimitText(UINT max) {
    SendMessage(EM_LIMITTEXT, max);
}
UINT CEdit::GetLimitText() const {
    return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT));
}
BOOL CEdit::SetReadOnly(BOOL readOnly) {
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly));
}
int CEdit::GetLineCount() const {
    return static_cast<int>(SendMessage(EM_GETLINECOUNT));
}
int CEdit::GetLine(int index, LPTSTR buffer, int maxLength) const {
    if (!buffer || maxLength <= 0) return 0;
    buffer[0] = static_cast<wchar_t>(std::min(maxLength, 0xFFFF));
    return static_cast<int>(
        SendMessage(EM_GETLINE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
int CEdit::GetLine(int index, LPTSTR buffer) const {
    return static_cast<int>(
        SendMessage(EM_GETLINE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
int CEdit::LineIndex(int line) const {
    return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line)));
}
int CEdit::LineLength(int ch) const {
    return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(ch)));
}
int CEdit::LineFromChar(int ch) const {
    return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(ch)));
}
BOOL CEdit::GetModify() const {
    return static_cast<BOOL>(SendMessage(EM_GETMODIFY));
}
void CEdit::SetModify(BOOL modified) {
    SendMessage(EM_SETMODIFY, modified);
}
BOOL CEdit::CanUndo() const {
    return static_cast<BOOL>(SendMessage(EM_CANUNDO));
}
BOOL CEdit::Undo() {
    return static_cast<BOOL>(SendMessage(EM_UNDO));
}
void CEdit::SetPasswordChar(TCHAR ch) {
    SendMessage(0x00CC, static_cast<WPARAM>(ch));
}

// ---------------------------------------------------------------------------
// CComboBox, CListBox

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(*this, style, rect, parent, id);
}
int CComboBox::AddString(LPCTSTR text) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}
int CComboBox::InsertString(int index, LPCTSTR text) {
    return static_cast<int>(
        SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::DeleteString(UINT index) {
    return static_cast<int>(SendMessage(CB_DELETESTRING, index));
}
void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}
int CComboBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}
int CComboBox::GetCurSel() const {
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}
int CComboBox::GetCount() const {
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}
void CComboBox::GetLBText(int index, CString& text) const {
    int n = GetLBTextLen(index);
    if (n < 0) {
        text.Empty();
        return;
    }
    std::wstring s(static_cast<std::size_t>(n) + 1, L'\0');
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<std::size_t>(n));
    text = s;
}
int CComboBox::GetLBText(int index, LPTSTR buffer) const {
    return static_cast<int>(
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
int CComboBox::GetLBTextLen(int index) const {
    return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
}
int CComboBox::FindString(int after, LPCTSTR text) const {
    return static_cast<int>(
        SendMessage(CB_FINDSTRING, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::FindStringExact(int after, LPCTSTR text) const {
    return static_cast<int>(
        SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::SelectString(int after, LPCTSTR text) {
    return static_cast<int>(
        SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
DWORD_PTR CComboBox::GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
BOOL CComboBox::LimitText(int max) {
    return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(max)));
}
void CComboBox::ShowDropDown(BOOL show) {
    SendMessage(CB_SHOWDROPDOWN, show);
}
BOOL CComboBox::GetDroppedState() const {
    return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE));
}
int CComboBox::SetDroppedWidth(UINT) {
    return 0;
}
DWORD CComboBox::GetEditSel() const {
    return 0;
}
BOOL CComboBox::SetEditSel(int, int) {
    return TRUE;
}
int CComboBox::SetItemHeight(int, UINT) {
    return 0;
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(*this, style, rect, parent, id);
}
void CCheckListBox::SetCheck(int index, int check) {
    SendMessage(ui::LB_STANDIN_SETCHECK, static_cast<WPARAM>(index), check);
}
int CCheckListBox::GetCheck(int index) const {
    return static_cast<int>(const_cast<CCheckListBox*>(this)->SendMessage(ui::LB_STANDIN_GETCHECK,
                                                                          static_cast<WPARAM>(index), 0));
}

int CListBox::AddString(LPCTSTR text) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}
int CListBox::InsertString(int index, LPCTSTR text) {
    return static_cast<int>(
        SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}
int CListBox::DeleteString(UINT index) {
    return static_cast<int>(SendMessage(LB_DELETESTRING, index));
}
void CListBox::ResetContent() {
    SendMessage(LB_RESETCONTENT);
}
int CListBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
}
int CListBox::GetCurSel() const {
    return static_cast<int>(SendMessage(LB_GETCURSEL));
}
int CListBox::GetCount() const {
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}
void CListBox::GetText(int index, CString& text) const {
    int n = GetTextLen(index);
    if (n < 0) {
        text.Empty();
        return;
    }
    std::wstring s(static_cast<std::size_t>(n) + 1, L'\0');
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<std::size_t>(n));
    text = s;
}
int CListBox::GetText(int index, LPTSTR buffer) const {
    return static_cast<int>(
        SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
int CListBox::GetTextLen(int index) const {
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
}
int CListBox::FindString(int after, LPCTSTR text) const {
    return static_cast<int>(
        SendMessage(LB_FINDSTRING, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(text)));
}
int CListBox::FindStringExact(int after, LPCTSTR text) const {
    return static_cast<int>(
        SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(text)));
}
int CListBox::SelectString(int after, LPCTSTR text) {
    return static_cast<int>(
        SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(text)));
}
int CListBox::SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(
        SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
DWORD_PTR CListBox::GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}
void CListBox::SetHorizontalExtent(int extent) {
    SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent));
}
int CListBox::GetHorizontalExtent() const {
    return static_cast<int>(SendMessage(LB_GETHORIZONTALEXTENT));
}
int CListBox::SetItemHeight(int index, UINT height) {
    return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(height, 0)));
}
int CListBox::GetItemHeight(int index) const {
    return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
}
int CListBox::SetSel(int index, BOOL select) {
    return static_cast<int>(SendMessage(LB_SETSEL, select, index));
}
int CListBox::GetSel(int index) const {
    return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(index)));
}
int CListBox::GetSelCount() const {
    return static_cast<int>(SendMessage(LB_GETSELCOUNT));
}
int CListBox::GetSelItems(int maxItems, LPINT items) const {
    return static_cast<int>(
        SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(maxItems), reinterpret_cast<LPARAM>(items)));
}
int CListBox::SelItemRange(BOOL select, int first, int last) {
    return static_cast<int>(SendMessage(LB_SELITEMRANGE, select, MAKELPARAM(first, last)));
}
int CListBox::GetTopIndex() const {
    return static_cast<int>(SendMessage(LB_GETTOPINDEX));
}
int CListBox::SetTopIndex(int index) {
    return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index)));
}
int CListBox::GetCaretIndex() const {
    return static_cast<int>(SendMessage(LB_GETCARETINDEX));
}
int CListBox::SetCaretIndex(int index, BOOL) {
    return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(index)));
}

// ---------------------------------------------------------------------------
// CTabCtrl

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(*this, style, rect, parent, id);
}
LONG CTabCtrl::InsertItem(int index, LPCTSTR text) {
    return InsertItem(index, text, -1);
}
LONG CTabCtrl::InsertItem(int index, LPCTSTR text, int image) {
    TCITEM item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = const_cast<LPWSTR>(text);
    item.iImage = image;
    return InsertItem(index, &item);
}
LONG CTabCtrl::InsertItem(int index, TCITEM* item) {
    auto& s = StateOf<TabState>(m_hWnd);
    if (!item) return -1;
    int n = static_cast<int>(s.tabs.size());
    index = std::clamp(index, 0, n);
    TabState::Tab t;
    if ((item->mask & TCIF_TEXT) && item->pszText) t.text = item->pszText;
    if (item->mask & TCIF_IMAGE) t.image = item->iImage;
    if (item->mask & TCIF_PARAM) t.param = item->lParam;
    s.tabs.insert(s.tabs.begin() + index, t);
    if (s.cur >= index) ++s.cur;
    if (s.cur < 0) s.cur = 0;
    return index;
}
BOOL CTabCtrl::DeleteItem(int index) {
    auto& s = StateOf<TabState>(m_hWnd);
    if (index < 0 || index >= static_cast<int>(s.tabs.size())) return FALSE;
    s.tabs.erase(s.tabs.begin() + index);
    if (s.cur == index)
        s.cur = -1;
    else if (s.cur > index)
        --s.cur;
    return TRUE;
}
BOOL CTabCtrl::DeleteAllItems() {
    auto& s = StateOf<TabState>(m_hWnd);
    s.tabs.clear();
    s.cur = -1;
    return TRUE;
}
int CTabCtrl::GetItemCount() const {
    return static_cast<int>(StateOf<TabState>(m_hWnd).tabs.size());
}
BOOL CTabCtrl::GetItem(int index, TCITEM* item) const {
    auto& s = StateOf<TabState>(m_hWnd);
    if (!item || index < 0 || index >= static_cast<int>(s.tabs.size())) return FALSE;
    const auto& t = s.tabs[static_cast<std::size_t>(index)];
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        std::size_t n = std::min(t.text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
        std::copy_n(t.text.c_str(), n, item->pszText);
        item->pszText[n] = 0;
    }
    if (item->mask & TCIF_IMAGE) item->iImage = t.image;
    if (item->mask & TCIF_PARAM) item->lParam = t.param;
    return TRUE;
}
BOOL CTabCtrl::SetItem(int index, TCITEM* item) {
    auto& s = StateOf<TabState>(m_hWnd);
    if (!item || index < 0 || index >= static_cast<int>(s.tabs.size())) return FALSE;
    auto& t = s.tabs[static_cast<std::size_t>(index)];
    if ((item->mask & TCIF_TEXT) && item->pszText) t.text = item->pszText;
    if (item->mask & TCIF_IMAGE) t.image = item->iImage;
    if (item->mask & TCIF_PARAM) t.param = item->lParam;
    return TRUE;
}
int CTabCtrl::GetCurSel() const {
    return StateOf<TabState>(m_hWnd).cur;
}
int CTabCtrl::SetCurSel(int index) {
    auto& s = StateOf<TabState>(m_hWnd);
    if (index < 0 || index >= static_cast<int>(s.tabs.size())) return -1;
    int old = s.cur;
    s.cur = index;
    return old;
}
CImageList* CTabCtrl::SetImageList(CImageList* list) {
    auto& s = StateOf<TabState>(m_hWnd);
    CImageList* old = s.images;
    s.images = list;
    return old;
}
CSize CTabCtrl::SetItemSize(CSize size) {
    auto& s = StateOf<TabState>(m_hWnd);
    const CSize old(s.itemSize.cx, s.itemSize.cy);
    s.itemSize = SIZE{size.cx, size.cy};
    return old;
}
BOOL CTabCtrl::GetItemRect(int index, LPRECT rect) const {
    auto& s = StateOf<TabState>(m_hWnd);
    if (!rect || index < 0 || index >= static_cast<int>(s.tabs.size())) return FALSE;
    *rect = RECT{index * s.itemSize.cx, 0, (index + 1) * s.itemSize.cx, s.itemSize.cy};
    return TRUE;
}

// ---------------------------------------------------------------------------
// Range controls

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(*this, style, rect, parent, id);
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
    auto& s = StateOf<RangeState>(m_hWnd);
    HWND old = s.buddy;
    s.buddy = buddy ? buddy->m_hWnd : nullptr;
    if (s.buddy && (GetStyle() & UDS_SETBUDDYINT)) SetPos(s.pos);
    return FromHandle(old);
}
CWnd* CSpinButtonCtrl::GetBuddy() const {
    return FromHandle(StateOf<RangeState>(m_hWnd).buddy);
}
void CSpinButtonCtrl::SetRange(short lower, short upper) {
    SetRange32(lower, upper);
}
void CSpinButtonCtrl::SetRange32(int lower, int upper) {
    auto& s = StateOf<RangeState>(m_hWnd);
    s.lower = lower;
    s.upper = upper;
}
DWORD CSpinButtonCtrl::GetRange() const {
    auto& s = StateOf<RangeState>(m_hWnd);
    return static_cast<DWORD>(MAKELONG(s.upper, s.lower));
}
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    auto& s = StateOf<RangeState>(m_hWnd);
    lower = s.lower;
    upper = s.upper;
}
int CSpinButtonCtrl::SetPos(int pos) {
    auto& s = StateOf<RangeState>(m_hWnd);
    int old = s.pos;
    s.pos = pos;
    s.Clamp();
    if (s.buddy && (GetStyle() & UDS_SETBUDDYINT)) {
        std::wstring t = s.base == 16 ? L"0x" : L"";
        wchar_t buf[32];
        if (s.base == 16)
            swprintf(buf, 32, L"%X", s.pos);
        else
            swprintf(buf, 32, L"%d", s.pos);
        ::SetWindowTextW(s.buddy, (t + buf).c_str());
    }
    return old;
}
int CSpinButtonCtrl::GetPos() const {
    BOOL error = FALSE;
    int p = GetPos32(&error);
    return error ? MAKELONG(p, 1) : p;
}
int CSpinButtonCtrl::GetPos32(BOOL* error) const {
    auto& s = StateOf<RangeState>(m_hWnd);
    if (error) *error = FALSE;
    if (s.buddy && (GetStyle() & UDS_SETBUDDYINT)) {
        // The position is what the buddy shows.
        std::wstring t = WindowText(s.buddy);
        wchar_t* end = nullptr;
        long v = std::wcstol(t.c_str(), &end, s.base == 16 ? 16 : 10);
        if (t.empty() || (end && *end)) {
            if (error) *error = TRUE;
            return s.pos;
        }
        s.pos = static_cast<int>(v);
        s.Clamp();
    }
    return s.pos;
}
int CSpinButtonCtrl::SetBase(int base) {
    auto& s = StateOf<RangeState>(m_hWnd);
    if (base != 10 && base != 16) return 0;
    int old = s.base;
    s.base = base;
    return old;
}
int CSpinButtonCtrl::GetBase() const {
    return StateOf<RangeState>(m_hWnd).base;
}
BOOL CSpinButtonCtrl::SetAccel(int, UDACCEL*) {
    return TRUE;
}

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(*this, style, rect, parent, id);
}
void CSliderCtrl::SetRange(int min, int max, BOOL) {
    auto& s = StateOf<RangeState>(m_hWnd);
    s.lower = min;
    s.upper = max;
    s.Clamp();
}
void CSliderCtrl::SetRangeMin(int min, BOOL r) {
    SetRange(min, GetRangeMax(), r);
}
void CSliderCtrl::SetRangeMax(int max, BOOL r) {
    SetRange(GetRangeMin(), max, r);
}
void CSliderCtrl::GetRange(int& min, int& max) const {
    min = GetRangeMin();
    max = GetRangeMax();
}
int CSliderCtrl::GetRangeMin() const {
    return StateOf<RangeState>(m_hWnd).lower;
}
int CSliderCtrl::GetRangeMax() const {
    return StateOf<RangeState>(m_hWnd).upper;
}
void CSliderCtrl::SetPos(int pos) {
    auto& s = StateOf<RangeState>(m_hWnd);
    s.pos = pos;
    s.Clamp();
}
int CSliderCtrl::GetPos() const {
    return StateOf<RangeState>(m_hWnd).pos;
}
void CSliderCtrl::SetTicFreq(int freq) {
    StateOf<RangeState>(m_hWnd).tic = freq;
}
int CSliderCtrl::SetLineSize(int size) {
    auto& s = StateOf<RangeState>(m_hWnd);
    int old = s.step;
    s.step = size;
    return old;
}
int CSliderCtrl::GetLineSize() const {
    return StateOf<RangeState>(m_hWnd).step;
}
int CSliderCtrl::SetPageSize(int size) {
    auto& s = StateOf<RangeState>(m_hWnd);
    int old = s.page;
    s.page = size;
    return old;
}
int CSliderCtrl::GetPageSize() const {
    return StateOf<RangeState>(m_hWnd).page;
}

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(*this, style, rect, parent, id);
}
void CProgressCtrl::SetRange(short lower, short upper) {
    SetRange32(lower, upper);
}
void CProgressCtrl::SetRange32(int lower, int upper) {
    auto& s = StateOf<RangeState>(m_hWnd);
    s.lower = lower;
    s.upper = upper;
    s.Clamp();
}
void CProgressCtrl::GetRange(int& lower, int& upper) const {
    auto& s = StateOf<RangeState>(m_hWnd);
    lower = s.lower;
    upper = s.upper;
}
int CProgressCtrl::SetPos(int pos) {
    auto& s = StateOf<RangeState>(m_hWnd);
    int old = s.pos;
    s.pos = pos;
    s.Clamp();
    return old;
}
int CProgressCtrl::GetPos() const {
    return StateOf<RangeState>(m_hWnd).pos;
}
int CProgressCtrl::OffsetPos(int delta) {
    return SetPos(GetPos() + delta);
}
int CProgressCtrl::SetStep(int step) {
    auto& s = StateOf<RangeState>(m_hWnd);
    int old = s.step;
    s.step = step;
    return old;
}
int CProgressCtrl::StepIt() {
    auto& s = StateOf<RangeState>(m_hWnd);
    int old = s.pos;
    int next = s.pos + s.step;
    if (next > s.upper) next = s.lower + (next - s.upper);
    if (next < s.lower) next = s.upper - (s.lower - next);
    s.pos = next;
    s.Clamp();
    return old;
}
COLORREF CProgressCtrl::SetBarColor(COLORREF color) {
    auto& s = StateOf<RangeState>(m_hWnd);
    COLORREF old = s.barColor;
    s.barColor = color;
    return old;
}
COLORREF CProgressCtrl::SetBkColor(COLORREF color) {
    auto& s = StateOf<RangeState>(m_hWnd);
    COLORREF old = s.bkColor;
    s.bkColor = color;
    return old;
}

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(*this, style, rect, parent, id);
}
int CScrollBar::GetScrollPos() const {
    return StateOf<RangeState>(m_hWnd).pos;
}
int CScrollBar::SetScrollPos(int pos, BOOL) {
    auto& s = StateOf<RangeState>(m_hWnd);
    int old = s.pos;
    s.pos = pos;
    s.Clamp();
    return old;
}
void CScrollBar::GetScrollRange(LPINT min, LPINT max) const {
    auto& s = StateOf<RangeState>(m_hWnd);
    if (min) *min = s.lower;
    if (max) *max = s.upper;
}
void CScrollBar::SetScrollRange(int min, int max, BOOL) {
    auto& s = StateOf<RangeState>(m_hWnd);
    s.lower = min;
    s.upper = max;
    s.Clamp();
}
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL) {
    if (!info) return FALSE;
    auto& s = StateOf<RangeState>(m_hWnd);
    if (info->fMask & SIF_RANGE) {
        s.lower = info->nMin;
        s.upper = info->nMax;
    }
    if (info->fMask & SIF_PAGE) s.page = static_cast<int>(info->nPage);
    if (info->fMask & SIF_POS) s.pos = info->nPos;
    s.Clamp();
    return TRUE;
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) {
    if (!info) return FALSE;
    auto& s = StateOf<RangeState>(m_hWnd);
    if (mask & SIF_RANGE) {
        info->nMin = s.lower;
        info->nMax = s.upper;
    }
    if (mask & SIF_PAGE) info->nPage = static_cast<UINT>(s.page);
    if (mask & SIF_POS) info->nPos = s.pos;
    if (mask & SIF_TRACKPOS) info->nTrackPos = s.pos;
    return TRUE;
}

// ---------------------------------------------------------------------------
// CDateTimeCtrl

namespace ui::detail {
DateTimeState::DateTimeState() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    time.wYear = static_cast<WORD>(tm.tm_year + 1900);
    time.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    time.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    time.wDay = static_cast<WORD>(tm.tm_mday);
    time.wHour = static_cast<WORD>(tm.tm_hour);
    time.wMinute = static_cast<WORD>(tm.tm_min);
    time.wSecond = static_cast<WORD>(tm.tm_sec);
    time.wMilliseconds = 0;
}
} // namespace ui::detail

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(*this, style, rect, parent, id);
}
DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* time) const {
    auto& s = StateOf<DateTimeState>(m_hWnd);
    if (s.none) return GDT_NONE;
    if (time) *time = s.time;
    return GDT_VALID;
}
BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* time) {
    auto& s = StateOf<DateTimeState>(m_hWnd);
    if (!time) {
        if (!(GetStyle() & DTS_SHOWNONE)) return FALSE;
        s.none = true;
        return TRUE;
    }
    s.none = false;
    s.time = *time;
    return TRUE;
}
BOOL CDateTimeCtrl::SetFormat(LPCTSTR format) {
    StateOf<DateTimeState>(m_hWnd).format = format ? format : L"";
    return TRUE;
}

// ---------------------------------------------------------------------------
// CToolTipCtrl

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    return CreateEx(0, NativeClassName(), L"", style | WS_POPUP, RECT{}, parent, 0);
}
BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR toolId) {
    auto& s = StateOf<ToolTipState>(m_hWnd);
    if (!wnd) return FALSE;
    s.tools.push_back(ToolTipState::Tool{wnd->m_hWnd, toolId, text ? text : L"", rect ? *rect : RECT{}});
    return TRUE;
}
BOOL CToolTipCtrl::AddTool(CWnd* wnd, UINT textId, LPCRECT rect, UINT_PTR toolId) {
    CString text;
    text.LoadString(textId);
    return AddTool(wnd, text.GetString(), rect, toolId);
}
void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR toolId) {
    auto& s = StateOf<ToolTipState>(m_hWnd);
    HWND h = wnd ? wnd->m_hWnd : nullptr;
    std::erase_if(s.tools, [&](const ToolTipState::Tool& t) { return t.wnd == h && t.id == toolId; });
}
void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR toolId) {
    auto& s = StateOf<ToolTipState>(m_hWnd);
    HWND h = wnd ? wnd->m_hWnd : nullptr;
    for (auto& t : s.tools)
        if (t.wnd == h && t.id == toolId) t.text = text ? text : L"";
}
void CToolTipCtrl::GetText(CString& text, CWnd* wnd, UINT_PTR toolId) const {
    auto& s = StateOf<ToolTipState>(m_hWnd);
    HWND h = wnd ? wnd->m_hWnd : nullptr;
    text.Empty();
    for (auto& t : s.tools)
        if (t.wnd == h && t.id == toolId) text = t.text;
}
int CToolTipCtrl::GetToolCount() const {
    return static_cast<int>(StateOf<ToolTipState>(m_hWnd).tools.size());
}
void CToolTipCtrl::RelayEvent(LPMSG msg) {
    if (msg) ++StateOf<ToolTipState>(m_hWnd).relayed;
}
int CToolTipCtrl::RelayedCount() const {
    return StateOf<ToolTipState>(m_hWnd).relayed;
}
void CToolTipCtrl::SetDelayTime(UINT delay) {
    auto& s = StateOf<ToolTipState>(m_hWnd);
    // TTDT_AUTOMATIC: initial = delay, autopop = 10 x, reshow = delay / 5
    s.delays[TTDT_INITIAL] = static_cast<int>(delay);
    s.delays[TTDT_AUTOPOP] = static_cast<int>(delay) * 10;
    s.delays[TTDT_RESHOW] = static_cast<int>(delay) / 5;
}
void CToolTipCtrl::SetDelayTime(DWORD which, int delay) {
    if (which == TTDT_AUTOMATIC) {
        SetDelayTime(static_cast<UINT>(delay));
        return;
    }
    if (which < 4) StateOf<ToolTipState>(m_hWnd).delays[which] = delay;
}
int CToolTipCtrl::GetDelayTime(DWORD which) const {
    return which < 4 ? StateOf<ToolTipState>(m_hWnd).delays[which] : 0;
}
void CToolTipCtrl::Activate(BOOL activate) {
    StateOf<ToolTipState>(m_hWnd).active = activate != 0;
}
BOOL CToolTipCtrl::IsActive() const {
    return StateOf<ToolTipState>(m_hWnd).active;
}
int CToolTipCtrl::SetMaxTipWidth(int width) {
    auto& s = StateOf<ToolTipState>(m_hWnd);
    int old = s.maxWidth;
    s.maxWidth = width;
    return old;
}

// ---------------------------------------------------------------------------
// Image lists

namespace {
struct ImageListData {
    int cx = 16, cy = 16;
    UINT flags = 0;
    int count = 0;
    COLORREF bk = 0xFFFFFFFF;
};
std::mutex& imageListMutex = *new std::mutex;
std::map<HIMAGELIST, ImageListData>& imageLists = *new std::map<HIMAGELIST, ImageListData>;
// Wrappers made by FromHandle live as long as the process.
auto& imageListWrappers = *new std::map<HIMAGELIST, std::unique_ptr<CImageList>>;
DWORD nextImageList = 0x100;
ImageListData* ImageListOf(HIMAGELIST h) {
    auto it = imageLists.find(h);
    return it == imageLists.end() ? nullptr : &it->second;
}
} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
    std::lock_guard lock(imageListMutex);
    HIMAGELIST h = ValueToHandle<HIMAGELIST>(nextImageList++);
    imageLists[h] = ImageListData{cx, cy, flags, 0, 0xFFFFFFFF};
    return h;
}
BOOL ImageList_Destroy(HIMAGELIST list) {
    std::lock_guard lock(imageListMutex);
    return imageLists.erase(list) ? TRUE : FALSE;
}
int ImageList_Add(HIMAGELIST list, HBITMAP bitmap, HBITMAP) {
    std::lock_guard lock(imageListMutex);
    ImageListData* d = ImageListOf(list);
    if (!d) return -1;
    // A bitmap wider than one image adds one image per image width.
    int n = 1;
    if (bitmap) {
        SIZE sz = ui::BitmapSize(bitmap);
        if (d->cx > 0 && sz.cx > d->cx) n = static_cast<int>(sz.cx / d->cx);
    }
    int first = d->count;
    d->count += n;
    return first;
}
int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF) {
    return ImageList_Add(list, bitmap, nullptr);
}
int ImageList_GetImageCount(HIMAGELIST list) {
    std::lock_guard lock(imageListMutex);
    ImageListData* d = ImageListOf(list);
    return d ? d->count : 0;
}

CImageList::~CImageList() {
    DeleteImageList();
}
BOOL CImageList::Draw(CDC* dc, int image, POINT pt, UINT) {
    if (!dc || image < 0 || image >= GetImageCount()) return FALSE;
    dc->RecordCall(L"ImageList::Draw(" + std::to_wstring(image) + L"," + std::to_wstring(pt.x) + L"," +
                   std::to_wstring(pt.y) + L")");
    return TRUE;
}
HICON CImageList::ExtractIcon(int image) {
    if (image < 0 || image >= GetImageCount()) return nullptr;
    int cx = 0, cy = 0;
    GetIconSize(cx, cy);
    CBitmap colour, mask;
    colour.CreateBitmap(cx, cy, 1, 32, nullptr);
    mask.CreateBitmap(cx, cy, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = static_cast<HBITMAP>(colour.m_hObject);
    info.hbmMask = static_cast<HBITMAP>(mask.m_hObject);
    return ::CreateIconIndirect(&info);
}
BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    if (m_hImageList) return FALSE;
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
}
BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
    if (!Create(cx, cx, ILC_COLOR24 | ILC_MASK, 0, grow)) return FALSE;
    CBitmap bmp;
    if (bmp.LoadBitmap(bitmapId)) Add(&bmp, mask);
    return TRUE;
}
BOOL CImageList::DeleteImageList() {
    if (!m_hImageList) return FALSE;
    ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    return TRUE;
}
int CImageList::Add(CBitmap* bitmap, CBitmap* mask) {
    return ImageList_Add(m_hImageList, bitmap ? static_cast<HBITMAP>(bitmap->m_hObject) : nullptr,
                         mask ? static_cast<HBITMAP>(mask->m_hObject) : nullptr);
}
int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
    return ImageList_AddMasked(m_hImageList, bitmap ? static_cast<HBITMAP>(bitmap->m_hObject) : nullptr,
                               mask);
}
int CImageList::Add(HICON) {
    return ImageList_Add(m_hImageList, nullptr, nullptr);
}
BOOL CImageList::Remove(int index) {
    std::lock_guard lock(imageListMutex);
    ImageListData* d = ImageListOf(m_hImageList);
    if (!d) return FALSE;
    if (index == -1) {
        d->count = 0;
        return TRUE;
    }
    if (index < 0 || index >= d->count) return FALSE;
    --d->count;
    return TRUE;
}
int CImageList::GetImageCount() const {
    return ImageList_GetImageCount(m_hImageList);
}
BOOL CImageList::SetImageCount(UINT count) {
    std::lock_guard lock(imageListMutex);
    ImageListData* d = ImageListOf(m_hImageList);
    if (!d) return FALSE;
    d->count = static_cast<int>(count);
    return TRUE;
}
BOOL CImageList::GetIconSize(int& cx, int& cy) const {
    std::lock_guard lock(imageListMutex);
    ImageListData* d = ImageListOf(m_hImageList);
    if (!d) return FALSE;
    cx = d->cx;
    cy = d->cy;
    return TRUE;
}
COLORREF CImageList::SetBkColor(COLORREF color) {
    std::lock_guard lock(imageListMutex);
    ImageListData* d = ImageListOf(m_hImageList);
    if (!d) return 0xFFFFFFFF;
    COLORREF old = d->bk;
    d->bk = color;
    return old;
}
BOOL CImageList::Attach(HIMAGELIST list) {
    if (m_hImageList || !list) return FALSE;
    m_hImageList = list;
    return TRUE;
}
HIMAGELIST CImageList::Detach() {
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    return h;
}
CImageList* CImageList::FromHandle(HIMAGELIST list) {
    if (!list) return nullptr;
    std::lock_guard lock(imageListMutex);
    auto& slot = imageListWrappers[list];
    if (!slot) {
        slot = std::make_unique<CImageList>();
        slot->m_hImageList = list;
    }
    return slot.get();
}
