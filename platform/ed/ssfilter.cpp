// The selection filter language over entity data. A filter is read once;
// for each entity its tests of the type (group 0), the layer (8) and the
// extended data's applications (-3) are answered from the entity itself, and
// its DXF data is fetched only when the other tests decide.
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/ssget.h"
#include "edimpl.h"
#include "ge/getol.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

namespace {

using ed::detail::Upper;

struct Node {
    enum Kind { And, Or, Xor, Not, Test } kind = Test;
    std::vector<std::unique_ptr<Node>> kids;
    const resbuf* test = nullptr;
    std::wstring op = L"=";
};

// "<OR" opens a group and "OR>" closes one; "<", "<=", "<,>,*" are operators.
bool letters(const std::wstring& s, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (!std::iswalpha(s[i])) return false;
    return true;
}
bool isGroupOpen(const std::wstring& op) {
    return !op.empty() && op[0] == L'<' && letters(op, 1, op.size());
}
bool isGroupClose(const std::wstring& op) {
    return !op.empty() && op.back() == L'>' && letters(op, 0, op.size() - 1);
}

// Reads a filter chain into `into` up to its closer ("OR>"); false when
// malformed.
bool parse(const resbuf*& rb, Node& into, const std::wstring& closer) {
    std::wstring pending;
    while (rb) {
        if (rb->restype == -4) {
            if (!rb->resval.rstring) return false;
            std::wstring op = Upper(rb->resval.rstring);
            rb = rb->rbnext;
            if (isGroupOpen(op)) {
                if (!pending.empty()) return false;
                auto n = std::make_unique<Node>();
                std::wstring word = op.substr(1);
                if (word == L"AND")
                    n->kind = Node::And;
                else if (word == L"OR")
                    n->kind = Node::Or;
                else if (word == L"XOR")
                    n->kind = Node::Xor;
                else if (word == L"NOT")
                    n->kind = Node::Not;
                else
                    return false;
                if (!parse(rb, *n, word + L">")) return false;
                size_t k = n->kids.size();
                if ((n->kind == Node::Not && k != 1) || (n->kind == Node::Xor && k != 2) || k == 0)
                    return false;
                into.kids.push_back(std::move(n));
                continue;
            }
            if (isGroupClose(op)) return pending.empty() && op == closer;
            pending = op;
            continue;
        }
        auto n = std::make_unique<Node>();
        n->test = rb;
        n->op = pending.empty() ? L"=" : pending;
        pending.clear();
        rb = rb->rbnext;
        if (n->test->restype == -3)
            while (rb && rb->restype == 1001)
                rb = rb->rbnext;
        into.kids.push_back(std::move(n));
    }
    return pending.empty() && closer.empty();
}

bool compare(double a, double b, const std::wstring& op) {
    // numbers equal to ten digits count as equal
    const double eps = AcGeTol::kDefaultEqualVector * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
    if (op == L"*") return true;
    if (op == L"=" || op == L"==") return std::fabs(a - b) <= eps;
    if (op == L"!=" || op == L"/=" || op == L"<>") return std::fabs(a - b) > eps;
    if (op == L"<") return a < b - eps;
    if (op == L"<=") return a <= b + eps;
    if (op == L">") return a > b + eps;
    if (op == L">=") return a >= b - eps;
    return false;
}

bool wcMatch(const wchar_t* value, const wchar_t* pattern) {
    if (!value || !pattern) return false;
    return acutWcMatch(Upper(value).c_str(), Upper(pattern).c_str()) == RTNORM;
}

double numberOf(const resbuf* rb) {
    switch (acdbGroupCodeToType(rb->restype)) {
    case AcDb::kDwgReal:
        return rb->resval.rreal;
    case AcDb::kDwgInt32:
        return rb->resval.rlong;
    case AcDb::kDwgInt64:
        return static_cast<double>(rb->resval.mnInt64);
    default:
        return rb->resval.rint;
    }
}

// One group of the entity against one test.
bool testValue(const resbuf* have, const resbuf* test, const std::wstring& op) {
    switch (acdbGroupCodeToType(test->restype)) {
    case AcDb::kDwgText: {
        if (op == L"*") return true;
        bool m = wcMatch(have->resval.rstring, test->resval.rstring);
        return (op == L"!=" || op == L"/=" || op == L"<>") ? !m : m;
    }
    case AcDb::kDwg3Real: {
        std::vector<std::wstring> ops;
        size_t start = 0;
        for (;;) {
            size_t c = op.find(L',', start);
            ops.push_back(op.substr(start, c == std::wstring::npos ? std::wstring::npos : c - start));
            if (c == std::wstring::npos) break;
            start = c + 1;
        }
        if (ops.size() == 1) {
            if (op == L"!=" || op == L"/=" || op == L"<>") {
                for (int i = 0; i < 3; ++i)
                    if (compare(have->resval.rpoint[i], test->resval.rpoint[i], L"!=")) return true;
                return false;
            }
            ops.assign(3, op);
        }
        if (ops.size() != 3) return false;
        for (int i = 0; i < 3; ++i)
            if (!compare(have->resval.rpoint[i], test->resval.rpoint[i], ops[i])) return false;
        return true;
    }
    case AcDb::kDwgHardOwnershipId:
    case AcDb::kDwgSoftOwnershipId:
    case AcDb::kDwgHardPointerId:
    case AcDb::kDwgSoftPointerId: {
        bool same = ads_name_equal(have->resval.rlname, test->resval.rlname);
        return (op == L"!=" || op == L"/=" || op == L"<>") ? !same : op == L"*" || same;
    }
    case AcDb::kDwgReal:
    case AcDb::kDwgInt16:
    case AcDb::kDwgInt32:
    case AcDb::kDwgInt64:
    case AcDb::kDwgInt8:
        return compare(numberOf(have), numberOf(test), op);
    default:
        return false;
    }
}

struct EntityData {
    resbuf* list = nullptr; // acdbEntGetX with every application
    ~EntityData() { acutRelRb(list); }
};

// The value an entity has for a group it does not list.
resbuf* defaultFor(int code) {
    resbuf* rb = nullptr;
    switch (code) {
    case 62:
        rb = acutNewRb(62);
        rb->resval.rint = 256;
        break;
    case 67:
        rb = acutNewRb(67);
        rb->resval.rint = 0;
        break;
    case 39:
        rb = acutNewRb(39);
        rb->resval.rreal = 0;
        break;
    case 6:
        rb = acutBuildList(6, L"BYLAYER", 0);
        break;
    case 210: {
        rb = acutNewRb(210);
        rb->resval.rpoint[0] = rb->resval.rpoint[1] = 0;
        rb->resval.rpoint[2] = 1;
        break;
    }
    default:
        break;
    }
    return rb;
}

// Group 0 may come as 0 or as RTDXF0 (which acutBuildList needs, 0 ending
// its list).
int groupOf(int code) {
    return code == RTDXF0 ? 0 : code;
}

bool evalTest(const EntityData& d, const resbuf* test, const std::wstring& op) {
    const resbuf* xdata = nullptr;
    for (const resbuf* r = d.list; r; r = r->rbnext)
        if (r->restype == -3) {
            xdata = r->rbnext;
            break;
        }
    if (test->restype == -3) {
        for (const resbuf* app = test->rbnext; app && app->restype == 1001; app = app->rbnext)
            for (const resbuf* x = xdata; x; x = x->rbnext)
                if (x->restype == 1001 && wcMatch(x->resval.rstring, app->resval.rstring)) return true;
        return false;
    }
    bool seen = false;
    for (const resbuf* r = d.list; r && r->restype != -3; r = r->rbnext) {
        if (groupOf(r->restype) != groupOf(test->restype)) continue;
        seen = true;
        if (testValue(r, test, op)) return true;
    }
    if (seen) return false;
    resbuf* def = defaultFor(test->restype);
    bool m = def && testValue(def, test, op);
    acutRelRb(def);
    return m;
}

bool eval(const EntityData& d, const Node& n) {
    switch (n.kind) {
    case Node::Test:
        return evalTest(d, n.test, n.op);
    case Node::And:
        for (auto& k : n.kids)
            if (!eval(d, *k)) return false;
        return true;
    case Node::Or:
        for (auto& k : n.kids)
            if (eval(d, *k)) return true;
        return false;
    case Node::Xor:
        return eval(d, *n.kids[0]) != eval(d, *n.kids[1]);
    case Node::Not:
        return !eval(d, *n.kids[0]);
    }
    return false;
}

// ---------------------------------------------------------------------------
// What the entity answers without its DXF data.

enum class Tri { kNo, kYes, kOpen };

// The entity's type as its DXF data has it (the class's DXF name, group 0
// of the list), its layer (for the host's own classes, whose data holds the
// one group 8 of their common part) and the applications of its extended
// data.
class Quick {
public:
    explicit Quick(const AcDbEntity* e) : mEntity(e) {
        const AcRxClass* c = e->isA();
        const wchar_t* host = AcDbLine::desc()->appName();
        mKnown = c != nullptr;
        mLayerKnown = c && c->appName() && host && std::wcscmp(c->appName(), host) == 0 && !e->isAProxy();
        if (mKnown) mType = c->dxfName() ? c->dxfName() : L"";
        if (mLayerKnown) mLayer = e->layer().GetString();
    }
    Tri test(const resbuf* test, const std::wstring& op) const {
        if (test->restype == -3) {
            const std::vector<std::wstring>& have = apps();
            for (const resbuf* app = test->rbnext; app && app->restype == 1001; app = app->rbnext)
                for (const std::wstring& a : have)
                    if (wcMatch(a.c_str(), app->resval.rstring)) return Tri::kYes;
            return Tri::kNo;
        }
        const int group = groupOf(test->restype);
        if (!(group == 0 && mKnown) && !(group == 8 && mLayerKnown)) return Tri::kOpen;
        resbuf have{};
        have.restype = static_cast<short>(group);
        have.resval.rstring = const_cast<wchar_t*>(group == 0 ? mType.c_str() : mLayer.c_str());
        return testValue(&have, test, op) ? Tri::kYes : Tri::kNo;
    }

private:
    const std::vector<std::wstring>& apps() const {
        if (!mAppsRead) {
            resbuf* xd = mEntity->xData();
            for (const resbuf* r = xd; r; r = r->rbnext)
                if (r->restype == 1001 && r->resval.rstring) mApps.emplace_back(r->resval.rstring);
            acutRelRb(xd);
            mAppsRead = true;
        }
        return mApps;
    }

    const AcDbEntity* mEntity;
    bool mKnown = false, mLayerKnown = false;
    std::wstring mType, mLayer;
    mutable bool mAppsRead = false;
    mutable std::vector<std::wstring> mApps;
};

Tri quickEval(const Quick& q, const Node& n) {
    switch (n.kind) {
    case Node::Test:
        return q.test(n.test, n.op);
    case Node::And: {
        Tri r = Tri::kYes;
        for (auto& k : n.kids) {
            const Tri t = quickEval(q, *k);
            if (t == Tri::kNo) return Tri::kNo;
            if (t == Tri::kOpen) r = Tri::kOpen;
        }
        return r;
    }
    case Node::Or: {
        Tri r = Tri::kNo;
        for (auto& k : n.kids) {
            const Tri t = quickEval(q, *k);
            if (t == Tri::kYes) return Tri::kYes;
            if (t == Tri::kOpen) r = Tri::kOpen;
        }
        return r;
    }
    case Node::Xor: {
        const Tri a = quickEval(q, *n.kids[0]), b = quickEval(q, *n.kids[1]);
        if (a == Tri::kOpen || b == Tri::kOpen) return Tri::kOpen;
        return a != b ? Tri::kYes : Tri::kNo;
    }
    case Node::Not: {
        const Tri t = quickEval(q, *n.kids[0]);
        return t == Tri::kOpen ? t : t == Tri::kYes ? Tri::kNo : Tri::kYes;
    }
    }
    return Tri::kOpen;
}

} // namespace

namespace ed::detail {

struct SelectionFilter::Impl {
    Node root;
    bool valid = true;
};

SelectionFilter::SelectionFilter(const resbuf* filter) : mImpl(std::make_unique<Impl>()) {
    mImpl->root.kind = Node::And;
    const resbuf* rb = filter;
    mImpl->valid = parse(rb, mImpl->root, L"");
}
SelectionFilter::~SelectionFilter() = default;

bool SelectionFilter::valid() const {
    return mImpl->valid;
}

bool SelectionFilter::matches(const AcDbEntity* e) const {
    if (!mImpl->valid || !e) return false;
    const Tri quick = quickEval(Quick(e), mImpl->root);
    if (quick != Tri::kOpen) return quick == Tri::kYes;
    ads_name name;
    if (acdbGetAdsName(name, e->objectId()) != Acad::eOk) return false;
    EntityData d;
    resbuf* all = acutBuildList(RTSTR, L"*", 0);
    d.list = acdbEntGetX(name, all);
    acutRelRb(all);
    return d.list && eval(d, mImpl->root);
}

bool SelectionFilter::mayMatch(const AcDbEntity* e) const {
    return mImpl->valid && e && quickEval(Quick(e), mImpl->root) != Tri::kNo;
}

bool SelectionFilter::requiredApp(std::wstring& app) const {
    if (!mImpl->valid) return false;
    for (const auto& k : mImpl->root.kids) {
        if (k->kind != Node::Test || k->test->restype != -3) continue;
        const resbuf* first = k->test->rbnext;
        if (!first || first->restype != 1001 || !first->resval.rstring) continue;
        if (first->rbnext && first->rbnext->restype == 1001) continue; // any of several
        // A literal name: every character that patterns give a meaning
        // escaped with a backquote.
        std::wstring name;
        bool literal = true;
        for (const wchar_t* c = first->resval.rstring; *c && literal; ++c) {
            if (*c == L'`') {
                if (!c[1]) literal = false;
                else name += *++c;
            } else if (std::wcschr(L"#@.*?~[]-,", *c)) {
                literal = false;
            } else {
                name += *c;
            }
        }
        if (!literal || name.empty()) continue;
        app = name;
        return true;
    }
    return false;
}

bool SelectionFilterValid(const resbuf* filter) {
    return SelectionFilter(filter).valid();
}

bool SelectionFilterMatches(const ads_name ent, const resbuf* filter) {
    const SelectionFilter f(filter);
    AcDbObjectId id;
    AcDbEntity* e = nullptr;
    if (!f.valid() || acdbGetObjectId(id, ent) != Acad::eOk || acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
        return false;
    const bool m = f.matches(e);
    e->close();
    return m;
}

} // namespace ed::detail
