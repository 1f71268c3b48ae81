// LISP entry of the superelevation diagram file.
#pragma once
#pragma GCC visibility push(default)

// "routeplan_newcgtfile": runs the dialog "生成超高图文件" with routeplan's
// resources; answers nil.
int NewCgtFileFn();

#pragma GCC visibility pop
