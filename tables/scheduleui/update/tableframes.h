// The frame refresh after a drawing frame was redefined: the tables drawn in
// references of the frame's block "<name><paper size>" take the frame's new
// drawing area and centre at the reference's position, their insertion
// point becomes that position and their page text points move with it.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"

class CBorderManager;

namespace scheduleui {

// Always true; nothing changes without the block or its references. Holds
// a write lock of the current document for the whole refresh.
bool UpdateTableFrames(int frameType, const wchar_t* frameName);
// The direct references of the block "<name><type>"; false without a
// drawing, the block or a reference.
bool GetFrameReferences(const wchar_t* frameName, int frameType, AcDbObjectIdArray& references);

} // namespace scheduleui

#pragma GCC visibility pop
