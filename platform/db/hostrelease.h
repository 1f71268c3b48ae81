// The release text of the host program ("R17.0": release 17, maintenance
// 0), which modules compare to decide what the host supports. A test or an
// embedding program may set another.
#pragma once
#pragma GCC visibility push(default)

// The text in force; never null.
const wchar_t* acdbHostReleaseText();
// Null or empty: back to the host's own "R17.0".
void acdbSetHostReleaseText(const wchar_t* text);

#pragma GCC visibility pop
