#include "patchkit/patchkit.h"

#include "ui/program.h"

namespace {
CPatchkitApp theApp;
} // namespace

int main(int argc, char** argv) {
    return ui::RunProgram(argc, argv);
}
