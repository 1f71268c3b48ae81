// A static bounding-box tree over plane boxes: built once from the boxes
// (median splits along the longer side), then asked for every box that
// overlaps a query box. The offsets of chains find their pieces' meetings
// and near neighbours with it.
#pragma once
#pragma GCC visibility push(default)

#include <algorithm>
#include <vector>

namespace ge::detail {

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    void add(const Box& o) {
        x0 = std::min(x0, o.x0);
        y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1);
        y1 = std::max(y1, o.y1);
    }
    Box swollen(double by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

class BoxTree {
public:
    explicit BoxTree(std::vector<Box> boxes) : mBoxes(std::move(boxes)) {
        mOrder.resize(mBoxes.size());
        for (size_t i = 0; i < mOrder.size(); ++i)
            mOrder[i] = static_cast<int>(i);
        if (!mOrder.empty()) build(0, static_cast<int>(mOrder.size()));
    }

    // Calls visit(index) for every box that overlaps `query`.
    template <class Visit> void query(const Box& q, Visit&& visit) const {
        if (mNodes.empty()) return;
        int stack[128];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = mNodes[static_cast<size_t>(stack[--top])];
            if (!n.box.overlaps(q)) continue;
            if (n.left < 0) {
                for (int k = n.first; k < n.first + n.count; ++k) {
                    const int i = mOrder[static_cast<size_t>(k)];
                    if (mBoxes[static_cast<size_t>(i)].overlaps(q)) visit(i);
                }
            } else {
                stack[top++] = n.left;
                stack[top++] = n.right;
            }
        }
    }

private:
    struct Node {
        Box box;
        int left = -1, right = -1, first = 0, count = 0;
    };
    static constexpr int kLeafSize = 4;

    int build(int first, int count) {
        const int id = static_cast<int>(mNodes.size());
        mNodes.push_back({});
        Box box = mBoxes[static_cast<size_t>(mOrder[static_cast<size_t>(first)])];
        for (int k = first + 1; k < first + count; ++k)
            box.add(mBoxes[static_cast<size_t>(mOrder[static_cast<size_t>(k)])]);
        mNodes[static_cast<size_t>(id)].box = box;
        if (count <= kLeafSize) {
            mNodes[static_cast<size_t>(id)].first = first;
            mNodes[static_cast<size_t>(id)].count = count;
            return id;
        }
        const bool alongX = box.x1 - box.x0 >= box.y1 - box.y0;
        auto centre = [&](int i) {
            const Box& b = mBoxes[static_cast<size_t>(i)];
            return alongX ? b.x0 + b.x1 : b.y0 + b.y1;
        };
        const int half = count / 2;
        std::nth_element(mOrder.begin() + first, mOrder.begin() + first + half, mOrder.begin() + first + count,
                         [&](int a, int b) { return centre(a) < centre(b); });
        // Median splits keep the depth at log2 of the count, well within the
        // query's stack.
        const int left = build(first, half);
        const int right = build(first + half, count - half);
        mNodes[static_cast<size_t>(id)].left = left;
        mNodes[static_cast<size_t>(id)].right = right;
        return id;
    }

    std::vector<Box> mBoxes;
    std::vector<int> mOrder;
    std::vector<Node> mNodes;
};

} // namespace ge::detail

#pragma GCC visibility pop
