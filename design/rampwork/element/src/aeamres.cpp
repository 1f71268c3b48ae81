// The templates and icons of the element-method dialog and its pages.
#include "aeamres.h"

#include "rampwork/element/aeamdlg.h"

#include "base/dialogstyle.h"
#include "base/iconfile.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/acdocman.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace rampwork::element {
namespace {

using namespace platform::dialogstyle;
// Captions and group boxes share this id because the pages' code does not look them up. A control
// that code must read, fill or hook to a message needs an id of its own, since a lookup by this
// one could not tell the controls apart.
constexpr UINT kNoId = static_cast<UINT>(-1);
// Read-only rather than disabled: the user can still select and copy a number, while the pages
// fill it through SetDlgItemText. ES_AUTOHSCROLL lets a value longer than the box scroll instead
// of being cut off.
constexpr DWORD kShown = kChild | ES_READONLY | WS_BORDER | ES_AUTOHSCROLL;
// BS_ICON makes the button draw an image in place of its text, so a button of this style needs an
// icon set at run time before it shows anything useful.
constexpr DWORD kIconButton = kButton | BS_ICON;
// SS_NOTIFY makes a static control report its clicks. Without it the STN_CLICKED entries in the
// pages' message maps would not fire and the labels would no longer open their help.
constexpr DWORD kLink = kChild | SS_LEFT | SS_NOTIFY;
// A page lives inside the tab dialog, so it is a child window with no frame or title. DS_CONTROL
// lets the Tab key move between the outer dialog's controls and those of the page.
constexpr DWORD kPageStyle = WS_CHILD | DS_CONTROL;

// A 16 × 16 icon: the pick arrow of the small buttons, or the view frame
// with a magnifier of "调整视区".
std::vector<BYTE> Icon(bool view) {
    // The lambda decides each pixel by itself from its column and row, and returns one fixed
    // colour for the drawing and 0 for the rest.
    return platform::IconFileBytes(16, 16, [view](int x, int y) -> std::uint32_t {
        if (view) {
            // The lines lie on columns and rows 1 and 14. The range tests trim them at the
            // corners: pixel (1, 0) is on column 1 but fails y >= 1, so the frame does not run out
            // to the edge of the icon.
            const bool frame = (x == 1 || x == 14 || y == 1 || y == 14) && x >= 1 && x <= 14 && y >= 1 && y <= 14;
            const int dx = x - 7, dy = y - 7;
            // Squared distances avoid a square root. With whole offsets only the sums 8, 9 and 10
            // fall in the band: (2, 2), (3, 0) and (3, 1) are drawn, while (2, 1) gives 5 and (3,
            // 2) gives 13 and both stay empty. The result is a ring one or two pixels thick around
            // (7, 7).
            const bool lens = dx * dx + dy * dy >= 6 && dx * dx + dy * dy <= 12;
            return frame || lens ? 0xFF404040u : 0u;
        }
        // A wedge with its tip at (3, 3), bounded by two slopes and cut off by the diagonal x + y
        // = 22. The halves are whole-number divisions: at y = 6 the pixel x = 10 is drawn because
        // 7 / 2 is 3, and x = 11 is not because 8 / 2 is 4. The diagonal keeps x and y at 14 or
        // less, inside the icon.
        const bool arrow = x >= 3 && y >= 3 && x - 3 >= (y - 3) / 2 && y - 3 >= (x - 3) / 2 && x + y <= 22;
        return arrow ? 0xFF202080u : 0u;
    });
}

// The rows a page shares: the start and end points, the shown value.
std::vector<platform::DialogControlTemplate> PointRows(const wchar_t* valueLabel) {
    using P = CAeamElementPage;
    // The three rows start at y 12, 28 and 44, so a page puts its own rows from y 60 on. The shown
    // value ends at x 122, which leaves room on its row for the turn buttons that the arc and
    // clothoid pages place at x 140.
    return {
        {kNoId, L"Static", valueLabel, kChild | SS_LEFT, {10, 14, 40, 8}},
        {P::IDC_VALUE1, L"Edit", L"", kShown, {52, 12, 70, 12}},
        {kNoId, L"Static", L"起点: X1", kChild | SS_LEFT, {10, 30, 40, 8}},
        {P::IDC_START_X, L"Edit", L"", kShown, {52, 28, 70, 12}},
        {kNoId, L"Static", L"Y1", kChild | SS_LEFT, {126, 30, 12, 8}},
        {P::IDC_START_Y, L"Edit", L"", kShown, {140, 28, 70, 12}},
        {P::IDC_PICK_START, L"Button", L"", kIconButton, {214, 28, 14, 12}},
        {kNoId, L"Static", L"终点: X2", kChild | SS_LEFT, {10, 46, 40, 8}},
        {P::IDC_END_X, L"Edit", L"", kShown, {52, 44, 70, 12}},
        {kNoId, L"Static", L"Y2", kChild | SS_LEFT, {126, 46, 12, 8}},
        {P::IDC_END_Y, L"Edit", L"", kShown, {140, 44, 70, 12}},
        {P::IDC_DRAG_END, L"Button", L"", kIconButton, {214, 44, 14, 12}},
    };
}

// Appends the page's own controls after the shared rows. The order matters: it is the tab order,
// and a radio group runs from its WS_GROUP button up to the next control with that style, so a
// button moved out of its run would leave its group.
std::vector<platform::DialogControlTemplate> With(std::vector<platform::DialogControlTemplate> rows,
                                            std::initializer_list<platform::DialogControlTemplate> more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// Gives the element pages one font and style, so that the coordinates, which are in dialog units
// and scale with the font, mean the same on each of them.
platform::DialogTemplate Page(UINT id, platform::DialogRect rect, std::vector<platform::DialogControlTemplate> controls) {
    return {.id = id, .caption = L"", .style = kPageStyle, .rect = rect, .fontName = L"宋体", .fontSize = 9,
            .controls = std::move(controls)};
}

// Built once, when the statics of the module are initialised, and kept for the module's life. Ids
// must match the message maps and the lookups of the page classes. On the offset page the mask
// edit and the number edit take the same rectangle, so only one of them can be shown at a time.
// The element pages reuse the length ids of the base class, which lets shared code reach the same
// field on each page.
const platform::ResourceRegistration kAeamResources({
    .dialogs =
        {{.id = CAeamDlg::IDD,
          .caption = L"积木法",
          .style = kModal,
          .rect = {0, 0, 270, 140},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{CAeamDlg::IDC_TAB, L"SysTabControl32", L"", kChild | WS_TABSTOP, {4, 5, 259, 102}},
                       {CAeamDlg::IDC_ADJUST_VIEW, L"Button", L"调整视区", kIconButton, {4, 118, 30, 14}},
                       {CAeamDlg::IDC_REFRESH, L"Button", L"刷新图形", kButton, {40, 118, 50, 14}},
                       {CAeamDlg::IDC_REVERSE, L"Button", L"反向", kButton, {94, 118, 50, 14}},
                       {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {150, 118, 50, 14}},
                       {IDCANCEL, L"Button", L"取消", kButton, {206, 118, 50, 14}}}},
         {.id = CAeamOffSetSPPage::IDD,
          .caption = L"",
          .style = kPageStyle,
          .rect = {0, 0, 250, 110},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{CAeamOffSetSPPage::IDC_OFFSET_ANGLE, L"Button", L"起点偏移角度", kCheck, {10, 8, 70, 10}},
               {CAeamOffSetSPPage::IDC_ANGLE_LEFT, L"Button", L"左偏", kRadio | WS_GROUP, {90, 8, 30, 10}},
               {CAeamOffSetSPPage::IDC_ANGLE_RIGHT, L"Button", L"右偏", kRadio, {125, 8, 30, 10}},
               {kNoId, L"Static", L"角度格式:", kChild | SS_LEFT, {10, 24, 40, 8}},
               {CAeamOffSetSPPage::IDC_FORMAT, L"ComboBox", L"", kDropList, {52, 22, 80, 60}},
               {CAeamOffSetSPPage::IDC_ANGLE_LABEL, L"Static", L"角度参数:", kChild | SS_LEFT, {10, 40, 40, 8}},
               {CAeamOffSetSPPage::IDC_MASK_ANGLE, L"Edit", L"", kEdit, {52, 38, 80, 12}},
               {CAeamOffSetSPPage::IDC_NUMBER_ANGLE, L"Edit", L"", kEdit, {52, 38, 80, 12}},
               {CAeamOffSetSPPage::IDC_OFFSET_DIST, L"Button", L"起点偏移距离", kCheck, {10, 60, 70, 10}},
               {CAeamOffSetSPPage::IDC_DIST_LEFT, L"Button", L"左偏", kRadio | WS_GROUP, {90, 60, 30, 10}},
               {CAeamOffSetSPPage::IDC_DIST_RIGHT, L"Button", L"右偏", kRadio, {125, 60, 30, 10}},
               {kNoId, L"Static", L"距离:", kChild | SS_LEFT, {10, 76, 40, 8}},
               {CAeamOffSetSPPage::IDC_DIST, L"Edit", L"", kEdit, {52, 74, 80, 12}}}},
         Page(CAeamLinePage::IDD, {0, 0, 250, 80},
              With(PointRows(L"方位角:"),
                   {{kNoId, L"Button", L"直线参数", kGroup, {4, 2, 240, 76}},
                    {CAeamLinePage::IDC_LENGTH_LABEL, L"Static", L"L:", kLink, {10, 62, 40, 8}},
                    {CAeamElementPage::IDC_LENGTH, L"Edit", L"", kEdit, {52, 60, 70, 12}},
                    {CAeamElementPage::IDC_DRAG_LENGTH, L"Button", L"", kIconButton, {126, 60, 14, 12}}})),
         Page(CAeamArcPage::IDD, {0, 0, 250, 130},
              With(PointRows(L"偏转角:"),
                   {{kNoId, L"Button", L"圆弧参数", kGroup, {4, 2, 240, 126}},
                    {CAeamArcPage::IDC_LEFT, L"Button", L"左偏", kRadio | WS_GROUP, {140, 12, 30, 10}},
                    {CAeamArcPage::IDC_RIGHT, L"Button", L"右偏", kRadio, {175, 12, 30, 10}},
                    {CAeamArcPage::IDC_LENGTH_LABEL, L"Static", L"L:", kLink, {10, 62, 40, 8}},
                    {CAeamElementPage::IDC_LENGTH, L"Edit", L"", kEdit, {52, 60, 70, 12}},
                    {CAeamElementPage::IDC_DRAG_LENGTH, L"Button", L"", kIconButton, {126, 60, 14, 12}},
                    {CAeamArcPage::IDC_RADIUS_LABEL, L"Static", L"R:", kLink, {10, 78, 40, 8}},
                    {CAeamArcPage::IDC_RADIUS, L"Edit", L"", kEdit, {52, 76, 70, 12}},
                    {CAeamArcPage::IDC_DRAG_RADIUS, L"Button", L"", kIconButton, {126, 76, 14, 12}},
                    {kNoId, L"Button", L"拖动终点时锁定参数", kGroup, {8, 94, 232, 30}},
                    {CAeamArcPage::IDC_LOCK_NONE, L"Button", L"不锁定", kRadio | WS_GROUP, {14, 106, 50, 10}},
                    {CAeamArcPage::IDC_LOCK_LENGTH, L"Button", L"锁定长度", kRadio, {70, 106, 50, 10}},
                    {CAeamArcPage::IDC_LOCK_RADIUS, L"Button", L"锁定半径", kRadio, {126, 106, 50, 10}}})),
         Page(CAeamClothoidPage::IDD, {0, 0, 265, 150},
              With(PointRows(L"偏转角:"),
                   {{kNoId, L"Button", L"回旋线参数", kGroup, {4, 2, 255, 146}},
                    {CAeamClothoidPage::IDC_LEFT, L"Button", L"左偏", kRadio | WS_GROUP, {140, 12, 30, 10}},
                    {CAeamClothoidPage::IDC_RIGHT, L"Button", L"右偏", kRadio, {175, 12, 30, 10}},
                    {CAeamClothoidPage::IDC_LENGTH_LABEL, L"Static", L"L:", kLink, {10, 62, 40, 8}},
                    {CAeamElementPage::IDC_LENGTH, L"Edit", L"", kEdit, {52, 60, 70, 12}},
                    {CAeamElementPage::IDC_DRAG_LENGTH, L"Button", L"", kIconButton, {126, 60, 14, 12}},
                    {CAeamClothoidPage::IDC_A_LABEL, L"Static", L"A:", kLink, {146, 62, 20, 8}},
                    {CAeamClothoidPage::IDC_A, L"Edit", L"", kEdit, {168, 60, 60, 12}},
                    {CAeamClothoidPage::IDC_DRAG_A, L"Button", L"", kIconButton, {232, 60, 14, 12}},
                    {252, L"Static", L"起点R:", kChild | SS_LEFT, {10, 78, 40, 8}},
                    {CAeamClothoidPage::IDC_START_RADIUS, L"Edit", L"", kShown, {52, 76, 70, 12}},
                    {253, L"Static", L"终点R:", kChild | SS_LEFT, {146, 78, 20, 8}},
                    {CAeamClothoidPage::IDC_END_RADIUS, L"Edit", L"", kEdit, {168, 76, 60, 12}},
                    {CAeamClothoidPage::IDC_DRAG_END_RADIUS, L"Button", L"", kIconButton, {232, 76, 14, 12}},
                    {kNoId, L"Button", L"动态拖动时锁定参数", kGroup, {8, 94, 247, 30}},
                    {CAeamClothoidPage::IDC_LOCK_NONE, L"Button", L"不锁定", kRadio | WS_GROUP, {14, 106, 45, 10}},
                    {CAeamClothoidPage::IDC_LOCK_LENGTH, L"Button", L"锁定长度", kRadio, {62, 106, 50, 10}},
                    {CAeamClothoidPage::IDC_LOCK_A, L"Button", L"锁定参数", kRadio, {115, 106, 50, 10}},
                    {CAeamClothoidPage::IDC_LOCK_END_RADIUS,
                     L"Button",
                     L"锁定终点半径",
                     kRadio,
                     {168, 106, 70, 10}}}))},
    .binaries = {{.type = RT_GROUP_ICON, .name = CAeamElementPage::IDI_PICK, .bytes = Icon(false)},
                 {.type = RT_GROUP_ICON, .name = CAeamDlg::IDI_ADJUST_VIEW, .bytes = Icon(true)}},
});

} // namespace

HINSTANCE AeamResources() {
    return kAeamResources.Module();
}

// Whatever is loaded by the current resource handle inside the scope is looked up in this module
// first. The host's document manager must already exist when a scope is opened.
ResourceScope::ResourceScope() {
    acDocManager->pushResourceHandle(AeamResources());
}

// Popping in the destructor keeps the stack balanced on an early return or an exception. The pop
// names no handle, so scopes must end in the reverse order of their start.
ResourceScope::~ResourceScope() {
    acDocManager->popResourceHandle();
}

} // namespace rampwork::element
