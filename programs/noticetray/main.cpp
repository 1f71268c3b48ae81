// noticetray: the service-notice tray program; see noticetray.h.
#include "noticetray/noticetray.h"

#include "base/codepage.h"
#include "win/window.h"

#include <string>

int main(int argc, char** argv) {
    // The arguments as one command line: blanks join them (only tabs
    // separate the program's words).
    std::string arguments;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) arguments += ' ';
        arguments += argv[i];
    }
    noticetray::NoticeSettings settings;
    settings.programFolder = noticetray::ProgramFolder();
    settings.dataFolder = noticetray::UserDataFolder();
    settings.defaults = noticetray::DefaultEndpoint();
    platform::UseRealTimeClock(true);
    noticetray::NoticeTray tray(std::move(settings));
    if (!tray.Main(platform::Utf8ToWide(arguments))) return 0;
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}
