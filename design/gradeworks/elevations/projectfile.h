// A data file the module wrote joins the current project through the
// project pane's LISP function "kv_addtoproject": the module does not link
// the project module, so loading and unloading it by name (the dynamic
// update) leaves nothing bound to it.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

void AddSavedFileToProject(const CString& path);

#pragma GCC visibility pop
