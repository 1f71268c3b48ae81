// Block-insert wrappers (draw kind 2 of dbframe/wrapper.h) and dynamic
// blocks. A kind-2 wrapper is one reference to a block definition it
// chooses (SetBlock), placed by its position, rotation and scale. On a host
// with dynamic blocks the wrapper keeps a private in-memory drawing holding
// a copy of the block (named "DynBlock") and one reference to it, whose
// dynamic properties take the wrapper's parameters (DynBlockPropsOut) and
// which the wrapper draws; the private copy is made through the editor
// services' WblockDatabase, so without an editor there is none and Draw
// answers the failed open of the private reference.
#pragma once
#pragma GCC visibility push(default)

namespace Tarvel {

// From the host's release text: "R15…" false, "R16.2" true, other "R16…"
// false, anything else true.
bool hasDynamicBlocks();
bool hasDynamicBlocks(const wchar_t* releaseText);

} // namespace Tarvel

#pragma GCC visibility pop
