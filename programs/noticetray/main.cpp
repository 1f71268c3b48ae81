// noticetray: the service-notice tray program; see noticetray.h.
#include "noticetray/noticetray.h"

#include "ui/program.h"
#include "win/window.h"

namespace {
CNoticeTrayApp theApp;
} // namespace

int main(int argc, char** argv) {
    // The splash and the poll follow real time.
    platform::UseRealTimeClock(true);
    return ui::RunProgram(argc, argv);
}
