// The host's LISP dialog functions: dialog files (ed/dcl.h) shown through
// the UI stand-in as dialogs whose controls are the tiles, each named by its
// key for the dialog steps; a tile's action is LISP text run by the host's
// LISP with $key, $value, $reason and $data set.
#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/textlines.h"
#include "ed/adsdlg.h"
#include "ed/aced.h"
#include "ed/dcl.h"
#include "ed/lisp.h"
#include "edimpl.h"
#include "lisprb.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace dcl = ed::dcl;

using ed::detail::FailLispCall;

std::vector<const resbuf*> dclArgs() {
    return ed::detail::RbItems(acedGetArgs());
}
// Null stands both for a missing argument and for one that holds no text, so callers test the
// pointer once and answer "bad argument type: stringp" for either.
const wchar_t* dclText(const std::vector<const resbuf*>& a, size_t i) {
    return i < a.size() ? ed::detail::RbText(a[i]) : nullptr;
}
// An integer argument: a number in the integers' range.
bool dclInt(const std::vector<const resbuf*>& a, size_t i, int& v) {
    return i < a.size() && ed::detail::RbInteger(a[i], v);
}

// A file's text: UTF-8 after a byte-order mark, else the ANSI code page.
// A dialog's actions are LISP: the file comes from the trusted folders.
bool readDclText(const std::wstring& name, std::wstring& text, std::wstring& found) {
    // The name is tried as given first and then with ".dcl" added, so "parts" finds a file of that
    // very name before parts.dcl. The path found and the text are handed out only when the file
    // could be read as well.
    wchar_t path[4096];
    std::wstring withExt = name;
    if (acedFindTrustedFile(withExt.c_str(), path, 4096) != RTNORM) {
        withExt = name + L".dcl";
        if (acedFindTrustedFile(withExt.c_str(), path, 4096) != RTNORM) return false;
    }
    std::vector<platform::TextLine> lines;
    if (!platform::ReadTextFileLines(platform::MapPath(path), lines)) return false;
    text.clear();
    for (const auto& l : lines)
        text += l.text + L"\n";
    found = path;
    return true;
}

// The map is made on first use and is not destroyed at exit, so neither the order of static
// construction nor that of destruction matters to its users. The keys are the ids load_dialog
// answered.
std::map<int, dcl::File>& loadedFiles() {
    static auto& m = *new std::map<int, dcl::File>;
    return m;
}

// ---------------------------------------------------------------------------
struct TileState {
    std::wstring key, kind, label, value, action, data;
    std::map<std::wstring, std::wstring> attrs;
    std::vector<std::wstring> list;
    int id = 0;
    int cluster = -1; // a radio button's cluster (its tile's index)
    bool enabled = true;
    // Set when the user changes an edit box, and cleared once its action is about to run or
    // set_tile has replaced the text.
    bool edited = false;
    // Null until OnInitDialog has run, and afterwards too for kinds that get no window, such as
    // plain rows and columns. Test it before use.
    std::unique_ptr<CWnd> control;
};

// The tree of tiles is flattened into one vector, and a tile's index there is its identity for
// clusters and lists. Only the constructor adds tiles, so indexes and TileState pointers stay
// valid as long as the dialog lives. LISP code may change the states before the dialog is shown;
// OnInitDialog then builds the controls from them, and readBack brings the user's input back.
class DclDialog : public CDialog {
public:
    std::wstring caption;
    std::vector<TileState> tiles;
    std::wstring defaultAction;
    CLIENTFUNC callback = nullptr;
    int status = 0;
    // Not reset after the dialog has run: a dialog is shown at most once, and showing it again
    // takes another new_dialog.
    bool shown = false;
    // The tile and operation that start_list chose for the add_list calls after it; -1 means that
    // no list is open.
    int listTile = -1; // start_list
    int listOperation = 3, listIndex = 0;

    // The root gives only its label as the caption and gets no TileState. Ids count up from 1000,
    // clear of IDOK and IDCANCEL.
    explicit DclDialog(const dcl::Tile& root) {
        caption = attr(root, L"label");
        int next = 1000;
        addChildren(root, -1, next);
    }

    static std::wstring attr(const dcl::Tile& t, const wchar_t* name) {
        auto it = t.attrs.find(name);
        return it == t.attrs.end() ? L"" : it->second;
    }

    // Depth first, each parent before its children. The id counter is passed by reference, so the
    // numbering runs on through the whole tree.
    void addChildren(const dcl::Tile& t, int cluster, int& next) {
        for (const auto& c : t.children) {
            TileState s;
            s.kind = c.kind;
            s.attrs = c.attrs;
            s.key = attr(c, L"key");
            s.label = attr(c, L"label");
            s.value = attr(c, L"value");
            s.action = attr(c, L"action");
            if (attr(c, L"is_enabled") == L"false") s.enabled = false;
            if (!attr(c, L"list").empty()) {
                std::wstring l = attr(c, L"list");
                size_t start = 0;
                // The "<=" keeps an empty last item: "a\n" has size 2, so after "a" the start is
                // 2, the loop runs once more and adds "". "a\nb" gives "a" and "b".
                while (start <= l.size()) {
                    size_t nl = l.find(L'\n', start);
                    s.list.push_back(l.substr(start, nl == std::wstring::npos ? std::wstring::npos : nl - start));
                    if (nl == std::wstring::npos) break;
                    start = nl + 1;
                }
            }
            // These two keys take the standard ids, so a click on the tile and Enter or Esc reach
            // OnCommand as the same command.
            s.id = s.key == L"accept" ? IDOK : s.key == L"cancel" ? IDCANCEL : next++;
            if (c.kind == L"radio_button") s.cluster = cluster;
            tiles.push_back(std::move(s));
            int index = static_cast<int>(tiles.size()) - 1;
            // Matches radio_row and radio_column, with or without "boxed_" in front. Only direct
            // children belong to the cluster: with a radio_column at index 3, its buttons get
            // cluster 3, but a button inside a plain row within it gets -1.
            bool radios = c.kind.find(L"radio_") != std::wstring::npos && c.kind != L"radio_button";
            addChildren(c, radios ? index : -1, next);
        }
    }

    // A tile without a key cannot be found, and of several tiles with the same key the first one
    // wins.
    int find(const std::wstring& key) const {
        for (size_t i = 0; i < tiles.size(); ++i)
            if (!key.empty() && tiles[i].key == key) return static_cast<int>(i);
        return -1;
    }

    int ControlIdByName(const std::wstring& name) const override {
        int i = find(name);
        return i < 0 ? 0 : tiles[static_cast<size_t>(i)].id;
    }

    // The controls, one under the other.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetWindowText(caption.c_str());
        int y = 8;
        bool firstRadio = true;
        for (auto& t : tiles) {
            // The file's layout is not followed: each control is 200 wide and 20 high, 24 below
            // the one before, so the third starts at 56.
            RECT r{8, y, 208, y + 20};
            DWORD base = WS_CHILD | WS_VISIBLE | (t.enabled ? 0 : WS_DISABLED);
            const std::wstring& k = t.kind;
            if (k == L"button" || k == L"image_button") {
                auto b = std::make_unique<CButton>();
                bool def = t.attrs[L"is_default"] == L"true";
                b->Create(t.label.c_str(), base | (def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), r, this, t.id);
                t.control = std::move(b);
            } else if (k == L"toggle" || k == L"radio_button") {
                auto b = std::make_unique<CButton>();
                DWORD style = k == L"toggle" ? BS_AUTOCHECKBOX : BS_AUTORADIOBUTTON | (firstRadio ? WS_GROUP : 0);
                b->Create(t.label.c_str(), base | style, r, this, t.id);
                if (k == L"radio_button") {
                    firstRadio = false;
                    const TileState* cl = t.cluster >= 0 ? &tiles[static_cast<size_t>(t.cluster)] : nullptr;
                    // A button starts checked when its cluster's value names its key or its own
                    // value is "1". With the cluster's value "mm", the button with the key "mm"
                    // gets the value "1" here, which SetCheck below then reads.
                    if ((cl && !cl->value.empty() && cl->value == t.key) || t.value == L"1") t.value = L"1";
                }
                b->SetCheck(t.value == L"1" ? BST_CHECKED : BST_UNCHECKED);
                t.control = std::move(b);
            } else if (k == L"edit_box") {
                auto e = std::make_unique<CEdit>();
                e->Create(base | WS_TABSTOP | ES_AUTOHSCROLL, r, this, t.id);
                // A missing, unreadable or negative limit becomes 0, which leaves the control's
                // own limit in place.
                int limit = std::max(0, std::atoi(platform::WideToUtf8(t.attrs[L"edit_limit"]).c_str()));
                if (limit > 0) e->SetLimitText(static_cast<UINT>(limit));
                e->SetWindowText(t.value.c_str());
                // The control is stored only after its text is set. OnCommand ignores tiles
                // without a control, so a change notice sent by SetWindowText above cannot mark
                // the box as edited by the user.
                t.control = std::move(e);
            } else if (k == L"list_box" || k == L"popup_list") {
                if (k == L"list_box") {
                    auto l = std::make_unique<CListBox>();
                    bool multi = t.attrs[L"multiple_select"] == L"true";
                    l->Create(base | WS_TABSTOP | LBS_NOTIFY | (multi ? LBS_MULTIPLESEL : 0), r, this, t.id);
                    t.control = std::move(l);
                } else {
                    auto c = std::make_unique<CComboBox>();
                    c->Create(base | WS_TABSTOP | CBS_DROPDOWNLIST, r, this, t.id);
                    t.control = std::move(c);
                }
                // Must come after t.control is set, since fillList returns at once without a
                // control.
                fillList(t);
            } else if (k == L"slider") {
                auto s = std::make_unique<CSliderCtrl>();
                s->Create(base | WS_TABSTOP, r, this, t.id);
                // The range is 0 to 10000 where the file gives none, and an empty value puts the
                // slider at 0.
                int lo = t.attrs.count(L"min_value") ? std::atoi(platform::WideToUtf8(t.attrs[L"min_value"]).c_str()) : 0;
                int hi = t.attrs.count(L"max_value") ? std::atoi(platform::WideToUtf8(t.attrs[L"max_value"]).c_str())
                                                     : 10000;
                s->SetRange(lo, hi);
                s->SetPos(std::atoi(platform::WideToUtf8(t.value).c_str()));
                t.control = std::move(s);
            } else if (k == L"text" || k == L"text_part" || k == L"image" || k.find(L"boxed_") == 0) {
                auto s = std::make_unique<CStatic>();
                s->Create((k == L"text" || k == L"text_part") && !t.value.empty() ? t.value.c_str() : t.label.c_str(),
                          base, r, this, static_cast<UINT>(t.id));
                t.control = std::move(s);
            } else {
                // Other kinds get no window, and the continue skips the step of y below, so they
                // leave no gap. Their children are entries of their own in the vector and still
                // get controls.
                continue;
            }
            y += 24;
        }
        return TRUE;
    }

    // Rebuilds the control from the stored list and selects the item whose index is the tile's
    // value. An empty value, or an index outside the list, selects nothing; a value that is not a
    // number reads as 0 and selects the first item.
    void fillList(TileState& t) {
        if (!t.control) return;
        if (auto* l = dynamic_cast<CListBox*>(t.control.get())) {
            l->ResetContent();
            for (const auto& s : t.list)
                l->AddString(s.c_str());
            int sel = t.value.empty() ? -1 : std::atoi(platform::WideToUtf8(t.value).c_str());
            if (sel >= 0 && sel < l->GetCount()) l->SetCurSel(sel);
        } else if (auto* c = dynamic_cast<CComboBox*>(t.control.get())) {
            c->ResetContent();
            for (const auto& s : t.list)
                c->AddString(s.c_str());
            int sel = t.value.empty() ? -1 : std::atoi(platform::WideToUtf8(t.value).c_str());
            if (sel >= 0 && sel < c->GetCount()) c->SetCurSel(sel);
        }
    }

    // The value as the user left it in the control.
    void readBack(TileState& t) {
        // Without a live window the stored value stands, so a tile can be read before the dialog
        // is shown.
        if (!t.control || !t.control->GetSafeHwnd()) return;
        if (t.kind == L"edit_box") {
            CString s;
            t.control->GetWindowText(s);
            t.value = s.str();
        } else if (t.kind == L"toggle" || t.kind == L"radio_button") {
            t.value = static_cast<CButton*>(t.control.get())->GetCheck() == BST_CHECKED ? L"1" : L"0";
        } else if (auto* l = dynamic_cast<CListBox*>(t.control.get())) {
            if (t.attrs[L"multiple_select"] == L"true") {
                std::wstring v;
                // A multiple choice becomes indexes with blanks between them: the first and third
                // items selected give "0 2", and none gives "".
                for (int i = 0; i < l->GetCount(); ++i)
                    if (l->GetSel(i) > 0) v += (v.empty() ? L"" : L" ") + std::to_wstring(i);
                t.value = v;
            } else {
                t.value = l->GetCurSel() < 0 ? L"" : std::to_wstring(l->GetCurSel());
            }
        } else if (auto* c = dynamic_cast<CComboBox*>(t.control.get())) {
            t.value = c->GetCurSel() < 0 ? L"" : std::to_wstring(c->GetCurSel());
        } else if (auto* s = dynamic_cast<CSliderCtrl*>(t.control.get())) {
            t.value = std::to_wstring(s->GetPos());
        }
    }

    // The status is kept in the dialog as well as given to EndDialog, because show answers it from
    // there.
    void done(int result) {
        status = result;
        EndDialog(result);
    }

    // The user used tile i: its action (the tile's own, the dialog's
    // default), else the default callback, else OK and Cancel end the dialog.
    void activate(int i, int reason) {
        TileState& t = tiles[static_cast<size_t>(i)];
        // The control is read first, so that the action finds the new state in $value and
        // get_tile.
        readBack(t);
        if (t.kind == L"radio_button" && t.cluster >= 0) {
            // Checking one automatic radio button unchecks others without a command for them, so
            // the whole cluster is read again. The cluster's value becomes the button's key and
            // its action runs first; the button's own or the default action follows.
            for (auto& other : tiles)
                if (other.cluster == t.cluster) readBack(other);
            if (t.value == L"1") {
                TileState& cl = tiles[static_cast<size_t>(t.cluster)];
                cl.value = t.key;
                if (!cl.action.empty()) run(cl, reason);
            }
        }
        // A copy, so that the text stays whole if the action itself gives this tile another one
        // through action_tile.
        std::wstring action = !t.action.empty() ? t.action : defaultAction;
        if (!action.empty()) {
            run(t, reason, action);
        } else if (callback) {
            // The packet points into the tile's own strings, so it is good only during the call.
            ads_callback_packet p{this, t.key.c_str(), t.value.c_str(), reason};
            callback(&p);
        } else if (t.id == IDOK) {
            done(1);
        } else if (t.id == IDCANCEL) {
            done(0);
        }
    }

    // Sets the four variables and evaluates the given text, or the tile's own action when none is
    // given. The variables are not restored afterwards, so an action that runs a nested dialog may
    // find them changed when that returns.
    void run(TileState& t, int reason, const std::wstring& action = L"") {
        auto put = [](const wchar_t* name, const std::wstring& text) {
            resbuf* rb = acutBuildList(RTSTR, text.c_str(), 0);
            acedPutSym(name, rb);
            acutRelRb(rb);
        };
        put(L"$KEY", t.key);
        put(L"$VALUE", t.value);
        put(L"$DATA", t.data);
        resbuf* r = acutBuildList(RTSHORT, reason, 0);
        acedPutSym(L"$REASON", r);
        acutRelRb(r);
        // The result is not looked at: an error in an action does not by itself close the dialog.
        ed::CurrentDocumentLisp().Evaluate(action.empty() ? t.action : action);
    }

    // Edits tell when they are left with a new text.
    void leaveEdits() {
        for (size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i].edited) {
                // Cleared before the action runs, so that a focus change caused by the action does
                // not report the same edit twice.
                tiles[i].edited = false;
                activate(static_cast<int>(i), 2);
            }
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        int id = LOWORD(wParam), code = HIWORD(wParam);
        int i = -1;
        // Only tiles with a control count, and where several share an id the last one is taken.
        for (size_t k = 0; k < tiles.size(); ++k)
            if (tiles[k].id == id && tiles[k].control) i = static_cast<int>(k);
        if (i < 0 && (id == IDOK || id == IDCANCEL)) {
            // Esc or Enter without such a tile.
            done(id == IDOK ? 1 : 0);
            return TRUE;
        }
        if (i < 0) return CDialog::OnCommand(wParam, lParam);
        TileState& t = tiles[static_cast<size_t>(i)];
        const std::wstring& k = t.kind;
        if (k == L"edit_box") {
            if (code == EN_CHANGE) t.edited = true;
            // Leaving the box reports only when its text was changed; moving the focus through it
            // runs nothing.
            if (code == EN_KILLFOCUS && t.edited) {
                t.edited = false;
                activate(i, 2);
            }
            return TRUE;
        }
        if (k == L"list_box") {
            if (code == LBN_SELCHANGE) activate(i, 1);
            if (code == LBN_DBLCLK) activate(i, 4);
            return TRUE;
        }
        if (k == L"popup_list") {
            if (code == CBN_SELCHANGE) activate(i, 1);
            return TRUE;
        }
        if (code == BN_CLICKED) {
            // Pending edits are reported before the click, so the button's action sees their
            // results. If one of those actions ended the dialog, the button's action is left out.
            leaveEdits();
            if (!IsEnded()) activate(i, 1);
            return TRUE;
        }
        return TRUE;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Sliders report through scroll messages, not commands. Only the final thumb position runs
        // the action; other scroll codes go on to the base class. lParam is the slider's window,
        // by which its tile is found.
        if ((message == WM_HSCROLL || message == WM_VSCROLL) && LOWORD(wParam) == SB_THUMBPOSITION) {
            HWND from = reinterpret_cast<HWND>(lParam);
            for (size_t k = 0; k < tiles.size(); ++k)
                if (tiles[k].control && tiles[k].control->GetSafeHwnd() == from) activate(static_cast<int>(k), 1);
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

    int show() {
        shown = true;
        // Whatever done stored before the dialog was shown is dropped here; a dialog that ends
        // without a call of done answers 0.
        status = 0;
        INT_PTR rc = DoModal();
        // A DoModal that fails and a dialog ended by term_dialog both come out as -1.
        if (rc == -1) return -1;
        return status;
    }
};

// Dialogs made and not yet finished, the newest last. Each is held by a unique_ptr, so its address
// stays the same when a nested dialog makes the vector grow, which the running dialog and the ads
// handles rely on.
std::vector<std::unique_ptr<DclDialog>>& madeDialogs() {
    static auto& v = *new std::vector<std::unique_ptr<DclDialog>>;
    return v;
}

// The newest dialog, shown or not. As soon as an action calls new_dialog, the tile functions work
// on the new dialog, and on the outer one again when the new one has finished.
DclDialog* currentDclDialog() {
    auto& v = madeDialogs();
    return v.empty() ? nullptr : v.back().get();
}

DclDialog* newDialog(const std::wstring& name, int id, std::wstring& error) {
    auto it = loadedFiles().find(id);
    if (it == loadedFiles().end()) {
        error = L"no dialog file " + std::to_wstring(id);
        return nullptr;
    }
    dcl::Tile root;
    if (!dcl::Resolve(it->second, name, root, error) || root.kind != L"dialog") return nullptr;
    // The dialog copies what it needs from the resolved tree, so unloading the file later does not
    // touch it.
    madeDialogs().push_back(std::make_unique<DclDialog>(root));
    return madeDialogs().back().get();
}

// Blocks until the dialog ends, then destroys it: d must not be used afterwards. Actions may have
// made other dialogs meanwhile, so the entry is looked up by address after show returns instead of
// taking the last one.
int startDialog(DclDialog* d) {
    int status = d->show();
    auto& v = madeDialogs();
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->get() == d) {
            v.erase(it);
            break;
        }
    return status;
}

// ---------------------------------------------------------------------------
int fLoadDialog() {
    auto a = dclArgs();
    const wchar_t* name = dclText(a, 0);
    if (!name) return FailLispCall(L"bad argument type: stringp");
    std::wstring text, path;
    if (!readDclText(name, text, path)) return acedRetInt(-1);
    dcl::File file;
    std::wstring error;
    // Included files are searched for and read in the same way as the main one.
    dcl::IncludeReader include = [](const std::wstring& n, std::wstring& t) {
        std::wstring p;
        return readDclText(n, t, p);
    };
    if (!dcl::Parse(text, file, error, include)) {
        acutPrintf(L"\n; DCL error: %s: %s", path.c_str(), error.c_str());
        return acedRetInt(-1);
    }
    // Ids start at 1 and are not used again after unload_dialog, so an old id cannot come to mean
    // another file.
    static int next = 0;
    loadedFiles()[++next] = std::move(file);
    return acedRetInt(next);
}

int fUnloadDialog() {
    auto a = dclArgs();
    int id = 0;
    if (!dclInt(a, 0, id)) return FailLispCall(L"bad argument type: fixnump");
    // An id that is not loaded is no error; the answer is nil either way.
    loadedFiles().erase(id);
    return acedRetNil();
}

int fNewDialog() {
    auto a = dclArgs();
    const wchar_t* name = dclText(a, 0);
    int id = 0;
    if (!name) return FailLispCall(L"bad argument type: stringp");
    if (!dclInt(a, 1, id)) return FailLispCall(L"bad argument type: fixnump");
    std::wstring error;
    DclDialog* d = newDialog(name, id, error);
    if (!d) return acedRetNil();
    // The optional third argument is the action for tiles that have none of their own.
    if (const wchar_t* action = dclText(a, 2)) d->defaultAction = action;
    return acedRetT();
}

int fStartDialog() {
    DclDialog* d = currentDclDialog();
    // A current dialog that is already running cannot be started again from one of its own
    // actions.
    if (!d || d->shown) return acedRetNil();
    return acedRetInt(startDialog(d));
}

int fDoneDialog() {
    auto a = dclArgs();
    DclDialog* d = currentDclDialog();
    int status = 0;
    if (!a.empty() && !dclInt(a, 0, status)) return FailLispCall(L"bad argument type: fixnump");
    if (!d) return acedRetNil();
    if (a.empty()) status = 0;
    d->done(status);
    // The answer is the window's upper left corner as a list of two integers, or 0 and 0 when the
    // dialog has no window.
    ads_point at = {0, 0, 0};
    if (d->GetSafeHwnd()) {
        RECT r;
        d->GetWindowRect(&r);
        at[0] = r.left;
        at[1] = r.top;
    }
    resbuf* rb = acutBuildList(RTSHORT, static_cast<int>(at[0]), RTSHORT, static_cast<int>(at[1]), 0);
    int rc = acedRetList(rb);
    acutRelRb(rb);
    return rc;
}

int fTermDialog() {
    // Ends every running dialog with -1. The entries are not erased here: each startDialog removes
    // its own when its show returns. Dialogs made but not yet shown stay.
    for (auto& d : madeDialogs())
        if (d->shown) d->done(-1);
    return acedRetNil();
}

// The tile named by the first argument of the current dialog.
TileState* dclTileArg(const std::vector<const resbuf*>& a, DclDialog*& d) {
    d = currentDclDialog();
    const wchar_t* key = dclText(a, 0);
    if (!d || !key) return nullptr;
    int i = d->find(key);
    return i < 0 ? nullptr : &d->tiles[static_cast<size_t>(i)];
}

int fActionTile() {
    auto a = dclArgs();
    if (!dclText(a, 0) || !dclText(a, 1)) return FailLispCall(L"bad argument type: stringp");
    DclDialog* d;
    TileState* t = dclTileArg(a, d);
    if (!t) return acedRetNil();
    // An empty text takes the tile's own action away, so activate falls back to the dialog's
    // default.
    t->action = dclText(a, 1);
    return acedRetT();
}

int fSetTile() {
    auto a = dclArgs();
    if (!dclText(a, 0) || !dclText(a, 1)) return FailLispCall(L"bad argument type: stringp");
    DclDialog* d;
    TileState* t = dclTileArg(a, d);
    if (!t) return acedRetNil();
    // Stored even without a window: before start_dialog this becomes the control's initial value.
    t->value = dclText(a, 1);
    if (t->control && t->control->GetSafeHwnd()) {
        if (t->kind == L"toggle" || t->kind == L"radio_button")
            static_cast<CButton*>(t->control.get())->SetCheck(t->value == L"1" ? BST_CHECKED : BST_UNCHECKED);
        else if (t->kind == L"list_box" || t->kind == L"popup_list")
            d->fillList(*t);
        else if (auto* s = dynamic_cast<CSliderCtrl*>(t->control.get()))
            s->SetPos(std::atoi(platform::WideToUtf8(t->value).c_str()));
        else
            t->control->SetWindowText(t->value.c_str());
        // Setting the text can send a change notice that marks the box; clearing the flag
        // afterwards keeps the program's own change from running the action.
        t->edited = false;
    }
    // A radio cluster's value chooses its button.
    int self = static_cast<int>(t - d->tiles.data());
    // For a cluster with the buttons "in" and "mm", the value "mm" gives them "0" and "1". For
    // other tiles no button has this index as its cluster, and the loop changes nothing.
    for (auto& r : d->tiles)
        if (r.cluster == self) {
            r.value = r.key == t->value ? L"1" : L"0";
            if (r.control && r.control->GetSafeHwnd())
                static_cast<CButton*>(r.control.get())->SetCheck(r.value == L"1" ? BST_CHECKED : BST_UNCHECKED);
        }
    return acedRetStr(dclText(a, 1));
}

int fGetTile() {
    auto a = dclArgs();
    if (!dclText(a, 0)) return FailLispCall(L"bad argument type: stringp");
    DclDialog* d;
    TileState* t = dclTileArg(a, d);
    if (!t) return acedRetNil();
    // Kinds that begin with radio_ or boxed_radio, single buttons included, answer the stored
    // value as activate and set_tile left it. A cluster's value is a key, which could not be read
    // from a control.
    if (t->kind != L"radio_column" && t->kind != L"radio_row" && t->kind.find(L"radio_") != 0 &&
        t->kind.find(L"boxed_radio") != 0)
        d->readBack(*t);
    return acedRetStr(t->value.c_str());
}

int fGetAttr() {
    auto a = dclArgs();
    if (!dclText(a, 0) || !dclText(a, 1)) return FailLispCall(L"bad argument type: stringp");
    DclDialog* d;
    TileState* t = dclTileArg(a, d);
    if (!t) return acedRetNil();
    // Only the name "key" is taken in any case; other names must be written as in the file. The
    // answers are the file's attributes, so a value changed by set_tile does not show here.
    auto it = t->attrs.find(ed::detail::Upper(dclText(a, 1)) == L"KEY" ? L"key" : std::wstring(dclText(a, 1)));
    if (it == t->attrs.end()) return acedRetNil();
    return acedRetStr(it->second.c_str());
}

// (mode_tile key mode): 0 enable, 1 disable, 2 focus, 3 select the edit's
// text, 4 flip an image's highlight.
int fModeTile() {
    auto a = dclArgs();
    int mode = 0;
    if (!dclText(a, 0)) return FailLispCall(L"bad argument type: stringp");
    if (!dclInt(a, 1, mode)) return FailLispCall(L"bad argument type: fixnump");
    if (mode < 0 || mode > 4) return FailLispCall(L"bad argument value: " + std::to_wstring(mode));
    DclDialog* d;
    TileState* t = dclTileArg(a, d);
    if (!t) return acedRetNil();
    // Kept in the state too, so that a tile disabled before start_dialog is created disabled.
    if (mode <= 1) t->enabled = mode == 0;
    if (t->control && t->control->GetSafeHwnd()) {
        if (mode <= 1) t->control->EnableWindow(mode == 0);
        if (mode == 2 || mode == 3) t->control->SetFocus();
    }
    return acedRetNil();
}

int fClientDataTile() {
    auto a = dclArgs();
    if (!dclText(a, 0) || !dclText(a, 1)) return FailLispCall(L"bad argument type: stringp");
    DclDialog* d;
    TileState* t = dclTileArg(a, d);
    // Handed to the tile's actions as $DATA.
    if (t) t->data = dclText(a, 1);
    return acedRetNil();
}

// (start_list key [operation [index]]): 1 changes item index, 2 appends, 3
// (the default) starts a new list.
int fStartList() {
    auto a = dclArgs();
    if (!dclText(a, 0)) return FailLispCall(L"bad argument type: stringp");
    int op = 3, index = 0;
    if (a.size() > 1 && !dclInt(a, 1, op)) return FailLispCall(L"bad argument type: fixnump");
    if (a.size() > 2 && !dclInt(a, 2, index)) return FailLispCall(L"bad argument type: fixnump");
    DclDialog* d;
    TileState* t = dclTileArg(a, d);
    if (!t || op < 1 || op > 3) return acedRetNil();
    // The chosen list stays open until end_list, and the add_list calls in between go to it.
    d->listTile = static_cast<int>(t - d->tiles.data());
    d->listOperation = op;
    d->listIndex = index;
    // Only the stored items go; a visible control keeps its old ones until end_list fills it
    // again.
    if (op == 3) t->list.clear();
    return acedRetStr(dclText(a, 0));
}

int fAddList() {
    auto a = dclArgs();
    const wchar_t* item = dclText(a, 0);
    if (!item) return FailLispCall(L"bad argument type: stringp");
    DclDialog* d = currentDclDialog();
    if (!d || d->listTile < 0) return acedRetNil();
    TileState& t = d->tiles[static_cast<size_t>(d->listTile)];
    if (d->listOperation == 1) {
        if (d->listIndex < 0 || d->listIndex >= static_cast<int>(t.list.size())) return acedRetNil();
        // The index moves on with each call: after (start_list "k" 1 2), two add_list calls
        // replace items 2 and 3. Past the last item the answer is nil and the list does not grow.
        t.list[static_cast<size_t>(d->listIndex++)] = item;
    } else {
        t.list.push_back(item);
    }
    return acedRetStr(item);
}

int fEndList() {
    DclDialog* d = currentDclDialog();
    if (d && d->listTile >= 0) {
        // Shows the new items at once if the dialog is open. Before that there is no control, and
        // OnInitDialog fills it from the stored list later.
        d->fillList(d->tiles[static_cast<size_t>(d->listTile)]);
        d->listTile = -1;
    }
    return acedRetNil();
}

// Image tiles: their size in pixels (width and height in characters); what
// is drawn on them is taken and checked, the stand-in has no pixels.
int dclImageTile = -1;
// The answer is the last pixel's coordinate, one less than the size, at 6 pixels a character
// across and 12 down. A width of 20 gives 120 pixels and the answer 119; without attributes a tile
// is 10 by 1 characters.
int dclTileSize(bool x) {
    auto a = dclArgs();
    if (!dclText(a, 0)) return FailLispCall(L"bad argument type: stringp");
    DclDialog* d;
    TileState* t = dclTileArg(a, d);
    if (!t) return acedRetNil();
    const std::wstring& v = t->attrs[x ? L"width" : L"height"];
    double chars = v.empty() ? (x ? 10 : 1) : std::wcstod(v.c_str(), nullptr);
    int pixels = 0;
    // A size past the integers' range (a hostile dialog file) has none.
    if (!ed::detail::RealToInteger(chars * (x ? 6 : 12), pixels) || pixels == INT_MIN) return acedRetNil();
    return acedRetInt(pixels - 1);
}
int fDimxTile() {
    return dclTileSize(true);
}
int fDimyTile() {
    return dclTileSize(false);
}
int fStartImage() {
    auto a = dclArgs();
    if (!dclText(a, 0)) return FailLispCall(L"bad argument type: stringp");
    DclDialog* d;
    TileState* t = dclTileArg(a, d);
    if (!t) return acedRetNil();
    dclImageTile = static_cast<int>(t - d->tiles.data());
    return acedRetStr(dclText(a, 0));
}
// Checks that the first count arguments are integers and answers the last of them; further
// arguments are ignored.
int dclNumbersThen(size_t count) {
    auto a = dclArgs();
    int v = 0;
    if (a.size() < count) return FailLispCall(L"too few arguments");
    for (size_t i = 0; i < count; ++i)
        if (!dclInt(a, i, v)) return FailLispCall(L"bad argument type: fixnump");
    return acedRetInt(v);
}
int fFillImage() {
    return dclNumbersThen(5);
}
int fVectorImage() {
    return dclNumbersThen(5);
}
int fSlideImage() {
    auto a = dclArgs();
    int v;
    // Four integers and then a name, which is also the answer.
    if (a.size() < 5) return FailLispCall(L"too few arguments");
    for (size_t i = 0; i < 4; ++i)
        if (!dclInt(a, i, v)) return FailLispCall(L"bad argument type: fixnump");
    if (!dclText(a, 4)) return FailLispCall(L"bad argument type: stringp");
    return acedRetStr(dclText(a, 4));
}
int fEndImage() {
    dclImageTile = -1;
    return acedRetNil();
}

// The constructor of the one static object registers the functions while the program or library is
// being loaded, before any LISP code can call them.
struct RegisterDialogFunctions {
    RegisterDialogFunctions() {
        using ed::detail::RegisterLispExtension;
        RegisterLispExtension(L"LOAD_DIALOG", fLoadDialog);
        RegisterLispExtension(L"UNLOAD_DIALOG", fUnloadDialog);
        RegisterLispExtension(L"NEW_DIALOG", fNewDialog);
        RegisterLispExtension(L"START_DIALOG", fStartDialog);
        RegisterLispExtension(L"DONE_DIALOG", fDoneDialog);
        RegisterLispExtension(L"TERM_DIALOG", fTermDialog);
        RegisterLispExtension(L"ACTION_TILE", fActionTile);
        RegisterLispExtension(L"SET_TILE", fSetTile);
        RegisterLispExtension(L"GET_TILE", fGetTile);
        RegisterLispExtension(L"GET_ATTR", fGetAttr);
        RegisterLispExtension(L"MODE_TILE", fModeTile);
        RegisterLispExtension(L"CLIENT_DATA_TILE", fClientDataTile);
        RegisterLispExtension(L"START_LIST", fStartList);
        RegisterLispExtension(L"ADD_LIST", fAddList);
        RegisterLispExtension(L"END_LIST", fEndList);
        RegisterLispExtension(L"DIMX_TILE", fDimxTile);
        RegisterLispExtension(L"DIMY_TILE", fDimyTile);
        RegisterLispExtension(L"START_IMAGE", fStartImage);
        RegisterLispExtension(L"FILL_IMAGE", fFillImage);
        RegisterLispExtension(L"VECTOR_IMAGE", fVectorImage);
        RegisterLispExtension(L"SLIDE_IMAGE", fSlideImage);
        RegisterLispExtension(L"END_IMAGE", fEndImage);
    }
} registerDialogFunctions;

} // namespace

int ads_new_dialog(const wchar_t* dlgname, int dcl_id, CLIENTFUNC def_callback, ads_hdlg* hdlg) {
    // The handle is cleared before anything else can fail, so after a failed lookup the caller
    // holds null.
    if (!dlgname || !hdlg) return RTERROR;
    *hdlg = nullptr;
    std::wstring error;
    DclDialog* d = newDialog(dlgname, dcl_id, error);
    if (!d) return RTERROR;
    // Called only for tiles without an action of their own, as no default action is set here. The
    // caller does not own the handle; it ends with ads_start_dialog.
    d->callback = def_callback;
    *hdlg = d;
    return RTNORM;
}

int ads_start_dialog(ads_hdlg hdlg, int* status) {
    // The handle is only compared with the dialogs in the list, not followed, so a finished one
    // gives RTERROR.
    for (auto& d : madeDialogs())
        if (d.get() == hdlg && !d->shown) {
            // startDialog erases the entry that d refers to, so neither d nor the loop may be used
            // after it; the function returns at once.
            int s = startDialog(d.get());
            if (status) *status = s;
            return RTNORM;
        }
    return RTERROR;
}
