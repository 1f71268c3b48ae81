/*
 * Plays the part of the user at dialogs, menus and choosers by turning lines of text into window
 * messages and parent notifications. ScriptedDriver takes its answers from platform::Interaction;
 * RunModal hands each one to ApplyStep, which resolves the control, moves the focus, acts on it
 * and then runs the message queue. ConsoleDriver adds a prompt, a printout of the dialog and a
 * live source reading a stream. Failed answers go to a shared, locked error list, and a failed
 * step also ends its dialog through the session's escape. The current driver, queue filter, mouse
 * hook and host step table are shared by the whole process.
 */
#include "ui/driver.h"
#include "ui/hoststep.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "controlstate.h"
#include "native.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "ui/oledrag.h"
#include "ui/propgrid.h"
#include "win/input.h"

#include <algorithm>
#include <atomic>
#include <cwctype>
#include <istream>
#include <map>
#include <mutex>
#include <ostream>
#include <utility>

using namespace ui::detail;

namespace ui {
namespace {

// How far beside the dialog's lower right corner "mouse leave" puts the cursor.
constexpr int kMouseAside = 8;
// Null means no hook is set; the "mouse leave" step tests for that before calling it.
MouseLeaveHook g_mouseLeaveHook = nullptr;

// Guards `errors`; AddError, ScriptErrors and ClearScriptErrors take it around their access to the
// list.
std::mutex errorMutex;
std::vector<std::wstring> errors;

// Recorded before the lock is taken, so the mutex is never held while Interaction runs.
void AddError(const std::wstring& e) {
    platform::Interaction::Instance().Record(L"[dialog error] " + e);
    std::lock_guard lock(errorMutex);
    errors.push_back(e);
}

// The default driver is built on the first call, so it can be asked for at any point of program
// start.
ScriptedDriver& DefaultDriver() {
    static ScriptedDriver d;
    return d;
}
// Not owned. Null stands for the default driver, which CurrentDriver and SetDriver fill in.
UiDriver* current = nullptr;

// Strips blanks, tabs and line ends from both ends. A string of nothing else gives "", which is
// returned early because `a` is no usable index then.
std::wstring Trim(std::wstring s) {
    std::size_t a = s.find_first_not_of(L" \t\r\n");
    if (a == std::wstring::npos) return L"";
    std::size_t b = s.find_last_not_of(L" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Splits off the first word; `rest` keeps the text after one separating space.
std::wstring Word(std::wstring& rest) {
    // Trimming first also drops blanks at the end of the whole text. With "set 7  two words" the
    // first call gives "set" and leaves "7  two words"; the second gives "7" and leaves " two
    // words", so extra blanks before a value survive.
    rest = Trim(rest);
    std::size_t sp = rest.find_first_of(L" \t");
    std::wstring w = rest.substr(0, sp);
    // substr takes npos as "to the end", so a single word comes back whole and `rest` must be
    // emptied separately.
    rest = sp == std::wstring::npos ? L"" : rest.substr(sp + 1);
    return w;
}

// Succeeds only if the whole string is a number; `out` is left untouched otherwise, so callers can
// preset a default.
bool ParseInt(const std::wstring& s, int& out) {
    if (s.empty()) return false;
    wchar_t* end = nullptr;
    // Base 0 lets the prefix choose the base: "16" and "0x10" both give 16, while "010" gives 8.
    long v = std::wcstol(s.c_str(), &end, 0);
    if (!end || *end) return false;
    out = static_cast<int>(v);
    return true;
}

// Takes four standard button names in either case, or else a number as ParseInt reads it.
bool ParseId(const std::wstring& s, int& out) {
    std::wstring u = Lower(s);
    if (u == L"idok") return out = IDOK, true;
    if (u == L"idcancel") return out = IDCANCEL, true;
    if (u == L"idyes") return out = IDYES, true;
    if (u == L"idno") return out = IDNO, true;
    return ParseInt(s, out);
}

DWORD Style(HWND h) {
    return static_cast<DWORD>(::GetWindowLongW(h, GWL_STYLE));
}

// Sets the focus only when it is elsewhere, so a control that already has it sees no second focus
// change.
void Focus(HWND h) {
    if (::GetFocus() != h) CWnd::FromHandle(h)->SetFocus();
}

// Focus changes send the classes' own notifications to the parent.
struct FocusNotifier {
    // List boxes and buttons report focus only with their notify style set, edits and combo boxes
    // without a condition. A class not named here sends nothing.
    static void Send(HWND h, bool gained) {
        std::wstring cls = Lower(platform::WindowClassName(h));
        if (cls == L"edit")
            NotifyParentCommand(h, gained ? EN_SETFOCUS : EN_KILLFOCUS);
        else if (cls == L"combobox")
            NotifyParentCommand(h, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
        else if (cls == L"listbox" && (Style(h) & LBS_NOTIFY))
            NotifyParentCommand(h, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
        else if (cls == L"button" && (Style(h) & BS_NOTIFY))
            NotifyParentCommand(h, gained ? BN_SETFOCUS : BN_KILLFOCUS);
        else if (cls == L"syslistview32" || cls == L"systreeview32") {
            NMHDR nm{};
            nm.code = gained ? NM_SETFOCUS : NM_KILLFOCUS;
            NotifyParent(h, &nm);
        }
    }
};

// The user's focus move to `h`: the old control hears of it first.
void UserFocus(HWND h) {
    // Read before the move, since afterwards GetFocus would no longer name the control that lost
    // it.
    HWND old = ::GetFocus();
    if (old == h) return;
    Focus(h);
    // A handler run by the focus change may destroy either window, so each is tested again right
    // before its notification.
    if (old && ::IsWindow(old)) FocusNotifier::Send(old, false);
    if (::IsWindow(h)) FocusNotifier::Send(h, true);
}

// Appends the nodes parent first, then its children, whether or not a branch is expanded. Roots A
// (with child B) and C give A, B, C, so C is row 2. Row and Choose must both use this order for a
// row number to mean the same node.
void TreeOrder(TreeState& s, const std::vector<ULONG_PTR>& level, std::vector<ULONG_PTR>& out) {
    for (ULONG_PTR id : level) {
        out.push_back(id);
        TreeOrder(s, s.nodes[id].children, out);
    }
}

// Resolves "N" or "=TEXT" to a row of the control; -1 when there is none.
int Row(HWND h, const std::wstring& cls, const std::wstring& arg) {
    if (arg.empty()) return -1;
    if (arg[0] != L'=') {
        int n = -1;
        return ParseInt(arg, n) ? n : -1;
    }
    std::wstring text = arg.substr(1);
    if (cls == L"combobox" || cls == L"listbox") {
        auto& s = StateOf<ListState>(h);
        for (std::size_t i = 0; i < s.items.size(); ++i)
            if (s.items[i].text == text) return static_cast<int>(i);
    } else if (cls == L"syslistview32") {
        auto& s = StateOf<ListViewState>(h);
        // Only the first column is compared; a row without texts is skipped before its element 0
        // is read.
        for (std::size_t i = 0; i < s.rows.size(); ++i)
            if (!s.rows[i].texts.empty() && s.rows[i].texts[0] == text) return static_cast<int>(i);
    } else if (cls == L"systreeview32") {
        auto& s = StateOf<TreeState>(h);
        std::vector<ULONG_PTR> order;
        TreeOrder(s, s.roots, order);
        for (std::size_t i = 0; i < order.size(); ++i)
            if (s.nodes[order[i]].text == text) return static_cast<int>(i);
    } else if (cls == L"systabcontrol32") {
        auto& s = StateOf<TabState>(h);
        for (std::size_t i = 0; i < s.tabs.size(); ++i)
            if (s.tabs[i].text == text) return static_cast<int>(i);
    }
    return -1;
}

// Gives 0 for a class without rows, so Choose finds every row number out of range there.
int RowCount(HWND h, const std::wstring& cls) {
    if (cls == L"combobox" || cls == L"listbox") return static_cast<int>(StateOf<ListState>(h).items.size());
    if (cls == L"syslistview32") return static_cast<int>(StateOf<ListViewState>(h).rows.size());
    if (cls == L"systreeview32") return static_cast<int>(StateOf<TreeState>(h).nodes.size());
    if (cls == L"systabcontrol32") return static_cast<int>(StateOf<TabState>(h).tabs.size());
    return 0;
}

// Selects a row as a user would: changes the control, then sends the notifications its parent
// would get. On failure `err` is filled and false returned.
bool Choose(HWND h, const std::wstring& cls, const std::wstring& arg, std::wstring& err) {
    if (cls == L"combobox") NotifyParentCommand(h, CBN_DROPDOWN); // handlers may fill the list here
    // Resolved after the drop-down notification, because the row may exist only once the handler
    // has filled the list.
    int row = Row(h, cls, arg);
    if (row < 0 || row >= RowCount(h, cls)) {
        err = L"no row " + arg;
        // The drop-down was already announced, so the failure path has to announce the closing
        // too.
        if (cls == L"combobox") NotifyParentCommand(h, CBN_CLOSEUP);
        return false;
    }
    // CB_SETCURSEL does not notify the parent by itself, so the change, the accepted choice and
    // the closing are sent by hand, in that order and after the selection is in place.
    if (cls == L"combobox") {
        ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        NotifyParentCommand(h, CBN_SELCHANGE);
        NotifyParentCommand(h, CBN_SELENDOK);
        NotifyParentCommand(h, CBN_CLOSEUP);
    } else if (cls == L"listbox") {
        // In a multiple-selection list box a choice toggles the row: choosing a selected row
        // clears it, and other rows keep their state. A single-selection list box moves its one
        // selection instead.
        if (Style(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
            BOOL was = static_cast<BOOL>(::SendMessageW(h, LB_GETSEL, static_cast<WPARAM>(row), 0));
            ::SendMessageW(h, LB_SETSEL, !was, row);
        } else {
            ::SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        }
        if (Style(h) & LBS_NOTIFY) NotifyParentCommand(h, LBN_SELCHANGE);
    } else if (cls == L"syslistview32") {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(h));
        // The other selected rows are cleared first, leaving the chosen row as the only selection.
        // Rows that are not selected are left alone.
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (i != row && list->GetItemState(i, LVIS_SELECTED)) list->SetItemState(i, 0, LVIS_SELECTED);
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The click is reported after the selection, so a handler that reads the selection finds
        // the new row.
        NMITEMACTIVATE nm{};
        nm.hdr.code = NM_CLICK;
        nm.iItem = row;
        NotifyParent(h, &nm.hdr);
    } else if (cls == L"systreeview32") {
        auto& s = StateOf<TreeState>(h);
        std::vector<ULONG_PTR> order;
        TreeOrder(s, s.roots, order);
        auto* tree = static_cast<CTreeCtrl*>(CWnd::FromHandle(h));
        // The row is an index into the parent-first order; the node id found there serves as the
        // item handle.
        tree->SelectItem(reinterpret_cast<HTREEITEM>(order[static_cast<std::size_t>(row)]));
        NMHDR nm{};
        nm.code = NM_CLICK;
        NotifyParent(h, &nm);
    } else if (cls == L"systabcontrol32") {
        NMHDR nm{};
        nm.code = TCN_SELCHANGING;
        // A nonzero answer to TCN_SELCHANGING means the parent forbids leaving the current tab, so
        // the selection is not touched.
        if (NotifyParent(h, &nm) != 0) {
            err = L"the tab control refused the change";
            return false;
        }
        // SetCurSel sends neither of the two tab notifications, so they are sent around it: the
        // question before, the news after.
        static_cast<CTabCtrl*>(CWnd::FromHandle(h))->SetCurSel(row);
        nm.code = TCN_SELCHANGE;
        NotifyParent(h, &nm);
    } else {
        err = L"cannot choose in a " + platform::WindowClassName(h);
        return false;
    }
    return true;
}

// A window inside `parent`, at any depth, that a control path names by `id`:
// a child window with that control id, or a child dialog (a property page, a
// form) made from that dialog template. Nearer ones first, and at each depth
// shown ones before hidden ones.
HWND FindInnerWindow(HWND parent, int id) {
    // The direct children are all tried before any of them is searched inside; after that each
    // child's whole subtree is searched in turn.
    const std::vector<HWND> children = ChildWindows(parent);
    auto names = [id](HWND h) {
        if (::GetDlgCtrlID(h) == id) return true;
        // Looks only at wrappers that already exist, so the search creates none; a window without
        // one can match by control id alone.
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(h));
        return dialog != nullptr && dialog->GetTemplateId() == static_cast<UINT>(id);
    };
    auto shown = [](HWND h) { return (::GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) != 0; };
    // Two passes over the same list, shown windows first. Of two pages using the same id, the one
    // on display wins even if it comes later among the children.
    for (bool visible : {true, false})
        for (HWND child : children)
            if (shown(child) == visible && names(child)) return child;
    for (bool visible : {true, false})
        for (HWND child : children)
            if (shown(child) == visible)
                if (HWND h = FindInnerWindow(child, id)) return h;
    return nullptr;
}

// One part of a control path: a number (IDOK ...) or a name the dialog
// `scope` gives its control (a dialog file's tile key); 0 when neither.
int PathPartId(CWnd* scope, const std::wstring& part) {
    // The number reading goes first, so a name that parses as a number is never looked up as a
    // name. Since 0 means "neither", a literal "0" is refused by the caller as well.
    int id = 0;
    if (ParseId(part, id)) return id;
    auto* named = dynamic_cast<CDialog*>(scope);
    return named ? named->ControlIdByName(part) : 0;
}

// The control a step names: "ID", or "OUTER/ID" for the control ID inside
// the window OUTER of the dialog (FindInnerWindow), "A/B/ID" deeper. A plain
// ID is the session's control (a sheet's shown page first).
HWND ResolveControl(ModalSession& s, const std::wstring& path, std::wstring& err) {
    std::vector<std::wstring> parts;
    // Runs at least once and pushes the text after the last slash too, so `parts` is never empty;
    // a path without a slash gives one part.
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find(L'/', start);
        parts.push_back(path.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start));
        if (slash == std::wstring::npos) break;
        start = slash + 1;
    }
    CWnd* scope = s.window;
    HWND inner = s.window->m_hWnd;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int id = PathPartId(scope, parts[i]);
        if (id == 0) {
            err = L"no control id \"" + parts[i] + L"\" in \"" + path + L"\"";
            return nullptr;
        }
        const bool last = i + 1 == parts.size();
        if (last) {
            // A lone id goes through the session's own lookup; after an outer window, the search
            // is confined to that window.
            HWND h = parts.size() == 1 ? s.control(id) : FindControl(inner, id);
            if (!h) err = L"no control " + path;
            return h;
        }
        inner = FindInnerWindow(inner, id);
        if (!inner) {
            err = L"no window " + parts[i] + L" in \"" + path + L"\"";
            return nullptr;
        }
        // Names are looked up in the window just entered, so each part of the path is read with
        // the names of its own dialog.
        scope = CWnd::FromHandle(inner);
    }
    // Not reached in practice: the last part always returns from inside the loop.
    return nullptr;
}

bool ParseDate(const std::wstring& s, SYSTEMTIME& t) {
    // The time fields start at 0 and may be left out, so "2024-3-5" means midnight of that day.
    // `t` is written only if the text passes.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    int n = swscanf(s.c_str(), L"%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &sec);
    if (n < 3 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 ||
        sec > 59)
        return false;
    // The third member is the day of the week, which is left at 0 and not worked out from the
    // date.
    t = SYSTEMTIME{
        static_cast<WORD>(y),  static_cast<WORD>(mo),  0, static_cast<WORD>(d), static_cast<WORD>(h),
        static_cast<WORD>(mi), static_cast<WORD>(sec), 0};
    return true;
}

// The first item of a property grid with the caption: categories in order,
// each depth first.
CXTPPropertyGridItem* GridItemByCaption(CXTPPropertyGridItem* item, const std::wstring& caption) {
    // The null test lets callers pass the result of GetCategory or GetChild straight in.
    if (!item) return nullptr;
    if (std::wstring(item->GetCaption().GetString()) == caption) return item;
    for (int i = 0; i < item->GetChildCount(); ++i)
        if (CXTPPropertyGridItem* found = GridItemByCaption(item->GetChild(i), caption)) return found;
    return nullptr;
}

// "CAPTION=VALUE" on a property grid: the user typing the value into the
// item's field and leaving it.
bool SetGridItem(HWND h, const std::wstring& text, std::wstring& err) {
    auto* grid = dynamic_cast<CXTPPropertyGrid*>(CWnd::FromHandle(h));
    // Split at the first '=', so a value may contain more of them: "Path=a=b" sets the item "Path"
    // to "a=b".
    const std::size_t equals = text.find(L'=');
    if (!grid || equals == std::wstring::npos) {
        err = L"a property grid takes CAPTION=VALUE";
        return false;
    }
    const std::wstring caption = text.substr(0, equals);
    CXTPPropertyGridItem* item = nullptr;
    // Stops at the first category that yields a match, so with duplicate captions the earlier
    // category wins.
    for (int i = 0; i < grid->GetCategoryCount() && !item; ++i)
        item = GridItemByCaption(grid->GetCategory(i), caption);
    if (!item) {
        err = L"no grid item \"" + caption + L"\"";
        return false;
    }
    // Edit's refusal is reported as a read-only item.
    if (!item->Edit(text.substr(equals + 1).c_str())) {
        err = L"grid item \"" + caption + L"\" is read-only";
        return false;
    }
    return true;
}

// An edit or a rich edit (the rich edit's class names, lower case).
bool IsEditClass(const std::wstring& cls) {
    return cls == L"edit" || cls == L"richedit20w" || cls == L"richedit20a" || cls == L"richedit";
}

// Gives the control a new value in one go, unlike TypeText, which sends single characters. It
// respects read-only, styles and text limits, and tells the parent where the class calls for it.
// `cls` must be lower case.
bool SetValue(HWND h, const std::wstring& cls, const std::wstring& text, std::wstring& err) {
    if (cls == L"xtppropertygrid") return SetGridItem(h, text, err);
    if (IsEditClass(cls)) {
        if (Style(h) & ES_READONLY) {
            err = L"the edit is read-only";
            return false;
        }
        // The style rules are applied to the text here, before it is stored whole. With ES_NUMBER
        // and a limit of 2, "1a24" becomes "124" and then "12"; cutting first would have left only
        // "1".
        std::wstring t = text;
        if (Style(h) & ES_NUMBER) std::erase_if(t, [](wchar_t c) { return c < L'0' || c > L'9'; });
        if (Style(h) & ES_UPPERCASE)
            for (auto& c : t)
                c = static_cast<wchar_t>(std::towupper(c));
        if (Style(h) & ES_LOWERCASE)
            for (auto& c : t)
                c = static_cast<wchar_t>(std::towlower(c));
        auto limit = static_cast<std::size_t>(::SendMessageW(h, EM_GETLIMITTEXT, 0, 0));
        // Guarded by the comparison because resize would pad a shorter text with null characters
        // up to the limit.
        if (t.size() > limit) t.resize(limit);
        ::SetWindowTextW(h, t.c_str());
        ::SendMessageW(h, EM_SETMODIFY, TRUE, 0);
        return true;
    }
    if (cls == L"combobox") {
        // The two low style bits hold the combo box type. A drop-down list has no field to type
        // into, so the text is chosen as a row and must match one.
        if ((Style(h) & 0x3) == CBS_DROPDOWNLIST) return Choose(h, cls, L"=" + text, err);
        auto& s = StateOf<ListState>(h);
        std::wstring t = text.substr(0, static_cast<std::size_t>(s.limit));
        SetRawText(h, t);
        s.cur = s.Find(-1, t, true);
        // Both come after the text is in place, in the order a combo box sends them while the user
        // types.
        NotifyParentCommand(h, CBN_EDITUPDATE);
        NotifyParentCommand(h, CBN_EDITCHANGE);
        return true;
    }
    if (cls == L"msctls_updown32" || cls == L"msctls_trackbar32" || cls == L"scrollbar") {
        int v = 0;
        if (!ParseInt(text, v)) {
            err = L"not a number: " + text;
            return false;
        }
        // The three range controls share one state type. The up-down asks its parent before
        // moving, the other two are moved directly, and then all of them report through the scroll
        // messages.
        auto& s = StateOf<RangeState>(h);
        bool vertical = cls == L"msctls_trackbar32" ? (Style(h) & TBS_VERT) != 0 : !(Style(h) & UDS_HORZ);
        if (cls == L"msctls_updown32") {
            NMUPDOWN nm{};
            nm.hdr.code = UDN_DELTAPOS;
            nm.iPos = s.pos;
            // The change is passed as a difference: going from 10 to 15 gives a delta of 5.
            nm.iDelta = v - s.pos;
            // A refusal counts as a completed step: the position stays, no scroll message is sent
            // and no error is raised.
            if (NotifyParent(h, &nm.hdr) != 0) return true; // the parent refused the change
            static_cast<CSpinButtonCtrl*>(CWnd::FromHandle(h))->SetPos(v);
        } else {
            StateOf<RangeState>(h).pos = v;
            StateOf<RangeState>(h).Clamp();
        }
        // Read back from the state instead of using `v`, so the parent hears the position the
        // control really holds after clamping.
        int pos = StateOf<RangeState>(h).pos;
        HWND parent = ::GetParent(h);
        // The parent gets the final position first and the end of scrolling second, with the
        // control's handle in both messages.
        UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
        ::SendMessageW(parent, msg, MAKEWPARAM(SB_THUMBPOSITION, pos), reinterpret_cast<LPARAM>(h));
        ::SendMessageW(parent, msg, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(h));
        return true;
    }
    if (cls == L"sysdatetimepick32") {
        SYSTEMTIME t{};
        if (!ParseDate(text, t)) {
            err = L"not a date: " + text;
            return false;
        }
        auto& s = StateOf<DateTimeState>(h);
        // The state is written before the notification, so a handler that asks the control for its
        // date gets the new one. Clearing `none` marks a date as present.
        s.time = t;
        s.none = false;
        NMDATETIMECHANGE nm{};
        nm.nmhdr.code = DTN_DATETIMECHANGE;
        nm.dwFlags = GDT_VALID;
        nm.st = t;
        NotifyParent(h, &nm.nmhdr);
        return true;
    }
    if (cls == L"static") {
        ::SetWindowTextW(h, text.c_str());
        return true;
    }
    err = L"cannot type into a " + platform::WindowClassName(h);
    return false;
}

// A button gets a real click message and does its own work; a static has only its parent told.
bool Press(HWND dialog, HWND h, std::wstring& err) {
    std::wstring cls = Lower(platform::WindowClassName(h));
    if (cls == L"button") {
        ::SendMessageW(h, BM_CLICK, 0, 0);
        return true;
    }
    if (cls == L"static") {
        NotifyParentCommand(h, STN_CLICKED);
        return true;
    }
    err = L"cannot click a " + platform::WindowClassName(h);
    return false;
}

// "N M": the left button pressed and released in the middle of the cell of
// row N (or =TEXT), column M of a list view, as the user's click there.
bool ClickCell(HWND h, const std::wstring& cls, std::wstring cell, std::wstring& err) {
    if (cls != L"syslistview32") {
        err = L"a cell is clicked in a list view only";
        return false;
    }
    // The row is a single word here, so "=TEXT" cannot contain blanks in this step; "choose" takes
    // the rest of the line and allows them.
    const std::wstring rowText = Word(cell);
    const std::wstring columnText = Trim(cell);
    auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(h));
    const int row = Row(h, cls, rowText);
    int column = -1;
    RECT r{};
    // The order of the tests matters: row and column must be known to be usable before the cell's
    // rectangle is requested.
    if (row < 0 || row >= list->GetItemCount() || !ParseInt(columnText, column) ||
        !list->GetSubItemRect(row, column, LVIR_BOUNDS, r)) {
        err = L"no cell " + rowText + L" " + columnText;
        return false;
    }
    // A cell from 40 to 100 across and 20 to 40 down is clicked at (70, 30), in the list view's
    // client coordinates.
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(h, WM_LBUTTONUP, 0, at);
    return true;
}

// Runs a key the way a dialog's message loop would: pre-translation first, then the dialog's own
// meaning of Enter, Escape and Tab, and otherwise the focused control. ApplyStep sets the keyboard
// state around this call.
void PressKey(ModalSession& s, UINT vk) {
    HWND dialog = s.window->m_hWnd;
    HWND target = ::GetFocus();
    // Focus may lie in no window or in one outside the dialog; the key then goes to the dialog
    // itself.
    if (!target || (target != dialog && !s.window->IsChild(CWnd::FromHandle(target)))) target = dialog;
    MSG msg{target, WM_KEYDOWN, vk, 0, 0, {}};
    // True means a window in the chain consumed the key, so the default handling must not run as
    // well.
    if (CWnd::WalkPreTranslateTree(dialog, &msg)) return;
    if (vk == VK_RETURN) {
        // The default button, or IDOK.
        DWORD def = static_cast<DWORD>(::SendMessageW(dialog, DM_GETDEFID, 0, 0));
        // The high word says whether the dialog has a default button; without that mark the low
        // word is no id, and IDOK stands in.
        int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        HWND button = ::GetDlgItem(dialog, id);
        // A disabled default button swallows Enter. Without this test the command would reach the
        // dialog although the button cannot be pressed.
        if (button && !::IsWindowEnabled(button)) return;
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    } else if (vk == VK_ESCAPE) {
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    } else if (vk == VK_TAB) {
        // A negative value means the key is down. "shift+tab" works because ApplyStep has marked
        // Shift as pressed before this is read.
        BOOL back = ::GetKeyState(VK_SHIFT) < 0;
        if (CWnd* next = s.window->GetNextDlgTabItem(CWnd::FromHandle(::GetFocus()), back))
            UserFocus(next->m_hWnd);
    } else {
        ::SendMessageW(target, WM_KEYDOWN, vk, 0);
    }
}

} // namespace

// Returns a copy made under the lock, so the caller can walk it while new errors arrive.
std::vector<std::wstring> ScriptErrors() {
    std::lock_guard lock(errorMutex);
    return errors;
}

void ClearScriptErrors() {
    std::lock_guard lock(errorMutex);
    errors.clear();
}

UiDriver& CurrentDriver() {
    return current ? *current : DefaultDriver();
}

// The driver is not owned and must stay alive while it is set. The returned pointer is never null:
// with none set it is the default driver, so passing it back restores the earlier behaviour.
// Passing null also selects the default.
UiDriver* SetDriver(UiDriver* driver) {
    UiDriver* old = current ? current : &DefaultDriver();
    current = driver;
    return old;
}

namespace {
// Atomic, so the filter can be swapped on one thread while another is reading it, without a lock.
std::atomic<QueueFilter> queueFilter{nullptr};
} // namespace

// Returns the filter that was in place, so a caller can put it back; null removes filtering.
QueueFilter SetQueueFilter(QueueFilter filter) {
    return queueFilter.exchange(filter);
}

bool FilterQueuedMessage(MSG* msg) {
    // Loaded once, so the pointer tested is the pointer called even if the filter is swapped in
    // between. True means the message is consumed.
    QueueFilter f = queueFilter.load();
    return f && msg && f(msg);
}

// Handles what is waiting in the queue and returns, without blocking for more. The filter sees a
// message first, then pre-translation up to `top`, then normal dispatch.
void PumpMessages(HWND top) {
    MSG msg;
    // The bound of 10000 messages ends the loop even if handlers keep posting new ones.
    for (int guard = 0; guard < 10000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
        // Taking WM_QUIT off the queue would hide it from the loops further out, so it is posted
        // again with the same exit code and pumping stops.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (FilterQueuedMessage(&msg)) continue;
        // Messages without a window belong to the thread and have no window chain to be
        // pre-translated by.
        if (msg.hwnd && CWnd::WalkPreTranslateTree(top, &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void TypeText(HWND control, std::wstring_view text) {
    // Taken once at the start, as the control may be gone by a later character.
    HWND top = ::GetAncestor(control, GA_ROOT);
    for (wchar_t ch : text) {
        // A handler for the previous character may have destroyed the control; the remaining text
        // is dropped then.
        if (!::IsWindow(control)) return;
        MSG msg{control, WM_CHAR, static_cast<WPARAM>(ch), 1, 0, {}};
        // A character consumed in pre-translation is not sent to the control as well.
        if (CWnd::WalkPreTranslateTree(top, &msg)) continue;
        ::SendMessageW(control, WM_CHAR, ch, 1);
    }
}

// Wraps a single dialog in a temporary session. No page selector is supplied, so the "page" step
// fails here as "not a property sheet".
bool ApplyStep(CWnd& dialog, const std::wstring& step, std::wstring* error) {
    ModalSession s;
    s.window = &dialog;
    // The callbacks capture the handle by value, so asking whether the dialog has ended does not
    // touch the CWnd object.
    HWND self = dialog.m_hWnd;
    s.ended = [self] { return !::IsWindow(self); };
    s.escape = [self] { ::SendMessageW(self, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); };
    s.control = [self](int id) { return FindControl(self, id); };
    return ApplyStep(s, step, error);
}

// Runs one step: the first word picks the action, and the remaining words are read as that action
// needs them. False comes with a reason in `error` if one was passed. Most successful steps finish
// by running the queue, so the next step sees the results.
bool ApplyStep(ModalSession& s, const std::wstring& step, std::wstring* error) {
    std::wstring err;
    auto fail = [&](std::wstring why) {
        if (error) *error = why;
        return false;
    };
    std::wstring rest = step;
    std::wstring cmd = Lower(Word(rest));
    HWND dialog = s.window ? s.window->m_hWnd : nullptr;
    if (!dialog) return fail(L"no dialog");
    if (cmd == L"ok") {
        // The button is looked up through the session, which may place it outside the dialog's
        // direct children.
        HWND ok = s.control(IDOK);
        if (ok && !::IsWindowEnabled(ok)) return fail(L"OK is disabled");
        if (ok) {
            // The focus moves first, so the field being edited gets its focus-loss notification
            // before OK is handled.
            UserFocus(ok);
            ::SendMessageW(ok, BM_CLICK, 0, 0);
        } else {
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
        PumpMessages(dialog);
        return true;
    }
    if (cmd == L"cancel") {
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        PumpMessages(dialog);
        return true;
    }
    if (cmd == L"wait") {
        int ms = 0;
        // Negative values are refused before the cast to UINT, where -1 would turn into
        // 4294967295.
        if (!ParseInt(Trim(rest), ms) || ms < 0) return fail(L"wait needs milliseconds");
        platform::AdvanceClock(static_cast<UINT>(ms));
        PumpMessages(dialog);
        return true;
    }
    if (cmd == L"key") {
        std::wstring k = Lower(Trim(rest));
        // Modifiers first: "ctrl+end", "shift+tab", "ctrl+shift+home".
        std::vector<int> held;
        // Each round strips one modifier: "ctrl+shift+home" leaves Ctrl and Shift in `held` and
        // "home" in `k`. A '+' at the very front ends the loop.
        for (std::size_t plus; (plus = k.find(L'+')) != std::wstring::npos && plus > 0;) {
            std::wstring mod = k.substr(0, plus);
            if (mod == L"ctrl" || mod == L"control")
                held.push_back(VK_CONTROL);
            else if (mod == L"shift")
                held.push_back(VK_SHIFT);
            else if (mod == L"alt")
                held.push_back(VK_MENU);
            else
                return fail(L"unknown key " + k);
            k = k.substr(plus + 1);
        }
        static const std::pair<const wchar_t*, UINT> names[] = {
            {L"enter", VK_RETURN}, {L"return", VK_RETURN}, {L"esc", VK_ESCAPE}, {L"escape", VK_ESCAPE},
            {L"tab", VK_TAB},      {L"home", VK_HOME},     {L"end", VK_END},    {L"left", VK_LEFT},
            {L"right", VK_RIGHT},  {L"up", VK_UP},         {L"down", VK_DOWN},  {L"delete", VK_DELETE},
            {L"f2", VK_F2}};
        int vk = 0;
        auto named =
            std::find_if(std::begin(names), std::end(names), [&](const auto& n) { return k == n.first; });
        // The order of the cases decides the meaning. "f5" becomes VK_F1 + 4, while a lone "f" is
        // the letter key. "5" is the digit key, but a longer number such as "13" is taken as a key
        // code, here that of Enter.
        if (named != std::end(names))
            vk = static_cast<int>(named->second);
        else if (k.size() == 1 && std::iswalnum(k[0]))
            vk = static_cast<int>(std::towupper(k[0])); // a letter or digit key: its capital
        else if (int f = 0; k.size() >= 2 && k[0] == L'f' && ParseInt(k.substr(1), f) && f >= 1 && f <= 24)
            vk = static_cast<int>(VK_F1) + f - 1;
        else if (k == L"backspace" || k == L"insert" || k == L"space")
            vk = static_cast<int>(k == L"backspace" ? VK_BACK : k == L"insert" ? VK_INSERT : VK_SPACE);
        else if (!ParseInt(k, vk))
            return fail(L"unknown key " + k);
        {
            // The keyboard state says which keys are down while the key is handled.
            for (int m : held)
                platform::SetKeyDown(m, true);
            // Pressed after its modifiers and released before them; the modifiers then go up in
            // reverse order, as on a real keyboard.
            platform::SetKeyDown(vk, true);
            PressKey(s, static_cast<UINT>(vk));
            platform::SetKeyDown(vk, false);
            for (auto m = held.rbegin(); m != held.rend(); ++m)
                platform::SetKeyDown(*m, false);
        }
        PumpMessages(dialog);
        return true;
    }
    if (cmd == L"mouse") {
        // mouse leave / mouse over: the cursor leaves the dialog for the
        // window beside it, or comes over the dialog's client area.
        const std::wstring where = Lower(Trim(rest));
        if (where != L"leave" && where != L"over") return fail(L"mouse needs leave or over");
        CWnd* wnd = s.window;
        RECT window{};
        wnd->GetWindowRect(&window);
        if (where == L"over") {
            RECT client{};
            wnd->GetClientRect(&client);
            // The centre is worked out in client coordinates and has to be converted, since
            // MoveMouse is given screen positions like those of GetWindowRect.
            POINT inside{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
            wnd->ClientToScreen(&inside);
            ui::MoveMouse(inside);
        } else {
            // With the lower right corner at (400, 300) the cursor goes to (408, 308), clear of
            // the dialog in both directions.
            ui::MoveMouse(POINT{window.right + kMouseAside, window.bottom + kMouseAside});
            ::SendMessageW(dialog, WM_MOUSELEAVE, 0, 0);
            // Called after the dialog has handled the leave message; the pointer is copied first,
            // so the one tested is the one called.
            if (MouseLeaveHook hook = g_mouseLeaveHook) hook(dialog);
        }
        PumpMessages(dialog);
        return true;
    }
    if (cmd == L"page") {
        int n = 0;
        if (!ParseInt(Trim(rest), n)) return fail(L"page needs a number");
        // Dialogs that are not sheets leave the selector empty, so it is tested before the call.
        if (!s.selectPage) return fail(L"not a property sheet");
        if (!s.selectPage(n)) return fail(L"page " + std::to_wstring(n) + L" cannot be shown");
        PumpMessages(dialog);
        return true;
    }
    if (cmd == L"drag") {
        // drag ID N TARGET [M]: row N of the list view ID dragged onto the
        // window TARGET, over its row M when given (ui/oledrag.h).
        const std::wstring idText = Word(rest), rowText = Word(rest), targetText = Word(rest);
        const std::wstring atText = Trim(rest);
        HWND from = ResolveControl(s, idText, err);
        if (!from) return fail(err);
        HWND to = ResolveControl(s, targetText, err);
        if (!to) return fail(err);
        if (!::IsWindowVisible(from) || !::IsWindowEnabled(from))
            return fail(L"control " + idText + L" is hidden or disabled");
        const int row = Row(from, Lower(platform::WindowClassName(from)), rowText);
        // -1 here means "no target row given", which is allowed; the check that follows turns it
        // into an error only when a row was named.
        const int at = atText.empty() ? -1 : Row(to, Lower(platform::WindowClassName(to)), atText);
        if (!atText.empty() && at < 0) return fail(L"no row " + atText);
        if (!ui::DragListItem(from, row, to, at, &err)) return fail(err);
        PumpMessages(dialog);
        return true;
    }
    static const std::wstring withControl[] = {L"set",    L"type",  L"check",    L"uncheck", L"choose",
                                               L"select", L"click", L"dblclick", L"column",  L"label"};
    // Unknown words are refused before a control id is read, so the message blames the step and
    // not a missing control.
    if (std::find(std::begin(withControl), std::end(withControl), cmd) == std::end(withControl))
        return fail(L"unknown step \"" + step + L"\"");
    std::wstring idText = Word(rest);
    HWND h = ResolveControl(s, idText, err);
    if (!h) return fail(err);
    // A user could not reach a hidden or disabled control either, so these steps fail before focus
    // moves or a notification is sent.
    if (!::IsWindowVisible(h)) return fail(L"control " + idText + L" is hidden");
    if (!::IsWindowEnabled(h)) return fail(L"control " + idText + L" is disabled");
    std::wstring cls = Lower(platform::WindowClassName(h));
    bool ok = true;
    if (cmd == L"set") {
        UserFocus(h);
        // `rest` is passed untrimmed, so blanks beyond the one separator stay part of the value.
        ok = SetValue(h, cls, rest, err);
    } else if (cmd == L"type") {
        // Tested before the focus moves, so a wrong control class leaves the dialog as it was.
        if (!IsEditClass(cls)) return fail(L"control " + idText + L" is not an edit");
        UserFocus(h);
        TypeText(h, rest);
    } else if ((cmd == L"check" || cmd == L"uncheck") && cls == L"listbox") {
        // A check list box's item: its check box clicked when it differs.
        CWnd* box = CWnd::FromHandlePermanent(h);
        // The window class is plain "listbox" for check lists too; only the wrapper's runtime
        // class tells them apart.
        if (box == nullptr || !box->IsKindOf(RUNTIME_CLASS(CCheckListBox)))
            return fail(L"control " + idText + L" is not a check list box");
        std::wstring rowText = Trim(rest);
        int row = -1;
        const int rows = static_cast<int>(::SendMessageW(h, LB_GETCOUNT, 0, 0));
        // Rows are given by number alone in this step; the "=TEXT" form is not read here.
        if (!ParseInt(rowText, row) || row < 0 || row >= rows) return fail(L"no row " + rowText);
        UserFocus(h);
        const int want = cmd == L"check" ? BST_CHECKED : BST_UNCHECKED;
        // The parent hears of a change only when there is one, so repeating "check" on a checked
        // row sends no second notification.
        if (::SendMessageW(h, ui::LB_STANDIN_GETCHECK, static_cast<WPARAM>(row), 0) != want) {
            ::SendMessageW(h, ui::LB_STANDIN_SETCHECK, static_cast<WPARAM>(row), want);
            NotifyParentCommand(h, CLBN_CHKCHANGE);
        }
    } else if (cmd == L"check" || cmd == L"uncheck") {
        if (cls != L"button") return fail(L"control " + idText + L" is not a check box");
        DWORD type = Style(h) & BS_TYPEMASK;
        bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
        bool want = cmd == L"check";
        // Clicking a radio button can only select it, so there is no click that would carry out
        // "uncheck".
        if (radio && !want) return fail(L"a radio button is cleared by choosing another");
        UserFocus(h);
        // A check box is clicked only when it is not yet as wanted, because a click would flip it.
        // A radio button is clicked even when already chosen, so its click handler runs.
        if ((::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED) != want || radio)
            ::SendMessageW(h, BM_CLICK, 0, 0);
    } else if (cmd == L"choose" || cmd == L"select") {
        UserFocus(h);
        ok = Choose(h, cls, Trim(rest), err);
    } else if (cmd == L"click") {
        UserFocus(h);
        const std::wstring cell = Trim(rest);
        // Without further text the control itself is clicked; with it, the text is read as row and
        // column of a list view.
        ok = cell.empty() ? Press(dialog, h, err) : ClickCell(h, cls, cell, err);
    } else if (cmd == L"dblclick") {
        UserFocus(h);
        std::wstring arg = Trim(rest);
        // The row is selected first, with the notifications of a single choice, before the double
        // click is reported.
        if (!arg.empty() && !Choose(h, cls, arg, err)) return fail(err);
        if (cls == L"listbox") {
            if (Style(h) & LBS_NOTIFY) NotifyParentCommand(h, LBN_DBLCLK);
        } else if (cls == L"syslistview32" || cls == L"systreeview32") {
            NMITEMACTIVATE nm{};
            nm.hdr.code = NM_DBLCLK;
            // Without an argument Row gives -1, the mark for no item; a tree view gets -1 in each
            // case.
            nm.iItem = cls == L"syslistview32" ? Row(h, cls, arg) : -1;
            NotifyParent(h, &nm.hdr);
        } else if (cls == L"button") {
            NotifyParentCommand(h, BN_DOUBLECLICKED);
        } else if (cls == L"combobox") {
            NotifyParentCommand(h, CBN_DBLCLK);
        } else {
            ok = false;
            err = L"cannot double-click a " + platform::WindowClassName(h);
        }
    } else if (cmd == L"column") {
        int col = 0;
        if (cls != L"syslistview32" || !ParseInt(Trim(rest), col))
            return fail(L"column needs a list view and a number");
        // The header tells the list view first (HDN_ITEMCLICK), then the list
        // view its parent (LVN_COLUMNCLICK).
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(h));
        // The header is optional; without one, only the list view's own notification is sent.
        if (CHeaderCtrl* header = list->GetHeaderCtrl()) {
            NMHEADER hn{};
            hn.hdr.code = HDN_ITEMCLICK;
            hn.iItem = col;
            NotifyParent(header->m_hWnd, &hn.hdr);
        }
        NMLISTVIEW nm{};
        nm.hdr.code = LVN_COLUMNCLICK;
        // A column click concerns no row, so the item is -1 and the column travels in iSubItem.
        nm.iItem = -1;
        nm.iSubItem = col;
        NotifyParent(h, &nm.hdr);
    } else if (cmd == L"label") {
        if (cls != L"syslistview32") return fail(L"label needs a list view");
        // Takes the row as one word; what remains after one separating blank is the new label,
        // which may contain blanks.
        std::wstring rowText = Word(rest);
        int row = Row(h, cls, rowText);
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(h));
        if (row < 0 || row >= list->GetItemCount()) return fail(L"no row " + rowText);
        UserFocus(h);
        // EditLabel is skipped when this row is already being edited, for instance because a focus
        // handler started it. A refusal ends the step as a success, without an error.
        if (list->GetEditingItem() != row && !list->EditLabel(row))
            return true; // the parent refused the edit
        list->EndLabelEdit(rest.c_str());
    }
    // On failure the queue is not run here; `err` was filled by the helper that refused.
    if (!ok) return fail(err);
    PumpMessages(dialog);
    return true;
}

// ---------------------------------------------------------------------------
// Scripted driver

namespace {

// The entries of a filter in the framework's form ("A(*.a)|*.a|B|*.b||"):
// description and pattern pairs.
std::size_t FilterEntryCount(const std::wstring& filter) {
    // In "A(*.a)|*.a|B|*.b||" four fields are counted before the empty one ends the loop, giving 2
    // entries. An empty filter gives 0, and a filter without the closing bars still has its last
    // field counted.
    std::size_t fields = 0, start = 0;
    while (start < filter.size()) {
        std::size_t bar = filter.find(L'|', start);
        if (bar == std::wstring::npos) bar = filter.size();
        if (bar == start) break; // the closing "||"
        ++fields;
        start = bar + 1;
    }
    return fields / 2;
}

} // namespace

void ScriptedDriver::RunModal(ModalSession& s) {
    auto& in = platform::Interaction::Instance();
    // Read once at the start; the same caption labels the requests for steps and the errors even
    // if the dialog changes its title later.
    CString caption;
    s.window->GetWindowText(caption);
    // Lets messages posted during set-up be handled before the first step looks at the dialog.
    PumpMessages(s.window->m_hWnd);
    while (!s.ended()) {
        BeforeStep(s);
        auto step = in.Next(L"dialog", caption.str());
        // With no step left the dialog would stay open forever, so the session is escaped.
        if (!step) {
            s.escape();
            break;
        }
        std::wstring err;
        if (!ApplyStep(s, *step, &err)) {
            AddError(caption.str() + L": " + *step + L": " + err);
            // The failing step may itself have closed the dialog, so escape is sent only to one
            // that is still open. Later steps are not tried in this session.
            if (!s.ended()) s.escape();
            break;
        }
    }
}

// An empty result means no files: cancelled, no answer left, or an answer that was refused and
// added to the error list.
std::optional<std::vector<std::wstring>> ScriptedDriver::AskFiles(const FileDialogRequest& r) {
    std::wstring shown = (r.title.empty() ? std::wstring(r.open ? L"打开" : L"另存为") : r.title);
    platform::Interaction::Instance().Record(L"[file dialog] " + shown + L" (" + r.filter + L")");
    BeforeAnswer(shown);
    auto step = platform::Interaction::Instance().Next(L"dialog", shown);
    if (!step) return std::nullopt;
    std::wstring rest = *step;
    std::wstring cmd = Lower(Word(rest));
    // "filter N" selects the N-th filter entry before the file is chosen.
    while (cmd == L"filter") {
        const std::wstring number = Trim(rest);
        const std::size_t entries = FilterEntryCount(r.filter);
        wchar_t* end = nullptr;
        // Read in base 10, unlike the numbers in dialog steps, so "010" is 10. Numbering starts at
        // 1; with no entries each number is refused.
        const unsigned long n = std::wcstoul(number.c_str(), &end, 10);
        if (number.empty() || *end || n < 1 || n > entries) {
            AddError(shown + L": " + *step + L": the dialog has filter entries 1 to " +
                     std::to_wstring(entries));
            return std::nullopt;
        }
        // Written at once, so the caller's index keeps the new value even if the next answer
        // cancels.
        if (r.filterIndex) *r.filterIndex = static_cast<DWORD>(n);
        step = platform::Interaction::Instance().Next(L"dialog", shown);
        if (!step) return std::nullopt;
        rest = *step;
        cmd = Lower(Word(rest));
    }
    if (cmd == L"cancel") return std::nullopt;
    if (cmd != L"file" || Trim(rest).empty()) {
        AddError(shown + L": " + *step + L": a file dialog needs \"file PATH\"");
        return std::nullopt;
    }
    std::vector<std::wstring> files;
    std::wstring all = Trim(rest);
    std::size_t start = 0;
    // `start` may equal the size after a closing '|'; that last piece is empty and is dropped like
    // other blank ones. "a.txt | b.txt" gives two trimmed paths.
    while (start <= all.size()) {
        std::size_t bar = all.find(L'|', start);
        std::wstring one =
            Trim(all.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start));
        if (!one.empty()) files.push_back(one);
        if (bar == std::wstring::npos) break;
        start = bar + 1;
    }
    // Checked after splitting, so stray bars around a single path do not count as a second file.
    if (files.size() > 1 && !(r.flags & OFN_ALLOWMULTISELECT)) {
        AddError(shown + L": " + *step + L": the dialog takes one file");
        return std::nullopt;
    }
    return files;
}

// Shares the cancel and error rules of AskFiles but takes one path, which may contain blanks
// because the whole remaining text is used.
std::optional<std::wstring> ScriptedDriver::AskFolder(const std::wstring& title) {
    platform::Interaction::Instance().Record(L"[folder dialog] " + title);
    BeforeAnswer(title);
    auto step = platform::Interaction::Instance().Next(L"dialog", title);
    if (!step) return std::nullopt;
    std::wstring rest = *step;
    std::wstring cmd = Lower(Word(rest));
    if (cmd == L"cancel") return std::nullopt;
    if (cmd != L"folder" || Trim(rest).empty()) {
        AddError(title + L": " + *step + L": the folder browser needs \"folder PATH\"");
        return std::nullopt;
    }
    return Trim(rest);
}

std::optional<COLORREF> ScriptedDriver::AskColor(COLORREF initial) {
    wchar_t shown[64];
    // The same text serves as record, prompt and error prefix, so a colour request can be
    // recognised by its starting value.
    swprintf(shown, 64, L"颜色 %d,%d,%d", GetRValue(initial), GetGValue(initial), GetBValue(initial));
    platform::Interaction::Instance().Record(std::wstring(L"[color dialog] ") + shown);
    BeforeAnswer(shown);
    auto step = platform::Interaction::Instance().Next(L"dialog", shown);
    if (!step) return std::nullopt;
    std::wstring rest = *step;
    std::wstring cmd = Lower(Word(rest));
    if (cmd == L"cancel") return std::nullopt;
    int r = -1, g = -1, b = -1;
    // The blanks in the format match none or many, so "1,2,3" and "1 , 2 , 3" both work. Starting
    // at -1 and testing each part keeps values outside 0 to 255 from reaching RGB.
    if (cmd != L"color" || swscanf(Trim(rest).c_str(), L"%d , %d , %d", &r, &g, &b) != 3 || r < 0 ||
        r > 255 || g < 0 || g > 255 || b < 0 || b > 255) {
        AddError(std::wstring(shown) + L": " + *step + L": the colour dialog needs \"color R,G,B\"");
        return std::nullopt;
    }
    return RGB(r, g, b);
}

namespace {
// Searches depth first in menu order. Popups are entered but never matched themselves, and
// separators are passed over. The result points into `menu` and is valid only as long as that is.
const MenuEntry* FindEntry(const std::vector<MenuEntry>& menu,
                           const std::function<bool(const MenuEntry&)>& match) {
    for (const auto& e : menu) {
        if (e.flags & MF_POPUP) {
            if (auto* f = FindEntry(e.popup, match)) return f;
        } else if (!(e.flags & MF_SEPARATOR) && match(e)) {
            return &e;
        }
    }
    return nullptr;
}
// Builds one line, such as "Open (101) | More [Cut (102)]": commands carry their id, submenus
// their contents in brackets.
void MenuText(const std::vector<MenuEntry>& menu, std::wstring& out) {
    for (const auto& e : menu) {
        if (e.flags & MF_SEPARATOR) continue;
        if (!out.empty()) out += L" | ";
        out += e.text;
        if (!(e.flags & MF_POPUP)) out += L" (" + std::to_wstring(e.id) + L")";
        if (e.flags & MF_POPUP) {
            // A submenu gets its own string, so its first entry is not preceded by a bar.
            std::wstring sub;
            MenuText(e.popup, sub);
            out += L" [" + sub + L"]";
        }
    }
}
} // namespace

// Returns the chosen command's id, or 0 for cancel, no answer, an unknown command or a disabled
// one; the last two are also added to the error list.
UINT ScriptedDriver::AskMenu(const std::vector<MenuEntry>& menu) {
    std::wstring shown;
    MenuText(menu, shown);
    platform::Interaction::Instance().Record(L"[menu] " + shown);
    BeforeAnswer(L"menu: " + shown);
    auto step = platform::Interaction::Instance().Next(L"dialog", L"menu");
    if (!step) return 0;
    std::wstring rest = *step;
    std::wstring cmd = Lower(Word(rest));
    if (cmd == L"cancel") return 0;
    std::wstring arg = Trim(rest);
    const MenuEntry* e = nullptr;
    int id = 0;
    if (cmd == L"menu" && !arg.empty() && arg[0] == L'=') {
        std::wstring text = arg.substr(1);
        // The text as shown: without '&' marks and a trailing "(&X)" accelerator.
        e = FindEntry(menu, [&](const MenuEntry& m) {
            std::wstring t = m.text;
            std::size_t acc = t.rfind(L"(&");
            // "Save(&S)" has "(&" at 4 and a length of 8, so it is cut to "Save". The length test
            // limits this to a single letter in brackets at the very end.
            if (acc != std::wstring::npos && t.size() == acc + 4 && t.back() == L')') t.erase(acc);
            std::erase(t, L'&');
            // Either spelling is accepted: the raw menu text with its marks, or the text as
            // displayed.
            return m.text == text || t == text;
        });
    } else if (cmd == L"menu" && ParseInt(arg, id)) {
        e = FindEntry(menu, [&](const MenuEntry& m) { return static_cast<int>(m.id) == id; });
    }
    if (!e) {
        AddError(L"menu: " + *step + L": no such command");
        return 0;
    }
    // Tested on the entry found, so a disabled command gets its own message instead of "no such
    // command".
    if (e->flags & (MF_GRAYED | MF_DISABLED)) {
        AddError(L"menu: " + *step + L": the command is disabled");
        return 0;
    }
    return e->id;
}

namespace {
// The table is built on first use, so a host can register steps before this file's globals are set
// up. Its keys are lower case, which the functions using it must keep to.
std::map<std::wstring, HostStep>& HostSteps() {
    static std::map<std::wstring, HostStep> steps;
    return steps;
}
} // namespace

// Returns the earlier hook so the caller can restore it; null switches the hook off.
MouseLeaveHook SetMouseLeaveHook(MouseLeaveHook hook) {
    return std::exchange(g_mouseLeaveHook, hook);
}

void SetHostStep(const std::wstring& word, HostStep step) {
    // An empty handler removes the word instead of storing something that cannot be called; an
    // existing word is replaced.
    if (step)
        HostSteps()[Lower(word)] = std::move(step);
    else
        HostSteps().erase(Lower(word));
}

bool IsHostStep(const std::wstring& step) {
    // Word shortens the string it is given, so it works on a copy of the step.
    std::wstring rest = step;
    return HostSteps().count(Lower(Word(rest))) != 0;
}

bool ApplyHostStep(const std::wstring& step, std::wstring* error) {
    std::wstring rest = step;
    const std::wstring word = Lower(Word(rest));
    std::wstring err;
    const auto it = HostSteps().find(word);
    // A copy: the handler may change the table.
    const HostStep handler = it == HostSteps().end() ? HostStep() : it->second;
    // The handler gets the text after the word, trimmed. For an unknown word the comma expression
    // sets the message and yields false, so both failures share the path below.
    const bool ok = handler ? handler(Trim(rest), err) : (err = L"no such step", false);
    if (!ok) {
        AddError(step + L": " + err);
        if (error) *error = err;
    }
    return ok;
}

// ---------------------------------------------------------------------------
// Console driver

std::vector<std::wstring> DescribeControls(HWND dialog) {
    // One entry per control: id, class, text or value, then its state, for example 1 Button "OK"
    // (disabled).
    std::vector<std::wstring> lines;
    for (HWND h : ChildWindows(dialog)) {
        std::wstring cls = platform::WindowClassName(h);
        std::wstring lc = Lower(cls);
        std::wstring line = std::to_wstring(::GetDlgCtrlID(h)) + L" " + cls;
        std::wstring value;
        if (lc == L"button") {
            DWORD type = Style(h) & BS_TYPEMASK;
            line += L" \"" + WindowText(h) + L"\"";
            // Push buttons and group boxes have no check state worth printing; the remaining
            // button types are asked for theirs.
            if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_GROUPBOX)
                value = ::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED ? L"checked" : L"unchecked";
        } else if (lc == L"edit" || lc == L"static") {
            line += L" \"" + WindowText(h) + L"\"";
        } else if (lc == L"combobox" || lc == L"listbox") {
            auto& st = StateOf<ListState>(h);
            value = L"[";
            for (std::size_t i = 0; i < st.items.size(); ++i)
                value += (i ? L", " : L"") + st.items[i].text;
            // The index is the control's own selection, counted from 0 like the row numbers a step
            // takes.
            value += L"] selected " + std::to_wstring(st.cur);
            if (lc == L"combobox") value += L" \"" + WindowText(h) + L"\"";
        } else if (lc == L"syslistview32") {
            auto& st = StateOf<ListViewState>(h);
            value = std::to_wstring(st.rows.size()) + L" rows";
            for (std::size_t i = 0; i < st.rows.size(); ++i) {
                // List view rows go on lines of their own, each led by the number that "choose"
                // accepts.
                value += L"\n    " + std::to_wstring(i) + L":";
                for (auto& t : st.rows[i].texts)
                    value += L" " + t;
                if (st.rows[i].state & LVIS_SELECTED) value += L" (selected)";
            }
        } else if (lc == L"msctls_updown32" || lc == L"msctls_trackbar32" || lc == L"msctls_progress32") {
            value = std::to_wstring(StateOf<RangeState>(h).pos);
        } else if (lc == L"systabcontrol32") {
            auto& st = StateOf<TabState>(h);
            value = L"[";
            for (std::size_t i = 0; i < st.tabs.size(); ++i)
                value += (i ? L", " : L"") + st.tabs[i].text;
            value += L"] selected " + std::to_wstring(st.cur);
        }
        if (!value.empty()) line += L" = " + value;
        // These two marks name the states in which ApplyStep refuses to act on a control.
        if (!::IsWindowEnabled(h)) line += L" (disabled)";
        if (!::IsWindowVisible(h)) line += L" (hidden)";
        lines.push_back(line);
    }
    return lines;
}

// The streams are held for the driver's lifetime, and the live source captures `this`; the
// destructor must take the source out again before the object goes.
ConsoleDriver::ConsoleDriver(std::istream& in, std::ostream& out) : m_in(in), m_out(out) {
    platform::Interaction::Instance().SetLiveSource(
        [this](std::wstring_view consumer, std::wstring_view shown) -> std::optional<std::wstring> {
            // Consumers listed as shown elsewhere get no prompt, but their answer is still read
            // from the same stream.
            if (std::find(m_shownElsewhere.begin(), m_shownElsewhere.end(), consumer) == m_shownElsewhere.end()) {
                std::wstring asked(shown.empty() ? consumer : shown);
                // "menu" is printed as "menu> "; a prompt that already ends in a blank is printed
                // unchanged.
                if (asked.back() != L' ') asked += L"> ";
                m_out << platform::WideToUtf8(asked);
            }
            // Flushed before the read blocks, so the prompt is visible while input is awaited.
            m_out << std::flush;
            std::string line;
            // End of input is reported as no answer, which is different from an empty line.
            if (!std::getline(m_in, line)) return std::nullopt;
            // Lines ending in CR LF leave the CR behind after getline; it would otherwise become
            // part of the answer.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return platform::Utf8ToWide(line);
        });
}

// Replaces the whole list, so earlier names have to be passed again to stay in it.
void ConsoleDriver::SetShownElsewhere(std::vector<std::wstring> consumers) {
    m_shownElsewhere = std::move(consumers);
}

ConsoleDriver::~ConsoleDriver() {
    // Without this the registered function would outlive the object it captured.
    platform::Interaction::Instance().SetLiveSource(nullptr);
}

void ConsoleDriver::BeforeStep(ModalSession& s) {
    // Answers already waiting need no one at the console, so the dialog is printed only when the
    // queue is empty.
    if (platform::Interaction::Instance().Pending() > 0) return;
    CString caption;
    s.window->GetWindowText(caption);
    m_out << "== " << platform::WideToUtf8(caption.str()) << " (" << s.templateId << ")\n";
    for (const auto& line : DescribeControls(s.window->m_hWnd))
        m_out << "  " << platform::WideToUtf8(line) << "\n";
    m_out << std::flush;
}

void ConsoleDriver::BeforeAnswer(const std::wstring& shown) {
    // The same rule as for dialog steps: the request is shown only if no answer is waiting.
    if (platform::Interaction::Instance().Pending() > 0) return;
    m_out << "== " << platform::WideToUtf8(shown) << "\n" << std::flush;
}

} // namespace ui
