// levelsheet: the ground elevation editor of the cross-sections.
#include "levelsheet/shell/levelsheetapp.h"
#include "ui/program.h"

namespace {
CLevelsheetApp theApp;
} // namespace

int main(int argc, char** argv) {
    return ui::RunProgram(argc, argv);
}
