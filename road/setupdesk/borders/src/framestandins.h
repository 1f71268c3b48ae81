// The save of a custom frame definition the frame wizard hands its frame
// to, until the frame definition builder lands: here it records what it
// was given.
#pragma once

#include "mfc/cstring.h"

#include <vector>

namespace setupdesk::borders {

struct FrameDefinition {
    CString sheet; // "A%d"
    double factor = 0;
    double length = 0;
    double width = 0;
    int style = 0;
    int placement = 0;
    CString name;
};

// Records the definition; non-zero unless a test asked for a failure.
int SaveCustomFrame(const FrameDefinition& definition, const wchar_t* name);

// What the stand-in was given, and what it answers next.
std::vector<FrameDefinition>& SavedFrames();
void SetFrameSaveFails(bool fails);

} // namespace setupdesk::borders
