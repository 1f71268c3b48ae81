// The table kinds' classes as the module plugs them in: each kind's default
// style and column item class, through the styles' factories.
#pragma once
#pragma GCC visibility push(default)

namespace schedules::kinds {

// Sets the style and item factories of every kind built here.
void RegisterKindFactories();
// Clears them again.
void RemoveKindFactories();

} // namespace schedules::kinds

#pragma GCC visibility pop
