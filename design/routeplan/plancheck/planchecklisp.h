// The LISP function that opens the plan standards check dialog.
#pragma once
#pragma GCC visibility push(default)

namespace routeplan {
// (routeplan_guifanjiancha): any arguments ignored; runs the dialog modally
// with the module's resources and returns nil.
int GuiFanJianChaFn();
} // namespace routeplan

#pragma GCC visibility pop
