// The module's commands: maintenance tools for the framework's entities and
// the drawing's set-up values.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"

namespace Tarvel {
class CCivilDbVarsDwgSetup;
}

namespace editorkit::shell {

// The drawing set-up step of the base services; false ends a command.
bool DrawingSetup();
// The working drawing's set-up object when it exists (not made), or null.
Tarvel::CCivilDbVarsDwgSetup* ExistingSetup(AcDb::OpenMode mode);

void CmdList();
void CmdXmlOut();
void CmdObjRelShow();
void CmdSetDebugMode();
void CmdSetDrawingScale();
void CmdSetTextHeight();
void CmdSetPrecision();
void CmdDwgSetup();
void CmdEnableDynUpdate();

} // namespace editorkit::shell

#pragma GCC visibility pop
