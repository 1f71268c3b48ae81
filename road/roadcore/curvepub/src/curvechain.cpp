// Connected-curve search, the point step and corner filleting.
#include "roadcore/curvepub/curvechain.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/layers.h"

#include "base/winconst.h"
#include "commonkit/strtools.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "drafting/settings.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "mfc/collections.h"
#include "mfc/exceptions.h"
#include "win/msgbox.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace CurvePub {
namespace {

// Chain ends meet within 0.001.
const AcGeTol kEndTol(0.001, 0.001);
// Half the side of the square searched at a chain end.
constexpr double kSearchHalfSide = 0.01;
// A corner whose half turn's tangent is below this folds back.
constexpr double kFoldBackTan = 0.0001;

void Box(const wchar_t* text) {
    MessageBox(nullptr, text, L"Tarvel提示", MB_OK | MB_ICONWARNING);
}

// Gives a null id when the name does not resolve, which callers can pass on: opening it then fails
// in the usual way.
AcDbObjectId IdOf(const ads_name name) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return AcDbObjectId();
    return id;
}

// The points may be used only when this returns true, since the start can be written before the
// end fails to read.
bool Ends(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    return curve.openStatus() == Acad::eOk && curve->getStartPoint(start) == Acad::eOk &&
           curve->getEndPoint(end) == Acad::eOk;
}

// Owns a selection set name and frees it at the end of the scope. Whoever calls acedSSGet sets ok
// from its result, and the struct stays a local that is not copied, because a copy would free the
// same name again.
struct SelectionSet {
    ads_name name = {0, 0};
    bool ok = false;
    ~SelectionSet() {
        if (ok) acedSSFree(name);
    }
    // Empty when the selection failed; members whose name or id does not resolve are left out.
    std::vector<AcDbObjectId> Ids() const {
        std::vector<AcDbObjectId> ids;
        std::int32_t n = 0;
        if (!ok || acedSSLength(name, &n) != RTNORM) return ids;
        for (std::int32_t i = 0; i < n; ++i) {
            ads_name e;
            AcDbObjectId id;
            if (acedSSName(name, i, e) == RTNORM && acdbGetObjectId(id, e) == Acad::eOk) ids.push_back(id);
        }
        return ids;
    }
};

// Owns a filter list for a scope. Search::filter only borrows the head, so the RbList has to
// outlive the walks.
struct RbList {
    resbuf* head = nullptr;
    explicit RbList(resbuf* rb) : head(rb) {}
    ~RbList() { acutRelRb(head); }
};

// The filter of the search; in the plain mode the layer is the start
// entity's (every later piece was selected on it).
resbuf* SearchFilter(bool centreLine, const CString& app, const CString& layer) {
    // Group code 0 is the entity type, 8 the layer, -3 with 1001 the application name of extended
    // data, and -4 a logical operator. This form therefore takes axis curves that carry no
    // extended data under a name matching dozi_*, while the next one takes those that carry the
    // data of app. The caller frees the list.
    if (centreLine && app.IsEmpty())
        return acutBuildList(0, L"LINE,ARC,*polyline", 8, L"axis", -4, L"<NOT", -3, 1001, L"dozi_*", -4,
                             L"NOT>", 0);
    if (centreLine) return acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, L"AXIS", -3, 1001, app, 0);
    return acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, layer, 0);
}

// The curves the filter takes, in the drawing's order, with their ends
// filed by position: what a crossing selection at a chain end would find
// among them, without looking at every entity of the drawing at each step.
class EndIndex {
public:
    // The position in ids is kept as the order of each curve, which later decides between several
    // curves at one point. A curve whose ends do not read is not filed, so Holds is false for it
    // and Selected falls back to a real selection.
    void Build(const std::vector<AcDbObjectId>& ids) {
        for (size_t i = 0; i < ids.size(); ++i) {
            AcGePoint3d s, e;
            if (!Ends(ids[i], s, e)) continue;
            m_order[ids[i]] = i;
            m_entries.push_back({ids[i], s, e, i});
            const size_t k = m_entries.size() - 1;
            m_cells[Cell(s)].push_back(k);
            // A curve with both ends in one cell is filed there once.
            if (Cell(e) != Cell(s)) m_cells[Cell(e)].push_back(k);
        }
    }
    bool Holds(AcDbObjectId id) const { return m_order.count(id) != 0; }
    // The curves with an end within the end tolerance of the point, in the
    // drawing's order.
    std::vector<AcDbObjectId> At(const AcGePoint3d& p) const {
        // Keyed by drawing order, the map both sorts the hits and drops repeats: the four probes
        // below often fall in the same cell, and a curve can be filed in two of them.
        std::map<size_t, AcDbObjectId> found;
        const double reach = kEndTol.equalPoint();
        // Probing the corners of the tolerance square catches ends just across a cell border. For
        // p.x = 4.9995 the probes are at 4.9985 and 5.0005, so cells 4 and 5 are read and an end
        // at 5.0002 is found. Four probes are enough because a cell is far wider than the square.
        for (double dx : {-reach, reach})
            for (double dy : {-reach, reach}) {
                auto it = m_cells.find(Cell(AcGePoint3d(p.x + dx, p.y + dy, 0)));
                if (it == m_cells.end()) continue;
                for (size_t k : it->second) {
                    const Entry& e = m_entries[k];
                    // Cells ignore height but this comparison does not: ends that meet in plan at
                    // different z are not joined.
                    if (e.start.isEqualTo(p, kEndTol) || e.end.isEqualTo(p, kEndTol)) found[e.order] = e.id;
                }
            }
        std::vector<AcDbObjectId> ids;
        for (const auto& [order, id] : found)
            ids.push_back(id);
        return ids;
    }

private:
    struct Entry {
        AcDbObjectId id;
        AcGePoint3d start, end;
        size_t order;
    };
    using Key = std::pair<std::int64_t, std::int64_t>;
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<std::int64_t>()(k.first * 1000003 ^ k.second);
        }
    };
    // Cells are one drawing unit wide; floor keeps them so below zero too, putting -0.3 in cell -1
    // and 0.3 in cell 0.
    static Key Cell(const AcGePoint3d& p) {
        return {static_cast<std::int64_t>(std::floor(p.x)), static_cast<std::int64_t>(std::floor(p.y))};
    }
    std::vector<Entry> m_entries;
    std::map<AcDbObjectId, size_t> m_order;
    std::unordered_map<Key, std::vector<size_t>, KeyHash> m_cells;
};

// What both walks of one CurveSearch share: the mode, the application name, the filter and the end
// index. The filter and the index have to be filled before Walk is called.
struct Search {
    bool centreLine = false;
    CString app;
    resbuf* filter = nullptr;
    EndIndex index;

    // The curves a crossing selection of the square at the point finds:
    // from the index when the step's entity is one the filter takes (the
    // selection then holds at least that entity), else by selecting.
    bool Selected(AcDbObjectId stepEntity, const AcGePoint3d& p, std::vector<AcDbObjectId>& ids) const {
        if (index.Holds(stepEntity)) {
            ids = index.At(p);
            return true;
        }
        AcGePoint3dArray corners;
        for (double dx : {-kSearchHalfSide, kSearchHalfSide})
            for (double dy : {-kSearchHalfSide, kSearchHalfSide})
                corners.append(AcGePoint3d(p.x + dx, p.y + dy, p.z));
        // A crossing selection by acedSSGet works on what the current view shows, so the view is
        // dealt with before selecting.
        CadView::view_ptb(corners);
        const double a[3] = {p.x - kSearchHalfSide, p.y - kSearchHalfSide, p.z};
        const double b[3] = {p.x + kSearchHalfSide, p.y + kSearchHalfSide, p.z};
        SelectionSet set;
        set.ok = acedSSGet(L"C", a, b, filter, set.name) == RTNORM;
        ids = set.Ids();
        // False on an empty selection makes Walk stop before it adds the current piece; the index
        // path above always returns true.
        return !ids.empty();
    }

    // Touching at an end is enough in the plain mode. In the centre-line mode the application name
    // must also equal app, ignoring case; an entity without such a name counts as an empty one and
    // so matches an empty app.
    bool Candidate(AcDbObjectId id, const AcGePoint3d& p) const {
        AcGePoint3d s, e;
        if (!Ends(id, s, e) || !(s.isEqualTo(p, kEndTol) || e.isEqualTo(p, kEndTol))) return false;
        if (!centreLine) return true;
        CString name = L"DOZI_*";
        if (!KV::GetEntAppName(id, name)) name.Empty();
        return name.CompareNoCase(app) == 0;
    }

    // The walk from a node: the pieces in order and the entities visited.
    void Walk(CurveSearchNode node, CArray<SptIdEpt, SptIdEpt&>& chain,
              std::vector<AcDbObjectId>& visited) const {
        // Each pass finds the successor at the far end of the current node, then records the node
        // and moves on. The walk ends when nothing continues it or when it comes back to an entity
        // already recorded.
        std::set<AcDbObjectId> seen;
        for (;;) {
            const AcDbObjectId self = IdOf(node.entity);
            const AcGePoint3d end = node.farEnd;
            std::vector<AcDbObjectId> selected;
            if (!Selected(self, end, selected)) return;
            for (auto it = selected.begin(); it != selected.end(); ++it)
                if (*it == self) {
                    // The current entity has an end at this very point and would otherwise be
                    // found as its own successor.
                    selected.erase(it);
                    break;
                }
            AcDbObjectId next;
            // At a fork the first candidate in selection order wins; direction plays no part.
            for (AcDbObjectId id : selected)
                if (Candidate(id, end)) {
                    next = id;
                    break;
                }
            // Stops a ring: with A, B, C closed on themselves, C leads to A again, the insert
            // fails and the chain stays A, B, C.
            if (!seen.insert(self).second) return;
            visited.push_back(self);
            SptIdEpt piece(node.nearEnd, self, node.farEnd);
            chain.Add(piece);
            if (next.isNull()) return;
            ads_name name;
            if (acdbGetAdsName(name, next) != Acad::eOk) return;
            // The joint becomes the pick point, so the constructor takes the successor's other end
            // as its far end and the walk moves away from the joint.
            node = CurveSearchNode(name, end);
        }
    }
};

} // namespace

// Tells the two ends of the entity apart by their plan distance from the pick point. When the
// entity does not open as a curve a message is shown, and then, as when its ends do not read,
// nearEnd and farEnd are not set here.
CurveSearchNode::CurveSearchNode(const ads_name name, const AcGePoint3d& pick) : pickPoint(pick) {
    ads_name_set(name, entity);
    AcGePoint3d s, e;
    const AcDbObjectId id = IdOf(name);
    {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) {
            Box(L"实体类型错误!");
            return;
        }
    }
    if (!Ends(id, s, e)) return;
    // Equal distances, as on a closed curve whose ends coincide, take the start point as the far
    // end.
    if (ge::planDistance(e, pick) > ge::planDistance(s, pick)) {
        farEnd = e;
        nearEnd = s;
    } else {
        farEnd = s;
        nearEnd = e;
    }
}

// Collects the chain through the start entity in both directions. The caller's chain is replaced
// only after both walks are done and merged, so the early false returns leave it as it was.
bool CurveSearch(ads_name start, CArray<SptIdEpt, SptIdEpt&>& chain, bool centreLine, CString app) {
    const AcDbObjectId startId = IdOf(start);
    AcGePoint3d s, e, m;
    if (!GetCurvePt(startId, s, e, m)) return false;
    Search search;
    search.centreLine = centreLine;
    search.app = app;
    CString layer;
    {
        AcDbObjectPointer<AcDbEntity> ent(startId, AcDb::kForRead);
        if (ent.openStatus() != Acad::eOk) return false;
        layer = ent->layer();
    }
    RbList filter(SearchFilter(centreLine, app, layer));
    search.filter = filter.head;
    try {
        {
            // The scope frees the selection set as soon as the index holds what it needs.
            SelectionSet all;
            all.ok = acedSSGet(L"A", nullptr, nullptr, filter.head, all.name) == RTNORM;
            search.index.Build(all.Ids());
        }
        CArray<SptIdEpt, SptIdEpt&> ahead, behind;
        std::vector<AcDbObjectId> visitedAhead, visitedBehind;
        // Picking at the start point makes the end point the far end, so this walk leaves over the
        // end. Picking at that far end turns the second walk round. For a line from (0,0) to
        // (10,0) the first goes on from (10,0), the second from (0,0).
        const CurveSearchNode forward(start, s);
        search.Walk(forward, ahead, visitedAhead);
        search.Walk(CurveSearchNode(start, forward.farEnd), behind, visitedBehind);
        // Both walks begin with the start entity; it is kept in the forward list only.
        if (!behind.IsEmpty()) {
            behind.RemoveAt(0);
            visitedBehind.erase(visitedBehind.begin());
        }
        // The backward pieces, farthest first and turned round, then the
        // forward ones; what the forward walk already holds is left out.
        const std::set<AcDbObjectId> taken(visitedAhead.begin(), visitedAhead.end());
        CArray<SptIdEpt, SptIdEpt&> joined;
        // Started on B with C ahead and A behind, ahead is B, C and behind is A, and the result is
        // A, B, C. On a ring the forward walk already holds every piece, so all of the backward
        // ones are passed over.
        for (INT_PTR i = behind.GetSize(); i-- > 0;) {
            if (taken.count(behind[i].id)) continue;
            SptIdEpt piece = behind[i];
            // Backward pieces were recorded running away from the start entity; swapped, they run
            // towards it like the rest of the chain.
            piece.ReversePt();
            joined.Add(piece);
        }
        joined.Append(ahead);
        chain.Copy(joined);
    } catch (CException* failure) {
        // MFC exceptions caught by pointer are released through their own Delete.
        failure->Delete();
        Box(L"搜索失败！可能原因：\n1.当前搜索的图形中有重合线或者短小线。");
        return false;
    }
    return true;
}

bool CurveSearch(AcDbObjectId start, CArray<SptIdEpt, SptIdEpt&>& chain, bool centreLine, CString app) {
    ads_name name;
    if (acdbGetAdsName(name, start) != Acad::eOk) return false;
    return CurveSearch(name, chain, centreLine, app);
}

// One step along a chain: selects in the extents of the curve and takes the first other curve with
// an end at the point. On success curve becomes that neighbour and point its opposite end, ready
// for the next call; on false both keep their values.
bool ptSearch(AcDbObjectId& curve, AcGePoint3d& point, CString layer, CString app, bool linesOnly) {
    AcDbExtents box;
    {
        AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForRead);
        if (c.openStatus() != Acad::eOk || c->getGeomExtents(box) != Acad::eOk) return false;
    }
    const wchar_t* types = linesOnly ? L"LINE" : L"ARC,line,*POLYLINE";
    RbList filter(app.IsEmpty() ? acutBuildList(0, types, 8, layer, 0)
                                : acutBuildList(0, types, 8, layer, -3, 1001, app, 0));
    CadView::ozm_zm2pt(box.minPoint(), box.maxPoint());
    const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    const double a[3] = {lo.x, lo.y, lo.z}, b[3] = {hi.x, hi.y, hi.z};
    SelectionSet set;
    set.ok = acedSSGet(L"C", a, b, filter.head, set.name) == RTNORM;
    for (AcDbObjectId id : set.Ids()) {
        // The selection around the curve finds the curve itself too, and stepping onto it would
        // lead back.
        if (id == curve) continue;
        AcGePoint3d s, e, m;
        if (!GetCurvePt(id, s, e, m)) continue;
        if (s.isEqualTo(point, kEndTol)) {
            point = e;
        } else if (e.isEqualTo(point, kEndTol)) {
            point = s;
        } else {
            continue;
        }
        curve = id;
        return true;
    }
    return false;
}

bool ptSearch(AcDbObjectId& curve, AcGePoint3d& point) {
    return ptSearch(curve, point, L"Axis", L"", true);
}

// Looks on the layer of the given curve, without an application name. It works on copies, so found
// and next are written only on success.
bool ptSearch(AcDbObjectId curve, AcGePoint3d point, AcDbObjectId& found, AcGePoint3d& next) {
    CString layer;
    {
        AcDbObjectPointer<AcDbEntity> ent(curve, AcDb::kForRead);
        if (ent.openStatus() != Acad::eOk) return false;
        layer = ent->layer();
    }
    AcDbObjectId id = curve;
    AcGePoint3d p = point;
    if (!ptSearch(id, p, layer, L"", false)) return false;
    found = id;
    next = p;
    return true;
}

// ---- corner filleting ----------------------------------------------------------

namespace {

// The bulge belongs to the segment from first to second.
struct Fillet {
    AcGePoint2d first, second;
    double bulge = 0;
};

// The tangent arc at vertex v between the segment a → v and v → b; false
// when the segments fold back on each other.
bool FilletCorner(const AcGePoint2d& a, const AcGePoint2d& v, const AcGePoint2d& b, Fillet& out) {
    // For a = (0,0), v = (10,0), b = (10,4) the shorter side is 4, so the arc runs from (8,0) to
    // (10,2). With left true the headings 0° and 90° turn into the radius directions -90° and 0°,
    // and the bulge is tan(90°/4) = 0.414.
    AcGeVector2d da = v - a, db = b - v;
    // Cutting back by half the shorter side uses at most half of either segment, so the arcs at
    // both ends of one segment cannot overlap.
    const double length = std::min(da.length(), db.length());
    da.normalize();
    db.normalize();
    double ga = ge::angleOf(da.x, da.y), gb = ge::angleOf(db.x, db.y);
    const double beta = ge::kPi - ge::normalizeAngle(gb - ga);
    // beta is the angle between the two sides at the vertex. It goes to 0 when b lies back towards
    // a, where no tangent arc exists; a straight run gives 180°, passes, and ends with bulge 0.
    if (std::fabs(std::tan(beta / 2)) < kFoldBackTan) return false;
    out.first = v - da * (length / 2);
    out.second = v + db * (length / 2);
    const bool left = KV::IsDirectAngles(ga, gb);
    if (left) {
        ga -= ge::kPi / 2;
        gb -= ge::kPi / 2;
    } else {
        ga += ge::kPi / 2;
        gb += ge::kPi / 2;
        // A right turn is measured backwards, from the second radius to the first, so that the
        // sweep stays positive; the sign is put on the bulge afterwards.
        std::swap(ga, gb);
    }
    if (ga > gb) gb += ge::kTwoPi;
    out.bulge = std::tan((gb - ga) / 4) * (left ? 1 : -1);
    return true;
}

void AddVertex(AcDbPolyline* pl, const AcGePoint2d& p, double bulge = 0) {
    pl->addVertexAt(pl->numVerts(), p, bulge, -1, -1);
}

} // namespace

// Builds a new polyline, owned by the caller, with the corners between straight segments rounded
// and the arcs kept. The source is altered on the way: repeated vertices go, and a closed one is
// opened and given an explicit last vertex. Null is returned when no vertices remain or a corner
// folds back.
AcDbPolyline* ArcAcDbPolyline(AcDbPolyline* source) {
    if (source == nullptr) return nullptr;
    const bool wasClosed = source->isClosed();
    auto point = [&](unsigned i) {
        AcGePoint2d p;
        source->getPointAt(i, p);
        return p;
    };
    // Runs from the end, so removing a vertex does not shift those still to be compared.
    for (unsigned i = source->numVerts(); i-- > 1;)
        if (KV::IsPointEQ(point(i), point(i - 1))) source->removeVertexAt(i);
    if (wasClosed) {
        // With the closing segment spelled out by a repeated first vertex, it can be read by index
        // like the others.
        source->setClosed(false);
        if (source->numVerts() > 0 && !KV::IsPointEQ(point(source->numVerts() - 1), point(0)))
            AddVertex(source, point(0));
    }
    const unsigned n = source->numVerts();
    if (n == 0) return nullptr;
    // True also for a source that was open but whose ends coincide; its result is closed below.
    const bool ring = n > 1 && KV::IsPointEQ(point(n - 1), point(0));
    auto isArc = [&](unsigned i) { return source->segType(i) == AcDbPolyline::kArc; };
    auto isLine = [&](unsigned i) { return source->segType(i) == AcDbPolyline::kLine; };
    auto bulgeAt = [&](unsigned i) {
        double b = 0;
        source->getBulgeAt(i, b);
        return b;
    };
    // Held by the smart pointer so that the null returns below release the half-built result.
    auto result = std::make_unique<AcDbPolyline>();
    if (!ring) AddVertex(result.get(), point(0));
    auto corner = [&](unsigned before, unsigned at, unsigned after) {
        Fillet f;
        if (!FilletCorner(point(before), point(at), point(after), f)) return false;
        AddVertex(result.get(), f.first, f.bulge);
        AddVertex(result.get(), f.second);
        return true;
    };
    // Segment n - 2 is left to the code after the loop. A line followed by an arc adds nothing
    // here, because the arc brings its own start vertex when its turn comes. An open (0,0),
    // (10,0), (10,4) becomes (0,0), (8,0) with bulge 0.414, (10,2), (10,4).
    for (unsigned i = 0; i + 2 < n; ++i) {
        if (isArc(i)) {
            AddVertex(result.get(), point(i), bulgeAt(i));
            AddVertex(result.get(), point(i + 1));
        } else if (isLine(i) && !isArc(i + 1)) {
            if (!corner(i, i + 1, i + 2)) return nullptr;
        }
    }
    if (n >= 2) {
        if (ring) {
            if (isLine(n - 2) && isLine(0)) {
                // In a ring the first vertex is a corner as well, between the last segment and the
                // first.
                if (!corner(n - 2, 0, 1)) return nullptr;
            } else if (isArc(n - 2)) {
                AddVertex(result.get(), point(n - 2), bulgeAt(n - 2));
                AddVertex(result.get(), point(n - 1));
            }
            result->setClosed(true);
        } else {
            if (isArc(n - 2)) AddVertex(result.get(), point(n - 2), bulgeAt(n - 2));
            AddVertex(result.get(), point(n - 1));
        }
    }
    result->setElevation(source->elevation());
    return result.release();
}

} // namespace CurvePub
