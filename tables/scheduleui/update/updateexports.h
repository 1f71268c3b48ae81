// The exports other modules find by name in "scheduleui.arx": the twelve
// table updates of the dynamic update (declared in roadcore/frame/
// modulecalls.h, which this module defines them against) and the frame
// refresh setupdesk calls after it redefined a drawing frame.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/modulecalls.h"

extern "C" {

// The tables drawn in frames of that paper size (0 A0 … 4 A4) and frame
// style get the frame data of the style's block "<name><size>" again.
bool _UpdateTableBorder(int frameType, const wchar_t* frameName);

} // extern "C"

#pragma GCC visibility pop
