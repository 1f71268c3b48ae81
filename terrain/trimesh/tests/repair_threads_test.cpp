// The fold repair and the flat-triangle fix find their work ahead on the
// machine's threads: the merges, swaps and absorbed corners, the network
// after them (nodes, triangles, removed flags, edge records in order), what
// they answer and what they trace must be those of the one-by-one passes
// they replace, for any number of threads.
#include "network.h"
#include "networkcheck.h"
#include "parallel.h"
#include "predicates.h"
#include "surveyorigin.h"
#include "trimesh/trace.h"
#include "workerlimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using trimesh::kWorkerLimits;
using trimesh::WorkerLimit;

using trimesh::P3;
using trimesh::TriangleNetwork;

std::vector<std::wstring>* g_lines = nullptr;
void Keep(const wchar_t* text) {
    if (g_lines) g_lines->push_back(text);
}

// Runs f with the kernel's trace lines kept in `lines`.
void Traced(std::vector<std::wstring>& lines, const std::function<void()>& f) {
    g_lines = &lines;
    const trimesh::TraceSink before = trimesh::SetKernelTraceSink(&Keep);
    f();
    trimesh::SetKernelTraceSink(before);
    g_lines = nullptr;
}

double Orient(const TriangleNetwork& net, int u, int v, int w) {
    return trimesh::Orient2d(&net.nodes[std::size_t(u)].x, &net.nodes[std::size_t(v)].x,
                             &net.nodes[std::size_t(w)].x);
}

// ------------------------------------------------------------ the one-by-one passes

// The fold repair as one pass over all triangles after another (the close
// border nodes found by a scan of all nodes: the fixtures have at most one
// for any node, so the order of the node grid's visit does not show).
int ReferenceRepairFolds(TriangleNetwork& net, double snap) {
    const double snap2 = snap * snap;
    auto folded = [&](int t, int k, int& a, int& b, int& p, int& q) {
        int n, m;
        if (!net.GetNeighbour(t, k, n, m) || net.IsRemoved(n)) return false;
        const int* c = &net.tris[3 * std::size_t(t)];
        a = c[k];
        b = c[(k + 1) % 3];
        p = c[(k + 2) % 3];
        q = net.tris[3 * std::size_t(n) + std::size_t((m + 2) % 3)];
        const double s1 = Orient(net, a, b, p), s2 = Orient(net, a, b, q);
        return (s1 > 0 && s2 > 0) || (s1 < 0 && s2 < 0);
    };
    auto d2 = [&](int i, int j) {
        const P3& u = net.nodes[std::size_t(i)];
        const P3& v = net.nodes[std::size_t(j)];
        return (u.x - v.x) * (u.x - v.x) + (u.y - v.y) * (u.y - v.y);
    };
    const auto border = [](const TriangleNetwork::EdgeRecord& r) {
        return (r.tri[0] == -1) != (r.tri[1] == -1);
    };
    const int N = net.NodeCount();
    std::vector<std::array<int, 2>> shortEdges;
    for (int a = 0; a < N; ++a)
        for (const auto& r : net.edges[std::size_t(a)])
            if (border(r) && d2(a, r.other) <= snap2) shortEdges.push_back({a, r.other});
    for (auto [a, b] : shortEdges) {
        const auto* r = net.FindEdge(a, b);
        if (!r || (r->tri[0] == -1) == (r->tri[1] == -1)) continue;
        net.CollapseNode(b, a);
    }
    std::vector<int> borderNext(std::size_t(N), -1);
    for (int a = 0; a < N; ++a)
        for (const auto& r : net.edges[std::size_t(a)])
            if (border(r)) {
                borderNext[std::size_t(a)] = r.other;
                borderNext[std::size_t(r.other)] = a;
            }
    std::vector<int> byX; // the border nodes by x, for the pairs within snap
    for (int a = 0; a < N; ++a)
        if (borderNext[std::size_t(a)] >= 0) byX.push_back(a);
    std::sort(byX.begin(), byX.end(),
              [&](int u, int v) { return net.nodes[std::size_t(u)].x < net.nodes[std::size_t(v)].x; });
    std::vector<std::array<int, 2>> close;
    for (std::size_t i = 0; i < byX.size(); ++i)
        for (std::size_t j = i + 1; j < byX.size(); ++j) {
            if (net.nodes[std::size_t(byX[j])].x - net.nodes[std::size_t(byX[i])].x > snap) break;
            const int a = std::min(byX[i], byX[j]), b = std::max(byX[i], byX[j]);
            if (d2(a, b) <= snap2 && !net.FindEdge(a, b)) close.push_back({a, b});
        }
    std::sort(close.begin(), close.end());
    for (auto [a, b] : close) {
        const int via = borderNext[std::size_t(b)];
        const auto* r = net.FindEdge(b, via);
        if (!r || (r->tri[0] == -1 && r->tri[1] == -1) || net.FindEdge(a, b)) continue;
        net.CollapseNode(b, a, via);
    }
    std::vector<int> todo;
    for (int t = 0; t < net.TriangleCount(); ++t)
        if (!net.IsRemoved(t)) todo.push_back(t);
    int left = 0;
    for (int pass = 0; pass < 20 && !todo.empty(); ++pass) {
        std::vector<int> next;
        left = 0;
        for (int t : todo) {
            if (net.IsRemoved(t)) continue;
            for (int k = 0; k < 3 && !net.IsRemoved(t); ++k) {
                int a, b, p, q;
                if (!folded(t, k, a, b, p, q)) continue;
                const int pairs[5][2] = {{a, b}, {p, a}, {p, b}, {q, a}, {q, b}};
                int best = -1;
                double bestD = snap2;
                for (int i = 0; i < 5; ++i) {
                    const double d = d2(pairs[i][0], pairs[i][1]);
                    if (d <= bestD) {
                        best = i;
                        bestD = d;
                    }
                }
                if (best < 0) {
                    int nb, mb;
                    net.GetNeighbour(t, k, nb, mb);
                    int added = net.AbsorbFlatCorner(t, snap2, next);
                    if (added < 0) added = net.AbsorbFlatCorner(nb, snap2, next);
                    if (added < 0) {
                        ++left;
                        next.push_back(t);
                    }
                    continue;
                }
                const int before = net.TriangleCount();
                net.CollapseNode(std::max(pairs[best][0], pairs[best][1]),
                                 std::min(pairs[best][0], pairs[best][1]));
                for (int u = before; u < net.TriangleCount(); ++u)
                    next.push_back(u);
            }
        }
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        todo.swap(next);
    }
    return left;
}

// The guarded merge of a node's fan, each list made afresh.
bool ReferenceTryCollapseNode(TriangleNetwork& net, int a, int b) {
    std::vector<int> list, positions;
    net.GetNodeStar(a, b, list, positions);
    if (list.empty()) return false;
    auto live = [&](int u, int v, bool fanToo) {
        const auto* r = net.FindEdge(u, v);
        int n = 0;
        if (r)
            for (int f : r->tri)
                if (f != -1 && !net.IsRemoved(f) &&
                    (fanToo || std::find(list.begin(), list.end(), f) == list.end()))
                    ++n;
        return n;
    };
    std::vector<std::array<int, 2>> made;
    const double tol2 = net.tolerance * net.tolerance;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int* c = &net.tris[3 * std::size_t(list[i])];
        const int p = positions[i];
        const int x = c[(p + 1) % 3], y = c[(p + 2) % 3];
        for (auto [e, z] : {std::pair{x, y}, std::pair{y, x}}) {
            if (e == b || live(a, e, true) != 1) continue;
            const P3& A = net.nodes[std::size_t(a)];
            const P3& B = net.nodes[std::size_t(b)];
            const P3& E = net.nodes[std::size_t(e)];
            if (!trimesh::PointNearSegment(A.x, A.y, trimesh::MakeSegment(B.x, B.y, E.x, E.y), tol2))
                return false;
            if (z == b) continue;
            const double oa = Orient(net, b, e, a), oz = Orient(net, b, e, z);
            if (oa != 0 && (oa > 0) == (oz > 0)) return false;
        }
        if (x == b || y == b) continue;
        const double o = Orient(net, a, x, y), u = Orient(net, b, x, y);
        if (u == 0 || (o > 0 && u < 0) || (o < 0 && u > 0)) return false;
        made.push_back({x, y});
    }
    std::vector<std::array<int, 3>> uses;
    auto use = [&](int u, int v) {
        if (u > v) std::swap(u, v);
        for (auto& e : uses)
            if (e[0] == u && e[1] == v) {
                ++e[2];
                return;
            }
        uses.push_back({u, v, 1});
    };
    for (auto [x, y] : made) {
        use(b, x);
        use(x, y);
        use(y, b);
    }
    for (const auto& e : uses)
        if (e[2] + live(e[0], e[1], false) > 2) return false;
    for (int t : list)
        net.RemoveTri(t);
    for (auto [x, y] : made)
        net.AddTri(b, x, y);
    return true;
}

// The flat-triangle fix testing every triangle's corners in turn.
bool ReferenceFixFlatTriangles(TriangleNetwork& net, double tol) {
    const double t2 = tol * tol;
    int changes = 0;
    std::vector<std::array<int, 2>> swaps;
    for (int t = 0; t < net.TriangleCount(); ++t) {
        if (net.IsRemoved(t)) continue;
        for (int i = 0; i < 3; ++i) {
            const int* c = &net.tris[3 * std::size_t(t)];
            const int pi = c[i], a = c[(i + 1) % 3], b = c[(i + 2) % 3];
            const P3& P = net.nodes[std::size_t(pi)];
            const P3& A = net.nodes[std::size_t(a)];
            const P3& B = net.nodes[std::size_t(b)];
            if (!trimesh::PointNearSegment(P.x, P.y, trimesh::MakeSegment(A.x, A.y, B.x, B.y), t2)) continue;
            const double da = (P.x - A.x) * (P.x - A.x) + (P.y - A.y) * (P.y - A.y);
            const double db = (P.x - B.x) * (P.x - B.x) + (P.y - B.y) * (P.y - B.y);
            if ((da <= t2 &&
                 (ReferenceTryCollapseNode(net, pi, a) || ReferenceTryCollapseNode(net, a, pi))) ||
                (db <= t2 && (ReferenceTryCollapseNode(net, pi, b) || ReferenceTryCollapseNode(net, b, pi))))
                ++changes;
            else
                swaps.push_back({t, (i + 1) % 3});
            break;
        }
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t k = swaps.size(); k-- > 0;) {
            auto [t, e] = swaps[k];
            if (t < 0 || net.IsRemoved(t) || !net.CanFlip(t, e)) continue;
            int f, g;
            net.FlipEdge(t, e, f, g);
            ++changes;
            changed = true;
            swaps[k][0] = -1;
        }
    }
    return changes > 0;
}

// ------------------------------------------------------------ fixtures

// A jittered side x side grid a metre apart at survey coordinates, its
// triangles added column by column; `between(i)` runs after column i's
// triangles (so that what it adds falls between the grid's triangle numbers
// and into every chunk of the passes); every `removeEvery`-th grid triangle
// goes at the end.
void BuildGrid(TriangleNetwork& net, int side, int removeEvery, const std::function<void(int)>& between,
               const std::function<P3(int, int)>& at) {
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            net.AddPoint(at(i, j), false);
    std::vector<int> grid;
    for (int i = 0; i + 1 < side; ++i) {
        for (int j = 0; j + 1 < side; ++j) {
            const int a = side * i + j, b = a + side, c = b + 1, d = a + 1;
            grid.push_back(net.AddTri(a, b, c));
            grid.push_back(net.AddTri(a, c, d));
        }
        between(i);
    }
    for (std::size_t k = 0; k < grid.size(); k += std::size_t(removeEvery))
        net.RemoveTri(grid[k]);
}

P3 Jittered(int i, int j) {
    return {kX0 + i + 0.01 * ((i * 7 + j * 3) % 5), kY0 + j, 0.25 * j};
}

// Folds every few columns, to the right of the grid: a sliver over its
// neighbour whose corner lies 1.4e-6 from another node (merged; the island
// is closed round that short edge, so the crack pass leaves it), a flat
// corner 1e-9 beyond the edge below it (taken into that edge), and a
// triangle on the merged corner's neighbours added a column later.
void BuildFolds(TriangleNetwork& net, int side) {
    std::vector<int> later;
    BuildGrid(
        net, side, 13,
        [&](int i) {
            for (std::size_t k = 0; k + 2 < later.size(); k += 3)
                ASSERT_GE(net.AddTri(later[k], later[k + 1], later[k + 2]), 0);
            later.clear();
            if (i % 9 != 4) return;
            const double x = kX0 + side + 20, y = kY0 + 3 * i;
            auto node = [&](double dx, double dy) { return net.AddPoint({x + dx, y + dy, 1}, false); };
            const int s0 = node(0, 0), s1 = node(2, 0), s2 = node(1, 1), s3 = node(1e-6, 1e-6),
                      s4 = node(-1, 1), s5 = node(0, 2);
            for (auto t : {std::array<int, 3>{s0, s1, s2}, {s0, s1, s3}, {s3, s2, s4}, {s0, s3, s4}})
                ASSERT_GE(net.AddTri(t[0], t[1], t[2]), 0);
            later.insert(later.end(), {s2, s4, s5});
            const double fx = x + 10;
            auto flat = [&](double dx, double dy) { return net.AddPoint({fx + dx, y + dy, 2}, false); };
            const int f0 = flat(0, 0), f1 = flat(2, 0), f2 = flat(1, -1e-9), f3 = flat(1, -1),
                      f4 = flat(0.5, 1), f5 = flat(1.5, 1);
            for (auto t :
                 {std::array<int, 3>{f0, f1, f2}, {f0, f1, f3}, {f0, f2, f4}, {f2, f5, f4}, {f2, f1, f5}})
                ASSERT_GE(net.AddTri(t[0], t[1], t[2]), 0);
        },
        Jittered);
}

// Flat triangles all over: grid nodes moved to within 0.3 mm of their right
// neighbour (merges), and, every few columns, corners at heights round the
// tolerance of 1 mm and twice it over an edge below them (swaps where flat),
// one next to an edge end (a merge).
void BuildFlats(TriangleNetwork& net, int side) {
    BuildGrid(
        net, side, 11,
        [&](int i) {
            if (i % 7 != 3) return;
            const double heights[] = {0.0002, 0.0009, 0.0011, 0.0019, 0.0021, 0.003};
            for (int k = 0; k < 7; ++k) {
                const double x = kX0 + side + 20 + 5 * k, y = kY0 + 3 * i;
                const bool nearEnd = k == 6;
                auto node = [&](double dx, double dy) {
                    return net.AddPoint({x + dx, y + dy, 0.5 * k}, false);
                };
                const int f0 = node(0, 0), f1 = node(2, 0), f2 = node(1, 2),
                          f3 = nearEnd ? node(0.0004, 0.0002) : node(1, heights[k]), f4 = node(1, -2);
                for (auto t : {std::array<int, 3>{f0, f1, f3}, {f0, f3, f2}, {f3, f1, f2}, {f0, f1, f4}})
                    ASSERT_GE(net.AddTri(t[0], t[1], t[2]), 0);
            }
        },
        [side](int i, int j) {
            P3 p = Jittered(i, j);
            if (i > 0 && i + 2 < side && j > 0 && j + 1 < side && (i * side + j) % 41 == 0) {
                p = Jittered(i + 1, j);
                p.x -= 0.0003;
                p.y += 0.0001;
            }
            return p;
        });
}

int FoldCount(const TriangleNetwork& net) {
    int folds = 0;
    for (int t = 0; t < net.TriangleCount(); ++t) {
        if (net.IsRemoved(t)) continue;
        for (int k = 0; k < 3; ++k) {
            int n, m;
            if (!net.GetNeighbour(t, k, n, m) || net.IsRemoved(n)) continue;
            const int* c = &net.tris[3 * std::size_t(t)];
            const int q = net.tris[3 * std::size_t(n) + std::size_t((m + 2) % 3)];
            if (Orient(net, c[k], c[(k + 1) % 3], c[(k + 2) % 3]) * Orient(net, c[k], c[(k + 1) % 3], q) > 0)
                ++folds;
        }
    }
    return folds;
}

} // namespace

TEST(RepairThreads, FoldsAreRepairedAsByTheOneByOnePasses) {
    // 190 x 190 nodes: about 71,000 triangles, more than one window of the
    // walk; a small network (below the size where the folds are found
    // ahead) takes the one-by-one path itself.
    for (int side : {190, 40}) {
        auto expected = std::make_unique<TriangleNetwork>(side * side + 400, kX0, kY0, kX0 + side + 40,
                                                          kY0 + 3 * side + 3, 1e-7);
        ASSERT_NO_FATAL_FAILURE(BuildFolds(*expected, side));
        const int folds = FoldCount(*expected);
        EXPECT_GT(folds, 0);
        std::vector<std::wstring> expectedLines;
        int expectedLeft = -1;
        Traced(expectedLines, [&] { expectedLeft = ReferenceRepairFolds(*expected, 1e-5); });
        EXPECT_EQ(expectedLeft, 0);
        EXPECT_EQ(FoldCount(*expected), 0);
        for (int limit : kWorkerLimits) {
            SCOPED_TRACE("side " + std::to_string(side) + ", threads " + std::to_string(limit));
            WorkerLimit workers(limit);
            TriangleNetwork net(side * side + 400, kX0, kY0, kX0 + side + 40, kY0 + 3 * side + 3, 1e-7);
            ASSERT_NO_FATAL_FAILURE(BuildFolds(net, side));
            std::vector<std::wstring> lines;
            int left = -1;
            Traced(lines, [&] { left = net.RepairFolds(1e-5); });
            EXPECT_EQ(left, expectedLeft);
            EXPECT_EQ(lines, expectedLines);
            ASSERT_NO_FATAL_FAILURE(trimesh::ExpectSameNetwork(net, *expected));
        }
    }
}

TEST(RepairThreads, FlatTrianglesAreFixedAsByTheOneByOnePass) {
    const int side = 160;
    auto expected =
        std::make_unique<TriangleNetwork>(side * side + 600, kX0, kY0, kX0 + side + 60, kY0 + 3 * side, 1e-7);
    ASSERT_NO_FATAL_FAILURE(BuildFlats(*expected, side));
    std::vector<std::wstring> expectedLines;
    bool expectedChanged = false;
    const int before = expected->TriangleCount();
    Traced(expectedLines, [&] { expectedChanged = ReferenceFixFlatTriangles(*expected, 0.001); });
    EXPECT_TRUE(expectedChanged);
    EXPECT_GT(expected->TriangleCount(), before); // merges and swaps made
    for (int limit : kWorkerLimits) {
        SCOPED_TRACE(limit);
        WorkerLimit workers(limit);
        TriangleNetwork net(side * side + 600, kX0, kY0, kX0 + side + 60, kY0 + 3 * side, 1e-7);
        ASSERT_NO_FATAL_FAILURE(BuildFlats(net, side));
        std::vector<std::wstring> lines;
        bool changed = false;
        Traced(lines, [&] { changed = net.FixFlatTriangles(0.001); });
        EXPECT_EQ(changed, expectedChanged);
        EXPECT_EQ(lines, expectedLines);
        ASSERT_NO_FATAL_FAILURE(trimesh::ExpectSameNetwork(net, *expected));
    }
}
