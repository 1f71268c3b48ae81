// The chunked passes: every index once, whatever the thread count, and a
// failure in one chunk reaches the caller.
#include "parallel.h"
#include "stageline.h"

#include "mfc/exceptions.h"
#include "workerlimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace trimesh {
namespace {

TEST(ParallelChunks, VisitsEveryIndexOnceInChunksOfTheGivenSize) {
    struct Row {
        int limit;
        std::size_t n, chunk;
        int most; // the pass's own cap on its threads; 0: none
    } rows[] = {{1, 1000, 7, 0},  {4, 1000, 7, 0}, {8, 5, 100, 0},  {3, 0, 4, 0},    {2, 64, 64, 0},
                {8, 10000, 1, 0}, {8, 1000, 3, 2}, {4, 1000, 3, 1}, {2, 1000, 3, 6}, {8, 100, 1, -3}};
    for (const Row& row : rows) {
        WorkerLimit guard(row.limit);
        std::vector<std::atomic<int>> hits(row.n);
        std::atomic<int> wrongSize{0}, badWorker{0};
        const int most = row.most == 0 ? WorkerCount() : std::clamp(row.most, 1, WorkerCount());
        const auto chunk = [&](int worker, std::size_t b, std::size_t e) {
            if (worker < 0 || worker >= most) ++badWorker;
            if (b % row.chunk != 0 || e - b > row.chunk || (e - b < row.chunk && e != row.n)) ++wrongSize;
            for (std::size_t i = b; i < e; ++i)
                ++hits[i];
        };
        if (row.most == 0)
            ParallelChunks(row.n, row.chunk, chunk);
        else
            ParallelChunks(row.n, row.chunk, row.most, chunk, {});
        for (std::size_t i = 0; i < row.n; ++i)
            ASSERT_EQ(hits[i].load(), 1) << "limit " << row.limit << " index " << i;
        EXPECT_EQ(wrongSize.load(), 0);
        EXPECT_EQ(badWorker.load(), 0);
    }
}

TEST(ParallelChunks, AFailingChunkIsThrownToTheCallerAfterTheOthersStop) {
    for (int limit : {1, 4}) {
        WorkerLimit guard(limit);
        std::atomic<int> running{0};
        EXPECT_THROW(ParallelChunks(100, 1,
                                    [&](int, std::size_t b, std::size_t) {
                                        ++running;
                                        if (b == 10) throw std::runtime_error("chunk 10");
                                        --running;
                                    }),
                     std::runtime_error);
        EXPECT_EQ(running.load(), 1); // only the failed call is left counted: every thread was joined
    }
}

// Stages handing work on in order: each waits for the one before, and a
// failure in one wakes the others, which stop; a second failure is let go.
TEST(StageLine, StagesHandOnInOrderAndAFailureStopsTheOthers) {
    for (int failAt : {-1, 0, 7}) {
        StageLine line;
        int made = 0, taken = 0;
        std::vector<int> seen;
        std::thread maker([&] {
            for (int w = 0; w < 20; ++w) {
                if (!line.Wait([&] { return taken + 2 > w; })) return; // at most two ahead
                if (w == failAt) {
                    line.Fail(std::make_exception_ptr(std::runtime_error("maker")));
                    return;
                }
                line.Move([&] { made = w + 1; });
            }
        });
        bool stopped = false;
        for (int w = 0; w < 20; ++w) {
            if (!line.Wait([&] { return made > w; })) {
                stopped = true;
                break;
            }
            seen.push_back(w);
            line.Move([&] { taken = w + 1; });
        }
        maker.join();
        if (failAt < 0) {
            EXPECT_FALSE(stopped);
            EXPECT_EQ(seen.size(), 20u);
            EXPECT_EQ(line.Failure(), nullptr);
            continue;
        }
        line.Fail(std::make_exception_ptr(std::logic_error("later"))); // let go
        EXPECT_TRUE(stopped) << failAt;
        // The failure stops the taker at once, possibly before it has taken
        // everything the maker handed on: what it took is a prefix, in order.
        EXPECT_LE(seen.size(), std::size_t(failAt)) << failAt;
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i], int(i)) << failAt;
        EXPECT_THROW(std::rethrow_exception(line.Failure()), std::runtime_error);
    }
}

// The threads are kept between passes; a pass asked for from inside a pass,
// or from two threads at once, still visits every index once (it runs on
// threads of its own while the kept ones are busy).
TEST(ParallelChunks, PassesInsidePassesAndSideBySideVisitEveryIndexOnce) {
    WorkerLimit guard(4);
    constexpr std::size_t kOuter = 6, kInner = 500;
    std::vector<std::atomic<int>> hits(kOuter * kInner);
    ParallelChunks(kOuter, 1, [&](int, std::size_t b, std::size_t) {
        ParallelChunks(kInner, 16, [&](int, std::size_t ib, std::size_t ie) {
            for (std::size_t i = ib; i < ie; ++i)
                ++hits[b * kInner + i];
        });
    });
    std::vector<std::atomic<int>> side(2 * kInner);
    std::thread other([&] {
        for (int round = 0; round < 20; ++round)
            ParallelChunks(kInner, 8, [&](int, std::size_t b, std::size_t e) {
                for (std::size_t i = b; i < e; ++i)
                    ++side[i];
            });
    });
    for (int round = 0; round < 20; ++round)
        ParallelChunks(kInner, 8, [&](int, std::size_t b, std::size_t e) {
            for (std::size_t i = b; i < e; ++i)
                ++side[kInner + i];
        });
    other.join();
    for (std::size_t i = 0; i < hits.size(); ++i)
        ASSERT_EQ(hits[i].load(), 1) << i;
    for (std::size_t i = 0; i < side.size(); ++i)
        ASSERT_EQ(side[i].load(), 20) << i;
}

TEST(ParallelChunks, TheWorkBesideRunsOnTheCallingThreadAndFailsLikeAChunk) {
    for (int limit : {1, 3, 8}) {
        WorkerLimit guard(limit);
        const std::thread::id caller = std::this_thread::get_id();
        std::thread::id ranOn;
        std::vector<std::atomic<int>> visits(50);
        ParallelChunks(
            visits.size(), 4,
            [&](int, std::size_t b, std::size_t e) {
                for (std::size_t i = b; i < e; ++i)
                    ++visits[i];
            },
            [&] { ranOn = std::this_thread::get_id(); });
        EXPECT_EQ(ranOn, caller) << limit;
        for (const auto& v : visits)
            EXPECT_EQ(v.load(), 1) << limit;
        int started = 0;
        ranOn = {};
        EXPECT_THROW(ParallelChunks(
                         0, 1, [&](int, std::size_t, std::size_t) { ++started; },
                         [&] {
                             ranOn = std::this_thread::get_id();
                             throw std::runtime_error("beside");
                         }),
                     std::runtime_error)
            << limit;
        EXPECT_EQ(ranOn, caller) << limit; // with no chunks at all it still runs
        EXPECT_EQ(started, 0);
    }
}

// Failures thrown as heap objects, counted as they are made and deleted.
struct CountedFailure : CException {
    static inline std::atomic<int> made{0}, gone{0};
    CountedFailure() { ++made; }
    ~CountedFailure() override { ++gone; }
};

// Two calls that fail at once: the caller gets one failure and deletes it;
// the other one used to be dropped undeleted.
TEST(ParallelChunks, ASecondFailureAtTheSameTimeIsDeletedNotLeaked) {
    for (int limit : {1, 2, 8}) {
        WorkerLimit guard(limit);
        CountedFailure::made = 0;
        CountedFailure::gone = 0;
        std::atomic<int> arrived{0};
        // each waits until the other has arrived, then both throw (on one
        // thread the first failure ends the pass: nothing to wait for)
        auto failTogether = [&] {
            ++arrived;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limit > 1 ? 5 : 0);
            while (arrived.load() < 2 && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            throw new CountedFailure;
        };
        try {
            ParallelChunks(
                1, 1, [&](int, std::size_t, std::size_t) { failTogether(); }, failTogether);
            ADD_FAILURE() << "no failure reached the caller, limit " << limit;
        } catch (CException* e) {
            e->Delete();
        }
        EXPECT_GE(CountedFailure::made.load(), 1) << limit;
        EXPECT_EQ(CountedFailure::made.load(), CountedFailure::gone.load()) << limit;
        if (limit > 1) {
            EXPECT_EQ(CountedFailure::made.load(), 2) << limit;
        }
    }
}

TEST(ParallelChunks, TheLimitBoundsTheWorkers) {
    WorkerLimit guard(3);
    EXPECT_EQ(WorkerCount(), 3);
    SetWorkerLimit(100);
    EXPECT_EQ(WorkerCount(), 8);
    SetWorkerLimit(0);
    EXPECT_GE(WorkerCount(), 1);
}

} // namespace
} // namespace trimesh
