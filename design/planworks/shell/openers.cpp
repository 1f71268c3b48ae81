// The file openers the project pane calls by name. The dialogs they open
// come with their folders; until then each says so on the command line.
#include "openers.h"

#include "drafting/cadvar.h"

#include "base/hostconst.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

namespace {

const wchar_t* PathText(const wchar_t* path) {
    return path != nullptr ? path : L"";
}

int NotYetOpened(const wchar_t* what, const wchar_t* path) {
    acutPrintf(L"\n%s尚未提供, 未打开: %s", what, PathText(path));
    return -1;
}

} // namespace

extern "C" int OpenBdm(const wchar_t* path) {
    AcAxDocLock lock;
    return NotYetOpened(L"标准横断面设计", path);
}

extern "C" int OpenDat(const wchar_t* path) {
    AcAxDocLock lock;
    return NotYetOpened(L"标准横断面设计", path);
}

extern "C" int OpenZhd(const wchar_t* path) {
    AcAxDocLock lock;
    int blipmode = 0;
    KV::GetCADVar(L"BLIPMODE", blipmode);
    KV::SetCADVar(L"BLIPMODE", 0);
    NotYetOpened(L"道路绘制", path);
    KV::SetCADVar(L"BLIPMODE", blipmode);
    return RTNORM;
}

extern "C" int OpenSet(const wchar_t* path) {
    AcAxDocLock lock;
    return NotYetOpened(L"圆角设置", path);
}
