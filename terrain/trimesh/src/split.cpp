// Chaining overlay segments, clipping a segment to a triangle, splitting a
// triangle by a segment, and feature lines in the triangle network.
#include "network.h"
#include "trimesh/trace.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace trimesh {

namespace {

// Compares each axis on its own within kDeadBand and ignores z, so two points at different heights
// still join.
bool SamePlan(const P3& a, const P3& b) {
    return std::fabs(a.x - b.x) <= kDeadBand && std::fabs(a.y - b.y) <= kDeadBand;
}

// Squared distance in plan, without z. Callers compare it with a squared tolerance (tol2), which
// saves the square root.
double D2(const P3& a, const P3& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

} // namespace

// The points are read two by two as segment ends. An odd last point is ignored, and an empty list
// gives false.
bool IsSegmentMidpoint(double mx, double my, const std::vector<P3>& pairs) {
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const double x = (pairs[i].x + pairs[i + 1].x) / 2, y = (pairs[i].y + pairs[i + 1].y) / 2;
        if (std::fabs(x - mx) <= kDeadBand && std::fabs(y - my) <= kDeadBand) return true;
    }
    return false;
}

// Orders loose segments into one ring, in place: 2n end points come in, n ring points come out,
// with the first one not repeated. With 0 or more than 6 segments the input stays untouched. On
// any other failure the input is still replaced, by the partial chain, so callers must look at the
// result before using the points.
bool ChainSegments(std::vector<P3>& pairs) {
    const std::size_t n = pairs.size() / 2;
    if (n > 6 || n == 0) return false;
    std::vector<P3> chain = {pairs[0], pairs[1]};
    std::vector<char> used(n, 0);
    used[0] = 1;
    // A closed ring of n segments has n distinct points, and the first segment already gives two.
    // For n = 3 one more attached segment is enough, and the closing one is neither attached nor
    // checked. For n = 1 the chain already holds 2 points, so the size test below fails.
    while (chain.size() < n) {
        bool attached = false;
        for (std::size_t s = n - 1; s >= 1 && chain.size() < n; --s) {
            if (used[s]) continue;
            const P3& p = pairs[2 * s];
            const P3& q = pairs[2 * s + 1];
            if (SamePlan(p, chain.front()))
                chain.insert(chain.begin(), q);
            else if (SamePlan(q, chain.front()))
                chain.insert(chain.begin(), p);
            else if (SamePlan(p, chain.back()))
                chain.push_back(q);
            else if (SamePlan(q, chain.back()))
                chain.push_back(p);
            else
                continue;
            used[s] = 1;
            attached = true;
        }
        // A full pass that attached nothing will not do better next time. Without this exit a gap
        // between the segments would loop forever.
        if (!attached) break;
    }
    const bool ok = chain.size() == n;
    if (!ok) {
        KernelTrace(L"KV::数据错误, 下述%d个点", int(2 * n));
        for (const P3& p : pairs)
            KernelTrace(L"KV::%.15g,%.15g", p.x, p.y);
    }
    pairs.swap(chain);
    return ok;
}

// Cuts s-e down to the part on the triangle and says where each new end lies. In cls, 0 means no
// contact, 1 a corner, 2 an edge and 3 the interior; idx holds the corner or edge number for 1 and
// 2. False means that nothing touches the triangle, and s and e are then unchanged.
bool ClipSegmentToTriangle(const GeTriangle& t, P3& s, P3& e, int cls[2], int idx[2], double tol2) {
    int si, ei;
    const int sc = t.Classify(s.x, s.y, si, tol2), ec = t.Classify(e.x, e.y, ei, tol2);
    // Both ends already touch the triangle, so no edge has to be crossed and the ends keep their
    // positions and order.
    if (sc != 0 && ec != 0) {
        cls[0] = sc;
        idx[0] = si;
        cls[1] = ec;
        idx[1] = ei;
        return true;
    }
    struct Cand {
        P3 p;
        int c, i;
    };
    std::vector<Cand> cand;
    // Ends that touch the triangle go in before any crossing. The duplicate test in push then
    // drops a crossing that falls on such an end, and the end keeps its own class.
    if (sc != 0) cand.push_back({s, sc, si});
    if (ec != 0) cand.push_back({e, ec, ei});
    const GeSegment se = MakeSegment(s.x, s.y, e.x, e.y);
    auto zOn = [&](double x, double y) {
        // The fraction along s-e is taken from x unless the segment is vertical in plan, where
        // dividing by the x difference would fail. From (0, 0, 10) to (4, 0, 20), x = 1 gives u =
        // 0.25 and z = 12.5.
        const double u =
            std::fabs(s.x - e.x) <= kDeadBand ? (y - s.y) / (e.y - s.y) : (x - s.x) / (e.x - s.x);
        return s.z + u * (e.z - s.z);
    };
    auto push = [&](double x, double y, int c, int i) {
        const P3 p{x, y, zOn(x, y)};
        // A line through a corner meets two edges at the same place. The first report wins, so the
        // corner counts as one contact and not two.
        for (const Cand& k : cand)
            if (D2(k.p, p) <= tol2) return;
        cand.push_back({p, c, i});
    };
    for (int k = 0; k < 3; ++k) {
        double x, y;
        const int code = CrossSegments(se, t.Edge(k), x, y, tol2);
        const P3& a = t.Corner(k);
        const P3& b = t.Corner((k + 1) % 3);
        const bool aOn = PointNearSegment(a.x, a.y, se, tol2), bOn = PointNearSegment(b.x, b.y, se, tol2);
        // Code 1 may yield both corners of the edge. Code 2 prefers a corner within tolerance to
        // the computed crossing, so that no new point is made right beside an existing corner.
        // Code 3 takes the crossing as a plain edge point.
        if (code == 1) {
            if (aOn) push(a.x, a.y, 1, k);
            if (bOn) push(b.x, b.y, 1, (k + 1) % 3);
        } else if (code == 2) {
            if (aOn)
                push(a.x, a.y, 1, k);
            else if (bOn)
                push(b.x, b.y, 1, (k + 1) % 3);
            else
                push(x, y, 2, k);
        } else if (code == 3) {
            push(x, y, 2, k);
        }
    }
    if (cand.empty()) return false;
    // A single contact is always returned in the first slot, even if it came from e. The second
    // slot gets class 0 and e keeps its old position, so callers must test cls[1] before using e.
    if (cand.size() == 1) {
        s = cand[0].p;
        cls[0] = cand[0].c;
        idx[0] = cand[0].i;
        cls[1] = 0;
        idx[1] = -1;
        return true;
    }
    const P3 given = s;
    // Restores the direction of the given segment. If s is outside and e inside, cand[0] is e and
    // cand[1] the crossing; the crossing is nearer to the given s, so first becomes 1 and the
    // result still runs from s towards e.
    const int first = D2(cand[0].p, given) < D2(cand[1].p, given) ? 0 : 1;
    s = cand[std::size_t(first)].p;
    e = cand[std::size_t(1 - first)].p;
    cls[0] = cand[std::size_t(first)].c;
    idx[0] = cand[std::size_t(first)].i;
    cls[1] = cand[std::size_t(1 - first)].c;
    idx[1] = cand[std::size_t(1 - first)].i;
    return true;
}

// Works on indices local to this call: points 0 to 2 are the corners and inserted points follow
// from 3. triples, entry and exit refer to this list. entry or exit stays -1 when that end has no
// contact. The triples do not share one winding: an edge split gives (p, a, c) and (p, b, c),
// which turn opposite ways.
bool SplitTriangleBySegment(const GeTriangle& t, P3 s, P3 e, std::vector<P3>& points,
                            std::vector<int>& triples, int& entry, int& exit, double tol2) {
    points.clear();
    triples.clear();
    entry = exit = -1;
    int cls[2] = {0, 0}, idx[2] = {-1, -1};
    if (!ClipSegmentToTriangle(t, s, e, cls, idx, tol2)) return false;
    const int m = (cls[0] != 0) + (cls[1] != 0);
    points = {t.Corner(0), t.Corner(1), t.Corner(2)};
    P3 ends[2] = {s, e};
    bool pending[2] = {false, false};
    for (int k = 0; k < 2; ++k) {
        if (cls[k] == 1) {
            (k == 0 ? entry : exit) = idx[k];
        } else if (cls[k] == 2 || cls[k] == 3) {
            // An inserted point takes the height of the triangle instead of that of the segment,
            // so splitting does not change the surface. An end on a corner needs no new point.
            ends[k].z = t.HeightAt(ends[k].x, ends[k].y, cls[k], idx[k]);
            pending[k] = true;
        }
    }
    // Only corners are touched, so the triangle stays whole. Returning true still matters: when
    // both ends are corners, entry and exit name an existing side that belongs to the line.
    if (!pending[0] && !pending[1]) {
        triples = {0, 1, 2};
        return true;
    }
    auto hasSide = [](const int* tr, int u, int v) {
        for (int i = 0; i < 3; ++i)
            if ((tr[i] == u && tr[(i + 1) % 3] == v) || (tr[i] == v && tr[(i + 1) % 3] == u)) return i;
        return -1;
    };
    for (int k = 0; k < 2; ++k) {
        if (!pending[k]) continue;
        // The second end also counts as a first insertion when the first end lay on a corner,
        // because the triangle is then still undivided.
        const bool firstInsertion = k == 0 || points.size() == 3;
        const int p = int(points.size());
        (k == 0 ? entry : exit) = p;
        points.push_back(ends[k]);
        const P3& q = ends[k];
        const int edge = idx[k];
        if (firstInsertion) {
            if (cls[k] == 2) {
                const int a = edge, b = (edge + 1) % 3, c = (edge + 2) % 3;
                const GeSegment onPrev = MakeSegment(points[std::size_t(c)].x, points[std::size_t(c)].y,
                                                     points[std::size_t(a)].x, points[std::size_t(a)].y);
                const GeSegment onNext = MakeSegment(points[std::size_t(b)].x, points[std::size_t(b)].y,
                                                     points[std::size_t(c)].x, points[std::size_t(c)].y);
                // With a single contact close to a corner, the new point can also lie within
                // tolerance of a neighbouring edge. The piece on that side would be a sliver
                // without area, so it is left out.
                if (!(m == 1 && PointNearSegment(q.x, q.y, onPrev, tol2)))
                    triples.insert(triples.end(), {p, a, c});
                if (!(m == 1 && PointNearSegment(q.x, q.y, onNext, tol2)))
                    triples.insert(triples.end(), {p, b, c});
            } else {
                triples.insert(triples.end(), {p, 0, 1, p, 1, 2, p, 2, 0});
            }
            continue;
        }
        // second insertion: split the last triple that holds the edge, or the point
        for (std::size_t j = triples.size() / 3; j-- > 0;) {
            int* tr = &triples[3 * j];
            if (cls[k] == 2) {
                const int at = hasSide(tr, edge, (edge + 1) % 3);
                if (at < 0) continue;
                // The corners are copied before the erase, since tr points into triples and no
                // longer refers to this triple afterwards.
                const int a = tr[at], b = tr[(at + 1) % 3], c = tr[(at + 2) % 3];
                triples.erase(triples.begin() + std::ptrdiff_t(3 * j),
                              triples.begin() + std::ptrdiff_t(3 * j + 3));
                triples.insert(triples.end(), {p, a, c, p, b, c});
                break;
            }
            const GeTriangle piece(points[std::size_t(tr[0])], points[std::size_t(tr[1])],
                                   points[std::size_t(tr[2])]);
            int where;
            if (piece.Classify(q.x, q.y, where, tol2) != 3) continue;
            const int a = tr[0], b = tr[1], c = tr[2];
            triples.erase(triples.begin() + std::ptrdiff_t(3 * j),
                          triples.begin() + std::ptrdiff_t(3 * j + 3));
            triples.insert(triples.end(), {p, a, b, p, b, c, p, c, a});
            break;
        }
    }
    return true;
}

// Makes each part of the line an edge of the network by replacing every triangle it touches with
// the pieces from SplitTriangleBySegment. If out is given, it receives the node chains along the
// line, in the line's direction. Heights in the line do not reach the network.
void TriangleNetwork::InsertFeatureLine(const std::vector<P3>& line, std::vector<std::vector<int>>* out) {
    if (out) out->clear();
    BuildTriangleGrid();
    const double tol2 = tolerance * tolerance;
    std::vector<int> found, map, triples;
    std::vector<P3> points;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const P3& s = line[k];
        const P3& e = line[k + 1];
        found.clear();
        FindTriangles(std::min(s.x, e.x), std::min(s.y, e.y), std::max(s.x, e.x), std::max(s.y, e.y), found);
        // The list is collected before any split, so pieces added for this segment are not visited
        // again for it. The next segment runs its own search and finds them.
        for (int t : found) {
            if (IsRemoved(t)) continue;
            const int c[3] = {tris[3 * std::size_t(t)], tris[3 * std::size_t(t) + 1],
                              tris[3 * std::size_t(t) + 2]};
            const GeTriangle tri(nodes[std::size_t(c[0])], nodes[std::size_t(c[1])],
                                 nodes[std::size_t(c[2])]);
            int entry, exit;
            if (!SplitTriangleBySegment(tri, s, e, points, triples, entry, exit, tol2)) continue;
            // The old triangle has to go first, because it still occupies the edges that its
            // pieces are about to use.
            RemoveTri(t);
            map.assign(points.size(), -1);
            // Translates local indices to network nodes: the three corners keep their nodes, later
            // points get one from AddPoint.
            for (std::size_t i = 0; i < points.size(); ++i)
                map[i] = i < 3 ? c[i] : AddPoint(points[i], true);
            if (out && entry >= 0 && exit >= 0 && map[std::size_t(entry)] != map[std::size_t(exit)]) {
                const std::vector<int> chain = {map[std::size_t(entry)], map[std::size_t(exit)]};
                // A segment along a shared side is reported by both neighbouring triangles, and
                // the same pair is stored once. The pair is compared with its direction.
                if (std::find(out->begin(), out->end(), chain) == out->end()) out->push_back(chain);
            }
            for (std::size_t j = 0; j + 2 < triples.size(); j += 3) {
                const int a = map[std::size_t(triples[j])], b = map[std::size_t(triples[j + 1])],
                          d = map[std::size_t(triples[j + 2])];
                // AddPoint can give two local points the same node. Such a piece has collapsed and
                // is skipped without a trace.
                if (a < 0 || b < 0 || d < 0 || a == b || b == d || a == d) continue;
                if (AddTri(a, b, d) >= 0) continue;
                KernelTrace(L"KV::Add Tri %d,%d,%d失败!", a, b, d);
                KernelTrace(L"KV::特征线 %f,%f %f,%f", s.x, s.y, e.x, e.y);
                KernelTrace(L"KV::三角形 %d,%d,%d %f,%f %f,%f %f,%f", c[0], c[1], c[2], tri.Corner(0).x,
                            tri.Corner(0).y, tri.Corner(1).x, tri.Corner(1).y, tri.Corner(2).x,
                            tri.Corner(2).y);
                for (const P3& p : points)
                    KernelTrace(L"KV::%f,%f", p.x, p.y);
                for (std::size_t i = 0; i + 2 < triples.size(); i += 3)
                    KernelTrace(L"KV::拆分%d %d,%d,%d(%d,%d,%d)", int(i / 3 + 1),
                                map[std::size_t(triples[i])], map[std::size_t(triples[i + 1])],
                                map[std::size_t(triples[i + 2])], triples[i], triples[i + 1], triples[i + 2]);
            }
        }
    }
    if (!out) return;
    // join the two-node pieces into chains
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < out->size(); ++i)
            for (std::size_t j = i + 1; j < out->size(); ++j) {
                std::vector<int>& a = (*out)[i];
                std::vector<int>& b = (*out)[j];
                if (b.front() == a.back()) {
                    a.pop_back();
                    a.insert(a.end(), b.begin(), b.end());
                    out->erase(out->begin() + std::ptrdiff_t(j));
                    --j;
                    joined = true;
                } else if (b.back() == a.front()) {
                    b.pop_back();
                    b.insert(b.end(), a.begin(), a.end());
                    out->erase(out->begin() + std::ptrdiff_t(i));
                    i = j - 1; // the joined chain, one place before j now
                    j = i;
                    joined = true;
                }
            }
    }
}

} // namespace trimesh

namespace trimesh {

namespace {

// Repeats the first point at the end so that the closing side is inserted as well. An empty ring
// stays empty and inserts nothing. The point order is kept, and RemoveInside depends on it.
std::vector<P3> RingLine(const CKvCGALPolygon& ring) {
    std::vector<P3> out;
    for (const KvPoint2d& p : ring.Points())
        out.push_back({p.x, p.y, 0});
    if (!out.empty()) out.push_back(out.front());
    return out;
}

} // namespace

void TriangleNetwork::RemoveInside(const std::vector<std::vector<int>>& outer,
                                   const std::vector<std::vector<int>>& holes) {
    // The left side of every chain goes: a counter-clockwise outer ring and
    // clockwise holes leave the region's inside. A chain edge is never crossed.
    std::unordered_map<std::uint64_t, char> chainEdges;
    // Puts the smaller node in the upper 32 bits, so both directions of an edge give one key:
    // (7,3) and (3,7) both become 3 * 2^32 + 7.
    auto key = [](int a, int b) {
        if (a > b) std::swap(a, b);
        return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
    };
    for (const auto* list : {&outer, &holes})
        for (const std::vector<int>& c : *list)
            for (std::size_t i = 0; i + 1 < c.size(); ++i)
                chainEdges[key(c[i], c[i + 1])] = 1;
    std::vector<int> front; // triangles whose edges spread the removal
    auto removeAndSpread = [&](int t) {
        RemoveTri(t);
        front.push_back(t);
    };
    for (const auto* list : {&outer, &holes})
        for (const std::vector<int>& c : *list)
            for (std::size_t i = 0; i + 1 < c.size(); ++i) {
                const int a = c[i], b = c[i + 1];
                const EdgeRecord* r = FindEdge(a, b);
                if (!r) continue;
                const P3& A = nodes[std::size_t(a)];
                const P3& B = nodes[std::size_t(b)];
                for (int slot = 0; slot < 2; ++slot) {
                    const int t = r->tri[slot];
                    if (t < 0 || IsRemoved(t)) continue;
                    const int* s = &tris[3 * std::size_t(t)];
                    const int third = s[0] != a && s[0] != b ? s[0] : s[1] != a && s[1] != b ? s[1] : s[2];
                    const P3& C = nodes[std::size_t(third)];
                    // A positive cross product puts the third corner left of a-b. For A (0,0), B
                    // (1,0), C (0,1) it is 1, so that triangle goes. The break also keeps the loop
                    // from reading on in a record that RemoveTri has just changed.
                    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) > kDeadBand) {
                        removeAndSpread(t);
                        break;
                    }
                }
            }
    // Spreads the removal across edges that are not in chainEdges. A triangle enters front only
    // when it is removed, and removed ones are skipped, so the loop ends. The corners of t are
    // read after its removal, so RemoveTri must leave them in tris.
    while (!front.empty()) {
        const int t = front.back();
        front.pop_back();
        const int* s = &tris[3 * std::size_t(t)];
        for (int k = 0; k < 3; ++k) {
            if (chainEdges.count(key(s[k], s[(k + 1) % 3]))) continue;
            const EdgeRecord* r = FindEdge(s[k], s[(k + 1) % 3]);
            if (!r) continue;
            for (int n : r->tri) // the record no longer names t: the other side
                if (n >= 0 && !IsRemoved(n)) removeAndSpread(n);
        }
    }
}

// Removes the part of the network inside the region: the rings become edges first, then
// RemoveInside clears from them. New chains are appended to out, whose earlier content stays.
void TriangleNetwork::CutOutRegion(const CKvCGALPolygonWithHoles& region,
                                   std::vector<std::vector<int>>* out) {
    std::vector<std::vector<int>> outer, holes, part;
    InsertFeatureLine(RingLine(region.OuterBoundary()), &outer);
    if (out) out->insert(out->end(), outer.begin(), outer.end());
    std::vector<CKvCGALPolygon> rings;
    region.GetHoles(rings);
    for (const CKvCGALPolygon& h : rings) {
        InsertFeatureLine(RingLine(h), &part);
        if (out) out->insert(out->end(), part.begin(), part.end());
        // InsertFeatureLine clears part on each call, so the chains of this hole must be collected
        // before the next one.
        holes.insert(holes.end(), part.begin(), part.end());
    }
    RemoveInside(outer, holes);
    // Islands that share no triangle with the rings: every part of the
    // network touching a ring node is settled, the rest is tested by position.
    std::vector<int> flag(nodes.size(), 0);
    std::vector<std::vector<int>> at(nodes.size());
    // Removed triangles are listed too. A node that was tied to a ring only through them therefore
    // still counts as settled.
    for (int t = 0; t < TriangleCount(); ++t)
        for (int k = 0; k < 3; ++k)
            at[std::size_t(tris[3 * std::size_t(t) + std::size_t(k)])].push_back(t);
    std::vector<int> stack;
    for (const auto* list : {&outer, &holes})
        for (const std::vector<int>& c : *list)
            for (int n : c)
                if (flag[std::size_t(n)] == 0) {
                    flag[std::size_t(n)] = -1;
                    stack.push_back(n);
                }
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        for (int t : at[std::size_t(n)])
            for (int k = 0; k < 3; ++k) {
                const int m = tris[3 * std::size_t(t) + std::size_t(k)];
                if (flag[std::size_t(m)] != 0) continue;
                flag[std::size_t(m)] = -1;
                stack.push_back(m);
            }
    }
    const CKvCGALPolygon outline = region.OuterBoundary();
    for (int t = 0; t < TriangleCount(); ++t) {
        if (IsRemoved(t)) continue;
        const int* c = &tris[3 * std::size_t(t)];
        // Only the first corner is tested, because an island without ring nodes does not cross a
        // ring. An island within a hole is inside the outline but also inside that hole, so it
        // gets -1 and stays.
        if (flag[std::size_t(c[0])] == 0) {
            const KvPoint2d p(nodes[std::size_t(c[0])].x, nodes[std::size_t(c[0])].y);
            bool inside = outline.HasOnBoundedSide(p);
            for (std::size_t h = rings.size(); inside && h-- > 0;)
                if (rings[h].HasOnBoundedSide(p)) inside = false;
            flag[std::size_t(c[0])] = inside ? 1 : -1;
        }
        if (flag[std::size_t(c[0])] == 1 || flag[std::size_t(c[1])] == 1 || flag[std::size_t(c[2])] == 1)
            RemoveTri(t);
    }
}

// Adds points lying on the network's border without changing its shape. Each affected border
// triangle is replaced by a fan around its centroid, which passes through the points in order
// along each edge. Heights come from the existing edge and the z of the given points is not used.
void TriangleNetwork::AddBoundaryPoints(const std::vector<P3>& points) {
    std::vector<TriangleMask> border;
    GetBoundaryTriangles(border);
    std::vector<char> done(points.size(), 0);
    CellIndex index;
    index.Reset(xmin, ymin, grid_.Cell());
    for (std::size_t i = 0; i < points.size(); ++i)
        index.Add(points[i].x, points[i].y, points[i].x, points[i].y, int(i));
    const double tol2 = tolerance * tolerance;
    struct OnEdge {
        P3 p;
        double key;
    };
    std::vector<int> near;
    for (const TriangleMask& entry : border) {
        const int t = entry.triangle;
        if (IsRemoved(t)) continue;
        const int c[3] = {tris[3 * std::size_t(t)], tris[3 * std::size_t(t) + 1],
                          tris[3 * std::size_t(t) + 2]};
        const GeTriangle rec(nodes[std::size_t(c[0])], nodes[std::size_t(c[1])], nodes[std::size_t(c[2])]);
        std::vector<OnEdge> lists[3];
        near.clear();
        const double x0 = std::min({rec.Corner(0).x, rec.Corner(1).x, rec.Corner(2).x}) - tolerance;
        const double y0 = std::min({rec.Corner(0).y, rec.Corner(1).y, rec.Corner(2).y}) - tolerance;
        const double x1 = std::max({rec.Corner(0).x, rec.Corner(1).x, rec.Corner(2).x}) + tolerance;
        const double y1 = std::max({rec.Corner(0).y, rec.Corner(1).y, rec.Corner(2).y}) + tolerance;
        index.Visit(x0, y0, x1, y1, [&](int i) { near.push_back(i); });
        std::sort(near.begin(), near.end(), std::greater<int>()); // from the last point to the first
        // The same point can be reported more than once by the index; sorting first brings the
        // repeats together for unique.
        near.erase(std::unique(near.begin(), near.end()), near.end());
        for (int i : near) {
            const P3& p = points[std::size_t(i)];
            if (done[std::size_t(i)] || p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) continue;
            for (int k = 0; k < 3; ++k) {
                // Bit k of the mask stands for edge k, so a mask of 5 admits edges 0 and 2. Points
                // near the other edges are left alone here.
                if (!(entry.mask & (1 << k)) || !PointNearSegment(p.x, p.y, rec.Edge(k), tol2)) continue;
                const P3& a = rec.Corner(k);
                const P3& b = rec.Corner((k + 1) % 3);
                // Marked before the corner test on purpose: a point within tolerance of a corner
                // needs no node, and no later triangle should take it up.
                done[std::size_t(i)] = 1;
                if (D2(p, a) <= tol2 || D2(p, b) <= tol2) break;
                const double u =
                    std::fabs(b.x - a.x) > kDeadBand ? (p.x - a.x) / (b.x - a.x) : (p.y - a.y) / (b.y - a.y);
                const OnEdge e{{p.x, p.y, a.z + u * (b.z - a.z)}, D2(p, a)};
                // Keeps the list sorted by distance from corner k. The fan below walks from that
                // corner to the next, and points out of order would make its triangles overlap.
                auto pos = std::find_if(lists[k].begin(), lists[k].end(),
                                        [&](const OnEdge& o) { return o.key >= e.key; });
                lists[k].insert(pos, e);
                break;
            }
        }
        if (lists[0].empty() && lists[1].empty() && lists[2].empty()) continue;
        const P3& A = rec.Corner(0);
        const P3& B = rec.Corner(1);
        const P3& C = rec.Corner(2);
        const double mx = (A.x + B.x + C.x) / 3, my = (A.y + B.y + C.y) / 3;
        // The centre lies on the plane of the old triangle, so the fan keeps the same surface.
        const int m = AddPoint({mx, my, PlaneHeight(A, B, C, mx, my)}, true);
        RemoveTri(t);
        // With two points on edge 0 and none elsewhere, edge 0 gives three triangles and the other
        // edges one each, five in all.
        for (int k = 0; k < 3; ++k) {
            int prev = c[k];
            for (const OnEdge& e : lists[k]) {
                const int n = AddPoint(e.p, true);
                // A point that landed on the previous node or the centre would give a triangle
                // without area; prev stays where it is and the fan goes on.
                if (n == prev || n == m) continue;
                AddTri(m, prev, n);
                prev = n;
            }
            const int next = c[(k + 1) % 3];
            if (m == prev || m == next || prev == next) {
                const P3& pm = nodes[std::size_t(m)];
                const P3& pp = nodes[std::size_t(prev)];
                const P3& pn = nodes[std::size_t(next)];
                KernelTrace(L"KV::KV::AddBou AddTri err %d,%d,%d %.15g,%.15g %.15g,%.15g %.15g,%.15g", m,
                            prev, next, pm.x, pm.y, pp.x, pp.y, pn.x, pn.y);
                KernelTrace(L"KV::KV::SrcTri %.15g,%.15g %.15g,%.15g %.15g,%.15g", A.x, A.y, B.x, B.y, C.x,
                            C.y);
                continue;
            }
            AddTri(m, prev, next);
        }
    }
}

} // namespace trimesh

namespace trimesh {

// Thins out a point sequence in place. The first point is always kept and serves as the first
// anchor, so a ring is not reduced across its start.
void SimplifyRing(std::vector<KvPoint2d>& pts, double tolerance) {
    // repeated points
    std::vector<KvPoint2d> out;
    for (const KvPoint2d& p : pts)
        if (out.empty() || std::fabs(p.x - out.back().x) > kDeadBand ||
            std::fabs(p.y - out.back().y) > kDeadBand)
            out.push_back(p);
    // chord reduction: from each anchor, as far as every point between stays
    // within the tolerance of the chord; the ends are kept
    const double tol2 = tolerance * tolerance;
    for (std::size_t s = 0; s + 2 < out.size(); ++s) {
        std::size_t e = s + 1;
        while (e + 1 < out.size()) {
            const GeSegment chord = MakeSegment(out[s].x, out[s].y, out[e + 1].x, out[e + 1].y);
            bool near = true;
            // Every skipped point is tested again for each longer chord, since a point near the
            // shorter chord can be too far from the longer one.
            for (std::size_t k = s + 1; k <= e && near; ++k) {
                double d2 = 0;
                near = PointNearSegment(out[k].x, out[k].y, chord, tol2, &d2);
            }
            if (!near) break;
            ++e;
        }
        // Drops the points strictly between s and e, and e becomes the next anchor. Four points on
        // a straight line let e reach 3, so 1 and 2 go; if e is still s + 1, nothing is erased.
        out.erase(out.begin() + std::ptrdiff_t(s + 1), out.begin() + std::ptrdiff_t(e));
    }
    pts.swap(out);
}

// Returns copies of the stored boundaries, whole or thinned by SimplifyRing with the network's
// tolerance. The stored rings keep all their points, and the previous content of out is discarded.
void TriangleNetwork::GetBoundaries(std::vector<CKvCGALPolygonWithHoles>& out, bool simplify) const {
    out.clear();
    if (!simplify) {
        out = boundaries;
        return;
    }
    auto simplified = [&](const CKvCGALPolygon& ring) {
        std::vector<KvPoint2d> pts = ring.Points();
        SimplifyRing(pts, tolerance);
        CKvCGALPolygon p;
        for (const KvPoint2d& q : pts)
            p.Add(q);
        return p;
    };
    for (const CKvCGALPolygonWithHoles& region : boundaries) {
        CKvCGALPolygonWithHoles r;
        r.SetBoundary(simplified(region.OuterBoundary()));
        std::vector<CKvCGALPolygon> holes;
        region.GetHoles(holes);
        for (const CKvCGALPolygon& h : holes)
            r.AddHole(simplified(h));
        out.push_back(r);
    }
}

} // namespace trimesh
