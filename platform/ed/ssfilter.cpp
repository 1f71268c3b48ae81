// The selection filter language over entity data.
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/ssget.h"
#include "edimpl.h"
#include "ge/getol.h"

#include <algorithm>
#include <cmath>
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

} // namespace

namespace ed::detail {

bool SelectionFilterValid(const resbuf* filter) {
    Node root;
    const resbuf* rb = filter;
    return parse(rb, root, L"");
}

bool SelectionFilterMatches(const ads_name ent, const resbuf* filter) {
    Node root;
    root.kind = Node::And;
    const resbuf* rb = filter;
    if (!parse(rb, root, L"")) return false;
    EntityData d;
    resbuf* all = acutBuildList(RTSTR, L"*", 0);
    d.list = acdbEntGetX(ent, all);
    acutRelRb(all);
    if (!d.list) return false;
    return eval(d, root);
}

} // namespace ed::detail
