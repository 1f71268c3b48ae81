#include "patchkit/patchkit.h"

#include "ui/program.h"
#include "win/window.h"

namespace {
CPatchkitApp theApp;
} // namespace

int main(int argc, char** argv) {
    // The wizard's timers follow real time.
    platform::UseRealTimeClock(true);
    return ui::RunProgram(argc, argv);
}
