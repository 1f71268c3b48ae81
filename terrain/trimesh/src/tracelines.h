// Trace lines held back: a pass that runs beside another on a second thread
// keeps its lines, and the caller hands them on in the order the passes
// would have written them one after the other.
#pragma once
#pragma GCC visibility push(default)

#include <string>
#include <vector>

namespace trimesh {

using TraceLines = std::vector<std::wstring>;

// While it lives, KernelTrace on the constructing thread appends to `lines`
// (when a sink is installed) instead of calling the sink.
class TraceCapture {
public:
    explicit TraceCapture(TraceLines& lines);
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

private:
    TraceLines* previous_;
};

// Hands the lines to the sink (or to the capture of this thread), in order.
void EmitTraceLines(const TraceLines& lines);

} // namespace trimesh

#pragma GCC visibility pop
