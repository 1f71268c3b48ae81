// The thread counts the tests run the passes with, and a guard that limits
// the passes to one of them while it lives.
#pragma once

#include "parallel.h"

namespace trimesh {

inline constexpr int kWorkerLimits[] = {1, 3, 8};

// Passes over the machine's threads use at most n of them while it lives.
struct WorkerLimit {
    explicit WorkerLimit(int n) { SetWorkerLimit(n); }
    ~WorkerLimit() { SetWorkerLimit(0); }
    WorkerLimit(const WorkerLimit&) = delete;
    WorkerLimit& operator=(const WorkerLimit&) = delete;
};

} // namespace trimesh
