// The module's shell: its description for the entry point, its LISP table
// (codes are the row positions, from 1) and the entry point's own work:
//
// kInitAppMsg    installs TitleFilter, adds the document reactor and creates
//                the tracker, which then builds the bar for the open drawings;
// kUnloadAppMsg  removes the filter and the reactor, deletes the tracker
//                (the bar and its tabs), gives every hooked drawing frame its
//                own procedure back and lays the host frame out without the
//                bar; the custom title ends;
// every message but kUnloadAppMsg goes on to the tracker once handled.
//
// LISP: (kv_setcadtitle "TITLE") sets and applies the custom title ("" ends
// it; any other call changes nothing); (kv_showdoctab ["Y"]) shows the bar
// for "Y" or no string, hides it for any other string.
#pragma once
#pragma GCC visibility push(default)

#include "modulekit/entry.h"
#include "modulekit/lisptable.h"

namespace tabstrip::shell {

const modulekit::LispTable& LispFunctions();
const modulekit::Module& ModuleDescription();

} // namespace tabstrip::shell

#pragma GCC visibility pop
