// Lists in shared blocks: they read, grow and shrink as a vector per list
// would, in the same order, and a list's items stay where they are while
// other lists grow.
#include "runlists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace trimesh;

namespace {

struct Item {
    int other;
    int tri[2];
    short edge[2];
};

bool Same(const Item& a, const Item& b) {
    return a.other == b.other && a.tri[0] == b.tri[0] && a.tri[1] == b.tri[1] && a.edge[0] == b.edge[0] &&
           a.edge[1] == b.edge[1];
}

void ExpectLike(const RunLists<Item>& lists, const std::vector<std::vector<Item>>& model) {
    ASSERT_EQ(lists.size(), model.size());
    std::size_t wrong = 0;
    for (std::size_t n = 0; n < model.size(); ++n) {
        ASSERT_EQ(lists[n].size(), model[n].size()) << "list " << n;
        ASSERT_GE(lists[n].capacity(), lists[n].size());
        for (std::size_t i = 0; i < model[n].size(); ++i)
            wrong += Same(lists[n][i], model[n][i]) ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0u);
}

} // namespace

// Random appends (a few hub lists taking most of them, one growing larger
// than a block), erasures, reservations and new lists against a vector per
// list, then the same after clear (the blocks handed out again) and after a
// move.
TEST(RunListsTest, BehaveAsAVectorPerList) {
    std::mt19937 rng(20261218);
    RunLists<Item> lists;
    std::vector<std::vector<Item>> model;
    const auto round = [&](int steps, int hub) {
        lists.emplace_back();
        model.emplace_back();
        for (int i = 0; i < hub; ++i) {
            const Item it{i, {-i, i}, {short(i % 3), 1}};
            lists.push_back(0, it);
            model[0].push_back(it);
        }
        for (int s = 0; s < steps; ++s) {
            const unsigned op = rng() % 100;
            if (model.empty() || op < 5) {
                lists.emplace_back();
                model.emplace_back();
                continue;
            }
            // a few hub lists take most appends, as at a corridor's hull (the
            // large list 0 only its share: erasing its front is slow in a test)
            const std::size_t hubs = std::min<std::size_t>(model.size() - 1, 3);
            const std::size_t n = op < 60 || hubs == 0 ? rng() % model.size() : 1 + rng() % hubs;
            if (op < 90) {
                const int v = int(rng());
                const Item it{v, {v ^ 1, -1}, {short(v & 3), 0}};
                lists.push_back(n, it);
                model[n].push_back(it);
            } else if (op < 97 && !model[n].empty()) {
                const std::size_t i = rng() % model[n].size();
                lists.erase(n, i);
                model[n].erase(model[n].begin() + std::ptrdiff_t(i));
            } else {
                lists.Reserve(n, rng() % 40);
            }
        }
    };
    round(60000, 300000); // 300,000 records: 8 MB, four times the largest block
    ExpectLike(lists, model);

    lists.clear();
    model.clear();
    EXPECT_TRUE(lists.empty());
    round(60000, 1000);
    ExpectLike(lists, model);

    RunLists<Item> moved(std::move(lists));
    ExpectLike(moved, model);
    EXPECT_TRUE(lists.empty());
}

// A list's items move only when it grows itself (an edge record found before
// other nodes' lists grow is still the record); clear and resize within the
// reserved room keep the room.
TEST(RunListsTest, ItemsStayWhileOtherListsGrow) {
    RunLists<int> lists;
    lists.resize(3);
    lists.Reserve(0, 8);
    for (int i = 0; i < 8; ++i)
        lists.push_back(0, i);
    const int* held = &lists[0][5];
    for (int i = 0; i < 100000; ++i) {
        lists.push_back(1, i);
        if (i % 7 == 0) lists.push_back(2, -i);
    }
    EXPECT_EQ(held, &lists[0][5]);
    EXPECT_EQ(*held, 5);
    EXPECT_EQ(lists[1].size(), 100000u);
    EXPECT_EQ(lists[1][99999], 99999);
    EXPECT_EQ(lists[2].back(), -99995);

    const std::size_t room = lists[0].capacity();
    lists[0].clear();
    EXPECT_TRUE(lists[0].empty());
    EXPECT_EQ(lists[0].capacity(), room);
    lists[0].resize(room);
    EXPECT_EQ(lists[0].size(), room);
    EXPECT_EQ(lists[0].begin(), held - 5);
}

// A network's worth of lists (a million, each given room for four, taking
// up to six items in turns, as a network's nodes take edge records): past
// the size from which blocks lie on huge pages and the next block is
// faulted in ahead, every list holds its items, also when the blocks are
// handed out again after clear and after Release.
TEST(RunListsTest, ANetworksWorthOfListsHoldTheirItems) {
    constexpr std::size_t kLists = std::size_t(1) << 20;
    const auto item = [](std::size_t n, std::size_t i) {
        const int v = int(n * 7 + i);
        return Item{v, {v + 1, -v}, {short(i), short(n & 7)}};
    };
    RunLists<Item> lists;
    for (const std::size_t shift : {0, 3}) {
        SCOPED_TRACE(shift);
        lists.reserve(kLists);
        for (std::size_t n = 0; n < kLists; ++n) {
            lists.emplace_back();
            lists.Reserve(n, 4);
        }
        for (std::size_t i = 0; i < 6; ++i)
            for (std::size_t n = 0; n < kLists; ++n)
                if ((n + shift) % 7 > i) lists.push_back(n, item(n, i));
        std::size_t wrong = 0;
        for (std::size_t n = 0; n < kLists; ++n) {
            ASSERT_EQ(lists[n].size(), (n + shift) % 7) << n;
            for (std::size_t i = 0; i < lists[n].size(); ++i)
                wrong += Same(lists[n][i], item(n, i)) ? 0 : 1;
        }
        EXPECT_EQ(wrong, 0u);
        shift == 0 ? lists.clear() : lists.Release();
        EXPECT_TRUE(lists.empty());
    }
}
