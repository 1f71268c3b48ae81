// The LISP function that opens the plan standards check dialog.
#pragma once

namespace routeplan {
// (routeplan_guifanjiancha): any arguments ignored; runs the dialog modally
// with the module's resources and returns nil.
int GuiFanJianChaFn();
} // namespace routeplan
