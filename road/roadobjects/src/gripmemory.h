// The dimension triples that cut-side grip moves remember, shared by every
// segment of the process.
#pragma once
#pragma GCC visibility push(default)

namespace roadobjects {

enum GripMemorySlot { kMemStartBottom = 0, kMemEndBottom = 1, kMemStartTop = 2, kMemEndTop = 3 };

// The remembered triple of a grip (tenfold units).
double* GripMemory(GripMemorySlot slot);
// Back to zeros (the state at load); for the tests.
void ResetGripMemory();

} // namespace roadobjects

#pragma GCC visibility pop
