// The land model module's shell: its load and unload, which the entry point
// runs with the foundation module "dbframe.dbx", and its class table.
#pragma once
#pragma GCC visibility push(default)

namespace sitemodel::shell {

// Loads the foundation module of that name, registers the 33 run-time
// classes, the module service "sitemodel" and the services object (which
// initialises the working drawing), and the classes' display names and
// icons. Throws, with what it did taken back, when the foundation does not
// load or another class holds one of the names.
void InitSitemodel(const wchar_t* foundation);
// Removes the services object, the module service and the classes
// (children first) and unloads the foundation module when the load loaded
// it.
void UnloadSitemodel();

// The run-time classes in table order.
int ClassCount();
const wchar_t* ClassName(int index);

} // namespace sitemodel::shell

#pragma GCC visibility pop
