// The palette's resources: dialog 200, the rich edit's menu 300 and the
// icons 202 (a pin lying flat), 203 (a pin pressed in) and 204 (a close
// mark), drawn here as 16 by 16 icon files.
#include "attrpalette/palette/paletteids.h"

#include "base/iconfile.h"
#include "base/resources.h"
#include "base/winconst.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int kSide = 16;

enum class Picture { kPinFlat, kPinPressed, kClose };

// Whether the pixel (x right, y down) is drawn in the picture.
bool Drawn(Picture picture, int x, int y) {
    switch (picture) {
    case Picture::kPinFlat: // the needle to the left, the head to the right
        return (y == 8 && x >= 1 && x <= 6) || (x >= 7 && x <= 8 && y >= 4 && y <= 12) ||
               (x >= 9 && x <= 13 && y >= 6 && y <= 10) || (x == 14 && y >= 5 && y <= 11);
    case Picture::kPinPressed: // the needle down, the head on top
        return (x == 8 && y >= 9 && y <= 14) || (y >= 7 && y <= 8 && x >= 4 && x <= 12) ||
               (y >= 2 && y <= 6 && x >= 6 && x <= 10) || (y == 1 && x >= 5 && x <= 11);
    case Picture::kClose:
        return x >= 3 && x <= 12 && y >= 3 && y <= 12 && (x - y == 0 || x - y == 1 || x + y == 15 || x + y == 16);
    }
    return false;
}

// One 32-bit icon image in an .ico file, black on transparent.
std::vector<BYTE> Icon(Picture picture) {
    return platform::IconFileBytes(kSide, kSide,
                                   [picture](int x, int y) { return Drawn(picture, x, y) ? 0xFF000000u : 0u; });
}

constexpr DWORD kChild = 0x50000000;      // WS_CHILD | WS_VISIBLE
constexpr DWORD kPushButton = 0x50010000; // WS_CHILD | WS_VISIBLE | WS_TABSTOP
constexpr DWORD kIconStyle = 0x00000040;  // BS_ICON
constexpr DWORD kCentre = 0x00000300;     // BS_CENTER
constexpr DWORD kEtchedLine = 0x00000010; // SS_ETCHEDHORZ
// ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL
constexpr DWORD kDescription = kChild | 0x00000004 | 0x00000040 | 0x00000800 | 0x00200000;

const platform::ResourceRegistration kResources({
    .dialogs = {{.id = kIddPropertyPalette,
                 .caption = L"",
                 .style = 0x80800040, // WS_POPUP | WS_BORDER | DS_SETFONT, hidden
                 .rect = {0, 0, 110, 104},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{kIdcLock, L"Button", L"", kPushButton | kIconStyle, {0, 0, 12, 10}},
                              {kIdcEdit, L"Button", L"…", kPushButton, {17, 0, 12, 10}},
                              {kIdcDisplayOff, L"Button", L"  关闭动态查询", kPushButton | kCentre, {36, 0, 52, 10}},
                              {kIdcClose, L"Button", L"CLOSE", kPushButton | kIconStyle, {100, 0, 10, 10}},
                              {static_cast<UINT>(-1), L"Static", L"", kChild | kEtchedLine, {0, 12, 109, 1}},
                              {kIdcDescription, L"RichEdit20W", L"", kDescription, {0, 13, 110, 91}}}}},
    .menus = {{kIdrEditMenu,
               {{L"编辑",
                 0,
                 MF_POPUP,
                 {{L"撤销(&U)\tCtrl+Z", kIdEditUndo},
                  {L"", 0, MF_SEPARATOR},
                  {L"剪切(&T)\tCtrl+X", kIdEditCut},
                  {L"复制(&C)\tCtrl+C", kIdEditCopy},
                  {L"粘贴(&P)\tCtrl+V", kIdEditPaste},
                  {L"删除(&D)\tDel", kIdEditClear},
                  {L"", 0, MF_SEPARATOR},
                  {L"全选(&A)\tCtrl+A", kIdEditSelectAll}}}}}},
    .binaries = {{.type = RT_GROUP_ICON, .name = kIdiPinFlat, .bytes = Icon(Picture::kPinFlat)},
                 {.type = RT_GROUP_ICON, .name = kIdiPinPressed, .bytes = Icon(Picture::kPinPressed)},
                 {.type = RT_GROUP_ICON, .name = kIdiClose, .bytes = Icon(Picture::kClose)}},
});

} // namespace
