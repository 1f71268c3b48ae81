// Selection sets: acedSSGet with its modes and the filter language, and the
// set functions.
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/docstate.h"
#include "ed/edimpl.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using ed::detail::Upper;

constexpr std::int32_t kSetTag = 0x53534554; // second word of every set name
constexpr size_t kMaxOpenSets = 128;

struct SelSet {
    std::vector<AcDbObjectId> ids;
};

std::map<std::int32_t, SelSet>& sets() {
    static std::map<std::int32_t, SelSet> s;
    return s;
}
std::int32_t gNextSet = 1;
std::vector<AcDbObjectId> gPrevious;
std::vector<AcDbObjectId> gPickFirst;
bool gLeakReported = false;

SelSet* setOf(const ads_name ss) {
    if (!ss || ss[1] != kSetTag) return nullptr;
    auto it = sets().find(ss[0]);
    return it == sets().end() ? nullptr : &it->second;
}

int makeSet(std::vector<AcDbObjectId> ids, ads_name ss) {
    if (sets().size() >= kMaxOpenSets) {
        if (!gLeakReported)
            acutPrintf(L"\nToo many selection sets open: %d are not freed.", (int)sets().size());
        gLeakReported = true;
        return RTERROR;
    }
    std::int32_t n = gNextSet++;
    sets()[n].ids = std::move(ids);
    ss[0] = n;
    ss[1] = kSetTag;
    return RTNORM;
}

bool nameOf(AcDbObjectId id, ads_name out) {
    ads_name n;
    if (acdbGetAdsName(n, id) != Acad::eOk) return false;
    ads_name_set(n, out);
    return true;
}

std::vector<AcDbObjectId> allEntities() {
    std::vector<AcDbObjectId> ids;
    AcDbDatabase* db = acdbCurDwg();
    if (!db) return ids;
    AcDbBlockTable* bt = nullptr;
    if (db->getBlockTable(bt, AcDb::kForRead) != Acad::eOk) return ids;
    AcDbBlockTableRecord* ms = nullptr;
    Acad::ErrorStatus es = bt->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForRead);
    bt->close();
    if (es != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; it && !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) == Acad::eOk) ids.push_back(id);
    }
    delete it;
    ms->close();
    return ids;
}

// ---------------------------------------------------------------------------
// Filters.
std::wstring symbolName(AcDbObjectId id) {
    AcDbSymbolTableRecord* r = nullptr;
    if (acdbOpenObject(r, id, AcDb::kForRead) != Acad::eOk) return L"";
    const wchar_t* n = nullptr;
    r->getName(n);
    std::wstring s = n ? n : L"";
    r->close();
    return s;
}

bool wc(const std::wstring& value, const wchar_t* pattern) {
    return pattern && acutWcMatch(Upper(value).c_str(), Upper(pattern).c_str()) == RTNORM;
}

struct Node {
    enum Kind { And, Or, Xor, Not, Test } kind = Test;
    std::vector<std::unique_ptr<Node>> kids;
    const resbuf* test = nullptr;
    std::wstring op = L"=";
};

// Reads a filter chain into a tree; false for an unbalanced one.
bool parseFilter(const resbuf*& rb, Node& into, const wchar_t* closer) {
    std::wstring pendingOp = L"=";
    while (rb) {
        if (rb->restype == -4 && rb->resval.rstring) {
            std::wstring op = Upper(rb->resval.rstring);
            rb = rb->rbnext;
            if (op.size() > 1 && op[0] == L'<' && op != L"<=" && op != L"<>") {
                auto n = std::make_unique<Node>();
                std::wstring word = op.substr(1);
                n->kind = word == L"AND"   ? Node::And
                          : word == L"OR"  ? Node::Or
                          : word == L"XOR" ? Node::Xor
                          : word == L"NOT" ? Node::Not
                                           : Node::Test;
                if (n->kind == Node::Test) return false;
                std::wstring close = word + L">";
                if (!parseFilter(rb, *n, close.c_str())) return false;
                into.kids.push_back(std::move(n));
                continue;
            }
            if (op.size() > 1 && op.back() == L'>' && op != L">=" && op != L"<>") {
                return closer && op == closer;
            }
            pendingOp = op;
            continue;
        }
        auto n = std::make_unique<Node>();
        n->test = rb;
        n->op = pendingOp;
        pendingOp = L"=";
        rb = rb->rbnext;
        // -3 takes the 1001 groups after it.
        if (n->test->restype == -3)
            while (rb && rb->restype == 1001)
                rb = rb->rbnext;
        into.kids.push_back(std::move(n));
    }
    return closer == nullptr;
}

bool compareNum(double a, double b, const std::wstring& op) {
    if (op == L"*") return true;
    if (op == L"=" || op == L"==") return a == b;
    if (op == L"!=" || op == L"/=" || op == L"<>") return a != b;
    if (op == L"<") return a < b;
    if (op == L"<=") return a <= b;
    if (op == L">") return a > b;
    if (op == L">=") return a >= b;
    return false;
}

bool testOne(AcDbEntity* e, const resbuf* t, const std::wstring& op) {
    switch (t->restype) {
    case 0:
        return wc(e->isA()->dxfName(), t->resval.rstring);
    case 8:
        return wc(e->layer().kwszPtr(), t->resval.rstring);
    case 6:
        return wc(e->linetype().kwszPtr(), t->resval.rstring);
    case 2:
        if (AcDbBlockReference* br = AcDbBlockReference::cast(e))
            return wc(symbolName(br->blockTableRecord()), t->resval.rstring);
        return false;
    case 1:
        if (AcDbText* tx = AcDbText::cast(e)) return wc(tx->textStringConst(), t->resval.rstring);
        return false;
    case 62:
        return compareNum(e->colorIndex(), t->resval.rint, op);
    case 67:
        return compareNum(0, t->resval.rint, op); // everything selectable is in model space
    case 40:
        if (AcDbCircle* c = AcDbCircle::cast(e)) return compareNum(c->radius(), t->resval.rreal, op);
        if (AcDbArc* a = AcDbArc::cast(e)) return compareNum(a->radius(), t->resval.rreal, op);
        if (AcDbText* tx = AcDbText::cast(e)) return compareNum(tx->height(), t->resval.rreal, op);
        return false;
    case -3: {
        // Extended data of an application whose name matches any of the 1001
        // groups that follow.
        resbuf* xd = e->xData(nullptr);
        bool found = false;
        for (const resbuf* app = t->rbnext; app && app->restype == 1001 && !found; app = app->rbnext)
            for (const resbuf* x = xd; x && !found; x = x->rbnext)
                if (x->restype == 1001 && x->resval.rstring && wc(x->resval.rstring, app->resval.rstring))
                    found = true;
        acutRelRb(xd);
        return found;
    }
    default:
        return false;
    }
}

bool evalNode(AcDbEntity* e, const Node& n) {
    switch (n.kind) {
    case Node::Test:
        return testOne(e, n.test, n.op);
    case Node::And:
        for (auto& k : n.kids)
            if (!evalNode(e, *k)) return false;
        return true;
    case Node::Or:
        for (auto& k : n.kids)
            if (evalNode(e, *k)) return true;
        return false;
    case Node::Xor: {
        int c = 0;
        for (auto& k : n.kids)
            c += evalNode(e, *k) ? 1 : 0;
        return c == 1;
    }
    case Node::Not:
        return n.kids.size() == 1 && !evalNode(e, *n.kids[0]);
    }
    return false;
}

// ---------------------------------------------------------------------------
// Geometry of the window modes.
bool extentsOf(AcDbEntity* e, AcGePoint3d& mn, AcGePoint3d& mx) {
    AcDbExtents ext;
    if (e->getGeomExtents(ext) != Acad::eOk) return false;
    mn = ext.minPoint();
    mx = ext.maxPoint();
    return true;
}

bool inPolygon(const std::vector<AcGePoint2d>& poly, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > y) != (poly[j].y > y) &&
            x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

bool segmentsCross(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c, const AcGePoint2d& d) {
    auto cross = [](const AcGePoint2d& o, const AcGePoint2d& p, const AcGePoint2d& q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0) &&
           std::min(a.x, b.x) <= std::max(c.x, d.x) && std::min(c.x, d.x) <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= std::max(c.y, d.y) && std::min(c.y, d.y) <= std::max(a.y, b.y);
}

// Window: every corner inside; crossing: the box meets the polygon; fence:
// a fence segment meets the box. Boxes are the entities' extents.
enum class Area { Window, Crossing, Fence };
bool inArea(AcDbEntity* e, const std::vector<AcGePoint2d>& poly, Area how) {
    AcGePoint3d mn, mx;
    if (!extentsOf(e, mn, mx)) return false;
    AcGePoint2d box[4] = {{mn.x, mn.y}, {mx.x, mn.y}, {mx.x, mx.y}, {mn.x, mx.y}};
    if (how == Area::Window) {
        for (auto& c : box)
            if (!inPolygon(poly, c.x, c.y)) return false;
        return true;
    }
    size_t n = poly.size();
    size_t edges = how == Area::Fence ? n - 1 : n;
    // Curves: their own path, sampled finely, meets the area.
    if (AcDbCurve* c = AcDbCurve::cast(e)) {
        double p0 = 0, p1 = 0;
        if (c->getStartParam(p0) == Acad::eOk && c->getEndParam(p1) == Acad::eOk && p1 >= p0) {
            const int steps = AcDbLine::cast(e) ? 1 : 256;
            std::vector<AcGePoint2d> path;
            for (int i = 0; i <= steps; ++i) {
                AcGePoint3d q;
                if (c->getPointAtParam(p0 + (p1 - p0) * i / steps, q) == Acad::eOk)
                    path.emplace_back(q.x, q.y);
            }
            if (how == Area::Crossing)
                for (auto& q : path)
                    if (inPolygon(poly, q.x, q.y)) return true;
            for (size_t i = 0; i + 1 < path.size(); ++i)
                for (size_t k = 0; k < edges; ++k)
                    if (segmentsCross(path[i], path[i + 1], poly[k], poly[(k + 1) % n])) return true;
            return false;
        }
    }
    for (size_t i = 0; i < edges; ++i)
        for (int k = 0; k < 4; ++k)
            if (segmentsCross(poly[i], poly[(i + 1) % n], box[k], box[(k + 1) % 4])) return true;
    if (how == Area::Fence)
        return n > 0 && poly[0].x >= mn.x && poly[0].x <= mx.x && poly[0].y >= mn.y && poly[0].y <= mx.y;
    for (auto& c : box)
        if (inPolygon(poly, c.x, c.y)) return true;
    return poly[0].x >= mn.x && poly[0].x <= mx.x && poly[0].y >= mn.y && poly[0].y <= mx.y;
}

std::vector<AcGePoint2d> rectangle(const double* a, const double* b) {
    return {{std::min(a[0], b[0]), std::min(a[1], b[1])},
            {std::max(a[0], b[0]), std::min(a[1], b[1])},
            {std::max(a[0], b[0]), std::max(a[1], b[1])},
            {std::min(a[0], b[0]), std::max(a[1], b[1])}};
}

std::vector<AcGePoint2d> pointList(const void* pt1) {
    std::vector<AcGePoint2d> pts;
    for (const resbuf* r = static_cast<const resbuf*>(pt1); r; r = r->rbnext)
        if (r->restype == RTPOINT || r->restype == RT3DPOINT)
            pts.emplace_back(r->resval.rpoint[0], r->resval.rpoint[1]);
    return pts;
}

std::vector<AcDbObjectId> byArea(const std::vector<AcGePoint2d>& poly, Area how) {
    std::vector<AcDbObjectId> out;
    if (poly.size() < (how == Area::Fence ? 2u : 3u)) return out;
    for (AcDbObjectId id : allEntities()) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        if (inArea(e, poly, how)) out.push_back(id);
        e->close();
    }
    return out;
}

void addUnique(std::vector<AcDbObjectId>& to, const std::vector<AcDbObjectId>& more) {
    for (auto id : more)
        if (std::find(to.begin(), to.end(), id) == to.end()) to.push_back(id);
}

// The user's selection: picks by point, entity names and selection sets
// (what acedCommand passes), handles, "L", "ALL", "P", "W"/"C" with two
// corners, "WP"/"CP"/"F" with points; Enter ends. Single-pick mode ends after
// the first pick that found something.
int userSelect(bool single, const wchar_t* prompt, std::vector<AcDbObjectId>& ids) {
    std::wstring p = prompt && *prompt ? prompt : L"Select objects: ";
    for (int guard = 0; guard < 100000; ++guard) {
        std::wstring text;
        if (!ed::detail::NextAnswer(p, text)) return RTCAN;
        size_t a = text.find_first_not_of(L" \t"), b = text.find_last_not_of(L" \t");
        text = a == std::wstring::npos ? L"" : text.substr(a, b - a + 1);
        std::wstring k = Upper(text);
        if (k == L"<ESC>") return RTCAN;
        if (k.empty()) return RTNORM;
        std::vector<AcDbObjectId> got;
        ads_name en;
        double pt[3];
        if (ed::detail::ParseEntityToken(text, en)) {
            if (SelSet* s = setOf(en))
                got = s->ids;
            else {
                AcDbObjectId id;
                if (acdbGetObjectId(id, en) == Acad::eOk) got.push_back(id);
            }
        } else if (k == L"L" || k == L"LAST") {
            AcDbObjectId id;
            if (acdbEntLast(en) == RTNORM && acdbGetObjectId(id, en) == Acad::eOk) got.push_back(id);
        } else if (k == L"ALL") {
            got = allEntities();
        } else if (k == L"P" || k == L"PREVIOUS") {
            got = gPrevious;
        } else if (k == L"W" || k == L"C" || k == L"WINDOW" || k == L"CROSSING") {
            ads_point c1, c2;
            if (acedGetPoint(nullptr, L"Specify first corner: ", c1) != RTNORM) return RTCAN;
            if (acedGetCorner(c1, L"Specify opposite corner: ", c2) != RTNORM) return RTCAN;
            got = byArea(rectangle(c1, c2), k[0] == L'W' ? Area::Window : Area::Crossing);
        } else if (k == L"WP" || k == L"CP" || k == L"F" || k == L"FENCE") {
            std::vector<AcGePoint2d> poly;
            ads_point q;
            while (acedGetPoint(nullptr, poly.empty() ? L"First point: " : L"Specify endpoint of line: ",
                                q) == RTNORM)
                poly.emplace_back(q[0], q[1]);
            got = byArea(poly, k == L"WP" ? Area::Window : k == L"CP" ? Area::Crossing : Area::Fence);
        } else if (ed::detail::ParsePointAnswer(text, pt)) {
            if (ed::detail::PickEntityAt(pt, en)) {
                AcDbObjectId id;
                if (acdbGetObjectId(id, en) == Acad::eOk) got.push_back(id);
            } else {
                // An empty pick starts a window (to the right) or a crossing.
                ads_point other;
                if (acedGetCorner(pt, L"Specify opposite corner: ", other) != RTNORM) return RTCAN;
                got = byArea(rectangle(pt, other), other[0] >= pt[0] ? Area::Window : Area::Crossing);
            }
        } else {
            acutPrintf(L"\n*Invalid selection*");
            continue;
        }
        addUnique(ids, got);
        acutPrintf(L"\n%d found", (int)got.size());
        if (single && !ids.empty()) return RTNORM;
    }
    return RTCAN;
}

} // namespace

namespace ed::detail {
void ForgetSelectionSets() {
    sets().clear();
    gPrevious.clear();
    gPickFirst.clear();
    gLeakReported = false;
}
size_t OpenSelectionSets() {
    return sets().size();
}
} // namespace ed::detail

int acedSSGet(const wchar_t* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss) {
    if (!ss) return RTERROR;
    Node root;
    root.kind = Node::And;
    const resbuf* f = filter;
    if (filter && !parseFilter(f, root, nullptr)) return RTERROR;
    std::wstring mode = str ? Upper(str) : L"";
    while (!mode.empty() && (mode[0] == L'_' || mode[0] == L'+' || mode[0] == L'.'))
        mode.erase(0, 1);
    std::vector<AcDbObjectId> ids;
    const double* a = static_cast<const double*>(pt1);
    const double* b = static_cast<const double*>(pt2);
    if (mode == L"X" || mode == L"A" || mode == L"ALL") {
        ids = allEntities();
    } else if (mode == L"L") {
        ads_name en;
        AcDbObjectId id;
        if (acdbEntLast(en) == RTNORM && acdbGetObjectId(id, en) == Acad::eOk) ids.push_back(id);
    } else if (mode == L"P") {
        ids = gPrevious;
    } else if (mode == L"I") {
        ids = gPickFirst;
    } else if (mode == L"W" || mode == L"C") {
        if (!a || !b) return RTERROR;
        ids = byArea(rectangle(a, b), mode == L"W" ? Area::Window : Area::Crossing);
    } else if (mode == L"WP" || mode == L"CP" || mode == L"F") {
        auto poly = pointList(pt1);
        ids = byArea(poly, mode == L"WP" ? Area::Window : mode == L"CP" ? Area::Crossing : Area::Fence);
    } else if (mode.empty() || mode[0] == L':' || mode.find(L':') != std::wstring::npos) {
        if (a && mode.empty()) {
            // A point: the entity there.
            ads_name en;
            AcDbObjectId id;
            if (ed::detail::PickEntityAt(a, en) && acdbGetObjectId(id, en) == Acad::eOk) ids.push_back(id);
        } else {
            bool single = mode.find(L":S") != std::wstring::npos;
            const wchar_t* prompt = nullptr;
            if (mode.find(L":$") != std::wstring::npos && pt1)
                prompt = static_cast<const wchar_t* const*>(pt1)[0];
            int rc = userSelect(single, prompt, ids);
            if (rc == RTCAN) return RTCAN;
        }
    } else {
        return RTERROR;
    }
    // Erased entities and those the filter refuses drop out.
    std::vector<AcDbObjectId> kept;
    for (AcDbObjectId id : ids) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        if (!filter || evalNode(e, root)) kept.push_back(id);
        e->close();
    }
    if (kept.empty()) return RTERROR;
    gPrevious = kept;
    return makeSet(std::move(kept), ss);
}

int acedSSFree(const ads_name ss) {
    if (!setOf(ss)) return RTERROR;
    sets().erase(ss[0]);
    return RTNORM;
}

int acedSSLength(const ads_name ss, std::int32_t* len) {
    SelSet* s = setOf(ss);
    if (!s || !len) return RTERROR;
    *len = static_cast<std::int32_t>(s->ids.size());
    return RTNORM;
}

int acedSSName(const ads_name ss, std::int32_t i, ads_name entres) {
    SelSet* s = setOf(ss);
    if (!s || !entres || i < 0 || static_cast<size_t>(i) >= s->ids.size()) return RTERROR;
    return nameOf(s->ids[static_cast<size_t>(i)], entres) ? RTNORM : RTERROR;
}

int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result) {
    if (!result) return RTERROR;
    std::vector<AcDbObjectId> ids;
    if (sname) {
        SelSet* s = setOf(sname);
        if (!s) return RTERROR;
        ids = s->ids;
    }
    if (ename) {
        AcDbObjectId id;
        if (acdbGetObjectId(id, ename) != Acad::eOk) return RTERROR;
        addUnique(ids, {id});
    }
    if (sname) {
        setOf(sname)->ids = ids;
        ads_name_set(sname, result);
        return RTNORM;
    }
    return makeSet(std::move(ids), result);
}

int acedSSDel(const ads_name ename, const ads_name ss) {
    SelSet* s = setOf(ss);
    AcDbObjectId id;
    if (!s || !ename || acdbGetObjectId(id, ename) != Acad::eOk) return RTERROR;
    auto it = std::find(s->ids.begin(), s->ids.end(), id);
    if (it == s->ids.end()) return RTERROR;
    s->ids.erase(it);
    return RTNORM;
}

int acedSSMemb(const ads_name ename, const ads_name ss) {
    SelSet* s = setOf(ss);
    AcDbObjectId id;
    if (!s || !ename || acdbGetObjectId(id, ename) != Acad::eOk) return RTERROR;
    return std::find(s->ids.begin(), s->ids.end(), id) != s->ids.end() ? RTNORM : RTERROR;
}

int acedSSGetFirst(resbuf** gset, resbuf** pset) {
    if (gset) *gset = nullptr;
    if (!pset) return RTNORM;
    *pset = nullptr;
    if (gPickFirst.empty()) return RTNORM;
    ads_name ss;
    if (makeSet(gPickFirst, ss) != RTNORM) return RTERROR;
    *pset = acutNewRb(RTPICKS);
    ads_name_set(ss, (*pset)->resval.rlname);
    return RTNORM;
}

int acedSSSetFirst(const ads_name pset, const ads_name) {
    gPickFirst.clear();
    if (pset) {
        SelSet* s = setOf(pset);
        if (!s) return RTERROR;
        gPickFirst = s->ids;
    }
    return RTNORM;
}
