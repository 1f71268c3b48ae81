// loaderretire: run once by the installation; see src/loaderretire.h.
#include "loaderretire.h"

namespace {
CLoaderRetireApp theApp;
} // namespace

int main() {
    return ui::RunApplication();
}
