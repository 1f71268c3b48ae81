#include "parallel.h"

#include "mfc/exceptions.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

namespace trimesh {

namespace {

constexpr int kMaxWorkers = 8;
std::atomic<int> g_limit{0};

using ChunkFn = std::function<void(int, std::size_t, std::size_t)>;

// One pass: its chunks handed out in turn to whoever asks, the first
// failure kept for the caller.
struct Pass {
    const ChunkFn* f;
    const std::function<void()>* beside = nullptr;
    std::size_t n, chunk, chunks;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr first;
    std::mutex firstLock;

    // A failure after the first one (two chunks failing at once) is not
    // handed on; it is let go here.
    void Fail() {
        std::exception_ptr later;
        {
            std::lock_guard<std::mutex> hold(firstLock);
            (first ? later : first) = std::current_exception();
            failed.store(true, std::memory_order_relaxed);
        }
        DropException(later);
    }
    // The calling thread's part: beside() first, then chunks like the others.
    void Lead() {
        if (beside && *beside) {
            try {
                (*beside)();
            } catch (...) {
                Fail();
            }
        }
        Run(0);
    }
    void Run(int worker) {
        for (;;) {
            if (failed.load(std::memory_order_relaxed)) return;
            const std::size_t c = next.fetch_add(1, std::memory_order_relaxed);
            if (c >= chunks) return;
            const std::size_t b = c * chunk;
            try {
                (*f)(worker, b, std::min(n, b + chunk));
            } catch (...) {
                Fail();
                return;
            }
        }
    }
};

// Threads kept waiting between passes: starting a thread costs far more
// than a short pass over a million items, and a thread's start waits while
// another thread holds the address space (faulting in a large block). One
// pass at a time uses them; a pass asked for meanwhile (from another thread,
// or from inside a pass) starts threads of its own.
class Team {
public:
    // Runs the pass on the calling thread and up to `helpers` kept threads;
    // false (nothing run) when the team is busy with another pass.
    bool Run(Pass& pass, int helpers) {
        {
            std::unique_lock<std::mutex> hold(lock_);
            if (busy_) return false;
            busy_ = true;
            while (int(threads_) < helpers && Start())
                ;
            pass_ = &pass;
            open_ = true;
            wanted_ = std::min(helpers, int(threads_));
            joined_ = 0;
            running_ = 0;
            ++generation_;
        }
        wake_.notify_all();
        pass.Lead();
        std::unique_lock<std::mutex> hold(lock_);
        open_ = false; // a thread that wakes only now leaves the pass alone
        done_.wait(hold, [this] { return running_ == 0; });
        pass_ = nullptr;
        busy_ = false;
        return true;
    }

private:
    bool Start() {
        try {
            std::thread([this, seen = generation_] { Serve(seen); }).detach();
        } catch (...) {
            return false;
        }
        ++threads_;
        return true;
    }
    void Serve(unsigned long seen) {
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            wake_.wait(hold, [&] { return generation_ != seen; });
            seen = generation_;
            if (!open_ || joined_ >= wanted_) continue;
            const int worker = ++joined_;
            ++running_;
            Pass* pass = pass_;
            hold.unlock();
            pass->Run(worker);
            hold.lock();
            if (--running_ == 0) done_.notify_one();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_, done_;
    unsigned threads_ = 0;
    unsigned long generation_ = 0;
    bool busy_ = false, open_ = false;
    int wanted_ = 0, joined_ = 0, running_ = 0;
    Pass* pass_ = nullptr;
};

// The team lives as long as the process (its threads wait until the end);
// a child made by fork has none of its threads, so it starts a team of its
// own.
std::atomic<Team*> g_team{nullptr};
std::once_flag g_forkHook;

Team& TheTeam() {
    std::call_once(g_forkHook, [] { pthread_atfork(nullptr, nullptr, [] { g_team.store(nullptr); }); });
    Team* t = g_team.load();
    if (t) return *t;
    static std::mutex making;
    std::lock_guard<std::mutex> hold(making);
    t = g_team.load();
    if (!t) {
        t = new Team;
        g_team.store(t);
    }
    return *t;
}

// The pass on threads started for it alone.
void RunOnOwnThreads(Pass& pass, int workers) {
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(workers - 1));
    for (int w = 1; w < workers; ++w) {
        try {
            threads.emplace_back([&pass, w] { pass.Run(w); });
        } catch (...) {
            break; // fewer threads: the ones started and this one do the rest
        }
    }
    pass.Lead();
    for (std::thread& t : threads)
        t.join();
}

} // namespace

int WorkerCount() {
    const int limit = g_limit.load(std::memory_order_relaxed);
    if (limit > 0) return std::min(limit, kMaxWorkers);
    const unsigned hw = std::thread::hardware_concurrency();
    return std::clamp(int(hw), 1, kMaxWorkers);
}

void DropException(std::exception_ptr e) {
    if (!e) return;
    try {
        std::rethrow_exception(e);
    } catch (CException* x) {
        x->Delete();
    } catch (...) {
    }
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
    ParallelChunks(n, chunk, WorkerCount(), f, beside);
}

void ParallelChunks(std::size_t n, std::size_t chunk, int most,
                    const std::function<void(int, std::size_t, std::size_t)>& f,
                    const std::function<void()>& beside) {
    chunk = std::max<std::size_t>(chunk, 1);
    const std::size_t chunks = (n + chunk - 1) / chunk;
    // the calling thread's share of the chunks counts as one when it runs beside()
    const int workers = int(
        std::min<std::size_t>(std::size_t(std::clamp(most, 1, WorkerCount())), chunks + (beside ? 1 : 0)));
    if (workers <= 1) {
        if (beside) beside();
        for (std::size_t b = 0; b < n; b += chunk)
            f(0, b, std::min(n, b + chunk));
        return;
    }
    Pass pass;
    pass.f = &f;
    pass.beside = &beside;
    pass.n = n;
    pass.chunk = chunk;
    pass.chunks = chunks;
    Team* team = nullptr;
    try {
        team = &TheTeam();
    } catch (...) {
    }
    if (!team || !team->Run(pass, workers - 1)) RunOnOwnThreads(pass, workers);
    if (pass.first) std::rethrow_exception(pass.first);
}

} // namespace trimesh
