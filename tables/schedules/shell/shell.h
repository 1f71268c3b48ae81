// The table module's shell: its load and unload, which the entry point runs
// with the foundation module "dbframe.dbx".
#pragma once
#pragma GCC visibility push(default)

namespace schedules::shell {

// Loads the foundation module of that name (when it is not loaded), then
// registers the module's database classes and creates the table style
// library. Throws, with what it did taken back, when the foundation does not
// load or another class holds one of the class names.
void InitSchedules(const wchar_t* foundation);
// Destroys the style library, removes the classes (children first) and
// unloads the foundation module when the load loaded it.
void UnloadSchedules();

// The names of the module's database classes, in registration order.
int ClassCount();
const wchar_t* ClassName(int index);

} // namespace schedules::shell

#pragma GCC visibility pop
