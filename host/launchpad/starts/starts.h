// Starting an installed product.
//
// ExecProductConfig starts a configured product from its Product.Config:
// the "Path" variable and the host's support path get the product's
// existing folders, its modules are loaded in document order (one that
// fails is passed over) and its LISP files and expressions are queued to
// run after the command. No Product.Config, or a malformed one, is one
// message box and nothing else.
//
// StartLegacyProduct starts a product of the registry alone: its profile is
// imported when missing and made current for this run (the registry's
// current-profile value is written back, so the host's next run starts as
// before), every module of its Acad.rx is loaded and its start-up LISP is
// queued with "(S::STARTUP)"; the module keeps the LISP's path and queues
// it again at every later drawing load (QueueBootLisp).
//
// Decisions of this loader:
// - A folder is present in "Path" or the support path when one of its
//   entries is the folder, letter case and trailing backslashes ignored; a
//   folder that only begins a longer entry is added. Both tests look at the
//   value as it was read, so a folder listed twice is added twice.
// - A queued "(load \"...\")" has its path's double quotes escaped, so a
//   path cannot end the LISP string early.
// - A legacy product without a profile copy imports nothing; a failed
//   import or change of profile is traced and the start goes on.
#pragma once
#pragma GCC visibility push(default)

#include "launchpad/products/software.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace launchpad {

void ExecProductConfig(const CString& installDir, int productId);
// False only when "Path" cannot be read.
bool AddDllSearchPath(const CStringArray& folders);
// False when the host's automation object fails (the support path stays).
bool AddSupportPath(const CStringArray& folders);

void StartLegacyProduct(const SOFTWARE& product);
void QueueBootLisp(const CString& lispPath);
// The start-up LISP of the last legacy start ("" until one, and after
// ForgetLegacyStartupLisp at unload).
const CString& LegacyStartupLisp();
void ForgetLegacyStartupLisp();

// Whether `folders` (";"-separated, as "Path" and the support path are)
// holds `folder` as an entry, letter case and trailing backslashes ignored.
bool HoldsFolder(const CString& folders, const CString& folder);
// "(load \"<path>\")" with the path's backslashes turned into slashes and
// its double quotes escaped.
CString LoadExpression(const CString& path);

} // namespace launchpad

#pragma GCC visibility pop
