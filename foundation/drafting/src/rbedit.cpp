// In-place editing of result-buffer lists and of entity data by group code.
#include "drafting/rbutil.h"

#include "db/dbsymtb.h"
#include "db/entdata.h"

#include "ed/aced.h"

#include <cmath>

namespace KV {

int InsertRbAfterN(resbuf*& head, resbuf* items, short n) {
    if (n >= GetRbLength(head) || head == nullptr || items == nullptr) return RTERROR;
    resbuf* at = n <= 0 ? head : GetRbNth(head, n);
    resbuf* rest = at->rbnext;
    at->rbnext = items;
    tailOfResbufChain(items)->rbnext = rest;
    return RTNORM;
}

int ReplaceRbAfterN(resbuf* head, resbuf* items, short n) {
    if (n < 1) return RTERROR;
    resbuf* prev = GetRbNth(head, static_cast<short>(n - 1));
    resbuf* at = GetRbNth(head, n);
    if (prev == nullptr || at == nullptr) return RTERROR;
    resbuf* rest = at->rbnext;
    at->rbnext = nullptr;
    acutRelRb(at);
    if (items) {
        prev->rbnext = items;
        tailOfResbufChain(items)->rbnext = rest;
    } else {
        prev->rbnext = rest;
    }
    return RTNORM;
}

int ReplaceRbAfterXDXF(resbuf* head, resbuf* items, short code) {
    short index = GetRbXDXFIndex(head, code);
    if (index < 0) return RTERROR;
    return ReplaceRbAfterN(head, items, index);
}

bool ModifyRbIntNode(resbuf*& head, resbuf* keyed) {
    if (keyed == nullptr || keyed->restype != RTSHORT) return false;
    if (head == nullptr) {
        head = keyed;
        return true;
    }
    short key = keyed->resval.rint;
    for (resbuf* rb = head; rb; rb = rb->rbnext) {
        if (rb->resval.rint != key || rb->rbnext == nullptr) continue;
        resbuf* cut = rb->rbnext;
        resbuf* after = cut->rbnext;
        cut->rbnext = nullptr;
        acutRelRb(cut);
        resbuf* values = keyed->rbnext;
        keyed->rbnext = nullptr;
        acutRelRb(keyed);
        if (values) {
            rb->rbnext = values;
            tailOfResbufChain(values)->rbnext = after;
        } else {
            rb->rbnext = after;
        }
        return true;
    }
    AppendRb(head, keyed);
    return true;
}

bool EntHaveAppName(const ads_name ent, const wchar_t* pattern) {
    resbuf* list = EntGetRb(ent, pattern && *pattern ? pattern : L"*");
    if (list == nullptr) return false;
    CString upperPattern(pattern && *pattern ? pattern : L"*");
    upperPattern.MakeUpper();
    bool found = false;
    for (resbuf* rb = list; rb && !found; rb = rb->rbnext) {
        if (rb->restype != 1001 || rb->resval.rstring == nullptr) continue;
        CString name(rb->resval.rstring);
        name.MakeUpper();
        found = acutWcMatch(name, upperPattern) == RTNORM;
    }
    acutRelRb(list);
    return found;
}

bool GetEntAppName(const ads_name ent, CString& app) {
    resbuf* list = EntGetRb(ent, app.IsEmpty() ? L"*" : app.GetString());
    if (list == nullptr) return false;
    bool found = false;
    for (resbuf* rb = list; rb; rb = rb->rbnext) {
        if (rb->restype == 1001 && rb->resval.rstring) {
            app = rb->resval.rstring;
            found = true;
            break;
        }
    }
    acutRelRb(list);
    return found;
}

namespace {

bool CodeIn(int code, std::initializer_list<std::pair<int, int>> ranges) {
    for (auto [lo, hi] : ranges)
        if (code >= lo && code <= hi) return true;
    return false;
}

// The new node for a pair, or null with `nil` set for a nil value; false
// when the pair is refused.
bool MakePairNode(int code, const resbuf* value, resbuf*& node, bool& nil) {
    node = nullptr;
    nil = value->restype == RTNIL;
    if (nil)
        return CodeIn(code, {{0, 4},
                             {6, 8},
                             {1000, 1000},
                             {1005, 1005},
                             {10, 18},
                             {210, 210},
                             {1010, 1013},
                             {38, 48},
                             {50, 58},
                             {1040, 1042},
                             {62, 62},
                             {67, 67},
                             {70, 78},
                             {1070, 1071}});
    const bool number = value->restype == RTREAL || value->restype == RTSHORT || value->restype == RTLONG;
    double num = value->restype == RTREAL    ? value->resval.rreal
                 : value->restype == RTSHORT ? value->resval.rint
                 : value->restype == RTLONG  ? value->resval.rlong
                                             : 0.0;
    if (CodeIn(code, {{0, 4}, {6, 8}, {1000, 1000}, {1005, 1005}})) {
        if (value->restype != RTSTR) return false;
        node = acutNewRb(code);
        node->resval.rstring = acutNewString(value->resval.rstring);
        return true;
    }
    if (CodeIn(code, {{10, 18}, {210, 210}, {1010, 1013}})) {
        if (value->restype != RT3DPOINT && value->restype != RTPOINT) return false;
        node = acutNewRb(code);
        copyAdsPt(node->resval.rpoint, value->resval.rpoint);
        if (value->restype == RTPOINT) node->resval.rpoint[2] = 0;
        return true;
    }
    if (CodeIn(code, {{38, 48}, {50, 58}, {1040, 1042}})) {
        if (!number) return false;
        node = acutNewRb(code);
        node->resval.rreal = num;
        return true;
    }
    if (CodeIn(code, {{62, 62}, {67, 67}, {70, 78}, {1070, 1070}})) {
        if (!number) return false;
        node = acutNewRb(code);
        node->resval.rint = static_cast<short>(std::trunc(num));
        return true;
    }
    if (code == 1071) {
        if (!number) return false;
        node = acutNewRb(code);
        node->resval.rlong = static_cast<std::int32_t>(std::trunc(num));
        return true;
    }
    return false;
}

// Replaces (or removes, for a null node) the first item of the code in a
// list whose first item is never the one edited; false when it has none.
bool ReplaceOrRemove(resbuf* list, short code, resbuf* node) {
    short index = GetRbXDXFIndex(list, code);
    if (index <= 0) return false;
    return ReplaceRbAfterN(list, node, index) == RTNORM;
}

} // namespace

int KZSJXZ(const resbuf* args) {
    const resbuf* ent = args;
    const resbuf* app = ent ? ent->rbnext : nullptr;
    if (ent == nullptr || ent->restype != RTENAME || app == nullptr ||
        (app->restype != RTSTR && app->restype != RTNIL)) {
        acutPrintf(L"\n (KZSJXZ)参数错!");
        return 0;
    }
    CString appName = app->restype == RTSTR && app->resval.rstring ? app->resval.rstring : L"";
    if (!appName.IsEmpty() && !acdbRegApp(appName)) {
        acutPrintf(L"\n (KZSJXZ)Can't register XDATA for %s.", appName);
        return 0;
    }
    // Check every pair before anything is changed.
    const resbuf* pairs = app->rbnext;
    for (const resbuf* rb = pairs; rb; rb = rb->rbnext ? rb->rbnext->rbnext : nullptr) {
        resbuf* node = nullptr;
        bool nil = false;
        bool ok = (rb->restype == RTSHORT || rb->restype == RTLONG) && rb->rbnext &&
                  MakePairNode(static_cast<int>(rb->restype == RTSHORT ? rb->resval.rint : rb->resval.rlong),
                               rb->rbnext, node, nil);
        acutRelRb(node);
        if (!ok) {
            acutPrintf(L"\n (KZSJXZ)参数错!");
            return 0;
        }
    }
    resbuf* list = EntGetRb(ent->resval.rlname, appName.IsEmpty() ? L"" : appName.GetString());
    if (list == nullptr) {
        acutPrintf(L"\n (KZSJXZ)实体不存在!");
        return 0;
    }
    // Split into the entity part and the extended-data part.
    resbuf* xdata = nullptr;
    for (resbuf* rb = list; rb->rbnext; rb = rb->rbnext) {
        if (rb->rbnext->restype == -3) {
            xdata = rb->rbnext;
            rb->rbnext = nullptr;
            break;
        }
    }
    auto newText = [](int code, const wchar_t* text) {
        resbuf* rb = acutNewRb(code);
        rb->resval.rstring = acutNewString(text);
        return rb;
    };
    if (!appName.IsEmpty()) {
        if (pairs == nullptr) {
            acutRelRb(xdata);
            xdata = acutNewRb(-3);
            xdata->rbnext = newText(1001, appName);
        } else if (xdata == nullptr) {
            xdata = acutNewRb(-3);
            xdata->rbnext = newText(1001, appName);
            xdata->rbnext->rbnext = newText(1002, L"{");
            xdata->rbnext->rbnext->rbnext = newText(1002, L"}");
        }
    }
    for (const resbuf* rb = pairs; rb; rb = rb->rbnext->rbnext) {
        int code = rb->restype == RTSHORT ? rb->resval.rint : rb->resval.rlong;
        resbuf* node = nullptr;
        bool nil = false;
        MakePairNode(code, rb->rbnext, node, nil);
        if (code < 1000) {
            if (!ReplaceOrRemove(list, static_cast<short>(code), node) && node) AppendRb(list, node);
        } else if (xdata) {
            if (!ReplaceOrRemove(xdata, static_cast<short>(code), node) && node) {
                resbuf* open = GetRbXDXF(xdata, 1002);
                if (open) {
                    node->rbnext = open->rbnext;
                    open->rbnext = node;
                } else {
                    AppendRb(xdata, node);
                }
            }
        } else {
            acutRelRb(node);
        }
    }
    if (xdata) AppendRb(list, xdata);
    int rc = acdbEntMod(list);
    acutRelRb(list);
    return rc == RTNORM ? 1 : 0;
}

} // namespace KV
