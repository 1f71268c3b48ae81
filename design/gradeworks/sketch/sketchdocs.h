// The sketch's host documents: the temporary sketch folder "kvvrtemp", the
// classic dialog's separate sketch drawing made from the host's metric
// template and closed again, through the host's automation interface.
// New entities go to model space through DL::AddToModelSpace.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace gradeworks::sketch {

// "<project folder>\kvvrtemp\" (the work folder's "kvvrtemp\" without a
// project), made when missing; false when neither folder is known or the
// folder cannot be made.
bool GetSketchTempFolder(CString& folder);
// A new current drawing from "acadiso.dwt" of the installation or a support
// folder, never one beside a drawing (the host's own new drawing without
// it), saved under the path (more than three characters, nothing there yet): exchange format when it ends in
// ".dxf" (that case), else a drawing. False when the host refuses.
bool NewSketchDocument(const wchar_t* path);
// The open drawing of that full name (case ignored) made the current one;
// false when no such drawing is open.
bool ActivateSketchDocument(const wchar_t* path);
// Closes the open drawing of that full name (case ignored), saved first
// when asked; true also when none is open. False when the host refuses.
bool CloseSketchDocument(const wchar_t* path, bool save);

} // namespace gradeworks::sketch

#pragma GCC visibility pop
