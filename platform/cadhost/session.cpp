/*
 * Runs a console session: arguments become options, a drawing and modules are loaded, and a loop
 * takes lines until the input ends or QUIT is confirmed. Run chooses between a script, handed to
 * RunScript, and the terminal, read through a console driver; both share startSession and the
 * loop. Lines come from the one platform::Interaction, from which commands, LISP and dialogs also
 * take their answers, so a line is consumed by whatever asks next. Failed lines collect in
 * gFailures without stopping the loop, and that list decides between exit status 0 and 1.
 */
#include "cadhost/session.h"

#include "cadhost/propertypalette.h"

#include "base/codepage.h"
#include "base/guard.h"
#include "base/interaction.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "ed/aceditor.h"
#include "ed/lisp.h"
#include "ui/driver.h"
#include "ui/hoststep.h"
#include "win/msgbox.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cwctype>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

namespace cadhost {
namespace {

// The lines that failed in this run, in order. Run and RunScript empty it at their start; one
// entry is enough for exit status 1.
std::vector<std::wstring> gFailures;
// The host steps that failed at the command prompt: the line failed with
// them already, so the end of the run does not report them again.
std::vector<std::wstring> gHostStepErrors;

// Takes off blanks and line ends, including the "\r" of scripts with Windows line ends: "  QUIT\r"
// has a = 2 and b = 5, which gives "QUIT".
std::wstring trim(const std::wstring& s) {
    size_t a = s.find_first_not_of(L" \t\r\n");
    // Text with nothing but white space has to leave here, since substr throws for a start beyond
    // the end.
    if (a == std::wstring::npos) return L"";
    size_t b = s.find_last_not_of(L" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Changes a to z only, whatever the locale. It serves to compare the loop's own words; the line
// itself is passed on as typed.
std::wstring upperAscii(std::wstring s) {
    for (auto& c : s)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return s;
}

// Open parentheses of LISP text still waiting for their close (strings and
// comments skipped); negative when there are too many closes.
int openParens(const std::wstring& text) {
    // For (princ "(") ; ) the count goes to 1, skips the string, returns to 0 and ignores the
    // comment, so the result is 0. A string left open hides the closes after it, so (princ "a)
    // gives 1 and the loop asks for more.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (inString) {
            // A backslash takes the next character with it, so \" does not end the string.
            if (c == L'\\')
                ++i;
            else if (c == L'"')
                inString = false;
            continue;
        }
        if (c == L'"')
            inString = true;
        else if (c == L';') {
            // Stops on the line break, which the for loop then steps over; a comment hides the
            // rest of its own line and not the lines after it.
            while (i < text.size() && text[i] != L'\n')
                ++i;
        } else if (c == L'(')
            ++depth;
        else if (c == L')')
            --depth;
    }
    return depth;
}

// Records the failure and nothing more; the session goes on with the next line.
void fail(const std::wstring& line) {
    gFailures.push_back(line);
}

// The drawing comes before the modules, so a module finds a current document when it loads. The
// first failure ends the start, which the callers turn into exit status 2; modules loaded before
// it stay loaded.
bool startSession(const Options& options) {
    if (!options.open.empty()) {
        Acad::ErrorStatus es = acDocManager->appContextOpenDocument(options.open.c_str());
        if (es != Acad::eOk) {
            acutPrintf(L"\nCannot open %s: %s\n", options.open.c_str(), acadErrorStatusText(es));
            return false;
        }
    } else if (!acDocManager->curDocument()) {
        acDocManager->appContextNewDocument(nullptr);
    }
    for (const auto& m : options.modules) {
        if (acedArxLoad(m.c_str()) != RTNORM) {
            acutPrintf(L"\nCannot load module %s\n", m.c_str());
            return false;
        }
    }
    return true;
}

// Words laid out in lines of at most 78 columns after `indent`.
std::wstring wrapWords(const std::vector<std::wstring>& words, const std::wstring& indent) {
    std::wstring out, line = indent;
    for (const std::wstring& w : words) {
        // A line of 70 columns takes a word of 7 (70 + 1 + 7 = 78), but one of 8 starts a new
        // line. The first test keeps a word too long for any line from leaving an empty line
        // before it.
        if (line.size() > indent.size() && line.size() + 1 + w.size() > 78) {
            out += L"\n" + line;
            line = indent;
        }
        line += (line.size() > indent.size() ? L" " : L"") + w;
    }
    // The last line is still pending when the words run out. Each line begins with a break, so the
    // result can follow a heading directly, and no words give empty text.
    if (line.size() > indent.size()) out += L"\n" + line;
    return out;
}

// HELP and ?: the host's commands and the loaded modules' commands and LISP
// functions.
void printHelp() {
    const ed::CommandListing listing = ed::ListCommands();
    // A copy, because the words that loop() handles itself are added and the whole is sorted.
    std::vector<std::wstring> host = listing.host;
    for (const wchar_t* own : {L"EXIT", L"HELP", L"QUIT"})
        host.push_back(own);
    std::sort(host.begin(), host.end());
    std::wstring text = L"\nCommands of the host:" + wrapWords(host, L"  ");
    for (const ed::ModuleCommands& m : listing.modules) {
        if (!m.commands.empty()) text += L"\nCommands of " + m.module + L":" + wrapWords(m.commands, L"  ");
        if (m.functions.empty()) continue;
        std::vector<std::wstring> calls;
        // Taken by value: the name is lowered in place, and the listing is const.
        for (std::wstring f : m.functions) {
            for (wchar_t& c : f)
                c = static_cast<wchar_t>(std::towlower(c));
            calls.push_back(L"(" + f + L")");
        }
        text += L"\nLISP functions of " + m.module + L":" + wrapWords(calls, L"  ");
    }
    if (listing.modules.empty()) text += L"\nNo module is loaded (cadhost --load MODULE, or (arxload \"MODULE\")).";
    text += L"\nA line is a command with its answers, a LISP expression \"(...)\" or a comment \"; ...\";"
            L"\nQUIT ends the session. cadhost --help tells how scripts answer prompts, dialogs and"
            L"\nmessage boxes.";
    acutPrintf(L"%s", text.c_str());
}

// The name of the current drawing as QUIT asks about it.
std::wstring drawingName(AcApDocument* doc) {
    // The file name first, then the document's title, and a fixed name when it has neither.
    const wchar_t* file = doc->fileName();
    if (file && *file) return file;
    return doc->docTitle() ? doc->docTitle() : L"Drawing1.dwg";
}

// QUIT on a drawing changed since it was read or saved asks whether to
// save it first: Yes saves (QSAVE, which asks for a name when the drawing
// has none), No discards, Cancel goes on. A script whose last line is QUIT
// ends without saving. True when the session may end.
bool confirmQuit() {
    AcApDocument* doc = acDocManager->curDocument();
    AcDbDatabase* db = doc ? doc->database() : nullptr;
    if (!db || db->approxNumModified() == 0) return true;
    const std::wstring name = drawingName(doc);
    auto& in = platform::Interaction::Instance();
    // With no script line left and no terminal, nobody could answer the box, so the question is
    // skipped and the changes are dropped.
    if (in.Pending() == 0 && !in.HasLiveSource()) {
        acutPrintf(L"\nThe changes to %s are not saved: the script ends.", name.c_str());
        return true;
    }
    const std::wstring question = L"Save changes to " + name + L"?";
    const int answer = MessageBox(nullptr, question.c_str(), L"cadhost", MB_YESNOCANCEL | MB_ICONWARNING);
    if (answer == IDNO) return true;
    // Anything but Yes or No, such as Cancel or a closed box, keeps the session going.
    if (answer != IDYES) return false;
    // Starts as an error so that a QSAVE ended by an exception counts as not saved. The session
    // ends only after RTNORM; a failed or cancelled save returns to the command prompt with the
    // drawing still open.
    int rc = RTERROR;
    platform::GuardedCall(L"command line", [&] { rc = ed::RunCommandLine(L"QSAVE"); });
    return rc == RTNORM;
}

// Message boxes on the console for the length of a session (win/msgbox.h):
// with the command line when it is echoed, else straight on standard output.
class BoxesOnConsole {
public:
    // The function set here outlives the constructor, so it holds its own copy of `echo`. Old
    // unanswered boxes are cleared first, so they do not carry over into this session.
    explicit BoxesOnConsole(bool echo) {
        platform::ClearUnansweredMessageBoxes();
        platform::SetMessageBoxConsole([echo](const std::wstring& text) {
            if (echo) {
                acutPrintfText(text.c_str());
                return;
            }
            const std::string utf8 = platform::WideToUtf8(text);
            std::fwrite(utf8.data(), 1, utf8.size(), stdout);
            // Flushed at once, so that the text is visible before the box waits for its answer.
            std::fflush(stdout);
        });
    }
    ~BoxesOnConsole() { platform::SetMessageBoxConsole(nullptr); }
    BoxesOnConsole(const BoxesOnConsole&) = delete;
    BoxesOnConsole& operator=(const BoxesOnConsole&) = delete;
};

// The command loop over the interaction: script steps, then the live source.
void loop() {
    auto& in = platform::Interaction::Instance();
    while (true) {
        // Queued text runs before the prompt, so what one line queued is done before the next line
        // is read.
        platform::GuardedCall(L"queued text", [] { acDocManager->runQueued(); });
        acutPrintfText(L"\nCommand: ");
        // Has to be asked before Next, which takes the line away: after the last script line is
        // taken, the count would look like that of live input.
        bool live = in.Pending() == 0;
        std::optional<std::wstring> next = in.Next(L"command", L"Command: ");
        if (!next) break;
        std::wstring line = trim(*next);
        // Typed lines are already on the terminal; script lines are printed here, so the
        // transcript shows them after the prompt.
        if (!live) acutPrintfText(line.c_str());
        if (line.empty() || line[0] == L';') continue;
        // The position in the list before the line runs; entries from here on belong to this line.
        const std::size_t boxes = platform::UnansweredMessageBoxes().size();
        // A box the line left unanswered fails it.
        struct Unanswered {
            const std::wstring& line;
            std::size_t before;
            // The destructor runs on every way out of this pass, continue and break included, so
            // the branches below need no check of their own. With 2 boxes before and 3 after, the
            // entry at index 2 is reported. `line` is declared earlier and so is still alive here.
            ~Unanswered() {
                const std::vector<std::wstring> all = platform::UnansweredMessageBoxes();
                for (std::size_t i = before; i < all.size(); ++i)
                    fail(line + L": message box not answered by the script: " + all[i]);
            }
        } unanswered{line, boxes};
        std::wstring upper = upperAscii(line);
        // Esc at the command prompt cancels nothing, as in the host.
        if (upper == L"<ESC>" || upper == L"^C") {
            acutPrintfText(L"*Cancel*");
            continue;
        }
        if (upper == L"QUIT" || upper == L"EXIT" || upper == L"_QUIT") {
            // Reactors hear of the quit before the question about changes is asked, so also when
            // the user then cancels.
            ed::detail::NotifyEditor([](AcEditorReactor* reactor, const wchar_t*) { reactor->quitWillStart(); }, nullptr);
            if (confirmQuit()) break;
            continue;
        }
        if (upper == L"HELP" || upper == L"?" || upper == L"_HELP") {
            printHelp();
            continue;
        }
        // A step the host adds to the UI driver (the object context menu,
        // grip editing) is taken at the command prompt too; a step it
        // refuses fails the line with the reason.
        if (ui::IsHostStep(line)) {
            std::wstring error;
            // Stays false when the step ends in an exception, and the line then fails with the
            // default reason.
            bool ok = false;
            platform::GuardedCall(L"host step", [&] { ok = ui::ApplyHostStep(line, &error); });
            if (!ok) {
                if (error.empty()) error = L"the step failed";
                acutPrintf(L"\n%s: %s", line.c_str(), error.c_str());
                // RunScript compares this text with the entries of ui::ScriptErrors for equality,
                // so its form must stay the same as theirs or the step is reported twice.
                gHostStepErrors.push_back(line + L": " + error);
                fail(line + L": " + error);
            }
            continue;
        }
        if (line[0] == L'(') {
            std::wstring text = line;
            int guard = 0;
            // The whole text is counted again after each line, because a new line may begin inside
            // a string or close one: "(setq a" gives 1, and with "1)" added the count is 0. A
            // negative count ends the loop too. The guard stops after 9999 further lines, and
            // input that ends early is evaluated as it stands.
            while (openParens(text) > 0 && ++guard < 10000) {
                std::optional<std::wstring> more = in.Next(L"lisp", L"(_> ");
                if (!more) break;
                text += L"\n" + *more;
            }
            std::wstring printed;
            // Reactors get the first line of the expression, not the lines joined to it.
            ed::detail::NotifyEditor([](AcEditorReactor* r, const wchar_t* t) { r->lispWillStart(t); },
                                     line.c_str());
            // What the reactors do as they hear of its end goes back with
            // the expression.
            const ed::detail::EndNotice end;
            // An exception leaves this false, so it is announced as cancelled and the line fails,
            // just as for a LISP error.
            bool ok = false;
            platform::GuardedCall(L"LISP", [&] { ok = ed::CurrentDocumentLisp().Evaluate(text, &printed); });
            if (ok) {
                end.Notify([](AcEditorReactor* r, const wchar_t*) { r->lispEnded(); }, nullptr);
                if (!printed.empty()) acutPrintf(L"\n%s", printed.c_str());
            } else {
                end.Notify([](AcEditorReactor* r, const wchar_t*) { r->lispCancelled(); }, nullptr);
                fail(line);
            }
            continue;
        }
        // Whatever escapes a line ends that line, never the host.
        int rc = RTERROR;
        // Whatever is left is a command with its answers. rc starts as an error, so an exception
        // caught by the guard fails the line.
        platform::GuardedCall(L"command line", [&] { rc = ed::RunCommandLine(line.c_str()); });
        if (rc != RTNORM) fail(line);
    }
    // QUIT leaves the loop without returning to its first step, so text still queued gets its last
    // run here.
    platform::GuardedCall(L"queued text", [] { acDocManager->runQueued(); });
    acutPrintfText(L"\n");
}

// Ctrl+C cancels the running LISP evaluation; with none running it ends
// the host, as it did without the handler.
void onInterrupt(int) {
    if (ed::CancelLispEvaluation()) return;
    // The default must be back before the signal is raised; otherwise it would come to this
    // handler again and not end the process.
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
}

// Installs the handler for the lifetime of the object and puts the previous one back. Run holds
// one; RunScript called directly leaves the signal alone.
struct InterruptHook {
    void (*previous)(int);
    InterruptHook() : previous(std::signal(SIGINT, onInterrupt)) {}
    ~InterruptHook() { std::signal(SIGINT, previous); }
};

// A null pointer is read as empty text.
std::wstring wide(const char* s) {
    return platform::Utf8ToWide(s ? s : "");
}

} // namespace

// Stops at the first bad argument with `error` set; `options` then holds what came before it and
// should not be used. A repeated --open or --script replaces the earlier value, while --load adds
// to the list. --help does not end the parsing, so a wrong argument after it is still an error.
bool ParseArgs(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves the loop's index past it: in "--open a.dxf --quiet"
        // the loop goes on at --quiet. The value is not examined, so "--open --quiet" takes
        // "--quiet" as the drawing.
        auto value = [&](std::wstring& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = wide(argv[++i]);
            return true;
        };
        if (a == "--open") {
            if (!value(options.open)) return false;
        } else if (a == "--load") {
            std::wstring m;
            if (!value(m)) return false;
            options.modules.push_back(m);
        } else if (a == "--script") {
            if (!value(options.script)) return false;
        } else if (a == "--lisp-steps") {
            std::wstring n;
            if (!value(n)) return false;
            wchar_t* end = nullptr;
            long long steps = std::wcstoll(n.c_str(), &end, 10);
            // The whole text must be the number: "12x" leaves `end` at the x and is refused. Empty
            // text needs its own test, since `end` then points at the closing zero just as after a
            // full match.
            if (n.empty() || *end || steps < 0) {
                error = "--lisp-steps needs a number of steps";
                return false;
            }
            options.lispSteps = steps;
        } else if (a == "--quiet") {
            options.echo = false;
        } else if (a == "--help" || a == "-h") {
            options.help = true;
        } else {
            error = "unknown argument: " + a;
            return false;
        }
    }
    return true;
}

// The literal needs its own delimiter because the text contains a parenthesis followed by a quote,
// which would end a plain raw string. The exit statuses it lists are those that main, Run and
// RunScript return, so they must change together.
std::string Usage() {
    return R"usage(usage: cadhost [--open DRAWING] [--load MODULE]... [--script FILE] [--quiet]
               [--lisp-steps N] [--help]

The console CAD host. It opens DRAWING (or starts a new drawing), loads the
modules in order and then runs the lines of FILE, or reads them from the
terminal when no script is given.

Options:
  --open DRAWING  open this drawing instead of a new one (drawings are DXF,
                  text or binary, whatever their extension)
  --load MODULE   load a module ("roadcore" or "roadcore.arx"); repeat for
                  more, in order
  --script FILE   run the lines of FILE; its folder is the support path
  --quiet         do not echo the command line on standard output (message
                  boxes are still shown)
  --lisp-steps N  end a LISP expression that takes more than N evaluation
                  steps with "evaluation limit exceeded (endless loop?)",
                  for unattended runs (0, the default: no limit)
  --help, -h      this text

Modules: MODULE is found as MODULE.so or libMODULE.so in the folder it names,
in the folders of $SUITE_MODULE_PATH (separated by ":"), or in this program's
folder and its ../lib. (arxload "MODULE") loads one from a script.

Search path: a file named without a folder (findfile, (load "x.lsp"), a
drawing) is looked up in the drawing's folder, the support path (the
script's folder) and then the folders of the ACAD environment variable,
separated by ";":   ACAD="examples;/data/lisp" cadhost --script run.scr

Lines of a script, or typed at the terminal:
  COMMAND ANSWERS...  a command; further words answer its first prompts
                      ("LINE 0,0 10,0"); HELP or ? lists the commands of the
                      host and of the loaded modules
  (EXPRESSION ...)    LISP, over several lines until its parentheses balance
  ; comment           ignored, as is an empty line at the command prompt
  QUIT or EXIT        ends the session; on a changed drawing it first asks
                      "Save changes to ...?" (Yes, No or Cancel), which the
                      next line answers (a script whose last line is QUIT
                      ends without saving)
While a command or a LISP function asks, the next line answers it: a point
("500000,3000000"), a number, a keyword, an empty line for Enter, or <ESC>
for Esc (at the command prompt <ESC> cancels nothing).
Ctrl+C while LISP runs cancels that evaluation ("Function cancelled"); at
any other time it ends the host.

Dialogs take their steps from the next lines, one a line, until they close:
  set ID TEXT      type ID TEXT     check ID       uncheck ID
  choose ID N      choose ID =TEXT  click ID       dblclick ID N
  column ID N      label ID N TEXT  key NAME       page N
  wait MS          ok               cancel
(ID is a control's number, or IDOK/IDCANCEL). A file dialog takes
"file PATH" (after "filter N" to pick its filter), the folder browser
"folder PATH", the colour dialog "color R,G,B", a popup menu "menu ID";
"cancel" dismisses any of them. At the terminal each dialog lists its
controls first.

At the command prompt these steps work on the pickfirst selection, which
(sssetfirst nil (ssget ...)) sets; a step they refuse fails the line:
  contextmenu [HANDLE]  the object context menu of the selection (or of the
                        entity HANDLE); the next line picks "menu ID"
  grips                 lists the grips of the selection
  grip hover K          grip hot K        grip drag DX,DY   grip to X,Y
  grip dim I VALUE      grip pick [X,Y]   grip enter        grip esc
A completed grip move is one step for U. The property palette is the
command PROPERTIES: its dialog takes "set 100 CAPTION=VALUE" ("set 100
图层=道路") and "ok".

Message boxes are printed with their caption, text and buttons. The next
line answers a box only when it names one of its buttons: OK, Cancel, Yes,
No, Abort, Retry, Ignore, TryAgain, Continue (any case; also IDOK, IDYES ...
and 确定, 取消, 是, 否). Any other line is left for what asks next; the box
is then closed as by Esc and reported, and the run fails. At the terminal a
box asks until a button is named (Enter: its default button).

Exit status: 0 when the script ran as written; 1 when a line failed (an
unknown command, a failed command, a LISP error, a dialog step the dialog
could not take, a message box the script did not answer) or the script ended while a command, dialog or message box
was still asking; 2 when the session could not start (a drawing or module
that would not load, a script that cannot be read) or the command line is
wrong.
)usage";
}

// A reference to the live list: the next run empties it, so a caller that needs the entries longer
// must copy them.
const std::vector<std::wstring>& Failures() {
    return gFailures;
}

// Results left by an earlier run are cleared first, so it can be called repeatedly in one process.
// The document stays open on return; closing it is left to the caller.
int RunScript(std::wstring_view text, const Options& options) {
    RegisterPaletteCommand();
    gFailures.clear();
    gHostStepErrors.clear();
    ui::ClearScriptErrors();
    ed::SetLispStepLimit(options.lispSteps);
    acedSetCommandLineEcho(options.echo);
    auto& in = platform::Interaction::Instance();
    // The lines are in place before the session starts, so a question asked while a drawing or
    // module loads can already take its answer from the script.
    in.PushLines(text, true);
    // Set up before startSession, so that boxes shown during loading also reach the console.
    BoxesOnConsole boxes(options.echo);
    if (!startSession(options)) return 2;
    loop();
    // A dialog's step it could not take (the dialog was then closed as by Esc).
    for (const std::wstring& e : ui::ScriptErrors()) {
        // A recorded host step cancels one equal entry and is then removed, so if the same text is
        // listed twice but was recorded once, the second is still reported as a dialog step.
        const auto taken = std::find(gHostStepErrors.begin(), gHostStepErrors.end(), e);
        if (taken != gHostStepErrors.end())
            gHostStepErrors.erase(taken);
        else
            fail(L"dialog step " + e);
    }
    // A script that ended while a command or function was still asking.
    if (in.RanDry()) {
        // Running out of lines at the command prompt is the normal end of a script. Entries that
        // begin with "command" are therefore passed over, and the others name a prompt left
        // without an answer.
        for (const auto& d : in.DryRuns())
            if (d.rfind(L"command", 0) != 0) fail(L"script ended at " + d);
    }
    return gFailures.empty() ? 0 : 1;
}

// With a script it reads the file and leaves the session to RunScript; without one it sets up the
// terminal itself. Once a session was tried, both ways close the documents before returning, even
// if the start failed.
int Run(const Options& options) {
    RegisterPaletteCommand();
    InterruptHook interrupts;
    ed::SetLispStepLimit(options.lispSteps);
    if (!options.script.empty()) {
        // Read as bytes, since the text is decoded as UTF-8 as a whole further down.
        std::ifstream f(platform::MapPath(options.script), std::ios::binary);
        if (!f) {
            std::cerr << "cadhost: cannot read " << platform::MapPath(options.script) << "\n";
            return 2;
        }
        std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // A byte-order mark would otherwise become part of the first line and spoil its command. A
        // file shorter than three bytes simply does not match.
        if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
        // LISP files and drawings next to the script are found by name.
        std::wstring dir = options.script;
        size_t slash = dir.find_last_of(L"\\/");
        // "scripts/run.scr" gives "scripts", and a bare "run.scr" gives the current folder. It has
        // to be set before RunScript, whose modules and lines may already look for files.
        acedSetSupportPath(slash == std::wstring::npos ? L"." : dir.substr(0, slash).c_str());
        int rc = RunScript(platform::Utf8ToWide(bytes), options);
        // Goes to standard error, apart from the echoed command line on standard output.
        for (const auto& f : gFailures)
            std::cerr << "cadhost: failed: " << platform::FromWide(f, 65001) << "\n";
        acDocManager->closeAll();
        return rc;
    }
    // The terminal: every answer (commands, prompts, dialogs) is read live.
    gFailures.clear();
    acedSetCommandLineEcho(options.echo);
    auto driver = std::make_unique<ui::ConsoleDriver>(std::cin, std::cout);
    // The command line shows the command prompt and the prompts of
    // commands and functions when it is echoed; message boxes show their
    // own buttons.
    if (options.echo)
        driver->SetShownElsewhere({L"command", L"prompt", L"msgbox"});
    else
        driver->SetShownElsewhere({L"msgbox"});
    // The driver is registered by plain pointer and stays owned here, so it must live until it is
    // unregistered below.
    ui::SetDriver(driver.get());
    BoxesOnConsole boxes(options.echo);
    // Stays 2 when the session does not start; the loop is then never entered.
    int rc = 2;
    if (startSession(options)) {
        loop();
        rc = gFailures.empty() ? 0 : 1;
    }
    // Unregistered while the driver still exists, so nothing is left pointing at it when the
    // function returns.
    ui::SetDriver(nullptr);
    acDocManager->closeAll();
    return rc;
}

} // namespace cadhost
