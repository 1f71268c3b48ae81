// haulplan: the earthwork allocation program.
#include "haulplan/shell/haulplanapp.h"
#include "ui/program.h"

namespace {
CHaulplanApp theApp;
} // namespace

int main(int argc, char** argv) {
    return ui::RunProgram(argc, argv);
}
