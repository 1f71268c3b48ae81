// Passes spread over the machine's threads. Each pass hands out consecutive
// chunks of an index range; what a chunk finds is kept by chunk and put
// together in index order by the caller, so a result never depends on the
// number of threads or on which thread took which chunk.
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>
#include <exception>
#include <functional>

namespace trimesh {

// The threads a pass uses, the calling thread included: the machine's
// hardware threads, at most 8, or the limit set.
int WorkerCount();
// 0 restores the default; 1 runs every pass on the calling thread.
void SetWorkerLimit(int n);

// Calls f(worker, begin, end) for the chunks [begin, end) of [0, n), each at
// most `chunk` long, on up to WorkerCount() threads; `worker` is below
// WorkerCount() and no two calls with the same worker run at once. Returns
// when every chunk is done. The first exception a call throws is thrown
// again here after the others finished (no chunk is started after it).
// Where no thread can be started, the calling thread does every chunk. The
// threads wait for the next pass when one ends (a pass asked for while
// another runs, or from inside one, starts threads of its own).
void ParallelChunks(std::size_t n, std::size_t chunk,
                    const std::function<void(int worker, std::size_t begin, std::size_t end)>& f);
// The same, while the calling thread first runs beside() (for work that must
// stay on one thread, such as taking what an earlier pass found, and whose
// allocations belong with the caller's) and then joins the chunks. With one
// worker, beside() runs before the chunks. An exception from beside() is
// thrown again like one from a chunk.
void ParallelChunks(std::size_t n, std::size_t chunk,
                    const std::function<void(int worker, std::size_t begin, std::size_t end)>& f,
                    const std::function<void()>& beside);

// The same on at most `most` threads, the calling thread included: for a
// pass that runs while other threads of the caller's keep cores busy.
void ParallelChunks(std::size_t n, std::size_t chunk, int most,
                    const std::function<void(int worker, std::size_t begin, std::size_t end)>& f,
                    const std::function<void()>& beside);
// Lets go of an exception that is not handed on: the kernel's (and the
// platform's) are thrown as heap objects and deleted by whoever catches them.
void DropException(std::exception_ptr e);

} // namespace trimesh

#pragma GCC visibility pop
