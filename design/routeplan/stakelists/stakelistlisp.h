// The LISP function that opens the stake list generation dialog.
#pragma once
#pragma GCC visibility push(default)

namespace routeplan {
// (create_stake_list): any arguments ignored; runs the dialog modally with the
// module's resources and returns nil.
int CreateStakeListFn();
} // namespace routeplan

#pragma GCC visibility pop
