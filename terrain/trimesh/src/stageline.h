// Stages that run at once on threads of their own and hand work on to one
// another in order (a pipeline): what each stage has handed on is kept in
// counters the stages read and move under one lock, and the first failure
// stops every stage.
#pragma once
#pragma GCC visibility push(default)

#include "parallel.h"

#include <condition_variable>
#include <exception>
#include <mutex>

namespace trimesh {

class StageLine {
public:
    // Waits until ready() holds (called under the lock); false when a stage
    // failed meanwhile.
    template <class Ready> bool Wait(Ready ready) {
        std::unique_lock<std::mutex> hold(lock_);
        moved_.wait(hold, [&] { return first_ != nullptr || ready(); });
        return first_ == nullptr;
    }
    // Moves counters (under the lock) and wakes the stages that wait.
    template <class Step> void Move(Step step) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            step();
        }
        moved_.notify_all();
    }
    // Keeps the first failure (a later one is let go) and stops the stages.
    void Fail(std::exception_ptr e) {
        std::exception_ptr later;
        {
            std::lock_guard<std::mutex> hold(lock_);
            (first_ ? later : first_) = e;
        }
        moved_.notify_all();
        DropException(later);
    }
    // The first failure; read once the stages have ended.
    std::exception_ptr Failure() const { return first_; }

private:
    std::mutex lock_;
    std::condition_variable moved_;
    std::exception_ptr first_;
};

} // namespace trimesh

#pragma GCC visibility pop
