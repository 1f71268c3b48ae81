// The time stamp the search's progress traces begin with.
#pragma once
#pragma GCC visibility push(default)

namespace cellnumbers {

// Traces "\n<hh>:<mm>:<ss> <ms>|<elapsed> ": the local time with its
// milliseconds and the milliseconds since the process's first time stamp.
void TraceTimeStamp();

} // namespace cellnumbers

#pragma GCC visibility pop
