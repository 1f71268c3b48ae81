// The layers the sheet tools draw on: from the drawing standard, or made
// plain (white, continuous) where the standard lacks them, so that nothing
// falls onto layer 0.
#pragma once
#pragma GCC visibility push(default)

namespace planworks {

void MakeSheetLayer(const wchar_t* name);

} // namespace planworks

#pragma GCC visibility pop
