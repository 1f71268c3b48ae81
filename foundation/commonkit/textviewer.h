// A text file shown in the text viewer.
#pragma once
#pragma GCC visibility push(default)

namespace KV {

// Starts the text viewer on the file, its path one argument whatever it
// holds (blanks, quotes), and does not wait for it: false when the viewer
// could not be started.
bool OpenInTextViewer(const wchar_t* path);

} // namespace KV

#pragma GCC visibility pop
