// The console CAD host: a session that opens or starts a drawing, loads
// modules and then reads lines from a script or the terminal.
//
// A line is
//   - a command name, possibly followed by answers ("LINE 0,0 10,0" — words
//     after the command answer its first prompts, as queued text does),
//   - a LISP expression starting with "(" (it may go on over several lines
//     until its parentheses balance), printed back as the host does,
//   - a comment starting with ";", or empty (ignored at the command prompt).
// While a command or function is asking, the next line answers the prompt;
// modal dialogs and message boxes take their steps from the same lines.
// "QUIT" or "EXIT" ends the session.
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
// [--lisp-steps N]". False with a message for a bad command line.
bool ParseArgs(int argc, const char* const* argv, Options& options, std::string& error);

// Runs a session: from options.script when given, else from the terminal.
// Ctrl+C (SIGINT) while LISP runs cancels that evaluation ("Function
// cancelled"); at other times it ends the host as before.
// Exit status: 0, 1 when a line failed (an unknown command, a failed
// command, a LISP error, a script that ended inside a command), 2 when the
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
