// Running a program headless: its application object (ui/app.h) driven by
// the steps of a script, as a user would drive it.
//
//   program --script FILE [arguments ...]
//
// FILE holds one step a line (UTF-8; blank lines and lines starting with "#"
// are skipped). The other arguments are the program's command line
// (ParseCommandLine). RunProgram runs InitInstance, then, while the main
// window exists: dispatches the posted messages, sends WM_IDLEUPDATECMDUI to
// the main window and its descendants (the idle update of bars and menus),
// and takes the next step. The steps of the program's main window are
//   command ID        the user gives command ID (a menu item, a button, a
//                     key): WM_COMMAND to the main window; an error when no
//                     handler takes it
//   drop PATH|PATH    drops the files on the main window (ui::DropFiles)
//   close             closes the main window (its close button)
// and the steps registered with ui::SetHostStep; the steps of the dialogs
// and message boxes the program opens follow in the order they are asked.
// When the script has no step left, the main window is closed as by its
// close button (and destroyed when it refuses).
//
// The transcript of the run (base/interaction.h) goes to standard output.
// The result is ExitInstance's, or 1 when a step could not be taken, a
// dialog or message box ran dry, or steps were left when the program ended
// (each reported on standard error).
#pragma once
#pragma GCC visibility push(default)

namespace ui {

int RunProgram(int argc, char** argv);

} // namespace ui

#pragma GCC visibility pop
