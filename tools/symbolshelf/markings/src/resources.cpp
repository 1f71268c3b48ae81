// The template of the guide-arrow dialog (200).
#include "symbolshelf/markings/guidearrows.h"

#include "base/dialogstyle.h"
#include "base/resources.h"

#include <utility>

namespace {

// Builds the template of one modal dialog in code and hands it, in a table with a single entry, to
// a registration object constructed during static initialisation. The control ids come from the
// dialog class, so the template and the class share one numbering.
platform::ResourceTable Templates() {
    using namespace platform::dialogstyle;
    using Dlg = CDXJTDlg;
    platform::DialogTemplate arrows{.id = Dlg::IDD,
                                    .caption = L"导向箭头",
                                    .style = kModal,
                                    .rect = {0, 0, 300, 150},
                                    .fontName = L"宋体",
                                    .fontSize = 9};
    short x = 7;
    // Buttons 38 wide on a step of 41 leave gaps of 3; the ids run on from IDC_ARROW_FIRST in
    // index order.
    for (UINT i = 0; i < Dlg::kArrowCount; ++i, x = static_cast<short>(x + 41))
        arrows.controls.push_back({Dlg::IDC_ARROW_FIRST + i, L"Button", L"", kButton | BS_OWNERDRAW, {x, 7, 38, 60}});
    arrows.controls.push_back({0xFFFF, L"Button", L"行车速度：", kGroup, {7, 74, 286, 30}});
    // WS_GROUP here opens the radio group and the one on OK closes it, so the three speeds exclude
    // each other.
    arrows.controls.push_back({Dlg::IDC_SPEED_LOW, L"Button", L"< 40km/h", kRadio | WS_GROUP, {15, 86, 80, 10}});
    arrows.controls.push_back({Dlg::IDC_SPEED_MIDDLE, L"Button", L"60~80km/h", kRadio, {110, 86, 80, 10}});
    arrows.controls.push_back({Dlg::IDC_SPEED_HIGH, L"Button", L"> 100km/h", kRadio, {205, 86, 80, 10}});
    arrows.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON | WS_GROUP, {170, 125, 56, 14}});
    arrows.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {236, 125, 56, 14}});

    platform::ResourceTable table;
    table.dialogs.push_back(std::move(arrows));
    return table;
}

const platform::ResourceRegistration kResources(Templates());

} // namespace
