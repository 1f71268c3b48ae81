// Layers with a linetype and colour, repeated insertion of a drawing file as
// a block at picked points, and a slide plus a block file made from a window
// of the drawing.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace KV {

// Makes sure the layer exists (creating it when missing), gives it the
// linetype and, unless colour is -1, the colour; makes it current when
// asked. True when the linetype and the colour were set; making the layer
// current does not count.
bool CreateLayer(const wchar_t* layer, const wchar_t* linetype, int colour, bool makeCurrent);

// Inserts fileName + ".dwg" at each point the user picks, asking the scale
// (the last one typed is the next default) and leaving the rotation to the
// user, until Enter or Esc. REGENMODE is off meanwhile and comes back to the
// user's value. Always true.
bool InsertBlock(CString fileName);

// Asks an insertion point and a window, writes the slide baseName + ".sld"
// of the window and a drawing baseName + ".dwg" holding copies of the
// entities inside the window (the insertion point as its origin). The
// user's objects are never taken out of the drawing; the view comes back.
// False when the user gives no point or nothing is selected, or when a file
// could not be written.
bool CreateSlide(CString baseName);

} // namespace KV

#pragma GCC visibility pop
