// The host's LISP selection-set functions over acedSS*: ssget, sslength,
// ssname, ssadd, ssdel, ssmemb and sssetfirst.
#include "db/entdata.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "lisprb.h"

#include <string>
#include <vector>

namespace {

using ed::detail::FailLispCall;

using ed::detail::RealToInteger;
using ed::detail::SkipRbItem;

// The items of a list that starts with RTLB at lb (or of the argument chain
// when lb is not a list start).
std::vector<const resbuf*> itemsOf(const resbuf* lb, bool inside) {
    std::vector<const resbuf*> out;
    const resbuf* rb = inside ? lb->rbnext : lb;
    while (rb && !(inside && rb->restype == RTLE)) {
        out.push_back(rb);
        rb = SkipRbItem(rb);
    }
    return out;
}

void append(resbuf*& head, resbuf*& tail, resbuf* rb) {
    if (tail)
        tail->rbnext = rb;
    else
        head = rb;
    tail = rb;
}

// One group of the filter from its code and values (a dotted pair's one
// value, or the numbers of a point); false when they do not fit the code.
bool group(int code, const std::vector<const resbuf*>& values, const std::vector<double>& numbers,
           resbuf*& head, resbuf*& tail) {
    if (code == -3) {
        // (-3 ("APP1") ("APP2")): the application names.
        append(head, tail, acutNewRb(-3));
        for (const resbuf* v : values) {
            const resbuf* name = v->restype == RTLB ? v->rbnext : v;
            if (!name || name->restype != RTSTR) return false;
            append(head, tail, acutBuildList(1001, name->resval.rstring, 0));
        }
        return true;
    }
    const resbuf* v = values.size() == 1 ? values[0] : nullptr;
    resbuf* rb = nullptr;
    switch (acdbGroupCodeToType(code)) {
    case AcDb::kDwgText:
    case AcDb::kDwgHandle:
        if (!v || v->restype != RTSTR) return false;
        rb = acutNewRb(code);
        rb->resval.rstring = acutNewString(v->resval.rstring ? v->resval.rstring : L"");
        break;
    case AcDb::kDwgReal:
        if (numbers.size() != 1) return false;
        rb = acutNewRb(code);
        rb->resval.rreal = numbers[0];
        break;
    case AcDb::kDwgInt8:
    case AcDb::kDwgInt16: {
        short value;
        if (numbers.size() != 1 || !RealToInteger(numbers[0], value)) return false;
        rb = acutNewRb(code);
        rb->resval.rint = value;
        break;
    }
    case AcDb::kDwgInt32: {
        std::int32_t value;
        if (numbers.size() != 1 || !RealToInteger(numbers[0], value)) return false;
        rb = acutNewRb(code);
        rb->resval.rlong = value;
        break;
    }
    case AcDb::kDwgInt64: {
        std::int64_t value;
        if (numbers.size() != 1 || !RealToInteger(numbers[0], value)) return false;
        rb = acutNewRb(code);
        rb->resval.mnInt64 = value;
        break;
    }
    case AcDb::kDwg3Real:
        if (numbers.size() < 2 || numbers.size() > 3) return false;
        rb = acutNewRb(code);
        for (size_t i = 0; i < 3; ++i)
            rb->resval.rpoint[i] = i < numbers.size() ? numbers[i] : 0.0;
        break;
    case AcDb::kDwgHardOwnershipId:
    case AcDb::kDwgSoftOwnershipId:
    case AcDb::kDwgHardPointerId:
    case AcDb::kDwgSoftPointerId:
        if (!v || v->restype != RTENAME) return false;
        rb = acutNewRb(code);
        ads_name_set(v->resval.rlname, rb->resval.rlname);
        break;
    default:
        return false;
    }
    append(head, tail, rb);
    return true;
}

// A LISP filter list ((0 . "LINE") (-4 . "<OR") (10 1.0 2.0 0.0) (-3
// ("APP"))) as a chain of groups; false when an entry is not a group.
bool filterFrom(const resbuf* list, resbuf*& out) {
    resbuf *head = nullptr, *tail = nullptr;
    for (const resbuf* entry : itemsOf(list, true)) {
        int code = 0;
        std::vector<const resbuf*> values;
        std::vector<double> numbers;
        if (entry->restype == RTPOINT || entry->restype == RT3DPOINT) {
            // (62 3) or (10 1 2): the evaluator made a point of the numbers.
            short c;
            if (!RealToInteger(entry->resval.rpoint[0], c)) {
                acutRelRb(head);
                return false;
            }
            code = c;
            numbers.push_back(entry->resval.rpoint[1]);
            if (entry->restype == RT3DPOINT) numbers.push_back(entry->resval.rpoint[2]);
        } else if (entry->restype == RTLB) {
            auto parts = itemsOf(entry, true);
            if (parts.empty() || (parts[0]->restype != RTSHORT && parts[0]->restype != RTLONG)) {
                acutRelRb(head);
                return false;
            }
            short c;
            if (!ed::detail::RbInteger(parts[0], c)) {
                acutRelRb(head);
                return false;
            }
            code = c;
            for (size_t i = 1; i < parts.size(); ++i) {
                const resbuf* p = parts[i];
                if (p->restype == RTDOTE) continue;
                values.push_back(p);
                double number = 0;
                if (ed::detail::RbNumber(p, number)) {
                    numbers.push_back(number);
                } else if (p->restype == RTPOINT || p->restype == RT3DPOINT) {
                    for (int k = 0; k < (p->restype == RTPOINT ? 2 : 3); ++k)
                        numbers.push_back(p->resval.rpoint[k]);
                }
            }
        } else {
            acutRelRb(head);
            return false;
        }
        if (!group(code, values, numbers, head, tail)) {
            acutRelRb(head);
            return false;
        }
    }
    out = head;
    return true;
}

bool setArg(const resbuf* rb) {
    return rb && rb->restype == RTPICKS;
}
bool nameArg(const resbuf* rb) {
    return rb && rb->restype == RTENAME;
}

// (ssget [mode] [point [point]] [point-list | prompt-list] [filter-list])
int fSsget() {
    auto a = itemsOf(acedGetArgs(), false);
    std::wstring mode;
    bool haveMode = false;
    std::vector<const double*> points;
    const resbuf* pointList = nullptr;
    std::vector<std::wstring> prompts;
    const resbuf* filterList = nullptr;
    for (size_t i = 0; i < a.size(); ++i) {
        const resbuf* r = a[i];
        if (i == 0 && r->restype == RTSTR) {
            mode = r->resval.rstring ? r->resval.rstring : L"";
            haveMode = true;
        } else if (r->restype == RTPOINT || r->restype == RT3DPOINT) {
            points.push_back(r->resval.rpoint);
        } else if (r->restype == RTLB) {
            auto items = itemsOf(r, true);
            bool allPoints = !items.empty(), allStrings = !items.empty();
            for (auto* it : items) {
                allPoints = allPoints && (it->restype == RTPOINT || it->restype == RT3DPOINT);
                allStrings = allStrings && it->restype == RTSTR;
            }
            if (allPoints && !pointList && !filterList)
                pointList = r;
            else if (allStrings && prompts.empty() && !filterList) {
                for (auto* it : items)
                    prompts.push_back(it->resval.rstring ? it->resval.rstring : L"");
            } else if (!filterList)
                filterList = r;
            else
                return FailLispCall(L"bad argument type: ssget");
        } else if (r->restype == RTNIL) {
            continue;
        } else {
            return FailLispCall(L"bad argument type: ssget");
        }
    }
    resbuf* filter = nullptr;
    if (filterList && !filterFrom(filterList, filter)) return FailLispCall(L"bad SSGET list");
    // The corners of polygons and fences as a list of points.
    resbuf *polygon = nullptr, *ptail = nullptr;
    if (pointList)
        for (auto* it : itemsOf(pointList, true)) {
            resbuf* p = acutNewRb(RT3DPOINT);
            p->resval.rpoint[0] = it->resval.rpoint[0];
            p->resval.rpoint[1] = it->resval.rpoint[1];
            p->resval.rpoint[2] = it->restype == RT3DPOINT ? it->resval.rpoint[2] : 0.0;
            append(polygon, ptail, p);
        }
    const void* pt1 = points.empty() ? nullptr : points[0];
    const void* pt2 = points.size() > 1 ? points[1] : nullptr;
    const wchar_t* promptPtrs[2] = {nullptr, nullptr};
    if (polygon) pt1 = polygon;
    if (!prompts.empty()) {
        promptPtrs[0] = prompts[0].c_str();
        promptPtrs[1] = prompts.size() > 1 ? prompts[1].c_str() : nullptr;
        pt1 = promptPtrs;
    }
    ads_name ss;
    int rc = acedSSGet(haveMode ? mode.c_str() : nullptr, pt1, pt2, filter, ss);
    acutRelRb(filter);
    acutRelRb(polygon);
    if (rc == RTCAN) return FailLispCall(L"Function cancelled");
    if (rc != RTNORM) return acedRetNil();
    return acedRetName(ss, RTPICKS);
}

int fSslength() {
    const resbuf* a = acedGetArgs();
    if (!setArg(a)) return FailLispCall(L"bad argument type: lselsetp");
    std::int32_t n = 0;
    if (acedSSLength(a->resval.rlname, &n) != RTNORM) return acedRetNil();
    return acedRetInt(n);
}

int fSsname() {
    const resbuf* a = acedGetArgs();
    if (!setArg(a)) return FailLispCall(L"bad argument type: lselsetp");
    const resbuf* i = a->rbnext;
    std::int32_t index = 0;
    if (!ed::detail::RbInteger(i, index)) return FailLispCall(L"bad argument type: fixnump");
    ads_name e;
    if (acedSSName(a->resval.rlname, index, e) != RTNORM)
        return acedRetNil();
    return acedRetName(e, RTENAME);
}

// (ssadd) a new empty set; (ssadd ename) a new set of it; (ssadd ename ss)
// the set with the entity added.
int fSsadd() {
    const resbuf* a = acedGetArgs();
    const resbuf* ent = a && a->restype != RTNIL ? a : nullptr;
    const resbuf* set = a ? a->rbnext : nullptr;
    if (ent && !nameArg(ent)) return FailLispCall(L"bad argument type: lentityp");
    if (set && !setArg(set)) return FailLispCall(L"bad argument type: lselsetp");
    ads_name out;
    if (acedSSAdd(ent ? ent->resval.rlname : nullptr, set ? set->resval.rlname : nullptr, out) != RTNORM)
        return acedRetNil();
    return acedRetName(out, RTPICKS);
}

// (ssdel ename ss): the set, or nil when the entity was not in it.
int fSsdel() {
    const resbuf* a = acedGetArgs();
    if (!nameArg(a)) return FailLispCall(L"bad argument type: lentityp");
    if (!setArg(a->rbnext)) return FailLispCall(L"bad argument type: lselsetp");
    if (acedSSDel(a->resval.rlname, a->rbnext->resval.rlname) != RTNORM) return acedRetNil();
    return acedRetName(a->rbnext->resval.rlname, RTPICKS);
}

// (ssmemb ename ss): the name when it is a member, else nil.
int fSsmemb() {
    const resbuf* a = acedGetArgs();
    if (!nameArg(a)) return FailLispCall(L"bad argument type: lentityp");
    if (!setArg(a->rbnext)) return FailLispCall(L"bad argument type: lselsetp");
    if (acedSSMemb(a->resval.rlname, a->rbnext->resval.rlname) != RTNORM) return acedRetNil();
    return acedRetName(a->resval.rlname, RTENAME);
}

// (sssetfirst gripset [pickset]): pickset (nil or left out: none) becomes
// the pickfirst selection that grip editing and the object context menu work
// on. The host grips what is selected, so gripset (nil or a set) is not kept
// apart. Answers (gripset pickset).
int fSssetfirst() {
    const resbuf* a = acedGetArgs();
    const resbuf* pick = a ? a->rbnext : nullptr;
    auto setOrNil = [](const resbuf* rb) { return !rb || rb->restype == RTNIL || setArg(rb); };
    if (!a || !setOrNil(a) || !setOrNil(pick) || (pick && pick->rbnext))
        return FailLispCall(L"bad argument type: lselsetp");
    const bool picked = pick && setArg(pick);
    if (acedSSSetFirst(picked ? pick->resval.rlname : nullptr, nullptr) != RTNORM)
        return FailLispCall(L"bad argument type: lselsetp");
    resbuf* out = nullptr;
    resbuf* tail = nullptr;
    for (const resbuf* rb : {a, pick}) {
        resbuf* item = acutNewRb(rb && setArg(rb) ? RTPICKS : RTNIL);
        if (rb && setArg(rb)) ads_name_set(rb->resval.rlname, item->resval.rlname);
        append(out, tail, item);
    }
    const int rc = acedRetList(out);
    acutRelRb(out);
    return rc;
}

struct Register {
    Register() {
        using ed::detail::RegisterLispExtension;
        RegisterLispExtension(L"SSGET", fSsget);
        RegisterLispExtension(L"SSLENGTH", fSslength);
        RegisterLispExtension(L"SSNAME", fSsname);
        RegisterLispExtension(L"SSADD", fSsadd);
        RegisterLispExtension(L"SSDEL", fSsdel);
        RegisterLispExtension(L"SSMEMB", fSsmemb);
        RegisterLispExtension(L"SSSETFIRST", fSssetfirst);
    }
} registerAll;

} // namespace
