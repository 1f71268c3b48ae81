// What the network tests compare: two networks to the last bit, and the
// network a compaction must give (the live triangles added one by one).
#pragma once

#include "network.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace trimesh {

// Nodes, triangles, removed flags, every node's edge records in order and
// the look-up of each record's edge, to the last bit.
inline void ExpectSameNetwork(const TriangleNetwork& a, const TriangleNetwork& b) {
    ASSERT_EQ(a.nodes.size(), b.nodes.size());
    for (std::size_t i = 0; i < a.nodes.size(); ++i)
        ASSERT_TRUE(a.nodes[i].x == b.nodes[i].x && a.nodes[i].y == b.nodes[i].y &&
                    a.nodes[i].z == b.nodes[i].z)
            << "node " << i;
    ASSERT_EQ(a.tris, b.tris);
    ASSERT_EQ(a.LiveTriangleCount(), b.LiveTriangleCount());
    for (int t = 0; t < a.TriangleCount(); ++t)
        ASSERT_EQ(a.IsRemoved(t), b.IsRemoved(t)) << "triangle " << t;
    ASSERT_EQ(a.edges.size(), b.edges.size());
    for (std::size_t n = 0; n < a.edges.size(); ++n) {
        ASSERT_EQ(a.edges[n].size(), b.edges[n].size()) << "node " << n;
        for (std::size_t i = 0; i < a.edges[n].size(); ++i) {
            const auto &r = a.edges[n][i], &s = b.edges[n][i];
            ASSERT_TRUE(r.other == s.other && r.tri[0] == s.tri[0] && r.tri[1] == s.tri[1] &&
                        r.edge[0] == s.edge[0] && r.edge[1] == s.edge[1])
                << "node " << n << " record " << i;
            const auto* f = a.FindEdge(int(n), r.other);
            ASSERT_TRUE(f && f->tri[0] == r.tri[0] && f->tri[1] == r.tri[1])
                << "node " << n << " record " << i;
        }
    }
}

// Adds `net`'s live triangles in order to `into`, their corners as nodes
// where first met (merged within the tolerance, as AddPoint merges): the
// network `Compact` stands for. Returns the number of corners met.
inline int AddLiveTrianglesOneByOne(const TriangleNetwork& net, TriangleNetwork& into) {
    std::vector<int> map(net.nodes.size(), -1);
    int used = 0;
    for (int t = 0; t < net.TriangleCount(); ++t) {
        if (net.IsRemoved(t)) continue;
        int k[3];
        for (int i = 0; i < 3; ++i) {
            const int o = net.tris[3 * std::size_t(t) + std::size_t(i)];
            if (map[std::size_t(o)] < 0) {
                map[std::size_t(o)] = into.AddPoint(net.nodes[std::size_t(o)], false);
                ++used;
            }
            k[i] = map[std::size_t(o)];
        }
        into.AddTri(k[0], k[1], k[2]);
    }
    return used;
}

} // namespace trimesh
