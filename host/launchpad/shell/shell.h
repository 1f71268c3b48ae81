// The loader's shell: the entry point, the commands and the reactors.
//
// kInitAppMsg   reads the stored demand-load entry (its load reason is
//               kept; a first load stores 2), registers "KVAPP" in group
//               "KVAPP", writes the entry (group "KVAPP", commands "KVAPP"
//               and "KVAPPCFG"), builds the product list, registers one
//               command per product and adds it to the entry, adds the
//               command and profile reactors, then starts the product that
//               "KV_ExecCommand" names and removes that variable.
// kUnloadAppMsg removes group "KVAPP" and both reactors and deletes the
//               temporary files; the entry stays in the registry.
//
// "KVAPP" lists the products on the command line; a product's command (and
// "KV_ExecCommand") starts the first product of that Command, case
// ignored: a legacy product through the legacy start, any other through
// the configured start with its install folder and product id
// (launchpad/starts/starts.h; tests put recording ones in their place, null
// puts the real ones back). Every drawing loaded after a legacy start queues
// its start-up LISP and "(S::STARTUP)" again.
#pragma once
#pragma GCC visibility push(default)

#include "launchpad/products/software.h"

#include "modulekit/entry.h"
#include "mfc/cstring.h"

namespace launchpad::shell {

using ConfiguredStart = void (*)(const CString& installDir, int productId);
using LegacyStart = void (*)(const SOFTWARE& product);
void SetProductStarts(ConfiguredStart configured, LegacyStart legacy);

// The name of the command the host is starting, as the reactor heard it.
const CString& LastCommandName();

const modulekit::Module& ModuleDescription();

} // namespace launchpad::shell

#pragma GCC visibility pop
