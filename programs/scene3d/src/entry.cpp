// The library's entry point: it does no work and reports success for every
// reason it is called with.
#include "base/wintypes.h"

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
