#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace trimesh {

namespace {

constexpr int kMaxWorkers = 8;
std::atomic<int> g_limit{0};

} // namespace

int WorkerCount() {
    const int limit = g_limit.load(std::memory_order_relaxed);
    if (limit > 0) return std::min(limit, kMaxWorkers);
    const unsigned hw = std::thread::hardware_concurrency();
    return std::clamp(int(hw), 1, kMaxWorkers);
}

void SetWorkerLimit(int n) {
    g_limit.store(std::max(n, 0), std::memory_order_relaxed);
}

void ParallelChunks(std::size_t n, std::size_t chunk,
                    const std::function<void(int, std::size_t, std::size_t)>& f) {
    ParallelChunks(n, chunk, f, nullptr);
}

void ParallelChunks(std::size_t n, std::size_t chunk,
                    const std::function<void(int, std::size_t, std::size_t)>& f,
                    const std::function<void()>& beside) {
    chunk = std::max<std::size_t>(chunk, 1);
    const std::size_t chunks = (n + chunk - 1) / chunk;
    // the calling thread's share of the chunks counts as one when it runs beside()
    const int workers = int(std::min<std::size_t>(std::size_t(WorkerCount()), chunks + (beside ? 1 : 0)));
    if (workers <= 1) {
        if (beside) beside();
        for (std::size_t b = 0; b < n; b += chunk)
            f(0, b, std::min(n, b + chunk));
        return;
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr first;
    std::mutex firstLock;
    auto run = [&](int worker) {
        for (;;) {
            if (failed.load(std::memory_order_relaxed)) return;
            const std::size_t c = next.fetch_add(1, std::memory_order_relaxed);
            if (c >= chunks) return;
            const std::size_t b = c * chunk;
            try {
                f(worker, b, std::min(n, b + chunk));
            } catch (...) {
                std::lock_guard<std::mutex> hold(firstLock);
                if (!first) first = std::current_exception();
                failed.store(true, std::memory_order_relaxed);
                return;
            }
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(workers - 1));
    for (int w = 1; w < workers; ++w) {
        try {
            threads.emplace_back(run, w);
        } catch (...) {
            break; // fewer threads: the ones started and this one do the rest
        }
    }
    if (beside) {
        try {
            beside();
        } catch (...) {
            std::lock_guard<std::mutex> hold(firstLock);
            if (!first) first = std::current_exception();
            failed.store(true, std::memory_order_relaxed);
        }
    }
    run(0);
    for (std::thread& t : threads)
        t.join();
    if (first) std::rethrow_exception(first);
}

} // namespace trimesh
