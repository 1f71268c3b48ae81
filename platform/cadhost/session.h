// The console CAD host: a session that opens or starts a drawing, loads
// modules and then reads lines from a script or the terminal.
//
// A line is
//   - a command name, possibly followed by answers ("LINE 0,0 10,0" — words
//     after the command answer its first prompts, as queued text does),
//   - a LISP expression starting with "(" (it may go on over several lines
//     until its parentheses balance), printed back as the host does,
//   - a comment starting with ";", or empty (ignored at the command prompt),
//   - a step the host adds to the UI driver (ui::SetHostStep: "contextmenu",
//     "grips", "grip hot 1" ...), taken on the pickfirst selection; a step
//     the host refuses fails the line with the reason.
// While a command or function is asking, the next line answers the prompt;
// modal dialogs take their steps from the same lines, and a message box
// the next line when it names one of the box's buttons (win/msgbox.h,
// console mode; a box left unanswered fails the line). "HELP" or "?" lists
// the commands; "QUIT" or "EXIT" ends the session, asking first whether to
// save a changed drawing.
#pragma once
#pragma GCC visibility push(default)

#include <string>
#include <string_view>
#include <vector>

namespace cadhost {

struct Options {
    std::wstring open;                 // a drawing to open instead of a new one
    std::vector<std::wstring> modules; // modules to load, in order
    std::wstring script;               // script file (Windows or native path)
    bool echo = true;                  // command line to standard output
    bool help = false;
    long long lispSteps = 0;           // --lisp-steps N: a LISP expression's step limit (0: none)
};

// Parses "cadhost [--open FILE] [--load MODULE]... [--script FILE]
// [--quiet] [--help] [--lisp-steps N]". False with a message for a bad
// command line.
bool ParseArgs(int argc, const char* const* argv, Options& options, std::string& error);

// What "cadhost --help" prints: the options, how modules are found, the
// ACAD search path, the lines of a script and how they answer prompts,
// dialogs and message boxes, and the exit status.
std::string Usage();

// Runs a session: from options.script when given, else from the terminal.
// Ctrl+C (SIGINT) while LISP runs cancels that evaluation ("Function
// cancelled"); at other times it ends the host as before.
// Exit status: 0, 1 when a line failed (an unknown command, a failed
// command, a LISP error, a message box the script did not answer, a script
// that ended inside a command, dialog or message box), 2 when the
// session could not start (a drawing or module that would not load, a
// missing script).
int Run(const Options& options);

// Runs script text in this process (tests); the options' script is ignored.
// The documents stay open afterwards.
int RunScript(std::wstring_view text, const Options& options = {});

// The lines that failed in the last run, with their line text.
const std::vector<std::wstring>& Failures();

} // namespace cadhost

#pragma GCC visibility pop
