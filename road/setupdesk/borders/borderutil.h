// Small helpers of the border palette's commands.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

class AcApDocument;

namespace setupdesk::borders {

// A message box with the suite's caption; `style` as KV::ShowMessage takes it.
int ShowBox(const wchar_t* text, const wchar_t* style);
// The open document whose file is the path (case ignored), or null.
AcApDocument* FindOpenDocument(const wchar_t* path);
// Whether a style of the paper size has the name (case ignored).
bool StyleNameTaken(int paperSize, const wchar_t* name);
// Sends one style file to the recycle bin; a file name that is no plain
// name (a wildcard, a separator, "..") is left alone, since the delete takes
// wildcards.
void DeleteStyleFile(const CString& path, const wchar_t* fileName);

} // namespace setupdesk::borders

#pragma GCC visibility pop
