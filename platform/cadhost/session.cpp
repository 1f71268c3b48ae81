#include "cadhost/session.h"

#include "base/codepage.h"
#include "base/guard.h"
#include "base/interaction.h"
#include "base/pathmap.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "ed/aceditor.h"
#include "ed/lisp.h"
#include "ui/driver.h"

#include <csignal>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

namespace cadhost {
namespace {

std::vector<std::wstring> gFailures;

std::wstring trim(const std::wstring& s) {
    size_t a = s.find_first_not_of(L" \t\r\n");
    if (a == std::wstring::npos) return L"";
    size_t b = s.find_last_not_of(L" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::wstring upperAscii(std::wstring s) {
    for (auto& c : s)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return s;
}

// Open parentheses of LISP text still waiting for their close (strings and
// comments skipped); negative when there are too many closes.
int openParens(const std::wstring& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (inString) {
            if (c == L'\\')
                ++i;
            else if (c == L'"')
                inString = false;
            continue;
        }
        if (c == L'"')
            inString = true;
        else if (c == L';') {
            while (i < text.size() && text[i] != L'\n')
                ++i;
        } else if (c == L'(')
            ++depth;
        else if (c == L')')
            --depth;
    }
    return depth;
}

void fail(const std::wstring& line) {
    gFailures.push_back(line);
}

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

// The command loop over the interaction: script steps, then the live source.
void loop() {
    auto& in = platform::Interaction::Instance();
    while (true) {
        platform::GuardedCall(L"queued text", [] { acDocManager->runQueued(); });
        acutPrintfText(L"\nCommand: ");
        bool live = in.Pending() == 0;
        std::optional<std::wstring> next = in.Next(L"command", L"Command: ");
        if (!next) break;
        std::wstring line = trim(*next);
        if (!live) acutPrintfText(line.c_str());
        if (line.empty() || line[0] == L';') continue;
        std::wstring upper = upperAscii(line);
        if (upper == L"QUIT" || upper == L"EXIT" || upper == L"_QUIT") break;
        if (line[0] == L'(') {
            std::wstring text = line;
            int guard = 0;
            while (openParens(text) > 0 && ++guard < 10000) {
                std::optional<std::wstring> more = in.Next(L"lisp", L"(_> ");
                if (!more) break;
                text += L"\n" + *more;
            }
            std::wstring printed;
            ed::detail::NotifyEditor([](AcEditorReactor* r, const wchar_t* t) { r->lispWillStart(t); },
                                     line.c_str());
            bool ok = false;
            platform::GuardedCall(L"LISP", [&] { ok = ed::CurrentDocumentLisp().Evaluate(text, &printed); });
            if (ok) {
                ed::detail::NotifyEditor([](AcEditorReactor* r, const wchar_t*) { r->lispEnded(); }, nullptr);
                if (!printed.empty()) acutPrintf(L"\n%s", printed.c_str());
            } else {
                ed::detail::NotifyEditor([](AcEditorReactor* r, const wchar_t*) { r->lispCancelled(); },
                                         nullptr);
                fail(line);
            }
            continue;
        }
        // Whatever escapes a line ends that line, never the host.
        int rc = RTERROR;
        platform::GuardedCall(L"command line", [&] { rc = ed::RunCommandLine(line.c_str()); });
        if (rc != RTNORM) fail(line);
    }
    platform::GuardedCall(L"queued text", [] { acDocManager->runQueued(); });
    acutPrintfText(L"\n");
}

// Ctrl+C cancels the running LISP evaluation; with none running it ends
// the host, as it did without the handler.
void onInterrupt(int) {
    if (ed::CancelLispEvaluation()) return;
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
}

struct InterruptHook {
    void (*previous)(int);
    InterruptHook() : previous(std::signal(SIGINT, onInterrupt)) {}
    ~InterruptHook() { std::signal(SIGINT, previous); }
};

std::wstring wide(const char* s) {
    return platform::Utf8ToWide(s ? s : "");
}

} // namespace

bool ParseArgs(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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

const std::vector<std::wstring>& Failures() {
    return gFailures;
}

int RunScript(std::wstring_view text, const Options& options) {
    gFailures.clear();
    ed::SetLispStepLimit(options.lispSteps);
    acedSetCommandLineEcho(options.echo);
    auto& in = platform::Interaction::Instance();
    in.PushLines(text, true);
    if (!startSession(options)) return 2;
    loop();
    // A script that ended while a command or function was still asking.
    if (in.RanDry()) {
        for (const auto& d : in.DryRuns())
            if (d.rfind(L"command", 0) != 0) fail(L"script ended at " + d);
    }
    return gFailures.empty() ? 0 : 1;
}

int Run(const Options& options) {
    InterruptHook interrupts;
    ed::SetLispStepLimit(options.lispSteps);
    if (!options.script.empty()) {
        std::ifstream f(platform::MapPath(options.script), std::ios::binary);
        if (!f) {
            std::cerr << "cadhost: cannot read " << platform::MapPath(options.script) << "\n";
            return 2;
        }
        std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
        // LISP files and drawings next to the script are found by name.
        std::wstring dir = options.script;
        size_t slash = dir.find_last_of(L"\\/");
        acedSetSupportPath(slash == std::wstring::npos ? L"." : dir.substr(0, slash).c_str());
        int rc = RunScript(platform::Utf8ToWide(bytes), options);
        for (const auto& f : gFailures)
            std::cerr << "cadhost: failed: " << platform::FromWide(f, 65001) << "\n";
        acDocManager->closeAll();
        return rc;
    }
    // The terminal: every answer (commands, prompts, dialogs) is read live.
    gFailures.clear();
    acedSetCommandLineEcho(options.echo);
    auto driver = std::make_unique<ui::ConsoleDriver>(std::cin, std::cout);
    ui::SetDriver(driver.get());
    int rc = 2;
    if (startSession(options)) {
        loop();
        rc = gFailures.empty() ? 0 : 1;
    }
    ui::SetDriver(nullptr);
    acDocManager->closeAll();
    return rc;
}

} // namespace cadhost
