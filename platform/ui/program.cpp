#include "ui/program.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/cmdui.h"
#include "ui/docview.h"
#include "ui/driver.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

HWND MainWindow() {
    CWinApp* app = AfxGetApp();
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    return main && ::IsWindow(main->GetSafeHwnd()) ? main->m_hWnd : nullptr;
}

// The program's own steps, registered for the run.
class ProgramSteps {
public:
    ProgramSteps() {
        ui::SetHostStep(L"command", [](const std::wstring& rest, std::wstring& error) {
            HWND main = MainWindow();
            CWnd* wnd = main ? CWnd::FromHandlePermanent(main) : nullptr;
            wchar_t* end = nullptr;
            const unsigned long id = std::wcstoul(rest.c_str(), &end, 0);
            if (!wnd || rest.empty() || (end && *end) || id == 0 || id > 0xFFFF) {
                error = wnd ? L"expected a command id" : L"no main window";
                return false;
            }
            int found = 0;
            if (!wnd->OnCmdMsg(static_cast<UINT>(id), 0, nullptr, &found)) {
                error = L"no handler for the command";
                return false;
            }
            wnd->SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
            return true;
        });
        ui::SetHostStep(L"drop", [](const std::wstring& rest, std::wstring& error) {
            std::vector<std::wstring> paths;
            std::wstringstream in(rest);
            for (std::wstring path; std::getline(in, path, L'|');)
                if (!path.empty()) paths.push_back(path);
            HWND main = MainWindow();
            if (!main || paths.empty() || !ui::DropFiles(main, paths)) {
                error = !main ? L"no main window" : paths.empty() ? L"no files" : L"the window takes no files";
                return false;
            }
            return true;
        });
        ui::SetHostStep(L"close", [](const std::wstring&, std::wstring& error) {
            HWND main = MainWindow();
            if (!main) {
                error = L"no main window";
                return false;
            }
            ::SendMessageW(main, WM_CLOSE, 0, 0);
            return true;
        });
    }
    ~ProgramSteps() {
        for (const wchar_t* word : {L"command", L"drop", L"close"})
            ui::SetHostStep(word, nullptr);
    }
    ProgramSteps(const ProgramSteps&) = delete;
    ProgramSteps& operator=(const ProgramSteps&) = delete;
};

} // namespace

namespace ui {

int RunProgram(int argc, char** argv) {
    auto& interaction = platform::Interaction::Instance();
    std::vector<std::wstring> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--script" && i + 1 < argc) {
            std::ifstream file(argv[++i], std::ios::binary);
            if (!file) {
                std::cerr << "cannot read the script " << argv[i] << "\n";
                return 1;
            }
            for (std::string line; std::getline(file, line);) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (line.empty() || line[0] == '#') continue;
                interaction.Push(platform::Utf8ToWide(line));
            }
            continue;
        }
        arguments.push_back(platform::Utf8ToWide(arg));
    }
    SetCommandLine(arguments);
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::cerr << "the program has no application object\n";
        return 1;
    }
    ProgramSteps steps;
    int result;
    if (!app->InitInstance() || !MainWindow()) {
        // A window InitInstance left behind goes with the program.
        if (HWND main = MainWindow()) ::DestroyWindow(main);
        result = app->ExitInstance();
    } else {
        while (HWND main = MainWindow()) {
            ui::PumpMessages(main);
            if (!(main = MainWindow())) break;
            ui::IdleUpdate(CWnd::FromHandle(main));
            if (interaction.Pending() == 0) {
                // The user ends the program.
                ::SendMessageW(main, WM_CLOSE, 0, 0);
                if (HWND still = MainWindow(); still && interaction.Pending() == 0) ::DestroyWindow(still);
                continue;
            }
            const std::optional<std::wstring> step = interaction.Next(L"program");
            if (step) ui::ApplyHostStep(*step);
        }
        result = app->ExitInstance();
    }
    for (const std::wstring& line : interaction.Transcript())
        std::cout << platform::WideToUtf8(line) << "\n";
    bool failed = false;
    for (const std::wstring& error : ui::ScriptErrors()) {
        std::cerr << "step not taken: " << platform::WideToUtf8(error) << "\n";
        failed = true;
    }
    for (const std::wstring& dry : interaction.DryRuns()) {
        std::cerr << "the script ran dry: " << platform::WideToUtf8(dry) << "\n";
        failed = true;
    }
    while (std::optional<std::wstring> left = interaction.Peek()) {
        std::cerr << "step left: " << platform::WideToUtf8(*left) << "\n";
        interaction.Next(L"program");
        failed = true;
    }
    std::cout.flush();
    return failed ? 1 : result;
}

} // namespace ui
